// The connection itself: connecting, the heartbeat hand-over, the two network steps, the received
// message queue and its per-frame delivery. Requests, handlers and the command table are in the
// GameServer*.cpp files beside this one.
#include "Core/net/GameServer.h"

#include <cstring>

#include "engine/base/Log.h"
#include "Core/platmsg/MsgWire.h"

GameServer::GameServer(int serverId, int gameId, const std::string& host, int port, bool heartBeat,
                       IGameServerEvent* listener, SocketFactory socketFactory, std::function<void()> wakeUp)
    : m_serverId(serverId),
      m_gameId(gameId),
      m_socketFactory(std::move(socketFactory)),
      m_wakeUp(std::move(wakeUp)) {
    reLocation(host, port, heartBeat, listener);
}

GameServer::~GameServer() {
    // The client goes first: its destructor waits for a running attempt, which may still be
    // calling back into this connection.
    if (m_pClient) {
        m_pClient->close(true);
        m_pClient.reset();
    }
    m_pHeartBeat.reset();
}

int GameServer::reLocation(const std::string& host, int port, bool heartBeat, IGameServerEvent* listener) {
    engine::log("connect server ip:%s port:%d", host.c_str(), port);
    {
        Lock guard(m_infoMutex);
        m_host = host;
        m_port = port;
    }
    m_bHeartBeat.store(heartBeat);
    m_pServerEvent.store(listener);
    if (!m_pClient) {
        m_pClient = std::make_unique<GameClient>(host, port, kTimeout, this, m_socketFactory);
        // Once per client, before any attempt can report: the reply to the log-in always finds
        // its prototype.
        registMessage();
    } else {
        m_pClient->close(true);
        m_pClient->relocation(host, port, kTimeout, this);
        m_pClient->SetRunning(true);
    }
    requestHeartBeat(HeartRequest::Disarm);
    return m_pClient->onConnect();
}

void GameServer::registGameServerEvent(IGameServerEvent* listener) { m_pServerEvent.store(listener); }

void GameServer::unregistGameServerEvent() { m_pServerEvent.store(nullptr); }

void GameServer::registGameTableEvent(ITableEvent* listener) { m_pTableEvent = listener; }

int GameServer::sendMsg(int param, int cmdId, char bodyFormat, const char* body, int length) {
    engine::log("sendmessage cmdid %d", cmdId);
    if (!m_pClient) return 0;
    if (bodyFormat == kNoBody) length = 0;
    if (length < 0 || length > kMaxBody || (length > 0 && body == nullptr)) return 0;
    MsgHead head;
    head.totalLen = static_cast<uint32_t>(length + MsgHead::kSize);
    head.msgType = 1;
    head.bodyFormat = static_cast<uint8_t>(bodyFormat);
    head.reserved = 0;
    head.cmdId = static_cast<uint32_t>(cmdId);
    head.param = static_cast<uint32_t>(param);
    std::string frame(static_cast<size_t>(length + MsgHead::kSize), '\0');
    head.encodeHead(&frame[0]);
    if (length > 0) std::memcpy(&frame[MsgHead::kSize], body, static_cast<size_t>(length));
    return sendMsg(frame.data(), static_cast<int>(frame.size()));
}

int GameServer::sendMsg(int param, int cmdId, char bodyFormat, const std::string& body) {
    return sendMsg(param, cmdId, bodyFormat, body.data(), static_cast<int>(body.size()));
}

int GameServer::sendMsg(const char* bytes, int length) {
    if (!m_pClient) return 0;
    bool queued = false;
    if (m_pClient->sendMsg(bytes, length, &queued) != length) return 0;
    // The network loop sends what the socket did not take at once.
    if (queued && m_wakeUp) m_wakeUp();
    return 1;
}

int GameServer::sendRequest(int param, int cmdId, const google::protobuf::MessageLite& request) {
    return sendMsg(param, cmdId, kMessageBody, platmsg::serializeRequest(request));
}

int GameServer::sendEmptyBody(int param, int cmdId) {
    tutorial::EmptyBody body;
    body.set_option(0);
    return sendRequest(param, cmdId, body);
}

void GameServer::registMessage() {
    for (int cmdId : registeredCommands()) registMessage(cmdId, getMessageLite(cmdId));
}

void GameServer::registMessage(int cmdId, google::protobuf::MessageLite* prototype) {
    if (!m_pClient) {
        delete prototype;
        return;
    }
    m_pClient->registerMessage(cmdId, prototype);
}

