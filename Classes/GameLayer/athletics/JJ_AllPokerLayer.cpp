/*
 * Passes the athletics table's card operations on to the hands: one JJ_UserPokerLayer per seat and
 * a separate JJ_MyPokerLayer for the local player. onEnter must run first, because it fills the
 * seat map through which the seat operations find their hand. onSelfSitDown then turns the seats
 * and settleHands places the hands and hides the local player's seat hand. Dealing picks the own
 * hand by user id and the others by seat. A hand that is not bound is skipped, so the calls do
 * nothing for it.
 */
#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"

#include "Classes/CGameLogic.h"
#include "Core/game/IGameManager.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"

namespace {
// Without a game manager the answer is 0, and sendPoker then treats cards for user id 0 as the
// local player's.
int localUserId() {
    IGameManager* manager = g_lobby.getGameManager();
    return manager ? manager->getUserId() : 0;
}
}  // namespace

void JJ_AllPokerLayer::onEnter() {
    engine::Layer::onEnter();
    // Rebuilt on each entry, so no pointer from an earlier entry stays in the map.
    m_seats.clear();
    engine::Node* nodes[SeatRing::kSeats];
    for (int i = 0; i < SeatRing::kSeats; ++i) nodes[i] = handByNumber(i);
    // A loop of its own: the map takes the seat by reference, and the compiler can then no longer
    // bound an index that is also written through.
    for (int seat = 0; seat < SeatRing::kSeats; ++seat) {
        JJ_UserPokerLayer* hand = handByNumber(seat);
        // An unbound hand gets no map entry, which lets the loops over m_seats use their pointers
        // without a null test.
        if (!hand) continue;
        m_seats[seat] = hand;
        hand->setSeatId(seat);
        // Before any turn a hand's view seat equals its table seat; onSelfSitDown changes only the
        // view seat.
        hand->setViewSeatId(seat);
    }
    // The array is indexed by seat and holds null where a hand is not bound.
    m_turn.capture(nodes);
}

void JJ_AllPokerLayer::onExit() { engine::Layer::onExit(); }

bool JJ_AllPokerLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pUserPokerLayer1);
    KIT_BIND(m_pUserPokerLayer2);
    KIT_BIND(m_pUserPokerLayer3);
    KIT_BIND(m_pUserPokerLayer4);
    KIT_BIND(m_pUserPokerLayer5);
    KIT_BIND(m_pUserPokerLayer6);
    KIT_BIND(m_pMyPokerLayer);
    return false;
}

// Maps the 0-based number to the 1-based members: 0 gives m_pUserPokerLayer1 and 5 gives
// m_pUserPokerLayer6. It reads the members directly and so does not depend on onEnter, unlike
// getUserPokerLayer.
JJ_UserPokerLayer* JJ_AllPokerLayer::handByNumber(int n) const {
    JJ_UserPokerLayer* const hands[] = {m_pUserPokerLayer1, m_pUserPokerLayer2, m_pUserPokerLayer3,
                                        m_pUserPokerLayer4, m_pUserPokerLayer5, m_pUserPokerLayer6};
    return n >= 0 && n < SeatRing::kSeats ? hands[n] : nullptr;
}

JJ_UserPokerLayer* JJ_AllPokerLayer::getUserPokerLayer(int seat) const {
    if (seat < 0 || seat >= SeatRing::kSeats) return nullptr;
    // find is used rather than operator[], which would insert a null hand that the loops over
    // m_seats would then dereference.
    auto found = m_seats.find(seat);
    return found == m_seats.end() ? nullptr : found->second;
}

// ---- placement and dealing ----

void JJ_AllPokerLayer::onSelfSitDown(int seat, bool animate) {
    engine::log("### %s, seatid=%d", "onSelfSitDown", seat);
    const int me = localUserId();
    if (m_pMyPokerLayer) {
        m_pMyPokerLayer->setUserId(me);
        // The seat's hand gets the user id as well as the own hand, though settleHands later hides
        // it.
        if (JJ_UserPokerLayer* own = getUserPokerLayer(seat)) own->setUserId(me);
    }
    for (const auto& entry : m_seats) {
        JJ_UserPokerLayer* hand = entry.second;
        const int view = m_turn.turn(entry.first, hand, hand->getViewSeatId(), animate);
        // A negative result means no new view seat, and the hand keeps the one it had.
        if (view >= 0) hand->setViewSeatId(view);
    }
    // The hands are settled only through this callback. animate is captured by value because the
    // callback may outlive this call; both endings do the same work and differ in the log line.
    SeatRing::afterTurn(this, animate, [this, animate]() {
        if (animate)
            onCallBackSelfSitDownEnd();
        else
            onCallBackSelfSitDownEnd2();
    });
}

