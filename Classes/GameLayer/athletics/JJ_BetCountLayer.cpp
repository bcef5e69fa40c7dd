/*
 * Each seat's counter, label and two chip sprites share one index, the table seat, and turning the
 * table does not change it. onEnter hides counters and chips, maps each bound counter under its
 * seat and hands the nodes to m_turn, so it has to run before a sit-down can move anything.
 * onSelfSitDown then asks m_turn for each counter's view seat, keeps that number in the node's tag
 * and picks the chip side from it, and settle sets the final positions. Amounts are written by
 * table seat, so they need no knowledge of the current rotation.
 */
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"

#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "lobbylayer/kit/ScreenKit.h"

void JJ_BetCountLayer::onEnter() {
    engine::Layer::onEnter();
    m_seats.clear();
    engine::Node* nodes[SeatRing::kSeats];
    for (int n = 0; n < SeatRing::kSeats; ++n) nodes[n] = counter(n);
    // A loop of its own: the map takes the seat by reference, and the compiler can then no longer
    // bound an index that is also written through.
    for (int n = 0; n < SeatRing::kSeats; ++n) {
        engine::ColorLayer* c = counter(n);
        kit::show(c, false);
        kit::show(chipLeft(n), false);
        kit::show(chipRight(n), false);
        if (!c) continue;
        m_seats[n] = c;
        // The tag holds the view seat where the counter is drawn. Before a turn it equals the
        // table seat; onSelfSitDown reads it as the current place and overwrites it with the new
        // one.
        c->setTag(n);
    }
    m_turn.capture(nodes);
}

void JJ_BetCountLayer::onExit() { engine::Layer::onExit(); }

bool JJ_BetCountLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pLayerBetCount1);
    KIT_BIND(m_pLayerBetCount2);
    KIT_BIND(m_pLayerBetCount3);
    KIT_BIND(m_pLayerBetCount4);
    KIT_BIND(m_pLayerBetCount5);
    KIT_BIND(m_pLayerBetCount6);
    KIT_BIND(m_pLabel_BetCount1);
    KIT_BIND(m_pLabel_BetCount2);
    KIT_BIND(m_pLabel_BetCount3);
    KIT_BIND(m_pLabel_BetCount4);
    KIT_BIND(m_pLabel_BetCount5);
    KIT_BIND(m_pLabel_BetCount6);
    KIT_BIND(m_pSprite_ChipLeft_1);
    KIT_BIND(m_pSprite_ChipLeft_2);
    KIT_BIND(m_pSprite_ChipLeft_3);
    KIT_BIND(m_pSprite_ChipLeft_4);
    KIT_BIND(m_pSprite_ChipLeft_5);
    KIT_BIND(m_pSprite_ChipLeft_6);
    KIT_BIND(m_pSprite_ChipRight_1);
    KIT_BIND(m_pSprite_ChipRight_2);
    KIT_BIND(m_pSprite_ChipRight_3);
    KIT_BIND(m_pSprite_ChipRight_4);
    KIT_BIND(m_pSprite_ChipRight_5);
    KIT_BIND(m_pSprite_ChipRight_6);
    return false;
}

engine::ColorLayer* JJ_BetCountLayer::counter(int n) const {
    engine::ColorLayer* const all[] = {m_pLayerBetCount1, m_pLayerBetCount2, m_pLayerBetCount3,
                                       m_pLayerBetCount4, m_pLayerBetCount5, m_pLayerBetCount6};
    return n >= 0 && n < SeatRing::kSeats ? all[n] : nullptr;
}

engine::Label* JJ_BetCountLayer::label(int n) const {
    engine::Label* const all[] = {m_pLabel_BetCount1, m_pLabel_BetCount2, m_pLabel_BetCount3,
                                  m_pLabel_BetCount4, m_pLabel_BetCount5, m_pLabel_BetCount6};
    return n >= 0 && n < SeatRing::kSeats ? all[n] : nullptr;
}

engine::Sprite* JJ_BetCountLayer::chipLeft(int n) const {
    engine::Sprite* const all[] = {m_pSprite_ChipLeft_1, m_pSprite_ChipLeft_2, m_pSprite_ChipLeft_3,
                                   m_pSprite_ChipLeft_4, m_pSprite_ChipLeft_5, m_pSprite_ChipLeft_6};
    return n >= 0 && n < SeatRing::kSeats ? all[n] : nullptr;
}

engine::Sprite* JJ_BetCountLayer::chipRight(int n) const {
    engine::Sprite* const all[] = {m_pSprite_ChipRight_1, m_pSprite_ChipRight_2, m_pSprite_ChipRight_3,
                                   m_pSprite_ChipRight_4, m_pSprite_ChipRight_5, m_pSprite_ChipRight_6};
    return n >= 0 && n < SeatRing::kSeats ? all[n] : nullptr;
}

engine::ColorLayer* JJ_BetCountLayer::getLayerColor(int seat) const {
    // Looked up with find, since operator[] would insert a null entry for an unmapped seat, and
    // settle and onSelfSitDown dereference every value in the map.
    auto found = m_seats.find(seat);
    return found == m_seats.end() ? nullptr : found->second;
}

void JJ_BetCountLayer::setBetCount(int seat, int amount) {
    if (seat < 0 || seat >= SeatRing::kSeats) return;
    if (engine::Label* text = label(seat)) text->setString(int2string(amount));
    // The chip icons are left alone here: their side depends on the view seat and is chosen in
    // onSelfSitDown.
    kit::show(counter(seat), true);
}

void JJ_BetCountLayer::setAllVisible(bool visible) {
    for (int n = 0; n < SeatRing::kSeats; ++n) kit::show(counter(n), visible);
}

void JJ_BetCountLayer::setVisible(engine::Node* left, engine::Node* right, int viewSeat) {
    if (viewSeat < 0 || viewSeat >= SeatRing::kSeats) return;
    const bool onRight = viewSeat == 1 || viewSeat == 2;
    kit::show(left, !onRight);
    kit::show(right, onRight);
}

void JJ_BetCountLayer::onSelfSitDown(int, bool animate) {
    engine::log("### %s", "onSelfSitDown");
    for (const auto& entry : m_seats) {
        engine::ColorLayer* c = entry.second;
        const int view = m_turn.turn(entry.first, c, c->getTag(), animate);
        // A negative result leaves this counter's tag and chip side as they were.
        if (view < 0) continue;
        c->setTag(view);
        // Chips are looked up by table seat but sided by view seat: when seat 4 is turned to view
        // seat 1, chipRight(4) is shown and chipLeft(4) hidden.
        setVisible(chipLeft(entry.first), chipRight(entry.first), view);
    }
    // Both endings settle the counters in the same way and differ only in the line they log.
    SeatRing::afterTurn(this, animate, [this, animate]() {
        if (animate)
            onSitdownActionEnd();
        else
            onSitdownActionEnd2();
    });
}

void JJ_BetCountLayer::settle() {
    // Positions are asked for by table seat, the map's key, not by the view seat in the tag.
    for (const auto& entry : m_seats) entry.second->setPosition(m_turn.seatPosition(entry.first));
}

void JJ_BetCountLayer::onSitdownActionEnd() {
    engine::log("### enter %s", "onSitdownActionEnd");
    settle();
}

void JJ_BetCountLayer::onSitdownActionEnd2() {
    engine::log("### enter %s", "onSitdownActionEnd2");
    settle();
}
