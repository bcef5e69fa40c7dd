// The scroll view: drag bounds per direction, offsets set by code, the delegate's calls, the bounce
// and the animated offset on virtual time, and which touches it claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/widgets/WidgetFixture.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneDump.h"
#include "engine/widgets/ScrollView.h"
#include "engine/test/WidgetTestHooks.h"

using namespace engine;

namespace {

struct Watcher : ScrollViewDelegate {
    std::vector<Point> seen;
    int zooms = 0;
    // When set, each didScroll puts the offset back to this (a list that pins itself).
    bool pin = false;
    Point pinTo;
    void didScroll(ScrollView* v) override {
        seen.push_back(v->getContentOffset());
        if (pin) v->setContentOffset(pinTo);
    }
    void didZoom(ScrollView*) override { ++zooms; }
};

class ScrollViewTest : public WidgetTest {
protected:
    // A 200 x 200 view at (100, 100) on a 600 x 800 content.
    ScrollView* makeView(ScrollDirection d) {
        ScrollView* v = ScrollView::create(Size(200, 200));
        v->setContentSize(Size(600, 800));
        v->setDirection(d);
        v->setPosition(100, 100);
        v->setDelegate(&watcher);
        layer->addChild(v);
        return v;
    }
    Watcher watcher;
};

struct DragCase {
    const char* name;
    ScrollDirection direction;
    Point start;
    Point delta;
    Point end;
};
// A case prints as its name, so that the test's name is the same in every build (not its bytes).
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ScrollBounds : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollBounds, DraggingStaysWithinViewMinusContentAndZero) {
    const DragCase& c = GetParam();
    ScrollView* v = makeView(c.direction);
    v->setContentOffset(c.start);
    test::drag(v, c.delta);
    test::advance(1.0f);  // any bounce has ended
    EXPECT_TRUE(v->getContentOffset().near(c.end))
        << c.name << ": " << v->getContentOffset().x << "," << v->getContentOffset().y;
    EXPECT_FALSE(v->isGliding());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBounds,
    ::testing::Values(
        DragCase{"vertical within", ScrollDirection::Vertical, {0, -300}, {0, 100}, {0, -200}},
        DragCase{"vertical past the top end", ScrollDirection::Vertical, {0, -300}, {0, -900}, {0, -600}},
        DragCase{"vertical past zero", ScrollDirection::Vertical, {0, -300}, {0, 900}, {0, 0}},
        DragCase{"vertical ignores x", ScrollDirection::Vertical, {0, -300}, {-50, 0}, {0, -300}},
        DragCase{"horizontal past the end", ScrollDirection::Horizontal, {0, 0}, {-1000, 30}, {-400, 0}},
        DragCase{"horizontal past zero", ScrollDirection::Horizontal, {-100, 0}, {500, 0}, {0, 0}},
        DragCase{"both, each axis clamped", ScrollDirection::Both, {-100, -100}, {-900, 900}, {-400, 0}},
        DragCase{"none does not move", ScrollDirection::None, {-100, -100}, {50, 50}, {-100, -100}},
        // An offset set outside the bounds may only come back; the release bounces it onto the bound.
        DragCase{"outside, dragged further out", ScrollDirection::Vertical, {0, -900}, {0, -50}, {0, -600}},
        DragCase{"outside, dragged back", ScrollDirection::Vertical, {0, 200}, {0, -50}, {0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ScrollViewTest, CodeSetOffsetsAreNotClampedAndEachChangeCallsDidScrollOnce) {
    ScrollView* v = makeView(ScrollDirection::Vertical);
    v->setContentOffset(Point(0, 150));  // a short list centred with a positive offset
    v->setContentOffset(Point(0, 150));  // no change: no call
    v->setContentOffset(Point(0, -2000));
    EXPECT_EQ(v->getContentOffset(), Point(0, -2000));
    EXPECT_EQ(watcher.seen, (std::vector<Point>{{0, 150}, {0, -2000}}));
    EXPECT_EQ(v->getContainer()->getPosition(), Point(0, -2000));
}

TEST_F(ScrollViewTest, ADidScrollThatResetsTheOffsetDoesNotRecurse) {
    ScrollView* v = makeView(ScrollDirection::Vertical);
    watcher.pin = true;
    watcher.pinTo = Point(0, 0);
    v->setContentOffset(Point(0, -120));
    EXPECT_EQ(watcher.seen, (std::vector<Point>{{0, -120}}));
    EXPECT_EQ(v->getContentOffset(), Point(0, 0));
    // Dragging a pinned list: every move is reported once and undone.
    watcher.seen.clear();
    test::drag(v, Point(0, -40));
    EXPECT_EQ(watcher.seen.size(), 4u);
    EXPECT_EQ(v->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, AnimatedOffsetGlidesOnVirtualTimeAndEndsExactly) {
    ScrollView* v = makeView(ScrollDirection::Vertical);
    v->setContentOffset(Point(0, -300), true);
    EXPECT_EQ(v->getContentOffset(), Point(0, 0));  // nothing moves inside the call
    test::advance(0.05f);
    float y = v->getContentOffset().y;
    EXPECT_LT(y, 0.0f);
    EXPECT_GT(y, -300.0f);
    test::advance(0.2f);
    EXPECT_EQ(v->getContentOffset(), Point(0, -300));
    EXPECT_FALSE(v->isGliding());
    EXPECT_GE(watcher.seen.size(), 3u);
    EXPECT_EQ(watcher.seen.back(), Point(0, -300));
    // Setting an offset stops a glide.
    v->setContentOffset(Point(0, -500), true);
    test::advance(0.05f);
    v->setContentOffset(Point(0, -10));
    test::advance(0.5f);
    EXPECT_EQ(v->getContentOffset(), Point(0, -10));
}

TEST_F(ScrollViewTest, TheBounceAfterADragGlidesToTheBoundInTwoTenthsOfASecond) {
    ScrollView* v = makeView(ScrollDirection::Vertical);
    v->setContentOffset(Point(0, -900));
    test::drag(v, Point(0, -20));
    EXPECT_EQ(v->getContentOffset(), Point(0, -900));  // could not go further out
    EXPECT_TRUE(v->isGliding());
    test::advance(0.1f);
    EXPECT_GT(v->getContentOffset().y, -900.0f);
    EXPECT_LT(v->getContentOffset().y, -600.0f);
    test::advance(0.11f);
    EXPECT_EQ(v->getContentOffset(), Point(0, -600));
    // A tap leaves an offset set by code where it is.
    v->setContentOffset(Point(0, 100));
    test::tap(Point(200, 200));
    test::advance(0.5f);
    EXPECT_EQ(v->getContentOffset(), Point(0, 100));
}

TEST_F(ScrollViewTest, ClaimsWithoutSwallowingOnlyInsideAVisibleScrollableView) {
    ScrollView* v = makeView(ScrollDirection::Vertical);
    TouchDispatcher& d = Director::instance()->touchDispatcher();
    auto receivers = d.receivers();
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0].priority, 0);
    EXPECT_FALSE(receivers[0].swallows);

    struct Below : Layer {
        int began = 0;
        bool touchBegan(Touch*) override { return ++began, true; }
    };
    auto* below = makeAutoreleased<Below>();
    below->setTouchPriority(5);
    below->setTouchEnabled(true);
    layer->addChild(below);

    test::touchDown(1, Point(150, 150));
    EXPECT_EQ(d.claimersOf(1).size(), 2u);  // the view and the layer under it
    test::touchUp(1, Point(150, 150));
    EXPECT_EQ(below->began, 1);

    struct Probe {
        const char* what;
        std::function<void(ScrollView*)> set;
        Point at;
    };
    std::vector<Probe> refused = {
        {"outside the view", [](ScrollView*) {}, Point(50, 50)},
        {"hidden parent", [this](ScrollView*) { layer->setVisible(false); }, Point(150, 150)},
        {"direction none", [](ScrollView* s) { s->setDirection(ScrollDirection::None); }, Point(150, 150)},
    };
    for (const Probe& p : refused) {
        p.set(v);
        test::touchDown(2, p.at);
        auto claimers = d.claimersOf(2);
        EXPECT_EQ(std::count(claimers.begin(), claimers.end(), v), 0) << p.what;
        test::touchUp(2, p.at);
    }
    // A priority set before the view enters is kept.
    ScrollView* early = ScrollView::create(Size(10, 10));
    early->setTouchPriority(-401);
    layer->addChild(early);
    bool seen = false;
    for (auto& r : d.receivers())
        if (r.node == early) seen = r.priority == -401;
    EXPECT_TRUE(seen);
}

TEST_F(ScrollViewTest, ContainersSizesZoomAndTheDump) {
    ScrollView* v = ScrollView::create(Size(300, 100));
    EXPECT_STREQ(v->getContainer()->kind(), "Layer");  // a null container becomes an empty layer
    Node* strip = Node::create();
    strip->setPosition(0, -40);
    v->setContainer(strip);
    EXPECT_EQ(v->getContainer(), strip);
    EXPECT_EQ(strip->getParent(), v);
    EXPECT_EQ(v->getContentOffset(), Point(0, -40));  // the container's position is the offset
    v->setContentSize(Size(900, 100));
    EXPECT_EQ(strip->getContentSize(), Size(900, 100));
    EXPECT_EQ(v->getContentSize(), Size(300, 100));  // the node itself is the view
    v->setDelegate(&watcher);
    v->setZoomScale(2.0f);
    EXPECT_EQ(watcher.zooms, 1);
    EXPECT_EQ(v->minContainerOffset(), Point(-1500, -100));
    v->setName("reel");
    std::string d = dumpTree(v);
    EXPECT_NE(d.find("ScrollView name=\"reel\" pos=(0,0) size=(300x100) touch=0 view=(300x100) "
                     "content=(900x100) offset=(0,-40) direction=both zoom=2"),
              std::string::npos)
        << d;
}

}  // namespace
