// The hundred-player table scene's rules that a careless change would break unseen: the order of the
// tap bet's refusals, a drag onto each area, the hall events the scene handles itself (the player's
// record, an exchange, the switches, the delayed pay), the recharge with its pay record, the banker
// head's detail, touches on and beside the result board, joining an idle table and the trend
// button's hide and return.
#include "tests/classes/gamelayer/hundred/HundredSceneTest.h"

#include "Classes/GameLayer/hundred/HD_ResultBroad.h"
#include "Classes/GameLayer/hundred/HD_Trend.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Core/web/WebRecords.h"

namespace {

using namespace hundredscenetest;

// The configuration with a recharge record (pay id 5: three of goods 2).
class HundredRechargeTest : public HundredSceneTest {
protected:
    std::string serverConfig() override {
        std::string text = HundredSceneTest::serverConfig();
        const std::string end = "</paysences>";
        const size_t at = text.find(end);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.insert(at, "<paysence payid=\"5\" goodid=\"2\" goodcount=\"3\"/>");
        return text;
    }
};

std::string tipText(engine::Node* tips) {
    auto* label = tips ? dynamic_cast<engine::Label*>(tips->getChildByTag(HD_GameLayer::kTagTipLabel)) : nullptr;
    return label ? label->getString() : std::string();
}

// ---- bets ----

TEST_F(HundredSceneTest, ATapIsRefusedFirstByAShutWindowEvenForTheBankerThenForTheBanker) {
    const struct {
        const char* what;
        int banker;
        bool open;
        const char* tip;  // the refusal's flyer, null when the bet is sent
    } cases[] = {
        {"the banker, window shut", kOwnUserId, false, "HD_STR_NOTBETTIME"},
        {"the banker, window open", kOwnUserId, true, "HD_STR_BANKBET"},
        {"a player, window shut", kBanker, false, "HD_STR_NOTBETTIME"},
        {"a player, window open", kBanker, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_table.sent.clear();
        send(1221, roundStart(c.banker, 5000000));
        if (c.open) sendEmpty(1222);
        ASSERT_TRUE(tap("m_pMenuItemTian"));
        EXPECT_EQ(sentBets().empty(), c.tip != nullptr);
        EXPECT_EQ(tipText(node("m_pBetTipsLayer")), c.tip ? lang(c.tip) : std::string());
        advance(20);  // window over, tip gone
        m_hd->onGameEndAnim1();
    }
}

TEST_F(HundredSceneTest, ADragOntoEachOfTheFourAreasIsTakenAndOneBesideThemIsRefused) {
    openWindow(1000000);
    const char* lights[] = {"m_pLightTian", "m_pLightDi", "m_pLightXuan", "m_pLightHuang"};
    for (int area = 1; area <= 4; ++area) {
        engine::Node* light = node(lights[area - 1]);
        ASSERT_NE(light, nullptr) << area;
        m_table.sent.clear();
        drag(0, light->worldBoundingBox().center());
        EXPECT_EQ(sentBets(), (std::vector<std::pair<int, int>>{{area, 5000}})) << area;
    }
    // A fifth place, the spare pile's corner, is no area.
    m_table.sent.clear();
    plat->actions.clear();
    drag(0, engine::Point(1, 1));
    EXPECT_TRUE(sentBets().empty());
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("HD_XIAZHU_OUTFRIELD")});
    // An answer for a fifth area changes no area's numbers and draws no chip.
    betAnswer(5, 5000);
    for (int area = 0; area < 4; ++area) {
        EXPECT_EQ(m_hd->yaCoin(area), 0) << area;
        EXPECT_EQ(m_hd->allCoin(area), 0) << area;
    }
    for (int pile = 0; pile < 5; ++pile) EXPECT_EQ(pileChips(pile), 0u) << pile;
}