void JJ_AllPokerLayer::settleHands() {
    CGameLogic* logic = g_lobby.getGameLogic();
    // The local player's cards are shown by m_pMyPokerLayer, so the hand at the own seat is hidden
    // to avoid showing them twice. Without a game logic nothing is hidden, but the hands are still
    // placed.
    if (logic)
        if (JJ_UserPokerLayer* own = getUserPokerLayer(logic->getMySeatid())) own->setAllVisible(false);
    for (const auto& entry : m_seats) entry.second->setPosition(m_turn.seatPosition(entry.first));
}

void JJ_AllPokerLayer::onCallBackSelfSitDownEnd() {
    engine::log("### %s", "onCallBackSelfSitDownEnd");
    settleHands();
}

void JJ_AllPokerLayer::onCallBackSelfSitDownEnd2() {
    engine::log("### %s", "onCallBackSelfSitDownEnd2");
    settleHands();
}

void JJ_AllPokerLayer::sendPoker(const std::map<int, std::vector<PokerUnitInfo>>& rounds, float& delay) {
    engine::log("%s Enter ...", "sendPoker");
    const int me = localUserId();
    // Rounds are looked up as 0 to size - 1, so the keys must start at 0 without gaps. With keys
    // 0, 1 and 2 the count is 3 and all are dealt; a key of 3 or more in a map of three would not
    // be reached.
    const int count = static_cast<int>(rounds.size());
    for (int r = 0; r < count; ++r) {
        auto found = rounds.find(r);
        if (found == rounds.end()) continue;
        for (const PokerUnitInfo& unit : found->second) {
            engine::log("nUserId = %d", unit.nUserId);
            engine::log("nMyUserId = %d", me);
            // The user id decides before the seat does. An own card with no own hand bound is
            // dropped and does not go to the seat's hand.
            if (unit.nUserId == me) {
                if (m_pMyPokerLayer) m_pMyPokerLayer->sendPoker(unit.round, unit.value, delay);
            } else if (JJ_UserPokerLayer* hand = getUserPokerLayer(unit.seatId)) {
                hand->sendPoker(unit.round, unit.value, delay);
            }
        }
    }
    // Added once per call and not per card, even when rounds is empty, so the caller's next step
    // starts after this pause.
    delay += kDealTail;
    engine::log("%s Exit ...", "sendPoker");
}

// ---- the own hand ----

void JJ_AllPokerLayer::setCallBack1(engine::RefCounted* owner, engine::MenuFn watch, engine::MenuFn discard,
                                    engine::MenuFn allIn, engine::MenuFn bet) {
    // Nothing is remembered when the own hand is not bound, so callbacks set before binding are
    // lost and must be set again.
    if (m_pMyPokerLayer) m_pMyPokerLayer->setCallBack1(owner, watch, discard, allIn, bet);
}

void JJ_AllPokerLayer::setCallBack2(engine::RefCounted* owner, engine::MenuFn chip1, engine::MenuFn chip2,
                                    engine::MenuFn chip3, engine::MenuFn chip4, engine::MenuFn chip5) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->setCallBack2(owner, chip1, chip2, chip3, chip4, chip5);
}

void JJ_AllPokerLayer::showActionButton(bool show) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->showActionButton(show);
}

void JJ_AllPokerLayer::cleanActionButton() {
    if (!m_pMyPokerLayer) return;
    // Hiding and disabling are separate states of the buttons, so both are reset; cleanChipButton
    // does the same for the chips.
    m_pMyPokerLayer->setAllActionButtonVisible(false);
    m_pMyPokerLayer->setAllActionBtnEnable(false);
}

void JJ_AllPokerLayer::showChipButton(bool show) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->showChipButton(show);
}

void JJ_AllPokerLayer::cleanChipButton() {
    if (!m_pMyPokerLayer) return;
    m_pMyPokerLayer->setAllChipButtonVisible(false);
    m_pMyPokerLayer->setAllBetBtnEnable(false);
}

void JJ_AllPokerLayer::showFollowText(int amount) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->setFollowCount(amount);
}

void JJ_AllPokerLayer::showActionNameSelf(int action) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->showActionName(action);
}

void JJ_AllPokerLayer::cleanActionNameSelf() {
    if (m_pMyPokerLayer) m_pMyPokerLayer->cleanActionName();
}

