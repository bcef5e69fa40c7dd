// The athletics table scene through the screen harness: opened as scene 102 over the real game logic
// and a recording table in the athletics room (scene 4 of the harness's configuration). Entry and
// exit (the sink left to a newer scene), the layout's members and a wrong-kind member, the bets of
// seats out of range, antes and side pots as chips, the held turn notice, the result with a pot that
// names its winner twice and its timing, the re-buy, removals and kicks (the kick dialog closed by
// the back key, then a second kick), leaving, the change of table, the room move, purchases, the
// gift countdown and the back key's order.
#include "tests/classes/gamelayer/athletics/JJSceneTest.h"

#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"
#include "engine/actions/Actions.h"

namespace {

using namespace jjscenetest;

TEST_F(JJGameLayerTest, EntryMakesTheSceneTheSinkAndAsksForTheTableExtras) {
    EXPECT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(m_layer));
    EXPECT_EQ(m_logic->m_sceneId, kRoom);
    EXPECT_NE(std::find(m_table.requests.begin(), m_table.requests.end(), "reqTimeGift"), m_table.requests.end());
    EXPECT_NE(std::find(m_table.requests.begin(), m_table.requests.end(), "reqGameTask"), m_table.requests.end());
    // The room's captions and the ticker label, made once.
    EXPECT_EQ(node("m_pLabel_TableName")->isVisible(), true);
    ASSERT_NE(m_layer->tickerLabel(), nullptr);
    for (const char* hidden : {"m_pSprite_Winner", "m_pLabel_TotalCount", "m_pLabel_EdgeText1", "m_pLabel_EdgeCount6"})
        EXPECT_FALSE(node(hidden)->isVisible()) << hidden;
}

TEST_F(JJGameLayerTest, EnteringAgainMakesTheTickerOnceAndTheSceneTheSinkAgain) {
    engine::Label* ticker = m_layer->tickerLabel();
    m_layer->onExit();
    EXPECT_EQ(m_logic->m_pGameInter, nullptr);
    m_layer->onEnter();
    EXPECT_EQ(m_layer->tickerLabel(), ticker);
    EXPECT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(m_layer));
    NotifyStru notice;
    notice.type = 1;
    notice.msg = "again";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    advance(1.05f);  // the ticker's timer runs again
    EXPECT_EQ(ticker->getString(), "again");
}

TEST_F(JJGameLayerTest, ExitLeavesTheSinkToATableSceneEnteredAfterIt) {
    OtherScene newer;
    m_logic->m_pGameInter = &newer;
    showScene(SCENE_ID_HALL);
    EXPECT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(&newer));
    m_logic->m_pGameInter = nullptr;
}

TEST_F(JJGameLayerTest, ALayoutNodeOfTheWrongKindLeavesItsMemberNull) {
    engine::test::clearLog();
    engine::RefPtr<engine::Node> root(
        kit::readLayout(sourcePath("tests/classes/gamelayer/athletics/fixtures/JJ_WrongKinds.json")));
    auto* scene = dynamic_cast<JJ_GameLayer*>(root.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->potNode(2), nullptr);  // a label still binds as a stacking point
    const std::vector<std::string> lines = engine::test::logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("JJ_GameLayer") != std::string::npos && l.find("function:bindMember") != std::string::npos;
    })) << ::testing::PrintToString(lines);
    // The pot amount label 3 stayed null: showing pots skips it.
    PoolCoinInfo pools{};
    pools.count = 3;
    pools.pools[2] = 500;
    scene->JJ_onNotifyPlayerEdgePool(pools);
    scene->cbShowEdgePool(0);
}

TEST_F(JJGameLayerTest, SeatIdsOutsideTheTableChangeNoBet) {
    seat({player(kOwnUserId, 0), player(8, 1)});
    EnterGameInfo enter{};
    enter.tableStatus = 1;
    enter.curSpeak = -1;
    enter.seatCount = 3;
    enter.seats[0] = seatInfo(kOwnUserId, 0, 1000, 100, 20);
    enter.seats[1] = seatInfo(8, 7, 1000, 5000);  // a seat the table does not have
    enter.seats[2] = seatInfo(9, -1, 1000, 3000);
    m_layer->JJ_onNotifyPlayerEnter(enter);
    EXPECT_EQ(m_layer->tableTotal(), 120);
    EXPECT_EQ(m_layer->seatBets().total(), 120);

    StartGameInfo start{};
    start.count = 2;
    start.seats[0] = seatInfo(kOwnUserId, 0, 1000, 35);
    start.seats[1] = seatInfo(8, 6, 1000, 7000);
    m_layer->JJ_onNotifyGameStart(start);
    EXPECT_EQ(m_layer->tableTotal(), 35);
}

