// Screen seats, the table model's view seats and the paths of curved seat moves.
#include "Classes/TableSeats.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(TableSeats, ScreenSeatPutsTheLocalPlayerAtTheBottom) {
    struct Case {
        int seat, own, screen;
    } cases[] = {
        {2, 2, 0},
        {3, 2, 1},
        {1, 2, 5},
        {5, 2, 3},  // own seat 2
        {0, -1, 1},
        {5, -1, 0},              // the own player is not listed
        {-1, 0, 5},              // a watcher's seat
        {INT_MIN, INT_MAX, -3},  // server values never overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableSeats::screenSeat(c.seat, c.own), c.screen) << c.seat << " own " << c.own;
}

TEST(TableSeats, ViewSeatCountsTheOtherWayRound) {
    struct Case {
        int seat, own, count, view;
    } cases[] = {
        {2, 2, 6, 0}, {3, 2, 6, 5},  {1, 2, 6, 1},  // own seat 2 of 6
        {4, 2, 0, 4}, {4, 2, -1, 4},                // the mapping switched off
        {0, 0, 3, 0}, {2, 0, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableSeats::viewSeat(c.seat, c.own, c.count), c.view) << c.seat << " own " << c.own;
}

TEST(TableSeats, MovePathsPassAtMostThreeSeats) {
    struct Case {
        int from, to;
        std::vector<int> path;
    } cases[] = {
        {0, 5, {0, 5}},         // backwards through two points
        {4, 1, {4, 5, 0, 1}},   // forwards across the wrap
        {1, 5, {1, 0, 5}},      // backwards
        {2, 2, {2}},            // one point
        {0, 3, {0, 1, 2, 3}},   // exactly three seats forwards
        {0, 4, {0, 5, 4}},      // four forwards is two backwards
        {-2, 7, {4, 5, 0, 1}},  // out-of-range seats stay within the six positions
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableSeats::movePath(c.from, c.to), c.path) << c.from << "->" << c.to;
}

}  // namespace
