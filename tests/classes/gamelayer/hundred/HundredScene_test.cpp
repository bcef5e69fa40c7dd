// The hundred-player table scene (scene 101) opened through the scene registry, fed the table's
// messages through the real game logic: entry and exit, the betting round (tap and drag bets with
// their limits, answers, totals, joining late, the deal), the result on its timeline, the banker
// queue, leaving, the back key, the pushed dialog and the hall events the scene handles itself.
#include "tests/classes/gamelayer/hundred/HundredSceneTest.h"

#include <functional>
#include <utility>

namespace {

using namespace hundredscenetest;

// ---- entry and exit ----

TEST_F(HundredSceneTest, EntryReportsTheTableShowsTheChipsAndExitLetsTheSinkGo) {
    // SetUp has already opened the scene, and the logic now holds it as the receiver of the
    // table's messages. The exit further down must clear this pointer, or later messages would
    // still go to a scene that has been left.
    EXPECT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(m_hd));
    EXPECT_TRUE(pumpScheduled());
    // Chips of a room without its own entry: 5000, 10000 and 50000, the first selected.
    EXPECT_EQ(text("m_pBlueChip"), "5000");
    // wan() writes a count of ten thousands with the language's unit, so wan(1) stands for 10000
    // and wan(5) for 50000. The 5000 chip is below one unit and is shown as a plain number.
    EXPECT_EQ(text("m_pOrangeChip"), wan(1));
    EXPECT_EQ(text("m_pRedChip"), wan(5));
    // The chip index counts from 1, while the list of paddles and the drag helper count from 0.
    EXPECT_EQ(m_hd->chipIndex(), 1);
    auto* blue = dynamic_cast<engine::MenuItem*>(node("m_P_Btn_BlueChip"));
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(blue->isSelected());
    ASSERT_EQ(m_hd->paddles().size(), 3u);
    for (Paddle* p : m_hd->paddles()) EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(text("m_LabelSceneName"), lang("STR_LABEL_SCENENAME").empty() ? "" : text("m_LabelSceneName"));
    EXPECT_NE(text("m_LabelSceneName").find("Hundred room"), std::string::npos);
    EXPECT_TRUE(shown("m_pMenuItemUp"));
    EXPECT_FALSE(shown("m_pMenuItemDown"));

    // Leaving the scene reports it and the next scene is the sink.
    showScene(SCENE_ID_HALL);
    // SetUp emptied the recorded platform actions after the entry, so the one exit report found
    // here comes from this change of scene.
    EXPECT_EQ(plat->sentFor(PLAT_ACTION_HD_EXIT).size(), 1u);
    EXPECT_EQ(m_logic->m_pGameInter, nullptr);
}

// ---- the betting round ----

TEST_F(HundredSceneTest, ARoundStartRequestsTheQueueAndTheWindowOpensBetting) {
    // Command 1221 brings the banker, the player's coins and the table bound, and the scene reacts
    // by sending 1228, its request for the banker queue. Betting stays shut until the separate,
    // empty command 1222 arrives.
    send(1221, roundStart(kBanker, 100000));
    EXPECT_EQ(sentCommands(), std::vector<int>{1228});
    EXPECT_FALSE(m_hd->isBetOpen());
    EXPECT_TRUE(shown("m_userHeadItemBank"));
    EXPECT_EQ(m_hd->betUpper(), 1000000);
    sendEmpty(1222);
    EXPECT_TRUE(m_hd->isBetOpen());
    for (Paddle* p : m_hd->paddles()) EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(shown("m_pClock"));
    EXPECT_EQ(text("m_pLabelTimeName"), lang("HD_STR_BETSTART"));
    // The clock closes the window after 12 s.
    advance(12.5f);
    EXPECT_FALSE(m_hd->isBetOpen());
    for (Paddle* p : m_hd->paddles()) EXPECT_FALSE(p->isVisible());
}

TEST_F(HundredSceneTest, TheBankerHeadShowsNoWinnerBadgeBeforeAnyResult) {
    openWindow(100000);
    auto* head = dynamic_cast<UserHeadBase*>(node("m_userHeadItemBank"));
    ASSERT_NE(head, nullptr);
    // The badge check below uses isVisibleInTree, which is also false when a parent is hidden. The
    // head must therefore be in view first, or the test would pass without saying anything about
    // the badge.
    ASSERT_TRUE(head->isVisibleInTree());
    EXPECT_FALSE(head->winner->isVisibleInTree());
}

TEST_F(HundredSceneTest, TapAndDragBetsAreSentAndOnlyTheAnswersChangeTheNumbers) {
    openWindow(100000);
    ASSERT_TRUE(tap("m_pMenuItemTian"));
    drag(1, kDi);  // the 10000 chip onto di
    EXPECT_EQ(sentBets(), (std::vector<std::pair<int, int>>{{1, 5000}, {2, 10000}}));
    // Dragging selects the chip dragged.
    EXPECT_EQ(m_hd->chipIndex(), 2);
    // Both bets have been sent by now, yet stake and totals are still 0: the scene does not count
    // a bet before the server's answer. The two answers then take 15000 from 100000 and leave
    // 85000.
    EXPECT_EQ(m_hd->myRoundBet(), 0);
    EXPECT_EQ(m_hd->allCoin(0), 0);

    // Messages number the areas from 1, while yaCoin, allCoin and pileChips number them from 0.
    // The answer for area 1 therefore shows up under index 0.
    answerOnly(1, 5000);
    answerOnly(2, 10000);
    EXPECT_EQ(m_hd->myRoundBet(), 15000);
    EXPECT_EQ(m_hd->selfCoins(), 85000);
    EXPECT_EQ(text("m_pYaCoin_Tian"), "5000");
    EXPECT_EQ(text("m_pAllCoin_Di"), wan(1));
    advance(1.0f);
    EXPECT_EQ(pileChips(0), 1u);
    EXPECT_EQ(pileChips(1), 1u);

    // Others' bets: only growth adds chips, and a smaller total does not lower the scene's.
    tutorial::Ans_TotalBet totals;
    for (int v : {55000, 0, 0, 0}) totals.add_totalbetlist(v);
    send(1224, totals);
    EXPECT_EQ(m_hd->allCoin(0), 55000);
    EXPECT_EQ(pileChips(0), 2u);  // 50000 more: one chip
    // This list is lower for tian (100 against 55000) and holds 0 for di, where 10000 is already
    // counted. Neither value may replace the larger one, and no chip may be added or taken away.
    totals.set_totalbetlist(0, 100);
    send(1224, totals);
    EXPECT_EQ(m_hd->allCoin(0), 55000);
    EXPECT_EQ(m_hd->allCoin(1), 10000);
    EXPECT_EQ(pileChips(0), 2u);
    // The table's total is the sum over the areas, 55000 + 10000, so the lower list has not
    // changed it either.
    EXPECT_NE(text("m_pDanzhu").find("65000"), std::string::npos);
}