TEST_F(JJGameLayerTest, AntesFlyAsChipsAndGatherIntoThePots) {
    seat({player(kOwnUserId, 0), player(8, 1)});
    StartGameInfo start{};
    start.count = 2;
    start.seats[0] = seatInfo(kOwnUserId, 0, 1000, 35);  // 20 + 10, the rest 5 dropped
    start.seats[1] = seatInfo(8, 1, 1000, 7);            // no chip
    m_layer->JJ_onNotifyGameStart(start);
    EXPECT_EQ(m_layer->betChips().size(), 2u);
    EXPECT_EQ(m_layer->tableTotal(), 42);
    EXPECT_TRUE(m_layer->totalLabel()->isVisible());
    EXPECT_EQ(m_layer->totalLabel()->getString(), g_pLangUtil->getStr("STR_LABEL_TOTALCOUNT", "%d", 42));

    UserActionInfo act{kOwnUserId, JJ_ACTION_ADD, 270000, 270035, 0};
    m_layer->JJ_onNotifyPlayerDoneAction(act);
    EXPECT_EQ(m_layer->betChips().size(), 6u);  // 100000, 100000, 50000, 20000
    EXPECT_EQ(m_layer->tableTotal(), 270042);
    // An action of a user who is not at the table changes nothing.
    m_layer->JJ_onNotifyPlayerDoneAction(UserActionInfo{99, JJ_ACTION_ALLIN, 500, 500, 0});
    EXPECT_EQ(m_layer->betChips().size(), 6u);
    EXPECT_EQ(m_layer->tableTotal(), 270042);

    PoolCoinInfo pools{};
    pools.count = 2;
    pools.pools[0] = 500;
    pools.pools[1] = 7;  // below 10: no chips, labels stay hidden
    m_layer->JJ_onNotifyPlayerEdgePool(pools);
    EXPECT_EQ(m_layer->tableTotal(), 0);
    EXPECT_FALSE(m_layer->totalLabel()->isVisible());
    advance(0.3f);
    EXPECT_EQ(m_layer->poolChips(0).size(), 1u);
    EXPECT_EQ(m_layer->poolChips(1).size(), 0u);
    EXPECT_TRUE(node("m_pLabel_EdgeCount1")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("m_pLabel_EdgeCount1"))->getString(), "500");
    EXPECT_FALSE(node("m_pLabel_EdgeCount2")->isVisible());

    // The next antes clear every chip.
    m_layer->JJ_onNotifyGameStart(StartGameInfo{});
    EXPECT_TRUE(m_layer->betChips().empty());
    EXPECT_TRUE(m_layer->poolChips(0).empty());
    EXPECT_FALSE(node("m_pLabel_EdgeCount1")->isVisible());
}

TEST_F(JJGameLayerTest, ATurnNoticeDuringTheDealIsShownWhenTheDealEnds) {
    seat({player(kOwnUserId, 0), player(8, 1)});
    SendPokerInfo deal{};
    deal.count = 2;
    deal.szGamePokerInfo[0].nUserId = kOwnUserId;
    deal.szGamePokerInfo[1].nUserId = 8;
    m_logic->m_bDealing = true;  // the game logic sets it when it parses a deal
    m_layer->JJ_onNotifyPlayerSendPoker(deal);
    ASSERT_NE(m_layer->allPokerLayer(), nullptr);
    JJ_MyPokerLayer* own = m_layer->allPokerLayer()->getMyPokerLayer();
    ASSERT_NE(own, nullptr);
    own->setFollowCount(0);
    m_layer->JJ_onNotifyPlayerTodoAction(kOwnUserId, 300);
    EXPECT_EQ(m_logic->m_pendingSpeaker, kOwnUserId);
    EXPECT_EQ(own->getFollowCount(), 0);  // held: nothing shown during the deal
    advance(5.0f);
    EXPECT_FALSE(m_logic->m_bDealing);
    EXPECT_EQ(m_logic->m_pendingSpeaker, kOwnUserId);  // kept: the own action bar reads it
    EXPECT_EQ(own->getFollowCount(), 2);               // replayed with 2 to follow, not the held 300
}

