// The engine thread and the hand-off to it.
//
// The engine thread is the one that steps the director (or, in tests, the one that calls
// markEngineThread). postToEngine may be called from any thread: the function runs on the engine
// thread at the start of the next frame step, in posting order, and keepAlive (if given) is retained
// until it has run. Engine-only calls made elsewhere log "engine call off engine thread: %s" and,
// when strict checking is on (debug and sanitizer builds, and tests that turn it on), also write it
// to the error stream and abort.
#pragma once

#include <cstddef>
#include <atomic>
#include <functional>

namespace engine {

class RefCounted;

void markEngineThread();
bool isEngineThread();
// Returns true on the engine thread (or before any thread was marked); otherwise logs, may abort.
bool checkEngineThread(const char* what);

void postToEngine(std::function<void()> fn, RefCounted* keepAlive = nullptr);
// Runs every task posted before the call (tasks posted meanwhile wait for the next frame).
// The frame step calls it first; engine thread only.
void runPostedTasks();
size_t pendingPostedTasks();

// Whether this build checks strictly from the start: debug builds and sanitizer builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kStrictThreadCheckByDefault = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kStrictThreadCheckByDefault = true;
#elif defined(NDEBUG)
constexpr bool kStrictThreadCheckByDefault = false;
#else
constexpr bool kStrictThreadCheckByDefault = true;
#endif
#elif defined(NDEBUG)
constexpr bool kStrictThreadCheckByDefault = false;
#else
constexpr bool kStrictThreadCheckByDefault = true;
#endif

namespace detail {
// Whether a call off the engine thread aborts (kStrictThreadCheckByDefault at start); the test hooks
// switch it.
std::atomic<bool>& strictThreadCheck();
}  // namespace detail

// Defined in the test hooks library (engine/test/), which only tests link.
namespace test {
void setStrictThreadCheck(bool strict);
}  // namespace test

}  // namespace engine
