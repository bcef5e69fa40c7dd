// The activity centre opened through the hall's dialog table: the consecutive-login page drawn from
// the cached state and the reward rows, taking the reward, the web tabs and the two ways of closing.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "tests/hall/gift/GiftTestNodes.h"
#include "engine/scene/Label.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/gift/ActivityLayer.h"

namespace activity {
using namespace screentest;
using gifttest::shown;
using gifttest::text;
namespace {

// The activity centre draws its login page from state that is already cached, so a test first
// fills manager->keepLogin or the activity list and then calls open(). The hall's dialog table
// builds the centre and receives the fixture's counter as target for the start and close
// callbacks. Results are read from the page's named nodes, from the claims recorded by manager and
// from the web view requests recorded by plat, where an empty request means that no view is shown.
class ActivityTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        host = runScreen();
        // The configuration is global, so rows left by an earlier test would come before these
        // six. Day n pays 100 times n, which lets a label's number tell which day it was taken
        // from.
        g_lobby.gameCfg.continueLoginCfgs.clear();
        for (int day = 1; day <= 6; ++day) {
            GsContinueLoginCfg row;
            row.attDay = day;
            row.coins = 100 * day;
            g_lobby.gameCfg.continueLoginCfgs.push_back(row);
        }
    }
    // Both callbacks go to a plain member of the fixture, which therefore has to outlive the
    // centre.
    ActivityLayer* open() {
        HallDialogRequest r;
        r.target = &counter;
        r.callBack1 = ENGINE_MENU(gifttest::Opener::onStart);
        r.callBack2 = ENGINE_MENU(gifttest::Opener::onClose);
        auto* centre = dynamic_cast<ActivityLayer*>(HallDialogs::open(host, HallDialogs::kTagActivity, 900, r));
        engine::test::step(1.0f / 60);
        return centre;
    }
    std::vector<std::string> webViews() const { return plat->sentFor(PLAT_ACTION_POP_WEB_VIEW); }

    TestScreen* host = nullptr;
    gifttest::Opener counter;
};

TEST_F(ActivityTest, WithARewardToTakeThePageShowsTheTiles) {
    manager->keepLogin.canGet = 1;
    manager->keepLogin.maxKeep = 4;
    // Two days are already taken, so tiles 0 and 1 look received, tile 2 is today's and tiles 3 to
    // 5 are still locked. Today is day 3, hence the reward of 300.
    manager->keepLogin.curKeep = 2;
    ActivityLayer* centre = open();
    ASSERT_NE(centre, nullptr);
    ContinueLoginLayer* page = centre->page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(text(page, "m_maxLogin"), "4");
    EXPECT_EQ(text(page, "m_curLogin"), "2");
    EXPECT_EQ(text(page, "m_curReward"), "300");
    const char* const kLooks[] = {"m_sptRecieved", "m_sptRecieved", "m_sptRecieving",
                                  "m_sptRecieveDisabled", "m_sptRecieveDisabled", "m_sptRecieveDisabled"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(page->tile(i), nullptr) << i;
        // Checks all three looks on each tile, so a tile that shows two of them at once fails too.
        for (const char* look : {"m_sptRecieved", "m_sptRecieving", "m_sptRecieveDisabled"})
            EXPECT_EQ(shown(page->tile(i), look), std::string(look) == kLooks[i]) << i << " " << look;
    }
    EXPECT_TRUE(shown(page->tile(2), "m_labTipsToday"));
    EXPECT_FALSE(shown(page->tile(2), "m_labTipsTomorrow"));
    // Today's tile carries its coins in a different label from the tile before it.
    EXPECT_EQ(text(page->tile(2), "m_labCoin2"), "300");
    EXPECT_EQ(text(page->tile(1), "m_labCoin1"), "200");
    EXPECT_FALSE(shown(page, "m_pMenuItemStartGame"));
    // Guards the back() below, which is undefined on an empty list.
    ASSERT_FALSE(webViews().empty());
    EXPECT_EQ(webViews().back(), "");  // no web view over the page
}

