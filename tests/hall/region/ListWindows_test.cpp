// Touches and the windows of the lists: an entry scrolled out of its list's window takes no touch,
// in the hall's lists and in a table's, wherever its own button or picture lies; an entry in view
// takes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/GameLayer/widgets/ChatCombineLayer.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/shop/ShopLayer.h"
#include "tests/hall/region/HallScreenFixture.h"

namespace halltest {
namespace {

class ListWindowsTest : public HallScreenTest {};

// The world centre of a node's box.
engine::Point centreOf(engine::Node* node) { return node->worldBoundingBox().center(); }

// The window of a list in world coordinates.
engine::Rect windowOf(engine::ScrollView* list) {
    const engine::Point origin = list->convertToWorldSpace(engine::Point(0, 0));
    return engine::Rect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
}

// Five regions of one play type: five rooms in three rows, taller than the room list's window.
const char* kOneTypeRegions = R"(
        <region senceid="11" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="A" desc="A"/>
        <region senceid="12" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="B" desc="B"/>
        <region senceid="21" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="C" desc="C"/>
        <region senceid="31" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="D" desc="D"/>
        <region senceid="41" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="E" desc="E"/>)";

// Five goods on sale: a row of three and a row of two.
const char* kFiveGoods = R"(<gameconfig><goods channel="default">
    <good goodid="1" goodname="A" gooddesc="A" goodpic="Hall/shop/images/item_icon.png" goodmoney="6" coin="60000" goodtype="0" flag="0" onoff="0"/>
    <good goodid="2" goodname="B" gooddesc="B" goodpic="Hall/shop/images/item_icon.png" goodmoney="30" coin="300000" goodtype="0" flag="0" onoff="0"/>
    <good goodid="3" goodname="C" gooddesc="C" goodpic="Hall/shop/images/item_icon.png" goodmoney="68" coin="680000" goodtype="0" flag="0" onoff="0"/>
    <good goodid="10" goodname="D" gooddesc="D" goodpic="Hall/shop/images/item_icon.png" goodmoney="30" coin="300000" goodtype="0" flag="0" onoff="0"/>
    <good goodid="11" goodname="E" gooddesc="E" goodpic="Hall/shop/images/item_icon.png" goodmoney="6" coin="60" goodtype="0" flag="0" onoff="0"/>
</goods></gameconfig>)";

// One list as a case: where a hidden entry's button (or picture) lies, where a shown one's lies, and
// what a tap has done so far ("" for nothing).
struct ListCase {
    engine::ScrollView* list = nullptr;
    engine::Point hidden;
    engine::Point shown;
    std::function<std::string()> done;
};

