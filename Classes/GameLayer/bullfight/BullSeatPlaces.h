// BullSeatPlaces: the one node per table seat that the bullfight table's seat-marker widgets keep
// (ready marks, snatch marks, multiples, score changes and the seat hands), and the seating step
// that turns them round the table when the local player sits down.
//
// capture() maps seat i to the widget's node number i, takes node i's layout position as the
// position of screen seat i (the table's seat ring, SeatRing) and gives node i tag i: a node's tag is
// its screen seat. turn() moves each node to the screen seat of its table seat along the ring in
// 1 s, or at once, and then, on the owner, settles every node on its seat position (after an
// animated turn to own seat 0 the nodes stay where their moves ended). Nodes are borrowed from the
// owning widget, which keeps them bound. Engine thread only.
#pragma once

#include <functional>
#include <map>

#include "Classes/GameLayer/widgets/SeatRing.h"
#include "engine/geom/Geometry.h"

namespace engine {
class Node;
}

class BullSeatPlaces {
public:
    static constexpr int kSeats = SeatRing::kSeats;

    // Seat i -> nodes[i] (null entries are left out); screen positions and tags from the nodes.
    void capture(engine::Node* const nodes[kSeats]);
    engine::Node* node(int seat) const;
    // The node standing at a screen seat (its tag), or null.
    engine::Node* nodeAtScreen(int screenSeat) const;
    const std::map<int, engine::Node*>& nodes() const { return m_nodes; }
    const engine::Point* screenPositions() const { return m_ring.screenPositions(); }
    const engine::Point& seatPosition(int seat) const { return m_ring.seatPosition(seat); }

    // The seating step for the local player's new seat. `afterTurn` runs at the end step, before the
    // nodes are settled (the card container shows its own hand there).
    void turn(engine::Node* owner, int ownSeat, bool animated, std::function<void()> afterTurn = {});

private:
    std::map<int, engine::Node*> m_nodes;
    SeatRing m_ring;
};
