// The chat panel, the seat bubbles and the thrown expressions on a bare table scene with the real
// game logic: what each sends, when the panel closes, and how throws start.
#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/CDynamicExpressionLayer.h"
#include "Classes/GameLayer/widgets/ChatCombineLayer.h"
#include "Classes/GameLayer/widgets/ChatShowLayer.h"
#include "Classes/GameLayer/widgets/ChatRules.h"
#include "engine/base/RefCounted.h"
#include "engine/test/TestHooks.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

// The table scene's side of the panel: how often the access word reached it.
class ChatOwner : public engine::RefCounted {
public:
    // open() registers this method with the panel, and the count is the only sign that a line with
    // the access word was handed over. The send test sets it back to 0 before each case, so it
    // expects exactly 1 or 0.
    void onAccessWord(engine::RefCounted*) { ++calls; }
    int calls = 0;
};

// The table model, also recording the lines sent through the one-text chat call.
class ChatTable : public tablewidgettest::WidgetTable {
public:
    std::vector<std::string> lines;
    // The text is only recorded, not passed on to the base class. An override hides the base's
    // other overloads of the same name, so the using-declaration after it is needed to keep them
    // callable on a ChatTable.
    void sendChatMessage(std::string text) override { lines.push_back(text); }
    using tablewidgettest::WidgetTable::sendChatMessage;
};

class ChatPanelTest : public tablewidgettest::TableWidgetTest {
protected:
    // The base SetUp has to run first because m_table and m_logic are used right after it. The
    // chat table takes over the info of the harness's table and is then registered with the logic,
    // so that lines sent by the panel end up in ChatTable::lines.
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_chatTable.info = m_table.info;
        m_logic->registTable(&m_chatTable);
        m_owner = engine::RefPtr<ChatOwner>(new ChatOwner());
        // The RefPtr holds a reference of its own, so the one that came with new is given up here.
        // Without this the owner would outlive the fixture.
        m_owner->release();
        m_probe = addProbe();
    }
    // Returns null when the widget could not be added, which is why each caller asserts on the
    // result. One frame runs before the panel is handed out, so tests see it after its first
    // update.
    ChatCombineLayer* open() {
        auto* panel = addWidget<ChatCombineLayer>("ccb/ChatCombine.ccbi", 50);
        if (panel) panel->setCallBack(m_owner.get(), ENGINE_CALL_O(ChatOwner::onAccessWord));
        frames(1);
        return panel;
    }
    // Looks for the address among the scene's children and never dereferences it. That makes it
    // usable on a panel that has just closed itself and may already be destroyed.
    bool isOpen(engine::Node* panel) const {
        for (engine::Node* child : m_scene->getChildren())
            if (child == panel) return true;
        return false;
    }
    std::vector<std::string> sentPlain() const { return m_chatTable.lines; }
    ChatTable m_chatTable;
    engine::RefPtr<ChatOwner> m_owner;
    // Counts the touches that get past the panel. It has to stay 0 both for a touch on the panel's
    // background and for the one that closes it.
    tablewidgettest::TouchProbe* m_probe = nullptr;
};

TEST_F(ChatPanelTest, OpensOnTheQuickPhrasesWithTheOtherViewsHidden) {
    ChatCombineLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mode(), chatrules::kModePhrases);
    ASSERT_EQ(panel->phrases().size(), 10u);
    // Phrase indices start at 0 while the text keys start at 01, so index 0 is STR_CHAT_SHORT_01
    // and index 9 is STR_CHAT_SHORT_10.
    EXPECT_EQ(panel->phrases()[0], lang("STR_CHAT_SHORT_01"));
    EXPECT_EQ(panel->phrases()[9], lang("STR_CHAT_SHORT_10"));
    EXPECT_TRUE(panel->tableView()->isVisible());
    EXPECT_FALSE(panel->m_pScrollView->isVisible());
    EXPECT_TRUE(panel->m_pMenuItem_Custom->isSelected());
    EXPECT_FALSE(panel->m_pMenuItem_Face->isSelected());
    EXPECT_EQ(panel->tableView()->cellCountLoaded(), 10);
    EXPECT_EQ(panel->faceMenus().size(), 30u);
    EXPECT_EQ(panel->editBox()->getMaxLength(), 20);
}

