/*
 * Drives the running scene by node name or path: finds a node, sends touches at its centre through
 * the director's touch dispatcher, starts text editing, and reports what is shown. There are two
 * ways to tap. tap and tapAt send a touch and its end without asking who takes it, while
 * tapAsPlayer goes through press, which first rules out what a finger could not reach and then
 * checks that the touch went to the named node or an ancestor of it. press leaves a taken touch
 * down, so its caller has to end or cancel it with the same id.
 */
#include "engine/input/Automation.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/ScenePicture.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace automation {
namespace {
constexpr int kAutomationTouchId = 9001;  // far from the host's finger ids
}

Node* find(const std::string& nameOrPath) { return findNode(Director::instance()->runningScene(), nameOrPath); }

// True means that the touch was dispatched, not that a node took it.
bool tapAt(const Point& world) {
    TouchDispatcher& d = Director::instance()->touchDispatcher();
    if (!d.touchBegan(kAutomationTouchId, world)) {
        log("automation: tap at (%.1f, %.1f) not dispatched", static_cast<double>(world.x),
            static_cast<double>(world.y));
        return false;
    }
    d.touchEnded(kAutomationTouchId, world);
    return true;
}

bool tapNode(Node* node) {
    if (!node) return false;
    // Held until the tap is over, since handlers run by it may drop the node from the tree.
    RefPtr<Node> keep(node);
    return tapAt(node->worldBoundingBox().center());
}

bool tap(const std::string& nameOrPath) {
    Node* n = find(nameOrPath);
    if (!n) {
        log("automation: no node %s", nameOrPath.c_str());
        return false;
    }
    return tapNode(n);
}

std::string describe(const Node* node) {
    if (!node) return "nothing";
    // A name is the whole answer; the details below are for unnamed nodes, such as a kind K with
    // tag 7 under a parent named shop: K tag=7 in shop.
    if (!node->getName().empty()) return node->getName();
    std::string out = node->kind();
    if (node->getTag() != Node::kNoTag) out += " tag=" + std::to_string(node->getTag());
    // The priority it is asked at, as the dispatcher holds it (a dialog may register at its own).
    for (const TouchDispatcher::ReceiverInfo& r : Director::instance()->touchDispatcher().receivers())
        if (r.node == node) out += " touch=" + std::to_string(r.priority);
    if (!node->isVisible()) out += " (hidden)";
    for (const Node* up = node->getParent(); up; up = up->getParent())
        if (!up->getName().empty()) return out + " in " + up->getName();
    return out;
}

// An empty result means nothing here prevents a touch. The node must not be null. Hidden nodes are
// looked for up to the root, the node itself first, so being hidden is reported ahead of being off
// stage or disabled.
std::string untouchable(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return n == node ? "hidden" : "hidden (" + describe(n) + " is hidden)";
    if (!node->isRunning()) return "not on stage";
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
        if (!item->isEnabled()) return "disabled";
        for (const Node* up = node->getParent(); up; up = up->getParent())
            if (const auto* menu = dynamic_cast<const Menu*>(up)) {
                if (!menu->isEnabled()) return "disabled (its menu " + describe(menu) + " is disabled)";
                // Only the nearest menu counts, whether or not an outer one is disabled.
                break;
            }
    }
    if (const auto* control = dynamic_cast<const Control*>(node))
        if (!control->isEnabled()) return "disabled";
    return std::string();
}

namespace {

bool isSelfOrAncestor(const Node* candidate, const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == candidate) return true;
    return false;
}

}  // namespace

