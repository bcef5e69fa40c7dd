// The scene stack and transitions, the node tree's ownership, and the scene dump.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Automation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

// Steps the engine frame by frame and compares what happened with what is expected. Scene changes
// asked of the Director take effect in test::step, where Watched scenes write their enter, exit
// and destruction into the journal, so one joined string checks both order and frame. Probe nodes
// and the count of live objects show when the last reference goes. The remaining tests build small
// trees by hand and check child order, coordinate conversion, lookup by path, the text dump and
// label sizes.
class SceneTest : public EngineTest {
protected:
    Journal j;  // outlives the scenes: TearDown resets the engine first
};

// A scene that writes enter, exit and its destruction into a journal.
struct Watched : Scene {
    Journal* j;
    std::string n;
    // setName is given `n`, since `name` has already been moved from.
    Watched(Journal* journal, std::string name) : j(journal), n(std::move(name)) { setName(n); }
    // Carries no frame number, so a scene's release is checked by its place in the order alone.
    ~Watched() override { j->add(n + ".freed"); }
    void onEnter() override {
        Scene::onEnter();
        j->add(n + ".enter@" + std::to_string(Director::instance()->frameCount()));
    }
    void onExit() override {
        // Logged before the base class runs its exit, the mirror of onEnter, which logs after the
        // base class has entered.
        j->add(n + ".exit@" + std::to_string(Director::instance()->frameCount()));
        Scene::onExit();
    }
};

// The scene is held by the pool alone, so it has to be handed to the Director before the next step
// or it is freed.
Watched* watched(Journal& j, const char* name) { return makeAutoreleased<Watched>(&j, name); }

TEST_F(SceneTest, PushPopReplaceApplyAtTheFrameStepInOrder) {
    Director* d = Director::instance();
    d->runWithScene(watched(j, "A"));
    EXPECT_EQ(d->runningScene(), nullptr);  // applied at the next step
    // No time needs to pass: plain scene changes wait for a frame, not for a duration.
    test::step(0);                            // frame 1
    d->pushScene(watched(j, "B"));
    test::step(0);  // frame 2: A leaves the stage but stays
    EXPECT_EQ(d->sceneStackSize(), 2u);
    d->replaceScene(watched(j, "C"));
    test::step(0);  // frame 3: B is exited and freed
    d->popScene();
    test::step(0);  // frame 4: C goes, A comes back
    EXPECT_EQ(d->runningScene()->getName(), "A");
    EXPECT_EQ(j.joined(),
              "A.enter@1 A.exit@2 B.enter@2 B.exit@3 B.freed C.enter@3 C.exit@4 C.freed A.enter@4");
    std::string ops;
    // An entry carries the frame in which the change was applied: pushScene is called after frame
    // 1 but is logged as push:B@2.
    for (const auto& e : d->sceneLog()) ops += e.op + ":" + e.scene + "@" + std::to_string(e.frame) + " ";
    EXPECT_EQ(ops,
              "run:A@1 enter:A@1 push:B@2 exit:A@2 enter:B@2 replace:C@3 exit:B@3 release:B@3 enter:C@3 "
              "pop:C@4 exit:C@4 release:C@4 enter:A@4 ");

    // Popping the last scene, and null scenes, log and do nothing.
    test::clearLog();
    d->popScene();
    d->replaceScene(nullptr);
    d->pushScene(nullptr);
    test::step(0);
    EXPECT_EQ(d->runningScene()->getName(), "A");
    EXPECT_TRUE(test::logContains("popScene: no scene to go back to"));
    EXPECT_TRUE(test::logContains("replaceScene: null scene"));
}

