// The bullfight table scene (scene 100) on the screen harness, opened from the hall through the scene
// registry, with the real game logic fed the table's game messages: the rules of the scene that the
// host scenarios cannot pin in time or reach at all (the result queue and its timeline, the held ready
// messages, the chips, leaving and changing table at every stage, the kick dialogs and the move-up
// room, the back key's order, the gift countdown, the ticker's order, the thrown expression's coins,
// the sink hand-over between scenes).
#include "tests/classes/gamelayer/bullfight/BullSceneTest.h"

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"

namespace {

using namespace bullscenetest;

// --- the result queue, the settlement timeline and the held ready messages

TEST_F(BullSceneTest, ResultsPlayOneAtATimeAndHeldReadiesShowWhenTheReadyPhaseOpens) {
    seatFour();
    tableInfo(1);
    playToDeal();
    ready(kBot2);  // arrives during the hand: held
    EXPECT_EQ(m_layer->readyWaiting(), 1u);
    EXPECT_FALSE(readyShown(kBot2));

    // Bot 1 is the banker; the player and bot 3 lose, bot 2 wins.
    sendResult(result({{kOwnUserId, -200}, {kBot1, 100}, {kBot2, 300}, {kBot3, -200}}));
    queueResult(result({{kOwnUserId, 50}, {kBot1, -50}}));  // the next frame: waits in the queue
    EXPECT_TRUE(m_layer->isPlayingResult());
    EXPECT_EQ(m_layer->gameState(), GameLayer::kStateResult);
    EXPECT_EQ(m_layer->queuedActions(), 1u);
    ready(kBot3);
    EXPECT_EQ(m_layer->readyWaiting(), 2u);

    // No own win badge: the losers' chips fly at once, four per paying seat, 0.5 to 0.8 s.
    EXPECT_EQ(chips(), 8);
    advance(0.45f);
    EXPECT_EQ(played(GameLayer::kSoundChip), 0);
    advance(0.1f);
    EXPECT_EQ(played(GameLayer::kSoundChip), 2);
    advance(0.3f);
    EXPECT_EQ(played(GameLayer::kSoundChip), 8);
    advance(0.3f);
    EXPECT_EQ(chips(), 0);  // each chip goes once it has faded out

    // Losers paid: the winners' step 2.5 s after the result; the queue is free then.
    advance(1.2f);
    EXPECT_TRUE(m_layer->isPlayingResult());
    EXPECT_EQ(chips(), 0);
    advance(0.2f);
    EXPECT_EQ(chips(), 4);  // bot 2 is paid by the banker
    frames(1);
    EXPECT_TRUE(m_layer->isPlayingResult());  // the second result started from the next frame
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    // The second result's own steps reschedule the ready phase; once it opens, the held readies show.
    advance(2.0f);
    EXPECT_EQ(m_layer->readyWaiting(), 2u);
    advance(5.0f);
    EXPECT_TRUE(m_layer->readyOpen());
    EXPECT_EQ(m_layer->readyWaiting(), 0u);
    EXPECT_TRUE(readyShown(kBot2));
    EXPECT_TRUE(readyShown(kBot3));
}

TEST_F(BullSceneTest, AnOwnSnatchWinPlaysTheBadgeFirstAndAResultThatDoesNotParseIsDropped) {
    seatFour();
    tableInfo(1);
    playToDeal();
    // A body the game logic accepted but that does not parse as a result any more is dropped.
    m_layer->onReadySave(MoveAction{MoveAction::kResult, std::string("\x0a\x02\x08", 3)});
    frames(1);
    EXPECT_FALSE(m_layer->isPlayingResult());
    EXPECT_EQ(m_layer->queuedActions(), 0u);

    sendResult(result({{kOwnUserId, 300}, {kBot1, -300}}));
    EXPECT_EQ(played(GameLayer::kSoundOwnWin), 1);
    EXPECT_TRUE(m_layer->m_win->isVisible());
    EXPECT_EQ(chips(), 0);
    advance(1.85f);
    EXPECT_EQ(chips(), 0);
    advance(0.1f);  // 1.9 s: the badge hides, the banker pays nobody first (nobody lost to it)
    EXPECT_FALSE(m_layer->m_win->isVisible());
    // Nobody paid the banker: the winners' step follows after 1.0 s.
    advance(0.9f);
    EXPECT_EQ(chips(), 0);
    advance(0.1f);
    EXPECT_EQ(chips(), 4);
    EXPECT_FALSE(m_layer->isPlayingResult());
    // The ready phase 3 s after the winners' step, with the 8 s clock.
    advance(2.85f);
    EXPECT_FALSE(m_layer->readyOpen());
    advance(0.1f);
    EXPECT_TRUE(m_layer->readyOpen());
    EXPECT_EQ(m_layer->m_pClock->remaining(), GameLayer::kClockAfterResult);
}

// --- entering a running table

TEST_F(BullSceneTest, EnteringARunningTableRestoresEverySeatByItsStatus) {
    seatFour();
    tutorial::DN_Ans_OnEnterGame info;
    info.set_tablestatus(5);
    info.set_curspeak(0);
    info.set_bankeruserid(kBot1);
    auto seat = [&](int user, int seatId, int status, int bet, std::vector<int> cards) {
        tutorial::DN_Ans_SeatInfo* s = info.add_infolist();
        s->set_userid(user);
        s->set_seatid(seatId);
        s->set_status(status);
        s->set_bet(bet);
        for (int c : cards) s->add_pockers(c);
    };
    // The player watches this hand (status 1); bot 2 chose multiple 5; bot 3 showed a bull-bull
    // (10, jack, queen, king, 10), its type worked out here; a second entry for seat 3 is ignored.
    seat(kOwnUserId, 0, 1, 0, {});
    seat(kBot1, 1, 7, 0, {0, 0, 0, 0, 0});
    seat(kBot2, 2, 6, 5, {});
    seat(kBot3, 3, 8, 0, {(1 << 4) | 10, (2 << 4) | 11, (4 << 4) | 12, (8 << 4) | 13, (2 << 4) | 10});
    seat(99, 3, 2, 0, {});
    game(1210, info);

    EXPECT_FALSE(m_layer->readyOpen());
    EXPECT_EQ(m_layer->bankSeat(), 1);
    EXPECT_TRUE(m_layer->m_pSpriteWaitGame->isVisible());
    EXPECT_EQ(m_layer->playingSeats().at(3), kBot3);
    engine::Sprite* multiple = m_layer->m_pMutipleLayer->getUserTimeItem(2);
    ASSERT_NE(multiple, nullptr);
    EXPECT_TRUE(multiple->isVisible());
    EXPECT_NE(dump().find("game/images/bull_10.png"), std::string::npos);
    // A watcher gets no controls and no clock.
    EXPECT_FALSE(m_layer->m_pClock->isVisible());
    EXPECT_FALSE(m_layer->m_allPoker->m_myPoker->m_mliangpai->isVisibleInTree());
    // Nor at the next hand's snatch and bet phases while he only watches.
    m_logic->m_myState = CGameLogic::kStateSeated;
    m_logic->onGameMessage(0, 1212, std::string());
    pump();
    tutorial::DN_Ans_StartBet bet;
    bet.set_bankeruserid(kBot1);
    game(1214, bet);
    EXPECT_FALSE(m_layer->m_pClock->isVisible());
    EXPECT_FALSE(m_layer->m_pMutipleLayer->m_pMenuItemOne->isVisibleInTree());
}

// --- leaving

TEST_F(BullSceneTest, ExitBetweenHandsLeavesAtOnceAndDuringAHandAsksThenForces) {
    seatFour();
    tableInfo(1);
    m_layer->OnExitTable(nullptr);
    EXPECT_EQ(m_table.requests, (std::vector<std::string>{"reqLeaveTable(0)"}));
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagExitDialog), nullptr);
    EXPECT_TRUE(g_lobby.leavingGame);

    playToDeal();
    m_table.requests.clear();
    m_layer->OnExitTable(nullptr);
    auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(GameLayer::kTagExitDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(m_table.requests.empty());
    dialog->onClickMenuItem3(nullptr);
    EXPECT_EQ(m_table.requests, (std::vector<std::string>{"reqLeaveTable(1)"}));
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagExitDialog), nullptr);

    // The result that follows is not played (nothing queued, no colour layer): back to the hall.
    advance(1.0f);
    m_layer->onReadySave(MoveAction{MoveAction::kResult, result({{kOwnUserId, -100}}).SerializeAsString()});
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    EXPECT_FALSE(m_layer->m_pColorLayer->isVisible());
    EXPECT_EQ(currentScene(), SCENE_ID_HALL);
    m_layer = nullptr;  // the scene goes with the change
    advance(1.0f);
    EXPECT_EQ(screenAs<GameLayer>(), nullptr);
}

