// The common dialog read from its packaged layout file: view types and button modes, the callbacks
// each button runs, removal after the callback, the check box, the reset on entry and touch capture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lobbylayer/common/CommonDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"

namespace {

// Tests find the dialog by this tag, so a null result from the lookup means that it has left the
// screen.
constexpr int kTag = 2017;

// The screen that opens the dialog: records which of its callbacks ran, with which sender.
class Opener : public engine::Layer {
public:
    void onOne(engine::RefCounted* sender) { record("1", sender); }
    void onTwo(engine::RefCounted* sender) { record("2", sender); }
    void onThree(engine::RefCounted* sender) { record("3", sender); }
    void onClose(engine::RefCounted* sender) { record("close", sender); }
    // Records first and removes second; the other way round the dialog would already be off stage
    // when its presence is noted.
    void onRemoveFirst(engine::RefCounted* sender) {
        record("remove", sender);
        removeChildByTag(kTag, true);
    }
    void onReadCheck(engine::RefCounted* sender) {
        record("check", sender);
        // The callback gets the dialog as its sender and reads the check box from it, which works
        // only because the dialog is removed after the callback. A sender of another kind leaves
        // the result false.
        auto* dialog = dynamic_cast<CommonDialog*>(sender);
        checkSeen = dialog && dialog->getCheckBox();
    }

    std::vector<std::string> calls;
    // Not owned, and possibly freed once the dialog has closed: it may be compared by address but
    // not used.
    engine::RefCounted* lastSender = nullptr;
    bool onStageDuringCall = false;
    bool checkSeen = false;

private:
    void record(const char* what, engine::RefCounted* sender) {
        calls.push_back(what);
        lastSender = sender;
        // True only if the sender is still a child of the opener at this moment, which tells a
        // callback run before the removal from one run after it.
        onStageDuringCall = getChildByTag(kTag) == sender;
    }
};

// Claims and counts every touch that reaches it.
class Below : public engine::Layer {
public:
    bool touchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources are found through the environment variable, or below the working directory
        // when it is not set.
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::test::reset();
        engine::Scene* scene = engine::Scene::create();
        // The scene holds the opener from the next line on. The member is a plain pointer that
        // stays valid until TearDown resets the engine.
        opener = engine::makeAutoreleased<Opener>();
        scene->addChild(opener);
        engine::Director::instance()->runWithScene(scene);
        // A frame of zero length puts the scene on stage without moving the clock. A dialog added
        // afterwards then enters the stage at once.
        engine::test::step(0);
    }
    void TearDown() override { engine::test::reset(); }

    // The opener's steps: read, anchor and place at the origin, add, then configure.
    CommonDialog* open(int type, int mode, const std::string& file = "Hall/ccb/CommonDialog.ccbi") {
        engine::RefPtr<engine::LoaderLibrary> library(engine::LoaderLibrary::create());
        // The loader is registered under the class name used in the layout file, so the reader can
        // build a CommonDialog as the root; the cast below checks that it did.
        library->registerLoader("CommonDialog", CommonDialogLoader::loader());
        engine::LayoutReader reader(library.get());
        auto* dialog = dynamic_cast<CommonDialog*>(reader.read(file, opener));
        if (!dialog) return nullptr;
        dialog->setAnchorPoint(engine::Point(0, 0));
        dialog->setPosition(engine::Point(0, 0));
        // Adding comes before configuring because entering the stage resets view type, title,
        // content and check box. Settings made earlier would be lost.
        opener->addChild(dialog, 200, kTag);
        dialog->setViewType(type, mode);
        dialog->setCheckBox(false);
        dialog->setTitle("", false);
        dialog->setContent("content", true);
        dialog->setCallBack(opener, ENGINE_MENU(Opener::onOne), ENGINE_MENU(Opener::onTwo),
                            ENGINE_MENU(Opener::onThree), ENGINE_MENU(Opener::onClose));
        return dialog;
    }
    engine::MenuItem* closeItem(CommonDialog* dialog) {
        return dynamic_cast<engine::MenuItem*>(engine::test::find(dialog, "m_pMenuItemClose"));
    }
    // Which of buttons 1-3 of every layout are visible, as "type:buttons" for the visible layouts.
    static std::string shown(CommonDialog* dialog) {
        // The text names the visible layouts with their visible buttons: type 17 in mode 2 gives
        // "17:13 ". Comparing the whole text therefore also proves that no other layout is shown.
        std::string out;
        for (int k = 1; k <= CommonDialog::kViewTypes; ++k) {
            engine::Layer* layer = dialog->layerOf(k);
            if (!layer || !layer->isVisible()) continue;
            out += std::to_string(k) + ":";
            // A layout may lack a button, so a null item counts as not shown. Only the item's own
            // flag is read; the layout's flag was checked above.
            for (int b = 1; b <= 3; ++b)
                if (engine::MenuItem* item = dialog->itemOf(k, b); item && item->isVisible())
                    out += std::to_string(b);
            out += " ";
        }
        return out;
    }

