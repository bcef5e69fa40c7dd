// What the bullfight widget tests share: the table-widget harness with three rooms (scene 1 a
// bound of 1,000 coins with goods 1 to offer, scene 2 no bound, scene 3 goods the channel does not
// sell; ticket 100 and base bet 100 in each), the game requests the table recorded, decoded, and a
// time-out target for the clock. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "tests/support/TableWidgetHarness.h"

namespace bulltest {

class BullWidgetTest : public tablewidgettest::TableWidgetTest {
protected:
    std::string serverConfig() override;
    // The game commands the table sent, in order.
    std::vector<int> sentCommands() const;
    // The int32 fields of the last request with that command, in wire order (repeated fields
    // included); empty when none was sent.
    std::vector<int> lastFields(int gameCmd) const;
    // Seats the local player on `seat` (and nobody else), so that the screen seats follow it.
    void seatOwn(int seat, int coins = 5000);
};

// Counts the clock's calls.
class CountingTarget : public engine::RefCounted {
public:
    void fire(engine::RefCounted*) { ++calls; }
    int calls = 0;
};

}  // namespace bulltest
