// The profile's rules: the nickname checks in their order, the gender of an avatar, the win rate and
// the level progress at their bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbylayer/infocenter/ProfileRules.h"

namespace {

std::string times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(ProfileRules, NicknameChecksInTheirOrder) {
    const std::vector<std::string> sensitive = {"badword", "cheat"};
    const std::vector<std::string> reserved = {"admin", "system"};
    const std::string han = "\xe4\xb8\xad";  // one three-byte character
    struct Case {
        std::string nick;
        std::string refusal;
    };
    const Case cases[] = {
        {"", "NICKNAME_ERROR"},
        {"a", "NICKNAME_ERROR"},
        {"ab", ""},
        {times("a", 18), ""},
        {times("a", 19), "NICKNAME_ERROR"},
        {times(han, 6), ""},                // 18 bytes
        {times(han, 7), "NICKNAME_ERROR"},  // 21 bytes, though only 7 characters
        {"mybadword", "STR_CHAT_SENSITIVE"},
        {"cheater", "STR_CHAT_SENSITIVE"},
        {"theadmin", "NICKNAME_ERROR5"},
        {"admincheat", "STR_CHAT_SENSITIVE"},  // the sensitive words are looked at first
        {times("x", 19) + "badword", "NICKNAME_ERROR"},  // and the length before them
        {"Bullfighter", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile::nickNameRefusal(c.nick, sensitive, reserved), c.refusal) << "'" << c.nick << "'";
}

TEST(ProfileRules, AnEmptyWordRefusesNothing) {
    EXPECT_EQ(profile::nickNameRefusal("Bullfighter", {"", ""}, {"", ""}), "");
    EXPECT_EQ(profile::nickNameRefusal("Bullfighter", {}, {}), "");
    EXPECT_EQ(profile::nickNameRefusal("a badword", {"", "badword"}, {""}), "STR_CHAT_SENSITIVE");
    EXPECT_EQ(profile::nickNameRefusal("x", {""}, {""}), "NICKNAME_ERROR");
}

TEST(ProfileRules, GenderOfAvatar) {
    const std::pair<int, const char*> cases[] = {{-1, ""}, {0, "M"}, {9, "M"}, {10, "F"}, {19, "F"}, {20, ""}};
    for (const auto& c : cases) EXPECT_EQ(profile::genderOfHead(c.first), c.second) << c.first;
}

TEST(ProfileRules, WinRateInIntegerDivision) {
    struct Case {
        int win, loss, equal, rate;
    };
    const Case cases[] = {{0, 0, 0, 0}, {3, 1, 0, 75}, {1, 1, 1, 33}, {5, 0, 0, 100}, {0, 4, 0, 0},
                          {2000000000, 2000000000, 0, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(profile::winRate(c.win, c.loss, c.equal), c.rate) << c.win << "/" << c.loss << "/" << c.equal;
}

TEST(ProfileRules, LevelProgressAtItsBounds) {
    struct Case {
        int points, levelPoint, shown, maximum;
        bool pastLast;
        float ratio;
    };
    const Case cases[] = {
        {-5, 100, 0, 100, false, 0.f},      // negative points show as 0
        {40, 100, 40, 100, false, 0.4f},
        {100, 100, 100, 100, false, 1.f},
        {150, 100, 100, 100, true, 1.5f},   // past the last level: the bar is full
        {0, 0, 0, 1, false, 0.f},           // no level point: the maximum stays 1
    };
    for (const Case& c : cases) {
        const profile::LevelProgress p = profile::levelProgress(c.points, c.levelPoint);
        EXPECT_EQ(p.shown, c.shown) << c.points;
        EXPECT_EQ(p.maximum, c.maximum) << c.points;
        EXPECT_EQ(p.pastLast, c.pastLast) << c.points;
        EXPECT_FLOAT_EQ(p.ratio, c.ratio) << c.points;
    }
}

}  // namespace
