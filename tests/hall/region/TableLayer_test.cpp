// The hall main screen: its pages, lists and panel, entering rooms and the offers when the coins do
// not fit.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/region/PlaySceneItem.h"
#include "lobbylayer/region/PlayTypeItem.h"
#include "tests/hall/region/HallScreenFixture.h"

namespace halltest {
namespace {

class TableLayerTest : public HallScreenTest {};

std::string labelText(const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(findNode(name));
    return label ? label->getString() : "<no label " + name + ">";
}

bool shown(const std::string& name) {
    engine::Node* found = findNode(name);
    return found && found->isVisibleInTree();
}

std::vector<engine::Node*> entriesOf(engine::ScrollView* list) {
    return list && list->getContainer() ? list->getContainer()->getChildren() : std::vector<engine::Node*>();
}

TEST_F(TableLayerTest, TheMainPageShowsThePlayerPanelAndTheVersion) {
    plat->setGameVersion(106052);
    hall().user.gameinfo.coin = 12345;
    hall().user.gameinfo.gameGold = 7;
    hall().user.gameinfo.win = 1;
    hall().user.gameinfo.loss = 2;
    hall().user.gameinfo.vipLv = 2;
    GameInfoSave::instance()->setNickName(hall().userId, "Bob");
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    ASSERT_EQ(runningScreen(), "TableLayer");
    engine::test::advance(1.0f);

    EXPECT_EQ(labelText("m_pLabelVersionId"), "1.06.052");
    EXPECT_TRUE(shown("m_pLabelVersionId"));
    EXPECT_EQ(labelText("m_pLabelNickName"), "Bob");
    EXPECT_EQ(labelText("m_pLabelCoinCount"), "12345");
    EXPECT_EQ(labelText("m_pLabelDiamondCount"), "7");
    EXPECT_EQ(labelText("m_pLabelPlayCount"), g_pLangUtil->getStr("STR_LABEL_PLAYCOUNT", "%d", 3));
    EXPECT_EQ(labelText("m_pLabelWinRate"), g_pLangUtil->getStr("STR_LABEL_WINRATE", "%s", "33%"));
    EXPECT_TRUE(shown("m_pSpriteVip"));
    EXPECT_TRUE(shown("m_pLayerInfo"));
    EXPECT_TRUE(shown("m_pMenuItemQuickStart"));
    // The list pages' displays and the lists stay hidden on the main page, as does the unread mail.
    EXPECT_FALSE(shown("m_pLabelMyCoinCount"));
    EXPECT_FALSE(shown("m_pLabelOnlineCount"));
    EXPECT_FALSE(shown("m_pScrollViewPlayType"));
    EXPECT_FALSE(shown("m_pScrollViewPlayScene"));
    EXPECT_FALSE(shown("m_pLayerMail"));
    EXPECT_FALSE(shown("m_pMenufirstRecharge"));
    EXPECT_TRUE(shown("m_pMenuItemExit"));
    EXPECT_FALSE(shown("m_pMenuItemReturn"));
    EXPECT_EQ(hallScreen->playTypeCount(), 4);
    // Type 1 is listed, so it becomes the current play type.
    EXPECT_EQ(g_lobby.curPlayType, 1);
}

TEST_F(TableLayerTest, APageChangeSoonAfterASlideLeavesTheBackKeyWorkingOnThePageReached) {
    // The slide to the lists ends at 0.6 s and the back key comes back 0.5 s later; the return
    // button is pressed that long after the slide's end.
    for (float after : {0.1f, 0.4f, 0.7f}) {
        SCOPED_TRACE("return " + std::to_string(after) + " s after the slide");
        g_lobby.hallViewMode = 0;
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        engine::test::advance(1.0f);
        ASSERT_TRUE(tap("m_pMenuItemGameLobby"));
        engine::test::advance(0.6f + after);
        ASSERT_EQ(g_lobby.hallViewMode, 1);
        hallScreen->onClickReturn(nullptr);
        EXPECT_FALSE(hallScreen->canClickBackKey()) << "off during the slide";
        engine::test::advance(0.5f);
        EXPECT_FALSE(hallScreen->canClickBackKey()) << "still sliding";
        engine::test::advance(2.0f);
        EXPECT_EQ(g_lobby.hallViewMode, 0);
        EXPECT_TRUE(hallScreen->canClickBackKey());
    }
}

TEST_F(TableLayerTest, TheGameLobbyButtonLeadsThroughThePlayTypesToTheRoomsAndBackKeyReturns) {
    hall().online.nums = {12, 30};
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(1.0f);
    ASSERT_TRUE(tap("m_pMenuItemGameLobby"));
    EXPECT_FALSE(hallScreen->canClickBackKey());
    engine::test::advance(2.0f);
    EXPECT_EQ(g_lobby.hallViewMode, 1);
    EXPECT_TRUE(hallScreen->canClickBackKey());
    EXPECT_TRUE(shown("m_pScrollViewPlayType"));
    EXPECT_TRUE(shown("m_pMenuItemReturn"));
    EXPECT_TRUE(shown("m_pLabelOnlineCount"));
    EXPECT_EQ(labelText("m_pLabelOnlineCount"), "42");

    // Four play types (1, 2, 3, 4): they scroll sideways and start centred.
    std::vector<engine::Node*> types = entriesOf(hallScreen->playTypeList());
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(hallScreen->playTypeList()->getDirection(), engine::ScrollDirection::Horizontal);
    const float width = 240, contentWidth = 4 * width + 3 * width / 6;
    EXPECT_FLOAT_EQ(hallScreen->playTypeList()->getContentOffset().x, (860 - contentWidth) / 2);
    EXPECT_FLOAT_EQ(types[1]->getPositionX(), width + width / 6);

    // Type 1 has two rooms: its tap lists them in the top row.
    ASSERT_TRUE(engine::test::tapNode(types[0]));
    EXPECT_EQ(g_lobby.hallViewMode, 2);
    EXPECT_EQ(g_lobby.curPlayType, 1);
    EXPECT_TRUE(shown("m_pScrollViewPlayScene"));
    EXPECT_FALSE(shown("m_pScrollViewPlayType"));
    ASSERT_NE(hallScreen->getSenceItem(11), nullptr);
    ASSERT_NE(hallScreen->getSenceItem(12), nullptr);
    EXPECT_EQ(hallScreen->getSenceItem(21), nullptr);
    EXPECT_FLOAT_EQ(hallScreen->getSenceItem(11)->getPositionY(),
                    hallScreen->getSenceItem(12)->getPositionY());
    EXPECT_LT(hallScreen->getSenceItem(11)->getPositionX(), hallScreen->getSenceItem(12)->getPositionX());

    // Back: one page back to the play types, then (after the debounce) to the main page.
    pressBack();
    EXPECT_EQ(g_lobby.hallViewMode, 1);
    EXPECT_TRUE(shown("m_pScrollViewPlayType"));
    engine::test::advance(0.5f);
    pressBack();
    EXPECT_EQ(g_lobby.hallViewMode, 0);
    engine::test::advance(2.0f);
    EXPECT_TRUE(shown("m_pMenuItemExit"));
    EXPECT_TRUE(shown("m_pLabelVersionId"));
    EXPECT_FALSE(shown("m_pScrollViewPlayType"));
    EXPECT_TRUE(hallScreen->canClickBackKey());
}

TEST_F(TableLayerTest, OnePlayTypeNeverShowsThePlayTypePage) {
    loadConfig(configWith(
        R"(<region senceid="11" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="A" desc="a"/>
           <region senceid="12" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="B" desc="b"/>)",
        ""));
    // Also not when the hall was left on the play-type page.
    g_lobby.hallViewMode = 1;
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    EXPECT_TRUE(shown("m_pScrollViewPlayScene"));
    EXPECT_FALSE(shown("m_pScrollViewPlayType"));
    EXPECT_EQ(hallScreen->playTypeCount(), 1);

