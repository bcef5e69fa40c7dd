// The bullfight table scene's rules that a careless change would break unseen: the exit by game state,
// the order of results received together, the world-war compare and its timeline, the own cards'
// opening after the deal, the whole back-key order, the wall clock, the room labels, the more-coins
// offer, the task chest, the ticker's placement and the slot's win flyer.
#include "tests/classes/gamelayer/bullfight/BullSceneTest.h"

#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "lobbylayer/gameset/OptionLayer.h"

namespace {

using namespace bullscenetest;

bool isShown(const engine::Node* node) { return node && node->isVisible(); }

// --- leaving

TEST_F(BullSceneTest, ExitLeavesAtOnceInTheWaitingAndResultStatesAndAsksInEachHandState) {
    seatFour();
    tableInfo(1);
    const struct {
        int state;
        bool asks;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        m_table.requests.clear();
        m_layer->SetGameState(c.state);
        m_layer->OnExitTable(nullptr);
        engine::Node* dialog = m_layer->getChildByTag(GameLayer::kTagExitDialog);
        EXPECT_EQ(dialog != nullptr, c.asks) << c.state;
        EXPECT_EQ(m_table.requests, c.asks ? std::vector<std::string>{} : std::vector<std::string>{"reqLeaveTable(0)"})
            << c.state;
        if (dialog) m_layer->removeChild(dialog, true);
    }
}

// --- the result queue

TEST_F(BullSceneTest, TwoResultsReceivedTogetherPlayInArrivalOrderTheSecondAfterTheFirstsEnd) {
    seatFour();
    tableInfo(1);
    playToDeal();
    // Bot 1 is the banker. The first result: bot 2 loses; the second: bot 3 loses. Both arrive
    // before the next frame.
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kBot1, 200}, {kBot2, -200}}).SerializeAsString()});
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kBot1, 300}, {kBot3, -300}}).SerializeAsString()});
    EXPECT_EQ(m_layer->queuedActions(), 2u);
    frames(1);
    EXPECT_EQ(m_layer->queuedActions(), 1u);
    engine::Label* bot2 = m_layer->m_scoreChange->getScoreChangeItem(2);
    engine::Label* bot3 = m_layer->m_scoreChange->getScoreChangeItem(3);
    ASSERT_TRUE(bot2 && bot3);
    EXPECT_TRUE(bot2->isVisible());  // the first received is played first
    EXPECT_FALSE(bot3->isVisible());
    EXPECT_EQ(chips(), 4);
    // The second waits through the first: its winners' step comes 2.5 s after its losers paid.
    advance(2.4f);
    EXPECT_EQ(m_layer->queuedActions(), 1u);
    advance(0.2f);
    frames(1);
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    EXPECT_TRUE(m_layer->isPlayingResult());
}

// --- world war

class BullWorldWarTest : public BullSceneTest {
protected:
    int sceneId() const override { return 2; }

    // A hand up to the shown cards, the deal over; then the hands shown, in that order:
    // {user, hand type}.
    void showHands(const std::vector<std::pair<int, int>>& hands) {
        playToDeal();
        advance(3.0f);
        for (const auto& h : hands) {
            tutorial::DN_Ans_PlayerCutCard cut;
            cut.set_userid(h.first);
            for (int k = 1; k <= 5; ++k) cut.add_pockers((2 << 4) | k);
            cut.set_cardtype(h.second);
            game(1218, cut);
        }
    }
    DN_userPoker* hand(int user) const { return m_layer->m_allPoker->getPokerItemByUserid(user); }
    bool revealed(int user) const {
        DN_userPoker* h = hand(user);
        return h && h->m_pResult && h->m_pResult->isVisible();
    }
};

