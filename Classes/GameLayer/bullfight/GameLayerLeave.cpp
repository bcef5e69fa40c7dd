// The bullfight table scene's ways out: the drop-down menu (exit, change table, settings), the exit
// (at once between hands, asked and forced during one), the change of table (refused during the
// player's own hand; one request per press; the game logic runs the change and the scene stops and
// clears the old table once), and the removal from the table with its move-up and removal dialogs.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/TableChange.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/game/IGameManager.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr const char* kMenuLayout = "ccb/XiaLaMenuLayer.ccbi";
constexpr const char* kSettingsLayout = "Hall/ccb/Option.ccbi";
constexpr int kViewExit = 2;
constexpr int kViewRemoved = 8;
constexpr int kViewMoveUp = 19;
// The two removal types that showKick answers with a dialog; any other type leads straight to the
// hall.
constexpr int kKickRemoved = 3;
constexpr int kKickMoveUp = 4;

void showTip(const char* key) {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang(key));
}

}  // namespace

// --- menu and settings

void GameLayer::onClickXiaLaMenu(engine::RefCounted*) {
    engine::log("### %s", "onClickXiaLaMenu");
    bullview::sound(kSoundButton);
    auto* menu = dynamic_cast<XiaLaMenuLayer*>(kit::readLayout(kMenuLayout, this));
    // Also covers a layout that loads but whose root is of another class, since the cast then
    // gives null.
    if (!menu) return;
    // The menu's upper left corner is placed on the marker node, so it opens downwards from there.
    menu->setAnchorPoint(engine::Point(0, 1));
    if (m_pNode_XiaLaMenu) menu->setPosition(m_pNode_XiaLaMenu->getPosition());
    // The callbacks are passed in the order exit, change of table, settings.
    menu->setCallBack(this, ENGINE_MENU(GameLayer::OnExitTable), ENGINE_MENU(GameLayer::onClickChangeTable),
                      ENGINE_MENU(GameLayer::onGameSetClick));
    addChild(menu, kPanelZ, kTagMenuOrChat);
}

void GameLayer::onGameSetClick(engine::RefCounted*) {
    engine::log("### %s", "onGameSetClick");
    kit::openDialog<OptionLayer>(this, kSettingsLayout, kPanelZ, kTagSettings, this);
}

// --- exit

void GameLayer::OnExitTable(engine::RefCounted*) {
    engine::log("### %s, gameState=%d", "OnExitTable", m_gameState);
    // Between hands and during the result nothing is at stake, so the player leaves at once. In
    // the other states the dialog asks first, and only its confirm button leads to the forced
    // leave.
    if (m_gameState == kStateWaiting || m_gameState == kStateResult) {
        OnExitTableCallBack(nullptr);
        return;
    }
    CommonDialog::open(this, CommonDialogForm(kPanelZ, kTagExitDialog, kViewExit, 2)
                                 .title(kit::lang("STR_EXITGAME_TITLE"))
                                 .content(kit::lang("STR_EXITGAME_CONTENT"))
                                 .calls(this, ENGINE_MENU(GameLayer::cbExitGameCancle), nullptr,
                                        ENGINE_MENU(GameLayer::cbExitGameSure),
                                        ENGINE_MENU(GameLayer::cbRemoveCommonDialog)));
}

void GameLayer::OnExitTableCallBack(engine::RefCounted*) {
    engine::log("### %s", "OnExitTableCallBack");
    // Set before the leave is requested: from then on onReadySave answers the next action by going
    // to the hall instead of queueing it.
    m_leaving = true;
    tablescene::leave(false);
}

void GameLayer::cbExitGameSure(engine::RefCounted*) {
    engine::log("### %s", "cbExitGameSure");
    m_leaving = true;
    // Leaving during a hand is a forced leave.
    tablescene::leave(true);
}

// Staying needs no work: neither the hand nor m_leaving has been changed by opening the dialog.
void GameLayer::cbExitGameCancle(engine::RefCounted*) {
    engine::log("### %s", "cbExitGameCancle");
}

// --- change of table

void GameLayer::onClickChangeTable(engine::RefCounted*) {
    engine::log("### %s", "onClickChangeTable");
    CGameLogic* logic = g_lobby.getGameLogic();
    // Being in one of these states is not enough for a refusal: the player must also take part in
    // the hand. Someone who is only watching may change tables at any time. For a participant, the
    // time in which the result is shown counts as part of the hand.
    const bool handRunning = m_gameState == 2 || m_gameState == 3 || m_gameState == 4;
    if (takesPart() && (handRunning || (logic && logic->m_bShowingResult))) {
        showTip("QZ_CHANGETABLE_TIPS");
        return;
    }
    OnChangeTableCallBack(nullptr);
}

void GameLayer::OnChangeTableCallBack(engine::RefCounted*) {
    engine::log("### %s", "OnChangeTableCallBack");
    // The loading notice goes up before the request, so it covers the table while the change runs.
    // The -1 in the first place names no particular room; cbClickNPContinueGame passes a room
    // there.
    addLoading("");
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->changeTable(-1, -1, -1);
}

// The result steps and onReadySave ask this, so that nothing of the old hand goes on or is queued
// during a change.
bool GameLayer::isChangingTable() const {
    return tablechange::underWay(g_lobby.getGameLogic());
}

