// GsGameCfg: the server game configuration (the reply to the game-configuration request), with
// its element records.
//
// Filled by the server connection, kept by the game manager and copied by the hall state. Plain
// value types: copies are member-wise, a default-constructed record holds zeros and empty lists.
// Every list keeps the server's order; nothing is filtered, merged or sorted.
#pragma once

#include <string>
#include <vector>

// The limits of one table type.
struct GsTableCfg {
    int typeId = 0;
    int playerNumUpper = 0;
    int playerNumLower = 0;
    int enterCoinUpper = 0;
    int enterCoinLower = 0;
    int sitDownCoinUpper = 0;
    int sitDownCoinLower = 0;
    int playCoinUpper = 0;
    int playCoinLower = 0;
    int tipCoin = 0;
    int blind = 0;
    std::string extra;
};

// One step of the timed gift.
struct GsTimeGivingCfg {
    int typeId = 0;
    int seconds = 0;
    int coins = 0;
};

// The bankruptcy relief.
struct GsProtectCfg {
    int triggerCoin = 0;
    int coins = 0;
    int fixedCount = 0;
    int extraCount = 0;
    int extraPlay = 0;
};

// One package of a seven-day gift day.
struct FirstWeekPackage {
    int type = 0;
    int subType = 0;
    int num = 0;
    std::string desc;
};

// One day of the seven-day gift.
struct GsNew7DayCfg {
    int day = 0;
    int coins = 0;
    int fare = 0;
    int gameGold = 0;
    std::vector<FirstWeekPackage> packages;
};

// One play task of a room.
struct GsPlayTaskCfg {
    int sceneId = 0;
    int taskId = 0;
    int playCount = 0;
    int coins = 0;
    int fare = 0;
    int nextTaskId = 0;
    int nextPlayCount = 0;
    int gameGold = 0;
};

// One card-pattern task of a room.
struct GsPokerTaskCfg {
    int sceneId = 0;
    int taskId = 0;
    int taskType = 0;
    std::string name;
    std::string desc;
    int rate = 0;
    int coins = 0;
    int points = 0;
    int fare = 0;
};

// The reward of one consecutive-login day.
struct GsContinueLoginCfg {
    int attDay = 0;
    int coins = 0;
    int points = 0;
    int fare = 0;
    int vipCoins = 0;
    int vipPoints = 0;
    int vipFare = 0;
    int gameGold = 0;
    int vipGameGold = 0;
};

// One achievement.
struct GsGameAchieveCfg {
    int id = 0;
    int achieveType = 0;
    int achieveSubType = 0;
    int showType = 0;
    std::string name;
    std::string desc;
    int neednum = 0;
    std::vector<int> depends;
    int isAutoAward = 0;
    std::string picid;
    int coins = 0;
    int points = 0;
    int fares = 0;
    int itemid = 0;
};

// One title level.
struct GsTitleNameMsg {
    int titleLevel = 0;
    std::string titleName;
    int titlePoints = 0;
};

// One activity grade.
struct GsActiveGradeMsg {
    int activeLevel = 0;
    int activeVal = 0;
    int activeAward = 0;
    std::string activeName;
};

// One match-points grade.
struct GsMatchGradeMsg {
    int level = 0;
    int minpoints = 0;
    std::string name;
};

// The play-count task's reward in one room.
struct GsPublicTaskGivingMsg {
    int sceneId = 0;
    int coins = 0;
    int fare = 0;
};

// One award of a stage.
struct Level_Award {
    int type = 0;
    int num = 0;
};

// One task of a stage.
struct Level_TaskList {
    int taskId = 0;
    std::string descr;
    int starLevel = 0;
    int nextTaskId = 0;
    int coin = 0;
    int point = 0;
    int fare = 0;
};

// One stage.
struct Level_StageList {
    int id = 0;
    int stageId = 0;
    int type = 0;
    std::string name;
    int isAutoAward = 0;
    std::vector<Level_Award> awards;
    int nextMainId = 0;
    int nextBranchId = 0;
    int mapId = 0;
    std::vector<Level_TaskList> tasks;
    std::string taskAwardDesc;
};

// The server game configuration.
struct GsGameCfg {
    int gameId = 0;
    int serverId = 0;
    std::vector<GsTableCfg> tableCfgs;
    std::vector<GsTimeGivingCfg> timeGivingCfgs;
    GsProtectCfg protectCfg;
    std::vector<GsNew7DayCfg> new7DayCfgs;
    std::vector<GsPlayTaskCfg> playTaskCfgs;
    std::vector<GsPokerTaskCfg> pokerTaskCfgs;
    std::vector<GsContinueLoginCfg> continueLoginCfgs;
    std::vector<GsGameAchieveCfg> achieveCfgs;
    std::vector<GsTitleNameMsg> titleNames;
    std::vector<GsActiveGradeMsg> activeGrades;
    std::vector<GsMatchGradeMsg> matchGrades;
    int publicTaskPlayCount = 0;
    int publicTaskVipPlayCount = 0;
    std::vector<GsPublicTaskGivingMsg> publicTaskGivings;
    std::vector<Level_StageList> stages;
};
