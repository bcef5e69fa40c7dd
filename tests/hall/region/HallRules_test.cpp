// The hall main screen's pure rules, case by case.
#include "lobbylayer/region/HallRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Point;
using engine::Size;
using hallrules::RoomGrid;

// Builds one region per type, in list order, with room ids counting up from 1; the other fields
// keep their defaults.
std::vector<RegionInfo> regionsOf(const std::vector<int>& types) {
    std::vector<RegionInfo> regions;
    int room = 1;
    for (int type : types) {
        RegionInfo region;
        region.senceid = room++;
        region.sencetype = type;
        regions.push_back(region);
    }
    return regions;
}

std::vector<int> typesOf(const std::vector<RegionInfo>& regions) {
    std::vector<int> types;
    for (const RegionInfo& region : regions) types.push_back(region.sencetype);
    return types;
}

// A run is a stretch of neighbouring regions of one type, so a type that comes back later counts
// again: {1, 1, 2, 1} has the runs 1,1 then 2 then 1, which makes a count of 3.
TEST(HallRules, PlayTypesAreCountedPerRunAndDrawnFromEachRunsFirstRegion) {
    struct Case {
        std::vector<int> types;
        bool hdOpen;
        int count;
        std::vector<int> drawn;
        bool sawTypeOne;
    };
    const Case cases[] = {
        {{}, false, 0, {}, false},
        {{2, 2}, false, 1, {2}, false},
        {{1, 1, 2, 1}, false, 3, {1, 2, 1}, true},
        {{1, 3, 4}, false, 3, {1, 3, 4}, true},
        // The hall-door switch leaves type 3 out of the count and the list.
        {{1, 3, 4}, true, 2, {1, 4}, true},
        // ... and then the count and the entries drawn differ: the skipped region does not end the
        // run of type 1 for drawing, but does for counting.
        {{1, 3, 1}, true, 2, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.types) + (c.hdOpen ? " hdOpen" : ""));
        hallrules::PlayTypeCount count = hallrules::countPlayTypes(regionsOf(c.types), c.hdOpen);
        EXPECT_EQ(count.count, c.count);
        EXPECT_EQ(count.sawTypeOne, c.sawTypeOne);
        // An empty list expects 0, and testing for it first keeps back() off an empty vector,
        // where it is undefined.
        EXPECT_EQ(count.lastType, c.types.empty() ? 0 : c.types.back());
        EXPECT_EQ(typesOf(hallrules::playTypeEntries(regionsOf(c.types), c.hdOpen)), c.drawn);
    }
}

// Three entries 120 wide take 360 and the two gaps between them 120 / 6 = 20 each, which makes
// 400.
TEST(HallRules, PlayTypeListIsSpacedBySixthsAndScrollsFromFour) {
    EXPECT_FLOAT_EQ(hallrules::playTypeContentWidth(3, 120), 400);
    EXPECT_FALSE(hallrules::playTypesScroll(3));
    EXPECT_TRUE(hallrules::playTypesScroll(4));
}

TEST(HallRules, RoomGridFillsTwoColumnsFromTheTopRow) {
    // Entries 180 x 90 in a 540 x 330 window: gapX 20, gapY 50, columns at 40 and 320, rows 240 apart.
    const Size item(180, 90), view(540, 330);
    struct Case {
        int rooms;
        std::vector<Point> slots;
        float contentHeight;
    };
    // y grows upwards, so the first pair has the largest y, and a third room, alone in its row,
    // takes the left column at y 50. The content height is one row with its margins, 50 + 90 + 50
    // = 190, plus 240 for each further row; a single row stays below the window's 330 and is not
    // stretched to it.
    const Case cases[] = {
        {1, {{40, 50}}, 190},
        {2, {{40, 50}, {320, 50}}, 190},
        {3, {{40, 290}, {320, 290}, {40, 50}}, 430},
        {4, {{40, 290}, {320, 290}, {40, 50}, {320, 50}}, 430},
        {5, {{40, 530}, {320, 530}, {40, 290}, {320, 290}, {40, 50}}, 670},
        {6, {{40, 530}, {320, 530}, {40, 290}, {320, 290}, {40, 50}, {320, 50}}, 670},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms);
        RoomGrid grid = hallrules::roomGrid(c.rooms, item, view);
        // Fatal, because the loop below runs to the expected size and would read past the end of a
        // shorter grid.
        ASSERT_EQ(grid.slots.size(), c.slots.size());
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_FLOAT_EQ(grid.slots[i].x, c.slots[i].x) << "room " << i;
            EXPECT_FLOAT_EQ(grid.slots[i].y, c.slots[i].y) << "room " << i;
        }
        EXPECT_FLOAT_EQ(grid.content.width, 540);
        EXPECT_FLOAT_EQ(grid.content.height, c.contentHeight);
    }
}

// The four rules share the lower bound, which is inclusive (999 fails, 1000 passes), and take an
// upper bound of -1 as no limit. They part at the upper bound itself, above it, and at a negative
// bound other than -1.
TEST(HallRules, TheRoomFitTestsDifferAtTheirBounds) {
    struct Case {
        int lower, upper, coins;
        bool tap, quickStart, higherRoom, kick;
    };
    const Case cases[] = {
        {1000, 5000, 999, false, false, false, false},
        {1000, 5000, 1000, true, true, true, true},
        {1000, 5000, 4999, true, true, true, true},
        // The upper bound itself: out for quick start, in for the higher room and the kick notices.
        {1000, 5000, 5000, true, false, true, true},
        // Above the upper bound only the tap lets the player in (the server answers it).
        {1000, 5000, 5001, true, false, false, false},
        {1000, -1, 999, false, false, false, false},
        {1000, -1, 1000000, true, true, true, true},
        // Only the higher-room rule takes any negative bound as none.
        {1000, -2, 2000, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper) + " coins " +
                     std::to_string(c.coins));
        TableConfig room;
        room.goldlower = c.lower;
        room.goldup = c.upper;
        EXPECT_EQ(hallrules::fitsTap(room, c.coins), c.tap);
        EXPECT_EQ(hallrules::fitsQuickStart(room, c.coins), c.quickStart);
        EXPECT_EQ(hallrules::fitsHigherRoom(room, c.coins), c.higherRoom);
        EXPECT_EQ(hallrules::fitsKickRoom(room, c.coins), c.kick);
    }
}

