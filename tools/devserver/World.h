// The dev server's fixed world: its one game server, the rooms it keeps tables for and the
// player's starting record. Both the game server (table lists, tables, settlement) and the web
// server (the downloaded configuration, the recommendation) read it. Constant data; any thread.
#pragma once

#include <string>
#include <vector>

namespace devserver {

constexpr int kServerId = 1;
constexpr int kTablesPerRoom = 3;
constexpr int kSeatsPerTable = 6;

struct Room {
    int sceneId;        // the room's scene id (region senceid, room scenetype)
    int playType;       // 1 snatch-the-banker, 2 world-war
    const char* name;
    const char* desc;
    int goldLower;      // coin lower bound
    int goldUpper;      // coin upper bound, -1 none
    int base;           // the base bet ("skin")
    int ticket;         // the fee of a hand
    int multiUser;      // the room's seats per table
};

const std::vector<Room>& rooms();
// The room with that scene id, or null.
const Room* findRoom(int sceneId);

}  // namespace devserver
