/*
 * Drives the engine from a test by forwarding to the director, the touch dispatcher and the
 * automation helpers. A test calls reset() first, which marks the engine thread and empties the
 * shared singletons, then alternates input with steps of virtual time. Time moves through the
 * director, while finishActions works on a node's actions directly and leaves the clock alone.
 */
#include "engine/test/TestHooks.h"

#include <cstdlib>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Automation.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SceneDump.h"
#include "engine/textures/PictureManifest.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace test {

void reset() {
    markEngineThread();
    // The project's resources, unless the environment names others.
    const char* source = std::getenv("HALL_SOURCE_DIR");
    // An empty HALL_SOURCE_DIR counts as unset, whereas HALL_RESOURCE_ROOT blocks this even when
    // it is empty.
    if (source && *source && !std::getenv("HALL_RESOURCE_ROOT"))
        FileUtils::instance().setResourceRoot(std::string(source) + "/resources");
    useVirtualClock();
    Director::instance()->resetForTest();
    // Tasks already queued run before the held loads are let go, and a second run below picks up
    // whatever those loads post. The caches are emptied after that, so late results don't stay in
    // them.
    runPostedTasks();
    TextureCache::instance().setHoldLoads(false);
    TextureCache::instance().releaseLoads(-1);
    runPostedTasks();
    TextureCache::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    // This only marks the manifest as stale; the file is read at the next look-up, under the root
    // chosen above.
    PictureManifest::instance().reload();
    AutoreleasePool::drain();
    // Cleared last so that lines logged by the reset itself don't reach the test.
    clearLog();
}

void stepMicros(long long micros) { Director::instance()->stepMicros(micros); }

void step(float dt) { Director::instance()->step(dt); }

void advance(float seconds) {
    // Widening to double before scaling keeps the microseconds precise, and 0.5 rounds to the
    // nearest. For 0.5 s the total is 500000: 29 steps of 16667 make 483343, and a last step of
    // 16657 completes it. Zero or negative seconds run no step.
    long long total = static_cast<long long>(static_cast<double>(seconds) * 1e6 + 0.5);
    const long long frame = 16667;
    while (total > 0) {
        long long dt = total < frame ? total : frame;
        stepMicros(dt);
        total -= dt;
    }
}

bool touchDown(int id, const Point& world) { return Director::instance()->touchDispatcher().touchBegan(id, world); }
bool touchMove(int id, const Point& world) { return Director::instance()->touchDispatcher().touchMoved(id, world); }
bool touchUp(int id, const Point& world) { return Director::instance()->touchDispatcher().touchEnded(id, world); }
bool touchCancel(int id, const Point& world) {
    return Director::instance()->touchDispatcher().touchCancelled(id, world);
}
bool tap(const Point& world) { return automation::tapAt(world); }
bool tapNode(Node* node) { return automation::tapNode(node); }
void pressBack() { automation::pressBack(); }

Node* find(Node* root, const std::string& nameOrPath) { return findNode(root, nameOrPath); }
std::string dump() { return automation::dumpRunningScene(); }

void finishActions(Node* node) {
    if (!node) return;
    ActionManager& m = Director::instance()->actionManager();
    // A finishing action may drop the last other reference to the node, which is still used in the
    // next round.
    RefPtr<Node> keep(node);
    // Ending one action can start another on the same node, so the list is fetched again each
    // round. The limit of 64 stops a chain that keeps restarting itself.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<Action*> actions = m.actionsOf(node);
        if (actions.empty()) return;
        for (Action* a : actions) {
            RefPtr<Action> hold(a);
            // An endless action has no end to advance to, so it is removed instead.
            if (a->durationMicros() == Action::kForever) {
                m.removeAction(a);
                continue;
            }
            // Advances by what remains plus the tolerance: an action of 1000000 with 400000
            // elapsed gets 600000 and the tolerance. A result of zero or more means it finished
            // and can be removed; a negative one leaves it for the next round.
            int64_t left = a->advance(a->durationMicros() - a->elapsedMicros() + Action::kToleranceMicros);
            if (left >= 0) m.removeAction(a);
        }
    }
}

void activate(MenuItem* item) {
    if (item) item->activate();
}

}  // namespace test
}  // namespace engine
