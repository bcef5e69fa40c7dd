#include "lobbylayer/BaseLayer.h"

#include <cstdlib>

#include "Classes/CGameLogic.h"
#include "Core/GameConfig.h"
#include "Core/RoomChooser.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "lobbylayer/LoadingLayer.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/DialogViews.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/kit/SceneIds.h"
#include "Core/GameEventData.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/FrameAnimation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "Core/game/GameSDK.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "Core/web/WebRecords.h"

namespace {

constexpr const char* kHallLayouts = "Hall/ccb/";
constexpr int kDialogZ = 470;
constexpr int kPayDlgZ = 999;
constexpr int kLoadingZ = 10000;
constexpr int kCoinZ = 1000;
constexpr int kCoinCount = 30;

// The decimal value of a text from the platform; 0 when it holds none.
int decimal(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void changeScene(int kind, int scene, int transition, bool throttled) {
    SceneChange change;
    change.type = kind;
    change.sceneId = scene;
    change.action = transition;
    SceneControl::instance()->changeScene(change, throttled);
}

// Whether a pay dialog for `order` is open in `node` or beneath it.
bool holdsPayDialogFor(const engine::Node* node, const std::string& order) {
    for (const engine::Node* child : node->getChildren()) {
        auto* pay = dynamic_cast<const PayDlgLayer*>(child);
        if ((pay && pay->orders() == order) || holdsPayDialogFor(child, order)) return true;
    }
    return false;
}

}  // namespace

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
        if (frame) frames.push_back(frame);
    }
    engine::Action* action = nullptr;
    if (!frames.empty()) {
        engine::FrameAnimation* animation =
            engine::FrameAnimation::create(frames, delay, repeat < 0 ? 1 : (repeat == 0 ? 1 : repeat));
        engine::Action* play = animation ? engine::act::frames(animation) : nullptr;
        action = (play && repeat < 0) ? engine::act::forever(play) : play;
    }
    cache.removeFramesFromFile(sheet);
    return action;
}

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
    engine::Layer::onExit();
    setBackKeyEnabled(false);
    unscheduleUpdate();
    unschedule(ENGINE_TIMER(BaseLayer::updateDialog));
    unschedule(ENGINE_TIMER(BaseLayer::updateNotify));
}

void BaseLayer::update(float) {}

// --- loading overlay

void BaseLayer::addLoading(const char* text) {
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

engine::Node* BaseLayer::backKeyTarget() {
    if (m_pLoading) return m_pLoading;
    if (engine::Node* dialog = messageDialogs().firstOpen(this)) return dialog;
    if (engine::Node* open = backKeyOrder().firstOpen(this)) return open;
    return this;
}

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
    if (GameInfoSave::instance()->getGameShock() && plat) plat->doAction(PLAT_ACTION_VIBRATE, "");
}

int BaseLayer::getGoodIdBySceneId(int sceneId) {
    if (sceneId < 1) return 0;
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
    if (!room || room->goodid < 0) return -1;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel()))
        if (goods.goodid == room->goodid) return room->goodid;
    return -1;
}

void BaseLayer::onCoinNotEnough() {
    removeLoading();
    if (!g_pGameConfig) return;
    int roomId = GameInfoSave::instance()->getIntegerForKey("game_scene_id", 1);
    TableConfig* room = g_pGameConfig->getTableConfig(roomId);
    if (!room || room->goodid < 0) return;
    BaseGamePlat* plat = g_lobby.getGamePlat();
    if (!plat) return;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel())) {
        if (goods.goodid != room->goodid) continue;
        g_lobby.payTip = kit::lang("STR_PAYTIP_5");
        IGameManager* manager = g_lobby.getGameManager();
        plat->buyItemWithDlg(1, goods.goodid, manager ? manager->getUserId() : 0, g_lobby.payTip, "", false,
                             true);
        return;
    }
}

void BaseLayer::onCoinTooEnough(std::string) {}

void BaseLayer::coinMoveStart() {
    engine::Size win = engine::Director::instance()->winSize();
    for (int i = 0; i < kCoinCount; ++i) {
        float x = win.width * static_cast<float>(lrand48() % 100) / 100.0f;
        float y = win.height + win.height * static_cast<float>(lrand48() % 95) / 100.0f;
        engine::Sprite* coin = engine::Sprite::create();
        coin->setPosition(engine::Point(x, y));
        addChild(coin, kCoinZ);
        coin->runAction(AnimateManager::AddAnimateFrames("Hall/coin/coin", 0.1f, 6, -1));
        coin->runAction(
            engine::act::sequence({engine::act::moveBy(3.0f, engine::Point(0, -2.2f * win.height)),
                                   engine::act::callFn([coin]() { coin->removeFromParent(true); })}));
    }
}

