// Nine-slice sprites, the progress timer driven by progress actions on virtual time, the text
// measure, rich text, and every widget's state in the scene dump.
#include <gtest/gtest.h>

#include "tests/widgets/WidgetFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/RadialProgress.h"
#include "engine/widgets/RichLabel.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextInput.h"

using namespace engine;

namespace {

using PicturesTextTest = WidgetTest;

TEST_F(PicturesTextTest, NineSliceSpritesTakeAnySizeAndKeepTheirInsetsInsideThePicture) {
    NineSliceSprite* s = NineSliceSprite::create("w/panel.png");  // 90 x 60
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(90, 60));
    // Without insets given, each edge takes a third of the picture: 90 / 3 = 30 and 60 / 3 = 20.
    EXPECT_EQ(s->insets(), EdgeInsets(30, 20, 30, 20));
    // A height of 20 is less than the 40 that the top and bottom insets take together, and is
    // still kept as given.
    s->setContentSize(Size(700, 20));
    EXPECT_EQ(s->getContentSize(), Size(700, 20));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));

    NineSliceSprite* t = NineSliceSprite::create("w/panel.png", EdgeInsets(10, 5, 10, 5));
    EXPECT_EQ(t->insets(), EdgeInsets(10, 5, 10, 5));
    // The order is left, top, right, bottom. Left and right ask for 180 of 90 and are shrunk to
    // add up to 90; only their sum is checked, not how it is shared. The top of -1 becomes 0, and
    // the bottom of 60 just fits the height.
    t->setInsets(EdgeInsets(80, -1, 100, 60));  // wider than the picture: shrunk to fit
    EXPECT_NEAR(t->insets().left + t->insets().right, 90.0f, 1e-3f);
    EXPECT_EQ(t->insets().top, 0.0f);
    EXPECT_EQ(t->insets().bottom, 60.0f);

    test::clearLog();
    EXPECT_EQ(NineSliceSprite::create("w/missing.png"), nullptr);
    EXPECT_TRUE(test::logContains("NineSliceSprite::create: no picture w/missing.png"));
}

TEST_F(PicturesTextTest, AProgressActionDrivesThePercentageOnVirtualTime) {
    Sprite* picture = Sprite::create("w/ring.png");
    RadialProgress* ring = RadialProgress::create(picture);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getContentSize(), Size(80, 80));
    EXPECT_EQ(ring->pictureName(), "w/ring.png");
    ring->setReverseDirection(true);
    ring->setColor(Color3(0, 128, 0));
    // Only the ring joins the layer; the picture sprite was handed to it at creation.
    layer->addChild(ring);

    bool ended = false;
    // The call-back runs once the progress action has finished, so `ended` marks the end of the 20
    // seconds. It is captured by reference and must outlive the action.
    ring->runAction(act::sequence({act::progressFromTo(20.0f, 0, 100), act::callFn([&] { ended = true; })}));
    // Percentage at each time (seconds since the start) of a 20 s ring.
    const std::pair<float, float> timeline[] = {{0.0f, 0.0f}, {5.0f, 25.0f}, {10.0f, 50.0f}, {19.9f, 99.5f}};
    float now = 0;
    for (const auto& [at, percent] : timeline) {
        // The clock moves by the difference from the previous entry, so the times in the table
        // count from the start and must ascend. The first step is 0.
        test::advance(at - now);
        now = at;
        EXPECT_NEAR(ring->getPercentage(), percent, 0.01f) << "at " << at;
        EXPECT_FALSE(ended);
    }
    // 19.9 + 0.1 completes the 20 seconds.
    test::advance(0.1f);
    EXPECT_EQ(ring->getPercentage(), 100.0f);  // the exact end value
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ring->isReverseDirection());
    EXPECT_EQ(ring->getColor(), Color3(0, 128, 0));

    // progressTo starts from the current percentage; values outside 0..100 are clamped.
    ring->runAction(act::progressTo(1.0f, 60));
    test::advance(0.5f);
    EXPECT_NEAR(ring->getPercentage(), 80.0f, 0.01f);
    test::advance(0.5f);
    EXPECT_EQ(ring->getPercentage(), 60.0f);
    ring->setPercentage(140);
    EXPECT_EQ(ring->getPercentage(), 100.0f);
    ring->setPercentage(-5);
    EXPECT_EQ(ring->getPercentage(), 0.0f);

    // The dump names the bar's direction, and its percent is the 0 left by the clamped -5.
    ring->setType(RadialProgress::Type::Bar);
    std::string d = dumpTree(ring);
    EXPECT_NE(d.find("RadialProgress pos=(0,0) size=(80x80) color=(0,128,0) picture=\"w/ring.png\" "
                     "bar=horizontal percent=0 reverse"),
              std::string::npos)
        << d;
    EXPECT_EQ(RadialProgress::create(nullptr), nullptr);
    // A sprite without a picture is refused just like a null one.
    EXPECT_EQ(RadialProgress::create(Sprite::create()), nullptr);
}