TEST_F(ListWindowsTest, AnEntryOutOfItsListsWindowTakesNoTouchAnEntryInViewDoes) {
    const std::vector<std::pair<std::string, std::function<ListCase()>>> cases = {
        {"the shop scrolled to its last row: the second row's buy buttons lie below the window",
         [this] {
             loadConfig(kFiveGoods);
             TableLayer* hallScreen = openHall();
             auto* shop = dynamic_cast<ShopLayer*>(
                 HallDialogs::open(hallScreen, HallDialogs::kTagShop, 100, HallDialogRequest()));
             engine::test::step(1.0f / 60);
             ListCase c;
             if (!shop || shop->shownCount() != 5) return c;
             c.list = shop->scrollView();
             c.list->setContentOffset(c.list->minContainerOffset());
             // The lower part of the button, on the shop's panel (a touch beside it closes the shop).
             engine::Node* hiddenBuy = engine::test::find(shop->itemAt(3), "m_pMenuItemBuy");
             c.hidden = engine::Point(centreOf(hiddenBuy).x, 25);
             if (!hiddenBuy->worldBoundingBox().contains(c.hidden)) return ListCase();
             c.shown = centreOf(engine::test::find(shop->itemAt(0), "m_pMenuItemBuy"));
             plat->calls.clear();
             c.done = [this] { return purchases().empty() ? std::string() : purchases().front(); };
             return c;
         }},
        {"the room page: the top row's buttons lie under the coin count",
         [this] {
             loadConfig(configWith(kOneTypeRegions, ""));
             g_lobby.hallViewMode = 2;
             g_lobby.curPlayType = 1;
             setCoins(20000);
             TableLayer* hallScreen = openHall();
             ListCase c;
             if (!hallScreen || !hallScreen->getSenceItem(11) || !hallScreen->getSenceItem(21)) return c;
             c.list = hallScreen->roomList();
             plat->calls.clear();
             c.hidden = centreOf(engine::test::find(hallScreen->getSenceItem(11), "m_pMenuItemScene"));
             c.shown = centreOf(engine::test::find(hallScreen->getSenceItem(21), "m_pMenuItemScene"));
             c.done = [this] {
                 std::string out;
                 for (const std::string& s : starts()) out += s;
                 for (const std::string& p : purchases()) out += p;
                 return out;
             };
             return c;
         }},
        {"the play-type list wider than its window: the first entry reaches left of it",
         [this] {
             loadConfig(serverConfig());  // four play types
             g_lobby.hallViewMode = 1;
             TableLayer* hallScreen = openHall();
             engine::test::advance(1.0f);  // the entries rise into place
             ListCase c;
             if (!hallScreen || hallScreen->playTypeList()->getContainer()->getChildren().size() != 4) return c;
             c.list = hallScreen->playTypeList();
             const std::vector<engine::Node*> entries = c.list->getContainer()->getChildren();
             c.hidden = engine::Point(windowOf(c.list).origin.x - 25, centreOf(entries[0]).y);
             if (!entries[0]->worldBoundingBox().contains(c.hidden)) return ListCase();
             c.shown = centreOf(entries[1]);
             c.done = [this] {
                 if (!starts().empty()) return starts().front();
                 return g_lobby.hallViewMode == 1 ? std::string() : "page " + std::to_string(g_lobby.hallViewMode);
             };
             return c;
         }},
        {"a table's chat panel: the faces' first row scrolled below its window",
         [this] {
             TableLayer* hallScreen = openHall();
             auto* panel = dynamic_cast<ChatCombineLayer*>(kit::readLayout("ccb/ChatCombine.ccbi"));
             ListCase c;
             if (!hallScreen || !panel) return c;
             engine::RefPtr<ChatCombineLayer> keep(panel);
             hallScreen->addChild(panel, 5000);
             engine::test::step(1.0f / 60);
             engine::test::tapNode(engine::test::find(panel, "m_pMenuItem_Face"));
             if (panel->faceMenus().size() < 4) return c;
             engine::Menu* first = panel->faceMenus()[0];   // the bottom row
             engine::Menu* fourth = panel->faceMenus()[3];  // the fourth row
             c.list = dynamic_cast<engine::ScrollView*>(first->getParent()->getParent());
             if (!c.list) return c;
             const float rowsOut = centreOf(first).y - windowOf(c.list).origin.y + 10;
             c.list->setContentOffset(engine::Point(0, -rowsOut));
             c.hidden = centreOf(first);
             c.shown = centreOf(fourth);
             c.done = [keep] { return keep->getParent() ? std::string() : "a face was sent"; };
             return c;
         }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        ListCase c = open();
        ASSERT_NE(c.list, nullptr);
        const engine::Rect window = windowOf(c.list);
        ASSERT_FALSE(window.contains(c.hidden));
        ASSERT_TRUE(window.contains(c.shown));
        // The hidden entry lies on the screen, where a finger can come down.
        ASSERT_TRUE(engine::Rect(0, 0, 960, 576).contains(c.hidden));

        engine::test::tap(c.hidden);
        EXPECT_EQ(c.done(), "") << "a touch outside the window reached a hidden entry";
        engine::test::tap(c.shown);
        EXPECT_NE(c.done(), "") << "an entry in view takes the touch";
    }
}

}  // namespace
}  // namespace halltest