void JJ_AllPokerLayer::watchPokerSelf(int type, int n, const int* values) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->watchPoker(type, n, values);
}

void JJ_AllPokerLayer::openPokerSelf(int type, int n, const int* values, float& delay) {
    if (!m_pMyPokerLayer) return;
    // openPoker receives only the delay, so the type and the card values have to be stored before
    // it is called.
    m_pMyPokerLayer->savePokerType(type);
    m_pMyPokerLayer->savePoker(n, values);
    m_pMyPokerLayer->openPoker(delay);
}

void JJ_AllPokerLayer::dropPokerSelf(int n, const int* values) {
    if (!m_pMyPokerLayer) return;
    // The values are stored before the drop; the saved type is left as it was, since a drop brings
    // none.
    m_pMyPokerLayer->savePoker(n, values);
    m_pMyPokerLayer->dropPoker();
}

void JJ_AllPokerLayer::showHasBullSelf(bool hasBull) {
    if (m_pMyPokerLayer) m_pMyPokerLayer->showHasBull(hasBull);
}

// ---- a seat's hand ----

void JJ_AllPokerLayer::openPoker(int seat, int type, int n, const int* values, float& delay) {
    JJ_UserPokerLayer* hand = getUserPokerLayer(seat);
    // With no hand at the seat, delay comes back unchanged, so a missing hand adds no waiting
    // time.
    if (!hand) return;
    hand->savePokerType(type);
    hand->savePoker(n, values);
    hand->openPoker(delay);
}

void JJ_AllPokerLayer::dropPoker(int seat, int n, const int* values) {
    JJ_UserPokerLayer* hand = getUserPokerLayer(seat);
    if (!hand) return;
    hand->savePoker(n, values);
    hand->dropPoker();
}

void JJ_AllPokerLayer::setUserPokerLayer(int seat, int n, const int* values) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->showPoker(n, values, true);
}

void JJ_AllPokerLayer::showWatchPoker(int seat) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->showWatchPoker();
}

void JJ_AllPokerLayer::cleanWatchState(int seat) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->cleanWatchState();
}

void JJ_AllPokerLayer::showActionName(int seat, int action) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->showActionName(action);
}

void JJ_AllPokerLayer::cleanActionName(int seat) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->cleanActionName();
}

void JJ_AllPokerLayer::showHasBull(int seat, bool hasBull) {
    if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) hand->showHasBull(hasBull);
}

// ---- every hand ----

void JJ_AllPokerLayer::setAllVisible(bool visible) {
    // Goes by the members rather than the map, so it also works before onEnter. It includes the
    // own seat's hand, so passing true after settleHands reaches the hand hidden there.
    for (int n = 0; n < SeatRing::kSeats; ++n)
        if (JJ_UserPokerLayer* hand = handByNumber(n)) hand->setAllVisible(visible);
    if (m_pMyPokerLayer) m_pMyPokerLayer->setAllVisible(visible);
}

void JJ_AllPokerLayer::cleanAllData() {
    // Goes by the seat map, so before onEnter only the own hand is reached. Seat hands have their
    // actions cleaned here too, while the own hand gets cleanAllData alone.
    for (int seat = 0; seat < SeatRing::kSeats; ++seat)
        if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) {
            hand->cleanAllData();
            hand->cleanAllActions();
        }
    if (m_pMyPokerLayer) m_pMyPokerLayer->cleanAllData();
}

void JJ_AllPokerLayer::cleanAllPoker() {
    for (int seat = 0; seat < SeatRing::kSeats; ++seat)
        if (JJ_UserPokerLayer* hand = getUserPokerLayer(seat)) {
            hand->cleanAllPoker();
            // Calls stopAllActions on the hand itself, where cleanAllData and cleanAllActions use
            // the hand's own cleanAllActions; keep the two apart when changing either.
            hand->stopAllActions();
        }
    if (!m_pMyPokerLayer) return;
    m_pMyPokerLayer->cleanAllPoker();
    m_pMyPokerLayer->stopAllActions();
}

void JJ_AllPokerLayer::cleanAllActions() {
    // Covers actions running on this layer itself, which the calls on the hands below would not
    // stop.
    stopAllActions();
    for (int n = 0; n < SeatRing::kSeats; ++n)
        if (JJ_UserPokerLayer* hand = handByNumber(n)) hand->cleanAllActions();
    if (m_pMyPokerLayer) m_pMyPokerLayer->cleanAllActions();
}
