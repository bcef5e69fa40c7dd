/*
 * Capture must run before turn, which copies one of the six view positions into the seat's own
 * entry and starts the move; afterTurn then schedules the one callback that ends the step.
 */
#include "Classes/GameLayer/athletics/JJ_SeatTurn.h"

#include "Classes/CGameLogic.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "lobbylayer/Lobby.h"

void JJ_SeatTurn::capture(engine::Node* const nodes[kSeats]) {
    for (int i = 0; i < kSeats; ++i) m_viewPos[i] = nodes[i] ? nodes[i]->getPosition() : engine::Point();
}

int JJ_SeatTurn::turn(int seat, engine::Node* node, int oldView, bool animate) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic || !node || seat < 0 || seat >= kSeats) return -1;
    const int view = logic->SwitchViewSeatId(seat);
    if (view < 0 || view >= kSeats) return -1;
    // Stored whether or not the node moves, so seatPosition is also right for a seat that keeps
    // its view or turns without animation.
    m_seatPos[seat] = m_viewPos[view];
    if (animate && oldView != view && oldView >= 0 && oldView < kSeats)
        node->runAction(logic->getMoveAction(oldView, view, m_viewPos));
    return view;
}

void JJ_SeatTurn::afterTurn(engine::Node* owner, bool animate, engine::VoidFn animated, engine::VoidFn instant) {
    if (!owner) return;
    namespace act = engine::act;
    owner->runAction(act::sequence({act::wait(animate ? kTurnSeconds : 0.0f), act::call(owner, animate ? animated : instant)}));
}
