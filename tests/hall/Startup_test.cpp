// Start-up: the order of initGame (with game type 1's search path), the wiring of the hall state, the
// sound table, the start scene and the table scenes' registrations, and the application callbacks.
#include <gtest/gtest.h>

#include "Classes/CGameLogic.h"
#include "Classes/Game.h"
#include "Core/GameSoundEff.h"
#include "Classes/HallApplication.h"
#include "Core/game/GameManager.h"
#include "tests/support/ScreenHarness.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "Core/res/GameResDown.h"

namespace halltest {
using namespace screentest;
namespace {

class StartupTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // The harness has already wired the hall state to its own objects. Clearing the three
        // handles ensures that what the tests find there was put in by initGame.
        g_lobby.setGameSDK(nullptr);
        g_lobby.setGamePlat(nullptr);
        g_lobby.setGameManager(nullptr);
        // FileUtils is shared by the whole process and game type 1 replaces its paths, so they are
        // saved here and restored in TearDown.
        m_searchPaths = engine::FileUtils::instance().searchPaths();
    }
    void TearDown() override {
        // The order matters: scenes and engine go first, while the objects of g_game they may use
        // still exist. The harness is torn down last because it was set up first.
        SceneControl::instance()->resetForTest();
        engine::test::reset();
        g_game.resetForTest();
        engine::FileUtils::instance().setSearchPaths(m_searchPaths);
        ScreenHarness::TearDown();
    }
    // A recording platform handed to g_game (which owns it from then on).
    RecordingPlat* givePlat(const std::string& gameType) {
        auto* plat = new RecordingPlat();
        // The answers are filled in before the hand-over because initGame asks for them. The
        // returned pointer is only borrowed and ends with g_game's platform.
        plat->answers[PLAT_ACTION_GET_GAME_TYPE] = gameType;
        plat->answers[PLAT_ACTION_GET_SEARCH_PATH] = "/sdcard/tolmira/res/";
        g_game.setGamePlat(plat);
        return plat;
    }
    std::vector<std::string> m_searchPaths;
};

TEST_F(StartupTest, InitGameWiresTheSystemInOrder) {
    RecordingPlat* plat = givePlat("0");
    g_game.initGame();
    // The whole call list is compared, so an extra or reordered call fails. It holds a single
    // action request: with game type 0 the search path is not asked for.
    EXPECT_EQ(plat->calls, (std::vector<std::string>{"version 106052", "min sdk 108020", "action 25"}));
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), m_searchPaths);
    EXPECT_EQ(g_game.getGamePlat(), plat);
    EXPECT_EQ(g_lobby.getGamePlat(), plat);
    ASSERT_NE(g_game.getGameSDK(), nullptr);
    EXPECT_EQ(g_lobby.getGameSDK(), g_game.getGameSDK());
    ASSERT_NE(g_game.getGameLogic(), nullptr);
    // The table model is cast to its interface first, so both sides are compared as ITable
    // pointers.
    EXPECT_EQ(g_game.getGameLogic()->getTable(),
              dynamic_cast<ITable*>(&g_game.getGameSDK()->gameManager().table()))
        << "the game logic hears the table model";
    EXPECT_EQ(g_lobby.getGameLogic(), g_game.getGameLogic()) << "the hall state's handle of the game logic";
    EXPECT_EQ(g_game.getGameLogic()->getGameManager(), g_game.getGameSDK()->getGameManager())
        << "the game logic asks the game manager for the own user id";
    ASSERT_NE(g_pGameConfig, nullptr);
    ASSERT_NE(g_pLangUtil, nullptr);

    const std::string root = GameResDown::getResPath(g_pGameConfig->getGameID());
    // Equal sizes mean that no two rows of the sound table share a key, since a duplicate would
    // leave the map smaller.
    EXPECT_EQ(g_game.soundMap().size(), GameSoundEff::soundTable().size());
    EXPECT_EQ(g_game.soundMap().size(), 60u);
    EXPECT_EQ(g_lobby.soundMap, g_game.soundMap());
    const auto& first = GameSoundEff::soundTable().front();
    // The table holds relative names; initGame puts the resource root of the current game in front
    // of them.
    EXPECT_EQ(g_game.soundMap().at(first.first), root + first.second);

    EXPECT_EQ(currentScene(), 0) << "the start scene is asked for";
    for (int id : {100, 101, 102}) EXPECT_TRUE(SceneControl::instance()->isRegistered(id)) << id;
    // The scene number is set at the request, but the screen itself appears only after some
    // frames, hence the short wait before it is named.
    engine::test::advance(0.2f);
    EXPECT_EQ(runningScreen(), "InitLayer");
}

TEST_F(StartupTest, GameTypeOneReplacesTheSearchPaths) {
    RecordingPlat* plat = givePlat("1");
    g_game.initGame();
    EXPECT_EQ(plat->sentFor(PLAT_ACTION_GET_SEARCH_PATH), std::vector<std::string>{""});
    // The list holds the platform's path alone: the former paths are replaced, not extended.
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), std::vector<std::string>{"/sdcard/tolmira/res/"});
    EXPECT_TRUE(engine::test::logContains("the search path is :/sdcard/tolmira/res/"));
}

TEST_F(StartupTest, SecondInitGameKeepsTheObjects) {
    givePlat("0");
    g_game.initGame();
    GameSDK* sdk = g_game.getGameSDK();
    BaseGamePlat* plat = g_game.getGamePlat();
    CGameLogic* logic = g_game.getGameLogic();
    // A second start must reuse what exists. The addresses saved above would differ if a new SDK
    // or logic were made, and screens holding the old ones would be left with dangling pointers.
    g_game.initGame();
    EXPECT_EQ(g_game.getGameSDK(), sdk);
    EXPECT_EQ(g_game.getGameLogic(), logic);
    EXPECT_EQ(g_game.getGamePlat(), plat);
    EXPECT_EQ(g_lobby.soundMap.size(), 60u);
}

TEST_F(StartupTest, ApplicationLaunchesAndFollowsBackgroundAndForeground) {
    // run() also starts the game, as the scene check below shows, so the platform has to be in
    // place before it.
    givePlat("0");
    HallApplication app;
    EXPECT_TRUE(app.run());
    engine::Director* director = engine::Director::instance();
    EXPECT_EQ(director->view(), HallApplication::sharedView());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->view()->designSize(), engine::Size(960, 576));
    EXPECT_EQ(currentScene(), 0);

    // The animation state is checked after each callback, so the pair shows both the pause and the
    // resumption.
    app.didEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.willEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
}  // namespace halltest