TEST_F(JJGameLayerTest, RaiseSendsTheRoomsChipValueAndNothingForAChipItLacks) {
    m_layer->cbClickChip3(nullptr);
    m_layer->cbClickBet(nullptr);
    ASSERT_EQ(sentCommands(), (std::vector<int>{1302, 1302}));
    tutorial::Req_UserAct raise;
    ASSERT_TRUE(raise.ParseFromString(m_table.sent[0].body));
    EXPECT_EQ(raise.actid(), JJ_ACTION_ADD);
    EXPECT_EQ(raise.actvalue(), 500);
    m_logic->m_chipValues[kRoom] = {100, 200};
    m_layer->cbClickChip5(nullptr);
    EXPECT_EQ(m_table.sent.size(), 2u);
}

TEST_F(JJGameLayerTest, ResultPaysEachPotOnceToEachWinnerThenResets) {
    seat({player(kOwnUserId, 0), player(8, 1)});
    PoolCoinInfo pools{};
    pools.count = 2;
    pools.pools[0] = 5000;  // one chip
    pools.pools[1] = 200;   // one chip
    m_layer->JJ_onNotifyPlayerEdgePool(pools);
    advance(0.3f);
    // The main pot names player 8 twice; the side pot goes to the local player.
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{8, 8}, {kOwnUserId}}, {kOwnUserId, 8}, {150, 300})});
    frames(1);
    EXPECT_TRUE(m_layer->actionBusy());
    EXPECT_EQ(m_layer->gameState(), 5);
    // The hands open first (their animation's length), then the pots fly.
    const jjrules::TakePoolCoin& plan = m_layer->takePoolCoin();
    advanceUntil([&plan] { return !plan.entries.empty(); });
    ASSERT_EQ(plan.entries.size(), 2u);
    EXPECT_EQ(plan.entries[0].pots, std::vector<int>{0});
    EXPECT_EQ(plan.entries[1].pots, std::vector<int>{1});
    // Two winners: announced at 0.45 s and 1.95 s, the scores at 3.45 s, the reset 2.5 s later.
    advance(3.5f);
    EXPECT_TRUE(m_layer->actionBusy());
    auto* scores = dynamic_cast<DN_ScoreChange*>(node("m_pScoreChange"));
    ASSERT_NE(scores, nullptr);
    ASSERT_NE(scores->getScoreChangeItem(1), nullptr);
    EXPECT_TRUE(scores->getScoreChangeItem(1)->isVisible());
    // Something still playing on the score changes when the hand ends (a seat turn, say).
    scores->runAction(engine::act::wait(60.0f));
    advance(2.5f);
    EXPECT_FALSE(m_layer->actionBusy());
    EXPECT_TRUE(m_layer->poolChips(0).empty());
    // The score changes are hidden, and nothing plays on them any longer.
    for (int seat = 0; seat < 6; ++seat) {
        if (engine::Label* score = scores->getScoreChangeItem(seat)) {
            EXPECT_FALSE(score->isVisible()) << seat;
        }
    }
    EXPECT_EQ(scores->numberOfRunningActions(), 0u);
    // The own take-in after the hand: brought coins (none recorded) plus the change.
    EXPECT_EQ(m_logic->m_myTakeCoins, 150);
    EXPECT_EQ(m_logic->m_myState, CGameLogic::kStateSeated);
}

TEST_F(JJGameLayerTest, AResultThatDoesNotParseIsSkipped) {
    m_layer->onReadySave(MoveAction{MoveAction::kResult, std::string("\x0a\x09\x08", 3)});
    frames(2);
    EXPECT_FALSE(m_layer->actionBusy());
    EXPECT_EQ(m_layer->gameState(), 1);
    EXPECT_EQ(m_layer->queuedActions(), 0u);
}

