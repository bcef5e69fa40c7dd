/*
 * Holds the five cards of one hand and runs their deal, flip, sort and reveal animations. Values
 * are stored by slot, while sprites and home positions go by picture number; in a mirrored hand
 * the two run in opposite directions. captureHome must come first, since later steps rely on the
 * homes and tags it sets. Cards then arrive through sendPoker or savePoker, and openPoker turns
 * the hidden ones and starts the sort sequence, which ends by showing m_handType. Subclasses
 * change the gathering and the marks through virtual methods.
 */
#include "Classes/GameLayer/athletics/JJ_PokerHand.h"

#include <algorithm>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"

namespace act = engine::act;

// For the bindMember of the subclasses, which go on with their own names when this returns false.
bool JJ_PokerHand::bindHandMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSprite_Poker1);
    KIT_BIND(m_pSprite_Poker2);
    KIT_BIND(m_pSprite_Poker3);
    KIT_BIND(m_pSprite_Poker4);
    KIT_BIND(m_pSprite_Poker5);
    KIT_BIND(m_pSprite_NiuNiu);
    KIT_BIND(m_pLayer_PokerType);
    KIT_BIND(m_pSprite_PokerTypeBg);
    KIT_BIND(m_pSprite_PokerTypeName);
    return false;
}

engine::Sprite* JJ_PokerHand::spriteByNumber(int n) const {
    switch (n) {
        case 0: return m_pSprite_Poker1;
        case 1: return m_pSprite_Poker2;
        case 2: return m_pSprite_Poker3;
        case 3: return m_pSprite_Poker4;
        case 4: return m_pSprite_Poker5;
        default: return nullptr;
    }
}

// The tag is the picture number. The landing step of sendPoker and the spreading step of the sort
// sequence use it to find a sprite's slot or home again.
void JJ_PokerHand::captureHome() {
    for (int n = 0; n < 5; ++n) {
        engine::Sprite* sprite = spriteByNumber(n);
        if (!sprite) continue;
        sprite->setTag(n);
        m_home[n] = sprite->getPosition();
    }
    if (m_pSprite_PokerTypeName) m_captionHome = m_pSprite_PokerTypeName->getPosition();
}

// In a mirrored hand slot 0 is picture 4 and slot 4 is picture 0; slot 2 is the same in both.
// getPointPoint uses the same mapping, so a card and its home match.
engine::Sprite* JJ_PokerHand::getPokerSprite(int slot) const {
    if (slot < 0 || slot >= 5) return nullptr;
    return spriteByNumber(mirrored() ? 4 - slot : slot);
}

engine::Point JJ_PokerHand::getPointPoint(int slot) const {
    if (slot < 0 || slot >= 5) return engine::Point();
    return m_home[mirrored() ? 4 - slot : slot];
}

int JJ_PokerHand::getPokerPoint(int value) { return jjwidget::cappedPoint(value); }
int JJ_PokerHand::getPokerColor(int value) { return jjwidget::suitBits(value); }
std::string JJ_PokerHand::getActionName(int action) { return jjwidget::actionPicture(action); }

// Does nothing without a sprite or a game logic, so callers may pass an unbound picture.
void JJ_PokerHand::drawCard(engine::Sprite* sprite, int value) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (sprite && logic) logic->setPockerTexture(sprite, value);
}

// Deals one card from the middle of the window to its slot. The caller passes the same delay from
// card to card, and each bound sprite adds one flight time, so the next card starts as this one
// lands.
void JJ_PokerHand::sendPoker(int index, int value, float& delay) {
    engine::log("%s Enter ...", "sendPoker");
    if (index < 0 || index >= 5) {
        engine::log("%s Exit ...", "sendPoker");
        return;
    }
    m_cards[index] = value;
    // The count follows the last index dealt, so the cards have to be dealt in rising order: after
    // index 2 the hand has three cards.
    m_cardCount = index + 1;
    engine::Sprite* sprite = getPokerSprite(index);
    if (sprite) {
        // The scale is read before it is set to 0, because the flight grows the card back to it.
        const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
        const engine::Size win = engine::Director::instance()->winSize();
        sprite->setScale(0);
        sprite->setPosition(convertToNodeSpace(engine::Point(win.width * 0.5f, win.height * 0.5f)));
        const engine::Point home = getPointPoint(index);
        sprite->runAction(act::sequence({act::wait(delay), act::show()}));
        sprite->runAction(act::sequence({act::wait(delay), act::scaleTo(kFlight, sx, sy)}));
        // The value drawn on landing is the one stored for the slot the sprite shows at that time.
        auto land = [this, sprite]() {
            const int tag = sprite->getTag();
            drawCard(sprite, card(mirrored() ? 4 - tag : tag));
        };
        sprite->runAction(act::sequence({act::wait(delay), act::callFn([] { bullview::sound(jjwidget::kDealSound); }),
                                         act::moveTo(kFlight, home), act::callFn(land)}));
        delay += kFlight;
    }
    engine::log("%s Exit ...", "sendPoker");
}

// Stores values without touching the sprites. More than five are cut to five; with n = 3 the count
// becomes 3 and slots 3 and 4 keep their old values.
void JJ_PokerHand::savePoker(int n, const int* values) {
    if (n <= 0 || !values) return;
    n = std::min(n, 5);
    m_cardCount = n;
    for (int i = 0; i < n; ++i) m_cards[i] = values[i];
}

// Flips a card by narrowing it to width 0, changing the picture while nothing of it can be seen,
// and widening it again. The scale to return to is read at the call, not when the wait ends.
void JJ_PokerHand::turnOver(engine::Sprite* sprite, int value, float wait) {
    if (!sprite) return;
    const float sy = sprite->getScaleY(), sx = sprite->getScaleX();
    sprite->runAction(act::sequence({act::wait(wait), act::scaleTo(kTurnHalf, 0.0f, sy),
                                     act::callFn([this, sprite, value] { drawCard(sprite, value); }),
                                     act::scaleTo(kTurnHalf, sx, sy)}));
}

