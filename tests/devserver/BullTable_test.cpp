// One bullfight table on a clock of the test's own (a recording server stands in for the game
// server): the table state a player finds on entering mid-hand, the seat taken back after leaving,
// and the settlement of a whole hand on the server's coins in both modes.
#include "tools/devserver/BullTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BullFight.pb.h"
#include "GamblingPartyTask.pb.h"
#include "Game.pb.h"
#include "Table.pb.h"
#include "tests/devserver/TestLedger.h"
#include "tests/devserver/VirtualTimers.h"
#include "tools/devserver/CardRules.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// Records what the table sends and runs its timers in virtual time.
class RecordingServer : public TableOutput {
public:
    struct Sent {
        int connId;
        uint32_t cmd;
        int gameCmd;
        std::string body;
    };

    void send(int connId, uint32_t cmd, uint32_t, const google::protobuf::MessageLite& msg) override {
        sent.push_back({connId, cmd, 0, msg.SerializePartialAsString()});
    }
    void sendGame(int connId, int gameCmd, const google::protobuf::MessageLite* msg) override {
        sent.push_back({connId, 302, gameCmd, msg ? msg->SerializePartialAsString() : std::string()});
    }
    void schedule(int delayMs, std::function<void()> fn) override { m_timers.add(delayMs, std::move(fn)); }
    devserver::Ledger& ledger() override { return records; }
    void handSettled(int userId, int change) override {
        settled.push_back({userId, change, chest ? chest->purse.coins() : 0});
        if (chest) records.changeCoins(*chest, chestCoins, "a reward");  // the server's own, as the play-count task's
    }
    void handStep(int userId, HandStep step) override { steps.push_back({userId, step}); }
    int nextDeal() override { return m_deals++; }

    // Runs the due timers in order until `done` holds or `limitMs` of virtual time have passed.
    bool runUntil(const std::function<bool()>& done, int64_t limitMs = 120000) {
        const int64_t end = m_timers.now() + limitMs;
        while (!done())
            if (!m_timers.runNext(end)) return false;
        return true;
    }
    // Whether game command `gameCmd` (or outer command `cmd` when gameCmd is 0) went to the connection.
    bool got(int connId, int gameCmd, uint32_t cmd = 302) const { return last(connId, gameCmd, cmd) != nullptr; }
    const Sent* last(int connId, int gameCmd, uint32_t cmd = 302) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->connId == connId && it->cmd == cmd && it->gameCmd == gameCmd) return &*it;
        return nullptr;
    }

    struct Step {
        int userId;
        HandStep step;
    };
    struct Settled {
        int userId;
        int change;
        int coinsNow;
    };
    std::vector<Sent> sent;
    std::vector<Step> steps;
    std::vector<Settled> settled;
    Profile* chest = nullptr;
    int chestCoins = 0;
    devserver_test::TestLedger records;

private:
    devserver_test::VirtualTimers m_timers;
    int m_deals = 0;
};

constexpr int kPlayer = 42;
constexpr int kConn = 7;

std::vector<int> cards(std::initializer_list<int> c) { return c; }

class BullTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scenario.seat = 2;
        m_scenario.bots = 3;
        m_scenario.botSeats = {0, 3, 4};
        m_scenario.botSnatch = {1, 0, 0};
        m_scenario.botBets = {5, 10, 7};
        FixedDeal d;
        d.ownHand = cards({0x8A, 0x4B, 0x2C, 0x1D, 0x4A});                      // bull-bull
        d.botHands = {cards({0x41, 0x12, 0x23, 0x44, 0x8D}),                    // no bull
                      cards({0x81, 0x49, 0x2A, 0x14, 0x85}),                    // bull 9
                      cards({0x22, 0x83, 0x15, 0x26, 0x47})};                   // bull 3
        m_scenario.deals = {d, d};
    }
    // A new table of that room, on a new server clock (the old table's timers go with it).
    BullTable& table(int sceneId) {
        m_table.reset();
        m_server = RecordingServer();
        m_profiles.clear();
        devserver_test::TestLedger::setCoins(profile(kPlayer), 20000);
        m_table = std::make_unique<BullTable>(*findRoom(sceneId), 1, m_scenario, m_server, 5);
        return *m_table;
    }
    // The server's record of a player, kept across the player's visits to the table.
    Profile& profile(int userId) {
        Profile& p = m_profiles[userId];
        p.userId = userId;
        return p;
    }
    TablePlayer player(int userId = kPlayer) { return {userId, "Tester", "3", 0, 1, &profile(userId)}; }
    tutorial::DN_Ans_OnEnterGame enterState() const {
        tutorial::DN_Ans_OnEnterGame state;
        const RecordingServer::Sent* s = m_server.last(kConn, 1210);
        EXPECT_TRUE(s && state.ParseFromString(s->body));
        return state;
    }

    Scenario m_scenario;
    RecordingServer m_server;
    std::map<int, Profile> m_profiles;
    std::unique_ptr<BullTable> m_table;
};

// The seat statuses a player finds on entering while the bots play, by the moment of entering.
TEST_F(BullTableTest, EnteringMidHandFindsEachSeatByTheTableStatus) {
    constexpr int kMissing = -1;
    const struct {
        int room;
        int after;
        int tableStatus;
        int status[3];  // bot seats 0, 3 and 4
        bool shownCards[3];
        bool banker;
    } cases[] = {
        {1, 1212, 2, {3, 3, 3}, {}, false},
        {1, 1213, 2, {4, 3, 3}, {}, false},
        {1, 1214, 3, {4, 5, 5}, {}, true},  // the only snatcher is the banker
        {1, 1215, 3, {4, 6, 5}, {}, true},
        {1, 1216, 4, {7, 7, 7}, {}, true},
        {1, 1218, 4, {8, 7, 7}, {true, false, false}, true},
        {3, 1214, 3, {5, 5, 5}, {}, false},  // world war: no snatch, everyone bets
        {3, 1218, 4, {7, 7, 7}, {}, false},  // a world-war hand shown stays hidden
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "room " << k.room << " after " << k.after);
        m_scenario.enterAfter = k.after;
        BullTable& t = table(k.room);
        ASSERT_TRUE(t.join(player(), kConn, 0, 106, false));
        const tutorial::DN_Ans_OnEnterGame state = enterState();
        EXPECT_EQ(state.tablestatus(), k.tableStatus);
        EXPECT_EQ(state.bankeruserid() != kMissing, k.banker);
        std::map<int, const tutorial::DN_Ans_SeatInfo*> bySeat;
        for (const auto& s : state.infolist()) bySeat[s.seatid()] = &s;
        ASSERT_EQ(bySeat.size(), 4u);
        EXPECT_EQ(bySeat[2]->status(), 1) << "the newcomer takes part from the next hand";
        EXPECT_EQ(bySeat[2]->pockers_size(), 0);
        const int botSeat[3] = {0, 3, 4};
        for (int b = 0; b < 3; ++b) {
            const tutorial::DN_Ans_SeatInfo& s = *bySeat[botSeat[b]];
            EXPECT_EQ(s.status(), k.status[b]) << "seat " << botSeat[b];
            if (s.status() == 6) {
                EXPECT_EQ(s.bet(), m_scenario.botBets[static_cast<size_t>(b)]);
            }
            if (s.status() < 7) {
                EXPECT_EQ(s.pockers_size(), 0);
                continue;
            }
            ASSERT_EQ(s.pockers_size(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(s.pockers(i) != 0, k.shownCards[b]) << "seat " << botSeat[b] << " card " << i;
        }
        EXPECT_TRUE(m_server.got(kConn, 0, 123)) << "the table's card-pattern task follows the state";
        // Nothing of the bots' hand before the player sat down reached the player.
        for (const auto& s : m_server.sent) EXPECT_NE(s.cmd, 300u);

        // The hand plays on to its result without the player; the next one waits for the player.
        ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kConn, 1219); }));
        tutorial::DN_Ans_GameResult result;
        ASSERT_TRUE(result.ParseFromString(m_server.last(kConn, 1219)->body));
        EXPECT_EQ(result.retlists_size(), 3);
        for (const auto& r : result.retlists()) EXPECT_NE(r.userid(), kPlayer);
        // Once per player: entering again finds the table as it is.
        t.leave(kPlayer);
        ASSERT_TRUE(t.join(player(), kConn, 0, 106, false));
        EXPECT_EQ(enterState().tablestatus(), 1);
        t.ready(kPlayer);
        EXPECT_TRUE(m_server.runUntil([&] { return m_server.got(kConn, 0, 300); }));
    }
}

