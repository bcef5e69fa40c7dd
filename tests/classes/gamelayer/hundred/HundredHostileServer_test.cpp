// The hundred-player table scene against a broken or hostile server, fed through the real game
// logic: the largest amounts in every area (joined during betting, the own bets accepted, the areas'
// totals rising round after round) draw a bounded number of chips within a frame's budget, the area
// totals clamp at the top of the range, and the next round plays as usual.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/GameLayer/hundred/ChipLayer.h"
#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "tests/classes/gamelayer/FrameProbe.h"
#include "tests/classes/gamelayer/hundred/HundredSceneTest.h"

namespace {

using namespace hundredscenetest;

constexpr int kAreas = 4;

class HundredHostileServerTest : public HundredSceneTest {
protected:
    // Every message through the probe, so the frames that hand it over are timed too.
    void deliver(int cmd, const google::protobuf::MessageLite& msg) {
        m_probe.deliver(m_logic, cmd, msg.SerializeAsString());
    }
    void openWindowTimed(int coins) {
        deliver(1221, roundStart(kBanker, coins, INT_MAX));
        m_probe.deliver(m_logic, 1222, std::string());
    }
    // The player's bet and the server's answer to it.
    void betAnswerTimed(int area, int bet) {
        m_hd->sendBet(area, bet);
        tutorial::Ans_HBFPlayerBet answer;
        answer.set_type(area);
        answer.set_bet(bet);
        deliver(1223, answer);
    }

    gamelayertest::FrameProbe m_probe;
};

TEST_F(HundredHostileServerTest, TheLargestAmountsInEveryAreaDrawBoundedChipsWithinAFrame) {
    ChipLayer* chips = dynamic_cast<ChipLayer*>(node("m_pChip"));
    ASSERT_NE(chips, nullptr);
    const size_t before = gamelayertest::nodesUnder(engine::Director::instance()->runningScene());
    // Joining during betting with every area and the own bets at the top of the range.
    tutorial::Ans_OnEnterHundredBullFight enter;
    *enter.mutable_anshundredbullfightstart() = roundStart(kBanker, INT_MAX, INT_MAX);
    enter.set_tablestatus(3);
    for (int i = 0; i < kAreas; ++i) enter.add_totalbetlist(INT_MAX);
    for (int i = 0; i < kAreas; ++i) enter.add_mybetlist(INT_MAX);
    deliver(1220, enter);
    m_probe.frames(2);
    for (int pile = 0; pile < kAreas; ++pile) EXPECT_EQ(pileChips(pile), chipsplit::kMaxChipsDrawn) << pile;
    EXPECT_EQ(m_hd->allCoin(0), INT_MAX);
    EXPECT_EQ(m_hd->myRoundBet(), INT_MAX);

    // Rounds of own bets of 2^31 - 1 in every area, the others' totals rising by 100 million a notice.
    for (int round = 0; round < 3; ++round) {
        openWindowTimed(INT_MAX);
        for (int n = 0; n < 10; ++n) {
            for (int area = 1; area <= kAreas; ++area) betAnswerTimed(area, INT_MAX);
            tutorial::Ans_TotalBet totals;
            for (int i = 0; i < kAreas; ++i) totals.add_totalbetlist(100000000 * (n + 1));
            deliver(1224, totals);
            m_probe.frames(1);
        }
        m_probe.frames(60);
        for (int pile = 0; pile < kAreas; ++pile) EXPECT_LE(pileChips(pile), chipsplit::kMaxChipsPerPile) << pile;
        EXPECT_EQ(m_hd->allCoin(0), INT_MAX);
        EXPECT_EQ(m_hd->yaCoin(0), INT_MAX);
        EXPECT_EQ(m_hd->myRoundBet(), INT_MAX);
    }
    // Gathered into the pool: the pool draws the bounded split of the whole.
    chips->onChipOver();
    m_probe.frames(60);
    EXPECT_EQ(chips->total(), INT_MAX);
    EXPECT_LE(chips->getMainPool()->getChildrenCount(), chipsplit::kMaxChipsDrawn + 2);

    EXPECT_LT(m_probe.worstMicros, gamelayertest::kFrameBudgetMicros);
    EXPECT_LE(m_probe.mostNodes, before + (kAreas + 1) * chipsplit::kMaxChipsPerPile) << "before " << before;
    RecordProperty("worstFrameMicros", static_cast<int>(m_probe.worstMicros));
    RecordProperty("mostNodes", static_cast<int>(m_probe.mostNodes));

    // The next round plays as usual: a bet of 15000 flies in as two chips.
    openWindow(100000);
    EXPECT_EQ(pileChips(0), 0u);
    betAnswer(1, 15000);
    EXPECT_EQ(pileChips(0), 2u);
    EXPECT_EQ(m_hd->yaCoin(0), 15000);
}

}  // namespace
