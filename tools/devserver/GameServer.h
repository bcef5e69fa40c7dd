// The dev server's game server: TCP on 127.0.0.1, frames of the game-server protocol with the
// project's generated messages. It answers heartbeats, the log-in and the hall's start-up requests
// with plausible records, lists, enters and leaves tables, runs each room's tables with bots
// (GameTable.h), relays table chat, and follows its scenario (log-in result, an injected error, a
// reply delay, a dropped connection, unanswered heartbeats). It credits the payments its web
// server is told of (creditPayment). Every change of a player's coins or diamonds passes its one
// ledger (Ledger.h): logged with the new balances, then the player's record (102) is pushed.
//
// Log-in: any user id with a non-empty key (CertStr) is accepted; an empty key is refused with
// result 1. The key is never logged. A second log-in of the same user makes the server tell the
// earlier connection -101011 (logged in elsewhere) as an error reply.
//
// start() binds and runs one thread that owns every connection, table and timer; stop() or the
// destructor ends it. Timers run on the steady clock; the times written into records (log-in time,
// server time) come from engine::Clock. Each request and reply is logged by name (ServerLog.h).
//
// A pass of the server thread: wait for the sockets (or the next timer), accept, read and answer,
// run the due timers, then write each connection's replies of the pass in one send. Connections
// beyond the cap are accepted and closed at once, with a log line.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/Scenario.h"

namespace devserver {

// Enough for a hundred-player table with a scripted client on every seat, and the hall besides.
constexpr int kDefaultMaxConnections = 256;

class GameServer {
public:
    explicit GameServer(const Scenario& scenario, int maxConnections = kDefaultMaxConnections);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port) and starts the server thread; the bound port, or -1.
    int start(int port);
    void stop();
    int port() const { return m_port; }

    // A payment the payment service confirmed: goods `goodsId` times `count` for the player, credited
    // on the server thread (coins, diamonds or VIP by the goods' type) and the player's new record
    // pushed when they are connected. Unknown players or goods are logged and ignored. Any thread.
    void creditPayment(int userId, int goodsId, int count);

    // The coins the server holds for the player, -1 for a player it does not know (tests; any thread).
    int coinsOf(int userId) const;

    // Live connections and hands settled so far (tests; any thread).
    int connectionCount() const { return m_connections.load(); }
    int handsPlayed() const { return m_hands.load(); }

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
    int m_port = -1;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_hands{0};
};

}  // namespace devserver
