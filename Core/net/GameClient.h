// GameClient: the socket client of one server connection.
//
// Each connection attempt runs on a short-lived thread of its own (onConnect -> Run). The client
// keeps a send buffer that the owner fills with whole frames (sendMsg) and the network thread
// empties (sendMessage); it accumulates received bytes (recvMsg), cuts them into frames and parses
// each body into the prototype registered for its command id (parseMessage), then hands the result
// to its listener through ISvrNetEvent. It knows nothing of what the commands mean.
//
// Ownership: created and owned by its server connection; owns its socket and its prototypes. The
// listener is not owned.
// Threads: Run on the attempt thread; recvMessage (and recvMsg, parseMessage) on one thread at a
// time, which the owner orders (the network thread, or the engine thread when it receives for
// itself); sendMessage and heartbeat sendMsg on the network thread; request sendMsg, close(true)
// and destruction on the engine thread. One lock guards the
// settings, flags, buffers, socket, listener and prototype map. The lock is never held while the
// socket connects or while a listener is called, so no caller waits on a connect attempt.
// Guards: a receive asks for at most the room left beside the pending bytes, so every frame up to
// the largest length is read whole however its bytes arrive; a frame whose length is below 16 or
// above 61,439 bytes closes the connection (the listener hears onNetClose) and the pending bytes
// are dropped; a partial send keeps exactly the unsent tail; a successful connect starts with
// no pending bytes and drops the rest of a frame that the old connection sent in part (the whole
// frames queued behind it are kept); a port outside 1-65535 fails at once. Destruction waits for a running attempt
// (which it cancels) so that no attempt outlives the client.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/net/ISvrNetEvent.h"
#include "Core/net/MsgHead.h"
#include "Core/net/TcpSocket.h"
#include "Core/util/CThread.h"
#include "Core/util/MyMutex.h"

class GameClient : public CThread {
public:
    static constexpr int kRecvBufSize = 30720;
    static constexpr int kBufSize = 61440;
    static constexpr int kMaxPending = kBufSize - 1;

    GameClient(const std::string& host, int port, int timeout, ISvrNetEvent* listener,
               SocketFactory socketFactory = TcpSocket::factory());
    ~GameClient() override;

    // Starts one connection attempt on a new thread. 1 when the thread started, 0 otherwise. A
    // finished client is started again after CThread::SetRunning(true). An attempt that ends after
    // a newer one has begun is dropped: its socket is closed and nothing is reported.
    int onConnect();
    // Replaces the four settings; the next attempt uses them.
    void relocation(const std::string& host, int port, int timeout, ISvrNetEvent* listener);
    // The connection attempt (attempt thread).
    int Run() override;

    // Takes one whole frame. While connected with nothing queued ahead of it, the frame is sent at
    // once from the calling thread (a non-blocking send under the lock, so frames keep their
    // order); what the socket does not take at once is queued for the network thread. Returns
    // length, or -1 when it does not fit (nothing sent or queued). *queued (when given) tells
    // whether bytes of it wait in the send buffer.
    int sendMsg(const char* bytes, int length, bool* queued = nullptr);
    // Sends what is queued in one call (network thread). The bytes sent, or -1 when nothing could
    // be sent (not connected, socket failure); unsent bytes stay queued.
    int sendMessage();
    // One non-blocking receive into the pending bytes; true when bytes were added.
    bool recvMsg();
    // Cuts the pending bytes into frames and hands each complete one to the listener; returns 1.
    int parseMessage();
    // recvMsg then parseMessage: one receive step.
    void recvMessage();
    // Sets or replaces the prototype of a command id; the client takes ownership (null removes).
    void registerMessage(int cmdId, google::protobuf::MessageLite* prototype);
    bool hasPrototype(int cmdId) const;
    // Ends the connection; tells the listener (onNetClose) unless quiet. Returns 0.
    int close(bool quiet);

