// What the player meets on the hall's usual roads, with the real dialogs plugged in: the back arrows
// of the panels that are also scenes of their own, one pay dialog per offer, the coins shown after a
// balance change, the back key over the activity centre's VIP dialog, the consecutive-login page
// while its reward is being claimed, and each claim the hall offers while in flight and after the
// server refused it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Core/GameEventData.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/infocenter/ModiNikeNameLayer.h"
#include "lobbylayer/infocenter/SelfInfoLayer.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/rank/RankListLayer.h"
#include "lobbylayer/shop/ShopLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "tests/hall/region/HallScreenFixture.h"

namespace halltest {
namespace {

class HallRoadsTest : public HallScreenTest {
protected:
    // A new hall screen entered from another scene (the profile's here: the start scene needs the
    // log-in), so that going back a scene from the hall leaves it.
    TableLayer* hallAfterAnotherScene() {
        SceneControl::instance()->resetForTest();
        SceneControl::instance()->addLayerToStore(SCENE_ID_SELF_INFO);
        return openHall();
    }
    // The pay dialogs in the running scene, at any depth, by their orders.
    static std::vector<std::string> payDialogOrders() {
        std::vector<std::string> orders;
        collectPayOrders(engine::Director::instance()->runningScene(), orders);
        return orders;
    }
    static void collectPayOrders(const engine::Node* node, std::vector<std::string>& orders) {
        if (!node) return;
        for (const engine::Node* child : node->getChildren()) {
            if (auto* pay = dynamic_cast<const PayDlgLayer*>(child)) orders.push_back(pay->orders());
            collectPayOrders(child, orders);
        }
    }
    // Steps the clock past the scene change's throttle and lets any change go through.
    static void settle() {
        engine::test::advance(1.0f);
        for (int i = 0; i < 60; ++i) engine::test::step(1.0f / 60);
    }

    // The game manager's records with each claim the hall offers to take.
    static void vipCoinsToCollect() {
        hall().user.gameinfo.vipLv = 1;
        hall().vip.canGet = 1;
        hall().vip.givingCoin = 500;
    }
    static void sevenDayGiftToTake() {
        hall().seven.disabled = false;
        hall().seven.days.assign(7, NewSevenDay());
        hall().seven.days[0].state = 1;
    }
    static void keepLoginRewardToTake() {
        hall().keepLogin.canGet = 1;
        hall().keepLogin.curKeep = 2;
        hall().keepLogin.maxKeep = 3;
    }
    // Coins below the relief's mark, with reliefs left today.
    void reliefDue() {
        setCoins(100);
        hall().relief.remain = 2;
    }
    // The requests sent for the claim.
    static long sentFor(Lobby::Claim claim) {
        const auto count = [](const std::vector<std::string>& calls, const char* what) {
            return static_cast<long>(std::count(calls.begin(), calls.end(), what));
        };
        switch (claim) {
            case Lobby::Claim::VipCoins:
                return count(hall().calls, "reqVipGet");
            case Lobby::Claim::SevenDays:
                return count(hall().panelCalls, "reqNewer7Day");
            case Lobby::Claim::KeepLogin:
                return count(hall().panelCalls, "getKeepLoginAward");
            case Lobby::Claim::Relief:
                return count(hall().calls, "reqPcbh 1");
        }
        return 0;
    }
};

// The panels that are both a dialog over the hall and a hall scene of their own.
struct PanelRoad {
    const char* hallButton;  // opens the panel over the hall
    int tag;                 // of the panel over the hall
    int sceneId;             // of the panel as its own scene
    const char* backArrow;
    const char* screenName;
};
const PanelRoad kPanels[] = {
    {"m_pMenuItemShop", HallDialogs::kTagShop, SCENE_ID_SHOP, "m_pMenuItemBack", "ShopLayer"},
    {"m_pMenuItemRank", HallDialogs::kTagRank, SCENE_ID_RANK, "btnRankBack", "RankListLayer"},
};

TEST_F(HallRoadsTest, APanelsBackArrowClosesItOverTheHallAndGoesBackASceneAsItsOwnScene) {
    for (const PanelRoad& panel : kPanels) {
        SCOPED_TRACE(panel.screenName);
        // Over the hall: the arrow closes the panel and the hall stays.
        TableLayer* hallScreen = hallAfterAnotherScene();
        ASSERT_NE(hallScreen, nullptr);
        settle();
        ASSERT_TRUE(tap(panel.hallButton));
        engine::test::step(1.0f / 60);
        ASSERT_NE(hallScreen->getChildByTag(panel.tag), nullptr);
        ASSERT_TRUE(tap(panel.backArrow));
        settle();
        EXPECT_EQ(currentScene(), SCENE_ID_HALL);
        ASSERT_EQ(screen(), hallScreen);
        EXPECT_EQ(hallScreen->getChildByTag(panel.tag), nullptr);

        // As its own scene, entered from the hall: the arrow goes back to the hall.
        showScene(panel.sceneId);
        ASSERT_EQ(runningScreen(), panel.screenName);
        settle();
        ASSERT_TRUE(tap(panel.backArrow));
        settle();
        EXPECT_EQ(currentScene(), SCENE_ID_HALL);
        EXPECT_EQ(runningScreen(), "TableLayer");
    }
}

TEST_F(HallRoadsTest, BackClosesTheVipDialogThatTheActivityCentreOpened) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    settle();
    ASSERT_TRUE(tap("m_pMenuItemGiftBao"));
    engine::test::step(1.0f / 60);
    ASSERT_NE(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);
    ASSERT_TRUE(tap("m_miContinue"));
    ASSERT_TRUE(tap("btnBecomeVip"));
    engine::test::step(1.0f / 60);
    ASSERT_NE(hallScreen->getChildByTag(HallDialogs::kTagActivityVip), nullptr);
    ASSERT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);