    Opener* opener = nullptr;
};

// The view types of the system with the button mode each opener uses.
struct ViewCase {
    int type;
    int mode;
    const char* buttons;  // the buttons shown
};
// Types 1 to 24 appear once each. Mode 1 shows the middle button, mode 2 the two outer ones, and
// type 4 with mode 3 shows none, which leaves only the close button.
const ViewCase kViewCases[] = {
    {1, 1, "2"},  {2, 2, "13"},  {3, 1, "2"},  {5, 1, "2"},  {6, 1, "2"},   {7, 1, "2"},  {8, 1, "2"},
    {9, 1, "2"},  {10, 1, "2"},  {11, 1, "2"}, {12, 1, "2"}, {13, 1, "2"},  {14, 1, "2"}, {15, 1, "2"},
    {16, 1, "2"}, {17, 2, "13"}, {18, 2, "13"}, {19, 2, "13"}, {20, 1, "2"}, {21, 1, "2"}, {22, 1, "2"},
    {23, 2, "13"}, {24, 2, "13"}, {4, 3, ""},
};

TEST_F(CommonDialogTest, EachViewTypeShowsOnlyItsLayoutAndTheButtonsOfItsMode) {
    for (const ViewCase& c : kViewCases) {
        CommonDialog* dialog = open(c.type, c.mode);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shown(dialog), std::to_string(c.type) + ":" + c.buttons + " ") << "type " << c.type;
        // This check includes the parents' visibility: the close button must not sit in a layout
        // that gets hidden with the unused types.
        EXPECT_TRUE(closeItem(dialog)->isVisibleInTree()) << "type " << c.type;
        // The dialog is taken off before the next round, since a second one with the same tag
        // would make lookups ambiguous.
        dialog->removeFromParent(true);
    }
}

TEST_F(CommonDialogTest, TheDialogHidesEachButtonItselfWhenALayoutLacksOne) {
    // The packaged layout (its buttons drawn visible, their layouts hidden) without layout 7's middle
    // button: layout 7 shows no button in either mode, the other layouts are as packaged.
    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(
        engine::FileUtils::instance().fullPath("Hall/ccb/CommonDialog.json"), &text));
    const std::string::size_type line = text.find("\"m_pMenuItem72\"");
    ASSERT_NE(line, std::string::npos);
    // Finds the start of the line that names the button. If no line break precedes it, rfind gives
    // npos and adding 1 wraps to 0, the start of the text.
    const std::string::size_type begin = text.rfind('\n', line) + 1;
    // Removes that line together with its line break. This relies on the button's whole entry
    // standing on one line of the layout file.
    text.erase(begin, text.find('\n', line) + 1 - begin);
    const std::string file = ::testing::TempDir() + "CommonDialogWithoutOneButton.json";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, text));

    const ViewCase cases[] = {{7, 1, ""}, {7, 2, ""}, {2, 2, "13"}, {6, 1, "2"}};
    for (const ViewCase& c : cases) {
        CommonDialog* dialog = open(c.type, c.mode, file);
        ASSERT_NE(dialog, nullptr);
        // Confirms that the edit took effect; otherwise the cases below would test the packaged
        // layout again.
        ASSERT_EQ(dialog->itemOf(7, 2), nullptr);
        EXPECT_EQ(shown(dialog), std::to_string(c.type) + ":" + c.buttons + " ") << c.type << "/" << c.mode;
        dialog->removeFromParent(true);
    }
}

