// VIP and first recharge: the parts a player sees by VIP state and channel goods, the purchases and
// the daily collect; the handlers that remove their own dialog run with the hall holding the only
// reference (checked under AddressSanitizer).
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/util/Utils.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/shop/AlertFirstRechargeLayer.h"
#include "lobbylayer/shop/VipLayer.h"
#include "engine/scene/Menu.h"

namespace {
using namespace screentest;

// VIP goods 21 (price 30.5, 300000 coins, 5000 a day) and first-recharge goods 41 (5.5) and 42 (12).
const char* kGoods = R"(<gameconfig><webs><web webkey="reporturl" weburl="http://127.0.0.1:18080/report"/></webs>
  <goods channel="default">
    <good goodid="11" goodname="Coins" gooddesc="c" goodpic="c.png" goodmoney="6" coin="60000" goodtype="0" flag="0" onoff="0"/>
    <good goodid="21" goodname="VIP" gooddesc="v" goodpic="v.png" goodmoney="30.5" coin="300000" goodtype="1" flag="5000" onoff="0"/>
    <good goodid="41" goodname="First" gooddesc="f" goodpic="f.png" goodmoney="5.5" coin="50000" goodtype="4" flag="0" onoff="0"/>
    <good goodid="42" goodname="First big" gooddesc="f" goodpic="f.png" goodmoney="12" coin="150000" goodtype="4" flag="0" onoff="0"/>
  </goods>
  <goods channel="novip">
    <good goodid="11" goodname="Coins" gooddesc="c" goodpic="c.png" goodmoney="6" coin="60000" goodtype="0" flag="0" onoff="0"/>
  </goods></gameconfig>)";

// Receives the quick start callback that openVip hands to the dialog.
struct QuickStartTarget : engine::RefCounted {
    int starts = 0;
    // A null sender adds 100, so a count of exactly 1 proves both a single call and a sender that
    // was passed: two good calls give 2, one call without a sender gives 100.
    void onQuickStart(engine::RefCounted* sender) { starts += sender ? 1 : 100; }
};

class VipTest : public ScreenHarness {
protected:
    std::string serverConfig() override { return kGoods; }
    void SetUp() override {
        ScreenHarness::SetUp();
        hall = runScreen();
        target = engine::RefPtr<QuickStartTarget>(new QuickStartTarget());
        // The RefPtr keeps its own reference, so the one from new is given back here; without this
        // the target would outlive the fixture.
        target->release();
    }
    // The flag travels as values[0] and is independent of the loaded goods, so a test can open the
    // dialog as if VIP goods existed on a channel that has none. Gives null when the opened node
    // is not a VipLayer.
    VipLayer* openVip(bool vipGoods) {
        HallDialogRequest request;
        request.target = target.get();
        // Turns a member pointer of the derived class into one of the base. That is valid only
        // because request.target really is a QuickStartTarget.
        request.callBack1 = static_cast<engine::MenuFn>(&QuickStartTarget::onQuickStart);
        request.values = {vipGoods ? 1 : 0};
        auto* vip = dynamic_cast<VipLayer*>(HallDialogs::open(hall, HallDialogs::kTagVip, 100, request));
        engine::test::step(1.0f / 60);  // the hall holds the only reference now
        return vip;
    }
    // The type counts the channel's goodtype 4 entries from 1: with kGoods, 1 means goods 41 and 2
    // means goods 42.
    AlertFirstRechargeLayer* openFirstRecharge(int type) {
        HallDialogRequest request;
        request.values = {type};
        auto* dialog = dynamic_cast<AlertFirstRechargeLayer*>(
            HallDialogs::open(hall, HallDialogs::kTagFirstRecharge, 50, request));
        // As in openVip, this frame must pass before a test checks for a reference count of 2.
        engine::test::step(1.0f / 60);
        return dialog;
    }
    // Gives the platform the ids, types and prices of the default channel in kGoods; a change
    // there has to be repeated here.
    void registerGoods() {
        const struct {
            int id;
            int type;
            float price;
        } items[] = {{11, 0, 6}, {21, 1, 30.5f}, {41, 4, 5.5f}, {42, 4, 12}};
        for (const auto& i : items) {
            ItemInfo item;
            item.goodtype = i.type;
            item.preprice = i.price;
            plat->setItemInfo(i.id, item);
        }
    }
    // Keeps the calls in the order they were made, because the tests tell a report sent before the
    // purchase from one sent after it. Other platform calls are dropped so that they cannot upset
    // the comparisons.
    std::vector<std::string> buysAndReports() const {
        std::vector<std::string> out;
        for (const std::string& call : plat->nonActions())
            if (call.rfind("buy", 0) == 0 || call.rfind("report", 0) == 0) out.push_back(call);
        return out;
    }
    // Gives null for a node that is not a menu item, so callers that dereference the result assert
    // it first.
    static engine::MenuItem* item(engine::Node* dialog, const char* name) {
        return dynamic_cast<engine::MenuItem*>(engine::test::find(dialog, name));
    }
    // A node's own flag says nothing about a hidden parent, so this climbs to the root and fails
    // at the first invisible ancestor. A null node counts as shown.
    static bool shown(engine::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }

