/*
 * Checks the card rules by building hands card by card, calling one rule and comparing the answer
 * with a value worked out by hand. The early tests settle what a hand is, how two hands compare
 * and what each is worth; the two settlements at the end turn those answers into coins, so a
 * broken hand type or multiplier is likely to fail there too. Only the suit constants and the card
 * builder are shared, so the tests can run in any order.
 */
#include "tools/devserver/CardRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace devserver::rules {
namespace {

// Suit flags: D 1, C 2, H 4, S 8.
constexpr int D = 1, C = 2, H = 4, S = 8;
int c(int suit, int point) { return makeCard(suit, point); }

struct TypeCase {
    const char* name;
    Hand hand;
    int type;
};

TEST(CardRules, HandTypesOfFiveCards) {
    const TypeCase cases[] = {
        {"no bull", {c(S, 1), c(H, 2), c(C, 3), c(D, 4), c(S, 13)}, kNoBull},
        {"bull 1 (3+7+K, 5+6)", {c(S, 3), c(H, 7), c(C, 13), c(D, 5), c(S, 6)}, 1},
        {"bull 5 (2+8+J, Q+5)", {c(S, 2), c(H, 8), c(C, 11), c(D, 12), c(S, 5)}, 5},
        {"bull 9 (A+9+10, 4+5)", {c(S, 1), c(H, 9), c(C, 10), c(D, 4), c(S, 5)}, 9},
        {"bull-bull (10+J+Q, K+10)", {c(S, 10), c(H, 11), c(C, 12), c(D, 13), c(H, 10)}, kBullBull},
        {"bull found past the first three", {c(S, 1), c(H, 2), c(C, 3), c(D, 7), c(S, 10)}, 3},
        {"five face cards", {c(S, 11), c(H, 12), c(C, 13), c(D, 11), c(S, 12)}, kFiveFace},
        {"four of a kind", {c(S, 7), c(H, 7), c(C, 7), c(D, 7), c(S, 2)}, kFourOfAKind},
        {"four kings beat five face", {c(S, 13), c(H, 13), c(C, 13), c(D, 13), c(S, 12)}, kFourOfAKind},
        {"five small, sum 9", {c(S, 1), c(H, 1), c(C, 2), c(D, 2), c(S, 3)}, kFiveSmall},
        {"five small wins over four aces", {c(S, 1), c(H, 1), c(C, 1), c(D, 1), c(S, 5)}, kFiveSmall},
        {"sum 10 is not five small", {c(S, 1), c(H, 1), c(C, 2), c(D, 3), c(S, 3)}, kNoBull},
    };
    // The case's name goes into the failure message, and EXPECT lets the remaining cases run after
    // one has failed.
    for (const TypeCase& t : cases) EXPECT_EQ(handType(t.hand), t.type) << t.name;
}

// The logs name cards and hands in words, so that a transcript says what was held.
TEST(CardRules, CardsAndHandsInWords) {
    // Three cards worth ten make 30, and 3 + 5 leaves 8, hence bull 8.
    EXPECT_EQ(handInWords({c(D, 10), c(D, 11), c(D, 12), c(C, 3), c(C, 5)}),
              "10 of diamonds, J of diamonds, Q of diamonds, 3 of clubs, 5 of clubs = bull 8");
    EXPECT_EQ(handInWords({c(S, 10), c(H, 11), c(C, 12), c(D, 13), c(H, 10)}),
              "10 of spades, J of hearts, Q of clubs, K of diamonds, 10 of hearts = bull-bull");
    EXPECT_EQ(cardName(c(S, 1)), "A of spades");
    // A number that is no card still gets a text instead of failing, so a log line can be written
    // for bad input.
    EXPECT_EQ(cardName(99), "card 99");
    EXPECT_EQ(handTypeName(kNoBull), "no bull");
}

TEST(CardRules, BullOrderPutsTheTenFirst) {
    Hand h{c(S, 1), c(H, 2), c(C, 3), c(D, 7), c(S, 10)};
    Hand o = bullOrder(h);
    // Two triples of this hand add up to a multiple of ten, A+2+7 and 3+7+10. Both are right, so
    // the test looks at the sum and not at which cards lead.
    EXPECT_EQ((cappedPoint(o[0]) + cappedPoint(o[1]) + cappedPoint(o[2])) % 10, 0);
    // Compared without regard to order: no card may be lost or doubled by the reordering.
    EXPECT_EQ(std::multiset<int>(h.begin(), h.end()), std::multiset<int>(o.begin(), o.end()));
    Hand none{c(S, 1), c(H, 2), c(C, 3), c(D, 4), c(S, 13)};
    // With no triple to put first, the hand comes back in its original order.
    EXPECT_EQ(bullOrder(none), none);
}

TEST(CardRules, Comparisons) {
    Hand noBullKingS{c(S, 13), c(H, 2), c(C, 4), c(D, 5), c(S, 9)};
    Hand noBullKingH{c(H, 13), c(S, 2), c(C, 3), c(D, 6), c(S, 9)};
    Hand bull1{c(S, 3), c(H, 7), c(C, 13), c(D, 5), c(S, 6)};
    Hand bull9{c(S, 1), c(H, 9), c(C, 10), c(D, 4), c(S, 5)};
    Hand bullBull{c(S, 10), c(H, 11), c(C, 12), c(D, 13), c(H, 10)};
    Hand fiveSmall{c(S, 1), c(H, 1), c(C, 2), c(D, 2), c(S, 3)};
    EXPECT_GT(compareHands(bull1, noBullKingS), 0);
    EXPECT_LT(compareHands(bull1, bull9), 0);
    EXPECT_GT(compareHands(bullBull, bull9), 0);
    EXPECT_GT(compareHands(fiveSmall, bullBull), 0);
    // Same type: the top card decides, point first, then suit (spades over hearts).
    EXPECT_GT(compareHands(noBullKingS, noBullKingH), 0);
    // Swapping the arguments must turn the sign, or sorting by this comparison would break.
    EXPECT_LT(compareHands(noBullKingH, noBullKingS), 0);
    EXPECT_EQ(compareHands(bull9, bull9), 0);
}

TEST(CardRules, MultipliersGrowWithTheHand) {
    EXPECT_EQ(handMultiplier(kNoBull), 1);
    // 6 and 7 lie on the two sides of the first step up.
    EXPECT_EQ(handMultiplier(6), 1);
    EXPECT_EQ(handMultiplier(7), 2);
    EXPECT_EQ(handMultiplier(9), 3);
    EXPECT_EQ(handMultiplier(kBullBull), 4);
    EXPECT_EQ(handMultiplier(kFiveFace), 5);
    EXPECT_EQ(handMultiplier(kFourOfAKind), 6);
    EXPECT_EQ(handMultiplier(kFiveSmall), 8);
}

TEST(CardRules, DealIsDistinctSeededAndHonoursFixedHands) {
    // Two generators with the same seed must give the same deal, which lets a run be repeated.
    std::mt19937 a(7), b(7);
    auto h1 = dealHands(6, {}, a);
    auto h2 = dealHands(6, {}, b);
    ASSERT_EQ(h1.size(), 6u);
    EXPECT_EQ(h1, h2);
    std::set<int> seen;
    for (const Hand& h : h1)
        for (int card : h) {
            EXPECT_TRUE(isValidCard(card));
            // One set is kept across all six hands, so a card repeated in another hand is caught
            // as well as one repeated within a hand.
            EXPECT_TRUE(seen.insert(card).second) << "card dealt twice";
        }

    Hand fixed{c(S, 10), c(H, 11), c(C, 12), c(D, 13), c(H, 10)};
    std::mt19937 r(3);
    auto f = dealHands(4, {Hand{}, fixed}, r);  // the first entry is not a hand: dealt at random
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[1], fixed);
    for (size_t i = 0; i < f.size(); ++i) {
        if (i == 1) continue;
        // The fixed cards must be out of the deck before the random hands are drawn, also for the
        // hand dealt ahead of the fixed one.
        for (int card : f[i]) EXPECT_EQ(std::count(fixed.begin(), fixed.end(), card), 0);
    }
    std::mt19937 r2(3);
    // Eleven hands need 55 cards and the deck has 52, so the answer is no hands at all, not a
    // short deal.
    EXPECT_TRUE(dealHands(11, {}, r2).empty());
}