TEST_F(CommonDialogTest, EachShownButtonRunsItsCallbackWithTheDialogThenRemovesIt) {
    for (const ViewCase& c : kViewCases) {
        std::vector<std::pair<std::string, engine::MenuItem*>> buttons;
        // Turns the case's button text into single names: "13" becomes "1" and "3", and the close
        // button is added for each type.
        for (const char* b = c.buttons; *b; ++b) buttons.emplace_back(std::string(1, *b), nullptr);
        buttons.emplace_back("close", nullptr);
        for (auto& button : buttons) {
            // A click removes the dialog, so each button needs a freshly opened one.
            CommonDialog* dialog = open(c.type, c.mode);
            ASSERT_NE(dialog, nullptr);
            engine::test::step(1.0f / 60);  // the reader's reference is dropped: the screen holds the dialog
            // The digit character is turned into the button number, so '3' minus '0' gives 3. The
            // close button lies outside the numbered ones and is looked up by name.
            engine::MenuItem* item =
                button.first == "close" ? closeItem(dialog) : dialog->itemOf(c.type, button.first[0] - '0');
            opener->calls.clear();
            ASSERT_TRUE(engine::test::tapNode(item)) << "type " << c.type << " button " << button.first;
            EXPECT_EQ(opener->calls, std::vector<std::string>{button.first}) << "type " << c.type;
            // The dialog may be gone by now, so only its address is compared. The next two checks
            // fix the order: on stage during the callback, off stage after it.
            EXPECT_EQ(opener->lastSender, dialog);
            EXPECT_TRUE(opener->onStageDuringCall);
            EXPECT_EQ(opener->getChildByTag(kTag), nullptr) << "type " << c.type << " button " << button.first;
        }
    }
}

TEST_F(CommonDialogTest, TypeZeroHidesEveryLayoutUntilAnotherTypeIsChosen) {
    CommonDialog* dialog = open(0, 0);
    EXPECT_EQ(shown(dialog), "");
    dialog->setViewType(5, 1);
    EXPECT_EQ(shown(dialog), "5:2 ");
    // 25 lies beyond the types that have a layout. Choosing it still hides layout 5, and the close
    // button stays so that the dialog can be left.
    dialog->setViewType(25, 1);
    EXPECT_EQ(shown(dialog), "");
    EXPECT_TRUE(closeItem(dialog)->isVisibleInTree());
}

TEST_F(CommonDialogTest, WithoutTargetOrCallbackAClickOnlyCloses) {
    CommonDialog* dialog = open(20, 1);
    // Callbacks without a target cannot be run, so the click must skip them and still close the
    // dialog.
    dialog->setCallBack(nullptr, ENGINE_MENU(Opener::onOne), ENGINE_MENU(Opener::onTwo), nullptr, nullptr);
    engine::test::tapNode(dialog->itemOf(20, 2));
    EXPECT_EQ(opener->getChildByTag(kTag), nullptr);

    dialog = open(17, 2);
    // The opposite case: there is a target, but the third button has no callback. The first
    // callback is set and must not run in its place.
    dialog->setCallBack(opener, ENGINE_MENU(Opener::onOne), nullptr, nullptr, nullptr);
    engine::test::tapNode(dialog->itemOf(17, 3));
    EXPECT_EQ(opener->getChildByTag(kTag), nullptr);
    EXPECT_TRUE(opener->calls.empty());
}

