// The bullfight table scene against a broken or hostile server, fed through the real game logic: a
// hand is known from its start (seen at this table, also when returning to it) until its result, so a
// result for a hand entered mid-way or never seen, and a repeated result, are dropped; a negative coin
// count the server sends is not taken lower by the ticket; wins at the top of the range clamp; reward
// dialogs the player leaves open do not pile up. After each, the next hand plays as usual.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/classes/gamelayer/FrameProbe.h"
#include "tests/classes/gamelayer/bullfight/BullSceneTest.h"

namespace {

using namespace bullscenetest;

class BullHostileServerTest : public BullSceneTest {
protected:
    void handStart() {
        m_logic->onGameStart();
        pump();
    }
    // Sends a result and plays it to the ready phase; false when it never started.
    bool playResult(const tutorial::DN_Ans_GameResult& r) {
        engine::test::clearLog();
        game(1219, r);
        if (!m_layer->isPlayingResult() && m_layer->gameState() != GameLayer::kStateResult) return false;
        advance(12.0f);
        return m_layer->readyOpen();
    }
    bool ownScoreShown() const {
        engine::Label* own = m_layer->m_scoreChange ? m_layer->m_scoreChange->getScoreChangeItem(0) : nullptr;
        return own && own->isVisible();
    }
    // The next hand plays as usual: a start and a result that pays the player.
    void nextHandPlays() {
        handStart();
        EXPECT_EQ(m_layer->gameState(), GameLayer::kStatePlaying);
        EXPECT_TRUE(playResult(result({{kOwnUserId, 100}, {kBot1, -100}})));
    }
};

TEST_F(BullHostileServerTest, AResultForAHandTheTableNeverSawIsDropped) {
    seatFour();
    // Entered between hands, then a result for no hand at all: dropped with a line that says so.
    tableInfo(1);
    EXPECT_FALSE(playResult(result({{kOwnUserId, 1000000}, {kBot1, -1000000}})));
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_FALSE(ownScoreShown());
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    EXPECT_NE(m_layer->gameState(), GameLayer::kStateResult);
    nextHandPlays();
}

TEST_F(BullHostileServerTest, AHandEnteredMidWayIsNotKnownButOneReturnedToIs) {
    seatFour();
    // Entering mid-hand: the table state says the bets are being placed, but the hand's start was
    // never seen here, so its result pays out for nothing the table showed.
    tableInfo(3, kBot1);
    EXPECT_FALSE(playResult(result({{kOwnUserId, 1000000}, {kBot1, -1000000}})));
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_FALSE(ownScoreShown());
    // That hand is over all the same: the table opens its ready phase for the next one.
    EXPECT_TRUE(m_layer->readyOpen());
    EXPECT_EQ(m_layer->queuedActions(), 0u);

    // Returning to the table: the hand started, the scene left for the hall and came back, and the
    // table state on return says the hand still runs.
    handStart();
    returnToTable();
    ASSERT_NE(m_layer, nullptr);
    tableInfo(3, kBot1);
    EXPECT_TRUE(playResult(result({{kOwnUserId, 300}, {kBot1, -300}})));
    nextHandPlays();
}

TEST_F(BullHostileServerTest, OneResultPerHandIsShown) {
    seatFour();
    tableInfo(1);
    handStart();
    // The hand's result, then the same result again 2.5 s into it: the repeat is dropped instead of
    // waiting in the queue to be played at the next hand.
    const tutorial::DN_Ans_GameResult r = result({{kOwnUserId, 1000000}, {kBot1, -1000000}});
    engine::test::clearLog();
    game(1219, r);
    advance(2.5f);
    game(1219, r);
    EXPECT_TRUE(engine::test::logContains("for a hand this table never saw was dropped"));
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    advance(12.0f);
    EXPECT_TRUE(m_layer->readyOpen());
    // The next hand shows only its own result.
    handStart();
    EXPECT_EQ(m_layer->gameState(), GameLayer::kStatePlaying);
    EXPECT_FALSE(ownScoreShown());
    EXPECT_TRUE(playResult(result({{kOwnUserId, 100}, {kBot1, -100}})));
    EXPECT_TRUE(engine::test::logContains("changescore = 100"));
    EXPECT_FALSE(engine::test::logContains("changescore = 1000000"));
}

TEST_F(BullHostileServerTest, TheTicketDoesNotTakeANegativeCoinCountLower) {
    struct Case {
        int coins, left;
    };
    // The room's ticket is 100.
    const Case cases[] = {{5000, 4900}, {100, 0}, {99, 0}, {-1, -1}, {INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        seatFour(c.coins);
        tableInfo(1);
        handStart();
        EXPECT_EQ(m_logic->getMePlayerInfo().coin, c.left);
        EXPECT_TRUE(playResult(result({{kOwnUserId, 0}, {kBot1, 0}})));
    }
    nextHandPlays();
}

TEST_F(BullHostileServerTest, WinsAtTheTopOfTheRangeClampInTheBankersScore) {
    seatFour();
    tableInfo(1);
    handStart();
    // Bot 1 is the banker; three losers at the bottom of the range pay it more than an int holds.
    m_logic->m_bankerUserId = kBot1;
    EXPECT_TRUE(playResult(result({{kOwnUserId, INT_MIN}, {kBot1, INT_MAX}, {kBot2, INT_MIN}, {kBot3, INT_MIN}})));
    // The banker's take of three times 2^31 shows, and is kept, as the top of the range.
    EXPECT_EQ(m_logic->m_bankerScore, INT_MAX);
    nextHandPlays();
}

TEST_F(BullHostileServerTest, RewardDialogsLeftOpenDoNotPileUp) {
    seatFour();
    tableInfo(1);
    FinishMyTask finish{};
    finish.givingCoin = 500;
    auto rewardDialogs = [this] {
        int n = 0;
        for (engine::Node* child : m_layer->getChildren()) n += child->getTag() == GameLayer::kTagTaskReward;
        return n;
    };
    raise(GM_EVT_FINISH_TASK, &finish);
    frames(1);
    ASSERT_EQ(rewardDialogs(), 1);
    const size_t nodes = gamelayertest::nodesUnder(m_layer);
    for (int i = 0; i < 50; ++i) {
        raise(GM_EVT_FINISH_TASK, &finish);
        frames(1);
    }
    EXPECT_EQ(rewardDialogs(), 1);
    EXPECT_EQ(gamelayertest::nodesUnder(m_layer), nodes);
    nextHandPlays();
}

}  // namespace
