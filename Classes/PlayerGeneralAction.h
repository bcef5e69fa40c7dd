// A player event at the table, queued by the game logic and delivered one a frame: 1 entered,
// 2 updated, 3 left, 6 sat down, 7 stood up. Codes 6 and 7 are also what a table scene receives
// through GameInter::onPlayerState. A plain value type; engine thread.
#pragma once

#include "Core/game/HallRecords.h"

struct PlayerGeneralAction {
    enum { kEntered = 1, kUpdated = 2, kLeft = 3, kSatDown = 6, kStoodUp = 7 };

    int action = 0;
    PlayerInfo player;
};
