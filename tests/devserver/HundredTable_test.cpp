// The hundred-player table: its rules as tables of cases, then the table itself driven through a
// recording output on a virtual clock (rounds, bets, settlement per area, joining mid-round, the
// banker queue), then one player over loopback against the whole game server.
#include "tools/devserver/HundredTable.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <numeric>
#include <random>

#include "Ans_PushDialogBox.pb.h"
#include "Game.pb.h"
#include "HundredBullFight.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "tests/devserver/ClientFrames.h"
#include "tests/devserver/TestLedger.h"
#include "tools/devserver/Frame.h"
#include "tools/devserver/GameServer.h"

namespace devserver {
namespace {

using hundred::BetRefusal;

// Suits in this file are the single bits 1, 2, 4 and 8, and points run from 1 to 13.
int card(int suit, int point) { return rules::makeCard(suit, point); }

// ---- rules ----

TEST(HundredRules, MultiplierByHandType) {
    // The samples sit on the steps of the scale: 7 is the last type at 1x and 8 the first at 2x,
    // then each type from 10 to 13 has its own multiple.
    const struct {
        int type;
        int mult;
    } cases[] = {{0, 1}, {5, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}, {11, 5}, {12, 6}, {13, 10}};
    for (const auto& c : cases) EXPECT_EQ(hundred::multiplier(c.type), c.mult) << c.type;
}

TEST(HundredRules, BetBounds) {
    // A base that every case changes in one field: window open, not the banker, area 1, first bet.
    auto base = [] {
        // The fields left out here, the banker flag and what was already bet this round, rely on
        // the struct's defaults. The "taken" case would fail if those defaults did not mean "not
        // the banker" and "nothing bet yet".
        hundred::BetCheck b;
        b.open = true;
        b.area = 1;
        b.bet = 1000;
        b.tableTotal = 0;
        b.betUpper = 100000;
        b.coinsLeft = 10001;
        return b;
    };
    // Each change is a lambda without captures, so it converts to a plain function pointer. The
    // amounts sit on the edges of the base: 99000 + 1000 just reaches the bound of 100000 and
    // 99001 + 1000 passes it by one, while 10002 is one more than the 10001 coins. For a later
    // bet, 2000 + 1000 is over the quarter of 2500 and 2000 + 500 meets it exactly.
    const struct {
        const char* what;
        void (*change)(hundred::BetCheck&);
        BetRefusal expected;
    } cases[] = {
        {"taken", [](hundred::BetCheck&) {}, BetRefusal::kNone},
        {"window closed", [](hundred::BetCheck& b) { b.open = false; }, BetRefusal::kNotBetting},
        {"the banker", [](hundred::BetCheck& b) { b.banker = true; }, BetRefusal::kBanker},
        {"area 0", [](hundred::BetCheck& b) { b.area = 0; }, BetRefusal::kArea},
        {"area 5", [](hundred::BetCheck& b) { b.area = 5; }, BetRefusal::kArea},
        {"area 4", [](hundred::BetCheck& b) { b.area = 4; }, BetRefusal::kNone},
        {"nothing", [](hundred::BetCheck& b) { b.bet = 0; }, BetRefusal::kAmount},
        {"negative", [](hundred::BetCheck& b) { b.bet = -500; }, BetRefusal::kAmount},
        {"table bound reached exactly", [](hundred::BetCheck& b) { b.tableTotal = 99000; }, BetRefusal::kNone},
        {"table bound passed", [](hundred::BetCheck& b) { b.tableTotal = 99001; }, BetRefusal::kTable},
        {"more than the coins", [](hundred::BetCheck& b) { b.bet = 10002; }, BetRefusal::kCoins},
        // The round's first bet is not held to the quarter; later ones are (10001 / 4 = 2500).
        {"first bet above the quarter", [](hundred::BetCheck& b) { b.bet = 5000; }, BetRefusal::kNone},
        {"later bet over the quarter", [](hundred::BetCheck& b) { b.roundBet = 2000; }, BetRefusal::kQuarter},
        {"later bet up to the quarter", [](hundred::BetCheck& b) { b.roundBet = 2000, b.bet = 500; }, BetRefusal::kNone},
    };
    for (const auto& c : cases) {
        // A fresh base for each case keeps one case's change out of the next.
        hundred::BetCheck b = base();
        c.change(b);
        EXPECT_EQ(hundred::checkBet(b), c.expected) << c.what;
    }
}

TEST(HundredRules, TableBoundFollowsTheBankersCoins) {
    // The system banker's coins leave the room's own bound untouched.
    EXPECT_EQ(hundred::betUpper(10000000, hundred::kSystemBankerCoins), 10000000);
    // A player banker caps the bound at a tenth of their coins, so a full table that wins at the
    // top multiple of 10 takes 300000 x 10 = 3000000, just what the banker holds.
    EXPECT_EQ(hundred::betUpper(10000000, 3000000), 300000);
    // The tenth is rounded down, so 9 coins allow no bets at all.
    EXPECT_EQ(hundred::betUpper(10000000, 9), 0);
    // Negative coins must give 0 and not a negative bound.
    EXPECT_EQ(hundred::betUpper(10000000, -50), 0);
}

TEST(HundredRules, SettlementPerArea) {
    using O = hundred::AreaOutcome;
    // The stakes have already been taken from coinsLeft. A win therefore adds stake and winnings,
    // 900 + 100 + 300 = 1300, and a loss takes only what goes beyond the stake: at 10x on 100 that
    // is 900 more, 5000 - 900 = 4100. perArea still counts the stake, so that loss reads -1000.
    // Areas without a bet use a default outcome, which must not matter.
    const struct {
        const char* what;
        hundred::AreaAmounts stakes;
        int coinsLeft;
        std::array<O, 4> outcome;
        hundred::AreaAmounts perArea;
        int coinsAfter;
    } cases[] = {
        {"no bets", {0, 0, 0, 0}, 500, {O{true, 3}, O{false, 2}, O{true, 1}, O{false, 10}}, {0, 0, 0, 0}, 500},
        {"a win returns the stake and the multiple", {100, 0, 0, 0}, 900, {O{true, 3}, O{}, O{}, O{}},
         {300, 0, 0, 0}, 1300},
        {"a loss at 1x is the stake", {0, 100, 0, 0}, 900, {O{}, O{false, 1}, O{}, O{}}, {0, -100, 0, 0}, 900},
        {"a loss at 10x takes nine more stakes", {0, 0, 100, 0}, 5000, {O{}, O{}, O{false, 10}, O{}},
         {0, 0, -1000, 0}, 4100},
        {"a loss beyond the coins takes what is left", {0, 0, 0, 1000}, 3000, {O{}, O{}, O{}, O{false, 10}},
         {0, 0, 0, -4000}, 0},
        {"wins are paid before the losses beyond the stakes are taken", {500, 100, 1000, 0}, 1200,
         {O{false, 5}, O{false, 6}, O{true, 2}, O{}}, {-2500, -600, 2000, 0}, 1700},
        {"the losses then stop at the coins, in area order", {500, 100, 0, 0}, 1200,
         {O{false, 5}, O{false, 6}, O{}, O{}}, {-1700, -100, 0, 0}, 0},
    };
    // In the mixed case the win comes first: 1200 + 1000 + 2000 = 4200, then 2000 more for the 5x
    // loss and 500 more for the 6x loss leave 1700. Without the win, the first area takes the 1200
    // coins on top of its stake of 500, giving -1700, and the second loses just its stake of 100.
    for (const auto& c : cases) {
        const hundred::Settled s = hundred::settleBettor(c.stakes, c.coinsLeft, c.outcome);
        EXPECT_EQ(s.perArea, c.perArea) << c.what;
        EXPECT_EQ(s.coinsAfter, c.coinsAfter) << c.what;
    }
}

TEST(HundredRules, TrendValuesAgreeWithTheOutcomes) {
    // A fixed seed makes the 300 rounds the same on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const std::vector<rules::Hand> dealt = rules::dealHands(5, {}, rng);
        hundred::Hands hands;
        // Hands has a fixed size of five, the banker at index 0 and areas 1 to 4 after it, so the
        // deal must not hold more than five hands.
        std::copy(dealt.begin(), dealt.end(), hands.begin());
        const auto outcome = hundred::outcomes(hands);
        const auto values = hundred::trendValues(hands);
        for (int a = 0; a < 4; ++a) {
            // Outcomes are indexed from 0 by area while values and hands keep the banker at 0,
            // hence the a + 1. The comparison is strict: an area whose value only equals the
            // banker's has not won.
            ASSERT_EQ(values[static_cast<size_t>(a + 1)] > values[0], outcome[static_cast<size_t>(a)].won) << round;
            const rules::Hand& winner = outcome[static_cast<size_t>(a)].won ? hands[static_cast<size_t>(a + 1)] : hands[0];
            // The multiple comes from the winning hand, so an area that loses pays by the banker's
            // hand and not by its own.
            ASSERT_EQ(outcome[static_cast<size_t>(a)].multiplier, hundred::multiplier(rules::handType(winner)));
        }
    }
}

TEST(HundredRules, ScenarioKeys) {
    Scenario s;
    std::string error;
    // The one deal has five hands but cards only for the second, so the parser has to accept an
    // empty hand beside a full one of five cards.
    ASSERT_TRUE(parseScenario(R"({"hundred": {"startMs": 5, "betMs": 40, "dealMs": 6, "resultMs": 7, "totalsMs": 8,
        "bots": 2, "bankerCoins": 9000, "bankerRounds": 2, "trend": 3,
        "deals": [[[], [17, 18, 19, 20, 21], [], [], []]],
        "pushDialog": {"type": 2, "text": "The table closes", "afterMs": 30}}})",
                              s, error))
        << error;
    EXPECT_EQ(s.hundred.startMs, 5);
    EXPECT_EQ(s.hundred.betMs, 40);
    EXPECT_EQ(s.hundred.resultMs, 7);
    EXPECT_EQ(s.hundred.bankerCoins, 9000);
    ASSERT_EQ(s.hundred.deals.size(), 1u);
    EXPECT_EQ(s.hundred.deals[0][1].size(), 5u);
    EXPECT_TRUE(s.hundred.hasPushDialog);
    EXPECT_EQ(s.hundred.pushText, "The table closes");
    // One broken rule for each text: a section that is not an object, a step of zero length, more
    // bots than allowed, a deal with two hands instead of five, and a dialog that has only a type.
    for (const char* bad : {R"({"hundred": 1})", R"({"hundred": {"betMs": 0}})", R"({"hundred": {"bots": 51}})",
                            R"({"hundred": {"deals": [[[], []]]}})", R"({"hundred": {"pushDialog": {"type": 2}}})"}) {
        Scenario t;
        EXPECT_FALSE(parseScenario(bad, t, error)) << bad;
    }
}

