// A window onto a larger content: the container node, moved under a fixed view.
//
// Geometry: the scroll view's own content size is its view size (setViewSize; anchor (0, 0)), so
// its box is the visible window. setContentSize sizes the container (the scrolled content) and
// getContainerSize reads it back. The content offset is the container's position in the view
// (the container's anchor is set to (0, 0)). create(viewSize, container) keeps the container's
// position as the first offset; a null container becomes an empty Layer. The scroll view retains
// its container (as a child); setContainer replaces it.
//
// Offsets set by code are taken as they are, not clamped (a short list may be centred with a
// positive offset). Every change of the offset calls the delegate's didScroll once; a didScroll that
// sets the offset again moves the container without a second call. An animated offset glides there
// in 0.15 s (one didScroll per frame); setting the offset again stops the glide.
//
// Touch: a targeted receiver at priority 0 (setTouchPriority to move it), not swallowing. It claims
// a touch that begins inside its view while it and its ancestors are visible and its direction is
// not none; one touch at a time. A drag moves the container along the allowed axes, kept within the
// bounds: per axis [view - content, 0] (for content smaller than the view, [0, view - content]); an
// offset already outside them may move only back towards them. On release an offset outside the
// bounds bounces back: it glides to the nearest bound in 0.2 s and ends exactly on it. Touches are
// clipped to the window for what the view holds: a receiver inside the container (a list entry, its
// button) is not asked about a touch that begins outside the window (passesTouchToContent).
//
// The delegate is not retained: its owner clears it (setDelegate(nullptr)) before going away unless
// it outlives the view (the usual case: the delegate is the layer holding the view). The view is
// retained during delegate calls, so a delegate may remove it. Engine thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual void didScroll(ScrollView* view) { (void)view; }
    virtual void didZoom(ScrollView* view) { (void)view; }

protected:
    ~ScrollViewDelegate() = default;
};

enum class ScrollDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static constexpr float kAnimatedOffsetSeconds = 0.15f;
    static constexpr float kBounceSeconds = 0.2f;
    // A touch that moves farther than this from where it began is a drag, not a tap (points).
    static constexpr float kTapSlop = 8.0f;

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    const char* kind() const override { return "ScrollView"; }

    void setContainer(Node* container);
    Node* getContainer() const { return m_container.get(); }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // Sizes the container (not the view).
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    virtual void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection getDirection() const { return m_direction; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    // True while an animated offset or a bounce is under way.
    bool isGliding() const { return m_glide.active; }
    // The drag bounds of the offset (see above).
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    // Scales the container and calls didZoom.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // True while a touch is held on the view; isDragging once it has moved past the tap slop.
    bool isTouched() const { return m_touchId != kNoTouch; }
    bool isDragging() const { return m_dragged; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    bool passesTouchToContent(const Point& world) const override { return viewHolds(world); }
    void onExit() override;
    void update(float dt) override;

    void dumpState(std::string& out) const override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    ScrollView(const Size& viewSize, Node* container);

protected:
    // Called after each change of the offset, before didScroll (table views lay out their cells).
    virtual void offsetChanged() {}
    // Moves the container without animation; calls offsetChanged and, unless inside didScroll,
    // didScroll. Does nothing when the offset is unchanged.
    void applyOffset(const Point& offset);
    void glideTo(const Point& offset, float seconds);
    void stopGlide();
    // Whether the point (world) lies inside the view's window.
    bool viewHolds(const Point& world) const;
    void endTouch();

    RefPtr<Node> m_container;
    Size m_viewSize;
    ScrollDirection m_direction = ScrollDirection::Both;
    ScrollViewDelegate* m_delegate = nullptr;
    static constexpr int kNoTouch = -1;
    int m_touchId = kNoTouch;
    bool m_dragged = false;

private:
    struct Glide {
        bool active = false;
        Point from, to;
        float seconds = 0, elapsed = 0;
    };
    Glide m_glide;
    bool m_inDidScroll = false;
};

}  // namespace engine
