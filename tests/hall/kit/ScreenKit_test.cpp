// The screen kit: dialogs opened from their layout with z and tag (or not at all), the modal part's
// touch priorities, and screens whose bound members go with them.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "tests/support/ScreenHarness.h"

namespace halltest {
using namespace screentest;
namespace {

class ScreenKitTest : public ScreenHarness {
protected:
    // The dispatcher's entry of the node: its priority, and whether it swallows.
    static const engine::TouchDispatcher::ReceiverInfo* receiverOf(const engine::Node* node) {
        // The entry is copied into one static, so the pointer outlives the loop but the next
        // successful call overwrites what it points to. Finish with one result before asking for
        // another node.
        static engine::TouchDispatcher::ReceiverInfo found;
        for (const auto& r : engine::Director::instance()->touchDispatcher().receivers())
            if (r.node == node) return &(found = r);
        return nullptr;
    }
    // Walks the tree depth first and goes on below a menu too, so nested menus are found at any
    // depth. The starting node itself is not tested.
    static void collectMenus(engine::Node* node, std::vector<engine::Menu*>& menus) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) menus.push_back(menu);
            collectMenus(child, menus);
        }
    }
};

TEST_F(ScreenKitTest, ADialogOpensUnderItsParentWithZAndTagOrNotAtAll) {
    TestScreen* screen = runScreen();
    const struct {
        std::string file;
        bool opens;
    } cases[] = {
        {"Hall/ccb/CommonDialog.ccbi", true},
        {"Hall/ccb/NoSuchDialog.ccbi", false},                           // no such layout file
        {sourcePath("tests/hall/kit/fixtures/NotADialog.json"), false},  // a layout of another class
    };
    // Each row takes a fresh tag, from 7001 on, so a dialog left under the screen by an earlier
    // row cannot answer the lookup by tag.
    int tag = 7000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ++tag;
        // Without this, a message from an earlier row could satisfy the log check of this one.
        engine::test::clearLog();
        CommonDialog* dialog = kit::openDialog<CommonDialog>(screen, c.file, 470, tag);
        EXPECT_EQ(dialog != nullptr, c.opens);
        // Covers both outcomes: an opened dialog is found under its tag, and for a refused one
        // both sides are null.
        EXPECT_EQ(screen->getChildByTag(tag), dialog);
        if (!dialog) {
            EXPECT_TRUE(engine::test::logContains("dialog " + std::to_string(tag) + " not shown"));
            continue;
        }
        EXPECT_EQ(dialog->getLocalZOrder(), 470);
        EXPECT_EQ(dialog->getPosition().x, 0);
        EXPECT_EQ(dialog->getPosition().y, 0);
        EXPECT_EQ(dialog->getAnchorPoint().x, 0);
        EXPECT_EQ(dialog->getAnchorPoint().y, 0);
    }
}

TEST_F(ScreenKitTest, AModalDialogSwallowsAtItsPriorityAndServesItsMenusFirst) {
    TestScreen* screen = runScreen();
    const struct {
        const char* file;
        int priority;
    } cases[] = {{"Hall/ccb/CommonDialog.ccbi", CommonDialog::kTouchPriority},
                 {"Hall/ccb/PayDlg.ccbi", PayDlgLayer::kTouchPriority},
                 {"Hall/ccb/NewPlayerGift.ccbi", GiftPack::kTouchPriority}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Read and placed in two steps through the plain node type, so one table can hold dialogs
        // of three classes.
        engine::Node* dialog = kit::readLayout(c.file);
        ASSERT_NE(dialog, nullptr);
        kit::placeDialog(screen, dialog, 470, 1);
        const auto* own = receiverOf(dialog);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->priority, c.priority);
        EXPECT_TRUE(own->swallows);
        std::vector<engine::Menu*> menus;
        collectMenus(dialog, menus);
        // The loop below would pass without checking anything if the layout had no menus.
        ASSERT_FALSE(menus.empty());
        for (engine::Menu* menu : menus) {
            const auto* entry = receiverOf(menu);
            ASSERT_NE(entry, nullptr) << menu->getName();
            // The menus sit one below their dialog's own priority, which puts them ahead of it; at
            // or above that number the swallowing dialog would take their touches.
            EXPECT_EQ(entry->priority, c.priority - 1) << menu->getName();
        }
        dialog->removeFromParent(true);
        // The pointer is only compared with the dispatcher's entries, never followed, so it does
        // not matter whether the dialog still exists.
        EXPECT_EQ(receiverOf(dialog), nullptr) << "off stage, it listens no more";
    }
}

TEST_F(ScreenKitTest, AScreenAndItsBoundMembersAreFreedWhenItGoes) {
    TestScreen* screen = runScreen();
    for (const char* file : {"Hall/ccb/InitLayer.ccbi", "Hall/ccb/CommonDialog.ccbi", "Hall/ccb/PayDlg.ccbi",
                             "Hall/ccb/MysteryGift.ccbi"}) {
        SCOPED_TRACE(file);
        // A first read fills the texture cache, which keeps its pictures.
        kit::placeDialog(screen, kit::readLayout(file), 1, 1);
        screen->removeChildByTag(1, true);
        engine::test::step(1.0f / 60);
        const long before = engine::test::liveObjects();
        // The second read is the measured one. Both counts are taken after a removal and one
        // frame, so any difference is something this layout left behind.
        engine::Node* root = kit::readLayout(file);
        ASSERT_NE(root, nullptr);
        kit::placeDialog(screen, root, 1, 1);
        engine::test::step(1.0f / 60);
        // Shows that the count notices the layout at all; otherwise the equality below would prove
        // nothing.
        EXPECT_GT(engine::test::liveObjects(), before);
        screen->removeChildByTag(1, true);
        engine::test::step(1.0f / 60);
        EXPECT_EQ(engine::test::liveObjects(), before);
    }
}

}  // namespace
}  // namespace halltest
