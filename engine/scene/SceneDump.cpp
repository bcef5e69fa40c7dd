/*
 * Writes a node tree as indented text and looks up nodes by name, index or path. dumpTree recurses
 * through dumpNode, where each node adds its own fields through the field helpers and its running
 * actions follow. findNode chooses between a plain name, a numbered name and a path, and the
 * searches go depth first in child order, so their results follow the order of the dump.
 */
#include "engine/scene/SceneDump.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace dump {

// Values within 0.0001 of a whole number print without decimals, which hides small rounding errors
// of float arithmetic: 2.00005 gives 2, while 1.5 gives 1.50.
std::string number(float value) {
    if (std::isnan(value)) return "nan";
    char buf[64];
    float r = std::round(value);
    if (std::fabs(value - r) < 1e-4f)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(r));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

void field(std::string& out, const char* key, const std::string& text) {
    out += ' ';
    out += key;
    out += "=\"";
    // Escaping quotes, backslashes and newlines keeps each node on one line and makes the closing
    // quote unambiguous.
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}
// A null text is written as an empty one.
void field(std::string& out, const char* key, const char* text) { field(out, key, std::string(text ? text : "")); }
void field(std::string& out, const char* key, int value) {
    out += ' ';
    out += key;
    out += '=';
    out += std::to_string(value);
}
void field(std::string& out, const char* key, float value) {
    out += ' ';
    out += key;
    out += '=';
    out += number(value);
}
void field(std::string& out, const char* key, const Point& p) {
    out += ' ';
    out += key;
    out += "=(" + number(p.x) + "," + number(p.y) + ")";
}
void field(std::string& out, const char* key, const Size& s) {
    out += ' ';
    out += key;
    out += "=(" + number(s.width) + "x" + number(s.height) + ")";
}
void field(std::string& out, const char* key, const Rect& r) {
    out += ' ';
    out += key;
    out += "=(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "x" +
           number(r.size.height) + ")";
}
void field(std::string& out, const char* key, const Color3& c) {
    out += ' ';
    out += key;
    out += "=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
void field(std::string& out, const char* key, const Color4& c) {
    out += ' ';
    out += key;
    out += "=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

}  // namespace dump

namespace {

// One instance is passed by reference through the whole recursion, so the counts add up over all
// branches.
struct LeftOut {
    int subtrees = 0;
    int nodes = 0;
};

// Counts the node itself and every descendant, whether visible or not.
int countNodes(const Node* node) {
    int n = 1;
    for (const Node* c : node->getChildren()) n += countNodes(c);
    return n;
}

// Tests only the node's own flag; its descendants go with it because the recursion stops here. A
// hidden node inside a hidden subtree therefore adds to the node count but not to the subtree
// count.
void dumpNode(const Node* node, int depth, const DumpOptions& options, LeftOut& left, std::string& out) {
    if (!options.hidden && !node->isVisible()) {
        ++left.subtrees;
        left.nodes += countNodes(node);
        return;
    }
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->kind();
    node->dumpState(out);
    if (Director* d = Director::existing()) {
        std::vector<Action*> actions = d->actionManager().actionsOf(node);
        if (!actions.empty()) {
            out += " actions=[";
            for (size_t i = 0; i < actions.size(); ++i) {
                if (i) out += ", ";
                out += actions[i]->describe();
            }
            out += ']';
        }
    }
    out += '\n';
    for (const Node* c : node->getChildren()) dumpNode(c, depth + 1, options, left, out);
}

// Tags are compared as text: #3 matches tag 3, but #03 does not. A lone # is taken as a name.
bool matches(const Node* n, const std::string& segment) {
    if (segment == "*") return true;
    if (segment.size() > 1 && segment[0] == '#') return std::to_string(n->getTag()) == segment.substr(1);
    return n->getName() == segment;
}

Node* findByName(Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (Node* c : root->getChildren())
        if (Node* f = findByName(c, name)) return f;
    return nullptr;
}

// The first node, depth first, under `node` (not itself) that matches parts[i] and holds the rest
// of the path under it.
Node* findByPath(Node* node, const std::vector<std::string>& parts, size_t i) {
    // All segments are matched, so the node reached last is the result.
    if (i == parts.size()) return node;
    for (Node* c : node->getChildren()) {
        // A match whose subtree lacks the rest of the path does not end the search: the same
        // segment is then tried deeper under this child, and after that in its siblings.
        if (matches(c, parts[i]))
            if (Node* f = findByPath(c, parts, i + 1)) return f;
        if (Node* f = findByPath(c, parts, i)) return f;
    }
    return nullptr;
}

// Visits nodes in the same order as findByName, so the first entry is the node that a search for
// the plain name returns.
void collect(Node* root, const std::string& name, std::vector<Node*>& out) {
    if (root->getName() == name) out.push_back(root);
    for (Node* c : root->getChildren()) collect(c, name, out);
}

}  // namespace

// A null root gives an empty string; a hidden root with hidden nodes left out gives only the
// closing count.
std::string dumpTree(const Node* root, const DumpOptions& options) {
    std::string out;
    LeftOut left;
    if (root) dumpNode(root, 0, options, left, out);
    if (left.subtrees > 0)
        out += "(" + std::to_string(left.subtrees) + (left.subtrees == 1 ? " hidden subtree, " : " hidden subtrees, ") +
               std::to_string(left.nodes) + (left.nodes == 1 ? " node, left out)\n" : " nodes, left out)\n");
    return out;
}

Node* findNode(Node* root, const std::string& nameOrPath) {
    if (!root || nameOrPath.empty()) return nullptr;
    // A leading # takes the path route even without a slash, so the root itself is not tested for
    // that tag.
    if (nameOrPath.find('/') == std::string::npos && nameOrPath[0] != '#') {
        // "name[k]": the k-th match, depth first.
        const size_t open = nameOrPath.find('[');
        if (open != std::string::npos && open > 0 && nameOrPath.back() == ']') {
            // For item[2] the bracket is at 4 and the length is 7, so one character from index 5
            // is taken: 2.
            const std::string digits = nameOrPath.substr(open + 1, nameOrPath.size() - open - 2);
            // Six digits at most keep std::stoi within the range of int. A malformed index gives
            // null and is not retried as a plain name.
            if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
                return nullptr;
            const size_t k = static_cast<size_t>(std::stoi(digits));
            std::vector<Node*> all = findAll(root, nameOrPath.substr(0, open));
            return k >= 1 && k <= all.size() ? all[k - 1] : nullptr;
        }
        return findByName(root, nameOrPath);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty segments are dropped, so /a//b/ gives a and b. The last step sets start to one past
    // the length, which ends the loop.
    while (start <= nameOrPath.size()) {
        size_t slash = nameOrPath.find('/', start);
        if (slash == std::string::npos) slash = nameOrPath.size();
        if (slash > start) parts.push_back(nameOrPath.substr(start, slash - start));
        start = slash + 1;
    }
    return findByPath(root, parts, 0);
}

std::vector<Node*> findAll(Node* root, const std::string& name) {
    std::vector<Node*> out;
    if (root) collect(root, name, out);
    return out;
}

}  // namespace engine
