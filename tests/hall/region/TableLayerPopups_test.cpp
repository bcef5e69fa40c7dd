// The hall main screen after entry: the pop-up chain and its close callbacks, the kick notices, the
// resource check, the notice ticker, the menu buttons and the back key.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "Core/plat/PlatRecords.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/mail/MailLayer.h"
#include "tests/hall/region/HallScreenFixture.h"

namespace halltest {
namespace {

class TableLayerPopupsTest : public HallScreenTest {
protected:
    // Calls a callback the hall handed to a dialog, as the dialog does when it closes.
    static void callBack(const PluggedDialog& dialog, engine::MenuFn fn) {
        ASSERT_NE(dialog.request.target, nullptr);
        ASSERT_NE(fn, nullptr);
        (dialog.request.target->*fn)(dialog.node);
    }
    static std::vector<int> openedTags() {
        std::vector<int> tags;
        for (const PluggedDialog& dialog : opened()) tags.push_back(dialog.tag);
        return tags;
    }
};

TEST_F(TableLayerPopupsTest, TheGiftPopUpsOpenInTurnThroughTheirCloseCallbacks) {
    plugRecorded({HallDialogs::kTagNewerGive, HallDialogs::kTagSevenDays, HallDialogs::kTagActivity,
                  HallDialogs::kTagVip});
    g_lobby.hasNewerGive = true;
    hall().seven.disabled = false;
    hall().keepLogin.canGet = 1;
    hall().vip.canGet = 1;
    hall().vip.givingCoin = 500;
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);

    engine::test::advance(1.1f);
    ASSERT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagNewerGive});
    EXPECT_FALSE(g_lobby.hasNewerGive);
    EXPECT_EQ(opened()[0].request.values, (std::vector<int>{5, 3000}));
    EXPECT_EQ(opened()[0].node->getLocalZOrder(), TableLayer::kGiftZ);
    // While the newcomer gift is open the poll starts nothing else.
    engine::test::advance(3.0f);
    EXPECT_EQ(opened().size(), 1u);

    callBack(opened()[0], opened()[0].request.callBack1);
    engine::test::step(1.0f / 60);
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened()[1].tag, HallDialogs::kTagSevenDays);
    ASSERT_NE(opened()[1].request.record, nullptr);

    callBack(opened()[1], opened()[1].request.callBack1);
    engine::test::step(1.0f / 60);
    ASSERT_EQ(opened().size(), 3u);
    EXPECT_EQ(opened()[2].tag, HallDialogs::kTagActivity);
    EXPECT_EQ(opened()[2].node->getLocalZOrder(), TableLayer::kKeepLoginZ);

    // The consecutive-login panel's close leads to the VIP layer, which offers the VIP goods.
    callBack(opened()[2], opened()[2].request.callBack2);
    ASSERT_EQ(openedTags(), (std::vector<int>{HallDialogs::kTagNewerGive, HallDialogs::kTagSevenDays,
                                              HallDialogs::kTagActivity, HallDialogs::kTagVip}));
    EXPECT_EQ(opened()[3].request.values, std::vector<int>{1});
    EXPECT_EQ(reports(), std::vector<std::string>{"101"});

    // The seven-day gift taken, and the consecutive-login panel closed with its reward still there:
    // the poll, still running, does not open that panel a second time.
    hall().seven.disabled = true;
    opened()[2].node->removeFromParent(true);
    engine::test::advance(3.0f);
    const std::vector<int> tags = openedTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), HallDialogs::kTagActivity), 1);
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);
}

