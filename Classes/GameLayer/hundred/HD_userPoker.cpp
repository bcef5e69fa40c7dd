/*
 * Animates a hand of cards over sprites that the layout placed. onEnter captures the slots and
 * clears the hand, and the dealing methods rely on that capture, since getPokerSprite finds
 * nothing before it. sendPoker and setPoker take their slot from m_dealt, while the flip takes its
 * slot from m_opened, so face-down cards can be dealt first and turned later. result stores the
 * outcome and openPoker shows it after the delay.
 */
#include "Classes/GameLayer/hundred/HD_userPoker.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "Core/GameSoundEff.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace act = engine::act;

void HD_userPoker::drawCard(engine::Sprite* sprite, int card) {
    // Without a game logic object the sprite keeps its present texture.
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->setPockerTexture(sprite, card);
}

void HD_userPoker::initDate() {
    // A later entry must not capture again: a sprite stopped in mid-flight would give a wrong
    // resting place and scale.
    if (!m_slotSprites.empty()) return;
    engine::Sprite* slots[kSlots] = {m_userPoker1, m_userPoker2, m_userPoker3, m_userPoker4, m_userPoker5};
    for (int i = 0; i < kSlots; ++i) {
        if (!slots[i]) continue;
        m_slotSprites[i] = slots[i];
        m_slotPos[i] = slots[i]->getPosition();
    }
    // The first slot's horizontal scale serves all five; without that sprite it stays 1.
    if (m_userPoker1) m_fBaseScale = m_userPoker1->getScaleX();
}

int HD_userPoker::recordDealt(int card) {
    // The count before insertion is the next free slot, as both tables are only appended to or
    // emptied as a whole.
    const int slot = static_cast<int>(m_dealt.size());
    m_dealt.emplace(slot, card);
    // A positive card is already face up, so it counts as opened too. After dealing 7, 8, 0, 0, 0
    // the dealt count is 5 and the opened count 2, so the next flip turns slot 2.
    if (card > 0) m_opened.emplace(static_cast<int>(m_opened.size()), card);
    return slot;
}

void HD_userPoker::sendPoker(int card, float delay) {
    // The card is recorded before the sprite check, so counting goes on even when the slot cannot
    // be drawn.
    const int slot = recordDealt(card);
    engine::Sprite* sprite = getPokerSprite(slot);
    if (!sprite) return;
    drawCard(sprite, card);
    const engine::Size win = engine::Director::instance()->winSize();
    // The start point is given in window coordinates and must be converted, as sprite positions
    // are relative to this hand. In a window 1000 by 600 it is (730, 420).
    sprite->setPosition(convertToNodeSpace(engine::Point(0.73f * win.width, 0.7f * win.height)));
    // Scale 0 keeps the card unseen at the start point until its delay has passed.
    sprite->setScale(0);
    sprite->setVisible(true);
    sprite->runAction(act::sequence({act::wait(delay), act::show()}));
    sprite->runAction(act::sequence({act::wait(delay), act::scaleTo(kDealDuration, m_fBaseScale)}));
    // The three actions run side by side with the same delay, so growing and flying end together:
    // with delay 1 the sound plays at 1.0 s and the card rests at 1.3 s.
    sprite->runAction(act::sequence({act::wait(delay), act::call(this, ENGINE_CALL(HD_userPoker::playSoundSendPoker)),
                                     act::moveTo(kDealDuration, getPokerPos(slot))}));
}

void HD_userPoker::setPokers(int card, float delay) {
    const int slot = static_cast<int>(m_opened.size());
    m_opened.emplace(slot, card);
    engine::Sprite* sprite = getPokerSprite(slot);
    if (!sprite) return;
    sprite->setVisible(true);
    // The face is drawn at once and stays hidden under the temporary back, which lies above it at
    // kBackZ.
    drawCard(sprite, card);
    engine::Sprite* back = engine::Sprite::create();
    drawCard(back, 0);
    back->setPosition(sprite->getPosition());
    back->setScale(m_fBaseScale);
    addChild(back, kBackZ);
    // Back and card narrow together to width 0, then the card alone widens again. With delay 1
    // both are edge-on at 1.2 s, where the back is removed, and the face is full at 1.4 s.
    back->runAction(act::sequence({act::wait(delay), act::scaleTo(kFlipDuration, 0, m_fBaseScale),
                                   act::callN(this, ENGINE_CALL_N(HD_userPoker::removeBack))}));
    sprite->runAction(act::sequence({act::wait(delay), act::call(this, ENGINE_CALL(HD_userPoker::playSoundSendPoker)),
                                     act::scaleTo(kFlipDuration, 0, m_fBaseScale),
                                     act::scaleTo(kFlipDuration, m_fBaseScale)}));
}

