// Touch dispatch (order, claim, swallow, changes mid-dispatch), menus, the back key, and the
// automation entry.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/Automation.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;

namespace {

// A layer that registers at a priority and records each call into the shared journal.
struct Receiver : Layer {
    Journal* j = nullptr;
    bool claims = false;
    std::function<void(Receiver*)> onBegan;
    Receiver(Journal* journal, const char* name, int priority, bool swallows, bool claim) : j(journal), claims(claim) {
        setName(name);
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }
    bool touchBegan(Touch*) override {
        j->add(getName() + ".began");
        if (onBegan) onBegan(this);
        return claims;
    }
    void touchMoved(Touch*) override { j->add(getName() + ".moved"); }
    void touchEnded(Touch*) override { j->add(getName() + ".ended"); }
    void touchCancelled(Touch*) override { j->add(getName() + ".cancelled"); }
    void keyBackClicked() override { j->add(getName() + ".back"); }
};

struct Clicks : RefCounted {
    std::vector<std::string> seen;
    void onClick(RefCounted* sender) { seen.push_back(static_cast<Node*>(sender)->getName()); }
    void onClickSelect(RefCounted* sender) {
        static_cast<MenuItem*>(sender)->selected();  // a check box: stays selected
        seen.push_back("select");
    }
    void onClickRemove(RefCounted* sender) {
        static_cast<Node*>(sender)->getParent()->removeFromParent();
        seen.push_back("removed");
    }
};

class TouchTest : public EngineTest {
protected:
    Journal j;
    Scene* scene = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::instance()->runWithScene(scene);
        test::step(0);
    }
    Receiver* add(const char* name, int priority, bool swallows, bool claims) {
        auto* r = new Receiver(&j, name, priority, swallows, claims);
        r->autorelease();
        scene->addChild(r);
        return r;
    }
};

TEST_F(TouchTest, ClaimsCaseTableDecideWhoGetsMovedAndEnded) {
    struct Case {
        bool swallowA, claimA, claimB, claimC;  // A at -401, B at -400, C at 0 (not swallowing)
        const char* expected;
    };
    const Case cases[] = {
        // A claims without swallowing, B claims and swallows: C is never asked.
        {false, true, true, true, "A.began B.began A.moved B.moved A.ended B.ended"},
        // Nobody claims below C: everyone is asked, C alone follows the touch.
        {false, false, false, true, "A.began B.began C.began C.moved C.ended"},
        // A swallows: B and C are never asked.
        {true, true, true, true, "A.began A.moved A.ended"},
        // A swallowing receiver that does not claim does not stop the dispatch.
        {true, false, false, false, "A.began B.began C.began"},
    };
    for (const Case& c : cases) {
        j.lines.clear();
        scene->removeAllChildren();
        Receiver* b = add("B", -400, true, c.claimB);
        add("A", -401, c.swallowA, c.claimA);  // registered later, asked first: ascending priority
        add("C", 0, false, c.claimC);
        (void)b;
        test::touchDown(1, Point(10, 10));
        test::touchMove(1, Point(12, 10));
        test::touchUp(1, Point(12, 10));
        test::touchMove(1, Point(14, 10));  // the claim ended with the touch
        EXPECT_EQ(j.joined(), c.expected);
    }
}

TEST_F(TouchTest, StandardReceiversGetEveryTouchNoSwallowingClaimTook) {
    struct AllTouches : Layer {
        Journal* j = nullptr;
        void touchesBegan(const std::vector<Touch*>& t) override { j->add("all.began" + std::to_string(t[0]->id())); }
        void touchesEnded(const std::vector<Touch*>& t) override { j->add("all.ended" + std::to_string(t[0]->id())); }
    };
    auto* all = makeAutoreleased<AllTouches>();
    all->j = &j;
    scene->addChild(all);
    Director::instance()->touchDispatcher().addStandard(all);
    Receiver* top = add("top", -10, true, true);
    test::tap(Point(1, 1));  // swallowed
    top->claims = false;
    test::touchDown(2, Point(1, 1));
    test::touchUp(2, Point(1, 1));
    EXPECT_EQ(j.joined(), "top.began top.ended top.began all.began2 all.ended2");
    Director::instance()->touchDispatcher().remove(all);
}

