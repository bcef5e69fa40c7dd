// SeatRing: the six screen seats of a six-seat table, and the seating step every seat-keyed widget of
// the three tables shares (seat heads, ready, snatch and multiple marks, score changes, seat hands,
// bet counters): the local player is always drawn at screen seat 0, so when he sits down each table
// seat's node turns to its new screen seat.
//
// A table seat turns into a screen seat through the game logic (CGameLogic::SwitchViewSeatId); the
// screen positions come from the layout (node i stands at screen seat i as laid out). turn() gives a
// table seat its screen seat and the position it belongs at, and moves its node there along the
// table's 1 s path (CGameLogic::getMoveAction), or places it at once. Nodes are borrowed from their
// widget. Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Callbacks.h"
#include "engine/geom/Geometry.h"

namespace engine {
class Node;
}

class SeatRing {
public:
    static constexpr int kSeats = 6;
    static constexpr float kTurnSeconds = 1.0f;

    // The screen seat of table seat `seat`, or -1 without a game logic or outside 0-5.
    static int screenSeat(int seat);
    // The table seat drawn at `screen`, or -1.
    static int tableSeat(int screen);

    // Screen position i := the layout position of nodes[i] (the zero point for a null node); every
    // table seat belongs at the screen position of its own number until the first turn.
    void capture(engine::Node* const nodes[kSeats]);
    const engine::Point* screenPositions() const { return m_screenPos; }
    const engine::Point& screenPosition(int screen) const { return m_screenPos[screen]; }
    // Where table seat `seat` (0-5) belongs since the last turn.
    const engine::Point& seatPosition(int seat) const { return m_seatPos[seat]; }

    // Turns table seat `seat`'s node, standing at screen seat `from`: its seat position becomes the
    // new screen seat's; when the screen seat changes the node runs the table's move when `animated`
    // (and `from` is a screen seat), else it is placed at once. The new screen seat, or -1 (nothing
    // done) without a game logic or for a seat outside the table.
    int turn(int seat, engine::Node* node, int from, bool animated);
    // The end of the seating step on `owner`: `end` after 1 s when animated, else after 0 s.
    static void afterTurn(engine::Node* owner, bool animated, std::function<void()> end);

private:
    engine::Point m_screenPos[kSeats];
    engine::Point m_seatPos[kSeats];
};