// A sent bet waits for an answer with the same area and amount, and that answer uses it up. With
// bets on tian and di, the answers di, tian, di count 5000 + 5000; the third finds nothing waiting
// and is ignored. Answers may come in another order than the bets.
TEST_F(HundredSceneTest, EachAnswerCountsOnceForTheBetItAnswers) {
    // Bets tapped on tian (1) and di (2) with the 5000 chip, then the server's answers (area, bet).
    struct Case {
        const char* name;
        std::vector<int> taps;
        std::vector<std::pair<int, int>> answers;
        int stake;       // the player's stake for the round
        int tian, di;    // the own stake shown per area
    };
    const Case cases[] = {
        {"an answer repeated", {1}, {{1, 5000}, {1, 5000}}, 5000, 5000, 0},
        {"two bets, two answers", {1, 1}, {{1, 5000}, {1, 5000}}, 10000, 10000, 0},
        {"two bets, three answers", {1, 2}, {{2, 5000}, {1, 5000}, {2, 5000}}, 10000, 5000, 5000},
        {"an answer for no bet", {}, {{1, 5000}}, 0, 0, 0},
        {"another area or amount", {1}, {{2, 5000}, {1, 10000}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round start inside openWindow sets the coins back to 100000, so each case can expect
        // 100000 less its own stake.
        openWindow(100000);
        for (int area : c.taps) ASSERT_TRUE(tap(area == 1 ? "m_pMenuItemTian" : "m_pMenuItemDi"));
        for (const auto& a : c.answers) answerOnly(a.first, a.second);
        EXPECT_EQ(m_hd->myRoundBet(), c.stake);
        EXPECT_EQ(m_hd->selfCoins(), 100000 - c.stake);
        EXPECT_EQ(m_hd->yaCoin(0), c.tian);
        EXPECT_EQ(m_hd->yaCoin(1), c.di);
        // An ignored answer must not draw a chip either, so the pile is compared with the stake
        // that was counted.
        EXPECT_EQ(pileChips(0) > 0, c.tian > 0);
        m_hd->onGameEndAnim1();  // the round's end clears the stake
    }
    // A bet left unanswered in one window is not answered in the next.
    openWindow(100000);
    ASSERT_TRUE(tap("m_pMenuItemTian"));
    openWindow(100000);
    answerOnly(1, 5000);
    EXPECT_EQ(m_hd->myRoundBet(), 0);
    EXPECT_EQ(m_hd->yaCoin(0), 0);
}

// The amounts sit around the limits. 19999 is one short of four chips of 5000; a quarter of 100000
// is 25000, below the 50000 chip. After a bet of 5000 another 5000 makes 10000, above a quarter of
// 30000, which is 7500. The same 50000 chip passes when it is dragged as the first bet, because a
// drag tests the quarter only from the second bet on.
TEST_F(HundredSceneTest, BetsAreRefusedByTheirRulesWithTheirMessages) {
    struct Case {
        const char* what;
        int coins;
        int roundBet;  // answered before the try
        int chipButton;  // 1-3, tapped
        bool dragInstead;
        std::string message;  // toast or flyer text ("" none)
        bool sent;
    } cases[] = {
        {"tap as first bet, coins below four small chips", 19999, 0, 3, false,
         "STR_HDBETMIN", false},
        {"tap as first bet, the chip above a quarter", 100000, 0, 3, false, "STR_HDLIM", false},
        {"tap past a quarter after a bet", 30000, 5000, 1, false, "HD_STR_OVERUP", false},
        {"drag as first bet skips the quarter", 100000, 0, 3, true, "", true},
        {"drag past a quarter after a bet", 30000, 5000, 1, true, "HD_STR_OVERUP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_table.sent.clear();
        plat->actions.clear();
        plat->calls.clear();
        openWindow(c.coins);
        // betAnswer takes its own bet out of the record of what was sent, so sentBets() below
        // tells only about the try itself.
        if (c.roundBet > 0) betAnswer(1, c.roundBet);
        // The empty first entry lets the button numbers 1 to 3 be used as indexes. The drag helper
        // counts from 0, hence the minus one in the drag.
        const char* chip[] = {"", "m_P_Btn_BlueChip", "m_P_Btn_OrangeChip", "m_P_Btn_RedChip"};
        if (c.dragInstead) {
            drag(c.chipButton - 1, kXuan);
        } else {
            ASSERT_TRUE(tap(chip[c.chipButton]));
            ASSERT_TRUE(tap("m_pMenuItemXuan"));
        }
        EXPECT_EQ(!sentBets().empty(), c.sent);
        const std::vector<std::string> toasts = plat->toasts();
        if (std::string(c.message) == "STR_HDBETMIN") {
            ASSERT_EQ(toasts.size(), 1u);
            // The toast names the smallest amount of coins for a first bet, four chips of 5000,
            // which is two ten thousands.
            EXPECT_NE(toasts[0].find(wan(2)), std::string::npos) << toasts[0];
            // Then the more-coins offer: too few diamonds to exchange, and this room has no goods
            // of its own (id -1), so nothing is bought.
            EXPECT_TRUE(plat->nonActions().empty());
        } else if (std::string(c.message) == "STR_HDLIM") {
            ASSERT_EQ(toasts.size(), 1u);
            // The text contains 50000, the value of the chip that was tried.
            EXPECT_NE(toasts[0].find(wan(5)), std::string::npos) << toasts[0];
        } else if (!c.message.empty() && !c.dragInstead) {
            // The tap's refusals fly up as the bet tip.
            EXPECT_TRUE(toasts.empty());
            EXPECT_TRUE(shown("m_pBetTipsLayer"));
        } else if (!c.message.empty()) {
            // A drag that breaks the same rule reports it as a platform toast, not as the flyer a
            // tap gets.
            EXPECT_EQ(toasts, std::vector<std::string>{lang(c.message.c_str())});
        }
        advance(20);  // window over, tip gone
        m_hd->onGameEndAnim1();
    }
}

TEST_F(HundredSceneTest, TheTableBoundAndAShutWindowStopATapBet) {
    // The bound is lowered to 12000 so that two small bets pass it. The 1000000 coins keep the
    // quarter rule, here 250000, from refusing first.
    send(1221, roundStart(kBanker, 1000000, 12000));
    ASSERT_TRUE(tap("m_pMenuItemTian"));  // before the window
    sendEmpty(1222);
    betAnswer(2, 10000);
    ASSERT_TRUE(tap("m_pMenuItemTian"));  // 10000 + 5000 above 12000
    // Both taps were refused, the first by the shut window and the second by the bound. The bet of
    // 10000 is missing from the list because betAnswer removes it from the record.
    EXPECT_TRUE(sentBets().empty());
    EXPECT_TRUE(plat->toasts().empty());
    EXPECT_TRUE(shown("m_pBetTipsLayer"));
    // A drop beside every area says so; a drop back on the chip buttons says nothing.
    drag(0, engine::Point(100, 300));
    drag(0, engine::Point(380, 40));
    // Two drops were made, but just one toast is expected: the drop back on the chip buttons
    // counts as a change of mind, not as a bet beside the areas.
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("HD_XIAZHU_OUTFRIELD")});
    EXPECT_TRUE(sentBets().empty());
}

TEST_F(HundredSceneTest, JoiningDuringBettingDrawsEachPileOnceAndWaitsForTheNextWindow) {
    // The message for joining carries a whole round start together with the table's status and the
    // bets made so far, so the scene can be built up from this one message.
    tutorial::Ans_OnEnterHundredBullFight enter;
    *enter.mutable_anshundredbullfightstart() = roundStart(kBanker, 100000);
    enter.set_tablestatus(3);
    for (int v : {100000, 0, 200000, 0}) enter.add_totalbetlist(v);
    for (int v : {5000, 0, 0, 0}) enter.add_mybetlist(v);
    send(1220, enter);
    EXPECT_EQ(pileChips(0), 2u);  // 100000: two 50000 chips, drawn once
    EXPECT_EQ(pileChips(1), 0u);
    EXPECT_EQ(pileChips(2), 4u);
    EXPECT_EQ(m_hd->allCoin(0), 100000);
    EXPECT_EQ(m_hd->yaCoin(0), 5000);
    // The player's own 5000 is already part of tian's 100000. It sets the stake but is not added
    // to the table's total, which stays 100000 + 200000 = 300000.
    EXPECT_EQ(m_hd->myRoundBet(), 5000);
    EXPECT_NE(text("m_pDanzhu").find("300000"), std::string::npos);
    // Joining while others bet does not open the window for this player. Only a later command 1222
    // does, so the tap below sends nothing.
    EXPECT_FALSE(m_hd->isBetOpen());
    ASSERT_TRUE(tap("m_pMenuItemTian"));
    EXPECT_TRUE(sentBets().empty());
}

TEST_F(HundredSceneTest, JoiningDuringBettingReadsTheFourAreasOfListsOfAnyLength) {
    // A missing area reads 0; values past the fourth area belong to no area and count nowhere.
    const struct {
        const char* what;
        std::vector<int> totals;
        std::vector<int> mine;
        int myRoundBet;
        const char* tableTotal;
    } cases[] = {
        {"short lists", {100000}, {5000}, 5000, "100000"},
        {"empty lists", {}, {}, 0, "0"},
        {"long lists", {100000, 0, 200000, 0, 900000}, {5000, 0, 0, 0, 7000}, 5000, "300000"},
        {"only the extra value", {0, 0, 0, 0, 900000}, {0, 0, 0, 0, 7000}, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing of the case before: an idle table ends its round, a betting window clears the areas.
        tutorial::Ans_OnEnterHundredBullFight idle;
        *idle.mutable_anshundredbullfightstart() = roundStart(kBanker, 100000);
        idle.set_tablestatus(1);
        send(1220, idle);
        sendEmpty(1222);
        tutorial::Ans_OnEnterHundredBullFight enter;
        *enter.mutable_anshundredbullfightstart() = roundStart(kBanker, 100000);
        enter.set_tablestatus(3);
        for (int v : c.totals) enter.add_totalbetlist(v);
        for (int v : c.mine) enter.add_mybetlist(v);
        send(1220, enter);
        // In the long lists the fifth values must not leak in: the stake stays 5000 instead of
        // 12000 and the table's total 300000 instead of 1200000.
        EXPECT_EQ(m_hd->myRoundBet(), c.myRoundBet);
        int ownShown = 0;
        // Adding up the four areas checks that the stake and the numbers per area agree, so a
        // value cannot be counted in one and missed in the other.
        for (int area = 0; area < 4; ++area) ownShown += m_hd->yaCoin(area);
        EXPECT_EQ(ownShown, c.myRoundBet);
        EXPECT_NE(text("m_pDanzhu").find(c.tableTotal), std::string::npos) << text("m_pDanzhu");
    }
}

// Status 4 joins after the deal, with the hands inside the message itself. No time is advanced
// before the cards are counted, so five dealt cards per hand prove that they were placed and did
// not fly in.
TEST_F(HundredSceneTest, JoiningLatePlacesTheHandsAtOnceAndTheNextDealIsPlacedToo) {
    tutorial::Ans_OnEnterHundredBullFight enter;
    *enter.mutable_anshundredbullfightstart() = roundStart(kBanker, 100000);
    enter.set_tablestatus(4);
    *enter.mutable_pockerarr() = fiveHands().pockerarr();
    send(1220, enter);
    EXPECT_TRUE(shown("m_pSpriteWaitGame"));
    // The flag is down after the late join, which means the next deal is placed at once as well.
    EXPECT_FALSE(m_hd->isDealAnimated());
    auto* all = dynamic_cast<HD_AllPoker*>(node("m_pAllPoker"));
    ASSERT_NE(all, nullptr);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(all->getPokerItem(k)->dealtCount(), 5) << k;
}

TEST_F(HundredSceneTest, ADealWithAShortHandDealsItsFifthFaceDownAndTheNextIsPlacedUntilAResult) {
    openWindow(100000);
    tutorial::Ans_HBFDealPocker deal = fiveHands();
    // Entry 2 is di's hand, as entry 0 is the banker's. It is left with four cards, yet the scene
    // still deals five places for it.
    deal.mutable_pockerarr(2)->mutable_pockerarr()->RemoveLast();
    send(1225, deal);
    EXPECT_FALSE(m_hd->isBetOpen());
    // It is the short hand that turns the flight off, not the deal as such: after the full deal at
    // the end of this test the flag is still true.
    EXPECT_FALSE(m_hd->isDealAnimated());
    EXPECT_EQ(text("m_pLabelTimeName"), lang("HD_STR_SENDPOKER"));
    advance(4.0f);
    auto* all = dynamic_cast<HD_AllPoker*>(node("m_pAllPoker"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getPokerItem(2)->dealtCount(), 5);
    // A result makes the next round's deal fly in again.
    m_logic->onGameMessage(0, 1226, result({0, 0, 0, 0}, 100000).SerializeAsString());
    pump();
    ASSERT_TRUE(m_hd->isPlayingResult());
    EXPECT_TRUE(m_hd->isDealAnimated());
    // A result runs for 8 s. The wait goes past that, so the next round starts with no result
    // playing.
    advance(8.5f);
    openWindow(100000);
    send(1225, fiveHands());
    EXPECT_TRUE(m_hd->isDealAnimated());
}

// ---- the result ----

TEST_F(HundredSceneTest, AResultOpensTheHandsAShowsTheAreaWinsTheBoardAndTheThinkClock) {
    openWindow(100000);
    betAnswer(1, 5000);
    send(1225, fiveHands());
    // The last of the 25 cards starts 2.88 s into a deal, so every card is on its way before the
    // result comes.
    advance(4.0f);
    m_logic->onGameMessage(0, 1226, result({100, 0, -50, 0}, 95050).SerializeAsString());
    pump();
    EXPECT_TRUE(m_hd->isPlayingResult());
    // The waits add up from the start of the result to 4.05, 5.05 and 8.05 s, each just past the
    // moment it checks. Changing one of them moves all the checks after it.
    advance(4.05f);  // the fourth area opens at 4 s
    const std::string tian = text("m_pYaCoin_Tian");
    // An area's text is the multiplier's text, two spaces and the win. "  100" has five
    // characters, so cutting five from the end leaves the multiplier alone. An area that won
    // nothing still shows its 0.
    EXPECT_EQ(tian.substr(tian.size() - 5), "  100");
    EXPECT_EQ(tian.substr(0, tian.size() - 5), lang("HD_WIN_BEISHU1"));
    EXPECT_EQ(text("m_pYaCoin_Di").substr(text("m_pYaCoin_Di").size() - 3), "  0");
    EXPECT_EQ(text("m_pYaCoin_Xuan").substr(text("m_pYaCoin_Xuan").size() - 5), "  -50");
    EXPECT_FALSE(shown("m_pResultBroadLayer"));
    advance(1.0f);  // 5 s: the board with the own win
    EXPECT_TRUE(shown("m_pResultBroadLayer"));
    // The board shows the sum of the player's areas: 100 + 0 - 50 + 0 = 50.
    EXPECT_EQ(text("m_pSelfCoin").find("50") != std::string::npos, true) << text("m_pSelfCoin");
    // The coins agree with the message's 95050: 100000 less the bet of 5000, plus 50.
    EXPECT_EQ(m_hd->selfCoins(), 95050);
    advance(3.0f);  // 8 s: think clock, the result over
    EXPECT_EQ(text("m_pLabelTimeName"), lang("HD_STR_THINKTIME"));
    EXPECT_FALSE(m_hd->isPlayingResult());
    // The end of the result also clears the stake, so the next round's first bet is judged as a
    // first bet again.
    EXPECT_EQ(m_hd->myRoundBet(), 0);
}

TEST_F(HundredSceneTest, ResultsWaitInTurnAndABrokenOneIsDropped) {
    openWindow(100000);
    send(1225, fiveHands());
    // onReadySave puts an action straight into the queue, so all three are waiting before a frame
    // takes one. A frame takes at most one action, and none while a result plays. The first frame
    // drops the message that cannot be parsed, the second starts a result, and one stays behind.
    m_hd->onReadySave(MoveAction{MoveAction::kResult, "\x0a\x03garbage"});
    m_hd->onReadySave(MoveAction{MoveAction::kResult, result({0, 0, 0, 0}, 100000).SerializeAsString()});
    m_hd->onReadySave(MoveAction{MoveAction::kResult, result({0, 0, 0, 0}, 100000).SerializeAsString()});
    frames(1);  // the broken one goes
    EXPECT_FALSE(m_hd->isPlayingResult());
    frames(1);
    EXPECT_TRUE(m_hd->isPlayingResult());
    EXPECT_EQ(m_hd->queuedActions(), 1u);
    // At 7.9 s the first result is still playing and holds the queue back. The next 0.2 s pass the
    // 8 s mark, and the frame after that takes the last action.
    advance(7.9f);
    EXPECT_EQ(m_hd->queuedActions(), 1u);
    advance(0.2f);
    frames(1);
    EXPECT_EQ(m_hd->queuedActions(), 0u);
    EXPECT_TRUE(m_hd->isPlayingResult());
}

// The board is for those who had a stake in the round: players who bet, and the banker whether he
// wins or loses. The coins are for winners only, so a loser sees the board without them, and a
// player who did not bet sees neither.
TEST_F(HundredSceneTest, WhoSeesTheBoardAndTheCoins) {
    struct Case {
        const char* what;
        int banker;
        bool bet;
        int bankerWin;
        std::vector<int> ownWins;
        bool board;
        bool coins;
    } cases[] = {
        {"a player who did not bet", kBanker, false, 0, {0, 0, 0, 0}, false, false},
        {"a player who won", kBanker, true, -100, {100, 0, 0, 0}, true, true},
        {"a player who lost", kBanker, true, 100, {-100, 0, 0, 0}, true, false},
        {"the banker winning", kOwnUserId, false, 300, {}, true, true},
        {"the banker losing", kOwnUserId, false, -300, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(100000, c.banker);
        if (c.bet) betAnswer(1, 5000);
        send(1225, fiveHands());
        tutorial::Ans_HBFResult r;
        // When the player is the banker, the result holds a single entry under his own id with one
        // amount. A player's result instead has four amounts, one per area, beside the banker's
        // entry.
        if (c.banker == kOwnUserId) {
            tutorial::HBFResultInfo* own = r.add_retlists();
            own->set_userid(kOwnUserId);
            own->add_coinsarr(c.bankerWin);
            own->set_coins(100000 + c.bankerWin);
        } else {
            r = result(c.ownWins, 100000, c.bankerWin);
        }
        // The coins are counted as new children of the scene, so the number is taken just before
        // the result starts. At least 30 more of them 5 s later mean that the coins are flying.
        const size_t before = m_hd->getChildrenCount();
        m_hd->onReadySave(MoveAction{MoveAction::kResult, r.SerializeAsString()});
        frames(1);
        advance(5.05f);
        EXPECT_EQ(shown("m_pResultBroadLayer"), c.board);
        EXPECT_EQ(m_hd->getChildrenCount() >= before + 30, c.coins);
        // 5.05 + 3.5 s is past the 8 s end of the result, and the think clock must follow even
        // where no board was shown.
        advance(3.5f);
        EXPECT_FALSE(m_hd->isPlayingResult());
        EXPECT_EQ(text("m_pLabelTimeName"), lang("HD_STR_THINKTIME"));
        // Coins still on screen would be counted in the next case's `before`, so they are given
        // time to go.
        advance(6);
    }
}

// ---- banker queue ----

TEST_F(HundredSceneTest, ApplyingNeedsMoreThanTheFloorElseTheOfferBuys) {
    // The floor itself is enough: 3000000 coins send the application, and one coin fewer leads to
    // the purchase offer.
    struct Case {
        int coins;
        bool sent;
    } cases[] = {{3000000, true}, {2999999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        m_table.sent.clear();
        plat->calls.clear();
        send(1221, roundStart(kBanker, c.coins));
        // The button only asks for the queue. The pop-up opens when the list arrives as command
        // 1228, and an empty list will do.
        ASSERT_TRUE(tap("m_pMenuItemUp"));
        tutorial::Ans_BankerList list;
        send(1228, list);
        engine::Node* popup = m_hd->getChildByTag(HD_GameLayer::kTagBankList);
        ASSERT_NE(popup, nullptr);
        // The pop-up's button has the same name as the scene's own, so it has to be searched for
        // inside the pop-up.
        ASSERT_TRUE(tap(engine::test::find(popup, "m_pMenuItemUp")));  // the pop-up's apply button
        // Type 1 asks to become banker and type 0 to leave the queue. A case ends in either a
        // request or a purchase, not in both.
        EXPECT_EQ(sentBankerRequests(), c.sent ? std::vector<int>{1} : std::vector<int>{});
        const std::vector<std::string> buys = plat->nonActions();
        ASSERT_EQ(buys.size(), c.sent ? 0u : 1u);
        if (!c.sent) {
            EXPECT_NE(buys[0].find("buy dialog 10 1"), std::string::npos) << buys[0];
        }
    }
}

class HundredWithoutBankerOfferTest : public HundredSceneTest {
protected:
    // The configuration's banker offers ("hdgames") without a record.
    std::string serverConfig() override {
        std::string text = HundredSceneTest::serverConfig();
        const size_t from = text.find("<hdgames>");
        const size_t to = text.find("</hdgames>");
        EXPECT_TRUE(from != std::string::npos && to != std::string::npos);
        // The opening tag has nine characters, so this removes just what stands between the tags.
        // The section remains but is empty, which is the state the test needs.
        if (from != std::string::npos && to != std::string::npos) text.erase(from + 9, to - from - 9);
        return text;
    }
};

// The coins are one short of the floor, as in the refused case above, but here there is no record
// to buy from. The tap must then end quietly, with neither an application nor a purchase.
TEST_F(HundredWithoutBankerOfferTest, ApplyingWithTooFewCoinsAndNoOfferBuysAndSendsNothing) {
    send(1221, roundStart(kBanker, 2999999));
    ASSERT_TRUE(tap("m_pMenuItemUp"));
    tutorial::Ans_BankerList list;
    send(1228, list);
    engine::Node* popup = m_hd->getChildByTag(HD_GameLayer::kTagBankList);
    ASSERT_NE(popup, nullptr);
    m_table.sent.clear();
    ASSERT_TRUE(tap(engine::test::find(popup, "m_pMenuItemUp")));
    EXPECT_TRUE(sentBankerRequests().empty());
    EXPECT_TRUE(plat->nonActions().empty());
}

// upBankType is what the player's next request would be: 1 to apply, 0 to leave. An answer counts
// only if its type equals that value, and then the value and the visible button switch. The answer
// 0 to an expected 1 brings just an error toast.
TEST_F(HundredSceneTest, BankerAnswersSwitchTheButtonsAndAMismatchChangesNothing) {
    send(1221, roundStart(kBanker, 5000000));
    tutorial::Ans_ApplyBanker answer;
    answer.set_type(0);  // the scene expects an application
    send(1227, answer);
    EXPECT_EQ(m_hd->upBankType(), 1);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("HD_STR_ERRORREQE")});
    answer.set_type(1);
    send(1227, answer);
    EXPECT_EQ(m_hd->upBankType(), 0);
    EXPECT_TRUE(shown("m_pMenuItemDown"));
    EXPECT_FALSE(shown("m_pMenuItemUp"));
    // Leaving the queue is sent with any coins.
    m_hd->setUserInfo(tablewidgettest::player(kOwnUserId, 0, "me", 10), 0);
    m_hd->bankClickBack(nullptr);
    EXPECT_EQ(sentBankerRequests(), std::vector<int>{0});
    // A list without the player puts him back to apply, with the left text.
    plat->actions.clear();
    tutorial::Ans_BankerList list;
    send(1228, list);
    EXPECT_EQ(m_hd->upBankType(), 1);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("HD_STR_LOADSUCC")});
    // Named banker at a round start, replaced at the next.
    plat->actions.clear();
    send(1221, roundStart(kOwnUserId, 5000000));
    EXPECT_TRUE(m_hd->isBanker());
    // The acting banker can neither apply nor leave the queue, so both buttons are hidden until
    // another banker is named.
    EXPECT_FALSE(shown("m_pMenuItemUp"));
    EXPECT_FALSE(shown("m_pMenuItemDown"));
    send(1221, roundStart(kBanker, 5000000));
    EXPECT_FALSE(m_hd->isBanker());
    EXPECT_TRUE(shown("m_pMenuItemUp"));
    // The toasts come in the order of the two round starts: first the player became banker, then
    // he was replaced.
    EXPECT_EQ(plat->toasts(), (std::vector<std::string>{lang("HD_STR_UPBANKED"), lang("HD_STR_LOADBANKED")}));
}

TEST_F(HundredSceneTest, TheBankerCannotBetByDragAndTheMenuUnderAPaddleStillWorks) {
    // The player is the banker here and holds plenty of coins, so a bet that is not sent was
    // refused for his role and not for lack of money.
    openWindow(5000000, kOwnUserId);
    for (Paddle* p : m_hd->paddles()) EXPECT_FALSE(p->isVisible());
    // The drag starts where the hidden paddle lies. A hidden paddle must not take the touch,
    // neither to place a bet here nor to block the button below it in the next step.
    drag(0, kTian);
    EXPECT_TRUE(sentBets().empty());
    // The chip button under the hidden paddle takes the touch.
    ASSERT_TRUE(tap("m_P_Btn_OrangeChip"));
    EXPECT_EQ(m_hd->chipIndex(), 2);
    ASSERT_TRUE(tap("m_pMenuItemTian"));
    EXPECT_TRUE(sentBets().empty());
}

// ---- leaving, back key, dialogs ----

TEST_F(HundredSceneTest, ExitAsksOnlyWhileTheRoundsBetCountsOrForTheBanker) {
    struct Case {
        const char* what;
        int banker;
        bool bet;
        bool dialog;
    } cases[] = {
        {"no bet", kBanker, false, false},
        {"a bet in the window", kBanker, true, true},
        {"the banker", kOwnUserId, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // g_lobby is shared and keeps its state between the cases, so the mark left by the case
        // before would make this one pass without leaving.
        g_lobby.leavingGame = false;
        m_table.requests.clear();
        openWindow(100000, c.banker);
        if (c.bet) betAnswer(1, 5000);
        ASSERT_TRUE(tap("m_pMenuItemReturn"));
        EXPECT_EQ(m_hd->getChildByTag(HD_GameLayer::kTagExitDialog) != nullptr, c.dialog);
        // Without a dialog the tap leaves at once; with one, nothing happens before the confirm
        // button is pressed.
        EXPECT_EQ(g_lobby.leavingGame, !c.dialog);
        if (c.dialog) {
            ASSERT_TRUE(tap("m_pMenuItem23"));  // confirm
            EXPECT_TRUE(g_lobby.leavingGame);
        }
        // However the player left, exactly one request goes out, so confirming must not send a
        // second one.
        EXPECT_EQ(m_table.requests, std::vector<std::string>{"reqLeaveTable(0)"});
        m_hd->onGameEndAnim1();
        // A dialog left over from this case would be found by its tag in the next one, where none
        // may be expected.
        m_hd->removeChildByTag(HD_GameLayer::kTagExitDialog, true);
    }
    // Once leaving, the next action ends the table.
    m_logic->onGameMessage(0, 1226, result({0, 0, 0, 0}, 100000).SerializeAsString());
    pump();
    advance(1.0f);
    // The lobby is still marked as leaving from the last case, so the result is not played out:
    // the hall is reached within a second, not after 8 s.
    EXPECT_EQ(currentScene(), SCENE_ID_HALL);
}

TEST_F(HundredSceneTest, TheBackKeyClosesTheMenuFirstThenLeaves) {
    ASSERT_TRUE(tap("m_pMenuItemXiaLa"));
    ASSERT_TRUE(tap("m_pMenuItemXiaLa"));  // twice: one menu
    int menus = 0;
    // The children are counted by hand because getChildByTag returns just one match and would hide
    // a second menu.
    for (engine::Node* child : m_hd->getChildren()) menus += child->getTag() == HD_GameLayer::kTagXiaLaMenu;
    EXPECT_EQ(menus, 1);
    pressBack();
    // The first press is used up by closing the menu and must not also start leaving.
    EXPECT_EQ(m_hd->getChildByTag(HD_GameLayer::kTagXiaLaMenu), nullptr);
    EXPECT_FALSE(g_lobby.leavingGame);
    advance(0.5f);
    pressBack();
    // With no bet made and another player as banker, the second press leaves without asking.
    EXPECT_TRUE(g_lobby.leavingGame);
    EXPECT_EQ(m_table.requests, std::vector<std::string>{"reqLeaveTable(0)"});
}

TEST_F(HundredSceneTest, PanelsWhoseLayoutCannotBeReadStayClosed) {
    send(1221, roundStart(kBanker, 100000));
    engine::FileUtils& files = engine::FileUtils::instance();
    // The search paths belong to a shared instance. They are put back before the checks, so the
    // tests that follow can load their layouts again.
    const std::vector<std::string> saved = files.searchPaths();
    files.setSearchPaths({m_dir + "/"});  // a folder without layouts
    // One count covers every panel tried below: each of them must fail to open without leaving a
    // child behind.
    const size_t before = m_hd->getChildrenCount();
    for (const char* button : {"m_pTrendItem", "m_pMenuItemHelp", "m_pMenuItemXiaLa", "m_pMenuItemUp"})
        EXPECT_TRUE(tap(button)) << button;
    tutorial::Ans_BankerList list;
    send(1228, list);  // the queue asked for by the button
    m_hd->onSetClick(nullptr);
    m_hd->onAlertDialog("exchanged");
    m_hd->onNotifyNewerGift();
    m_hd->onNotifyMysteryGift();
    m_hd->onPayOffer("desc", "order", 1);
    m_hd->setUserInfo(tablewidgettest::player(kOwnUserId, 0, "me", 10), 0);
    send(1221, roundStart(kOwnUserId, 5000000));  // the banker's exit asks first
    ASSERT_TRUE(tap("m_pMenuItemReturn"));
    PushMsg push;
    push.type = 2;
    raise(GM_EVT_PUSH_DIALOG, &push);
    files.setSearchPaths(saved);
    EXPECT_EQ(m_hd->getChildrenCount(), before);
    EXPECT_TRUE(m_table.requests.empty());  // no dialog, no leave
    // The trend button hides while the trend is open and returns when it closes. If it were hidden
    // for a panel that never opened, nothing would bring it back.
    EXPECT_TRUE(shown("m_pTrendItem"));
}

TEST_F(HundredSceneTest, APushedDialogOfType2LeavesWhenConfirmedOtherTypesOpenNothing) {
    PushMsg msg;
    msg.type = 1;
    msg.text = "ignored";
    const size_t before = m_hd->getChildrenCount();
    // Type 1 is passed directly to the scene and must add no child, even though it carries a text.
    m_hd->onPushDialogMsg(msg);
    EXPECT_EQ(m_hd->getChildrenCount(), before);
    // The server's push reaches the table as a hall event.
    msg.type = 2;
    msg.text = "The table closes";
    raise(GM_EVT_PUSH_DIALOG, &msg);
    CommonDialog* dialog = nullptr;
    // The dialog is looked up by its class, because the test has no tag for it.
    for (engine::Node* child : m_hd->getChildren())
        if (auto* d = dynamic_cast<CommonDialog*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewType(), 21);
    EXPECT_EQ(dialog->contentLabel()->getString(), "The table closes");
    ASSERT_TRUE(tap(dialog->itemOf(21, 2)));
    // The confirm button leads into the same way out as the return button: the lobby is marked and
    // one leave request is sent.
    EXPECT_TRUE(g_lobby.leavingGame);
    EXPECT_EQ(m_table.requests, std::vector<std::string>{"reqLeaveTable(0)"});
}

// ---- hall events ----

TEST_F(HundredSceneTest, TheSceneHandlesItsOwnHallEvents) {
    // The return code picks the text, so 3 reads KICKED_REASON_3. Code and text are kept together
    // in the lobby.
    NormalReturn kick;
    kick.retCode = 3;
    raise(GM_EVT_KICKED, &kick);
    EXPECT_EQ(g_lobby.getKicked().type, 3);
    EXPECT_EQ(g_lobby.getKicked().text, lang("KICKED_REASON_3"));

    // Two offers leave one pay dialog, holding the second order.
    PlatPersonalPay first{"order-1", "first", 1};
    PlatPersonalPay second{"order-2", "second", 2};
    // Offers come from the platform through fireEvent, not as hall events through raise.
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &first);
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &second);
    int dialogs = 0;
    PayDlgLayer* pay = nullptr;
    for (engine::Node* child : m_hd->getChildren())
        if (auto* d = dynamic_cast<PayDlgLayer*>(child)) {
            ++dialogs;
            pay = d;
        }
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->orders(), "order-2");

    NotifyStru notice;
    notice.type = 1;
    notice.msg = "hello";
    raise(GM_EVT_NOTIFY_MSG, &notice);
    notice.type = 2;
    raise(GM_EVT_NOTIFY_MSG, &notice);
    EXPECT_EQ(m_hd->queuedNotices() <= 1u, true);

    raise(GM_EVT_NET_CLOSED);
    // Only the last toast is compared, so any that the earlier events caused do not matter. The
    // number 108 is put into the language's error text.
    EXPECT_EQ(plat->toasts().back(), g_pLangUtil->getStr("STR_ERROR_CODE", "%d", 108));
}

