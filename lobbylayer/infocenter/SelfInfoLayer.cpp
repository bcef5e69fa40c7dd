/*
 * Fills the profile panel from the cached player record and the saved avatar and nickname, and
 * turns its buttons into dialogs and requests. onEnter prepares the bar and the fixed texts before
 * updateUserInfo writes the values; that method ends by refreshing the badge, avatar and nickname,
 * which the hall's events can also refresh on their own. The avatar and nickname dialogs get this
 * panel as their target and pass themselves as the sender, so the callbacks read the choice
 * straight from the dialog.
 */
#include "lobbylayer/infocenter/SelfInfoLayer.h"

#include <algorithm>
#include <string>

#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/GameEventData.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/infocenter/ChangeHeadLayer.h"
#include "lobbylayer/infocenter/ModiNikeNameLayer.h"
#include "lobbylayer/infocenter/ProfileRules.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/PanelTouch.h"

namespace {

constexpr int kProfileZ = 100;
constexpr int kBuyCoinsPayId = 2;

int userId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

// Gives an empty text when the language table is not there, so the labels go blank instead of a
// null pointer being used.
std::string langFormat(const char* key, int value) {
    return g_pLangUtil ? g_pLangUtil->getStr(key, "%d", value) : std::string();
}

}  // namespace

engine::Node* SelfInfoLayer::preLoad() {
    return kit::readLayout("Hall/ccb/SelfInfo.ccbi");
}

ScenePreload SelfInfoLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/selfinfo/self_info.png"};
    preload.factory = &SelfInfoLayer::preLoad;
    return preload;
}

HallDialogs::Entry SelfInfoLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest&) { return preLoad(); };
    entry.refresh = [](engine::Node* dialog, int eventId) {
        // The table passes a plain node; one of another type, or null, is left alone.
        auto* panel = dynamic_cast<SelfInfoLayer*>(dialog);
        if (!panel) return;
        if (kit::balanceChanged(eventId)) {
            panel->updateUserInfo(0);
        } else if (eventId == GM_EVT_MODIFY_USER_RESULT || eventId == GM_EVT_MODIFY_USER_FAILED) {
            // A failed change redraws as well: onUpdateNickName has already put the new name on
            // the label, so after either result the panel shows what GameInfoSave holds by then.
            panel->updateHead(0);
            panel->updateNickname(0);
        }
    };
    return entry;
}

void SelfInfoLayer::onEnter() {
    Dialog::onEnter();
    // The bar has to exist before updateUserInfo, which skips a null m_pProgress and would leave
    // it without range and value.
    initProgress();
    initLabel();
    updateUserInfo(0);
    setUserId(userId());
}

bool SelfInfoLayer::touchBegan(engine::Touch* touch) {
    // The touch is claimed even when it closes the panel, so the closing tap does not also press
    // something beneath.
    if (kit::touchOutside(m_pSpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn SelfInfoLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    // Two names one letter apart: onModifyClick opens the avatar chooser, onModiyClick the
    // nickname dialog. They must match the layout's spelling, so correcting one here alone would
    // disconnect its button.
    ENGINE_RESOLVE_MENU("onModifyClick", SelfInfoLayer::onModifyClick);
    ENGINE_RESOLVE_MENU("onModiyClick", SelfInfoLayer::onModiyClick);
    ENGINE_RESOLVE_MENU("onMoreCoinClick", SelfInfoLayer::onMoreCoinClick);
    ENGINE_RESOLVE_MENU("onClose", SelfInfoLayer::onClose);
    ENGINE_RESOLVE_MENU("onChangeClick", SelfInfoLayer::onChangeClick);
    return nullptr;
}

bool SelfInfoLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpHead);
    KIT_BIND(m_pLabCoin);
    KIT_BIND(m_pLabDiamond);
    KIT_BIND(m_pLabLevel);
    KIT_BIND(m_pLabLevelPro);
    KIT_BIND(m_pLabWin);
    KIT_BIND(m_LabelStatic0);
    KIT_BIND(m_LabelStatic1);
    KIT_BIND(m_LabelStatic2);
    KIT_BIND(m_LabelStatic3);
    KIT_BIND(m_pLabWinRate);
    KIT_BIND(m_pLabNickname);
    KIT_BIND(m_pLabID);
    KIT_BIND(m_sptProgressTop);
    KIT_BIND(m_pSpriteVIP);
    KIT_BIND(m_pMenu1);
    KIT_BIND(m_pMenu2);
    KIT_BIND(m_pSpriteBg);
    return false;
}

void SelfInfoLayer::initLabel() {
    if (m_LabelStatic0) m_LabelStatic0->setString(kit::lang("SELFINFO_STR_JINGYAN"));
    if (m_LabelStatic1) m_LabelStatic1->setString(kit::lang("SELFINFO_STR_TOUXIAN"));
    if (m_LabelStatic2) m_LabelStatic2->setString(kit::lang("SELFINFO_STR_SHENGFU"));
    if (m_LabelStatic3) m_LabelStatic3->setString(kit::lang("SELFINFO_STR_SHENGLV"));
}