// --- pushed dialogs and notices

void BaseLayer::updateDialog(float) {
    while (!pushQueue.empty() && !m_dialogShowing) {
        PushMsg msg = pushQueue.front();
        pushQueue.pop_front();
        updatePushMsg(msg);
    }
}

void BaseLayer::updateNotify(float) {
    if (m_notifyShowing || notifyQueue.empty()) return;
    m_notifyShowing = true;
    NotifyStru notify = notifyQueue.front();
    notifyQueue.pop_front();
    showNotify(notify);
}

void BaseLayer::updatePushMsg(PushMsg msg) {
    switch (msg.type) {
        case 0:
            engine::log("pushMsg.type==0");
            removeLoading();
            break;
        case 1:
        case 2:
        case 5:
            engine::log("pushMsg.type == 1 || pushMsg.type == 2 || pushMsg.type == 5");
            removeLoading();
            onCoinNotEnough();
            break;
        case 9: {
            engine::log("pushMsg.type == TYPE_JIDI_PAY");
            removeLoading();
            if (msg.params.size() < 3) return;
            GoodInfo goods;
            if (g_pGameConfig && g_pGameConfig->getGoodInfo(decimal(msg.params[0]), goods, "default"))
                onjidiBuySuccess(goods.goodname, msg.params[1]);
            break;
        }
        case 10:
            engine::log("pushMsg.type==TYPE_USER_PAY");
            onShowPayMsg(msg.text);
            break;
        case 11:
        case 12:
            engine::log("pushMsg.type==TYPE_VIP_LEVELUP||pushMsg.type==TYPE_VIP_INFO");
            onShowMsg(msg.text);
            break;
        case kPushCoinRain:
            coinMoveStart();
            break;
        default:
            break;
    }
    engine::log("push msg =%s type=%d", msg.text.c_str(), msg.type);
}

void BaseLayer::saveNotify(NotifyStru notify) {
    engine::log("### %s", "saveNotify");
    if (notify.type == 5 || notify.type == 6 || notify.type == 100) notifyQueue.push_back(notify);
}

void BaseLayer::showNotify(NotifyStru notify) {
    engine::log("### %s", "showNotify");
    switch (notify.type) {
        case 100:
            showGiftNotify(notify);
            break;
        case 5:
            openDialog(kTagNotifyDialog, VIEW_NOTICE, notify.msg, ENGINE_MENU(BaseLayer::onNotifyDialogDone));
            break;
        default:
            m_notifyShowing = false;
            break;
    }
}

void BaseLayer::showGiftNotify(NotifyStru) {
    m_notifyShowing = false;
}

void BaseLayer::endShowNotify(engine::Node* node) {
    if (!node) return;
    node->removeFromParent(true);
    m_notifyShowing = false;
}

// --- message dialogs

bool BaseLayer::openDialog(int tag, int viewType, const std::string& content, engine::MenuFn done) {
    return CommonDialog::open(this, CommonDialogSpec(kDialogZ, tag, viewType, BUTTONS_MIDDLE)
                                        .content(content)
                                        .calls(this, nullptr, done, nullptr, done)) != nullptr;
}

