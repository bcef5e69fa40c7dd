// The raising side of the hall events: what every event source offers (see GameEventProducer).
//
// Every operation returns 0. Never deleted through this interface.
#pragma once

class IGameEvent;

class IGameEventProducer {
public:
    virtual int fireEvent(int source, int id) = 0;
    virtual int fireEvent(int source, int id, void* data) = 0;
    virtual int fireEvent(int source, int id, int value) = 0;
    virtual int fireEvent(int source, int id, bool flag) = 0;
    virtual int addListener(IGameEvent* listener) = 0;
    virtual int removeListener(IGameEvent* listener) = 0;

protected:
    ~IGameEventProducer() = default;
};
