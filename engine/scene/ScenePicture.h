// A picture of a screen: the visible nodes of a tree drawn as an SVG image that a browser opens.
//
// Each node that is shown (itself and every ancestor visible) is drawn as its world bounding box at
// its screen position, in the order the engine would draw them (children below z 0 first, then the
// node, then the others), with what tells it apart: its name, a label's or a text input's text, a
// sprite's picture (and frame) name, a colour layer's colour. Hidden nodes and everything under them
// are not drawn. The screen is the canvas (origin at the top left, as on the device); a node that lies
// off the screen is drawn off the canvas, on a grey margin that grows to hold it (up to one screen's
// size beyond each edge; farther parts are cut). Hovering a box shows the node's dump line.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace engine {

class Node;

// The nodes of root's tree that are shown, in the order the engine draws them (root first unless a
// child lies below z 0); what comes later is drawn over what comes earlier.
std::vector<const Node*> drawingOrder(const Node* root);

// The SVG text of root's visible nodes on a screen of that size, headed by the title.
std::string drawPicture(const Node* root, const Size& screen, const std::string& title);

}  // namespace engine
