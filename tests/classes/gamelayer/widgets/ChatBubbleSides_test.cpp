// The side of each seat's chat bubble: screen seats 1 and 2 speak from the L bubble, the others
// from the R bubble, before and after the table turns to put the local player at screen seat 0.
#include <gtest/gtest.h>

#include "Classes/GameLayer/widgets/ChatShowLayer.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

class ChatBubbleSideTest : public tablewidgettest::TableWidgetTest {
protected:
    // Shows a text from every table seat and checks each bubble's side by its screen seat.
    void expectSides(ChatShowLayer* show, const char* when) {
        // Screen seats 0-5: whether the L bubble speaks.
        const bool left[6] = {false, true, true, false, false, false};
        bool seen[6] = {};
        for (int seat = 0; seat < 6; ++seat) {
            ChatShowItemLayer* item = show->getItem(seat);
            ASSERT_NE(item, nullptr);
            const int screen = item->screenSeat();
            ASSERT_TRUE(screen >= 0 && screen < 6);
            seen[screen] = true;
            show->showChatMsg(seat, "hi");
            EXPECT_EQ(item->m_pLabelL->isVisible(), left[screen]) << when << " screen seat " << screen;
            EXPECT_EQ(item->m_pSpriteL->isVisible(), left[screen]) << when << " screen seat " << screen;
            EXPECT_EQ(item->m_pLabelR->isVisible(), !left[screen]) << when << " screen seat " << screen;
            EXPECT_EQ(item->m_pSpriteR->isVisible(), !left[screen]) << when << " screen seat " << screen;
        }
        for (int screen = 0; screen < 6; ++screen) EXPECT_TRUE(seen[screen]) << when << " screen seat " << screen;
        advance(2.5f);  // every bubble ends
    }
};

TEST_F(ChatBubbleSideTest, ScreenSeatsOneAndTwoSpeakFromTheLeftBubbleTheOthersFromTheRight) {
    auto* show = addWidget<ChatShowLayer>("ccb/ChatShow.ccbi");
    ASSERT_NE(show, nullptr);
    frames(1);
    expectSides(show, "before sitting");

    // The local player sits on table seat 3: the table turns, and each side follows the screen seat.
    enter(player(kOwnUserId, 3));
    pump();
    show->onSelfSitDown(3, false);
    ASSERT_EQ(show->getItem(3)->screenSeat(), 0);
    expectSides(show, "seated on 3");
}

}  // namespace
