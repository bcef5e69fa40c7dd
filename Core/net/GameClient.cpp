#include "Core/net/GameClient.h"

#include <google/protobuf/message_lite.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

GameClient::GameClient(const std::string& host, int port, int timeout, ISvrNetEvent* listener,
                       SocketFactory socketFactory)
    : CThread(true),
      m_host(host),
      m_port(port),
      m_timeout(timeout),
      m_pListener(listener),
      m_socketFactory(socketFactory ? std::move(socketFactory) : TcpSocket::factory()) {
    m_pSocket = m_socketFactory();
}

GameClient::~GameClient() {
    {
        Lock guard(m_mutex);
        m_pListener = nullptr;
        m_bConnected = false;
        m_pendingLen = 0;
    }
    // A running attempt stops waiting for its connect, sees the cleared listener and ends.
    m_cancel.store(true);
    waitForWorkers();
    Lock guard(m_mutex);
    if (m_pSocket) m_pSocket->close();
    m_pSocket.reset();
    m_prototypes.clear();
    m_retiredPrototypes.clear();
}

int GameClient::onConnect() { return onStart(); }

void GameClient::relocation(const std::string& host, int port, int timeout, ISvrNetEvent* listener) {
    Lock guard(m_mutex);
    m_host = host;
    m_port = port;
    m_timeout = timeout;
    m_pListener = listener;
}

int GameClient::Run() {
    std::string host;
    int port = 0;
    int timeout = 0;
    uint64_t attempt = 0;
    SocketFactory factory;
    {
        Lock guard(m_mutex);
        host = m_host;
        port = m_port;
        timeout = m_timeout;
        factory = m_socketFactory;
        attempt = ++m_attempts;
        if (m_pSocket) m_pSocket->close();
    }

    // The connect runs without the lock: requests queued meanwhile return at once and wait in the
    // send buffer for the next successful connect.
    std::unique_ptr<ISocket> socket;
    bool ok = false;
    if (port >= 1 && port <= 65535 && !m_cancel.load()) {
        socket = factory();
        ok = socket && socket->connect(host, port, timeout, m_cancel);
    }

    ISvrNetEvent* listener = nullptr;
    {
        Lock guard(m_mutex);
        bool current = attempt == m_attempts && !m_cancel.load();
        if (current && ok) {
            m_pSocket.swap(socket);
            m_bConnected = true;
            m_sendState = 1;
            // The rest of a frame partly sent on the old connection would break the new stream:
            // the new one starts with the next whole frame.
            dropSentFrameRestLocked();
            // The network thread drops bytes left from an older connection.
            m_liveGeneration.store(++m_generation, std::memory_order_release);
        }
        if (current) listener = m_pListener;
        if (socket) socket->close();  // the replaced socket, or the new one of a dropped attempt
    }
    if (listener) listener->onNetConnect(ok);
    return 0;
}

int GameClient::sendMsg(const char* bytes, int length, bool* queued) {
    if (queued) *queued = false;
    if (length < 0 || (length > 0 && bytes == nullptr)) return -1;
    Lock guard(m_mutex);
    if (length > kBufSize - m_sendLen) return -1;  // compared without a sum that could overflow
    int sent = 0;
    if (m_sendLen == 0 && m_sendState == 1 && m_pSocket && length > 0) {
        // Nothing waits ahead: the frame goes out now, without a hop to the network thread. A
        // failed send queues it whole; the network thread's receive then finds the lost link.
        sent = std::max(0, std::min(m_pSocket->send(bytes, length), length));
    }
    const int rest = length - sent;
    if (rest > 0) {
        // Sent in part: the buffer holds only this frame's rest.
        if (sent > 0) m_sendFrameRest = rest;
        std::memcpy(m_sendBuf.data() + m_sendLen, bytes + sent, static_cast<size_t>(rest));
        m_sendLen += rest;
        if (queued) *queued = true;
    }
    return length;
}

