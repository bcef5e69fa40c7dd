// The one room chooser: which configured room a player's coins admit, for each kind of bound the hall
// and the tables apply, and the first room of a region type that admits them in a given order.
//
// The kinds differ on purpose and are data here, not copies of a loop:
//   Tap         a tap on a room or on a play type with one room: the lower bound only;
//   QuickStart  quick start: lower <= coins < upper, upper -1 none;
//   MoveUp      the hall's move up after too many coins: lower <= coins <= upper, any negative upper none;
//   Kick        the hall's kick notices and its automatic entry: lower <= coins <= upper, upper -1 none;
//   HigherRoom  a table's "higher room" after a removal (the move-up dialog, continue after a kick):
//               the same bounds as Kick.
// Where no room admits the coins, the hall falls back on the first room of the play type as it is
// (the kick's top-up offers its goods, the automatic entry enters it): ofRegionType's first room in
// file order, with no bound.
// Functions of the rooms passed in (regionTypeOf reads the process's configuration: engine thread).
// A room whose region is unknown (the region type function gives -1) belongs to no region type and is
// never chosen.
#pragma once

#include <functional>
#include <vector>

#include "Core/GameConfig.h"

enum class RoomBound { Tap, QuickStart, MoveUp, Kick, HigherRoom };
enum class RoomOrder { FirstToLast, LastToFirst };

namespace rooms {

// Whether the room's bounds admit the coins under the kind of bound.
bool admits(const TableConfig& room, int coins, RoomBound bound);

// A room's region type from its scene id (-1: no region).
using RegionTypeOf = std::function<int(int sceneId)>;
// The region type of a scene id in the process's configuration (-1 without one or without a region).
int regionTypeOf(int sceneId);

// The rooms of region type `regionType`, in the configuration's order or the reverse.
std::vector<const TableConfig*> ofRegionType(const std::vector<TableConfig>& rooms, const RegionTypeOf& typeOf,
                                             int regionType, RoomOrder order);

// The rooms of the regions of type `regionType`, in the regions' order or the reverse (as the hall
// lists them: a region names its room by scene id; `roomOf` finds it, null for none).
std::vector<const TableConfig*> byRegions(const std::vector<RegionInfo>& regions,
                                          const std::function<const TableConfig*(int sceneId)>& roomOf,
                                          int regionType, RoomOrder order);
// The same over the process's configuration (empty without one).
std::vector<const TableConfig*> byRegions(int regionType, RoomOrder order);

// The first of `candidates` that admits the coins; null when none does.
const TableConfig* first(const std::vector<const TableConfig*>& candidates, int coins, RoomBound bound);

// The scene id of the first room of region type `regionType` (in `order`) that admits the coins;
// -1 when none does, when there are no rooms or when the type is negative.
int choose(const std::vector<TableConfig>& rooms, const RegionTypeOf& typeOf, int regionType, int coins,
           RoomBound bound, RoomOrder order);

}  // namespace rooms