TEST_F(TableLayerPopupsTest, TheConsecutiveLoginPageOpensAfterTheSevenDayGiftWhicheverComesFirst) {
    // The hall with the seven-day gift open, the consecutive-login record not come yet.
    auto sevenDayGiftOpen = [this] {
        plugRecorded({HallDialogs::kTagSevenDays, HallDialogs::kTagActivity});
        hall().seven.disabled = false;
        hall().keepLogin = KeepLogin();
        TableLayer* hallScreen = openHall();
        opened().clear();
        engine::test::advance(1.1f);
        EXPECT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagSevenDays});
        return hallScreen;
    };
    auto recordComes = [this](int canGet) {
        hall().keepLogin.canGet = canGet;
        raise(GM_EVT_KEEP_LOGIN, &hall().keepLogin);
    };
    const std::vector<int> bothOpened{HallDialogs::kTagSevenDays, HallDialogs::kTagActivity};
    {
        SCOPED_TRACE("the record comes while the gift is open: the page waits for the gift's close");
        ASSERT_NE(sevenDayGiftOpen(), nullptr);
        recordComes(1);
        engine::test::advance(1.0f);
        ASSERT_EQ(opened().size(), 1u);
        callBack(opened()[0], opened()[0].request.callBack1);
        engine::test::step(1.0f / 60);
        EXPECT_EQ(openedTags(), bothOpened);
    }
    {
        SCOPED_TRACE("the gift is closed before the record comes: the record opens the page, once");
        TableLayer* hallScreen = sevenDayGiftOpen();
        ASSERT_NE(hallScreen, nullptr);
        callBack(opened()[0], opened()[0].request.callBack1);
        engine::test::advance(1.0f);
        ASSERT_EQ(opened().size(), 1u);
        // A record with nothing to take opens nothing.
        recordComes(0);
        engine::test::advance(1.0f);
        EXPECT_EQ(opened().size(), 1u);
        recordComes(1);
        engine::test::step(1.0f / 60);
        ASSERT_EQ(openedTags(), bothOpened);
        EXPECT_TRUE(hallScreen->isKeepLoginShown());
        opened()[1].node->removeFromParent(true);
        recordComes(1);
        engine::test::advance(2.0f);
        EXPECT_EQ(openedTags(), bothOpened);
    }
}

TEST_F(TableLayerPopupsTest, WithNothingToShowThePollRunsUntilTheVipGivingCanBeTaken) {
    plugRecorded({HallDialogs::kTagVip});
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(5.0f);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(hallScreen->isScheduled(ENGINE_TIMER(TableLayer::popupWindow)));
    // A VIP giving of no coins does not count.
    hall().vip.canGet = 1;
    engine::test::advance(2.0f);
    EXPECT_TRUE(opened().empty());
    hall().vip.givingCoin = 100;
    engine::test::advance(1.0f);
    EXPECT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagVip});
    EXPECT_FALSE(hallScreen->isScheduled(ENGINE_TIMER(TableLayer::popupWindow)));
}

TEST_F(TableLayerPopupsTest, KickNoticesByTypeAndTheRecordIsConsumed) {
    struct Case {
        int type;
        int coins;
        int reliefs;
        bool leavingGame;
        int viewType;          // of the notice (tag 4000); 0 for none
        int reliefDialogView;  // of the bankruptcy dialog (tag 1030); 0 for none
        std::vector<std::string> purchases;
        int lastRoom = 11;
    };
    const std::string shortNote = g_pLangUtil->getStr("KICKED_REASON_6");
    const Case cases[] = {
        // Type 1: the last room's type has a room for these coins (Novice: 1000..5000).
        {1, 3000, 0, false, 7, 0, {}},
        // ... none fits: the goods of the first room of the type.
        {1, 100, 0, false, 0, 0, {"buy dialog 2 1 4242 [" + shortNote + "][] personalized"}},
        // ... the first room has no goods (World war), or goods the channel does not sell (Athletics).
        {1, 100, 0, false, 0, 0, {}, 21},
        {1, 100, 0, false, 0, 0, {}, 41},
        // ... reliefs left and coins below the relief mark: the bankruptcy dialog instead.
        {1, 100, 2, false, 0, 5, {}},
        {2, 3000, 0, false, 6, 0, {}},
        {-103015, 3000, 0, false, 6, 0, {}},
        {3, 3000, 0, false, 8, 0, {}},
        {4, 3000, 0, false, 9, 0, {}},
        {7, 3000, 0, false, 0, 0, {}},
        // Left by the player's own choice: nothing.
        {2, 3000, 0, true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kick type " + std::to_string(c.type) + " coins " + std::to_string(c.coins) +
                     " last room " + std::to_string(c.lastRoom));
        KickedMsg kicked;
        kicked.type = c.type;
        g_lobby.setKicked(kicked);
        g_lobby.leavingGame = c.leavingGame;
        setCoins(c.coins);
        hall().relief.remain = c.reliefs;
        setLastRoom(c.lastRoom);
        plat->calls.clear();
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        engine::test::advance(0.6f);
        CommonDialog* notice = commonDialog(TableLayer::kTagKick);
        EXPECT_EQ(notice ? notice->getViewType() : 0, c.viewType);
        CommonDialog* relief = commonDialog(TableLayer::kTagBankrupt);
        EXPECT_EQ(relief ? relief->getViewType() : 0, c.reliefDialogView);
        EXPECT_EQ(purchases(), c.purchases);
        EXPECT_EQ(g_lobby.getKicked().type, 0);
    }
}