// ---- the table on a virtual clock ----

struct Sent {
    int conn;
    uint32_t cmd;
    // The command inside a 302 message; 0 for a message that went out under a command of its own.
    int gameCmd;
    // The serialized message, empty when a game command was sent without one.
    std::string body;
};

// Records what the table sends and runs its timers when the test advances the clock.
class RecordingOutput : public TableOutput {
public:
    // Partial serialization keeps a message with an unset required field from failing here; the
    // gap shows up later, when last() parses the body. The unnamed argument is not recorded.
    void send(int connId, uint32_t cmd, uint32_t, const google::protobuf::MessageLite& msg) override {
        sent.push_back({connId, cmd, 0, msg.SerializePartialAsString()});
    }
    void sendGame(int connId, int gameCmd, const google::protobuf::MessageLite* msg) override {
        sent.push_back({connId, 302, gameCmd, msg ? msg->SerializePartialAsString() : std::string()});
    }
    // The key is the due time and then a running number, so timers due at the same moment run in
    // the order they were scheduled. A negative delay counts as 0, which keeps the clock from
    // going backwards.
    void schedule(int delayMs, std::function<void()> fn) override {
        m_timers.emplace(std::make_pair(m_now + std::max(delayMs, 0), m_seq++), std::move(fn));
    }
    devserver::Ledger& ledger() override { return records; }
    // One entry per call, so tests can check both who was settled and how often.
    void handSettled(int userId, int change) override { changes.push_back({userId, change}); }
    int nextDeal() override { return 0; }

