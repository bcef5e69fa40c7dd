// The hundred-player table's widgets on a bare table scene: the paddle against a menu under it,
// hidden and cancelled; the board's two close paths and colours; the trend over a short history;
// the banker queue's button and closing; the hands' staggered deal and flip with a missing hand;
// the chip piles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameLayer/hundred/ChipLayer.h"
#include "Classes/GameLayer/hundred/HD_AllPoker.h"
#include "Classes/GameLayer/hundred/HD_ResultBroad.h"
#include "Classes/GameLayer/hundred/HD_Trend.h"
#include "Classes/GameLayer/hundred/HD_UpBankList.h"
#include "Classes/GameLayer/hundred/HD_userPoker.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "Classes/GameLayer/hundred/Paddle.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using engine::Point;

// Counts the callbacks a widget makes, with the node it passed.
class Counter : public engine::RefCounted {
public:
    void node(engine::Node* n) {
        ++calls;
        last = n;
    }
    void menu(engine::RefCounted*) { ++calls; }
    int calls = 0;
    engine::Node* last = nullptr;
};

class HundredWidgetTest : public tablewidgettest::TableWidgetTest {
protected:
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_counter = new Counter();
        m_drops = new Counter();
    }
    void TearDown() override {
        m_counter->release();
        m_drops->release();
        TableWidgetTest::TearDown();
    }
    bool onStage(engine::Node* node) const { return node->getParent() != nullptr; }
    Counter* m_counter = nullptr;
    Counter* m_drops = nullptr;
};

// ---- paddle ----

class PaddleTest : public HundredWidgetTest {
protected:
    void SetUp() override {
        HundredWidgetTest::SetUp();
        // A menu button right under the paddle (and wider), as the chip buttons lie under theirs.
        engine::MenuItem* button = engine::MenuItem::withSize(engine::Size(100, 100), m_counter, ENGINE_MENU(Counter::menu));
        button->setPosition(kHome);
        m_scene->addChild(engine::Menu::create({button}), 1);
        m_paddle = makePaddle(m_scene);
        ASSERT_NE(m_paddle, nullptr);
        frames(1);
    }
    // A 5000 paddle at kHome under `parent`, both callbacks counted in m_drops.
    Paddle* makePaddle(engine::Node* parent) {
        Paddle* paddle = Paddle::paddleWithTexture(engine::TextureCache::instance().addImage("HundredGame/images/chip_5000.png"));
        if (!paddle) return nullptr;
        paddle->setPosition(kHome);
        paddle->setBtnType(5000);
        paddle->setTouchCallBack(m_drops, ENGINE_CALL_N(Counter::node));
        paddle->setCallBack(m_drops, ENGINE_CALL_N(Counter::node));
        parent->addChild(paddle, 2);
        return paddle;
    }
    static constexpr Point kHome{300, 100};
    Paddle* m_paddle = nullptr;
};
constexpr Point PaddleTest::kHome;

TEST_F(PaddleTest, ADragOverAMenuIsThePaddlesAndReportsBeginAndDrop) {
    ASSERT_TRUE(engine::test::touchDown(1, kHome + Point(10, 5)));
    EXPECT_EQ(m_drops->calls, 1);  // begin
    EXPECT_FALSE(m_paddle->isReady());
    // A second finger on the dragged paddle is not the paddle's: it reaches the button below.
    engine::test::touchDown(2, kHome);
    engine::test::touchUp(2, kHome);
    EXPECT_EQ(m_drops->calls, 1);
    EXPECT_EQ(m_counter->calls, 1);

    engine::test::touchMove(1, Point(500, 320));
    EXPECT_EQ(m_paddle->getPosition(), Point(500, 320));
    engine::test::touchUp(1, Point(510, 330));
    EXPECT_EQ(m_drops->calls, 2);  // drop
    EXPECT_EQ(m_drops->last, m_paddle);
    EXPECT_EQ(m_paddle->getDropPoint(), Point(510, 330));
    EXPECT_EQ(m_paddle->getStartPoint(), kHome);
    EXPECT_TRUE(m_paddle->isReady());
    EXPECT_EQ(m_counter->calls, 1);  // the first finger never reached the button
    EXPECT_EQ(m_paddle->getBtnType(), 5000);
}

