// The hall's plain records of matches, props (items), time-limited goods and stages.
//
// Filled by the server connection from the hall's replies and handed to the game manager. Plain
// value types: copies are member-wise, a default-constructed record holds zeros, empty texts and
// empty lists; a sub-message the server left out gives a record of defaults.
#pragma once

#include <string>
#include <vector>

// One match.
struct MatchInfoStru {
    int gameId = 0;
    int matchId = 0;
    int serverId = 0;
    int sceneId = 0;
    int timeStart = 0;
    int timeEnd = 0;
    int numApply = 0;
};

// A match starting: the seven fields of MatchInfoStru.
struct MatchStart : MatchInfoStru {
};

// The matches the player applied for.
struct MyApplyMatchInfo {
    std::vector<MatchInfoStru> regList;
};

// The player's record in a match.
struct UserMatchInfoStru {
    int matchId = 0;
    int playTime = 0;
    int bestRank = 0;
    int winCount = 0;
    int winPlayer = 0;
};

// One player of a match.
struct MatchPlayerStru {
    int userId = 0;
    std::string nickName;
    int sex = 0;
    int coin = 0;
    int point = 0;
    int rank = 0;
};

// A page of a match's players.
struct MatchPlayerList {
    int matchId = 0;
    int startIndex = 0;
    int totalPlayerNum = 0;
    std::vector<MatchPlayerStru> players;
};

// One player's match result.
struct UserMatchResultStru {
    int userId = 0;
    std::string nickName;
    int rank = 0;
    int score = 0;
    std::string picUrl;
};

// The player's own match result.
struct MyMatchResult {
    UserMatchResultStru result;
    int isrise = 0;
};

// A match's results.
struct MatchResultList {
    int gameId = 0;
    int matchId = 0;
    UserMatchResultStru myResult;
    std::vector<UserMatchResultStru> userResults;
};

// The rewards down to one rank.
struct MatchRewardCfgStru {
    int rankTo = 0;
    std::vector<std::string> info;
};

// One match's configuration.
struct MatchCfgStruct {
    int matchId = 0;
    int serverId = 0;
    int sceneId = 0;
    int minPlayer = 0;
    int maxPlayer = 0;
    int apllyCoin = 0;
    int enterCoinLower = 0;
    int enterCoinUpper = 0;
    std::vector<MatchRewardCfgStru> rewards;
    std::string desc;
};

// Every match's configuration.
struct MatchCfgArr {
    std::vector<MatchCfgStruct> matchCfgList;
};

// One player's standing in the running match.
struct UserCurMatchInfo {
    int userId = 0;
    std::string nickName;
    int rank = 0;
    int score = 0;
    int turnscore = 0;
    int isOut = 0;
};

// The running match's state.
struct UserCurMatch {
    int curturn = 0;
    int curpockround = 0;
    int maxpockround = 0;
    std::vector<UserCurMatchInfo> players;
    int matchPeriod = 0;
    int curOutNum = 0;
};

// The players still in the match and the player's own standing.
struct UserCurRankInfo {
    int aliveSum = 0;
    UserCurMatchInfo userMatchInfo;
};

// The tables still playing the current turn.
struct TurnRemain {
    int gameId = 0;
    int matchId = 0;
    int remainTable = 0;
    int isFinal = 0;
    std::vector<int> tableList;
};

// One prop the player holds.
struct PropItemInfo {
    int itemId = 0;
    int type = 0;
    int amount = 0;
};

// The props the player holds.
struct PropItemList {
    std::vector<PropItemInfo> list;
};

// Props whose amounts changed.
struct PropUpdateItem {
    std::vector<PropItemInfo> list;
};

// One goods entry.
struct PropGoodsInfo {
    int type = 0;
    int subtype = 0;
    int amount = 0;
    std::string desc;
};

// A prop used and the goods it gave.
struct UsePropItem {
    int itemId = 0;
    std::vector<PropGoodsInfo> goods;
};

// A prop sold.
struct PropSaleItem {
    int itemId = 0;
};

// One prop effect in force.
struct PropItemEffect {
    int effectId = 0;
    int subEffect = 0;
    int expireTime = 0;
};

// The prop effects in force.
struct PropItemEffectList {
    std::vector<PropItemEffect> list;
};

// A prop bought.
struct PropBuyItem {
    int itemId = 0;
    int buyCount = 0;
    int curCount = 0;
};

// One prop bought earlier.
struct BoughtItems {
    int itemId = 0;
    int boughtNum = 0;
    int boughtTime = 0;
};

// The props bought earlier.
struct HadBoughtItems {
    std::vector<BoughtItems> list;
};

// The time-limited goods on offer.
struct ReqTimeLimitGoodsList {
    std::vector<PropGoodsInfo> list;
};

// The time-limited goods received.
struct GetTimeLimitGoodsList {
    std::vector<PropGoodsInfo> goods;
};

// One stage's state.
struct tgMyStageList {
    int id = 0;
    int status = 0;
    int starLevel = 0;
};

// The unlocked stages.
struct GetMyStageMsg {
    std::vector<tgMyStageList> stageList;
};

// One task of a stage.
struct tgMyTaskkList {
    int taskId = 0;
    std::string descr;
    int status = 0;
};

// The current stage's tasks.
struct GetMyStageInfo {
    int id = 0;
    std::vector<tgMyTaskkList> tasks;
    int playType = 0;
    int showAwardButton = 0;
};

// The stage task under way.
struct CurrentTaskInfo {
    int taskId = 0;
    std::string descr;
};

// A stage finished.
struct FinishStage {
    int stageId = 0;
    int taskId = 0;
};

// A stage task not finished, and the next one.
struct NotFinishStage {
    int stageId = 0;
    int taskId = 0;
    int nextTaskId = 0;
    int nextTaskStarLevel = 0;
};

// A stage award claimed.
struct UserAward {
    int stageId = 0;
    int coins = 0;
    int points = 0;
    int fares = 0;
};

// A stage's star level.
struct UserStarLevel {
    int id = 0;
    int starLevel = 0;
};

// Stages unlocked at once.
struct LevelOnceUnlock {
    std::vector<int> ids;
    std::vector<int> stageIds;
};