TEST_F(TableLayerPopupsTest, TheStartUpPagesWaitUntilTheKickNoticeIsClosed) {
    KickedMsg kicked;
    kicked.type = 2;
    g_lobby.setKicked(kicked);
    hall().keepLogin.canGet = 1;
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(3.0f);
    CommonDialog* notice = commonDialog(TableLayer::kTagKick);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr) << "a page over the notice";
    notice->onClickClose(nullptr);
    engine::test::advance(1.5f);
    EXPECT_NE(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);
}

TEST_F(TableLayerPopupsTest, KickTypeFourNamesTheRoomThatFitsAndItsButtonStartsIt) {
    KickedMsg kicked;
    kicked.type = 4;
    g_lobby.setKicked(kicked);
    setCoins(7000);
    setLastRoom(41);
    openHall();
    engine::test::advance(0.6f);
    CommonDialog* notice = commonDialog(TableLayer::kTagKick);
    ASSERT_NE(notice, nullptr);
    // Walked from the last region: Expert (5000..) is the first of type 1 that fits.
    EXPECT_EQ(notice->contentLabel()->getString(),
              g_pLangUtil->getStr("KICKED_REASON_4", "%d%s", 7000, "Expert"));
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", 0), 12);
    hall().calls.clear();
    notice->onClickMenuItem2(nullptr);
    EXPECT_EQ(starts(), std::vector<std::string>{"startGame 12"});
}

TEST_F(TableLayerPopupsTest, KickTypeFourWithNoRoomForTheCoinsSaysSoAndOffersTheReliefOrTheTopUp) {
    struct Case {
        int reliefs;
        int lastRoom;
        std::vector<std::string> purchases;
        int reliefDialogView;  // of the bankruptcy dialog its button opens; 0 for none
    };
    const std::string shortNote = g_pLangUtil->getStr("KICKED_REASON_6");
    const Case cases[] = {
        // The goods of the first room of the last room's type (Novice: goods 1, two of them).
        {0, 11, {"buy dialog 2 1 4242 [" + shortNote + "][] personalized"}, 0},
        // That room has no goods: nothing to buy.
        {0, 21, {}, 0},
        // Reliefs left and coins below the relief mark: the bankruptcy dialog.
        {2, 11, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reliefs " + std::to_string(c.reliefs) + " last room " + std::to_string(c.lastRoom));
        KickedMsg kicked;
        kicked.type = 4;
        g_lobby.setKicked(kicked);
        setCoins(100);  // below every room of type 1
        hall().relief.remain = c.reliefs;
        setLastRoom(c.lastRoom);
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        engine::test::advance(0.6f);
        CommonDialog* notice = commonDialog(TableLayer::kTagKick);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->contentLabel()->getString(), shortNote);
        plat->calls.clear();
        hall().calls.clear();
        notice->onClickMenuItem2(nullptr);
        engine::test::advance(0.1f);
        EXPECT_EQ(starts(), std::vector<std::string>{}) << "no room the player cannot afford";
        EXPECT_EQ(purchases(), c.purchases);
        CommonDialog* relief = commonDialog(TableLayer::kTagBankrupt);
        EXPECT_EQ(relief ? relief->getViewType() : 0, c.reliefDialogView);
        EXPECT_EQ(commonDialog(TableLayer::kTagKick), nullptr);
    }
}

