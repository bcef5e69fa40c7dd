#include "Core/net/GameServerManager.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace {

constexpr std::chrono::milliseconds kPassInterval(100);

}  // namespace

GameServerManager::GameServerManager() : CThread(true) {
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0) engine::log("network loop: no wake-up descriptor (errno %d), requests wait for the next pass", errno);
}

GameServerManager::~GameServerManager() {
    setVisible(false);
    waitForWorkers();  // the loop ends after its current pass
    std::map<ServerKey, ServerPtr> servers;
    {
        Lock guard(m_mapMutex);
        servers.swap(m_servers);
        changedLocked();
    }
    m_loopSnapshot = Snapshot();
    m_frameSnapshot = Snapshot();
    servers.clear();
    if (m_wakeFd >= 0) ::close(m_wakeFd);
}

void GameServerManager::addGameServer(int serverId, int gameId, const std::string& host, int port,
                                      bool heartBeat, IGameServerEvent* listener) {
    ServerKey key(serverId, gameId);
    ServerPtr existing;
    {
        Lock guard(m_mapMutex);
        auto it = m_servers.find(key);
        if (it == m_servers.end()) {
            m_servers[key] = std::make_shared<GameServer>(serverId, gameId, host, port, heartBeat, listener,
                                                          m_socketFactory, [this] { wakeUp(); });
            changedLocked();
            return;
        }
        existing = it->second;
    }
    existing->reLocation(host, port, heartBeat, listener);
}

GameServer* GameServerManager::getGameServer(int serverId, int gameId) {
    Lock guard(m_mapMutex);
    auto it = m_servers.find(ServerKey(serverId, gameId));
    return it == m_servers.end() ? nullptr : it->second.get();
}

void GameServerManager::delGameServer(int serverId, int gameId) {
    ServerPtr removed;
    {
        Lock guard(m_mapMutex);
        auto it = m_servers.find(ServerKey(serverId, gameId));
        if (it == m_servers.end()) return;
        removed = std::move(it->second);
        m_servers.erase(it);
        changedLocked();
    }
    removed->client()->close(true);
}

void GameServerManager::delGameServerExcept(int serverId, int gameId) {
    std::vector<ServerPtr> removed;
    {
        Lock guard(m_mapMutex);
        ServerKey keep(serverId, gameId);
        for (auto it = m_servers.begin(); it != m_servers.end();) {
            if (it->first == keep) {
                ++it;
                continue;
            }
            removed.push_back(std::move(it->second));
            it = m_servers.erase(it);
        }
        if (!removed.empty()) changedLocked();
    }
    for (const ServerPtr& server : removed) server->onClose();
}

void GameServerManager::setVisible(bool visible) {
    m_bVisible.store(visible);
    if (!visible) wakeUp();
}

void GameServerManager::wakeUp() {
    // One write until the loop has taken it: later wake-ups find it pending and cost nothing more.
    if (m_wakeFd < 0 || m_wakePending.exchange(true)) return;
    uint64_t one = 1;
    while (::write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void GameServerManager::drainWakeUp() {
    uint64_t count = 0;
    while (::read(m_wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
    // Cleared after the read: a wake-up from now on writes again, and one that came before was
    // for work queued before this pass serves every connection.
    m_wakePending.store(false);
}

int GameServerManager::Run() {
    bool expected = false;
    if (!m_bStarted.compare_exchange_strong(expected, true)) return 0;  // a loop is running already
    while (m_bVisible.load()) {
        loopGameServer();
        ++m_passes;
        serveUntil(std::chrono::steady_clock::now() + kPassInterval);
    }
    m_bStarted.store(false);
    return 0;
}

void GameServerManager::serveUntil(std::chrono::steady_clock::time_point pass) {
    std::vector<pollfd> fds;
    std::vector<ServerPtr> watched;
    while (m_bVisible.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= pass) return;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(pass - now).count();

        const std::vector<ServerPtr>& servers = snapshot(m_loopSnapshot);
        // While the engine thread's frames run, each frame receives for itself what a connection
        // holds when nothing waits for it, so this thread does not wake for a readable socket
        // then: it would only take the turn from the frame. Its passes still receive, and it
        // watches readability again as soon as the frames stop.
        const bool framesReceive = framesRunning(now);
        fds.clear();
        watched.clear();
        fds.push_back(pollfd{m_wakeFd, POLLIN, 0});  // a negative descriptor is ignored by poll
        for (const ServerPtr& server : servers) {
            GameClient* client = server->client();
            const int fd = client ? client->pollHandle() : -1;
            if (fd < 0) continue;
            short events = framesReceive ? 0 : POLLIN;
            if (client->wantsSend()) events |= POLLOUT;
            if (events == 0) continue;
            fds.push_back(pollfd{fd, events, 0});
            watched.push_back(server);
        }
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left));
        if (ready <= 0) continue;  // the time-out (the next pass is due) or a signal

        const bool woken = fds[0].revents != 0;
        if (woken) drainWakeUp();
        if (!m_bVisible.load()) return;
        if (woken) {
            // Something was queued or a connect finished: every connection sends what waits.
            for (const ServerPtr& server : servers)
                if (listed(server, m_loopSnapshot)) server->serveSocket();
            continue;
        }
        for (size_t i = 0; i < watched.size(); ++i)
            if (fds[i + 1].revents != 0 && listed(watched[i], m_loopSnapshot)) watched[i]->serveSocket();
    }
}

const std::vector<GameServerManager::ServerPtr>& GameServerManager::snapshot(Snapshot& cache) const {
    if (cache.version == m_mapVersion.load(std::memory_order_acquire)) return cache.servers;
    Lock guard(m_mapMutex);
    cache.servers.clear();
    cache.servers.reserve(m_servers.size());
    for (const auto& entry : m_servers) cache.servers.push_back(entry.second);
    cache.version = m_mapVersion.load(std::memory_order_relaxed);
    return cache.servers;
}

bool GameServerManager::listed(const ServerPtr& server, const Snapshot& cache) const {
    if (cache.version == m_mapVersion.load(std::memory_order_acquire)) return true;
    Lock guard(m_mapMutex);
    auto it = m_servers.find(ServerKey(server->serverId(), server->gameId()));
    return it != m_servers.end() && it->second == server;
}

void GameServerManager::loopGameServer() {
    // A handler may change the map during the pass: the snapshot is not refreshed before the next.
    const std::vector<ServerPtr>& servers = snapshot(m_loopSnapshot);
    for (const ServerPtr& server : servers) {
        if (!listed(server, m_loopSnapshot)) continue;
        server->parseBufferMessage();
        server->sendBufferMessage();
    }
}

bool GameServerManager::framesRunning(std::chrono::steady_clock::time_point now) const {
    const int64_t last = m_lastFrame.load(std::memory_order_relaxed);
    return last != 0 && now.time_since_epoch() - std::chrono::steady_clock::duration(last) < kPassInterval;
}

void GameServerManager::onGameServerUpdate() {
    m_lastFrame.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    const std::vector<ServerPtr>& servers = snapshot(m_frameSnapshot);
    for (const ServerPtr& server : servers) {
        if (!listed(server, m_frameSnapshot)) continue;
        server->onServerUpdate();
    }
}

size_t GameServerManager::serverCount() const {
    Lock guard(m_mapMutex);
    return m_servers.size();
}

void GameServerManager::setSocketFactory(SocketFactory factory) {
    Lock guard(m_mapMutex);
    m_socketFactory = std::move(factory);
}
