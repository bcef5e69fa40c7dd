// The hall state: amounts, digit pictures, avatar and activity paths, the click report, the per-day
// log-in counter, the sound registration and the pump rule.
#include <gtest/gtest.h>

#include "Core/GameInfoSave.h"
#include "lobbylayer/region/HallRules.h"
#include "tests/support/ScreenHarness.h"
#include "engine/base/Clock.h"
#include "engine/platform/Audio.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"

namespace halltest {
using namespace screentest;
namespace {

class LobbyTest : public ScreenHarness {};

TEST_F(LobbyTest, ChangeNumWritesTenThousandsWithTheUnit) {
    // The unit is read from the text table, so these cases check the number format and do not
    // depend on the unit's wording.
    const std::string wan = g_pLangUtil->getStr("HD_STR_WAN");
    // Amounts below 10000 in size are written as they are. Larger ones are divided by 10000, inner
    // zeros are kept and trailing zeros dropped: 10050 is 1 and 0050 ten-thousandths, hence 1.005,
    // while 20000 gives a bare 2. The last case is the smallest int, which has no positive
    // counterpart in int, so a plain negation would overflow. It is spelled as a subtraction
    // because 2147483648 is no int literal.
    const struct {
        int n;
        std::string text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-9999, "-9999"},
        {10000, "1" + wan},
        {15000, "1.5" + wan},
        {10500, "1.05" + wan},
        {10050, "1.005" + wan},
        {12345, "1.2345" + wan},
        {20000, "2" + wan},
        {-15000, "-1.5" + wan},
        {-10500, "-1.05" + wan},
        {2147483647, "214748.3647" + wan},
        {-2147483647 - 1, "-214748.3648" + wan},
    };
    for (const auto& c : cases) EXPECT_EQ(g_lobby.changeNum(c.n), c.text) << c.n;
    // Zero and negative numbers give an empty text here, unlike changeNum, which writes both.
    EXPECT_EQ(g_lobby.getNum(0), "");
    EXPECT_EQ(g_lobby.getNum(-5), "");
    EXPECT_EQ(g_lobby.getNum(500), "05");
}

TEST_F(LobbyTest, ThePackagedTextsReadRightWhereTheScreensJoinThem) {
    // The amounts' unit, the open room bound and the ticket texts as the screens join them.
    auto room = [](int lower, int upper) {
        TableConfig config;
        config.goldlower = lower;
        // An upper bound of -1 stands for an open room: the text then ends in the "or more"
        // wording instead of a range.
        config.goldup = upper;
        return config;
    };
    // boundsText takes the number format as a function, so the bounds go through the same
    // changeNum as other amounts: 15000 and 50000 become 1.5 and 5 units.
    auto amount = [](int n) { return g_lobby.changeNum(n); };
    const std::string more = g_pLangUtil->getStr("STR_LABEL_MORE");
    // Each row joins its text the way a screen does and compares it with a literal, so a changed
    // text or placeholder in the language table fails here. The format argument is followed by
    // plain values, which is why strings are passed as C strings.
    const struct {
        std::string joined;
        const char* reads;
    } cases[] = {
        {hallrules::boundsText(room(1000, 200000), amount, more), "1000~20 x10k"},
        {hallrules::boundsText(room(15000, 50000), amount, more), "1.5 x10k~5 x10k"},
        {hallrules::boundsText(room(100000, -1), amount, more), "10 x10k or more"},
        {hallrules::boundsText(room(5000, -1), amount, more), "5000 or more"},
        {g_pLangUtil->getStr("STR_LABEL_PXTASKFINISH", "%d%d", 1, 500), "Task done! Prize tickets: 1, coins: 500"},
        {g_pLangUtil->getStr("STR_LABEL_PXTASKFINISH", "%d%d", 3, 0), "Task done! Prize tickets: 3, coins: 0"},
        {g_pLangUtil->getStr("STR_GAMEMORECOINSMONEY", "%s%s", "6", amount(20000).c_str()), "Pay 6 for 2 x10k coins?"},
        {g_pLangUtil->getStr("STR_GAMEMORECOINSMONEY", "%s%s", "6", amount(5000).c_str()), "Pay 6 for 5000 coins?"},
        {g_pLangUtil->getStr("STR_TICKET") + " " + std::to_string(5), "Table fee 5"},
        {g_pLangUtil->getStr("STR_LEFTFARES") + " " + std::to_string(1), "Prize tickets left 1"},
        // The profile's won / lost line beside its caption, and the texts said of a claim or a
        // purchase where they are shown.
        {g_pLangUtil->getStr("SELFINFO_STR_SHENGFU") + " " + g_pLangUtil->getStr("JUSHU", "%d", 1) + " / " +
             g_pLangUtil->getStr("JUSHU", "%d", 1),
         "Won / lost 1 / 1"},
        {g_pLangUtil->getStr("RANK_GET_TIPS", "%s", "Ann"), "This award belongs to Ann."},
        {g_pLangUtil->getStr("RANK_GET_NONE"), "Nobody holds this award yet."},
        {g_pLangUtil->getStr("STR_FIRSTPAY", "%s", "6"), "Top up 6 for the first time and get a bonus."},
        {g_pLangUtil->getStr("STR_CHAT_SENSITIVE"), "The text holds a word that is not allowed."},
        {g_pLangUtil->getStr("PAY_REASON_5"), "Become a VIP and collect coins every day."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.joined, c.reads);
}

TEST_F(LobbyTest, ChangeNumPathGivesOneDigitPictureEach) {
    auto path = [](int n) {
        // The list starts with an old entry to show that changeNumPath clears it. If the entry
        // stayed, substr(11) on its five letters would throw.
        std::vector<std::string> names{"stale"};
        g_lobby.changeNumPath(n, names);
        std::string joined;
        // The first 11 characters are the folder part that the names share; cutting them leaves
        // the bare picture names, joined by single spaces.
        for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name.substr(11);
        return joined;
    };
    EXPECT_EQ(path(7), "num_7.png");
    // The sign has no picture: -7 gives the same list as 7.
    EXPECT_EQ(path(-7), "num_7.png");
    EXPECT_EQ(path(10), "num_1.png num_0.png");
    EXPECT_EQ(path(100), "num_1.png num_0.png num_0.png");
    EXPECT_EQ(path(1205), "num_1.png num_2.png num_0.png num_5.png");
    EXPECT_EQ(path(20000), "num_2.png num_wan.png");
    // 125000 is 12.5 units, so the list is 1, 2, the point, 5 and the unit. In the next case the
    // zeros after the point each need a picture of their own.
    EXPECT_EQ(path(125000), "num_1.png num_2.png num_point.png num_5.png num_wan.png");
    EXPECT_EQ(path(10050), "num_1.png num_point.png num_0.png num_0.png num_5.png num_wan.png");
}

TEST_F(LobbyTest, SpliteNumberAppendsDigitsLeastSignificantFirst) {
    // The 9 already in the list must survive: spliteNumber appends, while changeNumPath starts
    // afresh. Callers that reuse a list have to clear it first, as the lines below do.
    std::vector<int> digits{9};
    g_lobby.spliteNumber(305, digits);
    EXPECT_EQ(digits, (std::vector<int>{9, 5, 0, 3}));
    digits.clear();
    g_lobby.spliteNumber(7, digits);
    EXPECT_EQ(digits, (std::vector<int>{7}));
    digits.clear();
    // A negative number is not split into digits; it goes in as one entry with its sign.
    g_lobby.spliteNumber(-4, digits);
    EXPECT_EQ(digits, (std::vector<int>{-4}));
}

TEST_F(LobbyTest, HeadPathFallsBackToThePackagedAvatarAndAvatarZero) {
    EXPECT_EQ(g_lobby.getHeadPath(3), "Hall/common/head/head_3.png");
    EXPECT_EQ(g_lobby.getHeadPath(19), "Hall/common/head/head_19.png");
    // Numbers without a packaged picture, whether too high or negative, end at avatar 0, so a
    // caller gets a usable path for them too.
    EXPECT_EQ(g_lobby.getHeadPath(25), "Hall/common/head/head_0.png");
    EXPECT_EQ(g_lobby.getHeadPath(-1), "Hall/common/head/head_0.png");
}

TEST_F(LobbyTest, ActivePathTakesOnlyPlainNamesIntoThePackage) {
    const std::string fallback = "Hall/common/activemoren.png";
    const std::string root = GameResDown::getResPath(g_pGameConfig->getGameID());
    int version = g_pGameConfig->getResVersion("active");
    // The good name below can only resolve when an activity version is configured. Asserting it
    // first separates a changed configuration from a fault in the path rule.
    ASSERT_NE(version, 0) << "the packaged configuration names an activity package";
    EXPECT_EQ(g_lobby.getActivePath("summer"), root + "active/summer.png");
    // Empty names, separators and dots must not lead out of the activity folder, so each gives the
    // fallback picture. The last name holds a zero byte and needs its explicit length of 3, since
    // a plain literal would end after the first letter.
    for (const std::string& bad :
         std::vector<std::string>{"", "../secret", "a/b", "a\\b", "..", std::string("a\0b", 3)})
        EXPECT_EQ(g_lobby.getActivePath(bad), fallback) << bad;
}

TEST_F(LobbyTest, SaveBillReportsActionValueGameAndUser) {
    g_lobby.saveBill(106, 0);
    ASSERT_FALSE(plat->calls.empty());
    // The report's fields are joined by bars in a fixed order: action, value, game id, user id.
    // 4242 is the user the harness is logged in as.
    EXPECT_EQ(plat->calls.back(), "report " + g_pGameConfig->getWebUrl("reporturl") + " 106|0|" +
                                        std::to_string(g_pGameConfig->getGameID()) + "|4242");
}

TEST_F(LobbyTest, LoginCounterCountsPerServerDay) {
    // Plays one log-in: the time is set first, then the stored count is handed in, and the count
    // stored afterwards is returned. setLoadTimes has to write the new value itself, or the result
    // would stay the same.
    auto login = [this] {
        manager->loginRet.time = gettime();  // the server's clock, as the log-in answer gives it
        g_lobby.setLoginTime(gettime());
        g_lobby.setLoadTimes(GameInfoSave::instance()->getIntegerForKey("logintimes", 0));
        return GameInfoSave::instance()->getIntegerForKey("logintimes", 0);
    };
    EXPECT_EQ(login(), 1);
    EXPECT_EQ(login(), 2);
    EXPECT_EQ(login(), 3);
    // Moves the clock on by 86400 s in microseconds, exactly one day, so the count starts again at
    // 1. The LL suffix matters because 86400 x 1000000 does not fit 32 bits.
    engine::test::setVirtualNow(engine::Clock::nowMicros() + 86400LL * 1000000);
    EXPECT_EQ(login(), 1);
    // With neither manager nor SDK there is no server time to compare with, and the update reports
    // false instead of touching a null handle.
    g_lobby.setGameManager(nullptr);
    g_lobby.setGameSDK(nullptr);
    EXPECT_FALSE(g_lobby.loadtimesupdate());
    // The hall state is global and outlives this test, so the SDK handle is put back before the
    // harness tears down.
    g_lobby.setGameSDK(sdk);
}

TEST_F(LobbyTest, InitSoundRegistersTheTableOnce) {
    g_lobby.soundMap = {{0, "V106/sound/click.mp3"}, {1, "V106/sound/win.mp3"}};
    g_lobby.initSound();
    EXPECT_TRUE(g_lobby.isLoadSound());
    EXPECT_TRUE(engine::test::logContains(" it->first 1 it->second V106/sound/win.mp3"));
    // The log is emptied so that the two checks below see only what the second call wrote: the
    // early exit, and no table rows.
    engine::test::clearLog();
    g_lobby.initSound();
    EXPECT_TRUE(engine::test::logContains("m_isLoadSound == true"));
    EXPECT_FALSE(engine::test::logContains(" it->first"));
}

TEST_F(LobbyTest, PumpStopsExceptAtTheBullfightAndAthleticsTables) {
    // Only scenes 100 and 102 keep the pump after it is told to stop. Scene 101 is listed to show
    // that table scenes do not do so as a group.
    const struct {
        int scene;
        bool keepsRunning;
    } cases[] = {{2, false}, {100, true}, {101, false}, {102, true}, {0, false}};
    for (const auto& c : cases) {
        // Each case starts with the pump running. Otherwise the stop from the case before would
        // carry over and hide a wrong result.
        g_lobby.setUpdateGameSDK(true);
        showScene(c.scene);
        ASSERT_EQ(currentScene(), c.scene);
        // The rule looks at the scene shown at the moment of this call, so the scene is changed
        // and checked before it.
        g_lobby.setUpdateGameSDK(false);
        EXPECT_EQ(pumpScheduled(), c.keepsRunning) << c.scene;
    }
}

TEST_F(LobbyTest, PumpRaisesOnePlatformResultAFrame) {
    // The two results are identical on purpose: they are queued separately, not merged. Each frame
    // then takes one, so the queue goes 2, 1, 0.
    plat->onLoginBack(1, "no");
    plat->onLoginBack(1, "no");
    ASSERT_EQ(plat->pendingMessages(), 2u);
    engine::test::step(1.0f / 60);
    EXPECT_EQ(plat->pendingMessages(), 1u);
    engine::test::step(1.0f / 60);
    EXPECT_EQ(plat->pendingMessages(), 0u);
}

}  // namespace
}  // namespace halltest
