// Seat arithmetic shared by the table model, the game logic and the table widgets.
//
// - Screen seat of a table seat: (seat - own seat + 6) mod 6 with the sign of the dividend, so the
//   local player is screen seat 0 (the bottom) and the others follow in seat order.
// - The table model's view seat runs the other way: (own seat + seat count - seat) mod seat count;
//   a seat count of 0 or less returns the seat unchanged.
// - The path of a curved seat move: the screen seats from one seat to another, forwards when that
//   passes at most three seats, otherwise backwards; every entry is a valid index 0 .. 5.
// Pure functions; any thread.
#pragma once

#include <vector>

class TableSeats {
public:
    static constexpr int kSeats = 6;

    static int screenSeat(int seat, int ownSeat);
    static int viewSeat(int seat, int ownSeat, int seatCount);
    static std::vector<int> movePath(int from, int to);
};
