// The node tree: every visible thing of a scene is a Node.
//
// Ownership: a parent retains its children; removal releases them (which may free them). create()
// returns an autoreleased node (add it to a parent or retain it before the frame ends). Children are
// ordered by z, then by arrival. A node on stage (isRunning) has had onEnter; a child added to a running
// parent enters at once. Cleanup (on removal with cleanup = true, and always at destruction) stops the
// node's actions and removes its timers, recursively. Removal is safe from inside the node's own touch,
// menu, action or timer callback: every dispatcher retains its target during the call.
//
// Geometry: position is the anchor's place in the parent; the anchor is a fraction of the content
// size; rotation is in degrees, clockwise; world space is design coordinates, origin bottom left.
// Colour and opacity are stored and readable, not cascaded. Visibility never stops timers or actions.
//
// Subclasses (sprites, labels, widgets) override kind() and dumpState() to show their own state in
// the scene dump. Setters and getContentSize are virtual. Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Scheduler.h"
#include "engine/geom/Geometry.h"

namespace engine {

class Action;
class Touch;

class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    ~Node() override;

    // The kind shown in dumps ("Node", "Sprite", ...).
    virtual const char* kind() const { return "Node"; }

    // --- children
    // Refuses (with a log line) a null child, a child that already has a parent, and the node itself.
    virtual void addChild(Node* child, int z = 0, int tag = kNoTag);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The first direct child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Sets the child's z and re-sorts (it goes after its new z-peers).
    void reorderChild(Node* child, int z);
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // --- stage
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // --- properties
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_anchor; }
    virtual void setContentSize(const Size& s);
    virtual const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (the common scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setTag(int tag);
    int getTag() const { return m_tag; }
    // Only stores the value; reorderChild re-sorts.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_z; }
    virtual void setName(const std::string& name);
    const std::string& getName() const { return m_name; }
    virtual void setColor(const Color3& c);
    const Color3& getColor() const { return m_color; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    // An untyped value for the owner's use; the node never reads it.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // --- geometry
    // The axis-aligned box of (0, 0, size) in the parent's space.
    Rect getBoundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The same, with the local origin at the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The box of the node in world space.
    Rect worldBoundingBox() const;

    // --- timers (see Scheduler: the node's timers pause while it is off stage)
    void schedule(TimerFn fn, float interval = 0.0f, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0.0f);
    void scheduleOnce(TimerFn fn, float delay);
    void unschedule(TimerFn fn);
    void unscheduleAll();
    bool isScheduled(TimerFn fn) const;
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- actions (see ActionManager: they step only while the node is on stage)
    // Returns the action, or null for a null action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- input: called by the touch and back-key dispatchers for registered nodes
    // A targeted receiver claims a touch by returning true from touchBegan.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
    // A standard receiver gets every touch that no swallowing receiver took.
    virtual void touchesBegan(const std::vector<Touch*>& touches);
    virtual void touchesMoved(const std::vector<Touch*>& touches);
    virtual void touchesEnded(const std::vector<Touch*>& touches);
    virtual void touchesCancelled(const std::vector<Touch*>& touches);
    virtual void keyBackClicked();
    // Whether a touch beginning at the world point may reach this node's descendants. True here; a
    // scroll view lets through only the touches inside its window, so what is scrolled out of view
    // takes no touch (the dispatcher asks every ancestor of a receiver).
    virtual bool passesTouchToContent(const Point& world) const;

    // --- dump: appends this node's own state as " key=value" fields (see SceneDump). Overrides
    // call the base first and append their fields.
    virtual void dumpState(std::string& out) const;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Node();

protected:
    // Called by setContentSize and the anchor setter; sprites and labels use it to lay out.
    virtual void onGeometryChanged() {}

private:
    void insertChild(Node* child);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    uint64_t m_arrival = 0;
    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    bool m_running = false;
    bool m_flipX = false;
    bool m_flipY = false;
    int m_tag = kNoTag;
    int m_z = 0;
    std::string m_name;
    Color3 m_color;
    uint8_t m_opacity = 255;
    void* m_userData = nullptr;
};

}  // namespace engine
