// The pure rules of the hundred-player widgets: the chip split and scatter, the trend's results and
// digits, the board's colours, the hand-type pictures and multiplier keys, the card stagger; the
// table scene's amount text, wins per hand and bet rules.
#include "Classes/GameLayer/hundred/HundredRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hundredrules;

namespace {

// The split takes the largest chip that still fits and goes on with what is left, so 120000
// becomes 50000, 50000, 10000, 10000. A rest below the smallest chip, 5000, is dropped: 104999
// leaves 4999 after two chips of 50000, and 4999 or 0 alone gives an empty list.
TEST(HundredRules, ChipSplitIsGreedyLargestFirst) {
    struct Case {
        unsigned amount;
        std::vector<int> chips;
    } cases[] = {
        {0, {}},
        {4999, {}},
        {5000, {5000}},
        {9999, {5000}},
        {15000, {10000, 5000}},
        {65000, {50000, 10000, 5000}},
        {120000, {50000, 50000, 10000, 10000}},
        {104999, {50000, 50000}},
    };
    for (const Case& c : cases) EXPECT_EQ(chipGroup(c.amount), c.chips) << c.amount;
    // The output list is replaced, not appended to.
    std::vector<int> out{1, 2, 3};
    getChipGroup(10000, out);
    EXPECT_EQ(out, std::vector<int>{10000});
}

// The expected points follow from the last two digits of each draw, read as hundredths of the
// field and rounded down: 80 by 60 for the target, 50 by 50 for the rest point. 1234 gives 34, so
// y is 34 * 60 / 100 = 20 for the target and 17 at rest. A negative draw wraps upwards, so -1
// counts as 99.
TEST(HundredRules, ChipScatterStaysInsideThePile) {
    struct Case {
        long r1, r2;
        engine::Point target, rest;
    } cases[] = {
        {0, 0, {0, 0}, {0, 0}},
        {99, 99, {79, 59}, {49, 49}},
        {150, 1234, {40, 20}, {25, 17}},
        {-1, -250, {79, 30}, {49, 25}},  // a negative draw still lands inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chipScatterTarget(c.r1, c.r2), c.target) << c.r1 << "," << c.r2;
        EXPECT_EQ(chipRestPoint(c.r1, c.r2), c.rest) << c.r1 << "," << c.r2;
    }
}

TEST(HundredRules, TrendComparesEachRoundWithItsOwnBanker) {
    // An empty record is no round: the next round compares with its own banker value 5, not with
    // a value of another record. A tie is a loss.
    TrendResults t = trendResults({{}, {5, 6, 4, 5, 9}});
    // The first value of a record is the banker's and the next four belong to the areas. Against
    // 5, the values 6 and 9 win (1), while 4 and the tie 5 lose (0).
    EXPECT_EQ(t.banker, std::vector<int>{5});
    EXPECT_EQ(t.areas[0], std::vector<int>{1});
    EXPECT_EQ(t.areas[1], std::vector<int>{0});
    EXPECT_EQ(t.areas[2], std::vector<int>{0});
    EXPECT_EQ(t.areas[3], std::vector<int>{1});

    // Three rounds, negative values compared as signed, extra values ignored, a short record
    // fills only the areas it names.
    t = trendResults({{3, 4, 3, -1, 2, 99}, {-2, -3, -1, 0, -2}, {7, 1, 8}});
    EXPECT_EQ(t.banker, (std::vector<int>{3, -2, 7}));
    EXPECT_EQ(t.areas[0], (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(t.areas[1], (std::vector<int>{0, 1, 1}));
    // The last record names only two areas, so the lists of the third and fourth stay at two
    // entries while the banker's has three. An index into an area's list is therefore not always
    // the number of the round.
    EXPECT_EQ(t.areas[2], (std::vector<int>{0, 1}));
    EXPECT_EQ(t.areas[3], (std::vector<int>{0, 0}));

    t = trendResults({});
    EXPECT_TRUE(t.banker.empty());
    for (const auto& area : t.areas) EXPECT_TRUE(area.empty());
}

// The percentage is cut, not rounded: two wins of three give 66. No results at all give -1, which
// has no digits and so stays distinct from 0, where every round was lost. Digits are padded to
// two, and only 100 has three.
TEST(HundredRules, PercentAndItsDigits) {
    struct Case {
        std::vector<int> results;
        int percent;
        std::vector<int> digits;
    } cases[] = {
        {{}, -1, {}},
        {{0, 0, 0}, 0, {0, 0}},
        {{1, 0, 0}, 33, {3, 3}},
        {{1, 1, 0}, 66, {6, 6}},
        {{1, 0}, 50, {5, 0}},
        {std::vector<int>(19, 0), 0, {0, 0}},
        {{1, 1, 1}, 100, {1, 0, 0}},
    };
    // One win in twenty is 5 percent, the case that needs the leading zero.
    std::vector<int> twenty(20, 0);
    twenty[0] = 1;
    EXPECT_EQ(winPercent(twenty), 5);
    EXPECT_EQ(percentDigits(5), (std::vector<int>{0, 5}));
    for (const Case& c : cases) {
        EXPECT_EQ(winPercent(c.results), c.percent) << c.results.size();
        EXPECT_EQ(percentDigits(c.percent), c.digits) << c.percent;
    }
}

// A win starts at 1: a coin value of 0 already takes the loss colour, like a negative one.
TEST(HundredRules, BoardColoursAWinYellowAndTheRestRed) {
    struct Case {
        int coin;
        engine::Color3 colour;
    } cases[] = {{500, kWinColour}, {1, kWinColour}, {0, kLossColour}, {-300, kLossColour}};
    for (const Case& c : cases) EXPECT_EQ(coinColour(c.coin), c.colour) << c.coin;
}

// Types 0 to 7 share one multiplier key and 8 and 9 the next; from 10 on each has its own. A type
// outside 0 to 13 has an empty picture name but a null key, so a caller has to test the two
// differently.
TEST(HundredRules, HandTypePicturesAndMultipliers) {
    struct Case {
        int type;
        std::string picture;
        const char* key;
    } cases[] = {
        {0, "game/images/bull_0.png", "HD_WIN_BEISHU1"},    {7, "game/images/bull_7.png", "HD_WIN_BEISHU1"},
        {8, "game/images/bull_8.png", "HD_WIN_BEISHU2"},    {9, "game/images/bull_9.png", "HD_WIN_BEISHU2"},
        {10, "game/images/bull_10.png", "HD_WIN_BEISHU3"},  {11, "game/images/wuhuaniu.png", "HD_WIN_BEISHU5"},
        {12, "game/images/zhadan.png", "HD_WIN_BEISHU6"},   {13, "game/images/wuxiaoniu.png", "HD_WIN_BEISHU10"},
        {14, "", nullptr},                                  {-1, "", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handTypePicture(c.type), c.picture) << c.type;
        // EXPECT_STREQ compares the characters and also accepts two null pointers, which the rows
        // for 14 and -1 rely on.
        EXPECT_STREQ(multiplierKey(c.type), c.key) << c.type;
    }
}

TEST(HundredRules, CardsOfAListStartAStaggerApart) {
    EXPECT_FLOAT_EQ(cardDelay(0), 0.0f);
    EXPECT_FLOAT_EQ(cardDelay(1), 0.12f);
    // Positions count from 0 across all the hands, so the 25th card has index 24 and waits 24 *
    // 0.12 = 2.88 s.
    EXPECT_FLOAT_EQ(cardDelay(24), 2.88f);  // the last card of five full hands
}

// From 10000 up the text is the number of ten thousands, the unit and then the thousands digit,
// left out when it is 0. 1234567 gives 123, W and 4; the 567 is dropped. Smaller and negative
// amounts stay plain numbers.
TEST(HundredRules, AmountTextCountsTenThousandsAndTheThousandsDigit) {
    struct Case {
        int coin;
        std::string text;
    } cases[] = {{9999, "9999"}, {10000, "1W"},  {20000, "2W"},    {15000, "1W5"},
                 {10500, "1W"},  {0, "0"},       {-20000, "-20000"}, {1234567, "123W4"}};
    for (const Case& c : cases) EXPECT_EQ(amountText(c.coin, "W"), c.text) << c.coin;
}

TEST(HundredRules, HandWinsPerViewer) {
    const std::vector<std::vector<int>> entries{{-50}, {100, 0, -50, 0}};
    // The first entry adds a single 0 whatever its value, so its -50 never shows. The four wins of
    // the own entry follow, which makes one value for each of the five hands.
    EXPECT_EQ(handWins(entries, false), (std::vector<int>{0, 100, 0, -50, 0}));
    // With the flag set no win is passed on: the two entries give five zeros each.
    EXPECT_EQ(handWins(entries, true), std::vector<int>(10, 0));
    EXPECT_EQ(handWins({{-50}}, false), std::vector<int>{0});  // no own entry: no area wins
    EXPECT_TRUE(handWins({}, false).empty());
}

// The quarter is taken from the coins alone and cut to a whole number: 10001 / 4 is 2500. With
// 2000 already bet, 500 more just reaches it and 1000 more passes it. The table bound is checked
// on the sum too: 996000 + 5000 is above 1000000.
TEST(HundredRules, ADroppedChipIsHeldToTheWindowTheTableAndAfterTheFirstBetAQuarter) {
    struct Case {
        const char* what;
        bool onButton, open;
        int area, chip, roundBet, coins;
        long long table;
        DragBet result;
    } cases[] = {
        {"back on a chip button", true, true, 1, 500, 0, 10001, 0, DragBet::Ignore},
        {"window shut", false, false, 1, 500, 0, 10001, 0, DragBet::Ignore},
        {"beside the areas", false, true, -1, 500, 0, 10001, 0, DragBet::OutOfField},
        {"past the table bound", false, true, 2, 5000, 0, 100000, 996000, DragBet::OverUp},
        {"first bet above a quarter", false, true, 3, 50000, 0, 10001, 0, DragBet::Send},
        {"2000 bet, 1000 more past 2500", false, true, 1, 1000, 2000, 10001, 0, DragBet::OverUp},
        {"2000 bet, 500 more reaches 2500", false, true, 1, 500, 2000, 10001, 0, DragBet::Send},
    };
    for (const Case& c : cases) {
        DragBetInput in;
        in.onChipButton = c.onButton;
        in.betOpen = c.open;
        in.area = c.area;
        in.chip = c.chip;
        in.myRoundBet = c.roundBet;
        in.coins = c.coins;
        in.tableTotal = c.table;
        in.betUpper = 1000000;
        EXPECT_EQ(dragBet(in), c.result) << c.what;
    }
}

// The first bet must pass two tests: coins of at least four small chips (4 * 5000 = 20000), then a
// chip within a quarter of the coins. 199999 / 4 is 49999, too little for the 50000 chip. A later
// bet counts the stake as well: 5000 + 5000 is above 30000 / 4 = 7500. Reaching the table bound
// exactly is allowed.
TEST(HundredRules, ATappedBetTakesTheFirstRuleThatApplies) {
    struct Case {
        const char* what;
        bool open, banker;
        int chipIndex, roundBet, coins;
        long long table;
        TapBet result;
    } cases[] = {
        {"window shut", false, false, 1, 0, 100000, 0, TapBet::NotBetTime},
        {"the banker", true, true, 1, 0, 100000, 0, TapBet::BankBet},
        {"no chip", true, false, 0, 0, 100000, 0, TapBet::Nothing},
        {"first bet, coins below four small chips", true, false, 3, 0, 19999, 0, TapBet::BetMin},
        {"first bet, exactly four small chips", true, false, 3, 0, 20000, 0, TapBet::Limit},
        {"first bet, big chip above a quarter", true, false, 3, 0, 199999, 0, TapBet::Limit},
        {"first bet, big chip within a quarter", true, false, 3, 0, 200000, 0, TapBet::Send},
        {"later bet above a quarter", true, false, 1, 5000, 30000, 0, TapBet::OverUp},
        {"table bound reached", true, false, 1, 0, 100000, 995000, TapBet::Send},
        {"table bound passed", true, false, 1, 0, 100000, 995001, TapBet::OverUp},
    };
    for (const Case& c : cases) {
        TapBetInput in;
        in.betOpen = c.open;
        in.isBanker = c.banker;
        // The index counts from 1 into the chip values, so 3 means 50000, and 0 means that no chip
        // is chosen.
        in.chipIndex = c.chipIndex;
        in.chipValues = {5000, 10000, 50000};
        in.myRoundBet = c.roundBet;
        in.coins = c.coins;
        in.tableTotal = c.table;
        in.betUpper = 1000000;
        EXPECT_EQ(tapBet(in), c.result) << c.what;
    }
}

}  // namespace
