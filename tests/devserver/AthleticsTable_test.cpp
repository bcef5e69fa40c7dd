// The athletics table driven directly: a recording output stands in for the game server, with its
// own clock, so every hand runs the same and its messages can be read in order.
#include "tools/devserver/AthleticsTable.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <queue>
#include <set>

#include "AthleticsBullFight.pb.h"
#include "Table.pb.h"
#include "tests/devserver/TestLedger.h"

namespace devserver {
namespace {

using google::protobuf::MessageLite;

constexpr int kRoom = 7;  // base 100: take-in 1000 to 10000, raise chips 100 200 500 1000 2000
constexpr int kMe = 42, kOther = 43;
constexpr int kMyConn = 1, kOtherConn = 2;
constexpr int D = 1, C = 2, H = 4, S = 8;
int card(int suit, int point) {
    return rules::makeCard(suit, point);
}

struct Sent {
    int conn;
    uint32_t cmd;
    int gameCmd;  // for 302
    std::string body;
    long at = 0;  // the virtual time it was sent
};

class RecordingOutput : public TableOutput {
public:
    void send(int connId, uint32_t cmd, uint32_t, const MessageLite& msg) override {
        sent.push_back({connId, cmd, 0, msg.SerializePartialAsString(), m_now});
    }
    void sendGame(int connId, int gameCmd, const MessageLite* msg) override {
        sent.push_back({connId, 302, gameCmd, msg ? msg->SerializePartialAsString() : std::string(), m_now});
    }
    // When the connection first heard game command `gameCmd` after `since`, -1 never.
    long firstAt(int conn, int gameCmd, long since = 0) const {
        for (const Sent& s : sent)
            if (s.conn == conn && s.cmd == 302 && s.gameCmd == gameCmd && s.at >= since) return s.at;
        return -1;
    }
    void schedule(int delayMs, std::function<void()> fn) override {
        m_timers.push({m_now + std::max(delayMs, 0), m_seq++, std::move(fn)});
    }
    devserver::Ledger& ledger() override { return records; }
    void handSettled(int userId, int change) override { settled.push_back({userId, change}); }
    int nextDeal() override { return deals++; }
    // The server's record of a player, kept across the player's visits to the table.
    Profile& profile(int userId) {
        Profile& p = profiles[userId];
        p.userId = userId;
        return p;
    }
    int coinsOf(int userId) { return profile(userId).purse.coins(); }

    // Runs the timers one at a time, in order, until `done` holds; false when it does not within
    // `limitMs` of virtual time.
    bool runUntil(const std::function<bool()>& done, int limitMs = 60000) {
        const long end = m_now + limitMs;
        while (!done()) {
            if (m_timers.empty() || m_timers.top().due > end) return false;
            Timer t = m_timers.top();
            m_timers.pop();
            m_now = t.due;
            t.fn();
        }
        return true;
    }
    long now() const { return m_now; }
    // Runs the timers due within the next `ms` milliseconds, in order.
    void run(int ms) {
        const long end = m_now + ms;
        while (!m_timers.empty() && m_timers.top().due <= end) {
            Timer t = m_timers.top();
            m_timers.pop();
            m_now = t.due;
            t.fn();
        }
        m_now = end;
    }

    // The game messages of one command a connection received, parsed.
    template <typename M>
    std::vector<M> game(int conn, int gameCmd) const {
        std::vector<M> out;
        for (const Sent& s : sent)
            if (s.conn == conn && s.cmd == 302 && s.gameCmd == gameCmd) {
                M m;
                EXPECT_TRUE(m.ParseFromString(s.body)) << "game " << gameCmd << " lacks a required field";
                out.push_back(m);
            }
        return out;
    }
    // The game commands a connection received, in order.
    std::vector<int> gameCommands(int conn) const {
        std::vector<int> out;
        for (const Sent& s : sent)
            if (s.conn == conn && s.cmd == 302) out.push_back(s.gameCmd);
        return out;
    }
    int count(int conn, uint32_t cmd) const {
        int n = 0;
        for (const Sent& s : sent) n += s.conn == conn && s.cmd == cmd;
        return n;
    }