void GameServer::registGameMessage(google::protobuf::MessageLite* prototype) {
    if (prototype) registMessage(302, prototype);
}

int GameServer::loginOut(int) {
    onClose();
    return 1;
}

int GameServer::touristLogin() { return 1; }

// --- heartbeat hand-over -------------------------------------------------------------------------

void GameServer::requestHeartBeat(HeartRequest request) {
    Lock guard(m_heartMutex);
    m_heartRequest = request;  // the latest request wins
    m_heartPending.store(true);
}

void GameServer::applyHeartRequest() {
    if (!m_heartPending.load()) return;  // the common case: nothing asked since the last pass
    HeartRequest request;
    {
        Lock guard(m_heartMutex);
        m_heartPending.store(false);
        request = m_heartRequest;
        m_heartRequest = HeartRequest::None;
    }
    switch (request) {
        case HeartRequest::Arm:
            if (!m_pHeartBeat) m_pHeartBeat = std::make_unique<HeartBeat>(this);
            m_pHeartBeat->resetTimeOutCount();
            m_pHeartBeat->setVisible(true);
            break;
        case HeartRequest::Disarm:
            if (m_pHeartBeat) {
                m_pHeartBeat->resetTimeOutCount();
                m_pHeartBeat->setVisible(false);
            }
            break;
        case HeartRequest::Drop:
            m_pHeartBeat.reset();
            break;
        case HeartRequest::None:
            break;
    }
}

// --- network thread, and whoever holds the receive turn ----------------------------------------

[[gnu::hot]] void GameServer::parseBufferMessage() {
    ReceiveTurn turn(m_recvTurn);
    applyHeartRequest();
    if (m_pClient) m_pClient->recvMessage();
    flushReceived();
    if (m_pHeartBeat) m_pHeartBeat->onLoop();
}

void GameServer::sendBufferMessage() {
    if (m_pClient) m_pClient->sendMessage();
}

[[gnu::hot]] void GameServer::serveSocket() {
    if (!m_pClient) return;
    {
        ReceiveTurn turn(m_recvTurn);
        m_pClient->recvMessage();
        flushReceived();
    }
    m_pClient->sendMessage();
}

[[gnu::hot]] bool GameServer::receiveIfFree() {
    if (!m_pClient || m_recvTurn.exchange(true, std::memory_order_acquire)) return false;
    m_pClient->recvMessage();
    flushReceived();
    m_recvTurn.store(false, std::memory_order_release);
    return true;
}

[[gnu::hot]] void GameServer::onGameserverMsg(MsgHead head, google::protobuf::MessageLite* message) {
    const int cmdId = static_cast<int>(head.cmdId);
    engine::logDetailNumber("recv message ", cmdId);  // "recv message %d", once per frame
    if (cmdId == 105) {
        onHeartBeat();
        return;
    }
    // The prototype is parsed into again by the next frame of this command, so its content moves
    // to an instance of the engine thread's own: one handed back by an earlier delivery when there
    // is one. Moving is a swap of the two instances' fields (the prototype is cleared by its next
    // parse); a prototype of another type than the bound one is copied field by field instead.
    std::unique_ptr<google::protobuf::MessageLite> copy = takeSpare(cmdId);
    if (!copy) copy.reset(getMessageLite(cmdId));
    if (!copy) {
        engine::log("do not regist message:%d", cmdId);
        return;
    }
    // A swapped instance holds what the client's parse has checked already.
    if (!swapMessage(cmdId, copy.get(), message)) {
        copy->Clear();
        copy->CheckTypeAndMergeFrom(*message);
        if (!copy->IsInitialized()) {
            engine::log("parse GSMessage failed cmdId:%d", cmdId);
            return;
        }
    }
    pushGSMessage(GSMessage{head, std::move(copy)});
}

void GameServer::onDecodeError(MsgHead head) {
    engine::printOut("decode message error:%d", static_cast<int>(head.cmdId));
}

void GameServer::onError(MsgHead head, const char* body, int length) {
    auto error = std::make_unique<tutorial::ErrorMes>();
    // Queued whether or not the body parses; an empty body gives code 0 and an empty text.
    platmsg::parsePartialFromString(*error, std::string(body, static_cast<size_t>(length > 0 ? length : 0)), true);
    pushGSMessage(GSMessage{head, std::move(error)});
}

void GameServer::onHeartReq() { sendEmptyBody(0, 105); }

void GameServer::onHeartBeat() {
    if (m_pHeartBeat) m_pHeartBeat->onRecvAlive();
}

