// Tasks and gifts: achievements, the table, card and public tasks, the timed gift, bankruptcy
// protection, attendance, the seven-day gifts and the grade givings.
//
// The play-count task and the online-time gift follow the player's hands (TableRewards.h): the
// query tells the hands and the play time so far, a claim before the time is played gives nothing.
#include <algorithm>
#include <chrono>

#include "Achieve.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "First7DayGiving.pb.h"
#include "GamblingPartyTask.pb.h"
#include "Rsp_GetMyTask.pb.h"
#include "Rsp_PlayTimeGiftBag.pb.h"
#include "Rsp_PublicTask.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "tools/devserver/BullTable.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {

// Answers the task and gift requests of a player: a table pairs message numbers with a log label
// and a handler, and the handlers work on the profile in r.player. The handlers that pay first
// settle the claim, then send the answer, and only then call changeCoins with the amount they
// reported. The timed gift's query and claim both take their time from this steady clock, so
// setting the wall clock does not move them. The seven-day query and claim both rely on
// nextSevenDay, so the day offered is the day accepted.
int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Copies the scenario's pairs in their order, first value first, so that the query and the claim
// work from the same stages.
std::vector<TimeGiftStage> timeGiftStages(const Scenario& scenario) {
    std::vector<TimeGiftStage> stages;
    for (const auto& g : scenario.timeGifts) stages.push_back({g[0], g[1]});
    return stages;
}

namespace {

// The seven-day gift a player may take now: the first day not taken yet, once a calendar day (a
// second log-in on the same day offers nothing more); 0 when none.
int nextSevenDay(const Profile& p) {
    // Must come before the search: after day 2 is taken today, day 3 is still untaken and would be
    // offered at once.
    if (p.sevenDayLastDay == today()) return 0;
    // Only the taken flags count, so a missed calendar day loses nothing: with days 1 and 2 taken,
    // the answer is 3 however long ago that was. Days run from 1, the array from 0.
    for (int d = 1; d <= 7; ++d)
        if (!p.sevenDayTaken[d - 1]) return d;
    return 0;
}

// The bankruptcy relief (119): Check 0 asks how many reliefs are left today, Check 1 claims one,
// given while the player's coins are below the relief line and a relief is left. Either way the
// answer tells what is left.
void claimRelief(Request& r) {
    proto::Req_DailyGiving req;
    // A body that does not parse counts as a query, so it is still answered but can never pay.
    const bool claim = req.ParseFromString(r.frame.body) && req.check() == 1;
    Profile& p = r.player;
    const int day = today();
    // The count belongs to reliefDay alone. It is reset by the first request of a new day, query
    // or claim, and this must happen before the count is compared or reported.
    if (p.reliefDay != day) {
        p.reliefDay = day;
        p.reliefsTaken = 0;
    }
    // A query also gets a non-null text here, so a null refusal means exactly one thing: a claim
    // that is to be paid. The daily limit is tested before the coins, so it is the reason logged
    // when both apply.
    const char* refusal = !claim                                 ? "a query"
                          : p.reliefsTaken >= kReliefsPerDay     ? "no relief left today"
                          : p.purse.coins() >= kReliefBelowCoins ? "coins above the relief line"
                                                                 : nullptr;
    if (claim && refusal) logLine("game: user %d claims the relief: refused (%s)", p.userId, refusal);
    // Counted before the answer is built, so that remain already includes this claim: with 2 left,
    // a paid claim answers 1.
    if (!refusal) ++p.reliefsTaken;
    proto::Ans_DailyGiving m;
    m.set_remain(kReliefsPerDay - p.reliefsTaken);
    m.set_total(kReliefsPerDay);
    m.set_pergivecoin(kReliefCoins);
    r.reply(m);
    if (!refusal) r.changeCoins(kReliefCoins, "the bankruptcy relief");
}

}  // namespace

