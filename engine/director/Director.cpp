/*
 * Runs the frame and owns the scene stack, whose back is the running scene. Scene calls change
 * nothing at once: they queue a Change in m_pending, and stepMicros applies the queue in order
 * after the scheduler, actions and transition have had their time. A change with a transition
 * leaves the old scene running in m_transition until its duration is up or another change cuts it
 * short. note() logs the scene operations with their frame number.
 */
#include "engine/director/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/director/View.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Director* g_director = nullptr;
constexpr int64_t kToleranceMicros = 1;

std::string sceneName(const Scene* s) {
    if (!s) return "null";
    return s->getName().empty() ? std::string(s->kind()) : s->getName();
}
}  // namespace

Director* Director::instance() {
    // Created on first use, which may be a static initialiser of another library; never destroyed so
    // nodes released during static teardown still find it.
    if (!g_director) g_director = new Director;
    return g_director;
}

// Creates nothing, unlike instance(): null until the director's first use.
Director* Director::existing() { return g_director; }

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actions(std::make_unique<ActionManager>()),
      m_touch(std::make_unique<TouchDispatcher>()),
      m_backKey(std::make_unique<BackKeyDispatcher>()) {}

void Director::setView(View* view) { m_view.reset(view); }

Size Director::winSize() const { return m_view ? m_view->designSize() : Size(960, 576); }

Point Director::toWorld(const Point& pixels) const { return m_view ? m_view->toWorld(pixels) : pixels; }
Point Director::toPixels(const Point& world) const { return m_view ? m_view->toPixels(world) : world; }

void Director::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) {
        log("Director::setAnimationInterval: bad interval %f", seconds);
        return;
    }
    m_interval = seconds;
}

void Director::stopAnimation() { m_animating = false; }
void Director::startAnimation() { m_animating = true; }

void Director::step(float dt) {
    double micros = static_cast<double>(dt) * 1e6;
    // Whole microseconds keep sums exact: 0.5 s becomes 500000. A negative or NaN dt fails the
    // comparison and counts as 0, so llround never sees it.
    stepMicros(micros > 0 ? static_cast<int64_t>(std::llround(micros)) : 0);
}

void Director::stepMicros(int64_t dtMicros) {
    if (!checkEngineThread("Director::step")) return;
    if (m_inFrame) {
        log("Director::step: called inside a frame; ignored");
        return;
    }
    if (dtMicros < 0) dtMicros = 0;
    // The virtual clock moves even while animation is stopped. The rest of the frame does not run
    // then: posted tasks, queued scene changes and the autorelease drain wait until animation
    // starts again.
    Clock::advanceVirtual(dtMicros);
    if (!m_animating) return;
    ++m_frames;
    // Set while callbacks run, so a step made from one of them is refused rather than ticking the
    // scheduler and actions within their own tick.
    m_inFrame = true;
    m_scheduler->beginFrame();
    m_actions->beginFrame(m_scheduler->frame());
    runPostedTasks();              // (1)
    m_scheduler->tick(dtMicros);   // (2), (3)
    m_actions->tick(dtMicros);     // (4)
    tickTransition(dtMicros);      // (5)
    // Comes after the ticks, so a change asked for in a callback takes effect in the same frame
    // but not in the middle of that callback. Coming after tickTransition, a transition begun here
    // gets its first time in the next animated frame.
    applyPending();
    m_inFrame = false;
    AutoreleasePool::drain();      // (6)
}

void Director::request(Change change) {
    if (!checkEngineThread("Director scene change")) return;
    m_pending.push_back(std::move(change));
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    // The RefPtr keeps an autoreleased scene alive in the queue, even if the pool drains before
    // the change is applied.
    request({Change::Run, RefPtr<Scene>(scene), 0, 0.0f});
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    // A TransitionScene serves only as a carrier here: its incoming scene, kind and duration are
    // queued, and the wrapper itself never reaches the stack.
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
        replaceScene(t->incoming(), t->transitionKind(), t->duration());
        return;
    }
    request({Change::Replace, RefPtr<Scene>(scene), 0, 0.0f});
}

void Director::replaceScene(Scene* scene, int transition, float duration) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    // An unknown kind falls back to 0, an immediate switch. A valid kind with duration 0 still
    // starts a transition, which ends at the next tickTransition.
    if (transition < TransitionScene::kFirstKind || transition > TransitionScene::kLastKind) transition = 0;
    request({Change::Replace, RefPtr<Scene>(scene), transition, duration > 0 ? duration : 0.0f});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene");
        return;
    }
    int transition = 0;
    float duration = 0.0f;
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
        transition = t->transitionKind();
        duration = t->duration();
        scene = t->incoming();
    }
    request({Change::Push, RefPtr<Scene>(scene), transition, duration});
}

void Director::popScene() { request({Change::Pop, RefPtr<Scene>(), 0, 0.0f}); }

Scene* Director::runningScene() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }

void Director::note(const char* op, Scene* scene, int transition, float duration) {
    m_sceneLog.push_back({op, sceneName(scene), transition, duration, m_frames});
}

void Director::applyPending() {
    // Changes asked while applying (in onEnter, say) wait for the next frame.
    std::vector<Change> changes;
    // The swap also protects the loop: a push_back into the vector being walked could move its
    // elements.
    changes.swap(m_pending);
    for (Change& c : changes) apply(c);
}