// --- changing table

TEST_F(BullSceneTest, AChangeDuringTheOwnHandIsRefusedAndOnePressSendsOneRequest) {
    seatFour();
    tableInfo(1);
    playToDeal();
    m_table.requests.clear();
    m_layer->onClickChangeTable(nullptr);
    EXPECT_EQ(plat->toasts(), (std::vector<std::string>{lang("QZ_CHANGETABLE_TIPS")}));
    EXPECT_TRUE(m_table.requests.empty());

    // Between hands the ready widget's change button sends the request once (through the scene).
    sendResult(result({{kOwnUserId, -100}, {kBot1, 100}}));
    advance(7.0f);
    ASSERT_TRUE(m_layer->m_allReady->m_pChangeTableItem->isVisible());
    m_layer->m_allReady->onChangeDeskClick(nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), 1);
    EXPECT_TRUE(m_layer->isChangingTable());
    EXPECT_NE(m_layer->loading(), nullptr);

    // While changing, results are dropped; the new table's information ends the change.
    sendResult(result({{kOwnUserId, -100}, {kBot1, 100}}));
    EXPECT_EQ(m_layer->queuedActions(), 0u);
    seatFour();
    tableInfo(1);
    EXPECT_FALSE(m_layer->isChangingTable());
    EXPECT_FALSE(m_layer->isPlayingResult());
    raise(GM_EVT_ENTER_TABLE);
    EXPECT_EQ(m_layer->loading(), nullptr);
}

