/*
 * Keeps the scene tree linked and ordered, and turns each node's properties into transforms.
 * addChild and removeChild pair one retain with one release and send onEnter or onExit down the
 * tree, so the parent pointer, child list and running flag have to change in a fixed order.
 * Callbacks may edit the tree while it is being walked, so the stage and cleanup walks work on
 * retained copies of the child list. Timers and actions are not stored here: those calls go to the
 * director's scheduler and action manager with the node as target.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {
namespace {
// One counter for all nodes, so a child inserted again gets a higher number than at its first
// insertion.
uint64_t g_arrival = 0;
}

Node::Node() = default;

Node* Node::create() { return makeAutoreleased<Node>(); }

// Asks for an existing director, since a node may be destroyed when there is none.
Node::~Node() {
    if (Director* d = Director::existing()) {
        d->scheduler().unscheduleAll(this);
        d->actionManager().removeAllFromTarget(this);
    }
    for (Node* child : m_children) {
        // The child may live on through another reference, so its parent pointer is cleared before
        // the release; otherwise it would point at freed memory.
        child->m_parent = nullptr;
        child->release();
    }
}

// The binary search needs m_children sorted by z and the child's m_z already set. upper_bound
// lands after equal values, so a child with z 0 put into z values 0, 0, 1 goes to index 2, behind
// its peers.
void Node::insertChild(Node* child) {
    child->m_arrival = ++g_arrival;
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child,
                                [](const Node* a, const Node* b) { return a->m_z < b->m_z; });
    m_children.insert(pos, child);
}

// The child is retained, given its z and parent, and inserted before onEnter runs, so that its
// callback sees a finished link and may even remove the node again.
void Node::addChild(Node* child, int z, int tag) {
    if (!checkEngineThread("Node::addChild")) return;
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: child %s already has a parent", child->m_name.c_str());
        return;
    }
    child->retain();
    child->m_z = z;
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kNoTag) child->m_tag = tag;
    child->m_parent = this;
    insertChild(child);
    if (m_running) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

// The child exits and cleans up while it is still linked, so those callbacks can reach the parent.
// The list is searched only afterwards, because they may have changed it and made an earlier
// iterator invalid.
void Node::removeChild(Node* child, bool cleanup) {
    if (!checkEngineThread("Node::removeChild")) return;
    if (!child || child->m_parent != this) return;
    RefPtr<Node> keep(child);  // onExit and cleanup may drop other references
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;  // removed meanwhile by its own onExit
    m_children.erase(it);
    child->m_parent = nullptr;
    // Balances the retain in addChild; the local reference keeps the child alive until this method
    // returns.
    child->release();
}

// Removes only the first child with the tag; others with the same tag stay.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// The parent may hold the last reference, so the caller should not touch the node afterwards
// unless it holds one of its own.
void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Takes the last child and looks at the list afresh each time, so children added or removed by
// callbacks are handled and no iterator is kept.
void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) removeChild(m_children.back(), cleanup);
}

// Takes the child out before changing its z, because insertChild needs the rest to be sorted. The
// reference count and running state stay as they are. With A and B at z 0 and C at 1, reordering A
// to 0 gives B, A, C.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    child->m_z = z;
    insertChild(child);
}

void Node::onEnter() {
    // Set before the walk, so that a child added by a callback enters through addChild.
    m_running = true;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // The copy may hold children that were removed, or that have entered meanwhile; both are
    // skipped.
    for (auto& c : children)
        if (c->m_parent == this && !c->m_running) c->onEnter();
}

// Children exit first, so isRunning still answers true for this node while they do.
void Node::onExit() {
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& c : children)
        if (c->m_parent == this && c->m_running) c->onExit();
    m_running = false;
}

// Works through the whole subtree and leaves the links between nodes intact.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& c : children) c->cleanup();
}

void Node::setPosition(const Point& p) { m_position = p; }
// The hook runs after the new value is stored, so an override reads the current anchor and size.
// Position, scale and rotation do not trigger it.
void Node::setAnchorPoint(const Point& p) {
    m_anchor = p;
    onGeometryChanged();
}
void Node::setContentSize(const Size& s) {
    m_contentSize = s;
    onGeometryChanged();
}
// Writes both fields directly, so an override of setScaleX or setScaleY is not called from here.
void Node::setScale(float s) { m_scaleX = m_scaleY = s; }
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::setVisible(bool visible) { m_visible = visible; }
void Node::setTag(int tag) { m_tag = tag; }
void Node::setLocalZOrder(int z) { m_z = z; }
void Node::setName(const std::string& name) { m_name = name; }
void Node::setColor(const Color3& c) { m_color = c; }
void Node::setOpacity(uint8_t opacity) { m_opacity = opacity; }
void Node::setFlipX(bool flip) { m_flipX = flip; }
void Node::setFlipY(bool flip) { m_flipY = flip; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// The rightmost factor applies first: shift by the anchor, scale, rotate, then move to the
// position. With size 100x50, anchor (0.5, 0.5), scale 2 and position (200, 100), local (0, 0)
// becomes (-50, -25), then (-100, -50), then (100, 50).
Transform Node::nodeToParentTransform() const {
    const Size& size = getContentSize();
    Point a(m_anchor.x * size.width, m_anchor.y * size.height);
    Transform t = Transform::translation(m_position.x, m_position.y);
    if (m_rotation != 0.0f) t = t * Transform::rotation(m_rotation);
    if (m_scaleX != 1.0f || m_scaleY != 1.0f) t = t * Transform::scaling(m_scaleX, m_scaleY);
    return t * Transform::translation(-a.x, -a.y);
}

// Each ancestor's transform goes on the left, so it applies after those below it; the root's own
// transform is included.
Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    const Size& s = getContentSize();
    return nodeToParentTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

Rect Node::worldBoundingBox() const {
    const Size& s = getContentSize();
    return nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

// For size 100x50 and anchor (0.5, 0.5), the node-space point (70, 30) becomes (20, 5).
Point Node::convertToNodeSpaceAR(const Point& world) const {
    const Size& s = getContentSize();
    return convertToNodeSpace(world) - Point(m_anchor.x * s.width, m_anchor.y * s.height);
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    const Size& s = getContentSize();
    // The offset is added before the transform because it is measured in the node's own unscaled
    // units.
    return convertToWorldSpace(local + Point(m_anchor.x * s.width, m_anchor.y * s.height));
}

// A null touch gives a default Point, which the caller cannot tell from a real touch there.
Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->location()) : Point();
}
Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->location()) : Point();
}

void Node::schedule(TimerFn fn, float interval, unsigned repeat, float delay) {
    Director::instance()->scheduler().schedule(this, fn, interval, repeat, delay);
}
void Node::scheduleOnce(TimerFn fn, float delay) { Director::instance()->scheduler().scheduleOnce(this, fn, delay); }
void Node::unschedule(TimerFn fn) { Director::instance()->scheduler().unschedule(this, fn); }
void Node::unscheduleAll() { Director::instance()->scheduler().unscheduleAll(this); }
bool Node::isScheduled(TimerFn fn) const {
    // The cast only matches the scheduler's parameter type for this query.
    return Director::instance()->scheduler().isScheduled(const_cast<Node*>(this), fn);
}
void Node::scheduleUpdate(int priority) {
    Director::instance()->scheduler().scheduleUpdate(this, priority, ENGINE_TIMER(Node::update));
}
void Node::unscheduleUpdate() { Director::instance()->scheduler().unscheduleUpdate(this); }
void Node::update(float) {}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    Director::instance()->actionManager().addAction(action, this);
    return action;
}
void Node::stopAllActions() {
    if (Director* d = Director::existing()) d->actionManager().removeAllFromTarget(this);
}
// Passes the action alone, without this node as its target, unlike the removal by tag.
void Node::stopAction(Action* action) { Director::instance()->actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance()->actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::instance()->actionManager().getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
    return Director::instance()->actionManager().numberOfRunningActions(this);
}

bool Node::touchBegan(Touch*) { return false; }
void Node::touchMoved(Touch*) {}
void Node::touchEnded(Touch*) {}
void Node::touchCancelled(Touch*) {}
void Node::touchesBegan(const std::vector<Touch*>&) {}
void Node::touchesMoved(const std::vector<Touch*>&) {}
void Node::touchesEnded(const std::vector<Touch*>&) {}
void Node::touchesCancelled(const std::vector<Touch*>&) {}
void Node::keyBackClicked() {}
bool Node::passesTouchToContent(const Point&) const { return true; }

// Reads the size through the virtual getter, so a subclass that computes its size shows the
// computed one. Equal scales print as one number, scale=2, and unequal ones as a pair,
// scale=(2,1).
void Node::dumpState(std::string& out) const {
    if (!m_name.empty()) dump::field(out, "name", m_name);
    if (m_tag != kNoTag) dump::field(out, "tag", m_tag);
    if (m_z != 0) dump::field(out, "z", m_z);
    dump::field(out, "pos", m_position);
    dump::field(out, "size", getContentSize());
    if (m_scaleX != 1.0f || m_scaleY != 1.0f) {
        if (m_scaleX == m_scaleY)
            dump::field(out, "scale", m_scaleX);
        else
            dump::field(out, "scale", Point(m_scaleX, m_scaleY));
    }
    if (m_rotation != 0.0f) dump::field(out, "rotation", m_rotation);
    // Tells of the node's own flag only; a hidden ancestor does not mark it.
    if (!m_visible) out += " hidden";
    if (m_color != Color3()) dump::field(out, "color", m_color);
    if (m_opacity != 255) dump::field(out, "opacity", static_cast<int>(m_opacity));
    if (m_flipX) out += " flipX";
    if (m_flipY) out += " flipY";
}

}  // namespace engine
