// Input from the host application: the screen's touches in view pixels, the back key and the text
// the player entered for the field being edited. This is what a phone's host forwards to the engine
// (through the renderer natives, engine/jni/RendererNatives.h); the host's automation and the tests
// use the same calls. Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {
namespace input {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch from the screen in view pixels (top-left origin): converted with Director::toWorld and
// dispatched. False when no receiver took a began touch, or a later phase found no live touch.
bool touchInView(TouchPhase phase, int id, const Point& pixels);
// The back key, to the running scene's back-key receivers.
bool pressBack();
// The text the player entered for the text input being edited (the one whose editing began last,
// by a tap or otherwise): it replaces the field's text, typed as TextInput::typeText types it (its
// maximum length and single-line rule apply), and the editing ends. False, with a log line, when
// no field is being edited.
bool textEntered(const std::string& text);

}  // namespace input
}  // namespace engine
