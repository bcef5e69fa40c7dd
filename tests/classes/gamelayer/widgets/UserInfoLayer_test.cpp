// The seat-head layer on a bare table scene, fed by the game logic from table events: players shown
// and emptied, the table turning when the local player sits down, the banker marks, and the player
// detail it opens.
#include "Classes/GameLayer/widgets/UserInfoLayer.h"

#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/SeatRing.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Core/GameInfoSave.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

class SeatHeadLayerTest : public tablewidgettest::TableWidgetTest {
protected:
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_layer = addWidget<UserInfoLayer>("ccb/UserInfoLayer.ccbi");
        ASSERT_NE(m_layer, nullptr);
        // Wired as the six-seat table scenes wire it.
        m_scene->onPlayerStateHandler = [this](const PlayerGeneralAction& a) { m_layer->onPlayerState(a); };
        m_scene->setPlayerInfoHandler = [this](int, const PlayerInfo& p) { m_layer->setPlayerInfo(p); };
        m_scene->onSelfSitDownHandler = [this](const PlayerInfo& p) { m_layer->onSelfSitDown(p); };
        m_scene->onSelfStandupHandler = [this](const PlayerInfo& p) { m_layer->onSelfStandup(p); };
    }
    UserHeadItem* head(int seat) const { return m_layer->getUserHead(seat); }
    UserInfoLayer* m_layer = nullptr;
};

TEST_F(SeatHeadLayerTest, EntryNumbersTheSeatsAndEmptiesEveryHead) {
    for (int seat = 0; seat < 6; ++seat) {
        ASSERT_NE(head(seat), nullptr) << seat;
        EXPECT_EQ(head(seat)->getSeatId(), seat);
        EXPECT_EQ(head(seat)->m_nViewSeat, seat);
        EXPECT_TRUE(head(seat)->isEmpty());
        EXPECT_EQ(m_layer->getHeadByViewid(seat), head(seat));
        EXPECT_EQ(m_layer->layoutPosition(seat), head(seat)->getPosition());
    }
    EXPECT_EQ(m_layer->getUserHead(6), nullptr);
    EXPECT_EQ(m_layer->getHeadByUserid(12345), nullptr);
    EXPECT_TRUE(m_layer->meIsLooker());
    m_layer->setBobo(9, 100);  // a seat without a head: nothing
    m_layer->startTimer(-1, 20);
}

TEST_F(SeatHeadLayerTest, TheTableTurnsSoTheOwnSeatIsAtTheBottom) {
    // For each own seat: the screen seat each table seat ends on, and where seat 0's head passes.
    struct Case {
        int ownSeat;
        int screenOf[6];
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5}}, {1, {5, 0, 1, 2, 3, 4}}, {2, {4, 5, 0, 1, 2, 3}},
        {3, {3, 4, 5, 0, 1, 2}}, {4, {2, 3, 4, 5, 0, 1}}, {5, {1, 2, 3, 4, 5, 0}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        enter(player(20, (c.ownSeat + 3) % 6));  // somebody else is already there
        pump();
        enter(player(kOwnUserId, c.ownSeat));
        pump();
        // Half way the heads are on their paths; after the turn each stands on its screen seat.
        engine::test::advance(0.5f);
        engine::test::advance(0.6f);
        for (int seat = 0; seat < 6; ++seat) {
            UserHeadItem* h = head(seat);
            EXPECT_EQ(h->m_nViewSeat, c.screenOf[seat]) << "own " << c.ownSeat << " seat " << seat;
            EXPECT_EQ(h->getPosition(), m_layer->layoutPosition(c.screenOf[seat]))
                << "own " << c.ownSeat << " seat " << seat;
            EXPECT_TRUE(h->isVisible()) << "own " << c.ownSeat << " seat " << seat;
            // The ring the tables share: a table seat to its screen seat and back.
            EXPECT_EQ(SeatRing::screenSeat(seat), c.screenOf[seat]) << "own " << c.ownSeat << " seat " << seat;
            EXPECT_EQ(SeatRing::tableSeat(c.screenOf[seat]), seat) << "own " << c.ownSeat << " seat " << seat;
        }
        EXPECT_EQ(m_layer->getHeadByViewid(0), head(c.ownSeat));
        EXPECT_FALSE(head(c.ownSeat)->isEmpty());
        EXPECT_FALSE(head((c.ownSeat + 3) % 6)->isEmpty());
        EXPECT_FALSE(m_layer->meIsLooker());
    }
}