void HD_userPoker::removeBack(engine::Node* back) { back->removeFromParent(true); }

void HD_userPoker::setPoker(int card) {
    const int slot = recordDealt(card);
    if (engine::Sprite* sprite = getPokerSprite(slot)) {
        sprite->setVisible(true);
        drawCard(sprite, card);
    }
}

void HD_userPoker::setPokers(const int* cards) {
    // Emptying the dealt table makes setPoker start again at slot 0.
    clearPokerVal();
    for (int i = 0; i < kSlots; ++i) setPoker(cards[i]);
}

void HD_userPoker::result(int scoreFlag, const int* cards, int type, float delay, int, int) {
    // The values are copied because openPoker runs after the delay, when the caller's array may be
    // gone. The array must hold five values.
    for (int i = 0; i < kSlots; ++i) m_resultCards[i] = cards[i];
    m_nResultType = type;
    m_nScoreFlag = scoreFlag;
    runAction(act::sequence({act::wait(delay), act::call(this, ENGINE_CALL(HD_userPoker::openPoker))}));
}

void HD_userPoker::openPoker() {
    if (m_nScoreFlag) displayScore();
    displayNiu(m_nResultType);
    for (int i = 0; i < kSlots; ++i)
        if (m_resultCards[i] != 0) drawCard(getPokerSprite(i), m_resultCards[i]);
}

void HD_userPoker::displayNiu(int type) {
    engine::log("HD_userPoker displayNiu");
    if (!m_pResult) return;
    const std::string picture = hundredrules::handTypePicture(type);
    // A type without a picture clears the texture, so the picture of an earlier round cannot stay
    // on.
    m_pResult->setTexture(picture.empty() ? nullptr : engine::TextureCache::instance().addImage(picture));
    m_pResult->setVisible(true);
}

std::string HD_userPoker::getBeishu(int type) const {
    // A type without a multiplier key gives an empty string.
    const char* key = hundredrules::multiplierKey(type);
    return key ? kit::lang(key) : std::string();
}

void HD_userPoker::clearPokerVal() { m_dealt.clear(); }

void HD_userPoker::clearPokerItems() {
    m_opened.clear();
    m_dealt.clear();
    if (m_pResult) m_pResult->setVisible(false);
    if (m_pResultScore) m_pResultScore->setVisible(false);
    // The map holds only sprites that were bound at capture, so no null check is needed.
    for (auto& slot : m_slotSprites) slot.second->setVisible(false);
}

engine::Sprite* HD_userPoker::getPokerSprite(int index) const {
    auto it = m_slotSprites.find(index);
    return it == m_slotSprites.end() ? nullptr : it->second;
}

engine::Point HD_userPoker::getPokerPos(int index) const {
    auto it = m_slotPos.find(index);
    return it == m_slotPos.end() ? engine::Point() : it->second;
}

void HD_userPoker::playSoundSendPoker() { GameSoundEff::Instance()->playSoundEff(kDealSound); }

void HD_userPoker::setSnatch() {
    // Redraws every slot with card 0, the same picture the flip uses for its back; the counts stay
    // as they are.
    for (auto& slot : m_slotSprites) drawCard(slot.second, 0);
}

void HD_userPoker::recoverColor() {
    // White is the neutral tint, which shows the texture in its own colours.
    for (auto& slot : m_slotSprites) slot.second->setColor(engine::Color3(255, 255, 255));
}

void HD_userPoker::onEnter() {
    kit::Screen<HD_userPoker>::onEnter();
    // Capture comes before clearing, because clearPokerItems hides only the sprites in the
    // captured map.
    initDate();
    clearPokerItems();
}

void HD_userPoker::onExit() {
    kit::Screen<HD_userPoker>::onExit();
    setTouchEnabled(false);
}

bool HD_userPoker::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_userPoker1);
    KIT_BIND(m_userPoker2);
    KIT_BIND(m_userPoker3);
    KIT_BIND(m_userPoker4);
    KIT_BIND(m_userPoker5);
    KIT_BIND(m_pResult);
    KIT_BIND(m_pResultScore);
    return false;
}