void Director::apply(Change& c) {
    // At most one transition is open at a time. If A is covered by pushing B with a transition and
    // a pop follows midway, A first exits here, then B exits and is cleaned up, and A enters
    // again.
    if (m_transition.active) finishTransition();
    switch (c.op) {
        case Change::Run:
            if (!m_stack.empty()) {
                log("Director::runWithScene: a scene is already running; replacing it");
                // The second pass handles this as a plain replace, so the scene log shows
                // "replace" and not "run".
                c.op = Change::Replace;
                apply(c);
                return;
            }
            note("run", c.scene.get());
            m_stack.push_back(c.scene);
            c.scene->onEnter();
            note("enter", c.scene.get());
            return;
        case Change::Replace:
        case Change::Push: {
            const bool push = c.op == Change::Push;
            if (m_stack.empty()) {
                note(push ? "push" : "replace", c.scene.get(), c.transition, c.duration);
                m_stack.push_back(c.scene);
                c.scene->onEnter();
                note("enter", c.scene.get());
                return;
            }
            note(push ? "push" : "replace", c.scene.get(), c.transition, c.duration);
            // Holds the old scene through its exit, since overwriting its stack slot may drop the
            // last other reference. The stack changes before the callbacks, so runningScene()
            // already gives the new scene in them.
            RefPtr<Scene> outgoing = m_stack.back();
            if (push)
                m_stack.push_back(c.scene);
            else
                m_stack.back() = c.scene;
            // With a transition the new scene enters while the old one has yet to exit, and both
            // stay entered until finishTransition. Without one, the old scene exits first.
            if (c.transition != 0) {
                c.scene->onEnter();
                note("enter", c.scene.get());
                m_transition.active = true;
                // A pushed-over scene is still on the stack and will be returned to, so it gets
                // onExit but no cleanup. A replaced one gets both.
                m_transition.releaseOutgoing = !push;
                m_transition.outgoing = outgoing;
                m_transition.kind = c.transition;
                m_transition.duration = static_cast<int64_t>(std::llround(static_cast<double>(c.duration) * 1e6));
                m_transition.elapsed = 0;
                return;
            }
            if (outgoing->isRunning()) outgoing->onExit();
            note("exit", outgoing.get());
            if (!push) {
                outgoing->cleanup();
                note("release", outgoing.get());
                // Dropped before the new scene enters, so an old scene with no other owner is
                // destroyed first and the two do not overlap during onEnter.
                outgoing.reset();
            }
            c.scene->onEnter();
            note("enter", c.scene.get());
            return;
        }
        case Change::Pop: {
            // The last scene cannot be popped: with one scene or none, the request is logged and
            // the stack stays as it is.
            if (m_stack.size() <= 1) {
                log("Director::popScene: no scene to go back to");
                return;
            }
            RefPtr<Scene> outgoing = m_stack.back();
            m_stack.pop_back();
            note("pop", outgoing.get());
            if (outgoing->isRunning()) outgoing->onExit();
            note("exit", outgoing.get());
            outgoing->cleanup();
            note("release", outgoing.get());
            outgoing.reset();
            Scene* top = m_stack.back().get();
            if (!top->isRunning()) top->onEnter();
            note("enter", top);
            return;
        }
    }
}

void Director::tickTransition(int64_t dtMicros) {
    if (!m_transition.active) return;
    m_transition.elapsed += dtMicros;
    // The tolerance absorbs rounding of the frame time. Three steps of 33333 make 99999, and
    // adding 1 reaches a duration of 100000, so a 0.1 s transition ends on the third frame and not
    // the fourth.
    if (m_transition.elapsed + kToleranceMicros >= m_transition.duration) finishTransition();
}

void Director::finishTransition() {
    if (!m_transition.active) return;
    m_transition.active = false;
    // The shared state is emptied before onExit runs, while the local reference keeps the scene
    // alive through exit and cleanup.
    RefPtr<Scene> outgoing = std::move(m_transition.outgoing);
    m_transition.outgoing.reset();
    if (!outgoing) return;
    if (outgoing->isRunning()) outgoing->onExit();
    note("exit", outgoing.get());
    if (m_transition.releaseOutgoing) {
        outgoing->cleanup();
        note("release", outgoing.get());
    }
}

void Director::resetForTest() {
    m_pending.clear();
    m_transition.active = false;
    m_transition.outgoing.reset();
    std::vector<RefPtr<Scene>> stack;
    // With the stack moved out, runningScene() is null during the teardown callbacks. Scenes are
    // taken down from the top.
    stack.swap(m_stack);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    // Scenes go before the dispatchers, actions and scheduler are cleared, so whatever their exit
    // or destruction registers there is cleared too.
    stack.clear();
    m_touch->clear();
    m_backKey->clear();
    m_actions->clear();
    m_scheduler->clear();
    m_view.reset();
    m_sceneLog.clear();
    m_frames = 0;
    m_animating = true;
    m_displayStats = false;
    m_interval = 1.0 / 60.0;
    // Comes last to release what the teardown itself autoreleased.
    AutoreleasePool::drain();
}

}  // namespace engine