TEST_F(CommonDialogTest, ACallbackThatRemovesTheDialogIsHarmless) {
    CommonDialog* dialog = open(18, 2);
    dialog->setCallBack(opener, nullptr, nullptr, ENGINE_MENU(Opener::onRemoveFirst), nullptr);
    engine::test::step(1.0f / 60);  // only the screen holds the dialog now
    // The callback drops the last reference the screen holds while the click is still being
    // handled. The dialog has to stay alive until the handling ends and must cope with being off
    // stage already when its own removal follows.
    engine::test::tapNode(dialog->itemOf(18, 3));
    EXPECT_EQ(opener->calls, std::vector<std::string>{"remove"});
    EXPECT_EQ(opener->getChildByTag(kTag), nullptr);
    // One more frame lets releases that were put off take place, so a second release of the dialog
    // would surface inside this test.
    engine::test::step(1.0f / 60);
}

TEST_F(CommonDialogTest, CheckBoxTogglesAndIsReadInsideTheButtonCallback) {
    CommonDialog* dialog = open(23, 2);
    // open() has switched the box off, so it is switched on here; showing the box leaves it
    // unchecked.
    dialog->setCheckBox(true);
    dialog->setCallBack(opener, ENGINE_MENU(Opener::onReadCheck), nullptr, ENGINE_MENU(Opener::onReadCheck),
                        nullptr);
    engine::MenuItem* box = dialog->checkBoxItem();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(dialog->getCheckBox());
    engine::test::tapNode(box);
    EXPECT_TRUE(dialog->getCheckBox());
    engine::test::tapNode(box);
    EXPECT_FALSE(dialog->getCheckBox());
    // The third tap leaves the box checked, so the button callback below must read true. An
    // unchecked box would look the same as a failed read.
    engine::test::tapNode(box);
    EXPECT_EQ(opener->getChildByTag(kTag), dialog) << "the check box leaves the dialog open";
    engine::test::tapNode(dialog->itemOf(23, 3));
    EXPECT_EQ(opener->calls, std::vector<std::string>{"check"});
    EXPECT_TRUE(opener->checkSeen);
}

TEST_F(CommonDialogTest, EnteringTheStageResetsWhatWasConfiguredBefore) {
    engine::RefPtr<engine::LoaderLibrary> library(engine::LoaderLibrary::create());
    library->registerLoader("CommonDialog", CommonDialogLoader::loader());
    engine::LayoutReader reader(library.get());
    auto* dialog = dynamic_cast<CommonDialog*>(reader.read("Hall/ccb/CommonDialog.ccbi", opener));
    ASSERT_NE(dialog, nullptr);
    // The settings are made before the dialog is added, the reverse of the order in open(), to
    // show that none of them survives.
    dialog->setViewType(5, 1);
    dialog->setTitle("title", true);
    dialog->setContent("text", true);
    dialog->setCheckBox(true);
    // The opener is already on stage, so the entry and its reset happen inside this call and can
    // be checked at once.
    opener->addChild(dialog, 200, kTag);
    EXPECT_EQ(dialog->getViewType(), 0);
    EXPECT_EQ(shown(dialog), "");
    EXPECT_FALSE(dialog->titleLabel()->isVisible());
    EXPECT_EQ(dialog->contentLabel()->getString(), "");
    EXPECT_FALSE(dialog->contentLabel()->isVisible());
    EXPECT_FALSE(dialog->checkBoxItem()->isVisible());
    // The content's box is the content area, written from the top left.
    EXPECT_EQ(dialog->contentLabel()->getDimensions().width, 460);
    EXPECT_EQ(dialog->contentLabel()->getDimensions().height, 160);
    EXPECT_EQ(dialog->contentLabel()->getHorizontalAlignment(), engine::HAlign::Left);
    EXPECT_EQ(dialog->contentLabel()->getVerticalAlignment(), engine::VAlign::Top);
}