    TestScreen* hall = nullptr;
    // Held by the fixture so that starts can still be read after the dialog has gone.
    engine::RefPtr<QuickStartTarget> target;
};

TEST_F(VipTest, ThePartsFollowTheVipStateTheDailyGivingAndTheChannelGoods) {
    // (channel has VIP goods, player VIP, coins collectable) -> what shows.
    const struct {
        bool goods;
        int vipLv;
        int canGet;
        bool applyPart, applyEnabled, collectPart, collect, quickStart;  // collect: shown and enabled
    } cases[] = {
        {true, 0, 0, true, true, false, false, true},
        {true, 2, 0, false, false, true, false, true},  // collected today: quick start instead
        {true, 2, 1, false, false, true, true, false},  // coins waiting
        {false, 2, 1, true, false, false, false, false},  // no VIP goods: nothing to buy
    };
    manager->user.gameinfo.vipExpire = 1700000000;
    for (const auto& c : cases) {
        // The player's state is set before the dialog opens, and each row opens a new one, so no
        // row depends on a dialog updating itself.
        manager->user.gameinfo.vipLv = c.vipLv;
        manager->vipGiving.canGet = c.canGet;
        VipLayer* vip = openVip(c.goods);
        ASSERT_NE(vip, nullptr);
        const std::string row = std::to_string(c.goods) + "/" + std::to_string(c.vipLv) + "/" + std::to_string(c.canGet);
        EXPECT_EQ(vip->applyPart()->isVisible(), c.applyPart) << row;
        EXPECT_EQ(vip->applyButton()->isEnabled(), c.applyEnabled) << row;
        EXPECT_EQ(vip->collectPart()->isVisible(), c.collectPart) << row;
        // Uses shown() because the button may be hidden through its parent: in the last row coins
        // are waiting, yet the whole collect part is hidden.
        EXPECT_EQ(shown(vip->collectButton()) && vip->collectButton()->isEnabled(), c.collect) << row;
        EXPECT_EQ(vip->quickStartButton()->isVisible(), c.quickStart) << row;
        // The first row has vipLv 0 and still expects the date, so the label does not depend on
        // being VIP.
        if (c.goods) {
            EXPECT_EQ(vip->validTime()->getString(), time2str(1700000000)) << row;
        }
        // The labels come from the VIP goods whatever the channel offers.
        EXPECT_EQ(vip->priceLabel()->getString(), "VIP price: 30.50");
        EXPECT_EQ(vip->rewardLabel()->getString(), "VIP reward: 300000 coins");
        // The 5000 is the flag of goods 21, which for VIP goods holds the daily coins; the 300000
        // above is its coin value.
        EXPECT_EQ(vip->dayRewardLabel()->getString(), "VIP daily reward: 5000 coins");
        EXPECT_EQ(vip->dayRewardNumber()->getString(), "5000");
        hall->removeChildByTag(HallDialogs::kTagVip, true);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(VipTest, ApplyAndExtendBuyTheVipGoodsFromAHandlerThatRemovesItsDialog) {
    // (button, highPay, channel) -> purchase and reports; the dialog is gone each time.
    const std::string reason = lang("PAY_REASON_5");
    // Only the start of the report is compared; whatever follows the last bar is left open.
    const std::string report = "report http://127.0.0.1:18080/report 102|0|";
    const struct {
        const char* button;
        // Switches the apply button to a direct purchase without a reason text; the extend row
        // shows that button keeps the purchase dialog even when it is set.
        bool highPay;
        const char* channel;
        std::vector<std::string> calls;
        std::vector<std::string> toasts;
    } cases[] = {
        {"m_miRecieveApply", false, "default", {"buy dialog 1 21 4242 [" + reason + "][] personalized"}, {}},
        {"m_miRecieveApply", true, "default", {"buy direct 1 21 4242 [][]"}, {}},
        {"m_miExtend", true, "default", {"buy dialog 1 21 4242 [" + reason + "][] personalized"}, {}},
        {"m_miRecieveApply", false, "novip", {}, {lang("NO_VIP_GOODS")}},
    };
    manager->user.gameinfo.vipLv = 1;
    for (const auto& c : cases) {
        // The recorded calls pile up over the rows, so without clearing, the second row would also
        // see the first row's purchase.
        plat->calls.clear();
        plat->actions.clear();
        plat->answers[PLAT_ACTION_GET_CHANNEL] = c.channel;
        g_lobby.highPay = c.highPay;
        VipLayer* vip = openVip(true);
        ASSERT_NE(vip, nullptr);
        // One more reference would keep the dialog alive after its handler removes it, and a use
        // of the dead object would go unnoticed.
        ASSERT_EQ(vip->refCount(), 2) << "held by the hall and the touch dispatcher only";
        engine::MenuItem* button = item(vip, c.button);
        ASSERT_NE(button, nullptr);
        // With vipLv 1 the dialog may have disabled or hidden this button, so it is enabled by
        // hand and activated directly instead of being tapped on screen.
        button->setEnabled(true);
        engine::test::activate(button);
        std::vector<std::string> calls = buysAndReports();
        // A report is expected only when the apply button really buys. It comes after the
        // purchase, so it is checked at the back and popped before the rest is compared; the
        // extend and no-goods rows compare the full list.
        const bool applying = std::string(c.button) == "m_miRecieveApply" && !c.toasts.size();
        if (applying) {
            ASSERT_EQ(calls.size(), c.calls.size() + 1) << c.button;
            EXPECT_EQ(calls.back().rfind(report, 0), 0u) << calls.back();
            calls.pop_back();
        }
        EXPECT_EQ(calls, c.calls) << c.button << " " << c.highPay;
        EXPECT_EQ(plat->toasts(), c.toasts);
        if (!c.calls.empty() && c.calls.front().rfind("buy dialog", 0) == 0) {
            EXPECT_EQ(g_lobby.payTip, reason);
        }
        EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagVip), nullptr);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(VipTest, CollectAsksTheServerThenOffersTheQuickStart) {
    manager->user.gameinfo.vipLv = 1;
    manager->vipGiving.canGet = 1;
    VipLayer* vip = openVip(true);
    ASSERT_NE(vip, nullptr);
    engine::test::activate(vip->collectButton());
    EXPECT_EQ(manager->calls, std::vector<std::string>{"reqVipGet"});
    // The one activation both sends the request and swaps the buttons; no frame is stepped in
    // between.
    EXPECT_FALSE(shown(vip->collectButton()));
    EXPECT_FALSE(vip->collectButton()->isEnabled());
    ASSERT_TRUE(shown(vip->quickStartButton()));
    ASSERT_EQ(vip->refCount(), 2) << "held by the hall and the touch dispatcher only";
    // The handler removes the dialog, so vip must not be used again until it is assigned anew
    // below.
    engine::test::activate(vip->quickStartButton());
    EXPECT_EQ(target->starts, 1) << "called once, with the dialog";
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagVip), nullptr);

    // A touch beside the panel closes it; one on the panel does not.
    vip = openVip(true);
    // The centre of the 960 x 576 window, which lies on the panel.
    engine::test::tap(engine::Point(480, 288));
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagVip), vip);
    engine::test::tap(engine::Point(20, 20));
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagVip), nullptr);
}

