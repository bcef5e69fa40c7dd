/*
 * Keeps a layer's registrations with the Director's touch and back-key dispatchers in step with
 * its being on stage. The enabling setters store a flag and touch the dispatcher only while the
 * layer runs; otherwise onEnter() applies the flag, and onExit() undoes the registration but keeps
 * the flag for the next entry. Touch goes through the virtual registerTouch() and
 * unregisterTouch(), so an override of one usually needs the other to match.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneDump.h"

namespace engine {

Layer::Layer() { setContentSize(Director::instance()->winSize()); }

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

void Layer::onEnter() {
    if (m_touchEnabled) registerTouch();
    Node::onEnter();
    // Added after Node::onEnter(), so this layer counts as newer than child layers that registered
    // while entering.
    if (m_backKeyEnabled) Director::instance()->backKeyDispatcher().add(this);
}

void Layer::onExit() {
    if (m_touchEnabled) unregisterTouch();
    if (m_backKeyEnabled) Director::instance()->backKeyDispatcher().remove(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    TouchDispatcher& d = Director::instance()->touchDispatcher();
    // Asks the dispatcher rather than the flag; an unregistered layer just keeps the value, which
    // registerTouch() passes on later.
    if (d.isRegistered(this)) d.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    m_swallows = swallows;
    TouchDispatcher& d = Director::instance()->touchDispatcher();
    if (d.isRegistered(this)) d.add(this, m_touchPriority, swallows);
}

void Layer::setBackKeyEnabled(bool enabled) {
    if (enabled == m_backKeyEnabled) return;
    m_backKeyEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::instance()->backKeyDispatcher().add(this);
    else
        Director::instance()->backKeyDispatcher().remove(this);
}

void Layer::registerTouch() { Director::instance()->touchDispatcher().add(this, m_touchPriority, m_swallows); }

void Layer::unregisterTouch() { Director::instance()->touchDispatcher().remove(this); }

void Layer::dumpState(std::string& out) const {
    Node::dumpState(out);
    if (!m_touchEnabled) return;
    // A layer may register itself at another priority than its own (a modal dialog does): show the
    // one the dispatcher asks it at.
    int priority = m_touchPriority;
    for (const TouchDispatcher::ReceiverInfo& r : Director::instance()->touchDispatcher().receivers())
        if (r.node == this) priority = r.priority;
    dump::field(out, "touch", priority);
}

ColorLayer::ColorLayer(const Color4& color, float width, float height) {
    setColor(color.rgb());
    setOpacity(color.a);
    // The Layer constructor has already set the window size, so a width of 100 with a height of 0
    // stays window-sized.
    if (width > 0 && height > 0) setContentSize(Size(width, height));
}

ColorLayer* ColorLayer::create(const Color4& color, float width, float height) {
    auto* l = new ColorLayer(color, width, height);
    l->autorelease();
    return l;
}

}  // namespace engine
