/*
 * Takes the local player's hand from the deal through the choice of three cards to the answer that
 * is sent. m_hand holds the five values that are judged and sent; setPokserVal and setPokers fill
 * it, while sendPoker and setPoker only record and draw a card, so the hand must be stored before
 * the choice opens. Touches go through toggle, which keeps m_raised and m_chosen in step and feeds
 * the arithmetic panel. Both buttons check the hand and end in decide, which closes the choice and
 * sends m_hand.
 */
#include "Classes/GameLayer/bullfight/DN_myPoker.h"

#include <string>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Core/plat/IGamePlat.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_myPoker::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    btnSetVisiable(false);
    setAchieve(false);
    // The slots are captured and the touch edges measured on the first entry only; a later entry
    // keeps both.
    if (m_slots.empty()) {
        engine::log("### %s", "initDate");
        if (m_myPoker1) {
            const float scale = m_myPoker1->getScale();
            const engine::Size size = m_myPoker1->getContentSize();
            m_halfWidth = static_cast<int>(scale * size.width * 0.5f);
            m_halfHeight = static_cast<int>(scale * size.height * 0.5f);
        }
        engine::Sprite* const slots[5] = {m_myPoker1, m_myPoker2, m_myPoker3, m_myPoker4, m_myPoker5};
        captureSlots(slots);
        // Stores the left edge of each card and, last, the right edge of the fifth. With a half
        // width of 40 and centres at 100, 130, 160, 190 and 220, the edges are 60, 90, 120, 150,
        // 180 and 260. touchBegan hands them to the hit test, so they must be measured while the
        // cards are at home.
        for (int i = 0; i < 5; ++i) m_edges[i] = engine::Point(getPokerPos(i).x - m_halfWidth, getPokerPos(i).y);
        m_edges[5] = engine::Point(getPokerPos(4).x + m_halfWidth, getPokerPos(4).y);
    } else {
        engine::Sprite* const none[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        captureSlots(none);  // keeps the slots; saves the effect's positions
    }
    clearPokerItems();
    setCalLayerVisiable(false);
    numSetVisiable(false);
    // The layer already takes touches, but touchBegan refuses them until a caller enables the
    // choice.
    setChoiceEnable(false);
    setResult(false);
}

void DN_myPoker::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void DN_myPoker::registerTouch() {
    // The priority and the swallow flag are set before the base class registers the layer, so that
    // the registration uses them.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    engine::Layer::registerTouch();
}

bool DN_myPoker::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_myPoker1);
    KIT_BIND(m_myPoker2);
    KIT_BIND(m_myPoker3);
    KIT_BIND(m_myPoker4);
    KIT_BIND(m_myPoker5);
    KIT_BIND(m_pResult);
    KIT_BIND(m_achieve);
    KIT_BIND(m_pLabelText);
    KIT_BIND(m_menu);
    KIT_BIND(m_meiNiu);
    KIT_BIND(m_mliangpai);
    KIT_BIND(m_calLayer);
    KIT_BIND(m_calResult);
    KIT_BIND(m_Label1);
    KIT_BIND(m_Label2);
    KIT_BIND(m_Label3);
    KIT_BIND(m_Label4);
    KIT_BIND(m_pResultLayer);
    KIT_BIND(m_pResultBg);
    KIT_BIND(m_pPokerType);
    return false;
}

engine::MenuFn DN_myPoker::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    // The strings must match the names in the layout, which can differ from the method names:
    // meiNiuClick leads to noNiuClick. An unknown name gives null.
    ENGINE_RESOLVE_MENU("meiNiuClick", DN_myPoker::noNiuClick);
    ENGINE_RESOLVE_MENU("liangPaiClick", DN_myPoker::liangPaiClick);
    return nullptr;
}

// ---- cards ----

void DN_myPoker::setPokserVal(const int values[5]) {
    engine::log("### %s", "setPokserVal");
    for (int i = 0; i < 5; ++i) m_hand[i] = values[i];
}

void DN_myPoker::sendPoker(int value, float delay) {
    // Read before recordAndDraw adds this card: the number of cards dealt so far is the place of
    // the new one, so the first card gets place 0.
    const int n = static_cast<int>(m_dealt.size());
    const engine::Point home = getPokerPos(n);
    engine::log("sendPoker ccpointX=%f, ccpointY=%f", home.x, home.y);
    recordAndDraw(value);
    engine::Sprite* card = getPokerSprite(n);
    if (!card) return;
    startFlight(card);
    namespace act = engine::act;
    // The three sequences run side by side after the same delay, so the card appears, grows and
    // flies together. With a delay of 0.2 it starts at 0.2 seconds and is home kFlight later.
    card->runAction(act::sequence({act::wait(delay), act::show()}));
    card->runAction(act::sequence({act::wait(delay), act::scaleTo(kFlight, m_cardScale)}));
    card->runAction(act::sequence({act::wait(delay), act::moveTo(kFlight, home)}));
}

