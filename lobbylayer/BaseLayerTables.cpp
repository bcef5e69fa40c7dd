// The base scene's part in table entry: the game manager's entry into a table opens the table scene of
// the room's play type, and the platform's request to enter a scene starts a table for the player
// (the quick start: log-in first when the player is not logged in).
#include "lobbylayer/BaseLayer.h"

#include "Core/GameConfig.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/ISceneAdapter.h"
#include "Core/RoomChooser.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/SceneIds.h"

bool BaseLayer::onTableEntryEvent(int id) {
    switch (id) {
        case GM_EVT_ENTER_TABLE:
            g_lobby.setUpdateGameSDK(false);
            changeToGame();
            return true;
        case PLAT_EVT_ENTER_SCENE:
            scheduleOnce(ENGINE_TIMER(BaseLayer::onEnterTable), 0);
            return true;
        default:
            return false;
    }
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
    // A change of table (or a move to another room of the same play type) enters a table while its
    // scene is already shown. The scene registry ignores a change to the scene already shown, so the
    // table scene stays and takes the new table itself (on this same event); only the entry from
    // another scene opens it.
    changeScene(SCENE_REPLACE, scene, 0, false);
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
