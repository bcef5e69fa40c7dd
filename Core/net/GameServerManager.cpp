#include "Core/net/GameServerManager.h"

#include <chrono>

GameServerManager::GameServerManager() : CThread(true) {}

GameServerManager::~GameServerManager() {
    setVisible(false);
    waitForWorkers();  // the loop ends after its current pass
    std::map<ServerKey, ServerPtr> servers;
    {
        std::lock_guard<std::mutex> guard(m_mapMutex);
        servers.swap(m_servers);
    }
    servers.clear();
}

void GameServerManager::addGameServer(int serverId, int gameId, const std::string& host, int port,
                                      bool heartBeat, IGameServerEvent* listener) {
    ServerKey key(serverId, gameId);
    ServerPtr existing;
    {
        std::lock_guard<std::mutex> guard(m_mapMutex);
        auto it = m_servers.find(key);
        if (it == m_servers.end()) {
            m_servers[key] = std::make_shared<GameServer>(serverId, gameId, host, port, heartBeat, listener,
                                                          m_socketFactory);
            return;
        }
        existing = it->second;
    }
    existing->reLocation(host, port, heartBeat, listener);
}

GameServer* GameServerManager::getGameServer(int serverId, int gameId) {
    std::lock_guard<std::mutex> guard(m_mapMutex);
    auto it = m_servers.find(ServerKey(serverId, gameId));
    return it == m_servers.end() ? nullptr : it->second.get();
}

void GameServerManager::delGameServer(int serverId, int gameId) {
    ServerPtr removed;
    {
        std::lock_guard<std::mutex> guard(m_mapMutex);
        auto it = m_servers.find(ServerKey(serverId, gameId));
        if (it == m_servers.end()) return;
        removed = std::move(it->second);
        m_servers.erase(it);
    }
    removed->client()->close(true);
}

void GameServerManager::delGameServerExcept(int serverId, int gameId) {
    std::vector<ServerPtr> removed;
    {
        std::lock_guard<std::mutex> guard(m_mapMutex);
        ServerKey keep(serverId, gameId);
        for (auto it = m_servers.begin(); it != m_servers.end();) {
            if (it->first == keep) {
                ++it;
                continue;
            }
            removed.push_back(std::move(it->second));
            it = m_servers.erase(it);
        }
    }
    for (const ServerPtr& server : removed) server->onClose();
}

void GameServerManager::setVisible(bool visible) {
    m_bVisible.store(visible);
    if (!visible) {
        std::lock_guard<std::mutex> guard(m_sleepMutex);
        m_wake.notify_all();
    }
}

int GameServerManager::Run() {
    bool expected = false;
    if (!m_bStarted.compare_exchange_strong(expected, true)) return 0;  // a loop is running already
    while (m_bVisible.load()) {
        loopGameServer();
        std::unique_lock<std::mutex> guard(m_sleepMutex);
        m_wake.wait_for(guard, std::chrono::milliseconds(100), [this] { return !m_bVisible.load(); });
    }
    m_bStarted.store(false);
    return 0;
}

std::vector<GameServerManager::ServerPtr> GameServerManager::snapshot() const {
    std::lock_guard<std::mutex> guard(m_mapMutex);
    std::vector<ServerPtr> servers;
    servers.reserve(m_servers.size());
    for (const auto& entry : m_servers) servers.push_back(entry.second);
    return servers;
}

bool GameServerManager::listed(const ServerPtr& server) const {
    std::lock_guard<std::mutex> guard(m_mapMutex);
    auto it = m_servers.find(ServerKey(server->serverId(), server->gameId()));
    return it != m_servers.end() && it->second == server;
}

void GameServerManager::loopGameServer() {
    for (const ServerPtr& server : snapshot()) {
        if (!listed(server)) continue;
        server->parseBufferMessage();
        server->sendBufferMessage();
    }
}

void GameServerManager::onGameServerUpdate() {
    for (const ServerPtr& server : snapshot()) {
        if (!listed(server)) continue;
        server->onServerUpdate();
    }
}

size_t GameServerManager::serverCount() const {
    std::lock_guard<std::mutex> guard(m_mapMutex);
    return m_servers.size();
}

void GameServerManager::setSocketFactory(SocketFactory factory) {
    std::lock_guard<std::mutex> guard(m_mapMutex);
    m_socketFactory = std::move(factory);
}