TEST_F(TableLayerPopupsTest, TheDownloadQuestionIsAskedOncePerProcessAndItsBoxStopsLaterOnes) {
    loadConfig(configWith("", R"(<resources><resource module="sound" resversion="3"/></resources>)"));
    plat->answers[PLAT_ACTION_GET_NET_TYPE] = "0";
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    CommonDialog* question = commonDialog(TableLayer::kTagDownRes);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getViewType(), 23);
    EXPECT_EQ(question->getViewMode(), 2);
    EXPECT_TRUE(question->checkBoxItem()->isVisible());
    EXPECT_EQ(question->contentLabel()->getString(), g_pLangUtil->getStr("STR_WIFI_DOWNRES"));
    EXPECT_TRUE(g_lobby.soundChecked);
    // Tick the box and cancel: no question again in this process.
    question->checkBoxItem()->selected();
    question->onClickMenuItem1(nullptr);
    EXPECT_TRUE(g_lobby.downResCancelled);
    EXPECT_EQ(commonDialog(TableLayer::kTagDownRes), nullptr);

    // A new hall screen does not check again.
    openHall();
    EXPECT_EQ(commonDialog(TableLayer::kTagDownRes), nullptr);
    // Nor would it ask, with the box ticked, were the check made again.
    g_lobby.soundChecked = false;
    openHall();
    EXPECT_EQ(commonDialog(TableLayer::kTagDownRes), nullptr);
    EXPECT_TRUE(g_lobby.soundChecked);
}

TEST_F(TableLayerPopupsTest, TheTickerScrollsAWideNoticeCentresANarrowOneAndQueuesTheNext) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    NotifyStru wide;
    wide.type = 1;
    wide.msg = std::string(60, 'w');  // 60 x 11 points, wider than the 500-point window
    NotifyStru narrow;
    narrow.type = 3;
    narrow.msg = "Welcome";
    NotifyStru marquee;
    marquee.type = 2;
    marquee.msg = "not for the ticker";
    raise(GM_EVT_NOTIFY_MSG, &wide);
    raise(GM_EVT_NOTIFY_MSG, &marquee);
    raise(GM_EVT_NOTIFY_MSG, &narrow);
    EXPECT_EQ(hallScreen->noticeQueueSize(), 2u);

    engine::test::advance(1.0f);
    engine::Label* label = hallScreen->noticeLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), wide.msg);
    const float labelWidth = label->getContentSize().width;
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    engine::test::advance(4.0f);  // the 2 s pause and the 2 s scroll
    EXPECT_FLOAT_EQ(label->getPositionX(), 500 - labelWidth);
    EXPECT_TRUE(hallScreen->isNoticeShowing());
    EXPECT_EQ(hallScreen->noticeQueueSize(), 1u) << "the second notice waits";

    engine::test::advance(3.0f);  // the last pause, then the next notice at the next second
    EXPECT_EQ(label->getString(), narrow.msg);
    EXPECT_FLOAT_EQ(label->getPositionX(), (500 - label->getContentSize().width) / 2);
    engine::test::advance(2.1f);
    EXPECT_FALSE(hallScreen->isNoticeShowing());
    EXPECT_EQ(label->getString(), "");
}

