// The bullfight table's clock and seat-marker widgets on a bare table scene with the real game
// logic: the clock's one stored target, the seating step for each own seat on every widget that
// keeps a node per seat, the ready and change-table buttons, the snatch rule with its offer, the
// affordable multiples and the score change's texts.
#include <gtest/gtest.h>

#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/DN_AllPoker.h"
#include "Classes/GameLayer/bullfight/DN_ChoiceTimesLayer.h"
#include "Classes/GameLayer/bullfight/DN_ScoreChange.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/GameLayer/bullfight/DN_userQiangZhuang.h"
#include "Classes/GameLayer/bullfight/DN_userReady.h"
#include "tests/classes/gamelayer/bullfight/BullTestKit.h"

namespace {

using bulltest::CountingTarget;
using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

// Puts one clock on the table with a counting target, so a test can tell a call that came late,
// twice or not at all from the call count alone.
class BullClockTest : public bulltest::BullWidgetTest {
protected:
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_clock = addWidget<DN_clock>("ccb/Clock.ccbi");
        ASSERT_NE(m_clock, nullptr);
        m_target = engine::makeAutoreleased<CountingTarget>();
        // makeAutoreleased hands over no reference of its own. This retain keeps the counter alive
        // while the tests advance time, and TearDown's release pairs with it.
        m_target->retain();
        m_clock->setTarget(m_target, ENGINE_MENU(CountingTarget::fire));
    }
    void TearDown() override {
        m_target->release();
        BullWidgetTest::TearDown();
    }
    DN_clock* m_clock = nullptr;
    CountingTarget* m_target = nullptr;
};

// Follows a 10 s countdown through its end. Stepping to 9.5 s and then 10.1 s brackets the moment
// of the call, and the further 5 s show that the clock does not start over by itself.
TEST_F(BullClockTest, RunsOutOnceAndHides) {
    m_clock->setClockNum(10);
    EXPECT_TRUE(m_clock->isVisible());
    EXPECT_EQ(m_clock->remaining(), 10);
    advance(9.5f);
    // Nine whole seconds have passed and half of the tenth, so the count still reads 10 - 9 = 1.
    EXPECT_EQ(m_clock->remaining(), 1);
    EXPECT_EQ(m_target->calls, 0);
    advance(0.6f);
    EXPECT_EQ(m_target->calls, 1);
    EXPECT_FALSE(m_clock->isVisible());
    advance(5);
    EXPECT_EQ(m_target->calls, 1);
    // 0 shows "00" and calls after one second.
    m_clock->setClockNum(0);
    advance(0.9f);
    EXPECT_EQ(m_target->calls, 1);
    advance(0.2f);
    EXPECT_EQ(m_target->calls, 2);
}

// The target belongs to the clock and not to one countdown: it outlives a restart, a stop and a
// run-out, until setTarget replaces or clears it.
TEST_F(BullClockTest, TheTargetSurvivesARestartAndAStop) {
    m_clock->setClockNum(10);
    advance(3.1f);
    m_clock->setClockNum(5);  // restarts without calling
    advance(4.8f);
    EXPECT_EQ(m_target->calls, 0);
    // 4.8 + 0.3 = 5.1 s since the restart, so the second countdown alone accounts for this call.
    advance(0.3f);  // 5 s after the restart
    EXPECT_EQ(m_target->calls, 1);
    // Now 3.1 + 5.1 + 3 = 11.2 s since the first start. A countdown left over from it would have
    // made a second call by now.
    advance(3);  // past the first start's 10 s
    EXPECT_EQ(m_target->calls, 1);

    m_clock->setClockNum(8);
    advance(2);
    // Stopping zeroes the count and hides the clock without calling the target. The 10 s that
    // follow outlast the 6 s that were left.
    m_clock->stopClick();
    EXPECT_EQ(m_clock->remaining(), 0);
    EXPECT_FALSE(m_clock->isVisible());
    advance(10);
    EXPECT_EQ(m_target->calls, 1);
    // Restarted without a new target: the stored one is called again.
    m_clock->setClockNum(2);
    advance(2.1f);
    EXPECT_EQ(m_target->calls, 2);
    // A cleared target: running out calls nothing.
    m_clock->setTarget(nullptr, nullptr);
    m_clock->setClockNum(1);
    advance(1.1f);
    EXPECT_EQ(m_target->calls, 2);
}

