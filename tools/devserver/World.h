// The dev server's fixed world: its one game server, the rooms it keeps tables for and the
// player's starting record. Both the game server (table lists, tables, settlement, the hall's
// start-up replies) and the web server (the downloaded configuration, the recommendation) read it.
// Constant data; any thread.
//
// The rooms cover every table kind the hall lists, two rooms each, the second without an upper coin
// bound: play types 1 and 2 are bullfight rooms (the client's scene 100), 3 hundred-player (101) and
// 4 athletics (102). Room 1 is the room the hall's offers start from before any room was played (its
// saved "last room" defaults to 1). Only the bullfight rooms deal hands; the others seat the player.
#pragma once

#include <string>
#include <vector>

namespace devserver {

constexpr int kServerId = 1;
constexpr int kTablesPerRoom = 3;
constexpr int kSeatsPerTable = 6;

struct Room {
    int sceneId;        // the room's scene id (region senceid, room scenetype)
    int playType;       // 1 snatch-the-banker, 2 world war, 3 hundred-player, 4 athletics
    const char* name;
    const char* desc;
    int goldLower;      // coin lower bound
    int goldUpper;      // coin upper bound, -1 none
    int base;           // the base bet ("skin")
    int ticket;         // the fee of a hand
    int multiUser;      // the room's players per table
    int flag;           // the room's corner mark, -1 none
    int prizesPerHour;  // prizes handed out each hour
    int prizesLeft;     // prizes left this hour (0: the room counts down to the next hour)
};

const std::vector<Room>& rooms();
// The room with that scene id, or null.
const Room* findRoom(int sceneId);
// Whether the dev server deals hands in the room (the bullfight kinds).
inline bool dealsHands(const Room& room) { return room.playType == 1 || room.playType == 2; }

}  // namespace devserver
