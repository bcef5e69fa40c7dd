// The seat head on a bare table scene: its countdown ring over time, the touch and seat-button rules,
// the seat states, the marks with their smoke and the winner light, and the action texts.
#include "Classes/GameLayer/widgets/UserHeadBase.h"

#include <gtest/gtest.h>

#include <functional>

#include "Core/GameInfoSave.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/RadialProgress.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

// The owner of a head: counts the two callbacks.
class HeadOwner : public engine::RefCounted {
public:
    void onSit(engine::Node*) { ++sits; }
    void onTouch(engine::Node*) { ++touches; }
    int sits = 0;
    int touches = 0;
};

// Fixture for the seat-head tests: each starts with an empty head in the scene that has no owner
// yet. seat() and wire() are separate steps, so a test can have a player without callbacks or
// callbacks without a player. Time moves only through the engine's test hooks, which lets the
// checks on rings, smoke and lights name exact moments.
class SeatHeadTest : public tablewidgettest::TableWidgetTest {
protected:
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_head = addWidget<UserHeadItem>("ccb/UserHeadItem.ccbi");
        ASSERT_NE(m_head, nullptr);
        m_head->setPosition(engine::Point(300, 200));
        // The new object already carries one reference and the RefPtr adds its own. The release
        // below drops the first, which leaves m_owner as the sole holder.
        m_owner = engine::RefPtr<HeadOwner>(new HeadOwner());
        m_owner->release();
    }
    void wire() {
        m_head->setCallBack(m_owner.get(), ENGINE_CALL_N(HeadOwner::onSit),
                            ENGINE_CALL_N(HeadOwner::onTouch));
    }
    // setUserSit alone marks the head occupied but leaves it without a user id; setUserInfo then
    // supplies the player.
    void seat(const PlayerInfo& p) {
        m_head->setUserSit();
        m_head->setUserInfo(p);
    }
    // A plain pointer that keeps nothing alive: a test that removes the head from the scene has to
    // clear it.
    UserHeadItem* m_head = nullptr;
    engine::RefPtr<HeadOwner> m_owner;
};

// Whole ticks of the ring, landing just after the tick (ticks come every 0.1 s).
void ticks(int n) {
    engine::test::advance(0.1f * static_cast<float>(n));
}

// Each tick adds the step to red until it is full, then takes it from green. The 5 s ring has step
// 7: tick 36 gives 252, tick 37 would give 259 and is capped at 255, and the twelve ticks up to 49
// lower green from 128 to 44. The 60 s ring is so long that its whole-number step is 0 and its
// colour never moves.
TEST_F(SeatHeadTest, RingColourStepsOverItsLength) {
    struct Check {
        int afterTicks;  // counted from the start of the ring
        engine::Color3 colour;
    };
    struct Case {
        float seconds;
        int step;
        std::vector<Check> checks;
    } cases[] = {
        {20.0f, 1, {{1, {1, 128, 0}}, {100, {100, 128, 0}}, {199, {199, 128, 0}}}},
        {5.0f, 7, {{36, {252, 128, 0}}, {37, {255, 128, 0}}, {49, {255, 44, 0}}}},
        {60.0f, 0, {{10, {0, 128, 0}}, {500, {0, 128, 0}}}},
    };
    for (const Case& c : cases) {
        m_head->startTimer(c.seconds);
        EXPECT_EQ(m_head->colourStep(), c.step) << c.seconds;
        ASSERT_NE(m_head->ring(), nullptr);
        EXPECT_TRUE(m_head->ring()->isReverseDirection());
        EXPECT_EQ(m_head->ring()->getColor(), engine::Color3(0, 128, 0));
        int done = 0;
        for (const Check& check : c.checks) {
            // The checks count from the start of the ring, so only the ticks since the last check
            // are advanced.
            ticks(check.afterTicks - done);
            done = check.afterTicks;
            ASSERT_NE(m_head->ring(), nullptr) << c.seconds << " s after " << done;
            EXPECT_EQ(m_head->ring()->getColor(), check.colour)
                << c.seconds << " s after " << done << " ticks";
        }
        // The ring goes when it has run out, and the tick with it.
        engine::test::advance(c.seconds - 0.1f * static_cast<float>(done) + 0.05f);
        // The advance above covers what is left plus 0.05 s. For the 20 s ring checked last at
        // tick 199 that is 20 - 19.9 + 0.05 = 0.15 s, just past the end.
        EXPECT_EQ(m_head->ring(), nullptr) << c.seconds;
        EXPECT_FALSE(m_head->isScheduled(ENGINE_TIMER(UserHeadBase::showTimerAnimation))) << c.seconds;
    }
}

