#include "tools/devserver/GameTable.h"

#include "Table.pb.h"
#include "tools/devserver/BullTable.h"
#include "tools/devserver/HundredTable.h"

namespace devserver {

std::unique_ptr<GameTable> makeTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out,
                                     unsigned seed) {
    if (room.playType == 3) return std::make_unique<HundredTable>(room, tableId, scenario, out, seed);
    return std::make_unique<BullTable>(room, tableId, scenario, out, seed);
}

void fillTableEntry(tutorial::Ans_Pro_OnEnterTable& enter, const Room& room, int tableId, int gameId) {
    enter.set_gameid(gameId);
    enter.set_senceid(room.sceneId);
    enter.set_roomid(room.sceneId);
    enter.set_tableid(tableId);
    enter.set_tablename(std::string(room.name) + " - table " + std::to_string(tableId));
    enter.set_tabletype(room.sceneId);
}

}  // namespace devserver