void GameLayer::onTableChange() {
    engine::log("### %s", "onTableChange");
    // readyStatus may be pending after a result and openPoker after a deal. If either fired later,
    // it would act on the new table.
    tablechange::stopHandSteps(this, {ENGINE_TIMER(GameLayer::readyStatus), ENGINE_TIMER(GameLayer::openPoker)});
    if (m_pClock) m_pClock->stopClick();
    // Opens the last two world-war hands if they are still waiting and empties the collection. It
    // has to come before the cards are cleared below, otherwise the old hands would be laid on the
    // emptied table.
    onMovePokerEnd();
    m_ticker.dropTask(true);
    kit::show(m_pColorLayer, false);
    showWaitNextTurn(false);
    if (m_allPlayer) {
        m_allPlayer->setAllWinnerDisable();
        m_allPlayer->clearAllInfo();
        m_allPlayer->clearBanker();
    }
    if (m_allReady) {
        m_allReady->setAllVisable(false);
        m_allReady->setBtnVisiable(false, false, false);
    }
    if (m_allPoker) {
        m_allPoker->clearAllPoker();
        m_allPoker->stopAllActions();
        // The hands of the six seats carry actions of their own, which are stopped one by one in
        // addition to those of their layer.
        for (int seat = 0; seat < 6; ++seat)
            if (DN_userPoker* hand = m_allPoker->getPokerItem(seat)) hand->stopAllActions();
        if (DN_myPoker* own = myPoker()) own->stopAllActions();
        m_allPoker->onCleanAchieve();
        m_allPoker->onRemoveBestNiu();
        m_allPoker->recoverAllColor();
    }
    if (m_pMutipleLayer) m_pMutipleLayer->setAllVisable(false);
    if (m_qiangZhuangLayer) m_qiangZhuangLayer->setAllVisable(false);
    if (m_scoreChange) {
        m_scoreChange->cleanAllActions();
        m_scoreChange->setAllVisable(false);
    }
    // While this is true update takes nothing from the queue; getTableInfo sets it back to false
    // when the new table is known. Actions still queued belong to the old table and are dropped.
    actionFlat = true;
    m_actions.clear();
    // With no banker seat, sendChip returns without sending chips until a new banker is set.
    m_BankSeatID = -1;
}

// --- removal from the table

bool GameLayer::showKick() {
    // Returns true when a dialog is open and the player has to answer; update then stops for this
    // frame. On false the scene has already been told to go to the hall.
    KickedMsg kicked = g_lobby.getKicked();
    if (kicked.type == kKickMoveUp || kicked.type == kKickRemoved) {
        // The stored removal is reset as soon as it has been read, so it can't be handled a second
        // time. The local copy still holds the type for the lines below.
        g_lobby.setKicked(KickedMsg{0, std::string()});
        const bool moveUp = kicked.type == kKickMoveUp;
        // The move-up dialog has two buttons and fills the first and third callback; the plain
        // removal has one button and fills the second. The last callback is the closing of the
        // dialog, which leads to the hall in both cases.
        const CommonDialogForm form =
            moveUp ? CommonDialogForm(kDialogZ, kTagKickDialog, kViewMoveUp, 2)
                         .content(kit::lang("STR_CHANGE_HIGHTABLE"))
                         .calls(this, ENGINE_MENU(GameLayer::onSelfChangeHighCancel), nullptr,
                                ENGINE_MENU(GameLayer::OnSelfGotoHighRoom), ENGINE_MENU(GameLayer::onSelfChangeHighCancel))
                   : CommonDialogForm(kDialogZ, kTagKickDialog, kViewRemoved, 1)
                         .content(kit::lang("KICKED_REASON_3"))
                         .calls(this, nullptr, ENGINE_MENU(GameLayer::cbClickNPContinueGame), nullptr,
                                ENGINE_MENU(GameLayer::cbClickNPClose));
        if (!CommonDialog::open(this, form)) {
            // Without its dialog the removal still ends at the hall.
            replaceWithHall();
            return false;
        }
        return true;
    }
    replaceWithHall();
    return false;
}

// Serves both the cancel button and the closing of the move-up dialog.
void GameLayer::onSelfChangeHighCancel(engine::RefCounted*) {
    engine::log("### %s", "onSelfChangeHighCancel");
    popToHall();
}

void GameLayer::cbClickNPClose(engine::RefCounted*) {
    engine::log("### %s", "cbClickNPClose");
    replaceWithHall();
}

// Moving up uses the same search as continuing after a removal: the room is picked by the player's
// coins.
void GameLayer::OnSelfGotoHighRoom(engine::RefCounted* dialog) {
    engine::log("### %s", "OnSelfGotoHighRoom");
    if (!dialog) return;
    cbClickNPContinueGame(dialog);
}

void GameLayer::cbClickNPContinueGame(engine::RefCounted*) {
    engine::log("### %s", "cbClickNPContinueGame");
    IGameManager* manager = kit::gameManager();
    const int coins = manager ? manager->getUserInfo().gameinfo.coin : 0;
    // The room is searched among all configured tables, by this table's region type and the
    // player's coins. The lambda gives -1 for a scene without a region. Without a configuration
    // the result is -1 as well.
    const int room = g_pGameConfig ? bullscene::fittingRoom(
                                         g_pGameConfig->getTableConfigs(),
                                         [](int sceneId) {
                                             RegionInfo* region = g_pGameConfig->getRegionInfo(sceneId);
                                             return region ? region->sencetype : -1;
                                         },
                                         regionType(), coins)
                                   : -1;
    // No room fits, so the player goes back a scene instead of asking for a change.
    if (room < 0) {
        SceneControl::instance()->popScene(SCENE_REPLACE, 0);
        return;
    }
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->changeTable(room, -1, -1);
    // The chosen room is remembered even when there is no game logic to carry out the change.
    GameInfoSave::instance()->setIntegerForKey("game_scene_id", room);
}