TEST_F(BullSceneTest, AChangeStopsARunningResultAtItsNextStep) {
    seatFour();
    tableInfo(1);
    playToDeal();
    sendResult(result({{kOwnUserId, -100}, {kBot1, 100}, {kBot2, 200}}));
    advance(0.1f);
    m_logic->m_myState = CGameLogic::kStateSeated;  // a watcher may change at any time
    m_layer->onClickChangeTable(nullptr);
    EXPECT_TRUE(m_layer->isChangingTable());
    advance(3.0f);  // the winners' step would have paid bot 2
    EXPECT_EQ(chips(), 0);
    advance(4.0f);
    EXPECT_FALSE(m_layer->readyOpen());  // no ready phase either
}

TEST_F(BullSceneTest, TheSceneIsResetForTheNewTableBeforeItsInformation) {
    seatFour();
    tableInfo(1);
    QueryMyTask task;
    task.playCount = 5;
    task.playCounter = 2;
    raise(GM_EVT_QUERY_GAME_TASK, &task);
    TimeGiftBQuery query;
    query.total = 300;
    query.passed = 100;
    raise(GM_EVT_QUERY_TIME_GIFT, &query);
    frames(2);
    m_logic->onGameStart();
    pump();
    advance(1.0f);
    ASSERT_TRUE(m_layer->m_pLayerDuiJu->isVisible());
    ASSERT_EQ(m_layer->m_time->getString(), "03:20");
    ASSERT_TRUE(m_layer->m_pSpTimeClose->isVisible());

    m_logic->m_myState = CGameLogic::kStateSeated;  // a watcher may change at any time
    m_layer->onClickChangeTable(nullptr);
    pump();
    EXPECT_TRUE(m_layer->m_pLayerDuiJu->isVisible());  // the old table is not left yet
    // The player is at the new table: its task area and gift wait for the new table's own events.
    enter(player(kOwnUserId, 2, "me"));
    tutorial::DN_Ans_OnEnterGame info;  // comes with the player, handed over after the reset
    info.set_tablestatus(1);
    info.set_curspeak(0);
    info.set_bankeruserid(-1);
    m_logic->onGameMessage(0, 1210, info.SerializeAsString());
    pump();
    EXPECT_FALSE(m_layer->m_pLayerDuiJu->isVisible());
    EXPECT_EQ(m_layer->m_time->getString(), "");
    EXPECT_FALSE(m_layer->m_pSpTimeClose->isVisible());
    EXPECT_FALSE(m_layer->m_pMenuItemTimeOpen->isVisible());
    // The new table's information came after the reset: the change is over, the ready phase open.
    EXPECT_FALSE(m_layer->isChangingTable());
    EXPECT_TRUE(m_layer->readyOpen());
}

