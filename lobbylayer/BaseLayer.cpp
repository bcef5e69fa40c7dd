// The base scene's own part: the stage, the loading overlay, the back key, vibration, the coin offer
// and the coin rain, the copies of hall events into the hall state, and the dispatch of every hall
// event to the part that takes it (the log-in flow: BaseLayerLogin.cpp; table entry:
// BaseLayerTables.cpp; pushed dialogs and notices: BaseLayerDialogs.cpp).
#include "lobbylayer/BaseLayer.h"

#include <cstdlib>

#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "Core/SceneControl.h"
#include "Core/game/GameSDK.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "Core/web/WebRecords.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/FrameAnimation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "lobbylayer/LoadingLayer.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

// The overlay is placed far above the coins, so falling coins pass behind it.
constexpr int kLoadingZ = 10000;
constexpr int kCoinZ = 1000;
constexpr int kCoinCount = 30;

}  // namespace

// Reads leading digits and ignores what follows: "12ab" gives 12, and text without a number gives
// 0.
int BaseLayer::decimalOf(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void BaseLayer::changeScene(int kind, int scene, int transition, bool throttled) {
    SceneChange change;
    change.type = kind;
    change.sceneId = scene;
    change.action = transition;
    SceneControl::instance()->changeScene(change, throttled);
}

// Builds an animation from a sheet's numbered frames. For base "Hall/coin/coin" and count 6 it
// loads Hall/coin/coin.plist with its picture and looks up coin_1.png to coin_6.png. The result is
// null when no frame is found.
engine::Action* AnimateManager::AddAnimateFrames(const std::string& base, float delay, int count,
                                                 int repeat) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    const std::string sheet = base + ".plist";
    cache.addFrames(sheet, base + ".png");
    std::string::size_type slash = base.rfind('/');
    const std::string stem = slash == std::string::npos ? base : base.substr(slash + 1);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i) {
        engine::SpriteFrame* frame = cache.frame(stem + "_" + std::to_string(i) + ".png");
        // A missing number is skipped, so the animation gets shorter instead of failing.
        if (frame) frames.push_back(frame);
    }
    engine::Action* action = nullptr;
    if (!frames.empty()) {
        // A repeat of 3 plays three times and 0 plays once. A negative value makes a single pass
        // here, which the wrapper below then repeats forever.
        engine::FrameAnimation* animation =
            engine::FrameAnimation::create(frames, delay, repeat < 0 ? 1 : (repeat == 0 ? 1 : repeat));
        engine::Action* play = animation ? engine::act::frames(animation) : nullptr;
        action = (play && repeat < 0) ? engine::act::forever(play) : play;
    }
    // Must follow the look-ups and the building of the animation, which need the frames in the
    // cache. It also runs when no frame was found, so the sheet's entries do not stay behind.
    cache.removeFramesFromFile(sheet);
    return action;
}

// The joined objects are remembered because the destructor must leave exactly these, even if
// g_lobby holds others by then. Either may be null, and is then skipped both here and there.
BaseLayer::BaseLayer() : m_pJoinedSDK(g_lobby.getGameSDK()), m_pJoinedPlat(g_lobby.getGamePlat()) {
    if (m_pJoinedSDK) m_pJoinedSDK->addListener(this);
    if (m_pJoinedPlat) m_pJoinedPlat->addListener(this);
    GameResDown::instance()->addListener(this);
}

BaseLayer::~BaseLayer() {
    if (m_pJoinedSDK) m_pJoinedSDK->removeListener(this);
    if (m_pJoinedPlat) m_pJoinedPlat->removeListener(this);
    GameResDown::instance()->removeListener(this);
}

void BaseLayer::resetBackKeyForTest() {
    kit::resetBackKeyPress();
}

// --- stage

void BaseLayer::onEnter() {
    engine::log("### Enter %s", "onEnter");
    engine::Layer::onEnter();
    setBackKeyEnabled(true);
    scheduleUpdate();
    schedule(ENGINE_TIMER(BaseLayer::updateDialog), 0.5f);
    schedule(ENGINE_TIMER(BaseLayer::updateNotify), 0.5f);
    engine::log("### Exit %s", "onEnter");
}

void BaseLayer::onExit() {
    // Undoes what onEnter started: the back key, the per-frame update and both half-second timers.
    // A change to one method needs its counterpart in the other.
    engine::Layer::onExit();
    setBackKeyEnabled(false);
    unscheduleUpdate();
    unschedule(ENGINE_TIMER(BaseLayer::updateDialog));
    unschedule(ENGINE_TIMER(BaseLayer::updateNotify));
}

void BaseLayer::update(float) {}

// --- loading overlay

