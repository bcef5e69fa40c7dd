// The slot machine and its pay table on a bare table scene with the real game logic: bets from the
// room's entry, the lever, the request, reels ending on the server's cards, the time-out.
#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TigerDetailLayer.h"
#include "Core/GameSoundEff.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/Audio.h"
#include "engine/test/TestHooks.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

class SlotOwner : public engine::RefCounted {
public:
    void onClosed(engine::RefCounted* sender) { types.push_back(static_cast<SlotLayer*>(sender)->m_closeType); }
    std::vector<int> types;
};

class SlotTest : public tablewidgettest::TableWidgetTest {
protected:
    std::string serverConfig() override {
        return "<config>"
               "<games><game sceneid=\"1\" coins1=\"100\" coins2=\"500\" coins3=\"1000\" coins4=\"5000\" "
               "mincoins=\"1000\"/></games>"
               "<tigers><tiger display=\"1\" times0=\"1.5\" times1=\"2\" times2=\"3\" times3=\"5\" times4=\"10\" "
               "times5=\"20\" times6=\"50\"/></tigers>"
               "</config>";
    }
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_owner = engine::RefPtr<SlotOwner>(new SlotOwner());
        m_owner->release();
    }
    SlotLayer* open(int coins = 5000) {
        enter(player(kOwnUserId, 0, "me", coins));
        pump();
        auto* slot = addWidget<SlotLayer>("Hall/ccb/Tiger.ccbi", 40);
        if (slot) slot->setCloseCallBack(m_owner.get(), ENGINE_CALL_O(SlotOwner::onClosed));
        frames(2);
        return slot;
    }
    // Drags the knob from its rest down to y (in the dialog's space) and lets go.
    static void pull(SlotLayer* slot, float y) {
        const engine::Point start = slot->m_pBall->worldBoundingBox().center();
        engine::test::touchDown(1, start);
        engine::test::touchMove(1, slot->convertToWorldSpace(engine::Point(start.x, y)));
        engine::test::touchUp(1, slot->convertToWorldSpace(engine::Point(start.x, y)));
    }
    int requests() const {
        int n = 0;
        for (const auto& s : m_table.sent)
            if (s.gameCmd == 1206) ++n;
        return n;
    }
    engine::RefPtr<SlotOwner> m_owner;
};

TEST_F(SlotTest, OpensOnTheFirstBetWithItsMaximumWin) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->m_pMenuItem0->isSelected());
    EXPECT_FALSE(slot->m_pMenuItem1->isSelected());
    EXPECT_EQ(slot->m_pCoins0->getColor(), (engine::Color3{255, 255, 0}));
    EXPECT_EQ(slot->m_pCoins3->getString(), "5000");
    EXPECT_EQ(slot->multiplier(), 1);
    EXPECT_EQ(slot->m_pMaxWin->getString(), "100");
    ASSERT_TRUE(tap("m_pMenuItem2"));
    EXPECT_EQ(slot->selectedBet(), 1000);
    EXPECT_EQ(slot->m_pCoins0->getColor(), (engine::Color3{255, 255, 255}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slot->reel(i)->finalCard(), 26 + i);
}

TEST_F(SlotTest, OnlyAPullPastTwiceTheThresholdRequestsASpin) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    const float top = slot->leverTop();
    const float z = 0.8f * slot->m_pHandle->getContentSize().height;
    ASSERT_GT(top - 2 * z, slot->leverBottom());
    pull(slot, top - 2 * z + 1);  // just above: the arm swings back, nothing is sent
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(slot->isSpinning());
    advance(0.5f);
    pull(slot, top - 2 * z - 1);  // just below: one request with the chosen bet
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(slot->isSpinning());
    // While it spins a touch starts no drag and does not close the dialog.
    advance(0.5f);
    pull(slot, slot->leverBottom());
    EXPECT_EQ(requests(), 1);
    engine::test::touchDown(2, engine::Point(5, 5));
    engine::test::touchUp(2, engine::Point(5, 5));
    EXPECT_EQ(slot->m_closeType, 0);
}