void SelfInfoLayer::setUserId(int id) {
    if (m_pLabID) m_pLabID->setString("ID:" + std::to_string(id));
}

void SelfInfoLayer::initProgress() {
    // Entering again keeps the bar made the first time.
    if (m_pProgress) return;
    m_pProgress = MProgress::create("Hall/table/images/info_level_bg.png", "Hall/table/images/info_level_left.png",
                                    "Hall/table/images/info_level_mid.png");
    if (!m_pProgress) return;
    m_pProgress->setName("m_pProgress");
    const engine::Size size = m_pProgress->getContentSize();
    if (m_pLabLevelPro) {
        const engine::Point at = m_pLabLevelPro->getPosition();
        // Half the bar's size is taken off the label's position, so a label at (400, 200) and a
        // bar of 200 by 20 give (300, 190).
        m_pProgress->setPosition(engine::Point(at.x - size.width / 2, at.y - size.height / 2));
    } else {
        const engine::Size win = engine::Director::instance()->winSize();
        m_pProgress->setPosition(engine::Point(0.288f * win.width, 0.4158f * win.height));
    }
    addChild(m_pProgress, 10);
}

// Redraws the whole panel from the record. The float is unused and gives the method the form of a
// timer callback; direct callers pass 0. Without a game manager it returns early, leaving the
// avatar and nickname untouched too.
void SelfInfoLayer::updateUserInfo(float) {
    IGameManager* manager = kit::gameManager();
    if (!manager) return;
    // A copy, so the labels and the bar below are worked out from the same values.
    const UserGameInfo game = manager->getUserInfo().gameinfo;
    if (m_pLabCoin) m_pLabCoin->setString(std::to_string(game.coin));
    if (m_pLabDiamond) m_pLabDiamond->setString(std::to_string(game.gameGold));
    if (m_pLabWin) m_pLabWin->setString(langFormat("JUSHU", game.win) + " / " + langFormat("JUSHU", game.loss));
    if (m_pLabWinRate)
        m_pLabWinRate->setString(std::to_string(profile::winRate(game.win, game.loss, game.equal)) + "%");

    // Without the game configuration a default LevelInfo is used; levelProgress keeps its maximum
    // at 1 or more whatever the level's point is.
    const LevelInfo level = g_pGameConfig ? g_pGameConfig->getLevel(game.points) : LevelInfo();
    if (m_pLabLevel) {
        m_pLabLevel->setString(level.level + level.levelname);
        m_pLabLevel->setFontSize(30);
    }
    const profile::LevelProgress bar = profile::levelProgress(game.points, level.point);
    if (m_pLabLevelPro) {
        // Negative points are shown as 0, the same clamp levelProgress applies to the bar.
        const std::string text = g_pLangUtil
                                     ? g_pLangUtil->getStr("PROGRESS", "%d%d", std::max(game.points, 0), level.point)
                                     : std::string();
        m_pLabLevelPro->setString(text);
        // Raised to 10, the z initProgress gives the bar, since with a lower one the text would
        // lie under the bar wherever the two share a parent.
        if (m_pLabLevelPro->getParent()) m_pLabLevelPro->getParent()->reorderChild(m_pLabLevelPro, 10);
    }
    if (m_pProgress) {
        // Replaces the progress text set above: 1200 points at a level point of 1000 show
        // "N/1000", and the bar gets 1000 of 1000, which is full.
        if (bar.pastLast && m_pLabLevelPro) m_pLabLevelPro->setString("N/" + std::to_string(level.point));
        m_pProgress->setMinValue(0);
        m_pProgress->setMaxValue(bar.maximum);
        m_pProgress->setCurrentValue(bar.shown);
    }
    if (m_sptProgressTop) {
        // Measured before the first crop and kept, because the crop below can change the sprite's
        // own size. A picture 200 wide at ratio 0.25 is cut to 50; measuring that again would cut
        // it to 12.5 on the next refresh.
        if (m_progressTopSize.width <= 0 && m_progressTopSize.height <= 0)
            m_progressTopSize = m_sptProgressTop->getContentSize();
        m_sptProgressTop->setTextureRect(
            engine::Rect(0, 0, bar.ratio * m_progressTopSize.width, m_progressTopSize.height));
    }
    showVipLevel();
    updateHead(0);
    updateNickname(0);
}

void SelfInfoLayer::showVipLevel() {
    IGameManager* manager = kit::gameManager();
    if (m_pSpriteVIP && manager && manager->getUserInfo().gameinfo.vipLv >= 1) m_pSpriteVIP->setVisible(true);
}

void SelfInfoLayer::updateHead(float) {
    if (!m_pSpHead) return;
    const int index = GameInfoSave::instance()->getHeadIndex(userId());
    // When no texture comes back, the sprite keeps the picture it has.
    if (engine::Texture* texture = engine::TextureCache::instance().addImage(g_lobby.getHeadPath(index)))
        m_pSpHead->setTexture(texture);
}