int GameClient::sendMessage() {
    Lock guard(m_mutex);
    if (m_sendState != 1 || !m_pSocket) return -1;
    if (m_sendLen == 0) return 0;
    int sent = m_pSocket->send(m_sendBuf.data(), m_sendLen);
    if (sent < 0) return -1;
    if (sent > m_sendLen) sent = m_sendLen;
    advanceFrameRestLocked(sent);
    // Only the unsent tail stays, at the front; the vacated bytes are zeroed.
    int rest = m_sendLen - sent;
    if (sent > 0) {
        std::memmove(m_sendBuf.data(), m_sendBuf.data() + sent, static_cast<size_t>(rest));
        std::memset(m_sendBuf.data() + rest, 0, static_cast<size_t>(sent));
    }
    m_sendLen = rest;
    return sent;
}

// After `sent` bytes went out from the front: how much of a frame cut by that send is still
// queued. Only a partial send walks the frame headers behind the front.
void GameClient::advanceFrameRestLocked(int sent) {
    if (sent >= m_sendLen) {
        m_sendFrameRest = 0;
        return;
    }
    if (sent <= m_sendFrameRest) {
        m_sendFrameRest -= sent;
        return;
    }
    uint32_t boundary = static_cast<uint32_t>(m_sendFrameRest);
    while (boundary < static_cast<uint32_t>(sent)) {
        MsgHead head;
        if (static_cast<uint32_t>(m_sendLen) - boundary < static_cast<uint32_t>(MsgHead::kSize) ||
            !head.decodeHead(m_sendBuf.data() + boundary) || head.totalLen < static_cast<uint32_t>(MsgHead::kSize) ||
            head.totalLen > static_cast<uint32_t>(m_sendLen) - boundary) {
            // Not a frame the owner queued: nothing is known of the boundaries, nothing is dropped.
            m_sendFrameRest = 0;
            return;
        }
        boundary += head.totalLen;
    }
    m_sendFrameRest = static_cast<int>(boundary - static_cast<uint32_t>(sent));
}

void GameClient::dropSentFrameRestLocked() {
    if (m_sendFrameRest <= 0) return;
    const int rest = std::min(m_sendFrameRest, m_sendLen);
    std::memmove(m_sendBuf.data(), m_sendBuf.data() + rest, static_cast<size_t>(m_sendLen - rest));
    std::memset(m_sendBuf.data() + m_sendLen - rest, 0, static_cast<size_t>(rest));
    m_sendLen -= rest;
    m_sendFrameRest = 0;
}

void GameClient::dropPendingLocked() {
    zeroConsumedLocked();
    std::memset(m_pendingBuf.data(), 0, static_cast<size_t>(m_pendingLen));
    m_pendingLen = 0;
}

void GameClient::dropStalePendingLocked() {
    if (m_pendingGeneration != m_generation) {
        dropPendingLocked();
        m_pendingGeneration = m_generation;
    }
}

// With the lock held: one receive into the pending bytes. Returns whether bytes were added; sets
// *lost when the connection must be closed (the caller does so after releasing the lock).
[[gnu::hot]] bool GameClient::recvLocked(bool* lost) {
    *lost = false;
    if (!m_bConnected || !m_pSocket) return false;
    dropStalePendingLocked();
    // Ask for no more than the room left beside the pending bytes: a frame of the largest length
    // followed at once by more data is then read whole, its tail staying in the socket for the
    // next receive. After a split the pending bytes are at most one incomplete frame, shorter than
    // the largest, so there is always room; none left means the split has not run yet.
    const int room = std::min(kRecvBufSize, kMaxPending - m_pendingLen);
    zeroConsumedLocked();
    if (room <= 0) return false;
    // Straight into the pending bytes: only the receiving thread writes them.
    int n = m_pSocket->recv(m_pendingBuf.data() + m_pendingLen, room);
    if (n < 0) {
        *lost = true;
        return false;
    }
    if (n == 0) return false;
    if (n > room) {
        // A socket that returns more than was asked for: dropping any of it would break the
        // framing, so the connection ends here.
        engine::log("received %d bytes beside %d pending do not fit, closing the connection", n, m_pendingLen);
        dropPendingLocked();
        *lost = true;
        return false;
    }
    m_pendingLen += n;
    return true;
}

