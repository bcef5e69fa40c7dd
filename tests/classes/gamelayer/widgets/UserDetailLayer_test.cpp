// The player-detail pop-up: its fields, when its five expression buttons can be pressed, what a
// throw sends, and its modal close rules.
#include "Classes/GameLayer/widgets/UserDetailLayer.h"

#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "engine/test/TestHooks.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

// Fixture for the pop-up tests. open() builds the pop-up in the scene under a fixed tag, a test
// then taps or reads its bound members, and isOpen() looks the same tag up again. A test that
// needs several pop-ups closes or removes the last one first, so the tag finds at most one.
class PlayerDetailTest : public tablewidgettest::TableWidgetTest {
protected:
    // Opens the pop-up as the seat-head layer does, for `shown`, with the local player's coins (the
    // server's last push of his record, and the table's count of them).
    UserDetailLayer* open(const PlayerInfo& shown, const std::vector<int>& settings, int ownCoins,
                          bool seeIds = false) {
        // Both coin counts get the same value here, so a test using only open() cannot tell which
        // one the buttons read; TheButtonsReadTheCoinsTheServerLastPushed pulls them apart
        // afterwards.
        manager->user.gameinfo.coin = ownCoins;
        m_logic->setSelfCoins(ownCoins);
        auto* detail = kit::openDialog<UserDetailLayer>(m_scene, UserInfoLayer::kDetailLayout,
                                                        UserInfoLayer::kDetailZ, UserInfoLayer::kDetailTag);
        EXPECT_NE(detail, nullptr);
        if (!detail) return nullptr;
        // The id switch and the settings go in before setUserDetail, the call that brings the
        // pop-up up to date. `settings` holds the price of one throw, then the least coins needed
        // to throw.
        detail->setCanSeeID(seeIds);
        detail->setDynamicExpressionInfo(settings);
        detail->setUserDetail(shown);
        return detail;
    }
    static std::vector<bool> enabled(UserDetailLayer* d) {
        return {d->m_pMenuItem1->isEnabled(), d->m_pMenuItem2->isEnabled(), d->m_pMenuItem3->isEnabled(),
                d->m_pMenuItem4->isEnabled(), d->m_pMenuItem5->isEnabled()};
    }
    // Asks the scene rather than a kept pointer, because a pop-up that has closed may already be
    // destroyed.
    bool isOpen() const { return m_scene->getChildByTag(UserInfoLayer::kDetailTag) != nullptr; }
};

// The limit is inclusive: with settings {100, 5000}, 5000 coins enable all five buttons and 4999
// none. The own head stays disabled even at 90000 coins, and so does a list with fewer than two
// settings, as either the price or the least is then missing.
TEST_F(PlayerDetailTest, ExpressionButtonsEnableOnlyForOthersWithTheCoins) {
    struct Case {
        const char* name;
        int shownUser;
        std::vector<int> settings;
        int ownCoins;
        bool enabled;
    } cases[] = {
        {"other, exactly the least coins", 33, {100, 5000}, 5000, true},
        {"other, one coin short", 33, {100, 5000}, 4999, false},
        {"own head, rich", kOwnUserId, {100, 5000}, 90000, false},
        {"no settings (hundred-player table)", 33, {}, 90000, false},
        {"one setting only", 33, {100}, 90000, false},
    };
    for (const Case& c : cases) {
        UserDetailLayer* d = open(player(c.shownUser, 2, "Dan", 100), c.settings, c.ownCoins);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(enabled(d), std::vector<bool>(5, c.enabled)) << c.name;
        // The sentence needs both numbers, so with none or one of them the label keeps the text
        // from the layout.
        if (c.settings.size() >= 2)
            EXPECT_EQ(d->m_pLabel_DynamicExp->getString(),
                      g_pLangUtil->getStr("STR_LABEL_DYNAMICEXPRESSION", "%d%d", 100, 5000))
                << c.name;
        else
            EXPECT_EQ(d->m_pLabel_DynamicExp->getString(), "Throw an expression")
                << c.name << ": layout text";
        d->removeFromParent(true);
    }
    // The price sentence a player reads.
    UserDetailLayer* d = open(player(33, 2), {100, 5000}, 5000);
    // The loop takes its expected text from the same language entry as the pop-up, so it would
    // pass with any wording. This literal pins the wording and the order of the two numbers.
    EXPECT_EQ(d->m_pLabel_DynamicExp->getString(),
              "Each throw costs 100 coins; you need at least 5000 coins.");
}

// Starts with 190 coins in both counts, below the 1000 needed, then raises only the pushed record.
TEST_F(PlayerDetailTest, TheButtonsReadTheCoinsTheServerLastPushed) {
    // A quick exchange at the table: the server pushed the player's record with 100190 coins, while
    // the table's own count still holds the 190 of the last seat update.
    UserDetailLayer* d = open(player(33, 2), {100, 1000}, 190);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(enabled(d), std::vector<bool>(5, false));
    manager->user.gameinfo.coin = 100190;  // the table's count stays 190
    // A second setUserDetail on the open pop-up works the buttons out again: 100190 pushed coins
    // are enough, while the table's 190 would still disable them.
    d->setUserDetail(player(33, 2));
    EXPECT_EQ(enabled(d), std::vector<bool>(5, true));
}

