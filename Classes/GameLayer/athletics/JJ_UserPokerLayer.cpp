/*
 * Draws another seat's five cards and the marks beside them on top of the shared hand. Slots are
 * reached through getPokerSprite, and a mirrored seat uses the R marks where others use the L
 * marks. On entry the home positions are captured first, then cards, marks and caption are hidden
 * until a later call shows them. The base class runs the reveal and sort sequence and calls back
 * into hideRevealMarks and gatherSprites.
 */
#include "Classes/GameLayer/athletics/JJ_UserPokerLayer.h"

#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/actions/Actions.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace act = engine::act;

void JJ_UserPokerLayer::onEnter() {
    engine::Layer::onEnter();
    captureHome();
    // Goes by sprite, not slot: when mirrored, sprite 0 draws slot 4 and sprite 4 draws slot 0.
    for (int n = 0; n < 5; ++n) drawCard(spriteByNumber(n), card(mirrored() ? 4 - n : n));
    cleanAllPoker();
    kit::show(m_pSprite_PokerTypeBg, false);
    kit::show(m_pSprite_PokerTypeName, false);
}

void JJ_UserPokerLayer::onExit() { engine::Layer::onExit(); }

bool JJ_UserPokerLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    if (bindHandMember(target, name, node)) return true;
    KIT_BIND(m_pSpriteL);
    KIT_BIND(m_pSpriteR);
    KIT_BIND(m_pSprite_WatchL);
    KIT_BIND(m_pSprite_WatchR);
    return false;
}

void JJ_UserPokerLayer::hideRevealMarks() {
    kit::show(m_pSpriteL, false);
    kit::show(m_pSpriteR, false);
    kit::show(m_pSprite_NiuNiu, false);
}

void JJ_UserPokerLayer::gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const {
    moved.clear();
    const bool mirror = mirrored();
    // The sprite drawing slot 0 stays put and the others meet on it: sprites 1-4 move onto home 0,
    // or, when mirrored, sprites 0-3 onto home 4.
    for (int n = mirror ? 0 : 1; n < (mirror ? 4 : 5); ++n)
        if (engine::Sprite* s = spriteByNumber(n)) moved.push_back(s);
    onto = m_home[mirror ? 4 : 0];
}

void JJ_UserPokerLayer::showPoker(int index, int value, bool show) {
    engine::Sprite* sprite = getPokerSprite(index);
    if (!sprite) return;
    // The value is drawn before the flip starts, not halfway as in turnOver. The scale found at
    // the call is the one returned to, and visibility changes only after both halves, at 0.4 s.
    drawCard(sprite, value);
    const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    sprite->runAction(act::sequence({act::scaleTo(kTurnHalf, 0.0f, sy), act::scaleTo(kTurnHalf, sx, sy),
                                     show ? act::show() : act::hide()}));
}

// Reads at most five values and does nothing for null or n <= 0. The values are drawn only;
// savePoker is what stores them.
void JJ_UserPokerLayer::showPoker(int n, const int* values, bool show) {
    if (!values) return;
    for (int i = 0; i < n && i < 5; ++i) showPoker(i, values[i], show);
}

void JJ_UserPokerLayer::dropPoker() {
    kit::show(m_pSprite_WatchL, false);
    kit::show(m_pSprite_WatchR, false);
    JJ_PokerHand::dropPoker();
}

// Turns one slot to the value passed in, where the version without arguments uses the stored
// cards. The sprite is made visible first, since cleanAllPoker may have left it hidden.
void JJ_UserPokerLayer::dropPoker(int index, int value) {
    engine::Sprite* sprite = getPokerSprite(index);
    if (!sprite) return;
    drawCard(sprite, value);
    sprite->setVisible(true);
    turnOver(sprite, value);
}

void JJ_UserPokerLayer::showWatchPoker() {
    // Both marks are cleared before one is shown, so a seat whose mirroring has changed does not
    // keep the mark of its former side.
    if (m_pSprite_WatchL && m_pSprite_WatchR) {
        m_pSprite_WatchL->setVisible(false);
        m_pSprite_WatchR->setVisible(false);
    }
    kit::show(mirrored() ? m_pSprite_WatchR.get() : m_pSprite_WatchL.get(), true);
}

void JJ_UserPokerLayer::cleanWatchState() {
    if (!m_pSprite_WatchL || !m_pSprite_WatchR) return;
    m_pSprite_WatchL->setVisible(false);
    m_pSprite_WatchR->setVisible(false);
}

void JJ_UserPokerLayer::showActionName(int action) {
    // Clearing comes first, so an action without a picture leaves no mark instead of the previous
    // one.
    cleanActionName();
    const std::string picture = jjwidget::actionPicture(action);
    engine::Sprite* mark = mirrored() ? m_pSpriteR.get() : m_pSpriteL.get();
    if (picture.empty() || !mark) return;
    bullview::setPicture(mark, picture);
    mark->setVisible(true);
}

void JJ_UserPokerLayer::cleanActionName() {
    if (!m_pSpriteL || !m_pSpriteR) return;
    m_pSpriteL->setVisible(false);
    m_pSpriteR->setVisible(false);
}

void JJ_UserPokerLayer::showHasBull(bool hasBull) {
    if (!m_pSprite_NiuNiu) return;
    bullview::setPicture(m_pSprite_NiuNiu, hasBull ? "game/images/hasniu.png" : "game/images/bull_0.png");
    m_pSprite_NiuNiu->setVisible(true);
}

void JJ_UserPokerLayer::setAllVisible(bool visible) {
    for (int n = 0; n < 5; ++n) kit::show(spriteByNumber(n), visible);
    for (engine::Node* node : {static_cast<engine::Node*>(m_pSpriteL.get()), static_cast<engine::Node*>(m_pSpriteR.get()),
                               static_cast<engine::Node*>(m_pSprite_NiuNiu.get()),
                               static_cast<engine::Node*>(m_pSprite_WatchL.get()),
                               static_cast<engine::Node*>(m_pSprite_WatchR.get()),
                               static_cast<engine::Node*>(m_pSprite_PokerTypeBg.get()),
                               static_cast<engine::Node*>(m_pSprite_PokerTypeName.get())})
        kit::show(node, visible);
}

// Leaves the two caption sprites and the stored cards alone: onEnter hides the caption itself, and
// cleanAllData resets the cards.
void JJ_UserPokerLayer::cleanAllPoker() {
    for (int n = 0; n < 5; ++n) kit::show(spriteByNumber(n), false);
    for (engine::Node* node : {static_cast<engine::Node*>(m_pSpriteL.get()), static_cast<engine::Node*>(m_pSpriteR.get()),
                               static_cast<engine::Node*>(m_pSprite_NiuNiu.get()),
                               static_cast<engine::Node*>(m_pSprite_WatchL.get()),
                               static_cast<engine::Node*>(m_pSprite_WatchR.get())})
        kit::show(node, false);
}
