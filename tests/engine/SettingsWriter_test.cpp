// The settings store's writer: frames never wait on the disk, and a setting whose write has
// finished survives the process being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/test/TestHooks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A store in a fresh folder of its own; the real file system is put back afterwards.
struct SettingsWriterTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hall-settings-writer-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        engine::Settings::instance().restart();
    }
    void TearDown() override {
        engine::Settings::instance().sync();
        engine::Settings::instance().setFileWriter(nullptr);
        engine::Settings::instance().restart();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// A disk that takes `delay` for every write, then writes for real; it counts its writes.
struct SlowDisk {
    std::chrono::milliseconds delay;
    std::atomic<int> writes{0};
    engine::Settings::FileWriter writer() {
        return [this](const std::string& path, const std::string& text) {
            std::this_thread::sleep_for(delay);
            ++writes;
            return engine::FileUtils::writeFileAtomically(path, text);
        };
    }
};

// The longest of `frames` frames that each store a setting (as the game does, flushing at once)
// and step the engine.
double longestFrameMs(int frames, int first) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        engine::Settings::instance().setInt("game_num", first + i);
        engine::Settings::instance().flush();
        engine::test::step(1.0f / 60);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return longest;
}

TEST_F(SettingsWriterTest, AFrameDoesNotWaitForASlowDisk) {
    auto& store = engine::Settings::instance();
    const double usual = longestFrameMs(20, 0);
    ASSERT_TRUE(store.sync());

    SlowDisk disk{std::chrono::milliseconds(250)};
    store.setFileWriter(disk.writer());
    const double slow = longestFrameMs(20, 100);
    // Every frame stored a setting while writes of a quarter of a second were under way: none
    // waited for one (the bound leaves room for a loaded machine, far below one write).
    EXPECT_LT(slow, 100.0) << "usual longest frame " << usual << " ms";
    // The writes were coalesced, and the last value is on disk once they are done.
    ASSERT_TRUE(store.sync());
    EXPECT_GE(disk.writes.load(), 1);
    EXPECT_LT(disk.writes.load(), 20);
    store.restart();
    EXPECT_EQ(store.getInt("game_num", -1), 119);
}

TEST_F(SettingsWriterTest, AFailedWriteIsLoggedAndReportedBySync) {
    auto& store = engine::Settings::instance();
    engine::test::clearLog();
    store.setFileWriter([](const std::string&, const std::string&) { return false; });
    store.setInt("game_num", 1);
    EXPECT_TRUE(store.flush());  // handed over, not yet written
    EXPECT_FALSE(store.sync());
    EXPECT_TRUE(engine::test::logContains("settings: cannot write"));
    store.setFileWriter(nullptr);
    store.flush();
    EXPECT_TRUE(store.sync());
    store.restart();
    EXPECT_EQ(store.getInt("game_num", -1), 1);
}

// Run only as the child of the test below (the environment names its folder): stores two
// settings, waits until they are written, then dies without any clean-up.
TEST(SettingsWriterChild, StoresThenIsKilled) {
    const char* dir = std::getenv("HALL_SETTINGS_KILL_DIR");
    if (dir == nullptr) GTEST_SKIP() << "run by AnAcknowledgedSettingSurvivesAKill";
    engine::FileUtils::instance().setWritablePath(std::string(dir) + "/");
    auto& store = engine::Settings::instance();
    store.restart();
    store.setInt("game_scene_id", 7);
    store.flush();
    store.setString("nick42", "Ann");
    store.flush();
    if (!store.sync()) std::_Exit(3);
    store.setInt("unacknowledged", 1);  // flushed but never waited for: may or may not be there
    store.flush();
    ::kill(::getpid(), SIGKILL);
}

TEST_F(SettingsWriterTest, AnAcknowledgedSettingSurvivesAKill) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("HALL_SETTINGS_KILL_DIR=" + dir.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SettingsWriterChild.StoresThenIsKilled";
    char* argv[] = {&self[0], &filter[0], nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // The file the killed process left, read as a new process would.
    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile((dir / "settings.json").string(), &text));
    EXPECT_NE(text.find("\"game_scene_id\""), std::string::npos) << text;
    auto& store = engine::Settings::instance();
    store.restart();
    EXPECT_EQ(store.getInt("game_scene_id", 0), 7);
    EXPECT_EQ(store.getString("nick42"), "Ann");
}

}  // namespace