TEST_F(BullSceneTest, TheOldTablesReadyPhaseDoesNotOpenOnTheNewTable) {
    manager->user.gameinfo.coin = 50000;  // room 5 admits the move-up
    enum class Way { ChangeTable, MoveUp };
    for (Way way : {Way::ChangeTable, Way::MoveUp}) {
        SCOPED_TRACE(way == Way::ChangeTable ? "change of table" : "move-up");
        seatFour();
        tableInfo(1);
        playToDeal();
        sendResult(result({{kOwnUserId, -100}, {kBot1, 100}, {kBot2, 200}}));
        advance(2.6f);  // past the winners' step: the ready phase is 3 s away
        ASSERT_FALSE(m_layer->isPlayingResult());
        m_logic->m_myState = CGameLogic::kStateSeated;
        if (way == Way::ChangeTable)
            m_layer->onClickChangeTable(nullptr);
        else
            m_layer->cbClickNPContinueGame(nullptr);
        ASSERT_TRUE(m_layer->isChangingTable());
        // The new table is in the middle of its hand, bot 1 betting.
        seatFour();
        tableInfo(3, kBot1);
        ASSERT_FALSE(m_layer->readyOpen());
        advance(4.0f);
        EXPECT_FALSE(m_layer->readyOpen());
        EXPECT_EQ(m_layer->bankSeat(), 1);
        EXPECT_TRUE(m_layer->m_pSpriteWaitGame->isVisible());
    }
}

TEST_F(BullSceneTest, TheOldTablesReadyClockStopsAtTheChange) {
    // The old table waits for readies, its clock running; the player changes through the table menu
    // or moves up after a kick. The new table is in its hand: the old clock must neither send a ready
    // there nor hide the new table's change button.
    manager->user.gameinfo.coin = 50000;  // room 5 admits the move-up
    enum class Way { TableMenu, MoveUp };
    for (Way way : {Way::TableMenu, Way::MoveUp}) {
        SCOPED_TRACE(way == Way::TableMenu ? "table menu" : "move-up");
        seatFour();
        tableInfo(1);
        advance(2.0f);
        ASSERT_TRUE(m_layer->m_allReady->m_pReadyItem->isVisible());
        m_table.sent.clear();
        if (way == Way::TableMenu)
            m_layer->onClickChangeTable(nullptr);
        else
            m_layer->cbClickNPContinueGame(nullptr);
        ASSERT_TRUE(m_layer->isChangingTable());
        seatFour();
        tableInfo(3, kBot1);
        ASSERT_TRUE(m_layer->m_allReady->m_pChangeTableItem->isVisible());
        advance(static_cast<float>(GameLayer::kClockSeconds) + 1.0f);
        for (const auto& sent : m_table.sent) EXPECT_NE(sent.gameCmd, 1201);
        EXPECT_TRUE(m_layer->m_allReady->m_pChangeTableItem->isVisible());
    }
}

