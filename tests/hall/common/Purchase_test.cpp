// The personalised pay confirmation and the gift pack, opened as the base scene and the tables open
// them, against the recording platform.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/RichLabel.h"

namespace startscene {
using namespace screentest;
namespace {

// The tests look dialogs up by these tags after a tap; a null result is how they see that a dialog
// has closed.
constexpr int kPayTag = 999;
constexpr int kGiftTag = 1200;

// Each test runs on an empty layer inside a running scene. The open helpers read a real layout
// file, hang the dialog on that layer under a fixed tag and step one frame, after which the layer
// is what keeps the dialog alive. A test then taps buttons by their layout names and reads the
// outcome from the recorders: plat for orders and purchases, manager for server requests. Dialog
// pointers must not be used once a tap has closed the dialog.
class PurchaseTest : public ScreenHarness {
protected:
    // Goods of the channels "default" and "tolmira", and the mystery shop of "default".
    std::string serverConfig() override { return sourceFile("tests/support/fixtures/goods_config.xml"); }
    // The base set-up comes first because the channel answer is written through plat right after
    // it. The channel must be answered before a dialog opens, since the goods on offer depend on
    // it; a test may still overwrite the answer before its first open call.
    void SetUp() override {
        ScreenHarness::SetUp();
        plat->answers[PLAT_ACTION_GET_CHANNEL] = "default";
        engine::Scene* scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        engine::Director::instance()->runWithScene(scene);
        // A step of zero seconds runs one frame for the new scene without moving any animation
        // forward.
        engine::test::step(0);
    }

    // Registers just the one custom class the layout names, so the reader can build its root as
    // Dialog. The cast gives null when the file is missing its expected root type, and the callers
    // pass that null on to the test's ASSERT. The library is held by a local reference that
    // outlives the reader, which gets only a raw pointer.
    template <class Dialog, class Loader>
    Dialog* read(const char* className, const char* file) {
        engine::RefPtr<engine::LoaderLibrary> library(engine::LoaderLibrary::create());
        library->registerLoader(className, Loader::loader());
        engine::LayoutReader reader(library.get());
        return dynamic_cast<Dialog*>(reader.read(file, screen));
    }
    // Adds the dialog to the screen before filling it in, and returns a pointer that does not own
    // the dialog.
    PayDlgLayer* openPay(const std::string& desc, const std::string& tip, const std::string& order, int goodsId) {
        auto* dialog = read<PayDlgLayer, PayDlgLayerLoader>("PayDlgLayer", "Hall/ccb/PayDlg.ccbi");
        if (!dialog) return nullptr;
        screen->addChild(dialog, 999, kPayTag);
        dialog->setPayDecs(desc, tip, order, goodsId);
        engine::test::step(1.0f / 60);  // the reader's reference goes: the screen holds the dialog
        return dialog;
    }
    // Sets the type before the dialog is added, the reverse of openPay, so whatever the pack does
    // on entering the screen already knows its type. Keep this order when changing the helper.
    GiftPack* openGift(const char* file, int type) {
        auto* dialog = read<GiftPack, GiftPackLoader>("GiftPack", file);
        if (!dialog) return nullptr;
        dialog->setGiftType(type);
        screen->addChild(dialog, 1200, kGiftTag);
        engine::test::step(1.0f / 60);
        return dialog;
    }
    // Gives null both for an unknown name and for a node that is not a menu item.
    static engine::MenuItem* item(engine::Node* dialog, const char* name) {
        return dynamic_cast<engine::MenuItem*>(engine::test::find(dialog, name));
    }
    // Returns the payloads sent under one action id, in sending order. The record is not cleared
    // here, so counts add up over a whole test.
    std::vector<std::string> sentFor(int id) const {
        std::vector<std::string> out;
        for (const auto& a : plat->actions)
            if (a.first == id) out.push_back(a.second);
        return out;
    }
    // Answers 1 both for a node that receives no touches and for one that lets them through.
    // Comparing the result with a dialog's touch priority therefore checks three things at once:
    // registered, swallowing, and at the right priority.
    static int priorityOf(engine::Node* node) {
        for (const auto& r : engine::Director::instance()->touchDispatcher().receivers())
            if (r.node == node) return r.swallows ? r.priority : 1;
        return 1;
    }