TEST_F(SceneTest, TransitionsEnterAtStartExitAndReleaseAfterTheDurationWithoutTouches) {
    struct Case {
        int transition;
        float duration;
        const char* expected;  // frames are 0.1 s apart
    };
    // B enters in frame 2, and A leaves once the duration has run: 0.3 s is three frames, so frame
    // 5, and 0.5 s gives frame 7. 26 still counts as a transition, while 27 is treated like 0.
    const Case cases[] = {
        {0, 0.3f, "A.exit@2 A.freed B.enter@2"},  // 0: none, the old scene goes first
        {27, 0.3f, "A.exit@2 A.freed B.enter@2"},  // out of range: none
        {1, 0.3f, "B.enter@2 A.exit@5 A.freed"},
        {12, 0.3f, "B.enter@2 A.exit@5 A.freed"},
        {26, 0.5f, "B.enter@2 A.exit@7 A.freed"},
    };
    for (const Case& c : cases) {
        test::reset();
        // Cleared after the reset, because the reset frees the previous case's scenes and they
        // write to the journal as they go.
        j.lines.clear();
        Director* d = Director::instance();
        d->runWithScene(watched(j, "A"));
        test::step(0.1f);
        // Drops A.enter@1, so the expected strings start with the change itself.
        j.lines.clear();
        d->replaceScene(watched(j, "B"), c.transition, c.duration);
        test::step(0.1f);
        EXPECT_EQ(d->runningScene()->getName(), "B");
        if (c.transition == 1 || c.transition == 12 || c.transition == 26) {
            EXPECT_TRUE(d->isTransitioning());
            EXPECT_FALSE(test::touchDown(1, Point(10, 10)));  // no touches meanwhile
        }
        // Six more steps reach frame 8, past frame 7 where the longest case ends.
        for (int i = 0; i < 6; ++i) test::step(0.1f);
        EXPECT_FALSE(d->isTransitioning());
        EXPECT_EQ(j.joined(), c.expected) << "transition " << c.transition;
    }

    // A new change first finishes the running transition; a wrapped TransitionScene works the same.
    test::reset();
    j.lines.clear();
    Director* d = Director::instance();
    d->runWithScene(watched(j, "A"));
    test::step(0.1f);
    d->replaceScene(TransitionScene::create(5, 0.3f, watched(j, "B")));
    test::step(0.1f);
    // The change from A to B began in frame 2 and would have run to frame 5. Asking for C ends it
    // in frame 3: A is exited and freed first, then B, and C enters last.
    d->replaceScene(watched(j, "C"));
    test::step(0.1f);
    EXPECT_EQ(j.joined(), "A.enter@1 B.enter@2 A.exit@3 A.freed B.exit@3 B.freed C.enter@3");
    // Type 0 means no transition, so there is nothing to wrap and create() returns null.
    EXPECT_EQ(TransitionScene::create(0, 0.3f, Scene::create()), nullptr);
}

// Reports its destruction through a flag owned by the test, which must outlive the node.
struct Probe : Node {
    bool* freed;
    explicit Probe(bool* f) : freed(f) {}
    ~Probe() override { *freed = true; }
};

TEST_F(SceneTest, AutoreleasedNodesAreFreedAfterTheFrameUnlessOwned) {
    Scene* s = Scene::create();
    Director::instance()->runWithScene(s);
    test::step(0);
    bool loose = false, owned = false, retained = false;
    // The result is dropped, so the pool's reference is the only one and the next step frees the
    // node.
    makeAutoreleased<Probe>(&loose);
    s->addChild(makeAutoreleased<Probe>(&owned));
    Probe* kept = makeAutoreleased<Probe>(&retained);
    kept->retain();
    test::step(0);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(owned);
    EXPECT_FALSE(retained);
    // The last reference goes here, and the node is destroyed at once without waiting for a frame.
    kept->release();
    EXPECT_TRUE(retained);

    // A closed dialog and its whole subtree are freed once removed.
    long before = test::liveObjects();
    Layer* dialog = Layer::create();
    dialog->addChild(Label::create("Close?", "", 20));
    dialog->addChild(Menu::create({MenuItem::withSize(Size(40, 40), nullptr, nullptr)}));
    s->addChild(dialog, 470, 5001);
    // Drains the pool, so from here on the dialog lives only through its parent and its children
    // only through it.
    test::step(0);
    EXPECT_GT(test::liveObjects(), before);
    s->removeChildByTag(5001);
    test::step(0);
    EXPECT_EQ(test::liveObjects(), before);
    test::reset();  // the owned probe points at this test's flags
}

