// The automation entry: drive the running scene from outside (the host's scenario steps, the demo,
// tests). Nodes are found by name or path (see findNode) in the running scene; a tap is a touch
// down and up at the centre of the node's world box; typing fills a text input. Every call returns false, with a log line, when
// nothing was found or nothing could be dispatched (no scene, a transition running).
//
// tap/tapNode deliver the touch wherever it lands (the screen tests use them). The player's press
// (press, tapAsPlayer) is strict: the finger goes down only on a node that is shown (itself and every
// ancestor visible), enabled where it has that state (a menu item, a control, the menu that holds an
// item), on stage and inside the window of every scroll view holding it; the press counts only when
// the node itself, or the menu or layer that holds it, takes the touch. A touch another receiver
// takes is cancelled at once, so that what covers the node never sees it end. Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"
#include "engine/input/HostInput.h"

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
// The back key and touches in view pixels, as the host's input delivers them (engine/input/HostInput.h).
using input::pressBack;
using input::touchInView;
using input::TouchPhase;
// Begins editing the text input found by name or path, as a player's tap on it does: it becomes the
// field being edited, where the text the player enters goes (input::textEntered). False, with a log
// line, when there is no such node or it is no text input.
bool beginTyping(const std::string& nameOrPath);

// What a player's press on a node came to.
struct Press {
    bool taken = false;   // the finger is down on the node (press) or the tap was made (tapAsPlayer)
    std::string reason;   // when not taken: "no node X", "hidden (X is hidden)", "disabled", "off screen (...)",
                          // "outside its list's window", "covered by X", "nothing takes a touch there",
                          // "a scene change is under way"
    std::string takenBy;  // who took the touch at the node's centre ("" when none was sent or taken)
    Point world;          // the node's centre, where the finger went down
};
// Puts finger `id` down at the centre of the node found by name or path, strictly (see above); when
// taken, the finger stays down for moves and its end (touchInView with the same id).
Press press(const std::string& nameOrPath, int id);
// A player's tap: press, then the finger up at the same point.
Press tapAsPlayer(const std::string& nameOrPath);
// Why the node cannot be touched now ("" when nothing in the tree stands against it): hidden,
// disabled, off stage.
std::string untouchable(const Node* node);
// A readable name for a node: its name, else its kind with its tag, touch priority and hiding, and
// the nearest named ancestor ("Layer tag=7 touch=-130 (hidden) in m_pPayDialog").
std::string describe(const Node* node);

// Who took live touch id (see TouchDispatcher::takerOf, as describe names it); "" when no receiver did.
std::string takerOf(int id);
// A world point in view pixels (top-left origin), the host's coordinates.
Point toView(const Point& world);
// The dump of the running scene ("" when there is none); with includeHidden false, hidden nodes and
// their subtrees are left out and counted on a last line (see dumpTree).
std::string dumpRunningScene(bool includeHidden = true);
// True when the running scene has a node of that name or path that is shown (itself and every
// ancestor visible).
bool shown(const std::string& nameOrPath);
// Whether the node `top` is drawn over the node `under`: both shown, their boxes overlapping (by more
// than a line) and `top` drawn later. "" when it is not (also when `top` is absent or hidden), else
// what is wrong: "m_pDialog is drawn over m_pButton", "no node m_pButton", "m_pButton is not shown".
std::string drawnOver(const std::string& top, const std::string& under);
// The picture of the running scene's visible nodes (see drawPicture), headed by the title; "" when
// there is no scene.
std::string pictureOfRunningScene(const std::string& title);

}  // namespace automation
}  // namespace engine
