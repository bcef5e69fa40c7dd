// IGameManager: what the hall screens and the table scenes ask of the game manager.
//
// Requests go to the current server connection and do nothing (and report nothing) while there is
// none; their answers come back as hall events (GameEventIds.h) and in the cached records that the
// queries return by copy. A query made before its reply arrived returns the record's start value.
// Three runs of operations: the first 9 and the last 47 have empty default bodies, the 37 between
// them are pure; after them, with a default body, the command id of the last error reply. Engine
// thread only. Never deleted through this interface.
#pragma once

#include <string>
#include <vector>

#include "Core/game/GsGameCfg.h"
#include "Core/game/HallMatchRecords.h"
#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"

class IGameManager {
public:
    // Mail, consecutive log-in, rankings and achievements.
    virtual void reqMailCount() {}
    virtual void reqMailContent(int) {}
    virtual void reqDelMail(int*, int) {}
    virtual void reqContinueLogin() {}
    virtual void reqRank() {}
    virtual void reqAchieveList(int) {}
    virtual void reqAchieveRank(int) {}
    virtual void reqJinRiZhiXing() {}
    virtual void reqMyRank() {}

    // Queries of the cached records, the table entry and the log-in.
    virtual TableList getTableList() = 0;
    virtual UserInfo getUserInfo() = 0;
    virtual TableInfo getEnterTableInfo() = 0;
    virtual RankList getPointRank() = 0;
    virtual RankList getCoinRank() = 0;
    virtual AchieveRankList getAchieveRank() = 0;
    virtual PlayCardCountRankList getPlayCardCountRank() = 0;
    virtual GradeActiveRankList getGradeActiveRank() = 0;
    virtual PayCoinRankList getPayCoinRank() = 0;
    virtual WinCoinRankList getWinCoinRank() = 0;
    virtual MatchPointsRankList getMatchPointsRank() = 0;
    virtual MatchPointsRankList getWeekMatchPointsRank() = 0;
    virtual SelfRank getSelfRank() = 0;
    virtual TodayStar getMRZX() = 0;
    virtual NewSevenQuery getContinueLogin() = 0;
    virtual DailyGiving getPcbhRemain() = 0;
    virtual int getFares() = 0;
    virtual std::string getRegPwd() = 0;
    virtual AchieveList getAchieveList() = 0;
    virtual AchieveComplete getAchieveCom() = 0;
    virtual KeepLogin getKeepLoginInfo() = 0;
    virtual ScenePlayerNum getScenePlayerNum() = 0;
    virtual NewSevenGive getNewSevenGive() = 0;
    virtual int getUserId() = 0;
    virtual LoginRet getLoginRet() = 0;
    virtual GsGameCfg getGameCfg() = 0;
    // Copies the first cached table-type configuration of that type into out; false, out untouched,
    // when none has it.
    virtual bool getGsTableCfg(int tableType, GsTableCfg& out) = 0;
    virtual ReqVipGiving getVipGiving() = 0;
    virtual QueryGradeGiving getGradeGiving() = 0;
    virtual QueryRankAward getRankAward() = 0;
    virtual GetMyFirstPayMsg getFirstPayMsg() = 0;
    virtual void startGame(int sceneId, bool autoReady) = 0;
    virtual void reqOnline() = 0;
    virtual void ReLogin() = 0;
    virtual void reqModifyUserInfo(std::string nickname, std::string gender, std::string icon) = 0;
    virtual void reqKeepLoginAward() = 0;
    virtual void getKeepLoginAward() = 0;

    // Relief, tables, prizes, web configuration, matches, props, rooms, gifts, exchange and stages.
    virtual void reqPcbh(int) {}
    virtual void reqSearchTable(int) {}
    virtual void reqMyFare() {}
    virtual void reqApllyFare(std::string, int) {}
    virtual void reqGameRemainFare() {}
    virtual void reqStarFare(int) {}
    virtual void reqConfigInfo(std::string, std::string) {}
    virtual void reqNewer7Day() {}
    virtual void reqMatchApply(int) {}
    virtual void reqMatchCancle(int) {}
    virtual void reqMatchExit(int) {}
    virtual void reqMatchApplyInfo() {}
    virtual void reqMatchUserInfo(int) {}
    virtual void reqMatchPlayers(int, int) {}
    virtual void reqMatchInfo(int) {}
    virtual void reqMatchCfg() {}
    virtual void reqPropList() {}
    virtual void reqUseProp(int) {}
    virtual void reqSaleProp(int) {}
    virtual void reqPropEffect() {}
    virtual void reqBuyProp(int, int) {}
    virtual void reqMoneyBuyProp() {}
    virtual void reqQuTimeLimitProp() {}
    virtual void reqGetTimeLimitProp(int) {}
    virtual void reqActiveConf(std::string, int) {}
    virtual void reqSwitchConf(std::string, int, int) {}
    virtual void reqTableList(int, int, std::vector<int>) {}
    virtual void reqEnterRoom(int, int, int, bool) {}
    virtual void reqGetAchieveAward(int) {}
    virtual void reqVipReq() {}
    virtual void reqVipGet() {}
    virtual void reqFirstPayMsg() {}
    virtual void reqFirstPayGiving() {}
    virtual void reqGradeGivingReq() {}
    virtual void reqGradeGivingGet() {}
    virtual void reqGradeUpgradeReq(int) {}
    virtual void reqGradeTipsReq(int) {}
    virtual void reqGetRankAward(int) {}
    virtual void reqQueryRankAward(int) {}
    virtual void reqExChangeCoins(int) {}
    virtual void reqUnlockLevels() {}
    virtual void reqCurrentLevelInfo(int) {}
    virtual void reqStartLevelGame(int) {}
    virtual void reqRestartLevelGame(int) {}
    virtual void reqLevelAward(int) {}
    virtual void reqLevelStar() {}
    virtual void reqOpenLevelMode(bool) {}

    // The command id of the last error reply (the command of the request it refused), kept before
    // hall event 107 is raised for it, so that a listener can tell which request failed; 0 before
    // any.
    virtual int getErrorCmdId() { return 0; }

protected:
    ~IGameManager() = default;
};
