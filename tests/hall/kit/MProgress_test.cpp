/*
 * Checks a progress bar put together from a background, a cap and a middle picture by reading the
 * position, scale and visibility of its child nodes. The fixture resets the engine and registers
 * pictures of known widths before it builds the bar, so each expected number follows from those
 * widths. Tests set the limits first and the current value last, because the value call is what
 * lays the parts out.
 */
#include "lobbylayer/kit/MProgress.h"

#include <gtest/gtest.h>

#include "engine/base/RefCounted.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/TextureCache.h"

namespace {

// Background 200 wide, caps 10, middle 20.
struct ProgressBar : ::testing::Test {
    void SetUp() override {
        engine::test::reset();
        engine::test::addPicture("test/bar_bg.png", 200, 16);
        engine::test::addPicture("test/bar_cap.png", 10, 16);
        engine::test::addPicture("test/bar_mid.png", 20, 16);
        bar = MProgress::create("test/bar_bg.png", "test/bar_cap.png", "test/bar_mid.png");
        ASSERT_NE(bar.get(), nullptr);
    }
    engine::Node* part(size_t i) const { return bar->getChildren().at(i); }
    engine::RefPtr<MProgress> bar;
};

TEST_F(ProgressBar, BuiltFromThreePictures) {
    EXPECT_EQ(bar->getMaxValue(), 10);
    EXPECT_EQ(bar->getMinValue(), 0);
    EXPECT_EQ(bar->getCurrentValue(), 0);
    EXPECT_EQ(bar->getContentSize(), engine::Size(200, 16));
    ASSERT_EQ(bar->getChildrenCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(part(i)->getAnchorPoint(), engine::Point(0, 0)) << i;
    EXPECT_FALSE(part(1)->isFlipX());
    EXPECT_TRUE(part(3)->isFlipX());  // the right cap is the left one mirrored
    // At the minimum only the background shows.
    EXPECT_TRUE(part(0)->isVisible());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(part(i)->isVisible()) << i;
}

TEST_F(ProgressBar, FillsInProportionBeyondTwoCapsAndAMiddle) {
    struct Case {
        int min, max, value;
        bool shows;
        float middleScale;
        float rightX;
    };
    // The fill is the value's share of 200, less 20 for both caps, over the middle's 20. Value 5
    // of 0..10 fills 100, so the scale is (100 - 20) / 20 = 4 and the right cap sits at 10 + 4 *
    // 20 = 90. Value 1 leaves nothing for the middle, which is held at 1. With the empty range
    // 4..4, a value above it counts as full.
    for (Case c : {Case{0, 10, 1, true, 1.0f, 30.0f}, Case{0, 10, 10, true, 9.0f, 190.0f},
                   Case{0, 10, 5, true, 4.0f, 90.0f}, Case{0, 10, 2, true, 1.0f, 30.0f},
                   Case{0, 10, 0, false, 1.0f, 30.0f}, Case{0, 10, -3, false, 1.0f, 30.0f},
                   Case{5, 15, 15, true, 9.0f, 190.0f}, Case{4, 4, 5, true, 9.0f, 190.0f},
                   Case{4, 4, 4, false, 1.0f, 30.0f}}) {
        bar->setMinValue(c.min);
        bar->setMaxValue(c.max);
        bar->setCurrentValue(c.value);
        EXPECT_EQ(part(1)->isVisible(), c.shows) << c.value;
        EXPECT_EQ(part(2)->isVisible(), c.shows) << c.value;
        EXPECT_EQ(part(3)->isVisible(), c.shows) << c.value;
        EXPECT_EQ(part(2)->getPosition().x, 10.0f);
        EXPECT_FLOAT_EQ(part(2)->getScaleX(), c.middleScale) << c.min << ".." << c.max << " = " << c.value;
        EXPECT_FLOAT_EQ(part(3)->getPosition().x, c.rightX) << c.min << ".." << c.max << " = " << c.value;
    }
}

TEST_F(ProgressBar, LimitsApplyAtTheNextValueAndLoweringShrinks) {
    bar->setCurrentValue(10);
    EXPECT_FLOAT_EQ(part(2)->getScaleX(), 9.0f);
    bar->setMaxValue(20);  // stored only
    EXPECT_FLOAT_EQ(part(2)->getScaleX(), 9.0f);
    // One of 20 would fill 10, less than the two caps, so the middle stops at scale 1.
    bar->setCurrentValue(1);
    EXPECT_FLOAT_EQ(part(2)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(part(3)->getPosition().x, 30.0f);
}

TEST(ProgressBarPictures, AMissingPictureGivesNoBar) {
    engine::test::reset();
    engine::test::addPicture("test/bar_bg.png", 200, 16);
    EXPECT_EQ(MProgress::create("test/bar_bg.png", "test/none.png", "test/none2.png"), nullptr);
}

}  // namespace
