// HeartBeat: the keep-alive counter of one server connection.
//
// Ticked once per network pass (onLoop). After a reset the first heartbeat is asked for on the
// second pass, then one every 52 passes; the listener's onHeartReq queues the frame. Any reply
// (onRecvAlive) restores the five heartbeats that may go unanswered; when the fifth goes out with
// none answered, the heartbeat stops itself and tells the listener onNetClose once, in that same
// pass. It does not close the socket.
//
// Ownership: owned by its connection; the listener (the connection) is not owned.
// Threads: onLoop and onRecvAlive on the connection's receiving thread, one at a time;
// resetTimeOutCount and setVisible from any thread. Every field is read and written under the
// heartbeat's own lock, which is released before the listener is called.
#pragma once

#include <cstdint>

#include "Core/net/ISvrNetEvent.h"
#include "Core/util/MyMutex.h"

class HeartBeat {
public:
    explicit HeartBeat(ISvrNetEvent* listener);
    ~HeartBeat();
    HeartBeat(const HeartBeat&) = delete;
    HeartBeat& operator=(const HeartBeat&) = delete;

    void resetTimeOutCount();
    void setVisible(bool visible);
    void onLoop();
    bool onRecvAlive();
    void registAdapter(ISvrNetEvent* listener);

    bool isVisible() const;
    int retry() const;
    int tick() const;

private:
    MyMutex m_mutex;
    uint8_t m_tick GUARDED_BY(m_mutex) = 0;
    int m_retry GUARDED_BY(m_mutex) = 5;
    ISvrNetEvent* m_pListener GUARDED_BY(m_mutex);
    bool m_bVisible GUARDED_BY(m_mutex) = true;
};