TEST_F(TableLayerPopupsTest, TheBackKeyClosesTheFirstOpenDialogInItsOrder) {
    plugRecorded({HallDialogs::kTagNewerGive});
    struct Case {
        std::vector<int> open;
        int closed;  // the tag that goes; -1 when the page changes or the exit offer opens
    };
    const Case cases[] = {
        {{TableLayer::kTagKick, TableLayer::kTagDownRes}, TableLayer::kTagDownRes},
        {{BaseLayer::kTagPayDlg, 1020}, BaseLayer::kTagPayDlg},
        {{HallDialogs::kTagVip, HallDialogs::kTagNewerGive}, HallDialogs::kTagNewerGive},
        {{HallDialogs::kTagShop, HallDialogs::kTagVip}, HallDialogs::kTagVip},
        {{1008, HallDialogs::kTagOption}, HallDialogs::kTagOption},
        {{HallDialogs::kTagFirstRecharge, HallDialogs::kTagSelfInfo}, HallDialogs::kTagSelfInfo},
        {{HallDialogs::kTagFirstRecharge}, HallDialogs::kTagFirstRecharge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed);
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        for (int tag : c.open) hallScreen->addChild(engine::Layer::create(), 100, tag);
        BaseLayer::resetBackKeyForTest();
        pressBack();
        for (int tag : c.open)
            EXPECT_EQ(hallScreen->getChildByTag(tag) == nullptr, tag == c.closed) << "tag " << tag;
        EXPECT_EQ(commonDialog(TableLayer::kTagExitOffer), nullptr);
    }
}

// The mail box is a screen of its own over the hall and hears the key too; the offer the hall opened
// over it is what the player sees on top, so it goes first.
TEST_F(TableLayerPopupsTest, BackWithAPayOfferOverTheMailBoxClosesTheOfferFirst) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    auto* box = dynamic_cast<MailLayer*>(
        HallDialogs::open(hallScreen, HallDialogs::kTagMail, TableLayer::kDialogZ, HallDialogRequest()));
    ASSERT_NE(box, nullptr);
    engine::test::step(1.0f / 60);
    PlatPersonalPay offer{"order-1", "an offer", 1};
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &offer);
    ASSERT_NE(hallScreen->getChildByTag(BaseLayer::kTagPayDlg), nullptr);
    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_EQ(hallScreen->getChildByTag(BaseLayer::kTagPayDlg), nullptr);
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagMail), box);
    engine::test::advance(0.5f);
    pressBack();
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagMail), nullptr);
    EXPECT_EQ(g_lobby.hallViewMode, 0);
}

TEST_F(TableLayerPopupsTest, BackOnTheMainPageOffersTheExitGoodsOrEndsTheApplication) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(1.0f);
    pressBack();
    CommonDialog* offer = commonDialog(TableLayer::kTagExitOffer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getViewType(), 24);
    EXPECT_EQ(offer->getViewMode(), 2);
    // Pay scene 1: goods 1 at 6.00 for 60000 coins, shown without decimals.
    EXPECT_EQ(offer->contentLabel()->getString(), "Before you go: 60000 coins for only 6. Top up now?");
    EXPECT_EQ(offer->m_nGoodsId, 1);
    EXPECT_EQ(offer->m_nGoodsCount, 3);
    EXPECT_EQ(reports(), std::vector<std::string>{"109"});
    plat->calls.clear();
    offer->onClickMenuItem3(nullptr);
    EXPECT_EQ(purchases(), std::vector<std::string>{"buy dialog 1 1 4242 [][] personalized"});
    EXPECT_EQ(reports(), std::vector<std::string>{"110"});

    // A goods price with a fraction keeps two decimals; the exit button ends the application.
    loadConfig(
        configWith("", "", R"(<paysences><paysence payid="1" goodid="2" goodcount="1"/></paysences>)"));
    hallScreen = openHall();
    engine::test::advance(1.0f);
    BaseLayer::resetBackKeyForTest();
    pressBack();
    offer = commonDialog(TableLayer::kTagExitOffer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->contentLabel()->getString(), "Before you go: 1000 coins for only 0.10. Top up now?");
    plat->calls.clear();
    offer->onClickMenuItem1(nullptr);
    EXPECT_EQ(reports(), std::vector<std::string>{"111"});
    EXPECT_EQ(plat->calls.back(), "exit true");

    // Without an exit pay scene the application ends at once.
    loadConfig(
        configWith("", "", R"(<paysences><paysence payid="3" goodid="2" goodcount="4"/></paysences>)"));
    hallScreen = openHall();
    engine::test::advance(1.0f);
    plat->calls.clear();
    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_EQ(commonDialog(TableLayer::kTagExitOffer), nullptr);
    EXPECT_EQ(plat->nonActions(), std::vector<std::string>{"exit true"});
}