TEST_F(SeatHeadLayerTest, TurningTakesTheShorterWayRound) {
    // Sitting at 2: every head moves two screen seats backwards, seat 5's through 5, 4 and 3.
    // Sitting at 4: two forwards, seat 0's through 0, 1 and 2.
    struct Case {
        int ownSeat, watchedSeat, via;
    } cases[] = {{2, 5, 4}, {4, 0, 1}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        enter(player(kOwnUserId, c.ownSeat));
        pump();
        engine::test::advance(0.5f);  // the middle of a 1 s path through three points
        const engine::Point mid = head(c.watchedSeat)->getPosition();
        const engine::Point expected = m_layer->layoutPosition(c.via);
        EXPECT_NEAR(mid.x, expected.x, 1.0f) << "own " << c.ownSeat;
        EXPECT_NEAR(mid.y, expected.y, 1.0f) << "own " << c.ownSeat;
    }
}

TEST_F(SeatHeadLayerTest, PlayersShownUpdatedAndGone) {
    GameInfoSave::instance()->setNickName(kOwnUserId, "Me");
    GameInfoSave::instance()->setHeadIndex(kOwnUserId, 5);
    struct Url {
        std::string url;
        std::string picture;
    } urls[] = {{"7", "head_7.png"}, {"25", "head_0.png"}, {"-3", "head_0.png"}, {"xy", "head_0.png"}};
    int seat = 1;
    for (const Url& u : urls) {
        PlayerInfo p = player(30 + seat, seat, "Bob", 4200);
        p.headUrl = u.url;
        enter(p);
        pump();
        UserHeadItem* h = head(seat);
        EXPECT_FALSE(h->isEmpty()) << u.url;
        EXPECT_TRUE(h->isVisible()) << u.url;
        EXPECT_EQ(h->m_pLabBobo->getString(), "4200");
        EXPECT_EQ(h->m_pLabNickname->getString(), "Bob");
        const std::string shown = h->m_pSpHeadIcon->getTexture()->name();
        EXPECT_NE(shown.find(u.picture), std::string::npos) << u.url << " shows " << shown;
        ++seat;
    }

    // The own head takes the device's nickname and avatar, and an update keeps it hidden when asked
    // to (sitting down itself shows every head).
    enter(player(kOwnUserId, 0, "ServerName"));
    pump();
    engine::test::advance(1.1f);
    m_layer->setShowMyItem(false);
    update(player(kOwnUserId, 0, "ServerName"));
    pump();
    UserHeadItem* mine = head(0);
    EXPECT_FALSE(mine->isVisible());
    EXPECT_EQ(mine->getUserId(), kOwnUserId);
    EXPECT_EQ(mine->m_pLabNickname->getString(), "Me");
    EXPECT_NE(mine->m_pSpHeadIcon->getTexture()->name().find("head_5.png"), std::string::npos);
    EXPECT_TRUE(head(1)->isVisible());

    // Somebody leaves while the local player sits: the head is emptied, its marks hidden.
    m_layer->setBanker(1);
    ASSERT_TRUE(head(1)->m_pSpBanker->isVisible());
    leave(31);
    pump();
    EXPECT_TRUE(head(1)->isEmpty());
    EXPECT_FALSE(head(1)->m_pSpBanker->isVisible());
    EXPECT_FALSE(head(1)->m_pHeadLayer->isVisible());
}

