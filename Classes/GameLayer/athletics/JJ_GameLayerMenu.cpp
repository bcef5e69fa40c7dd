// Leaving and changing the athletics table: the drop-down table menu, the settings, the leave
// confirmation, the change of table in place, and the two dialogs after a removal (back to the
// hall, or a move to a room whose coin bounds suit the player).
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/widgets/TableChange.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "engine/base/Log.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {
constexpr int kSoundButton = 0;
}

void JJ_GameLayer::onClickXiaLaMenu(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    // The old menu goes before the new one is read, which keeps at most one under kTagMenu however
    // often the button is pressed.
    removeChildByTag(kTagMenu, true);
    auto* menu = dynamic_cast<XiaLaMenuLayer*>(kit::readLayout("ccb/XiaLaMenuLayer.ccbi", this));
    if (!menu) return;
    // With the anchor at the top left corner, the menu hangs down and to the right from
    // m_pNode_XiaLaMenu.
    menu->setAnchorPoint(engine::Point(0, 1));
    if (m_pNode_XiaLaMenu) menu->setPosition(m_pNode_XiaLaMenu->getPosition());
    addChild(menu, kDialogZ, kTagMenu);
    menu->setCallBack(this, ENGINE_MENU(JJ_GameLayer::onClickGameReturn), ENGINE_MENU(JJ_GameLayer::onClickGameChange),
                      ENGINE_MENU(JJ_GameLayer::onClickGameSet));
}

void JJ_GameLayer::onClickGameSet(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    kit::openDialog<OptionLayer>(this, "Hall/ccb/Option.ccbi", kDialogZ, kTagOption, this);
}

void JJ_GameLayer::onClickGameReturn(engine::RefCounted*) {
    engine::log("enter function %s", "onClickGameReturn");
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    CGameLogic* game = logic();
    // The question is asked only in the middle of play. A player in another state, or without a
    // game, leaves at once.
    if (!game || game->getMyState() != CGameLogic::kStatePlaying) {
        cbAlertDialogOK();
        return;
    }
    CommonDialog::open(this, CommonDialogForm(kDialogZ, kTagExit, 2, 2)
                                 .title(kit::lang("STR_EXITGAME_TITLE"))
                                 .content(kit::lang("STR_EXITGAME_CONTENT"))
                                 .calls(this, ENGINE_MENU(JJ_GameLayer::cbExitGameCancle), nullptr,
                                        ENGINE_MENU(JJ_GameLayer::cbExitGameSure),
                                        ENGINE_MENU(JJ_GameLayer::cbRemoveCommonDialog)));
}

void JJ_GameLayer::cbExitGameSure(engine::RefCounted*) {
    cbAlertDialogOK();
}

// The dialog removes itself after its callback.
void JJ_GameLayer::cbExitGameCancle(engine::RefCounted*) {}

// Shared by the confirmed and the unasked way out. The flag is set before the leave is started
// because onReadySave looks at it: a scene action arriving from then on is not queued but clears
// the game's info and goes back to the previous scene.
void JJ_GameLayer::cbAlertDialogOK() {
    m_leaving = true;
    tablescene::leave(false);
}

void JJ_GameLayer::onClickGameChange(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    CGameLogic* game = logic();
    // Both conditions must hold for a refusal. Someone only seated while others play may change
    // tables, and so may a player when m_gameState is not 2.
    if (m_gameState == 2 && game && game->getMyState() == CGameLogic::kStatePlaying) {
        toast(kit::lang("JJ_CHANGETABLE_TIPS"));
        return;
    }
    cbChangeTable();
}

void JJ_GameLayer::cbChangeTable() {
    addLoading("");
    // Here the first argument is -1, so no room is named; roomMove puts the scene it has chosen in
    // that place.
    if (CGameLogic* game = logic()) game->changeTable(-1, -1, -1);
}

// Asked by onReadySave and JJ_onNotifyPlayerSendResult, which drop what still arrives for the
// table being left.
bool JJ_GameLayer::changingTable() const {
    return tablechange::underWay(logic());
}