    BaseLayer::resetBackKeyForTest();
    pressBack();
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivityVip), nullptr);
    EXPECT_EQ(commonDialog(TableLayer::kTagExitOffer), nullptr);
}

TEST_F(HallRoadsTest, AConsecutiveLoginRewardBeingClaimedIsNotOfferedAgain) {
    keepLoginRewardToTake();
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    // Within the poll's first second the player opens the centre, takes the reward and closes it.
    engine::test::advance(0.5f);
    ASSERT_TRUE(tap("m_pMenuItemGiftBao"));
    engine::test::step(1.0f / 60);
    ASSERT_NE(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);
    ASSERT_TRUE(tap("m_CanClick"));
    EXPECT_EQ(hall().panelCalls, std::vector<std::string>{"getKeepLoginAward"});
    ASSERT_TRUE(tap("btnActivityClose"));
    engine::test::step(1.0f / 60);
    ASSERT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);

    // The answer has not come (the cached state still offers the reward): the poll opens nothing,
    // and the centre opened again offers nothing to take.
    engine::test::advance(2.0f);
    EXPECT_EQ(hallScreen->getChildByTag(HallDialogs::kTagActivity), nullptr);
    ASSERT_TRUE(tap("m_pMenuItemGiftBao"));
    engine::test::step(1.0f / 60);
    auto* take = dynamic_cast<engine::MenuItem*>(findNode("m_CanClick"));
    ASSERT_NE(take, nullptr);
    EXPECT_FALSE(take->isEnabled());
    EXPECT_EQ(hall().panelCalls.size(), 1u);

    // The answer ends the claim: the game manager's state rules again.
    hall().keepLogin.curKeep = 3;
    raiseInt(GM_EVT_KEEP_LOGIN_GET, 500);
    EXPECT_FALSE(g_lobby.claimInFlight(Lobby::Claim::KeepLogin));
}

