/*
 * Turns widget gestures into touches at world points, sent through touchDown, touchMove and
 * touchUp, and passes keyboard input straight to the text input. Every helper ignores a null
 * widget. The gestures share one touch id, and each lifts its touch before returning.
 */
#include "engine/test/WidgetTestHooks.h"

#include <algorithm>
#include <cmath>

#include "engine/test/TestHooks.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace test {
namespace {
constexpr int kTouchId = 90;
}

void drag(ScrollView* view, const Point& delta) {
    if (!view) return;
    const Size& v = view->getViewSize();
    Point at = view->convertToWorldSpace(Point(v.width / 2, v.height / 2));
    touchDown(kTouchId, at);
    // The longer axis sets the count: a delta of (25, -7) gives ceil(2.5) = 3 moves, and a zero
    // delta still gives one.
    int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(delta.x), std::fabs(delta.y)) / 10.0f)));
    // Each point is worked out from the start, so rounding doesn't add up and the last move lands
    // on the lift point.
    for (int i = 1; i <= steps; ++i) touchMove(kTouchId, at + delta * (static_cast<float>(i) / steps));
    touchUp(kTouchId, at + delta);
}

void dragSliderTo(Slider* slider, float value) {
    if (!slider) return;
    float span = slider->getMaximumValue() - slider->getMinimumValue();
    // An empty range presses the left end instead of dividing by zero. With a range of 0 to 10 and
    // a width of 200, value 2.5 gives x = 50; values outside the range are clamped to an end.
    float fraction = span > 0 ? (value - slider->getMinimumValue()) / span : 0.0f;
    fraction = std::min(1.0f, std::max(0.0f, fraction));
    const Size& s = slider->getContentSize();
    Point at = slider->convertToWorldSpace(Point(s.width * fraction, s.height / 2));
    touchDown(kTouchId, at);
    touchMove(kTouchId, at);
    touchUp(kTouchId, at);
}

void type(TextInput* input, const std::string& text) {
    if (input) input->typeText(text);
}

void commit(TextInput* input) {
    if (input) input->endEditing();
}

}  // namespace test
}  // namespace engine
