#include "Core/util/CThread.h"

#include <unistd.h>

CThread::CThread(bool release) : m_running(true), m_release(release) {}

CThread::~CThread() {
    m_inDestructor.store(true);
    if (m_running.load()) {
        // Running is cleared before release is set, so a polling worker leaves without calling Run.
        m_running.store(false);
        m_release.store(true);
        sleep(1);
    }
    waitForWorkers();
}

int CThread::onStart() {
    {
        std::lock_guard<std::mutex> guard(m_workersMutex);
        ++m_workers;
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int rc = pthread_create(&thread, &attr, &CThread::StartThread, this);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        m_running.store(false);
        std::lock_guard<std::mutex> guard(m_workersMutex);
        --m_workers;
        m_workersDone.notify_all();
        return 0;
    }
    // The handle is not kept: the thread is detached, and a delete-on-exit worker may already
    // have deleted this object.
    return 1;
}

void* CThread::StartThread(void* arg) {
    auto* self = static_cast<CThread*>(arg);
    while (self->m_running.load()) {
        if (self->m_release.load()) {
            self->Run();
            break;
        }
        sleep(1);
    }
    self->m_running.store(false);

    bool deleteSelf = false;
    {
        std::lock_guard<std::mutex> guard(self->m_workersMutex);
        deleteSelf = self->m_deleteOnExit.load() && !self->m_inDestructor.load();
        --self->m_workers;
        self->m_workersDone.notify_all();
    }
    if (deleteSelf) delete self;
    return nullptr;
}

void CThread::waitForWorkers() {
    std::unique_lock<std::mutex> guard(m_workersMutex);
    if (m_workers == 0) return;
    m_running.store(false);
    m_workersDone.wait(guard, [this] { return m_workers == 0; });
}
