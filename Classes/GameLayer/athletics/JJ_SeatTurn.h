// JJ_SeatTurn: the seating step the athletics table's seat-keyed containers share (the card
// container's seat hands and the bet counters): the six view positions taken from the layout, the
// position each table seat belongs at, and the turn of one seat's node to its new view seat
// (CGameLogic::SwitchViewSeatId) along the table's 1 s path, or none. Nodes are borrowed from their
// container. Engine thread only.
#pragma once

#include "engine/base/Callbacks.h"
#include "engine/geom/Geometry.h"

namespace engine {
class Node;
}

class JJ_SeatTurn {
public:
    static constexpr int kSeats = 6;
    static constexpr float kTurnSeconds = 1.0f;

    // View position i := the layout position of nodes[i] (the zero point for a null node).
    void capture(engine::Node* const nodes[kSeats]);
    const engine::Point* viewPositions() const { return m_viewPos; }
    // Where table seat `seat` (0-5) belongs since the last turn.
    const engine::Point& seatPosition(int seat) const { return m_seatPos[seat]; }

    // Turns table seat `seat`'s node, standing at view seat `oldView`: its seat position becomes
    // the new view seat's position, and when `animate` and the view seat changes the node runs the
    // table's move. The new view seat, or -1 (nothing done) without a game logic or for a view seat
    // outside 0-5.
    int turn(int seat, engine::Node* node, int oldView, bool animate);
    // The end of the seating step on `owner`: `animated` after 1 s when animate, else `instant` after 0 s.
    static void afterTurn(engine::Node* owner, bool animate, engine::VoidFn animated, engine::VoidFn instant);

private:
    engine::Point m_viewPos[kSeats];
    engine::Point m_seatPos[kSeats];
};