void BaseLayer::addLoading(const char* text) {
    // At most one overlay exists: a new one replaces the old, so m_pLoading can track it and
    // removeLoading leaves none behind.
    if (m_pLoading) removeLoading();
    LoadingLayer* loading = LoadingLayer::create();
    loading->setAnchorPoint(engine::Point(0, 0));
    loading->setPosition(engine::Point(0, 0));
    loading->setTarget(this, ENGINE_CALL_O(BaseLayer::onCancleLoading));
    loading->setString(text ? text : "");
    addChild(loading, kLoadingZ);
    m_pLoading = loading;
}

void BaseLayer::removeLoading() {
    if (!m_pLoading) return;
    LoadingLayer* loading = m_pLoading;
    // Cleared before the removal, so code running during it finds no overlay and the member never
    // points at a removed node.
    m_pLoading = nullptr;
    removeChild(loading, true);
}

void BaseLayer::onCancleLoading(engine::RefCounted*) {
    if (m_pLoading) removeLoading();
}

// --- back key, vibration, coins

void BaseLayer::keyBackClicked() {
    kit::pressBackKey();
}

// Lists the message dialogs in tag order, lowest first, and how each is closed. The loop relies on
// the tags being consecutive. Each closer copies its own tag but holds a plain pointer to this
// layer, so the order must not outlive the layer.
kit::BackKeyOrder BaseLayer::messageDialogs() {
    kit::BackKeyOrder order;
    for (int tag = kTagMsgDialog; tag <= kTagSysDialog; ++tag)
        order.close(tag, [this, tag](engine::Node* dialog) {
            removeChild(dialog, true);
            // The message dialogs hold the pushed-dialog queue; closing one lets the next through.
            if (tag <= kTagGeneralDialog) m_dialogShowing = false;
        });
    return order;
}

// Tells which node the back key concerns without closing anything. It ranks the overlay first and
// the message dialogs next, as takeBackKey does, so a change of rank belongs in both; then come
// the layer's own order and finally the layer itself.
engine::Node* BaseLayer::backKeyTarget() {
    if (m_pLoading) return m_pLoading;
    if (engine::Node* dialog = messageDialogs().firstOpen(this)) return dialog;
    if (engine::Node* open = backKeyOrder().firstOpen(this)) return open;
    return this;
}

// One press closes one thing. With the overlay and a message dialog both open, the first press
// removes the overlay, the second closes the dialog, and a third reaches onKeyBack.
void BaseLayer::takeBackKey() {
    if (m_pLoading) {
        removeLoading();
        return;
    }
    if (messageDialogs().closeFirst(this)) return;
    onKeyBack();
}

void BaseLayer::onShock() {
    BaseGamePlat* plat = g_lobby.getGamePlat();
    // Vibrates only when the saved setting allows it and a platform object exists.
    if (GameInfoSave::instance()->getGameShock() && plat) plat->doAction(PLAT_ACTION_VIBRATE, "");
}

// Gives 0 for a scene id below 1, and -1 when the room is unknown, has no goods or its goods are
// not on this channel's list. Callers must therefore tell 0 from -1.
int BaseLayer::getGoodIdBySceneId(int sceneId) {
    if (sceneId < 1) return 0;
    // Without a configuration the room is null too, so the check below also guards the later use
    // of g_pGameConfig.
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
    if (!room || room->goodid < 0) return -1;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel()))
        if (goods.goodid == room->goodid) return room->goodid;
    return -1;
}

void BaseLayer::onCoinNotEnough() {
    // Done before the checks, so the overlay goes away even when no offer follows.
    removeLoading();
    if (!g_pGameConfig) return;
    // The room comes from the saved settings, with room 1 as the default, not from an argument.
    int roomId = GameInfoSave::instance()->getIntegerForKey("game_scene_id", 1);
    TableConfig* room = g_pGameConfig->getTableConfig(roomId);
    if (!room || room->goodid < 0) return;
    BaseGamePlat* plat = g_lobby.getGamePlat();
    if (!plat) return;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel())) {
        if (goods.goodid != room->goodid) continue;
        // Stored before the purchase call, which takes its text from there.
        g_lobby.payTip = kit::lang("STR_PAYTIP_5");
        IGameManager* manager = g_lobby.getGameManager();
        plat->buyItemWithDlg(1, goods.goodid, manager ? manager->getUserId() : 0, g_lobby.payTip, "", false,
                             true);
        // Stops at the first match, so a list with duplicate goods opens one purchase dialog.
        return;
    }
}

void BaseLayer::onCoinTooEnough(std::string) {}