void GameServer::onNetClose() {
    if (IGameServerEvent* listener = serverEvent()) listener->onNetClose(m_serverId);
    // The heartbeat may be the caller; it touches nothing after this returns.
    m_pHeartBeat.reset();
}

// --- attempt thread ------------------------------------------------------------------------------

void GameServer::onNetConnect(bool ok) {
    if (IGameServerEvent* listener = serverEvent()) listener->onConnect(m_serverId, ok);
    if (!ok) return;
    if (m_bHeartBeat.load()) requestHeartBeat(HeartRequest::Arm);
    // The new socket joins the network loop's wait, and what waited for the connect goes out.
    if (m_wakeUp) m_wakeUp();
}

// --- engine thread -------------------------------------------------------------------------------

size_t GameServer::queuedMessages() const { return m_queue.size(); }

size_t GameServer::queuedBytes() const { return m_queue.bytes(); }

[[gnu::hot]] std::unique_ptr<google::protobuf::MessageLite> GameServer::takeSpare(int cmdId) {
    // The receive turn's own pool, refilled from the instances the engine thread returned.
    SparePool* pool = sparePool(static_cast<uint32_t>(cmdId));
    if (pool == nullptr || pool->empty()) return nullptr;
    std::unique_ptr<google::protobuf::MessageLite> spare = std::move(pool->back());
    pool->pop_back();
    return spare;
}

[[gnu::hot]] void GameServer::pushGSMessage(GSMessage message) { m_queue.push(std::move(message)); }

[[gnu::hot]] void GameServer::flushReceived() {
    if (!m_queue.hasBacklog()) return;
    const size_t bytes = m_queue.bytes();
    if (m_queue.size() > kMaxQueuedMessages || bytes > kMaxQueuedBytes) {
        size_t dropped = m_queue.dropAll();
        if (bytes > kMaxQueuedBytes)
            engine::log("received messages past %zu bytes waiting, %zu dropped (%zu bytes), closing the connection",
                        kMaxQueuedBytes, dropped, bytes);
        else
            engine::log("received messages past %zu waiting, %zu dropped, closing the connection",
                        kMaxQueuedMessages, dropped);
        dropSpares();  // the pooled instances hold the flood's bodies
        if (m_pClient) m_pClient->close(false);
        return;
    }
    m_queue.publish([this](GSMessage&& done) {
        // An error reply's instance is not a reply type's; what is not kept is freed now.
        SparePool* pool = done.head.msgType == 3 ? nullptr : sparePool(done.head.cmdId);
        if (pool && pool->size() < kSparesPerCommand)
            pool->push_back(std::move(done.message));
        else
            done.message.reset();
    });
}

void GameServer::dropSpares() {
    for (SparePool& pool : m_spares) SparePool().swap(pool);
}

[[gnu::hot]] void GameServer::onServerUpdate() {
    // The instance handled last time goes back to the network thread for a later copy.
    GSMessage entry;
    if (!m_queue.take(&entry, &m_handled)) {
        // Nothing waits: a reply the socket holds already is received here rather than after the
        // network thread has woken for it. When that thread is receiving now, it queues what came.
        if (!receiveIfFree() || !m_queue.take(&entry, &m_handled)) return;
    }
    parseMessage(entry.head, entry.message.get());
    if (entry.head.msgType != 3) m_handled = std::move(entry);
}

[[gnu::hot]] void GameServer::parseMessage(MsgHead head, google::protobuf::MessageLite* message) {
    if (message == nullptr) return;
    const int cmdId = static_cast<int>(head.cmdId);
    if (head.msgType == 3) {
        auto* error = dynamic_cast<tutorial::ErrorMes*>(message);
        int code = error ? error->errorcode() : 0;
        std::string text = error ? error->errormsg() : std::string();
        engine::log("onError cmdId:%d, errorcode:%d, errormsg:%s", cmdId, code, text.c_str());
        if (IGameServerEvent* listener = serverEvent()) listener->onError(m_serverId, cmdId, code, text);
        return;
    }
    engine::logDetailNumber("parse message cmdId:", cmdId);  // "parse message cmdId:%d", once per frame
    dispatch(head.param, cmdId, *message);
}

void GameServer::onClose() {
    if (m_pClient) m_pClient->close(true);
    requestHeartBeat(HeartRequest::Drop);
}

ServerInfo GameServer::getServerInfo() const {
    Lock guard(m_infoMutex);
    return ServerInfo{m_serverId, m_gameId, m_host, m_port};
}
