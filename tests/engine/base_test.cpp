// The engine's foundation: autorelease, the hand-off to the engine thread, the settings store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/LogRing.h"
#include "engine/base/RefCounted.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {

struct Probe : engine::RefCounted {
    explicit Probe(bool* freed) : m_freed(freed) {}
    ~Probe() override { *m_freed = true; }
    bool* m_freed;
};

TEST(Autorelease, UnretainedObjectIsFreedAtDrainRetainedOneIsNot) {
    bool freedA = false, freedB = false;
    auto* a = engine::makeAutoreleased<Probe>(&freedA);
    auto* b = engine::makeAutoreleased<Probe>(&freedB);
    b->retain();
    (void)a;
    engine::AutoreleasePool::drain();
    EXPECT_TRUE(freedA);
    EXPECT_FALSE(freedB);
    b->release();
    EXPECT_TRUE(freedB);
}

TEST(HandOff, TasksFromSeveralThreadsRunOnTheEngineThreadInPostingOrderPerThread) {
    engine::markEngineThread();
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &ran] {
            for (int i = 0; i < 100; ++i)
                engine::postToEngine([t, i, &ran] {
                    EXPECT_TRUE(engine::isEngineThread());
                    ran.emplace_back(t, i);
                });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());
    engine::runPostedTasks();
    ASSERT_EQ(ran.size(), 400u);
    int last[4] = {-1, -1, -1, -1};
    for (auto [t, i] : ran) {
        EXPECT_EQ(i, last[t] + 1);
        last[t] = i;
    }
}

TEST(HandOff, KeepAliveIsHeldUntilTheTaskRan) {
    bool freed = false;
    auto* p = new Probe(&freed);
    engine::postToEngine([] {}, p);
    p->release();
    EXPECT_FALSE(freed);
    engine::runPostedTasks();
    EXPECT_TRUE(freed);
}