TEST_F(SeatHeadTest, RingProgressRunsToTheEndAndARestartBeginsAgain) {
    m_head->startTimer(20.0f);
    engine::test::advance(10.0f);
    ASSERT_NE(m_head->ring(), nullptr);
    // Ten of twenty seconds are half the ring, and its 100 ticks at step 1 bring red to 100.
    EXPECT_NEAR(m_head->ring()->getPercentage(), 50.0f, 0.5f);
    EXPECT_EQ(m_head->ring()->getColor(), engine::Color3(100, 128, 0));

    m_head->startTimer(20.0f);  // restarts from 0 %, in the start colour, with one ring only
    // A frame in which no time passes, so the restarted ring can be read while still at 0 %.
    engine::test::step(0);
    ASSERT_NE(m_head->ring(), nullptr);
    EXPECT_NEAR(m_head->ring()->getPercentage(), 0.0f, 0.5f);
    EXPECT_EQ(m_head->ring()->getColor(), engine::Color3(0, 128, 0));
    // Counts the ring children themselves, since ring() would not reveal an old one left on the
    // head after the restart.
    int rings = 0;
    for (engine::Node* child : m_head->getChildren())
        rings += dynamic_cast<engine::RadialProgress*>(child) != nullptr;
    EXPECT_EQ(rings, 1);

    m_head->stopTimer();
    EXPECT_EQ(m_head->ring(), nullptr);
}

TEST_F(SeatHeadTest, AHeadRemovedWhileItsRingAndSmokeRunLeavesNothingBehind) {
    seat(player(3, 1));
    m_head->startTimer(20.0f);
    m_head->setBankerWithAction(true);
    m_head->setWinnerVisiable(true);
    engine::test::advance(1.0f);
    m_head->removeFromParent(true);
    m_head = nullptr;
    // The ring still had 19 s to run when the head went, so 25 s takes the clock past every tick
    // it had left. The test passes by getting through this without a crash.
    engine::test::advance(25.0f);  // nothing of the head may fire after it went
    SUCCEED();
}

TEST_F(SeatHeadTest, TouchOnTheHeadPictureIsClaimedOnlyWhenItShouldBe) {
    // The first case meets every condition, and the others each turn one flag off, so a failure
    // points at the rule that broke.
    struct Case {
        const char* name;
        bool occupied, visible, owner, inside, claimed;
    } cases[] = {
        {"occupied", true, true, true, true, true},
        {"empty", false, true, true, true, false},
        {"hidden", true, false, true, true, false},
        {"no owner", true, true, false, true, false},
        {"outside the picture", true, true, true, false, false},
    };
    tablewidgettest::TouchProbe* probe = addProbe();
    for (const Case& c : cases) {
        // Undoes the case before: no owner, shown again, no player. The head is shared by the
        // whole loop.
        m_head->setCallBack(nullptr, nullptr, nullptr);
        m_head->setVisible(true);
        m_head->setNotSeat();
        if (c.occupied) seat(player(3, 1));
        if (c.owner) wire();
        // Hiding comes last because it also empties the head; the hidden case therefore ends up
        // without its player too.
        if (!c.visible) m_head->setVisible(false);
        // Both counters run on through the loop, so each case compares the difference its own tap
        // made.
        const int touchesBefore = m_owner->touches, probeBefore = probe->reached;
        const engine::Rect box = m_head->m_pSpHeadIcon->worldBoundingBox();
        const engine::Point at = c.inside ? box.center() : engine::Point(box.maxX() + 5, box.midY());
        tapAt(at);
        EXPECT_EQ(m_owner->touches - touchesBefore, c.claimed ? 1 : 0) << c.name;
        // Owner and probe are opposites: a claimed touch reaches only the owner, an unclaimed one
        // passes through to the probe exactly once.
        EXPECT_EQ(probe->reached - probeBefore, c.claimed ? 0 : 1)
            << c.name << ": swallowed only when claimed";
    }
}

