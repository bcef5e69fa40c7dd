// The loading overlay: its content, its 15 s time-out on virtual time, and the touches it swallows.
#include <gtest/gtest.h>

#include "tests/support/ScreenHarness.h"
#include "lobbylayer/LoadingLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace halltest {
using namespace screentest;
namespace {

class LoadingLayerTest : public ScreenHarness {};

// Counts the overlay's calls of its target.
class Owner : public engine::Node {
public:
    // The sender is ignored: a test only needs to know how often the overlay called back. The
    // class is a node because an overlay is also added as its child.
    void onCancel(engine::RefCounted*) { ++calls; }
    void onTap(engine::RefCounted*) { ++taps; }
    int calls = 0;
    int taps = 0;
};

TEST_F(LoadingLayerTest, TimesOutOnceAfter15SecondsAndTheScreenRemovesIt) {
    TestScreen* screen = runScreen();
    screen->addLoading("Joining");
    // The extra reference keeps the overlay alive after the screen lets go of it. Without it the
    // checks on the time-out flag and the parent below would read a freed object.
    engine::RefPtr<LoadingLayer> overlay(screen->loading());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), 10000);
    EXPECT_EQ(overlay->label()->getString(), "Joining");
    // 14.9 s stops just short of the limit, and the next 0.2 s brings the total to 15.1 s, so the
    // two steps bracket the 15 s time-out.
    engine::test::advance(14.9f);
    EXPECT_EQ(screen->loading(), overlay.get());
    engine::test::advance(0.2f);
    EXPECT_TRUE(overlay->isTimedOut());
    EXPECT_EQ(screen->loading(), nullptr);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST_F(LoadingLayerTest, TargetIsCalledExactlyOnceOrNeverWhenRemovedEarly) {
    TestScreen* screen = runScreen();
    engine::RefPtr<Owner> owner(engine::makeAutoreleased<Owner>());
    screen->addChild(owner.get());
    LoadingLayer* left = LoadingLayer::create();
    left->setTarget(owner.get(), ENGINE_CALL_O(Owner::onCancel));
    owner->addChild(left);
    // 40 s spans more than two time-outs. A timer that repeated would have called the target twice
    // by then, so a count of 1 proves a single shot.
    engine::test::advance(40.0f);
    EXPECT_EQ(owner->calls, 1);

    engine::RefPtr<Owner> early(engine::makeAutoreleased<Owner>());
    screen->addChild(early.get());
    LoadingLayer* removed = LoadingLayer::create();
    removed->setTarget(early.get(), ENGINE_CALL_O(Owner::onCancel));
    early->addChild(removed);
    engine::test::advance(5.0f);
    removed->removeFromParent(true);
    // Together with the 5 s before the removal this makes 25 s, well past the limit, so a timer
    // that outlived the removal would show up as a call.
    engine::test::advance(20.0f);
    EXPECT_EQ(early->calls, 0);
}

TEST_F(LoadingLayerTest, ContentAndText) {
    LoadingLayer* overlay = LoadingLayer::create();
    // An empty text selects the default caption instead of leaving the label blank.
    overlay->setString("");
    EXPECT_EQ(overlay->label()->getString(), "Loading...");
    EXPECT_EQ(overlay->label()->getFontSize(), 20);
    EXPECT_EQ(overlay->label()->getColor(), (engine::Color3{48, 189, 225}));
    // The casts below depend on child order: the shade comes first, so it lies behind the spinner.
    // The count is asserted before the list is indexed.
    ASSERT_GE(overlay->getChildrenCount(), 3u);
    auto* shade = dynamic_cast<engine::ColorLayer*>(overlay->getChildren()[0]);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->color4(), (engine::Color4{0, 0, 0, 153}));
    auto* spinner = dynamic_cast<engine::Sprite*>(overlay->getChildren()[1]);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->pictureName(), "Hall/common/sprite_loading.png");
    engine::Size win = engine::Director::instance()->winSize();
    // The label's height follows from the spinner: one spinner height below the middle of the
    // window.
    EXPECT_EQ(overlay->label()->getPosition().y, win.height / 2 - spinner->getContentSize().height);
}

TEST_F(LoadingLayerTest, AddingTwiceLeavesOneOverlayThatSwallowsTouches) {
    TestScreen* screen = runScreen();
    engine::RefPtr<Owner> owner(engine::makeAutoreleased<Owner>());
    // The item is as large as the 960 x 576 design area and centred in it, so the tap at its
    // middle must hit it unless something above takes the touch.
    engine::MenuItem* item =
        engine::MenuItem::withSize(engine::Size(960, 576), owner.get(), ENGINE_MENU(Owner::onTap));
    item->setPosition(engine::Point(480, 288));
    screen->addChild(engine::Menu::create({item}));
    engine::test::step(1.0f / 60);
    engine::test::tap(engine::Point(480, 288));
    // This first tap is the control. It proves that the item is reachable, so an unchanged count
    // later can only come from the overlay.
    ASSERT_EQ(owner->taps, 1);

    screen->addLoading("");
    screen->addLoading("");
    int overlays = 0;
    for (engine::Node* child : screen->getChildren())
        overlays += dynamic_cast<LoadingLayer*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
    engine::test::tap(engine::Point(480, 288));
    EXPECT_EQ(owner->taps, 1);
    screen->removeLoading();
    engine::test::tap(engine::Point(480, 288));
    // Once the overlay is gone the same tap counts again, so its claim on touches ends with its
    // removal.
    EXPECT_EQ(owner->taps, 2);
}

}  // namespace
}  // namespace halltest