TEST_F(TableLayerPopupsTest, ExchangeAndProfileEventsTellThePlayer) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    ExchangeCoins exchange;
    exchange.exchangeNum = 5;
    exchange.coins = 500;
    raise(GM_EVT_EXCHANGE_COINS, &exchange);
    CommonDialog* alert = commonDialog(TableLayer::kTagAlert);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getViewType(), 20);
    EXPECT_EQ(alert->contentLabel()->getString(), "You exchanged 5 diamonds for 500 coins.");
    alert->onClickMenuItem2(nullptr);
    EXPECT_EQ(commonDialog(TableLayer::kTagAlert), nullptr);

    const char* failure = "The nickname is taken.";
    plat->actions.clear();
    raise(GM_EVT_MODIFY_USER_FAILED, const_cast<char*>(failure));
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{failure});

    g_lobby.setFirstLogin(true);
    raise(GM_EVT_ACTIVE_CONFIG_FAILED);
    EXPECT_FALSE(g_lobby.isFirstLogin());
}

TEST_F(TableLayerPopupsTest, MenuButtonsOpenTheirDialogs) {
    plugRecorded({HallDialogs::kTagShop, HallDialogs::kTagRank});
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(1.0f);
    ASSERT_TRUE(tap("m_pMenuItemShop"));
    EXPECT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagShop});
    EXPECT_EQ(opened()[0].node->getLocalZOrder(), TableLayer::kDialogZ);
    EXPECT_EQ(reports(), std::vector<std::string>{"104"});
    // The shop again replaces the one open.
    ASSERT_TRUE(tap("m_pMenuItemShop"));
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened()[0].node->getParent(), nullptr);

    opened().clear();
    ASSERT_TRUE(tap("m_pMenuItemRank"));
    EXPECT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagRank});
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagRank), opened()[0].node);

    plat->actions.clear();
    ASSERT_TRUE(tap("m_pMenuItemBag"));
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{g_pLangUtil->getStr("MODEL_NOTOPEN")});

    // The pay scheme of the platform opens the shop; any other text only logs.
    const char* other = "pavlor://cg/other";
    opened().clear();
    raise(PLAT_EVT_CODE_103, const_cast<char*>(other));
    EXPECT_TRUE(opened().empty());
    const char* scheme = "pavlor://cg/pay/enter";
    raise(PLAT_EVT_CODE_103, const_cast<char*>(scheme));
    EXPECT_EQ(openedTags(), std::vector<int>{HallDialogs::kTagShop});
}

}  // namespace
}  // namespace halltest

