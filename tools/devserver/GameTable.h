// A table of a room as the game server and its reply tables see it, whatever game it plays: players
// join and leave it, send it their game messages, and the server relays chat to its humans. Each
// kind of room has its own table class (BullTable.h for the bullfight rooms, HundredTable.h for the
// hundred-player rooms, AthleticsTable.h for the athletics rooms); makeTable picks it by the room's
// play type.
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

#include "tools/devserver/CardRules.h"
#include "tools/devserver/Ledger.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/World.h"

namespace tutorial {
class Ans_Pro_OnEnterTable;
class Ans_TablePlayerInfo;
}  // namespace tutorial

namespace devserver {

struct Profile;

// The steps of a hand that a table tells its server of, per human player taking part: the hand
// started, its cards were dealt. (Its end is handSettled.)
enum class HandStep { Started, Dealt };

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
    // The one way a table changes a human's coins (TablePlayer::record): fees, stakes, wins, buy-ins.
    // The server's ledger logs each change and pushes the player's record.
    virtual Ledger& ledger() = 0;
    // Tells the player a change of their coins outside a hand's settlement (126: a buy-in, leaving
    // with the take-in); the record itself follows each change anyway.
    virtual void tellCoins(int userId, int change) {
        (void)userId;
        (void)change;
    }
    // A human player's hand is over; `change` is what it changed the player's coins by (already
    // changed through the ledger). The server counts the hand (the record's points follow it), gives
    // the rewards that follow it, tells the player the hand's coin change (126) and makes a kick
    // timed from the result.
    virtual void handSettled(int userId, int change) = 0;
    // The index of the next hand dealt on this server (the scenario's "deals" are used in order).
    virtual int nextDeal() = 0;
    // A step of a hand for a human player taking part in it (the online-time gift counts play time,
    // the scenario's kicks are timed from these).
    virtual void handStep(int userId, HandStep step) {
        (void)userId;
        (void)step;
    }
};

// A player as the table sees them.
struct TablePlayer {
    int userId = 0;
    std::string nickName;
    std::string headUrl;
    int coins = 0;
    int sex = 1;
    // The server's record of the player (kept for the server's lifetime): a table takes and pays a
    // human's coins on it, through TableOutput::ledger(). Null for a bot.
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
    // Whether the player left during the running hand and may still take the seat back by entering.
    virtual bool holdsSeatOf(int userId) const {
        (void)userId;
        return false;
    }
};

// A seated player as the table's messages describe him (enter reply, player added).
void fillTablePlayer(tutorial::Ans_TablePlayerInfo& p, const TablePlayer& who, int seat);

// Answers a player's enter request (200, with `param`) with the table and the players seated at it
// (`seated[i]` at seat i, null for a free seat), and tells the other humans (`others`) that the
// player at `seat` sat down (210).
void sendEnterReply(TableOutput& out, int connId, uint32_t param, int gameId, const Room& room, int tableId,
                    const std::vector<const TablePlayer*>& seated, int seat, const std::vector<int>& others);

// The `botIndex`-th bot of a table: its user id, name, head and sex (coins left to the table).
TablePlayer botPlayer(const Room& room, int tableId, int botIndex);

// Seats of a six-seat table, for any seat record with `occupied`, `bot`, `leaving` (gone during a
// hand, the seat freed at its end), `connId` and `player`.
namespace seats {

template <class Seat>
int find(const Seat (&all)[kSeatsPerTable], int userId) {
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (all[i].occupied && !all[i].leaving && all[i].player.userId == userId) return i;
    return -1;
}
template <class Seat>
int humans(const Seat (&all)[kSeatsPerTable]) {
    int n = 0;
    for (const Seat& s : all) n += s.occupied && !s.bot && !s.leaving;
    return n;
}
template <class Seat>
int freeCount(const Seat (&all)[kSeatsPerTable]) {
    int n = 0;
    for (const Seat& s : all) n += !s.occupied;
    return n;
}
template <class Seat>
std::vector<int> humanConnections(const Seat (&all)[kSeatsPerTable]) {
    std::vector<int> out;
    for (const Seat& s : all)
        if (s.occupied && !s.bot && !s.leaving && s.connId >= 0) out.push_back(s.connId);
    return out;
}
// `wanted` when it is a free seat, else the first free seat; -1 when none is free.
template <class Seat>
int pickFree(const Seat (&all)[kSeatsPerTable], int wanted) {
    if (wanted >= 0 && wanted < kSeatsPerTable && !all[wanted].occupied) return wanted;
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (!all[i].occupied) return i;
    return -1;
}
// The players seated (null for a free seat or one left during a hand), for the enter reply.
template <class Seat>
std::vector<const TablePlayer*> seated(const Seat (&all)[kSeatsPerTable]) {
    std::vector<const TablePlayer*> out(kSeatsPerTable, nullptr);
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (all[i].occupied && !all[i].leaving) out[static_cast<size_t>(i)] = &all[i].player;
    return out;
}

// Seats the scenario's `botIndex`-th bot, at its "botSeats" entry when that seat is free; the seat,
// or -1 when none is free. The table gives the bot its coins.
template <class Seat>
int placeBot(Seat (&all)[kSeatsPerTable], const Scenario& scenario, const Room& room, int tableId,
             int botIndex) {
    const size_t k = static_cast<size_t>(botIndex);
    const int seat = pickFree(all, k < scenario.botSeats.size() ? scenario.botSeats[k] : -1);
    if (seat < 0) return -1;
    Seat& s = all[seat];
    s = Seat{};
    s.occupied = true;
    s.bot = true;
    s.botIndex = botIndex;
    s.player = botPlayer(room, tableId, botIndex);
    return seat;
}

}  // namespace seats

// The hands of a hand dealt to players given by their bot index (-1 for a human), in seat order: the
// scenario's deal `dealIndex`, when it has one, fixes the first human's hand and the bots' by bot
// index; the other hands come from `rng`.
std::vector<rules::Hand> dealScenarioHands(const Scenario& scenario, int dealIndex,
                                           const std::vector<int>& botIndexes, std::mt19937& rng);

// The table of the room's kind.
std::unique_ptr<GameTable> makeTable(const Room& room, int tableId, const Scenario& scenario,
                                     TableOutput& out, unsigned seed);

}  // namespace devserver
