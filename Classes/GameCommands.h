// The game logic's command tables: one table per game (and one for the commands every table
// receives), each row a game command id written once with the message type its body is read into and
// the game logic's handler for it, as the hall's reply table binds the hall's commands.
//
// The dispatch finds the command's row, parses the body once into the row's message type and hands
// the handler the parsed message; a body that does not parse (or lacks a required field) is dropped
// with one log line and reaches no handler. A command without a body ignores whatever came with it.
// The rows are constant data built once; engine thread only, like the game logic.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Core/platmsg/MsgWire.h"

class CGameLogic;

struct GameCommand {
    int id = 0;
    // The body's message type as written in the table; empty for a command without a body.
    const char* type = "";
    // Reads the body and calls the handler; false when the body did not parse (no handler called).
    bool (*run)(CGameLogic& logic, const std::string& body) = nullptr;
};

// One game's rows, in the order written.
struct GameCommandTable {
    const char* game = "";
    const GameCommand* rows = nullptr;
    std::size_t count = 0;
    const GameCommand* begin() const { return rows; }
    const GameCommand* end() const { return rows + count; }
};

namespace gamecmd {

// A handler of the parsed message.
template <class Msg, void (CGameLogic::*Handler)(const Msg&)>
bool parsed(CGameLogic& logic, const std::string& body) {
    Msg msg;
    if (!platmsg::parseMessage(msg, body)) return false;
    (logic.*Handler)(msg);
    return true;
}

// A handler that keeps the parsed message with the body as it came (a result the scene plays later
// from its own queue, without parsing it again).
template <class Msg, void (CGameLogic::*Handler)(std::shared_ptr<const Msg>, const std::string&)>
bool parsedKept(CGameLogic& logic, const std::string& body) {
    auto msg = std::make_shared<Msg>();
    if (!platmsg::parseMessage(*msg, body)) return false;
    (logic.*Handler)(std::move(msg), body);
    return true;
}

// A command without a body.
template <void (CGameLogic::*Handler)()>
bool bare(CGameLogic& logic, const std::string&) {
    (logic.*Handler)();
    return true;
}

}  // namespace gamecmd

// Rows, written inside the game logic's table functions (the handlers are its own).
#define GAME_COMMAND(id, Type, handler) GameCommand{id, #Type, &gamecmd::parsed<Type, &CGameLogic::handler>}
#define GAME_COMMAND_KEPT(id, Type, handler) \
    GameCommand{id, #Type, &gamecmd::parsedKept<Type, &CGameLogic::handler>}
#define GAME_COMMAND_BARE(id, handler) GameCommand{id, "", &gamecmd::bare<&CGameLogic::handler>}
#define GAME_COMMAND_TABLE(name, rows) GameCommandTable{name, rows, sizeof(rows) / sizeof(rows[0])}
