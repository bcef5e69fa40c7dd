// Actions on virtual time: a timeline of call-backs at exact times, path end points, speed and ease
// durations, composites, reverse, frames, and a target removed mid-sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/FrameAnimation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

// Drives actions through whole engine frames on a virtual clock and checks when they end and what
// they leave on their node. Each test puts up a scene, adds nodes to it, starts actions and then
// steps frame by frame; call-backs reach a recording node that stamps them with the clock. The
// load test alone also reads the real clock. A frame is 16667 us, rounded up from 1/60 s, so 60
// frames make 1000020 us and a one-second action ends on frame 60; with 16666 it would need a
// 61st.
constexpr long long kFrame = 16667;

// Serves as both the target of the actions and the receiver of their call-backs. Each call is
// stored with its time relative to origin, so a test can check order and exact frame together.
struct Recorder : Node {
    std::vector<std::pair<std::string, long long>> calls;  // name, clock since start
    long long origin = 0;
    // Keeps the pointer itself, so a test can compare addresses to show that the caller's data
    // came through untouched.
    void* seenData = nullptr;
    Node* seenNode = nullptr;
    void note(const char* what) { calls.emplace_back(what, Clock::nowMicros() - origin); }
    void a() { note("a"); }
    void b(Node* n) {
        seenNode = n;
        note("b");
    }
    void c(Node* n, void* data) {
        seenNode = n;
        seenData = data;
        note("c");
    }
    // Takes the node out of its parent while that node's own sequence is still being stepped,
    // which is the case the removal test needs.
    void removeSelf(Node* n) { n->removeFromParent(); }
};

class ActionsTest : public EngineTest {
protected:
    // The step of zero follows the handing over of the scene, so a frame has run with it before a
    // test adds nodes and starts counting time.
    Scene* stage() {
        Scene* s = Scene::create();
        Director::instance()->runWithScene(s);
        test::step(0);
        return s;
    }
    // Time goes by in n separate steps rather than one long one, so an action that ends in between
    // is seen on its own frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) test::stepMicros(kFrame);
    }
};