TEST_F(SceneTest, ChildrenOrderByZThenArrivalAndRefuseASecondParent) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    // b has the lowest z and comes first; a and c share z 2 and keep their order of arrival, which
    // gives "bac".
    root->addChild(a, 2);
    root->addChild(b, 1);
    root->addChild(c, 2, 7);
    auto names = [&] {
        std::string s;
        for (Node* n : root->getChildren()) s += n->getName();
        return s;
    };
    EXPECT_EQ(names(), "bac");
    // The z stays 2, but the call counts as a new arrival, so a moves behind c.
    root->reorderChild(a, 2);  // re-sorted: after its z peers
    EXPECT_EQ(names(), "bca");
    // Sorted by its new z of 0, c would come first; the unchanged order shows that the children
    // are not sorted again.
    c->setLocalZOrder(0);  // only stores
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(root->getChildByTag(7), c);
    Node* other = Node::create();
    // The second parent is refused with a log line, and a stays under root.
    other->addChild(a);
    EXPECT_EQ(a->getParent(), root);
    EXPECT_TRUE(test::logContains("already has a parent"));
}

TEST_F(SceneTest, ConversionsRoundTripUnderAnchorScaleRotationAndNesting) {
    struct Case {
        Point anchor;
        float scale, rotation;
        Point local;
        Point world;  // expected world point of `local`
    };
    // Parent and node both stand at (50, 100), so the node's anchor lies at (100, 200) in the
    // world. In the second row the anchor is 20 points into the 40 x 40 node, which puts its
    // corner at (80, 180). In the last, 40 points at scale 0.5 add 20, giving (120, 220).
    const Case cases[] = {
        {{0, 0}, 1, 0, {10, 5}, {110, 205}},
        {{0.5f, 0.5f}, 1, 0, {0, 0}, {80, 180}},    // size 40x40: the anchor sits at the position
        {{0.5f, 0.5f}, 2, 0, {20, 20}, {100, 200}},  // the centre stays
        {{0, 0}, 1, 90, {10, 0}, {100, 190}},       // clockwise: +x turns to -y
        {{0, 0}, 0.5f, 0, {40, 40}, {120, 220}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(50, 100);
        Node* n = Node::create();
        n->setContentSize(Size(40, 40));
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scale);
        n->setRotation(c.rotation);
        n->setPosition(50, 100);
        parent->addChild(n);
        Point w = n->convertToWorldSpace(c.local);
        EXPECT_TRUE(w.near(c.world)) << w.x << "," << w.y;
        EXPECT_TRUE(n->convertToNodeSpace(w).near(c.local));
        // The AR variants measure from the anchor point instead of the lower left corner, and must
        // undo each other in the same way.
        EXPECT_TRUE(n->convertToNodeSpaceAR(n->convertToWorldSpaceAR(c.local)).near(c.local));
    }
    // The bounding box at scale 1 without rotation is (position - anchor x size, size).
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 100, 60));
    s->setPosition(480, 288);
    // A sprite's anchor is its centre by default: 480 - 50 = 430 and 288 - 30 = 258.
    EXPECT_EQ(s->getBoundingBox(), Rect(430, 258, 100, 60));
}

