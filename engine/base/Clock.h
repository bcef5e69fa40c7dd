// The one clock of the process: the scheduler, the actions and every time the system reads
// (seconds, milliseconds, local time) come from here.
//
// Production reads the wall clock. Tests switch to a virtual clock (UTC, whole microseconds) that
// only moves when the frame step or a test advances it, so timed sequences run the same every time.
// Thread-safe: any thread may read it.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Microseconds since the Unix epoch.
    static int64_t nowMicros();
    static int64_t nowMillis() { return nowMicros() / 1000; }
    static double nowSeconds() { return static_cast<double>(nowMicros()) / 1e6; }
    // Broken-down local time of a Unix time in seconds; the virtual clock uses UTC.
    // Returns false when the time cannot be converted.
    static bool localTime(int64_t unixSeconds, std::tm* out);

    static bool isVirtual();
    // Advances the virtual clock; the wall clock ignores it. Called by the frame step.
    static void advanceVirtual(int64_t micros);
};

namespace detail {
// The virtual clock's switch and time, which the test hooks drive.
std::atomic<bool>& virtualClockOn();
std::atomic<int64_t>& virtualClockNow();
}  // namespace detail

// Defined in the test hooks library (engine/test/), which only tests link.
namespace test {
// 2026-01-05 08:00:00 UTC: a realistic epoch, so "last change at 0" throttles never bite.
constexpr int64_t kDefaultVirtualStartMicros = 1767600000LL * 1000000LL;
void useVirtualClock(int64_t startMicros = kDefaultVirtualStartMicros);
void setVirtualNow(int64_t micros);
void useWallClock();
}  // namespace test

}  // namespace engine
