// Rankings: the player's own rank, the stars of the day, the coin, point and achievement lists,
// the daily lists (play count, grade, pay, win), the match-point lists, the rank awards and the star
// claim. The coin and point lists hold the player among five bots, in order of coins or points, and
// the player's own rank is their place there; the player is the day's win star, whose reward
// (kStarReward coins) can be claimed once a day. A claim the player has no right to gives nothing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Rank.pb.h"
#include "WinFare.pb.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

constexpr int kBots = 5;
constexpr int kStarReward = 5000;
constexpr int kRechargeStar = 1;
constexpr int kWinStar = 2;
// The bots' coins: one above every player's start, the others around it, so a new player's row shows
// near the top of the coin list.
constexpr int kBotCoins[kBots] = {900000, 60000, 15000, 8000, 3000};

std::string botName(int i) { return std::string("Bot ") + static_cast<char>('A' + i); }

int playerPoints(const Profile& p) { return p.hands * 10; }

// One entry of the coin or point list: a bot (index 0-4) or the player (-1).
struct Ranked {
    int bot;
    int coins;
    int points;
};

// The bots and the player in the order of the list: by coins (coin list) or points, highest first;
// the player comes after a bot of the same figure.
std::vector<Ranked> rankedEntries(const Profile& p, bool byCoins) {
    std::vector<Ranked> all;
    for (int i = 0; i < kBots; ++i) all.push_back({i, kBotCoins[i], 1000 - i * 50});
    all.push_back({-1, p.purse.coins(), playerPoints(p)});
    std::stable_sort(all.begin(), all.end(), [byCoins](const Ranked& a, const Ranked& b) {
        return byCoins ? a.coins > b.coins : a.points > b.points;
    });
    return all;
}

// The player's place (from 1) in the list.
int placeOf(const Profile& p, bool byCoins) {
    const std::vector<Ranked> all = rankedEntries(p, byCoins);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].bot < 0) return static_cast<int>(i) + 1;
    return -1;
}

template <class Row>
void fillRanked(Row* m, const Ranked& e, const Profile& p) {
    if (e.bot < 0) {
        m->set_nickname(p.nickName);
        m->set_picurl(p.headUrl);
        m->set_userid(p.userId);
        m->set_up(0);
    } else {
        m->set_nickname(botName(e.bot));
        m->set_picurl(std::to_string(e.bot % 6 + 1));
        m->set_userid(5000000 + e.bot);
        m->set_up(e.bot % 3 - 1);
    }
    m->set_points(e.points);
    m->set_coin(e.coins);
}

template <class List>
void replyRanking(Request& r, bool byCoins) {
    List list;
    for (const Ranked& e : rankedEntries(r.player, byCoins)) fillRanked(list.add_msg(), e, r.player);
    r.reply(list);
}

void claimStar(Request& r) {
    tutorial::Req_GetStarFare req;
    if (!req.ParseFromString(r.frame.body)) {
        r.replyError(1, "the claim needs a game and a star type");
        return;
    }
    Profile& p = r.player;
    const int day = today();
    int reward = 0;
    const char* verdict = "given";
    if (req.type() != kWinStar) {
        verdict = "refused (not that star)";
    } else if (p.starClaimedDay == day) {
        verdict = "refused (claimed today)";
    } else {
        p.starClaimedDay = day;
        reward = kStarReward;
    }
    logLine("game: star %d claim of user %d %s: %d coins", req.type(), p.userId, verdict, reward);
    tutorial::Ans_GetStarFare m;
    m.set_gameid(req.gameid());
    m.set_type(req.type());
    m.set_getfare(reward);
    m.set_nowfare(static_cast<int>(std::min<long long>(static_cast<long long>(p.purse.coins()) + reward, INT32_MAX)));
    r.reply(m);
    r.changeCoins(reward, "the win star of the day");
}

// A row of the coin, point and achievement lists for the i-th bot.
template <class Row>
void fillBotRow(Row* m, int i) {
    m->set_nickname(botName(i));
    m->set_picurl(std::to_string(i % 6 + 1));
    m->set_points(1000 - i * 50);
    m->set_coin(900000 - i * 40000);
    m->set_up(i % 3 - 1);
    m->set_userid(5000000 + i);
}

template <class List>
void replyBotList(Request& r) {
    List list;
    for (int i = 0; i < 5; ++i) fillBotRow(list.add_msg(), i);
    r.reply(list);
}