    // Runs the timers due up to and including the end, earliest first, with the clock set to each
    // timer's own due time. A callback that schedules another step counts from that moment, and
    // the new step still runs in this call if it is due in time. Advancing 1200 ms from the start
    // of the betting window thus runs the deal at 1000 and the result at 1200.
    void advance(int ms) {
        const int64_t end = m_now + ms;
        while (!m_timers.empty() && m_timers.begin()->first.first <= end) {
            auto it = m_timers.begin();
            m_now = it->first.first;
            auto fn = std::move(it->second);
            // The timer leaves the map before its function runs, so the function can schedule
            // freely and pendingTimers() does not count the one being run.
            m_timers.erase(it);
            fn();
        }
        // The clock moves to the end even when no timer falls there, so later delays count from
        // the full time advanced.
        m_now = end;
    }
    size_t pendingTimers() const { return m_timers.size(); }

    // Messages recorded by send() carry game command 0, so this counts only what came through
    // sendGame() for a real command.
    int count(int conn, int gameCmd) const {
        int n = 0;
        for (const Sent& s : sent) n += s.conn == conn && s.gameCmd == gameCmd;
        return n;
    }
    // Searches from the newest message back. When there is none it records a failure and returns
    // an empty message, so the test goes on and later checks see default values; indexing into a
    // repeated field needs an ASSERT on its size first.
    template <class M>
    M last(int conn, int gameCmd, uint32_t cmd = 302) const {
        M m;
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->conn == conn && it->cmd == cmd && it->gameCmd == gameCmd) {
                EXPECT_TRUE(m.ParseFromString(it->body)) << gameCmd;
                return m;
            }
        ADD_FAILURE() << "nothing of game command " << gameCmd << " to connection " << conn;
        return m;
    }

    // The change is the net result of the round, stake included.
    struct Change {
        int userId, change;
    };
    std::vector<Sent> sent;
    std::vector<Change> changes;
    devserver_test::TestLedger records;

private:
    // Virtual milliseconds; they move only in advance().
    int64_t m_now = 0;
    uint64_t m_seq = 0;
    // Ordered by due time and then by sequence number, so begin() is the next timer to run.
    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> m_timers;
};

// The totals step is a twentieth of the betting window, so several totals ticks fit in one window.
// A whole round takes 100 + 1000 + 200 + 300 = 1600 ms.
constexpr int kStartMs = 100, kBetMs = 1000, kDealMs = 200, kResultMs = 300, kTotalsMs = 50;

