// The athletics table scene against a broken or hostile server, fed through the real game logic: the
// largest amounts at every seat (antes, raises and pots of 2^31 - 1) draw a bounded number of chips
// within a frame's budget; a take-in at the top of the range plus a win stays at the top instead of
// wrapping round, and a negative coin count the server sends stays as sent; a hand is known from its
// start (seen at this table, also when returning to it) until its result, so a result for a hand
// entered mid-way or never seen, and a repeated result, are dropped; a result entry is drawn at the
// seat its user holds, and one for a user not at the table is skipped. After each, the next hand plays
// as usual.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "tests/classes/gamelayer/FrameProbe.h"
#include "tests/classes/gamelayer/athletics/JJSceneTest.h"

namespace {

using namespace jjscenetest;

const std::vector<int> kOthers{8, 9, 10, 11, 12};

class JJHostileServerTest : public JJGameLayerTest {
protected:
    // Every message through the probe, so the frames that hand it over are timed too.
    void send(int cmd, const std::string& body) { m_probe.deliver(m_logic, cmd, body); }
    // The local player on seat 0 and five others on seats 1-5.
    void seatSix() {
        std::vector<PlayerInfo> players{player(kOwnUserId, 0)};
        for (size_t i = 0; i < kOthers.size(); ++i) players.push_back(player(kOthers[i], static_cast<int>(i) + 1));
        seat(players);
    }
    static void addSeat(google::protobuf::RepeatedPtrField<tutorial::Ans_ABFSeatInfo>* list, int user, int seat,
                        int take, int bet, int watch = 0) {
        tutorial::Ans_ABFSeatInfo* s = list->Add();
        s->set_userid(user);
        s->set_seatid(seat);
        s->set_takecoins(take);
        s->set_bet(bet);
        s->set_watchbet(watch);
        s->set_status(1);
    }
    // The hand start (300) and the antes (1311), each seat bringing `take` and putting `bet`.
    void startHand(int take, int bet, bool allSix = true) {
        send(300, std::string());
        tutorial::Ans_ABFStartGame antes;
        antes.set_bankeruserid(kOwnUserId);
        addSeat(antes.mutable_playlist(), kOwnUserId, 0, take, bet);
        if (allSix)
            for (size_t i = 0; i < kOthers.size(); ++i)
                addSeat(antes.mutable_playlist(), kOthers[i], static_cast<int>(i) + 1, take, bet);
        send(1311, antes.SerializeAsString());
    }
    void action(int user, int act, int value, int bet, int watch = 0) {
        tutorial::Ans_UserActNotify m;
        m.set_userid(user);
        m.set_actid(act);
        m.set_actvalue(value);
        m.set_betnum(bet);
        m.set_watchbet(watch);
        send(1313, m.SerializeAsString());
    }
    void pots(const std::vector<int>& amounts) {
        tutorial::Ans_NotifyPot m;
        for (int a : amounts) m.add_potarr(a);
        send(1316, m.SerializeAsString());
    }
    // A result with one pot for `winner`; each user's change of coins.
    static std::string result(int winner, const std::vector<std::pair<int, int>>& changes) {
        std::vector<int> users, amounts;
        for (const auto& c : changes) {
            users.push_back(c.first);
            amounts.push_back(c.second);
        }
        return JJGameLayerTest::result({{winner}}, users, amounts);
    }
    // Plays a result to its end (the reset); false when it never started.
    bool playResult(const std::string& body) {
        engine::test::clearLog();
        send(1315, body);
        m_probe.frames(1);
        if (!m_layer->actionBusy()) return false;
        for (int i = 0; i < 60 * 20 && m_layer->actionBusy(); ++i) m_probe.frames(1);
        return !m_layer->actionBusy();
    }
    UserHeadItem* ownHead() const {
        UserInfoLayer* seats = m_layer->userInfoLayer();
        return seats ? seats->getHeadByUserid(kOwnUserId) : nullptr;
    }
    std::string ownTakeText() const {
        UserHeadItem* head = ownHead();
        return head && head->m_pLabBobo ? head->m_pLabBobo->getString() : "<none>";
    }
    bool ownScoreShown() const {
        DN_ScoreChange* scores = dynamic_cast<DN_ScoreChange*>(node("m_pScoreChange"));
        engine::Label* own = scores ? scores->getScoreChangeItem(0) : nullptr;
        return own && own->isVisible();
    }
    size_t chipsOnTable() const {
        size_t n = m_layer->betChips().size();
        for (int k = 0; k < kJJMaxPools; ++k) n += m_layer->poolChips(k).size();
        return n;
    }
    // The next hand plays as usual: antes of 35 draw two chips and the total shows 35 per seat.
    void nextHandPlays() {
        startHand(1000, 35, false);
        EXPECT_EQ(m_layer->betChips().size(), 2u);  // 20 + 10
        EXPECT_EQ(m_layer->tableTotal(), 35);
        EXPECT_TRUE(playResult(result(kOwnUserId, {{kOwnUserId, 35}})));
    }