// With "enterAfterAt" 2 the hand among the bots is found at the second table the player sits at (the
// one a change of table takes him to), not at the first.
TEST_F(BullTableTest, TheHandIsFoundAtTheSittingTheScenarioNames) {
    m_scenario.enterAfter = 1214;
    m_scenario.enterAfterAt = 2;
    BullTable& first = table(1);
    ASSERT_TRUE(first.join(player(), kConn, 0, 106, false));
    EXPECT_EQ(enterState().tablestatus(), 1);
    first.leave(kPlayer);
    BullTable second(*findRoom(1), 2, m_scenario, m_server, 7);
    ASSERT_TRUE(second.join(player(), kConn, 0, 106, false));
    EXPECT_EQ(enterState().tablestatus(), 3);
    second.leave(kPlayer);
}

// A player who leaves during the hand and enters again before it ends finds the own seat as it
// stands: the own cards, the snatch or multiple still to choose.
TEST_F(BullTableTest, APlayerBackDuringTheHandTakesTheSeatBackWithTheOwnCards) {
    m_scenario.answerMs = 20000;
    BullTable& t = table(1);
    // A second player watches what the table sends while the first is away.
    constexpr int kWatcherConn = 9;
    devserver_test::TestLedger::setCoins(profile(43), 20000);
    ASSERT_TRUE(t.join(player(), kConn, 0, 106, true));
    ASSERT_TRUE(t.join(player(43), kWatcherConn, 0, 106, true));
    ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kConn, 1212); }));
    t.leave(kPlayer);
    EXPECT_TRUE(t.holdsSeatOf(kPlayer));
    // The leaver declined the snatch at once; the deal comes while the player is away.
    ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kWatcherConn, 1216); }));
    m_server.sent.clear();
    ASSERT_TRUE(t.join(player(), kConn + 1, 0, 106, false));
    EXPECT_FALSE(t.holdsSeatOf(kPlayer));
    tutorial::DN_Ans_OnEnterGame state;
    const RecordingServer::Sent* s = m_server.last(kConn + 1, 1210);
    ASSERT_TRUE(s && state.ParseFromString(s->body));
    EXPECT_EQ(state.tablestatus(), 4);
    std::vector<int> own;
    for (const auto& seat : state.infolist()) {
        if (seat.userid() == 43) {
            EXPECT_EQ(seat.pockers(0), 0) << "another player's cards stay face down";
        }
        if (seat.userid() != kPlayer) continue;
        EXPECT_EQ(seat.seatid(), 2) << "the same seat";
        EXPECT_EQ(seat.status(), 7) << "cards dealt, not shown yet";
        own.assign(seat.pockers().begin(), seat.pockers().end());
    }
    ASSERT_EQ(own.size(), 5u);
    // The player shows the cards it was dealt; the hand is settled on the player's coins.
    t.gameMessage(kPlayer, 1205, std::string());
    const RecordingServer::Sent* cut = m_server.last(kConn + 1, 1218);
    ASSERT_TRUE(cut);
    tutorial::DN_Ans_PlayerCutCard shown;
    ASSERT_TRUE(shown.ParseFromString(cut->body));
    EXPECT_EQ(shown.userid(), kPlayer);
    std::vector<int> shownCards(shown.pockers().begin(), shown.pockers().end());
    std::sort(own.begin(), own.end());
    std::sort(shownCards.begin(), shownCards.end());
    EXPECT_EQ(own, shownCards);
    ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kConn + 1, 1219); }));
    EXPECT_NE(profile(kPlayer).purse.coins(), 20000);
}