void DN_myPoker::setPoker(int value) {
    engine::log("### %s", "setPoker");
    setVisible(true);
    const int n = recordAndDraw(value);
    if (engine::Sprite* card = getPokerSprite(n)) {
        card->setVisible(true);
        card->setScale(m_cardScale);
    }
}

void DN_myPoker::setPokers(const int values[5]) {
    engine::log("### %s", "setPokers");
    // The old record is cleared before five new cards are added to it. setPokserVal is needed as
    // well, because setPoker does not write m_hand.
    BullHand::clearPokerVal();
    setPokserVal(values);
    for (int i = 0; i < 5; ++i) setPoker(values[i]);
}

void DN_myPoker::clearPokerVal() {
    engine::log("### %s", "clearPokerVal");
    BullHand::clearPokerVal();
}

void DN_myPoker::clearPokerItems() {
    engine::log("### %s", "clearPokerItems");
    BullHand::clearPokerVal();
    for (const auto& slot : m_slots) slot.second->setVisible(false);
}

// ---- controls ----

void DN_myPoker::btnSetVisiable(bool shown) {
    engine::log("### %s", "btnSetVisiable");
    kit::show(m_meiNiu, shown);
    kit::show(m_mliangpai, shown);
}

void DN_myPoker::setCalLayerVisiable(bool shown) {
    engine::log("### %s", "setCalLayerVisiable");
    kit::show(m_calLayer, shown);
}

void DN_myPoker::numSetVisiable(bool shown) {
    engine::log("### %s", "numSetVisiable");
    for (engine::Node* n : {static_cast<engine::Node*>(m_Label1.get()), static_cast<engine::Node*>(m_Label2.get()),
                            static_cast<engine::Node*>(m_Label3.get()), static_cast<engine::Node*>(m_Label4.get()),
                            static_cast<engine::Node*>(m_calResult.get())})
        kit::show(n, shown);
}

void DN_myPoker::setChoiceEnable(bool enabled) {
    engine::log("### %s", "setChoiceEnable");
    m_choiceEnabled = enabled;
}

void DN_myPoker::setAchieve(bool shown) {
    engine::log("### %s", "setAchieve");
    BullHand::setAchieve(shown);
}

void DN_myPoker::setSelectCardTips() {
    if (!m_pLabelText) return;
    m_pLabelText->setString(kit::lang("STR_LABEL_SELECTCARD"));
    m_pLabelText->setVisible(true);
}

void DN_myPoker::setCompairCardTips() {
    if (!m_pLabelText) return;
    m_pLabelText->setString(kit::lang("STR_LABEL_COMPAIRCARD"));
    m_pLabelText->setVisible(true);
}

void DN_myPoker::cleanTips() {
    if (!m_pLabelText) return;
    m_pLabelText->setString("");
    m_pLabelText->setVisible(false);
}

void DN_myPoker::setResult(bool shown) {
    engine::log("### %s", "setResult");
    // m_pResult is hidden whatever the argument; the flag only decides whether the card type is
    // cleaned away too.
    kit::show(m_pResult, false);
    if (!shown) cleanPokerType();
}

// ---- evaluation ----

int DN_myPoker::calRet(const int values[5]) { return bullrules::handType(values); }

// Judges and sends m_hand in its stored order, so the values must be set first. It returns true
// for a special hand even when there is no game logic to send it to. Unlike decide, it leaves the
// controls and the clock alone.
bool DN_myPoker::isBigPoker() {
    if (bullrules::specialType(m_hand) == bullrules::kNoBull) return false;
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->playCutPoker(m_hand);
    return true;
}

void DN_myPoker::result(bool hasBull) {
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* card = getPokerSprite(i);
        if (!card) continue;
        // A deal flight may still be running; if it were not stopped, it would go on moving and
        // scaling the card after it is placed here.
        card->stopAllActions();
        card->setPosition(getPokerPos(i));
        drawCard(i, m_hand[i]);
        card->setVisible(true);
        card->setScale(0.5f);
        card->runAction(engine::act::scaleTo(0.1f, m_cardScale));
        // With a bull the first three cards are dimmed and the last two stay bright; without one
        // all five are dimmed. This relies on the three cards that make the bull standing first in
        // m_hand.
        card->setColor((!hasBull || i < 3) ? kDimmed : kWhite);
    }
}

