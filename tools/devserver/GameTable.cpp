#include "tools/devserver/GameTable.h"

#include "tools/devserver/BullTable.h"

namespace devserver {

std::unique_ptr<GameTable> makeTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out,
                                     unsigned seed) {
    return std::make_unique<BullTable>(room, tableId, scenario, out, seed);
}

}  // namespace devserver
