// Threads and locks: one Run per start, restarts, release polling, destruction while running.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Core/util/CThread.h"
#include "Core/util/MyMutex.h"

namespace {

using namespace std::chrono_literals;

// A worker whose Run sleeps first and counts last, so runs() rises only when a Run is about to
// end. The count is atomic because the test thread reads it while the worker thread writes it.
class CountingWorker : public CThread {
public:
    explicit CountingWorker(bool release, std::chrono::milliseconds work = 0ms) : CThread(release), m_work(work) {}
    // Waits here, not in the base destructor: by then m_work, m_runs and this Run override would
    // already be gone while a worker could still be using them.
    ~CountingWorker() override { waitForWorkers(); }
    int Run() override {
        std::this_thread::sleep_for(m_work);
        m_runs.fetch_add(1);
        return 0;
    }
    int runs() const { return m_runs.load(); }

private:
    std::chrono::milliseconds m_work;
    std::atomic<int> m_runs{0};
};

template <typename Pred>
bool eventually(Pred pred, std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last check after the deadline, so a condition that became true during the final sleep
    // still counts.
    return pred();
}

TEST(CThreadTest, RunsOncePerStartThenClearsRunning) {
    CountingWorker worker(true);
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_EQ(worker.onStart(), 1);
    // The count is raised inside Run and the flag cleared after it, so once IsRunning is false the
    // count below is final.
    ASSERT_TRUE(eventually([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(worker.runs(), 1);
}

TEST(CThreadTest, RestartedAfterItEnds) {
    CountingWorker worker(true);
    worker.onStart();
    ASSERT_TRUE(eventually([&] { return !worker.IsRunning(); }));
    // A start without SetRunning(true) ends at once without running.
    EXPECT_EQ(worker.onStart(), 1);
    // Gives a wrongly started second Run time to show up in the count.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(worker.runs(), 1);
    worker.SetRunning(true);
    EXPECT_EQ(worker.onStart(), 1);
    // Both halves are needed: the count reaches 2 inside Run, slightly before the running flag is
    // cleared.
    ASSERT_TRUE(eventually([&] { return worker.runs() == 2 && !worker.IsRunning(); }));
}

TEST(CThreadTest, UnreleasedWorkerLeavesWhenRunningIsCleared) {
    CountingWorker worker(false);
    worker.onStart();
    std::this_thread::sleep_for(20ms);
    worker.SetRunning(false);
    std::this_thread::sleep_for(1200ms);  // one poll
    EXPECT_EQ(worker.runs(), 0);
    // Releasing after the worker has left must not bring it back, so the count stays 0.
    worker.SetRelease(true);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(worker.runs(), 0);
}

TEST(CThreadTest, UnreleasedWorkerRunsOnceReleased) {
    CountingWorker worker(false);
    worker.onStart();
    worker.SetRelease(true);
    ASSERT_TRUE(eventually([&] { return worker.runs() == 1; }, 3s));
}

TEST(CThreadTest, DestructionWaitsForAWorkerInsideRun) {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    // A local struct cannot use the test's automatic variables, hence the pointers. The flags live
    // in the test, so they can still be read after the object is deleted.
    struct Slow : CThread {
        std::atomic<bool>* begun;
        std::atomic<bool>* done;
        int member = 0;
        Slow(std::atomic<bool>* b, std::atomic<bool>* d) : CThread(true), begun(b), done(d) {}
        ~Slow() override { waitForWorkers(); }
        int Run() override {
            begun->store(true);
            std::this_thread::sleep_for(300ms);
            member = 42;  // touches the object after its owner asked for destruction
            done->store(true);
            return 0;
        }
    };
    auto* slow = new Slow(&started, &finished);
    slow->onStart();
    // Deleted once the worker is inside Run (a worker stopped before it gets there never runs).
    for (int i = 0; i < 1000 && !started.load(); ++i) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(started.load());
    // Run is still in its 300 ms sleep here. If delete returned before Run did, finished would
    // still be false on the next line.
    delete slow;
    EXPECT_TRUE(finished.load());
}

TEST(CThreadTest, IdleObjectSleepsInItsDestructor) {
    auto before = std::chrono::steady_clock::now();
    { CountingWorker worker(true); }
    // No worker was ever started, so the time measured is the destructor's own sleep.
    EXPECT_GE(std::chrono::steady_clock::now() - before, 900ms);
}

TEST(CThreadTest, DeleteOnExitDeletesAfterRun) {
    // Static, so that the local struct's destructor and the captureless lambda can both reach it.
    static std::atomic<int> destroyed{0};
    struct SelfDeleting : CThread {
        SelfDeleting() : CThread(true) {}
        ~SelfDeleting() override { destroyed.fetch_add(1); }
        int Run() override { return 0; }
    };
    auto* worker = new SelfDeleting;
    // Set before the start, because Run returns at once and the worker may end immediately. After
    // onStart the pointer must not be used: the object may already be deleted.
    worker->SetDeleteOnExit(true);
    worker->onStart();
    EXPECT_TRUE(eventually([] { return destroyed.load() == 1; }));
}

TEST(MyMutexTest, LockGuardUnlocksOnEveryExit) {
    MyMutex mutex;
    auto early = [&](bool leave) {
        Lock guard(mutex);
        if (leave) return 1;
        return 2;
    };
    EXPECT_EQ(early(true), 1);
    EXPECT_EQ(early(false), 2);
    // Held by nobody now: another thread can take it.
    std::atomic<bool> took{false};
    // Taken from a second thread, since a mutex that lets its owner lock again would hide a lock
    // left behind. If it were still held, join would not return.
    std::thread other([&] {
        Lock guard(mutex);
        took = true;
    });
    other.join();
    EXPECT_TRUE(took.load());
}

TEST(MyMutexTest, SerialisesTwoThreads) {
    MyMutex mutex;
    // A plain int on purpose: without the lock, two increments could read the same value and one
    // would be lost, leaving less than 2 x 10000.
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            mutex.Lock();
            ++counter;
            mutex.Unlock();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}

}  // namespace
