/*
 * Draws a settled or dealt hand on five borrowed sprites and plays its hand-type picture, effect
 * and voice. captureSlots has to run first, since lookups by card number go through the slot and
 * home maps it fills. Dealing records values in m_dealt, while worldresult and result draw the
 * values they are given and leave that record alone. displayNiu then splits by type: a still
 * picture up to 10, the animated effect above.
 */
#include "Classes/GameLayer/bullfight/BullHand.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {
struct SpecialPictures {
    int type;
    const char* background;
    const char* caption;
};
constexpr SpecialPictures kSpecial[] = {
    {bullrules::kFiveFace, "game/images/wuhuaniu_bg.png", "game/images/wuhuaniu.png"},
    {bullrules::kFourOfAKind, "game/images/zhadan_bg.png", "game/images/zhadan.png"},
    {bullrules::kFiveSmall, "game/images/wuxiaoniu_bg.png", "game/images/wuxiaoniu.png"},
};
}  // namespace

// Slots are stored by their layout index, and slotOf is applied only on lookup. Later calls keep
// the first scale and home positions, because by then the cards may have been moved or scaled.
void BullHand::captureSlots(engine::Sprite* const slots[5]) {
    if (m_slots.empty()) {
        if (slots[0]) m_cardScale = slots[0]->getScale();
        for (int i = 0; i < 5; ++i) {
            if (!slots[i]) continue;
            m_slots[i] = slots[i];
            m_home[i] = slots[i]->getPosition();
        }
    }
    // Unlike the slots, these positions are read again on each call, so the two parts must be at
    // their layout places when it runs.
    if (m_pResultLayer) {
        m_pResultLayer->setVisible(false);
        if (m_pPokerType) m_typePos = m_pPokerType->getPosition();
        if (m_pResultBg) m_typeBgPos = m_pResultBg->getPosition();
    }
}

// Card numbers pass through slotOf, so in a hand mirrored as 4 - n card 0 finds slot 4. A number
// without a captured slot gives null, which callers have to check.
engine::Sprite* BullHand::getPokerSprite(int card) const {
    auto found = m_slots.find(slotOf(card));
    return found == m_slots.end() ? nullptr : found->second;
}

engine::Point BullHand::getPokerPos(int card) const {
    auto found = m_home.find(slotOf(card));
    return found == m_home.end() ? engine::Point() : found->second;
}

void BullHand::drawCard(int card, int value) {
    engine::Sprite* sprite = getPokerSprite(card);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (sprite && logic) logic->setPockerTexture(sprite, value);
}

// The map's size serves as the next index, which works as long as indexes run from 0 without gaps.
// The third card gets index 2; a sixth is still recorded, at 5, but has no sprite to draw on.
int BullHand::recordAndDraw(int value) {
    const int n = static_cast<int>(m_dealt.size());
    m_dealt.emplace(n, value);
    drawCard(n, value);
    return n;
}

// Running actions are stopped first, or an unfinished move or scale would overwrite the values set
// here. The screen centre is converted to this layer's space, so the start point is right wherever
// the hand sits.
void BullHand::startFlight(engine::Sprite* card) {
    if (!card) return;
    const engine::Size win = engine::Director::instance()->winSize();
    card->stopAllActions();
    card->setPosition(convertToNodeSpace(engine::Point(win.width * 0.5f, win.height * 0.5f)));
    card->setScale(0);
    card->setVisible(false);
}

// Dimming goes by position, so the values must arrive with the three cards that make the ten in
// front. For type 7 cards 0-2 are dimmed and 3-4 set to white, which also clears an earlier hand's
// tint.
void BullHand::tint(int type) {
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* card = getPokerSprite(i);
        if (!card) continue;
        const bool dim = type == bullrules::kNoBull || (type >= 1 && type <= bullrules::kBullBull && i < 3);
        card->setColor(dim ? kDimmed : kWhite);
    }
}

// Shows the cards at full scale at once, together with the type's picture or effect and its voice.
void BullHand::worldresult(int seat, const int values[5], int type) {
    displayNiu(seat, type);
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* card = getPokerSprite(i);
        if (!card) continue;
        drawCard(i, values[i]);
        card->setVisible(true);
        card->setScale(m_cardScale);
    }
    tint(type);
}

// Only the cards are handled here: they grow from half scale to m_cardScale in 0.1 seconds. The
// type's picture and voice need a separate displayNiu call.
void BullHand::result(const int values[5], int type) {
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* card = getPokerSprite(i);
        if (!card) continue;
        drawCard(i, values[i]);
        card->setVisible(true);
        card->setScale(0.5f);
        card->runAction(engine::act::scaleTo(0.1f, m_cardScale));
    }
    tint(type);
}

void BullHand::displayNiu(int seat, int type) {
    if (type > bullrules::kBullBull) {
        showPaixing(seat, type);
        return;
    }
    if (m_pResult) {
        m_pResult->setVisible(true);
        const std::string picture = bullrules::handTypePicture(type);
        if (!picture.empty()) bullview::setPicture(m_pResult, picture);
    }
    showVoice(seat, type);
}

void BullHand::showPaixing(int seat, int type) {
    kit::show(m_pResultLayer, true);
    // A previous effect may have moved the caption or still be running, so both parts are stopped
    // and put back before new actions start.
    cleanPokerTypeParts();
    const SpecialPictures* pictures = nullptr;
    for (const SpecialPictures& p : kSpecial)
        if (p.type == type) pictures = &p;
    if (!pictures) return;
    namespace act = engine::act;
    if (m_pResultBg) {
        bullview::setPicture(m_pResultBg, pictures->background);
        // The background fades in, holds, flattens and hides by 1.75 seconds; the last step
        // restores its scale so that the next effect starts at full size. The caption appears at
        // 1.0 second and takes 0.75 to reach the background's height, so both end together. It
        // then stays visible until cleanPokerType or the next effect.
        m_pResultBg->runAction(act::sequence({act::show(), act::fadeIn(0.25f), act::wait(1.0f),
                                              act::scaleTo(0.5f, 1.0f, 0.0f), act::hide(), act::scaleTo(0, 1.0f)}));
    }
    if (m_pPokerType) {
        bullview::setPicture(m_pPokerType, pictures->caption);
        m_pPokerType->runAction(
            act::sequence({act::wait(1.0f), act::show(), act::moveTo(0.75f, engine::Point(m_typePos.x, m_typeBgPos.y))}));
    }
    showVoice(seat, type);
}

void BullHand::showVoice(int seat, int type) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    bullview::sound(bullrules::handVoice(type, logic->getPlayerBySeatId(seat).sex));
}

// Actions are stopped before the positions are restored, since a move still running would carry
// the caption away again.
void BullHand::cleanPokerTypeParts() {
    for (engine::Sprite* part : {m_pResultBg.get(), m_pPokerType.get()}) {
        if (!part) continue;
        part->stopAllActions();
        part->setVisible(false);
    }
    if (m_pResultBg) m_pResultBg->setPosition(m_typeBgPos);
    if (m_pPokerType) m_pPokerType->setPosition(m_typePos);
}

void BullHand::cleanPokerType() {
    cleanPokerTypeParts();
    kit::show(m_pResultLayer, false);
}

void BullHand::recoverColor() {
    // captureSlots never stores a null sprite, so no check is needed.
    for (const auto& slot : m_slots) slot.second->setColor(kWhite);
}

void BullHand::setAchieve(bool shown) { kit::show(m_achieve, shown); }

// Emptying the record also restarts recordAndDraw at index 0, so this must come before the next
// hand is dealt.
void BullHand::clearPokerVal() { m_dealt.clear(); }