TEST_F(ActionsTest, SequenceCallBacksFireAtExactVirtualTimes) {
    Scene* s = stage();
    auto* r = makeAutoreleased<Recorder>();
    s->addChild(r);
    r->setPosition(10, 10);
    int data = 42;
    // Taken just before the action starts, so the recorded times leave out whatever the clock
    // showed after the scene was set up.
    r->origin = Clock::nowMicros();
    r->runAction(act::sequence({act::wait(1.0f), act::call(r, ENGINE_CALL(Recorder::a)),
                                act::moveBy(0.5f, Point(100, 0)), act::callN(r, ENGINE_CALL_N(Recorder::b)),
                                act::together({act::fadeOut(0.2f), act::scaleTo(0.4f, 2.0f)}),
                                act::callND(r, ENGINE_CALL_ND(Recorder::c), &data)}));
    EXPECT_TRUE(r->calls.empty());
    // The sequence counts as one running action, however many steps it holds.
    EXPECT_EQ(r->numberOfRunningActions(), 1u);
    frames(59);
    EXPECT_TRUE(r->calls.empty());
    frames(1);  // 60 x 16667 us >= 1 s: the wait ends and hands its leftover to the call
    ASSERT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(r->calls[0].second, 60 * kFrame);
    // Runs to frame 100, past the expected 90, so the recorded time shows when the call came.
    // Frame 90 is 1500030 us, the first at or beyond 1.5 s; frame 89 is only 1483363 us.
    frames(40);
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_EQ(r->calls[1].second, 90 * kFrame);  // 1.5 s
    EXPECT_EQ(r->seenNode, r);
    EXPECT_EQ(r->getPosition(), Point(110, 10));  // the exact end value
    frames(30);
    ASSERT_EQ(r->calls.size(), 3u);
    EXPECT_EQ(r->calls[2].second, 114 * kFrame);  // 1.9 s: the together lasts its longest
    EXPECT_EQ(r->seenData, &data);
    EXPECT_EQ(r->getOpacity(), 0);
    EXPECT_FLOAT_EQ(r->getScale(), 2.0f);
    EXPECT_EQ(r->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, DurationsAndEndValuesCaseTable) {
    struct Case {
        const char* name;
        // A factory rather than a ready action, because each case resets the engine first and its
        // action has to be made after that.
        std::function<Action*()> make;
        int framesToEnd;                      // frames of 1/60 s until done
        std::function<void(Node*)> check;     // at the end
        std::function<void(Node*)> midway;    // after half of the frames (optional)
    };
    const Point p0(0, 0);
    const std::vector<Case> cases = {
        {"speed x5", [] { return act::speed(act::moveBy(1.0f, Point(100, 0)), 5); }, 12,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(100, 0)); }, nullptr},
        {"easeOut rate 8", [] { return act::easeOut(act::moveBy(1.0f, Point(100, 0)), 8); }, 60,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(100, 0)); },
         [](Node* n) { EXPECT_NEAR(n->getPosition().x, 100 * std::pow(0.5, 1.0 / 8), 0.5); }},
        {"rotateTo 1800 is five turns", [] { return act::rotateTo(1.0f, 1800); }, 60,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 1800.0f); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 900, 1); }},
        {"bezier ends on its end point", [] { return act::bezierTo(0.5f, Point(0, 200), Point(300, 200), Point(300, 0)); },
         30, [](Node* n) { EXPECT_EQ(n->getPosition(), Point(300, 0)); },
         [](Node* n) { EXPECT_NEAR(n->getPosition().x, 150, 1); }},
        {"spline through its points", [] { return act::splineTo(1.0f, {Point(0, 0), Point(100, 50), Point(200, 0)}); },
         60, [](Node* n) { EXPECT_EQ(n->getPosition(), Point(200, 0)); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().near(Point(100, 50), 0.5f)); }},
        {"one-point spline", [] { return act::splineTo(1.0f, {Point(7, 9)}); }, 60,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(7, 9)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(7, 9)); }},
        {"jump lands", [] { return act::jumpBy(0.5f, Point(60, 0), 40, 2); }, 30,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(60, 0)); }, nullptr},
        {"repeat 3", [] { return act::repeat(act::moveBy(0.1f, Point(10, 0)), 3); }, 18,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(30, 0)); }, nullptr},
        {"moveBy then its reverse", [] {
             // The reverse is made before either move has run. The two moves of 0.2 s take 12
             // frames each, which gives the 24 of this case.
             Action* m = act::moveBy(0.2f, Point(40, 20));
             return act::sequence({m, m->reverse()});
         },
         24, [](Node* n) { EXPECT_EQ(n->getPosition(), Point(0, 0)); }, nullptr},
        {"fadeIn reverse is fadeOut", [] { return act::sequence({act::fadeIn(0.1f), act::fadeIn(0.1f)->reverse()}); },
         12, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }, nullptr},
        {"zero-length fade and instants finish when reached",
         [] { return act::sequence({act::fadeOut(0), act::hide(), act::placeAt(Point(5, 5))}); }, 1,
         [](Node* n) {
             // All three effects must show after a single frame, so a step without length may not
             // cost the sequence a frame of its own.
             EXPECT_EQ(n->getOpacity(), 0);
             EXPECT_FALSE(n->isVisible());
             EXPECT_EQ(n->getPosition(), Point(5, 5));
         },
         nullptr},
        {"tintTo", [] { return act::tintTo(0.1f, Color3(166, 166, 166)); }, 6,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3(166, 166, 166)); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets once per test, not once per row; without this the nodes and clock of
        // one case would carry over into the next.
        test::reset();
        Scene* s = stage();
        Node* n = Node::create();
        s->addChild(n);
        n->runAction(c.make());
        ASSERT_EQ(n->numberOfRunningActions(), 1u);
        // The frames are split so that the last one stands alone: 60 becomes 30, 29 and 1, and a
        // case of 1 becomes 0, 0 and 1. An action that ends a frame early or late is thus caught.
        frames(c.framesToEnd / 2);
        // The check is optional, and calling an empty std::function would throw.
        if (c.midway) c.midway(n);
        frames(c.framesToEnd - c.framesToEnd / 2 - 1);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "ended early";
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << "did not end in time";
        c.check(n);
    }
}