TEST_F(HundredSceneTest, OnlyAHandOfFiveCardsGetsItsAreasResultText) {
    openWindow(100000);
    betAnswer(1, 5000);
    tutorial::Ans_HBFDealPocker deal = fiveHands();
    deal.mutable_pockerarr(2)->mutable_pockerarr()->RemoveLast();  // di's hand: four cards
    send(1225, deal);
    advance(4.0f);
    send(1226, result({100, 0, -50, 0}, 95050));
    advance(4.05f);  // every hand has opened
    const std::string tian = text("m_pYaCoin_Tian");
    EXPECT_EQ(tian.substr(0, tian.size() - 5), lang("HD_WIN_BEISHU1"));
    EXPECT_EQ(text("m_pYaCoin_Di").find("  "), std::string::npos) << text("m_pYaCoin_Di");
    EXPECT_NE(text("m_pYaCoin_Xuan").find("  -50"), std::string::npos) << text("m_pYaCoin_Xuan");
}

// ---- hall events ----

TEST_F(HundredSceneTest, ThePlayersRecordAndAnExchangeShowTheCoinsOneSecondLater) {
    for (int id : {GM_EVT_USER_GAME_INFO, GM_EVT_EXCHANGE_COINS}) {
        SCOPED_TRACE(id);
        manager->user.gameinfo.coin = 7000 + id;
        manager->user.gameinfo.gameGold = 30;
        UserInfo user = manager->user;
        ExchangeCoins exchange;
        exchange.coins = 100000;
        exchange.exchangeNum = 10;
        if (id == GM_EVT_USER_GAME_INFO)
            raise(id, &user);
        else
            raise(id, &exchange);
        advance(0.9f);
        EXPECT_NE(text("m_pLabelMyCoinCount"), std::to_string(7000 + id));
        advance(0.2f);
        EXPECT_EQ(text("m_pLabelMyCoinCount"), std::to_string(7000 + id));
        EXPECT_EQ(text("m_pLabelMyDiamondCount"), "30");
    }
    // The exchange also says what it gave.
    auto* alert = dynamic_cast<CommonDialog*>(m_hd->getChildByTag(HD_GameLayer::kTagAlert));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->contentLabel()->getString(), g_pLangUtil->getStr("STR_EXCHANGECOINS", "%d%d", 100000, 10));
}

TEST_F(HundredSceneTest, TheSwitchesSetTheTextConfirmationOfPayments) {
    for (bool on : {true, false}) {
        Switch sw;
        sw.smsConfirm = on;
        raise(GM_EVT_SWITCH_INFO, &sw);
        EXPECT_EQ(g_lobby.smsConfirm, on);
    }
}

TEST_F(HundredRechargeTest, RechargeBuysItsPayRecordsGoodsAtOnceAndTheDelayedPayASecondLater) {
    ASSERT_TRUE(tap("m_pMenuItemRecharge"));
    ASSERT_EQ(plat->nonActions().size(), 1u);
    EXPECT_EQ(plat->nonActions()[0].rfind("buy dialog 3 2 ", 0), 0u) << plat->nonActions()[0];
    plat->calls.clear();
    raise(PLAT_EVT_CODE_115, const_cast<char*>("600"));
    advance(0.9f);
    EXPECT_TRUE(plat->nonActions().empty());
    advance(0.2f);
    ASSERT_EQ(plat->nonActions().size(), 1u);
    EXPECT_EQ(plat->nonActions()[0].rfind("buy dialog 3 2 ", 0), 0u) << plat->nonActions()[0];
}

// ---- the banker head, the result board, the trend ----