TEST_F(TouchTest, ReceiversRemovedDuringADispatchAreNotAskedAdditionsWaitForTheNextTouch) {
    Receiver* a = add("A", -10, false, true);
    Receiver* b = add("B", -5, false, true);
    Receiver* c = add("C", 0, false, true);
    // A removes itself and B inside its touchBegan (the gift's self-removal); A also adds D at -20.
    a->onBegan = [&](Receiver* self) {
        self->removeFromParent();
        b->removeFromParent();
        add("D", -20, false, true);
    };
    test::touchDown(1, Point(1, 1));
    test::touchUp(1, Point(1, 1));
    EXPECT_EQ(j.joined(), "A.began C.began C.ended");
    j.lines.clear();
    test::touchDown(2, Point(1, 1));
    test::touchCancel(2, Point(1, 1));
    EXPECT_EQ(j.joined(), "D.began C.began D.cancelled C.cancelled");

    // A claimer removed before the end gets nothing more; two touch ids live at once.
    j.lines.clear();
    test::touchDown(3, Point(1, 1));
    test::touchDown(4, Point(2, 2));
    EXPECT_EQ(Director::instance()->touchDispatcher().liveTouches(), 2u);
    c->removeFromParent();
    test::touchUp(3, Point(1, 1));
    test::touchUp(4, Point(2, 2));
    EXPECT_EQ(j.joined(), "D.began C.began D.began C.began D.ended D.ended");
}

TEST_F(TouchTest, PrioritySetBeforeRegistrationIsKeptAndOffStageLayersDoNotListen) {
    Layer* l = Layer::create();
    l->setTouchPriority(-305);
    l->setTouchEnabled(true);
    EXPECT_FALSE(Director::instance()->touchDispatcher().isRegistered(l));  // not on stage yet
    scene->addChild(l);
    auto table = Director::instance()->touchDispatcher().receivers();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].priority, -305);
    EXPECT_FALSE(table[0].swallows);
    Menu* m = Menu::create();
    m->setTouchPriority(-300);  // set before it enters
    l->addChild(m);
    table = Director::instance()->touchDispatcher().receivers();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].node, m);
    EXPECT_EQ(table[1].priority, -300);
    EXPECT_TRUE(table[1].swallows);
    l->removeFromParent();
    EXPECT_TRUE(Director::instance()->touchDispatcher().receivers().empty());
}

// A layer that registers itself at its own priority, as a modal dialog does.
struct ModalLayer : Layer {
    void registerTouch() override { Director::instance()->touchDispatcher().add(this, -470, true); }
};

TEST_F(TouchTest, TheDumpShowsThePriorityTheDispatcherUses) {
    auto* modal = makeAutoreleased<ModalLayer>();
    modal->setName("modal");
    modal->setTouchEnabled(true);
    Layer* plain = Layer::create();
    plain->setName("plain");
    plain->setTouchPriority(-128);
    plain->setTouchEnabled(true);
    scene->addChild(modal);
    scene->addChild(plain);
    const std::string d = test::dump();
    EXPECT_NE(d.find("Layer name=\"modal\" pos=(0,0) size=(960x576) touch=-470"), std::string::npos) << d;
    EXPECT_NE(d.find("Layer name=\"plain\" pos=(0,0) size=(960x576) touch=-128"), std::string::npos) << d;
}

