// The table-game command table: every game command id carried inside the game envelope (and the
// hand start, which arrives as an outer command of its own), with its direction, the tables that use
// it, its message type and how a received one is treated.
//
// Requests (ToServer) are sent by the game logic through the table model; notices (ToClient) are
// queued by the game logic and handled one per frame. An id and direction the table lacks is never
// sent, and a received one is ignored. The table is constant and may be read from any thread; the
// factory returns a new message owned by the caller.
#pragma once

#include <cstddef>
#include <memory>

#include <google/protobuf/message_lite.h>

namespace platmsg {

enum class GameCmdDirection { ToServer, ToClient };

// How the game logic treats a received game command's payload.
enum class GameCmdHandling {
    NotReceived,     // a request: only ever sent; a received one is ignored
    Parse,           // parsed with its type; a payload that fails to parse is dropped
    CheckThenRaw,    // parsed as a check; only when that succeeds are the unchanged bytes passed on
    PassRaw,         // passed on as bytes without parsing (the table scene parses them itself)
    PayloadNotRead,  // acted on without reading the payload
};

// The tables a command belongs to (bit flags).
enum GameCmdTables : unsigned {
    kTableBullfight = 1u << 0,  // DN, scene 100
    kTableHundred = 1u << 1,    // HBF, scene 101
    kTableAthletics = 1u << 2,  // ABF, scene 102
    kTableAll = kTableBullfight | kTableHundred | kTableAthletics,
};

struct GameCmdInfo {
    int id;
    GameCmdDirection direction;
    unsigned tables;       // GameCmdTables flags
    const char* typeName;  // the message's full type name, or nullptr when the command carries none
    GameCmdHandling handling;
    // A fresh, empty message of the type, owned by the caller; nullptr when the command carries none.
    std::unique_ptr<google::protobuf::MessageLite> (*create)();
};

// The hand start: an outer command without game data that the game logic queues as a game message
// of its own with this id; it is never sent inside an envelope.
constexpr int kGameCmdHandStart = 300;

// Every row, requests and notices, in ascending id (a request before its same-id answer).
const GameCmdInfo* gameCommands(std::size_t* count);

// The row for id in that direction, or nullptr when the table has none.
const GameCmdInfo* findGameCommand(int id, GameCmdDirection direction);

// How a received id is treated: its notice row's handling, or NotReceived for any id without one
// (requests and unknown ids alike are ignored).
GameCmdHandling receivedHandling(int id);

// A fresh, empty message of the command's type, or nullptr when the row is missing or carries no
// message (the hand start, the payload-less stage notices).
std::unique_ptr<google::protobuf::MessageLite> newGameMessage(int id, GameCmdDirection direction);

}  // namespace platmsg