    g_lobby.hallViewMode = 0;
    hallScreen = openHall();
    engine::test::advance(1.0f);
    ASSERT_TRUE(tap("m_pMenuItemGameLobby"));
    engine::test::advance(2.0f);
    EXPECT_EQ(g_lobby.hallViewMode, 2);
    EXPECT_TRUE(shown("m_pScrollViewPlayScene"));
    EXPECT_FALSE(shown("m_pScrollViewPlayType"));
    EXPECT_NE(hallScreen->getSenceItem(12), nullptr);
}

TEST_F(TableLayerTest, ARoomTapTestsTheLowerBoundAndOffersTheLastRoomsGoods) {
    struct Case {
        int coins;
        int lastRoom;
        std::vector<std::string> starts;
        std::vector<std::string> purchases;
    };
    const std::string note = g_pLangUtil->getStr("STR_PAYTIP_5");
    const Case cases[] = {
        {1000, 1, {"startGame 11"}, {}},
        // Above the upper bound the tap still enters: the server answers a player too rich.
        {100000, 1, {"startGame 11"}, {}},
        // Too few coins: the goods of the room last started (12), not of the room tapped.
        {999, 12, {}, {"buy dialog 1 2 4242 [" + note + "][] personalized"}},
        // The last room has no goods, or there is no such room: no offer.
        {999, 21, {}, {}},
        {999, 77, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, last room " + std::to_string(c.lastRoom));
        g_lobby.hallViewMode = 2;
        g_lobby.curPlayType = 1;
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        setCoins(c.coins);
        setLastRoom(c.lastRoom);
        plat->calls.clear();
        ASSERT_NE(hallScreen->getSenceItem(11), nullptr);
        hallScreen->getSenceItem(11)->onClickScene(nullptr);
        EXPECT_TRUE(hallScreen->isClickScene());
        EXPECT_EQ(starts(), c.starts);
        EXPECT_EQ(purchases(), c.purchases);
        if (!c.starts.empty()) {
            EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", 0), 11);
            EXPECT_NE(hallScreen->loading(), nullptr);
        }
    }
}

TEST_F(TableLayerTest, QuickStartTakesTheFirstFittingRoomOrOffersTheFirstRoomsGoods) {
    struct Case {
        int viewMode;
        int curPlayType;
        int coins;
        std::vector<std::string> starts;
        std::vector<std::string> purchases;
        int playTypeAfter;
    };
    const std::string topUp = g_pLangUtil->getStr("STR_PAYTIP_1");
    const std::string forNovice = "You need more coins for Novice. Top up now?";
    const Case cases[] = {
        // The main page uses the quick-start type (1) and sets it as current when there is none.
        {0, -1, 1000, {"startGame 11"}, {}, 1},
        // The upper bound itself does not fit: the next room does.
        {0, -1, 5000, {"startGame 12"}, {}, 1},
        {0, 4, 999, {}, {"buy dialog 2 1 4242 [" + topUp + "][] personalized"}, 4},
        // On the room page the current type, with the room's name in the note.
        {2, 1, 999, {}, {"buy dialog 2 1 4242 [" + forNovice + "][] personalized"}, 1},
        {2, 4, 600, {"startGame 41"}, {}, 4},
        // A first room without goods, or with goods the channel does not sell, makes no offer.
        {2, 2, 100, {}, {}, 2},
        {2, 4, 100, {}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.viewMode) + " type " + std::to_string(c.curPlayType) +
                     " coins " + std::to_string(c.coins));
        g_lobby.hallViewMode = c.viewMode;
        g_lobby.curPlayType = c.viewMode == 2 ? c.curPlayType : 1;
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        g_lobby.curPlayType = c.curPlayType;
        setCoins(c.coins);
        plat->calls.clear();
        hallScreen->onClickDnQuickStart(nullptr);
        EXPECT_EQ(starts(), c.starts);
        EXPECT_EQ(purchases(), c.purchases);
        EXPECT_EQ(g_lobby.curPlayType, c.playTypeAfter);
        EXPECT_EQ(reports(), std::vector<std::string>{"106"});
    }
}

TEST_F(TableLayerTest, TooManyCoinsOffersTheHigherRoomAfterARoomTap) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    PushMsg push;
    push.type = 4;
    push.text = "Your coins suit a higher room.";
    // Before any room tap the push opens nothing.
    raise(GM_EVT_PUSH_DIALOG, &push);
    EXPECT_EQ(commonDialog(TableLayer::kTagKick), nullptr);

