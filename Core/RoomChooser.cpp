/*
 * Filters the configured rooms by region type, puts them in the wanted order and picks the first
 * whose bounds admit the coins. choose chains the steps: ofRegionType builds the candidate list,
 * first walks it, and admits decides on each room. byRegions builds a candidate list from the
 * regions instead, for callers that pass it to first themselves.
 */
#include "Core/RoomChooser.h"

namespace rooms {

bool admits(const TableConfig& room, int coins, RoomBound bound) {
    // The lower bound is inclusive and holds for every kind; the kinds differ only in the upper
    // bound. For a room of 1000 to 5000, 5000 coins fail QuickStart but pass MoveUp, Kick and
    // HigherRoom, and 5001 pass only Tap.
    if (coins < room.goldlower) return false;
    switch (bound) {
        case RoomBound::Tap:
            return true;
        case RoomBound::QuickStart:
            return room.goldup == -1 || coins < room.goldup;
        case RoomBound::MoveUp:
            // Any negative upper bound means no limit here, while the other kinds that check it
            // accept only -1 as no limit.
            return room.goldup < 0 || coins <= room.goldup;
        case RoomBound::Kick:
        case RoomBound::HigherRoom:
            return room.goldup == -1 || coins <= room.goldup;
    }
    return false;
}

int regionTypeOf(int sceneId) {
    RegionInfo* region = g_pGameConfig ? g_pGameConfig->getRegionInfo(sceneId) : nullptr;
    return region ? region->sencetype : -1;
}

std::vector<const TableConfig*> ofRegionType(const std::vector<TableConfig>& rooms, const RegionTypeOf& typeOf,
                                             int regionType, RoomOrder order) {
    std::vector<const TableConfig*> out;
    // typeOf gives -1 for a room without a region, so a regionType of -1 would otherwise match
    // exactly those rooms.
    if (regionType < 0) return out;
    for (const TableConfig& room : rooms)
        if (typeOf(room.scenetype) == regionType) out.push_back(&room);
    if (order == RoomOrder::LastToFirst) return {out.rbegin(), out.rend()};
    return out;
}

std::vector<const TableConfig*> byRegions(const std::vector<RegionInfo>& regions,
                                          const std::function<const TableConfig*(int sceneId)>& roomOf,
                                          int regionType, RoomOrder order) {
    std::vector<const TableConfig*> out;
    for (const RegionInfo& region : regions)
        if (region.sencetype == regionType)
            if (const TableConfig* room = roomOf(region.senceid)) out.push_back(room);
    if (order == RoomOrder::LastToFirst) return {out.rbegin(), out.rend()};
    return out;
}

std::vector<const TableConfig*> byRegions(int regionType, RoomOrder order) {
    if (!g_pGameConfig) return {};
    return byRegions(g_pGameConfig->getRegionInfos(), [](int scene) { return g_pGameConfig->getTableConfig(scene); },
                     regionType, order);
}

const TableConfig* first(const std::vector<const TableConfig*>& candidates, int coins, RoomBound bound) {
    for (const TableConfig* room : candidates)
        if (room && admits(*room, coins, bound)) return room;
    return nullptr;
}

int choose(const std::vector<TableConfig>& rooms, const RegionTypeOf& typeOf, int regionType, int coins,
           RoomBound bound, RoomOrder order) {
    // With admitting rooms A, B, C in file order, FirstToLast gives A and LastToFirst gives C.
    const TableConfig* room = first(ofRegionType(rooms, typeOf, regionType, order), coins, bound);
    return room ? room->scenetype : -1;
}

}  // namespace rooms
