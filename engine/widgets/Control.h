// The base of the interactive widgets (Slider, TextInput): a layer that takes touches and reports
// what happens to it through control events.
//
// A control registers as a targeted touch receiver at -128, swallowing, once on stage (a
// setTouchPriority made earlier is kept). Handlers are (target, fn(sender, event)) pairs with the
// events they want; sendEvent calls every matching handler in the order they were added, with the
// target and the control retained during the call, so a handler may remove the control or its
// dialog. Handler targets are not retained otherwise (the target is normally the dialog that holds
// the control, and holding it would make a cycle); remove the handlers of a target that goes away
// first. A disabled control ignores touches. Engine thread only.
#pragma once

#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Layer.h"

namespace engine {

// Event bits of controls.
enum ControlEvent : unsigned {
    kControlValueChanged = 1u << 0,  // a slider's value was set or dragged
    kControlEditingBegan = 1u << 1,  // a text input started editing
    kControlEditingEnded = 1u << 2,  // a text input ended editing (the text is final)
};

class Control : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    const char* kind() const override { return "Control"; }

    void addHandler(RefCounted* target, ControlFn fn, unsigned events);
    // Removes every handler of the target (a null fn: every function of it) for the events.
    void removeHandler(RefCounted* target, ControlFn fn, unsigned events);
    size_t handlerCount(unsigned events) const;

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

public:
    // Public for subclasses and makeAutoreleased; prefer the subclasses' create().
    Control();

protected:
    // Calls the handlers of the event.
    void sendEvent(ControlEvent event);
    // True when the control, enabled and visible with all its ancestors, holds the touch's point
    // inside its box.
    bool touchInside(const Touch* touch) const;

private:
    struct Handler {
        RefCounted* target;
        ControlFn fn;
        unsigned events;
    };
    std::vector<Handler> m_handlers;
    bool m_enabled = true;
};

}  // namespace engine
