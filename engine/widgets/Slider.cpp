/*
 * Holds one number within a range and shows it with three stacked sprites. Changes of the value or
 * the range go through store, which clamps, saves and lays out the parts again. Sending the event
 * is left to setValue and dragTo, so range changes are silent. valueAt turns a touch into a value
 * by reversing the placing done in layoutParts.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {

Slider::Slider(Sprite* track, Sprite* progress, Sprite* thumb)
    : m_track(track), m_progress(progress), m_thumb(thumb) {
    setContentSize(track->getContentSize());
    for (Sprite* s : {track, progress, thumb}) s->removeFromParent(false);
    track->setAnchorPoint(Point(0.5f, 0.5f));
    progress->setAnchorPoint(Point(0, 0.5f));
    thumb->setAnchorPoint(Point(0.5f, 0.5f));
    addChild(track, 0);
    addChild(progress, 1);
    addChild(thumb, 2);
    layoutParts();
}

Slider* Slider::create(const std::string& track, const std::string& progress, const std::string& thumb) {
    Sprite* t = Sprite::create(track);
    Sprite* p = Sprite::create(progress);
    Sprite* h = Sprite::create(thumb);
    if (!t || !p || !h) {
        log("Slider::create: a picture is missing (%s, %s, %s)", track.c_str(), progress.c_str(),
            thumb.c_str());
        return nullptr;
    }
    return create(t, p, h);
}

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb) {
        log("Slider::create: a picture is missing");
        return nullptr;
    }
    return makeAutoreleased<Slider>(track, progress, thumb);
}

float Slider::getMinimumAllowedValue() const {
    float v = m_hasAllowedMin ? m_allowedMin : m_min;
    return std::min(std::max(v, m_min), std::max(m_min, m_max));
}

float Slider::getMaximumAllowedValue() const {
    float v = m_hasAllowedMax ? m_allowedMax : m_max;
    // The bound is stored as given and clamped only when read. With a range of 0 to 10 an allowed
    // maximum of 20 reads as 10, and as 20 again once the range reaches 30.
    return std::min(std::max(v, m_min), std::max(m_min, m_max));
}

float Slider::clampAllowed(float v) const {
    // NaN fails every comparison and would pass through both clamps, so the current value is used
    // instead.
    if (std::isnan(v)) v = m_value;
    v = std::min(v, getMaximumAllowedValue());
    return std::max(v, getMinimumAllowedValue());
}

bool Slider::store(float v) {
    float next = clampAllowed(v);
    bool changed = next != m_value;
    m_value = next;
    // Needed even for an unchanged value: at 5, widening 0..10 to 0..20 moves the thumb from the
    // middle to a quarter.
    layoutParts();
    return changed;
}

// A new range keeps the value inside it without a call-back; setValue applies a value.
void Slider::setMinimumValue(float v) {
    m_min = v;
    // The other end gives way, which keeps the range from turning inside out: from 0..1,
    // setMinimumValue(5) gives 5..5 and lifts the value to 5.
    if (m_max < m_min) m_max = m_min;
    store(m_value);
}

void Slider::setMaximumValue(float v) {
    m_max = v;
    if (m_min > m_max) m_min = m_max;
    store(m_value);
}

void Slider::setMinimumAllowedValue(float v) {
    m_allowedMin = v;
    m_hasAllowedMin = true;
    store(m_value);
}

void Slider::setMaximumAllowedValue(float v) {
    m_allowedMax = v;
    m_hasAllowedMax = true;
    store(m_value);
}

void Slider::setValue(float v) {
    store(v);
    sendEvent(kControlValueChanged);
}

void Slider::layoutParts() {
    const Size& size = getContentSize();
    float span = m_max - m_min;
    float fraction = span > 0 ? (m_value - m_min) / span : 0.0f;
    fraction = std::min(1.0f, std::max(0.0f, fraction));
    float y = size.height / 2;
    m_track->setPosition(Point(size.width / 2, y));
    m_progress->setPosition(Point(0, y));
    if (Texture* t = m_progress->getTexture()) {
        Rect full = t->rect();
        // The picture is cropped, not squeezed: a quarter of a texture 200 wide shows its left 50.
        // Starting from the texture's full rect keeps repeated crops from adding up.
        m_progress->setTextureRect(
            Rect(full.origin.x, full.origin.y, full.size.width * fraction, full.size.height));
    }
    m_thumb->setPosition(Point(size.width * fraction, y));
}

float Slider::valueAt(const Point& world) const {
    float width = getContentSize().width;
    float x = convertToNodeSpace(world).x;
    // On a box 200 wide with a range of 0 to 10, x = 50 gives 2.5 and x = -20 gives 0.
    float fraction = width > 0 ? std::min(1.0f, std::max(0.0f, x / width)) : 0.0f;
    return clampAllowed(m_min + fraction * (m_max - m_min));
}

void Slider::dragTo(const Touch* touch) {
    RefPtr<Slider> self(this);
    if (store(valueAt(touch->location()))) sendEvent(kControlValueChanged);
}

bool Slider::touchBegan(Touch* touch) {
    if (m_touchId != -1 || !touchInside(touch)) return false;
    // Recorded before dragTo: its event handler may take the slider off the scene, and onExit must
    // then have the last word on the id.
    m_touchId = touch->id();
    dragTo(touch);
    return true;
}

void Slider::touchMoved(Touch* touch) {
    if (!touch || touch->id() != m_touchId) return;
    dragTo(touch);
}

void Slider::touchEnded(Touch* touch) {
    if (touch && touch->id() == m_touchId) m_touchId = -1;
}

void Slider::touchCancelled(Touch* touch) {
    if (touch && touch->id() == m_touchId) m_touchId = -1;
}

void Slider::onExit() {
    m_touchId = -1;
    Control::onExit();
}

void Slider::dumpState(std::string& out) const {
    Control::dumpState(out);
    dump::field(out, "value", m_value);
    out += " range=" + dump::number(m_min) + ".." + dump::number(m_max);
    // These are the bounds in force after clamping to the range, not the stored ones.
    out +=
        " allowed=" + dump::number(getMinimumAllowedValue()) + ".." + dump::number(getMaximumAllowedValue());
    if (!isEnabled()) out += " disabled";
}

}  // namespace engine
