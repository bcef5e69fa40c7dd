// The slider and the text input: ranges, clamping and the value-changed call-back; typing limited
// in UTF-8 code points; the editing call-backs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/WidgetFixture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneDump.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextInput.h"
#include "engine/test/WidgetTestHooks.h"

using namespace engine;

namespace {

// Records the control events it receives, with the slider's value at that moment.
struct Recorder : RefCounted {
    std::vector<float> values;
    std::vector<unsigned> events;
    // Set by a test to have the control leave the tree while its own call-back is still running.
    bool removeSender = false;
    // `events` grows on each call, `values` only when the sender is a Slider, so text input tests
    // check `events` alone. The value is read during the call: it shows what the slider already
    // held when it called back.
    void onChange(RefCounted* sender, unsigned event) {
        events.push_back(event);
        if (auto* s = dynamic_cast<Slider*>(sender)) values.push_back(s->getValue());
        if (removeSender) static_cast<Node*>(sender)->removeFromParent();
    }
};

class ControlsTest : public WidgetTest {
protected:
    // The base runs first: it resets the engine and makes `layer`, which makeSlider adds to.
    void SetUp() override {
        WidgetTest::SetUp();
        rec = makeAutoreleased<Recorder>();
    }
    // The range is set before the handler is attached, so nothing those two setters do can reach
    // `rec`. Allowed bounds are set by the tests afterwards, with the handler in place; tests that
    // count calls clear `rec->values` first.
    Slider* makeSlider(float lo, float hi) {
        Slider* s = Slider::create("w/track.png", "w/fill.png", "w/thumb.png");
        s->setMinimumValue(lo);
        s->setMaximumValue(hi);
        s->addHandler(rec.get(), ENGINE_CONTROL(Recorder::onChange), kControlValueChanged);
        s->setPosition(480, 288);  // the track spans x 380..580
        layer->addChild(s);
        return s;
    }
    // Controls are given the bare pointer as their handler target; this reference keeps the
    // recorder alive between the calls of a test.
    RefPtr<Recorder> rec;
};

// One setValue call: the allowed bounds, the value passed in and the value the slider must then
// hold.
struct SetCase {
    float allowedMin, allowedMax, set, expected;
};

TEST_F(ControlsTest, SetValueClampsToTheAllowedRangeAndAlwaysCallsBack) {
    // The settings panel's volumes (0..1, allowed 0.05..0.95) and the buy-in amounts.
    const SetCase cases[] = {
        {0.05f, 0.95f, 0.5f, 0.5f},   {0.05f, 0.95f, 0.0f, 0.05f},  {0.05f, 0.95f, 1.0f, 0.95f},
        {0.05f, 0.95f, -3.0f, 0.05f}, {0.05f, 0.95f, 0.95f, 0.95f},
    };
    for (const SetCase& c : cases) {
        Slider* s = makeSlider(0, 1);
        s->setMinimumAllowedValue(c.allowedMin);
        s->setMaximumAllowedValue(c.allowedMax);
        // Drops anything reported while the bounds were being set, so that exactly the two
        // setValue calls below are compared.
        rec->values.clear();
        s->setValue(c.set);
        s->setValue(c.set);  // unchanged: still a call
        EXPECT_FLOAT_EQ(s->getValue(), c.expected) << c.set;
        // The handler sees the clamped value, not the one asked for: setting -3 reports 0.05
        // twice.
        EXPECT_EQ(rec->values, (std::vector<float>{c.expected, c.expected})) << c.set;
        s->removeFromParent();
    }
}

TEST_F(ControlsTest, AnEmptyAllowedRangeHoldsTheValueAtItsMinimum) {
    // Range 1000..10000 and coins 500 below the minimum: the allowed range is 1000..500.
    Slider* s = makeSlider(1000, 10000);
    s->setMinimumAllowedValue(1000);
    s->setMaximumAllowedValue(500);
    s->setValue(4000);
    // With the bounds crossed the minimum wins: 4000 becomes 1000, not 500.
    EXPECT_EQ(s->getValue(), 1000.0f);
    // Allowed bounds stay inside the range; a range with no width holds its value.
    s->setMaximumAllowedValue(20000);
    // 20000 lies past the range's end, so the bound is cut to 10000.
    EXPECT_EQ(s->getMaximumAllowedValue(), 10000.0f);
    Slider* flat = makeSlider(0, 0);
    flat->setValue(7);
    EXPECT_EQ(flat->getValue(), 0.0f);
}

TEST_F(ControlsTest, DraggingSetsTheValueFromTheTouchAndCallsBackOnChange) {
    Slider* s = makeSlider(0, 1);
    s->setMinimumAllowedValue(0.05f);
    s->setMaximumAllowedValue(0.95f);
    s->setValue(0.5f);
    rec->values.clear();
    test::dragSliderTo(s, 0.25f);
    EXPECT_FLOAT_EQ(s->getValue(), 0.25f);
    EXPECT_EQ(rec->values.size(), 1u);  // pressed at 0.25; the move to the same place is no change
    // Position 0 on the track asks for 0, below the allowed 0.05.
    test::dragSliderTo(s, 0.0f);
    EXPECT_FLOAT_EQ(s->getValue(), 0.05f);  // the thumb stops at the allowed minimum
    // A drag along the track, past its end.
    rec->values.clear();
    // The track starts at x 380 and is 200 wide, so x 480 gives 100/200 = 0.5 and x 530 gives
    // 0.75. x 700 is past the end and is held at the allowed 0.95. The change in y does not count,
    // and the release at the last place adds no fourth call.
    test::touchDown(1, Point(480, 288));
    test::touchMove(1, Point(530, 300));
    test::touchMove(1, Point(700, 300));
    test::touchUp(1, Point(700, 300));
    EXPECT_EQ(rec->values, (std::vector<float>{0.5f, 0.75f, 0.95f}));
    // The thumb and the filled part follow the value.
    EXPECT_FLOAT_EQ(s->thumbSprite()->getPosition().x, 190.0f);
    EXPECT_FLOAT_EQ(s->progressSprite()->getTextureRect().size.width, 190.0f);
    // Disabled and hidden sliders take no touch.
    s->setEnabled(false);
    // x 400 would mean (400 - 380) / 200 = 0.1, so a value still at 0.95 shows that the tap was
    // refused.
    test::tap(Point(400, 288));
    EXPECT_FLOAT_EQ(s->getValue(), 0.95f);
    // Enabled again, so that being hidden is the only reason left to refuse the next tap.
    s->setEnabled(true);
    s->setVisible(false);
    test::tap(Point(400, 288));
    EXPECT_FLOAT_EQ(s->getValue(), 0.95f);
}

TEST_F(ControlsTest, ControlsRegisterSwallowingAtMinus128AndKeepAnEarlierPriority) {
    Slider* s = makeSlider(0, 1);
    Slider* early = Slider::create("w/track.png", "w/fill.png", "w/thumb.png");
    // Set before addChild: entering the scene must not put the default -128 in its place.
    early->setTouchPriority(-401);
    layer->addChild(early);
    int found = 0;
    for (auto& r : Director::instance()->touchDispatcher().receivers()) {
        // Each comparison adds 1 only when both the priority and the swallowing are right, so 2
        // needs both sliders to match.
        if (r.node == s) found += r.priority == -128 && r.swallows;
        if (r.node == early) found += r.priority == -401 && r.swallows;
    }
    EXPECT_EQ(found, 2);
    s->setValue(0.5f);
    std::string d = dumpTree(s);
    EXPECT_NE(d.find("Slider pos=(480,288) size=(200x20) touch=-128 value=0.50 range=0..1 allowed=0..1"),
              std::string::npos)
        << d;
}

TEST_F(ControlsTest, AHandlerMayRemoveItsSliderAndMissingPicturesGiveNull) {
    Slider* s = makeSlider(0, 1);
    rec->removeSender = true;
    // The handler removes the slider in the middle of this drag, so the rest of the gesture runs
    // on a slider that has left its parent. `s` is not used after this line.
    test::dragSliderTo(s, 0.5f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Lets time pass after the removal, with the slider gone from the layer.
    test::advance(0.1f);

    // Empties the log first, so that the message found below comes from this create call.
    test::clearLog();
    EXPECT_EQ(Slider::create("w/track.png", "w/none.png", "w/thumb.png"), nullptr);
    EXPECT_TRUE(test::logContains("Slider::create: a picture is missing"));
    EXPECT_EQ(Slider::create(nullptr, nullptr, nullptr), nullptr);
}

// The strings in `typed` are entered one after another into the same box; `text` is what it holds
// at the end. A maxLength of 0 means no limit.
struct TypeCase {
    const char* what;
    int maxLength;
    std::vector<std::string> typed;
    std::string text;
};

TEST_F(ControlsTest, TypingIsLimitedToMaxLengthInUtf8CodePoints) {
    std::string han = "\xe5\x90\x8d";  // one three-byte character
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += han;
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += han;
    // The limit counts code points, not bytes: sixteen three-byte characters are 48 bytes and
    // still fit 16. In the mixed case the first go uses 2 of 4, so the second adds its wide
    // character and "b", and "c" is dropped.
    const TypeCase cases[] = {
        {"ascii over the limit", 5, {"abcdefgh"}, "abcde"},
        {"three-byte characters", 16, {seventeen}, sixteen},
        {"mixed, in two goes", 4, {"a" + han, han + "bc"}, "a" + han + han + "b"},
        {"a full box takes nothing", 2, {"ab", "c"}, "ab"},
        {"four-byte character whole or not at all", 2, {"x\xf0\x9f\x98\x80y"}, "x\xf0\x9f\x98\x80"},
        {"malformed bytes count one each", 3, {"\xff\xfe\xfd\xfc"}, "\xff\xfe\xfd"},
        {"no limit", 0, {seventeen}, seventeen},
    };
    for (const TypeCase& c : cases) {
        TextInput* in = TextInput::create(Size(300, 40), NineSliceSprite::create("w/panel.png"));
        in->setMaxLength(c.maxLength);
        // The box is never added to the layer; typing through the test hook works without it.
        for (const std::string& t : c.typed) test::type(in, t);
        EXPECT_EQ(in->getText(), c.text) << c.what;
    }
    // setText is not limited (a saved nickname longer than the box shows whole).
    TextInput* in = TextInput::create(Size(300, 40), nullptr);
    in->setMaxLength(2);
    in->setText("abcdef");
    EXPECT_EQ(in->getText(), "abcdef");
    // Six code points are already over the limit of 2: the new letter is refused, but the text is
    // not cut back.
    test::type(in, "g");
    EXPECT_EQ(in->getText(), "abcdef");
    EXPECT_EQ(TextInput::codePointCount(sixteen), 16u);
}

TEST_F(ControlsTest, EditingCallsBackOnBeginAndEndAndASingleLineEndsAtALineBreak) {
    TextInput* in = TextInput::create(Size(300, 40), NineSliceSprite::create("w/panel.png"));
    in->setInputMode(InputMode::SingleLine);
    in->setFontColor(Color3(255, 255, 255));
    // One handler for two events, joined as bits. Value changes are not asked for, so typing
    // itself records nothing.
    in->addHandler(rec.get(), ENGINE_CONTROL(Recorder::onChange),
                   kControlEditingBegan | kControlEditingEnded);
    in->setPosition(480, 288);
    layer->addChild(in);
    // The 90 x 60 panel is stretched to the size of the box.
    EXPECT_EQ(in->getBackground()->getContentSize(), Size(300, 40));

    test::tapNode(in);  // a tap opens the keyboard
    EXPECT_TRUE(in->isEditing());
    test::type(in, "hi");
    test::commit(in);
    test::commit(in);  // already ended: nothing
    EXPECT_EQ(rec->events, (std::vector<unsigned>{kControlEditingBegan, kControlEditingEnded}));

    rec->events.clear();
    // No tap this time: typing opens a new editing session by itself. The text is added after
    // "hi", the line break ends the session, and "again" is dropped.
    test::type(in, " there\nagain");
    EXPECT_EQ(in->getText(), "hi there");
    EXPECT_FALSE(in->isEditing());
    EXPECT_EQ(rec->events, (std::vector<unsigned>{kControlEditingBegan, kControlEditingEnded}));

    std::string d = dumpTree(in);
    EXPECT_NE(d.find("text=\"hi there\" singleLine fontSize=20 fontColor=(255,255,255)"), std::string::npos)
        << d;
    EXPECT_NE(d.find("NineSliceSprite"), std::string::npos) << d;
}

}  // namespace
