/*
 * Runs the start screen: it fetches the configuration, hands the goods to the platform and starts
 * the log-in. onEnter sends the configuration request; the answers come back through onGameEvent,
 * which schedules onGetonfig or onLoginFair instead of doing the work inside the event. Either
 * failure takes the loading sign down and opens a dialog with a retry and an exit.
 * m_bGetConfigSucced carries the configuration's outcome from the event to the timer and to a
 * later log-in retry.
 */
#include "lobbylayer/logo/InitLayer.h"

#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/DialogViews.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"

engine::Node* InitLayer::preLoad() {
    return kit::readLayout("Hall/ccb/InitLayer.ccbi");
}

// Only describes the preload: the layout is not read until the factory is called.
ScenePreload InitLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/table/images/tablebg.png"};
    preload.factory = &InitLayer::preLoad;
    return preload;
}

// KIT_BIND returns true from this method on a match, so the last line is reached only when no name
// fitted or the target is another object.
bool InitLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pStaticLab1);
    KIT_BIND(m_pStaticLab2);
    KIT_BIND(m_pStaticLab3);
    return false;
}

void InitLayer::onEnter() {
    BaseLayer::onEnter();
    const std::string version = kit::platAction(PLAT_ACTION_GET_VERSION);
    const std::string channel = kit::channel();
    engine::log("strVersion = %s++++strChannel = %s", version.c_str(), channel.c_str());
    // Shown before the request goes out; onGetonfig and onLoginFair remove it on failure.
    addLoading("");
    const std::pair<engine::Label*, const char*> labels[] = {{m_pStaticLab1, "SHOP_STR_TIPS2"},
                                                             {m_pStaticLab2, "SHOP_STR_TIPS3"},
                                                             {m_pStaticLab3, "SHOP_STR_TIPS4"}};
    for (const auto& l : labels) {
        // A label the layout did not bind is skipped, and an empty text leaves the wording from
        // the layout in place.
        if (!l.first) continue;
        const std::string text = kit::lang(l.second);
        if (!text.empty()) l.first->setString(text);
    }
    if (IGameManager* manager = kit::gameManager()) manager->reqConfigInfo(channel, version);
    GameSoundEff* sound = GameSoundEff::Instance();
    // Both volumes are set before the music starts, so it begins at the stored level.
    sound->setEffectsVolume(OptionLayer::storedVolume("EffectsVol"));
    sound->setBackgroundMusicVolume(OptionLayer::storedVolume("BGMusicVol"));
    // Without a game configuration object the resource path is that of game id 0.
    const int gameId = g_pGameConfig ? g_pGameConfig->getGameID() : 0;
    sound->playBgMusic(GameResDown::getResPath(gameId) + "sound/hall_bg.mp3", true);
}

void InitLayer::onExit() {
    BaseLayer::onExit();
}

void InitLayer::onGameEvent(int source, int id, void* data) {
    engine::log("InitLayer on game event eventid:%d", id);
    switch (id) {
        case GM_EVT_NET_CLOSED:  // connection lost or no server reachable
        case PLAT_EVT_LOGIN_FAILED:
            scheduleOnce(ENGINE_TIMER(InitLayer::onLoginFair), 0.1f);
            break;
        case PLAT_EVT_VERIFIED:  // no account means the verification failed
            // Only a missing account is handled here; a successful verification needs no step from
            // this switch.
            if (!eventData<PLAT_EVT_VERIFIED>(data)) scheduleOnce(ENGINE_TIMER(InitLayer::onLoginFair), 0.1f);
            break;
        case GM_EVT_GAME_CONFIG_RESULT:
            // Kept in a member because the timer callback receives nothing but a float.
            m_bGetConfigSucced = eventData<GM_EVT_GAME_CONFIG_RESULT>(data);
            scheduleOnce(ENGINE_TIMER(InitLayer::onGetonfig), 0.0f);
            break;
        default:
            break;
    }
    // Reached after every case, so the base layer sees the handled events too.
    BaseLayer::onGameEvent(source, id, data);
}

void InitLayer::onKeyBack() {
    if (BaseGamePlat* plat = kit::plat()) plat->exitGame(false);
}