    gamelayertest::FrameProbe m_probe;
};

TEST_F(JJHostileServerTest, TheLargestAmountsAtEverySeatDrawBoundedChipsWithinAFrame) {
    seatSix();
    const size_t before = gamelayertest::nodesUnder(engine::Director::instance()->runningScene());
    startHand(INT_MAX, INT_MAX);
    // Six seats of 2^31 - 1: the total clamps, each flight draws at most its bound, and the bet area
    // keeps the newest chips up to its own.
    EXPECT_EQ(m_layer->tableTotal(), INT_MAX);
    EXPECT_EQ(m_layer->betChips().size(), std::min(6 * chipsplit::kMaxChipsDrawn, chipsplit::kMaxChipsPerPile));
    // Round after round of all-in raises at the top of the range, then the pots at the top too.
    for (int round = 0; round < 20; ++round) {
        action(kOwnUserId, JJ_ACTION_ADD, INT_MAX, INT_MAX, INT_MAX);
        for (int user : kOthers) action(user, JJ_ACTION_ALLIN, INT_MAX, INT_MAX, INT_MAX);
        m_probe.frames(2);
    }
    EXPECT_EQ(m_layer->tableTotal(), INT_MAX);
    EXPECT_LE(m_layer->betChips().size(), chipsplit::kMaxChipsPerPile);
    for (int round = 0; round < 5; ++round) {
        pots(std::vector<int>(kJJMaxPools, INT_MAX));
        m_probe.frames(30);
    }
    for (int k = 0; k < kJJMaxPools; ++k) EXPECT_LE(m_layer->poolChips(k).size(), chipsplit::kMaxChipsPerPile);
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("m_pLabel_EdgeCount1"))->getString(), std::to_string(INT_MAX));
    // The pots are paid with their bounded chips.
    EXPECT_TRUE(playResult(result(kOwnUserId, {{kOwnUserId, INT_MAX}, {8, INT_MIN}})));

    EXPECT_LT(m_probe.worstMicros, gamelayertest::kFrameBudgetMicros);
    RecordProperty("worstFrameMicros", static_cast<int>(m_probe.worstMicros));
    RecordProperty("mostNodes", static_cast<int>(m_probe.mostNodes));
    const size_t bound = (1 + kJJMaxPools) * chipsplit::kMaxChipsPerPile;
    EXPECT_LE(m_probe.mostNodes, before + bound) << "before the hand " << before;
    EXPECT_EQ(chipsOnTable(), 0u);
    nextHandPlays();
}

TEST_F(JJHostileServerTest, ATakeInAtTheTopOfTheRangePlusAWinStaysAtTheTop) {
    seatSix();
    struct Case {
        int take, win;
        std::string shown;
    };
    const Case cases[] = {
        {2147483000, 647, "2147483647"},   // exactly the top
        {2147483000, 1000, "2147483647"},  // past it: it showed -2147483296
        {1000, -1000, "0"},
        {1000, -1001, "0"},                // a loss past the take-in leaves nothing, not -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.take) + " + " + std::to_string(c.win));
        startHand(c.take, 0, false);
        ASSERT_TRUE(playResult(result(kOwnUserId, {{kOwnUserId, c.win}})));
        EXPECT_EQ(ownTakeText(), c.shown);
        EXPECT_EQ(std::to_string(m_logic->m_myTakeCoins), c.shown);
    }
    nextHandPlays();
}

TEST_F(JJHostileServerTest, NegativeAmountsTheServerSendsAreShownAsSent) {
    enter(player(kOwnUserId, 0, "me", -1));
    pump();
    startHand(-1, 0, false);
    // The ticket does not take the server's -1 coins lower, nor the take-in's -1.
    EXPECT_EQ(m_logic->getMePlayerInfo().coin, -1);
    EXPECT_EQ(ownTakeText(), "-1");
    action(kOwnUserId, JJ_ACTION_FOLLOW, 0, 2000);
    EXPECT_EQ(ownTakeText(), "-1");
    EXPECT_EQ(m_logic->m_myTakeCoins, -1);
    ASSERT_TRUE(playResult(result(kOwnUserId, {{kOwnUserId, 0}})));
    nextHandPlays();
}

TEST_F(JJHostileServerTest, AResultForAHandTheTableNeverSawIsDropped) {
    seatSix();
    tutorial::Ans_TakeCoins take;
    take.set_userid(kOwnUserId);
    take.set_takecoins(2000);
    send(1301, take.SerializeAsString());
    m_layer->JJ_setTakeCoinCount(kOwnUserId, 2000);
    ASSERT_EQ(ownTakeText(), "2000");
    // No hand start and no running hand on entry: the result is dropped with a line that says so.
    EXPECT_FALSE(playResult(result(kOwnUserId, {{kOwnUserId, 600}, {8, -600}})));
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_EQ(ownTakeText(), "2000");
    EXPECT_FALSE(ownScoreShown());
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    // A table state on entry that says the table waits knows no hand either.
    tutorial::Ans_ABFOnEnterGame waiting;
    waiting.set_tablestatus(0);
    waiting.set_curspeak(-1);
    waiting.set_bankeruserid(-1);
    send(1310, waiting.SerializeAsString());
    EXPECT_FALSE(playResult(result(kOwnUserId, {{kOwnUserId, 600}})));
    nextHandPlays();
}