// ---- the seating step, on every widget with a node per seat ----

class BullSeatingTest : public bulltest::BullWidgetTest {
protected:
    // Adds the five widgets that keep a node per seat and notes where their nodes stand before
    // anybody sits down. These positions are the reference for the seating checks, so they must be
    // read before the first onSelfSitDown.
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_ready = addWidget<DN_userReady>("ccb/UserReady.ccbi");
        m_snatch = addWidget<DN_userQiangZhuang>("ccb/QiangZhuang.ccbi");
        m_times = addWidget<DN_ChoiceTimesLayer>("ccb/MutipleLayer.ccbi");
        m_score = addWidget<DN_ScoreChange>("ccb/ScoreChange.ccbi");
        m_cards = addWidget<DN_AllPoker>("ccb/AllPoker.ccbi");
        ASSERT_TRUE(m_ready && m_snatch && m_times && m_score && m_cards);
        frames(1);
        for (int s = 0; s < 6; ++s) {
            m_layout[0][s] = m_ready->getReadyItem(s)->getPosition();
            m_layout[1][s] = m_snatch->getQiangZhuangItem(s)->getPosition();
            m_layout[2][s] = m_times->getUserTimeItem(s)->getPosition();
            m_layout[3][s] = m_score->getScoreChangeItem(s)->getPosition();
            m_layout[4][s] = m_cards->getPokerItem(s)->getPosition();
        }
    }
    // Gives the five widgets one numbering, which has to stay the same as the first index of
    // m_layout and the order of the names in the test.
    engine::Node* nodeOf(int widget, int seat) const {
        switch (widget) {
            case 0: return m_ready->getReadyItem(seat);
            case 1: return m_snatch->getQiangZhuangItem(seat);
            case 2: return m_times->getUserTimeItem(seat);
            case 3: return m_score->getScoreChangeItem(seat);
            default: return m_cards->getPokerItem(seat);
        }
    }
    // Tells the widgets directly which seat is the local player's. The test calls seatOwn first,
    // so the game logic already has the player there when the widgets turn.
    void sitAll(int seat, bool animated) {
        m_ready->onSelfSitDown(seat, animated);
        m_snatch->onSelfSitDown(seat, animated);
        m_times->onSelfSitDown(seat, animated);
        m_score->onSelfSitDown(seat, animated);
        m_cards->onSelfSitDown(seat, animated);
    }
    DN_userReady* m_ready = nullptr;
    DN_userQiangZhuang* m_snatch = nullptr;
    DN_ChoiceTimesLayer* m_times = nullptr;
    DN_ScoreChange* m_score = nullptr;
    DN_AllPoker* m_cards = nullptr;
    // Indexed by widget as in nodeOf, then by screen seat; before anybody sits down, seat and
    // screen seat are the same number.
    engine::Point m_layout[5][6];
};

