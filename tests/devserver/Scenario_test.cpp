/*
 * Feeds scenario texts to parseScenario and checks both outcomes: a valid text fills the Scenario,
 * a bad one returns false with a message in the error string and leaves the tested field of the
 * target as it was. The bad texts sit in tables, each parsed into a fresh Scenario so that no case
 * affects the next. The last test runs loadScenarioFile over the real scenario folders, so a
 * stricter parser rule shows up here for files that break it.
 */
#include "tools/devserver/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace devserver {
namespace {

TEST(Scenario, ReadsEveryKey) {
    const char* text = R"({
        "signKey": "k", "seed": 9, "pace": 0.01, "clientPace": 0.5, "loginRet": 0, "userCoins": 5000,
        "errorAfterLogin": {"code": -101011, "text": "elsewhere", "cmd": 100, "afterMs": 50},
        "replyDelayMs": 5, "dropAfterLoginMs": 300, "dropTimes": 2, "answerHeartbeats": false,
        "seat": 2, "bots": 2, "botSeats": [0, 4], "botSnatch": [1, 0], "botBets": [5, 10],
        "deals": [{"ownHand": [25, 26, 27, 28, 29], "botHands": [[], [17, 18, 19, 20, 21]]}],
        "webFail": ["gameconfig"], "webDelayMs": 10, "kick": {"type": -103015, "afterMs": 250, "at": "deal"},
        "turnMs": 300, "hands": 3, "botTakes": [1000, 0], "botActions": [["watch", "allin"], []],
        "enterAfter": 1215, "timeGifts": [[5, 100], [10, 200]], "taskHands": 2})";
    Scenario s;
    std::string error;
    // ASSERT, as the fields mean nothing after a failed parse; the size checks below are ASSERTs
    // because indexing a vector that is too short is undefined.
    ASSERT_TRUE(parseScenario(text, s, error)) << error;
    EXPECT_EQ(s.signKey, "k");
    EXPECT_EQ(s.seed, 9u);
    EXPECT_DOUBLE_EQ(s.pace, 0.01);
    EXPECT_DOUBLE_EQ(s.clientPace, 0.5);
    EXPECT_TRUE(s.hasErrorAfterLogin);
    EXPECT_EQ(s.errorAfterLogin.code, -101011);
    EXPECT_EQ(s.errorAfterLogin.afterMs, 50);
    EXPECT_EQ(s.dropAfterLoginMs, 300);
    EXPECT_EQ(s.dropTimes, 2);
    EXPECT_FALSE(s.answerHeartbeats);
    EXPECT_EQ(s.seat, 2);
    EXPECT_EQ(s.botSeats, (std::vector<int>{0, 4}));
    ASSERT_EQ(s.deals.size(), 1u);
    EXPECT_EQ(s.deals[0].ownHand.size(), 5u);
    ASSERT_EQ(s.deals[0].botHands.size(), 2u);
    // An empty hand keeps its place in the list, so the five cards after it stay at index 1.
    EXPECT_TRUE(s.deals[0].botHands[0].empty());
    EXPECT_TRUE(s.webFails("gameconfig"));
    EXPECT_FALSE(s.webFails("switch"));
    EXPECT_TRUE(s.hasKick);
    EXPECT_EQ(s.kick.type, -103015);
    EXPECT_EQ(s.kick.afterMs, 250);
    EXPECT_EQ(s.turnMs, 300);
    EXPECT_EQ(s.hands, 3);
    EXPECT_EQ(s.botTakes, (std::vector<int>{1000, 0}));
    ASSERT_EQ(s.botActions.size(), 2u);
    EXPECT_EQ(s.botActions[0], (std::vector<std::string>{"watch", "allin"}));
    EXPECT_TRUE(s.botActions[1].empty());
    EXPECT_EQ(s.kick.at, KickAt::Deal);
    EXPECT_EQ(s.enterAfter, 1215);
    ASSERT_EQ(s.timeGifts.size(), 2u);
    EXPECT_EQ(s.timeGifts[1][0], 10);
    EXPECT_EQ(s.taskHands, 2);
}

TEST(Scenario, RefusesWrongKindsAndKeepsTheTarget) {
    const char* bad[] = {
        R"({"clientPace": -1})",
        "[1, 2]",
        "not json",
        R"({"seed": "x"})",
        R"({"seat": 6})",
        R"({"bots": -1})",
        R"({"errorAfterLogin": 5})",
        R"({"deals": [{"ownHand": [1, 2, 3]}]})",
        R"({"webFail": "res"})",
        R"({"answerHeartbeats": 1})",
        R"({"botSeats": [9]})",
        R"({"kick": 2})",
        R"({"kick": {"afterMs": 5}})",
        R"({"kick": {"type": 5}})",
        R"({"kick": {"type": 2, "afterMs": -1}})",
        R"({"turnMs": -5})",
        R"({"hands": -1})",
        R"({"botTakes": [-1]})",
        R"({"botActions": ["allin"]})",
        R"({"botActions": [["check"]]})",
        R"({"botActions": [[1]]})",
    };
    for (const char* text : bad) {
        Scenario s;
        // A marker set before the parse. The text with seat 6 shows its use: a parser that stored
        // the value before checking its range would leave 6 here.
        s.seat = 4;
        std::string error;
        EXPECT_FALSE(parseScenario(text, s, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(s.seat, 4) << text;
    }
}

// The message says where the fault is: a key no scenario has, at any depth, by its path; a JSON
// syntax error by its line and column; a card outside the deck by its value.
TEST(Scenario, NamesWhatItRefuses) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"pase": 0.2})", "unknown key \"pase\" (a scenario's keys: signKey, seed, pace,"},
        {R"({"hundred": {"betMS": 100}})", "unknown key \"hundred.betMS\" (the keys of \"hundred\": startMs, betMs,"},
        {R"({"hundred": {"pushDialog": {"text": "t", "afterMS": 5}}})", "unknown key \"hundred.pushDialog.afterMS\""},
        {R"({"deals": [{}, {"ownHnd": []}]})", "unknown key \"deals[1].ownHnd\" (the keys of \"deals[1]\": ownHand, botHands)"},
        {R"({"kick": {"type": 1, "after": 5}})", "unknown key \"kick.after\""},
        {R"({"errorAfterLogin": {"code": 1, "txt": "x"}})", "unknown key \"errorAfterLogin.txt\""},
        {"{\n  \"pace\": 0.2\n  \"seed\": 1\n}", "not valid JSON: line 3, column 3: missing ',' or '}'"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"deals": [{"ownHand": [26, 27, 28, 35, 99]}]})", "one of the deck's 52 values"},
        {R"({"deals": [{"botHands": [[17, 18, 19, 20, 0]]}]})", "not 0"},
        {R"({"hundred": {"deals": [[[], [], [], [], [1, 2, 3, 4, 5]]]}})", "not 1"},
    };
    for (const auto& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n  said: " << error;
    }
}

// Every scenario file of the demo and the end-to-end tests reads: none holds a misspelt key or a card
// outside the deck, which the server would otherwise have refused only when that test ran.
TEST(Scenario, EveryScenarioFileOfTheTreeReads) {
    // The folders come from the build as one string joined by colons. Each is read without its
    // subfolders, and a missing one makes directory_iterator throw, which fails the test.
    std::istringstream dirs(HALL_SCENARIO_DIRS);
    int read = 0;
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            Scenario s;
            std::string error;
            EXPECT_TRUE(loadScenarioFile(entry.path().string(), s, error)) << entry.path() << ": " << error;
            ++read;
        }
    // Without this, folders holding no .json file would let the test pass with nothing read.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace devserver
