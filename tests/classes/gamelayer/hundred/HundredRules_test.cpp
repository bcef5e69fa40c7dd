// The pure rules of the hundred-player widgets: the chip split and scatter, the trend's results and
// digits, the board's colours, the hand-type pictures and multiplier keys, the card stagger.
#include "Classes/GameLayer/hundred/HundredRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hundredrules;

namespace {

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
    EXPECT_EQ(t.areas[2], (std::vector<int>{0, 1}));
    EXPECT_EQ(t.areas[3], (std::vector<int>{0, 0}));

    t = trendResults({});
    EXPECT_TRUE(t.banker.empty());
    for (const auto& area : t.areas) EXPECT_TRUE(area.empty());
}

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
    std::vector<int> twenty(20, 0);
    twenty[0] = 1;
    EXPECT_EQ(winPercent(twenty), 5);
    EXPECT_EQ(percentDigits(5), (std::vector<int>{0, 5}));
    for (const Case& c : cases) {
        EXPECT_EQ(winPercent(c.results), c.percent) << c.results.size();
        EXPECT_EQ(percentDigits(c.percent), c.digits) << c.percent;
    }
}

TEST(HundredRules, BoardColoursAWinYellowAndTheRestRed) {
    struct Case {
        int coin;
        engine::Color3 colour;
    } cases[] = {{500, kWinColour}, {1, kWinColour}, {0, kLossColour}, {-300, kLossColour}};
    for (const Case& c : cases) EXPECT_EQ(coinColour(c.coin), c.colour) << c.coin;
}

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
        EXPECT_STREQ(multiplierKey(c.type), c.key) << c.type;
    }
}

TEST(HundredRules, CardsOfAListStartAStaggerApart) {
    EXPECT_FLOAT_EQ(cardDelay(0), 0.0f);
    EXPECT_FLOAT_EQ(cardDelay(1), 0.12f);
    EXPECT_FLOAT_EQ(cardDelay(24), 2.88f);  // the last card of five full hands
}

}  // namespace