TEST_F(PlayerDetailTest, FieldsOfTheShownPlayer) {
    PlayerInfo p = player(33, 2, "", 12345);
    // Three wins and one loss make 3 / (3 + 1), the 75% expected below.
    p.win = 3;
    p.loss = 1;
    p.vipLv = 2;
    p.gameGold = 40;
    p.points = 600;
    struct Case {
        const char* name;
        // A long nickname is cut and ends in two dots: ten wide characters keep eight, twenty
        // letters keep fifteen. A short one such as "Me" stays whole.
        std::string nick, shownNick;
        int sex;
        const char* sexPicture;
        bool self, seeIds;
    } cases[] = {
        {"ten wide characters", "\u5f20\u4e09\u674e\u56db\u738b\u4e94\u8d75\u516d\u94b1\u4e03",
         "\u5f20\u4e09\u674e\u56db\u738b\u4e94\u8d75\u516d..", 1, "user_detail_man.png", false, false},
        {"twenty letters", "abcdefghijklmnopqrst", "abcdefghijklmno..", 0, "user_detail_lady.png", false,
         true},
        {"own head", "Me", "Me", 1, "user_detail_man.png", true, false},
    };
    for (const Case& c : cases) {
        p.nickName = c.nick;
        p.sex = c.sex;
        p.userID = c.self ? kOwnUserId : 33;
        UserDetailLayer* d = open(p, {100, 5000}, 90000, c.seeIds);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_pLabNickname->getString(), c.shownNick) << c.name;
        EXPECT_EQ(d->m_pCoin->getString(), "12345") << c.name;
        EXPECT_EQ(d->m_pLabWinRate->getString(), "75%") << c.name;
        EXPECT_EQ(d->m_pLabLevel->getString(), "Lv3 Regular") << c.name;  // the first level above 600 points
        EXPECT_TRUE(d->m_pSpriteVIP->isVisible()) << c.name;
        EXPECT_NE(d->m_pSpSex->getTexture()->name().find(c.sexPicture), std::string::npos) << c.name;
        EXPECT_EQ(d->m_pLabID->isVisible(), c.seeIds) << c.name;
        if (c.seeIds) { EXPECT_EQ(d->m_pLabID->getString(), "33"); }
        // Diamonds are shown for the own head only.
        EXPECT_EQ(d->m_pDiamond->isVisible(), c.self) << c.name;
        EXPECT_EQ(d->m_pDiamodBg->isVisible(), c.self) << c.name;
        // The diamond text is filled in for every player; only its visibility depends on whose
        // head it is.
        EXPECT_EQ(d->m_pDiamond->getString(), "40") << c.name;
        d->removeFromParent(true);
    }
    p.vipLv = 0;
    // With no games played the rate must come out as 0%, without a division by zero.
    p.win = p.loss = 0;
    p.gameGold = 0;
    UserDetailLayer* d = open(p, {}, 0);
    EXPECT_FALSE(d->m_pSpriteVIP->isVisible());
    EXPECT_EQ(d->m_pLabWinRate->getString(), "0%");
    EXPECT_EQ(d->m_pDiamond->getString(), "0");
}

TEST_F(PlayerDetailTest, AThrowSendsTheExpressionAtTheShownPlayerAndCloses) {
    // The number sent for each button in turn. It is not the button's index: the fourth button
    // sends 4 and the fifth 6, so the fourth message ends in "14" after the prefix.
    const int numbers[] = {0, 1, 2, 4, 6};
    for (int button = 1; button <= 5; ++button) {
        UserDetailLayer* d = open(player(33, 2), {100, 5000}, 5000);
        ASSERT_NE(d, nullptr);
        engine::MenuItem* items[] = {d->m_pMenuItem1, d->m_pMenuItem2, d->m_pMenuItem3, d->m_pMenuItem4,
                                     d->m_pMenuItem5};
        ASSERT_TRUE(tap(items[button - 1]));
        // Sent chats pile up over the loop, so their number equals the button just pressed and a
        // double send would show.
        ASSERT_EQ(m_table.chats.size(), static_cast<size_t>(button));
        const tablewidgettest::WidgetTable::Chat& chat = m_table.chats.back();
        EXPECT_EQ(chat.text, lang("STR_CHAT_EXPRESS") + "1" + std::to_string(numbers[button - 1])) << button;
        EXPECT_EQ(chat.publicTo, std::vector<int>{33});
        EXPECT_TRUE(chat.privateTo.empty());
        EXPECT_FALSE(isOpen()) << button;
    }
    // Disabled buttons send nothing, and the pop-up stays.
    UserDetailLayer* d = open(player(33, 2), {100, 5000}, 4999);
    tap(d->m_pMenuItem1);
    EXPECT_EQ(m_table.chats.size(), 5u);
    EXPECT_TRUE(isOpen());
}

TEST_F(PlayerDetailTest, CloseRules) {
    // The probe counts touches that get past the pop-up. It must still read 0 at the end, after
    // touches inside, outside and on the close button.
    tablewidgettest::TouchProbe* probe = addProbe();
    UserDetailLayer* d = open(player(33, 2), {}, 0);
    const engine::Rect bg = d->m_pSpBG->worldBoundingBox();

    tapAt(bg.center());  // inside the background, on no button: stays, reaches nothing below
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(probe->reached, 0);
    tapAt(engine::Point(bg.minX() - 10, bg.midY()));  // outside: closes, still swallowed
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(probe->reached, 0);

    open(player(33, 2), {}, 0);
    engine::test::pressBack();
    EXPECT_FALSE(isOpen());

    d = open(player(33, 2), {}, 0);
    ASSERT_TRUE(tap("m_pMenuItemClose"));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(probe->reached, 0);
}

}  // namespace
