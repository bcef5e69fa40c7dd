// Locks: the lock interface IMutex, its one implementation MyMutex (a default, non-recursive POSIX
// mutex) and the scoped guard Lock.
//
// A MyMutex is constructed unlocked. Each Lock() is matched by exactly one Unlock() on the same
// thread; a thread that holds the mutex never locks it again. Lock()/Unlock() return the POSIX
// result (0 on success), which callers may ignore. Any thread may use them. The lock and the guard
// carry the thread safety attributes (ThreadAnnotations.h), so the members a lock guards are declared
// GUARDED_BY it and clang checks every use.
#pragma once

#include <pthread.h>

#include "Core/util/ThreadAnnotations.h"

class LOCK_CAPABILITY("mutex") IMutex {
public:
    virtual ~IMutex() = default;
    virtual int Lock() const ACQUIRE() = 0;
    virtual int Unlock() const RELEASE() = 0;
};

class LOCK_CAPABILITY("mutex") MyMutex : public IMutex {
public:
    MyMutex();
    ~MyMutex() override;
    MyMutex(const MyMutex&) = delete;
    MyMutex& operator=(const MyMutex&) = delete;

    int Lock() const override ACQUIRE();
    int Unlock() const override RELEASE();

private:
    mutable pthread_mutex_t m_mutex;
};

// Scoped guard: locks in the constructor, unlocks in the destructor (also on an early return).
class SCOPED_LOCK_CAPABILITY Lock {
public:
    explicit Lock(const IMutex& mutex) ACQUIRE(mutex) : m_mutex(mutex) { mutex.Lock(); }
    ~Lock() RELEASE() { m_mutex.Unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const IMutex& m_mutex;
};
