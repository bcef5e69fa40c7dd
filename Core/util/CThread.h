// CThread: the base of a worker that runs one body, Run(), on a detached POSIX thread per start.
//
// onStart() creates a thread that, while the running flag is set, calls Run() once as soon as the
// release flag is set (polling once a second until then), then clears the running flag. A finished
// worker is started again by its owner with SetRunning(true) followed by onStart(); onStart() alone
// on a finished worker starts a thread that ends at once without calling Run().
//
// Destruction: the destructor waits until every thread it started has left the worker loop, and
// sleeps one second when the running flag is still set. A derived class whose Run() uses its own
// members must call waitForWorkers() first in its own destructor, because by the time the base
// destructor runs those members are gone. The delete-on-exit flag lets a worker delete its object
// after Run() (never while the object is being destroyed).
//
// Flags are atomic: the owner and the worker read and write them from different threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

class CThread {
public:
    explicit CThread(bool release);
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // The work of one start; its result is ignored.
    virtual int Run() = 0;

    // Starts one more detached worker thread. Returns 1 when the thread was created, 0 when it could
    // not be (the running flag is then cleared).
    int onStart();

    bool IsRunning() const { return m_running.load(); }
    void SetRunning(bool running) { m_running.store(running); }
    bool IsRelease() const { return m_release.load(); }
    void SetRelease(bool release) { m_release.store(release); }
    bool DeleteOnExit() const { return m_deleteOnExit.load(); }
    void SetDeleteOnExit(bool deleteOnExit) { m_deleteOnExit.store(deleteOnExit); }
    bool IsDestructor() const { return m_inDestructor.load(); }

    static void* StartThread(void* arg);

protected:
    // When a started thread has not yet left the worker loop: clears the running flag (so a worker
    // still polling for release leaves without running) and blocks until every such thread is out.
    // Idempotent; safe to call from a derived destructor. Must not be called from inside Run().
    void waitForWorkers();

private:
    std::atomic<bool> m_running;
    std::atomic<bool> m_release;
    std::atomic<bool> m_deleteOnExit{false};
    std::atomic<bool> m_inDestructor{false};

    std::mutex m_workersMutex;
    std::condition_variable m_workersDone;
    int m_workers = 0;  // threads started and not yet out of the worker loop
};