TEST_F(VipTest, FirstRechargeShowsTheWholePriceAndBuysItsEntry) {
    registerGoods();
    const std::string report = "report http://127.0.0.1:18080/report 114|0|";
    // (gift type, smsConfirm) -> price texts and purchase; a type outside the entries keeps the
    // layout's texts and buys nothing.
    const struct {
        int type;
        // When set, the purchase goes through the dialog instead of directly.
        bool smsConfirm;
        const char* money;
        // The money texts are whole numbers, so 5.5 shows as "6" while the purchase still names
        // goods 41.
        std::vector<std::string> buys;
    } cases[] = {
        {1, false, "6", {"buy direct 1 41 4242 [][]"}},
        {2, true, "12", {"buy dialog 1 42 4242 [][]"}},
        {3, false, "", {}},
        {0, false, "", {}},
    };
    for (const auto& c : cases) {
        plat->calls.clear();
        g_lobby.smsConfirm = c.smsConfirm;
        AlertFirstRechargeLayer* dialog = openFirstRecharge(c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->money()->getString(), c.money) << c.type;
        // An empty money text marks the types without an entry, 3 and 0, where no price is put
        // into the texts.
        if (*c.money) {
            EXPECT_EQ(dialog->tips()->getString(), "Top up " + std::string(c.money) + " for the first time and get a bonus.");
            EXPECT_EQ(dialog->buttonLine()->getString(), "Buy the first top-up pack for " + std::string(c.money) + "?");
        } else {
            EXPECT_EQ(dialog->tips()->getString(), "");
        }
        ASSERT_EQ(dialog->refCount(), 2) << "held by the hall and the touch dispatcher only";
        engine::test::activate(item(dialog, "m_pMenuItemBuy"));
        std::vector<std::string> calls = buysAndReports();
        // Must stop the test here, since front() and erase() on an empty vector are undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().rfind(report, 0), 0u) << calls.front();
        // Here the report precedes the purchase, unlike in the VIP dialog, and is sent even when
        // nothing is bought; the rows for 3 and 0 are left with an empty list.
        calls.erase(calls.begin());
        EXPECT_EQ(calls, c.buys) << c.type;
        EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagFirstRecharge), nullptr);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(VipTest, FirstRechargeShowsThePriceOfTheEntryItBuysWhateverTheIdOrder) {
    // The channel's first-recharge entries in configuration order: 52 (12) before 41 (5.5).
    loadConfig(R"(<gameconfig><goods channel="default">
    <good goodid="52" goodname="First big" gooddesc="f" goodpic="f.png" goodmoney="12" coin="150000" goodtype="4" flag="0" onoff="0"/>
    <good goodid="41" goodname="First" gooddesc="f" goodpic="f.png" goodmoney="5.5" coin="50000" goodtype="4" flag="0" onoff="0"/>
  </goods></gameconfig>)");
    // Registered in id order, the reverse of the configuration. A dialog that took its price by id
    // order would show "6" for type 1 while buying goods 52 at 12.
    for (const auto& registered : {std::make_pair(41, 5.5f), std::make_pair(52, 12.0f)}) {
        ItemInfo item;
        item.goodtype = 4;
        item.preprice = registered.second;
        plat->setItemInfo(registered.first, item);
    }
    const struct {
        int type;
        const char* money;
        const char* buy;
    } cases[] = {{1, "12", "buy direct 1 52 4242 [][]"}, {2, "6", "buy direct 1 41 4242 [][]"}};
    for (const auto& c : cases) {
        plat->calls.clear();
        AlertFirstRechargeLayer* dialog = openFirstRecharge(c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->money()->getString(), c.money) << c.type;
        engine::test::activate(item(dialog, "m_pMenuItemBuy"));
        std::vector<std::string> buys;
        // Reports are left out, as only the match between the shown price and the bought id
        // matters here.
        for (const std::string& call : buysAndReports())
            if (call.rfind("buy", 0) == 0) buys.push_back(call);
        EXPECT_EQ(buys, std::vector<std::string>{c.buy}) << c.type;
        engine::test::step(1.0f / 60);
    }
}

}  // namespace