TEST_F(JJHostileServerTest, AHandEnteredMidWayIsNotKnownButOneReturnedToIs) {
    seatSix();
    // Entering mid-hand: the table state says a hand runs, but its start was never seen here, so its
    // result pays out for nothing the table showed.
    tutorial::Ans_ABFOnEnterGame running;
    running.set_tablestatus(1);
    running.set_curspeak(-1);
    running.set_bankeruserid(-1);
    addSeat(running.mutable_infolist(), kOwnUserId, 0, 2000, 100);
    send(1310, running.SerializeAsString());
    const std::string takeShown = ownTakeText();
    EXPECT_FALSE(playResult(result(kOwnUserId, {{kOwnUserId, 1000000}})));
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_FALSE(ownScoreShown());
    EXPECT_EQ(ownTakeText(), takeShown);

    // Returning to the table: the hand started, the scene left for the hall and came back, and the
    // table state on return says the hand still runs.
    startHand(3000, 0, false);
    showScene(SCENE_ID_HALL);
    showScene(SCENE_ID_ATHLETICS);
    m_layer = screenAs<JJ_GameLayer>();
    ASSERT_NE(m_layer, nullptr);
    pump();
    running.mutable_infolist(0)->set_takecoins(3000);
    running.mutable_infolist(0)->set_bet(0);
    send(1310, running.SerializeAsString());
    EXPECT_TRUE(playResult(result(kOwnUserId, {{kOwnUserId, 400}})));
    EXPECT_EQ(m_logic->m_myTakeCoins, 3400);
    nextHandPlays();
}

TEST_F(JJHostileServerTest, OneResultPerHandIsShown) {
    seatSix();
    startHand(3000, 0, false);
    // The hand's result, then the same result again 2.5 s into it, and once more after it ended:
    // the hand pays once and the repeats are dropped instead of being played at the next hand.
    const std::string body = result(kOwnUserId, {{kOwnUserId, 1000000}});
    engine::test::clearLog();
    send(1315, body);
    m_probe.frames(150);
    ASSERT_TRUE(m_layer->actionBusy());
    send(1315, body);
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    for (int i = 0; i < 60 * 20 && m_layer->actionBusy(); ++i) m_probe.frames(1);
    EXPECT_FALSE(m_layer->actionBusy());
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_EQ(m_logic->m_myTakeCoins, 1003000);
    EXPECT_FALSE(playResult(body));
    EXPECT_EQ(ownTakeText(), "1003000");
    EXPECT_FALSE(ownScoreShown());
    nextHandPlays();
}

TEST_F(JJHostileServerTest, AResultEntryIsDrawnAtTheSeatItsUserHolds) {
    // The player on seat 0, user 8 on seat 1, user 9 on seat 3; seats 2, 4 and 5 are empty.
    seat({player(kOwnUserId, 0), player(8, 1), player(9, 3)});
    startHand(1000, 0, false);
    // Each entry names the seat of its place in the message: user 9's says seat 1 (user 8's), and
    // two users who were never at the table say seats 2 (empty) and 3 (user 9's).
    const std::string body =
        JJGameLayerTest::result({{9}}, {kOwnUserId, 9, 77, 78}, {-500, 500, 1000000000, 1000000000});
    engine::test::clearLog();
    send(1315, body);
    DN_ScoreChange* scores = dynamic_cast<DN_ScoreChange*>(node("m_pScoreChange"));
    ASSERT_NE(scores, nullptr);
    auto shown = [scores](int seat) {
        engine::Label* label = scores->getScoreChangeItem(seat);
        return label && label->isVisible() ? label->getString() : std::string();
    };
    advanceUntil([&] { return !shown(0).empty(); });
    ASSERT_FALSE(shown(0).empty());
    EXPECT_EQ(shown(3), "+500");  // user 9's own seat
    EXPECT_EQ(shown(1), "");  // user 8 has no entry
    EXPECT_EQ(shown(2), "");
    for (int seat : {4, 5}) EXPECT_EQ(shown(seat), "") << seat;
    int skipped = 0;
    for (const std::string& line : engine::test::logLines())
        skipped += line.find("who is not at the table, was skipped") != std::string::npos;
    EXPECT_EQ(skipped, 2);
    for (int i = 0; i < 60 * 20 && m_layer->actionBusy(); ++i) m_probe.frames(1);
    nextHandPlays();
}

}  // namespace