    // Not an owning pointer: the running scene holds the layer as its child.
    engine::Layer* screen = nullptr;
};

TEST_F(PurchaseTest, PayDescriptionShowsTheTipThenTheColouredSegments) {
    // The braces mark a coloured part and the brackets its hex colour: "{now[FF0000]}" becomes the
    // text "now" in 255, 0, 0, and the marks themselves vanish. With the indent and the tip in
    // front, the one description yields five elements.
    PayDlgLayer* dialog = openPay("Pay {now[FF0000]} please", "Note: ", "order-1", 11);
    ASSERT_NE(dialog, nullptr);
    engine::RichLabel* desc = dialog->description();
    ASSERT_NE(desc, nullptr);
    const struct {
        const char* text;
        engine::Color3 color;
    } expected[] = {{"        ", {87, 44, 15}}, {"Note: ", {87, 44, 15}}, {"Pay ", {87, 44, 15}},
                    {"now", {255, 0, 0}},       {" please", {87, 44, 15}}};
    // Must stay an ASSERT: the loop below indexes the elements by the expected count and would run
    // past the end of a shorter list.
    ASSERT_EQ(desc->elements().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const engine::RichTextElement& e = desc->elements()[i];
        EXPECT_EQ(e.text, expected[i].text) << i;
        EXPECT_EQ(e.color.r, expected[i].color.r) << i;
        EXPECT_EQ(e.color.g, expected[i].color.g) << i;
        EXPECT_EQ(e.color.b, expected[i].color.b) << i;
        EXPECT_EQ(e.opacity, 255);
        EXPECT_EQ(e.font, "Helvetica");
        EXPECT_EQ(e.size, 22);
    }
    EXPECT_EQ(desc->getContentSize().width, 370);
    EXPECT_EQ(desc->getContentSize().height, 110);
    EXPECT_FALSE(desc->adaptsToContent());
    EXPECT_EQ(desc->getLocalZOrder(), 100);
    EXPECT_EQ(desc->getPosition().x, 480);
    EXPECT_EQ(desc->getPosition().y, 288);
    EXPECT_EQ(priorityOf(dialog), PayDlgLayer::kTouchPriority);
}

TEST_F(PurchaseTest, AnOfferWithoutDescriptionDescribesTheRegisteredItem) {
    ItemInfo vip;
    vip.goodtype = 1;
    // The expected sentence says 30, so the fraction is dropped and not rounded up to 31.
    vip.preprice = 30.5f;
    vip.coin = 100;
    plat->setItemInfo(1, vip);
    ItemInfo diamonds;
    diamonds.goodtype = 3;
    diamonds.preprice = 10.0f;
    diamonds.coin = 5;
    plat->setItemInfo(3, diamonds);
    // Registered under id 6 but with goodtype 0, which shows that the wording follows the item's
    // type and not its id.
    ItemInfo coins;
    coins.goodtype = 0;
    coins.preprice = 6.0f;
    coins.coin = 60000;
    plat->setItemInfo(6, coins);
    const struct {
        int goodsId;
        std::string text;
    } cases[] = {
        // The sentences a player reads: the item's coins (or diamonds), then its price.
        {1, "Top up 30 to become VIP."},
        {3, "Pay 10 for 5 diamonds?"},
        {6, "Pay 6 for 60000 coins?"},
        {99, ""},  // not registered: nothing to offer
    };
    for (const auto& c : cases) {
        PayDlgLayer* dialog = openPay("", "tip", "o", c.goodsId);
        ASSERT_NE(dialog, nullptr);
        // The indent and the tip stay even when there is no sentence: for goods 99 the whole text
        // is eight spaces and "tip".
        EXPECT_EQ(dialog->description()->text(), "        tip" + c.text) << c.goodsId;
        dialog->removeFromParent(true);
    }
    // Guards against a look-up that inserts, as operator[] on a map would: describing goods 99
    // must not leave an empty entry behind.
    EXPECT_EQ(plat->getGoodsItems().count(99), 0u) << "the look-up registers nothing";
}

TEST_F(PurchaseTest, PayHandsTheOrderToThePlatformAndCloseAsksForRelief) {
    PayDlgLayer* dialog = openPay("d", "", "order-7", 11);
    ASSERT_NE(dialog, nullptr);
    engine::test::tapNode(item(dialog, "m_pMenuItemPay"));
    EXPECT_EQ(sentFor(PLAT_ACTION_PAY_ORDERS), std::vector<std::string>{"order-7"});
    EXPECT_EQ(screen->getChildByTag(kPayTag), nullptr);
    // Paying must not also trigger the relief request that the close button sends.
    EXPECT_TRUE(manager->calls.empty());

    dialog = openPay("d", "", "", 11);
    engine::test::tapNode(item(dialog, "m_pMenuItemPay"));
    // The count is still the 1 from the first tap, as the record was not cleared in between; a
    // second entry would mean the empty order was sent.
    EXPECT_EQ(sentFor(PLAT_ACTION_PAY_ORDERS).size(), 1u) << "an empty order only closes";
    EXPECT_EQ(screen->getChildByTag(kPayTag), nullptr);

    dialog = openPay("d", "", "order-8", 11);
    engine::test::tapNode(item(dialog, "m_pMenuItemClose"));
    // The whole list is compared, so this also shows that neither of the two earlier pay taps
    // reached the manager.
    EXPECT_EQ(manager->calls, std::vector<std::string>{"reqPcbh 1"});
    EXPECT_EQ(sentFor(PLAT_ACTION_PAY_ORDERS).size(), 1u);
    EXPECT_EQ(screen->getChildByTag(kPayTag), nullptr);

    dialog = openPay("d", "", "o", 11);
    dialog->setColorLayershow();
    EXPECT_FALSE(dialog->colorLayer()->isVisible());
}

TEST_F(PurchaseTest, GiftPackSpringsOpenWithThePriceOfItsEntry) {
    // (file, gift type) -> price line; the second gift pack costs more than the first, so its whole
    // price shows decimals; a type with no entry keeps the layout's text.
    const struct {
        const char* file;
        int type;
        std::string line;
    } cases[] = {
        {"Hall/ccb/NewPlayerGift.ccbi", 1, g_pLangUtil->getStr("STR_SCRETGIFT", "%s", "6")},
        {"Hall/ccb/MysteryGift.ccbi", 2, g_pLangUtil->getStr("STR_SCRETGIFT", "%s", "12.00")},
        {"Hall/ccb/MysteryGift.ccbi", 3, ""},
        {"Hall/ccb/NewPlayerGift.ccbi", -1, ""},
        {"Hall/ccb/NewPlayerGift.ccbi", 0, ""},
    };
    // Each pass opens its own pack and removes it at the end, so the tag is free for the next one.
    for (const auto& c : cases) {
        GiftPack* gift = openGift(c.file, c.type);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->tips()->getString(), c.line) << c.type;
        EXPECT_EQ(gift->panel()->getPosition().x, 480);
        EXPECT_EQ(gift->panel()->getPosition().y, 270);
        // Only the one frame stepped by openGift has passed, so the panel is still growing; 0.35
        // seconds later it must rest at exactly full size.
        EXPECT_LT(gift->panel()->getScale(), 1.0f);
        engine::test::advance(0.35f);
        EXPECT_FLOAT_EQ(gift->panel()->getScale(), 1.0f);
        EXPECT_EQ(priorityOf(gift), GiftPack::kTouchPriority);
        gift->removeFromParent(true);
    }
}

TEST_F(PurchaseTest, GiftPackBuysItsEntryThroughTheDialogOrDirectly) {
    const struct {
        // Chooses the route: true expects "buy dialog", false "buy direct". The type alone chooses
        // the entry, since each row opens the same layout: type 1 buys goods 12, type 2 goods 13.
        bool smsConfirm;
        int type;
        std::string bought;  // empty: nothing
        // True only for the row that really opens the buy dialog. With type 3 the confirmation is
        // on as well, but nothing is bought and the earlier note must survive.
        bool tipCleared;
    } cases[] = {
        {true, 1, "buy dialog 1 12 4242 [][]", true},
        {false, 2, "buy direct 1 13 4242 [][]", false},
        {true, 3, "", false},
        {false, -1, "", false},
    };
    for (const auto& c : cases) {
        g_lobby.smsConfirm = c.smsConfirm;
        g_lobby.payTip = "earlier note";
        // Drops the previous row's calls, so the list compared below belongs to this tap alone.
        plat->calls.clear();
        GiftPack* gift = openGift("Hall/ccb/NewPlayerGift.ccbi", c.type);
        ASSERT_NE(gift, nullptr);
        // Only the screen holds the dialog: it removes itself first, then buys.
        engine::test::tapNode(item(gift, "m_pMenuItemGet"));
        EXPECT_EQ(screen->getChildByTag(kGiftTag), nullptr) << c.type;
        std::vector<std::string> buys;
        for (const std::string& call : plat->nonActions()) buys.push_back(call);
        // Comparing whole lists catches a second purchase as well as a wrong one.
        EXPECT_EQ(buys, c.bought.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.bought}) << c.type;
        EXPECT_EQ(g_lobby.payTip, c.tipCleared ? "" : "earlier note") << c.type;
        engine::test::step(1.0f / 60);
    }
}