TEST_F(TouchTest, MenuClaimsOnlyVisibleEnabledItemsAndActivatesOnEnd) {
    auto* clicks = makeAutoreleased<Clicks>();
    clicks->retain();
    Layer* parent = Layer::create();
    scene->addChild(parent);
    MenuItem* ok = MenuItem::withSize(Size(100, 40), clicks, ENGINE_MENU(Clicks::onClick));
    ok->setName("ok");
    ok->setPosition(200, 100);  // box (150, 80)-(250, 120)
    MenuItem* off = MenuItem::withSize(Size(100, 40), clicks, ENGINE_MENU(Clicks::onClick));
    off->setName("off");
    off->setPosition(400, 100);
    off->setEnabled(false);
    Menu* menu = Menu::create({ok, off});
    parent->addChild(menu);
    Receiver* below = add("below", 0, false, true);
    (void)below;

    struct Case {
        const char* what;
        std::function<void()> prepare;
        Point at;
        const char* clicked;
        bool reachesBelow;
    };
    const Case cases[] = {
        {"enabled item", [] {}, Point(200, 100), "ok", false},
        {"outside every item", [] {}, Point(600, 300), "", true},
        {"disabled item", [] {}, Point(400, 100), "", true},
        {"hidden item", [&] { ok->setVisible(false); }, Point(200, 100), "", true},
        {"hidden parent", [&] { parent->setVisible(false); }, Point(200, 100), "", true},
        {"disabled menu", [&] { menu->setEnabled(false); }, Point(200, 100), "", true},
    };
    for (const Case& c : cases) {
        ok->setVisible(true);
        parent->setVisible(true);
        menu->setEnabled(true);
        c.prepare();
        clicks->seen.clear();
        j.lines.clear();
        test::tap(c.at);
        std::string clicked = clicks->seen.empty() ? "" : clicks->seen[0];
        EXPECT_EQ(clicked, c.clicked) << c.what;
        EXPECT_EQ(!j.lines.empty(), c.reachesBelow) << c.what;
    }

    // Moving off the item deselects it: no activation.
    menu->setEnabled(true);
    clicks->seen.clear();
    test::touchDown(1, Point(200, 100));
    EXPECT_TRUE(ok->isSelected());
    test::touchMove(1, Point(600, 300));
    EXPECT_FALSE(ok->isSelected());
    test::touchUp(1, Point(600, 300));
    EXPECT_TRUE(clicks->seen.empty());

    // selected() made inside the callback sticks (check boxes).
    ok->setCallback(clicks, ENGINE_MENU(Clicks::onClickSelect));
    test::tapNode(ok);
    EXPECT_TRUE(ok->isSelected());
    ok->unselected();

    // A callback that removes its own menu.
    ok->setCallback(clicks, ENGINE_MENU(Clicks::onClickRemove));
    long before = test::liveObjects();
    test::tapNode(ok);
    test::step(0);
    EXPECT_EQ(clicks->seen.back(), "removed");
    EXPECT_LT(test::liveObjects(), before);
    clicks->release();
}

TEST_F(TouchTest, ASwallowingClaimStillSwallowsWhenTheClaimerRemovesItself) {
    // A modal layer closing on a touch outside it: nothing beneath may take that touch.
    Receiver* modal = add("modal", -400, true, true);
    add("below", 0, true, true);
    modal->onBegan = [](Receiver* self) { self->removeFromParent(); };
    test::touchDown(1, Point(1, 1));
    test::touchUp(1, Point(1, 1));
    EXPECT_EQ(j.joined(), "modal.began");
    j.lines.clear();
    test::tap(Point(1, 1));
    EXPECT_EQ(j.joined(), "below.began below.ended");
}

TEST_F(TouchTest, BackKeyGoesNewestFirstSkippingLayersRemovedMeanwhile) {
    Receiver* hall = add("hall", 0, false, false);
    Receiver* mail = add("mail", 0, false, false);
    Receiver* dialog = add("dialog", 0, false, false);
    hall->setBackKeyEnabled(true);
    mail->setBackKeyEnabled(true);
    dialog->setBackKeyEnabled(true);
    struct Closer : Receiver {
        using Receiver::Receiver;
        Node* victim = nullptr;
        void keyBackClicked() override {
            Receiver::keyBackClicked();
            if (victim) victim->removeFromParent();
        }
    };
    auto* top = new Closer(&j, "top", 0, false, false);
    top->autorelease();
    top->victim = mail;
    top->setBackKeyEnabled(true);
    scene->addChild(top);
    test::pressBack();
    EXPECT_EQ(j.joined(), "top.back dialog.back hall.back");
}

