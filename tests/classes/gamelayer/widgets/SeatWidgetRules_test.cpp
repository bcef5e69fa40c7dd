// The pure rules of the seat widgets: ring colours, action texts, head indices, the detail's win
// rate and button enabling, the thrown expression's text and the floating gift's parameters and paths.
#include "Classes/GameLayer/widgets/SeatWidgetRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace seatrules;

namespace {

// The colour after each tick of a whole ring of the given length, starting green.
std::vector<engine::Color3> ringColours(float seconds) {
    // The length is turned into whole ticks by rounding to the nearest, so a division that lands
    // just under a whole number loses none: 20 s gives 200 ticks and 5 s gives 50. Each colour is
    // fed into the next tick, and entry i is the colour after i + 1 ticks; the start colour itself
    // is not in the list.
    const int step = ringColourStep(seconds);
    const int ticks = static_cast<int>(seconds / kRingTick + 0.5f);
    std::vector<engine::Color3> out;
    engine::Color3 c = kRingStart;
    for (int i = 0; i < ticks; ++i) out.push_back(c = ringColourTick(c, step));
    return out;
}

// The expected steps equal 383 divided by the number of ticks, rounded down, where 383 is red's
// climb of 255 plus green's fall of 128. 5 s has 50 ticks and 383 / 50 gives 7; 38.3 s has 383
// ticks and gives 1; 38.4 s has 384 and gives 0. A length of 0 must give 0 and not divide by zero.
TEST(SeatWidgetRules, RingColourStepByLength) {
    struct Case {
        float seconds;
        int step;
    } cases[] = {
        {0.5f, 76}, {1.0f, 38}, {5.0f, 7},  {20.0f, 1}, {38.0f, 1},
        {38.3f, 1}, {38.4f, 0}, {60.0f, 0}, {0.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ringColourStep(c.seconds), c.step) << c.seconds;
}

TEST(SeatWidgetRules, RingColoursRunFromGreenThroughRed) {
    // 20 s, step 1: red climbs one a tick for the whole ring and green never moves.
    const auto twenty = ringColours(20.0f);
    ASSERT_EQ(twenty.size(), 200u);
    EXPECT_EQ(twenty[0], engine::Color3(1, 128, 0));
    EXPECT_EQ(twenty[199], engine::Color3(200, 128, 0));

    // 5 s, step 7: red is 252 after 36 ticks and 255 after the 37th; the last 13 take green to 37.
    const auto five = ringColours(5.0f);
    ASSERT_EQ(five.size(), 50u);
    EXPECT_EQ(five[35], engine::Color3(252, 128, 0));
    EXPECT_EQ(five[36], engine::Color3(255, 128, 0));
    // 13 ticks of 7 take 91 from green's 128. The tick that fills red up to 255 does not pass its
    // remainder on to green.
    EXPECT_EQ(five[49], engine::Color3(255, 37, 0));

    // Longer than the step allows: step 0, the ring keeps its start colour.
    const auto sixty = ringColours(60.0f);
    EXPECT_EQ(sixty.back(), kRingStart);

    // A very short ring saturates without wrapping round.
    EXPECT_EQ(ringColourTick(engine::Color3(250, 3, 9), 383), engine::Color3(255, 3, 9));
    EXPECT_EQ(ringColourTick(engine::Color3(255, 3, 9), 383), engine::Color3(255, 0, 9));
    EXPECT_EQ(ringColourTick(engine::Color3(255, 0, 9), 383), engine::Color3(255, 0, 9));
}

// Codes 21 to 26 have a key each and the other codes tried here share one. The sign counts: -22
// does not get the text of 22.
TEST(SeatWidgetRules, ActionNameKeys) {
    struct Case {
        int code;
        std::string key;
    } cases[] = {
        {21, "STR_LABEL_WAIT"},  {22, "STR_LABEL_WATCH"}, {23, "STR_LABEL_FOLLOW"},
        {24, "STR_LABEL_ADD"},   {25, "STR_LABEL_ALLIN"}, {26, "STR_LABEL_DISCARD"},
        {27, "STR_LABEL_SIKAO"}, {0, "STR_LABEL_SIKAO"},  {-22, "STR_LABEL_SIKAO"},
    };
    for (const Case& c : cases) EXPECT_EQ(actionNameKey(c.code), c.key) << c.code;
}

// Indices 0 to 19 are accepted. Anything above, negative, empty, not a number or too large for an
// integer falls back to head 0.
TEST(SeatWidgetRules, HeadIndexFromUrl) {
    struct Case {
        std::string url;
        int index;
    } cases[] = {
        {"7", 7},   {"0", 0},  {"19", 19},
        {"20", 0},  {"25", 0}, {"-3", 0},
        {"abc", 0}, {"", 0},   {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(headIndexFromUrl(c.url), c.index) << c.url;
}

// Draws count as games played, so 1 win, 1 loss and 1 draw make 33%. Without any game the text is
// 0% and nothing is divided by zero.
TEST(SeatWidgetRules, WinRateText) {
    struct Case {
        int win, loss, equal;
        std::string text;
    } cases[] = {
        {3, 1, 0, "75%"},  {0, 0, 0, "0%"}, {1, 2, 0, "33%"},
        {2, 0, 0, "100%"}, {0, 5, 5, "0%"}, {1, 1, 1, "33%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winRateText(c.win, c.loss, c.equal), c.text) << c.win << "/" << c.loss << "/" << c.equal;
}

// The buttons need another player's head, at least two settings, and coins no lower than the
// second setting: with 5000 there, 5000 coins are enough and 4999 are not. The first setting is no
// limit, as the last case passes with 0 coins against 100.
TEST(SeatWidgetRules, ExpressionButtonsEnabled) {
    struct Case {
        bool self;
        std::vector<int> settings;
        int coins;
        bool enabled;
    } cases[] = {
        {false, {100, 5000}, 5000, true},  {false, {100, 5000}, 4999, false},
        {false, {100, 5000}, 90000, true}, {true, {100, 5000}, 90000, false},  // own head
        {false, {}, 90000, false},         {false, {100}, 90000, false},       // no settings
        {false, {100, 0}, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expressionButtonsEnabled(c.self, c.settings, c.coins), c.enabled)
            << (c.self ? "self " : "other ") << c.settings.size() << " settings, coins " << c.coins;
}

TEST(SeatWidgetRules, ExpressionNumbersAndText) {
    // The five buttons skip numbers 3 and 5, so a button's position cannot stand in for its
    // expression number. Positions outside 1 to 5 give -1.
    const int numbers[] = {0, 1, 2, 4, 6};
    for (int button = 1; button <= 5; ++button)
        EXPECT_EQ(expressionNumberOfButton(button), numbers[button - 1]);
    EXPECT_EQ(expressionNumberOfButton(0), -1);
    EXPECT_EQ(expressionNumberOfButton(6), -1);
    // The text is the prefix, then 1 or 0 for the flag, then the expression number: true and 6
    // give "16" after the prefix.
    EXPECT_EQ(thrownExpressionText("#E#", true, 6), "#E#16");
    EXPECT_EQ(thrownExpressionText("#E#", false, 0), "#E#00");
}

TEST(SeatWidgetRules, GiftParamsByPosition) {
    const GiftParams full = readGiftParams({"gift", "42", "15", "0"});
    EXPECT_TRUE(full.hasPicture);
    EXPECT_EQ(full.picture, "gift");
    EXPECT_EQ(full.ticket, 42);
    EXPECT_EQ(full.lifetime, 15);
    EXPECT_FLOAT_EQ(full.stay, 5.0f);
    EXPECT_FLOAT_EQ(full.delay, 2.0f);
    EXPECT_FLOAT_EQ(full.slideIn, 1.0f);
    EXPECT_FLOAT_EQ(full.slideOut, 1.0f);
    EXPECT_EQ(full.motion, 0);

    // Missing positions leave their fields; timings stay 0 until the lifetime arrives.
    const GiftParams two = readGiftParams({"gift", "9"});
    EXPECT_EQ(two.ticket, 9);
    EXPECT_EQ(two.lifetime, 0);
    EXPECT_FLOAT_EQ(two.stay, 0.0f);
    EXPECT_FLOAT_EQ(two.delay, 0.0f);
    EXPECT_EQ(two.motion, -1);
    const GiftParams none = readGiftParams({});
    EXPECT_FALSE(none.hasPicture);
    EXPECT_EQ(none.ticket, -1);

    // Numbers that do not read are 0; a negative motion means none.
    const GiftParams odd = readGiftParams({"x", "ticket", "12s", "-1"});
    // An unreadable ticket becomes 0, while a missing one stays -1, so the two can be told apart.
    // Reading stops at the first character that is no digit, which turns "12s" into 12.
    EXPECT_EQ(odd.ticket, 0);
    EXPECT_EQ(odd.lifetime, 12);
    EXPECT_EQ(odd.motion, -1);
}

// Each path starts one picture size beyond a corner, -100 or 960 + 100 = 1060 across and -50 or
// 576 + 50 = 626 up, and ends at 20% or 80% of the window: 192 or 768, and 115.2 or 460.8.
TEST(SeatWidgetRules, GiftPathsStartOutsideACornerAndEndInside) {
    const engine::Size win(960, 576), pic(100, 50);
    struct Case {
        int group;
        engine::Point start, end;
        float angle;
    } cases[] = {
        {1, {-100, -50}, {192, 115.2f}, 25},
        {2, {1060, -50}, {768, 115.2f}, 305},
        {3, {1060, 626}, {768, 460.8f}, 205},
        {4, {-100, 626}, {192, 460.8f}, 115},
    };
    for (const Case& c : cases) {
        const GiftPath p = giftPath(c.group, win, pic);
        EXPECT_FLOAT_EQ(p.start.x, c.start.x) << c.group;
        EXPECT_FLOAT_EQ(p.start.y, c.start.y) << c.group;
        EXPECT_FLOAT_EQ(p.end.x, c.end.x) << c.group;
        EXPECT_NEAR(p.end.y, c.end.y, 1e-3) << c.group;
        EXPECT_FLOAT_EQ(p.angle, c.angle) << c.group;
    }
    EXPECT_FLOAT_EQ(giftPath(5, win, pic).angle, 0.0f);

    // The group is the draw modulo 4, plus 1, so draw 4 wraps round to group 1 and 2147483647,
    // with remainder 3, gives group 4.
    const long draws[] = {0, 1, 2, 3, 4, 2147483647};
    const int groups[] = {1, 2, 3, 4, 1, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(giftGroupFor(draws[i]), groups[i]) << draws[i];

    // The values fit the draw modulo 100, plus 1, as a percentage held between 20 and 80: 49 gives
    // 0.5, 99 would be 100% and is cut to 0.8, and 100 wraps to 1% and is raised to 0.2.
    struct Drift {
        long draw;
        float fraction;
    } drifts[] = {{0, 0.2f}, {19, 0.2f}, {49, 0.5f}, {79, 0.8f}, {99, 0.8f}, {100, 0.2f}};
    for (const Drift& d : drifts) EXPECT_FLOAT_EQ(giftDriftFraction(d.draw), d.fraction) << d.draw;
}

}  // namespace