// A phrase line is the custom prefix, the two-digit index from 0 and the phrase itself: index 2
// gives "02" followed by the text of key 03. A face line is the face prefix and the two-digit face
// number, which runs up to 30, with no text after it.
TEST_F(ChatPanelTest, QuickPhraseAndFaceSendTheirLinesAndClose) {
    struct Case {
        bool face;
        int index;
        std::string expected;
    } cases[] = {
        {false, 2, lang("STR_CHAT_CUSTOM") + "02" + lang("STR_CHAT_SHORT_03")},
        {false, 9, lang("STR_CHAT_CUSTOM") + "09" + lang("STR_CHAT_SHORT_10")},
        {true, 7, lang("STR_CHAT_FACE") + "07"},
        {true, 30, lang("STR_CHAT_FACE") + "30"},
    };
    for (const Case& c : cases) {
        m_chatTable.lines.clear();
        ChatCombineLayer* panel = open();
        ASSERT_NE(panel, nullptr);
        if (c.face) {
            // The panel opens on the phrases, so the face view has to be chosen before a face can
            // be tapped. The node names carry no leading zero: "face7" sends "07".
            panel->onClickChatFace(nullptr);
            ASSERT_TRUE(tap("face" + std::to_string(c.index))) << c.index;
        } else {
            // The cell is requested and touched directly, without a tap going through the table
            // view, so the test gives it its index itself before cellTouched reads it.
            engine::TableCell* cell = panel->cellAtIndex(panel->tableView(), c.index);
            cell->setIdx(c.index);
            panel->cellTouched(panel->tableView(), cell);
        }
        EXPECT_EQ(sentPlain(), std::vector<std::string>{c.expected});
        EXPECT_FALSE(isOpen(panel));
    }
}

// Four outcomes are told apart: an empty line does nothing, a sensitive word raises a toast, the
// access word calls the owner, and plain text is sent. Only the last closes the panel, so the
// expected open state is simply the opposite of sent.
TEST_F(ChatPanelTest, SendChecksKeepThePanelForRefusalsAndTheAccessWord) {
    struct Case {
        std::string text;
        bool sent, toast, owner;
    } cases[] = {
        {"", false, false, false},
        {"a " + lang("SENSITIVE_WORD_1") + " b", false, true, false},
        {"x" + chatrules::accessWord() + "y", false, false, true},
        {"hello", true, false, false},
    };
    // With an empty access word the third case would be the plain text "xy" and would no longer
    // test the call to the owner.
    ASSERT_FALSE(chatrules::accessWord().empty());
    for (const Case& c : cases) {
        m_chatTable.lines.clear();
        plat->actions.clear();
        m_owner->calls = 0;
        ChatCombineLayer* panel = open();
        ASSERT_NE(panel, nullptr);
        // A sent line closes the panel; it is kept alive here to read its edit box afterwards.
        engine::RefPtr<ChatCombineLayer> keep(panel);
        panel->editBox()->setText(c.text);
        ASSERT_TRUE(tap("m_pMenuItem_Send"));
        EXPECT_EQ(!sentPlain().empty(), c.sent) << c.text;
        EXPECT_EQ(!plat->toasts().empty(), c.toast) << c.text;
        EXPECT_EQ(m_owner->calls, c.owner ? 1 : 0) << c.text;
        EXPECT_EQ(isOpen(panel), !c.sent) << c.text;
        // The typed text stays in the box after every outcome, including a successful send.
        EXPECT_EQ(panel->editBox()->getText(), c.text);
        // A refused line leaves the panel on the scene; it is taken off so that the next case
        // starts with its own panel only.
        if (isOpen(panel)) panel->removeFromParent(true);
    }
}

TEST_F(ChatPanelTest, TypingStopsAtTwentyAndTouchesOutsideClose) {
    ChatCombineLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // All 26 letters are typed, but the box holds 20 characters, so the text ends at "t" and the
    // last six are dropped.
    panel->editBox()->typeText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(panel->editBox()->getText(), "abcdefghijklmnopqrst");
    const engine::Rect bg = panel->m_pSpriteBg->worldBoundingBox();
    tapAt(engine::Point(bg.minX() + 5, bg.minY() + 5));  // inside, on no control
    EXPECT_TRUE(isOpen(panel));
    EXPECT_EQ(m_probe->reached, 0);
    // 20 units to the right of the background counts as outside. The panel closes but still keeps
    // the touch from the layers below, and closing sends nothing.
    tapAt(engine::Point(bg.maxX() + 20, bg.midY()));
    EXPECT_FALSE(isOpen(panel));
    EXPECT_EQ(m_probe->reached, 0);
    EXPECT_TRUE(sentPlain().empty());
}

