// An event source: an ordered list of listeners and the synchronous dispatch to them.
//
// Used as a base class by the game manager, the platform object and the resource downloader.
// Listeners are called in registration order, on the caller's thread; the list holds no pointer
// twice and owns none. A listener may add or remove listeners (itself included) from inside its
// handler: one added during a dispatch is first called for the next event; one removed is not
// called after its removal, and no other listener of that dispatch is skipped or called twice.
// Dispatches may nest (a handler may raise another event on the same producer).
//
// No lock is taken: each producer's list is used by one thread only (the engine thread).
// Every operation returns 0.
#pragma once

#include <vector>

#include "Core/IGameEvent.h"
#include "Core/IGameEventProducer.h"

class GameEventProducer : public IGameEventProducer {
public:
    GameEventProducer() = default;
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

    // Registration order. While a dispatch runs, a removed listener leaves a null slot, so the
    // indices of the running dispatch stay valid; the nulls go after the outermost dispatch.
    std::vector<IGameEvent*> m_listeners;
    int m_dispatchDepth = 0;
    bool m_hasHoles = false;
};
