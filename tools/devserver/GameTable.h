// A table of a room as the game server and its reply tables see it, whatever game it plays: players
// join and leave it, send it their game messages, and the server relays chat to its humans. Each
// kind of room has its own table class (BullTable.h for the bullfight rooms); makeTable picks it by
// the room's play type.
//
// Tables live as long as their game server and are used on the game server's thread only. A table
// talks to its players and schedules its timed steps through TableOutput.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "tools/devserver/Scenario.h"
#include "tools/devserver/World.h"

namespace tutorial {
class Ans_Pro_OnEnterTable;
}

namespace devserver {

struct Profile;

// What a table needs from its server.
class TableOutput {
public:
    virtual ~TableOutput() = default;
    // A frame of command `cmd` with `msg` as its body to one connection.
    virtual void send(int connId, uint32_t cmd, uint32_t param, const google::protobuf::MessageLite& msg) = 0;
    // A game message inside the game envelope (command 302) to one connection.
    virtual void sendGame(int connId, int gameCmd, const google::protobuf::MessageLite* msg) = 0;
    // Runs fn after delayMs on the server thread.
    virtual void schedule(int delayMs, std::function<void()> fn) = 0;
    // A player's coins changed by `change` at the end of a hand; the server keeps the profile and
    // tells the player.
    virtual void coinsChanged(int userId, int change, int coinsNow) = 0;
    // The index of the next hand dealt on this server (the scenario's "deals" are used in order).
    virtual int nextDeal() = 0;
};

// A player as the table sees them.
struct TablePlayer {
    int userId = 0;
    std::string nickName;
    std::string headUrl;
    int coins = 0;
    int sex = 1;
    // The server's record of the player (kept for the server's lifetime), for a table that takes
    // and pays coins as they happen; null when there is none.
    Profile* record = nullptr;
};

// The table part of the enter answer (200), the same for every kind of table: game, room, table,
// its name and the room's entry of the server's game configuration (315). The players are the
// table's to add.
void fillTableEntry(tutorial::Ans_Pro_OnEnterTable& enter, const Room& room, int tableId, int gameId);

class GameTable {
public:
    virtual ~GameTable() = default;

    virtual const Room& room() const = 0;
    virtual int tableId() const = 0;
    virtual int humanCount() const = 0;
    virtual int freeSeatCount() const = 0;
    virtual bool hasUser(int userId) const = 0;
    // Seated players (humans and bots).
    virtual int playerCount() const = 0;

    // Seats a player and answers the enter request (200, with `param`) with the table, then sends the
    // game's table state. False when no seat is free.
    virtual bool join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool autoReady) = 0;
    // The player leaves (or the connection is gone).
    virtual void leave(int userId) = 0;
    virtual void ready(int userId) = 0;
    virtual void trustee(int userId, bool on) = 0;
    // A game message of the player (the envelope's command and payload).
    virtual void gameMessage(int userId, int gameCmd, const std::string& payload) = 0;
    // Connections of the humans at the table, for chat and notices.
    virtual std::vector<int> humanConnections() const = 0;
    virtual int connectionOf(int userId) const = 0;

    // Hands played at this table so far (tests).
    virtual int handsPlayed() const = 0;
};

// The table of the room's kind.
std::unique_ptr<GameTable> makeTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out,
                                     unsigned seed);

}  // namespace devserver