// Each claim the hall offers, sent once and not answered: what would offer or send it again does
// not, until its answer comes.
TEST_F(HallRoadsTest, AClaimInFlightIsNotOfferedNorSentAgainUntilItsAnswer) {
    struct ClaimRoad {
        const char* name;
        Lobby::Claim claim;
        std::function<void()> offerAndClaim;  // from a new hall screen: offered, then claimed once
        std::function<void()> offerAgain;     // the roads that would offer or send it again
        std::function<void()> answer;
    };
    const ClaimRoad roads[] = {
        {"VIP daily coins", Lobby::Claim::VipCoins,
         [&] {
             vipCoinsToCollect();
             openHall();
             engine::test::advance(1.5f);  // the poll opens the VIP dialog
             ASSERT_TRUE(tap("m_miRecieveBean"));
             ASSERT_TRUE(tap("m_pMenuItemClose"));
             engine::test::step(1.0f / 60);
         },
         [&] {
             // The VIP button opens it again: nothing to collect, and a press on the button's place
             // collects nothing.
             ASSERT_TRUE(tap("m_pMenuItemVip"));
             engine::test::step(1.0f / 60);
             engine::Node* collect = findNode("m_miRecieveBean");
             ASSERT_NE(collect, nullptr);
             EXPECT_FALSE(collect->isVisible());
             engine::test::tap(collect->worldBoundingBox().center());
         },
         [&] {
             GetVipGiving give;
             raise(GM_EVT_VIP_GET, &give);
         }},
        {"seven-day gift", Lobby::Claim::SevenDays,
         [&] {
             sevenDayGiftToTake();
             openHall();
             engine::test::advance(1.5f);  // the poll opens the seven-day gift
             ASSERT_TRUE(tap("btnSevenOk"));
             engine::test::step(1.0f / 60);
         },
         [&] {
             // Back in the hall (after a table, say) the poll does not open it again.
             TableLayer* again = openHall();
             engine::test::advance(1.5f);
             EXPECT_EQ(again->getChildByTag(HallDialogs::kTagSevenDays), nullptr);
         },
         [&] {
             NewSevenGive give;
             raise(GM_EVT_SEVEN_DAY_GET, &give);
         }},
        {"bankruptcy relief", Lobby::Claim::Relief,
         [&] {
             reliefDue();
             openHall();
             raise(PLAT_EVT_CODE_104);
             engine::test::step(1.0f / 60);
         },
         [&] {
             // A second platform relief event: no second request, no second prompt.
             raise(PLAT_EVT_CODE_104);
             engine::test::step(1.0f / 60);
             int prompts = 0;
             for (engine::Node* child : screen()->getChildren())
                 if (child->getTag() == HallDialogs::kTagPrompt) ++prompts;
             EXPECT_EQ(prompts, 1);
         },
         [&] {
             DailyGiving giving;
             raise(GM_EVT_BANKRUPTCY_PROTECT, &giving);
         }},
    };
    for (const ClaimRoad& road : roads) {
        SCOPED_TRACE(road.name);
        hall().resetRecords();
        hall().calls.clear();
        hall().panelCalls.clear();
        road.offerAndClaim();
        ASSERT_EQ(sentFor(road.claim), 1);
        EXPECT_TRUE(g_lobby.claimInFlight(road.claim));
        road.offerAgain();
        EXPECT_EQ(sentFor(road.claim), 1) << "a second request for the same claim";
        road.answer();
        EXPECT_FALSE(g_lobby.claimInFlight(road.claim));
    }
}

