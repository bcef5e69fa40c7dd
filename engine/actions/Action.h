// The action base: something that changes a node over time (see Actions.h for every kind).
//
// Time is counted in whole microseconds. An action ends at the first step with elapsed >= duration
// (1 us tolerance) and applies its exact end value then; instant and zero-duration actions finish
// when reached. advance() returns the time left over past the end (>= 0) once the action is done,
// or -1 while it runs, so a sequence hands leftover time to its next step within the same pass.
// Actions are created autoreleased by the engine::act functions; the ActionManager (through
// Node::runAction) retains them while they run. One action runs on one target at a time. Engine
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class Action : public RefCounted {
public:
    static constexpr int64_t kForever = INT64_MAX;
    static constexpr int64_t kToleranceMicros = 1;

    // The kind's name, as in engine::act ("moveTo", "sequence", ...).
    virtual const char* kind() const = 0;
    // Begins a run on the target: elapsed time 0, start values taken from the target now.
    virtual void start(Node* target);
    virtual int64_t advance(int64_t dtMicros) = 0;
    // Ends the run (also when stopped early); the target is forgotten.
    virtual void stop();
    // The reverse action, autoreleased; null with a log line when the kind has none.
    virtual Action* reverse() const;
    virtual int64_t durationMicros() const = 0;

    float duration() const;
    int64_t elapsedMicros() const { return m_elapsed; }
    bool isDone() const { return m_done; }
    Node* target() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // "kind duration elapsed [parameters]" for dumps and tests, e.g. "moveTo 0.5s@0.25s (100,20)".
    virtual std::string describe() const;

protected:
    Action() = default;
    // The parameters shown by describe(); empty by default.
    virtual std::string parameters() const { return std::string(); }

    Node* m_target = nullptr;
    int64_t m_elapsed = 0;
    bool m_done = false;
    int m_tag = -1;
};

// An action with a fixed duration whose effect is a function of the fraction t in [0, 1].
class IntervalAction : public Action {
public:
    int64_t advance(int64_t dtMicros) override;
    int64_t durationMicros() const override { return m_duration; }
    // Applies the state at fraction t (1 is the exact end value).
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(float seconds);
    int64_t m_duration;
};

}  // namespace engine
