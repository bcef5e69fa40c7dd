// The automation entry: drive the running scene from outside (the host's scenario steps, the demo,
// tests). Nodes are found by name or path (see findNode) in the running scene; a tap is a touch
// down and up at the centre of the node's world box; typing fills a text input. Every call returns false, with a log line, when
// nothing was found or nothing could be dispatched (no scene, a transition running). Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {

class Node;

namespace automation {

// The node in the running scene, or null.
Node* find(const std::string& nameOrPath);
// Taps the centre of the node found by name or path.
bool tap(const std::string& nameOrPath);
bool tapNode(Node* node);
// A touch down and up at a world point.
bool tapAt(const Point& world);
bool pressBack();
// Enters the text into the text input found by name or path as a player would: the field's text is
// cleared, the text typed (TextInput::typeText: its maximum length and single-line rule apply) and
// the editing session ended. False, with a log line, when there is no such node or it is no text
// input.
bool typeInto(const std::string& nameOrPath, const std::string& text);

enum class TouchPhase { Began, Moved, Ended, Cancelled };
// A touch from the screen in view pixels (top-left origin), as the host delivers it; converted with
// Director::toWorld and dispatched. False when it was not dispatched.
bool touchInView(TouchPhase phase, int id, const Point& pixels);
// The dump of the running scene ("" when there is none); with includeHidden false, hidden nodes and
// their subtrees are left out and counted on a last line (see dumpTree).
std::string dumpRunningScene(bool includeHidden = true);

}  // namespace automation
}  // namespace engine
