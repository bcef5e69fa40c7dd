/*
 * Checks which file each sound id stands for and when the player starts, refuses or stops a sound.
 * A test makes files known to the audio engine, binds ids to full paths with setSoundEff, and then
 * judges playSoundEff by its result (a handle from 1 up, or -1 when nothing starts) and by the
 * engine's audio records. Sound can be held back by the platform music switch saved through
 * GameInfoSave or by the player's own enable flags. The player and the settings are shared
 * instances, so state set in one test can reach the next.
 */
#include "Core/GameSoundEff.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/core/CoreTestUtil.h"
#include "Core/GameInfoSave.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {

struct SoundPlayer : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("hall-core-sound-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        // The player obeys the saved platform music switch, so the store is restarted in an empty
        // folder to bring that switch back to its default, on.
        engine::Settings::instance().restart();
        engine::test::clearAudioRecords();
    }
    void TearDown() override {
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(dir);
    }
    // Registers the whole table under a root, as start-up and the hall state do.
    void registerTable(const std::string& root) {
        for (const auto& [id, file] : GameSoundEff::soundTable()) {
            // Both steps are needed: an id bound to a file the engine does not know returns -1, as
            // id 70 shows further down.
            engine::test::addKnownSound(root + file);
            sound->setSoundEff(id, root + file);
        }
    }
    std::filesystem::path dir;
    GameSoundEff* sound = GameSoundEff::Instance();
};

TEST_F(SoundPlayer, TheSoundTable) {
    const auto& table = GameSoundEff::soundTable();
    // The map keeps one entry per id, so a repeated id would make it smaller than the table. The
    // 66 numbers from 0 to 65, less the six gaps checked below, give 60.
    std::map<int, std::string> byId(table.begin(), table.end());
    EXPECT_EQ(table.size(), 60u);
    EXPECT_EQ(byId.size(), 60u);  // no id twice
    for (int missing : {11, 12, 32, 33, 61, 64}) EXPECT_EQ(byId.count(missing), 0u) << missing;
    struct Case {
        int id;
        const char* file;
    };
    for (Case c : {Case{0, "sound/Others/btn.mp3"}, Case{1, "sound/Female/mn.mp3"}, Case{22, "sound/Male/mn.mp3"},
                   Case{10, "sound/Female/n9.mp3"}, Case{31, "sound/Male/n9.mp3"}, Case{13, "sound/Female/nb.mp3"},
                   Case{42, "sound/Male/allin.mp3"}, Case{43, "sound/Others/chip.mp3"},
                   Case{60, "sound/Others/zasini.mp3"}, Case{65, "sound/Others/addchip.mp3"}}) {
        EXPECT_EQ(byId[c.id], c.file) << c.id;
    }
    // A hand type t is voiced by 1 + t (female) and 22 + t (male), with the same file name.
    for (int t = 0; t <= 9; ++t) {
        // For t = 9 these are ids 10 and 31, "sound/Female/n9.mp3" and "sound/Male/n9.mp3"; from
        // the last slash on, both read "/n9.mp3".
        std::string female = byId[1 + t], male = byId[22 + t];
        EXPECT_EQ(female.substr(female.rfind('/')), male.substr(male.rfind('/'))) << t;
        // A backward search from position 0 can match only at the start, which makes this a prefix
        // test.
        EXPECT_EQ(female.rfind("sound/Female/", 0), 0u);
        EXPECT_EQ(male.rfind("sound/Male/", 0), 0u);
    }
}

TEST_F(SoundPlayer, ManifestListsEveryFileOfTheTable) {
    std::string text = coretest::readSourceFile("resources/sounds.json");
    Json::Value list;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &list, nullptr));
    ASSERT_TRUE(list.isArray());
    std::set<std::string> names;
    for (const Json::Value& v : list) names.insert(v.asString());
    // The check runs one way: the manifest may list more files than the table. The set also merges
    // repeats, so a count of 1 means present, not listed once.
    for (const auto& entry : GameSoundEff::soundTable()) EXPECT_EQ(names.count(entry.second), 1u) << entry.second;
    EXPECT_EQ(names.count("sound/Others/bg.mp3"), 1u);
    EXPECT_EQ(names.count("sound/hall_bg.mp3"), 1u);
}

