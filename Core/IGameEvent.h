// The listener side of the hall events.
//
// A screen (or any other listener) implements onGameEvent and joins a producer with addListener; it
// hears every event that producer raises, synchronously, on the raiser's thread, and picks out the
// ids it cares about (GameEventIds.h). A pointer payload is valid only during the call: a listener
// copies what it keeps. Listeners are never owned or deleted through this interface.
#pragma once

class IGameEvent {
public:
    virtual void onGameEvent(int source, int id, void* data) = 0;

protected:
    ~IGameEvent() = default;
};
