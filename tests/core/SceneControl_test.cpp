// The scene registry: throttles, obsolete changes, history through push and pop, preloading.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/SceneControl.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

// Runs every test against the one shared scene registry and the engine's director, and moves the
// clock by hand. Layers are named after their scene ids, so a test can compare three things: the
// id the registry holds as current, its history, and the layer on screen. The first two change as
// soon as a request is accepted; the third follows later, once the scene's pictures have reported
// and a frame has been stepped.
class SceneControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::test::reset();
        if (!g_pGameConfig) g_pGameConfig = new GameConfig();
        control().resetForTest();
        // Registrations outlive resetForTest: tests reset between cases and go on using these
        // scenes. Id 77 is left out, and one test needs it to be unknown.
        for (int id : {0, 2, 3, 4, 5}) registerScene(id, {});
        engine::test::addPicture("test/a1.png", 10, 10);
        engine::test::addPicture("test/a2.png", 10, 10);
        engine::test::addPicture("test/b1.png", 10, 10);
    }
    // The registry and the engine live as long as the process, so a deferred change or a held load
    // would otherwise reach the next test.
    void TearDown() override {
        control().resetForTest();
        engine::test::reset();
    }

    static SceneControl& control() { return *SceneControl::instance(); }

    // Registering an id again replaces what it had. Tests use this to give scene 2 pictures, or
    // scene 3 a factory that returns null, after SetUp has registered them plain.
    void registerScene(int id, std::vector<std::string> pictures) {
        ScenePreload preload;
        preload.pictures = std::move(pictures);
        // The id is captured by value because the factory is called after this function has
        // returned.
        preload.factory = [id]() -> engine::Node* {
            engine::Layer* layer = engine::Layer::create();
            layer->setName("layer" + std::to_string(id));
            return layer;
        };
        control().registScene(id, preload);
    }

    static SceneChange change(int id, SceneType type = SCENE_REPLACE, SceneAction action = 0) {
        SceneChange c;
        c.type = type;
        c.sceneId = id;
        c.action = action;
        return c;
    }

    // The layer name of the scene the director shows ("" for none).
    static std::string shown() {
        // Reads the first child only, so it relies on the factory's layer being the first node
        // added to the scene.
        engine::Scene* scene = engine::Director::instance()->runningScene();
        if (!scene || scene->getChildrenCount() == 0) return "";
        return scene->getChildren().front()->getName();
    }

    // Moves the clock by ms, stepping frames (loads that are not held complete meanwhile).
    static void wait(int ms) { engine::test::advance(ms / 1000.0f); }

    // A bare braced list cannot be an argument of EXPECT_EQ, because the preprocessor splits it at
    // its commas; the parentheses of this call protect them.
    static std::list<int> history(std::initializer_list<int> ids) { return std::list<int>(ids); }
};