    struct Case {
        int coins;
        const char* start;
    };
    // The higher-room rule counts the upper bound in: 5000 still fits the Novice room.
    const Case cases[] = {{5000, "startGame 11"}, {6000, "startGame 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        g_lobby.hallViewMode = 2;
        g_lobby.curPlayType = 1;
        hallScreen = openHall();
        setCoins(c.coins);
        hallScreen->getSenceItem(11)->onClickScene(nullptr);
        setLastRoom(11);
        hall().calls.clear();
        raise(GM_EVT_PUSH_DIALOG, &push);
        CommonDialog* dialog = commonDialog(TableLayer::kTagKick);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(hallScreen->loading(), nullptr);
        EXPECT_EQ(dialog->getViewType(), 3);
        EXPECT_EQ(dialog->titleLabel()->getString(), g_pLangUtil->getStr("STR_CHANGESCENE_TITLE"));
        EXPECT_EQ(dialog->contentLabel()->getString(), push.text);
        dialog->onClickMenuItem2(nullptr);
        EXPECT_EQ(starts(), std::vector<std::string>{c.start});
        EXPECT_EQ(commonDialog(TableLayer::kTagKick), nullptr);
    }
}

TEST_F(TableLayerTest, TheRoomEntriesShowBoundsTicketsAndPrizesOnlyWhenEveryRoomHasThem) {
    g_lobby.hallViewMode = 2;
    g_lobby.curPlayType = 1;
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    PlaySceneItem* novice = hallScreen->getSenceItem(11);
    ASSERT_NE(novice, nullptr);
    EXPECT_EQ(
        dynamic_cast<engine::Label*>(engine::test::find(novice, "m_pLabelSceneLimitCount"))->getString(),
        "1000~5000");
    EXPECT_FALSE(engine::test::find(novice, "m_pSpriteFlag")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(
                  engine::test::find(hallScreen->getSenceItem(12), "m_pLabelSceneLimitCount"))
                  ->getString(),
              "5000" + g_pLangUtil->getStr("STR_LABEL_MORE"));
    EXPECT_TRUE(engine::test::find(hallScreen->getSenceItem(12), "m_pSpriteFlag")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(engine::test::find(novice, "m_pLabelSceneFareCount"))->getString(),
              "5");

    // Prize data for one of the two rooms: no entry gets any when the list is drawn.
    SearchGameRemainFare fares;
    SceneRemainFare one;
    one.sceneId = 11;
    one.remain = 3;
    fares.list = {one};
    raise(GM_EVT_REMAIN_FARE, &fares);
    hallScreen->drawPlaySceneLayer(1);
    EXPECT_EQ(hallScreen->getSenceItem(11)->sceneRemainFare().remain, 0);
    // Once the event's own update runs, the rooms it names get theirs.
    engine::test::advance(0.05f);
    EXPECT_EQ(hallScreen->getSenceItem(11)->sceneRemainFare().remain, 3);
    EXPECT_EQ(dynamic_cast<engine::Label*>(
                  engine::test::find(hallScreen->getSenceItem(11), "m_pLabelSceneFareCount"))
                  ->getString(),
              "3");
}

TEST_F(TableLayerTest, TheMailBadgeAndTheFirstRechargeButtonFollowTheirEvents) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    engine::test::advance(1.0f);
    GameMailCountMsg mail;
    mail.total = 3;
    raise(GM_EVT_MAIL_COUNT, &mail);
    engine::test::advance(0.5f);
    EXPECT_FALSE(shown("m_pLayerMail")) << "the badge follows one second later";
    engine::test::advance(0.6f);
    EXPECT_TRUE(shown("m_pLayerMail"));
    EXPECT_EQ(labelText("m_pLabelMailCount"), "3");
    mail.total = 0;
    raise(GM_EVT_MAIL_COUNT, &mail);
    engine::test::advance(1.1f);
    EXPECT_FALSE(shown("m_pLayerMail"));
    EXPECT_EQ(labelText("m_pLabelMailCount"), "0");

