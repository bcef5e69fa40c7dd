// The rankings panel opened over a screen as the hall opens it, and as its own scene: the rows of the
// cached ranking, the tabs, the own row, the stars page and its claim, and the ways it closes.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/res/ResPaths.h"
#include "Core/util/Utils.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/rank/RankListLayer.h"
#include "lobbylayer/rank/RankOtherItemLayer.h"
#include "lobbylayer/rank/RankRules.h"

namespace ranking {
using namespace screentest;
namespace {

// Checks the ranking rules as plain functions first, then the panel that uses them. The fixture
// fills the manager's rankings, own ranks and the saved profile before a test runs; the test
// changes what it needs and open() shows the panel over a new host screen. The table shows a copy
// of a ranking taken when its tab is shown, so a later change to the manager's records needs
// another tab tap to appear. Claims are read back from manager->panelCalls and messages from the
// platform's toasts.
constexpr int kRankTag = HallDialogs::kTagRank;
const std::string kImages = "Hall/ranklist/images/";

// The trend picture follows the sign alone, so a rise of 3 looks the same as a rise of 1.
TEST(RankRules, PicturesAndTextsAtTheirBounds) {
    EXPECT_EQ(rank::stateImage(3), kImages + "rank_level_up.png");
    EXPECT_EQ(rank::stateImage(0), kImages + "rank_level_null.png");
    EXPECT_EQ(rank::stateImage(-1), kImages + "rank_level_down.png");

    struct Place {
        int place;
        std::string background, medal;
    };
    // Odd places take one background and even places the other, while medals stop after the third
    // place. Place 11 is odd and ends in 1, yet it has no medal.
    const Place places[] = {
        {1, "coin_other.png", "rank_star_1.png"}, {2, "coin_self.png", "rank_star_2.png"},
        {3, "coin_other.png", "rank_star_3.png"}, {4, "coin_self.png", ""},
        {11, "coin_other.png", ""},
    };
    for (const Place& p : places) {
        EXPECT_EQ(rank::rowBackground(p.place), kImages + p.background) << p.place;
        // No medal is a wholly empty string, not the image folder with nothing after it.
        EXPECT_EQ(rank::medal(p.place), p.medal.empty() ? std::string() : kImages + p.medal) << p.place;
    }

    // Only the negative rank is tested as unranked; 0 still reads as a place. The panel shown with
    // an empty own rank relies on that.
    EXPECT_EQ(rank::placeText(-1, "unranked", " place"), "unranked");
    EXPECT_EQ(rank::placeText(0, "unranked", " place"), "0 place");
    EXPECT_EQ(rank::placeText(34, "unranked", " place"), "34 place");
    // A language table without the amount's text shows the bare number.
    EXPECT_EQ(rank::amountText("", 60000), "60000");
    // A text that is there comes back unchanged: the amount is already in it and is not added
    // again.
    EXPECT_EQ(rank::amountText("Yesterday 60000", 60000), "Yesterday 60000");

    // Text that holds no number, or nothing at all, falls back to avatar 0, so a bad picture field
    // still gives a picture.
    EXPECT_EQ(rank::headIndex("7"), 7);
    EXPECT_EQ(rank::headIndex("abc"), 0);
    EXPECT_EQ(rank::headIndex(""), 0);
}

TEST(RankRules, TheStarIsKnownByUserIdAlone) {
    TodayStar star;
    star.userIdCz = 4242;
    star.achieveIdYq = 4242;  // an achievement id that happens to equal the user id names no one
    star.userIdYq = 77;
    EXPECT_TRUE(rank::isRechargeStar(star, 4242));
    EXPECT_FALSE(rank::isWinStar(star, 4242));
    EXPECT_TRUE(rank::isWinStar(star, 77));
    TodayStar nobody;
    // With no holder nobody is the star, not even user id 0, which a bare comparison with an id of
    // 0 would let through.
    EXPECT_FALSE(rank::isRechargeStar(nobody, 0));
    EXPECT_FALSE(rank::isWinStar(nobody, 0));
}

// The picture is passed as text, as the record holds it, so that a test can also give one that is
// not a number. Coins come before points.
RankMsg entry(int userId, const std::string& nick, const std::string& pic, int coin, int points, int up) {
    RankMsg m;
    m.userId = userId;
    m.nickName = nick;
    m.picUrl = pic;
    m.coin = coin;
    m.points = points;
    m.up = up;
    return m;
}

// A missing node, a node of another class and a sprite without a texture all give an empty name,
// so a comparison fails with a message and does not crash.
std::string picture(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

// The odd fallback text keeps a missing label apart from one that is there but empty.
std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : std::string("(no label)");
}

// A missing node counts as not shown, so EXPECT_FALSE holds for an absent node as well as for a
// hidden one.
bool shown(engine::Node* node) {
    return node && node->isVisible();
}

class RankListTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // The saved name and avatar differ from those in the player's ranking entry below
        // ("ServerNick", "9"), so a row tells which source it was drawn from.
        GameInfoSave::instance()->setNickName(manager->userId, "LocalNick");
        GameInfoSave::instance()->setHeadIndex(manager->userId, 5);
        // The entries are in ranking order, with the player second. Between them they have rising,
        // level and falling trends, and "abc" as a picture that is no number.
        manager->coinRank.today = {
            entry(5001, "Ada", "3", 900000, 900, 1),
            entry(manager->userId, "ServerNick", "9", 800000, 800, 0),
            entry(5003, "Bo", "abc", 700000, 700, -1),
            entry(5004, "Cy", "4", 600000, 600, 2),
            entry(5005, "Di", "5", 500000, 500, 0),
        };
        // A single entry whose coins (10) and points (2500) differ, so the row's number shows
        // which of the two was drawn, and the row count which ranking.
        manager->pointRank.today = {entry(6001, "Points", "1", 10, 2500, 0)};
        manager->user.gameinfo.coin = 800000;
        manager->user.gameinfo.points = 800;
        // The two own ranks cover both texts: -1 is unranked and 3 is a place. The coin trend of
        // -2 gives the falling picture, and the points trend is left at its default.
        manager->selfRank.coinRank = -1;
        manager->selfRank.pointsRank = 3;
        manager->selfRank.coinRankUp = -2;
        manager->selfRank.payCoinYday = 60000;
    }