// One hundred-player table of room 5 (base 100) with short steps and no bots unless asked.
class Rig {
public:
    // Without bots, bets and totals come only from what the test does, which makes exact amounts
    // possible. The banker coins set here are the least a player needs to hold the seat.
    Rig() {
        scenario.hundred.startMs = kStartMs;
        scenario.hundred.betMs = kBetMs;
        scenario.hundred.dealMs = kDealMs;
        scenario.hundred.resultMs = kResultMs;
        scenario.hundred.totalsMs = kTotalsMs;
        scenario.hundred.bots = 0;
        scenario.hundred.bankerCoins = 3000000;
    }
    // The table is built on first use, so a test must finish its changes to the scenario before
    // its first join or other call that reaches the table.
    HundredTable& table() {
        if (!m_table) m_table = std::make_unique<HundredTable>(*findRoom(5), 1, scenario, out, 11);
        return *m_table;
    }
    // Creates the profile or overwrites it, coins included. The table is given a pointer to it,
    // which stays valid because a std::map does not move its entries when others are added. A
    // player who joins again must pass their current coins, or the purse is set back.
    Profile& player(int userId, int coins) {
        Profile& p = profiles[userId];
        p.userId = userId;
        p.nickName = "Player " + std::to_string(userId);
        devserver_test::TestLedger::setCoins(p, coins);
        return p;
    }
    // Seats the player on a connection of the same number, which keeps the tests short.
    void join(int userId, int coins) {
        Profile& p = player(userId, coins);
        ASSERT_TRUE(table().join(TablePlayer{p.userId, p.nickName, p.headUrl, p.purse.coins(), p.sex, &p}, userId, 7, 106, false));
    }
    // Nothing is checked here: a refused bet shows only as a missing 1223 answer, so tests count
    // those.
    void bet(int conn, int area, int amount) {
        tutorial::Req_HBFPlayerBet req;
        req.set_type(area);
        req.set_bet(amount);
        table().gameMessage(conn, 1223, req.SerializeAsString());
    }
    // Type 1 asks for the banker's seat; type 0 gives up the seat or the place in the queue.
    void apply(int conn, int type) {
        tutorial::Req_ApplyBanker req;
        req.set_type(type);
        table().gameMessage(conn, 1227, req.SerializeAsString());
    }
    // Sends the request with an empty body and returns the user ids in queue order.
    std::vector<int> bankerList(int conn) {
        table().gameMessage(conn, 1228, std::string());
        std::vector<int> ids;
        const auto list = out.last<tutorial::Ans_BankerList>(conn, 1228);
        for (const auto& e : list.bankerlist()) ids.push_back(e.userid());
        return ids;
    }
    // From a round start (1221 just sent) into its betting window.
    void toBetting() { out.advance(kStartMs); }
    // From the betting window to the result (1226), then to the next round start.
    void toResult() { out.advance(kBetMs + kDealMs); }
    // One start, one betting window and one result make a full round, so these steps must be
    // called in that order for the clock to match their names.
    void toNextRound() { out.advance(kResultMs); }

    Scenario scenario;
    RecordingOutput out;
    std::map<int, Profile> profiles;

private:
    // Declared after the scenario, the output and the profiles, so it is destroyed before the
    // objects it was given.
    std::unique_ptr<HundredTable> m_table;
};

// Inheriting from Rig lets the tests use its members directly, with a new table for each test.
class HundredTableTest : public ::testing::Test, public Rig {};

TEST_F(HundredTableTest, ARoundRunsOnItsTimers) {
    join(1, 100000);
    // Entering: the enter answer with the request's param, the table's state, and the first round.
    ASSERT_GE(out.sent.size(), 3u);
    // The order matters to a client: the enter answer comes first, then the state of the table,
    // then the round start.
    EXPECT_EQ(out.sent[0].cmd, 200u);
    EXPECT_EQ(out.sent[1].gameCmd, 1220);
    EXPECT_EQ(out.sent[2].gameCmd, 1221);
    auto start = out.last<tutorial::Ans_HundredBullFightStart>(1, 1221);
    EXPECT_EQ(start.betupper(), 10000000);
    ASSERT_EQ(start.players_size(), 2);
    // The banker's record comes first and the receiving player's second; the results further down
    // keep the same order.
    EXPECT_EQ(start.players(0).baseinfo().userid(), start.bankerid());
    EXPECT_EQ(start.players(1).baseinfo().userid(), 1);
    EXPECT_EQ(start.recordlist_size(), 0);

    // Stops one millisecond short, to show that the window opens on its timer and not earlier.
    out.advance(kStartMs - 1);
    EXPECT_EQ(out.count(1, 1222), 0);
    out.advance(1);
    EXPECT_EQ(out.count(1, 1222), 1);
    bet(1, 1, 1000);
    EXPECT_EQ(out.last<tutorial::Ans_HBFPlayerBet>(1, 1223).bet(), 1000);
    EXPECT_EQ(profiles[1].purse.coins(), 99000);  // the stake is taken when the bet is answered
    out.advance(kTotalsMs);
    EXPECT_EQ(out.last<tutorial::Ans_TotalBet>(1, 1224).totalbetlist(0), 1000);
    // Totals go out only when they changed.
    const int totalsSent = out.count(1, 1224);
    out.advance(kTotalsMs * 3);
    EXPECT_EQ(out.count(1, 1224), totalsSent);

    // Four totals steps, 200 ms, have already passed since the window opened, so 800 ms remain
    // until the deal.
    out.advance(kBetMs - kTotalsMs * 4);
    const auto deal = out.last<tutorial::Ans_HBFDealPocker>(1, 1225);
    ASSERT_EQ(deal.pockerarr_size(), 5);
    for (int h = 0; h < 5; ++h) {
        EXPECT_EQ(deal.pockerarr(h).seatid(), h);
        EXPECT_EQ(deal.pockerarr(h).pockerarr_size(), 5);
    }
    EXPECT_EQ(out.count(1, 1226), 0);
    out.advance(kDealMs);
    const auto result = out.last<tutorial::Ans_HBFResult>(1, 1226);
    ASSERT_EQ(result.retlists_size(), 2);
    EXPECT_EQ(result.retlists(0).userid(), start.bankerid());
    EXPECT_EQ(result.retlists(1).userid(), 1);
    EXPECT_EQ(result.retlists(1).coins(), profiles[1].purse.coins());
    ASSERT_EQ(out.changes.size(), 1u);
    // The reported change is measured from the 100000 held before the bet, not from the 99000 left
    // after the stake was taken.
    EXPECT_EQ(out.changes[0].change, profiles[1].purse.coins() - 100000);

    out.advance(kResultMs);
    EXPECT_EQ(out.count(1, 1221), 2);
    EXPECT_EQ(out.last<tutorial::Ans_HundredBullFightStart>(1, 1221).recordlist_size(), 1);
    EXPECT_EQ(table().handsPlayed(), 1);
}

