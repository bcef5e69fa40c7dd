// The room chooser: each kind of bound at the edges of a room's bounds, and the first room of a region
// type that admits the coins in either order.
#include "Core/RoomChooser.h"

#include <gtest/gtest.h>

namespace {

TableConfig room(int scene, int lower, int upper) {
    TableConfig r;
    r.scenetype = scene;
    r.goldlower = lower;
    r.goldup = upper;
    return r;
}

TEST(RoomChooser, EachKindOfBoundAtTheEdges) {
    struct Case {
        const char* name;
        int lower, upper, coins;
        bool tap, quickStart, moveUp, kick;
    } cases[] = {
        {"below the lower bound", 1000, 5000, 999, false, false, false, false},
        {"at the lower bound", 1000, 5000, 1000, true, true, true, true},
        {"at the upper bound", 1000, 5000, 5000, true, false, true, true},
        {"above the upper bound", 1000, 5000, 5001, true, false, false, false},
        {"no upper bound (-1)", 1000, -1, 900000, true, true, true, true},
        {"another negative upper bound", 1000, -2, 900000, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TableConfig r = room(1, c.lower, c.upper);
        EXPECT_EQ(rooms::admits(r, c.coins, RoomBound::Tap), c.tap);
        EXPECT_EQ(rooms::admits(r, c.coins, RoomBound::QuickStart), c.quickStart);
        EXPECT_EQ(rooms::admits(r, c.coins, RoomBound::MoveUp), c.moveUp);
        EXPECT_EQ(rooms::admits(r, c.coins, RoomBound::Kick), c.kick);
        EXPECT_EQ(rooms::admits(r, c.coins, RoomBound::HigherRoom), c.kick);
    }
}

TEST(RoomChooser, TheFirstRoomOfTheTypeInTheOrderAsked) {
    // Rooms 1 and 3 are of type 1, room 2 of type 2, room 9 has no region.
    const std::vector<TableConfig> configured = {room(1, 0, -1), room(2, 0, -1), room(3, 10000, -1),
                                                 room(9, 0, -1)};
    const rooms::RegionTypeOf typeOf = [](int scene) { return scene == 9 ? -1 : scene == 2 ? 2 : 1; };
    struct Case {
        int type, coins;
        RoomOrder order;
        int chosen;
    } cases[] = {
        {1, 50000, RoomOrder::LastToFirst, 3},  // both fit: the last one
        {1, 50000, RoomOrder::FirstToLast, 1},
        {1, 5000, RoomOrder::LastToFirst, 1},   // only the first fits
        {1, -1, RoomOrder::LastToFirst, -1},    // below every lower bound
        {2, 0, RoomOrder::FirstToLast, 2},
        {3, 0, RoomOrder::FirstToLast, -1},     // no room of the type
        {-1, 0, RoomOrder::FirstToLast, -1},    // a room without a region is never chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(rooms::choose(configured, typeOf, c.type, c.coins, RoomBound::Kick, c.order), c.chosen)
            << c.type << " " << c.coins;
    EXPECT_EQ(rooms::choose({}, typeOf, 1, 5000, RoomBound::Kick, RoomOrder::LastToFirst), -1);
}

TEST(RoomChooser, TheHallWalksTheRoomsInTheOrderOfTheirRegions) {
    // The regions list rooms 12 and 11 of type 1 (in that order) and 13 of type 2; 14 has no room.
    const std::vector<TableConfig> configured = {room(11, 0, 5000), room(12, 5000, -1), room(13, 0, -1)};
    std::vector<RegionInfo> regions(4);
    const int ids[] = {12, 11, 13, 14}, types[] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        regions[i].senceid = ids[i];
        regions[i].sencetype = types[i];
    }
    auto roomOf = [&configured](int scene) -> const TableConfig* {
        for (const TableConfig& r : configured)
            if (r.scenetype == scene) return &r;
        return nullptr;
    };
    const std::vector<const TableConfig*> forward = rooms::byRegions(regions, roomOf, 1, RoomOrder::FirstToLast);
    ASSERT_EQ(forward.size(), 2u);
    EXPECT_EQ(forward[0]->scenetype, 12);
    EXPECT_EQ(rooms::first(forward, 5000, RoomBound::QuickStart)->scenetype, 12);
    EXPECT_EQ(rooms::first(rooms::byRegions(regions, roomOf, 1, RoomOrder::LastToFirst), 5000, RoomBound::Kick)
                  ->scenetype,
              11);
    EXPECT_EQ(rooms::first(forward, -5, RoomBound::Tap), nullptr);
}

}  // namespace