    // The first recharge shows only with its switch open and counts as done above one purchase.
    loadConfig(configWith("", R"(<switchs><switch key="firstpay" value="1"/></switchs>)"));
    HadBoughtItems bought;
    BoughtItems first;
    first.itemId = 97;
    first.boughtNum = 1;
    bought.list = {first};
    raise(GM_EVT_BOUGHT_ITEMS, &bought);
    EXPECT_TRUE(shown("m_pMenufirstRecharge"));
    EXPECT_FALSE(hallScreen->isFirstRechargeDone());
    bought.list.push_back(first);
    raise(GM_EVT_BOUGHT_ITEMS, &bought);
    EXPECT_FALSE(shown("m_pMenufirstRecharge"));
    EXPECT_TRUE(hallScreen->isFirstRechargeDone());
    EXPECT_EQ(hallScreen->getGiftType(), 0);
}

}  // namespace
}  // namespace halltest

namespace halltest {
namespace {

class TableLayerReliefTest : public HallScreenTest {};

TEST_F(TableLayerReliefTest, TheBankruptcyDialogLeadsToReliefAndThePromptShowsWhatIsLeft) {
    plugRecorded({HallDialogs::kTagPrompt});
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    setCoins(500);
    hall().relief.remain = 2;
    hallScreen->protectEnter(0);
    CommonDialog* bankrupt = commonDialog(TableLayer::kTagBankrupt);
    ASSERT_NE(bankrupt, nullptr);
    EXPECT_EQ(bankrupt->getViewType(), 5);
    EXPECT_EQ(bankrupt->contentLabel()->getString(), g_pLangUtil->getStr("STR_BANKRUPT_CONTENT2"));
    // Closing it claims a relief and shows the prompt with one relief fewer.
    bankrupt->onClickClose(nullptr);
    EXPECT_EQ(hall().calls, std::vector<std::string>{"reqPcbh 1"});
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].request.values, (std::vector<int>{2000, 1}));
    EXPECT_EQ(opened()[0].node->getLocalZOrder(), TableLayer::kPromptZ);

