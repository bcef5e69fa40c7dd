#include "Classes/TableSeats.h"

namespace {
int wrap(int seat) {
    return ((seat % TableSeats::kSeats) + TableSeats::kSeats) % TableSeats::kSeats;
}
}  // namespace

// Seats come from the server: the sums are taken in 64 bits so no value overflows.
int TableSeats::screenSeat(int seat, int ownSeat) {
    return static_cast<int>((static_cast<long long>(seat) - ownSeat + kSeats) % kSeats);
}

int TableSeats::viewSeat(int seat, int ownSeat, int seatCount) {
    if (seatCount <= 0) return seat;
    return static_cast<int>((static_cast<long long>(ownSeat) + seatCount - seat) % seatCount);
}

std::vector<int> TableSeats::movePath(int from, int to) {
    // Seats outside 0 .. 5 are taken modulo 6, so every step indexes the six positions.
    from = wrap(from);
    to = wrap(to);
    if (to < from) to += kSeats;
    std::vector<int> path;
    if (to - from > 3) {
        from += kSeats;
        for (int s = from; s >= to; --s) path.push_back(wrap(s));
    } else {
        for (int s = from; s <= to; ++s) path.push_back(wrap(s));
    }
    return path;
}