// The relief that the pay dialog's close claims at this table ends here too, on its answer or on an
// error reply to its request (command 119), though the table does not run the base scene's handler.
TEST_F(HundredSceneTest, AReliefClaimedAtThisTableEndsOnItsAnswerOrItsRefusal) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"answer", [&] {
             DailyGiving giving;
             raise(GM_EVT_BANKRUPTCY_PROTECT, &giving);
         }},
        {"refusal", [&] {
             // The order matters: onError tells the manager which command failed, here 119, and
             // the event after it carries just the code -1, from which the claim could not be
             // recognised.
             manager->onError(0, 119, -1, "refused");
             raiseInt(GM_EVT_SERVER_ERROR, -1);
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        g_lobby.clearClaims();
        PlatPersonalPay offer{"order", "offer", 1};
        plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &offer);
        PayDlgLayer* pay = nullptr;
        for (engine::Node* child : m_hd->getChildren())
            if (auto* d = dynamic_cast<PayDlgLayer*>(child)) pay = d;
        ASSERT_NE(pay, nullptr);
        pay->onClickClose(nullptr);
        // Closing the pay dialog is what makes the claim. It must be seen in flight first,
        // otherwise the check after the ending would pass even if nothing had been claimed.
        ASSERT_TRUE(g_lobby.claimInFlight(Lobby::Claim::Relief));
        ending.second();
        EXPECT_FALSE(g_lobby.claimInFlight(Lobby::Claim::Relief));
    }
}