void GameClient::closeLost() {
    close(false);
    Lock guard(m_mutex);
    m_sendState = 0;
}

bool GameClient::recvMsg() {
    bool lost = false;
    m_mutex.Lock();
    bool added = recvLocked(&lost);
    m_mutex.Unlock();
    if (lost) closeLost();
    return added;
}

int GameClient::parseMessage() {
    m_mutex.Lock();
    parseLocked();
    return 1;
}

// Entered with the lock held; returns with it released. The complete frames are found under the
// lock, then delivered without it (a listener may close or send). When they are all the pending
// bytes, the common case, the pending length is cleared before the lock is let go, so that the
// split costs one lock in all; only a trailing partial frame needs the lock again to move to the
// front. Only the receiving thread writes the pending bytes, so the bodies stay valid while
// unlocked.
[[gnu::hot]] void GameClient::parseLocked() {
    dropStalePendingLocked();
    retirePrototypesLocked();
    const uint64_t generation = m_generation;
    ISvrNetEvent* listener = m_pListener;
    const char* pending = m_pendingBuf.data();
    const uint32_t pendingLen = static_cast<uint32_t>(m_pendingLen);
    uint32_t offset = 0;
    bool badLength = false;
    uint32_t badTotal = 0;
    uint32_t badCmd = 0;
    m_frames.clear();
    while (pendingLen - offset >= static_cast<uint32_t>(MsgHead::kSize)) {
        Frame frame;
        frame.head.decodeHead(pending + offset);
        const uint32_t total = frame.head.totalLen;
        if (total < static_cast<uint32_t>(MsgHead::kSize) || total > MsgHead::kMaxFrame) {
            badLength = true;
            badTotal = total;
            badCmd = frame.head.cmdId;
            break;
        }
        if (total > pendingLen - offset) break;  // incomplete
        frame.offset = offset;
        if (frame.head.msgType != 3) frame.prototype = prototypeLocked(static_cast<int>(frame.head.cmdId));
        m_frames.push_back(frame);
        offset += total;
    }
    const bool consumedAll = !badLength && offset == pendingLen && offset > 0;
    if (consumedAll) {
        m_pendingLen = 0;
        m_consumedDirty = offset;  // zeroed under the lock of the next receive
    }
    m_mutex.Unlock();

    bool stale = false;
    for (const Frame& frame : m_frames) {
        const char* body = pending + frame.offset + MsgHead::kSize;
        const int bodyLen = static_cast<int>(frame.head.totalLen) - MsgHead::kSize;
        if (frame.head.msgType == 3) {
            engine::printOut("message error cmdid:%d", static_cast<int>(frame.head.cmdId));
            if (listener) listener->onError(frame.head, body, bodyLen);
        } else if (frame.prototype) {
            // Parsing replaces the prototype's content; a missing required field fails the parse
            // (tested here so that the runtime writes no error line of its own).
            bool parsed = frame.prototype->ParsePartialFromArray(body, bodyLen) && frame.prototype->IsInitialized();
            if (listener) {
                if (parsed)
                    listener->onGameserverMsg(frame.head, frame.prototype);
                else
                    listener->onDecodeError(frame.head);
            }
        }
        if (m_liveGeneration.load(std::memory_order_acquire) != generation) {
            // The connection was closed or replaced meanwhile: its bytes are dropped, not split.
            stale = true;
            break;
        }
    }
    m_frames.clear();
    if (consumedAll || (!badLength && offset == 0)) return;

    m_mutex.Lock();
    if (m_generation != generation) stale = true;
    if (badLength && !stale) {
        dropPendingLocked();
        m_mutex.Unlock();
        engine::log("frame length %u of cmdid %u out of range, closing the connection", badTotal, badCmd);
        close(false);
        return;
    }
    if (!stale && offset > 0) {
        int rest = m_pendingLen - static_cast<int>(offset);
        std::memmove(m_pendingBuf.data(), m_pendingBuf.data() + offset, static_cast<size_t>(rest));
        std::memset(m_pendingBuf.data() + rest, 0, offset);
        m_pendingLen = rest;
    }
    m_mutex.Unlock();
}

