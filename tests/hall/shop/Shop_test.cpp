// The shop: shelf and grid positions, entry texts and corner marks, tap versus drag, buying, the
// player's figures and the way to the quick exchange; opened through the hall's dialog table.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/GameEventIds.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/shop/ShopLayer.h"
#include "engine/scene/Menu.h"

namespace {
using namespace screentest;

// A configuration whose channel holds `shown` goods that show, and one hidden entry (onoff 1) in
// second place; prices and flags per entry from the lists (cycled).
std::string goodsConfig(int shown, std::vector<float> prices = {6}, std::vector<int> flags = {0}) {
    std::string goods;
    int id = 100;
    for (int i = 0; i < shown; ++i) {
        if (i == 1) goods += R"(<good goodid="99" goodname="Hidden" goodmoney="1" coin="1" goodtype="0" flag="0" onoff="1"/>)";
        char line[256];
        std::snprintf(line, sizeof line,
                      R"(<good goodid="%d" goodname="Goods %d" gooddesc="desc %d" goodpic="Hall/shop/images/item_icon.png" goodmoney="%g" coin="1000" goodtype="0" flag="%d" onoff="0"/>)",
                      id + i, i, i, prices[i % prices.size()], flags[i % flags.size()]);
        goods += line;
    }
    return "<gameconfig><goods channel=\"default\">" + goods + "</goods></gameconfig>";
}

class ShopTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        hall = runScreen();
    }
    ShopLayer* openShop() {
        auto* shop = dynamic_cast<ShopLayer*>(HallDialogs::open(hall, HallDialogs::kTagShop, 100, HallDialogRequest()));
        engine::test::step(1.0f / 60);  // the hall holds the only reference now
        return shop;
    }
    std::vector<std::string> buys() const {
        std::vector<std::string> out;
        for (const std::string& call : plat->nonActions())
            if (call.rfind("buy", 0) == 0) out.push_back(call);
        return out;
    }
    // The world point at the centre of an entry's tap area.
    static engine::Point tapPoint(ShopItemLayer* item) {
        const engine::Rect& area = item->tapArea();
        return item->convertToWorldSpace(engine::Point(area.midX(), area.midY()));
    }
    // The shelves in the container, by y.
    static std::vector<float> shelves(ShopLayer* shop) {
        std::vector<float> ys;
        for (engine::Node* child : shop->container()->getChildren())
            if (child->getLocalZOrder() == -11) ys.push_back(child->getPosition().y);
        return ys;
    }

    TestScreen* hall = nullptr;
};