// Turns the cards from slot 3 on, then sorts and names the hand. Values and count are read when
// the wait ends, but m_handType is read right away for the new delay and must be set before the
// call.
void JJ_PokerHand::openPoker(float& delay) {
    const float wait = delay;
    runAction(act::sequence({act::wait(wait), act::callFn([this] {
                                 hideRevealMarks();
                                 for (int slot = 3; slot < m_cardCount; ++slot)
                                     turnOver(getPokerSprite(slot), m_cards[slot]);
                             })}));
    runSortSequence(wait + 1.0f);
    // The reveal starts 1.8 s after the wait. A plain type fades in for 0.2 s, which makes 2.0 s;
    // a special one needs 0.75 + 0.25 + 0.2 = 1.2 s for its caption, which makes 3.0 s.
    delay += (m_handType >= 11 && m_handType <= 13) ? 3.0f : 2.0f;
}

// Turns all cards of the hand at once, from slot 0, with no sort and no hand type after it.
void JJ_PokerHand::dropPoker() {
    hideRevealMarks();
    for (int slot = 0; slot < m_cardCount; ++slot) turnOver(getPokerSprite(slot), m_cards[slot]);
}

void JJ_PokerHand::cleanAllData() {
    m_cardCount = 0;
    std::fill(m_cards, m_cards + 5, 0);
    for (int n = 0; n < 5; ++n) drawCard(spriteByNumber(n), 0);
}

void JJ_PokerHand::gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const {
    moved.clear();
    for (int n = 1; n < 5; ++n)
        if (engine::Sprite* s = spriteByNumber(n)) moved.push_back(s);
    onto = m_home[0];
}

// Gathers the cards, swaps their pictures while they lie together, spreads them and shows the
// type. The move together takes 0.2 of the 0.4 s wait, so the new order is drawn only when the
// cards are stacked.
void JJ_PokerHand::runSortSequence(float wait) {
    runAction(act::sequence({act::wait(wait), act::callFn([this] {
                                 std::vector<engine::Sprite*> moved;
                                 engine::Point onto;
                                 gatherSprites(moved, onto);
                                 for (engine::Sprite* s : moved) s->runAction(act::moveTo(0.2f, onto));
                             }),
                             act::wait(0.4f), act::callFn([this] {
                                 onCallBackResetPoker();
                                 std::vector<engine::Sprite*> moved;
                                 engine::Point onto;
                                 gatherSprites(moved, onto);
                                 for (engine::Sprite* s : moved) s->runAction(act::moveTo(0.4f, m_home[s->getTag()]));
                             }),
                             act::wait(0.4f), act::callFn([this] { showPokerType(); })}));
}

// Puts the values in reveal order and writes them back to m_cards, so slots and stored values
// still agree afterwards. All five values are ordered, but only the slots below m_cardCount are
// drawn and shown.
void JJ_PokerHand::onCallBackResetPoker() {
    int ordered[5];
    jjwidget::revealOrder(m_cards, faceDownJoins(), ordered);
    std::copy(ordered, ordered + 5, m_cards);
    for (int slot = 0; slot < m_cardCount; ++slot) {
        engine::Sprite* sprite = getPokerSprite(slot);
        if (!sprite) continue;
        drawCard(sprite, m_cards[slot]);
        sprite->setVisible(true);
    }
}

// The sex of the hand's player picks the voice; without a game logic it counts as 0.
void JJ_PokerHand::playTypeVoice(int type) {
    CGameLogic* logic = g_lobby.getGameLogic();
    const int sex = logic ? logic->getPlayerByUserId(m_userId).sex : 0;
    bullview::sound(jjwidget::handTypeVoice(type, sex));
}

// Types 0 to 10 get one picture, 11 to 13 a background with a moving caption; other values show
// and play nothing.
void JJ_PokerHand::showPokerType() {
    const int type = m_handType;
    if (type >= 0 && type <= 10) {
        playTypeVoice(type);
        if (m_pSprite_NiuNiu && bullview::setPicture(m_pSprite_NiuNiu, jjwidget::handTypePicture(type))) {
            m_pSprite_NiuNiu->setVisible(true);
            m_pSprite_NiuNiu->runAction(act::fadeIn(0.2f));
        }
        return;
    }
    if (type < 11 || type > 13) return;
    playTypeVoice(type);
    const jjwidget::SpecialPictures pictures = jjwidget::specialPictures(type);
    engine::TextureCache& cache = engine::TextureCache::instance();
    engine::Texture* background = cache.addImage(pictures.background);
    engine::Texture* caption = cache.addImage(pictures.caption);
    // The special reveal needs both textures and both sprites; if one is missing, only the voice
    // is heard.
    if (!background || !caption || !m_pSprite_PokerTypeName || !m_pSprite_PokerTypeBg) return;
    m_pSprite_PokerTypeBg->setTexture(background);
    m_pSprite_PokerTypeName->setTexture(caption);
    m_pSprite_PokerTypeBg->runAction(
        act::sequence({act::show(), act::fadeIn(0.25f), act::wait(0.5f), act::fadeOut(0.25f)}));
    // The caption is fully visible at 1.0 s, just as the background has faded out, and then slides
    // to the background's place.
    m_pSprite_PokerTypeName->runAction(act::sequence({act::wait(0.75f), act::show(), act::fadeIn(0.25f),
                                                      act::moveTo(0.2f, m_pSprite_PokerTypeBg->getPosition())}));
}