Press press(const std::string& nameOrPath, int id) {
    Press out;
    Director* director = Director::instance();
    Node* node = find(nameOrPath);
    if (!node) {
        out.reason = "no node " + nameOrPath;
        return out;
    }
    RefPtr<Node> keep(node);
    if (director->isTransitioning() || director->hasPendingSceneChange()) {
        out.reason = "a scene change is under way";
        return out;
    }
    out.reason = untouchable(node);
    if (!out.reason.empty()) return out;
    out.world = node->worldBoundingBox().center();
    // A finger touches only the screen: a node whose centre lies beyond it cannot be tapped there.
    const Size screen = director->winSize();
    // The right and top edges are outside: on a 960-wide screen x = 959 passes and 960 does not.
    if (out.world.x < 0 || out.world.y < 0 || out.world.x >= screen.width || out.world.y >= screen.height) {
        out.reason = "off screen (its centre is at " + std::to_string(static_cast<int>(out.world.x)) + ", " +
                     std::to_string(static_cast<int>(out.world.y)) + ")";
        return out;
    }
    // A list entry scrolled out of its window is not there for a finger.
    if (!TouchDispatcher::reachableAt(node, out.world)) {
        out.reason = "outside its list's window";
        return out;
    }
    TouchDispatcher& d = director->touchDispatcher();
    if (!d.touchBegan(id, out.world)) {
        out.reason = "a scene change is under way";
        return out;
    }
    Node* taker = d.takerOf(id);
    out.takenBy = taker ? describe(taker) : std::string();
    bool ours = false;
    // A claim by an ancestor counts, as a container can take touches for what it holds.
    for (Node* claimer : d.claimersOf(id))
        if (isSelfOrAncestor(claimer, node)) ours = true;
    // A menu takes the touch for the item under the point: that must be this one, not a neighbour
    // lying over it.
    std::string coverer = out.takenBy;
    // That claim is too broad for a menu, which is an ancestor of all its items, so the item at
    // the point is compared with the wanted one.
    if (ours && taker != node)
        if (auto* menu = dynamic_cast<Menu*>(taker))
            if (auto* item = dynamic_cast<MenuItem*>(node))
                if (MenuItem* under = menu->itemAt(out.world); under != item) {
                    ours = false;
                    coverer = describe(under);
                }
    if (ours) {
        out.taken = true;
        return out;
    }
    // Cancelled rather than ended, so that whatever took the touch does not see a completed tap.
    d.touchCancelled(id, out.world);
    out.reason = taker ? "covered by " + coverer : "nothing takes a touch there";
    return out;
}

Press tapAsPlayer(const std::string& nameOrPath) {
    Press out = press(nameOrPath, kAutomationTouchId);
    // On failure press has either begun no touch or cancelled it, so there is nothing to end.
    if (out.taken) Director::instance()->touchDispatcher().touchEnded(kAutomationTouchId, out.world);
    return out;
}

std::string takerOf(int id) {
    Node* taker = Director::instance()->touchDispatcher().takerOf(id);
    return taker ? describe(taker) : std::string();
}

Point toView(const Point& world) { return Director::instance()->toPixels(world); }

bool beginTyping(const std::string& nameOrPath) {
    Node* n = find(nameOrPath);
    if (!n) {
        log("automation: no node %s", nameOrPath.c_str());
        return false;
    }
    auto* input = dynamic_cast<TextInput*>(n);
    if (!input) {
        log("automation: %s is a %s, not a text input", nameOrPath.c_str(), n->kind());
        return false;
    }
    input->beginEditing();
    return true;
}

std::string dumpRunningScene(bool includeHidden) {
    DumpOptions options;
    options.hidden = includeHidden;
    return dumpTree(Director::instance()->runningScene(), options);
}

bool shown(const std::string& nameOrPath) {
    const Node* node = find(nameOrPath);
    return node && node->isVisibleInTree();
}

// Empty means top does not cover under. A missing or hidden under gives a message too, so a check
// cannot pass on a node that is not there; a missing or hidden top counts as not covering.
std::string drawnOver(const std::string& top, const std::string& under) {
    const Node* below = find(under);
    if (!below) return "no node " + under;
    if (!below->isVisibleInTree()) return under + " is not shown";
    const Node* above = find(top);
    if (!above || !above->isVisibleInTree()) return std::string();
    const Rect a = above->worldBoundingBox(), b = below->worldBoundingBox();
    const float overlapW = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float overlapH = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Boxes that overlap by one unit or less, such as 0..100 and 99.5..200, count as neighbours.
    if (overlapW <= 1 || overlapH <= 1) return std::string();
    const std::vector<const Node*> order = drawingOrder(Director::instance()->runningScene());
    const auto at = [&order](const Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    // Later in the drawing order means on top.
    if (at(above) < at(below)) return std::string();
    return describe(above) + " is drawn over " + describe(below);
}

std::string pictureOfRunningScene(const std::string& title) {
    Director* director = Director::instance();
    Scene* scene = director->runningScene();
    return scene ? drawPicture(scene, director->winSize(), title) : std::string();
}

}  // namespace automation
}  // namespace engine