void BaseLayer::coinMoveStart() {
    engine::Size win = engine::Director::instance()->winSize();
    for (int i = 0; i < kCoinCount; ++i) {
        float x = win.width * static_cast<float>(lrand48() % 100) / 100.0f;
        // Coins start between 1.0 and 1.94 screen heights and fall 2.2 heights, so even the
        // highest ends at -0.26, below the bottom edge. The spread of heights staggers their
        // arrival.
        float y = win.height + win.height * static_cast<float>(lrand48() % 95) / 100.0f;
        engine::Sprite* coin = engine::Sprite::create();
        coin->setPosition(engine::Point(x, y));
        addChild(coin, kCoinZ);
        coin->runAction(AnimateManager::AddAnimateFrames("Hall/coin/coin", 0.1f, 6, -1));
        // Runs beside the endless frame animation, so this sequence is what ends the coin: after
        // three seconds it removes itself from the layer.
        coin->runAction(
            engine::act::sequence({engine::act::moveBy(3.0f, engine::Point(0, -2.2f * win.height)),
                                   engine::act::callFn([coin]() { coin->removeFromParent(true); })}));
    }
}

// --- platform toasts

void BaseLayer::toast(const std::string& text) {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, text);
}

void BaseLayer::toastErrorCode(int code) {
    // Without the language table the bare number is shown, so the code still reaches the player.
    toast(g_pLangUtil ? g_pLangUtil->getStr("STR_ERROR_CODE", "%d", code) : std::to_string(code));
}

// --- hall events

void BaseLayer::onGameEvent(int, int id, void* data) {
    engine::log("### %s, eventId=%d", "onGameEvent", id);
    // A claim in flight ends on its answer or on an error reply to its request, whichever concern
    // takes the event.
    g_lobby.settleClaim(id);
    takeBaseEvent(id, data);
    engine::log("### Exit %s, eventId=%d", "onGameEvent", id);
}

// The order is log-in, table entry, dialogs, hall state. A handler returning true stops the chain,
// so an id claimed early never reaches the later ones. The last result is ignored: an event nobody
// knows is dropped silently.
void BaseLayer::takeBaseEvent(int id, void* data) {
    // Each event belongs to one concern: the first that knows it takes it.
    if (!onLoginEvent(id, data) && !onTableEntryEvent(id) && !onDialogEvent(id, data)) onHallStateEvent(id, data);
}

// Copies event data into the shared hall state. When an event carries no payload the stored values
// mostly stay as they were, yet true is returned, because the result tells whether the id is
// known, not whether anything changed.
bool BaseLayer::onHallStateEvent(int id, void* data) {
    switch (id) {
        case GM_EVT_NEW_GIVE:
            g_lobby.hasNewerGive = true;
            return true;
        case GM_EVT_KICKED:
            if (const NormalReturn* kick = eventData<GM_EVT_KICKED>(data)) {
                int code = kick->retCode;
                KickedMsg kicked;
                kicked.type = code;
                // The reason text is looked up by code: 3 gives the key KICKED_REASON_3.
                kicked.text = kit::lang("KICKED_REASON_" + std::to_string(code));
                g_lobby.setKicked(kicked);
            }
            return true;
        case GM_EVT_GAME_CFG:
            if (const GsGameCfg* cfg = eventData<GM_EVT_GAME_CFG>(data)) g_lobby.gameCfg = *cfg;
            return true;
        case GM_EVT_ACTIVE_CONFIG:
            if (const ActiveConfigList* list = eventData<GM_EVT_ACTIVE_CONFIG>(data))
                g_lobby.activeConfigs = *list;
            return true;
        case GM_EVT_SWITCH_INFO:
            if (const Switch* flags = eventData<GM_EVT_SWITCH_INFO>(data)) {
                g_lobby.highPay = flags->highPay;
                g_lobby.smsConfirm = flags->smsConfirm;
                g_lobby.hdOpen = flags->hdopen;
            }
            return true;
        case PLAT_EVT_OPEN_URL: {
            const char* url = eventData<PLAT_EVT_OPEN_URL>(data);
            // Copied into a member because the page opens later from a timer, when the event's
            // data may be gone. A second address arriving before then replaces the first.
            m_webUrl = url ? url : "";
            scheduleOnce(ENGINE_TIMER(BaseLayer::onOpenWeb), 0);
            return true;
        }
        case RES_EVT_READY: {
            // Other modules are accepted without action. For "sound" the set-up waits one second
            // and then runs from a timer, outside the event dispatch.
            const DownRes* res = eventData<RES_EVT_READY>(data);
            // The downloader raises its events on the engine thread.
            if (res && res->module == "sound") scheduleOnce(ENGINE_TIMER(BaseLayer::onLoadSound), 1.0f);
            return true;
        }
        default:
            return false;
    }
}

// --- reactions

void BaseLayer::onOpenWeb(float) {
    // Uses the address stored when the event came; without a platform object the request is
    // dropped.
    if (BaseGamePlat* plat = g_lobby.getGamePlat()) plat->activation(m_webUrl, "");
}

void BaseLayer::onLoadSound(float) {
    engine::log("BaseLayer::onLoadSound");
    g_lobby.initSound();
}
