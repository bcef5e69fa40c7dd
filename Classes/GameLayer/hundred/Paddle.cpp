#include "Classes/GameLayer/hundred/Paddle.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

Paddle* Paddle::paddleWithTexture(engine::Texture* texture) {
    if (!texture) return nullptr;
    auto* paddle = new Paddle();
    paddle->setTexture(texture);
    paddle->m_nReady = 1;
    paddle->autorelease();
    return paddle;
}

void Paddle::setCallBack(engine::RefCounted* target, engine::NodeFn selector) {
    m_pDropTarget = target;
    m_pfnDrop = selector;
}

void Paddle::setTouchCallBack(engine::RefCounted* target, engine::NodeFn selector) {
    m_pBeginTarget = target;
    m_pfnBegin = selector;
}

engine::Rect Paddle::rect() const {
    const engine::Size& s = getTextureRect().size;
    return engine::Rect(-s.width / 2, -s.height / 2, s.width, s.height);
}

bool Paddle::containsTouchLocation(const engine::Touch* touch) const {
    return rect().contains(convertTouchToNodeSpaceAR(touch));
}

void Paddle::onEnter() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    engine::Sprite::onEnter();
}

void Paddle::onExit() {
    engine::Director::instance()->touchDispatcher().remove(this);
    engine::Sprite::onExit();
}

bool Paddle::touchBegan(engine::Touch* touch) {
    engine::log("enter function %s", "ccTouchBegan");
    // A hidden paddle takes no touch: the banker's paddles are hidden, so he cannot bet by dragging,
    // and the menus under a hidden paddle keep working.
    if (!m_nReady || !isVisibleInTree() || !containsTouchLocation(touch)) return false;
    m_nReady = 0;
    m_startPoint = getPosition();
    if (m_pBeginTarget && m_pfnBegin) (m_pBeginTarget->*m_pfnBegin)(this);
    return true;
}

void Paddle::touchMoved(engine::Touch* touch) {
    engine::log("enter function %s", "ccTouchMoved");
    // The owner places the paddles' parent at the window origin.
    setPosition(touch->location());
}

void Paddle::touchEnded(engine::Touch* touch) {
    engine::log("enter function %s", "ccTouchEnded");
    m_nReady = 1;
    m_dropPoint = touch->location();
    if (m_pDropTarget && m_pfnDrop) (m_pDropTarget->*m_pfnDrop)(this);
}

void Paddle::touchCancelled(engine::Touch*) {
    // An end without a drop: back where the drag started, ready for the next one.
    engine::log("enter function %s", "ccTouchCancelled");
    m_nReady = 1;
    setPosition(m_startPoint);
}