    RankListLayer* open() {
        host = runScreen();
        auto* panel = dynamic_cast<RankListLayer*>(HallDialogs::open(host, kRankTag, 100, HallDialogRequest()));
        engine::test::step(1.0f / 60);
        return panel;
    }
    engine::Node* row(RankListLayer* panel, int index) {
        return tableRow(panel->table(), index, RankListLayer::kItemTag);
    }
    // Searches below one row only, because the rows all use the same node names.
    static engine::Node* in(engine::Node* root, const char* name) { return engine::test::find(root, name); }

    TestScreen* host = nullptr;
};

TEST_F(RankListTest, RowsShowMedalsPlacesBackgroundsTrendsAndTheOwnSavedProfile) {
    RankListLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->table(), nullptr);
    EXPECT_EQ(panel->cellCount(panel->table()), 5);
    EXPECT_TRUE(panel->showsCoin());

    struct Row {
        int index;
        std::string nick, coins, head, trend;
    };
    // Indexes count from 0 and places from 1, so index 3 is place 4, the first without a medal.
    const Row rows[] = {
        {0, "Ada", "900000", getHeadPath(3), "rank_level_up.png"},
        // The player's own entry: the saved nickname and avatar, not the server's.
        {1, "LocalNick", "800000", getHeadPath(5), "rank_level_null.png"},
        // A picture field that is not a number is avatar 0.
        {2, "Bo", "700000", getHeadPath(0), "rank_level_down.png"},
        {3, "Cy", "600000", getHeadPath(4), "rank_level_up.png"},
    };
    for (const Row& r : rows) {
        engine::Node* item = row(panel, r.index);
        ASSERT_NE(item, nullptr) << r.index;
        const int place = r.index + 1;
        EXPECT_EQ(text(in(item, "m_pLabNickname")), r.nick) << place;
        EXPECT_EQ(text(in(item, "m_pLabCoinPoint")), r.coins) << place;
        EXPECT_EQ(picture(in(item, "m_pSpHead")), r.head) << place;
        EXPECT_EQ(picture(in(item, "m_pSpLevelState")), kImages + r.trend) << place;
        EXPECT_EQ(picture(in(item, "m_pSpCoinPoint")), "Hall/common/youxidou.png") << place;
        EXPECT_EQ(picture(in(item, "m_spriteBg")), kImages + (place % 2 ? "coin_other.png" : "coin_self.png"))
            << place;
        // The medal and the numbered plate exclude each other: a row shows one and must hide the
        // other. Both sides are checked because a row that showed the two together would draw one
        // over the other's place.
        if (place <= 3) {
            EXPECT_TRUE(shown(in(item, "m_pSpRankStar"))) << place;
            EXPECT_EQ(picture(in(item, "m_pSpRankStar")), kImages + "rank_star_" + std::to_string(place) + ".png");
            EXPECT_FALSE(shown(in(item, "m_pSpRankBG"))) << place;
            EXPECT_FALSE(shown(in(item, "m_pLabRank"))) << place;
        } else {
            EXPECT_FALSE(shown(in(item, "m_pSpRankStar"))) << place;
            EXPECT_TRUE(shown(in(item, "m_pSpRankBG"))) << place;
            EXPECT_TRUE(shown(in(item, "m_pLabRank"))) << place;
            // The text can be fixed because place 4 is the only one in the table above that
            // reaches this branch.
            EXPECT_EQ(text(in(item, "m_pLabRank")), "4");
        }
    }
}

