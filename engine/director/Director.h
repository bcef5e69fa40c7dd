// The director: the scene stack, the frame step, and the owner of the scheduler, the action manager
// and the input dispatchers.
//
// One process-wide instance, created on first use (also from static initialisers) and never
// destroyed. The frame step `step(dt)` advances the clock by dt and then, in this order: (1) runs the
// hand-off queue, (2) per-frame updates, (3) interval timers, (4) actions, (5) the pending scene
// changes (and the running transition), (6) drains the autorelease pool. After stopAnimation a step
// only advances the clock, until startAnimation.
//
// Scene changes (run, replace, push, pop) asked at any time are applied at step (5) of the next (or
// current) frame, in the order asked. A null scene, or popping the last scene, logs and does nothing.
// A transition (kinds 1-26, see TransitionScene) gives the incoming scene onEnter at once; after its
// duration the outgoing scene gets onExit and is released (or, for a push, kept under it). No touches
// are dispatched meanwhile, and a new change first finishes the running transition. Push takes the
// covered scene off stage (its timers and actions pause); pop brings it back with onEnter.
// Engine thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"

namespace engine {

class ActionManager;
class BackKeyDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

class Director {
public:
    static Director* instance();
    // The instance if it was created, else null (destructors use it so as not to create one).
    static Director* existing();

    // --- view
    View* view() const { return m_view.get(); }
    void setView(View* view);
    // The design size (960 x 576 by default, also before a view is set).
    Size winSize() const;
    // Screen pixels of the view (top-left origin) to world coordinates; identity without a view.
    Point toWorld(const Point& pixels) const;
    Point toPixels(const Point& world) const;

    // --- frame loop
    void setAnimationInterval(double seconds);
    double animationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void step(float dt);
    void stepMicros(int64_t dtMicros);
    // Frames stepped with animation on.
    uint64_t frameCount() const { return m_frames; }
    bool isInFrame() const { return m_inFrame; }

    // --- scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // With one of the transitions 1-26 (any other value: none) lasting `duration` seconds.
    void replaceScene(Scene* scene, int transition, float duration = 0.3f);
    void pushScene(Scene* scene);
    void popScene();
    // The scene on top of the stack (the incoming one during a transition); null before the first.
    Scene* runningScene() const;
    size_t sceneStackSize() const { return m_stack.size(); }
    bool isTransitioning() const { return m_transition.active; }
    bool hasPendingSceneChange() const { return !m_pending.empty(); }

    // What happened to the scene stack, for tests and the demo.
    struct SceneEvent {
        std::string op;  // "run", "replace", "push", "pop", "enter", "exit", "release"
        std::string scene;  // the scene's name, or its kind when it has none
        int transition;
        float duration;
        uint64_t frame;
    };
    const std::vector<SceneEvent>& sceneLog() const { return m_sceneLog; }
    void clearSceneLog() { m_sceneLog.clear(); }

    Scheduler& scheduler() { return *m_scheduler; }
    ActionManager& actionManager() { return *m_actions; }
    TouchDispatcher& touchDispatcher() { return *m_touch; }
    BackKeyDispatcher& backKeyDispatcher() { return *m_backKey; }

    // Tests: drop every scene, timer, action and receiver and restart the frame counters.
    void resetForTest();

private:
    Director();
    ~Director() = delete;

    struct Change {
        enum Op { Run, Replace, Push, Pop } op;
        RefPtr<Scene> scene;
        int transition;
        float duration;
    };
    void request(Change change);
    void applyPending();
    void apply(Change& change);
    void tickTransition(int64_t dtMicros);
    void finishTransition();
    void note(const char* op, Scene* scene, int transition = 0, float duration = 0.0f);

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<TouchDispatcher> m_touch;
    std::unique_ptr<BackKeyDispatcher> m_backKey;
    RefPtr<View> m_view;
    std::vector<RefPtr<Scene>> m_stack;
    std::vector<Change> m_pending;
    struct {
        bool active = false;
        bool releaseOutgoing = true;
        RefPtr<Scene> outgoing;
        int kind = 0;
        int64_t duration = 0;
        int64_t elapsed = 0;
    } m_transition;
    std::vector<SceneEvent> m_sceneLog;
    double m_interval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_inFrame = false;
    uint64_t m_frames = 0;
};

}  // namespace engine