TEST_F(ActivityTest, TakingTheRewardShowsItTakenAndAsksOnce) {
    struct Case {
        int maxKeep, curKeep;
        const char* shownMax;
        const char* shownCur;
    };
    // Taking the reward raises the current run from 3 to 4. A maximum of 3 is overtaken and
    // becomes 4 as well, while a maximum of 5 stays.
    for (const Case c : {Case{3, 3, "4", "4"}, Case{5, 3, "5", "4"}}) {
        manager->panelCalls.clear();
        g_lobby.claimAnswered(Lobby::Claim::KeepLogin);  // the last case's claim was answered
        manager->keepLogin.canGet = 1;
        manager->keepLogin.maxKeep = c.maxKeep;
        manager->keepLogin.curKeep = c.curKeep;
        ActivityLayer* centre = open();
        ASSERT_NE(centre, nullptr);
        // curKeep counts the days already taken, so with tiles numbered from 0 it is also the
        // index of today's tile.
        ASSERT_TRUE(shown(centre->page()->tile(c.curKeep), "m_labTipsToday"));
        ASSERT_TRUE(tap("m_CanClick"));
        // The reward taken: its tile shows it taken, without the next reward's "Today" or coins.
        for (const char* caption : {"m_labTipsToday", "m_labTipsTomorrow", "m_labCoin2"})
            EXPECT_FALSE(shown(centre->page()->tile(c.curKeep), caption)) << caption;
        EXPECT_TRUE(shown(centre->page()->tile(c.curKeep), "m_sptRecieved"));
        EXPECT_EQ(text(centre->page(), "m_maxLogin"), c.shownMax);
        EXPECT_EQ(text(centre->page(), "m_curLogin"), c.shownCur);
        // The whole list is compared: one claim and no other panel request.
        EXPECT_EQ(manager->panelCalls, std::vector<std::string>{"getKeepLoginAward"});
        auto* take = dynamic_cast<engine::MenuItem*>(engine::test::find(centre, "m_CanClick"));
        ASSERT_NE(take, nullptr);
        // A disabled item is what stops a second tap from claiming again.
        EXPECT_FALSE(take->isEnabled());
        host->removeChildByTag(HallDialogs::kTagActivity, true);
    }
}

TEST_F(ActivityTest, WithoutARewardTheActivityTabOpensItsPageOrNone) {
    ActiveConfigStr other;
    other.type = 2;
    other.activelink = "http://127.0.0.1:18080/other";
    // Only an entry of type 2 exists, so the tab has no page to open; the centre logs that and may
    // send nothing but empty web view requests.
    g_lobby.activeConfigs = {other};
    ActivityLayer* centre = open();
    ASSERT_NE(centre, nullptr);
    EXPECT_FALSE(centre->page()->isVisible());
    EXPECT_TRUE(shown(centre, "m_sptActivityTitle"));
    EXPECT_TRUE(engine::test::logContains("NO Activity!   1"));
    for (const std::string& sent : webViews()) EXPECT_EQ(sent, "");
    // The first centre has to go so that the next open() builds one from the new list.
    host->removeChildByTag(HallDialogs::kTagActivity, true);

    ActiveConfigStr page;
    page.type = 1;
    page.activelink = "http://127.0.0.1:18080/active";
    // The type 2 entry comes first on purpose: the page must be chosen by its type, not by its
    // place in the list.
    g_lobby.activeConfigs = {other, page};
    centre = open();
    ASSERT_NE(centre, nullptr);
    const gift::WebRect r = centre->webRect();
    EXPECT_GT(r.width, 0);
    const std::string shownView = webViews().back();
    EXPECT_NE(shownView.find("127.0.0.1:18080/active"), std::string::npos) << shownView;
    // Compares the request with the centre's own rectangle instead of fixed numbers, so a layout
    // change does not break the test while a mismatch between the two still does.
    EXPECT_NE(shownView.find("\"width\":" + std::to_string(r.width)), std::string::npos) << shownView;
    EXPECT_NE(shownView.find("\"y\":" + std::to_string(r.y)), std::string::npos) << shownView;
}

TEST_F(ActivityTest, TheCloseButtonContinuesTheChainATouchOutsideDoesNot) {
    manager->keepLogin.canGet = 1;
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tap("btnActivityClose"));
    EXPECT_EQ(counter.closes, 1);
    EXPECT_EQ(host->getChildByTag(HallDialogs::kTagActivity), nullptr);
    EXPECT_EQ(webViews().back(), "");  // the exit removes the web view

    ASSERT_NE(open(), nullptr);
    // A point near the screen's corner, outside the panel. The centre closes here as well, but the
    // counter must stay at the 1 left by the button.
    ASSERT_TRUE(engine::test::tap(engine::Point(5, 5)));
    engine::test::step(1.0f / 60);
    EXPECT_EQ(host->getChildByTag(HallDialogs::kTagActivity), nullptr);
    EXPECT_EQ(counter.closes, 1);
}

}  // namespace
}  // namespace activity
