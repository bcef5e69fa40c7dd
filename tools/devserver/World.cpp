#include "tools/devserver/World.h"

namespace devserver {

const std::vector<Room>& rooms() {
    static const std::vector<Room> kRooms = {
        {1001, 1, "Snatch: beginners", "Snatch-the-banker, base 100", 1000, 200000, 100, 10, 6},
        {1002, 1, "Snatch: experts", "Snatch-the-banker, base 1000", 100000, -1, 1000, 100, 6},
        {1101, 2, "World war: beginners", "World war, base 100", 1000, 200000, 100, 10, 6},
        {1102, 2, "World war: experts", "World war, base 1000", 100000, -1, 1000, 100, 6},
    };
    return kRooms;
}

const Room* findRoom(int sceneId) {
    for (const Room& r : rooms())
        if (r.sceneId == sceneId) return &r;
    return nullptr;
}

}  // namespace devserver