TEST_F(HundredTableTest, SettlesEachAreaAgainstTheBanker) {
    // Banker bull 5; tian bull-bull wins 3x, di no bull loses 1x, xuan bull 9 wins 2x, huang bull 3
    // loses 1x.
    const std::vector<std::vector<int>> round = {
        {card(1, 10), card(1, 11), card(1, 12), card(1, 2), card(1, 3)},
        {card(2, 10), card(2, 11), card(2, 12), card(2, 13), card(4, 10)},
        {card(1, 1), card(2, 1), card(4, 3), card(1, 4), card(1, 13)},
        {card(8, 10), card(4, 11), card(4, 12), card(2, 4), card(2, 5)},
        {card(8, 11), card(8, 12), card(8, 13), card(4, 1), card(2, 2)},
    };
    scenario.hundred.deals = {round};
    const int types[] = {5, 10, 0, 9, 3};
    // Checks the scripted hands first, so a wrong card fails here with its hand number and not as
    // a puzzling amount below.
    for (int h = 0; h < 5; ++h) {
        rules::Hand hand;
        std::copy(round[static_cast<size_t>(h)].begin(), round[static_cast<size_t>(h)].end(), hand.begin());
        ASSERT_EQ(rules::handType(hand), types[h]) << "hand " << h;
    }
    join(1, 100000);
    join(2, 50000);
    toBetting();
    bet(1, 1, 1000);
    bet(1, 2, 500);
    bet(1, 3, 1000);
    bet(1, 4, 100);
    bet(2, 2, 2000);
    toResult();

    const auto mine = out.last<tutorial::Ans_HBFResult>(1, 1226);
    ASSERT_EQ(mine.retlists_size(), 2);
    EXPECT_EQ(std::vector<int>(mine.retlists(1).coinsarr().begin(), mine.retlists(1).coinsarr().end()),
              (std::vector<int>{3000, -500, 2000, -100}));
    // The stakes of 2600 leave 97400. The two wins bring back 1000 + 3000 and 1000 + 2000, which
    // makes 104400, and the losses at 1x cost nothing beyond their stakes.
    EXPECT_EQ(mine.retlists(1).coins(), 104400);
    EXPECT_EQ(profiles[1].purse.coins(), 104400);
    // The banker's entry takes the other side of every bet on each area.
    EXPECT_EQ(std::vector<int>(mine.retlists(0).coinsarr().begin(), mine.retlists(0).coinsarr().end()),
              (std::vector<int>{-3000, 2500, -2000, 100}));
    const auto theirs = out.last<tutorial::Ans_HBFResult>(2, 1226);
    EXPECT_EQ(theirs.retlists(1).userid(), 2);
    EXPECT_EQ(std::vector<int>(theirs.retlists(1).coinsarr().begin(), theirs.retlists(1).coinsarr().end()),
              (std::vector<int>{0, -2000, 0, 0}));
    EXPECT_EQ(profiles[2].purse.coins(), 48000);

    // The trend record: an area's value is above the banker's exactly when it won.
    toNextRound();
    const auto next = out.last<tutorial::Ans_HundredBullFightStart>(1, 1221);
    ASSERT_EQ(next.recordlist_size(), 1);
    const auto& values = next.recordlist(0).list();
    ASSERT_EQ(values.size(), 5);
    EXPECT_GT(values[1], values[0]);
    EXPECT_LT(values[2], values[0]);
    EXPECT_GT(values[3], values[0]);
    EXPECT_LT(values[4], values[0]);
}

TEST_F(HundredTableTest, ARefusedBetGetsNoAnswerAndChangesNothing) {
    join(1, 100000);
    join(2, 100000);
    bet(1, 1, 100);  // before the window opens
    toBetting();
    bet(1, 9, 100);         // no such area
    bet(1, 1, 200000);      // more than the coins
    bet(1, 1, 50000);       // the first bet is not held to the quarter
    bet(1, 2, 100);         // but now 50000 + 100 is over a quarter of 50000
    // The byte is a field tag for a number that never follows, so the request is cut short and
    // parsing fails.
    table().gameMessage(1, 1223, "\x08");  // does not parse
    // The single answer belongs to the bet of 50000, the only one that was taken.
    EXPECT_EQ(out.count(1, 1223), 1);
    EXPECT_EQ(profiles[1].purse.coins(), 50000);
    EXPECT_EQ(table().totals(), (hundred::AreaAmounts{50000, 0, 0, 0}));
    // Past the table's bound (100 x 100000 with the system banker).
    bet(2, 3, 10000000);
    EXPECT_EQ(out.count(2, 1223), 0);
    out.advance(kBetMs);
    bet(2, 1, 100);  // the window has closed
    EXPECT_EQ(out.count(2, 1223), 0);
}