TEST_F(BullSceneTest, ALeaveAfterAChangeTheServerNeverMadeReachesTheHall) {
    seatFour();
    tableInfo(1);
    m_layer->onClickChangeTable(nullptr);  // refused or never answered: the player stays at the old table
    ASSERT_TRUE(m_layer->isChangingTable());
    advance(20.0f);
    m_layer->OnExitTable(nullptr);
    EXPECT_EQ(m_table.requests.back(), "reqLeaveTable(0)");
    EXPECT_FALSE(m_layer->isChangingTable());
    leave(kOwnUserId);  // the server removes the player from the old table
    pump();
    EXPECT_EQ(currentScene(), SCENE_ID_HALL);
    m_layer = nullptr;
}

TEST_F(BullSceneTest, AQueuedResultPlaysWithTheSeatsOfItsOwnHand) {
    seatFour();
    tableInfo(1);
    playToDeal();
    sendResult(result({{kOwnUserId, -200}, {kBot1, 100}, {kBot2, 100}}));
    queueResult(result({{kOwnUserId, 50}, {kBot1, -50}}));  // waits behind the first
    advance(2.55f);  // the first one's winners' step emptied the playing seats; the second started
    ASSERT_TRUE(m_layer->isPlayingResult());
    // The second result still finds the player's seat: the own win badge, then the banker pays.
    EXPECT_EQ(played(GameLayer::kSoundOwnWin), 1);
    EXPECT_TRUE(m_layer->m_win->isVisible());
    advance(1.9f + 1.05f);
    EXPECT_EQ(chips(), 4);
    EXPECT_TRUE(m_layer->m_allPlayer->getUserHead(0)->winner->isVisible());
}

TEST_F(BullSceneTest, ASpecialHandSentAtTheDealIsNotOfferedAgain) {
    seatFour();
    tableInfo(1);
    playToDeal({0x11, 0x21, 0x12, 0x22, 0x13});  // five small: points 9 in all
    advance(2.7f);  // the own hand opens 2.6 s after the deal
    const std::vector<int> sent = sentCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1205), 1);
    DN_myPoker* own = m_layer->m_allPoker->m_myPoker;
    EXPECT_FALSE(own->m_mliangpai->isVisibleInTree());
    EXPECT_FALSE(own->m_meiNiu->isVisibleInTree());
    EXPECT_FALSE(own->choiceEnabled());
    EXPECT_FALSE(own->m_calLayer->isVisibleInTree());

    // An ordinary hand is offered for the player's choice and sent by nothing but that choice.
    sendResult(result({{kOwnUserId, -100}, {kBot1, 100}}));
    advance(7.0f);
    m_table.sent.clear();
    playToDeal();
    advance(2.7f);
    EXPECT_TRUE(sentCommands().empty());
    EXPECT_TRUE(own->m_mliangpai->isVisibleInTree());
    EXPECT_TRUE(own->choiceEnabled());
}

// --- the daily mystery shop

TEST_F(BullSceneTest, TheMysteryShopIsCheckedOnceADayAfterTheWinnersStep) {
    struct Case {
        const char* name;
        int hands;       // the day's hands so far
        int savedDay;    // "secretshop" before the hand
        int kick;        // a pending removal's type
        int vipLevel;    // the player's VIP level
        int storedDay;   // "secretshop" after the winners' step
    } cases[] = {
        // The configuration offers the shop after 3 hands to a player without VIP, after 4 to a VIP
        // of any level.
        {"passes", 3, 0, 0, 0, 20000},
        {"already today", 3, 20000, 0, 0, 20000},
        {"another hand count", 2, 0, 0, 0, 0},
        {"a kick pending", 3, 0, 4, 0, 0},
        {"no VIP, the VIP entry's count", 4, 0, 0, 0, 0},
        {"VIP level 1, the entry without VIP", 3, 0, 0, 1, 0},
        {"VIP level 1", 4, 0, 0, 1, 20000},
        {"VIP level 7", 4, 0, 0, 7, 20000},
    };
    GameInfoSave* save = GameInfoSave::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seatFour();
        tableInfo(1);
        playToDeal();
        save->setIntegerForKey("play_game_time", 20000);
        save->setIntegerForKey("game_num", c.hands);
        save->setIntegerForKey("secretshop", c.savedDay);
        g_lobby.setKicked(KickedMsg{c.kick, std::string()});
        manager->user.gameinfo.vipLv = c.vipLevel;
        sendResult(result({{kOwnUserId, -100}, {kBot1, 100}}));
        advance(2.4f);
        EXPECT_EQ(save->getIntegerForKey("secretshop", -1), c.savedDay);  // not before the step
        advance(0.2f);
        EXPECT_EQ(save->getIntegerForKey("secretshop", -1), c.storedDay);
        g_lobby.setKicked(KickedMsg{0, std::string()});
        advance(4.0f);
    }
}