    bool isConnected() const;
    // What the network loop waits on between its passes: the socket's descriptor while connected
    // (-1 otherwise), and whether queued bytes wait for the socket to take them.
    int pollHandle() const;
    bool wantsSend() const;
    int sendState() const;
    int pendingLen() const;
    int sendLen() const;

private:
    bool recvLocked(bool* lost) REQUIRES(m_mutex);
    // Entered with the lock held; returns with it released.
    void parseLocked() RELEASE(m_mutex);
    void closeLost();
    void dropStalePendingLocked() REQUIRES(m_mutex);
    void advanceFrameRestLocked(int sent) REQUIRES(m_mutex);
    void dropSentFrameRestLocked() REQUIRES(m_mutex);
    void dropPendingLocked() REQUIRES(m_mutex);
    void zeroConsumedLocked() REQUIRES(m_mutex);
    void retirePrototypesLocked() REQUIRES(m_mutex);
    google::protobuf::MessageLite* prototypeLocked(int cmdId) REQUIRES(m_mutex);

    // One complete frame found by a split, delivered after the lock is let go.
    struct Frame {
        MsgHead head;
        uint32_t offset = 0;
        google::protobuf::MessageLite* prototype = nullptr;
    };

    MyMutex m_mutex;
    std::string m_host GUARDED_BY(m_mutex);
    int m_port GUARDED_BY(m_mutex);
    int m_timeout GUARDED_BY(m_mutex);
    bool m_bConnected GUARDED_BY(m_mutex) = false;
    std::array<char, kBufSize> m_pendingBuf GUARDED_BY(m_mutex){};
    std::array<char, kBufSize> m_sendBuf GUARDED_BY(m_mutex){};
    int m_pendingLen GUARDED_BY(m_mutex) = 0;
    int m_sendLen GUARDED_BY(m_mutex) = 0;
    // Bytes at the front of the send buffer that finish a frame partly sent (0: the front starts
    // a frame); a successful connect drops them.
    int m_sendFrameRest GUARDED_BY(m_mutex) = 0;
    ISvrNetEvent* m_pListener GUARDED_BY(m_mutex);
    int m_sendState GUARDED_BY(m_mutex) = 0;
    SocketFactory m_socketFactory GUARDED_BY(m_mutex);
    std::unique_ptr<ISocket> m_pSocket GUARDED_BY(m_mutex);
    std::map<int, std::unique_ptr<google::protobuf::MessageLite>> m_prototypes GUARDED_BY(m_mutex);
    // The last look-up in the map, kept because replies of one command come in runs (a table's
    // players, its notices); forgotten by every registration.
    int m_lastCmd GUARDED_BY(m_mutex) = -1;
    google::protobuf::MessageLite* m_lastPrototype GUARDED_BY(m_mutex) = nullptr;
    // Replaced prototypes, kept until the next split so that one being parsed into outlives it.
    std::vector<std::unique_ptr<google::protobuf::MessageLite>> m_retiredPrototypes GUARDED_BY(m_mutex);
    // Bytes of the last split's frames still to be zeroed (they stay in place while delivered).
    uint32_t m_consumedDirty GUARDED_BY(m_mutex) = 0;
    // The frames of the current split (the receiving thread only).
    std::vector<Frame> m_frames;

    // Bumped by every successful connect and every close: bytes pending from an older connection
    // are dropped by the network thread before it receives or splits again.
    uint64_t m_generation GUARDED_BY(m_mutex) = 0;
    // m_generation mirrored for the split's check between deliveries, which runs without the lock.
    std::atomic<uint64_t> m_liveGeneration{0};
    uint64_t m_pendingGeneration GUARDED_BY(m_mutex) = 0;
    // Attempts begun; an attempt whose number is no longer the newest when it ends is dropped.
    uint64_t m_attempts GUARDED_BY(m_mutex) = 0;
    std::atomic<bool> m_cancel{false};
};