TEST_F(HundredTableTest, AJoinerIsToldTheStageOfTheRound) {
    // A fixed first deal so the placed hands can be checked.
    std::vector<std::vector<int>> round;
    // The points and suits are spread so that no card appears twice among the 25: suit 1 uses 1 to
    // 5 and 8 to 12, suits 2 and 4 use 1 to 5, and suit 8 uses 6 to 10.
    for (int h = 0; h < 5; ++h)
        round.push_back({card(1, h + 1), card(2, h + 1), card(4, h + 1), card(8, h + 6), card(1, h + 8)});
    scenario.hundred.deals = {round};
    join(1, 100000);
    // Each advance is the step from the stage before it, so the rows walk through one round in
    // order and into the next.
    const struct {
        const char* when;
        int advanceMs;
        int status;
        bool hands;
    } stages[] = {
        {"before the window", 0, 1, false},
        {"during the window", kStartMs, 3, false},
        {"after the deal", kBetMs, 4, true},
        {"after the result", kDealMs, 5, true},
        {"the next round start", kResultMs, 1, false},
    };
    int joiner = 10;
    for (const auto& s : stages) {
        out.advance(s.advanceMs);
        // Only one bet is placed, in the window. The stages after it must still show 700, and the
        // next round start must show 0 again.
        if (s.status == 3) bet(1, 2, 700);
        // A new user for each stage, so the count of round starts on that connection begins at
        // zero.
        join(joiner, 100000);
        const auto state = out.last<tutorial::Ans_OnEnterHundredBullFight>(joiner, 1220);
        EXPECT_EQ(state.tablestatus(), s.status) << s.when;
        ASSERT_EQ(state.totalbetlist_size(), 4) << s.when;
        ASSERT_EQ(state.mybetlist_size(), 4) << s.when;
        EXPECT_EQ(state.totalbetlist(1), s.status == 1 ? 0 : 700) << s.when;
        EXPECT_EQ(state.mybetlist(1), 0) << s.when;
        EXPECT_EQ(state.anshundredbullfightstart().bankerid(), table().bankerId()) << s.when;
        EXPECT_EQ(state.anshundredbullfightstart().betupper(), 10000000) << s.when;
        ASSERT_EQ(state.pockerarr_size(), s.hands ? 5 : 0) << s.when;
        // Before the window opens the joiner also gets the round start and bets in this round.
        EXPECT_EQ(out.count(joiner, 1221), s.status == 1 ? 1 : 0) << s.when;
        if (s.hands) {
            EXPECT_EQ(state.pockerarr(2).pockerarr(0), round[2][0]) << s.when;
        }
        ++joiner;
    }
}

TEST_F(HundredTableTest, APlayerBackInTheSameRoundKeepsTheirBets) {
    join(1, 100000);
    toBetting();
    bet(1, 4, 300);
    table().leave(1);
    EXPECT_EQ(table().humanCount(), 0);
    // Passes the coins left after the stake, because join() writes its argument into the purse.
    join(1, profiles[1].purse.coins());
    const auto state = out.last<tutorial::Ans_OnEnterHundredBullFight>(1, 1220);
    EXPECT_EQ(state.tablestatus(), 3);
    EXPECT_EQ(state.mybetlist(3), 300);
    EXPECT_EQ(state.totalbetlist(3), 300);
}

TEST_F(HundredTableTest, StakesOfAPlayerWhoLeftAreSettled) {
    join(1, 100000);
    join(2, 100000);
    toBetting();
    bet(1, 1, 1000);
    table().leave(1);
    toResult();
    // Player 2 made no bet, so no settlement is reported for them.
    ASSERT_EQ(out.changes.size(), 1u);
    EXPECT_EQ(out.changes[0].userId, 1);
    // The winnings or losses still reach the profile after the player has gone, so the profile has
    // to outlive the round and not just the stay at the table.
    EXPECT_EQ(profiles[1].purse.coins(), 100000 + out.changes[0].change);
    EXPECT_EQ(out.count(1, 1226), 0);     // gone: told nothing
    EXPECT_EQ(out.count(2, 1226), 1);
}

TEST_F(HundredTableTest, CoinsTheServerGivesDuringARoundCount) {
    join(1, 1000);
    toBetting();
    // The player sat down with 1000 coins, so the bet of 20000 is taken only if the table reads
    // the purse as it is now and not the amount from the join.
    out.records.changeCoins(profiles[1], 50000, "a diamond exchange");  // at the table
    bet(1, 1, 20000);
    EXPECT_EQ(out.count(1, 1223), 1);
    toResult();
    const auto result = out.last<tutorial::Ans_HBFResult>(1, 1226);
    const int net = result.retlists(1).coinsarr(0);
    EXPECT_EQ(profiles[1].purse.coins(), 51000 + net);
    EXPECT_EQ(result.retlists(1).coins(), profiles[1].purse.coins());
}