// The bytes of frames split last time, left in place while they were delivered, are zeroed now.
void GameClient::zeroConsumedLocked() {
    if (m_consumedDirty == 0) return;
    std::memset(m_pendingBuf.data() + m_pendingLen, 0,
                std::min<size_t>(m_consumedDirty, m_pendingBuf.size() - static_cast<size_t>(m_pendingLen)));
    m_consumedDirty = 0;
}

// Prototypes replaced or removed while a split may have been using them are freed here, where no
// split runs (one receiving thread splits at a time).
void GameClient::retirePrototypesLocked() { m_retiredPrototypes.clear(); }

[[gnu::hot]] void GameClient::recvMessage() {
    // One lock for the receive and the start of the split, the common case of a pass.
    bool lost = false;
    m_mutex.Lock();
    recvLocked(&lost);
    if (lost) {
        m_mutex.Unlock();
        closeLost();
        m_mutex.Lock();
    }
    parseLocked();
}

google::protobuf::MessageLite* GameClient::prototypeLocked(int cmdId) {
    if (cmdId != m_lastCmd) {
        auto it = m_prototypes.find(cmdId);
        m_lastCmd = cmdId;
        m_lastPrototype = it != m_prototypes.end() ? it->second.get() : nullptr;
    }
    return m_lastPrototype;
}

void GameClient::registerMessage(int cmdId, google::protobuf::MessageLite* prototype) {
    Lock guard(m_mutex);
    m_lastCmd = -1;
    auto it = m_prototypes.find(cmdId);
    if (it != m_prototypes.end()) {
        // A split running now may still be parsing into the old one: it is freed by the next split.
        m_retiredPrototypes.push_back(std::move(it->second));
        if (prototype == nullptr) m_prototypes.erase(it);
    }
    if (prototype != nullptr) m_prototypes[cmdId].reset(prototype);
}

bool GameClient::hasPrototype(int cmdId) const {
    Lock guard(m_mutex);
    return m_prototypes.count(cmdId) != 0;
}

int GameClient::close(bool quiet) {
    ISvrNetEvent* listener = nullptr;
    {
        Lock guard(m_mutex);
        if (!m_bConnected) return 0;
        m_bConnected = false;
        // Frames queued from now on wait for the next successful connect.
        m_sendState = 0;
        m_liveGeneration.store(++m_generation, std::memory_order_release);
        if (m_pSocket) m_pSocket->close();
        listener = m_pListener;
    }
    if (!quiet && listener) listener->onNetClose();
    return 0;
}

bool GameClient::isConnected() const {
    Lock guard(m_mutex);
    return m_bConnected;
}

int GameClient::pollHandle() const {
    Lock guard(m_mutex);
    return m_bConnected && m_pSocket ? m_pSocket->handle() : -1;
}

bool GameClient::wantsSend() const {
    Lock guard(m_mutex);
    return m_sendState == 1 && m_sendLen > 0;
}

int GameClient::sendState() const {
    Lock guard(m_mutex);
    return m_sendState;
}

int GameClient::pendingLen() const {
    Lock guard(m_mutex);
    return m_pendingLen;
}

int GameClient::sendLen() const {
    Lock guard(m_mutex);
    return m_sendLen;
}