    std::vector<Sent> sent;
    std::map<int, Profile> profiles;
    devserver_test::TestLedger records;
    std::vector<std::pair<int, int>> settled;
    int deals = 0;

private:
    struct Timer {
        long due;
        uint64_t seq;
        std::function<void()> fn;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    long m_now = 0;
    uint64_t m_seq = 0;
};

std::string takeRequest(int coins) {
    tutorial::Req_TakeCoins req;
    req.set_takecoins(coins);
    return req.SerializeAsString();
}
std::string actRequest(int code, int value = 0) {
    tutorial::Req_UserAct req;
    req.set_actid(code);
    req.set_actvalue(value);
    return req.SerializeAsString();
}

class AthleticsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scenario.pace = 0.01;
        m_scenario.turnMs = 1000;
        m_scenario.seat = 0;
        m_scenario.bots = 0;
    }
    AthleticsTable& table() {
        if (!m_table) m_table = std::make_unique<AthleticsTable>(*findRoom(kRoom), 1, m_scenario, m_out, 7);
        return *m_table;
    }
    void sit(int userId, int conn, int coins) {
        Profile& record = m_out.profile(userId);
        devserver_test::TestLedger::setCoins(record, coins);
        ASSERT_TRUE(table().join(TablePlayer{userId, "P" + std::to_string(userId), "1", coins, 1, &record}, conn, 9,
                                 106, false));
    }
    void take(int userId, int coins) { table().gameMessage(userId, 1301, takeRequest(coins)); }
    void play(int userId, int code, int value = 0) {
        table().gameMessage(userId, 1302, actRequest(code, value));
    }
    // Runs the table until the next turn notice (after those heard so far) names the player.
    bool runToTurn(int userId) {
        size_t heard = m_out.game<tutorial::Ans_NotifyUserToAct>(kMyConn, 1312).size();
        return m_out.runUntil([&] {
            auto turns = m_out.game<tutorial::Ans_NotifyUserToAct>(kMyConn, 1312);
            for (; heard < turns.size(); ++heard)
                if (turns[heard].userid() == userId) return true;
            return false;
        });
    }
    // Runs the table until the player heard that many results.
    bool runToResults(size_t count) {
        return m_out.runUntil([&] { return m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315).size() >= count; });
    }
    // The last turn notice the connection heard.
    tutorial::Ans_NotifyUserToAct lastTurn(int conn) {
        auto turns = m_out.game<tutorial::Ans_NotifyUserToAct>(conn, 1312);
        return turns.empty() ? tutorial::Ans_NotifyUserToAct() : turns.back();
    }

    Scenario m_scenario;
    RecordingOutput m_out;
    std::unique_ptr<AthleticsTable> m_table;
};

// Buy-in from the player's coins, held within the room's bounds and what the player has; leaving
// gives the take-in back.
TEST_F(AthleticsTableTest, BuyInTakesCoinsWithinTheBoundsAndLeavingGivesThemBack) {
    const struct {
        const char* name;
        int coins;
        int asked;
        int take;  // -1: refused
    } cases[] = {
        {"as asked", 20000, 5000, 5000},
        {"above the room's most", 20000, 50000, 10000},
        {"below the room's least", 20000, 10, 1000},
        {"more than the player has", 3000, 5000, 3000},
        {"less than the room's least in coins", 500, 1000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_table.reset();
        m_out = RecordingOutput();
        sit(kMe, kMyConn, c.coins);
        take(kMe, c.asked);
        auto answers = m_out.game<tutorial::Ans_TakeCoins>(kMyConn, 1301);
        if (c.take < 0) {
            EXPECT_TRUE(answers.empty());
            EXPECT_EQ(m_out.coinsOf(kMe), c.coins) << "a refused buy-in moves nothing";
            continue;
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].userid(), kMe);
        EXPECT_EQ(answers[0].takecoins(), c.take);
        EXPECT_EQ(m_out.coinsOf(kMe), c.coins - c.take);
        EXPECT_EQ(table().takeOf(kMe), c.take);
        table().leave(kMe);
        EXPECT_EQ(m_out.coinsOf(kMe), c.coins) << "the take-in comes back on leaving";
        EXPECT_FALSE(table().hasUser(kMe));
    }
}

