/*
 * Carries a scene change from request to display in two stages. changeScene applies the throttle,
 * records the scene as current and last in the history, and starts its LoadImages; when the
 * pictures have reported, that preloader calls back switchScene, which builds the scene and passes
 * it to the director. m_currentScene ties the stages together: a callback for any other id is
 * stale and dropped. A refused change waits in a single slot until DeferredSceneChange's timer
 * sends it through changeScene again.
 */
#include "Core/SceneControl.h"

#include <algorithm>

#include "Core/LoadImages.h"
#include "Core/util/Utils.h"
#include "engine/base/Callbacks.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

// The timer target that makes the kept change when the throttle window ends (a scheduler target must
// be reference counted; the registry is not).
class DeferredSceneChange : public engine::RefCounted {
public:
    void onWindowEnd(float) { SceneControl::instance()->makeDeferredChange(); }
};

namespace {

// |a - b| on the low 32 bits, as the millisecond throttles compare their times.
int64_t lowDistance(int64_t a, int64_t b) {
    // Unsigned subtraction wraps, so the distance stays right across an overflow of the low half:
    // 5 minus 0xFFFFFFFE gives 7.
    const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    // Widened before the negation, because the lowest 32-bit value has no positive counterpart in
    // 32 bits.
    return diff < 0 ? -static_cast<int64_t>(diff) : diff;
}

constexpr int64_t kChangeThrottleMillis = 500;
constexpr int64_t kPopThrottleMillis = 400;

}  // namespace

SceneControl* SceneControl::instance() {
    static SceneControl* const control = new SceneControl();
    return control;
}

void SceneControl::registScene(int id, const ScenePreload& preload) {
    m_registry[id] = preload;
}

void SceneControl::changeScene(SceneChange change, bool throttled) {
    engine::log("%s enter layerid:%d", "changeScene", change.sceneId);
    // The history test matters after a pop has emptied it: m_currentScene still names the old
    // scene then, and a change to that scene must be let through.
    if (!m_scenceStores.empty() && change.sceneId == m_currentScene) return;
    const int64_t now = getCurrentTime();
    const int64_t sinceLast = lowDistance(now, m_lastChangeTime);
    if (throttled && sinceLast <= kChangeThrottleMillis) {
        // Refused for now: kept (in place of an earlier refused one) until the window ends.
        m_deferred = change;
        m_hasDeferred = true;
        if (!m_pDeferredTimer) m_pDeferredTimer = new DeferredSceneChange();
        // The window includes its last millisecond, so the wait runs to 501: a change refused at
        // 200 ms waits 301 ms, passed to the scheduler as 0.301 s.
        const int64_t waitMillis = kChangeThrottleMillis + 1 - sinceLast;
        engine::Director::instance()->scheduler().scheduleOnce(
            m_pDeferredTimer, ENGINE_TIMER(DeferredSceneChange::onWindowEnd), waitMillis / 1000.0f);
        engine::log("changeScene layerid:%d waits %lld ms for the scene throttle", change.sceneId,
                    static_cast<long long>(waitMillis));
        return;
    }
    // Only accepted changes move this time; refused ones leave it alone, so repeated requests
    // cannot prolong the window.
    m_lastChangeTime = now;
    // A change accepted before the window ended replaces the one kept.
    m_hasDeferred = false;
    auto registered = m_registry.find(change.sceneId);
    // An unregistered id stops here, with the current scene and the history unchanged.
    if (registered == m_registry.end()) return;
    // Must come before onLoadImg: a scene without pictures calls switchScene from inside that
    // call, and switchScene rejects any id that is not current.
    m_currentScene = change.sceneId;
    addLayerToStore(change.sceneId);
    // The look-up inserts a null pointer for a new id, and the reference lets the block below fill
    // that entry. Each scene id keeps its one preloader for later visits.
    LoadImages*& preloader = m_preloaders[change.sceneId];
    if (!preloader) {
        preloader = new LoadImages();
        preloader->registAdapter(this);
    }
    // A copy, so the list stays intact if registScene replaces the entry while the call below
    // runs.
    const std::vector<std::string> pictures = registered->second.pictures;
    preloader->onLoadImg(change, pictures);
}

void SceneControl::makeDeferredChange() {
    // The timer can fire after another change has been accepted, which clears the flag; nothing is
    // left to do then.
    if (!m_hasDeferred) return;
    const SceneChange change = m_deferred;
    // Cleared before the call, because changeScene may set it again; clearing it afterwards would
    // lose a change that was kept anew.
    m_hasDeferred = false;
    // A change to the scene that is current by now is ignored by changeScene; one still inside the
    // window (the timer came a frame early) is kept again.
    changeScene(change, true);
}