// Clears the table in place, without a new scene. The pending steps are stopped first: a result
// step firing later would draw scores or open a re-buy on the emptied table.
void JJ_GameLayer::onTableChange() {
    engine::log("%s enter", "onTableChange");
    // cbShowResult2 is not in the list because it is run by an action, not by a timer.
    tablechange::stopHandSteps(this, {ENGINE_TIMER(JJ_GameLayer::cbShowResult1), ENGINE_TIMER(JJ_GameLayer::cbShowResult3),
                                      ENGINE_TIMER(JJ_GameLayer::cbShowResult4), ENGINE_TIMER(JJ_GameLayer::cbNotifySpeak),
                                      ENGINE_TIMER(JJ_GameLayer::cbShowEdgePool)});
    cleanAllChip();
    kit::show(m_pSpriteWaitTip, false);
    if (m_pSprite_Winner) {
        // Stopped before it is hidden, since a sequence still running could show or fade the mark
        // in again.
        m_pSprite_Winner->stopAllActions();
        m_pSprite_Winner->setVisible(false);
    }
    resetResultWidgets();
    if (m_pUserInfoLayer) {
        m_pUserInfoLayer->stopAllActions();
        m_pUserInfoLayer->cleanAllActions();
        m_pUserInfoLayer->clearAllInfo();
        m_pUserInfoLayer->clearBanker();
        m_pUserInfoLayer->cleanAllActionName();
    }
    if (m_pAllPokerLayer) {
        m_pAllPokerLayer->stopAllActions();
        m_pAllPokerLayer->cleanAllPoker();
    }
    if (m_pBetCountLayer) m_pBetCountLayer->stopAllActions();
    if (m_pScoreChange) m_pScoreChange->stopAllActions();
    // While the flag is set, update() takes nothing from the queue. Emptying the queue as well
    // drops actions saved for the old table, which would otherwise play once the flag is cleared.
    m_actionBusy = true;
    m_actions.clear();
}

// ---- after a removal ----

void JJ_GameLayer::onSelfChangeHighCancel(engine::RefCounted*) {
    // The held reference is given up before the scene is left; after that m_kickDialog is null.
    kickDialogGone();
    if (CGameLogic* game = logic()) game->ClearInfo();
    backToPrevious();
}

void JJ_GameLayer::OnSelfGotoHighRoom(engine::RefCounted*) {
    kickDialogGone();
    roomMove();
}

// The two callbacks of the no-coins dialog do not call kickDialogGone, because showKickDialog
// holds only the dialog that offers a higher room.
void JJ_GameLayer::cbClickNPClose(engine::RefCounted*) {
    tablescene::toHall();
}

void JJ_GameLayer::cbClickNPContinueGame(engine::RefCounted*) {
    roomMove();
}

// Asks jjrules::moveRoom for a room by the present scene and the player's coins, then changes to
// it. If there is none, the player leaves the table just as if the offer had been declined.
void JJ_GameLayer::roomMove() {
    ITable* t = table();
    IGameManager* manager = kit::gameManager();
    const std::vector<TableConfig> rooms = g_pGameConfig ? g_pGameConfig->getTableConfigs() : std::vector<TableConfig>();
    auto regionType = [](int sceneId) {
        RegionInfo* region = g_pGameConfig ? g_pGameConfig->getRegionInfo(sceneId) : nullptr;
        // An unknown region counts as type -1, so the rule can still run over every configured
        // room.
        return region ? region->sencetype : -1;
    };
    const int scene = rooms.empty() || !t || !manager
                          ? -1
                          : jjrules::moveRoom(rooms, t->getTableInfo().sceneId, manager->getUserInfo().gameinfo.coin,
                                              regionType);
    // A negative scene covers both cases: the rule found no room, or the rooms, the table or the
    // manager were not there to ask with.
    if (scene < 0) {
        if (CGameLogic* game = logic()) game->ClearInfo();
        backToPrevious();
        return;
    }
    if (CGameLogic* game = logic()) game->changeTable(scene, -1, -1);
    // Saved only for a room actually chosen, so the way back above leaves the stored scene as it
    // was.
    GameInfoSave::instance()->setIntegerForKey("game_scene_id", scene);
}