// A daily ranking of five bots on today's list; `figure` sets the i-th bot's own value.
template <class List, class Figure>
void replyDailyBotRanking(Request& r, Figure figure) {
    List list;
    for (int i = 0; i < 5; ++i) {
        auto* m = list.add_msgtoday();
        m->set_nickname(botName(i));
        figure(m, i);
        m->set_up(0);
    }
    r.reply(list);
}

// The match-point lists: three bots, the player unranked.
template <class List>
void fillMatchPoints(Request& r, List& list) {
    list.set_gameid(r.conn.gameId);
    for (int i = 0; i < 3; ++i) {
        auto* m = list.add_list();
        m->set_userid(5000000 + i);
        m->set_nickname(botName(i));
        m->set_matchpoints(300 - i * 50);
        m->set_gradename(3 - i);
        m->set_up(0);
    }
}

}  // namespace

const std::vector<Reply>& rankingReplies() {
    static const std::vector<Reply> table = {
        {100020, "my rank", [](Request& r) {
             rank::Rsp_MyRankMsg m;
             m.set_pointsrank(placeOf(r.player, false));
             m.set_pointsrankup(1);
             m.set_coinrank(placeOf(r.player, true));
             m.set_coinrankup(-2);
             m.set_paycoinyday(0);
             m.set_wincoinyday(12000);
             m.set_wincoinrankupyday(1);
             m.set_viplv(0);
             m.set_titlename("Newcomer");
             m.set_points(r.player.hands * 10);
             m.set_coins(r.player.purse.coins());
             r.reply(m);
         }},
        {100021, "stars of the day", [](Request& r) {
             rank::Rsp_jinrizhixingMsg m;
             m.set_nicknamecz("Bot Ada");
             m.set_picurlcz("1");
             m.set_coincz(880000);
             m.set_useridcz(5100101);
             m.set_nicknameyq(r.player.nickName);
             m.set_picurlyq(r.player.headUrl);
             m.set_coinyq(12000);
             m.set_useridyq(r.player.userId);
             r.reply(m);
         }},
        {100022, "coin ranking", [](Request& r) { replyRanking<rank::Rsp_CoinRankList>(r, true); }},
        {100023, "point ranking", [](Request& r) {
             rank::Rsp_PointsRankList list;
             for (const Ranked& e : rankedEntries(r.player, false)) {
                 auto* m = list.add_msg();
                 fillRanked(m, e, r.player);
                 m->set_titlename(e.bot < 0 ? "Newcomer" : "Expert");
             }
             r.reply(list);
         }},
        {100024, "achievement ranking", [](Request& r) { replyBotList<rank::Rsp_AchieveRankList>(r); }},
        {100025, "play-count ranking", [](Request& r) {
             replyDailyBotRanking<rank::Rsp_PlayCardCountList>(
                 r, [](auto* m, int i) { m->set_playcardcount(300 - i * 20); });
         }},
        {100026, "grade ranking", [](Request& r) {
             replyDailyBotRanking<rank::Rsp_GradeActiveList>(r, [](auto* m, int i) {
                 m->set_gradelevel("Lv" + std::to_string(5 - i));
                 m->set_activeval(500 - i * 40);
             });
         }},
        {100027, "pay ranking", [](Request& r) {
             replyDailyBotRanking<rank::Rsp_PayCoinRankList>(r, [](auto* m, int i) { m->set_paycoin(60000 - i * 5000); });
         }},
        {100028, "win ranking", [](Request& r) {
             replyDailyBotRanking<rank::Rsp_WinCoinRankList>(r, [](auto* m, int i) { m->set_wincoin(120000 - i * 9000); });
         }},
        {100029, "total match points ranking", [](Request& r) {
             rank::Ans_TotalMatchPointsRank m;
             fillMatchPoints(r, m);
             m.set_mytotalmatchpoints(0);
             m.set_mytotalmatchrank(0);
             r.reply(m);
         }},
        {100030, "weekly match points ranking", [](Request& r) {
             rank::Ans_WeekMatchPointsRank m;
             fillMatchPoints(r, m);
             m.set_myweekmatchpoints(0);
             m.set_myweekmatchrank(0);
             r.reply(m);
         }},
        {100070, "rank awards", [](Request& r) { r.reply(rank::Ans_QueryRankAward()); }},
        {100004, "star claim", claimStar},
    };
    return table;
}

}  // namespace devserver