TEST_F(ActionsTest, ActionsStepOnlyOnStageAndATargetRemovedMidSequenceIsSafe) {
    Scene* s = stage();
    Node* off = Node::create();
    // The node has no parent while the next frames pass, so the test holds a reference of its own
    // until the scene has taken the node.
    off->retain();
    off->runAction(act::moveBy(0.1f, Point(10, 0)));
    frames(30);
    EXPECT_EQ(off->getPosition(), Point(0, 0));  // off stage: no steps
    s->addChild(off);
    // Six frames are 100002 us, just enough for the 0.1 s move. The full distance is still to go
    // here, since the 30 frames off stage used up none of it.
    frames(6);
    EXPECT_EQ(off->getPosition(), Point(10, 0));
    off->release();

    auto* r = makeAutoreleased<Recorder>();
    s->addChild(r);
    // Counted with the node already alive but its actions not yet made. The later count must be
    // lower because the node is gone, and leaked actions would hold it up.
    long before = test::liveObjects();
    r->runAction(act::sequence({act::wait(0.1f), act::callN(r, ENGINE_CALL_N(Recorder::removeSelf)),
                                act::moveBy(1.0f, Point(100, 0)), act::call(r, ENGINE_CALL(Recorder::a))}));
    // Well past the 1.1 s the whole sequence would take. Nothing here retains r, so it must not be
    // read after these frames.
    frames(120);
    EXPECT_LT(test::liveObjects(), before);  // the node went with its sequence and call-backs
    EXPECT_EQ(Director::instance()->actionManager().totalRunning(), 0u);

    // A for-ever action shows in the dump and stops with cleanup.
    Node* spinner = Node::create();
    spinner->setName("spinner");
    s->addChild(spinner);
    spinner->runAction(act::forever(act::rotateBy(1.5f, -360)));
    frames(45);
    // The search text stops at the @, so the test does not depend on what the dump prints after
    // it.
    EXPECT_NE(test::dump().find("actions=[forever forever@"), std::string::npos) << test::dump();
    spinner->removeFromParent();
    EXPECT_EQ(Director::instance()->actionManager().totalRunning(), 0u);
}

// Starting, looking up and stopping an action cost the same however many run: a hundred thousand
// running actions (a scene flooded with chips) make the next thousand no dearer than the first.
TEST_F(ActionsTest, StartingAndStoppingCostTheSameHoweverManyRun) {
    Scene* s = stage();
    ActionManager& m = Director::instance()->actionManager();
    // Plain pointers: the scene keeps the nodes alive, so they are good only until its children
    // are removed at the end.
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        nodes.push_back(Node::create());
        s->addChild(nodes.back());
    }
    // Microseconds to start and stop a thousand actions, the best of three rounds.
    auto thousand = [&] {
        long long best = -1;
        for (int round = 0; round < 3; ++round) {
            std::vector<Action*> started;
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 1000; ++i) {
                // No frame is stepped while timing, so these actions cannot run out and each has
                // to be stopped by hand.
                Action* a = act::moveBy(5.0f, Point(1, 0));
                nodes[static_cast<size_t>(i)]->runAction(a);
                started.push_back(a);
            }
            // Even nodes stop their action by pointer and odd ones by tag, so both ways of looking
            // one up are timed.
            for (size_t i = 0; i < started.size(); i += 2) nodes[i]->stopAction(started[i]);
            // In the second measurement each node also carries a hundred rotations given no tag
            // either, so which action goes is not checked here, only that the totals come back to
            // what they were.
            for (size_t i = 1; i < started.size(); i += 2) nodes[i]->stopActionByTag(-1);
            const long long us = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - t0).count();
            // The quickest round is the one least disturbed by other work on the machine; -1 marks
            // that no round has been timed yet.
            best = best < 0 ? us : std::min(best, us);
        }
        return std::max(best, 1LL);
    };
    const long long few = thousand();
    // Spread evenly, 100 to a node. At 60 s each they outlast the two frames stepped below, so the
    // totals can be compared exactly.
    for (int i = 0; i < 100000; ++i) nodes[static_cast<size_t>(i % 1000)]->runAction(act::rotateBy(60.0f, 1));
    EXPECT_EQ(m.totalRunning(), 100000u);
    // If the first thousand took 500 us, this one may take up to 7000 us; the fixed 2000 us keeps
    // a very small first time from making the limit too tight.
    const long long many = thousand();
    // Linear work would make the second round a hundred times dearer; allow a wide margin for noise.
    EXPECT_LT(many, few * 10 + 2000) << "first " << few << " us, with 100000 running " << many << " us";
    RecordProperty("thousandMicros", static_cast<int>(few));
    RecordProperty("thousandWith100000RunningMicros", static_cast<int>(many));
    EXPECT_EQ(m.totalRunning(), 100000u);
    EXPECT_EQ(m.numberOfRunningActions(nodes[3]), 100u);
    frames(2);
    EXPECT_EQ(m.totalRunning(), 100000u);
    nodes[3]->stopAllActions();
    EXPECT_EQ(m.numberOfRunningActions(nodes[3]), 0u);
    // Stopping one node's hundred must leave the other 999 nodes alone: 100000 - 100 = 99900.
    EXPECT_EQ(m.totalRunning(), 99900u);
    s->removeAllChildren(true);
    EXPECT_EQ(m.totalRunning(), 0u);
}

