// The action manager: steps every running action once per frame (step 4 of the frame step).
//
// An action runs on one target node. It steps only while its target is on stage, and its first step
// comes in a later pass than runAction (an action started during a frame starts with the next one,
// so its elapsed time always equals the clock time since it started). A finished action is stopped
// and dropped. The manager retains its actions; it retains the target only during its step, so a
// call-back that removes or stops its own target is safe. A node removes its actions when it is
// cleaned up or destroyed. Engine thread only (owned by the Director).
//
// Cost: adding, stopping and looking up an action cost the same however many run (hash look-ups by
// action and by target, and a stopped entry's slot is reclaimed in bulk); a frame's step is linear
// in the actions running. Stopping every action of one target costs its own actions only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    // The target's running actions, in the order started.
    std::vector<Action*> actionsOf(const Node* target) const;
    size_t totalRunning() const;

    void beginFrame(uint64_t frame) { m_frame = frame; }
    void tick(int64_t dtMicros);
    void clear();

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        uint64_t firstFrame;
        bool removed;
    };
    // Actions stopped outside a step, released once the manager's own state is consistent again
    // (releasing one may release a call-back target whose destructor stops actions again).
    using Released = std::vector<RefPtr<Action>>;
    void markRemoved(Entry& e, Released& released);
    void dropFromTarget(const Entry& e);
    void compact();
    void compactIfSparse();

    // Every entry in the order started; stopped ones stay until the next compaction.
    std::vector<std::unique_ptr<Entry>> m_entries;
    // The running entries by action, and by target in the order started.
    std::unordered_map<const Action*, Entry*> m_running;
    std::unordered_map<const Node*, std::vector<Entry*>> m_byTarget;
    size_t m_stopped = 0;  // stopped entries still in m_entries
    uint64_t m_frame = 0;
    int m_ticking = 0;
};

}  // namespace engine
