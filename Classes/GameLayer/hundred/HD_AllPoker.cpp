/*
 * Passes the table's deal, place, open and clear calls on to the five bound hands. A hand is found
 * in one of two ways: member reads the bound members and works as soon as the layout is bound,
 * while getPokerItem reads the table that onEnter fills. So hiding, recolouring and
 * clearAllPokerVal work before the first entry, whereas dealing, placing, opening and
 * clearAllPoker reach no hand until then. A hand that is not found is skipped.
 */
#include "Classes/GameLayer/hundred/HD_AllPoker.h"

#include "Classes/GameLayer/hundred/HundredRules.h"

HD_userPoker* HD_AllPoker::member(int index) const {
    switch (index) {
        case 0: return m_pBankPoker;
        case 1: return m_pTianPoker;
        case 2: return m_pDiPoker;
        case 3: return m_pXuanPoker;
        case 4: return m_pHuangPoker;
        default: return nullptr;
    }
}

HD_userPoker* HD_AllPoker::getPokerItem(int index) const {
    auto it = m_hands.find(index);
    return it == m_hands.end() ? nullptr : it->second;
}

void HD_AllPoker::onSendPoker(std::vector<SendPoker> cards) {
    for (size_t k = 0; k < cards.size(); ++k) {
        HD_userPoker* hand = getPokerItem(cards[k].index);
        if (!hand) continue;
        hand->setVisible(true);
        hand->sendPoker(cards[k].value, hundredrules::cardDelay(static_cast<int>(k)));
    }
}

// Unlike onSendPoker, this form does not show the hand itself, so a hand that setAllVisable hid
// has to be shown separately.
void HD_AllPoker::onSetPokers(std::vector<SendPoker> cards) {
    for (size_t k = 0; k < cards.size(); ++k)
        if (HD_userPoker* hand = getPokerItem(cards[k].index))
            hand->setPokers(cards[k].value, hundredrules::cardDelay(static_cast<int>(k)));
}

// The layer is shown even when no hand has this index. The cards go on as a bare pointer without a
// count, so the caller must supply as many values as the hand reads.
void HD_AllPoker::onSetPokers(int index, const int* cards) {
    setVisible(true);
    if (HD_userPoker* hand = getPokerItem(index)) {
        hand->setVisible(true);
        hand->setPokers(cards);
    }
}

void HD_AllPoker::setUserPokerRet(int index, const int* cards, int type, float delay, int a, int b) {
    if (HD_userPoker* hand = getPokerItem(index)) {
        hand->setVisible(true);
        hand->result(index, cards, type, delay, a, b);
    }
}

void HD_AllPoker::clearAllPoker() {
    for (int i = 0; i < kHands; ++i)
        if (HD_userPoker* hand = getPokerItem(i)) hand->clearPokerItems();
}

void HD_AllPoker::clearAllPokerVal() {
    for (int i = 0; i < kHands; ++i)
        if (HD_userPoker* hand = member(i)) hand->clearPokerVal();
}

void HD_AllPoker::setAllVisable(bool visible) {
    for (int i = 0; i < kHands; ++i)
        if (HD_userPoker* hand = member(i)) hand->setVisible(visible);
}

void HD_AllPoker::setVisable(bool visible, int index) {
    if (HD_userPoker* hand = member(index)) hand->setVisible(visible);
}

// Goes through the same result call as setUserPokerRet, with kSlots face-down cards (0), type -1
// and no delay.
void HD_AllPoker::setSnatch(int index) {
    if (HD_userPoker* hand = getPokerItem(index)) {
        const int none[HD_userPoker::kSlots] = {0, 0, 0, 0, 0};
        hand->setVisible(true);
        hand->result(index, none, -1, 0, 0, 0);
    }
}

void HD_AllPoker::recoverAllColor() {
    for (int i = 0; i < kHands; ++i)
        if (HD_userPoker* hand = member(i)) hand->recoverColor();
}

void HD_AllPoker::onEnter() {
    kit::Screen<HD_AllPoker>::onEnter();  // the hands enter first and capture their slots
    // On a later entry the table is already filled, so the cards left from before go here.
    clearAllPoker();
    setAllVisable(false);
    for (int i = 0; i < kHands; ++i) {
        HD_userPoker* hand = member(i);
        if (!hand) continue;
        // emplace keeps an entry that is already there, so entering again leaves the table as it
        // was.
        m_hands.emplace(i, hand);
        hand->setIndex(i);
    }
}

bool HD_AllPoker::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pBankPoker);
    KIT_BIND(m_pTianPoker);
    KIT_BIND(m_pDiPoker);
    KIT_BIND(m_pXuanPoker);
    KIT_BIND(m_pHuangPoker);
    return false;
}
