/*
 * Deals and shows the five cards of one seat. sendPoker flies a card in after a delay and setPoker
 * shows it at once; both record it at the next place, so the old hand has to be cleared before a
 * new one. clearPokerItems empties the seat, hiding the cards, the result and the effect together.
 */
#include "Classes/GameLayer/bullfight/DN_userPoker.h"

#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_userPoker::onEnter() {
    engine::Layer::onEnter();
    engine::Sprite* const slots[5] = {m_userPoker1, m_userPoker2, m_userPoker3, m_userPoker4, m_userPoker5};
    captureSlots(slots);
    clearPokerItems();
    setResult(false);
    setAchieve(false);
}

void DN_userPoker::onExit() { engine::Layer::onExit(); }

bool DN_userPoker::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_userPoker1);
    KIT_BIND(m_userPoker2);
    KIT_BIND(m_userPoker3);
    KIT_BIND(m_userPoker4);
    KIT_BIND(m_userPoker5);
    KIT_BIND(m_pResult);
    KIT_BIND(m_achieve);
    KIT_BIND(m_pResultLayer);
    KIT_BIND(m_pResultBg);
    KIT_BIND(m_pPokerType);
    return false;
}

// The screen seat picks the slot, so setViewSeat has to come before the deal. At screen seat 1,
// card 0 lies in slot 4.
int DN_userPoker::slotOf(int card) const { return bullrules::slotOf(card, m_viewSeat); }

void DN_userPoker::sendPoker(int value, float delay) {
    const int n = static_cast<int>(m_dealt.size());
    const engine::Point home = getPokerPos(n);
    engine::log("DN_userPoker::sendPoker ccpointX=%f, ccpointY=%f", home.x, home.y);
    recordAndDraw(value);
    engine::Sprite* card = getPokerSprite(n);
    if (!card) return;
    startFlight(card);
    namespace act = engine::act;
    card->runAction(act::sequence({act::wait(delay), act::show(), act::scaleTo(kFlight, m_cardScale)}));
    // The sound is a step of the sequence, so it is heard when the card takes off after its delay,
    // not when the deal is ordered. The move runs alongside the scaling above.
    card->runAction(act::sequence({act::wait(delay), act::call(this, ENGINE_CALL(DN_userPoker::playSoundSendPoker)),
                                   act::moveTo(kFlight, home)}));
}

void DN_userPoker::setPoker(int value) {
    const int n = recordAndDraw(value);
    kit::show(getPokerSprite(n), true);
}

void DN_userPoker::setPokers(const int values[5]) {
    // Clearing first keeps the five new values from being added behind the cards of an earlier
    // hand.
    clearPokerVal();
    for (int i = 0; i < 5; ++i) setPoker(values[i]);
}

void DN_userPoker::setResult(bool shown) {
    engine::log("DN_userPoker setResult");
    kit::show(m_pResult, shown);
    if (!shown) cleanPokerType();
}

void DN_userPoker::clearPokerItems() {
    clearPokerVal();
    for (const auto& slot : m_slots) slot.second->setVisible(false);
    setResult(false);
    setAchieve(false);
    kit::show(m_pResultLayer, false);
}

void DN_userPoker::playSoundSendPoker() { bullview::sound(kDealSound); }

void DN_userPoker::setSnatch() {
    for (int i = 0; i < 5; ++i) drawCard(i, 0);
}
