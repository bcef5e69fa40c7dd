/*
 * Carries out the shared steps of a table scene's life through the global lobby, its game logic
 * and the sound player. enter clears leavingGame and leave sets it, so the flag tells a leave the
 * player chose from other removals. leaveStage detaches a scene, while toHall replaces it with the
 * hall.
 */
#include "Classes/GameLayer/widgets/TableScene.h"

#include "Classes/CGameLogic.h"
#include "Core/GameConfig.h"
#include "Core/GameSoundEff.h"
#include "Core/SceneControl.h"
#include "Core/game/IGameManager.h"
#include "Core/res/GameResDown.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/SceneIds.h"

namespace tablescene {

std::string musicPath() {
    // The relative path is appended as it is, so getResPath has to supply the separator.
    return GameResDown::getResPath(g_pGameConfig ? g_pGameConfig->getGameID() : 0) + "sound/Others/bg.mp3";
}

void enter() {
    g_lobby.setUpdateGameSDK(true);
    g_lobby.leavingGame = false;
}

void startMusic() {
    GameSoundEff* sound = GameSoundEff::Instance();
    // Both volumes are set before the music starts, so that it does not begin at the previous
    // level.
    sound->setEffectsVolume(OptionLayer::storedVolume("EffectsVol"));
    sound->setBackgroundMusicVolume(OptionLayer::storedVolume("BGMusicVol"));
    playMusic();
}

void playMusic() {
    GameSoundEff::Instance()->playBgMusic(musicPath(), true);
}

void askTableRecords() {
    if (IGameManager* manager = g_lobby.getGameManager()) manager->reqMyFare();
    CGameLogic* logic = g_lobby.getGameLogic();
    // The gift and the task are asked of the table itself, so without one only the fare request
    // goes out.
    if (ITable* table = logic ? logic->getTable() : nullptr) {
        table->reqTimeGift();
        table->reqGameTask();
    }
}

void leaveStage(GameInter* scene) {
    CGameLogic* logic = g_lobby.getGameLogic();
    // If the next table's scene has already registered itself, releasing the sink and stopping the
    // loop here would cut off that new scene. The music below stops in either case.
    if (logic && (logic->m_pGameInter == scene || logic->m_pGameInter == nullptr)) {
        logic->releaseGameInter(scene);
        logic->SetLoop(false);
    }
    GameSoundEff::Instance()->stopBgMusic(false);
}

void leave(bool forced) {
    // Set ahead of the request so that the flag is in place whenever the removal arrives.
    g_lobby.leavingGame = true;
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->reqLeaveTable(forced);
}

void toHall() {
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->ClearInfo();
    SceneChange change;
    change.type = SCENE_REPLACE;
    change.sceneId = SCENE_ID_HALL;
    change.action = 0;
    SceneControl::instance()->changeScene(change, true);
}

}  // namespace tablescene