TEST_F(PaddleTest, AHiddenPaddleOrATouchBesideItLeavesTheTouchToTheMenu) {
    struct Case {
        const char* what;
        bool hidePaddle, hideParent;
        Point at;
    } cases[] = {
        {"paddle hidden", true, false, kHome},
        {"parent hidden", false, true, kHome},
        {"beside the picture", false, false, kHome + Point(29, 31)},
    };
    m_paddle->removeFromParent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* holder = engine::Node::create();
        m_scene->addChild(holder, 2);
        Paddle* paddle = makePaddle(holder);
        paddle->setVisible(!c.hidePaddle);
        holder->setVisible(!c.hideParent);
        frames(1);
        m_counter->calls = m_drops->calls = 0;
        tapAt(c.at);
        EXPECT_EQ(m_drops->calls, 0);
        EXPECT_EQ(m_counter->calls, 1);
        EXPECT_EQ(paddle->getPosition(), kHome);
        EXPECT_TRUE(paddle->isReady());
        holder->removeFromParent(true);
    }
}

TEST_F(PaddleTest, ACancelledDragGoesBackAndTheNextDragIsTaken) {
    engine::test::touchDown(1, kHome);
    engine::test::touchMove(1, Point(600, 400));
    engine::test::touchCancel(1, Point(600, 400));
    EXPECT_EQ(m_paddle->getPosition(), kHome);
    EXPECT_TRUE(m_paddle->isReady());
    EXPECT_EQ(m_drops->calls, 1);  // the begin only: no drop
    engine::test::touchDown(3, kHome);
    EXPECT_EQ(m_drops->calls, 2);
    engine::test::touchUp(3, kHome);
    // Without callbacks a drop leaves the paddle where it was dropped.
    m_paddle->setCallBack(nullptr, nullptr);
    m_paddle->setTouchCallBack(nullptr, nullptr);
    engine::test::touchDown(4, kHome);
    engine::test::touchMove(4, Point(100, 200));
    engine::test::touchUp(4, Point(100, 200));
    EXPECT_EQ(m_paddle->getPosition(), Point(100, 200));
    // Off stage it is no longer a touch receiver.
    m_paddle->removeFromParent(true);
    EXPECT_FALSE(engine::Director::instance()->touchDispatcher().isRegistered(m_paddle));
}

// ---- result board ----

TEST_F(HundredWidgetTest, BoardColoursWinsAndClosesTwoWays) {
    auto* board = addWidget<HD_ResultBroad>("ccb/HD_ResultBroad.ccbi", 10);
    ASSERT_NE(board, nullptr);
    tablewidgettest::TouchProbe* probe = addProbe();
    frames(1);
    struct Case {
        int self, other;
        std::string selfText, otherText;
        engine::Color3 selfColour, otherColour;
    } cases[] = {
        {0, 500, "0", "500", hundredrules::kLossColour, hundredrules::kWinColour},
        {-300, 1200, "-300", "1200", hundredrules::kLossColour, hundredrules::kWinColour},
        {800, -50, "800", "-50", hundredrules::kWinColour, hundredrules::kLossColour},
    };
    for (const Case& c : cases) {
        board->setDate(c.self, c.other, "me", "banker");
        EXPECT_EQ(board->m_pSelfCoin->getString(), c.selfText);
        EXPECT_EQ(board->m_pWinnerCoin->getString(), c.otherText);
        EXPECT_EQ(board->m_pSelfCoin->getColor(), c.selfColour);
        EXPECT_EQ(board->m_pWinnerCoin->getColor(), c.otherColour);
    }
    EXPECT_EQ(board->m_pSelfName->getString(), "me");
    EXPECT_EQ(board->m_pWinnerName->getString(), "banker");
    EXPECT_EQ(board->m_pBenCoin->getString(), "");

    board->setCallBack(m_counter, ENGINE_CALL_N(Counter::node));
    // The close button only reports: the board stays shown.
    ASSERT_TRUE(tap(find("m_pMenuItemClose")));
    EXPECT_EQ(m_counter->calls, 1);
    EXPECT_TRUE(board->isVisible());
    // Inside the background nothing happens, and nothing under the board is touched.
    tapAt(Point(480, 250));
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(probe->reached, 0);
    // Outside, the board hides itself without the callback, and then takes no touch.
    tapAt(Point(40, 40));
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(m_counter->calls, 1);
    EXPECT_EQ(probe->reached, 0);
    tapAt(Point(40, 40));
    EXPECT_EQ(probe->reached, 1);
}

// ---- trend ----