TEST_F(SlotTest, ReelsEndOnTheServersCardsAndShowTheWin) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    pull(slot, slot->leverBottom());
    ASSERT_EQ(requests(), 1);
    const std::vector<int> cards = {0x11, 0x22, 0x4d};
    slot->onReqBack(150, cards);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slot->reel(i)->cards().size(), 30u + i);
        EXPECT_EQ(slot->reel(i)->cards().back(), cards[i]);
    }
    // Reel 2 has the longest strip and stops last.
    bool reel2Last = false;
    for (int t = 0; t < 2000 && slot->reel(2)->isSpinning(); ++t) {
        engine::test::advance(0.01f);
        if (slot->reel(2)->isSpinning() && !slot->reel(0)->isSpinning() && !slot->reel(1)->isSpinning())
            reel2Last = true;
    }
    EXPECT_TRUE(reel2Last);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(slot->reel(i)->stripY(), slot->reel(i)->stopY());
    advance(0.2f);
    EXPECT_TRUE(slot->m_result->isVisible());
    EXPECT_EQ(slot->m_result->getString(), "+150");
    EXPECT_FALSE(slot->isSpinning());
}

TEST_F(SlotTest, NoAnswerWithinTenSecondsEndsTheSpinWithoutAWin) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    pull(slot, slot->leverBottom());
    advance(9.9f);
    EXPECT_TRUE(slot->isSpinning());
    advance(0.2f);
    EXPECT_FALSE(slot->isSpinning());
    slot->onReqBack(300, {17, 18, 19});  // late: the reels spin, no win is shown
    advance(8.0f);
    EXPECT_EQ(slot->reel(0)->cards().back(), 17);
    EXPECT_FALSE(slot->m_result->isVisible());
    pull(slot, slot->leverBottom());  // the player can pull again
    EXPECT_EQ(requests(), 2);
}

TEST_F(SlotTest, AnswersOfAnyCardCountEndTheSpin) {
    for (const std::vector<int>& cards : {std::vector<int>{}, std::vector<int>{17, 18}, std::vector<int>{17, 18, 19, 20}}) {
        SlotLayer* slot = open();
        ASSERT_NE(slot, nullptr);
        pull(slot, slot->leverBottom());
        slot->onReqBack(10, cards);
        advance(8.0f);
        EXPECT_FALSE(slot->isSpinning()) << cards.size();
        ASSERT_TRUE(tap("slotClose"));
        EXPECT_EQ(slot->m_closeType, 1);
        slot->removeFromParent(true);
    }
}

TEST_F(SlotTest, TooFewCoinsRefuseTheSpinAndTellTheOwner) {
    SlotLayer* slot = open(500);
    ASSERT_NE(slot, nullptr);
    pull(slot, slot->leverBottom());
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(slot->isSpinning());
    EXPECT_EQ(m_owner->types, std::vector<int>{2});
}

TEST_F(SlotTest, CoinsAtTheRoomsMinimumMaySpinAndOneBelowMayNot) {
    const struct {
        int coins;
        bool spins;
    } cases[] = {{1000, true}, {999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        m_table.sent.clear();
        m_owner->types.clear();
        leave(kOwnUserId);
        pump();
        SlotLayer* slot = open(c.coins);
        ASSERT_NE(slot, nullptr);
        pull(slot, slot->leverBottom());
        EXPECT_EQ(requests(), c.spins ? 1 : 0);
        EXPECT_EQ(slot->isSpinning(), c.spins);
        EXPECT_EQ(m_owner->types, c.spins ? std::vector<int>{} : std::vector<int>{2});
        slot->removeFromParent(true);
    }
}

TEST_F(SlotTest, TheTimeOutEndsWithTheSpinItGuards) {
    // Refused, or unanswered and timed out: no ten-second timer of the slot stays to turn a later
    // automatic play off by itself.
    auto timeOuts = [](SlotLayer* slot) {
        int n = 0;
        for (const auto& t : engine::Director::instance()->scheduler().timersOf(slot))
            n += t.interval == SlotLayer::kTimeOutSeconds;
        return n;
    };
    SlotLayer* slot = open(500);
    ASSERT_NE(slot, nullptr);
    pull(slot, slot->leverBottom());
    ASSERT_EQ(m_owner->types, std::vector<int>{2});
    EXPECT_EQ(timeOuts(slot), 0);

    update(player(kOwnUserId, 0, "me", 5000));  // the player bought coins
    pump();
    pull(slot, slot->leverBottom());
    ASSERT_TRUE(slot->isSpinning());
    EXPECT_EQ(timeOuts(slot), 1);
    advance(10.1f);
    EXPECT_FALSE(slot->isSpinning());
    EXPECT_EQ(timeOuts(slot), 0);
}

TEST_F(SlotTest, AutomaticPlaySpinsOncePerSecondAfterEachResult) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(tap("m_pAutoPlay"));
    EXPECT_TRUE(slot->isAutomatic());
    advance(1.5f);
    EXPECT_EQ(requests(), 1);
    advance(3.0f);  // no answer yet: no second spin
    EXPECT_EQ(requests(), 1);
    slot->onReqBack(0, {17, 18, 19});
    advance(8.0f);
    EXPECT_GE(requests(), 2);
    slot->onBet1(nullptr);  // a bet turns automatic play off
    EXPECT_FALSE(slot->isAutomatic());
    EXPECT_FALSE(slot->m_pAutoPlay->isSelected());
}

