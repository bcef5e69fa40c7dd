/*
 * Counts references atomically and keeps a process-wide list of references to drop later.
 * autorelease() puts the object on that mutex-guarded list without changing its count, and drain()
 * calls release() once for each entry, so an object added twice loses two references.
 */
#include "engine/base/RefCounted.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::atomic<long> g_live{0};

struct Pool {
    std::mutex mutex;
    std::vector<RefCounted*> objects;
};

Pool& pool() {
    static Pool* p = new Pool;  // exists from the first static initialiser on, never destroyed
    return *p;
}
}  // namespace

RefCounted::RefCounted() { g_live.fetch_add(1, std::memory_order_relaxed); }

RefCounted::~RefCounted() { g_live.fetch_sub(1, std::memory_order_relaxed); }

void RefCounted::retain() { m_refCount.fetch_add(1, std::memory_order_relaxed); }

void RefCounted::release() {
    // fetch_sub returns the count before the drop: 1 means this was the last reference. The
    // acquire-release order lets the deleting thread see what other threads wrote before their own
    // releases.
    int before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) {
        delete this;
    } else if (before <= 0) {
        log("RefCounted: over-release of %p", static_cast<void*>(this));
#ifndef NDEBUG
        std::abort();
#endif
    }
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(RefCounted* object) {
    if (!object) return;
    std::lock_guard<std::mutex> lock(pool().mutex);
    pool().objects.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<RefCounted*> objects;
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        // Releases run after the lock is gone: a destructor that autoreleases something takes this
        // same mutex and would otherwise deadlock.
        objects.swap(pool().objects);
    }
    for (RefCounted* o : objects) o->release();
}

size_t AutoreleasePool::size() {
    std::lock_guard<std::mutex> lock(pool().mutex);
    return pool().objects.size();
}

namespace detail {
long liveObjectCount() { return g_live.load(std::memory_order_relaxed); }
}  // namespace detail

}  // namespace engine
