// The scheduler on virtual time: firing rules, catch-up, rescheduling and unscheduling inside the
// callback, the off-stage pause, and the order of one frame step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "tests/engine/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct Ticker : Node {
    std::vector<float> calls;
    std::vector<int64_t> at;  // virtual clock at each call, in microseconds since the test start
    int64_t origin = Clock::nowMicros();
    std::function<void(Ticker*)> onTick;
    void tick(float dt) {
        calls.push_back(dt);
        at.push_back(Clock::nowMicros() - origin);
        if (onTick) onTick(this);
    }
    void other(float) { calls.push_back(-1); }
};

struct Plain : RefCounted {
    int calls = 0;
    void pump(float) { ++calls; }
};

Scene* runScene() {
    Scene* s = Scene::create();
    Director::instance()->runWithScene(s);
    test::step(0);
    return s;
}

class SchedulerTest : public EngineTest {};

// The scheduler belongs to the engine thread: scheduling from another thread is refused loudly. Debug
// and sanitizer builds check strictly from the start; the test turns the strict check on so that
// every build shows it.
TEST(SchedulerDeathTest, UseFromAnotherThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        std::function<void(Scheduler&, Plain*)> call;
    } calls[] = {
        {"schedule", [](Scheduler& s, Plain* p) { s.scheduleOnce(p, ENGINE_TIMER(Plain::pump), 0); }},
        {"scheduleUpdate", [](Scheduler& s, Plain* p) { s.scheduleUpdate(p, 0, ENGINE_TIMER(Plain::pump)); }},
    };
    for (const auto& c : calls) {
        EXPECT_DEATH(
            {
                test::reset();
                test::setStrictThreadCheck(true);
                Scheduler& scheduler = Director::instance()->scheduler();
                RefPtr<Plain> target(makeAutoreleased<Plain>());
                std::thread([&] { c.call(scheduler, target.get()); }).join();
            },
            std::string("engine call off engine thread: Scheduler::") + c.what)
            << c.what;
    }
}

TEST_F(SchedulerTest, FiringCaseTable) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<long long> frames;  // frame steps in microseconds
        size_t calls;
        float arg;           // the value every call receives (interval, or the frame's dt for 0)
        long long firstAt;   // clock at the first call, microseconds after scheduling
    };
    const Case cases[] = {
        // delay 0, once: the next frame, never inside the call.
        {0, 0, 0, {16667, 16667, 16667}, 1, 0.016667f, 16667},
        // every frame
        {0, Scheduler::kRepeatForever, 0, {16667, 16667, 16667}, 3, 0.016667f, 16667},
        // one second at 1/60 steps fires in the 60th frame (60 x 16667 us >= 1 s)
        {1.0f, Scheduler::kRepeatForever, 0, std::vector<long long>(61, 16667), 1, 1.0f, 60 * 16667},
        // a 0.01 s timer over one second of 1/60 frames catches up to 100 calls
        {0.01f, Scheduler::kRepeatForever, 0, std::vector<long long>(60, 16667), 100, 0.01f, 16667},
        // a long frame of 2.2 s fires a 0.5 s timer four times, each with the interval
        {0.5f, Scheduler::kRepeatForever, 0, {2200000}, 4, 0.5f, 2200000},
        // delay 1 + interval 0.5, two repeats: three calls
        {0.5f, 2, 1.0f, std::vector<long long>(200, 16667), 3, 0.5f, 90 * 16667},
        // once after 15 s
        {0, 0, 15.0f, std::vector<long long>(1000, 16667), 1, 0.016667f, 900 * 16667},
    };
    for (const Case& c : cases) {
        test::reset();
        runScene()->addChild(makeAutoreleased<Ticker>());
        Ticker* t = static_cast<Ticker*>(Director::instance()->runningScene()->getChildren()[0]);
        t->origin = Clock::nowMicros();
        t->schedule(ENGINE_TIMER(Ticker::tick), c.interval, c.repeat, c.delay);
        EXPECT_TRUE(t->calls.empty()) << "fired inside schedule";
        for (long long f : c.frames) test::stepMicros(f);
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " delay " << c.delay);
        ASSERT_EQ(t->calls.size(), c.calls);
        for (float a : t->calls) EXPECT_NEAR(a, c.arg, 1e-6);
        EXPECT_EQ(t->at.front(), c.firstAt);
    }
}

