// Lock rules the compiler checks: clang's thread safety attributes, under names of our own.
//
// A class marked LOCK_CAPABILITY is a lock; a member marked GUARDED_BY(lock) may be read or written
// only while that lock is held; a function marked REQUIRES(lock) is called with it held, EXCLUDES(lock)
// without it; ACQUIRE and RELEASE mark the functions that take and give back a lock, and
// SCOPED_LOCK_CAPABILITY a guard that holds one for its own lifetime. clang checks them with
// -Wthread-safety (a test of the suite runs that check over the sources that use locks); every other
// compiler sees nothing.
#pragma once

#if defined(__clang__)
#define HALL_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define HALL_THREAD_ATTRIBUTE(x)
#endif

#define LOCK_CAPABILITY(name) HALL_THREAD_ATTRIBUTE(capability(name))
#define SCOPED_LOCK_CAPABILITY HALL_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(lock) HALL_THREAD_ATTRIBUTE(guarded_by(lock))
#define PT_GUARDED_BY(lock) HALL_THREAD_ATTRIBUTE(pt_guarded_by(lock))
#define REQUIRES(...) HALL_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) HALL_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) HALL_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) HALL_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
// For the lock's own implementation, which the analysis cannot follow into.
#define NO_THREAD_SAFETY_ANALYSIS HALL_THREAD_ATTRIBUTE(no_thread_safety_analysis)
