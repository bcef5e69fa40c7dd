// A game manager for the game logic's tests and fuzz target: a fixed own user id and log-in answer;
// every other query returns an empty record and every request does nothing.
#pragma once

#include <string>

#include "Core/game/IGameManager.h"

namespace gametest {

// The two fields are public and read at the time of each call, so a test can change the user or
// the log-in answer midway and the next query sees it.
class FixedGameManager : public IGameManager {
public:
    int userId = 7;
    LoginRet login;
    int getUserId() override { return userId; }
    // The record is returned by value, so a caller that edits its copy does not alter the answer
    // for the next one.
    LoginRet getLoginRet() override { return login; }

    // Each pair of braces builds a fresh value, so nothing carries over from one query to the
    // next. A test that needs a filled record has to override the getter in a subclass.
    TableList getTableList() override { return {}; }
    UserInfo getUserInfo() override { return {}; }
    TableInfo getEnterTableInfo() override { return {}; }
    RankList getPointRank() override { return {}; }
    RankList getCoinRank() override { return {}; }
    AchieveRankList getAchieveRank() override { return {}; }
    PlayCardCountRankList getPlayCardCountRank() override { return {}; }
    GradeActiveRankList getGradeActiveRank() override { return {}; }
    PayCoinRankList getPayCoinRank() override { return {}; }
    WinCoinRankList getWinCoinRank() override { return {}; }
    MatchPointsRankList getMatchPointsRank() override { return {}; }
    MatchPointsRankList getWeekMatchPointsRank() override { return {}; }
    SelfRank getSelfRank() override { return {}; }
    TodayStar getMRZX() override { return {}; }
    NewSevenQuery getContinueLogin() override { return {}; }
    DailyGiving getPcbhRemain() override { return {}; }
    int getFares() override { return 0; }
    std::string getRegPwd() override { return {}; }
    AchieveList getAchieveList() override { return {}; }
    AchieveComplete getAchieveCom() override { return {}; }
    KeepLogin getKeepLoginInfo() override { return {}; }
    ScenePlayerNum getScenePlayerNum() override { return {}; }
    NewSevenGive getNewSevenGive() override { return {}; }
    GsGameCfg getGameCfg() override { return {}; }
    // False is returned without touching the reference, so the caller keeps whatever it had in the
    // configuration before the call.
    bool getGsTableCfg(int, GsTableCfg&) override { return false; }
    ReqVipGiving getVipGiving() override { return {}; }
    QueryGradeGiving getGradeGiving() override { return {}; }
    QueryRankAward getRankAward() override { return {}; }
    GetMyFirstPayMsg getFirstPayMsg() override { return {}; }
    // Requests end here and no reply follows. A test that depends on an answer has to deliver it
    // to the logic itself.
    void startGame(int, bool) override {}
    void reqOnline() override {}
    void ReLogin() override {}
    void reqModifyUserInfo(std::string, std::string, std::string) override {}
    void reqKeepLoginAward() override {}
    void getKeepLoginAward() override {}
};

}  // namespace gametest