// The side-pot scenario: three all-ins of different sizes and a bot that follows make a main pot and
// two side pots; each goes to its best hand and the coins add up.
TEST_F(AthleticsTableTest, ThreeAllInsOfDifferentSizesMakeTwoSidePotsPaidToTheirWinners) {
    m_scenario.bots = 3;
    m_scenario.botSeats = {1, 2, 3};
    m_scenario.botTakes = {2000, 3000, 5000};
    m_scenario.botActions = {{"allin"}, {"allin"}, {"follow"}};
    FixedDeal deal;
    deal.ownHand = {card(S, 13), card(H, 13), card(C, 13), card(D, 13), card(S, 2)};     // four of a kind
    deal.botHands = {{card(S, 1), card(H, 3), card(C, 5), card(D, 8), card(S, 12)},      // no bull
                     {card(S, 10), card(H, 11), card(C, 12), card(D, 10), card(H, 10)},  // bull-bull
                     {card(S, 3), card(H, 7), card(C, 11), card(D, 5), card(S, 6)}};     // bull 1
    m_scenario.deals = {deal};
    sit(kMe, kMyConn, 20000);
    take(kMe, 1000);
    ASSERT_TRUE(runToTurn(kMe));
    // Turns from the seat after the banker (seat 0, the first hand's): the bots, then the player.
    ASSERT_EQ(lastTurn(kMyConn).userid(), kMe);
    EXPECT_EQ(lastTurn(kMyConn).actid(), 2900) << "what the player must put in to follow";
    play(kMe, kActAllIn);
    ASSERT_TRUE(m_out.runUntil([&] { return !m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315).empty(); }))
        << "the pots and the result, not yet the next hand";

    auto pots = m_out.game<tutorial::Ans_NotifyPot>(kMyConn, 1316);
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(std::vector<int>(pots[0].potarr().begin(), pots[0].potarr().end()),
              (std::vector<int>{4000, 3000, 2000}));
    auto results = m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315);
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0];
    const int bot0 = 5000000 + kRoom * 100 + 10, bot1 = bot0 + 1, bot2 = bot0 + 2;
    ASSERT_EQ(r.pileretarr_size(), 3);
    const std::vector<std::vector<int>> winners = {{kMe}, {bot1}, {bot1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r.pileretarr(k).pilecoins(), pots[0].potarr(k));
        EXPECT_EQ(std::vector<int>(r.pileretarr(k).useridarr().begin(), r.pileretarr(k).useridarr().end()),
                  winners[static_cast<size_t>(k)]);
    }
    std::map<int, int> change;
    for (const auto& e : r.retarr()) change[e.userid()] = e.incrcoins();
    EXPECT_EQ(change, (std::map<int, int>{{kMe, 3000}, {bot0, -2000}, {bot1, 2000}, {bot2, -3000}}));
    EXPECT_EQ(r.pockerarr_size(), 4) << "every hand still in is shown";
    EXPECT_EQ(table().takeOf(kMe), 4000);
    EXPECT_EQ(m_out.settled, (std::vector<std::pair<int, int>>{{kMe, -20}})) << "the room's ticket";
    table().leave(kMe);
    EXPECT_EQ(m_out.coinsOf(kMe), 20000 - 1000 - 20 + 4000);

    // What the player heard, in order (turn notices and actions between the deal and the pots).
    std::vector<int> order = m_out.gameCommands(kMyConn);
    std::vector<int> firsts;
    for (int cmd : order)
        if (firsts.empty() || firsts.back() != cmd) firsts.push_back(cmd);
    // The last: the bot that lost its whole take-in buys in again.
    EXPECT_EQ(firsts, (std::vector<int>{1310, 1301, 1311, 1314, 1312, 1313, 1312, 1313, 1312, 1313, 1312,
                                        1313, 1316, 1315, 1301}));
    EXPECT_EQ(m_out.count(kMyConn, 300), 1) << "the hand start";
}