TEST_F(SlotTest, TheLastStopEndsOnlyTheSpinSoundItsOwnAnswerStarted) {
    // The spin sound is heard only while the dialog shows. A spin answered while it is closed (in
    // automatic play) started no sound: its last stop must not stop the handle of an earlier spin,
    // which the sound player may since have given to another effect.
    const std::string spin = "slotsound/56.mp3";
    engine::test::addKnownSound(spin);
    GameSoundEff::Instance()->setSoundEff(SlotLayer::kSoundSpin, spin);
    GameSoundEff::Instance()->setPlaySound(true);
    auto played = [&spin] {
        std::vector<int> handles;
        for (const auto& r : engine::test::audioRecords())
            if (r.op == "playEffect" && r.path == spin) handles.push_back(r.handle);
        return handles;
    };
    auto stopped = [] {
        std::vector<int> handles;
        for (const auto& r : engine::test::audioRecords())
            if (r.op == "stopEffect") handles.push_back(r.handle);
        return handles;
    };
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    engine::test::clearAudioRecords();
    pull(slot, slot->leverBottom());
    slot->onReqBack(0, {17, 18, 19});
    advance(8.0f);
    ASSERT_EQ(played().size(), 1u);
    ASSERT_GT(played()[0], 0);
    EXPECT_EQ(stopped(), played());  // the shown spin's own sound, once

    ASSERT_TRUE(tap("m_pAutoPlay"));
    ASSERT_TRUE(tap("slotClose"));
    ASSERT_FALSE(slot->isShow());
    engine::test::clearAudioRecords();
    advance(1.5f);
    ASSERT_EQ(requests(), 2);
    slot->onReqBack(0, {17, 18, 19});
    advance(8.0f);  // its reels stop (and automatic play goes on, unanswered)
    EXPECT_GE(requests(), 3);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(stopped().empty());
}

class SlotWithoutRoomTest : public SlotTest {
protected:
    std::string serverConfig() override {
        return "<config><games><game sceneid=\"4\" coins1=\"100\" coins2=\"500\" coins3=\"1000\" "
               "coins4=\"5000\" mincoins=\"1000\"/></games></config>";
    }
};

TEST_F(SlotWithoutRoomTest, BetsAreDisabledAndNothingIsSent) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->m_pMenuItem0->isEnabled());
    EXPECT_EQ(slot->m_pMaxWin->getString(), "0");
    pull(slot, slot->leverBottom());
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(slot->isSpinning());
}

TEST_F(SlotTest, PayTableShowsTheMultipliersAndClosesOutside) {
    SlotLayer* slot = open();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(tap("slotInfo"));
    auto* detail = dynamic_cast<TigerDetailLayer*>(slot->getChildByTag(SlotLayer::kInfoTag));
    ASSERT_NE(detail, nullptr);
    frames(1);
    EXPECT_EQ(detail->m_pTimes[0]->getString(), "x1.5");
    EXPECT_EQ(detail->m_pTimes[1]->getString(), "x2");
    EXPECT_EQ(detail->m_pTimes[6]->getString(), "x50");
    EXPECT_EQ(detail->m_pTimes[7]->getString(), "x1");  // keeps its layout text
    const engine::Rect bg = detail->m_pBg->worldBoundingBox();
    tapAt(bg.center());
    EXPECT_TRUE(slot->isInfoExits());
    EXPECT_EQ(slot->m_closeType, 0);  // the dialog under it did not react
    tapAt(engine::Point(bg.minX() - 10, bg.midY()));
    EXPECT_FALSE(slot->isInfoExits());
    EXPECT_EQ(slot->m_closeType, 0);
}

}  // namespace