TEST_F(JJGameLayerTest, RebuyTakesTheSavedAmountWhenTheCoinsAllowIt) {
    seat({player(kOwnUserId, 0)});
    g_lobby.setKicked(KickedMsg{});  // no kick yet
    GameInfoSave::instance()->setBoolForKey("TAKE_WAY_1", true);
    GameInfoSave::instance()->setIntegerForKey("TAKECOINCOUNT", 500);
    manager->user.gameinfo.coin = 600;
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({}, {kOwnUserId}, {150})});  // 150 < 200
    frames(1);
    advanceUntil([this] { return !m_layer->actionBusy(); });
    ASSERT_EQ(sentCommands(), std::vector<int>{1301});
    tutorial::Req_TakeCoins take;
    ASSERT_TRUE(take.ParseFromString(m_table.sent[0].body));
    EXPECT_EQ(take.takecoins(), 500);
    EXPECT_TRUE(node("m_pSpriteWaitTip")->isVisible());
}

TEST_F(JJGameLayerTest, ARemovalAfterAskingToLeaveGoesBackAtOnce) {
    m_logic->m_myState = CGameLogic::kStateSeated;  // not in the hand: no confirmation
    m_layer->onClickGameReturn(nullptr);
    EXPECT_TRUE(m_layer->leaving());
    EXPECT_NE(std::find(m_table.requests.begin(), m_table.requests.end(), "reqLeaveTable(0)"), m_table.requests.end());
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({}, {kOwnUserId}, {0})});
    m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
    EXPECT_EQ(m_layer->queuedActions(), 0u);
}

TEST_F(JJGameLayerTest, LeavingDuringTheHandAsksFirst) {
    m_logic->m_myState = CGameLogic::kStatePlaying;
    m_layer->onClickGameReturn(nullptr);
    EXPECT_FALSE(m_layer->leaving());
    auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(JJ_GameLayer::kTagExit));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewType(), 2);
    m_layer->cbExitGameSure(dialog);
    EXPECT_TRUE(m_layer->leaving());
}

TEST_F(JJGameLayerTest, KickDialogClosedByTheBackKeyThenASecondKick) {
    g_lobby.setKicked(KickedMsg{4, "too rich"});
    m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
    frames(1);
    ASSERT_NE(m_layer->kickDialog(), nullptr);
    EXPECT_EQ(g_lobby.getKicked().type, 0);
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagKick), m_layer->kickDialog());
    pressBack();
    EXPECT_EQ(m_layer->kickDialog(), nullptr);
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagKick), nullptr);
    // A second kick of the same kind removes nothing freed and opens one dialog.
    g_lobby.setKicked(KickedMsg{4, ""});
    m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
    frames(1);
    ASSERT_NE(m_layer->kickDialog(), nullptr);
    g_lobby.setKicked(KickedMsg{4, ""});
    m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
    frames(1);
    int dialogs = 0;
    for (engine::Node* child : m_layer->getChildren()) dialogs += child->getTag() == JJ_GameLayer::kTagKick;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(JJGameLayerTest, KicksOfEachType) {
    struct Case {
        int type;
        int dialogView;  // 0: no dialog, to the hall
    } cases[] = {{4, 22}, {3, 8}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SceneControl::instance()->resetForTest();
        g_lobby.setKicked(KickedMsg{c.type, ""});
        m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
        frames(1);
        auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(JJ_GameLayer::kTagKick));
        if (c.dialogView) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getViewType(), c.dialogView);
            m_layer->removeChild(dialog, true);
            if (c.type == 4) m_layer->onSelfChangeHighCancel(nullptr);
        } else {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(currentScene(), SCENE_ID_HALL);
        }
    }
}

TEST_F(JJGameLayerTest, ChangeOfTableDuringOwnHandIsRefusedAndAsSpectatorResetsInPlace) {
    m_layer->SetGameState(2);
    m_logic->m_myState = CGameLogic::kStatePlaying;
    m_layer->onClickGameChange(nullptr);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("JJ_CHANGETABLE_TIPS")});
    EXPECT_FALSE(m_layer->changingTable());
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), 0);

    m_logic->m_myState = CGameLogic::kStateSeated;
    m_layer->onClickGameChange(nullptr);
    EXPECT_TRUE(m_layer->changingTable());
    EXPECT_TRUE(m_layer->actionBusy());
    EXPECT_NE(m_layer->loading(), nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), 1);
    // Meanwhile the hand handlers do nothing and removals are dropped.
    StartGameInfo start{};
    start.count = 1;
    start.seats[0] = seatInfo(8, 1, 1000, 500);
    m_layer->JJ_onNotifyGameStart(start);
    EXPECT_EQ(m_layer->tableTotal(), 0);
    m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    // The new table entered: the scene stays.
    raise(GM_EVT_ENTER_TABLE);
    EXPECT_FALSE(m_layer->changingTable());
    EXPECT_FALSE(m_layer->actionBusy());
    EXPECT_EQ(m_layer->loading(), nullptr);
    EXPECT_EQ(screenAs<JJ_GameLayer>(), m_layer);
}

