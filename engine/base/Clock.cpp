/*
 * Answers time queries from one of two sources, picked at each call by an atomic switch: the
 * system clock, or a stored microsecond count that moves only when written.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualNow{test::kDefaultVirtualStartMicros};
}  // namespace

int64_t Clock::nowMicros() {
    if (g_virtual.load(std::memory_order_acquire)) return g_virtualNow.load(std::memory_order_acquire);
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool Clock::localTime(int64_t unixSeconds, std::tm* out) {
    if (!out) return false;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    // Where time_t is narrower than 64 bits, this round trip catches seconds that the cast would
    // truncate.
    if (static_cast<int64_t>(t) != unixSeconds) return false;
    std::tm* r = isVirtual() ? gmtime_r(&t, out) : localtime_r(&t, out);
    return r != nullptr;
}

bool Clock::isVirtual() { return g_virtual.load(std::memory_order_acquire); }

void Clock::advanceVirtual(int64_t micros) {
    // Zero and negative steps are dropped; the atomic add keeps concurrent advances from losing
    // each other's step.
    if (micros > 0 && isVirtual()) g_virtualNow.fetch_add(micros, std::memory_order_acq_rel);
}

namespace detail {
std::atomic<bool>& virtualClockOn() { return g_virtual; }
std::atomic<int64_t>& virtualClockNow() { return g_virtualNow; }
}  // namespace detail

}  // namespace engine
