// SceneControl: the scene registry and the one way to switch scenes.
//
// Each scene id (0 start, 2 hall, 3 rankings, 4 profile, 5 shop, 100-102 the tables) is registered
// with its ScenePreload: the pictures to have in the texture cache before it is shown and the factory
// of its root layer. changeScene accepts a change (a change to the current scene is ignored), makes
// it the current scene and the last of the history at once, and lets the scene's LoadImages preload
// its pictures; only then does switchScene ask the director to run, replace (with a transition of
// 0.3 s), push or pop, and only if no later change was accepted meanwhile.
// A throttled change within 500 ms of the last accepted change is refused for now, not lost: the
// latest refused change is kept and made on the first frame after the window ends, unless another
// change is accepted first (it then stands) or the kept one names the scene that is current by then.
// So a log-in that ends just after the start scene appears still reaches the hall, and a connection
// lost just after the hall appears still returns to the start scene.
// popScene goes back to the previous scene of the history; a pop within 400 ms of the last one, or
// one whose change the 500 ms throttle would refuse, is ignored and leaves the history as it was.
// One process-wide instance, never deleted. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Core/ISceneAdapter.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LoadImages;
class DeferredSceneChange;

// A scene's pictures and the factory of its root layer (null when it cannot be built).
struct ScenePreload {
    std::vector<std::string> pictures;
    std::function<engine::Node*()> factory;
};

class SceneControl : public ISceneAdapter {
public:
    static SceneControl* instance();

    void registScene(int id, const ScenePreload& preload);
    void changeScene(SceneChange change, bool throttled);
    void popScene(SceneType type, SceneAction action);
    void switchScene(SceneChange change) override;

    void runScene(int id);
    void replaceScene(int id, SceneAction action);
    void pushScene(int id);
    void popScene();
    void replaceScene(engine::Scene* scene, SceneAction action);
    engine::Scene* getScene(int id);
    engine::Scene* getTransition(engine::Scene* scene, SceneAction n);

    void addLayerToStore(int id);
    void delLayerFromStore(int id);
    void delLastLayerFromStore();

    int currentScene() const { return m_currentScene; }
    const std::list<int>& history() const { return m_scenceStores; }
    bool isRegistered(int id) const { return m_registry.count(id) != 0; }
    // The refused throttled change still waiting for the window to end, if any.
    bool hasDeferredChange() const { return m_hasDeferred; }
    const SceneChange& deferredChange() const { return m_deferred; }
    // Makes the kept change now (through changeScene, throttled); called when the window ends.
    void makeDeferredChange();

    // Tests: forget the history, the current scene, the kept change and both throttle times
    // (registrations stay).
    void resetForTest();

private:
    SceneControl() = default;
    ~SceneControl() = delete;

    std::map<int, ScenePreload> m_registry;
    std::list<int> m_scenceStores;
    float m_duration = 0.3f;
    int m_currentScene = -1;
    std::map<int, LoadImages*> m_preloaders;
    int64_t m_preTime = 0;
    int64_t m_lastChangeTime = 0;
    SceneChange m_deferred;
    bool m_hasDeferred = false;
    DeferredSceneChange* m_pDeferredTimer = nullptr;  // created on first use, never released
};