// A whole hand with fixed cards in each mode: the result is the rules' settlement, the room's fee is
// taken at the start, the card-pattern task pays the bull-bull, and coins the player won or spent
// elsewhere during the hand are kept.
TEST_F(BullTableTest, AHandSettlesOnTheServersCoinsInBothModes) {
    for (int room : {1, 3}) {
        SCOPED_TRACE(room);
        m_scenario.answerMs = 500;
        BullTable& t = table(room);
        m_server.chest = &profile(kPlayer);
        m_server.chestCoins = 500;
        const Room& r = *findRoom(room);
        ASSERT_TRUE(t.join(player(), kConn, 0, 106, true));
        ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kConn, 0, 300); }));
        EXPECT_EQ(profile(kPlayer).purse.coins(), 20000 - r.ticket) << "the fee is taken at the start";
        m_server.records.changeCoins(profile(kPlayer), 300, "a slot win");  // meanwhile
        ASSERT_TRUE(m_server.runUntil([&] { return m_server.got(kConn, 1219); }));

        // The same hands by the rules; seats 0, 2, 3, 4 in seat order, the player's multiple 1.
        const FixedDeal& d = m_scenario.deals[0];
        auto hand = [](const std::vector<int>& c) {
            rules::Hand h{};
            std::copy(c.begin(), c.end(), h.begin());
            return h;
        };
        const int left = 20000 - r.ticket + 300;
        std::vector<rules::SettleSeat> seats = {{hand(d.botHands[0]), 5, 500000 - r.ticket},
                                                {hand(d.ownHand), 1, left},
                                                {hand(d.botHands[1]), 10, 500000 - r.ticket},
                                                {hand(d.botHands[2]), 7, 500000 - r.ticket}};
        // Snatch mode: bot 0 alone snatched and is the banker.
        std::vector<int> want = room == 1 ? rules::settleSnatch(seats, 0, r.base) : rules::settleWorldWar(seats, r.base);
        tutorial::DN_Ans_GameResult result;
        ASSERT_TRUE(result.ParseFromString(m_server.last(kConn, 1219)->body));
        ASSERT_EQ(result.retlists_size(), 4);
        int own = 0;
        for (const auto& e : result.retlists())
            if (e.userid() == kPlayer) own = e.win();
        EXPECT_EQ(own, want[1]);
        const bool task = rules::handType(hand(d.ownHand)) >= rules::kBullBull && own > 0;
        EXPECT_EQ(m_server.got(kConn, 0, 124), task);
        const int reward = task ? 1000 : 0;
        ASSERT_EQ(m_server.settled.size(), 1u);
        EXPECT_EQ(m_server.settled[0].userId, kPlayer);
        EXPECT_EQ(m_server.settled[0].change, own + reward - r.ticket) << "what the hand changed, not the slot's win";
        EXPECT_EQ(m_server.settled[0].coinsNow, left + own + reward);
        // The table tells the coins after the server's own reward.
        const RecordingServer::Sent* update = nullptr;
        for (const auto& sent : m_server.sent) {
            tutorial::Ans_Pro_TablePlayerInfoChange note;
            if (sent.connId == kConn && sent.cmd == 211 && note.ParseFromString(sent.body) && note.userid() == kPlayer)
                update = &sent;
        }
        ASSERT_TRUE(update);
        tutorial::Ans_Pro_TablePlayerInfoChange note;
        ASSERT_TRUE(note.ParseFromString(update->body));
        tutorial::Ans_TablePlayerInfo info;
        ASSERT_TRUE(info.ParsePartialFromString(note.infos()));
        EXPECT_EQ(info.coin(), profile(kPlayer).purse.coins());
        EXPECT_EQ(info.coin(), left + own + reward + 500);
    }
}

}  // namespace
}  // namespace devserver
