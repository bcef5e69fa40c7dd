// An event source: an ordered list of listeners and the synchronous dispatch to them.
//
// Used as a base class by the game manager, the platform object and the resource downloader.
// Listeners are called in registration order, on the caller's thread; the list holds no pointer
// twice and owns none. A listener may add or remove listeners (itself included) from inside its
// handler: one added during a dispatch is first called for the next event; one removed is not
// called after its removal, and no other listener of that dispatch is skipped or called twice.
// Dispatches may nest (a handler may raise another event on the same producer).
//
// No lock is taken: each producer's list is used by the engine thread only, and a call from another
// thread is logged and, in debug and sanitizer builds, aborts. The one exception is made as such
// (kSetBeforeEvents): a producer whose listeners are all added before any thread raises its events
// and stay until those threads are done, so its events may be raised on a worker; it is not checked.
// Every operation returns 0.
#pragma once

#include <vector>

#include "Core/IGameEvent.h"
#include "Core/IGameEventProducer.h"

class GameEventProducer : public IGameEventProducer {
public:
    // Which threads may use the producer.
    enum class Threads { kEngineThread, kSetBeforeEvents };

    explicit GameEventProducer(Threads threads = Threads::kEngineThread) : m_threads(threads) {}
    GameEventProducer(const GameEventProducer&) = delete;
    GameEventProducer& operator=(const GameEventProducer&) = delete;
    ~GameEventProducer() = default;

    int fireEvent(int source, int id) override;
    int fireEvent(int source, int id, void* data) override;
    int fireEvent(int source, int id, int value) override;
    int fireEvent(int source, int id, bool flag) override;
    int addListener(IGameEvent* listener) override;
    int removeListener(IGameEvent* listener) override;

private:
    void compact();
    // Checks the engine-thread rule where it applies (see engine::checkEngineThread).
    void checkThread(const char* what) const;

    // Registration order. While a dispatch runs, a removed listener leaves a null slot, so the
    // indices of the running dispatch stay valid; the nulls go after the outermost dispatch.
    std::vector<IGameEvent*> m_listeners;
    int m_dispatchDepth = 0;
    bool m_hasHoles = false;
    Threads m_threads;
};