TEST_F(SeatHeadTest, SeatButtonCallsTheSitCallbackAlsoOnAnEmptyHead) {
    auto* button = dynamic_cast<engine::MenuItem*>(engine::test::find(m_head, "m_pSeatButton"));
    ASSERT_NE(button, nullptr);
    engine::test::activate(button);
    EXPECT_EQ(m_owner->sits, 0);  // no owner yet: nothing
    wire();
    ASSERT_TRUE(m_head->isEmpty());
    engine::test::activate(button);
    EXPECT_EQ(m_owner->sits, 1);
    // The seat button has its own callback and must not count as a touch on the head picture.
    EXPECT_EQ(m_owner->touches, 0);
}

TEST_F(SeatHeadTest, HidingOrShowingWithoutAPlayerEmptiesTheHead) {
    seat(player(3, 1));
    ASSERT_FALSE(m_head->isEmpty());
    m_head->setVisible(true);  // a player sits: nothing changes
    EXPECT_FALSE(m_head->isEmpty());
    EXPECT_EQ(m_head->getUserId(), 3);
    m_head->setVisible(false);
    EXPECT_TRUE(m_head->isEmpty());
    // -1 is the id of a head without a player.
    EXPECT_EQ(m_head->getUserId(), -1);
    // An occupied head with no id counts as having no player, so the setVisible(true) that follows
    // empties it and hides its head layer. The same call above left a seated player alone.
    m_head->setUserSit();  // occupied, but nobody's id
    m_head->setVisible(true);
    EXPECT_TRUE(m_head->isEmpty());
    EXPECT_FALSE(m_head->m_pHeadLayer->isVisible());
}

TEST_F(SeatHeadTest, DataMarksAndVip) {
    PlayerInfo p = player(3, 1, "Longnickname", 2500);
    p.vipLv = 3;
    seat(p);
    EXPECT_EQ(m_head->m_pLabNickname->getString(), "Longnic..");  // four wide, ASCII counts half
    EXPECT_TRUE(m_head->m_pSpriteVIP->isVisible());
    m_head->setVipLevel(0);  // only the seat states and entry hide it again
    EXPECT_TRUE(m_head->m_pSpriteVIP->isVisible());
    m_head->allDisable();
    EXPECT_FALSE(m_head->m_pSpriteVIP->isVisible());

    m_head->setBobo(2500);
    EXPECT_EQ(m_head->m_pLabBobo->getString(), "2500");
    // setTakeCoin changes only the amount shown: the label and shownAmount() go to 800 while the
    // stored record keeps 2500. resetData further down clears both.
    m_head->setTakeCoin(800);  // the take-in shows; the coins stay
    EXPECT_EQ(m_head->m_pLabBobo->getString(), "800");
    EXPECT_EQ(m_head->shownAmount(), 800);
    EXPECT_EQ(m_head->storedInfo().coin, 2500);
    m_head->resetData();
    EXPECT_EQ(m_head->m_pLabBobo->getString(), "0");
    EXPECT_EQ(m_head->storedInfo().coin, 0);
}

TEST_F(SeatHeadTest, MarksWithSmokeShowAfterTheDelayAndKeepOneSmoke) {
    seat(player(3, 1));
    m_head->setBankerWithAction(true);
    engine::test::advance(0.3f);
    // The second call, 0.3 s into the first, starts the wait over: the mark is now due 0.7 s from
    // here, not from the first call.
    m_head->setBankerWithAction(true);
    engine::test::step(0);
    int smokes = 0;
    // Looks for the current smoke and for any other child at the smoke's z-order, so a first smoke
    // left behind by the restart would be counted.
    for (engine::Node* child : m_head->getChildren())
        smokes += child == m_head->smokeNode() || child->getLocalZOrder() == UserHeadBase::kSmokeZ;
    EXPECT_EQ(smokes, 1);
    EXPECT_FALSE(m_head->m_pSpBanker->isVisible());
    engine::test::advance(0.72f);  // 0.7 s after the second
    EXPECT_TRUE(m_head->m_pSpBanker->isVisible());
    ASSERT_NE(m_head->smokeNode(), nullptr);  // the smoke plays on (0.96 s)
    // 0.72 + 0.3 = 1.02 s after the second call, past the smoke's 0.96 s.
    engine::test::advance(0.3f);
    EXPECT_EQ(m_head->smokeNode(), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().frameNames().empty())
        << "the sheet left the frame cache";

    m_head->setOtherWithAction(false);
    // Taking a mark away needs no smoke and no wait: it is hidden as soon as the call returns.
    m_head->setBankerWithAction(false);
    EXPECT_FALSE(m_head->m_pSpBanker->isVisible());
}