TEST_F(ShopTest, EntriesFillRowsOfThreeWithAShelfPerRowAndSkipHiddenGoods) {
    // (goods shown) -> positions by display order, shelves and content height; the hidden entry in
    // second place takes no place. Window 960 x 576, entry background 180 x 220, shelf 40 high.
    const struct {
        int shown;
        std::vector<engine::Point> positions;
        std::vector<float> shelfYs;
        float height;
    } cases[] = {
        {1, {{30, 15}}, {15 - 28}, 268.64f},
        {3, {{30, 15}, {250, 15}, {471, 15}}, {15 - 28}, 268.64f},
        {7,
         {{30, 464}, {250, 464}, {471, 464}, {30, 240}, {250, 240}, {471, 240}, {30, 15}},
         {464 - 28, 240 - 28, 15 - 28},
         717.92f},
    };
    for (const auto& c : cases) {
        loadConfig(goodsConfig(c.shown));
        ShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->shownCount(), c.shown);
        for (int p = 0; p < c.shown; ++p) {
            ShopItemLayer* item = shop->itemAt(p);
            ASSERT_NE(item, nullptr) << p;
            EXPECT_EQ(item->getPosition().x, c.positions[p].x) << c.shown << " at " << p;
            EXPECT_EQ(item->getPosition().y, c.positions[p].y) << c.shown << " at " << p;
            EXPECT_EQ(item->getTag(), p);
            EXPECT_EQ(item->getItemInfo().goodid, 100 + p) << "the hidden goods 99 is not shown";
        }
        EXPECT_EQ(shelves(shop), c.shelfYs) << c.shown;
        ASSERT_NE(shop->scrollView(), nullptr);
        EXPECT_NEAR(shop->scrollView()->getContainerSize().height, c.height, 0.01) << c.shown;
        EXPECT_EQ(shop->scrollView()->getViewSize().width, 0.71f * 960);
        EXPECT_EQ(shop->scrollView()->getPosition().x, 0.14f * 960);
        EXPECT_EQ(shop->container()->getPosition().y, 0.026f * 576);
        hall->removeChildByTag(HallDialogs::kTagShop, true);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(ShopTest, EntriesShowTheirTextsPricesAndCornerMarks) {
    // (price, flag) -> price text, corner mark shown and its picture.
    const struct {
        float price;
        int flag;
        const char* text;
        bool mark;
        const char* picture;
    } cases[] = {
        {6, 0, "6", false, "Hall/shop/images/goodtitle_0.png"},
        {0.1f, 3, "0.10", true, "Hall/shop/images/goodtitle_0.png"},
        {12.5f, 10, "12.50", true, "Hall/shop/images/goodtitle_1.png"},
        {30, 11, "30", true, "Hall/shop/images/goodtitle_2.png"},
        {1, 12, "1", false, "Hall/shop/images/goodtitle_0.png"},
    };
    std::vector<float> prices;
    std::vector<int> flags;
    for (const auto& c : cases) {
        prices.push_back(c.price);
        flags.push_back(c.flag);
    }
    loadConfig(goodsConfig(static_cast<int>(std::size(cases)), prices, flags));
    ShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    for (size_t p = 0; p < std::size(cases); ++p) {
        ShopItemLayer* item = shop->itemAt(static_cast<int>(p));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->priceLabel()->getString(), cases[p].text) << p;
        EXPECT_EQ(item->flagNode()->isVisible(), cases[p].mark) << p;
        EXPECT_EQ(item->flagPicture()->pictureName(), cases[p].picture) << p;
        EXPECT_FALSE(item->selectMark()->isVisible());
        auto* name = dynamic_cast<engine::Label*>(engine::test::find(item, "m_pLabName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "Goods " + std::to_string(p));
    }
}

TEST_F(ShopTest, ATapBuysTheEntryADragOrATouchOutsideTheListDoesNot) {
    loadConfig(goodsConfig(7));
    manager->user.gameinfo.coin = 1234;
    manager->user.gameinfo.gameGold = 56;
    ShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->coinsLabel()->getString(), "1234");
    EXPECT_EQ(shop->diamondsLabel()->getString(), "56");

    // The last row is the one in view at first.
    ShopItemLayer* second = shop->itemAt(6);
    const engine::Point at = tapPoint(second);
    // A drag longer than half the tap width along y is a scroll.
    engine::test::touchDown(1, at);
    engine::test::touchMove(1, engine::Point(at.x, at.y + second->tapArea().size.width / 2 + 1));
    engine::test::touchUp(1, engine::Point(at.x, at.y + second->tapArea().size.width / 2 + 1));
    EXPECT_TRUE(buys().empty());
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagShop), shop) << "a touch on the panel keeps the shop";

    // The middle row reaches above the visible list: a touch there, on the panel and on the
    // entry's tap area, presses nothing.
    ShopItemLayer* middle = shop->itemAt(3);
    const engine::Point hidden(tapPoint(middle).x, 500);
    ASSERT_GT(hidden.y, 0.173f * 576 + 0.6f * 576);
    ASSERT_TRUE(middle->tapArea().contains(middle->convertToNodeSpace(hidden)));
    engine::test::touchDown(2, hidden);
    EXPECT_FALSE(middle->isPressed());
    engine::test::touchUp(2, hidden);
    EXPECT_TRUE(buys().empty());
    ASSERT_EQ(hall->getChildByTag(HallDialogs::kTagShop), shop);

    // A short tap buys, and selects only that entry.
    shop->itemAt(4)->setSelect(true);
    ASSERT_TRUE(engine::test::tap(engine::Point(at.x + 5, at.y)));
    EXPECT_EQ(buys(), std::vector<std::string>{"buy dialog 1 106 4242 [][] personalized"});
    EXPECT_TRUE(second->selectMark()->isVisible());
    EXPECT_FALSE(shop->itemAt(4)->selectMark()->isVisible());

    // The buy button of an entry buys it too.
    plat->calls.clear();
    engine::test::tapNode(engine::test::find(shop->itemAt(5), "m_pMenuItemBuy"));
    EXPECT_EQ(buys(), std::vector<std::string>{"buy dialog 1 105 4242 [][] personalized"});

    // The hall's record refresh updates the figures.
    manager->user.gameinfo.coin = 99999;
    HallDialogs::refresh(shop, HallDialogs::kTagShop, GM_EVT_USER_GAME_INFO);
    EXPECT_EQ(shop->coinsLabel()->getString(), "99999");

    // A touch beside the panel closes the shop.
    engine::test::tap(engine::Point(20, 20));
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagShop), nullptr);
}

TEST_F(ShopTest, TheDiamondButtonOpensOneQuickExchangeAndTheShopIsSceneFive) {
    loadConfig(goodsConfig(1));
    ShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    engine::Node* diamond = engine::test::find(shop, "m_pMenuItemDiamond");
    engine::test::tapNode(diamond);
    engine::test::tapNode(diamond);
    int exchanges = 0;
    for (engine::Node* child : shop->getChildren())
        if (dynamic_cast<QuickExchangeLayer*>(child)) ++exchanges;
    EXPECT_EQ(exchanges, 1);
    EXPECT_NE(dynamic_cast<QuickExchangeLayer*>(shop->getChildByTag(ShopLayer::kTagQuickExchange)), nullptr);

    // The exchange's close removes only the exchange; the shop's own close removes the shop.
    engine::Node* exchange = shop->getChildByTag(ShopLayer::kTagQuickExchange);
    engine::test::tapNode(engine::test::find(exchange, "m_pMenuItemClose"));
    EXPECT_EQ(shop->getChildByTag(ShopLayer::kTagQuickExchange), nullptr);
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagShop), shop);
    engine::test::tapNode(engine::test::find(shop, "m_pMenuItemClose"));
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagShop), nullptr);

    showScene(5);
    EXPECT_EQ(runningScreen(), "ShopLayer");
    ASSERT_NE(screenAs<ShopLayer>(), nullptr);
    EXPECT_EQ(screenAs<ShopLayer>()->shownCount(), 1);
}

}  // namespace
