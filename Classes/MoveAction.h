// One entry of a table scene's own action queue, handed over by the game logic.
//
// Type 1 carries a hand result exactly as it arrived (the serialized result message of the table);
// the scene parses it when it plays it. Type 2 says that the local player was removed from the table
// and carries no data. Type 3 says that a hand the table was found in (entered while it ran, its start
// never seen) has ended: its result is not shown, and the scene goes on to what follows a hand; no
// data. A plain value type; engine thread.
#pragma once

#include <string>

struct MoveAction {
    enum { kResult = 1, kRemoved = 2, kHandOver = 3 };

    int actionType = 0;
    std::string data;
};