TEST_F(PurchaseTest, AChannelWithoutGiftPacksOffersNothing) {
    // Replaces the answer given in SetUp and has to come before the pack opens. The press must
    // then buy nothing, although type 1 has an entry on the default channel.
    plat->answers[PLAT_ACTION_GET_CHANNEL] = "tolmira";
    GiftPack* gift = openGift("Hall/ccb/NewPlayerGift.ccbi", 1);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->tips()->getString(), "");
    engine::test::tapNode(item(gift, "m_pMenuItemGet"));
    EXPECT_TRUE(plat->nonActions().empty());
}

TEST_F(PurchaseTest, GiftPackCloseShrinksThePanelAwayThenRemovesIt) {
    GiftPack* gift = openGift("Hall/ccb/MysteryGift.ccbi", 2);
    ASSERT_NE(gift, nullptr);
    // Lets the opening animation finish first, so that closing starts from a panel at full size.
    engine::test::advance(0.35f);
    engine::test::tapNode(item(gift, "m_pMenuItemClose"));
    engine::test::advance(0.1f);
    EXPECT_EQ(screen->getChildByTag(kGiftTag), gift) << "still shrinking";
    // Makes 0.25 seconds since the tap. The two checks together pin the removal between 0.1 and
    // 0.25 seconds, so a change to the closing time may need both steps adjusted.
    engine::test::advance(0.15f);
    EXPECT_EQ(screen->getChildByTag(kGiftTag), nullptr);
    EXPECT_TRUE(plat->nonActions().empty());

    gift = openGift("Hall/ccb/MysteryGift.ccbi", 2);
    gift->setColor();
    EXPECT_FALSE(gift->colorLayer()->isVisible());
}

}  // namespace
}  // namespace startscene