TEST_F(ActionsTest, FrameAnimationKeepsItsFramesAndLeavesTheLastShown) {
    Scene* s = stage();
    test::addSheet("game/coin.plist", "game/coin.png",
                   {{"coin_1.png", Rect(0, 0, 40, 40)}, {"coin_2.png", Rect(40, 0, 40, 40)},
                    {"coin_3.png", Rect(80, 0, 40, 40)}});
    ASSERT_TRUE(SpriteFrameCache::instance().addFrames("game/coin.plist"));
    std::vector<SpriteFrame*> list;
    // Looked up while the sheet is still loaded, since the cache no longer gives these names once
    // it is removed.
    for (const char* n : {"coin_1.png", "coin_2.png", "coin_3.png"}) list.push_back(SpriteFrameCache::instance().frame(n));
    FrameAnimation* anim = FrameAnimation::create(list, 0.1f, 2);
    ASSERT_NE(anim, nullptr);
    SpriteFrameCache::instance().removeFramesFromFile("game/coin.plist");  // the animation keeps them
    EXPECT_EQ(SpriteFrameCache::instance().frame("coin_1.png"), nullptr);

    // list[0] is still usable after the sheet was removed only because the animation holds its
    // frames.
    Sprite* sp = Sprite::createWithFrame(list[0]);
    s->addChild(sp);
    sp->runAction(act::frames(anim));
    frames(9);  // 0.15 s: the second frame
    EXPECT_EQ(sp->frameName(), "coin_2.png");
    frames(30);  // past 0.6 s (3 frames x 2 loops)
    EXPECT_EQ(sp->numberOfRunningActions(), 0u);
    // The sprite stays on the third frame and does not return to the one it was created with.
    EXPECT_EQ(sp->frameName(), "coin_3.png");
    EXPECT_EQ(sp->getTextureRect(), Rect(80, 0, 40, 40));

    // From textures cut to the first one's size.
    test::addPicture("game/light_1.png", 50, 50);
    // Larger than the cut, so a frame that took the whole picture would measure 60 x 60 and fail;
    // the first picture is 50 x 50 anyway and would prove nothing.
    test::addPicture("game/light_2.png", 60, 60);
    FrameAnimation* light = FrameAnimation::createWithTextures(
        {TextureCache::instance().addImage("game/light_1.png"), TextureCache::instance().addImage("game/light_2.png")},
        Rect(0, 0, 50, 50), 0.2f);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->frames()[1]->rect(), Rect(0, 0, 50, 50));
    EXPECT_EQ(act::frames(nullptr), nullptr);
}

}  // namespace
