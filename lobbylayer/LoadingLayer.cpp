/*
 * Builds the shade, spinner and text once in create(), then ties the touch block and the time-out
 * clock to the stage: onEnter() starts both and onExit() ends them. The owner should call
 * setTarget() before the time runs out, because onCanle() reads the target only when it fires.
 */
#include "lobbylayer/LoadingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

LoadingLayer::LoadingLayer() {
    m_touchPriority = kTouchPriority;
}

LoadingLayer::~LoadingLayer() {
    m_pTarget = nullptr;
    m_method = nullptr;
}

LoadingLayer* LoadingLayer::create() {
    LoadingLayer* layer = new LoadingLayer();
    layer->initLoading();
    layer->autorelease();
    return layer;
}

void LoadingLayer::initLoading() {
    engine::Size win = engine::Director::instance()->winSize();
    // Alpha 153 of 255 makes the shade 60% opaque.
    engine::ColorLayer* shade = engine::ColorLayer::create(engine::Color4{0, 0, 0, 153});
    shade->setAnchorPoint(engine::Point(0, 0));
    shade->setPosition(engine::Point(0, 0));
    addChild(shade);

    engine::Point centre(win.width / 2, win.height / 2);
    float spinnerHeight = 0;
    engine::Sprite* spinner = engine::Sprite::create(std::string("Hall/common/") + "sprite_loading.png");
    if (spinner) {
        spinner->setPosition(centre);
        spinnerHeight = spinner->getContentSize().height;
        addChild(spinner);
        // One full turn takes 1.5 s and repeats for as long as the spinner lives.
        spinner->runAction(engine::act::forever(engine::act::rotateBy(1.5f, -360.0f)));
    }

    m_pLabel = engine::Label::create("Loading...", "", 20);
    m_pLabel->setColor(engine::Color3{48, 189, 225});
    // The text sits one spinner height below the centre: with a window 720 high and a picture 80
    // high, y is 360 - 80 = 280. Without the picture the height stays 0 and the text takes the
    // centre.
    m_pLabel->setPosition(engine::Point(centre.x, centre.y - spinnerHeight));
    addChild(m_pLabel);
}

void LoadingLayer::setTarget(engine::RefCounted* target, engine::ObjectFn method) {
    m_pTarget = target;
    m_method = method;
}

void LoadingLayer::setString(const std::string& text) {
    if (m_pLabel && !text.empty()) m_pLabel->setString(text);
}

void LoadingLayer::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    // Clearing the flag gives an overlay that is added again a fresh time-out.
    m_timedOut = false;
    scheduleOnce(ENGINE_TIMER(LoadingLayer::onCanle), kTimeoutSeconds);
}

void LoadingLayer::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
    if (!m_timedOut) unschedule(ENGINE_TIMER(LoadingLayer::onCanle));
}

void LoadingLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, m_touchPriority, true);
}

// Claiming each touch, together with the swallow flag passed in registerTouch(), keeps it from
// layers of lower precedence.
bool LoadingLayer::touchBegan(engine::Touch*) {
    return true;
}

void LoadingLayer::onCanle(float) {
    unschedule(ENGINE_TIMER(LoadingLayer::onCanle));
    // Set before the callback, because the target may remove the overlay inside it, and onExit()
    // then reads the flag. The call stays last so that no member is used after a removal.
    m_timedOut = true;
    if (m_pTarget && m_method) (m_pTarget->*m_method)(this);
}