TEST_F(BullWorldWarTest, TheWinnerIsTheSecondOfTheComparedHandsWhicheverOrderTheHandsCameIn) {
    // Bot 1 holds the lower hand type, bot 2 the higher: the two best, compared.
    const struct {
        std::vector<std::pair<int, int>> shown;
        int winner;
    } cases[] = {
        {{{kBot1, 3}, {kBot2, 5}}, kBot2},
        {{{kBot2, 5}, {kBot1, 3}}, kBot2},
        {{{kBot1, 3}, {kBot2, 5}}, kBot1},
        {{{kBot2, 5}, {kBot1, 3}}, kBot1},
    };
    for (const auto& c : cases) {
        seatFour();
        tableInfo(1);
        showHands(c.shown);
        const int loser = c.winner == kBot1 ? kBot2 : kBot1;
        sendResult(result({{loser, -100}, {c.winner, 100}}));
        advance(3.5f);  // the compare: the move after 1.0 s, the badge 2.0 s after the move
        engine::Sprite* badge = m_layer->m_allPoker->bestBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getPosition(), hand(c.winner)->getPosition()) << c.winner;
        EXPECT_NE(badge->getPosition(), hand(loser)->getPosition()) << c.winner;
        advance(12.0f);  // the result and the ready phase run out
    }
}

TEST_F(BullWorldWarTest, TheResultRevealsComparesPaysTheWinnerThenTheOthersThenOpensTheReadyPhase) {
    seatFour();
    tableInfo(1);
    // Bot 3 the lowest hand, bot 2 the best; bot 2 wins, bot 3 wins less, the player and bot 1 lose.
    showHands({{kBot1, 3}, {kBot3, 1}, {kBot2, 5}});
    sendResult(result({{kOwnUserId, -200}, {kBot1, -150}, {kBot3, 50}, {kBot2, 300}}));
    // T: the colour layer, the lowest hand revealed, the best two not yet.
    EXPECT_TRUE(isShown(m_layer->m_pColorLayer.get()));
    EXPECT_TRUE(revealed(kBot3));
    EXPECT_FALSE(revealed(kBot1));
    EXPECT_FALSE(revealed(kBot2));
    advance(2.95f);
    EXPECT_FALSE(revealed(kBot2));
    advance(0.1f);  // T + 3 s: the best two revealed
    EXPECT_TRUE(revealed(kBot1));
    EXPECT_TRUE(revealed(kBot2));
    EXPECT_TRUE(m_layer->shownHands().empty());
    // T + 5 s: the losers pay the winner, who plays the banker's part.
    advance(1.9f);
    EXPECT_EQ(chips(), 0);
    advance(0.1f);
    EXPECT_EQ(chips(), 8);
    EXPECT_EQ(m_layer->bankSeat(), m_logic->getSeatIDByUserID(kBot2));
    EXPECT_TRUE(m_layer->isPlayingResult());
    // + 2.5 s: the other winner is paid and the queue is free.
    advance(2.4f);
    EXPECT_TRUE(m_layer->isPlayingResult());
    advance(0.15f);
    EXPECT_FALSE(m_layer->isPlayingResult());
    EXPECT_EQ(chips(), 4);
    // + 3 s: the ready phase with the 8 s clock.
    advance(2.8f);
    EXPECT_FALSE(m_layer->readyOpen());
    advance(0.1f);
    EXPECT_TRUE(m_layer->readyOpen());
    EXPECT_EQ(m_layer->m_pClock->remaining(), GameLayer::kClockAfterResult);
}

// --- the deal

TEST_F(BullSceneTest, TheOwnCardsOpenForChoiceOnceTheLastDealtCardHasLanded) {
    seatFour();
    tableInfo(1);
    playToDeal();  // 20 cards: the own hand opens 20 x 0.12 + 0.2 = 2.6 s after the deal
    DN_myPoker* own = m_layer->m_allPoker->m_myPoker;
    ASSERT_NE(own, nullptr);
    advance(2.55f);
    EXPECT_FALSE(own->m_mliangpai->isVisibleInTree());
    EXPECT_NE(m_layer->m_pClock->remaining(), GameLayer::kClockSeconds);  // still the bet phase's clock
    advance(0.1f);
    EXPECT_TRUE(own->m_mliangpai->isVisibleInTree());
    EXPECT_TRUE(m_layer->m_pClock->isVisible());
    EXPECT_EQ(m_layer->m_pClock->remaining(), GameLayer::kClockSeconds);
}

// --- the back key