// An error reply to a claim's request gives that claim back, and only that one: what offers it
// shows it again and a press sends a second request. The refused commands are the claims' own
// (119 relief, 313 consecutive log-in, 100011 seven-day gift, 100051 VIP coins); 100 is the log-in.
TEST_F(HallRoadsTest, AnErrorReplyToAClaimsRequestGivesThatClaimBack) {
    // The server refuses the request of command `cmd`: the game manager keeps the command and the
    // screens hear hall event 107.
    auto errorReply = [&](int cmd) {
        hall().onError(0, cmd, -1, "refused");
        raiseInt(GM_EVT_SERVER_ERROR, -1);
        engine::test::step(1.0f / 60);
    };
    auto usable = [](const char* name) {
        auto* item = dynamic_cast<engine::MenuItem*>(findNode(name));
        return item && item->isVisible() && item->isEnabled();
    };
    struct ClaimRoad {
        const char* name;
        Lobby::Claim claim;
        int requestCmd;
        std::function<void()> records;       // the game manager's records offer the claim
        std::function<void()> claimOnce;     // on a new hall screen, offered by its poll
        std::function<void()> claimAgain;    // after the refusal: offered again, and claimed
    };
    const ClaimRoad roads[] = {
        {"VIP daily coins", Lobby::Claim::VipCoins, 100051, vipCoinsToCollect,
         [&] {
             ASSERT_TRUE(tap("m_miRecieveBean"));  // the poll opened the VIP dialog
             EXPECT_FALSE(usable("m_miRecieveBean"));
         },
         [&] {
             // The dialog still open offers the coins again.
             EXPECT_TRUE(usable("m_miRecieveBean"));
             ASSERT_TRUE(tap("m_miRecieveBean"));
         }},
        {"seven-day gift", Lobby::Claim::SevenDays, 100011, sevenDayGiftToTake,
         [&] { ASSERT_TRUE(tap("btnSevenOk")); },
         [&] {
             // The dialog closed with the press; back in the hall the poll opens it again.
             TableLayer* again = openHall();
             engine::test::advance(1.5f);
             ASSERT_NE(again->getChildByTag(HallDialogs::kTagSevenDays), nullptr);
             ASSERT_TRUE(tap("btnSevenOk"));
         }},
        {"consecutive-login reward", Lobby::Claim::KeepLogin, 313, keepLoginRewardToTake,
         [&] {
             ASSERT_TRUE(tap("m_CanClick"));  // the poll opened the activity centre on the reward
             EXPECT_FALSE(usable("m_CanClick"));
         },
         [&] {
             // The centre still open offers the reward again.
             EXPECT_TRUE(usable("m_CanClick"));
             ASSERT_TRUE(tap("m_CanClick"));
         }},
        {"bankruptcy relief", Lobby::Claim::Relief, 119, [&] { reliefDue(); },
         [&] { raise(PLAT_EVT_CODE_104); },
         // The platform's next relief event claims it again.
         [&] { raise(PLAT_EVT_CODE_104); }},
    };
    for (const ClaimRoad& road : roads) {
        SCOPED_TRACE(road.name);
        hall().resetRecords();
        hall().calls.clear();
        hall().panelCalls.clear();
        g_lobby.clearClaims();
        road.records();
        openHall();
        engine::test::advance(1.5f);
        road.claimOnce();
        ASSERT_EQ(sentFor(road.claim), 1);
        ASSERT_TRUE(g_lobby.claimInFlight(road.claim));
        // Refusals of the log-in and of the other claims leave this one taken.
        for (int other : {100, 119, 313, 100011, 100051}) {
            if (other == road.requestCmd) continue;
            errorReply(other);
            EXPECT_TRUE(g_lobby.claimInFlight(road.claim)) << "ended by an error reply to " << other;
        }
        errorReply(road.requestCmd);
        EXPECT_FALSE(g_lobby.claimInFlight(road.claim));
        EXPECT_TRUE(engine::test::logContains("nErrCode=-1"));
        road.claimAgain();
        EXPECT_EQ(sentFor(road.claim), 2) << "the refused claim is not offered again";
        EXPECT_TRUE(g_lobby.claimInFlight(road.claim));
    }
}

TEST_F(HallRoadsTest, OneOfferOpensOnePayDialogWithTheMailBoxOverTheHall) {
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    settle();
    ASSERT_TRUE(tap("m_pMenuItemMail"));
    engine::test::step(1.0f / 60);
    ASSERT_NE(hallScreen->getChildByTag(HallDialogs::kTagMail), nullptr);

    PlatPersonalPay first{"order-1", "first offer", 1};
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &first);
    EXPECT_EQ(payDialogOrders(), std::vector<std::string>{"order-1"});
    // A newer offer still replaces the one open.
    PlatPersonalPay second{"order-2", "second offer", 2};
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &second);
    EXPECT_EQ(payDialogOrders(), std::vector<std::string>{"order-2"});

    // Paying it hands the order to the platform once; the dialog goes.
    plat->actions.clear();
    ASSERT_TRUE(tap("m_pMenuItemPay"));
    engine::test::step(1.0f / 60);
    EXPECT_TRUE(payDialogOrders().empty());
    EXPECT_EQ(plat->sentFor(PLAT_ACTION_PAY_ORDERS), std::vector<std::string>{"order-2"});
}

