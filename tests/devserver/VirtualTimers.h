// Timers on a virtual clock, for a table run in a test or a benchmark without its game server: the
// table's schedule() lands here and runNext() runs the earliest timer, moving the clock to its time.
// Timers due at the same time run in the order they were added. One thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace devserver_test {

class VirtualTimers {
public:
    void add(int delayMs, std::function<void()> fn) {
        m_timers.push({m_now + (delayMs > 0 ? delayMs : 0), m_seq++, std::move(fn)});
    }
    // Runs the earliest timer if it is due by `untilMs`; false when there is none.
    bool runNext(int64_t untilMs = std::numeric_limits<int64_t>::max()) {
        if (m_timers.empty() || m_timers.top().due > untilMs) return false;
        Timer t = m_timers.top();
        m_timers.pop();
        m_now = t.due;
        t.fn();
        return true;
    }
    int64_t now() const { return m_now; }

private:
    struct Timer {
        int64_t due;
        uint64_t seq;
        std::function<void()> fn;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    int64_t m_now = 0;
    uint64_t m_seq = 0;
};

}  // namespace devserver_test