// The number formatter and the suffix are passed in, so the expected texts follow from this test's
// own arguments: 50000 / 10000 gives "5w", while 1000 is under the 10000 limit and stays in
// digits. An upper bound of 0 reads as none here, just as -1 does.
TEST(HallRules, BoundsTextJoinsBothBoundsOrAddsMore) {
    auto wan = [](int n) { return n >= 10000 ? std::to_string(n / 10000) + "w" : std::to_string(n); };
    struct Case {
        int lower, upper;
        const char* text;
    };
    const Case cases[] = {{10000, 50000, "1w~5w"}, {1000, -1, "1000 more"}, {500, 0, "500 more"}};
    for (const Case& c : cases) {
        TableConfig room;
        room.goldlower = c.lower;
        room.goldup = c.upper;
        EXPECT_EQ(hallrules::boundsText(room, wan, " more"), c.text);
    }
}

TEST(HallRules, ClockAndCountdownTexts) {
    const std::pair<int, const char*> digits[] = {{-1, "00"}, {0, "00"}, {7, "07"}, {10, "10"}, {123, "123"}};
    for (const auto& d : digits) EXPECT_EQ(hallrules::clockDigits(d.first), d.second) << d.first;
    // Negative seconds show as zero. 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. Hours are padded
    // to two digits but never wrapped into days, so 360000 seconds read as 100 hours.
    const std::pair<int, const char*> countdowns[] = {{3725, "01:02:05"}, {0, "00:00:00"},
                                                      {-5, "00:00:00"},   {59, "00:00:59"},
                                                      {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto& c : countdowns) EXPECT_EQ(hallrules::countdownText(c.first), c.second) << c.first;
}

TEST(HallRules, VersionWinRateOnlineAndFirstRechargeTexts) {
    // The last three digits form the third part, the two before them the second and the rest the
    // first, with zeros kept: 106052 splits into 1, 06 and 052.
    const std::pair<int, const char*> versions[] = {
        {106052, "1.06.052"}, {100000, "1.00.000"}, {212345, "2.12.345"}, {0, "0.00.000"}};
    for (const auto& v : versions) EXPECT_EQ(hallrules::versionText(v.first), v.second) << v.first;

    // With no games there is no total to divide by, and the answer is 0%. All three arguments make
    // up the total: 1 of 1 + 1 + 1 is 33.3, cut to 33.
    EXPECT_EQ(hallrules::winRateText(0, 0, 0), "0%");
    EXPECT_EQ(hallrules::winRateText(1, 2, 0), "33%");
    EXPECT_EQ(hallrules::winRateText(1, 1, 1), "33%");
    EXPECT_EQ(hallrules::winRateText(2, 0, 0), "100%");
    // Whole numbers, truncated: no floating-point quotient falls short of them.
    EXPECT_EQ(hallrules::winRateText(53, 47, 0), "53%");
    // As doubles, 29 / 100 * 100 lands just below 29 and would truncate to 28; 57 of 100 falls
    // short in the same way.
    EXPECT_EQ(hallrules::winRateText(29, 71, 0), "29%");
    EXPECT_EQ(hallrules::winRateText(57, 43, 0), "57%");

    EXPECT_EQ(hallrules::onlineTotal({}), 0);
    EXPECT_EQ(hallrules::onlineTotal({12, 30, 0, 8}), 50);

    auto bought = [](std::vector<std::pair<int, int>> rows) {
        std::vector<BoughtItems> out;
        for (const auto& r : rows) {
            BoughtItems item;
            item.itemId = r.first;
            item.boughtNum = r.second;
            out.push_back(item);
        }
        return out;
    };
    // Purchases of item 97 add up over the rows: two rows of 1 pass like one row of 2, a single
    // purchase does not, and five of item 96 do not count.
    EXPECT_FALSE(hallrules::firstRechargeDone(bought({})));
    EXPECT_FALSE(hallrules::firstRechargeDone(bought({{97, 1}})));
    EXPECT_FALSE(hallrules::firstRechargeDone(bought({{96, 5}})));
    EXPECT_TRUE(hallrules::firstRechargeDone(bought({{97, 1}, {97, 1}})));
    EXPECT_TRUE(hallrules::firstRechargeDone(bought({{97, 2}})));
}

TEST(HallRules, APlayTypeTouchStopsSelectingAtAThirdOfTheWidth) {
    struct Case {
        bool inside;
        // An offset from the touch's start, which the loop places at (100, 100), not a position.
        // The limit 90 / 3 = 30 is itself out, on either axis: 29 still selects, 30 does not. Once
        // outside, even a one-point move no longer selects.
        Point now;
        bool selects;
    };
    // Width 90: the limit is 30 points either way.
    const Case cases[] = {
        {true, {0, 0}, true},    {true, {29, 0}, true},   {true, {0, -29}, true}, {true, {30, 0}, false},
        {true, {0, -30}, false}, {true, {-31, 5}, false}, {false, {1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            hallrules::touchStillSelects(c.inside, Point(100, 100), Point(100 + c.now.x, 100 + c.now.y), 90),
            c.selects)
            << c.now.x << "," << c.now.y << (c.inside ? " inside" : " outside");
}

}  // namespace