TEST_F(PicturesTextTest, TheTextMeasureIsFixedPerCodePoint) {
    struct Case {
        const char* text;
        float size, wrap;
        Size expected;
    };
    // A wide character takes the full font size, an ASCII one half of it, and a line is 1.2 times
    // the size high. "ab" and one wide character at 10 give 5 + 5 + 10 = 20 by 12. The wrapped
    // text would be 45 wide on one line, over the limit of 25, so it takes two lines and measures
    // 25 wide, though each word needs only 20.
    const Case cases[] = {
        {"abcd", 20, 0, Size(40, 24)},                         // ASCII: half the size each
        {"\xe9\x87\x91\xe5\xb8\x81", 22, 0, Size(44, 26.4f)},  // two wide characters
        {"ab\xe9\x87\x91", 10, 0, Size(20, 12)},               // mixed
        {"ab\ncdef", 10, 0, Size(20, 24)},                     // the widest line, two lines
        {"", 10, 0, Size(0, 12)},                              // empty: one line high
        {"aaaa bbbb", 10, 25, Size(25, 24)},                   // wrapped at the space
    };
    for (const Case& c : cases) {
        // A wrap of 0 means no wrapping: lines then break only at "\n".
        Size m = Label::measure(c.text, c.size, c.wrap);
        EXPECT_NEAR(m.width, c.expected.width, 1e-3f) << c.text;
        EXPECT_NEAR(m.height, c.expected.height, 1e-3f) << c.text;
    }
    // A label's content size is the measure, or its dimensions when it has them.
    EXPECT_EQ(Label::create("abcd", "", 20)->getContentSize(), Size(40, 24));
    // The text alone would measure 40 x 24; the given dimensions win.
    EXPECT_EQ(Label::create("abcd", "", 20, Size(300, 50), HAlign::Center, VAlign::Center)->getContentSize(),
              Size(300, 50));
}

TEST_F(PicturesTextTest, RichTextKeepsItsElementsInOrderAtAFixedSize) {
    RichLabel* r = RichLabel::create(Size(370, 110));
    const Color3 brown(87, 44, 15), red(255, 0, 0);
    r->pushText(0, brown, 255, "        ", "Helvetica", 22);
    r->pushText(0, brown, 255, "tip", "Helvetica", 22);
    r->pushText(0, red, 255, "100", "Helvetica", 22);
    // Must hold before the elements are reached by index.
    ASSERT_EQ(r->elements().size(), 3u);
    EXPECT_EQ(r->elements()[2].color, red);
    EXPECT_EQ(r->elements()[1].text, "tip");
    EXPECT_EQ(r->elements()[0].font, "Helvetica");
    EXPECT_EQ(r->text(), "        tip100");
    EXPECT_EQ(r->getContentSize(), Size(370, 110));  // not adapting to its content
    r->setAdaptsToContent(true);
    // Eight spaces, "tip" and "100" are 14 ASCII characters, each half of 22 wide: 14 * 11 = 154.
    EXPECT_NEAR(r->getContentSize().width, 14 * 11.0f, 1e-3f);
    // The size given at creation is not lost while adapting; switching back restores it.
    r->setAdaptsToContent(false);
    EXPECT_EQ(r->getContentSize(), Size(370, 110));
    std::string d = dumpTree(r);
    // Elements appear in the order they were pushed, each with its colour, font size and text;
    // leading spaces are kept.
    EXPECT_NE(d.find("elements=3 [(87,44,15) 22 text=\"        \"] [(87,44,15) 22 text=\"tip\"] "
                     "[(255,0,0) 22 text=\"100\"]"),
              std::string::npos)
        << d;
}

}  // namespace
