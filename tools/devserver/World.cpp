#include "tools/devserver/World.h"

namespace devserver {

const std::vector<Room>& rooms() {
    // Regions are listed in this order, so each play type is one run of rooms.
    static const std::vector<Room> kRooms = {
        {1, 1, "Snatch: beginners", "Snatch-the-banker, base 100", 1000, 200000, 100, 10, 6, 1, 20, 12},
        {2, 1, "Snatch: experts", "Snatch-the-banker, base 1000", 100000, -1, 1000, 100, 6, -1, 10, 0},
        {3, 2, "World war: beginners", "World war, base 100", 1000, 200000, 100, 10, 6, -1, 20, 20},
        {4, 2, "World war: experts", "World war, base 1000", 100000, -1, 1000, 100, 6, 1, 10, 3},
        {5, 3, "Hundred: open hall", "Hundred-player bullfight, bets from 100", 5000, 2000000, 100, 0, 100, 1,
         30, 30},
        {6, 3, "Hundred: high stakes", "Hundred-player bullfight, bets from 10000", 500000, -1, 10000, 0, 100, -1,
         5, 0},
        {7, 4, "Athletics: beginners", "Athletics bullfight, blind 100", 2000, 300000, 100, 20, 6, -1, 20, 9},
        {8, 4, "Athletics: experts", "Athletics bullfight, blind 2000", 200000, -1, 2000, 200, 6, 1, 10, 1},
    };
    return kRooms;
}

const Room* findRoom(int sceneId) {
    for (const Room& r : rooms())
        if (r.sceneId == sceneId) return &r;
    return nullptr;
}

}  // namespace devserver
