// The hall's plain records of tasks, gifts, achievements, mail, tickets (fares) and rankings.
//
// Filled by the server connection from the hall's replies and handed to the game manager. Plain
// value types: copies are member-wise, a default-constructed record holds zeros, empty texts and
// empty lists. Ranking records keep today's list before yesterday's.
#pragma once

#include <string>
#include <vector>

// The table's play task.
struct QueryMyTask {
    int playCount = 0;
    int playCounter = 0;
    int givingCoin = 0;
    int givingFare = 0;
    int givingGold = 0;
};

// A finished play task.
struct FinishMyTask {
    int playCount = 0;
    int givingCoin = 0;
    int sceneId = 0;
    int fare = 0;
    int givingGold = 0;
};

// One day of the seven-day gift.
struct NewSevenDay {
    int day = 0;
    int giving = 0;
    int state = 0;
    int fare = 0;
    int givingGold = 0;
};

// The seven-day gift's days.
struct NewSevenQuery {
    std::vector<NewSevenDay> days;
    bool disabled = false;
};

// One seven-day gift claimed.
struct NewSevenGive {
    int day = 0;
    int giving = 0;
    int fare = 0;
    int givingGold = 0;
};

// One achievement row.
struct AchieveItem {
    int type = 0;
    int id = 0;
    int count = 0;
    int counter = 0;
    int lastUpdateTime = 0;
    int status = 0;
};

// The achievements and the daily achievements.
struct AchieveList {
    std::vector<AchieveItem> rows;
    int userId = 0;
    std::vector<AchieveItem> dailyRows;
};

// An achievement just completed.
struct AchieveComplete {
    int id = 0;
    int lastUpdateTime = 0;
    int status = 0;
};

// An achievement award claimed.
struct GetAchieveAwardMsg {
    int id = 0;
    int coins = 0;
    int points = 0;
    int fare = 0;
};

// Whether the VIP daily gift can be claimed.
struct ReqVipGiving {
    int canGet = 0;
    int givingCoin = 0;
};

// The VIP daily gift claimed.
struct GetVipGiving {
    int coins = 0;
    int points = 0;
    int fare = 0;
};

// The activity-grade gift's state.
struct QueryGradeGiving {
    int canGet = 0;
    int curActiveGrade = 0;
    int curGradeAward = 0;
    int nextActiveGrade = 0;
    int disActiveVal = 0;
    int nextActiveAwrad = 0;
};

// The activity-grade gift claimed.
struct GetGradeGiving {
    int coins = 0;
};

// The first-recharge offer's state.
struct GetMyFirstPayMsg {
    int timeType = 0;
    int canFirstPay = 0;
    int canClickGiving = 0;
    int canAutoGiving = 0;
    int coins = 0;
    int points = 0;
    int fares = 0;
};

// Diamonds exchanged for coins.
struct ExchangeCoins {
    int exchangeNum = 0;
    int coins = 0;
};

// The tickets left in one room.
struct SceneRemainFare {
    int sceneId = 0;
    int remain = 0;
    int total = 0;
    int nexttime = 0;
};

// The tickets left per room.
struct SearchGameRemainFare {
    std::vector<SceneRemainFare> list;
};

// Tickets claimed for a star.
struct StarFareRet {
    int type = 0;
    int getFare = 0;
    int nowFare = 0;
};

// The mail count of one mail type.
struct GameMailCount {
    int typeId = 0;
    int count = 0;
};

// The mail counts per type and in all.
struct GameMailCountMsg {
    std::vector<GameMailCount> counts;
    int total = 0;
};

// One mail.
struct GameMail {
    std::string content;
    int typeId = 0;
    bool hadRead = false;
    int mailId = 0;
    int time = 0;
    int subTypeId = 0;
};

// The mails of one type.
struct GameMailList {
    std::vector<GameMail> mails;
    bool empty = false;
};

// One entry of the points or the coin ranking; coin-ranking entries carry no title.
struct RankMsg {
    std::string nickName;
    std::string picUrl;
    int points = 0;
    int coin = 0;
    int up = 0;
    int userId = 0;
    int win = 0;
    int loss = 0;
    int equal = 0;
    int achieveId = 0;
    int sex = 0;
    int vipLv = 0;
    std::string titlename;
};

// The points or the coin ranking, today's and yesterday's.
struct RankList {
    std::vector<RankMsg> today;
    std::vector<RankMsg> yesterday;
};

// One entry of the achievement ranking.
struct AchieveRankMsg {
    std::string nickName;
    std::string picUrl;
    int points = 0;
    int coin = 0;
    int up = 0;
    int userId = 0;
    int win = 0;
    int loss = 0;
    int equal = 0;
    int achieveId = 0;
    int sex = 0;
    int vipLv = 0;
};

