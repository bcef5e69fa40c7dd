// The one back key: what is drawn over what, and a press that several screens hear taken once, by
// the screen whose open thing is topmost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "lobbylayer/kit/BackKey.h"
#include "tests/support/ScreenHarness.h"

namespace halltest {
using namespace screentest;
namespace {

// A screen of its own that answers the key: it closes the first open row of its order (removal),
// else records its own step.
class Screen : public engine::Layer, public kit::BackKeyTaker {
public:
    static Screen* make(const std::string& name, std::vector<std::string>* journal) {
        auto* s = new Screen();
        s->autorelease();
        s->setName(name);
        s->m_journal = journal;
        return s;
    }
    void onEnter() override {
        engine::Layer::onEnter();
        setBackKeyEnabled(true);
    }
    void onExit() override {
        engine::Layer::onExit();
        setBackKeyEnabled(false);
    }
    void keyBackClicked() override { kit::pressBackKey(); }
    kit::BackKeyOrder order() { return kit::BackKeyOrder().remove({1, 2}); }
    engine::Node* backKeyTarget() override {
        engine::Node* open = order().firstOpen(this);
        return open ? open : this;
    }
    void takeBackKey() override {
        if (!order().closeFirst(this)) m_journal->push_back(getName() + " own step");
    }

private:
    std::vector<std::string>* m_journal = nullptr;
};

class BackKeyTest : public ScreenHarness {
protected:
    engine::Scene* scene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::instance()->runWithScene(s);
        engine::test::step(1.0f / 60);
        return s;
    }
    static engine::Node* child(engine::Node* parent, int z, int tag = engine::Node::kNoTag) {
        engine::Node* node = engine::Node::create();
        parent->addChild(node, z, tag);
        return node;
    }
    void press() {
        kit::resetBackKeyPress();
        pressBack();
    }
    std::vector<std::string> journal;
};

TEST_F(BackKeyTest, DrawnAboveFollowsZArrivalAndTheParentsSide) {
    engine::Scene* root = scene();
    engine::Node* hall = child(root, 0);
    engine::Node* mail = child(hall, 100);
    engine::Node* offer = child(hall, 999);
    engine::Node* inMail = child(mail, 5000);
    engine::Node* beneath = child(hall, -1);
    engine::Node* laterPeer = child(hall, 100);
    const struct {
        engine::Node* a;
        engine::Node* b;
        bool above;
        const char* what;
    } cases[] = {
        {offer, mail, true, "higher z among siblings"},
        {offer, inMail, true, "a sibling's child of any z stays with its parent"},
        {inMail, mail, true, "a child over its parent"},
        {mail, hall, true, "a child over its parent"},
        {beneath, hall, false, "a negative z beneath its parent"},
        {hall, beneath, true, "the parent over a child beneath it"},
        {laterPeer, mail, true, "same z: the later arrival"},
        {mail, laterPeer, false, "same z: the earlier arrival"},
        {mail, mail, false, "not over itself"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::drawnAbove(c.a, c.b), c.above) << c.what;
}

TEST_F(BackKeyTest, APressIsTakenOnceByTheScreenWhoseOpenThingIsTopmost) {
    struct Case {
        std::vector<int> hallOpen;  // z of the hall's rows 1 and 2 (0: not open)
        bool mailOpen;
        std::vector<std::string> steps;  // what the press did
        const char* left;                // which hall rows are still open
    };
    const Case cases[] = {
        // The hall's row 1 lies over the mail box: it goes, the mail box stays.
        {{999, 0}, true, {}, "mail"},
        // The hall's row 1 lies under the mail box: the mail box takes the key.
        {{50, 0}, true, {"mail own step"}, "1 mail"},
        // Nothing but the hall: its own step.
        {{0, 0}, false, {"hall own step"}, ""},
        // Two rows: the first in the hall's order goes, whatever its z.
        {{10, 20}, false, {}, "2"},
    };
    for (const Case& c : cases) {
        journal.clear();
        engine::Scene* root = scene();
        Screen* hall = Screen::make("hall", &journal);
        root->addChild(hall);
        for (int row = 1; row <= 2; ++row)
            if (int z = c.hallOpen[row - 1]) child(hall, z, row);
        if (c.mailOpen) {
            Screen* mail = Screen::make("mail", &journal);
            hall->addChild(mail, 100, 77);
        }
        press();
        EXPECT_EQ(journal, c.steps);
        std::string left;
        for (int tag : {1, 2, 77})
            if (hall->getChildByTag(tag)) left += (left.empty() ? "" : " ") + (tag == 77 ? std::string("mail") : std::to_string(tag));
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(BackKeyTest, APressWithin400MsOfTheLastIsIgnored) {
    engine::Scene* root = scene();
    Screen* hall = Screen::make("hall", &journal);
    root->addChild(hall);
    press();
    engine::test::advance(0.3f);
    pressBack();
    EXPECT_EQ(journal.size(), 1u);
    engine::test::advance(0.2f);
    pressBack();
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace halltest