TEST(CardRules, SnatchSettlementBankerAgainstEachPlayer) {
    Hand bull9{c(S, 1), c(H, 9), c(C, 10), c(D, 4), c(S, 5)};          // x3
    Hand noBull{c(H, 1), c(D, 2), c(C, 3), c(H, 4), c(D, 13)};          // x1
    Hand bullBull{c(S, 10), c(H, 11), c(C, 12), c(D, 13), c(H, 10)};   // x4
    // Seat 0 is the banker with bull 9: beats seat 1 (multiple 5), loses to seat 2 (multiple 2).
    std::vector<SettleSeat> seats = {{bull9, 1, 100000}, {noBull, 5, 100000}, {bullBull, 2, 100000}};
    auto win = settleSnatch(seats, 0, 100);
    // The winner's hand sets the multiplier and the player's own multiple scales it: seat 1 pays
    // 100 * 5 * 3 = 1500 to the banker, who pays 100 * 2 * 4 = 800 to seat 2.
    EXPECT_EQ(win[1], -100 * 5 * 3);
    EXPECT_EQ(win[2], 100 * 2 * 4);
    EXPECT_EQ(win[0], 1500 - 800);
    EXPECT_EQ(win[0] + win[1] + win[2], 0);

    // A loser pays no more than the coins it has; a banker short of coins pays in seat order.
    std::vector<SettleSeat> poor = {{bull9, 1, 100}, {bullBull, 10, 100000}, {bullBull, 10, 100000}};
    // Five face cards, x5. The banker now owes 4000 to seat 1 and 5000 to seat 2 but holds 100:
    // seat 1 takes it all, although seat 2 has the better hand.
    poor[2].hand = Hand{c(S, 11), c(H, 12), c(C, 13), c(D, 11), c(S, 12)};
    auto w2 = settleSnatch(poor, 0, 100);
    EXPECT_EQ(w2[0], -100);
    EXPECT_EQ(w2[1], 100);
    EXPECT_EQ(w2[2], 0);

    EXPECT_EQ(settleSnatch(seats, 3, 100), std::vector<int>(3, 0)) << "no such banker: nothing moves";
}

TEST(CardRules, WorldWarSettlementBestHandTakesAll) {
    Hand bull9{c(S, 1), c(H, 9), c(C, 10), c(D, 4), c(S, 5)};
    Hand noBull{c(H, 1), c(D, 2), c(C, 3), c(H, 4), c(D, 13)};
    Hand fourSevens{c(S, 7), c(H, 7), c(C, 7), c(D, 7), c(S, 2)};  // x6
    std::vector<SettleSeat> seats = {{bull9, 2, 100000}, {noBull, 1, 500}, {fourSevens, 3, 100000}};
    EXPECT_EQ(bestHand(seats), 2);
    auto win = settleWorldWar(seats, 100);
    // The loser's own multiple counts, times the winner's x6; the winner's multiple of 3 plays no
    // part. Seat 1 would owe 100 * 1 * 6 = 600 but has only 500.
    EXPECT_EQ(win[0], -100 * 2 * 6);
    EXPECT_EQ(win[1], -500) << "capped by the loser's coins";
    EXPECT_EQ(win[2], 1200 + 500);
    EXPECT_EQ(win[0] + win[1] + win[2], 0);
    EXPECT_TRUE(settleWorldWar({}, 100).empty());
}

}  // namespace
}  // namespace devserver::rules