// --- removal from the table

TEST_F(BullSceneTest, KickTypeFourOffersTheRoomWhoseBoundsAdmitTheCoins) {
    manager->user.gameinfo.coin = 50000;
    seatFour();
    tableInfo(1);
    g_lobby.setKicked(KickedMsg{4, "rich"});
    leave(kOwnUserId);
    pump();
    frames(1);
    auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(GameLayer::kTagKickDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewType(), 19);
    EXPECT_EQ(g_lobby.getKicked().type, 0);
    dialog->onClickMenuItem3(nullptr);
    EXPECT_EQ(m_table.requests, (std::vector<std::string>{"reqChangeTable"}));
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", -1), 5);
    EXPECT_TRUE(m_layer->isChangingTable());
    EXPECT_EQ(currentScene(), SCENE_ID_BULLFIGHT);
}

TEST_F(BullSceneTest, KickTypeThreeClosedAndTheKickDialogOnTheBackKeyReturnToTheHall) {
    seatFour();
    tableInfo(1);
    for (bool byBackKey : {false, true}) {
        if (byBackKey) {
            showScene(SCENE_ID_BULLFIGHT);
            advance(1.0f);
            m_layer = screenAs<GameLayer>();
            ASSERT_NE(m_layer, nullptr);
            seatFour();
        }
        g_lobby.setKicked(KickedMsg{3, ""});
        m_layer->onReadySave(MoveAction{MoveAction::kRemoved, std::string()});
        frames(1);
        auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(GameLayer::kTagKickDialog));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getViewType(), 8);
        advance(1.0f);
        if (byBackKey) {
            BaseLayer::resetBackKeyForTest();
            pressBack();
        } else {
            dialog->onClickClose(nullptr);
        }
        EXPECT_EQ(currentScene(), SCENE_ID_HALL) << byBackKey;
    }
}

// --- the back key

TEST_F(BullSceneTest, TheBackKeyClosesTheMenuFirstThenLeaves) {
    seatFour();
    tableInfo(1);
    m_layer->onClickXiaLaMenu(nullptr);
    ASSERT_NE(dynamic_cast<XiaLaMenuLayer*>(m_layer->getChildByTag(GameLayer::kTagMenuOrChat)), nullptr);
    BaseLayer::resetBackKeyForTest();
    pressBack();
    frames(1);
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagMenuOrChat), nullptr);
    EXPECT_TRUE(m_table.requests.empty());
    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_EQ(m_table.requests, (std::vector<std::string>{"reqLeaveTable(0)"}));
}

// --- rewards

