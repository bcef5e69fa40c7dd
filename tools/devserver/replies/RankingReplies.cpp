// Rankings: the player's own rank, the stars of the day, the coin, point and achievement lists,
// the daily lists (play count, grade, pay, win), the match-point lists and the rank awards.
#include <string>

#include "Rank.pb.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

std::string botName(int i) { return std::string("Bot ") + static_cast<char>('A' + i); }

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
             m.set_pointsrank(12);
             m.set_pointsrankup(1);
             m.set_coinrank(34);
             m.set_coinrankup(-2);
             m.set_viplv(0);
             m.set_titlename("Newcomer");
             m.set_points(r.player.hands * 10);
             m.set_coins(r.player.coins);
             r.reply(m);
         }},
        {100021, "stars of the day", [](Request& r) {
             rank::Rsp_jinrizhixingMsg m;
             m.set_nicknamecz("Bot Ada");
             m.set_picurlcz("1");
             m.set_coincz(880000);
             m.set_useridcz(5100101);
             m.set_nicknameyq("Bot Bo");
             m.set_picurlyq("2");
             m.set_coinyq(660000);
             m.set_useridyq(5100102);
             r.reply(m);
         }},
        {100022, "coin ranking", [](Request& r) { replyBotList<rank::Rsp_CoinRankList>(r); }},
        {100023, "point ranking", [](Request& r) {
             rank::Rsp_PointsRankList list;
             for (int i = 0; i < 5; ++i) {
                 auto* m = list.add_msg();
                 fillBotRow(m, i);
                 m->set_titlename("Expert");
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
    };
    return table;
}

}  // namespace devserver
