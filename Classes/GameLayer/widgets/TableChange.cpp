/*
 * Halts a scene's timers and actions at a change of table and relays the change's state to and
 * from the game logic. With a null scene or logic the calls do nothing.
 */
#include "Classes/GameLayer/widgets/TableChange.h"

#include "Classes/CGameLogic.h"
#include "engine/scene/Node.h"

namespace tablechange {

void stopHandSteps(engine::Node* scene, std::initializer_list<engine::TimerFn> timers) {
    if (!scene) return;
    for (const engine::TimerFn& timer : timers) scene->unschedule(timer);
    scene->stopAllActions();
}

bool underWay(const CGameLogic* logic) {
    return logic && logic->isChangingTable();
}

void tableEntered(CGameLogic* logic) {
    if (logic) logic->onNewTableEntered();
}

}  // namespace tablechange
