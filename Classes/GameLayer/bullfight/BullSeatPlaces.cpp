#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"

#include "Classes/CGameLogic.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "lobbylayer/Lobby.h"

void BullSeatPlaces::capture(engine::Node* const nodes[kSeats]) {
    m_nodes.clear();
    for (int n = 0; n < kSeats; ++n) {
        if (!nodes[n]) continue;
        m_nodes[n] = nodes[n];
        m_screenPos[n] = nodes[n]->getPosition();
        m_seatPos[n] = m_screenPos[n];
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
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic || !owner) return;
    for (const auto& entry : m_nodes) {
        engine::Node* n = entry.second;
        const int from = n->getTag();
        const int to = logic->SwitchViewSeatId(entry.first);
        if (to < 0 || to >= kSeats) continue;  // only an own seat outside the table gives this
        m_seatPos[entry.first] = m_screenPos[to];
        n->setTag(to);
        if (from == to) continue;
        if (animated && from >= 0 && from < kSeats)
            n->runAction(logic->getMoveAction(from, to, m_screenPos));
        else
            n->setPosition(m_seatPos[entry.first]);
    }
    const bool settle = !(animated && ownSeat == 0);
    auto end = [this, animated, settle, afterTurn]() {
        engine::log("### enter %s", animated ? "onSitdownActionEnd" : "onSitdownActionEnd2");
        if (afterTurn) afterTurn();
        if (!settle) return;
        for (const auto& entry : m_nodes) entry.second->setPosition(m_seatPos[entry.first]);
    };
    owner->runAction(engine::act::sequence({engine::act::wait(animated ? kTurnSeconds : 0.0f), engine::act::callFn(end)}));
}