TEST_F(ChatPanelTest, HistoryShowsTheNewestLineFirstAndTheFaceTabHasCells) {
    for (int i = 1; i <= 17; ++i) m_logic->m_chatRecords.push_back("p:line" + std::to_string(i));
    while (m_logic->m_chatRecords.size() > 15) m_logic->m_chatRecords.pop_front();
    ChatCombineLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->onClickChatRecord(nullptr);
    EXPECT_EQ(panel->cellCount(panel->tableView()), 15);
    // A cell without the tagged label gives an empty string, so the comparison fails with a
    // readable message and no null pointer is followed.
    auto text = [&](int row) {
        engine::TableCell* cell = panel->cellAtIndex(panel->tableView(), row);
        auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(ChatCombineLayer::kLabelTag));
        return label ? label->getString() : std::string();
    };
    EXPECT_EQ(text(0), "p:line17");
    EXPECT_EQ(text(14), "p:line3");
    panel->onClickChatFace(nullptr);
    EXPECT_NE(panel->cellAtIndex(panel->tableView(), 0), nullptr);
}

// ---- bubbles ----

class ChatShowTest : public tablewidgettest::TableWidgetTest {};

TEST_F(ChatShowTest, TextsShowUpperCasedOnTheSeatsSideForTwoSeconds) {
    auto* show = addWidget<ChatShowLayer>("ccb/ChatShow.ccbi");
    ASSERT_NE(show, nullptr);
    frames(1);
    show->showChatMsg(2, "hello");
    ChatShowItemLayer* left = show->getItem(2);
    EXPECT_TRUE(left->m_pLayer->isVisible());
    EXPECT_TRUE(left->m_pLabelL->isVisible());
    EXPECT_EQ(left->m_pLabelL->getString(), "HELLO");
    EXPECT_FALSE(left->m_pLabelR->isVisible());
    show->showChatMsg(0, "hi");
    EXPECT_TRUE(show->getItem(0)->m_pLabelR->isVisible());

    // The second text comes 1.5 s after the first. One second later the first text's 2 s would be
    // over, yet the bubble stays because only 1.0 s of the new period has passed; another 1.1 s
    // makes 2.1 s and hides it.
    advance(1.5f);
    show->showChatMsg(2, "again");  // restarts the 2 s
    advance(1.0f);
    EXPECT_TRUE(left->m_pLayer->isVisible());
    EXPECT_EQ(left->m_pLabelL->getString(), "AGAIN");
    advance(1.1f);
    EXPECT_FALSE(left->m_pLayer->isVisible());
    EXPECT_FALSE(left->m_pLabelL->isVisible());

    show->showChatMsg(3, lang("STR_CHAT_FACE") + "07");  // a face line is no text
    EXPECT_FALSE(show->getItem(3)->m_pLayer->isVisible());
    show->showChatMsg(9, "nobody");  // no item: nothing
}

TEST_F(ChatShowTest, FacesRiseAndAMissingFaceShowsNothing) {
    auto* show = addWidget<ChatShowLayer>("ccb/ChatShow.ccbi");
    ASSERT_NE(show, nullptr);
    frames(1);
    ChatShowItemLayer* item = show->getItem(1);
    // The chat panel offers faces up to 30, so 31 has no picture and the sprite must stay hidden.
    show->ChatFaceShow(1, 31);
    EXPECT_FALSE(item->m_pSpFace->isVisible());
    show->ChatFaceShow(1, 7);
    EXPECT_TRUE(item->m_pSpFace->isVisible());
    advance(0.75f);
    EXPECT_NEAR(item->m_pSpFace->getPositionY(), 30, 1);
    advance(0.8f);
    EXPECT_FALSE(item->m_pSpFace->isVisible());
    // The sprite goes back to exactly 0 once hidden, so the next face rises from the same place.
    EXPECT_FLOAT_EQ(item->m_pSpFace->getPositionY(), 0);
}

// ---- thrown expressions ----

class ExpressionTest : public tablewidgettest::TableWidgetTest {
protected:
    // Seat ids and view seat ids get the same values, so these tests do not cover a table where
    // the two differ.
    static MyExpChatMsg throwOf(int from, int to, const std::string& kind) {
        MyExpChatMsg msg;
        msg.fromSeatid = from;
        msg.toSeatid = to;
        msg.fromViewSeatId = from;
        msg.toViewSeatId = to;
        msg.msg = kind;
        return msg;
    }
    static int throws(engine::Node* item) {
        int n = 0;
        for (engine::Node* child : item->getChildren())
            if (child->getName() == "throw") ++n;
        return n;
    }
};