// A throttled change is made at once only when more than 500 ms have passed since the last change,
// whether that one was throttled or not. An unthrottled change ignores the distance.
TEST_F(SceneControlTest, ThrottleAcceptsOrKeepsChangesByTheirDistance) {
    struct Case {
        const char* what;
        bool firstThrottled;
        int gapMs;
        bool secondThrottled;
        bool secondAccepted;
    };
    const Case cases[] = {
        {"throttled 300 ms apart", true, 300, true, false},
        {"throttled 500 ms apart (the edge)", true, 500, true, false},
        {"throttled 600 ms apart", true, 600, true, true},
        {"unthrottled 100 ms after a throttled one", true, 100, false, true},
        {"throttled 100 ms after an unthrottled one", false, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control().resetForTest();
        wait(1000);
        control().changeScene(change(2), c.firstThrottled);
        ASSERT_EQ(control().currentScene(), 2);
        wait(c.gapMs);
        control().changeScene(change(5), c.secondThrottled);
        EXPECT_EQ(control().currentScene(), c.secondAccepted ? 5 : 2);
        EXPECT_EQ(control().history(), c.secondAccepted ? history({2, 5}) : history({2}));
        EXPECT_EQ(control().hasDeferredChange(), !c.secondAccepted);
        // A refused change is not lost: it is made once the window has ended.
        wait(600);
        // With a gap of 300 ms the clock now stands at 900 ms, past the window, so scene 5 was
        // made without a second request.
        EXPECT_EQ(control().currentScene(), 5);
        EXPECT_EQ(control().history(), history({2, 5}));
        EXPECT_FALSE(control().hasDeferredChange());
    }

    // An unthrottled change restarts the window: a throttled one 400 ms after it is refused for now.
    control().resetForTest();
    wait(1000);
    control().changeScene(change(2), true);
    wait(100);
    control().changeScene(change(5), false);
    wait(400);
    control().changeScene(change(3), true);
    EXPECT_EQ(control().currentScene(), 5);
}

// One refused change is kept at most. A later refused one takes its place, an unthrottled change
// that is made discards it, and a request for the current scene leaves it alone.
TEST_F(SceneControlTest, RefusedChangeIsMadeWhenTheWindowEndsUnlessAnotherComesFirst) {
    // Each case starts with an accepted change to scene 2 at time 0, then makes these requests.
    struct Request {
        // Counted from the first change, not from the request before, so the loop waits only for
        // the difference.
        int atMs;
        int scene;
        bool throttled;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        int currentAt500;  // the current scene at 500 ms, still inside the window
        int finalScene;    // the current scene once every window has ended
        std::list<int> finalHistory;
        int replaces;  // director replaces after the first scene
    };
    // In the last case scene 3 is made at 100 ms and restarts the window, so the request for 2 at
    // 200 ms has to wait until after 600 ms. Going back moves 2 behind 3 in the history, and the
    // director replaces twice.
    const Case cases[] = {
        {"one refused change", {{100, 5, true}}, 2, 5, {2, 5}, 1},
        {"the latest of two refused changes", {{100, 5, true}, {300, 3, true}}, 2, 3, {2, 3}, 1},
        {"an unthrottled change comes first", {{100, 5, true}, {300, 3, false}}, 3, 3, {2, 3}, 1},
        {"a change to the current scene keeps the refused one", {{100, 5, true}, {300, 2, true}}, 2, 5, {2, 5},
         1},
        {"refused back to the scene just left", {{100, 3, false}, {200, 2, true}}, 3, 2, {3, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control().resetForTest();
        wait(1000);
        control().changeScene(change(2, SCENE_RUN), true);
        // One step lets the first scene reach the director before the log is cleared, so only
        // later switches are counted. The variable clock starts at 1 to include this millisecond.
        wait(1);
        engine::Director::instance()->clearSceneLog();
        int clock = 1;
        for (const Request& r : c.requests) {
            wait(r.atMs - clock);
            clock = r.atMs;
            control().changeScene(change(r.scene), r.throttled);
        }
        wait(500 - clock);
        EXPECT_EQ(control().currentScene(), c.currentAt500) << "nothing is made inside the window";
        wait(1200);
        EXPECT_EQ(control().currentScene(), c.finalScene);
        EXPECT_EQ(control().history(), c.finalHistory);
        EXPECT_EQ(shown(), "layer" + std::to_string(c.finalScene));
        int replaces = 0;
        for (const auto& event : engine::Director::instance()->sceneLog()) replaces += event.op == "replace";
        EXPECT_EQ(replaces, c.replaces);
    }
}

TEST_F(SceneControlTest, ChangeToTheCurrentSceneAndToAnUnknownOneAreIgnored) {
    control().changeScene(change(2, SCENE_RUN), true);
    wait(600);
    control().changeScene(change(2), true);
    EXPECT_EQ(control().history(), history({2}));
    wait(600);
    control().changeScene(change(77), true);  // not registered, but it takes the throttle time
    EXPECT_EQ(control().currentScene(), 2);
    wait(300);
    // The last change that was made is 1500 ms old by now, so what holds scene 5 back is the
    // request for scene 77, 300 ms ago.
    control().changeScene(change(5), true);
    EXPECT_EQ(control().currentScene(), 2) << "the unknown scene's change still restarted the window";
}

TEST_F(SceneControlTest, SceneShowsOnlyOnceEveryPictureReportedEvenAMissingOne) {
    registerScene(2, {"test/a1.png", "test/not-in-the-manifest.png"});
    engine::test::holdLoads(true);
    control().changeScene(change(2, SCENE_RUN), true);
    engine::test::step(1 / 60.0f);
    EXPECT_EQ(shown(), "") << "nothing shows while the pictures load";
    // The picture that does not exist is requested like the other, so the scene has two reports to
    // wait for.
    ASSERT_EQ(engine::test::pendingLoads().size(), 2u);
    EXPECT_EQ(engine::test::pendingLoads()[0].key, engine::test::pendingLoads()[1].key);
    EXPECT_FALSE(engine::test::pendingLoads()[0].key.empty());

    engine::test::releaseLoads(1);
    engine::test::step(1 / 60.0f);
    engine::test::step(1 / 60.0f);
    EXPECT_EQ(shown(), "");
    engine::test::releaseLoads(1);  // the missing picture reports too
    engine::test::step(1 / 60.0f);
    engine::test::step(1 / 60.0f);
    EXPECT_EQ(shown(), "layer2");
}

TEST_F(SceneControlTest, SceneWithoutPicturesSwitchesAtOnce) {
    control().changeScene(change(2, SCENE_RUN), true);
    engine::test::step(1 / 60.0f);
    EXPECT_EQ(shown(), "layer2");
}

TEST_F(SceneControlTest, ALaterChangeMakesAnEarlierOneThatIsStillLoadingObsolete) {
    control().changeScene(change(0, SCENE_RUN), true);
    // Scene 0 has no pictures and shows at once, which leaves a layer on screen while the later
    // scenes load.
    engine::test::step(1 / 60.0f);
    registerScene(2, {"test/a1.png", "test/a2.png"});
    registerScene(5, {"test/b1.png"});
    engine::test::holdLoads(true);
    wait(600);
    control().changeScene(change(2), true);
    wait(600);
    control().changeScene(change(5), true);
    // An id enters the history when its change is accepted, not when its scene shows, so 2 is
    // listed although it is dropped before it appears.
    EXPECT_EQ(control().history(), history({0, 2, 5}));

    engine::test::releaseLoads(2);  // scene 2's pictures come in first: nothing happens
    wait(50);
    EXPECT_EQ(shown(), "layer0");
    // A count of -1 releases everything still held, here the one picture of scene 5.
    engine::test::releaseLoads(-1);
    wait(50);
    EXPECT_EQ(shown(), "layer5");
    int replaces = 0;
    for (const auto& event : engine::Director::instance()->sceneLog()) replaces += event.op == "replace";
    EXPECT_EQ(replaces, 1) << "scene 2 never reached the director";
}

TEST_F(SceneControlTest, HistoryThroughPushAndPop) {
    control().changeScene(change(0, SCENE_RUN), true);
    wait(600);
    control().changeScene(change(2), true);
    wait(600);
    control().changeScene(change(5, SCENE_PUSH), true);
    wait(50);
    EXPECT_EQ(shown(), "layer5");
    EXPECT_EQ(engine::Director::instance()->sceneStackSize(), 2u);
    ASSERT_EQ(control().history(), history({0, 2, 5}));

    // A pop whose change the 500 ms throttle would drop is ignored whole: the history keeps 5.
    wait(250);
    // If 5 were taken off while the change back was refused, the history would say 2 with scene 5
    // still on screen.
    control().popScene(SCENE_REPLACE, 0);
    EXPECT_EQ(control().history(), history({0, 2, 5}));
    EXPECT_EQ(control().currentScene(), 5);

    wait(350);  // 600 ms after the change: the pop goes back to the hall
    // With SCENE_REPLACE a pop removes the last id and changes to the one before it, so it is
    // subject to the throttle of changes as well as to its own.
    control().popScene(SCENE_REPLACE, 0);
    EXPECT_EQ(control().history(), history({0, 2}));
    EXPECT_EQ(control().currentScene(), 2);
    wait(50);
    EXPECT_EQ(shown(), "layer2");

    // A second pop within 400 ms of the last one is ignored.
    wait(300);
    control().popScene(SCENE_REPLACE, 0);
    EXPECT_EQ(control().history(), history({0, 2}));

    // Later, the history's last pop leaves nothing to go back to.
    wait(600);
    control().popScene(SCENE_REPLACE, 0);
    EXPECT_EQ(control().currentScene(), 0);
    wait(600);
    control().popScene(SCENE_REPLACE, 0);
    // Popping the only id requests no other scene, so the director keeps showing layer0.
    EXPECT_TRUE(control().history().empty());
    wait(50);
    EXPECT_EQ(shown(), "layer0");
}

// With SCENE_POP the director itself returns to the scene below. The history goes from {2, 5} to
// empty: 5 is left, and 2 is dropped too.
TEST_F(SceneControlTest, PopKindPopsTheDirectorsStack) {
    control().changeScene(change(2, SCENE_RUN), true);
    wait(600);
    control().changeScene(change(5, SCENE_PUSH), true);
    wait(600);
    ASSERT_EQ(engine::Director::instance()->sceneStackSize(), 2u);
    control().popScene(SCENE_POP, 0);
    wait(50);
    EXPECT_EQ(engine::Director::instance()->sceneStackSize(), 1u);
    EXPECT_EQ(shown(), "layer2");
    EXPECT_EQ(control().history(), history({})) << "the pop kind drops the id it returned to";
}

// The store is the list that history() returns. Adding 2 to 0, 2, 5 gives 0, 5, 2, so no id is
// listed twice.
TEST_F(SceneControlTest, StoreMovesAnIdToTheEnd) {
    control().addLayerToStore(0);
    control().addLayerToStore(2);
    control().addLayerToStore(5);
    control().addLayerToStore(2);
    EXPECT_EQ(control().history(), history({0, 5, 2}));
    control().delLastLayerFromStore();
    EXPECT_EQ(control().history(), history({0, 5}));
    control().delLayerFromStore(0);
    EXPECT_EQ(control().history(), history({5}));
}

TEST_F(SceneControlTest, TransitionNumbersOutsideTheTableSwitchWithout) {
    struct Case {
        int action;
        int transition;
    };
    // Actions 1 to 26 reach the director as the transition number; 0 and 27 are the nearest values
    // outside on either side.
    const Case cases[] = {{0, 0}, {27, 0}, {1, 1}, {12, 12}, {26, 26}};
    control().changeScene(change(0, SCENE_RUN), true);
    wait(50);
    int next = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        engine::Director::instance()->clearSceneLog();
        wait(600);
        control().changeScene(change(next, SCENE_REPLACE, c.action), true);
        // Alternates between 2 and 5, because a change to the current scene is ignored and would
        // log no replace.
        next = next == 2 ? 5 : 2;
        wait(1000);
        // Without this flag a case that logged no replace would pass, since the loop would have
        // checked nothing.
        bool found = false;
        for (const auto& event : engine::Director::instance()->sceneLog()) {
            if (event.op != "replace") continue;
            found = true;
            EXPECT_EQ(event.transition, c.transition);
            if (c.transition) {
                EXPECT_FLOAT_EQ(event.duration, 0.3f);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(SceneControlTest, FactoryWithoutALayerShowsNothing) {
    ScenePreload broken;
    broken.factory = []() -> engine::Node* { return nullptr; };
    control().registScene(3, broken);
    control().changeScene(change(2, SCENE_RUN), true);
    wait(600);
    // Drops what the earlier steps logged, so both messages below must come from the change to
    // scene 3.
    engine::test::clearLog();
    control().changeScene(change(3), true);
    wait(50);
    EXPECT_EQ(shown(), "layer2");
    // The current id is set before the layer is built, so after this failed switch it is 3 while
    // scene 2 stays on screen. It does not prove what is shown.
    EXPECT_EQ(control().currentScene(), 3);
    EXPECT_TRUE(engine::test::logContains("push scene error : the pLayer is null"));
    EXPECT_TRUE(engine::test::logContains("replace scene error : the pScene is null"));
}

}  // namespace
