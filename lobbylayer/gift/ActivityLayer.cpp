/*
 * Runs a dialog of three tabs: a login reward page drawn in the scene, and notice and activity
 * pages shown in the platform's web view. dialogEntry supplies the functions that open, close and
 * refresh it. On entry the login state picks the first tab, and each tab handler then switches the
 * scene parts with showTab and opens or removes the web view to match. The web view belongs to the
 * platform object, not to this node, so onExit has to close it. The opener's callbacks are kept
 * and used for closing and starting a game.
 */
#include "lobbylayer/gift/ActivityLayer.h"

#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/GameEventIds.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/gift/GiftNodes.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/PanelTouch.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr int kActivityType = 1;
constexpr int kVipGoodsType = 1;
constexpr int kVipZ = 100;

void look(engine::MenuItem* tab, bool selected) {
    if (!tab) return;
    if (selected)
        tab->selected();
    else
        tab->unselected();
}

// True as soon as one item of the current channel's goods is of the VIP type; false when there is
// no configuration.
bool vipOnOffer() {
    if (!g_pGameConfig) return false;
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel()))
        if (good.goodtype == kVipGoodsType) return true;
    return false;
}

}  // namespace

HallDialogs::Entry ActivityLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest& request) -> engine::Node* {
        // Read without a parent: the node is only returned here, with its callbacks already set,
        // or null when the layout cannot be read.
        auto* centre = dynamic_cast<ActivityLayer*>(kit::readLayout("Hall/ccb/Activity.ccbi"));
        if (centre) centre->setCallBack(request.target, request.callBack1, request.callBack2);
        return centre;
    };
    entry.close = [](engine::Node* dialog) {
        // Goes through onClose rather than a plain removal, so the opener's close callback runs.
        if (auto* centre = dynamic_cast<ActivityLayer*>(dialog)) centre->onClose(nullptr);
    };
    // An error reply may have given the reward back (its claim was refused): the page offers it.
    entry.refresh = [](engine::Node* dialog, int eventId) {
        if (eventId != GM_EVT_SERVER_ERROR) return;
        if (auto* centre = dynamic_cast<ActivityLayer*>(dialog)) centre->refillPage();
    };
    return entry;
}

void ActivityLayer::setCallBack(engine::RefCounted* target, engine::MenuFn startGame, engine::MenuFn close) {
    m_pTarget = target;
    m_pfnStartGame = startGame;
    m_pfnClose = close;
}

void ActivityLayer::onEnter() {
    Dialog::onEnter();
    if (m_ContinueLoginLayer)
        m_ContinueLoginLayer->setTarget(this, ENGINE_MENU(ActivityLayer::onVip), ENGINE_MENU(ActivityLayer::cbStartGame));
    const KeepLogin k = kit::keepLoginState();
    if (m_ContinueLoginLayer) m_ContinueLoginLayer->setData(k.maxKeep, k.curKeep, 0, k.canGet);
    kit::show(m_sptContinueLoginMark, false);
    // A reward waiting to be collected opens the login page; otherwise the activity tab opens
    // through its own button handler, click sound included.
    if (k.canGet != 0) {
        showTab(Tab::ContinueLogin);
        removeWebView();
    } else {
        onActivity(nullptr);
    }
}

void ActivityLayer::onExit() {
    Dialog::onExit();
    // Covers each way of leaving the scene, including the removals in touchBegan and onVip that do
    // not pass through onClose.
    removeWebView();
}

bool ActivityLayer::touchBegan(engine::Touch* touch) {
    // This path does not run the close callback; onClose does.
    if (kit::touchOutside(m_SpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn ActivityLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("OnContinueLogin", ActivityLayer::onContinueLogin);
    ENGINE_RESOLVE_MENU("OnNotice", ActivityLayer::onNotice);
    ENGINE_RESOLVE_MENU("OnActivity", ActivityLayer::onActivity);
    ENGINE_RESOLVE_MENU("OnClose", ActivityLayer::onClose);
    return nullptr;
}

bool ActivityLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_Menu);
    KIT_BIND(m_Menu1);
    KIT_BIND(m_SpriteBg);
    KIT_BIND(m_pSp9BgSub);
    KIT_BIND(m_miContinue);
    KIT_BIND(m_miNotice);
    KIT_BIND(m_miActivity);
    KIT_BIND(m_ContinueLoginLayer);
    KIT_BIND(m_sptActivityTitle);
    KIT_BIND(m_sptNoticeTitle);
    KIT_BIND(m_sptContinueLoginMark);
    return false;
}

// Sets the parts of all three tabs on each call, so the result does not depend on which tab was
// showing. The web view is left to the caller.
void ActivityLayer::showTab(Tab tab) {
    kit::show(m_ContinueLoginLayer, tab == Tab::ContinueLogin);
    kit::show(m_sptActivityTitle, tab == Tab::Activity);
    kit::show(m_sptNoticeTitle, tab == Tab::Notice);
    look(m_miContinue, tab == Tab::ContinueLogin);
    look(m_miNotice, tab == Tab::Notice);
    look(m_miActivity, tab == Tab::Activity);
}