TEST_F(CommonDialogTest, SwallowsEveryTouchWhileOpen) {
    auto* below = engine::makeAutoreleased<Below>();
    // Lower numbers are served first: the dialog at -470 gets a touch before this layer at -400.
    below->setTouchPriority(-400);  // a modal panel under the dialog
    below->setTouchEnabled(true);
    opener->addChild(below);
    CommonDialog* dialog = open(20, 1);
    engine::test::tap(engine::Point(20, 20));  // outside every button
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(opener->getChildByTag(kTag), dialog);
    engine::test::tapNode(dialog->itemOf(20, 2));
    EXPECT_EQ(below->touches, 0);
    // The same point as before, now with the dialog closed. The layer counts the touch, so the
    // zeros above were due to the dialog and not to a layer that never listens.
    engine::test::tap(engine::Point(20, 20));
    EXPECT_EQ(below->touches, 1);
}

TEST_F(CommonDialogTest, AMissingOrWrongMemberLeavesTheDialogUsable) {
    // A layout whose second button is missing shows its layer and no button at all; a title of the
    // wrong kind is logged and left unbound.
    CommonDialog* dialog = CommonDialog::create();
    auto* layer = engine::Layer::create();
    auto* item1 = engine::MenuItem::withSize(engine::Size(50, 20), nullptr, nullptr);
    auto* item3 = engine::MenuItem::withSize(engine::Size(50, 20), nullptr, nullptr);
    layer->addChild(item1);
    layer->addChild(item3);
    EXPECT_TRUE(dialog->bindMember(dialog, "m_pLayer7", layer));
    EXPECT_TRUE(dialog->bindMember(dialog, "m_pMenuItem71", item1));
    EXPECT_TRUE(dialog->bindMember(dialog, "m_pMenuItem73", item3));
    // The result says whether the name is known, not whether the node fitted: a sprite offered as
    // the title gives true although nothing is bound. Only the unknown name in the next line gives
    // false.
    EXPECT_TRUE(dialog->bindMember(dialog, "m_pLabelTitle", engine::Sprite::create()));
    EXPECT_FALSE(dialog->bindMember(dialog, "m_pUnknown", layer));
    EXPECT_TRUE(engine::test::logContains("CommonDialog.cpp function:bindMember"));
    EXPECT_EQ(dialog->titleLabel(), nullptr);
    // The items start hidden, so a visible one later could only come from setViewType.
    item1->setVisible(false);
    item3->setVisible(false);
    opener->addChild(dialog, 200, kTag);
    // Mode 2 would show buttons 1 and 3, but without the second button the layout is shown with no
    // button at all.
    dialog->setViewType(7, 2);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(item1->isVisible());
    EXPECT_FALSE(item3->isVisible());
    // Title, check box and colour layer are not bound here, so these three calls must pass over
    // null members.
    dialog->setTitle("t", true);
    dialog->setCheckBox(true);
    dialog->setColorLayershow();
    EXPECT_FALSE(dialog->getCheckBox());
    // The click flips the stored flag even without a box, yet getCheckBox stays false because
    // there is no check box item to answer for.
    dialog->onClickCheckBox(nullptr);
    EXPECT_TRUE(dialog->isChecked());
    EXPECT_FALSE(dialog->getCheckBox());
}

TEST_F(CommonDialogTest, RegistersAboveTheHallWithItsMenusFirst) {
    CommonDialog* dialog = open(17, 2);
    auto& dispatcher = engine::Director::instance()->touchDispatcher();
    bool found = false;
    // Looks at the registrations themselves, since the order in which receivers get a touch
    // follows from these priorities.
    for (const auto& r : dispatcher.receivers()) {
        if (r.node == dialog) {
            found = true;
            EXPECT_EQ(r.priority, -470);
            EXPECT_TRUE(r.swallows);
        }
        if (auto* menu = dynamic_cast<engine::Menu*>(r.node)) {
            // The menus are one step ahead of the dialog. Were they behind it, the dialog would
            // swallow the touches meant for its own buttons.
            EXPECT_EQ(r.priority, -471) << menu->getName();
        }
    }
    EXPECT_TRUE(found);
    dialog->setColorLayershow();
    // Despite its name the call hides the colour layer.
    EXPECT_FALSE(dialog->colorLayer()->isVisible());
}

}  // namespace