// One hand against a second player: watch, a raise that is no chip, a raise, a follow, and the last
// player left wins when the other drops.
TEST_F(AthleticsTableTest, WatchRaiseFollowAndDropInTurns) {
    sit(kMe, kMyConn, 20000);
    sit(kOther, kOtherConn, 20000);
    take(kMe, 5000);
    take(kOther, 5000);
    ASSERT_TRUE(runToTurn(kOther));
    // Seat 0 is the banker: the other player (seat 1) opens.
    ASSERT_EQ(lastTurn(kMyConn).userid(), kOther);
    table().gameMessage(kOther, 1303, "");
    auto seen = m_out.game<tutorial::Ans_WatchCard>(kOtherConn, 1303);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pockerarr().pockers_size(), 2) << "the two hidden cards";
    EXPECT_TRUE(m_out.game<tutorial::Ans_WatchCard>(kMyConn, 1303).empty()) << "only to the watcher";
    auto acts = m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].actid(), kActWatch);
    EXPECT_EQ(acts[0].watchbet(), 100) << "watching costs one ante";
    EXPECT_EQ(lastTurn(kMyConn).userid(), kOther) << "watching is no action: the turn goes on";
    const size_t turns = m_out.game<tutorial::Ans_NotifyUserToAct>(kMyConn, 1312).size();

    play(kOther, kActRaise, 300);  // not one of the room's chips
    EXPECT_EQ(m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313).size(), 1u);
    EXPECT_EQ(m_out.game<tutorial::Ans_NotifyUserToAct>(kMyConn, 1312).size(), turns + 1) << "asked again";
    play(kMe, kActFollow);  // out of turn
    EXPECT_EQ(m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313).size(), 1u);

    play(kOther, kActRaise, 500);
    acts = m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313);
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[1].actid(), kActRaise);
    EXPECT_EQ(acts[1].actvalue(), 500);
    EXPECT_EQ(acts[1].betnum(), 600);
    EXPECT_EQ(lastTurn(kMyConn).userid(), kMe);
    EXPECT_EQ(lastTurn(kMyConn).actid(), 500);
    // A buy-in during a hand the player plays in is made when the hand is over.
    take(kMe, 8000);
    EXPECT_EQ(m_out.game<tutorial::Ans_TakeCoins>(kMyConn, 1301).size(), 2u) << "none yet";
    play(kMe, kActFollow);
    acts = m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313);
    ASSERT_EQ(acts.size(), 3u);
    EXPECT_EQ(acts[2].actvalue(), 500);
    EXPECT_EQ(acts[2].betnum(), 600);
    ASSERT_TRUE(runToResults(1));
    auto results = m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315);
    ASSERT_EQ(results.size(), 1u) << "both matched: the betting is over";
    const auto& r = results[0];
    ASSERT_EQ(r.pileretarr_size(), 1);
    EXPECT_EQ(r.pileretarr(0).pilecoins(), 1300) << "both bets and the watch stake";
    const bool iWon = r.pileretarr(0).useridarr(0) == kMe;
    EXPECT_EQ(table().takeOf(kOther), 5000 - 600 - 100 + (iWon ? 0 : 1300));
    auto taken = m_out.game<tutorial::Ans_TakeCoins>(kMyConn, 1301);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2].userid(), kMe);
    EXPECT_EQ(taken[2].takecoins(), 8000);
    EXPECT_EQ(table().takeOf(kMe), 8000);
    const int myTakeAfterTheHand = 5000 - 600 + (iWon ? 1300 : 0);
    EXPECT_EQ(m_out.coinsOf(kMe), 15000 - 20 - (8000 - myTakeAfterTheHand)) << "the ticket, then the top-up";

    // The next hand: the banker moves on, so the player opens; he drops and the other takes the antes.
    ASSERT_TRUE(runToTurn(kMe));
    ASSERT_EQ(m_out.game<tutorial::Ans_ABFStartGame>(kMyConn, 1311).size(), 2u);
    ASSERT_EQ(lastTurn(kMyConn).userid(), kMe);
    const int before = table().takeOf(kOther);
    play(kMe, kActDrop);
    ASSERT_TRUE(runToResults(2));
    results = m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].pockerarr_size(), 1) << "a dropped hand is not shown";
    EXPECT_EQ(table().takeOf(kOther), before + 200) << "his ante back and mine";
}

