/*
 * Shows part of a container node through a fixed window and moves it when code or a finger asks.
 * Jumps, drags and glide frames all end in applyOffset, which places the container, lets
 * subclasses react through offsetChanged and then tells the delegate. One glide record serves both
 * animated offsets and bounces, and update advances it while it is active. A touch must first be
 * claimed in touchBegan; moves and endings with another id are ignored.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {
namespace {

// Keeps a dragged coordinate within [lo, hi], except that one already outside may stay where it is.
float clampDrag(float old, float proposed, float lo, float hi) {
    // The range is widened to take in the old coordinate, so content outside the bounds doesn't
    // jump when a drag starts. With bounds [-300, 0] and old 40, a proposed 60 is held at 40,
    // while 25 passes.
    float l = std::min(lo, old), h = std::max(hi, old);
    return std::min(h, std::max(l, proposed));
}

const char* directionName(ScrollDirection d) {
    switch (d) {
        case ScrollDirection::None:
            return "none";
        case ScrollDirection::Horizontal:
            return "horizontal";
        case ScrollDirection::Vertical:
            return "vertical";
        case ScrollDirection::Both:
            return "both";
    }
    return "?";
}

}  // namespace

ScrollView::ScrollView(const Size& viewSize, Node* container) {
    setAnchorPoint(Point(0, 0));
    setViewSize(viewSize);
    setContainer(container);
    setTouchEnabled(true);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return makeAutoreleased<ScrollView>(viewSize, container);
}

void ScrollView::setContainer(Node* container) {
    if (container && container == m_container.get()) return;
    RefPtr<Node> next(container ? container : static_cast<Node*>(Layer::create()));
    if (next->getParent() && next->getParent() != this) {
        log("ScrollView::setContainer: the container already has a parent");
        return;
    }
    stopGlide();
    if (m_container) removeChild(m_container.get(), true);
    m_container = next;
    m_container->setAnchorPoint(Point(0, 0));
    if (!m_container->getParent()) addChild(m_container.get());
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Qualified because this class's own setContentSize would size the container instead of the
    // window.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

Size ScrollView::getContainerSize() const {
    return m_container ? m_container->getContentSize() : Size();
}

Point ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Point();
}

Point ScrollView::minContainerOffset() const {
    Size c = getContainerSize();
    float s = getZoomScale();
    // The zoom counts: in a window 200 wide, content of 500 gives -300 at scale 1 but -50 at scale
    // 0.5. Content 120 wide gives 80, so this bound becomes 0 and the one in maxContainerOffset
    // 80.
    float dx = m_viewSize.width - c.width * s, dy = m_viewSize.height - c.height * s;
    return Point(std::min(dx, 0.0f), std::min(dy, 0.0f));
}

Point ScrollView::maxContainerOffset() const {
    Size c = getContainerSize();
    float s = getZoomScale();
    float dx = m_viewSize.width - c.width * s, dy = m_viewSize.height - c.height * s;
    return Point(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    stopGlide();
    if (animated)
        glideTo(offset, kAnimatedOffsetSeconds);
    else
        applyOffset(offset);
}

void ScrollView::applyOffset(const Point& offset) {
    if (!m_container || m_container->getPosition() == offset) return;
    RefPtr<ScrollView> self(this);
    m_container->setPosition(offset);
    offsetChanged();
    if (m_inDidScroll || !m_delegate) return;
    // A didScroll that sets the offset comes back into this method, moves the container, runs
    // offsetChanged and returns at the test above. The self reference keeps the flag valid to
    // clear even if the delegate drops the view.
    m_inDidScroll = true;
    m_delegate->didScroll(this);
    m_inDidScroll = false;
}

void ScrollView::glideTo(const Point& offset, float seconds) {
    if (getContentOffset() == offset) return;
    if (seconds <= 0) {
        applyOffset(offset);
        return;
    }
    m_glide.active = true;
    m_glide.from = getContentOffset();
    m_glide.to = offset;
    m_glide.seconds = seconds;
    m_glide.elapsed = 0;
    scheduleUpdate();
}

void ScrollView::stopGlide() {
    if (!m_glide.active) return;
    m_glide.active = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!m_glide.active) return;
    m_glide.elapsed += dt;
    // The small tolerance lets frame times that add up to just under the duration count as
    // finished. Halfway through, t = 0.5 gives e = 1 - 0.25 = 0.75, three quarters of the
    // distance.
    float t = m_glide.elapsed >= m_glide.seconds - 1e-6f ? 1.0f : m_glide.elapsed / m_glide.seconds;
    Point target = m_glide.to;
    if (t >= 1.0f) {
        // Stopped before the last applyOffset, so that a new glide started by didScroll at this
        // moment isn't cancelled here.
        stopGlide();
    } else {
        float e = 1.0f - (1.0f - t) * (1.0f - t);  // eases out
        target = m_glide.from + (m_glide.to - m_glide.from) * e;
    }
    applyOffset(target);
}

void ScrollView::setZoomScale(float scale) {
    if (!m_container || scale <= 0) return;
    RefPtr<ScrollView> self(this);
    m_container->setScale(scale);
    // The offset itself isn't touched or clamped to the new bounds, but the part of the container
    // inside the window depends on the scale, so subclasses must hear of it.
    offsetChanged();
    if (m_delegate) m_delegate->didZoom(this);
}

float ScrollView::getZoomScale() const {
    return m_container ? m_container->getScaleX() : 1.0f;
}

bool ScrollView::viewHolds(const Point& world) const {
    Point local = convertToNodeSpace(world);
    return Rect(0, 0, m_viewSize.width, m_viewSize.height).contains(local);
}

bool ScrollView::touchBegan(Touch* touch) {
    if (!touch || m_touchId != kNoTouch) return false;
    if (m_direction == ScrollDirection::None || !isVisibleInTree() || !viewHolds(touch->location()))
        return false;
    stopGlide();  // a finger catches a gliding view
    m_touchId = touch->id();
    m_dragged = false;
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!touch || touch->id() != m_touchId || !m_container) return;
    bool horizontal = m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both;
    bool vertical = m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both;
    // The move in the view's own space (the view may be scaled).
    Point delta = convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->previousLocation());
    Point travelled = convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->startLocation());
    // Measured from where the touch began, so slow moves add up: three of 3 points make 9, past
    // the slop of 8. Once set, m_dragged stays set even if the finger returns.
    if ((horizontal && std::fabs(travelled.x) > kTapSlop) || (vertical && std::fabs(travelled.y) > kTapSlop))
        m_dragged = true;
    Point old = getContentOffset(), lo = minContainerOffset(), hi = maxContainerOffset();
    Point next = old;
    if (horizontal) next.x = clampDrag(old.x, old.x + delta.x, lo.x, hi.x);
    if (vertical) next.y = clampDrag(old.y, old.y + delta.y, lo.y, hi.y);
    applyOffset(next);
}

// touchMoved doesn't push an offset farther out, so one outside the bounds here was put there by
// code or by a change of size or zoom. With bounds [-300, 0], 35 glides back to 0; an axis the
// direction doesn't allow is left alone.
void ScrollView::endTouch() {
    m_touchId = kNoTouch;
    Point old = getContentOffset(), lo = minContainerOffset(), hi = maxContainerOffset();
    bool horizontal = m_direction == ScrollDirection::Horizontal || m_direction == ScrollDirection::Both;
    bool vertical = m_direction == ScrollDirection::Vertical || m_direction == ScrollDirection::Both;
    Point inside = old;
    if (horizontal) inside.x = std::min(hi.x, std::max(lo.x, old.x));
    if (vertical) inside.y = std::min(hi.y, std::max(lo.y, old.y));
    // Only a dragged view bounces: a tap leaves an offset set by code where it is.
    if (m_dragged && inside != old) glideTo(inside, kBounceSeconds);
}

void ScrollView::touchEnded(Touch* touch) {
    if (!touch || touch->id() != m_touchId) return;
    endTouch();
}

// Ends as a release does, bounce included, but without passing through touchEnded, where TableView
// reports taps.
void ScrollView::touchCancelled(Touch* touch) {
    if (!touch || touch->id() != m_touchId) return;
    endTouch();
}

void ScrollView::onExit() {
    // An id left behind would make touchBegan refuse every later touch once the view is shown
    // again.
    m_touchId = kNoTouch;
    m_dragged = false;
    Layer::onExit();
}

void ScrollView::dumpState(std::string& out) const {
    Layer::dumpState(out);
    dump::field(out, "view", m_viewSize);
    dump::field(out, "content", getContainerSize());
    dump::field(out, "offset", getContentOffset());
    out += std::string(" direction=") + directionName(m_direction);
    if (getZoomScale() != 1.0f) dump::field(out, "zoom", getZoomScale());
}

}  // namespace engine
