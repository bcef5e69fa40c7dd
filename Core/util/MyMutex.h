// Locks: the lock interface IMutex, its one implementation MyMutex (a default, non-recursive POSIX
// mutex) and the scoped guard Lock.
//
// A MyMutex is constructed unlocked. Each Lock() is matched by exactly one Unlock() on the same
// thread; a thread that holds the mutex never locks it again. Lock()/Unlock() return the POSIX
// result (0 on success), which callers may ignore. Any thread may use them.
#pragma once

#include <pthread.h>

class IMutex {
public:
    virtual ~IMutex() = default;
    virtual int Lock() const = 0;
    virtual int Unlock() const = 0;
};

class MyMutex : public IMutex {
public:
    MyMutex();
    ~MyMutex() override;
    MyMutex(const MyMutex&) = delete;
    MyMutex& operator=(const MyMutex&) = delete;

    int Lock() const override;
    int Unlock() const override;

private:
    mutable pthread_mutex_t m_mutex;
};

// Scoped guard: locks in the constructor, unlocks in the destructor (also on an early return).
class Lock {
public:
    explicit Lock(const IMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~Lock() { m_mutex.Unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const IMutex& m_mutex;
};