// The own seat turns to screen seat 0 and the others follow in order. With own seat 2, seat 2 goes
// to screen 0, seat 5 to screen 3 and seat 1 to screen 5. Moving and jumping must end in the same
// place.
TEST_F(BullSeatingTest, EachOwnSeatTurnsEveryWidgetsNodesToTheirScreenSeats) {
    const char* names[5] = {"ready", "snatch", "multiple", "score", "cards"};
    for (bool animated : {true, false}) {
        for (int own = 0; own < 6; ++own) {
            // Each case needs nodes at their loaded positions, which the case before has moved.
            // The framework's own SetUp and TearDown enclose the body, so this reversed pair keeps
            // the calls balanced.
            TearDown();
            SetUp();
            seatOwn(own);
            sitAll(own, animated);
            // Own seat 0 is left out because its nodes are already in place: seat - 0 is the
            // screen seat itself, so there is no path to be half way on.
            if (animated && own != 0) {
                // Half way the nodes are still on their paths.
                advance(0.5f);
                EXPECT_NE(nodeOf(0, own)->getPosition(), m_layout[0][0]) << own;
            }
            advance(1.1f);
            for (int w = 0; w < 5; ++w)
                for (int seat = 0; seat < 6; ++seat) {
                    // Adding 6 keeps the remainder from going negative: for own seat 5 and seat 0,
                    // (0 - 5 + 6) % 6 = 1, whereas -5 % 6 would be -5.
                    const int screen = (seat - own + 6) % 6;
                    engine::Node* n = nodeOf(w, seat);
                    // The tag carries the screen seat, so it must change together with the
                    // position; the look-ups by view id below are checked against the same turn.
                    EXPECT_EQ(n->getTag(), screen) << names[w] << " own " << own << " seat " << seat;
                    EXPECT_EQ(n->getPosition(), m_layout[w][screen])
                        << names[w] << " own " << own << " seat " << seat << (animated ? " moved" : " jumped");
                }
            EXPECT_EQ(m_ready->getReadyItemByViewId(0), m_ready->getReadyItem(own));
            EXPECT_EQ(m_cards->getPokerItemByViewid(0), m_cards->getPokerItem(own));
            // The own hand is shown, the local seat's hand hidden.
            EXPECT_TRUE(m_cards->m_myPoker->isVisible()) << own;
            EXPECT_FALSE(m_cards->getPokerItem(own)->isVisible()) << own;
            EXPECT_EQ(m_cards->getPokerItem(own)->getUserId(), kOwnUserId);
        }
    }
}

// ---- ready and change-table ----

class BullReadyTest : public bulltest::BullWidgetTest {
protected:
    // The ready widget gets the clock before the buttons are used, because the tests expect a
    // run-out to press ready and a change-table press to stop the countdown.
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_clock = addWidget<DN_clock>("ccb/Clock.ccbi");
        m_ready = addWidget<DN_userReady>("ccb/UserReady.ccbi");
        ASSERT_TRUE(m_clock && m_ready);
        m_ready->registerClock(m_clock);
        frames(1);
        seatOwn(2);
    }
    DN_clock* m_clock = nullptr;
    DN_userReady* m_ready = nullptr;
};