TEST_F(BullSceneTest, TheBackKeyClosesOnePanelAPressInItsOrderThenTheSlotThenAsksToLeave) {
    seatFour();
    tableInfo(1);
    playToDeal();  // a hand runs: the exit asks
    // Every panel the back key closes by tag, in its order (the settings panel and the kick dialog
    // have their own tests).
    const std::vector<int> order = {GameLayer::kTagMenuOrChat,  101, 103, GameLayer::kTagQuickExchange,
                                    GameLayer::kTagAlert,       GameLayer::kTagExitDialog, 105, 106, 110, 999,
                                    GameLayer::kTagTaskReward,  BaseLayer::kTagNotifyDialog, GameLayer::kTagGiftPack};
    for (auto it = order.rbegin(); it != order.rend(); ++it) m_layer->addChild(engine::Node::create(), 50, *it);
    m_layer->onTigerClick(nullptr);
    ASSERT_NE(m_layer->slotLayer(), nullptr);
    ASSERT_TRUE(m_layer->slotLayer()->isShow());
    for (int tag : order) {
        BaseLayer::resetBackKeyForTest();
        pressBack();
        EXPECT_EQ(m_layer->getChildByTag(tag), nullptr) << tag;
        // Everything after this tag is still open.
        bool after = false;
        for (int other : order) {
            if (other == tag) {
                after = true;
                continue;
            }
            if (after) {
                EXPECT_NE(m_layer->getChildByTag(other), nullptr) << tag << " closed " << other;
            }
        }
    }
    EXPECT_TRUE(m_layer->slotLayer()->isShow());
    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_FALSE(m_layer->slotLayer()->isShow());
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagExitDialog), nullptr);
    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_NE(m_layer->getChildByTag(GameLayer::kTagExitDialog), nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqLeaveTable(0)"), 0);
}

TEST_F(BullSceneTest, TheBackKeyClosesTheSettingsThroughTheirOwnCloseBeforeTheLaterPanels) {
    seatFour();
    tableInfo(1);
    m_layer->addChild(engine::Node::create(), 50, 103);
    m_layer->onGameSetClick(nullptr);
    ASSERT_NE(dynamic_cast<OptionLayer*>(m_layer->getChildByTag(GameLayer::kTagSettings)), nullptr);
    BaseLayer::resetBackKeyForTest();
    pressBack();
    frames(1);
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagSettings), nullptr);
    EXPECT_NE(m_layer->getChildByTag(103), nullptr);
}

// --- the wall clock and the room labels

TEST_F(BullSceneTest, TheWallClockShowsHoursAndMinutesAndMovesOnEachMinute) {
    // Entered at 08:00 of the virtual clock.
    ASSERT_TRUE(isShown(m_layer->m_pSysTimeLabel.get()));
    EXPECT_EQ(m_layer->m_pSysTimeLabel->getString(), "Time 08:00");
    advance(58.0f);
    EXPECT_EQ(m_layer->m_pSysTimeLabel->getString(), "Time 08:00");
    advance(2.0f);  // a minute after entry
    EXPECT_EQ(m_layer->m_pSysTimeLabel->getString(), "Time 08:01");
}

// The rooms with a base bet of 250, so that the fee and the base bet differ.
class BullRoomLabelsTest : public BullSceneTest {
protected:
    std::string serverConfig() override {
        std::string text = BullSceneTest::serverConfig();
        const std::string from = "skin=\"100\"", to = "skin=\"250\"";
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, from.size(), to);
        return text;
    }
};

TEST_F(BullRoomLabelsTest, TheTableInformationShowsTheRoomsFeeBaseBetNameAndModeBadge) {
    seatFour();
    tableInfo(1);
    EXPECT_EQ(m_layer->m_fate1->getString(), "Table fee 100, base bet 250");
    EXPECT_EQ(m_layer->m_LabelSceneName->getString(), "Room: one");
    EXPECT_TRUE(m_layer->m_LabelSceneName->isVisible());
    EXPECT_TRUE(m_layer->m_pSpriteMark->isVisible());
    EXPECT_NE(dump().find("game/images/SnatchNiuNiuMark.png"), std::string::npos);
    EXPECT_EQ(dump().find("game/images/WorldWarNiuNiuMark.png"), std::string::npos);
}

TEST_F(BullWorldWarTest, TheTableInformationShowsTheWorldWarBadge) {
    seatFour();
    tableInfo(1);
    EXPECT_EQ(m_layer->m_LabelSceneName->getString(), "Room: two");
    EXPECT_NE(dump().find("game/images/WorldWarNiuNiuMark.png"), std::string::npos);
    EXPECT_EQ(dump().find("game/images/SnatchNiuNiuMark.png"), std::string::npos);
}