namespace halltest {
namespace {

class TableLayerWebTest : public HallScreenTest {
protected:
    // The pages handed to the platform with numbered action `id`.
    std::vector<std::string> pages(int id) const { return plat->sentFor(id); }
    // The activity ids of an activity page's address ("1,2,3").
    static std::string shownIds(const std::string& url) {
        const std::string::size_type at = url.find("isshow=");
        if (at == std::string::npos) return "<none>";
        std::string ids = url.substr(at + 7, url.find('&', at) - at - 7);
        for (std::string::size_type comma; (comma = ids.find("%2C")) != std::string::npos;)
            ids.replace(comma, 3, ",");
        return ids;
    }
};

TEST_F(TableLayerWebTest, TheActivityButtonPrefersTheNewPageThenTheActivityPageThenATip) {
    ActiveConfigStr running;
    running.activeid = 3;
    running.activelink = "http://127.0.0.1:18080/act3";
    running.starttime = 100;
    running.servertime = 200;
    running.endtime = 300;
    ActiveConfigStr over = running;
    over.activelink = "http://127.0.0.1:18080/over";
    over.servertime = 300;
    struct Case {
        std::string webs;
        int pay;
        std::vector<ActiveConfigStr> activities;
        int action;          // the numbered action the page goes with; 4 for the tip
        std::string expect;  // a part of the page's address, its ids, or the tip
    };
    // The packaged configuration names all three pages; a downloaded empty address takes one away.
    const std::string newPage = R"(<web webkey="newactivity" weburl="http://127.0.0.1:18080/new"/>)";
    const std::string activityPage =
        R"(<web webkey="newactivity" weburl=""/><web webkey="activityurl" weburl="http://127.0.0.1:18080/act"/>)";
    const std::string noPage =
        R"(<web webkey="newactivity" weburl=""/><web webkey="activityurl" weburl=""/>)";
    const Case cases[] = {
        {newPage, 0, {running}, PLAT_ACTION_SHOW_WEB_VIEW, "http://127.0.0.1:18080/new?"},
        {activityPage, 0, {}, PLAT_ACTION_OPEN_WEB, "1,2"},
        {activityPage, 5, {}, PLAT_ACTION_OPEN_WEB, "2"},
        // The running activity 3 adds its id; one outside its time adds nothing.
        {activityPage, 5, {over, running}, PLAT_ACTION_OPEN_WEB, "2,3"},
        {activityPage, 0, {over}, PLAT_ACTION_OPEN_WEB, "1,2"},
        {noPage, 0, {running}, PLAT_ACTION_SHOW_TIPS, g_pLangUtil->getStr("MODEL_NOTOPEN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        std::string config = configWith("", "");
        config.replace(config.find("</webs>"), 0, c.webs);
        loadConfig(config);
        g_lobby.activeConfigs = c.activities;
        hall().user.gameinfo.pay = c.pay;
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        plat->actions.clear();
        plat->calls.clear();
        hallScreen->onClickActivity(nullptr);
        EXPECT_EQ(reports(), std::vector<std::string>{"105"});
        const std::vector<std::string> sent = pages(c.action);
        ASSERT_EQ(sent.size(), 1u);
        if (c.action == PLAT_ACTION_OPEN_WEB)
            EXPECT_EQ(shownIds(sent[0]), c.expect);
        else if (c.action == PLAT_ACTION_SHOW_WEB_VIEW)
            EXPECT_EQ(sent[0].rfind(c.expect, 0), 0u) << sent[0];
        else
            EXPECT_EQ(sent[0], c.expect);
    }
}

TEST_F(TableLayerWebTest, HelpOpensItsPageOnlyWhenConfigured) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    plat->actions.clear();
    hallScreen->onClickSystemHelp(nullptr);
    ASSERT_EQ(pages(PLAT_ACTION_OPEN_WEB).size(), 1u);
    EXPECT_EQ(pages(PLAT_ACTION_OPEN_WEB)[0].rfind("http://127.0.0.1:18080/help", 0), 0u);

    std::string config = configWith("", "");
    config.replace(config.find("</webs>"), 0, R"(<web webkey="gamehelpurl" weburl=""/>)");
    loadConfig(config);
    hallScreen = openHall();
    plat->actions.clear();
    hallScreen->onClickSystemHelp(nullptr);
    EXPECT_TRUE(pages(PLAT_ACTION_OPEN_WEB).empty());
}

}  // namespace
}  // namespace halltest