TEST_F(HundredTableTest, TheTableStopsWhenEverybodyHasLeft) {
    join(1, 100000);
    toBetting();
    table().leave(1);
    // The round that was under way still runs to its end with nobody seated; only the next start
    // is dropped.
    toResult();
    toNextRound();
    EXPECT_EQ(out.pendingTimers(), 0u);
    EXPECT_EQ(table().handsPlayed(), 1);
    join(2, 100000);  // a new player starts the rounds again
    EXPECT_EQ(out.count(2, 1221), 1);
}

TEST_F(HundredTableTest, BotsBetWithinTheWindow) {
    scenario.hundred.bots = 4;
    join(1, 100000);
    toBetting();
    // One millisecond before the window closes. The sums below agree only if the last totals
    // message already holds the final bot bet.
    out.advance(kBetMs - 1);
    const auto totals = out.last<tutorial::Ans_TotalBet>(1, 1224);
    const int sum = std::accumulate(totals.totalbetlist().begin(), totals.totalbetlist().end(), 0);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(sum, std::accumulate(table().totals().begin(), table().totals().end(), 0));
}

TEST_F(HundredTableTest, BankerApplyNeedsTheConfiguredCoins) {
    // One coin below the limit and exactly on it: the limit itself is enough.
    join(1, 2999999);
    join(2, 3000000);
    apply(1, 1);
    // The answer carries the request's type when it is accepted and the opposite type when it is
    // refused, so 0 here refuses an application and 1 further down refuses a withdrawal.
    EXPECT_EQ(out.last<tutorial::Ans_ApplyBanker>(1, 1227).type(), 0);  // refused: the other kind
    apply(2, 1);
    EXPECT_EQ(out.last<tutorial::Ans_ApplyBanker>(2, 1227).type(), 1);
    EXPECT_EQ(bankerList(1), std::vector<int>{2});
    apply(1, 0);  // leaving a queue one is not in
    EXPECT_EQ(out.last<tutorial::Ans_ApplyBanker>(1, 1227).type(), 1);

    // The queued player takes the seat at the next round start; the bound follows their coins.
    toBetting();
    toResult();
    toNextRound();
    const auto start = out.last<tutorial::Ans_HundredBullFightStart>(2, 1221);
    EXPECT_EQ(start.bankerid(), 2);
    ASSERT_EQ(start.players_size(), 1);  // the banker's record stands for both
    EXPECT_EQ(start.betupper(), 300000);
    EXPECT_EQ(out.last<tutorial::Ans_HundredBullFightStart>(1, 1221).players_size(), 2);
    // Taking the seat removes the player from the queue.
    EXPECT_TRUE(bankerList(1).empty());
    toBetting();
    bet(2, 1, 100);
    EXPECT_EQ(out.count(2, 1223), 0);  // the banker does not bet
    apply(2, 1);
    EXPECT_EQ(out.last<tutorial::Ans_ApplyBanker>(2, 1227).type(), 0);
    // Bets against a player banker move their coins; the banker's result has one entry.
    bet(1, 1, 100000);
    toResult();
    const auto bankersView = out.last<tutorial::Ans_HBFResult>(2, 1226);
    ASSERT_EQ(bankersView.retlists_size(), 1);
    EXPECT_EQ(bankersView.retlists(0).coins(), profiles[2].purse.coins());
    // An area either wins or loses and there is no draw, so the banker's coins must have moved one
    // way or the other.
    EXPECT_NE(profiles[2].purse.coins(), 3000000);
}

TEST_F(HundredTableTest, BankerChanges) {
    const struct {
        // Runs while player 2 holds the seat; its effect is looked for at the next round start,
        // where the table decides who banks. The coins are set directly in the profile, so the
        // table has to look at the purse again at that point.
        const char* what;
        // Between the banker's first round and the next start.
        void (*during)(Rig&);
        int nextBanker;  // 0: the system banker
    } cases[] = {
        {"keeps the seat", [](Rig&) {}, 2},
        {"short of coins", [](Rig& t) { devserver_test::TestLedger::setCoins(t.profiles[2], 2999999); }, 0},
        {"leaves the seat", [](Rig& t) { t.apply(2, 0); }, 0},
        {"leaves the table", [](Rig& t) { t.table().leave(2); }, 0},
        {"short of coins, the queue's next", [](Rig& t) {
             devserver_test::TestLedger::setCoins(t.profiles[2], 10);
             t.apply(3, 1);
         }, 3},
        {"a queued player short of coins is passed over", [](Rig& t) {
             t.apply(3, 1);
             t.apply(4, 1);
             devserver_test::TestLedger::setCoins(t.profiles[3], 5);
             devserver_test::TestLedger::setCoins(t.profiles[2], 5);
         }, 4},
    };
    for (const auto& c : cases) {
        // Each case gets a rig of its own, so seats, queues and coins do not carry over; the
        // fixture's own table is not used.
        Rig t;
        t.join(1, 100000);
        t.join(2, 5000000);
        t.join(3, 5000000);
        t.join(4, 5000000);
        t.apply(2, 1);
        t.toBetting();
        t.toResult();
        t.toNextRound();
        ASSERT_EQ(t.table().bankerId(), 2) << c.what;
        c.during(t);
        t.toBetting();
        t.toResult();
        t.toNextRound();
        const int banker = t.table().bankerId();
        // The system banker has no fixed id to compare with here, only one from 9000000 up, far
        // above the players' ids.
        if (c.nextBanker == 0)
            EXPECT_GE(banker, 9000000) << c.what;
        else
            EXPECT_EQ(banker, c.nextBanker) << c.what;
        EXPECT_EQ(t.out.last<tutorial::Ans_HundredBullFightStart>(1, 1221).bankerid(), banker) << c.what;
    }
}