// No test above this one binds an id on the shared player, and gtest runs them in the order
// written unless told to shuffle.
TEST_F(SoundPlayer, NothingPlaysBeforeTheTableIsRegistered) {
    for (int id : {0, 1, 43, 65}) EXPECT_EQ(sound->playSoundEff(id), -1) << id;
}

TEST_F(SoundPlayer, PlaysRegisteredEffectsByIdAndNothingElse) {
    registerTable("/res/V106/");
    int handle = sound->playSoundEff(43, true);
    EXPECT_GE(handle, 1);
    auto records = engine::test::audioRecords();
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().op, "playEffect");
    EXPECT_EQ(records.back().path, "/res/V106/sound/Others/chip.mp3");
    EXPECT_TRUE(records.back().loop);
    // The six gaps in the table, then ids beyond both ends.
    for (int id : {11, 12, 32, 33, 61, 64, -1, 66, 1000}) EXPECT_EQ(sound->playSoundEff(id), -1) << id;
    // A hand type t: 1 + t for a female seat, 22 + t for a male seat.
    EXPECT_GE(sound->playSoundEff(1 + 7), 1);
    EXPECT_EQ(engine::test::audioRecords().back().path, "/res/V106/sound/Female/n7.mp3");
    EXPECT_GE(sound->playSoundEff(22 + 7), 1);
    EXPECT_EQ(engine::test::audioRecords().back().path, "/res/V106/sound/Male/n7.mp3");
    // A file the player does not know starts nothing.
    sound->setSoundEff(70, "/nowhere/x.mp3");
    EXPECT_EQ(sound->playSoundEff(70), -1);
}

TEST_F(SoundPlayer, PlatformMusicSwitchSilencesMusicAndEffects) {
    registerTable("/res/V106/");
    engine::test::addKnownSound("/res/V106/sound/Others/bg.mp3");
    GameInfoSave::instance()->setPlatMusic(false);
    // Cleared after the switch is set, so that the loop below sees only what the next three calls
    // record.
    engine::test::clearAudioRecords();
    EXPECT_EQ(sound->playSoundEff(0), -1);
    sound->playBgMusic("/res/V106/sound/Others/bg.mp3", true);
    sound->resumeBgMusic();
    // Other records, such as a stop, are allowed; only the operations that start sound are ruled
    // out.
    for (const auto& r : engine::test::audioRecords()) {
        EXPECT_NE(r.op, "playEffect");
        EXPECT_NE(r.op, "playMusic");
        EXPECT_NE(r.op, "resumeMusic");
    }
    EXPECT_FALSE(sound->isPlayingBgMusic());

    GameInfoSave::instance()->setPlatMusic(true);
    sound->playBgMusic("/res/V106/sound/Others/bg.mp3", true);
    EXPECT_TRUE(sound->isPlayingBgMusic());
    // parseBgMusic halts the music, as the check after it shows.
    sound->parseBgMusic();
    EXPECT_FALSE(sound->isPlayingBgMusic());
    EXPECT_GE(sound->playSoundEff(0), 1);
}

TEST_F(SoundPlayer, EnableFlagsAndVolumes) {
    registerTable("/res/");
    engine::test::addKnownSound("/res/bg.mp3");
    sound->setPlaySound(false);
    EXPECT_EQ(sound->playSoundEff(0), -1);
    sound->setPlaySound(true);
    EXPECT_GE(sound->playSoundEff(0), 1);
    sound->setPlayBgMusic(false);
    sound->playBgMusic("/res/bg.mp3", true);
    EXPECT_FALSE(sound->isPlayingBgMusic());
    // Switched back on because the flag lives in the shared player and would mute the music of
    // later tests.
    sound->setPlayBgMusic(true);

    sound->setBackgroundMusicVolume(0.25f);
    // A volume above 1 is cut to 1, while the 0.25 set above is kept as it is.
    sound->setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 1.0f);

    engine::test::clearAudioRecords();
    // A refused playSoundEff returns -1, so a caller can pass its result on to stopSoundEff
    // without testing it.
    sound->stopSoundEff(-1);  // nothing was started: nothing to stop
    EXPECT_TRUE(engine::test::audioRecords().empty());
    int h = sound->playSoundEff(0);
    sound->stopSoundEff(h);
    EXPECT_EQ(engine::test::audioRecords().back().op, "stopEffect");
    EXPECT_EQ(engine::test::audioRecords().back().handle, h);
}

}  // namespace
