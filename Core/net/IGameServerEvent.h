// IGameServerEvent: the game receiver of a server connection (implemented by the game manager).
//
// Every operation has a default body that does nothing; a receiver overrides what it needs. The
// connection calls onConnect on the connect-attempt thread, onNetClose on the network thread and
// all others on the engine thread (its error path and its reply handlers). Where the first int is
// an id it is the calling connection's server id, except onLoginRet, onQueryGameTask,
// onQueryTimeGift and onGetTimeGift (the frame parameter first; onLoginRet then the server id) and
// onUserLevelUp (a user id, -1 for the own player, then a level). onError takes the server id, the
// command id of the error reply's frame (the command of the request it refuses), the error code
// and the text. Records come by value.
#pragma once

#include <string>

#include "Core/game/GsGameCfg.h"
#include "Core/game/HallMatchRecords.h"
#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"
#include "Core/game/PushMsg.h"

class IGameServerEvent {
public:
    virtual ~IGameServerEvent() = default;

    virtual void onLoginRet(int, int, LoginRet) {}
    virtual void onUserGameInfo(int, UserInfo) {}
    virtual void onTableList(int, TableList) {}
    virtual void onPushDialogBox(int, PushMsg) {}
    virtual void onConnect(int, bool) {}
    virtual void onNetClose(int) {}
    virtual void onNewGive(int, NewUserAward) {}
    virtual void onBankruptcyProtect(int, DailyGiving) {}
    virtual void onError(int, int, int, std::string) {}
    virtual void onAchieveList(int, AchieveList) {}
    virtual void onAchieveComplete(int, AchieveComplete) {}
    virtual void onScenePlayerNum(int, ScenePlayerNum) {}
    virtual void onKeepLogin(int, KeepLogin) {}
    virtual void onNotifyMsg(NotifyStru) {}
    virtual void onKeepLoginGet(int, int) {}
    virtual void onEnterTable(EnterTable) {}
    virtual void onQueryGameTask(int, QueryMyTask) {}
    virtual void onFinishTask(FinishMyTask) {}
    virtual void onQueryTimeGift(int, TimeGiftBQuery) {}
    virtual void onGetTimeGift(int, TimeGiftGiving) {}
    virtual void onKicked(NormalReturn) {}
    virtual void onMailCount(GameMailCountMsg) {}
    virtual void onMailList(GameMailList) {}
    virtual void onDelMail(NormalReturn) {}
    virtual void on7DayQuery(NewSevenQuery) {}
    virtual void onGet7Day(NewSevenGive) {}
    virtual void onSearchTable(SearchTable) {}
    virtual void onMyFare(int) {}
    virtual void onApllyFare(NormalReturn) {}
    virtual void onRemainFare(SearchGameRemainFare) {}
    virtual void onRankFare(StarFareRet) {}
    virtual void onPointRank(RankList) {}
    virtual void onCoinRank(RankList) {}
    virtual void onMyRank(SelfRank) {}
    virtual void onTodayStar(TodayStar) {}
    virtual void onAchieveRank(AchieveRankList) {}
    virtual void onPlayCountRank(PlayCardCountRankList) {}
    virtual void onGradeActiveRank(GradeActiveRankList) {}
    virtual void onPayCoinRank(PayCoinRankList) {}
    virtual void onWinCoinRank(WinCoinRankList) {}
    virtual void onMatchPointsRank(MatchPointsRankList) {}
    virtual void onWeekMatchPointsRank(MatchPointsRankList) {}
    virtual void onMatchApply(NormalReturn) {}
    virtual void onMatchCancle(NormalReturn) {}
    virtual void onMatchExit(NormalReturn) {}
    virtual void onMatchApplyInfo(MyApplyMatchInfo) {}
    virtual void onMatchStart(MatchStart) {}
    virtual void onMatchUserInfo(UserMatchInfoStru) {}
    virtual void onMatchPlayerList(MatchPlayerList) {}
    virtual void onMatchMyResult(MyMatchResult) {}
    virtual void onMatchResult(MatchResultList) {}
    virtual void onMatchInfo(MatchInfoStru) {}
    virtual void onMatchCfg(MatchCfgArr) {}
    virtual void onMatchCurInfo(UserCurMatch) {}
    virtual void onMatchTurnRemain(TurnRemain) {}
    virtual void onMatchTurnRank(UserCurRankInfo) {}
    virtual void onPropList(PropItemList) {}
    virtual void onUseProp(UsePropItem) {}
    virtual void onSaleProp(PropSaleItem) {}
    virtual void onPropUpdate(PropUpdateItem) {}
    virtual void onPropEffect(PropItemEffectList) {}
    virtual void onBuyProp(PropBuyItem) {}
    virtual void onSearchProp(HadBoughtItems) {}
    virtual void onTimeLimitGoods(ReqTimeLimitGoodsList) {}
    virtual void onTimeLimitGoods(GetTimeLimitGoodsList) {}
    virtual void onGameCfg(GsGameCfg) {}
    virtual void onGameCfgUpdate() {}
    virtual void onGetAchieveAward(GetAchieveAwardMsg) {}
    virtual void onReqVip(ReqVipGiving) {}
    virtual void onGetVip(GetVipGiving) {}
    virtual void onReqGradeGiving(QueryGradeGiving) {}
    virtual void onGetGradeGiving(GetGradeGiving) {}
    virtual void onFirstPayMsg(GetMyFirstPayMsg) {}
    virtual void onExchangeToCoins(ExchangeCoins) {}
    virtual void onUserInfoChange(UserInfoChg) {}
    virtual void onQueryRankAward(QueryRankAward) {}
    virtual void onGetRankAwark(GetRankAwark) {}
    virtual void onUserLevelUp(int, int) {}
    virtual void onUnlockLevels(GetMyStageMsg) {}
    virtual void onCurrentLevelInfo(GetMyStageInfo) {}
    virtual void onStartLevelGame(NormalReturn) {}
    virtual void onRestartLevelGame(NormalReturn) {}
    virtual void onOpenLevel() {}
    virtual void onFinishLevel(FinishStage) {}
    virtual void onNoFinishLevel(NotFinishStage) {}
    virtual void onLevelTaskInfo(CurrentTaskInfo) {}
    virtual void onLevelAward(UserAward) {}
    virtual void onLevelStar(UserStarLevel) {}
    virtual void onLevelOnceUnlock(LevelOnceUnlock) {}
    virtual void onFinishAllLevel() {}
};