TEST_F(JJGameLayerTest, AChangeOfTableDuringAResultStopsItsLastStepAtTheWidgets) {
    // Whether the new table is entered before the result's last step or after it, nothing of the
    // old hand follows: no re-buy, no wait tip, and the queue is held until the new table is entered.
    // The stop is that result's alone: the next one ends as every result does.
    manager->table.sceneId = kRoom;  // the new table is another of this room
    for (bool enteredFirst : {false, true}) {
        SCOPED_TRACE(enteredFirst ? "entered before the last step" : "entered after it");
        m_table.sent.clear();
        seat({player(kOwnUserId, 0), player(8, 1)});
        g_lobby.setKicked(KickedMsg{});
        GameInfoSave::instance()->setBoolForKey("TAKE_WAY_1", true);
        GameInfoSave::instance()->setIntegerForKey("TAKECOINCOUNT", 500);
        manager->user.gameinfo.coin = 600;
        // The own take-in after the hand, 150, is below the room's 200: the last step would re-buy.
        m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kOwnUserId}}, {kOwnUserId, 8}, {150, -150})});
        frames(1);
        ASSERT_TRUE(m_layer->actionBusy());
        advance(1.0f);
        m_layer->onClickGameChange(nullptr);
        ASSERT_TRUE(m_layer->changingTable());
        if (enteredFirst) {
            advance(0.5f);
            raise(GM_EVT_ENTER_TABLE);
        }
        advance(10.0f);
        EXPECT_TRUE(m_table.sent.empty());
        EXPECT_FALSE(node("m_pSpriteWaitTip")->isVisible());
        EXPECT_EQ(m_layer->actionBusy(), !enteredFirst);
        if (!enteredFirst) raise(GM_EVT_ENTER_TABLE);
        EXPECT_FALSE(m_layer->actionBusy());

        // The next result, at the new table, runs to its end: its wait tip and its re-buy.
        m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kOwnUserId}}, {kOwnUserId, 8}, {150, -150})});
        frames(1);
        ASSERT_TRUE(m_layer->actionBusy());
        advanceUntil([this] { return !m_layer->actionBusy(); }, 12.0f);
        EXPECT_FALSE(m_layer->actionBusy());
        EXPECT_TRUE(node("m_pSpriteWaitTip")->isVisible());
        EXPECT_EQ(sentCommands(), std::vector<int>{1301});
    }
}

TEST_F(JJGameLayerTest, NothingOfTheOldResultReachesTheNewTable) {
    // The player changes table while his winning result plays; the new table is entered and its hand
    // starts. Neither the old winner badge, nor the old scores, nor the old result's reset of the
    // widgets reach it: its bet counters stay.
    manager->table.sceneId = kRoom;
    seat({player(kOwnUserId, 0), player(8, 1)});
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kOwnUserId}}, {kOwnUserId, 8}, {150, -150})});
    frames(1);
    const jjrules::TakePoolCoin& plan = m_layer->takePoolCoin();
    advanceUntil([&plan] { return !plan.entries.empty(); });
    ASSERT_FALSE(plan.entries.empty());
    m_logic->m_myState = CGameLogic::kStateSeated;
    m_layer->onClickGameChange(nullptr);
    ASSERT_TRUE(m_layer->changingTable());
    raise(GM_EVT_ENTER_TABLE);
    seat({player(kOwnUserId, 0), player(9, 1)});
    StartGameInfo start{};
    start.count = 2;
    start.seats[0] = seatInfo(kOwnUserId, 0, 1000, 100);
    start.seats[1] = seatInfo(9, 1, 1000, 100);
    m_layer->JJ_onNotifyGameStart(start);
    auto* scores = dynamic_cast<DN_ScoreChange*>(node("m_pScoreChange"));
    ASSERT_NE(scores, nullptr);
    JJ_BetCountLayer* bets = m_layer->betCountLayer();
    ASSERT_NE(bets, nullptr);
    ASSERT_TRUE(bets->m_pLayerBetCount1->isVisible());
    for (float step : {1.0f, 3.0f, 6.0f}) {
        SCOPED_TRACE(step);
        advance(step);
        EXPECT_FALSE(node("m_pSprite_Winner")->isVisible());
        for (int seat = 0; seat < 6; ++seat) {
            if (engine::Label* score = scores->getScoreChangeItem(seat)) {
                EXPECT_FALSE(score->isVisible()) << seat;
            }
        }
        EXPECT_TRUE(bets->m_pLayerBetCount1->isVisible());
        EXPECT_TRUE(bets->m_pLayerBetCount2->isVisible());
    }
}