TEST_F(HundredTableTest, ABankerServesTheirRoundsWhileOthersWait) {
    scenario.hundred.bankerRounds = 2;
    join(2, 5000000);
    join(3, 5000000);
    apply(2, 1);
    std::vector<int> bankers;
    for (int r = 0; r < 5; ++r) {
        toBetting();
        toResult();
        toNextRound();
        // Player 3 applies after 2 has taken the seat. 2 then serves the second of their two
        // rounds before the seat passes on, and 3 stays for a third round because the queue is
        // empty.
        if (r == 0) apply(3, 1);
        bankers.push_back(table().bankerId());
    }
    EXPECT_EQ(bankers, (std::vector<int>{2, 2, 3, 3, 3}));  // nobody waits behind 3: they bank on
}

// ---- over loopback ----

TEST(HundredTableServer, APlayerBetsAndIsSettledOverLoopback) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(parseScenario(R"({"userCoins": 100000, "hundred": {"startMs": 20, "betMs": 300, "dealMs": 20,
        "resultMs": 50, "bots": 2, "pushDialog": {"type": 2, "text": "Closing", "afterMs": 10}}})",
                              scenario, error));
    GameServer server(scenario);
    // Port 0 lets the system pick a free port, and start() returns the one in use.
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // MSG_NOSIGNAL makes a send on a closed connection return an error, which fails the test,
    // where a signal would end the whole process.
    auto sendAll = [fd](const std::string& b) { ASSERT_EQ(::send(fd, b.data(), b.size(), MSG_NOSIGNAL), (ssize_t)b.size()); };
    FrameReader reader;
    // Frames until one of that command (and game command) arrives.
    auto waitFor = [&](uint32_t cmd, int gameCmd, std::string& body) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        Frame f;
        while (std::chrono::steady_clock::now() < end) {
            while (reader.next(f)) {
                if (f.cmdId != cmd) continue;
                if (cmd != 302) {
                    body = f.body;
                    return true;
                }
                tutorial::Pro_GameMsg env;
                if (env.ParseFromString(f.body) && env.gamecmdid() == gameCmd) {
                    body = env.parambytes();
                    return true;
                }
            }
            // The short poll lets the loop look at its five second limit even when nothing
            // arrives.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[16384];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            reader.append(buf, static_cast<size_t>(n));
        }
        return false;
    };
    sendAll(devserver_test::loginFrame(4242));
    sendAll(devserver_test::enterFrame(5, false));
    std::string body;
    ASSERT_TRUE(waitFor(200, 0, body));
    tutorial::Ans_Pro_OnEnterTable entered;
    ASSERT_TRUE(entered.ParseFromString(body));
    EXPECT_EQ(entered.senceid(), 5);
    ASSERT_TRUE(waitFor(302, 1220, body));
    // The dialog is set for 10 ms and the window for 20 ms, so the dialog is awaited first; the
    // other way round, this wait could throw away the window's opening.
    ASSERT_TRUE(waitFor(107, 0, body));
    tutorial::Ans_PushDialogBoxMsg push;
    ASSERT_TRUE(push.ParseFromString(body));
    EXPECT_EQ(push.params(), 2);
    EXPECT_EQ(push.content(), "Closing");
    ASSERT_TRUE(waitFor(302, 1222, body));
    tutorial::Req_HBFPlayerBet bet;
    bet.set_type(3);
    bet.set_bet(500);
    sendAll(devserver_test::gameFrame(1223, bet));
    ASSERT_TRUE(waitFor(302, 1223, body));
    ASSERT_TRUE(waitFor(302, 1226, body));
    tutorial::Ans_HBFResult result;
    ASSERT_TRUE(result.ParseFromString(body));
    // The two bots get no entries of their own: the list holds the banker and this player.
    ASSERT_EQ(result.retlists_size(), 2);
    EXPECT_EQ(result.retlists(1).userid(), 4242);
    ASSERT_TRUE(waitFor(126, 0, body));
    test::Ans_UserInfoChg chg;
    ASSERT_TRUE(chg.ParseFromString(body));
    EXPECT_EQ(chg.coin(), result.retlists(1).coins());
    // The change is the net over the round, counted from the 100000 coins the scenario gives a
    // user.
    EXPECT_EQ(chg.chgcoin(), result.retlists(1).coins() - 100000);
    // Leaving: answered, and the table tells this connection nothing more.
    tutorial::Req_LeaveTable leave;
    leave.set_roomid(5);
    leave.set_tableid(entered.tableid());
    sendAll(devserver_test::frameOf(207, leave));
    ASSERT_TRUE(waitFor(207, 0, body));
    ::close(fd);
}

}  // namespace
}  // namespace devserver
