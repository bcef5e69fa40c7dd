/*
 * Two numberings meet here: the map key is a table seat and stays put between captures, while a
 * node's tag is its screen seat and changes with a turn. capture() has to run first, since the
 * lookups and turn() work on the map it fills.
 */
#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"

#include "Classes/CGameLogic.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "lobbylayer/Lobby.h"

void BullSeatPlaces::capture(engine::Node* const nodes[kSeats]) {
    m_nodes.clear();
    m_ring.capture(nodes);
    for (int n = 0; n < kSeats; ++n) {
        if (!nodes[n]) continue;
        m_nodes[n] = nodes[n];
        nodes[n]->setTag(n);
    }
}

engine::Node* BullSeatPlaces::node(int seat) const {
    auto found = m_nodes.find(seat);
    return found == m_nodes.end() ? nullptr : found->second;
}

engine::Node* BullSeatPlaces::nodeAtScreen(int screenSeat) const {
    for (const auto& entry : m_nodes)
        if (entry.second->getTag() == screenSeat) return entry.second;
    return nullptr;
}

void BullSeatPlaces::turn(engine::Node* owner, int ownSeat, bool animated, std::function<void()> afterTurn) {
    // With no game logic or no owner nothing moves and afterTurn does not run.
    if (!g_lobby.getGameLogic() || !owner) return;
    for (const auto& entry : m_nodes) {
        engine::Node* n = entry.second;
        const int to = m_ring.turn(entry.first, n, n->getTag(), animated);
        // The tag changes at once, even while the node is still travelling, so nodeAtScreen()
        // already answers with the seating to come.
        if (to >= 0) n->setTag(to);  // only an own seat outside the table gives none
    }
    const bool settle = !(animated && ownSeat == 0);
    SeatRing::afterTurn(owner, animated, [this, animated, settle, afterTurn]() {
        engine::log("### enter %s", animated ? "onSitdownActionEnd" : "onSitdownActionEnd2");
        if (afterTurn) afterTurn();
        if (!settle) return;
        for (const auto& entry : m_nodes) entry.second->setPosition(m_ring.seatPosition(entry.first));
    });
}