void SceneControl::popScene(SceneType type, SceneAction action) {
    const int64_t now = getCurrentTime();
    if (lowDistance(now, m_preTime) <= kPopThrottleMillis) {
        engine::log("curTime-m_preTime <= 400 curTime:%lld, preTime:%lld", static_cast<long long>(now),
                    static_cast<long long>(m_preTime));
        return;
    }
    // The change this pop asks for would be dropped by the change throttle: ignore the pop whole, so
    // the history keeps the scene a later back can still return from.
    if (lowDistance(now, m_lastChangeTime) <= kChangeThrottleMillis) {
        engine::log("popScene ignored: a scene change was accepted %lld ms ago",
                    static_cast<long long>(lowDistance(now, m_lastChangeTime)));
        return;
    }
    // Set only once both checks have passed, so ignored pops do not extend the 400 ms window.
    m_preTime = now;
    // With the history 0, 2, 5 this drops 5 and the change below goes to 2. With a single entry
    // the history becomes empty and the shown scene stays.
    delLastLayerFromStore();
    if (m_scenceStores.empty()) {
        engine::log("m_scenceStores.size() <= 0");
        return;
    }
    SceneChange change;
    change.type = type;
    change.sceneId = m_scenceStores.back();
    change.action = action;
    changeScene(change, true);
}

void SceneControl::switchScene(SceneChange change) {
    engine::log("%s enter layerid:%d", "switchScene", change.sceneId);
    // Another change was accepted while the pictures were loading; that change's own preloader
    // will make the switch.
    if (change.sceneId != m_currentScene) {
        engine::log("push scene error : the pLayer is null");
        return;
    }
    switch (change.type) {
        case SCENE_RUN:
            runScene(change.sceneId);
            break;
        case SCENE_REPLACE:
            replaceScene(change.sceneId, change.action);
            break;
        case SCENE_PUSH:
            pushScene(change.sceneId);
            break;
        case SCENE_POP:
            popScene();
            break;
        default:
            break;
    }
}

void SceneControl::runScene(int id) {
    // After changeScene the id is already last, so this changes nothing; it matters when the
    // method is called directly.
    addLayerToStore(id);
    engine::Scene* scene = getScene(id);
    if (!scene) return;
    engine::Director::instance()->runWithScene(scene);
}

void SceneControl::replaceScene(int id, SceneAction action) {
    addLayerToStore(id);
    replaceScene(getScene(id), action);
}

void SceneControl::pushScene(int id) {
    addLayerToStore(id);
    engine::Scene* scene = getScene(id);
    if (!scene) return;
    engine::Director::instance()->pushScene(scene);
}

// Acts on the history and the director's stack at once, without the time checks and the preloading
// of the overload with arguments.
void SceneControl::popScene() {
    if (!m_scenceStores.empty()) m_scenceStores.pop_back();
    engine::Director::instance()->popScene();
}

void SceneControl::replaceScene(engine::Scene* scene, SceneAction action) {
    engine::log("%s enter", "replaceScene");
    if (!scene) {
        engine::log("replace scene error : the pScene is null");
        return;
    }
    engine::Scene* shown = getTransition(scene, action);
    if (!shown) return;
    engine::Director::instance()->replaceScene(shown);
}

// Calls the factory for a new root layer each time and wraps it in a new scene. Gives null when
// the id has no factory, the factory fails or the id is not the current scene; the callers then
// leave the director's scene as it is.
engine::Scene* SceneControl::getScene(int id) {
    auto registered = m_registry.find(id);
    engine::Node* layer = nullptr;
    if (registered != m_registry.end() && registered->second.factory) layer = registered->second.factory();
    if (!layer || id != m_currentScene) {
        engine::log("push scene error : the pLayer is null");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    engine::log("%s enter layer:%d  currentlayer:%d", "getScene", id, m_currentScene);
    return scene;
}

engine::Scene* SceneControl::getTransition(engine::Scene* scene, SceneAction n) {
    if (!scene) {
        engine::log("get transition error : the pScene is null");
        return nullptr;
    }
    // An action outside the range, such as the default 0, shows the scene directly without a
    // transition.
    if (n < engine::TransitionScene::kFirstKind || n > engine::TransitionScene::kLastKind) return scene;
    return engine::TransitionScene::create(n, m_duration, scene);
}

void SceneControl::addLayerToStore(int id) {
    // Removing first keeps each id in the history once, in order of last visit: adding 2 to 0, 2,
    // 5 gives 0, 5, 2. A later back therefore cannot meet the same scene twice.
    m_scenceStores.remove(id);
    m_scenceStores.push_back(id);
}

void SceneControl::delLayerFromStore(int id) {
    m_scenceStores.remove(id);
}

void SceneControl::delLastLayerFromStore() {
    if (m_scenceStores.empty()) return;
    // Removal is by value, which takes out just the last entry because addLayerToStore keeps the
    // ids unique.
    m_scenceStores.remove(m_scenceStores.back());
}

void SceneControl::resetForTest() {
    m_scenceStores.clear();
    m_currentScene = -1;
    m_preTime = 0;
    m_lastChangeTime = 0;
    // A timer that is still scheduled finds the flag clear and does nothing. The preloaders and
    // the timer object are kept for reuse.
    m_hasDeferred = false;
    m_deferred = SceneChange();
}