// The third flag false hides both buttons. Otherwise change-table follows the first flag, and
// ready shows when either of the first two is set but is active only with the second. So {true,
// false, true} shows ready greyed out, and {false, false, true} shows neither button.
TEST_F(BullReadyTest, ButtonsByTheirThreeFlags) {
    struct Case {
        bool change, readyEnabled, shown;
        bool changeVisible, readyVisible, readyActive;
    } cases[] = {
        {true, false, true, true, true, false},  {false, true, true, false, true, true},
        {true, true, true, true, true, true},     {false, false, true, false, false, false},
        {true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Showing both buttons first makes a hidden one the result of the call under test and not
        // of the row before.
        m_ready->setBtnVisiable(true, true, true);
        m_ready->setBtnVisiable(c.change, c.readyEnabled, c.shown);
        EXPECT_EQ(m_ready->m_pChangeTableItem->isVisible(), c.changeVisible);
        EXPECT_EQ(m_ready->m_pReadyItem->isVisible(), c.readyVisible);
        // For a hidden ready button the table's readyActive is just a filler, so it is not
        // compared.
        if (c.readyVisible) { EXPECT_EQ(m_ready->m_pReadyItem->isEnabled(), c.readyActive); }
    }
}

// Running out acts like a press: command 1201 goes out once and both buttons disappear. The second
// wait of 10 s would reveal a repeated send.
TEST_F(BullReadyTest, TheClockPressesReadyOnceWhenItRunsOut) {
    m_ready->setBtnVisiable(true, true, true);
    m_clock->setClockNum(5);
    advance(5.1f);
    EXPECT_EQ(sentCommands(), std::vector<int>({1201}));
    EXPECT_FALSE(m_ready->m_pReadyItem->isVisible());
    EXPECT_FALSE(m_ready->m_pChangeTableItem->isVisible());
    advance(10);
    EXPECT_EQ(sentCommands(), std::vector<int>({1201}));
    // Pressing change-table now does nothing: both buttons are hidden.
    tap(m_ready->m_pChangeTableItem);
    // Change requests are recorded in m_table.requests and game commands in m_table.sent, so both
    // lists are checked after the tap.
    for (const auto& r : m_table.requests) EXPECT_NE(r, "reqChangeTable");
    EXPECT_EQ(sentCommands(), std::vector<int>({1201}));
}

// A table scene's change target, which sends the change request itself.
class ChangeScene : public engine::RefCounted {
public:
    explicit ChangeScene(CGameLogic* logic) : m_logic(logic) {}
    // Counts the press and sends the request itself. If the widget sent one as well, the test
    // would count two.
    void onChange(engine::RefCounted*) {
        ++calls;
        m_logic->getTable()->reqChangeTable(-1, -1, -1);
    }
    CGameLogic* m_logic;
    int calls = 0;
};

// With no change target the widget sends the request; with one, sending is left to the target.
// Either way the table must see exactly one, and the countdown must stop.
TEST_F(BullReadyTest, OneChangeTablePressSendsOneRequest) {
    auto count = [this] {
        int n = 0;
        for (const auto& r : m_table.requests) n += r == "reqChangeTable";
        return n;
    };
    for (bool withTarget : {false, true}) {
        TearDown();
        SetUp();
        // Clears whatever the new SetUp recorded, so the counts below belong to this press alone.
        m_table.requests.clear();
        m_table.sent.clear();
 // Created after SetUp because it keeps the m_logic pointer, which the new SetUp may have
 // replaced. The RefPtr holds it until the end of the pass.
 engine::RefPtr<ChangeScene> scene(engine::makeAutoreleased<ChangeScene>(m_logic));
        if (withTarget) m_ready->setChangeTarget(scene.get(), ENGINE_MENU(ChangeScene::onChange));
        m_ready->setBtnVisiable(true, true, true);
        m_clock->setClockNum(10);
        ASSERT_TRUE(tap(m_ready->m_pChangeTableItem));
        EXPECT_EQ(count(), 1) << withTarget;
        // The scene exists in both passes, so a count of 0 in the first shows that an unregistered
        // target is left alone.
        EXPECT_EQ(scene->calls, withTarget ? 1 : 0);
        EXPECT_FALSE(m_clock->isVisible());
        EXPECT_FALSE(m_ready->m_pReadyItem->isVisible());
        EXPECT_TRUE(m_logic->players().empty());  // the game logic was emptied
        // 11 s is past the 10 s set above, so a clock that was merely hidden would have run out
        // and sent the ready command by now.
        advance(11);
        EXPECT_TRUE(sentCommands().empty());  // the stopped clock sends no ready
    }
}

// ---- snatch ----

class BullSnatchTest : public bulltest::BullWidgetTest {
protected:
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_clock = addWidget<DN_clock>("ccb/Clock.ccbi");
        m_snatch = addWidget<DN_userQiangZhuang>("ccb/QiangZhuang.ccbi");
        ASSERT_TRUE(m_clock && m_snatch);
        m_snatch->registerClock(m_clock);
        frames(1);
    }
    // Picks the purchase calls out of the platform's record. rfind with position 0 can match only
    // at the start, so it serves as a test for the prefix "buy".
    std::vector<std::string> purchases() const {
        std::vector<std::string> out;
        for (const auto& c : plat->calls)
            if (c.rfind("buy", 0) == 0) out.push_back(c);
        return out;
    }
    DN_clock* m_clock = nullptr;
    DN_userQiangZhuang* m_snatch = nullptr;
};

