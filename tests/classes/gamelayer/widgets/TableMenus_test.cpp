// The help page and the drop-down table menu: how each closes, and the menu's entries sliding in.
#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/HelpLayer.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "engine/test/TestHooks.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

// The table scene's side of the menu: which entry it was handed.
class MenuOwner : public engine::RefCounted {
public:
    // Each handler ignores its sender and appends a word, so the list shows which entry was
    // reported and also how often.
    void onExit(engine::RefCounted*) { chosen.push_back("exit"); }
    void onChangeTable(engine::RefCounted*) { chosen.push_back("change"); }
    void onSettings(engine::RefCounted*) { chosen.push_back("settings"); }
    std::vector<std::string> chosen;
};

// SetUp gives each test a fresh owner and probe. Menus report their entries to the owner, and the
// probe counts the touches that get past a widget.
class TableMenusTest : public tablewidgettest::TableWidgetTest {
protected:
    // Without an owner, setCallBack is skipped, so the menu runs with no callbacks at all. A
    // failed load returns null for the test to check.
    XiaLaMenuLayer* openMenu(bool withOwner = true) {
        auto* menu = addWidget<XiaLaMenuLayer>("ccb/XiaLaMenuLayer.ccbi", 50);
        if (menu && withOwner)
            menu->setCallBack(m_owner.get(), ENGINE_MENU(MenuOwner::onExit),
                              ENGINE_MENU(MenuOwner::onChangeTable), ENGINE_MENU(MenuOwner::onSettings));
        m_menu = menu;
        return menu;
    }
    // Compares addresses among the scene's direct children and never dereferences node, so it may
    // be asked about a widget that has already closed.
    bool isOn(engine::Node* node) const {
        for (engine::Node* child : m_scene->getChildren())
            if (child == node) return true;
        return false;
    }
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_owner = engine::RefPtr<MenuOwner>(new MenuOwner());
        // Gives up the reference held since new, leaving the RefPtr as the one owner.
        m_owner->release();
        m_probe = addProbe();
    }
    engine::RefPtr<MenuOwner> m_owner;
    tablewidgettest::TouchProbe* m_probe = nullptr;
    XiaLaMenuLayer* m_menu = nullptr;
};

TEST_F(TableMenusTest, HelpClosesOnItsButtonOrOutsideItsBackground) {
    auto* help = addWidget<HelpLayer>("ccb/Help.ccbi", 50);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_pTitle->getString(), lang("Table_Help_Tittle"));
    const engine::Rect bg = help->m_pBg->worldBoundingBox();
    tapAt(bg.center());  // inside, on no button: stays, and nothing below hears it
    EXPECT_TRUE(isOn(help));
    EXPECT_EQ(m_probe->reached, 0);
    tapAt(engine::Point(bg.maxX() + 20, bg.midY()));  // outside: closes, swallowed
    EXPECT_FALSE(isOn(help));
    EXPECT_EQ(m_probe->reached, 0);

    help = addWidget<HelpLayer>("ccb/Help.ccbi", 50);
    ASSERT_TRUE(tap("m_pMenuItemClose"));
    EXPECT_FALSE(isOn(help));
    EXPECT_EQ(m_probe->reached, 0);
}

TEST_F(TableMenusTest, MenuEntriesSlideInOneAfterTheOther) {
    XiaLaMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // delay is in seconds from opening and x is where the entry comes to rest. The y array below
    // follows the same order.
    struct Entry {
        engine::MenuItem* item;
        float delay;
        float x;
    } entries[] = {{menu->m_pMenuItem_ExitGame, 0.0f, 110},
                   {menu->m_pMenuItem_ChangeTable, 0.1f, 110},
                   {menu->m_pMenuItem_GameSet, 0.2f, 110}};
    // Before any time passes, each entry waits its own width to the left of zero.
    for (const Entry& e : entries) EXPECT_FLOAT_EQ(e.item->getPositionX(), -e.item->getContentSize().width);
    const float y[] = {530, 460, 390};
    for (float t = 0.05f; t <= 0.55f; t += 0.05f) {
        engine::test::advance(0.05f);
        for (int i = 0; i < 3; ++i) {
            const Entry& e = entries[i];
            const float start = -e.item->getContentSize().width;
            // Clamping holds an entry at its start until its delay is over and at its goal once it
            // arrives. At t = 0.15 the settings entry gives (0.15 - 0.2) < 0, so f is 0, while the
            // exit entry has already moved for 0.15 s.
            const float f = std::min(1.0f, std::max(0.0f, (t - e.delay) / XiaLaMenuLayer::kSlideSeconds));
            EXPECT_NEAR(e.item->getPositionX(), start + f * (e.x - start), 0.5f) << i << " at " << t;
            EXPECT_FLOAT_EQ(e.item->getPositionY(), y[i]);
        }
    }
}

TEST_F(TableMenusTest, MenuCloseRules) {
    struct Case {
        const char* name;
        bool owner;
        const char* tapName;  // an entry, or null for a touch outside the background
        float after;          // seconds after opening
        std::vector<std::string> chosen;
    } cases[] = {
        {"exit", true, "m_pMenuItem_ExitGame", 0.5f, {"exit"}},
        {"change table while it slides in", true, "m_pMenuItem_ChangeTable", 0.2f, {"change"}},
        {"settings", true, "m_pMenuItem_GameSet", 0.5f, {"settings"}},
        {"no owner", false, "m_pMenuItem_ExitGame", 0.5f, {}},
        {"outside the background", true, nullptr, 0.5f, {}},
    };
    for (const Case& c : cases) {
        // The owner is shared by all cases, so an earlier choice would otherwise show up in this
        // one.
        m_owner->chosen.clear();
        XiaLaMenuLayer* menu = openMenu(c.owner);
        // At 0.2 s the change-table entry, delayed by 0.1 s, has moved for only 0.1 s, so the tap
        // must land on a moving button.
        engine::test::advance(c.after);
        if (c.tapName)
            EXPECT_TRUE(tap(c.tapName)) << c.name;
        else
            tapAt(engine::Point(900, 100));
        // Comparing the whole list also catches an entry reported twice. With no owner the tap
        // still has to succeed and close the menu, but nothing is recorded.
        EXPECT_EQ(m_owner->chosen, c.chosen) << c.name;
        EXPECT_FALSE(isOn(menu)) << c.name;
        // The count is not reset between cases, so one leaked touch fails this case and those
        // after it.
        EXPECT_EQ(m_probe->reached, 0) << c.name << ": swallowed";
    }
    // A touch on the background itself keeps the menu.
    XiaLaMenuLayer* menu = openMenu();
    engine::test::advance(0.5f);
    // The entries rest at x = 110, so this point lies to their right.
    tapAt(engine::Point(210, 350));  // on the background, beside the entries
    EXPECT_TRUE(isOn(menu));
    // No clear is needed first: the loop's last case expects an empty list too.
    EXPECT_TRUE(m_owner->chosen.empty());
}

}  // namespace