TEST_F(JJGameLayerTest, ALeaveAfterAChangeTheServerNeverMadeReachesTheHall) {
    showScene(SCENE_ID_HALL);  // entered from the hall
    advance(1.0f);
    showScene(SCENE_ID_ATHLETICS);
    advance(0.6f);
    m_layer = screenAs<JJ_GameLayer>();
    ASSERT_NE(m_layer, nullptr);
    seat({player(kOwnUserId, 0), player(8, 1)});
    m_logic->m_myState = CGameLogic::kStateSeated;
    m_layer->onClickGameChange(nullptr);  // refused or never answered: the player stays at the old table
    ASSERT_TRUE(m_layer->changingTable());
    advance(20.0f);
    m_layer->onClickGameReturn(nullptr);
    EXPECT_EQ(m_table.requests.back(), "reqLeaveTable(0)");
    EXPECT_FALSE(m_layer->changingTable());
    leave(kOwnUserId);  // the server removes the player from the old table
    pump();
    EXPECT_EQ(currentScene(), SCENE_ID_HALL);
    m_layer = nullptr;
}

TEST_F(JJGameLayerTest, RoomMoveAfterAKickPicksTheLastRoomThatFits) {
    // The configuration has one athletics room (4, lower bound 5000).
    struct Case {
        int coins;
        bool moved;
    } cases[] = {{50000, true}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameInfoSave::instance()->setIntegerForKey("game_scene_id", -1);
        m_table.requests.clear();
        manager->user.gameinfo.coin = c.coins;
        m_layer->cbClickNPContinueGame(nullptr);
        EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", -1), c.moved ? kRoom : -1);
        EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), c.moved ? 1 : 0);
        EXPECT_EQ(m_layer->changingTable(), c.moved);
        raise(GM_EVT_ENTER_TABLE);
    }
}

TEST_F(JJGameLayerTest, MoreCoinsBuysTheRoomsGoodsWhenShortOfGameGoldElseExchanges) {
    // The first exchange costs 10 game gold; the room offers goods 1, which the channel sells.
    manager->user.gameinfo.gameGold = 0;
    m_layer->onClickBuyCoin(nullptr);
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagExchange), nullptr);
    ASSERT_EQ(plat->nonActions().size(), 1u);
    EXPECT_EQ(plat->nonActions()[0].rfind("buy dialog", 0), 0u) << plat->nonActions()[0];
    plat->calls.clear();
    manager->user.gameinfo.gameGold = 10;
    m_layer->onClickBuyCoin(nullptr);
    EXPECT_NE(m_layer->getChildByTag(JJ_GameLayer::kTagExchange), nullptr);
    EXPECT_TRUE(plat->nonActions().empty());
    // Goods the channel does not sell: nothing.
    manager->user.gameinfo.gameGold = 0;
    m_layer->onPay(99, 1, "");
    EXPECT_TRUE(plat->nonActions().empty());
}

class JJGameLayerNoExchangeTest : public JJGameLayerTest {
protected:
    void SetUp() override {
        m_noExchanges = true;
        JJGameLayerTest::SetUp();
    }
};

TEST_F(JJGameLayerNoExchangeTest, MoreCoinsWithoutExchangesAlwaysOpensTheQuickExchange) {
    manager->user.gameinfo.gameGold = 0;
    m_layer->onClickBuyCoin(nullptr);
    EXPECT_NE(m_layer->getChildByTag(JJ_GameLayer::kTagExchange), nullptr);
    EXPECT_TRUE(plat->nonActions().empty());
}

