// Reference counting and the autorelease pool.
//
// A new object's count is 1; release() deletes it at 0; autorelease() hands one reference to the
// pool, which drops it at the end of the current frame step (AutoreleasePool::drain). Counts are
// atomic, so another thread may retain an object to hand it over, but deletion belongs to the engine
// thread. Over-release aborts in debug builds and logs otherwise. A pool always exists, also during
// static initialisation.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

class RefCounted {
public:
    RefCounted();
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain();
    void release();
    // Returns this, so `return (new T)->autorelease();` style code reads naturally.
    RefCounted* autorelease();
    int refCount() const { return m_refCount.load(std::memory_order_acquire); }

private:
    std::atomic<int> m_refCount{1};
};

class AutoreleasePool {
public:
    static void add(RefCounted* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    static void drain();
    static size_t size();
};

// Owning handle for our own code: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {  // NOLINT: implicit by design, like a raw pointer
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~RefPtr() {
        if (m_p) m_p->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* m_p = nullptr;
};

// Creates an autoreleased object the way every create() of the engine does.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

namespace detail {
// Number of RefCounted objects alive in the process.
long liveObjectCount();
}  // namespace detail

// Defined in the test hooks library (engine/test/), which only tests link.
namespace test {
// Number of RefCounted objects alive in the process.
long liveObjects();
}  // namespace test

}  // namespace engine