TEST_F(SceneTest, DumpShowsKindsNamesGeometryTextsPicturesAndFindsByNameOrPath) {
    // Registers a picture of known size, so the sprite's 120x50 in the dump does not depend on a
    // file.
    test::addPicture("game/images/btn_ready.png", 120, 50);
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    layer->setName("hall");
    s->addChild(layer);
    Label* l = Label::create("Loading...", "", 20);
    l->setName("m_pLabel");
    l->setPosition(480, 250);
    // Added first but with z 3, so the dump lists it after the sprite at z 0.
    layer->addChild(l, 3, 11);
    Sprite* sp = Sprite::create("game/images/btn_ready.png");
    ASSERT_NE(sp, nullptr);
    sp->setVisible(false);
    sp->setName("m_pReady");
    layer->addChild(sp);
    Director::instance()->runWithScene(s);
    test::step(0);
    EXPECT_EQ(test::dump(),
              "Scene pos=(0,0) size=(960x576)\n"
              "  Layer name=\"hall\" pos=(0,0) size=(960x576)\n"
              "    Sprite name=\"m_pReady\" pos=(0,0) size=(120x50) hidden picture=\"game/images/btn_ready.png\"\n"
              "    Label name=\"m_pLabel\" tag=11 z=3 pos=(480,250) size=(100x24) text=\"Loading...\" fontSize=20\n");
    EXPECT_EQ(test::find(s, "m_pLabel"), l);
    EXPECT_EQ(test::find(s, "hall/m_pReady"), sp);
    // "#11" matches by tag instead of by name, and "*" stands for a node of whatever name.
    EXPECT_EQ(test::find(s, "*/#11"), l);
    EXPECT_EQ(test::find(s, "m_pReady/hall"), nullptr);

    // Entries that share a name are told apart by their order, depth first, from 1.
    Sprite* second = Sprite::create("game/images/btn_ready.png");
    second->setName("m_pReady");
    // Placed under the label, which comes after sp in the tree, so a depth-first walk meets it
    // second.
    l->addChild(second);
    const struct {
        const char* name;
        Node* found;
    } byOrder[] = {{"m_pReady[1]", sp}, {"m_pReady[2]", second}, {"m_pReady[3]", nullptr},
                   {"m_pReady[0]", nullptr}, {"m_pReady[x]", nullptr}, {"m_pReady[]", nullptr}};
    // Counting starts at 1; an index of 0, one past the last match, a letter or an empty pair of
    // brackets finds nothing.
    for (const auto& c : byOrder) EXPECT_EQ(test::find(s, c.name), c.found) << c.name;
}

