/*
 * Keeps two lists, interval timers and per-frame updates, and runs them from tick against the
 * frame number that beginFrame advances. An entry taken out is only marked, so pointers and
 * indexes held by a running pass stay good; compact erases marked entries once no pass is running.
 * m_live counts the unmarked entries per target, which lets lookups for a target without any
 * return at once. beginFrame must come before tick in each frame, or entries scheduled since the
 * last frame would still be waiting.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EngineThread.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// A timer may fire this much early, so rounding does not cost a whole frame: an interval of 16667
// is due at 16666 elapsed.
constexpr int64_t kToleranceMicros = 1;

int64_t toMicros(float seconds) {
    // Written as a negation so that NaN gives 0 too, along with zero and negative values.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}
float toSeconds(int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }
}  // namespace

Scheduler::~Scheduler() { clear(); }

Scheduler::Timer* Scheduler::find(const RefCounted* target, TimerFn fn) const {
    auto it = m_live.find(target);
    if (it == m_live.end() || it->second == 0) return nullptr;
    for (const auto& t : m_timers)
        if (!t->removed && t->target == target && t->fn == fn) return t.get();
    return nullptr;
}

void Scheduler::schedule(RefCounted* target, TimerFn fn, float interval, unsigned repeat, float delay) {
    if (!target || !fn) return;
    checkEngineThread("Scheduler::schedule");
    Timer* t = find(target, fn);
    if (!t) {
        auto timer = std::make_unique<Timer>();
        timer->target = target;
        // The cast decides ownership for the entry's whole life: a null node means the target is
        // retained here and released by compact.
        timer->node = dynamic_cast<Node*>(target);
        timer->fn = fn;
        timer->generation = 0;
        timer->removed = false;
        if (!timer->node) target->retain();
        ++m_live[target];
        t = timer.get();
        m_timers.push_back(std::move(timer));
    }
    t->interval = toMicros(interval);
    t->delay = toMicros(delay);
    t->repeat = repeat;
    t->elapsed = 0;
    // Interval 0.5 s with delay 1 s gives a first due time of 1500000, then 2000000, 2500000 and
    // so on.
    t->due = t->delay + t->interval;
    t->fired = 0;
    t->firstFrame = m_frame + 1;
    // Tells a running tick that this timer was started afresh inside its own callback.
    ++t->generation;
}

void Scheduler::markRemoved(Timer& t) {
    if (t.removed) return;
    t.removed = true;
    ++t.generation;
    m_dirty = true;
    auto it = m_live.find(t.target);
    if (it != m_live.end() && --it->second <= 0) m_live.erase(it);
}

void Scheduler::unschedule(RefCounted* target, TimerFn fn) {
    if (Timer* t = find(target, fn)) {
        markRemoved(*t);
        if (!m_ticking) compact();
    }
}

void Scheduler::unscheduleAll(RefCounted* target) {
    if (!target || m_live.find(target) == m_live.end()) return;
    for (auto& t : m_timers)
        if (!t->removed && t->target == target) markRemoved(*t);
    unscheduleUpdate(target);
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(RefCounted* target, TimerFn fn) const { return find(target, fn) != nullptr; }

// A target has at most one update, whatever the function: the old entry is marked and a new one
// made, so the target also moves behind others of equal priority.
void Scheduler::scheduleUpdate(RefCounted* target, int priority, TimerFn fn) {
    if (!target || !fn) return;
    checkEngineThread("Scheduler::scheduleUpdate");
    for (auto& u : m_updates)
        if (!u->removed && u->target == target) {
            u->removed = true;
            m_dirty = true;
            if (--m_live[target] <= 0) m_live.erase(target);
            break;
        }
    auto u = std::make_unique<Update>();
    u->target = target;
    u->node = dynamic_cast<Node*>(target);
    u->fn = fn;
    u->priority = priority;
    u->firstFrame = m_frame + 1;
    u->removed = false;
    if (!u->node) target->retain();
    ++m_live[target];
    // Ascending priority, ties in scheduling order. While ticking, the new entry is appended and the
    // order is restored at the end of the pass (it only runs from the next frame anyway).
    if (m_ticking) {
        m_updates.push_back(std::move(u));
        m_dirty = true;
    } else {
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                    [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
        m_updates.insert(pos, std::move(u));
    }
}

void Scheduler::unscheduleUpdate(RefCounted* target) {
    for (auto& u : m_updates)
        if (!u->removed && u->target == target) {
            u->removed = true;
            m_dirty = true;
            auto it = m_live.find(target);
            if (it != m_live.end() && --it->second <= 0) m_live.erase(it);
        }
    if (!m_ticking) compact();
}

bool Scheduler::paused(const Node* node) const { return node && !node->isRunning(); }

void Scheduler::beginFrame() { ++m_frame; }

void Scheduler::tick(int64_t dtMicros) {
    if (dtMicros < 0) dtMicros = 0;
    ++m_ticking;
    const float dt = toSeconds(dtMicros);

    // (2) per-frame updates.
    const size_t updates = m_updates.size();
    for (size_t i = 0; i < updates; ++i) {
        Update* u = m_updates[i].get();
        if (u->removed || u->firstFrame > m_frame || paused(u->node)) continue;
        RefCounted* target = u->target;
        TimerFn fn = u->fn;
        target->retain();
        (target->*fn)(dt);
        target->release();  // `u` may be gone from here on only logically (marked), never freed mid-pass
    }

    // (3) interval timers, in first-scheduled order.
    const size_t timers = m_timers.size();
    for (size_t i = 0; i < timers; ++i) {
        Timer* t = m_timers[i].get();
        if (t->removed || t->firstFrame > m_frame || paused(t->node)) continue;
        t->elapsed += dtMicros;
        // Interval 100000 and a frame of 250000: fires at due 100000 and 200000, then waits at
        // 300000 with 250000 elapsed, so the remainder carries over.
        while (!t->removed && t->elapsed + kToleranceMicros >= t->due) {
            const unsigned generation = t->generation;
            RefCounted* target = t->target;
            TimerFn fn = t->fn;
            const float arg = t->interval > 0 ? toSeconds(t->interval) : dt;
            target->retain();
            (target->*fn)(arg);
            target->release();
            // After a reschedule, fired and due already belong to the new run and must not be
            // advanced here.
            if (t->removed || t->generation != generation) break;  // unscheduled or rescheduled inside
            ++t->fired;
            if (t->repeat != kRepeatForever && t->fired > t->repeat) {
                markRemoved(*t);
                break;
            }
            // Without the break a zero interval would never move due forward and the loop would
            // not end.
            if (t->interval == 0) {
                t->elapsed = 0;  // from now on once per frame
                t->due = 0;
                break;
            }
            t->due += t->interval;
        }
    }

    --m_ticking;
    if (!m_ticking && m_dirty) compact();
}

void Scheduler::compact() {
    if (!m_dirty) return;
    m_dirty = false;
    std::vector<RefCounted*> toRelease;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const std::unique_ptr<Timer>& t) {
                                      if (!t->removed) return false;
                                      if (!t->node) toRelease.push_back(t->target);
                                      return true;
                                  }),
                   m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [&](const std::unique_ptr<Update>& u) {
                                       if (!u->removed) return false;
                                       if (!u->node) toRelease.push_back(u->target);
                                       return true;
                                   }),
                    m_updates.end());
    // Puts updates appended during a pass in their places; stability keeps equal priorities in
    // scheduling order.
    std::stable_sort(m_updates.begin(), m_updates.end(),
                     [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
                         return a->priority < b->priority;
                     });
    // Released last, from a local list: a release can destroy its target, whose destructor may
    // unschedule and re-enter compact, which must find both lists whole.
    for (RefCounted* r : toRelease) r->release();
}

// The targets are plain pointers, not retained by the result. elapsed runs from the scheduling,
// not from the last firing, except that interval 0 resets it at each firing.
std::vector<Scheduler::TimerInfo> Scheduler::timers() const {
    std::vector<TimerInfo> out;
    for (const auto& t : m_timers)
        if (!t->removed)
            out.push_back({t->target, t->fn, toSeconds(t->interval), t->repeat, toSeconds(t->delay),
                           toSeconds(t->elapsed), paused(t->node), t->fired});
    return out;
}

std::vector<Scheduler::TimerInfo> Scheduler::timersOf(const RefCounted* target) const {
    std::vector<TimerInfo> out;
    for (const TimerInfo& i : timers())
        if (i.target == target) out.push_back(i);
    return out;
}

size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (const auto& u : m_updates) n += u->removed ? 0 : 1;
    return n;
}

// Updates are marked without lowering their counts, as m_live is emptied as a whole afterwards.
// Called during a pass, it leaves the erasing to the end of tick.
void Scheduler::clear() {
    for (auto& t : m_timers) markRemoved(*t);
    for (auto& u : m_updates)
        if (!u->removed) {
            u->removed = true;
            m_dirty = true;
        }
    m_live.clear();
    if (!m_ticking) compact();
}

}  // namespace engine