TEST_F(HundredSceneTest, TheOwnCoinsFollowABalanceChangeAsTheyFollowARecord) {
    // The record first, then a balance change alone (the cache is updated before either is raised).
    for (int id : {GM_EVT_USER_GAME_INFO, GM_EVT_USER_INFO_CHANGE}) {
        SCOPED_TRACE(id);
        // The coins rise by 1500 in each turn, so the second event has to show a new number and
        // cannot pass on the text left by the first.
        manager->user.gameinfo.coin += 1500;
        UserInfoChg change;
        change.chgCoin = 1500;
        change.coin = manager->user.gameinfo.coin;
        UserInfo user = manager->user;
        // The payload travels as an untyped pointer, so it must be of the type that belongs to the
        // event's id: the whole user for a record, the change for a balance change.
        raise(id, id == GM_EVT_USER_GAME_INFO ? static_cast<void*>(&user) : static_cast<void*>(&change));
        // The label follows one second after the event, so the wait goes just past that.
        engine::test::advance(1.1f);
        EXPECT_EQ(text("m_pLabelMyCoinCount"), std::to_string(manager->user.gameinfo.coin));
    }
}

TEST_F(HundredSceneTest, NoticesScrollOneAfterAnotherAndTheTaskTextOnce) {
    // All three notices arrive before any time passes, so two of them have to wait for their turn,
    // and the task's text lines up behind them.
    for (const char* text : {"one", "two", "three"}) {
        NotifyStru notice;
        notice.type = 3;
        notice.msg = text;
        raise(GM_EVT_NOTIFY_MSG, &notice);
    }
    m_hd->onSetpaixingTask(1, 100, "task", "the task");
    std::vector<std::string> shownTexts;
    for (int s = 0; s < 20; ++s) {
        advance(1.0f);
        const std::string now = m_hd->tickerLabel()->getString();
        // The ticker is read once a second, and a text is noted only when it differs from the last
        // one noted. A text that stays for several seconds is thus listed once, and the empty gaps
        // are skipped.
        if (!now.empty() && (shownTexts.empty() || shownTexts.back() != now)) shownTexts.push_back(now);
    }
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"one", "two", "three", "the task"}));
}