TEST_F(SchedulerTest, RescheduleKeepsOneEntryAndUnscheduleInsideTheCallbackStopsCatchUp) {
    Scene* s = runScene();
    auto* t = makeAutoreleased<Ticker>();
    s->addChild(t);
    t->schedule(ENGINE_TIMER(Ticker::tick), 0.1f);
    t->schedule(ENGINE_TIMER(Ticker::tick), 0.2f);  // again: one entry, the new interval
    ASSERT_EQ(Director::instance()->scheduler().timersOf(t).size(), 1u);
    EXPECT_FLOAT_EQ(Director::instance()->scheduler().timersOf(t)[0].interval, 0.2f);

    // The clock restarted from its own time-out: rescheduling inside the call restarts the elapsed time
    // and ends this frame's catch-up.
    t->onTick = [](Ticker* self) {
        if (self->calls.size() == 1) self->schedule(ENGINE_TIMER(Ticker::tick), 0.2f);
    };
    test::stepMicros(1000000);  // 5 intervals elapsed, but the reschedule after the first stops it
    EXPECT_EQ(t->calls.size(), 1u);
    test::stepMicros(200000);
    EXPECT_EQ(t->calls.size(), 2u);

    // Unschedule inside its own call, in the middle of a catch-up.
    t->onTick = [](Ticker* self) { self->unschedule(ENGINE_TIMER(Ticker::tick)); };
    test::stepMicros(1000000);
    EXPECT_EQ(t->calls.size(), 3u);
    EXPECT_TRUE(Director::instance()->scheduler().timersOf(t).empty());

    // A callback that removes its own node (the last reference) is safe.
    auto* gone = makeAutoreleased<Ticker>();
    s->addChild(gone);
    gone->schedule(ENGINE_TIMER(Ticker::tick), 0.1f);
    gone->schedule(ENGINE_TIMER(Ticker::other), 0.1f);
    gone->onTick = [](Ticker* self) { self->removeFromParent(); };
    long before = test::liveObjects();
    test::stepMicros(500000);
    EXPECT_EQ(test::liveObjects(), before - 1);
    EXPECT_TRUE(Director::instance()->scheduler().timers().empty());
}

TEST_F(SchedulerTest, NodeTimersPauseOffStageAndNonNodeTargetsNever) {
    Scene* s = runScene();
    auto* t = makeAutoreleased<Ticker>();
    t->retain();
    t->schedule(ENGINE_TIMER(Ticker::tick), 1.0f);  // off stage: paused, time does not count
    auto* lobby = new Plain;
    Director::instance()->scheduler().schedule(lobby, ENGINE_TIMER(Plain::pump), 0);
    long plainRefs = lobby->refCount();
    EXPECT_EQ(plainRefs, 2);  // retained while scheduled
    test::advance(5.0f);
    EXPECT_TRUE(t->calls.empty());
    EXPECT_TRUE(Director::instance()->scheduler().timersOf(t)[0].paused);
    EXPECT_EQ(lobby->calls, 300);

    s->addChild(t);
    test::advance(0.5f);
    s->removeChild(t, false);  // off stage again without cleanup: the timer stays, paused
    test::advance(3.0f);
    EXPECT_TRUE(t->calls.empty());
    s->addChild(t);
    test::advance(0.5f);
    EXPECT_EQ(t->calls.size(), 1u);  // 0.5 + 0.5 on stage

    // A covered scene is off stage too.
    Scene* top = Scene::create();
    Director::instance()->pushScene(top);
    test::advance(3.0f);
    EXPECT_EQ(t->calls.size(), 1u);
    Director::instance()->popScene();
    test::advance(1.0f);
    EXPECT_EQ(t->calls.size(), 2u);

    // Cleanup removes the timers.
    s->removeChild(t, true);
    EXPECT_TRUE(Director::instance()->scheduler().timersOf(t).empty());
    t->release();
    Director::instance()->scheduler().unscheduleAll(lobby);
    test::step(0);
    EXPECT_EQ(lobby->refCount(), 1);
    lobby->release();
}

