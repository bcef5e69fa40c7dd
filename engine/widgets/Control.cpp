/*
 * Keeps a control's event handlers, delivers events to them and tests whether a touch falls on the
 * control. A handler is identified by target and function together and carries a bit mask of
 * wanted events.
 */
#include "engine/widgets/Control.h"

#include "engine/input/Touch.h"

namespace engine {

Control::Control() {
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Size());
    m_touchPriority = kDefaultPriority;
    m_swallows = true;
    setTouchEnabled(true);
}

void Control::addHandler(RefCounted* target, ControlFn fn, unsigned events) {
    if (!target || !fn || !events) return;
    for (Handler& h : m_handlers)
        if (h.target == target && h.fn == fn) {
            // A repeated pair is merged, so it is called once per event and keeps its place in the
            // order: mask 1 joined by 4 becomes 5.
            h.events |= events;
            return;
        }
    m_handlers.push_back({target, fn, events});
}

void Control::removeHandler(RefCounted* target, ControlFn fn, unsigned events) {
    for (auto it = m_handlers.begin(); it != m_handlers.end();) {
        if (it->target == target && (!fn || it->fn == fn)) it->events &= ~events;
        // An entry goes once no wanted event is left: mask 5 without 1 is 4 and stays.
        if (it->events == 0)
            it = m_handlers.erase(it);
        else
            ++it;
    }
}

size_t Control::handlerCount(unsigned events) const {
    size_t n = 0;
    for (const Handler& h : m_handlers)
        if (h.events & events) ++n;
    return n;
}

void Control::sendEvent(ControlEvent event) {
    // Keeps the control alive while m_handlers is still being read, even if a handler drops the
    // last other reference.
    RefPtr<Control> self(this);
    // A handler may add or remove handlers: call the ones present now.
    std::vector<Handler> handlers = m_handlers;
    for (const Handler& h : handlers) {
        if (!(h.events & event)) continue;
        // An earlier handler may have removed this one and released its target, so the copied
        // pointer is used only after the live list confirms it.
        bool still = false;
        for (const Handler& now : m_handlers)
            if (now.target == h.target && now.fn == h.fn && (now.events & event)) still = true;
        if (!still) continue;
        RefPtr<RefCounted> target(h.target);
        (h.target->*h.fn)(this, event);
    }
}

bool Control::touchInside(const Touch* touch) const {
    if (!touch || !m_enabled || !isVisibleInTree()) return false;
    Point local = convertTouchToNodeSpace(touch);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

}  // namespace engine