void ActivityLayer::refillPage() {
    if (!kit::gameManager()) return;
    const KeepLogin k = kit::keepLoginState();
    if (m_ContinueLoginLayer) m_ContinueLoginLayer->setData(k.maxKeep, k.curKeep, 0, k.canGet);
    // Only turns the mark on. It is turned off on entry and when the player opens the login tab.
    if (k.canGet != 0) kit::show(m_sptContinueLoginMark, true);
}

// Measured anew for each page from the panel's current position and size. A missing panel gives a
// default rectangle, and a missing view gives a scale of 1.
gift::WebRect ActivityLayer::webRect() const {
    if (!m_pSp9BgSub) return gift::WebRect();
    engine::Director* director = engine::Director::instance();
    const engine::View* view = director->view();
    const float sx = view ? view->scaleX() : 1.f;
    const float sy = view ? view->scaleY() : 1.f;
    const engine::Point& at = m_pSp9BgSub->getPosition();
    const engine::Size& size = m_pSp9BgSub->getContentSize();
    return gift::webViewRect(at.x, at.y, size.width, size.height, director->winSize().height, sx, sy);
}

void ActivityLayer::openWebView(const std::string& address) {
    const gift::WebRect r = webRect();
    engine::log("posX=%d, posY=%d, width=%d, height=%d", r.x, r.y, r.width, r.height);
    if (BaseGamePlat* plat = kit::plat()) plat->popWebView(true, address, r.x, r.y, r.width, r.height);
}

void ActivityLayer::removeWebView() {
    if (BaseGamePlat* plat = kit::plat()) plat->popWebView(false, "", 0, 0, 0, 0);
}

void ActivityLayer::onContinueLogin(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    showTab(Tab::ContinueLogin);
    kit::show(m_sptContinueLoginMark, false);
    removeWebView();
}

void ActivityLayer::onNotice(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    showTab(Tab::Notice);
    BaseGamePlat* plat = kit::plat();
    if (plat && g_pGameConfig) openWebView(plat->getNoticeUrl(g_pGameConfig->getNoticeUrl(), "2"));
    refillPage();
}

void ActivityLayer::onActivity(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    showTab(Tab::Activity);
    // Points into g_lobby.activeConfigs, so it is good only while that list is unchanged; it is
    // used at once and not kept. The first entry of the wanted type wins.
    const ActiveConfigStr* found = nullptr;
    for (const ActiveConfigStr& active : g_lobby.activeConfigs)
        if (active.type == kActivityType) {
            found = &active;
            break;
        }
    BaseGamePlat* plat = kit::plat();
    if (found && plat) {
        openWebView(plat->getActivityUrl(found->activelink, {0}));
    } else {
        engine::log("NO Activity!   %d", static_cast<int>(g_lobby.activeConfigs.size()));
        // Without this, a notice page opened earlier would stay up under the activity title.
        removeWebView();
    }
    refillPage();
}

void ActivityLayer::onClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The callback may itself remove this dialog. The extra reference keeps the object alive until
    // the last line has run.
    engine::RefPtr<ActivityLayer> self(this);
    if (m_pTarget && m_pfnClose) (m_pTarget->*m_pfnClose)(this);
    removeFromParent(true);
}

void ActivityLayer::onVip(engine::RefCounted*) {
    engine::log("ActivityLayer::onVip");
    removeChildByTag(kTagVipDialog, true);
    GameSoundEff::Instance()->playSoundEff(0);
    // Taken before the centre is removed: the VIP dialog is opened beside the centre, not inside
    // it, and so outlives it.
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::RefPtr<ActivityLayer> self(this);
    HallDialogRequest request;
    request.target = m_pTarget;
    // The opener's own callback is handed on, not cbStartGame, because this centre is about to go.
    // The close callback is neither passed on nor run.
    request.callBack1 = m_pfnStartGame;
    request.values = {vipOnOffer() ? 1 : 0};
    parent->removeChildByTag(kTagVipDialog, true);
    // The dialog is opened by its registered tag and then given kTagVipDialog, the tag by which
    // the removal above finds an earlier one.
    if (engine::Node* vip = HallDialogs::open(parent, HallDialogs::kTagVip, kVipZ, request)) vip->setTag(kTagVipDialog);
    removeFromParent(true);
}

// Passes the reward page's start request to the opener, with this centre as the sender. Nothing
// happens unless both target and callback are set, and the centre does not close itself here.
void ActivityLayer::cbStartGame(engine::RefCounted*) {
    if (m_pTarget && m_pfnStartGame) (m_pTarget->*m_pfnStartGame)(this);
}
