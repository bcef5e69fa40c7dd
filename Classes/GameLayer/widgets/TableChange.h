// The table scenes' part of a change of table (also the move to another room after a kick) and of a
// leave. The game logic holds the sequence and its one flag: CGameLogic::changeTable empties its
// lists and queues, marks the change under way, asks the scene (GameInter::onTableChange) to stop
// what the old table set going and to reset its widgets, once, and sends the request; while the
// change is under way the old table's messages and its removal of the player are dropped; the new
// table entered (hall event 106, or the player seen at it) ends the change, the scene is reset for
// the new table (InitGameLayer, initData) and only then do the new table's messages flow. A leave
// ends a change the server never made, so the player's removal that follows reaches the scene.
//
// Engine thread only.
#pragma once

#include <initializer_list>

#include "engine/base/Callbacks.h"

class CGameLogic;

namespace engine {
class Node;
}  // namespace engine

namespace tablechange {

// Stops the steps the old table set going on the scene: each of the scene's hand timers (`timers`:
// a result's steps, the ready phase, a held notice; what they are is the table's own) and every
// action the scene runs on itself (a table scene runs only a hand's steps on itself). The clocks and
// sequences of its widgets are the scene's own reset.
void stopHandSteps(engine::Node* scene, std::initializer_list<engine::TimerFn> timers);

// Whether a change of table is under way (false without a game logic).
bool underWay(const CGameLogic* logic);

// Hall event 106 at a table scene: the table was entered; a change under way ends there.
void tableEntered(CGameLogic* logic);

}  // namespace tablechange
