/*
 * Checks that the player's saved preferences have the right defaults, go under the right keys and
 * survive a restart of the store. The fixture points the engine's file utilities at a temporary
 * folder and restarts the real Settings store there before each test. Values are then set through
 * GameInfoSave and read back through it, through the raw key snapshot, or after another restart.
 * GameInfoSave and Settings are both shared instances, so this restart is what keeps one test's
 * values out of the next.
 */
#include "Core/GameInfoSave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {

// A fresh, empty settings store in a folder of its own.
struct SavedSettings : ::testing::Test {
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name separates the tests within
        // one run.
        dir = std::filesystem::temp_directory_path() /
              ("hall-core-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so a folder left by an older run is cleared first; the
        // defaults test needs an empty store.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The path is set before the restart, so that the store starts from the new folder and not
        // from the previous test's.
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        engine::Settings::instance().restart();
    }
    void TearDown() override {
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    GameInfoSave* save = GameInfoSave::instance();
};

TEST_F(SavedSettings, FreshInstallDefaults) {
    EXPECT_TRUE(save->getGameShock());
    EXPECT_FALSE(save->getGameElec());
    EXPECT_TRUE(save->getPlatMusic());
    EXPECT_EQ(save->getHeadIndex(1234), 0);
    EXPECT_EQ(save->getNickName(1234), "");
    EXPECT_TRUE(save->isMan(1234));
    EXPECT_EQ(save->getIntegerForKey("game_scene_id", 1), 1);
    EXPECT_FLOAT_EQ(save->getFloatForKey("BGMusicVol", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(save->getFloatForKey("EffectsVol", 0.5f), 0.5f);
    EXPECT_EQ(save->getStringForKey("absent", "dflt"), "dflt");
    EXPECT_DOUBLE_EQ(save->getDoubleForKey("absent", 2.5), 2.5);
    EXPECT_TRUE(save->getBoolForKey("absent", true));
}

TEST_F(SavedSettings, PerUserKeysAreThePrefixAndTheDecimalId) {
    save->setNickName(1234, "Ann");
    save->setHeadIndex(1234, 7);
    save->setMan(1234, false);
    // The sign is part of the decimal id, so -5 gives the key "nick-5".
    save->setNickName(-5, "neg");
    auto values = engine::Settings::instance().snapshot();
    EXPECT_EQ(values["nick1234"], "Ann");
    EXPECT_EQ(values["headindex1234"], "7");
    // Only the presence of the key is pinned, not the text a false flag is stored as; isMan below
    // checks the value.
    EXPECT_EQ(values.count("gender1234"), 1u);
    EXPECT_EQ(values["nick-5"], "neg");
    EXPECT_EQ(save->getNickName(1234), "Ann");
    EXPECT_EQ(save->getHeadIndex(1234), 7);
    EXPECT_FALSE(save->isMan(1234));
    EXPECT_EQ(save->getNickName(99), "");  // other users are untouched
    EXPECT_EQ(save->getHeadIndex(99), 0);
    EXPECT_TRUE(save->isMan(99));
}

TEST_F(SavedSettings, EverySetterIsPersistedAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> check;  // after a restart of the store
    };
    // Each value differs from the default its check would otherwise see, so a lost write cannot
    // pass. The quote in the nickname tests escaping, and 0.25 and 0.125 are exact in binary,
    // which makes == reliable.
    const Case cases[] = {
        {"shock", [this] { save->setGameShock(false); }, [this] { return !save->getGameShock(); }},
        {"elec", [this] { save->setGameElec(true); }, [this] { return save->getGameElec(); }},
        {"plat music", [this] { save->setPlatMusic(false); }, [this] { return !save->getPlatMusic(); }},
        {"head", [this] { save->setHeadIndex(1, 3); }, [this] { return save->getHeadIndex(1) == 3; }},
        {"nick", [this] { save->setNickName(1, "n\"q"); }, [this] { return save->getNickName(1) == "n\"q"; }},
        {"gender", [this] { save->setMan(1, false); }, [this] { return !save->isMan(1); }},
        {"int", [this] { save->setIntegerForKey("game_num", 12); },
         [this] { return save->getIntegerForKey("game_num", 0) == 12; }},
        {"bool", [this] { save->setBoolForKey("Run1st", true); },
         [this] { return save->getBoolForKey("Run1st", false); }},
        {"float", [this] { save->setFloatForKey("BGMusicVol", 0.25f); },
         [this] { return save->getFloatForKey("BGMusicVol", 0.5f) == 0.25f; }},
        {"double", [this] { save->setDoubleForKey("d", 0.125); },
         [this] { return save->getDoubleForKey("d", 0.0) == 0.125; }},
        {"string", [this] { save->setStringForKey("s", "text"); },
         [this] { return save->getStringForKey("s", "") == "text"; }},
    };
    for (const Case& c : cases) {
        // The counter runs on from case to case, so each setter is measured against its own start:
        // exactly one flush, not none and not two.
        int flushes = engine::Settings::instance().flushCount();
        c.set();
        EXPECT_EQ(engine::Settings::instance().flushCount(), flushes + 1) << c.what;
        engine::Settings::instance().restart();  // memory dropped: only the file remains
        EXPECT_TRUE(c.check()) << c.what;
    }
}

TEST_F(SavedSettings, PlatMusicIsLogged) {
    engine::test::clearLog();
    save->setPlatMusic(false);
    save->getPlatMusic();
    EXPECT_TRUE(engine::test::logContains("set plat music :0"));
    EXPECT_TRUE(engine::test::logContains("get plat music :0"));
}

}  // namespace