const std::vector<Reply>& taskReplies() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The handlers capture nothing and take their state from the request.
    static const std::vector<Reply> table = {
        {119, "bankruptcy protection", claimRelief},
        {120, "achievements", [](Request& r) {
             tutorial::Rsp_AchieveList m;
             for (int i = 1; i <= 3; ++i) {
                 auto* row = m.add_rows();
                 row->set_type(1);
                 row->set_id(i);
                 row->set_count(i * 10);
                 // Capped at the row's own target: after 15 hands the three rows show 10 of 10, 15
                 // of 20 and 15 of 30.
                 row->set_counter(std::min(r.player.hands, i * 10));
                 row->set_lastupdatetime(nowSeconds());
                 row->set_status(1);
             }
             m.set_userid(r.conn.userId);
             r.reply(m);
         }},
        {115, "table task", [](Request& r) {
             proto::Rsp_GetMyTaskMsg m;
             m.set_playcount(r.server.scenario().taskHands);
             m.set_playcounter(r.player.rewards.taskHands);
             m.set_givingcoin(kTaskCoins);
             m.set_givingfare(0);
             r.reply(m);
         }},
        {118, "timed gift query", [](Request& r) {
             const TimeGiftState g =
                 timeGiftState(r.player.rewards, timeGiftStages(r.server.scenario()), steadyNowMs());
             tutorial::PlayTimeGiftBagQueryMsg m;
             m.set_total(g.total);
             m.set_passed(g.passed);
             r.reply(m);
         }},
        {117, "timed gift claim", [](Request& r) {
             // A claim that yields 0 coins takes the same path: the answer still carries the next
             // stage's values, and changeCoins is called with 0.
             const TimeGiftClaim c =
                 claimTimeGift(r.player.rewards, timeGiftStages(r.server.scenario()), steadyNowMs());
             tutorial::PlayTimeGiftBagGivingMsg m;
             m.set_seconds(c.seconds);
             m.set_givingcoin(c.coins);
             m.set_nextseconds(c.nextSeconds);
             m.set_nextgiving(c.nextCoins);
             logLine("game: user %d claims the online-time gift: %d coins", r.conn.userId, c.coins);
             r.reply(m);
             r.changeCoins(c.coins, "the online-time gift");
         }},
        {146, "public task", [](Request& r) {
             proto::Rsp_GetMyPublicTaskMsg m;
             m.set_playcount(10);
             // Progress wraps every ten hands: 23 hands show 3, and 30 show 0.
             m.set_playcounter(r.player.hands % 10);
             m.set_givingcoin(1000);
             m.set_givingfare(0);
             m.set_giftfetch(0);
             r.reply(m);
         }},
        {123, "card task", [](Request& r) {
             // Without a table there is no id to build the task from, so the request gets no
             // answer.
             if (!r.conn.table) return;
             tutorial::Ans_GamblingPartyTask m;
             fillCardTask(m, r.conn.table->tableId());
             r.reply(m);
         }},
        {312, "attendance status", [](Request& r) {
             const Profile& p = r.player;
             tutorial::Ans_GetDailyAttStatus m;
             m.set_gameid(r.conn.gameId);
             m.set_att(p.attendedToday ? 1 : 0);
             m.set_curkeep(p.attendanceDays);
             // Reported as at least 1, even before the first attendance.
             m.set_maxkeep(std::max(p.attendanceDays, 1));
             m.set_time(nowSeconds());
             m.set_canget(p.attendedToday ? 0 : 1);
             m.set_reserve(0);
             r.reply(m);
         }},
        {313, "attendance", [](Request& r) {
             Profile& p = r.player;
             tutorial::Ans_DoDailyAtt m;
             m.set_gameid(r.conn.gameId);
             // Worked out before the flag and the day count change below, as it depends on both.
             // The reward climbs over seven days and starts again: 0 days kept pays 1000, 6 pays
             // 7000, 7 pays 1000. A repeat claim is answered with 0 coins.
             const int coins = p.attendedToday ? 0 : 1000 * (p.attendanceDays % 7 + 1);
             if (!p.attendedToday) {
                 p.attendedToday = true;
                 ++p.attendanceDays;
             }
             m.set_coins(coins);
             m.set_points(0);
             r.reply(m);
             r.changeCoins(coins, "the consecutive log-in reward of day " + std::to_string(p.attendanceDays));
         }},
        {100010, "seven-day gifts", [](Request& r) {
             const Profile& p = r.player;
             act::QueryMsg m;
             const int next = nextSevenDay(p);
             for (int d = 1; d <= 7; ++d) {
                 auto* row = m.add_row();
                 row->set_day(d);
                 row->set_giving(d * 1000);
                 // State 2 is taken, 1 can be taken now, 0 is neither. With days 1 and 2 taken
                 // earlier, the rows read 2, 2, 1, 0, 0, 0, 0; once day 3 is taken today, next is
                 // 0 and no row shows 1.
                 row->set_state(p.sevenDayTaken[d - 1] ? 2 : d == next ? 1 : 0);
             }
             m.set_disabled(next == 0);
             r.reply(m);
         }},
        {100011, "seven-day gift claim", [](Request& r) {
             act::Req_GetMsg req;
             // The range check protects the array indexing below. A body that fails it gets no
             // answer, not even an error.
             if (!req.ParseFromString(r.frame.body) || req.day() < 1 || req.day() > 7) return;
             Profile& p = r.player;
             if (req.day() != nextSevenDay(p)) {
                 // The order picks the most specific reason; the last one is left for a day beyond
                 // the next when a gift could still be taken today.
                 const char* why = p.sevenDayTaken[req.day() - 1] ? "that day's gift was taken"
                                   : p.sevenDayLastDay == today() ? "today's gift was taken; the next comes tomorrow"
                                                                  : "an earlier day's gift comes first";
                 logLine("game: user %d claims the seven-day gift of day %d: refused (%s)", r.conn.userId, req.day(), why);
                 r.replyError(1, why);
                 return;
             }
             // Both marks are needed: the flag moves the offer on to the following day, the date
             // holds that offer back until tomorrow.
             p.sevenDayTaken[req.day() - 1] = true;
             p.sevenDayLastDay = today();
             act::GetMsg m;
             m.set_day(req.day());
             // The same formula as the query's rows, day 3 giving 3000; change them together,
             // along with the amount paid below.
             m.set_giving(req.day() * 1000);
             r.reply(m);
             r.changeCoins(req.day() * 1000, "the seven-day gift of day " + std::to_string(req.day()));
         }},
        {100060, "grade giving", [](Request& r) {
             test::Ans_QueryActiveGradeGiving m;
             // Nothing can be taken, which agrees with the claim below answering 0 coins.
             m.set_canget(0);
             m.set_curactivegrade(1);
             m.set_curgradeaward(1000);
             m.set_nextactivegrade(2);
             m.set_disactiveval(100);
             m.set_nextactiveawrad(2000);
             r.reply(m);
         }},
        {100061, "grade giving claim", [](Request& r) {
             test::Ans_GetActiveGradeGiving m;
             m.set_coins(0);
             r.reply(m);
         }},
    };
    return table;
}

}  // namespace devserver
