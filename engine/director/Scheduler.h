// The scheduler: per-frame updates and interval timers on the one clock.
//
// Timers are (target, member function) pairs; scheduling a pair again keeps its one entry, applies the
// new interval, repeat and delay, and restarts its elapsed time. A timer first fires after
// delay + interval and then every interval; with catch-up, a long frame fires it once per whole
// interval elapsed, each call receiving the interval. Interval 0 fires every frame with the frame's dt.
// `repeat` counts the firings after the first (kRepeatForever: no end); scheduleOnce(fn, 0) runs in the
// next frame, never inside the call. Anything scheduled during a frame starts with the next frame.
// Time is counted in whole microseconds, with 1 us of tolerance.
//
// Targets that are nodes pause while off stage (that time does not count); the node removes its
// entries when it is cleaned up or destroyed, so the scheduler holds no reference to it between frames.
// Other targets never pause and are retained while they have an entry. Every target is retained
// during its call, so unschedule, unscheduleAll, a reschedule or the removal of the target are safe
// inside any callback, the running one included. Engine thread only (owned by the Director):
// scheduling from another thread is logged and, in debug and sanitizer builds, aborts. Unscheduling
// is not checked, as the teardown at the process's exit unschedules on whichever thread ends it.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Callbacks.h"

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void schedule(RefCounted* target, TimerFn fn, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0.0f);
    void scheduleOnce(RefCounted* target, TimerFn fn, float delay) { schedule(target, fn, 0.0f, 0, delay); }
    void unschedule(RefCounted* target, TimerFn fn);
    // Removes the target's timers and its per-frame update.
    void unscheduleAll(RefCounted* target);
    bool isScheduled(RefCounted* target, TimerFn fn) const;

    // Per-frame update: fn(dt) every frame, before the interval timers, in ascending priority (ties in
    // the order scheduled). Scheduling again changes the priority.
    void scheduleUpdate(RefCounted* target, int priority, TimerFn fn);
    void unscheduleUpdate(RefCounted* target);

    // The frame step: beginFrame opens frame number n (anything scheduled from now on waits for n + 1),
    // tick runs the updates and then the timers.
    void beginFrame();
    void tick(int64_t dtMicros);
    uint64_t frame() const { return m_frame; }

    // Observation for tests and dumps.
    struct TimerInfo {
        RefCounted* target;
        TimerFn fn;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        bool paused;
        unsigned fired;
    };
    std::vector<TimerInfo> timers() const;
    std::vector<TimerInfo> timersOf(const RefCounted* target) const;
    size_t updateCount() const;
    // Drops every entry (tests start from a clean scheduler).
    void clear();

private:
    struct Timer {
        RefCounted* target;
        Node* node;  // target as a node, or null: non-nodes never pause and are retained
        TimerFn fn;
        int64_t interval;
        int64_t delay;
        unsigned repeat;
        int64_t elapsed;
        int64_t due;
        unsigned fired;
        unsigned generation;
        uint64_t firstFrame;
        bool removed;
    };
    struct Update {
        RefCounted* target;
        Node* node;
        TimerFn fn;
        int priority;
        uint64_t firstFrame;
        bool removed;
    };

    Timer* find(const RefCounted* target, TimerFn fn) const;
    void markRemoved(Timer& t);
    bool paused(const Node* node) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Update>> m_updates;
    std::unordered_map<const RefCounted*, int> m_live;  // live timers and updates per target
    uint64_t m_frame = 0;
    bool m_dirty = false;
    int m_ticking = 0;
};

}  // namespace engine