tutorial::Ans_HundredBullFightStart rounds(const std::vector<std::vector<int>>& records) {
    tutorial::Ans_HundredBullFightStart msg;
    for (const auto& values : records) {
        tutorial::EachRecord* r = msg.add_recordlist();
        for (int v : values) r->add_list(v);
    }
    return msg;
}

std::vector<std::string> pictures(engine::Node* node) {
    std::vector<std::string> out;
    for (engine::Node* child : node->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) out.push_back(s->pictureName());
    return out;
}

TEST_F(HundredWidgetTest, TrendShowsEachRoundAgainstItsOwnBanker) {
    auto* trend = kit::openDialog<HD_Trend>(m_scene, "ccb/HD_Trend.ccbi", 100, 1020);
    ASSERT_NE(trend, nullptr);
    trend->setCallBack(m_counter, ENGINE_CALL_N(Counter::node));
    // An empty record first, a tie for di and xuan in the first and second rounds.
    trend->setDate(rounds({{}, {5, 6, 4, 5, 9}, {3, 1, 3, 3, 2}, {2, 7, 3, 3, 3}}));
    const std::string win = "HundredGame/images/trend_tubiao_sheng.png", lose = "HundredGame/images/trend_tubiao_fu.png";
    EXPECT_EQ(pictures(trend->m_pTian), (std::vector<std::string>{win, lose, win}));
    EXPECT_EQ(pictures(trend->m_pDi), (std::vector<std::string>{lose, lose, win}));
    EXPECT_EQ(pictures(trend->m_pXuan), (std::vector<std::string>{lose, lose, win}));
    EXPECT_EQ(pictures(trend->m_pHuang), (std::vector<std::string>{win, lose, win}));
    // Icons 1.25 widths apart from a quarter width in (24-point icons).
    const auto& icons = trend->m_pTian->getChildren();
    EXPECT_EQ(icons[0]->getPosition(), Point(6, 0));
    EXPECT_EQ(icons[2]->getPosition(), Point(66, 0));
    const std::string six = "game/images/mun_6.png", three = "game/images/mun_3.png";
    EXPECT_EQ(pictures(trend->m_pPrecent0), (std::vector<std::string>{six, six}));
    EXPECT_EQ(pictures(trend->m_pPrecent1), (std::vector<std::string>{three, three}));
    EXPECT_EQ(trend->m_pPrecent0->getChildren()[1]->getPosition(), Point(24, 0));

    // A touch outside closes it with the callback.
    tapAt(Point(20, 20));
    EXPECT_EQ(m_counter->calls, 1);
    EXPECT_EQ(m_scene->getChildByTag(1020), nullptr);
}

TEST_F(HundredWidgetTest, TrendOfAllWinsAndOfNoRounds) {
    auto* trend = kit::openDialog<HD_Trend>(m_scene, "ccb/HD_Trend.ccbi", 100, 1020);
    ASSERT_NE(trend, nullptr);
    trend->setDate(rounds({{1, 2, 3, 4, 5}, {0, 9, 9, 9, 9}}));
    const std::string one = "game/images/mun_1.png", zero = "game/images/mun_0.png";
    EXPECT_EQ(pictures(trend->m_pPrecent3), (std::vector<std::string>{one, zero, zero}));
    EXPECT_EQ(trend->m_pPrecent3->getChildren()[2]->getPosition(), Point(48, 0));
    // The close button closes without a callback set.
    ASSERT_TRUE(tap(find("m_pMenuItemClose")));
    EXPECT_EQ(m_scene->getChildByTag(1020), nullptr);

    trend = kit::openDialog<HD_Trend>(m_scene, "ccb/HD_Trend.ccbi", 100, 1020);
    trend->setDate(rounds({}));
    EXPECT_EQ(trend->m_pTian->getChildrenCount(), 0u);
    EXPECT_EQ(trend->m_pPrecent0->getChildrenCount(), 0u);
}

// ---- banker queue ----

HD_UpBankList* openQueue(engine::Node* parent, const std::vector<std::string>& names, int flag, Counter* target) {
    auto* list = dynamic_cast<HD_UpBankList*>(kit::readLayout("ccb/HD_UpBank.ccbi"));
    if (!list) return nullptr;
    tutorial::Ans_BankerList msg;
    for (size_t i = 0; i < names.size(); ++i) {
        tutorial::ApplyInfo* info = msg.add_bankerlist();
        info->set_userid(static_cast<int>(i) + 1);
        info->set_nickname(names[i]);
    }
    list->setData(msg);
    list->setTarget(target, ENGINE_CALL_N(Counter::node));
    list->setFlag(flag);
    kit::placeDialog(parent, list, 60, 1020);
    return list;
}