    // The server's relief push shows the prompt with the count as it is, unless one is open.
    PushMsg push;
    push.type = 0;
    raise(GM_EVT_PUSH_DIALOG, &push);
    EXPECT_EQ(opened().size(), 1u);
    hallScreen->removeChildByTag(HallDialogs::kTagPrompt, true);
    raise(GM_EVT_PUSH_DIALOG, &push);
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened()[1].request.values, (std::vector<int>{2000, 2}));

    // No reliefs left: the other text, and its close claims nothing.
    hallScreen->removeChildByTag(HallDialogs::kTagPrompt, true);
    hall().relief.remain = 0;
    hall().calls.clear();
    hallScreen->protectEnter(0);
    bankrupt = commonDialog(TableLayer::kTagBankrupt);
    ASSERT_NE(bankrupt, nullptr);
    EXPECT_EQ(bankrupt->contentLabel()->getString(), g_pLangUtil->getStr("STR_BANKRUPT_CONTENT1"));
    plat->calls.clear();
    // Its second button buys more coins: pay scene 3, goods 2 four times.
    bankrupt->onClickMenuItem2(nullptr);
    EXPECT_TRUE(hall().calls.empty());
    EXPECT_EQ(purchases(), std::vector<std::string>{"buy dialog 4 2 4242 [][] personalized"});
}

TEST_F(TableLayerReliefTest, ThePromptsVipOfferFollowsTheSmsSwitches) {
    struct Case {
        bool payduanxin, smsConfirm;
        const char* purchase;
    };
    const Case cases[] = {
        {false, true, "buy dialog 1 1 4242 [][] personalized"},
        {true, true, "buy dialog 1 1 4242 [][]"},
        {true, false, "buy direct 1 1 4242 [][]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payduanxin ? "payduanxin" : "-") + (c.smsConfirm ? " smsConfirm" : ""));
        loadConfig(configWith("", std::string(R"(<switchs><switch key="payduanxin" value=")") +
                                      (c.payduanxin ? "1" : "0") + R"("/></switchs>)"));
        TableLayer* hallScreen = openHall();
        ASSERT_NE(hallScreen, nullptr);
        g_lobby.smsConfirm = c.smsConfirm;
        plat->calls.clear();
        hallScreen->cbClickBGBuyVip(hallScreen);
        EXPECT_EQ(purchases(), std::vector<std::string>{c.purchase});
        EXPECT_EQ(reports(), std::vector<std::string>{"115"});
    }
}

TEST_F(TableLayerReliefTest, TheFirstRechargeButtonOpensItsGiftUntilBoughtThenSellsCoins) {
    plugRecorded({HallDialogs::kTagFirstRecharge});
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    hallScreen->onClickFirstRecharge(nullptr);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].request.values, std::vector<int>{1});
    EXPECT_EQ(opened()[0].node->getLocalZOrder(), TableLayer::kFirstRechargeZ);
    EXPECT_EQ(reports(), std::vector<std::string>{"113"});

    HadBoughtItems bought;
    BoughtItems first;
    first.itemId = 97;
    first.boughtNum = 2;
    bought.list = {first};
    raise(GM_EVT_BOUGHT_ITEMS, &bought);
    plat->calls.clear();
    hallScreen->onClickFirstRecharge(nullptr);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(purchases(), std::vector<std::string>{"buy dialog 4 2 4242 [][] personalized"});
}

}  // namespace
}  // namespace halltest