// The mark appears through a delayed show, so every way of taking it back also has to cancel that
// show. Otherwise the mark would turn up on a head that had already lost it.
TEST_F(SeatHeadTest, AMarkTakenBackDuringItsSmokeStaysBack) {
    struct Case {
        const char* name;
        bool banker;  // the banker mark, else the other mark
        std::function<void(UserHeadBase*)> takeBack;
    } cases[] = {
        {"setBanker(false)", true, [](UserHeadBase* h) { h->setBanker(false); }},
        {"setBankerWithAction(false)", true, [](UserHeadBase* h) { h->setBankerWithAction(false); }},
        {"hideBank, banker", true, [](UserHeadBase* h) { h->hideBank(); }},
        {"setOther(false)", false, [](UserHeadBase* h) { h->setOther(false); }},
        {"hideBank, other", false, [](UserHeadBase* h) { h->hideBank(); }},
    };
    seat(player(3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* mark = c.banker ? m_head->m_pSpBanker.get() : m_head->m_pSpOther.get();
        if (c.banker)
            m_head->setBankerWithAction(true);
        else
            m_head->setOtherWithAction(true);
        // At 0.4 s the show, due at 0.7 s, is still pending. The further 1.0 s after the take-back
        // goes well past that moment, so a show that was not cancelled would be seen.
        engine::test::advance(0.4f);
        c.takeBack(m_head);
        engine::test::advance(1.0f);
        EXPECT_FALSE(mark->isVisible());
    }
    // The other mark's show is its own: taking the banker mark back leaves it.
    m_head->setOtherWithAction(true);
    // Must cancel the banker's pending show alone. If both marks shared one delayed action, the
    // other mark would never appear here.
    m_head->setBanker(false);
    engine::test::advance(1.0f);
    EXPECT_TRUE(m_head->m_pSpOther->isVisible());
}

TEST_F(SeatHeadTest, WinnerBadgeGrowsAndItsLightLoopsUntilHidden) {
    seat(player(3, 1));
    m_head->setWinnerVisiable(true);
    EXPECT_TRUE(m_head->winner->isVisible());
    // The badge starts at 0.3 of its size and has reached full size when checked a second later.
    EXPECT_FLOAT_EQ(m_head->winner->getScale(), 0.3f);
    ASSERT_NE(m_head->winnerLightNode(), nullptr);
    m_head->showWinner(true);  // one light at a time
    int lights = 0;
    for (engine::Node* child : m_head->getChildren()) lights += child == m_head->winnerLightNode();
    EXPECT_EQ(lights, 1);
    engine::test::advance(1.0f);
    EXPECT_FLOAT_EQ(m_head->winner->getScale(), 1.0f);
    // After a second the light still has exactly one action running: it has not ended, and the
    // second showWinner did not stack another on it.
    EXPECT_EQ(m_head->winnerLightNode()->numberOfRunningActions(), 1u);
    // hideBank clears more than the banker mark: the winner badge and its light go as well.
    m_head->hideBank();
    EXPECT_FALSE(m_head->winner->isVisible());
    EXPECT_EQ(m_head->winnerLightNode(), nullptr);
}

TEST_F(SeatHeadTest, ActionTextsAndTheNicknameBack) {
    // The stored name differs from the "Other" the player is seated with, so the restored text
    // shows which source was used.
    GameInfoSave::instance()->setNickName(kOwnUserId, "Mine");
    struct Case {
        int userId;
        std::string restored;
    } cases[] = {{3, "Other"}, {kOwnUserId, "Mine"}};  // the own head shows the device's nickname
    for (const Case& c : cases) {
        seat(player(c.userId, 1, "Other"));
        // The action text takes over the nickname label, so cleanActionName has to put the name
        // back: the seated one for user 3, the stored one for the own head.
        m_head->showActionName(0);
        EXPECT_EQ(m_head->m_pLabNickname->getString(), lang("STR_LABEL_SIKAO"));
        m_head->cleanActionName();
        EXPECT_EQ(m_head->m_pLabNickname->getString(), c.restored) << c.userId;
    }
    // Action 27 gives the same text as action 0 above; the lookup is static and needs no head.
    EXPECT_EQ(UserHeadBase::getActionName(27), lang("STR_LABEL_SIKAO"));
    EXPECT_EQ(UserHeadBase::getActionName(25), lang("STR_LABEL_ALLIN"));
}

}  // namespace