// Holds the percentage for the drawPercent replacement, which captures nothing and reads this
// value when it is called.
int g_draw = 0;

// Snatching needs coins / bound to reach 3 in whole numbers, so 2999 / 1000 = 2 falls short by one
// coin. A player who falls short is offered goods if the draw is at most 33 and the channel sells
// the room's goods. Scene 3 names goods 99, which the test settings do not list, so even a draw of
// 0 brings no offer.
TEST_F(BullSnatchTest, SnatchAllowedFromThreeTimesTheBoundAndTheOfferOnlyForSoldGoods) {
    struct Case {
        int coins, scene, draw;
        bool snatch, offer;
        const char* why;
    } cases[] = {
        {3000, 1, 0, true, false, "3000 / 1000 = 3"},
        {2999, 1, 33, false, true, "2999 / 1000 = 2, a draw of 33 offers"},
        {2999, 1, 34, false, false, "a draw of 34 does not"},
        {0, 2, 0, true, false, "a room without a bound"},
        {100, 3, 0, false, false, "goods the channel does not sell"},
        {999999, 7, 0, false, false, "a room that is not configured"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_table.sent.clear();
        plat->calls.clear();
        m_table.info.sceneId = c.scene;
        g_draw = c.draw;
        m_snatch->drawPercent = [] { return g_draw; };
        engine::RefPtr<CountingTarget> old(engine::makeAutoreleased<CountingTarget>());
        // Gives the clock a target left over from an earlier phase. setEanbleQiangZhuang has to
        // drop it, or the run-out below would still call it.
        m_clock->setTarget(old.get(), ENGINE_MENU(CountingTarget::fire));
        m_snatch->setEanbleQiangZhuang(c.coins, c.scene);
        // A player who may not snatch still sees the button, but disabled; declining stays
        // possible in every row.
        EXPECT_TRUE(m_snatch->m_qiangZhuang->isVisible()) << c.why;
        EXPECT_EQ(m_snatch->m_qiangZhuang->isEnabled(), c.snatch) << c.why;
        EXPECT_TRUE(m_snatch->m_buQiang->isEnabled()) << c.why;
        EXPECT_EQ(purchases().size(), c.offer ? 1u : 0u) << c.why;
        if (c.offer) {
            EXPECT_EQ(purchases()[0], "buy dialog 2 1 7 [" + lang("STR_PAYTIP_2") + "][] personalized");
            EXPECT_EQ(g_lobby.payTip, lang("STR_PAYTIP_2"));
        }
        // Running out of time answers nothing and leaves the buttons up.
        m_clock->setClockNum(5);
        advance(5.1f);
        EXPECT_EQ(old->calls, 0) << c.why;
        EXPECT_TRUE(sentCommands().empty()) << c.why;
        EXPECT_TRUE(m_snatch->m_buQiang->isVisible()) << c.why;
    }
}

// Follows an answer from the tap to the request and then the marks for the answers that come back.
// Both taps work because 5000 / 1000 = 5 is enough to snatch.
TEST_F(BullSnatchTest, AnswersAreSentAndMarked) {
    seatOwn(1);
    enter(player(30, 4));
    pump();
    for (int sign : {1, 0}) {
        m_snatch->setEanbleQiangZhuang(5000, 1);
        m_clock->setClockNum(5);
        ASSERT_TRUE(tap(sign ? m_snatch->m_qiangZhuang.get() : m_snatch->m_buQiang.get()));
        EXPECT_EQ(sentCommands().back(), 1202);
        // Declining must put an explicit 0 in the request: lastFields would return an empty list
        // if the field were left out.
        EXPECT_EQ(lastFields(1202), std::vector<int>({sign}));
        EXPECT_FALSE(m_snatch->m_qiangZhuang->isVisible());
        EXPECT_FALSE(m_clock->isVisible());
    }
    // Either answer puts a mark on its seat, whether yes or no. Seat 0 has not answered, so its
    // node stays hidden.
    m_snatch->setQiangZhuangRet(4, true);
    m_snatch->setQiangZhuangRet(1, false);
    EXPECT_TRUE(m_snatch->getQiangZhuangItem(4)->isVisible());
    EXPECT_TRUE(m_snatch->getQiangZhuangItem(1)->isVisible());
    EXPECT_FALSE(m_snatch->getQiangZhuangItem(0)->isVisible());
}

// ---- multiples ----

class BullMultipleTest : public bulltest::BullWidgetTest {
protected:
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_clock = addWidget<DN_clock>("ccb/Clock.ccbi");
        m_times = addWidget<DN_ChoiceTimesLayer>("ccb/MutipleLayer.ccbi");
        ASSERT_TRUE(m_clock && m_times);
        m_times->registerClock(m_clock);
        frames(1);
    }
    DN_clock* m_clock = nullptr;
    DN_ChoiceTimesLayer* m_times = nullptr;
};