TEST(SettingsStore, FlushedValuesSurviveARestartUnflushedOnesDoNot) {
    auto dir = std::filesystem::temp_directory_path() / ("hall-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::FileUtils::instance().setWritablePath(dir.string());
    auto& s = engine::Settings::instance();
    s.restart();
    s.setBool("game_shock", true);
    s.setInt("game_scene_id", 3);
    s.setFloat("BGMusicVol", 0.25f);
    s.setString("nick_1", "a\"b\n");
    ASSERT_TRUE(s.flush());
    s.setInt("unflushed", 1);
    s.restart();
    EXPECT_TRUE(s.getBool("game_shock", false));
    EXPECT_EQ(s.getInt("game_scene_id", 0), 3);
    EXPECT_FLOAT_EQ(s.getFloat("BGMusicVol", 1.0f), 0.25f);
    EXPECT_EQ(s.getString("nick_1"), "a\"b\n");
    EXPECT_EQ(s.getInt("unflushed", 7), 7);
    // Another type converts as a number; a text that is no number gives the default.
    EXPECT_DOUBLE_EQ(s.getDouble("game_scene_id", 0), 3.0);
    EXPECT_EQ(s.getInt("nick_1", -5), -5);
    std::filesystem::remove_all(dir);
}

// A flush that would write the bytes the file already holds writes nothing; a changed value, another
// file or a restart writes again.
TEST(SettingsStore, AFlushOfUnchangedValuesLeavesTheFileAlone) {
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("hall-settings-same-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::FileUtils::instance().setWritablePath(dir.string());
    auto& s = engine::Settings::instance();
    s.restart();
    const fs::path file = s.filePath();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    auto written = [&] {
        const bool newer = fs::last_write_time(file) != old;
        fs::last_write_time(file, old);
        return newer;
    };
    // Each flush is waited for (sync) before the file is looked at.
    s.setBool("game_shock", true);
    ASSERT_TRUE(s.flush() && s.sync());
    EXPECT_TRUE(written());
    s.setBool("game_shock", true);  // the same value again
    ASSERT_TRUE(s.flush() && s.sync());
    EXPECT_FALSE(written());
    s.setBool("game_shock", false);
    ASSERT_TRUE(s.flush() && s.sync());
    EXPECT_TRUE(written());
    s.restart();
    ASSERT_TRUE(s.flush() && s.sync());
    EXPECT_TRUE(written()) << "after a restart the store does not know what the file holds";
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The log's own formatting of the common conversions must match printf's, and anything else must
// still come out as printf writes it.
TEST(Log, RecordsMatchPrintfForEveryConversion) {
    engine::test::setLogEcho(false);
    engine::test::clearLog();
    const std::string longText(3000, 'x');
    std::vector<std::string> expected;
    auto both = [&expected](const char* fmt, auto... args) {
        char buf[4096];
        std::snprintf(buf, sizeof buf, fmt, args...);
        expected.push_back(buf);
        engine::log(fmt, args...);
    };
    both("recv message %d", 210);
    both("%d %i %u", -2147483647 - 1, 7, 4294967295u);
    both("%ld|%lld|%lu|%llu", -5L, -9223372036854775807LL, 5UL, 18446744073709551615ULL);
    both("### %s 100%%", "Enter");
    both("%s", "");
    both("%5d|%-3s|%x|%.2f|%c", 42, "a", 255, 3.14159, 'z');  // printf's own path
    both("connect server ip:%s port:%d", "127.0.0.1", 18081);
    both("%s", longText.c_str());  // longer than the per-thread buffer
    EXPECT_EQ(engine::test::logLines(), expected);
    engine::test::clearLog();
    EXPECT_TRUE(engine::test::logLines().empty());
    engine::log("after clear %d", 1);
    EXPECT_EQ(engine::test::logLines(), std::vector<std::string>{"after clear 1"});
}

// A record is kept whole up to the bound and cut past it, on a whole UTF-8 character, with the cut
// marker naming the full length; the stdout channel follows the same rule.
TEST(Log, RecordsPastTheBoundAreCutWithAMarker) {
    engine::test::setLogEcho(false);
    const size_t bound = engine::kMaxRecordBytes;
    const std::string accent = "\xC3\xA9";  // two bytes
    struct Case {
        std::string text;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {std::string(bound, 'x'), std::string(bound, 'x')},
        {std::string(bound + 1, 'x'), std::string(bound, 'x') + "...[cut, 4097 bytes]"},
        {std::string(bound - 1, 'x') + accent, std::string(bound - 1, 'x') + "...[cut, 4097 bytes]"},
        {std::string(1 << 20, 'y'), std::string(bound, 'y') + "...[cut, 1048576 bytes]"},
    };
    for (const Case& c : cases) {
        engine::test::clearLog();
        engine::log("%s", c.text.c_str());
        engine::printOut("%s", c.text.c_str());
        EXPECT_EQ(engine::test::logLines(), std::vector<std::string>{c.kept}) << c.text.size();
        EXPECT_EQ(engine::test::stdoutLines(), std::vector<std::string>{c.kept}) << c.text.size();
    }
    // The records after a cut one are untouched.
    engine::log("recv message %d", 210);
    engine::logNumber("parse message cmdId:", -7);
    const std::vector<std::string> lines = engine::test::logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "recv message 210");
    EXPECT_EQ(lines[2], "parse message cmdId:-7");
    engine::test::clearLog();
}


// The packed store on a small scale: records of mixed lengths across the store's end, one long
// record pushing out several short ones, empty records at the wrap, the count bound, a clear.
TEST(LogRing, KeepsTheNewestRecordsAcrossTheStoresEnd) {
    const std::string kClear = "<clear>";
    struct Case {
        const char* name;
        size_t storeBytes;
        size_t maxRecords;
        std::vector<std::string> pushed;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"count bound", 16, 4, {"a", "b", "c", "d", "e"}, {"b", "c", "d", "e"}},
        {"wrap, mixed lengths", 16, 8, {"aaaaa", "bbbbbbb", "cc", "dddd", "e", "ff"}, {"cc", "dddd", "e", "ff"}},
        {"one long pushes out six short", 16, 8, {"11", "22", "33", "44", "55", "66", "77", "88", "xxxxxxxxxxxx"},
         {"77", "88", "xxxxxxxxxxxx"}},
        {"the gap after a wrap filled, then the oldest past the wrap", 16, 8,
         {"aaaaaa", "bbbbbb", "cccc", "ddd", "eeeeeeeee", "ff"}, {"ddd", "eeeeeeeee", "ff"}},
        {"a record as long as the store", 16, 8, {"ab", "cd", "0123456789abcdef", "z"}, {"z"}},
        {"empty records at the wrap", 8, 8, {"aaaa", "bbbb", "", "cc", "", "dd"}, {"bbbb", "", "cc", "", "dd"}},
        {"longer than the store keeps its head", 8, 8, {"a", "0123456789"}, {"01234567"}},
        {"clear in a wrapped store", 8, 8, {"aaaa", "bbbb", "ccc", kClear, "dd", "e"}, {"dd", "e"}},
    };
    for (const Case& c : cases) {
        engine::detail::LogRing ring(c.storeBytes, c.maxRecords);
        for (const std::string& text : c.pushed) {
            if (text == kClear)
                ring.clear();
            else
                ring.push(text.data(), text.size());
        }
        EXPECT_EQ(ring.lines(), c.kept) << c.name;
    }
}

// Long runs of random lengths: what is kept is always the newest records, whole, within both bounds,
// and no more are pushed out than the room for the new record needs.
TEST(LogRing, RandomLengthsKeepAWholeNewestSuffix) {
    constexpr size_t kStore = 64, kMax = 6;
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> length(0, 24);
    engine::detail::LogRing ring(kStore, kMax);
    std::vector<std::string> pushed;
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), static_cast<char>('a' + i % 26));
        if (!text.empty()) text[0] = static_cast<char>('A' + i % 26);
        pushed.push_back(text);
        ring.push(text.data(), text.size());
        const std::vector<std::string> kept = ring.lines();
        ASSERT_FALSE(kept.empty());
        ASSERT_LE(kept.size(), kMax);
        size_t bytes = 0;
        for (size_t k = 0; k < kept.size(); ++k) {
            ASSERT_EQ(kept[k], pushed[pushed.size() - kept.size() + k]) << "push " << i;
            bytes += kept[k].size();
        }
        ASSERT_LE(bytes, kStore);
        // Records give way only for room: with one more kept, the count or the store's two free
        // stretches (at most one record's length is left unused at the end) would not have sufficed.
        if (kept.size() < kMax && kept.size() < pushed.size()) {
            ASSERT_GT(bytes + pushed[pushed.size() - kept.size() - 1].size() + 24, kStore) << "push " << i;
        }
    }
}