TEST_F(HundredWidgetTest, BankerQueueButtonReportsOnceAndCloses) {
    struct Case {
        int flag;
        bool up, leave;
    } cases[] = {{1, true, false}, {0, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        HD_UpBankList* list = openQueue(m_scene, {"ann", "averyverylongname"}, c.flag, m_counter);
        ASSERT_NE(list, nullptr);
        frames(1);
        EXPECT_EQ(list->m_pMenuItemUp->isVisible(), c.up);
        EXPECT_EQ(list->m_pMenuItemLoad->isVisible(), c.leave);
        list->removeFromParent(true);
    }

    HD_UpBankList* list = openQueue(m_scene, {"ann", "averyverylongname"}, 1, m_counter);
    frames(1);
    EXPECT_EQ(list->tableView()->cellCountLoaded(), 2);
    auto* row = dynamic_cast<HD_ItemLayer*>(list->tableView()->cellAtIndex(1)->getChildByTag(HD_UpBankList::kRowTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLabel()->getString(), "averyverylongna..");  // eight wide, two letters a unit
    m_counter->calls = 0;
    ASSERT_TRUE(tap(list->m_pMenuItemUp));
    EXPECT_EQ(m_counter->calls, 1);
    EXPECT_EQ(m_scene->getChildByTag(1020), nullptr);
}

TEST_F(HundredWidgetTest, BankerQueueClosesOutsideWithoutTheCallback) {
    tablewidgettest::TouchProbe* probe = addProbe();
    HD_UpBankList* list = openQueue(m_scene, {}, 1, m_counter);
    ASSERT_NE(list, nullptr);
    frames(1);
    EXPECT_EQ(list->tableView()->cellCountLoaded(), 0);
    // Inside the background, away from the buttons: nothing, and nothing beneath is touched.
    tapAt(Point(730, 480));
    EXPECT_NE(m_scene->getChildByTag(1020), nullptr);
    EXPECT_EQ(probe->reached, 0);
    tapAt(Point(100, 100));
    EXPECT_EQ(m_scene->getChildByTag(1020), nullptr);
    EXPECT_EQ(m_counter->calls, 0);
    EXPECT_EQ(probe->reached, 0);

    list = openQueue(m_scene, {"bob"}, 0, m_counter);
    frames(1);
    ASSERT_TRUE(tap(find("m_pMenuItemClose")));
    EXPECT_EQ(m_scene->getChildByTag(1020), nullptr);
    EXPECT_EQ(m_counter->calls, 0);
}

// ---- hands ----

int card(int point, int suit = 1) { return (suit << 4) | point; }

class HandsTest : public HundredWidgetTest {
protected:
    void SetUp() override {
        HundredWidgetTest::SetUp();
        m_all = addWidget<HD_AllPoker>("ccb/HD_AllPoker.ccbi");
        ASSERT_NE(m_all, nullptr);
        frames(1);
    }
    HD_AllPoker* m_all = nullptr;
};

TEST_F(HandsTest, AMissingHandKeepsItsTimeStepInTheDeal) {
    HD_userPoker* tian = m_all->getPokerItem(1);
    HD_userPoker* di = m_all->getPokerItem(2);
    ASSERT_TRUE(tian && di);
    EXPECT_EQ(m_all->getPokerItem(7), nullptr);
    EXPECT_FALSE(tian->isVisible());  // hidden after entry
    m_all->onSendPoker({{7, 0}, {1, 0}, {2, card(5)}});
    engine::Sprite* t0 = tian->getPokerSprite(0);
    engine::Sprite* d0 = di->getPokerSprite(0);
    EXPECT_TRUE(tian->isVisible());
    EXPECT_EQ(t0->getScale(), 0.0f);
    const Point dealer = t0->getPosition();
    // tian's card starts at 0.12 s, di's at 0.24 s; each lands 0.3 s later.
    advance(0.11f);
    EXPECT_EQ(t0->getPosition(), dealer);
    advance(0.32f);
    EXPECT_EQ(t0->getPosition(), tian->getPokerPos(0));
    EXPECT_FLOAT_EQ(t0->getScale(), tian->baseScale());
    EXPECT_NE(d0->getPosition(), di->getPokerPos(0));
    advance(0.12f);
    EXPECT_EQ(d0->getPosition(), di->getPokerPos(0));
    // A face-down card is dealt but not known open; a face-up one is both.
    EXPECT_EQ(tian->dealtCount(), 1);
    EXPECT_EQ(tian->openedCount(), 0);
    EXPECT_EQ(di->openedCount(), 1);
}

TEST_F(HandsTest, FlipsTurnSlotsInOrderAndDropTheirBacks) {
    HD_userPoker* bank = m_all->getPokerItem(0);
    std::vector<HD_AllPoker::SendPoker> deal, flip;
    for (int i = 0; i < 5; ++i) deal.push_back({0, 0});
    m_all->onSendPoker(deal);
    advance(1.2f);
    const size_t children = bank->getChildrenCount();
    for (int i = 0; i < 5; ++i) flip.push_back({0, card(i + 1)});
    m_all->onSetPokers(flip);
    EXPECT_EQ(bank->openedCount(), 5);
    EXPECT_EQ(bank->getChildrenCount(), children + 5);  // one back over each turning card
    advance(0.12f * 4 + 0.45f);
    EXPECT_EQ(bank->getChildrenCount(), children);  // every back gone once collapsed
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(bank->getPokerSprite(i)->getScale(), bank->baseScale());
    // A sixth card is counted but drawn nowhere.
    bank->sendPoker(card(9), 0);
    EXPECT_EQ(bank->dealtCount(), 6);
}

TEST_F(HandsTest, PlacedHandsAndTheResult) {
    const int cards[5] = {card(1), card(2), card(3), card(4), card(5)};
    m_all->onSetPokers(3, cards);
    HD_userPoker* xuan = m_all->getPokerItem(3);
    EXPECT_TRUE(xuan->isVisible());
    EXPECT_EQ(xuan->openedCount(), 5);
    const std::string face = xuan->getPokerSprite(1)->pictureName();
    // A zero in the result keeps that slot's face; an unknown type shows no picture.
    const int settled[5] = {card(1), 0, card(3), card(4), card(5)};
    m_all->setUserPokerRet(3, settled, 14, 0.5f, 0, 0);
    EXPECT_FALSE(xuan->m_pResult->isVisible());
    advance(0.6f);
    EXPECT_TRUE(xuan->m_pResult->isVisible());
    EXPECT_EQ(xuan->m_pResult->pictureName(), "");
    EXPECT_EQ(xuan->getPokerSprite(1)->pictureName(), face);
    xuan->displayNiu(10);
    EXPECT_EQ(xuan->m_pResult->pictureName(), "game/images/bull_10.png");
    EXPECT_EQ(xuan->getBeishu(9), "x2");
    EXPECT_EQ(xuan->getBeishu(-1), "");

    m_all->clearAllPoker();
    EXPECT_EQ(xuan->openedCount(), 0);
    EXPECT_FALSE(xuan->m_pResult->isVisible());
    EXPECT_FALSE(xuan->getPokerSprite(0)->isVisible());
    // Entering again keeps the first capture of the slots.
    const Point home = xuan->getPokerPos(0);
    xuan->getPokerSprite(0)->setPosition(Point(1, 1));
    m_all->retain();
    m_all->removeFromParent(false);
    m_scene->addChild(m_all);
    m_all->release();
    EXPECT_EQ(xuan->getPokerPos(0), home);
}

// ---- chip piles ----

TEST_F(HundredWidgetTest, ChipPilesFlyBetsInAndLayTotalsAtOnce) {
    auto* chips = addWidget<ChipLayer>("ccb/HD_ChipLayer.ccbi");
    ASSERT_NE(chips, nullptr);
    frames(1);
    UserChipItem* tian = chips->getChipItem(0);
    chips->addChip(0, 15000, 1);
    ASSERT_EQ(tian->chips().size(), 2u);
    EXPECT_EQ(tian->chips()[0]->pictureName(), "HundredGame/images/chip_10000.png");
    EXPECT_EQ(tian->chips()[1]->pictureName(), "HundredGame/images/chip_5000.png");
    const engine::Rect scatter(0, 0, 79, 59);
    advance(0.32f);
    EXPECT_TRUE(scatter.contains(tian->chips()[0]->getPosition()));
    EXPECT_FALSE(scatter.contains(tian->chips()[1]->getPosition()));
    EXPECT_FLOAT_EQ(tian->chips()[1]->getScale(), UserChipItem::kChipScale);
    advance(0.32f);
    EXPECT_TRUE(scatter.contains(tian->chips()[1]->getPosition()));

    // Bad sources, areas, piles and amounts draw nothing.
    chips->addChip(6, 50000, 1);
    chips->addChip(-1, 50000, 1);
    chips->addChip(0, 50000, 5);
    chips->addChip(0, 50000, 0);
    chips->addTestChip(0, 0, 2);
    chips->addTestChip(0, -5000, 2);
    chips->addTestChip(0, 50000, 9);
    for (int pile = 1; pile < ChipLayer::kPiles; ++pile) EXPECT_EQ(chips->getChipItem(pile)->getChildrenCount(), 0u);
    EXPECT_EQ(tian->chips().size(), 2u);

    // Two bets of 5000 on one area: two chips, the pile's amount the last bet's.
    chips->addChip(1, 5000, 2);
    chips->addChip(1, 5000, 2);
    EXPECT_EQ(chips->getChipItem(1)->chips().size(), 2u);
    EXPECT_EQ(chips->getChipItem(1)->getChip(), 5000);
    // A total at once: chips at rest inside a 50-point square, scaled down.
    chips->addTestChip(0, 65000, 3);
    ASSERT_EQ(chips->getChipItem(3)->chips().size(), 3u);
    for (engine::Sprite* chip : chips->getChipItem(3)->chips()) {
        EXPECT_TRUE(engine::Rect(0, 0, 49, 49).contains(chip->getPosition()));
        EXPECT_FLOAT_EQ(chip->getScale(), UserChipItem::kChipScale);
    }

    chips->clearChips();
    for (int pile = 0; pile < ChipLayer::kPiles; ++pile) {
        EXPECT_EQ(chips->getChipItem(pile)->getChip(), 0);
        EXPECT_EQ(chips->getChipItem(pile)->getChildrenCount(), 0u);
        EXPECT_TRUE(chips->getChipItem(pile)->chips().empty());
    }
}

TEST_F(HundredWidgetTest, ChipPilesGatherIntoThePoolAndFlyBack) {
    auto* chips = addWidget<ChipLayer>("ccb/HD_ChipLayer.ccbi");
    ASSERT_NE(chips, nullptr);
    frames(1);
    chips->addTestChip(0, 65000, 0);
    chips->addTestChip(0, 10000, 2);
    chips->onChipOver();
    advance(0.4f);
    EXPECT_EQ(chips->getMainPool()->getValue(), 0);  // still on their way
    advance(0.2f);
    EXPECT_EQ(chips->total(), 75000);
    EXPECT_EQ(chips->getMainPool()->getValue(), 75000);
    for (int pile = 0; pile < ChipLayer::kPiles; ++pile) {
        EXPECT_EQ(chips->getChipItem(pile)->getChip(), 0) << pile;
        EXPECT_TRUE(chips->getChipItem(pile)->chips().empty()) << pile;
    }
    // A second gathering adds to the pool; clearing the pool starts it again.
    chips->addTestChip(0, 5000, 1);
    chips->onChipOver();
    advance(0.6f);
    EXPECT_EQ(chips->total(), 80000);
    chips->clearMainPool();
    EXPECT_EQ(chips->total(), 0);

    // One pile of a seat gathers alone; a seat outside 0-5 gathers nothing.
    chips->addTestChip(0, 50000, 3);
    chips->delChip(7, 4);
    advance(0.6f);
    EXPECT_EQ(chips->getChipItem(3)->getChip(), 50000);
    int ownView = 0;  // the table seat drawn at screen seat 0: its piles are 0-4
    while (m_logic->SwitchViewSeatId(ownView) != 0) ++ownView;
    chips->delChip(ownView, 4);
    advance(0.6f);
    EXPECT_EQ(chips->getChipItem(3)->getChip(), 0);

    // An amount given back flies to its source a second later, then the pile is empty.
    chips->ResultaddChip(1, 0, 60000);
    chips->getChipItem(1)->showchip();
    EXPECT_EQ(chips->getChipItem(1)->chips().size(), 2u);  // the stacked display: 50000, 10000
    advance(1.2f);
    EXPECT_EQ(chips->getChipItem(1)->getChip(), 60000);
    advance(0.4f);
    EXPECT_EQ(chips->getChipItem(1)->getChip(), 0);
    EXPECT_TRUE(chips->getChipItem(1)->chips().empty());
}

}  // namespace