// A path ties a child to its parent at any depth: the same inner name under two heads is told apart
// by the head it lies under.
TEST_F(SceneTest, APathFindsTheChildUnderItsOwnParent) {
    Scene* s = Scene::create();
    Layer* seats = Layer::create();
    seats->setName("m_pSeats");
    s->addChild(seats);
    Node* coins[2] = {};
    for (int seat = 0; seat < 2; ++seat) {
        Node* head = Node::create();
        head->setName("m_pUserHead" + std::to_string(seat));
        seats->addChild(head);
        // Left without a name, so the paths below have to skip it or match it with "*".
        Node* panel = Node::create();  // the coin label lies one level below the head
        head->addChild(panel);
        Label* coin = Label::create(std::to_string(1000 * (seat + 1)), "", 20);
        coin->setName("m_pCoin");
        // The coins share a name but have their own tags, 40 and 41.
        panel->addChild(coin, 0, 40 + seat);
        coins[seat] = coin;
    }
    // A bare name gives the first match, seat 0. Steps may skip levels, as "m_pUserHead1/m_pCoin"
    // skips the panel, but have to run from ancestor to descendant. "m_pUserHead0/#41" finds
    // nothing, because tag 41 lies under the other head.
    const struct {
        const char* path;
        Node* found;
    } cases[] = {
        {"m_pCoin", coins[0]},
        {"m_pUserHead1/m_pCoin", coins[1]},
        {"m_pSeats/m_pUserHead1/m_pCoin", coins[1]},
        {"m_pUserHead0/#40", coins[0]},
        {"m_pUserHead0/#41", nullptr},
        {"m_pUserHead1/*/m_pCoin", coins[1]},
        {"m_pCoin/m_pUserHead1", nullptr},
        {"m_pUserHead2/m_pCoin", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(test::find(s, c.path), c.found) << c.path;
}

TEST_F(SceneTest, DumpCanLeaveHiddenSubtreesOutAndCountsThem) {
    Scene* s = Scene::create();
    Layer* page = Layer::create();
    page->setName("page");
    s->addChild(page);
    Layer* dialog = Layer::create();  // hidden, with two children of its own
    dialog->setName("dialog");
    dialog->setVisible(false);
    dialog->addChild(Label::create("Buy", "", 20));
    dialog->addChild(Label::create("Close", "", 20));
    page->addChild(dialog);
    Label* shown = Label::create("Rooms", "", 20);
    shown->setName("title");
    page->addChild(shown);
    Label* badge = Label::create("3", "", 20);  // a hidden leaf beside it
    badge->setVisible(false);
    page->addChild(badge);
    Director::instance()->runWithScene(s);
    test::step(0);

    DumpOptions visibleOnly;
    visibleOnly.hidden = false;
    // The dialog counts as one subtree of 3 nodes, its two labels included although their own
    // visible flag is set, and the badge as another of 1: 2 subtrees, 4 nodes.
    EXPECT_EQ(dumpTree(s, visibleOnly),
              "Scene pos=(0,0) size=(960x576)\n"
              "  Layer name=\"page\" pos=(0,0) size=(960x576)\n"
              "    Label name=\"title\" pos=(0,0) size=(50x24) text=\"Rooms\" fontSize=20\n"
              "(2 hidden subtrees, 4 nodes, left out)\n");
    // This one starts from the running scene, so it matches only because `s` was run and stepped
    // above.
    EXPECT_EQ(automation::dumpRunningScene(false), dumpTree(s, visibleOnly));
    // The default options keep hidden nodes, so there is no closing line about what was left out.
    const std::string full = dumpTree(s);
    EXPECT_NE(full.find("text=\"Close\""), std::string::npos) << full;
    EXPECT_EQ(full.find("left out"), std::string::npos) << full;

    dialog->setVisible(true);
    // The step above drained the pool, so the page held the last reference and `badge` must not be
    // used after this.
    badge->removeFromParent();
    EXPECT_EQ(dumpTree(s, visibleOnly), dumpTree(s)) << "nothing hidden, nothing counted";
}

TEST_F(SceneTest, LabelMetricCountsAsciiHalfOthersWholeAndWrapsAWidthOnlyBox) {
    struct Case {
        const char* text;
        float size;
        Size dims;
        Size expected;
    };
    // ASCII counts half the font size, other characters the whole, and a line is 1.2 times the
    // size high: "abcd" at 20 is 4 x 10 = 40 by 24, and the two CJK characters with "!" make 20 +
    // 20 + 10 = 50. With several lines the widest sets the width: 6 x 5 = 30. In the last row a
    // word takes 20 and two with a space 45, over 30, so three lines of 12 give 36.
    const Case cases[] = {
        {"abcd", 20, {}, {40, 24}},
        {"\xe4\xbd\xa0\xe5\xa5\xbd!", 20, {}, {50, 24}},  // two CJK code points and '!'
        {"ab\nabcdef", 10, {}, {30, 24}},
        {"anything", 10, {200, 80}, {200, 80}},
        {"aaaa bbbb cccc", 10, {30, 0}, {30, 36}},  // wraps at spaces: three lines
    };
    for (const Case& c : cases) {
        Label* l = Label::create(c.text, "", c.size, c.dims);
        // A box with both sides set is returned as it stands; one with only a width keeps that
        // width, 30 here, though the longest line takes 20.
        EXPECT_EQ(l->getContentSize(), c.expected) << c.text;
    }
}

}  // namespace
