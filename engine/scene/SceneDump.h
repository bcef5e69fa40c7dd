// The text dump of a scene, and finding nodes by name or path.
//
// One line per node, indented two spaces per depth:
//     Kind name=m_pMenu tag=3 z=1 pos=(480,288) size=(960x576) hidden text="Loading..." picture="a.png"
//         actions=[rotateBy 1.5s 0.25s]
// Fields at their defaults (tag -1, z 0, scale 1, visible, white, opaque) are left out;
// position and size always appear. Subclasses add their fields through Node::dumpState.
// A dump may leave hidden nodes out, each with everything under it (what a player cannot see); it
// then ends with one line that counts them:
//     (3 hidden subtrees, 27 nodes, left out)
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace engine {

class Node;

struct DumpOptions {
    bool hidden = true;  // false: hidden nodes and their subtrees are left out
};

std::string dumpTree(const Node* root, const DumpOptions& options = DumpOptions());

// A name ("m_pQuickStart") is searched depth first in the whole subtree, root included; "name[k]"
// is the k-th node of that name in that order, from 1 (list entries that share their layout's name).
// A path ("m_pUserHead0/m_pCoin") ties each step to the one before: a node of the next name at any
// depth under a node of the one before, the first segment anywhere under the root, so that a child is
// found under its own parent ("m_pTian/m_pPrecent2", the player's own head apart from a bot's). "*"
// matches any node, and a segment "#n" the node at tag n. Returns null when nothing matches.
Node* findNode(Node* root, const std::string& nameOrPath);
// Every node of the subtree with that name, depth first.
std::vector<Node*> findAll(Node* root, const std::string& name);

namespace dump {
// Appends " key=value" in the dump's format; texts are quoted with \" \\ \n escaped.
void field(std::string& out, const char* key, const std::string& text);
void field(std::string& out, const char* key, const char* text);
void field(std::string& out, const char* key, int value);
void field(std::string& out, const char* key, float value);
void field(std::string& out, const char* key, const Point& p);
void field(std::string& out, const char* key, const Size& s);
void field(std::string& out, const char* key, const Rect& r);
void field(std::string& out, const char* key, const Color3& c);
void field(std::string& out, const char* key, const Color4& c);
std::string number(float value);
}  // namespace dump

}  // namespace engine