TEST_F(TouchTest, AutomationTapsANodeByNameThroughTheViewScale) {
    View* v = View::create();
    v->setFrameSize(1920, 1152);
    v->setDesignResolution(960, 576);
    Director::instance()->setView(v);
    EXPECT_FLOAT_EQ(v->scaleX(), 2.0f);
    EXPECT_TRUE(Director::instance()->toWorld(Point(0, 0)).near(Point(0, 576)));  // top-left pixel

    auto* clicks = makeAutoreleased<Clicks>();
    clicks->retain();
    Layer* hall = Layer::create();
    hall->setName("hall");
    scene->addChild(hall);
    MenuItem* quick = MenuItem::withSize(Size(80, 80), clicks, ENGINE_MENU(Clicks::onClick));
    quick->setName("m_pQuickStart");
    quick->setPosition(700, 100);
    hall->addChild(Menu::create({quick}));
    EXPECT_TRUE(automation::tap("m_pQuickStart"));
    // The host's touches come in view pixels: (740, 100) in design space is (1480, 952) on this frame.
    EXPECT_TRUE(automation::touchInView(automation::TouchPhase::Began, 1, Point(1480, 952)));
    EXPECT_TRUE(quick->isSelected());
    automation::touchInView(automation::TouchPhase::Cancelled, 1, Point(1480, 952));
    EXPECT_FALSE(quick->isSelected());
    EXPECT_TRUE(automation::tap("hall/*/m_pQuickStart"));
    EXPECT_FALSE(automation::tap("m_pMissing"));
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"m_pQuickStart", "m_pQuickStart"}));
    EXPECT_NE(automation::dumpRunningScene().find("MenuItem name=\"m_pQuickStart\""), std::string::npos);
    clicks->release();
}

TEST_F(TouchTest, APlayersTapLandsOnlyWhereAPlayerCouldTap) {
    auto* clicks = makeAutoreleased<Clicks>();
    clicks->retain();
    auto item = [&](const char* name, float x, float y) {
        MenuItem* i = MenuItem::withSize(Size(80, 80), clicks, ENGINE_MENU(Clicks::onClick));
        i->setName(name);
        i->setPosition(x, y);
        return i;
    };
    Layer* hall = Layer::create();
    hall->setName("hall");
    scene->addChild(hall);
    MenuItem* off = item("off", 300, 100);
    off->setEnabled(false);
    hall->addChild(Menu::create({item("ok", 100, 100), off, item("under", 500, 100), item("over", 520, 100)}));
    Menu* offMenu = Menu::create({item("inOffMenu", 700, 100)});
    offMenu->setEnabled(false);
    hall->addChild(offMenu);
    Layer* panel = Layer::create();
    panel->setName("panel");
    panel->setVisible(false);
    panel->addChild(Menu::create({item("inPanel", 100, 300)}));
    hall->addChild(panel);
    hall->addChild(Menu::create({item("beyond", 1200, 660)}));
    // A list: its window is 200 x 100 at (100, 400); one entry in view, one scrolled below it.
    ScrollView* list = ScrollView::create(Size(200, 100));
    list->setPosition(100, 400);
    list->getContainer()->addChild(Menu::create({item("inList", 50, 50), item("scrolledOut", 150, -60)}));
    hall->addChild(list);

    const struct {
        const char* name;
        const char* reason;  // "" when the tap lands
    } cases[] = {
        {"ok", ""},
        {"off", "disabled"},
        {"inOffMenu", "disabled (its menu Menu touch=-128 in hall is disabled)"},
        {"inPanel", "hidden (panel is hidden)"},
        {"under", "covered by over"},
        {"beyond", "off screen (its centre is at 1200, 660)"},
        {"inList", ""},
        {"scrolledOut", "outside its list's window"},
        {"missing", "no node missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const automation::Press press = automation::tapAsPlayer(c.name);
        EXPECT_EQ(press.taken, c.reason[0] == '\0');
        EXPECT_EQ(press.reason, c.reason);
    }
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"ok", "inList"}));
    // Nor does any touch reach the entry outside the window, wherever its own box lies.
    clicks->seen.clear();
    EXPECT_TRUE(test::tap(Point(250, 340)));
    EXPECT_TRUE(clicks->seen.empty());

    // A swallowing layer over the menu takes the touch: it is cancelled there, never ended, and the
    // tap names the layer.
    Receiver* cover = add("cover", -200, true, true);
    automation::Press press = automation::tapAsPlayer("ok");
    EXPECT_FALSE(press.taken);
    EXPECT_EQ(press.reason, "covered by cover");
    EXPECT_EQ(j.joined(), "cover.began cover.cancelled");
    // A modal that closes itself as it claims a touch outside it is still named as the taker.
    cover->onBegan = [](Receiver* r) { r->removeFromParent(); };
    press = automation::tapAsPlayer("ok");
    EXPECT_EQ(press.reason, "covered by cover");
    // With it gone the tap lands.
    EXPECT_TRUE(automation::tapAsPlayer("ok").taken);
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"ok"}));
    clicks->release();
}

}  // namespace