TEST_F(JJGameLayerTest, GiftCountdownRunsOnlyDuringAHand) {
    TimeGiftBQuery query;
    query.total = 120;
    query.passed = 30;
    raise(GM_EVT_QUERY_TIME_GIFT, &query);
    frames(2);
    EXPECT_EQ(m_layer->giftSeconds(), 90);
    advance(3.0f);
    EXPECT_EQ(m_layer->giftSeconds(), 90);
    EXPECT_FALSE(node("m_pLabel_GiftTime")->isVisible());
    m_layer->SetGameState(2);
    advance(1.0f);
    auto* label = dynamic_cast<engine::Label*>(node("m_pLabel_GiftTime"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "01:30");
    advance(1.0f);
    EXPECT_EQ(label->getString(), "01:29");
    // Claiming while only watching sends nothing.
    m_logic->m_myState = CGameLogic::kStateSeated;
    m_layer->onClickBaoBox(nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqGetTimeGift"), 0);
}

TEST_F(JJGameLayerTest, BackKeyClosesByTagOrderThenLeaves) {
    m_layer->onClickGameSet(nullptr);
    m_layer->onAlertDialog("alert");
    ASSERT_NE(m_layer->getChildByTag(JJ_GameLayer::kTagOption), nullptr);
    ASSERT_NE(m_layer->getChildByTag(JJ_GameLayer::kTagAlert), nullptr);
    m_layer->onKeyBack();
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagAlert), nullptr);
    EXPECT_NE(m_layer->getChildByTag(JJ_GameLayer::kTagOption), nullptr);
    m_layer->onKeyBack();
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagOption), nullptr);
    m_logic->m_myState = CGameLogic::kStateSeated;
    m_layer->onKeyBack();
    EXPECT_TRUE(m_layer->leaving());
}

TEST_F(JJGameLayerTest, NoticesScrollOneAtATime) {
    NotifyStru notice;
    notice.type = 1;
    notice.msg = "short";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    notice.type = 2;  // not a ticker notice
    raise(GM_EVT_NOTIFY_MSG, &notice);
    notice.type = 3;
    notice.msg = "second";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    EXPECT_EQ(m_layer->queuedNotices(), 2u);
    advance(1.05f);
    EXPECT_EQ(m_layer->tickerLabel()->getString(), "short");
    advance(1.0f);
    EXPECT_EQ(m_layer->tickerLabel()->getString(), "short");  // a short one stays 2 s
    advance(1.2f);
    EXPECT_EQ(m_layer->tickerLabel()->getString(), "");  // ended; the next waits for the next tick
    advance(1.0f);
    EXPECT_EQ(m_layer->tickerLabel()->getString(), "second");
}

TEST_F(JJGameLayerTest, SlotWinOfNothingShowsNoFlyer) {
    tutorial::Ans_Slots none;
    none.set_win(0);
    m_layer->onSlotBack(none);
    EXPECT_FALSE(node("m_pTigerResult")->isVisible());
    tutorial::Ans_Slots win;
    win.set_win(250);
    win.add_pockers(1);  // fewer cards than reels: the missing read 0
    m_layer->onSlotBack(win);
    auto* label = dynamic_cast<engine::Label*>(node("m_pTigerResult"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "+250");
}

}  // namespace