TEST_F(HallRoadsTest, ABalanceChangeShowsTheNewCoinsOnTheHallTheProfileAndTheShop) {
    setCoins(3000);
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    settle();
    // The profile and the shop open over the hall (each as its button opens it).
    ASSERT_NE(HallDialogs::open(hallScreen, HallDialogs::kTagSelfInfo, TableLayer::kDialogZ, HallDialogRequest()),
              nullptr);
    auto* shop = dynamic_cast<ShopLayer*>(
        HallDialogs::open(hallScreen, HallDialogs::kTagShop, TableLayer::kDialogZ, HallDialogRequest()));
    ASSERT_NE(shop, nullptr);
    engine::test::step(1.0f / 60);
    // The main page's panel, the room page's coins, the profile's and the shop's.
    const std::vector<engine::Label*> labels = {
        dynamic_cast<engine::Label*>(findNode("m_pLabelCoinCount")),
        dynamic_cast<engine::Label*>(findNode("m_pLabelMyCoinCount")),
        dynamic_cast<engine::Label*>(findNode("m_pLabCoin")), shop->coinsLabel()};
    for (size_t i = 0; i < labels.size(); ++i) {
        ASSERT_NE(labels[i], nullptr) << i;
        EXPECT_EQ(labels[i]->getString(), "3000") << i;
    }

    // A table's settlement sent as a balance change alone: the cache holds the new coins.
    setCoins(4500);
    UserInfoChg change;
    change.chgCoin = 1500;
    change.coin = 4500;
    raise(GM_EVT_USER_INFO_CHANGE, &change);
    engine::test::step(1.0f / 60);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->getString(), "4500") << i;
}

TEST_F(HallRoadsTest, AProfileChangeThatFailsShowsTheSavedNameAgain) {
    GameInfoSave::instance()->setNickName(manager->userId, "Old");
    TableLayer* hallScreen = openHall();
    ASSERT_NE(hallScreen, nullptr);
    settle();
    ASSERT_NE(HallDialogs::open(hallScreen, HallDialogs::kTagSelfInfo, TableLayer::kDialogZ, HallDialogRequest()),
              nullptr);
    engine::test::step(1.0f / 60);
    // The new name is typed and confirmed: it shows at once, and still after the second redraw.
    ASSERT_TRUE(tap("btnNick"));
    auto* dialog = dynamic_cast<ModiNikeNameLayer*>(hallScreen->getChildByTag(SelfInfoLayer::kTagProfileDialog));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->editBox(), nullptr);
    dialog->editBox()->setText("NewName");
    ASSERT_TRUE(tap("btnOk"));
    engine::test::advance(1.5f);
    auto* profileName = dynamic_cast<engine::Label*>(findNode("m_pLabNickname"));
    auto* hallName = dynamic_cast<engine::Label*>(findNode("m_pLabelNickName"));
    ASSERT_NE(profileName, nullptr);
    ASSERT_NE(hallName, nullptr);
    ASSERT_EQ(profileName->getString(), "NewName");
    // The request fails later (a time-out, say): the game manager puts the saved name back and
    // answers with a refusal that has no message of its own.
    GameInfoSave::instance()->setNickName(manager->userId, "Old");
    plat->actions.clear();
    raise(GM_EVT_MODIFY_USER_FAILED, const_cast<char*>(""));
    engine::test::step(1.0f / 60);
    EXPECT_EQ(profileName->getString(), "Old");
    EXPECT_EQ(hallName->getString(), "Old");
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("STR_MODIFY_FAILED")});
}

}  // namespace
}  // namespace halltest
