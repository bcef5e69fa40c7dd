#include "lobbylayer/logo/InitLayer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"

namespace {

// A stored volume at or below the settings panel's mute mark is silence.
float storedVolume(const char* key) {
    const float volume = GameInfoSave::instance()->getFloatForKey(key, 0.5f);
    return volume <= 0.05f ? 0.0f : volume;
}

std::string lang(const char* key) { return g_pLangUtil ? g_pLangUtil->getStr(key) : std::string(); }

std::string platAction(BaseGamePlat* plat, platActionID id, const std::string& text = std::string()) {
    return plat ? plat->doAction(id, text) : std::string();
}

}  // namespace

InitLayer* InitLayer::create() {
    auto* layer = new InitLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool InitLayer::init() { return true; }

engine::Node* InitLayer::preLoad() {
    engine::RefPtr<engine::LoaderLibrary> library(engine::LoaderLibrary::create());
    library->registerLoader("InitLayer", InitLayerLoader::loader());
    engine::LayoutReader reader(library.get());
    return reader.read("Hall/ccb/InitLayer.ccbi");
}

ScenePreload InitLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/table/images/tablebg.png"};
    preload.factory = &InitLayer::preLoad;
    return preload;
}

InitLayer::~InitLayer() {
    if (m_pStaticLab1) m_pStaticLab1->release();
    if (m_pStaticLab2) m_pStaticLab2->release();
    if (m_pStaticLab3) m_pStaticLab3->release();
}

engine::MenuFn InitLayer::resolveMenuCallback(engine::RefCounted*, const char*) { return nullptr; }

engine::ControlFn InitLayer::resolveControlCallback(engine::RefCounted*, const char*) { return nullptr; }

bool InitLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    ENGINE_BIND_MEMBER(engine::Label, m_pStaticLab1);
    ENGINE_BIND_MEMBER(engine::Label, m_pStaticLab2);
    ENGINE_BIND_MEMBER(engine::Label, m_pStaticLab3);
    return false;
}

void InitLayer::onEnter() {
    BaseLayer::onEnter();
    BaseGamePlat* plat = g_lobby.getGamePlat();
    const std::string version = platAction(plat, PLAT_ACTION_GET_VERSION);
    const std::string channel = platAction(plat, PLAT_ACTION_GET_CHANNEL);
    engine::log("strVersion = %s++++strChannel = %s", version.c_str(), channel.c_str());
    addLoading("");
    const std::pair<engine::Label*, const char*> labels[] = {
        {m_pStaticLab1, "SHOP_STR_TIPS2"}, {m_pStaticLab2, "SHOP_STR_TIPS3"}, {m_pStaticLab3, "SHOP_STR_TIPS4"}};
    for (const auto& l : labels) {
        if (!l.first) continue;
        const std::string text = lang(l.second);
        if (!text.empty()) l.first->setString(text);
    }
    if (IGameManager* manager = g_lobby.getGameManager()) manager->reqConfigInfo(channel, version);
    GameSoundEff* sound = GameSoundEff::Instance();
    sound->setEffectsVolume(storedVolume("EffectsVol"));
    sound->setBackgroundMusicVolume(storedVolume("BGMusicVol"));
    const int gameId = g_pGameConfig ? g_pGameConfig->getGameID() : 0;
    sound->playBgMusic(GameResDown::getResPath(gameId) + "sound/hall_bg.mp3", true);
}

void InitLayer::onExit() { BaseLayer::onExit(); }

void InitLayer::onGameEvent(int source, int id, void* data) {
    engine::log("InitLayer on game event eventid:%d", id);
    switch (id) {
    case GM_EVT_NET_CLOSED:      // connection lost or no server reachable
    case PLAT_EVT_LOGIN_FAILED:
        scheduleOnce(ENGINE_TIMER(InitLayer::onLoginFair), 0.1f);
        break;
    case PLAT_EVT_VERIFIED:  // no account means the verification failed
        if (data == nullptr) scheduleOnce(ENGINE_TIMER(InitLayer::onLoginFair), 0.1f);
        break;
    case GM_EVT_GAME_CONFIG_RESULT:
        m_bGetConfigSucced = reinterpret_cast<intptr_t>(data) != 0;
        scheduleOnce(ENGINE_TIMER(InitLayer::onGetonfig), 0.0f);
        break;
    default:
        break;
    }
    BaseLayer::onGameEvent(source, id, data);
}

void InitLayer::onKeyBack() {
    if (BaseGamePlat* plat = g_lobby.getGamePlat()) plat->exitGame(false);
}