namespace {

// With the athletics widgets bound: the own turn, the buy-in dialog and the take answers.
TEST_F(JJGameLayerTest, TheSceneBindsTheAthleticsWidgetsAndGivesTheBarItsButtons) {
    ASSERT_NE(m_layer->allPokerLayer(), nullptr);
    ASSERT_NE(m_layer->betCountLayer(), nullptr);
    JJ_MyPokerLayer* own = m_layer->allPokerLayer()->getMyPokerLayer();
    ASSERT_NE(own, nullptr);
    seat({player(kOwnUserId, 0), player(8, 1)});
    // The own turn: the bar is offered; its discard button sends a discard and clears the bar.
    m_logic->m_myTakeCoins = 5000;
    m_layer->JJ_onNotifyPlayerTodoAction(kOwnUserId, 100);
    engine::Node* discard = node("m_pMenuItem_Discard");
    ASSERT_NE(discard, nullptr);
    EXPECT_TRUE(discard->isVisible());
    frames(1);
    EXPECT_TRUE(tap(discard));
    ASSERT_FALSE(m_table.sent.empty());
    EXPECT_EQ(m_table.sent.back().gameCmd, 1302);
    tutorial::Req_UserAct act;
    ASSERT_TRUE(act.ParseFromString(m_table.sent.back().body));
    EXPECT_EQ(act.actid(), JJ_ACTION_DISCARD);
    EXPECT_FALSE(discard->isVisible());
}

TEST_F(JJGameLayerTest, TakeInButtonAddsADialogAndTheRebuyReplacesIt) {
    auto dialogs = [this] {
        int n = 0;
        for (engine::Node* child : m_layer->getChildren()) n += child->getTag() == JJ_GameLayer::kTagTakeCoin;
        return n;
    };
    m_layer->onClickTakeCoin(nullptr);
    m_layer->onClickTakeCoin(nullptr);
    EXPECT_EQ(dialogs(), 2);  // the button does not remove one already open
    m_layer->removeChildByTag(JJ_GameLayer::kTagTakeCoin, true);
    // Re-buy short of coins (take-in 150 below 200, the saved 500 above the 400 coins): one dialog.
    seat({player(kOwnUserId, 0)});
    g_lobby.setKicked(KickedMsg{});
    GameInfoSave::instance()->setBoolForKey("TAKE_WAY_1", true);
    GameInfoSave::instance()->setIntegerForKey("TAKECOINCOUNT", 500);
    manager->user.gameinfo.coin = 400;
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({}, {kOwnUserId}, {150})});
    frames(1);
    advanceUntil([this] { return !m_layer->actionBusy(); });
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(m_table.sent.empty());
}

TEST_F(JJGameLayerTest, TheOpenBuyInDialogFollowsABalanceChange) {
    // Take-in 200 to 20000: the coins first allow 600, then 5000.
    manager->table.sceneId = kRoom;
    seat({player(kOwnUserId, 0)});
    GameInfoSave::instance()->setBoolForKey("Run1st", true);
    GameInfoSave::instance()->setIntegerForKey("TAKECOINCOUNT", 500);
    manager->user.gameinfo.coin = 600;
    m_layer->onClickTakeCoin(nullptr);
    frames(1);
    auto* dialog = dynamic_cast<JJ_TakeCoinLayer*>(m_layer->getChildByTag(JJ_GameLayer::kTagTakeCoin));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->slider(), nullptr);
    EXPECT_EQ(dialog->range().allowedMax, 600);
    const std::string before = dialog->m_pLabel_TotalCoinCount->getString();

    manager->user.gameinfo.coin = 5000;
    UserInfoChg change;
    change.chgCoin = 4400;
    change.coin = 5000;
    raise(GM_EVT_USER_INFO_CHANGE, &change);
    EXPECT_EQ(dialog->m_pLabel_TotalCoinCount->getString(), g_pLangUtil->getStr("STR_LABEL_TEXT3", "%d", 5000));
    EXPECT_NE(dialog->m_pLabel_TotalCoinCount->getString(), before);
    EXPECT_EQ(dialog->range().allowedMax, 5000);
    // The amount chosen stays.
    EXPECT_EQ(static_cast<int>(dialog->slider()->getValue()), 500);
    // The slider itself follows: the player can take up to the new coins, and plus is offered.
    EXPECT_FLOAT_EQ(dialog->slider()->getMaximumAllowedValue(), 5000);
    EXPECT_TRUE(dialog->m_pMenuItem_Increase->isEnabled());
    dialog->slider()->setValue(5000);
    EXPECT_FLOAT_EQ(dialog->slider()->getValue(), 5000);
}

TEST_F(JJGameLayerTest, TakeAnswerShowsOnTheTakersHeadAndToastsOnlyTheLocalPlayer) {
    seat({player(kOwnUserId, 0), player(8, 1)});
    m_layer->JJ_onPlayerTakeCoin(8, 3000);
    EXPECT_TRUE(plat->toasts().empty());
    EXPECT_EQ(m_layer->userInfoLayer()->getUserHead(1)->shownAmount(), 3000);
    m_layer->JJ_onPlayerTakeCoin(kOwnUserId, 2000);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{g_pLangUtil->getStr("STR_TAKECOIN_COUNT", "%d", 2000)});
    EXPECT_EQ(m_layer->userInfoLayer()->getUserHead(0)->shownAmount(), 2000);
    EXPECT_EQ(m_layer->userInfoLayer()->getUserHead(1)->shownAmount(), 3000);
}

}  // namespace