// Showing an expression only puts it in the sender's queue; each frame then takes one out. Three
// calls give 3 queued and 0 thrown, then 2 and 1, 1 and 2, 0 and 3. The zero-length steps let no
// time pass, so no throw ends meanwhile.
TEST_F(ExpressionTest, ABurstStartsOneThrowAFrameOnTheSendersItem) {
    auto* layer = addWidget<CDynamicExpressionLayer>("ccb/DynamicExpression.ccbi");
    ASSERT_NE(layer, nullptr);
    frames(1);
    for (int i = 0; i < 3; ++i) layer->showNynamicExpression(3, throwOf(3, 0, "6"));
    CDynamicExpressionItem* sender = layer->item(3);
    EXPECT_EQ(sender->queued(), 3u);
    EXPECT_EQ(throws(sender), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        engine::test::step(0);
        EXPECT_EQ(throws(sender), frame);
        EXPECT_EQ(sender->queued(), 3u - frame);
    }
    EXPECT_EQ(throws(layer->item(0)), 0);
    EXPECT_EQ(sender->m_toPos, layer->item(0)->getPosition());
}

TEST_F(ExpressionTest, UnknownSeatsAndKindsShowNothingAndThrowsEndEmpty) {
    auto* layer = addWidget<CDynamicExpressionLayer>("ccb/DynamicExpression.ccbi");
    ASSERT_NE(layer, nullptr);
    frames(1);
    // Items exist for seats 0 to 5. Sender 6 has none in the first call and target 7 has none in
    // the second; both are dropped before anything is queued.
    layer->showNynamicExpression(6, throwOf(0, 1, "0"));
    layer->showNynamicExpression(0, throwOf(0, 7, "0"));
    for (int s = 0; s < 6; ++s) EXPECT_EQ(layer->item(s)->queued(), 0u);
    layer->showNynamicExpression(1, throwOf(1, 0, "9"));
    frames(2);
    EXPECT_EQ(throws(layer->item(1)), 0);

    // Every kind plays and ends with its container removed.
    CDynamicExpressionItem* item = layer->item(4);
    // The item has children of its own, so their number is taken before the first throw and
    // compared at the end to find nodes left behind.
    const size_t rest = item->getChildren().size();
    for (int kind = 0; kind < 8; ++kind) layer->showNynamicExpression(4, throwOf(4, 0, std::to_string(kind)));
    frames(10);
    EXPECT_EQ(throws(item), 8);
    advance(5.0f);
    EXPECT_EQ(throws(item), 0);
    EXPECT_EQ(item->getChildren().size(), rest);
}

TEST_F(ExpressionTest, ManyThrowsLeaveNoNodesBehind) {
    auto* layer = addWidget<CDynamicExpressionLayer>("ccb/DynamicExpression.ccbi");
    ASSERT_NE(layer, nullptr);
    frames(1);
    CDynamicExpressionItem* item = layer->item(3);
    const size_t rest = item->getChildren().size();
    // 200 throws of every kind, among them kind 3 at a seat it has no shooter for (stops at once).
    for (int i = 0; i < 200; ++i) layer->showNynamicExpression(3, throwOf(3, i % 2 ? 0 : 5, std::to_string(i % 8)));
    for (int i = 0; i < 200; ++i) engine::test::step(0);
    // The 25 throws of kind 3 stop at once, which leaves at most 175 running; the bound of 100
    // leaves room below that.
    EXPECT_GT(throws(item), 100);
    advance(5.0f);
    EXPECT_EQ(throws(item), 0);
    EXPECT_EQ(item->getChildren().size(), rest);

    // Throws under way stop with the layer.
    layer->showNynamicExpression(3, throwOf(3, 0, "6"));
    frames(2);
    ASSERT_EQ(throws(item), 1);
    layer->stopNynamicExpression();
    EXPECT_EQ(throws(item), 0);
}

TEST_F(ExpressionTest, KindThreeFiresFiveHolesAroundTheTarget) {
    auto* layer = addWidget<CDynamicExpressionLayer>("ccb/DynamicExpression.ccbi");
    ASSERT_NE(layer, nullptr);
    frames(1);
    layer->showNynamicExpression(0, throwOf(0, 4, "3"));
    frames(1);
    engine::Node* container = nullptr;
    for (engine::Node* child : layer->item(0)->getChildren())
        if (child->getName() == "throw") container = child;
    ASSERT_NE(container, nullptr);
    // The reference keeps the container alive after the item lets go of it, so its parent can
    // still be asked for at the end.
    engine::RefPtr<engine::Node> held(container);
    advance(1.9f);
    EXPECT_EQ(container->getChildren().size(), 5u);  // the gun and four holes; the fifth comes at 2 s
    advance(0.2f);
    EXPECT_EQ(container->getChildren().size(), 6u);  // all five holes are seen
    EXPECT_NE(container->getParent(), nullptr);
    advance(0.4f);
    EXPECT_EQ(container->getParent(), nullptr);  // then the throw ends

    layer->showNynamicExpression(5, throwOf(5, 0, "3"));
    frames(1);
    EXPECT_EQ(throws(layer->item(5)), 0);  // no shooter from screen seat 5: nothing stays
}

}  // namespace
