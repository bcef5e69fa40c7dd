/*
 * Turns what each player staked into pots and pays them out, checking both steps against tables
 * worked out by hand. A case runs its stakes through buildPots, hands that plan to payPots with
 * the seat order, then compares the pots and the coins each stake gets back. Stakes, players,
 * winners and seats are tied together by index into the stakes, so the order of a case's stakes
 * matters. A closing sum checks that payouts equal stakes plus fees.
 */
#include "tools/devserver/SidePots.h"

#include <gtest/gtest.h>

#include <numeric>

namespace devserver::pots {
namespace {

// Players and winners are stake indices. They are compared as whole vectors, so their order counts
// too.
struct ExpectedPot {
    int coins;
    std::vector<int> players;
    std::vector<int> winners;
};

struct PotCase {
    const char* name;
    std::vector<Stake> stakes;  // {put, folded, rank}
    std::vector<int> seatOrder;
    std::vector<ExpectedPot> pots;
    // This can be more than a share of the pots, because an unmatched bet that is handed back
    // counts here but is in no pot.
    std::vector<int> got;  // coins each stake gets back
};

// All-in amounts to pots and winners: every coin put in comes back to somebody.
TEST(SidePots, AllInAmountsMakePotsAndEveryPotGoesToItsWinners) {
    // Each distinct amount of a player still in makes a level. With 1000, 2000, 3000 and 3000 the
    // first level takes 4 x 1000, the next 3 x 1000 and the last 2 x 1000. For 404 coins and three
    // winners, each gets 134 and two are left; the order 2, 3, 0, 1 gives them to 2 and 0, passing
    // over 3, who did not win.
    const PotCase cases[] = {
        {"everybody matched: one pot to the best hand",
         {{300, false, 1}, {300, false, 3}, {300, false, 2}},
         {0, 1, 2},
         {{900, {0, 1, 2}, {1}}},
         {0, 900, 0}},
        {"three all-ins of different sizes and a caller: main pot and two side pots",
         {{1000, false, 1}, {2000, false, 2}, {3000, false, 3}, {3000, false, 4}},
         {0, 1, 2, 3},
         {{4000, {0, 1, 2, 3}, {3}}, {3000, {1, 2, 3}, {3}}, {2000, {2, 3}, {3}}},
         {0, 0, 0, 9000}},
        {"the short all-in has the best hand: he takes the main pot, the next best the side pots",
         {{1000, false, 9}, {2000, false, 2}, {3000, false, 5}, {3000, false, 4}},
         {0, 1, 2, 3},
         {{4000, {0, 1, 2, 3}, {0}}, {3000, {1, 2, 3}, {2}}, {2000, {2, 3}, {2}}},
         {4000, 0, 5000, 0}},
        {"a player who gave up feeds the pots and wins none, even with the best hand",
         {{500, true, 9}, {1500, false, 1}, {1500, false, 2}},
         {0, 1, 2},
         {{3500, {1, 2}, {2}}},
         {0, 0, 3500}},
        {"coins given up above the last all-in go to the last pot",
         {{800, false, 1}, {1200, true, 0}, {800, false, 2}},
         {0, 1, 2},
         {{2800, {0, 2}, {2}}},
         {0, 0, 2800}},
        {"the unmatched part of the highest bet goes back to its player",
         {{400, false, 5}, {1000, false, 1}, {200, true, 0}},
         {0, 1, 2},
         {{1000, {0, 1}, {0}}},
         {1000, 600, 0}},
        {"nobody else left in: the last player takes what was put in and his unmatched bet back",
         {{100, true, 0}, {300, false, 0}, {200, true, 0}},
         {0, 1, 2},
         {{500, {1}, {1}}},
         {0, 600, 0}},
        {"a tie splits the pot evenly",
         {{500, false, 4}, {500, false, 4}, {500, true, 9}, {500, false, 1}},
         {0, 1, 2, 3},
         {{2000, {0, 1, 3}, {0, 1}}},
         {1000, 1000, 0, 0}},
        {"odd coins of a split go one each to the winners in seat order after the banker",
         {{101, false, 4}, {101, false, 4}, {101, false, 4}, {101, false, 1}},
         {2, 3, 0, 1},
         {{404, {0, 1, 2, 3}, {0, 1, 2}}},
         {135, 134, 135, 0}},
        {"a tie in the main pot only; the side pot has one best hand",
         {{1000, false, 7}, {2500, false, 7}, {2500, false, 3}},
         {0, 1, 2},
         {{3000, {0, 1, 2}, {0, 1}}, {3000, {1, 2}, {1}}},
         {1500, 4500, 0}},
        {"equal all-ins make one level, not two pots",
         {{700, false, 1}, {700, false, 2}, {1500, false, 3}, {1500, false, 0}},
         {0, 1, 2, 3},
         {{2800, {0, 1, 2, 3}, {2}}, {1600, {2, 3}, {2}}},
         {0, 0, 4400, 0}},
        {"fees go into the main pot and make no level: nothing is returned from them",
         {{300, false, 1, 100}, {300, false, 2}, {1000, false, 3, 100}, {1000, false, 0}},
         {0, 1, 2, 3},
         {{1400, {0, 1, 2, 3}, {2}}, {1400, {2, 3}, {2}}},
         {0, 0, 2800, 0}},
        {"a seat that put nothing is in no pot",
         {{0, false, 9}, {200, false, 1}, {200, false, 2}},
         {0, 1, 2},
         {{400, {1, 2}, {2}}},
         {0, 0, 400}},
    };
    for (const PotCase& c : cases) {
        SCOPED_TRACE(c.name);
        PotPlan plan = buildPots(c.stakes);
        std::vector<int> got = payPots(plan, c.stakes, c.seatOrder);
        // The loop below indexes both lists by the same k, so a different count has to stop the
        // test here.
        ASSERT_EQ(plan.pots.size(), c.pots.size());
        for (size_t k = 0; k < c.pots.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(plan.pots[k].coins, c.pots[k].coins);
            EXPECT_EQ(plan.pots[k].players, c.pots[k].players);
            EXPECT_EQ(plan.pots[k].winners, c.pots[k].winners);
        }
        EXPECT_EQ(got, c.got);
        int in = 0;
        // Fees count as coins put in, though they raise no level.
        for (const Stake& s : c.stakes) in += s.put + s.fee;
        EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), in) << "no coin is made or lost";
    }
}

// The odd-coin order may leave stakes out: they come after the listed ones, in stake order.
TEST(SidePots, StakesMissingFromTheSeatOrderGetOddCoinsLast) {
    // 23 coins for three tied winners: two odd coins.
    std::vector<Stake> stakes = {{7, false, 1}, {7, false, 1}, {7, false, 1}, {2, true, 0}};
    // The folded 2 coins make the split uneven: 23 is 3 x 7 plus 2.
    PotPlan plan = buildPots(stakes);
    // Index 9 lies past the four stakes and -1 before them, so only 2 is usable. Stakes 0 and 1
    // follow, and the second odd coin is gone before stake 1's turn.
    std::vector<int> got = payPots(plan, stakes, {2, 9, -1});
    EXPECT_EQ(got, (std::vector<int>{8, 7, 8, 0})) << "stake 2 first, then stake 0; bad indices ignored";
}

}  // namespace
}  // namespace devserver::pots