TEST_F(SeatHeadLayerTest, BankerMarks) {
    enter(player(kOwnUserId, 2));
    for (int s : {0, 4, 5}) enter(player(40 + s, s));
    pump();
    engine::test::advance(1.1f);

    m_layer->setBanker(4);  // drawn at screen seat 2
    EXPECT_EQ(head(4)->m_nViewSeat, 2);
    EXPECT_TRUE(head(4)->m_pSpBanker->isVisible());
    EXPECT_FALSE(head(4)->m_pSpOther->isVisible());
    for (int s : {0, 2, 5}) {
        EXPECT_FALSE(head(s)->m_pSpBanker->isVisible()) << s;
        EXPECT_TRUE(head(s)->m_pSpOther->isVisible()) << s;
    }
    EXPECT_FALSE(head(1)->m_pSpOther->isVisible()) << "empty heads are left alone";

    m_layer->setBanker(6);  // no such seat: nothing changes
    EXPECT_TRUE(head(4)->m_pSpBanker->isVisible());

    m_layer->clearBanker();
    m_layer->setBankerWithAction(6);  // every occupied head: the non-banker mark with smoke
    for (int s : {0, 2, 4, 5}) EXPECT_NE(head(s)->smokeNode(), nullptr) << s;
    EXPECT_EQ(head(1)->smokeNode(), nullptr);
    engine::test::advance(0.75f);
    for (int s : {0, 2, 4, 5}) {
        EXPECT_TRUE(head(s)->m_pSpOther->isVisible()) << s;
        EXPECT_FALSE(head(s)->m_pSpBanker->isVisible()) << s;
    }
    m_layer->onGameStart();
    m_layer->hidebank();
    EXPECT_FALSE(head(2)->m_pSpOther->isVisible());
    EXPECT_TRUE(head(0)->m_pSpOther->isVisible());
}

TEST_F(SeatHeadLayerTest, ATouchedHeadOpensItsPlayersDetail) {
    PlayerInfo p = player(33, 3, "Carol", 777);
    p.win = 3;
    p.loss = 1;
    enter(p);
    pump();
    m_layer->setSeeID();
    tablewidgettest::TouchProbe* probe = addProbe();
    ASSERT_TRUE(tap(head(3)->m_pSpHeadIcon));
    EXPECT_EQ(probe->reached, 0);
    auto* detail = dynamic_cast<UserDetailLayer*>(m_scene->getChildByTag(UserInfoLayer::kDetailTag));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), UserInfoLayer::kDetailZ);
    EXPECT_EQ(detail->shownPlayer().userID, 33);
    EXPECT_EQ(detail->m_pLabNickname->getString(), "Carol");
    EXPECT_EQ(detail->m_pCoin->getString(), "777");
    EXPECT_EQ(detail->m_pLabWinRate->getString(), "75%");
    EXPECT_TRUE(detail->m_pLabID->isVisible());
    EXPECT_EQ(detail->m_pLabID->getString(), "33");
    EXPECT_EQ(detail->m_pSpHead->getTexture(), head(3)->getHeadText());

    // An empty head opens nothing.
    detail->removeFromParent(true);
    tap(head(4)->m_pSpHeadIcon);
    EXPECT_EQ(m_scene->getChildByTag(UserInfoLayer::kDetailTag), nullptr);
}

TEST_F(SeatHeadLayerTest, TheTapThatClosesTheDetailOpensNoOther) {
    for (int s : {1, 3}) enter(player(30 + s, s));
    pump();
    ASSERT_TRUE(tap(head(3)->m_pSpHeadIcon));
    auto* first = m_scene->getChildByTag(UserInfoLayer::kDetailTag);
    ASSERT_NE(first, nullptr);
    // Seat 1's picture lies outside the detail's background: the tap only closes the detail.
    auto* detail = dynamic_cast<UserDetailLayer*>(first);
    const engine::Rect bg = detail->m_pSpBG->worldBoundingBox();
    const engine::Point at = head(1)->m_pSpHeadIcon->worldBoundingBox().center();
    ASSERT_FALSE(bg.contains(at));
    tapAt(at);
    EXPECT_EQ(m_scene->getChildByTag(UserInfoLayer::kDetailTag), nullptr);
    // The next tap on it opens its player's detail.
    tapAt(at);
    auto* second = dynamic_cast<UserDetailLayer*>(m_scene->getChildByTag(UserInfoLayer::kDetailTag));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shownPlayer().userID, 31);
}

}  // namespace