TEST_F(RankListTest, TheOwnRowShowsRanksUnrankedTextsAndTrends) {
    RankListLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // The own row shortens the nickname, unlike the ranking's rows, which show "LocalNick" in
    // full. The expected text goes through the same helper with the same limit.
    EXPECT_EQ(text(node("m_pLabSelfNickname")), splitHeadString(std::string("LocalNick"), 6, ".."));
    EXPECT_EQ(text(node("m_pLabSelfCoin")), "800000");
    EXPECT_EQ(text(node("m_pLabSelfPoint")), "800");
    EXPECT_EQ(picture(node("m_pSpSelfHead")), getHeadPath(5));
    EXPECT_EQ(text(node("m_pLabSelfCointRank")), lang("STR_LABEL_UNRANK"));
    EXPECT_EQ(text(node("m_pLabSelfPointRank")), "3" + lang("STR_LABEL_RANKWEI"));
    EXPECT_EQ(text(node("m_pPayCoin")), g_pLangUtil->getStr("STR_LABEL_RANK", "%d", 60000));
    // The coin trend of -2 counts by its sign only, and the points trend that the fixture never
    // set gives the level picture.
    EXPECT_EQ(picture(node("m_pSpSelfCoinState")), kImages + "rank_level_down.png");
    EXPECT_EQ(picture(node("m_pSpSelfPointState")), kImages + "rank_level_null.png");
    EXPECT_TRUE(engine::test::logContains("rank.coinRank -1,rank.pointRank 3"));

    // The records change while the panel is open. Tapping the coin tab, already the selected one,
    // still redraws the own row: 12 becomes a place, and the points rank of -1 now reads as
    // unranked.
    manager->selfRank.coinRank = 12;
    manager->selfRank.pointsRank = -1;
    ASSERT_TRUE(tap("m_pMenuItemCoin"));
    EXPECT_EQ(text(node("m_pLabSelfCointRank")), "12" + lang("STR_LABEL_RANKWEI"));
    EXPECT_EQ(text(node("m_pLabSelfPointRank")), lang("STR_LABEL_UNRANK"));
}

