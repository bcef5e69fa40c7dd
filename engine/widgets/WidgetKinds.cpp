/*
 * Adds four widget kinds to the layout reader by registering, for each, a function that creates
 * the node and one that applies further keys. Creation reads what the widget's create call needs,
 * such as pictures and sizes; the apply functions set the rest and return false only when the node
 * is not of the expected class. Bad insets or an unknown direction are reported through the props
 * and skipped, and the node still counts as applied. Slider and text input share one helper that
 * attaches a callback to their control events.
 */
#include "engine/widgets/WidgetKinds.h"

#include <string>

#include "engine/layout/LayoutKinds.h"
#include "engine/layout/LayoutProps.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace {

// Matches the exact lower-case words. On false *out is left unset, so the caller may read it only
// after true.
bool toDirection(const std::string& text, ScrollDirection* out) {
    if (text == "none")
        *out = ScrollDirection::None;
    else if (text == "horizontal")
        *out = ScrollDirection::Horizontal;
    else if (text == "vertical")
        *out = ScrollDirection::Vertical;
    else if (text == "both")
        *out = ScrollDirection::Both;
    else
        return false;
    return true;
}

bool applyNineSlice(Node* node, const LayoutProps& props, LayoutContext&) {
    auto* s = dynamic_cast<NineSliceSprite*>(node);
    if (!s) return false;
    if (props.has("insets")) {
        const Json::Value& v = props.raw()["insets"];
        // Size and types are checked together before any value is used: [10, 20, 10] is reported
        // and the sprite keeps the insets it had.
        if (v.isArray() && v.size() == 4 && v[0].isNumeric() && v[1].isNumeric() && v[2].isNumeric() &&
            v[3].isNumeric()) {
            s->setInsets(EdgeInsets(v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v[3].asFloat()));
        } else {
            props.complain("insets must be [left, top, right, bottom]");
        }
    }
    return true;
}

bool applyScrollView(Node* node, const LayoutProps& props, LayoutContext&) {
    auto* v = dynamic_cast<ScrollView*>(node);
    if (!v) return false;
    if (props.has("viewSize")) v->setViewSize(props.getSize("viewSize", v->getViewSize()));
    if (props.has("direction")) {
        ScrollDirection d;
        std::string text = props.getString("direction");
        if (toDirection(text, &d))
            v->setDirection(d);
        else
            props.complain("direction \"" + text + "\" is not none, horizontal, vertical or both");
    }
    // The container's size is set through the view's setContentSize, while the visible window has
    // its own setter; the current container size is passed as the fallback.
    if (props.has("containerSize")) v->setContentSize(props.getSize("containerSize", v->getContainerSize()));
    return true;
}

void applyControlCallback(Control* c, const LayoutProps& props, LayoutContext& context, unsigned events) {
    if (!props.has("controlCallback")) return;
    LayoutContext::ControlCallback cb = context.resolveControl(props);
    // A callback that resolves to no function leaves the control without a handler. The caller's
    // event mask decides when the handler runs.
    if (cb.fn) c->addHandler(cb.target, cb.fn, events);
}

bool applySlider(Node* node, const LayoutProps& props, LayoutContext& context) {
    auto* s = dynamic_cast<Slider*>(node);
    if (!s) return false;
    applyControlCallback(s, props, context, kControlValueChanged);
    return true;
}

bool applyTextInput(Node* node, const LayoutProps& props, LayoutContext& context) {
    auto* in = dynamic_cast<TextInput*>(node);
    if (!in) return false;
    // The fallback 0 means no limit, and setMaxLength turns negative values into 0 as well.
    if (props.has("maxLength")) in->setMaxLength(props.getInt("maxLength", 0));
    applyControlCallback(in, props, context, kControlEditingBegan | kControlEditingEnded);
    return true;
}

}  // namespace

void registerWidgetKinds() {
    LayoutKind nine;
    nine.create = [](const LayoutProps& p) -> Node* { return NineSliceSprite::create(p.getString("file")); };
    nine.apply = applyNineSlice;
    LayoutKinds::registerKind("NineSliceSprite", nine);

    LayoutKind scroll;
    scroll.create = [](const LayoutProps& p) -> Node* {
        return ScrollView::create(p.getSize("viewSize", Size()));
    };
    scroll.apply = applyScrollView;
    // Children go into the container rather than the view itself, with their own z-order and tag
    // passed on so that neither is lost. The cast is unchecked and relies on the parent having
    // been made by this kind's create function.
    scroll.addChild = [](Node* parent, Node* child, const LayoutProps&) {
        Node* container = static_cast<ScrollView*>(parent)->getContainer();
        container->addChild(child, child->getLocalZOrder(), child->getTag());
        return true;
    };
    LayoutKinds::registerKind("ScrollView", scroll);

    LayoutKind slider;
    slider.create = [](const LayoutProps& p) -> Node* {
        return Slider::create(p.getString("track"), p.getString("progress"), p.getString("thumb"));
    };
    slider.apply = applySlider;
    LayoutKinds::registerKind("Slider", slider);

    LayoutKind input;
    input.create = [](const LayoutProps& p) -> Node* {
        std::string background = p.getString("background");
        // Without a "background" key value the field is created with a null background, which
        // TextInput::create accepts with a log line.
        return TextInput::create(p.getSize("size", Size()),
                                 background.empty() ? nullptr : NineSliceSprite::create(background));
    };
    input.apply = applyTextInput;
    LayoutKinds::registerKind("TextInput", input);
}

}  // namespace engine