void DN_myPoker::recoverPos() {
    for (int i = 0; i < 5; ++i) {
        if (engine::Sprite* card = getPokerSprite(i)) card->setPosition(getPokerPos(i));
        m_raised[i] = false;
    }
    // The pairs are freed together with the raised flags. toggle counts the flags but stores into
    // a free pair, so clearing only one of the two would leave a raised card without a pair.
    for (Chosen& c : m_chosen) c = Chosen();
}

void DN_myPoker::OpenPoker() {
    for (const auto& slot : m_slots) slot.second->runAction(engine::act::scaleTo(1.0f, 1.0f, 1.0f));
}

void DN_myPoker::closePoker() {
    for (const auto& slot : m_slots) slot.second->runAction(engine::act::scaleTo(1.0f, 0.0f, 1.0f));
}

// ---- selection ----

bool DN_myPoker::touchBegan(engine::Touch* touch) {
    if (!isVisible() || !m_choiceEnabled) return false;
    const int card = bullrules::hitCard(m_edges, m_halfHeight, convertTouchToNodeSpace(touch));
    if (card < 0) return false;
    // Read before toggle flips the flag. A touch that lowers a card returns false, just as a miss
    // does.
    const bool raising = !m_raised[card];
    toggle(card);
    return raising;
}

void DN_myPoker::toggle(int card) {
    engine::Sprite* sprite = getPokerSprite(card);
    if (m_raised[card]) {
        m_raised[card] = false;
        // Value 0 marks a pair as free, so the index may stay behind. For the same reason a card
        // needs a non-zero value in m_hand to hold its pair.
        for (Chosen& c : m_chosen)
            if (c.index == card) c.value = 0;
        if (sprite) sprite->setPosition(getPokerPos(card));
        return;
    }
    int raised = 0;
    for (bool r : m_raised) raised += r;
    // A fourth card starts a new choice: with cards 0, 1 and 2 raised, touching card 4 sends those
    // three home and leaves card 4 alone in the first pair.
    if (raised >= 3) recoverPos();
    m_raised[card] = true;
    // Takes the first free pair. After raising cards 0 and 1, lowering 0 and raising 3, card 3
    // stands in the first pair, ahead of card 1.
    for (Chosen& c : m_chosen) {
        if (c.value != 0) continue;
        c.value = m_hand[card];
        c.index = card;
        break;
    }
    if (sprite) sprite->setPosition(getPokerPos(card) + engine::Point(0, kRaise));
    cleanTips();
    const int chosen[3] = {m_chosen[0].value, m_chosen[1].value, m_chosen[2].value};
    setNum(chosen);
}

void DN_myPoker::setNum(const int chosen[3]) {
    const bullrules::Panel panel = bullrules::panelFor(chosen);
    // Everything is hidden first and only non-zero numbers are shown again, so no number of an
    // earlier choice remains on the panel.
    numSetVisiable(false);
    engine::Label* const labels[3] = {m_Label1, m_Label2, m_Label3};
    for (int k = 0; k < 3; ++k) {
        if (!labels[k] || panel.points[k] == 0) continue;
        labels[k]->setString(std::to_string(panel.points[k]));
        labels[k]->setVisible(true);
    }
    if (m_Label4 && panel.sum != 0) {
        m_Label4->setString(std::to_string(panel.sum));
        m_Label4->setVisible(true);
    }
    kit::show(m_calResult, panel.mark);
}

void DN_myPoker::decide() {
    btnSetVisiable(false);
    numSetVisiable(false);
    setCalLayerVisiable(false);
    // This frees the chosen pairs, so a caller that needs them must arrange m_hand before calling
    // decide.
    recoverPos();
    setChoiceEnable(false);
    if (m_pClock) m_pClock->stopClick();
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->playCutPoker(m_hand);
}

void DN_myPoker::liangPaiClick(engine::RefCounted*) {
    bullview::sound(0);
    const int chosen[3] = {m_chosen[0].value, m_chosen[1].value, m_chosen[2].value};
    // A refused choice only shows a tip: the raised cards, the buttons and the clock stay as they
    // are, and the player can try again.
    if (!bullrules::showAccepted(chosen)) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("DN_PART_POKER_TIP2"));
        return;
    }
    // The new order is built in a separate array because arrangeShown reads m_hand while filling
    // it. Storing it back matters, as decide sends m_hand.
    int shown[5];
    bullrules::arrangeShown(m_hand, chosen, shown);
    setPokserVal(shown);
    decide();
}

void DN_myPoker::noNiuClick(engine::RefCounted*) {
    bullview::sound(0);
    // The whole hand is judged here, not the raised cards. If it does hold a bull, the player gets
    // a tip and nothing is sent.
    if (calRet(m_hand) != bullrules::kNoBull) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("DN_PART_POKER_TIP1"));
        return;
    }
    decide();
}
