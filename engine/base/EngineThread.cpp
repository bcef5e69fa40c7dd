/*
 * Records which thread is the engine's and carries work over to it from other threads. Posted
 * functions wait in a mutex-guarded queue until runPostedTasks drains it in posting order. Until
 * markEngineThread has run, the thread check accepts every caller.
 */
#include "engine/base/EngineThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"

namespace engine {
namespace {

struct Task {
    std::function<void()> fn;
    RefCounted* keepAlive;
};

struct HandOff {
    std::mutex mutex;
    std::deque<Task> tasks;
    std::atomic<bool> marked{false};
    std::thread::id engineId;
    std::atomic<bool> strict{kStrictThreadCheckByDefault};
};

HandOff& handOff() {
    // Never deleted, so a thread still posting during process exit finds a live mutex and queue.
    static HandOff* h = new HandOff;
    return *h;
}

}  // namespace

void markEngineThread() {
    HandOff& h = handOff();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.engineId = std::this_thread::get_id();
    // Set after the id, so a reader that sees the flag also finds the id written.
    h.marked.store(true, std::memory_order_release);
}

bool isEngineThread() {
    HandOff& h = handOff();
    if (!h.marked.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.engineId == std::this_thread::get_id();
}

bool checkEngineThread(const char* what) {
    if (isEngineThread()) return true;
    log("engine call off engine thread: %s", what ? what : "?");
    if (handOff().strict.load(std::memory_order_relaxed)) {
        // Whatever the log's echo: the reason of the abort reaches the error stream.
        std::fprintf(stderr, "engine call off engine thread: %s\n", what ? what : "?");
        std::fflush(stderr);
        std::abort();
    }
    return false;
}

void postToEngine(std::function<void()> fn, RefCounted* keepAlive) {
    if (!fn) return;
    // Retained before queueing so the object outlives the wait; the matching release follows the
    // call in runPostedTasks.
    if (keepAlive) keepAlive->retain();
    HandOff& h = handOff();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.tasks.push_back(Task{std::move(fn), keepAlive});
}

void runPostedTasks() {
    std::deque<Task> tasks;
    {
        HandOff& h = handOff();
        std::lock_guard<std::mutex> lock(h.mutex);
        // The swap empties the queue under the lock and lets the tasks run outside it, so a task
        // may itself post without deadlock; that new work waits for the next run.
        tasks.swap(h.tasks);
    }
    for (Task& t : tasks) {
        t.fn();
        if (t.keepAlive) t.keepAlive->release();
    }
}

size_t pendingPostedTasks() {
    HandOff& h = handOff();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.tasks.size();
}

namespace detail {
std::atomic<bool>& strictThreadCheck() { return handOff().strict; }
}  // namespace detail

}  // namespace engine
