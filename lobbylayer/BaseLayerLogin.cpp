// The base scene's part in the log-in flow: the platform's verification hands the user to the game
// manager's log-in; its answer records the session in the hall state and opens the hall; a failed
// verification or log-in, a log-in elsewhere, a lost connection and a server error end it.
#include "lobbylayer/BaseLayer.h"

#include "Classes/IGameSession.h"
#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/ISceneAdapter.h"
#include "Core/game/GameSDK.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/SceneIds.h"

bool BaseLayer::onLoginEvent(int id, void* data) {
    switch (id) {
        case GM_EVT_LOGIN_RESULT:
            if (eventData<GM_EVT_LOGIN_RESULT>(data) == 0) {
                // The log-in time first, so that the day counter reads this log-in's server time.
                g_lobby.setLoginTime(gettime());
                if (IGameSession* session = g_lobby.getGameSession()) session->setLoginTime(g_lobby.getLoginTime());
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
            return true;
        case GM_EVT_SERVER_ERROR:
            engine::log("nErrCode=%d", eventData<GM_EVT_SERVER_ERROR>(data));
            scheduleOnce(ENGINE_TIMER(BaseLayer::onEventError), 0);
            return true;
        case GM_EVT_NET_CLOSED:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onNetError), 0);
            toastErrorCode(108);
            return true;
        case GM_EVT_LOGIN_ELSEWHERE:
            scheduleOnce(ENGINE_TIMER(BaseLayer::loginOtherPlace), 0);
            return true;
        case PLAT_EVT_VERIFIED: {
            // During a change of scene the scene leaving and the one coming in both hear the
            // platform's answer; only the scene on top starts the log-in, so that one verification
            // makes one recommendation and one connection, not two racing for the same server.
            if (!onTopScene()) {
                engine::log("### log-in left to the scene coming in");
                return true;
            }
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
            return true;
        }
        case PLAT_EVT_LOGIN_FAILED:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onPlatAuthFailed), 0);
            return true;
        default:
            return false;
    }
}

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
    manager->reqActiveConf(channel, decimalOf(version));
    manager->reqSwitchConf(channel, decimalOf(gameVersion), decimalOf(version));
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

bool BaseLayer::onTopScene() const {
    const engine::Node* root = this;
    while (root->getParent() != nullptr) root = root->getParent();
    const engine::Scene* top = engine::Director::instance()->runningScene();
    return top == nullptr || root == top;
}
