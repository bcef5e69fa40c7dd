// GameServerManager: every game-server connection of the process, keyed by server id and game id,
// and the network thread that serves them.
//
// The network loop (Run) counts passes of 100 ms: each pass visits the connections in key order
// and, for each, receives and splits frames, ticks its heartbeat and sends what its requests
// queued (loopGameServer; a pass never waits on a socket). Between two passes the loop waits for
// readiness instead of sleeping: one poll over every connected socket (readable, or writable while
// bytes wait to go out) and a wake-up descriptor that a request left queued or a finished connect
// attempt triggers, with a time-out at the next pass, 100 ms after the end of the last one. A ready
// connection receives and sends at once (GameServer::serveSocket) without ticking its heartbeat,
// so the heartbeat schedule and the dead-link detection count the 100 ms passes exactly as a loop
// that slept would. onGameServerUpdate is the engine thread's per-frame pass: each connection
// delivers at most one received message, and one that has none waiting first receives what its
// socket holds (GameServer::onServerUpdate). So while the frames run (one came within the last
// pass interval) the loop does not wait for readable sockets, only for the wake-up and for sockets
// with bytes to send: a reply is received by the first frame after it arrives, without a wake-up
// of this thread between the socket and the frame. When the frames stop (before the pump starts,
// or while the application is paused), readable sockets wake the loop again.
//
// Ownership: the manager owns its connections. The map is guarded by a lock that is never held
// while a connection or a listener is called: both passes work on a snapshot that keeps each
// connection alive, so a connection removed meanwhile (even from inside one of its own handlers) is
// deleted only after the last pass that holds it, and is skipped by the rest of that pass. Each of
// the two threads keeps its snapshot until the map changes (a version counter says when), so a
// pass over an unchanged map takes no lock and copies nothing.
// Threads: Run on the network thread; onGameServerUpdate, additions and removals on the engine
// thread; addGameServer and getGameServer also from connect-attempt threads; wakeUp from any
// thread. At most one loop runs at a time; destruction stops the loop and waits for it before
// deleting the connections. When no wake-up descriptor can be made, the loop still runs its passes
// every 100 ms and serves the sockets as they become ready.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/net/GameServer.h"
#include "Core/net/ServerKey.h"
#include "Core/net/TcpSocket.h"
#include "Core/util/CThread.h"
#include "Core/util/MyMutex.h"

class GameServerManager : public CThread {
public:
    GameServerManager();
    ~GameServerManager() override;

    // Connects an existing connection again (reLocation) or creates one, which starts its first
    // connection attempt.
    void addGameServer(int serverId, int gameId, const std::string& host, int port, bool heartBeat,
                       IGameServerEvent* listener);
    // The connection with that key, or null. The pointer stays valid until the connection is removed.
    GameServer* getGameServer(int serverId, int gameId);
    // Removes and deletes one connection (its socket is closed without telling anyone).
    void delGameServer(int serverId, int gameId);
    // Closes quietly and deletes every other connection, in key order.
    void delGameServerExcept(int serverId, int gameId);
    // false makes the loop end after its current pass.
    void setVisible(bool visible);
    bool isStarted() const { return m_bStarted.load(); }
    // Ends the loop's current wait, so that it serves every connection at once (any thread).
    void wakeUp();
    // Passes run since the loop began (tests).
    uint64_t passCount() const { return m_passes.load(); }

    int Run() override;
    void loopGameServer();
    void onGameServerUpdate();

    size_t serverCount() const;
    // The socket factory of connections created from now on (tests); null means real sockets.
    void setSocketFactory(SocketFactory factory);

private:
    using ServerPtr = std::shared_ptr<GameServer>;
    // One thread's copy of the map's connections, as of a version of the map.
    struct Snapshot {
        uint64_t version = ~uint64_t{0};
        std::vector<ServerPtr> servers;
    };
    // The connections, refreshed in `cache` when the map has changed since it was taken.
    const std::vector<ServerPtr>& snapshot(Snapshot& cache) const;
    // Whether the connection is still in the map (no lock while the map is as `cache` saw it).
    bool listed(const ServerPtr& server, const Snapshot& cache) const;
    void changedLocked() REQUIRES(m_mapMutex) { m_mapVersion.fetch_add(1, std::memory_order_release); }
    // Waits for readiness and serves it until `pass` (the time of the next pass) or the loop's end.
    void serveUntil(std::chrono::steady_clock::time_point pass);
    void drainWakeUp();
    // Whether the engine thread ran a per-frame pass less than a pass interval before `now`.
    bool framesRunning(std::chrono::steady_clock::time_point now) const;

    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bVisible{true};
    MyMutex m_mapMutex;  // the connection map: any thread adds and removes, the loop takes snapshots
    std::map<ServerKey, ServerPtr> m_servers GUARDED_BY(m_mapMutex);
    std::atomic<uint64_t> m_mapVersion{0};  // bumped by every change of the map, under its lock
    Snapshot m_loopSnapshot;                // the network thread's (loopGameServer, serveUntil)
    Snapshot m_frameSnapshot;               // the engine thread's (onGameServerUpdate)
    SocketFactory m_socketFactory;
    int m_wakeFd = -1;
    std::atomic<bool> m_wakePending{false};
    std::atomic<uint64_t> m_passes{0};
    // The steady clock's count at the engine thread's last per-frame pass (0: none yet).
    std::atomic<std::chrono::steady_clock::rep> m_lastFrame{0};
};