// The channels' real bounds: the last kLogRecordsKept records, and long records across the store's
// end, as many as the store holds.
TEST(Log, ChannelsKeepTheirLastRecordsWithinBothBounds) {
    engine::test::setLogEcho(false);
    engine::test::clearLog();
    const size_t kept = engine::kLogRecordsKept;
    for (size_t i = 0; i < kept + 5; ++i) engine::log("n %zu", i);
    std::vector<std::string> lines = engine::test::logLines();
    ASSERT_EQ(lines.size(), kept);
    EXPECT_EQ(lines.front(), "n 5");
    EXPECT_EQ(lines.back(), "n " + std::to_string(kept + 4));

    // Cut records, numbered in their kept head, running three times round the store.
    engine::test::clearLog();
    const std::string tail(engine::kMaxRecordBytes, 'x');
    const std::string marker = "...[cut, " + std::to_string(6 + tail.size()) + " bytes]";
    const size_t recordBytes = engine::kMaxRecordBytes + marker.size();
    const size_t perStore = engine::kLogStoreBytes / recordBytes;
    const size_t total = 3 * perStore + 17;
    for (size_t i = 0; i < total; ++i) engine::log("%06zu%s", i, tail.c_str());
    engine::log("after the cut records %d", 1);
    lines = engine::test::logLines();
    ASSERT_GE(lines.size(), perStore);  // the short record and the cut ones before it
    ASSERT_LE(lines.size(), perStore + 1);
    EXPECT_EQ(lines.back(), "after the cut records 1");
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const size_t i = total - (lines.size() - 1) + k;
        char head[8];
        std::snprintf(head, sizeof head, "%06zu", i);
        ASSERT_EQ(lines[k], head + tail.substr(6) + marker) << k;
    }
    engine::test::clearLog();
}

}  // namespace