// --- rewards and offers

TEST_F(BullSceneTest, MoreCoinsBuysTheRoomsGoodsWithTheDialogOrExchangesWhenTheDiamondsSuffice) {
    seatFour();
    tableInfo(1);
    EXPECT_EQ(m_layer->m_pMoreCoinsLab->getString(), lang("STR_GAMEMORECOINS"));
    // Fewer diamonds than the exchange asks (10): room 1's goods 1, two of them, through the dialog.
    manager->user.gameinfo.gameGold = 9;
    plat->calls.clear();
    m_layer->onMoreCoins(nullptr);
    ASSERT_EQ(plat->nonActions().size(), 1u);
    EXPECT_EQ(plat->nonActions()[0].rfind("buy dialog 2 1", 0), 0u) << plat->nonActions()[0];
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagQuickExchange), nullptr);
    // Enough diamonds: the quick exchange instead, and nothing bought.
    manager->user.gameinfo.gameGold = 10;
    plat->calls.clear();
    m_layer->onMoreCoins(nullptr);
    EXPECT_TRUE(plat->nonActions().empty());
    EXPECT_NE(m_layer->getChildByTag(GameLayer::kTagQuickExchange), nullptr);
}

// The fixture's configuration with a "paysences" section: with the more-coins entry (7: goods 1,
// four of them) or with another entry only.
template <bool kWithMoreCoinsEntry>
class BullPaySencesTest : public BullSceneTest {
protected:
    std::string serverConfig() override {
        std::string text = BullSceneTest::serverConfig();
        const std::string entry = kWithMoreCoinsEntry ? "<paysence payid=\"7\" goodid=\"1\" goodcount=\"4\"/>"
                                                      : "<paysence payid=\"1\" goodid=\"1\" goodcount=\"4\"/>";
        const size_t at = text.rfind("</config>");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.insert(at, "<paysences>" + entry + "</paysences>");
        return text;
    }
};
using BullMoreCoinsEntryTest = BullPaySencesTest<true>;
using BullNoMoreCoinsEntryTest = BullPaySencesTest<false>;

TEST_F(BullMoreCoinsEntryTest, WithHighPayOnMoreCoinsBuysTheEntryAtOnce) {
    seatFour();
    tableInfo(1);
    g_lobby.highPay = true;
    manager->user.gameinfo.gameGold = 9;  // the room's offer would go through the dialog
    plat->calls.clear();
    m_layer->onMoreCoins(nullptr);
    ASSERT_EQ(plat->nonActions().size(), 1u);
    EXPECT_EQ(plat->nonActions()[0], "buy direct 4 1 " + std::to_string(kOwnUserId) + " [][]");
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagQuickExchange), nullptr);
}

TEST_F(BullNoMoreCoinsEntryTest, WithHighPayOnAndNoMoreCoinsEntryNothingIsBought) {
    seatFour();
    tableInfo(1);
    g_lobby.highPay = true;
    manager->user.gameinfo.gameGold = 9;
    plat->calls.clear();
    m_layer->onMoreCoins(nullptr);
    EXPECT_TRUE(plat->nonActions().empty());
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagQuickExchange), nullptr);
}

TEST_F(BullSceneTest, TheTaskChestCountsDownTheHandsOpensWhenDoneAndTheRewardDialogSaysTheCoins) {
    seatFour();
    tableInfo(1);
    const struct {
        int count, counter;
        bool shown, open;
        std::string left;
    } cases[] = {{0, 0, false, false, ""}, {5, 2, true, false, "3"}, {5, 4, true, false, "1"}, {5, 5, true, true, ""}};
    for (const auto& c : cases) {
        QueryMyTask task;
        task.playCount = c.count;
        task.playCounter = c.counter;
        raise(GM_EVT_QUERY_GAME_TASK, &task);
        frames(2);
        EXPECT_EQ(isShown(m_layer->m_pLayerDuiJu.get()), c.shown) << c.counter;
        if (!c.shown) continue;
        EXPECT_EQ(m_layer->m_pLabelDuiJu2->isVisible(), !c.open) << c.counter;
        if (!c.open) {
            EXPECT_EQ(m_layer->m_pLabelDuiJu2->getString(), c.left);
        }
        const std::string chest = c.open ? "duijubaobox_open.png" : "duijubaobox_close.png";
        EXPECT_NE(dump().find(chest), std::string::npos) << c.counter;
    }
    FinishMyTask done;
    done.givingCoin = 800;
    raise(GM_EVT_FINISH_TASK, &done);
    frames(2);
    auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(GameLayer::kTagTaskReward));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dump().find("Task done: you earned 800 coins."), std::string::npos);
    EXPECT_FALSE(m_layer->m_pLabelDuiJu2->isVisible());
}