// Raises are bounded: after the hand's raises a raise only follows. A player who lets his turn time
// out follows when there is nothing to put in and drops otherwise.
TEST_F(AthleticsTableTest, RaisesAreBoundedAndATimedOutTurnIsPlayedForThePlayer) {
    m_scenario.bots = 1;
    m_scenario.botSeats = {1};
    m_scenario.botActions = {{"raise", "raise", "raise", "raise"}};
    sit(kMe, kMyConn, 20000);
    take(kMe, 5000);
    ASSERT_TRUE(runToTurn(kMe));
    // The bot opens (seat 0 is the banker); we raise in turn until the hand's raises are made.
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(lastTurn(kMyConn).userid(), kMe) << k;
        play(kMe, kActRaise, 100);
        ASSERT_TRUE(k == 0 ? runToTurn(kMe) : runToResults(1));
    }
    auto acts = m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313);
    std::vector<int> codes;
    for (const auto& a : acts) codes.push_back(a.actid());
    EXPECT_EQ(codes, (std::vector<int>{kActRaise, kActRaise, kActRaise, kActRaise, kActFollow}))
        << "the bot's third raise is over the bound and follows";
    ASSERT_EQ(acts.size(), 5u);
    EXPECT_EQ(acts[4].betnum(), 500);
    EXPECT_EQ(acts[3].betnum(), 500);
    ASSERT_EQ(m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315).size(), 1u);

    // The next hand the banker is the bot and I open with nothing to put in: my time runs out and I
    // follow; the bot raises and my time runs out again: I drop.
    ASSERT_TRUE(runToTurn(kMe));
    ASSERT_EQ(m_out.game<tutorial::Ans_ABFStartGame>(kMyConn, 1311).size(), 2u);
    ASSERT_EQ(lastTurn(kMyConn).userid(), kMe);
    ASSERT_EQ(lastTurn(kMyConn).actid(), 0);
    m_out.run(500);
    EXPECT_EQ(m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313).size(), 5u) << "not before its time";
    m_out.run(1000);
    EXPECT_EQ(lastTurn(kMyConn).actid(), 100);
    m_out.run(1000);
    ASSERT_TRUE(runToResults(2));
    acts = m_out.game<tutorial::Ans_UserActNotify>(kMyConn, 1313);
    codes.clear();
    for (size_t k = 5; k < acts.size() && k < 8; ++k) codes.push_back(acts[k].actid());
    EXPECT_EQ(codes, (std::vector<int>{kActFollow, kActRaise, kActDrop}));
    EXPECT_GE(m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315).size(), 2u);
}

// A player who joins during a hand hears it as it stands and plays from the next one; a player who
// leaves during a hand drops at once and gets his take-in back when it is over.
TEST_F(AthleticsTableTest, JoiningAndLeavingDuringAHand) {
    m_scenario.bots = 1;
    m_scenario.botSeats = {2};
    m_scenario.botActions = {{"raise"}};
    m_scenario.seat = -1;
    sit(kMe, kMyConn, 20000);
    take(kMe, 5000);
    ASSERT_TRUE(runToTurn(kMe));
    // I am the first hand's banker (seat 0): the bot (seat 2) opened with a raise of 100; my turn.
    ASSERT_EQ(lastTurn(kMyConn).userid(), kMe);
    sit(kOther, kOtherConn, 20000);
    auto state = m_out.game<tutorial::Ans_ABFOnEnterGame>(kOtherConn, 1310);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].tablestatus(), 1);
    EXPECT_EQ(state[0].curspeak(), 0) << "my turn";
    ASSERT_EQ(state[0].infolist_size(), 3);
    std::map<int, const tutorial::Ans_ABFSeatInfo*> bySeat;
    for (const auto& e : state[0].infolist()) bySeat[e.seatid()] = &e;
    EXPECT_EQ(bySeat[0]->pockers_size(), 3) << "three cards face up";
    EXPECT_EQ(bySeat[0]->takecoins(), 5000);
    EXPECT_EQ(bySeat[0]->bet(), 100);
    EXPECT_EQ(bySeat[2]->bet(), 200);
    EXPECT_EQ(bySeat[1]->userid(), kOther);
    EXPECT_EQ(bySeat[1]->pockers_size(), 0) << "the newcomer is not in the hand";
    take(kOther, 2000);
    EXPECT_EQ(m_out.coinsOf(kOther), 18000) << "a newcomer buys in at once";

    table().leave(kMe);
    auto acts = m_out.game<tutorial::Ans_UserActNotify>(kOtherConn, 1313);
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.back().userid(), kMe);
    EXPECT_EQ(acts.back().actid(), kActDrop);
    EXPECT_EQ(m_out.coinsOf(kMe), 15000) << "the take-in stays at the table until the hand is over";
    ASSERT_TRUE(m_out.runUntil([&] { return !m_out.game<tutorial::Ans_ABFGameResult>(kOtherConn, 1315).empty(); }));
    EXPECT_EQ(m_out.game<tutorial::Ans_ABFGameResult>(kOtherConn, 1315).size(), 1u);
    EXPECT_EQ(m_out.coinsOf(kMe), 15000 - 20 + 4900) << "back, less the lost ante; the ticket paid";
    EXPECT_FALSE(table().hasUser(kMe));

    ASSERT_TRUE(m_out.runUntil([&] { return !m_out.game<tutorial::Ans_ABFStartGame>(kOtherConn, 1311).empty(); }));
    auto starts = m_out.game<tutorial::Ans_ABFStartGame>(kOtherConn, 1311);
    ASSERT_EQ(starts.size(), 1u) << "the newcomer's first hand";
    EXPECT_EQ(starts[0].playlist_size(), 2);
}