TEST_F(SchedulerTest, OneFrameRunsHandOffUpdatesTimersActionsSceneChangeThenDrain) {
    Scene* s = runScene();
    std::vector<std::string> order;
    struct Probe : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
        void timer(float) { order->push_back("timer"); }
        void late(float) { order->push_back("late"); }
        void onEnter() override {
            Node::onEnter();
            if (order) order->push_back("enter");
        }
    };
    struct Dies : RefCounted {
        std::vector<std::string>* order;
        explicit Dies(std::vector<std::string>* o) : order(o) {}
        ~Dies() override { order->push_back("drain"); }
    };
    auto* p = makeAutoreleased<Probe>();
    p->order = &order;
    s->addChild(p);
    p->scheduleUpdate();
    p->schedule(ENGINE_TIMER(Probe::timer), 0);
    p->runAction(act::callFn([&] { order.push_back("action"); }));
    auto* next = makeAutoreleased<Probe>();
    next->order = &order;
    Scene* other = Scene::create();
    other->addChild(next);
    // During the frame's hand-off: a scene change, a timer and an autoreleased object.
    postToEngine([&] {
        order.push_back("handoff");
        Director::instance()->replaceScene(other);
        makeAutoreleased<Dies>(&order);
        p->scheduleOnce(ENGINE_TIMER(Probe::late), 0);  // starts with the next frame, not this one
    });
    order.clear();
    test::step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"handoff", "update", "timer", "action", "enter", "drain"}));
    order.clear();
    test::step(1.0f / 60);
    EXPECT_TRUE(order.empty());  // the replaced scene was cleaned up: p's update and timers are gone
}

}  // namespace

namespace {

struct App : engine::Application {
    int launches = 0;
    bool didFinishLaunching() override {
        ++launches;
        return true;
    }
};

TEST_F(SchedulerTest, StoppedAnimationOnlyAdvancesTheClockAndTheAppLaunchesOnce) {
    App app;
    EXPECT_EQ(engine::Application::instance(), &app);
    EXPECT_TRUE(app.run());
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.launches, 1);

    Scene* s = runScene();
    auto* t = makeAutoreleased<Ticker>();
    s->addChild(t);
    t->schedule(ENGINE_TIMER(Ticker::tick), 0);
    t->runAction(act::moveBy(1.0f, Point(100, 0)));
    bool posted = false;
    postToEngine([&] { posted = true; });
    Director* d = Director::instance();
    d->stopAnimation();
    int64_t before = Clock::nowMicros();
    uint64_t frames = d->frameCount();
    test::advance(2.0f);
    EXPECT_EQ(Clock::nowMicros() - before, 2000000);
    EXPECT_EQ(d->frameCount(), frames);
    EXPECT_TRUE(t->calls.empty());
    EXPECT_FALSE(posted);
    EXPECT_EQ(t->getPosition(), Point(0, 0));
    d->startAnimation();
    test::step(0.5f);
    EXPECT_TRUE(posted);
    EXPECT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(t->getPosition(), Point(50, 0));
    test::finishActions(t);
    EXPECT_EQ(t->getPosition(), Point(100, 0));
    EXPECT_EQ(t->numberOfRunningActions(), 0u);
}

}  // namespace
