/*
 * Registers a swallowing touch receiver and claims whatever touch it is offered, from entering the
 * stage until leaving it.
 */
#include "Classes/GameLayer/widgets/CChatBaseLayer.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

CChatBaseLayer* CChatBaseLayer::create() {
    return engine::makeAutoreleased<CChatBaseLayer>();
}

void CChatBaseLayer::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
}

void CChatBaseLayer::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void CChatBaseLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
}

bool CChatBaseLayer::touchBegan(engine::Touch*) {
    // No position test: a touch is claimed wherever it lands.
    return true;
}