// Copies two goods lists of the current channel into the platform's item records, keyed by goods
// id. Without a platform the loops still run but store nothing.
void InitLayer::registerGoods() {
    BaseGamePlat* plat = kit::plat();
    if (!g_pGameConfig) return;
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel())) {
        ItemInfo item;
        item.id = good.goodid;
        item.price = good.goodmoney;
        // This list has a single price, so it fills both price fields.
        item.preprice = good.goodmoney;
        item.goodsname = good.goodname;
        item.goodsdesc = good.gooddesc;
        item.goodsfile = good.goodpic;
        item.coin = good.coin;
        item.goodtype = good.goodtype;
        item.flag = good.flag;
        if (plat) plat->setItemInfo(good.goodid, item);
    }
    for (const MysShop& good : g_pGameConfig->getMysShop(kit::channel())) {
        // These goods carry no picture, coins, type or flag here, so those fields keep what a new
        // ItemInfo holds.
        ItemInfo item;
        item.id = good.goodid;
        item.price = good.price;
        item.preprice = good.preprice;
        item.goodsname = good.goodname;
        item.goodsdesc = good.desc;
        if (plat) plat->setItemInfo(good.goodid, item);
    }
}

// The platform is given the game id and log-in address by init before login is called. Used both
// after the configuration arrives and when the player retries.
void InitLayer::requestLogin() {
    BaseGamePlat* plat = kit::plat();
    if (!plat || !g_pGameConfig) return;
    plat->init(g_pGameConfig->getGameID(), g_pGameConfig->getPlatLoginUrl());
    plat->login(true);
}

// On success the order is goods, update address, log-in: the platform has the item records before
// the log-in starts. On failure none of these steps runs, and the dialog's retry leads to
// requestConfig.
void InitLayer::onGetonfig(float) {
    engine::log("### %s, GetConfigSucced = %d", "onGetonfig", m_bGetConfigSucced ? 1 : 0);
    if (!m_bGetConfigSucced) {
        removeLoading();
        openDialog(kTagConfigFailed, VIEW_CONFIG_FAILED, "GET_CONGIF_FAIL",
                   ENGINE_MENU(InitLayer::OnRefrushGetConfig));
        return;
    }
    registerGoods();
    BaseGamePlat* plat = kit::plat();
    if (!plat || !g_pGameConfig) return;
    plat->doAction(PLAT_ACTION_UPDATE_URL, g_pGameConfig->getVerUpdateUrl());
    requestLogin();
}

// Common end of a closed connection, a failed log-in and a verification without an account.
void InitLayer::onLoginFair(float) {
    engine::log("### %s", "onLoginFair");
    removeLoading();
    openDialog(kTagNetworkError, VIEW_NETWORK_ERROR, "NETWORK_ERROR", ENGINE_MENU(InitLayer::OnReLogin));
}

// Both failure dialogs share this form and differ in tag, view, text and retry callback. The exit
// callback is passed twice, the retry once, and one slot stays null.
void InitLayer::openDialog(int tag, int viewType, const char* contentKey, engine::MenuFn retry) {
    CommonDialog::open(this, CommonDialogForm(kDialogZ, tag, viewType, BUTTONS_SIDES)
                                 .content(kit::lang(contentKey))
                                 .calls(this, ENGINE_MENU(InitLayer::OnExitGameCallBack), nullptr, retry,
                                        ENGINE_MENU(InitLayer::OnExitGameCallBack)));
}

// Reads version and channel again for each request instead of keeping those from onEnter.
void InitLayer::requestConfig() {
    addLoading("");
    const std::string version = kit::platAction(PLAT_ACTION_GET_VERSION);
    const std::string channel = kit::channel();
    if (IGameManager* manager = kit::gameManager()) manager->reqConfigInfo(channel, version);
}

void InitLayer::OnRefrushGetConfig(engine::RefCounted*) {
    requestConfig();
}

void InitLayer::OnReLogin(engine::RefCounted*) {
    engine::log("### %s", "OnReLogin");
    addLoading("");
    // The dialog is found by the tag onLoginFair opened it with.
    removeChildByTag(kTagNetworkError, true);
    if (!m_bGetConfigSucced) return;
    engine::log("m_bGetConfigSucced  == true");
    requestLogin();
}

void InitLayer::OnExitGameCallBack(engine::RefCounted*) {
    // Passes true, where the back key passes false.
    if (BaseGamePlat* plat = kit::plat()) plat->exitGame(true);
}