// The achievement ranking.
struct AchieveRankList {
    std::vector<AchieveRankMsg> msg;
};

// A ranking kept for two days: today's entries and yesterday's.
template <class Entry>
struct DayRankList {
    std::vector<Entry> today;
    std::vector<Entry> yesterday;
};

// One entry of the hands-played ranking.
struct PlayCardCountRankMsg {
    std::string nickname;
    int playCardCount = 0;
    int up = 0;
    int userId = 0;
};

// The hands-played ranking, today's and yesterday's.
using PlayCardCountRankList = DayRankList<PlayCardCountRankMsg>;

// One entry of the activity ranking.
struct GradeActiveRankMsg {
    std::string nickname;
    std::string gradeLevel;
    int activeVal = 0;
    int up = 0;
    int userId = 0;
};

// The activity ranking, today's and yesterday's.
using GradeActiveRankList = DayRankList<GradeActiveRankMsg>;

// One entry of the paid-coins ranking.
struct PayCoinRankMsg {
    std::string nickname;
    int payCoin = 0;
    int up = 0;
    int userId = 0;
};

// The paid-coins ranking, today's and yesterday's.
using PayCoinRankList = DayRankList<PayCoinRankMsg>;

// One entry of the won-coins ranking.
struct WinCoinRankMsg {
    std::string nickname;
    int winCoin = 0;
    int up = 0;
    int userId = 0;
};

// The won-coins ranking, today's and yesterday's.
using WinCoinRankList = DayRankList<WinCoinRankMsg>;

// One entry of a match-points ranking.
struct MatchRankMsg {
    int userid = 0;
    std::string nickname;
    int matchpoints = 0;
    int gradename = 0;
    int up = 0;
};

// The week's or the total match-points ranking with the player's own place.
struct MatchPointsRankList {
    int myMatchPoints = 0;
    int myMatchRank = 0;
    std::vector<MatchRankMsg> list;
};

// One ranking award.
struct RankAwardInfo {
    int canGet = 0;
    int rankAward = 0;
    int rankType = 0;
};

// The ranking awards.
struct QueryRankAward {
    std::vector<RankAwardInfo> rankAwardMsg;
};

// A ranking award claimed.
struct GetRankAwark {
    int rankAward = 0;
    int rankType = 0;
};

// The player's own ranks: today's block, yesterday's block, then the two match ranks.
struct SelfRank {
    int pointsRank = 0;
    int pointsRankUp = 0;
    std::string titlename;
    int points = 0;
    int coins = 0;
    int coinRank = 0;
    int coinRankUp = 0;
    int vipLv = 0;
    int payCoinRank = 0;
    int payCoinRankUp = 0;
    int payCoin = 0;
    int winCoinRank = 0;
    int winCoinRankUp = 0;
    int winCoin = 0;
    int playCardCountRank = 0;
    int playCardCountRankUp = 0;
    int playCardCount = 0;
    int gradeActiveRank = 0;
    int gradeActiveRankUp = 0;
    int activeVal = 0;
    std::string gradeLevel;
    int pointsRankYday = 0;
    int pointsRankUpYday = 0;
    std::string titlenameYday;
    int pointsYday = 0;
    int coinsYday = 0;
    int coinRankYday = 0;
    int coinRankUpYday = 0;
    int vipLvYday = 0;
    int payCoinRankYday = 0;
    int payCoinRankUpYday = 0;
    int payCoinYday = 0;
    int winCoinRankYday = 0;
    int winCoinRankUpYday = 0;
    int winCoinYday = 0;
    int playCardCountRankYday = 0;
    int playCardCountRankUpYday = 0;
    int playCardCountYday = 0;
    int gradeActiveRankYday = 0;
    int gradeActiveRankUpYday = 0;
    int activeValYday = 0;
    std::string gradeLevelYday;
    int matchPointRank = 0;
    int matchWeekRank = 0;
};

// The two stars of the day: the first star's block (Cz), then the second's (Yq).
struct TodayStar {
    std::string nickNameCz;
    std::string picUrlCz;
    int coinCz = 0;
    int pointsCz = 0;
    int winCz = 0;
    int lossCz = 0;
    int equalCz = 0;
    int achieveIdCz = 0;
    int sexCz = 0;
    int userIdCz = 0;
    int vipLvCz = 0;
    std::string nickNameYq;
    std::string picUrlYq;
    int coinYq = 0;
    int pointsYq = 0;
    int winYq = 0;
    int lossYq = 0;
    int equalYq = 0;
    int achieveIdYq = 0;
    int sexYq = 0;
    int userIdYq = 0;
    int vipLvYq = 0;
};