TEST_F(RankListTest, TabsCopyTheCachesAndSwitchTheOwnRowsPage) {
    RankListLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // One digit per tab in the order coins, points, stars, so "010" means the points tab alone is
    // selected. Comparing the whole string also catches a second tab left selected.
    auto selected = [&] {
        std::string out;
        for (const char* tab : {"m_pMenuItemCoin", "m_pMenuItemPoint", "m_pMenuItemMRZX"})
            out += dynamic_cast<engine::MenuItem*>(node(tab))->isSelected() ? "1" : "0";
        return out;
    };
    EXPECT_EQ(selected(), "100");
    EXPECT_TRUE(shown(node("m_pCoinNode")));
    EXPECT_FALSE(shown(node("m_pPointNode")));

    ASSERT_TRUE(tap("m_pMenuItemPoint"));
    EXPECT_EQ(selected(), "010");
    EXPECT_FALSE(panel->showsCoin());
    // One row, not five: the table now has the points ranking's single entry.
    EXPECT_EQ(panel->cellCount(panel->table()), 1);
    engine::Node* first = row(panel, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(in(first, "m_pLabCoinPoint")), "2500");
    EXPECT_EQ(picture(in(first, "m_pSpCoinPoint")), kImages + "rank_point.png");
    EXPECT_FALSE(shown(node("m_pCoinNode")));
    EXPECT_TRUE(shown(node("m_pPointNode")));
    EXPECT_FALSE(shown(node("m_pMRZXNode")));

    ASSERT_TRUE(tap("m_pMenuItemMRZX"));
    EXPECT_EQ(selected(), "001");
    EXPECT_TRUE(shown(node("m_pMRZX")));
    // The stars page takes the table's place, so the table must be hidden here and come back when
    // a ranking tab is tapped. The own row changes with it, down to a separate avatar node.
    EXPECT_FALSE(panel->table()->isVisible());
    EXPECT_TRUE(shown(node("m_pMRZXNode")));
    EXPECT_FALSE(shown(node("m_pPointNode")));
    EXPECT_TRUE(shown(node("m_pSpSelfHead2")));
    EXPECT_FALSE(shown(node("m_pSpSelfHead")));

    // A reply that came while the panel was open shows on the next tab tap.
    manager->coinRank.today.resize(2);
    // Still the one row of the points ranking, since the shortened coin ranking has not been
    // copied yet. The tap below brings its two rows.
    EXPECT_EQ(panel->cellCount(panel->table()), 1);
    ASSERT_TRUE(tap("m_pMenuItemCoin"));
    EXPECT_EQ(selected(), "100");
    EXPECT_TRUE(panel->table()->isVisible());
    EXPECT_FALSE(shown(node("m_pMRZX")));
    EXPECT_EQ(panel->cellCount(panel->table()), 2);
    EXPECT_TRUE(shown(node("m_pSpSelfHead")));
}