TEST_F(HundredSceneTest, AFinishedTaskWithoutAFareToastsAndShowsNoTickerText) {
    m_hd->onFinishPaixingTask(0, 100);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("STR_NOFARE")});
    // The wait gives a queued text time to appear, so an empty ticker means that none was queued.
    advance(3.0f);
    EXPECT_EQ(m_hd->tickerLabel()->getString(), "");
}

TEST_F(HundredSceneTest, MoreCoinsBuysTheRoomsGoodsOrOpensTheExchange) {
    // The room is changed after the scene has opened, so the goods must be looked up at the tap.
    // The fixture's own room has none and would buy nothing.
    m_table.info.sceneId = 1;  // the beginners' room, whose goods are 1
    ASSERT_TRUE(tap("m_pMenuItemMoreCoins"));
    const std::vector<std::string> buys = plat->nonActions();
    ASSERT_EQ(buys.size(), 1u);
    // rfind with position 0 matches at the very start only, so this tests how the text begins and
    // leaves the rest of it open.
    EXPECT_EQ(buys[0].rfind("buy dialog 1 1 ", 0), 0u) << buys[0];
    // With the diamonds of the first exchange offer the quick exchange opens instead.
    manager->user.gameinfo.gameGold = 10;
    ASSERT_TRUE(tap("m_pMenuItemMoreCoins"));
    EXPECT_NE(m_hd->getChildByTag(HD_GameLayer::kTagQuickExchange), nullptr);
    // The single purchase is the one from the first tap; opening the exchange bought nothing.
    EXPECT_EQ(plat->nonActions().size(), 1u);
}

// The fixture's plain configuration has no record for the recharge button. The tap is still taken
// by the button, but it must end without a purchase.
TEST_F(HundredSceneTest, RechargeWithoutItsPayRecordDoesNothing) {
    ASSERT_TRUE(tap("m_pMenuItemRecharge"));
    EXPECT_TRUE(plat->nonActions().empty());
}

}  // namespace