// --- ticker

TEST_F(BullSceneTest, AShortNoticeStandsCentredAndALongOneScrollsToItsEnd) {
    seatFour();
    tableInfo(1);
    while (m_layer->noticesWaiting() > 0) advance(1.0f);
    advance(5.0f);
    engine::Label* label = m_layer->tickerLabel();
    ASSERT_NE(label, nullptr);
    const float view = m_layer->m_pScrollViewGongGao->getViewSize().width;
    NotifyStru notice;
    notice.type = 1;
    notice.msg = "short";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    advance(1.0f);
    ASSERT_EQ(label->getString(), "short");
    const float shortWidth = label->getContentSize().width;
    ASSERT_LT(shortWidth, view);
    EXPECT_FLOAT_EQ(label->getPositionX(), (view - shortWidth) / 2);
    advance(5.0f);

    notice.msg = std::string(200, 'w');
    raise(GM_EVT_NOTIFY_MSG, &notice);
    advance(1.0f);
    ASSERT_EQ(label->getString(), notice.msg);
    const float longWidth = label->getContentSize().width;
    ASSERT_GT(longWidth, view);
    const float start = label->getPositionX();
    EXPECT_FLOAT_EQ(start, 0.0f);
    advance(3.5f);  // past the 1 s wait and the 2 s scroll
    EXPECT_NEAR(label->getPositionX(), view - longWidth, 0.5f);
}

// --- the slot's win flyer

TEST_F(BullSceneTest, ASlotWinRisesAsAGreenFlyerThenReturnsHiddenAndSoundsOnlyWithTheSlotShut) {
    seatFour();
    tableInfo(1);
    engine::Label* flyer = m_layer->m_pTigerResult;
    ASSERT_NE(flyer, nullptr);
    const engine::Point home = flyer->getPosition();
    // The slot opened once and shut again.
    m_layer->onTigerClick(nullptr);
    ASSERT_NE(m_layer->slotLayer(), nullptr);
    m_layer->slotLayer()->onCloseClick(nullptr);
    advance(0.3f);
    engine::test::clearAudioRecords();
    tutorial::Ans_Slots slot;
    slot.set_win(250);
    for (int c : {0x11, 0x12, 0x13}) slot.add_pockers(c);
    m_layer->onSlotBack(slot);
    EXPECT_TRUE(flyer->isVisible());
    EXPECT_EQ(flyer->getString(), "+250");
    EXPECT_EQ(flyer->getColor(), engine::Color3(0, 255, 0));
    EXPECT_EQ(played(GameLayer::kSoundSlotWin), 1);  // the slot is shut
    const float rise = flyer->getContentSize().height;
    advance(0.85f);
    EXPECT_FLOAT_EQ(flyer->getPositionY(), home.y + rise);
    advance(1.4f);
    EXPECT_TRUE(flyer->isVisible());
    advance(0.2f);  // 0.8 s up, 1.5 s shown
    EXPECT_FALSE(flyer->isVisible());
    EXPECT_EQ(flyer->getPosition(), home);

    // With the slot open, no sound; a win of nothing shows no flyer.
    m_layer->onTigerClick(nullptr);
    ASSERT_TRUE(m_layer->slotLayer() && m_layer->slotLayer()->isShow());
    engine::test::clearAudioRecords();
    m_layer->onSlotBack(slot);
    EXPECT_EQ(played(GameLayer::kSoundSlotWin), 0);
    advance(3.0f);
    slot.set_win(0);
    m_layer->onSlotBack(slot);
    EXPECT_FALSE(flyer->isVisible());
}

}  // namespace