TEST_F(RankListTest, TheStarsPageClaimsOnlyForThePlayersOwnStar) {
    manager->stars.nickNameCz = "Topper";
    manager->stars.picUrlCz = "2";
    manager->stars.coinCz = 880000;
    // The player holds the recharge star but not the win star, so one claim must go out and the
    // other must not.
    manager->stars.userIdCz = manager->userId;
    manager->stars.nickNameYq = "Winner";
    manager->stars.picUrlYq = "x";
    manager->stars.coinYq = 660000;
    manager->stars.userIdYq = 5100102;
    // The win star's achievement id equals the player's user id on purpose. If the claim went by
    // that field, the second button would send a request.
    manager->stars.achieveIdYq = manager->userId;
    RankListLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap("m_pMenuItemMRZX"));
    EXPECT_EQ(text(node("m_pLabCZNickname")), "Topper");
    EXPECT_EQ(text(node("m_pLabCZCount")), g_pLangUtil->getStr("PRE_RECHARGE", "%d", 880000));
    EXPECT_EQ(text(node("m_pLabYQCount")), g_pLangUtil->getStr("PRE_WIN", "%d", 660000));
    EXPECT_EQ(picture(node("m_pSpCZHeadIcon")), getHeadPath(2));
    // The holder's picture "x" is not a number, so avatar 0 is shown.
    EXPECT_EQ(picture(node("m_pSpYQHeadIcon")), getHeadPath(0));

    // Both records are emptied so that the exact comparisons below see only what the claims cause.
    manager->panelCalls.clear();
    plat->actions.clear();
    ASSERT_TRUE(tap("btnClaimRecharge"));
    EXPECT_EQ(manager->panelCalls, std::vector<std::string>{"reqStarFare 1"});
    EXPECT_TRUE(plat->toasts().empty());
    ASSERT_TRUE(tap("btnClaimWin"));
    // The list is the same as after the first claim: the press on the other's star sent nothing
    // and only told the holder's name.
    EXPECT_EQ(manager->panelCalls, std::vector<std::string>{"reqStarFare 1"});
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{g_pLangUtil->getStr("RANK_GET_TIPS", "%s", "Winner")});
    // Before anyone holds the win star there is no name to tell.
    manager->stars.nickNameYq.clear();
    manager->stars.userIdYq = 0;
    manager->stars.achieveIdYq = 0;
    ASSERT_TRUE(tap("m_pMenuItemMRZX"));
    // Removes the toast that named the former holder, so the next comparison sees a single
    // message.
    plat->actions.clear();
    ASSERT_TRUE(tap("btnClaimWin"));
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{"Nobody holds this award yet."});
    EXPECT_EQ(manager->panelCalls, std::vector<std::string>{"reqStarFare 1"});
    // The claim's answer is for no screen: the panel stays as it was.
    StarFareRet answer;
    raise(GM_EVT_STAR_FARE, &answer);
    EXPECT_EQ(host->getChildByTag(kRankTag), panel);
}

TEST_F(RankListTest, CloseAndATouchOutsideRemoveThePanelATouchInsideDoesNot) {
    struct Case {
        const char* how;
        bool removed;
    };
    // The touch inside is the control case: it shows that a touch as such does not close the
    // panel, only one beyond its edge.
    for (const Case c : {Case{"inside", false}, Case{"close", true}, Case{"outside", true}}) {
        RankListLayer* panel = open();
        ASSERT_NE(panel, nullptr) << c.how;
        const std::string how = c.how;
        if (how == "close") {
            ASSERT_TRUE(tap("btnRankClose"));
        } else if (how == "outside") {
            ASSERT_TRUE(engine::test::tap(engine::Point(5, 5)));
        } else {
            ASSERT_TRUE(engine::test::tap(engine::Point(480, 460)));
        }
        engine::test::step(1.0f / 60);
        // Compares "is gone" with the expected outcome, so the same line checks the cases that
        // close the panel and the one that does not.
        EXPECT_EQ(host->getChildByTag(kRankTag) == nullptr, c.removed) << c.how;
    }
}

TEST_F(RankListTest, AsItsOwnSceneItShowsEmptyCachesAndBackReturns) {
    // Undoes what the fixture filled in, so the scene starts with an empty coin ranking and a
    // default own rank. The points ranking keeps its entry but is not on show.
    manager->coinRank = RankList();
    manager->selfRank = SelfRank();
    // The profile scene goes first, so that the back button has a scene to return to.
    showScene(SCENE_ID_SELF_INFO);
    showScene(SCENE_ID_RANK);
    EXPECT_EQ(runningScreen(), "RankListLayer");
    auto* panel = screenAs<RankListLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cellCount(panel->table()), 0);
    // A default own rank is 0, not -1, so it reads as place 0 and not as unranked.
    EXPECT_EQ(text(node("m_pLabSelfCointRank")), "0" + lang("STR_LABEL_RANKWEI"));

    // Lets the clock pass the scene change's throttle, which could otherwise swallow a change
    // asked for so soon after the last one.
    engine::test::advance(1.0f);
    ASSERT_TRUE(tap("btnRankBack"));
    // Sixty frames make one second, time for the change back to finish before the current scene is
    // read.
    for (int i = 0; i < 60; ++i) engine::test::step(1.0f / 60);
    EXPECT_EQ(currentScene(), SCENE_ID_SELF_INFO);
}

}  // namespace
}  // namespace ranking