// The ticket comes off first and the rest is counted in base bets. Own coins of 800 give (800 -
// 100) / 100 = 7, so 10 is out; 1100 gives exactly 10 and 1099 only 9. A banker with 1000 against
// one opponent can cover 9, which rules out 10 however rich the player is.
TEST_F(BullMultipleTest, OnlyTheAffordableMultiplesAreEnabledAndTheChoiceIsSent) {
    struct Case {
        int banker, players, scene, own;
        bool enabled[4];
    } cases[] = {
        {5100, 3, 1, 800, {true, true, true, false}},
        {1000, 2, 1, 900000, {true, true, true, false}},
        {900000, 2, 1, 1100, {true, true, true, true}},
        {900000, 2, 1, 1099, {true, true, true, false}},
        {900000, 1, 1, 900000, {true, true, true, true}},   // one player: no banker limit
        {900000, 3, 7, 900000, {true, false, false, false}}, // no room
    };
    // The order must match enabled[] in the cases and multiples[] below, since one index runs
    // through them.
    engine::MenuItem* buttons[4] = {m_times->m_pMenuItemOne, m_times->m_pMenuItemFive, m_times->m_pMenuItemSeven,
                                    m_times->m_pMenuItemTen};
 engine::RefPtr<CountingTarget> old(engine::makeAutoreleased<CountingTarget>());
    for (const Case& c : cases) {
        // Set again for each row because setEnableChoice is expected to drop it; otherwise
        // hasTarget would be false from the second row on whatever the call did.
        m_clock->setTarget(old.get(), ENGINE_MENU(CountingTarget::fire));
        m_times->setEnableChoice(c.banker, c.players, c.scene, c.own);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->isEnabled(), c.enabled[i]) << c.banker << " " << i;
        EXPECT_FALSE(m_clock->hasTarget());
    }
    const int multiples[4] = {1, 5, 7, 10};
    for (int i = 0; i < 4; ++i) {
        // These amounts enable all four buttons, so each can be tapped in turn. The choice before
        // has hidden them, which is why setBtnVisiable follows.
        m_times->setEnableChoice(900000, 2, 1, 900000);
        m_times->setBtnVisiable(true);
        m_clock->setClockNum(8);
        ASSERT_TRUE(tap(buttons[i]));
        // The request carries the multiple itself and not the button's index: the third button
        // sends 7.
        EXPECT_EQ(lastFields(1204), std::vector<int>({multiples[i]}));
        for (engine::MenuItem* b : buttons) EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(m_clock->isVisible());
    }
    // The first argument is the multiple and the second the seat, so seat 3 gets the text and its
    // neighbour stays empty.
    m_times->setBet(7, 3);
    EXPECT_TRUE(m_times->getUserTimeItem(3)->isVisible());
    EXPECT_FALSE(m_times->getUserTimeItem(2)->isVisible());
}

