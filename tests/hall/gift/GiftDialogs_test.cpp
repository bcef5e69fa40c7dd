// The newcomer and seven-day gift dialogs opened through the hall's dialog table as the pop-up
// sequence opens them: the values shown, the tile states and the request on close.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "tests/hall/gift/GiftTestNodes.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/gift/NewSevenDaysLayer.h"
#include "lobbylayer/gift/NewerGiveLayer.h"

namespace giftdialogs {
using namespace screentest;
using gifttest::shown;
using gifttest::text;
namespace {

// Each test fills a HallDialogRequest, opens one dialog on a fresh host screen through
// HallDialogs::open by its tag, then reads labels and visibility by node name. Tapping the confirm
// button should do three things that are checked apart: reach counter through the request's close
// callback, take the dialog off the host, and, for the seven-day dialog, leave one entry in the
// manager's panelCalls.
class GiftDialogsTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        host = runScreen();
    }
    HallDialogRequest request() {
        HallDialogRequest r;
        // The request carries the address of a fixture member, not of a local, so the callback
        // target outlives this function and lasts through the test body.
        r.target = &counter;
        r.callBack1 = ENGINE_MENU(gifttest::Opener::onClose);
        return r;
    }
    int requests() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; it needs the whole string, so an
        // entry with anything after the name would not count.
        for (const std::string& call : manager->panelCalls) n += call == "reqNewer7Day";
        return n;
    }

    TestScreen* host = nullptr;
    gifttest::Opener counter;
};

TEST_F(GiftDialogsTest, TheNewcomerGiftShowsItsValuesAndContinuesOnConfirm) {
    HallDialogRequest r = request();
    // The order matters: the first value lands in the fare label, the second in the coin label.
    r.values = {5, 3000};
    engine::Node* dialog = HallDialogs::open(host, HallDialogs::kTagNewerGive, 900, r);
    ASSERT_NE(dynamic_cast<NewerGiveLayer*>(dialog), nullptr);
    engine::test::step(1.0f / 60);
    EXPECT_EQ(text(dialog, "m_pLabelFareCount"), "5");
    EXPECT_EQ(text(dialog, "m_pLabelCoinCount"), "3000");
    ASSERT_TRUE(tap("btnNewGiveOk"));
    EXPECT_EQ(counter.closes, 1);
    EXPECT_EQ(host->getChildByTag(HallDialogs::kTagNewerGive), nullptr);
}

// The amounts are derived from the day number so that a label tells which day it was filled from:
// day 3 gives 3000 coins and a fare of 3.
NewSevenQuery query(const std::vector<int>& states) {
    NewSevenQuery q;
    for (std::size_t i = 0; i < states.size(); ++i) {
        NewSevenDay day;
        day.day = static_cast<int>(i) + 1;
        day.state = states[i];
        day.giving = 1000 * day.day;
        day.fare = day.day;
        q.days.push_back(day);
    }
    return q;
}

TEST_F(GiftDialogsTest, TheSevenDayTilesShowTheirStatesAndTodaysGift) {
    // State 1 marks today's tile, here the third. The eighth day has state 1 too, so taking
    // today's gift from it would show 8000 and 8 instead of 3000 and 3.
    const NewSevenQuery q = query({2, 3, 1, 0, 0, 0, 0, 1});  // an eighth day is not shown
    HallDialogRequest r = request();
    // The record is passed by address, so q is declared ahead of the request and stays alive while
    // the dialog is used.
    r.record = &q;
    // Cleared just before opening, so the bindMember lines found below come from building this
    // dialog.
    engine::test::clearLog();
    auto* dialog = dynamic_cast<NewSevenDaysLayer*>(HallDialogs::open(host, HallDialogs::kTagSevenDays, 900, r));
    ASSERT_NE(dialog, nullptr);
    // The calendar and each tile trace the members the layout binds to them.
    EXPECT_TRUE(engine::test::logContains("### bindMember, MemberVariableName = m_newSevenItem7"));
    EXPECT_TRUE(engine::test::logContains("### bindMember, MemberVariableName = m_recievedSprite"));
    engine::test::step(1.0f / 60);
    EXPECT_EQ(text(dialog, "m_recievedCoins"), "3000");
    EXPECT_EQ(text(dialog, "m_recievedFare"), "3");

    struct Tile {
        bool bg1, bg2, overlay, taken;
        engine::Color3 colour;
    };
    // Row i belongs to tile i, that is to states 2, 3, 1 and 0 of the query above; the later tiles
    // repeat state 0 and are not compared.
    const Tile expected[] = {
        {true, false, true, true, engine::Color3(90, 60, 0)},      // taken
        {true, false, true, false, engine::Color3(90, 60, 0)},     // missed: no taken mark
        {false, true, false, false, engine::Color3(255, 255, 0)},  // today's
        {true, false, false, false, engine::Color3(255, 230, 66)}, // not yet due
    };
    for (int i = 0; i < 4; ++i) {
        NewSevenItemLayer* tile = dialog->tile(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(text(tile, "m_labelDays"), std::to_string(i + 1)) << i;
        EXPECT_EQ(shown(tile, "m_spriteBg1"), expected[i].bg1) << i;
        EXPECT_EQ(shown(tile, "m_spriteBg2"), expected[i].bg2) << i;
        EXPECT_EQ(shown(tile, "m_recievedNode"), expected[i].overlay) << i;
        // The taken mark is compared only where the overlay shows; for today's tile and those not
        // yet due that column is not read.
        if (expected[i].overlay) {
            EXPECT_EQ(shown(tile, "m_recievedSprite"), expected[i].taken) << i;
        }
        auto* days = dynamic_cast<engine::Label*>(engine::test::find(tile, "m_labelDays"));
        // Red parts the past days (90) from the rest (255); green parts today's (255) from those
        // not yet due (230).
        EXPECT_EQ(days->getColor().r, expected[i].colour.r) << i;
        EXPECT_EQ(days->getColor().g, expected[i].colour.g) << i;
    }

    ASSERT_TRUE(tap("btnSevenOk"));
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(counter.closes, 1);
    EXPECT_EQ(host->getChildByTag(HallDialogs::kTagSevenDays), nullptr);
}

TEST_F(GiftDialogsTest, AnEmptyQueryKeepsTheLayoutsValues) {
    // The record is present but holds no days, so there is no gift to show: the coin label reads
    // 0, and the first tile still exists with a blank day label.
    const NewSevenQuery q;
    HallDialogRequest r = request();
    r.record = &q;
    engine::Node* dialog = HallDialogs::open(host, HallDialogs::kTagSevenDays, 900, r);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "m_recievedCoins"), "0");
    EXPECT_EQ(text(dynamic_cast<NewSevenDaysLayer*>(dialog)->tile(0), "m_labelDays"), "");
}

}  // namespace
}  // namespace giftdialogs