TEST_F(HundredSceneTest, TheBankersHeadOpensTheBankersDetail) {
    send(1221, roundStart(kBanker, 100000));
    auto* head = dynamic_cast<UserHeadBase*>(node("m_userHeadItemBank"));
    ASSERT_TRUE(head && head->isVisibleInTree() && head->m_pSpHeadIcon);
    EXPECT_FALSE(head->isEmpty());
    ASSERT_TRUE(tap(head->m_pSpHeadIcon.get()));
    auto* detail = dynamic_cast<UserDetailLayer*>(m_hd->getChildByTag(HD_GameLayer::kTagUserDetail));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_pLabNickname->getString(), "bank");
    EXPECT_FLOAT_EQ(detail->getScale(), 0.8f);
}

TEST_F(HundredSceneTest, ATouchOnTheResultBoardKeepsItAndOneBesideItHidesIt) {
    openWindow(100000);
    betAnswer(1, 5000);
    send(1225, fiveHands());
    advance(4.0f);
    send(1226, result({100, 0, 0, 0}, 100100));
    advance(5.1f);  // the board shows 5 s into the result
    auto* board = dynamic_cast<HD_ResultBroad*>(node("m_pResultBroadLayer"));
    ASSERT_TRUE(board && board->isVisibleInTree() && board->getSpriteBg());
    // Just inside the board's corner, clear of the area buttons under its middle.
    const engine::Rect bg = board->getSpriteBg()->worldBoundingBox();
    engine::test::tap(engine::Point(bg.minX() + 3, bg.minY() + 3));
    EXPECT_TRUE(board->isVisible());
    engine::test::tap(engine::Point(bg.minX() - 5, bg.minY() - 5));
    EXPECT_FALSE(board->isVisible());
}

TEST_F(HundredSceneTest, TheTrendButtonHidesWhileTheTrendIsOpenAndReturnsWhenItCloses) {
    send(1221, roundStart(kBanker, 100000));
    for (const char* how : {"button", "back key", "touch beside"}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(shown("m_pTrendItem"));
        ASSERT_TRUE(tap("m_pTrendItem"));
        auto* trend = dynamic_cast<HD_Trend*>(m_hd->getChildByTag(HD_GameLayer::kTagBankList));
        ASSERT_NE(trend, nullptr);
        EXPECT_FALSE(shown("m_pTrendItem"));
        const std::string way = how;
        if (way == "button") {
            trend->onCloseClick(nullptr);
        } else if (way == "back key") {
            BaseLayer::resetBackKeyForTest();
            pressBack();
        } else {
            engine::test::tap(engine::Point(2, 2));
        }
        frames(1);
        EXPECT_EQ(m_hd->getChildByTag(HD_GameLayer::kTagBankList), nullptr);
        EXPECT_TRUE(shown("m_pTrendItem"));
    }
}

// ---- joining ----

TEST_F(HundredSceneTest, JoiningAnIdleTableClearsWhatALastRoundLeftShown) {
    // What a round left on screen: the result board, the clock, the wait notice, a bet counted.
    openWindow(100000);
    betAnswer(1, 5000);
    node("m_pResultBroadLayer")->setVisible(true);
    node("m_pSpriteWaitGame")->setVisible(true);
    ASSERT_TRUE(shown("m_pClock"));
    tutorial::Ans_OnEnterHundredBullFight enter;
    *enter.mutable_anshundredbullfightstart() = roundStart(kBanker, 100000);
    enter.set_tablestatus(1);
    send(1220, enter);
    EXPECT_FALSE(shown("m_pResultBroadLayer"));
    EXPECT_FALSE(shown("m_pClock"));
    EXPECT_FALSE(shown("m_pLabelTimeName"));
    EXPECT_FALSE(shown("m_pSpriteWaitGame"));
    for (const char* light : {"m_pLightTian", "m_pLightDi", "m_pLightXuan", "m_pLightHuang"})
        EXPECT_FALSE(shown(light)) << light;
    EXPECT_EQ(m_hd->myRoundBet(), 0);
    EXPECT_FALSE(m_hd->isPlayingResult());
    EXPECT_EQ(text("m_pDanzhu").find("5000"), std::string::npos) << text("m_pDanzhu");
}

}  // namespace
