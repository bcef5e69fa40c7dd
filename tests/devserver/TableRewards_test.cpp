/*
 * Drives the rewards of a table through one RewardState at a time: a gift earned by seconds of
 * play, a task counted in hands and a task for good cards. The caller passes in the time, so the
 * tests need no real clock and can jump minutes ahead. Steps within a test build on the state left
 * by the earlier ones and can't be reordered.
 */
#include "tools/devserver/TableRewards.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

// Each stage is seconds to play, then coins. The times passed to the calls are in milliseconds.
const std::vector<TimeGiftStage> kStages = {{300, 500}, {900, 1500}};

// Play time counts only while a hand runs; the state shows at most the stage's seconds.
TEST(TableRewards, TheGiftClockRunsOnlyDuringHands) {
    RewardState s;
    const struct {
        const char* what;
        int64_t at;
        int start;  // 1 a hand starts, -1 it ends, 0 nothing
        int passed;
    } steps[] = {
        {"before any hand", 0, 0, 0},
        {"a hand starts", 10000, 1, 0},
        {"40 s into it", 50000, 0, 40},
        {"it ends after 100 s", 110000, -1, 100},
        {"time between hands does not count", 500000, 0, 100},
        {"the next hand, 250 s in", 750000, 1, 100},
        {"more than the stage shows the stage", 1000000, 0, 300},
    };
    // The first hand banks 100 s. The second has run 250 s at the last step, which makes 350,
    // shown as 300.
    for (const auto& k : steps) {
        SCOPED_TRACE(k.what);
        if (k.start > 0) handStarted(s, k.at);
        if (k.start < 0) handEnded(s, k.at);
        TimeGiftState g = timeGiftState(s, kStages, k.at);
        EXPECT_EQ(g.total, 300);
        EXPECT_EQ(g.passed, k.passed);
    }
}

TEST(TableRewards, AClaimGivesOnlyWhatWasPlayedAndMovesToTheNextStage) {
    RewardState s;
    handStarted(s, 0);
    // 299.5 s played: nothing yet, one second left.
    TimeGiftClaim early = claimTimeGift(s, kStages, 299500);
    EXPECT_EQ(early.coins, 0);
    EXPECT_EQ(early.seconds, 300);
    EXPECT_EQ(early.nextSeconds, 1);
    EXPECT_EQ(timeGiftState(s, kStages, 299500).passed, 299) << "a refused claim keeps the time";

    TimeGiftClaim due = claimTimeGift(s, kStages, 300000);
    EXPECT_EQ(due.coins, 500);
    EXPECT_EQ(due.nextSeconds, 900);
    EXPECT_EQ(due.nextCoins, 1500);
    EXPECT_EQ(claimTimeGift(s, kStages, 300000).coins, 0) << "claimed once";
    // The running hand counts on for the next stage from the claim.
    EXPECT_EQ(timeGiftState(s, kStages, 360000).passed, 60);
    // The claim at 300 s restarted the count, so 1200 s is exactly the 900 the second stage needs.
    TimeGiftClaim last = claimTimeGift(s, kStages, 1200000);
    EXPECT_EQ(last.coins, 1500);
    EXPECT_EQ(last.nextSeconds, 0) << "no stage after the last";
    TimeGiftState done = timeGiftState(s, kStages, 1300000);
    EXPECT_EQ(done.total, 0);
    EXPECT_EQ(claimTimeGift(s, kStages, 1300000).coins, 0);
}

TEST(TableRewards, ThePlayCountTaskFinishesEveryNthHand) {
    RewardState s;
    std::vector<bool> finished;
    for (int i = 0; i < 6; ++i) finished.push_back(countTaskHand(s, 3));
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, false, false, true}));
    // The count goes back to 0 whenever the task finishes, here at the third and sixth hand.
    EXPECT_EQ(s.taskHands, 0);
    EXPECT_FALSE(countTaskHand(s, 0)) << "no task";
}

TEST(TableRewards, TheCardTaskWantsABullBullOrBetterThatWon) {
    // Type 10 is the lowest that counts, and the win must be above zero.
    const struct {
        int type;
        int win;
        bool done;
    } cases[] = {{10, 500, true}, {13, 1, true}, {9, 500, false}, {10, 0, false}, {11, -300, false}};
    for (const auto& k : cases) EXPECT_EQ(finishesCardTask(k.type, k.win), k.done) << k.type << " " << k.win;
}

}  // namespace
}  // namespace devserver
