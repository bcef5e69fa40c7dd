// Test hooks for the widgets (engine::test), driving them through the real touch dispatcher.
//
// drag(view, delta) puts a finger down at the centre of the view's window, moves it by delta in
// steps of at most 10 points and lifts it; dragSliderTo(slider, value) presses the slider at the
// x that stands for the value and lifts it there. type and commit stand for the host's keyboard.
// The touch id used is 90. Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {

class ScrollView;
class Slider;
class TextInput;

namespace test {

void drag(ScrollView* view, const Point& delta);
void dragSliderTo(Slider* slider, float value);
// Types the text into the input as the host's keyboard would (TextInput::typeText: limited to its
// maximum length in code points).
void type(TextInput* input, const std::string& text);
// Ends the editing session (the player pressed done).
void commit(TextInput* input);

}  // namespace test
}  // namespace engine