// Reads the saved name, not the player record, so a caller must save a new name first. Only the
// label gets the shortened form; the saved name stays whole.
void SelfInfoLayer::updateNickname(float) {
    if (m_pLabNickname)
        m_pLabNickname->setString(splitHeadString(GameInfoSave::instance()->getNickName(userId()), 8, ".."));
}

// Asks for the change only: neither the sprite nor the saved index is touched here, so the old
// avatar stays until a later updateHead finds a new index saved. The cast also turns away a null
// sender.
void SelfInfoLayer::onUpdateHead(engine::RefCounted* sender) {
    auto* chooser = dynamic_cast<ChangeHeadLayer*>(sender);
    IGameManager* manager = kit::gameManager();
    if (!chooser || !manager) return;
    const int index = chooser->getSelectedIndex();
    // The nickname is left empty and the index supplies the other two values: avatar 12 sends "F"
    // and "12".
    manager->reqModifyUserInfo("", profile::genderOfHead(index), std::to_string(index));
}

void SelfInfoLayer::onUpdateNickName(engine::RefCounted* sender) {
    auto* dialog = dynamic_cast<ModiNikeNameLayer*>(sender);
    if (!dialog) return;
    // Copied, because getNickName returns a reference into the dialog, which closes after this
    // callback.
    const std::string nick = dialog->getNickName();
    if (IGameManager* manager = kit::gameManager()) manager->reqModifyUserInfo(nick, "", "");
    // Must come before updateNickname, which reads the name back from GameInfoSave.
    GameInfoSave::instance()->setNickName(userId(), nick);
    updateNickname(0);
    // A second look after one second picks up a saved name that has changed in the meantime.
    scheduleOnce(ENGINE_TIMER(SelfInfoLayer::updateNickname), 1.0f);
}

void SelfInfoLayer::onClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    removeFromParent(true);
}

void SelfInfoLayer::onChangeClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    BaseGamePlat* plat = kit::plat();
    if (!plat || !g_pGameConfig) return;
    // The platform gets the game id and the login address before the login that follows.
    plat->init(g_pGameConfig->getGameID(), g_pGameConfig->getPlatLoginUrl());
    plat->login(false);
}

// Opens the avatar chooser when the avatar pack is on the device or no version is set for it;
// otherwise it starts the download and opens nothing. The player has to tap again once isFileExist
// finds the pack.
void SelfInfoLayer::onModifyClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    engine::Node* parent = getParent();
    // The dialog is added beside the panel, under the same parent, so without a parent there is
    // nowhere to put it.
    if (!parent) return;
    // A missing configuration gives version 0, which takes the branch that opens the chooser
    // without looking for a file.
    const int version = g_pGameConfig ? g_pGameConfig->getResVersion("head") : 0;
    const int gameId = g_pGameConfig ? g_pGameConfig->getGameID() : 0;
    if (version == 0 || GameResDown::isFileExist(gameId, version, "head", "default")) {
        if (auto* chooser = kit::openDialog<ChangeHeadLayer>(parent, "Hall/ccb/ChangeHead.ccbi", kProfileZ,
                                                              kTagProfileDialog))
            chooser->setTarget(this, ENGINE_MENU(SelfInfoLayer::onUpdateHead));
        return;
    }
    engine::log("the avatar pack is not there: downloading it");
    // Reached only with a version other than 0, which only an existing g_pGameConfig can have
    // given, so the pointer needs no check here. Changing the default version above would break
    // that.
    GameResDown::instance()->downResFile(g_pGameConfig->getWebUrl("gameresurl"), gameId, version, "head",
                                         "default");
}

void SelfInfoLayer::onModiyClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    engine::Node* parent = getParent();
    if (!parent) return;
    // The target is set only when the dialog was really opened; its confirm button then leads to
    // onUpdateNickName.
    if (auto* dialog = kit::openDialog<ModiNikeNameLayer>(parent, "Hall/ccb/ModiNikeName.ccbi", kProfileZ,
                                                          kTagProfileDialog))
        dialog->setTarget(this, ENGINE_MENU(SelfInfoLayer::onUpdateNickName));
}

void SelfInfoLayer::onMoreCoinClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The pay table is a global made on first use and kept for later taps, while init runs on
    // every tap.
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("paysences");
    const PayConfig* entry = g_pPayConfig->getPayCoing(kBuyCoinsPayId);
    if (!entry || !g_pGameConfig) return;
    // The pay entry alone is not enough: its goodid must also be among the goods configured for
    // this channel, otherwise the tap ends without a purchase.
    bool offered = false;
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel()))
        offered = offered || good.goodid == entry->goodid;
    BaseGamePlat* plat = kit::plat();
    if (!offered || !plat) return;
    // Emptied before the purchase starts, so a text left there does not carry over into it.
    g_lobby.payTip.clear();
    plat->buyItemWithDlg(entry->goodcount, entry->goodid, userId(), "", "", false, true);
}