void InitLayer::registerGoods() {
    BaseGamePlat* plat = g_lobby.getGamePlat();
    if (!g_pGameConfig) return;
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(platAction(plat, PLAT_ACTION_GET_CHANNEL))) {
        ItemInfo item;
        item.id = good.goodid;
        item.price = good.goodmoney;
        item.preprice = good.goodmoney;
        item.goodsname = good.goodname;
        item.goodsdesc = good.gooddesc;
        item.goodsfile = good.goodpic;
        item.coin = good.coin;
        item.goodtype = good.goodtype;
        item.flag = good.flag;
        if (plat) plat->setItemInfo(good.goodid, item);
    }
    for (const MysShop& good : g_pGameConfig->getMysShop(platAction(plat, PLAT_ACTION_GET_CHANNEL))) {
        ItemInfo item;
        item.id = good.goodid;
        item.price = good.price;
        item.preprice = good.preprice;
        item.goodsname = good.goodname;
        item.goodsdesc = good.desc;
        if (plat) plat->setItemInfo(good.goodid, item);
    }
}

void InitLayer::onGetonfig(float) {
    engine::log("### %s, GetConfigSucced = %d", "onGetonfig", m_bGetConfigSucced ? 1 : 0);
    if (!m_bGetConfigSucced) {
        removeLoading();
        openDialog(kTagConfigFailed, 17, "GET_CONGIF_FAIL", ENGINE_MENU(InitLayer::OnRefrushGetConfig));
        return;
    }
    registerGoods();
    BaseGamePlat* plat = g_lobby.getGamePlat();
    if (!plat || !g_pGameConfig) return;
    plat->doAction(PLAT_ACTION_UPDATE_URL, g_pGameConfig->getVerUpdateUrl());
    plat->init(g_pGameConfig->getGameID(), g_pGameConfig->getPlatLoginUrl());
    plat->login(true);
}

void InitLayer::onLoginFair(float) {
    engine::log("### %s", "onLoginFair");
    removeLoading();
    openDialog(kTagNetworkError, 18, "NETWORK_ERROR", ENGINE_MENU(InitLayer::OnReLogin));
}

void InitLayer::openDialog(int tag, int viewType, const char* contentKey, engine::MenuFn retry) {
    engine::RefPtr<engine::LoaderLibrary> library(engine::LoaderLibrary::create());
    library->registerLoader("CommonDialog", CommonDialogLoader::loader());
    engine::LayoutReader reader(library.get());
    auto* dialog = dynamic_cast<CommonDialog*>(reader.read("Hall/ccb/CommonDialog.ccbi", this));
    if (!dialog) {
        engine::log("InitLayer: the common dialog could not be read");
        return;
    }
    dialog->setAnchorPoint(engine::Point(0, 0));
    dialog->setPosition(engine::Point(0, 0));
    addChild(dialog, kDialogZ, tag);
    dialog->setViewType(viewType, 2);
    dialog->setCheckBox(false);
    dialog->setTitle("", false);
    dialog->setContent(lang(contentKey), true);
    dialog->setCallBack(this, ENGINE_MENU(InitLayer::OnExitGameCallBack), nullptr, retry,
                        ENGINE_MENU(InitLayer::OnExitGameCallBack));
}

void InitLayer::requestConfig() {
    addLoading("");
    BaseGamePlat* plat = g_lobby.getGamePlat();
    const std::string version = platAction(plat, PLAT_ACTION_GET_VERSION);
    const std::string channel = platAction(plat, PLAT_ACTION_GET_CHANNEL);
    if (IGameManager* manager = g_lobby.getGameManager()) manager->reqConfigInfo(channel, version);
}

void InitLayer::OnRefrushGetConfig(engine::RefCounted*) { requestConfig(); }

void InitLayer::OnReLogin(engine::RefCounted*) {
    engine::log("### %s", "OnReLogin");
    addLoading("");
    removeChildByTag(kTagNetworkError, true);
    if (!m_bGetConfigSucced) return;
    engine::log("m_bGetConfigSucced  == true");
    BaseGamePlat* plat = g_lobby.getGamePlat();
    if (!plat || !g_pGameConfig) return;
    plat->init(g_pGameConfig->getGameID(), g_pGameConfig->getPlatLoginUrl());
    plat->login(true);
}

void InitLayer::OnExitGameCallBack(engine::RefCounted*) {
    if (BaseGamePlat* plat = g_lobby.getGamePlat()) plat->exitGame(true);
}

InitLayerLoader* InitLayerLoader::loader() { return engine::makeAutoreleased<InitLayerLoader>(); }