void BaseLayer::onMsgDialogDone(engine::RefCounted* dialog) {
    m_dialogShowing = false;
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onJidiDialogDone(engine::RefCounted* dialog) {
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onSysDialogDone(engine::RefCounted* dialog) {
    m_sysDialogText.clear();
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onNotifyDialogDone(engine::RefCounted* dialog) {
    m_notifyShowing = false;
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onShowMsg(const std::string& text) {
    if (openDialog(kTagMsgDialog, VIEW_MESSAGE, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onjidiBuySuccess(const std::string& goodsName, const std::string& text) {
    engine::log("### Enter %s", "onjidiBuySuccess");
    std::string content = g_pLangUtil ? g_pLangUtil->getStr("STR_JIDIPAYSUCCESS_CONTENT", "%s%s",
                                                            goodsName.c_str(), text.c_str())
                                      : std::string();
    openDialog(kTagJidiDialog, VIEW_CARRIER_PAID, content, ENGINE_MENU(BaseLayer::onJidiDialogDone));
}

void BaseLayer::onShowPayMsg(const std::string& text) {
    engine::log("### %s", "onShowPayMsg");
    if (IGameManager* manager = g_lobby.getGameManager()) manager->reqMoneyBuyProp();
    if (openDialog(kTagPayMsgDialog, VIEW_USER_PAY, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onShowGeneralDialog(const std::string& text) {
    if (openDialog(kTagGeneralDialog, VIEW_GENERAL, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onShowSysDialog(float) {
    if (m_sysDialogText.empty()) return;
    openDialog(kTagSysDialog, VIEW_SYSTEM, m_sysDialogText, ENGINE_MENU(BaseLayer::onSysDialogDone));
}

void BaseLayer::openPayDialog(const std::string& desc, const std::string& order, int goodsId) {
    // Every live base scene hears the offer (the mail box over the hall as well as the hall): one
    // dialog for an order, or the player could pay it twice.
    const engine::Node* root = this;
    while (root->getParent()) root = root->getParent();
    if (holdsPayDialogFor(root, order)) {
        engine::log("pay dialog for order %s already open", order.c_str());
        return;
    }
    auto* dialog =
        kit::openDialog<PayDlgLayer>(this, std::string(kHallLayouts) + "PayDlg.ccbi", kPayDlgZ, kTagPayDlg);
    if (!dialog) return;
    dialog->setPayDecs(desc, g_lobby.payTip, order, goodsId);
}

// --- platform toasts

void BaseLayer::toast(const std::string& text) {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, text);
}

void BaseLayer::toastErrorCode(int code) {
    toast(g_pLangUtil ? g_pLangUtil->getStr("STR_ERROR_CODE", "%d", code) : std::to_string(code));
}

// --- hall events

void BaseLayer::onGameEvent(int, int id, void* data) {
    engine::log("### %s, eventId=%d", "onGameEvent", id);
    switch (id) {
        case GM_EVT_LOGIN_RESULT:
            if (eventData<GM_EVT_LOGIN_RESULT>(data) == 0) {
                // The log-in time first, so that the day counter reads this log-in's server time.
                g_lobby.setLoginTime(gettime());
                if (CGameLogic* logic = g_lobby.getGameLogic()) logic->setLoginTime(g_lobby.getLoginTime());
                g_lobby.setLoadTimes(GameInfoSave::instance()->getIntegerForKey("logintimes", 0));
                g_lobby.setFirstLogin(true);
                // A new session reads every claim from the server's records afresh.
                g_lobby.clearClaims();
                scheduleOnce(ENGINE_TIMER(BaseLayer::loginSucess), 0);
            } else {
                removeLoading();
                g_lobby.loginState = false;
                toastErrorCode(102);
            }
            break;
        case GM_EVT_PUSH_DIALOG:
            if (const PushMsg* msg = eventData<GM_EVT_PUSH_DIALOG>(data)) pushQueue.push_back(*msg);
            break;
        case GM_EVT_ENTER_TABLE:
            g_lobby.setUpdateGameSDK(false);
            changeToGame();
            break;
        case GM_EVT_SERVER_ERROR:
            engine::log("nErrCode=%d", eventData<GM_EVT_SERVER_ERROR>(data));
            scheduleOnce(ENGINE_TIMER(BaseLayer::onEventError), 0);
            break;
        case GM_EVT_NET_CLOSED:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onNetError), 0);
            toastErrorCode(108);
            break;
        case GM_EVT_KEEP_LOGIN_GET: {
            // The claim is answered: the game manager's state says from now on.
            g_lobby.claimAnswered(Lobby::Claim::KeepLogin);
            PushMsg rain;
            rain.type = kPushCoinRain;
            if (g_pLangUtil)
                rain.text =
                    g_pLangUtil->getStr("KEEP_LOGIN_ARARD", "%d", eventData<GM_EVT_KEEP_LOGIN_GET>(data));
            pushQueue.push_back(rain);
            break;
        }
        case GM_EVT_NEW_GIVE:
            g_lobby.hasNewerGive = true;
            break;
        case GM_EVT_NOTIFY_MSG: {
            const NotifyStru* received = eventData<GM_EVT_NOTIFY_MSG>(data);
            if (!received) break;
            const NotifyStru& notify = *received;
            engine::log("notify.msg=%s", notify.msg.c_str());
            saveNotify(notify);
            if (notify.type == 4) {
                m_sysDialogText = notify.msg;
                scheduleOnce(ENGINE_TIMER(BaseLayer::onShowSysDialog), 0);
            }
            break;
        }
        case GM_EVT_LOGIN_ELSEWHERE:
            scheduleOnce(ENGINE_TIMER(BaseLayer::loginOtherPlace), 0);
            break;
        case GM_EVT_KICKED:
            if (const NormalReturn* kick = eventData<GM_EVT_KICKED>(data)) {
                int code = kick->retCode;
                KickedMsg kicked;
                kicked.type = code;
                kicked.text = kit::lang("KICKED_REASON_" + std::to_string(code));
                g_lobby.setKicked(kicked);
            }
            break;
        case GM_EVT_GAME_CFG:
            if (const GsGameCfg* cfg = eventData<GM_EVT_GAME_CFG>(data)) g_lobby.gameCfg = *cfg;
            break;
        case GM_EVT_VIP_GET:
            g_lobby.claimAnswered(Lobby::Claim::VipCoins);
            break;
        case GM_EVT_BANKRUPTCY_PROTECT:
            g_lobby.claimAnswered(Lobby::Claim::Relief);
            break;
        case GM_EVT_SEVEN_DAY_GET: {
            g_lobby.claimAnswered(Lobby::Claim::SevenDays);
            PushMsg rain;
            rain.type = kPushCoinRain;
            pushQueue.push_back(rain);
            break;
        }
        case GM_EVT_ACTIVE_CONFIG:
            if (const ActiveConfigList* list = eventData<GM_EVT_ACTIVE_CONFIG>(data))
                g_lobby.activeConfigs = *list;
            break;
        case GM_EVT_SWITCH_INFO:
            if (const Switch* flags = eventData<GM_EVT_SWITCH_INFO>(data)) {
                g_lobby.highPay = flags->highPay;
                g_lobby.smsConfirm = flags->smsConfirm;
                g_lobby.hdOpen = flags->hdopen;
            }
            break;
        case PLAT_EVT_VERIFIED: {
            addLoading("");
            const PlatUserInfo* user = eventData<PLAT_EVT_VERIFIED>(data);
            if (user) {
                if (GameSDK* sdk = g_lobby.getGameSDK())
                    sdk->init(g_pGameConfig ? g_pGameConfig->getGameID() : 0, user);
            } else {
                scheduleOnce(ENGINE_TIMER(BaseLayer::onPlatAuthFailed), 0);
                g_lobby.loginState = false;
                toastErrorCode(301);
            }
            break;
        }
        case PLAT_EVT_LOGIN_FAILED:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onPlatAuthFailed), 0);
            break;
        case PLAT_EVT_PAY_OK:
            removeLoading();
            break;
        case PLAT_EVT_OPEN_URL: {
            const char* url = eventData<PLAT_EVT_OPEN_URL>(data);
            m_webUrl = url ? url : "";
            scheduleOnce(ENGINE_TIMER(BaseLayer::onOpenWeb), 0);
            break;
        }
        case PLAT_EVT_ENTER_SCENE:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onEnterTable), 0);
            break;
        case RES_EVT_READY: {
            const DownRes* res = eventData<RES_EVT_READY>(data);
            // The downloader raises its events on the engine thread.
            if (res && res->module == "sound") scheduleOnce(ENGINE_TIMER(BaseLayer::onLoadSound), 1.0f);
            break;
        }
        case PLAT_EVT_PERSONAL_PAY: {
            const PlatPersonalPay* offer = eventData<PLAT_EVT_PERSONAL_PAY>(data);
            if (!offer) break;
            const PlatPersonalPay& pay = *offer;
            removeLoading();
            engine::log("eventGsPlatPersonalized");
            engine::log("desc =%s,orders=%s,goodsid", pay.desc.c_str(), pay.order.c_str());
            removeChildByTag(kTagOldPayDlg, true);
            // A newer offer replaces the one still open.
            removeChildByTag(kTagPayDlg, true);
            openPayDialog(pay.desc, pay.order, pay.goodsid);
            break;
        }
        default:
            break;
    }
    engine::log("### Exit %s, eventId=%d", "onGameEvent", id);
}

// --- reactions

void BaseLayer::loginSucess(float) {
    removeLoading();
    g_lobby.loginState = true;
    IGameManager* manager = g_lobby.getGameManager();
    if (manager) manager->reqMyFare();
    checkActivation();
    if (manager) {
        manager->reqVipReq();
        manager->reqMoneyBuyProp();
    }
    changeScene(SCENE_REPLACE, SCENE_ID_HALL, 0, true);
}

void BaseLayer::checkActivation() {
    BaseGamePlat* plat = g_lobby.getGamePlat();
    IGameManager* manager = g_lobby.getGameManager();
    if (!plat || !manager) return;
    std::string version = plat->doAction(PLAT_ACTION_GET_VERSION, "");
    std::string gameVersion = plat->doAction(PLAT_ACTION_GET_GAME_VERSION, "");
    std::string channel = kit::channel();
    manager->reqActiveConf(channel, decimal(version));
    manager->reqSwitchConf(channel, decimal(gameVersion), decimal(version));
}

void BaseLayer::changeToGame() {
    engine::log("### %s", "changeToGame");
    IGameManager* manager = g_lobby.getGameManager();
    int sceneId = manager ? manager->getEnterTableInfo().sceneId : 0;
    RegionInfo* region = g_pGameConfig ? g_pGameConfig->getRegionInfo(sceneId) : nullptr;
    int type = 0;
    if (region) {
        type = region->sencetype;
        g_lobby.curPlayType = type;
    }
    int scene = SCENE_ID_BULLFIGHT;
    if (type == 4) {
        engine::log("BaseLayer::changeToGame 2");
        scene = SCENE_ID_ATHLETICS;
    } else if (type == 3) {
        engine::log("BaseLayer::changeToGame 3");
        scene = SCENE_ID_HUNDRED;
    } else {
        engine::log("BaseLayer::changeToGame 4");
    }
    changeScene(SCENE_REPLACE, scene, 0, false);
}

void BaseLayer::onNetError(float) {
    removeLoading();
    toast(kit::lang("NETWORK_ERROR"));
    engine::log("network error");
    changeScene(SCENE_REPLACE, SCENE_ID_START, 1, true);
}

void BaseLayer::loginOtherPlace(float) {
    removeLoading();
    g_lobby.loginState = false;
    toast(kit::lang("OTHER_PLACE_LOGIN"));
    engine::log("login in other place");
    changeScene(SCENE_REPLACE, SCENE_ID_START, 1, true);
}

void BaseLayer::onConfigError(float) {
    removeLoading();
    engine::log("config error");
    toast(kit::lang("GET_CONFIG_ERROR"));
}

void BaseLayer::onEventError(float) {
    removeLoading();
    engine::log("event error");
}

void BaseLayer::onPlatAuthFailed(float) {
    g_lobby.loginState = false;
    removeLoading();
}

void BaseLayer::onOpenWeb(float) {
    if (BaseGamePlat* plat = g_lobby.getGamePlat()) plat->activation(m_webUrl, "");
}

void BaseLayer::onLoadSound(float) {
    engine::log("BaseLayer::onLoadSound");
    g_lobby.initSound();
}

void BaseLayer::onEnterTable(float) {
    engine::log("### %s", "onEnterTable");
    if (!g_lobby.loginState) {
        engine::log("### g_lobby.getLoginState()==false");
        if (BaseGamePlat* plat = g_lobby.getGamePlat()) plat->login(true);
        return;
    }
    engine::log("### g_lobby.getLoginState()==true");
    IGameManager* manager = g_lobby.getGameManager();
    if (!manager || !g_pGameConfig) return;
    const int coins = manager->getUserInfo().gameinfo.coin;
    const std::vector<TableConfig> configured = g_pGameConfig->getTableConfigs();
    const std::vector<const TableConfig*> ofType =
        rooms::ofRegionType(configured, rooms::regionTypeOf, 1, RoomOrder::LastToFirst);
    if (const TableConfig* room = rooms::first(ofType, coins, RoomBound::Kick)) {
        addLoading("");
        manager->startGame(room->scenetype, false);
        GameInfoSave::instance()->setIntegerForKey("game_scene_id", room->scenetype);
        return;
    }
    // None admits the coins: the first room of the type, as it is.
    if (ofType.empty()) return;
    const int fallback = ofType.back()->scenetype;
    addLoading("");
    manager->startGame(fallback, false);
}