// ---- score change ----

class BullScoreTest : public bulltest::BullWidgetTest {
protected:
    // The room, both players and their coins must be in place before onGameStart, because the
    // warning is worked out from what a player had when the hand began: 3200 for the own seat and
    // 9000 for the later banker.
    void SetUp() override {
        BullWidgetTest::SetUp();
        m_score = addWidget<DN_ScoreChange>("ccb/ScoreChange.ccbi");
        ASSERT_NE(m_score, nullptr);
        frames(1);
        m_table.info.sceneId = 1;  // ticket 100
        seatOwn(0, 3200);
        enter(player(40, 2, "banker", 9000));
        pump();
        m_logic->onGameStart();
        pump();
    }
    std::string textAt(int seat) const { return m_score->getScoreChangeItem(seat)->getString(); }
    DN_ScoreChange* m_score = nullptr;
};

// The warning is added to a loss when the starting coins, less the loss and the ticket, end below
// the room's bound of 1000. Each call here starts again from 3200: had the -2500 been kept, the
// -2000 after it would warn too.
TEST_F(BullScoreTest, SignedTextsColoursAndTheLowCoinsWarning) {
    const std::string broke = lang("STR_BRABKUP");
    const std::string wan = lang("HD_STR_WAN");
    m_score->setScore(0, 0, kOwnUserId);
    EXPECT_EQ(textAt(0), "+0");
    // Zero gets a plus sign but the loss colour, so the gain colour begins above zero.
    EXPECT_EQ(m_score->getScoreChangeItem(0)->getColor(), bullrules::kLossColour);
    m_score->setScore(0, 12000, kOwnUserId);
    EXPECT_EQ(textAt(0), "+1.2" + wan);
    EXPECT_EQ(m_score->getScoreChangeItem(0)->getColor(), bullrules::kGainColour);
    m_score->setScore(0, -2500, kOwnUserId);  // 3200 - 2500 - 100 = 600
    EXPECT_EQ(textAt(0), "-2500" + broke);
    EXPECT_TRUE(m_score->getScoreChangeItem(0)->isVisible());
    // The text appears at one and a half times its size and has shrunk to normal within the 1.1 s
    // below.
    EXPECT_EQ(m_score->getScoreChangeItem(0)->getScale(), 1.5f);
    advance(1.1f);
    EXPECT_EQ(m_score->getScoreChangeItem(0)->getScale(), 1.0f);
    m_score->setScore(0, -2000, kOwnUserId);  // 3200 - 2000 - 100 = 1100
    EXPECT_EQ(textAt(0), "-2000");

    // Somebody else on the seat since the hand started: no warning.
    leave(kOwnUserId);
    pump();
    enter(player(50, 0, "other", 100));
    pump();
    // The same loss that warned above. The seat now belongs to user 50, so the coins user
    // kOwnUserId started with no longer count for it.
    m_score->setScore(0, -2500, kOwnUserId);
    EXPECT_EQ(textAt(0), "-2500");
}

// A banker is settled in more than one step, so the results add up over the hand. Taken alone, the
// -3000 would leave 9000 - 3000 - 100 = 5900 and no warning; the total of -8000 leaves 900.
TEST_F(BullScoreTest, TheBankersSecondResultCountsTheWholeHand) {
    m_logic->m_bankerUserId = 40;  // started with 9000
    m_score->setScore(2, -5000, 40);  // 9000 - 5000 - 100 = 3900
    // Only the latest step is shown as text, while the running total stays in m_bankerScore.
    EXPECT_EQ(textAt(2), "-5000");
    m_score->setScore(2, -3000, 40);  // banker total -8000: 9000 - 8000 - 100 = 900
    EXPECT_EQ(textAt(2), "-3000" + lang("STR_BRABKUP"));
    EXPECT_EQ(m_logic->m_bankerScore, -8000);
}

}  // namespace
