/*
 * Keeps two tables of positions: m_screenPos, fixed by capture, and m_seatPos, which turn updates
 * for one table seat at a time. Call capture before the first turn, while the nodes still stand as
 * laid out.
 */
#include "Classes/GameLayer/widgets/SeatRing.h"

#include "Classes/CGameLogic.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "lobbylayer/Lobby.h"

int SeatRing::screenSeat(int seat) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic || seat < 0 || seat >= kSeats) return -1;
    const int screen = logic->SwitchViewSeatId(seat);
    return screen >= 0 && screen < kSeats ? screen : -1;
}

// Inverts screenSeat by trying the six table seats, so the mapping stays defined in one place.
int SeatRing::tableSeat(int screen) {
    for (int seat = 0; seat < kSeats; ++seat)
        if (screenSeat(seat) == screen) return seat;
    return -1;
}

void SeatRing::capture(engine::Node* const nodes[kSeats]) {
    for (int i = 0; i < kSeats; ++i) {
        m_screenPos[i] = nodes[i] ? nodes[i]->getPosition() : engine::Point();
        m_seatPos[i] = m_screenPos[i];
    }
}

int SeatRing::turn(int seat, engine::Node* node, int from, bool animated) {
    CGameLogic* logic = g_lobby.getGameLogic();
    const int to = screenSeat(seat);
    if (!logic || !node || to < 0) return -1;
    // Updated even when the node need not move, and before any move ends, so seatPosition already
    // gives the target during the animation.
    m_seatPos[seat] = m_screenPos[to];
    if (from == to) return to;
    if (animated && from >= 0 && from < kSeats)
        node->runAction(logic->getMoveAction(from, to, m_screenPos));
    else
        node->setPosition(m_seatPos[seat]);
    return to;
}

// The end function runs as part of the owner's action, even for 0 s; with a null owner it is not
// called.
void SeatRing::afterTurn(engine::Node* owner, bool animated, std::function<void()> end) {
    if (!owner) return;
    owner->runAction(engine::act::sequence({engine::act::wait(animated ? kTurnSeconds : 0.0f), engine::act::callFn(end)}));
}
