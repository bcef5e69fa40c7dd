// The athletics widgets' pure rules as tables: the reveal order of a hand, the action bar and the
// raise-chip panel from the turn state, and the buy-in slider's bounds, step and defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"

namespace {

using namespace jjwidget;

// A card of point p (1-13) and suit bits s.
constexpr int card(int p, int s = 1) { return (s << 4) | p; }

// Reduces a revealed hand to raw points so the tables can leave suits out. The expected rows hold
// 13 for a K and 0 for a face-down card, the values before any cap at ten.
std::vector<int> points(const int cards[kCards]) {
    std::vector<int> out;
    for (int i = 0; i < kCards; ++i) out.push_back(rawPoint(cards[i]));
    return out;
}

// Sorting goes by raw point, but the triple counts J, Q and K as ten. J 10 4 3 2 therefore sorts
// 11 before 10 and still finds no triple: 10 + 10 + 4 is 24, and no other three reach a multiple
// of ten. The two cards outside a triple keep their sorted order behind it.
TEST(JJRevealOrder, SortsThenPutsTheFirstTripleMakingTenInFront) {
    struct Case {
        const char* what;
        int cards[kCards];
        // Whether zeros may be part of the triple. With 7 4 0 0 0 the three zeros sum to 0 and
        // count as a multiple of ten, so they move in front when this is true; when it is false
        // the hand stays as sorted.
        bool faceDownJoins;
        std::vector<int> points;
    };
    const Case cases[] = {
        // Sorted K 7 5 4 3: (0,1,2) 22 and (0,1,3) 21 fail, (0,1,4) K + 7 + 3 = 20 is first.
        {"first qualifying triple in index order", {card(3), card(7), card(13), card(4), card(5)}, false, {13, 7, 3, 5, 4}},
        {"no triple keeps the sorted order", {card(9), card(13), card(6), card(12), card(8)}, false, {13, 12, 9, 8, 6}},
        {"J sorts above 10 though both count 10", {card(10), card(11), card(2), card(3), card(4)}, false, {11, 10, 4, 3, 2}},
        {"own hand: face-down cards never join", {card(13), 0, card(5), 0, card(5)}, false, {13, 5, 5, 0, 0}},
        {"own hand: three face-down cards stay last", {0, card(4), 0, card(9), 0}, false, {9, 4, 0, 0, 0}},
        {"other seat: K 5 5 makes 20 with face-down cards behind", {0, card(5), card(13), 0, card(5)}, true, {13, 5, 5, 0, 0}},
        {"other seat: three face-down cards sum to 0", {card(4), 0, 0, card(7), 0}, true, {0, 0, 0, 7, 4}},
        {"own hand: the same cards have no triple", {card(4), 0, 0, card(7), 0}, false, {7, 4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        int out[kCards];
        revealOrder(c.cards, c.faceDownJoins, out);
        EXPECT_EQ(points(out), c.points) << c.what;
    }
}

// Compares whole card values, because two fives with different suits look the same once reduced to
// points. The triples tried before (0,2,3) are K + 9 + 5 = 24 twice and K + 9 + 2 = 21, so the 9
// falls behind both fives.
TEST(JJRevealOrder, EqualPointsSortBySuitBitsAscending) {
    const int cards[kCards] = {card(5, 8), card(5, 1), card(13, 2), card(9, 4), card(2, 1)};
    int out[kCards];
    revealOrder(cards, false, out);
    // Sorted K 9 5(1) 5(8) 2; the first triple making ten is (0,2,3), K + 5 + 5.
    const int expected[kCards] = {card(13, 2), card(5, 1), card(5, 8), card(9, 4), card(2, 1)};
    for (int i = 0; i < kCards; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(JJWidgetRules, ActionPicturesAndVoices) {
    EXPECT_EQ(actionPicture(kActionWatch), "JingJiCame/action_watch.png");
    EXPECT_EQ(actionPicture(kActionAdd), "JingJiCame/action_add.png");
    EXPECT_EQ(actionPicture(kActionDiscard), "JingJiCame/action_discard.png");
    // A number that is not an action gives an empty path, which the caller has to treat as no
    // picture.
    EXPECT_EQ(actionPicture(21), "");
    EXPECT_EQ(actionPicture(27), "");
    // The voices form two blocks: type + 22 for sex 1 and type + 1 otherwise, so type 13 gives 35
    // or 14. Types outside 0 to 13 give -1 in both blocks.
    EXPECT_EQ(handTypeVoice(0, 1), 22);
    EXPECT_EQ(handTypeVoice(13, 1), 35);
    EXPECT_EQ(handTypeVoice(13, 0), 14);
    EXPECT_EQ(handTypeVoice(5, 2), 6);  // any sex but 1 takes the other voice
    EXPECT_EQ(handTypeVoice(14, 1), -1);
    EXPECT_EQ(handTypeVoice(-1, 0), -1);
    EXPECT_EQ(specialPictures(12).caption, "game/images/zhadan.png");
    EXPECT_EQ(specialPictures(10).background, "");
}

// The bar as a text: each offered item as name (enabled) or [name] (shown, disabled), then the amount.
std::string barText(const ActionBar& bar) {
    // The names are matched to the bar's items by position, so this list has to follow the order
    // of the item indices.
    static const char* const names[kActionItems] = {"watch", "discard", "allin1", "allin2", "bet", "follow", "plus"};
    std::string out;
    for (int i = 0; i < kActionItems; ++i) {
        if (!bar.items[i].visible) {
            // A hidden item that is still enabled leaves a marker in the text, so a row fails even
            // though the item would not be seen.
            if (bar.items[i].enabled) out += "!hidden-enabled ";
            continue;
        }
        out += bar.items[i].enabled ? std::string(names[i]) : "[" + std::string(names[i]) + "]";
        out += " ";
    }
    // A negative amount means that none is drawn, which differs from an amount of 0.
    out += bar.amount < 0 ? "-" : std::to_string(bar.amount);
    return out;
}

// The defaults describe a plain turn: already acted, no held speaker (-1) and no bets. A held
// speaker of 0 or more makes the opening turn, as the first two rows of the bar table show.
TurnState turn(int left, bool watched, bool acted = true, int held = -1, int myBet = 0, int maxBet = 0) {
    TurnState t;
    t.myLeftTake = left;
    t.isWatched = watched;
    t.actedSinceWatch = acted;
    t.heldSpeaker = held;
    t.myBet = myBet;
    t.maxBet = maxBet;
    return t;
}

TEST(JJActionBar, TurnStatesGiveButtonsAndAmount) {
    const std::vector<int> chips = {100, 200, 500, 1000, 2000};
    struct Case {
        const char* what;
        TurnState turn;
        int follow;
        std::string bar;
    };
    // The choice goes by what remains after following. Unwatched, 150 - 100 = 50 is below the
    // first chip and gives allin2, while 200 - 100 = 100 reaches it and gives plus. A watched hand
    // needs twice the chip: 250 - 100 = 150 falls short of 200, 300 - 100 = 200 is enough. The
    // short watched rows draw maxBet - myBet, 700 - 300 = 400, in place of the follow amount.
    const Case cases[] = {
        {"opening turn", turn(500, false, true, 3), 100, "[watch] discard [bet] plus -"},
        {"opening turn even when watched", turn(500, true, false, 0), 100, "[watch] discard [bet] plus -"},
        {"nothing left after following", turn(100, false), 100, "discard allin1 -"},
        {"less than the follow", turn(50, true), 100, "discard allin1 -"},
        {"left below the first chip", turn(150, false), 100, "watch discard allin2 follow 100"},
        {"left at the first chip", turn(200, false), 100, "watch discard follow plus 100"},
        {"watched, below twice the first chip, acted", turn(250, true, true, -1, 300, 700), 100,
         "[watch] discard allin2 follow 400"},
        {"watched, below twice the first chip, not acted", turn(250, true, false, -1, 300, 700), 100,
         "[watch] discard allin2 [follow] 400"},
        {"watched, at twice the first chip", turn(300, true, false), 100, "[watch] discard follow plus 100"},
        {"watched with 500 left and 100 to follow", turn(500, true), 100, "[watch] discard follow plus 100"},
    };
    for (const Case& c : cases) EXPECT_EQ(barText(actionBar(c.turn, c.follow, chips, true)), c.bar) << c.what;
}

TEST(JJActionBar, HiddenBarOffersNothingEnabled) {
    // The amount is still worked out for a hidden bar, so the text is the bare number; an item
    // left enabled would add its marker in front of it.
    const ActionBar bar = actionBar(turn(500, false), 100, {100}, false);
    EXPECT_EQ(barText(bar), "100");
}

TEST(JJActionBar, RoomWithoutChipsDrawsNoAmount) {
    // Without a first value it counts 0: plus is offered, but no amount is drawn.
    EXPECT_EQ(barText(actionBar(turn(500, false), 100, {}, true)), "watch discard follow plus -");
    // Doubling a first value of 0 is still 0, so the 50 left after following is enough for plus
    // even on a watched hand.
    EXPECT_EQ(barText(actionBar(turn(150, true, true, -1, 0, 50), 100, {}, true)), "[watch] discard follow plus -");
}

// Writes one letter per chip: E enabled, C covered, a dot for neither. Enabled is tested first, so
// a chip carrying both flags would read as E.
std::string panelText(const ChipPanel& panel) {
    std::string out;
    for (int i = 0; i < kChips; ++i) out += panel.enabled[i] ? 'E' : (panel.covered[i] ? 'C' : '.');
    return out;
}

TEST(JJChipPanel, CoversChipsAboveWhatIsLeft) {
    const std::vector<int> chips = {100, 200, 500, 1000, 2000};
    struct Case {
        const char* what;
        TurnState turn;
        int follow;
        std::vector<int> chips;
        std::string panel;
    };
    // A chip is enabled when its value is at most what remains after following, halved for a
    // watched hand with the fraction dropped: (499 - 100) / 2 = 199 misses the 200 chip. Equality
    // is enough, as 2100 - 100 = 2000 shows. Positions for which the room has no chip value are
    // covered, however much is left.
    const Case cases[] = {
        {"400 left affords chips 1 and 2", turn(500, false), 100, chips, "EECCC"},
        {"watched halves 400 to 200", turn(500, true), 100, chips, "EECCC"},
        {"watched 399 halves to 199", turn(499, true), 100, chips, "ECCCC"},
        {"exactly the fifth chip", turn(2100, false), 100, chips, "EEEEE"},
        {"one below the fifth chip", turn(2099, false), 100, chips, "EEEEC"},
        {"below the first chip", turn(150, false), 100, chips, "CCCCC"},
        {"room gives three chips", turn(5000, false), 0, {100, 200, 500}, "EEECC"},
        {"room gives none", turn(5000, false), 0, {}, "CCCCC"},
    };
    for (const Case& c : cases) EXPECT_EQ(panelText(chipPanel(c.turn, c.follow, c.chips, true)), c.panel) << c.what;
    // A hidden panel has its chips neither enabled nor covered, so the covers do not outlive it.
    EXPECT_EQ(panelText(chipPanel(turn(500, false), 100, chips, false)), ".....");
}

// The allowed maximum is the coins held between the two bounds: 20000 drops to 10000 and 500 rises
// to 1000. The steps fit a hundredth of the upper bound in integer division, 10000 giving 100 and
// 150 giving 1.
TEST(JJTakeRange, BoundsFollowTheCoins) {
    struct Case {
        int coins, low, up;
        int allowedMax, step;
    };
    const Case cases[] = {
        {20000, 1000, 10000, 10000, 100},  // coins above the maximum
        {10000, 1000, 10000, 10000, 100},
        {4000, 1000, 10000, 4000, 100},  // between the bounds
        {1000, 1000, 10000, 1000, 100},
        {500, 1000, 10000, 1000, 100},  // below the minimum: fixed at it
        {500, 0, 0, 0, 0},              // no configuration
        {300, 0, 150, 150, 1},
    };
    for (const Case& c : cases) {
        const TakeRange r = takeRange(c.coins, c.low, c.up);
        EXPECT_EQ(r.allowedMax, c.allowedMax) << c.coins;
        EXPECT_EQ(r.step, c.step) << c.coins;
        EXPECT_EQ(r.low, c.low);
    }
}

TEST(JJTakeRange, FirstOpeningRemembersHalfTheMaximumAtMost) {
    // The smaller of the coins and half the maximum is taken: 3000 is under 5000 and stays, 8000
    // is cut to 5000.
    EXPECT_EQ(firstTake(3000, 10000), 3000);
    EXPECT_EQ(firstTake(8000, 10000), 5000);
    EXPECT_EQ(firstTake(5000, 10000), 5000);
    EXPECT_EQ(firstTake(7000, 10001), 5000);  // integer halving
}

TEST(JJTakeRange, ValueAndStepsStayWithinTheAllowedRange) {
    const TakeRange r = takeRange(4000, 1000, 10000);
    EXPECT_EQ(takeValue(6000, r), 4000);
    EXPECT_EQ(takeValue(500, r), 1000);
    EXPECT_EQ(takeValue(2500, r), 2500);
    EXPECT_EQ(takeIncrease(3950, r), 4000);  // not 4050
    // The step is added first and the fraction dropped: 3850.7 + 100 = 3950.7 becomes 3950.
    EXPECT_EQ(takeIncrease(3850.7f, r), 3950);
    EXPECT_EQ(takeDecrease(1050, r), 1000);
    EXPECT_EQ(takeDecrease(2000, r), 1900);
    // With fewer coins than the minimum both ends of the range are 1000, so every value lands
    // there.
    const TakeRange below = takeRange(500, 1000, 10000);
    EXPECT_EQ(takeValue(3000, below), 1000);
}

TEST(JJTakeRange, StepButtonsForTheSliderValue) {
    const TakeRange r = takeRange(4000, 1000, 10000);
    struct Case {
        float value;
        bool plus, minus;
    };
    // Plus is on below the allowed maximum and minus above the minimum. The values 3999 and 1001
    // lie one inside each bound, where both must still be on.
    const Case cases[] = {{4000, false, true}, {3999, true, true}, {1001, true, true}, {1000, true, false}};
    for (const Case& c : cases) {
        const StepButtons b = stepButtons(c.value, r);
        EXPECT_EQ(b.plus, c.plus) << c.value;
        EXPECT_EQ(b.minus, c.minus) << c.value;
    }
}

}  // namespace