// With the scenario's "hands" the table plays that many hands and then holds its players seated
// between hands, however long they stay; leaving then is leaving between hands (the take-in back).
TEST_F(AthleticsTableTest, AGivenCountOfHandsIsPlayedAndThenTheTableHoldsStill) {
    for (int hands : {1, 2}) {
        SCOPED_TRACE(hands);
        m_table.reset();
        m_out = RecordingOutput();
        m_scenario.hands = hands;
        m_scenario.bots = 1;
        m_scenario.botSeats = {1};
        sit(kMe, kMyConn, 20000);
        take(kMe, 5000);
        ASSERT_TRUE(runToResults(static_cast<size_t>(hands)));
        m_out.run(120000);
        EXPECT_EQ(m_out.game<tutorial::Ans_ABFStartGame>(kMyConn, 1311).size(), static_cast<size_t>(hands));
        EXPECT_EQ(m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315).size(), static_cast<size_t>(hands));
        const int take = table().takeOf(kMe);
        const int coins = m_out.coinsOf(kMe);
        table().leave(kMe);
        EXPECT_FALSE(table().hasUser(kMe)) << "no hand on: the seat is freed at once";
        EXPECT_EQ(m_out.coinsOf(kMe), coins + take);
    }
    // Without it the table goes on dealing.
    m_table.reset();
    m_out = RecordingOutput();
    m_scenario.hands = 0;
    sit(kMe, kMyConn, 20000);
    take(kMe, 5000);
    ASSERT_TRUE(m_out.runUntil([&] { return m_out.game<tutorial::Ans_ABFStartGame>(kMyConn, 1311).size() == 3; }));
}

// The pace scales the bots' thinking and the table's pauses, not the client's animations: at any
// pace the first turn comes after the deal's animation (0.15 s a card), the next hand after the
// result's (the hands opened, the winners announced, the scores), and a faster pace only shortens
// the table's own pauses.
TEST_F(AthleticsTableTest, ThePaceNeverCutsTheClientsAnimationsShort) {
    EXPECT_EQ(resultSequenceMs({3, 12}, 1), 2000 + 3000 + 1000 + 1500 + 2500) << "a sorted special hand takes 3 s";
    EXPECT_EQ(resultSequenceMs({}, 0), 3500);
    long handAtPaceOne = 0;
    for (double pace : {1.0, 0.2, 0.01, 0.0}) {
        SCOPED_TRACE(pace);
        m_table.reset();
        m_out = RecordingOutput();
        m_scenario.pace = pace;
        m_scenario.bots = 3;
        m_scenario.botSeats = {1, 2, 3};
        m_scenario.botActions = {{"follow"}, {"follow"}, {"follow"}};
        m_scenario.turnMs = 100000;
        sit(kMe, kMyConn, 20000);
        take(kMe, 1000);
        ASSERT_TRUE(runToTurn(kMe));
        const long dealt = m_out.firstAt(kMyConn, 1314);
        ASSERT_GE(dealt, 0);
        EXPECT_GE(m_out.firstAt(kMyConn, 1312, dealt), dealt + 150 * 5 * 4) << "four hands of five cards dealt";
        play(kMe, kActFollow);
        ASSERT_TRUE(runToResults(1));
        const long result = m_out.firstAt(kMyConn, 1315);
        const auto r = m_out.game<tutorial::Ans_ABFGameResult>(kMyConn, 1315)[0];
        std::vector<int> opened;
        for (const auto& hand : r.pockerarr()) opened.push_back(hand.cardtype());
        std::set<int> winners;
        for (const auto& pile : r.pileretarr()) winners.insert(pile.useridarr().begin(), pile.useridarr().end());
        ASSERT_TRUE(m_out.runUntil([&] { return m_out.game<tutorial::Ans_ABFStartGame>(kMyConn, 1311).size() == 2; }));
        const long next = m_out.firstAt(kMyConn, 1311, result);
        EXPECT_GE(next - result, resultSequenceMs(opened, static_cast<int>(winners.size())))
            << "the next hand's antes wait for the result's animation";
        if (pace == 1.0) handAtPaceOne = next;
        else EXPECT_LT(next, handAtPaceOne) << "a faster pace shortens the table's own pauses";
    }
}

}  // namespace
}  // namespace devserver
