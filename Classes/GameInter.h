// What a table scene shows: the game logic calls one operation of the active table scene for each
// thing the scene must show (a table state, a hand's stages, a seat update, a chat line, ...).
//
// Every operation has an empty default body, so a scene overrides only what its own table handles
// and a message of another table is ignored. The game logic calls a scene only while it is the
// active one, on the engine thread, after releasing its own lock. Message records are passed by
// value unless the operation takes a reference; a scene copies what it keeps. The interface has no
// data; it is never deleted through this type.
#pragma once

#include <string>
#include <vector>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Classes/GameSeatInfo.h"
#include "HundredBullFight.pb.h"
#include "Classes/MoveAction.h"
#include "Classes/MyExpChatMsg.h"
#include "Classes/PlayerGeneralAction.h"
#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"
#include "Core/game/PushMsg.h"

class GameInter {
public:
    virtual void onUserInfo(UserInfo) {}
    virtual void onTask(QueryMyTask) {}
    virtual void onFinishTask(FinishMyTask) {}
    virtual void onTimegiftQuery(TimeGiftBQuery) {}
    virtual void onTimegiftGive(TimeGiftGiving) {}
    virtual void onPushDialogMsg(PushMsg) {}
    virtual void onPushCast(PushMsg) {}
    virtual void onChatMsg(int, std::string) {}
    // Another player entered (6) or left (7).
    virtual void onPlayerState(PlayerGeneralAction) {}
    virtual void setBanker(int) {}
    virtual void onCurSpeek(int) {}
    // The local player entered the table.
    virtual void onSelfSitDown(PlayerInfo, bool) {}
    virtual void onSelfStandup(PlayerInfo) {}
    // The hand start, after SetGameState(2).
    virtual void onGameStart() {}
    virtual void onBackRegion(int, std::string) {}
    virtual void onSelfLeave() {}
    virtual void onKicked(int) {}

    // Bullfight.
    virtual void getTableInfo(tutorial::DN_Ans_OnEnterGame&) {}
    virtual void setUserInfo(std::vector<PlayerInfo> /*seated*/, std::vector<PlayerInfo> /*watching*/) {}
    virtual void setPlayerReady(tutorial::DN_Ans_PlayerReady&) {}
    virtual void startQiangZhuang() {}
    virtual void setPlayerSnatchBanker(tutorial::DN_Ans_SnatchBanker&) {}
    virtual void startBet(tutorial::DN_Ans_StartBet) {}
    virtual void setPlayerBet(tutorial::DN_Ans_PlayerBet) {}
    virtual void gameOver(tutorial::DN_Ans_GameResult) {}
    virtual void StartSendPoker(tutorial::DN_Ans_DealPocker) {}
    virtual void playOpenPoker(tutorial::DN_Ans_PlayerCutCard) {}
    virtual void saveOtherPoker(tutorial::DN_Ans_PlayerCutCard) {}
    // The table's card-pattern task, and the local player's win of it.
    virtual void onSetpaixingTask(int /*fares*/, int /*coins*/, std::string /*taskName*/,
                                  std::string /*desc*/) {}
    virtual void onFinishPaixingTask(int /*fares*/, int /*coins*/) {}
    virtual void onActiveComplete(int) {}

    // Hundred-player bullfight.
    virtual void onBetBack(int /*bet*/, int /*area*/) {}
    virtual void gethDTableInfo(tutorial::Ans_OnEnterHundredBullFight&) {}
    virtual void onSendPoker(tutorial::Ans_HBFDealPocker) {}
    virtual void readyBet() {}
    virtual void onGameOver(tutorial::Ans_HBFResult) {}
    virtual void onReqUpBankBack(tutorial::Ans_ApplyBanker) {}
    virtual void onStartGame(tutorial::Ans_HundredBullFightStart) {}
    virtual void onBetStart() {}
    virtual void onAllBetBack(tutorial::Ans_TotalBet) {}
    // asBanker 1: show the player as the banker; 0: as the local player's own head.
    virtual void setUserInfo(PlayerInfo, int /*asBanker*/) {}
    virtual void onReqUpBankListBack(tutorial::Ans_BankerList) {}

    // Seats, chat and the scene's own queue.
    virtual void SetPlayerInfo(int /*screenSeat*/, PlayerInfo&) {}
    virtual void initData() {}
    virtual void SetGameState(int) {}
    virtual void onReadyNotic(int, int) {}
    virtual void StartShowChat(int /*seat*/, std::string /*text*/) {}
    virtual void ShowExp(int /*seat*/, int /*face*/) {}
    virtual void InitGameLayer() {}
    virtual void ClearPlayerInfo(int /*screenSeat*/) {}
    virtual void onReadySave(MoveAction) {}
    // The player changes table (or moves to another room): stop every step and timer the old table
    // set going and reset the table's widgets. Called once per change, before the request is sent.
    virtual void onTableChange() {}
    virtual void onSlotBack(tutorial::Ans_Slots) {}

    // Athletics bullfight.
    virtual void JJ_onPlayerTakeCoin(int /*userId*/, int /*takeCoins*/) {}
    virtual void JJ_onPlayerUserAction(std::string) {}
    virtual void JJ_onPlayerWatchPoker(int /*cardType*/, int /*count*/, int /*cards*/[5]) {}
    virtual void JJ_onNotifyPlayerEnter(EnterGameInfo) {}
    virtual void JJ_onNotifyGameStart(StartGameInfo) {}
    virtual void JJ_onNotifyPlayerTodoAction(int /*userId*/, int /*actId*/) {}
    virtual void JJ_onNotifyPlayerDoneAction(UserActionInfo) {}
    virtual void JJ_onNotifyPlayerSendPoker(SendPokerInfo) {}
    virtual void JJ_onNotifyPlayerSendResult(GameResultInfo) {}
    virtual void JJ_onNotifyPlayerEdgePool(PoolCoinInfo) {}
    virtual void JJ_setTakeCoinCount(int /*userId*/, int /*coins*/) {}

    // Any table.
    virtual void onNotifyNewerGift() {}
    virtual void onNotifyMysteryGift() {}
    // A thrown expression, once per shown target.
    virtual void onShowExpress(int /*fromSeat*/, MyExpChatMsg) {}

protected:
    ~GameInter() = default;
};