TEST_F(BullSceneTest, TheGiftCountsDownOnlyWhileAHandRunsAndIsClaimedOnlyThen) {
    seatFour();
    tableInfo(1);
    TimeGiftBQuery query;
    query.total = 300;
    query.passed = 100;
    raise(GM_EVT_QUERY_TIME_GIFT, &query);
    frames(2);
    EXPECT_EQ(m_layer->giftSeconds(), 200);
    advance(1.0f);
    EXPECT_FALSE(m_layer->m_time->isVisible());  // between hands
    EXPECT_EQ(m_layer->giftSeconds(), 200);

    m_logic->onGameStart();
    pump();
    advance(1.0f);
    EXPECT_TRUE(m_layer->m_time->isVisible());
    EXPECT_EQ(m_layer->m_time->getString(), "03:20");

    query.passed = 300;
    raise(GM_EVT_QUERY_TIME_GIFT, &query);
    frames(2);
    m_layer->SetGameState(GameLayer::kStateWaiting);
    m_layer->OnGiftOpen(nullptr);  // between hands: nothing
    m_layer->SetGameState(GameLayer::kStatePlaying);
    advance(1.0f);
    EXPECT_EQ(m_layer->m_time->getString(), lang("GAME_TIPS_GIFT"));
    EXPECT_TRUE(m_layer->m_pMenuItemTimeOpen->isVisible());
    EXPECT_TRUE(std::find(m_table.requests.begin(), m_table.requests.end(), "reqGetTimeGift") ==
                m_table.requests.end());
    m_layer->OnGiftOpen(nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqGetTimeGift"), 1);

    // Given with no next gift: the countdown goes for the rest of the stay.
    TimeGiftGiving given;
    given.givingCoin = 500;
    given.nextSeconds = 0;
    raise(GM_EVT_GET_TIME_GIFT, &given);
    frames(2);
    EXPECT_FALSE(m_layer->m_time->isVisible());
    EXPECT_FALSE(m_layer->m_pMenuItemTimeOpen->isVisible());
    advance(3.0f);
    EXPECT_FALSE(m_layer->m_time->isVisible());
}

TEST_F(BullSceneTest, APlayerRecordReachesTheOwnSeatOneSecondLater) {
    seatFour(5000);
    tableInfo(1);
    UserInfo user;
    user.gameinfo.coin = 7777;
    user.gameinfo.gameGold = 3;
    raise(GM_EVT_USER_GAME_INFO, &user);
    UserHeadItem* own = m_layer->m_allPlayer->getUserHead(0);
    ASSERT_NE(own, nullptr);
    advance(0.9f);
    EXPECT_EQ(dump().find("\"7777\""), std::string::npos);
    advance(0.2f);
    EXPECT_NE(dump().find("\"7777\""), std::string::npos);
}

// --- ticker

TEST_F(BullSceneTest, NoticesScrollOneAfterTheOtherAndTheTaskTextFollowsOnce) {
    seatFour();
    tableInfo(1);
    advance(5.0f);  // the packaged notices of entry, if any, have run
    while (m_layer->noticesWaiting() > 0) advance(1.0f);
    advance(5.0f);
    m_layer->onSetpaixingTask(1, 100, "task", "Make a bull-bull");
    NotifyStru notice;
    notice.type = 1;
    notice.msg = "first";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    notice.msg = "second";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    std::vector<std::string> shown;
    for (int i = 0; i < 14; ++i) {
        advance(1.0f);
        const std::string text = m_layer->tickerLabel()->getString();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "Make a bull-bull"}));
}

// --- chat

TEST_F(BullSceneTest, AnOwnThrownExpressionShowsTheCoinsAfterPaying) {
    seatFour(5000);
    tableInfo(1);
    m_logic->setSelfCoins(4321);
    MyExpChatMsg msg;
    msg.fromSeatid = 0;
    msg.toSeatid = 2;
    msg.msg = "1";
    msg.payCoin = 100;
    m_layer->onShowExpress(0, msg);
    EXPECT_NE(dump().find("\"4321\""), std::string::npos);
}

// --- the sink between scenes

TEST_F(BullSceneTest, AnotherTablesSceneKeepsTheSinkWhenThisOneGoes) {
    tablewidgettest::BareTableScene* other = tablewidgettest::BareTableScene::create();
    m_logic->m_pGameInter = other;  // a newer table scene took the sink
    showScene(SCENE_ID_HALL);
    advance(1.0f);
    EXPECT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(other));
    m_logic->releaseGameInter(other);
}

}  // namespace
