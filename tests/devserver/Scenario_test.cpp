#include "tools/devserver/Scenario.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

TEST(Scenario, ReadsEveryKey) {
    const char* text = R"({
        "signKey": "k", "seed": 9, "pace": 0.01, "clientPace": 0.5, "loginRet": 0, "userCoins": 5000,
        "errorAfterLogin": {"code": -101011, "text": "elsewhere", "cmd": 100, "afterMs": 50},
        "replyDelayMs": 5, "dropAfterLoginMs": 300, "dropTimes": 2, "answerHeartbeats": false,
        "seat": 2, "bots": 2, "botSeats": [0, 4], "botSnatch": [1, 0], "botBets": [5, 10],
        "deals": [{"ownHand": [26, 27, 28, 29, 30], "botHands": [[], [17, 18, 19, 20, 21]]}],
        "webFail": ["gameconfig"], "webDelayMs": 10, "kick": {"type": -103015, "afterMs": 250, "at": "deal"},
        "turnMs": 300, "botTakes": [1000, 0], "botActions": [["watch", "allin"], []],
        "enterAfter": 1215, "timeGifts": [[5, 100], [10, 200]], "taskHands": 2})";
    Scenario s;
    std::string error;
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
    EXPECT_TRUE(s.deals[0].botHands[0].empty());
    EXPECT_TRUE(s.webFails("gameconfig"));
    EXPECT_FALSE(s.webFails("switch"));
    EXPECT_TRUE(s.hasKick);
    EXPECT_EQ(s.kick.type, -103015);
    EXPECT_EQ(s.kick.afterMs, 250);
    EXPECT_EQ(s.turnMs, 300);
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
        R"({"botTakes": [-1]})",
        R"({"botActions": ["allin"]})",
        R"({"botActions": [["check"]]})",
        R"({"botActions": [[1]]})",
    };
    for (const char* text : bad) {
        Scenario s;
        s.seat = 4;
        std::string error;
        EXPECT_FALSE(parseScenario(text, s, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(s.seat, 4) << text;
    }
}

}  // namespace
}  // namespace devserver
