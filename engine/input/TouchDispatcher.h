// The touch dispatcher: hands each touch to the registered receivers (nodes).
//
// Targeted receivers (add) are asked touchBegan in ascending priority, ties in registration order.
// A claim (true) is remembered for that touch id; a swallowing claim ends the dispatch, a
// non-swallowing one lets it go on. Moved, ended and cancelled go only to the id's claimers still
// registered; ended and cancelled end the claim. Several ids may be live at once. Standard receivers
// (addStandard) get every touch no swallowing receiver took, through the touches... calls.
// A targeted receiver is asked only about a touch that begins where every ancestor passes touches
// to its content (reachableAt): an entry scrolled out of a scroll view's window takes no touch,
// whatever its own hit test says.
//
// During a dispatch, a removed receiver is not asked again (it may remove itself inside touchBegan:
// its claim then still swallows, but it hears no more of the touch); additions and priority changes
// apply from the next touch. A receiver is retained while registered
// and during its call. Nothing is dispatched while a scene transition runs. Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    // Registering a receiver again updates its priority and swallowing.
    void add(Node* receiver, int priority, bool swallows);
    void addStandard(Node* receiver, int priority = 0);
    void remove(Node* receiver);
    void setPriority(Node* receiver, int priority);
    bool isRegistered(const Node* receiver) const;
    // Whether a touch beginning at the world point can reach the node: every ancestor passes it on
    // (Node::passesTouchToContent).
    static bool reachableAt(const Node* node, const Point& world);

    // Points are in world coordinates. Returns false when nothing was dispatched (a transition runs).
    bool touchBegan(int id, const Point& world);
    bool touchMoved(int id, const Point& world);
    bool touchEnded(int id, const Point& world);
    bool touchCancelled(int id, const Point& world);

    // Observation: the receiver table in asking order, and the claimers of a touch.
    struct ReceiverInfo {
        Node* node;
        int priority;
        bool swallows;
        bool standard;
    };
    std::vector<ReceiverInfo> receivers() const;
    std::vector<Node*> claimersOf(int id) const;
    // The receiver that took a live touch: the one whose claim swallowed it (also when it removed
    // itself while claiming), else its first claimer still registered; null when none did.
    Node* takerOf(int id) const;
    size_t liveTouches() const { return m_touches.size(); }
    void clear();

private:
    struct Entry {
        RefPtr<Node> node;
        int priority;
        bool swallows;
        bool standard;
        uint64_t order;
        bool removed;
    };
    struct Live {
        RefPtr<Touch> touch;
        std::vector<std::shared_ptr<Entry>> claimers;
        RefPtr<Node> swallower;
        bool swallowed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    std::shared_ptr<Entry> find(const Node* receiver) const;
    std::vector<std::shared_ptr<Entry>> sorted() const;
    bool blocked() const;
    bool finish(int id, const Point& world, Phase phase);

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::map<int, Live> m_touches;
    uint64_t m_order = 0;
};

}  // namespace engine
