// The table of dialogs that other folders plug in: the stand-in, a plugged dialog's open, close and
// refresh, and the request it is handed.
#include "lobbylayer/HallDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/test/TestHooks.h"

namespace {

// Checks the table that links a dialog's tag to its open, close and refresh functions. The
// recording functions below stand in for a real dialog and write to the one global `seen`, which
// is made new before each test. The table itself outlives a test, so an entry plugged in stays
// until an empty one takes its place.
struct Seen {
    HallDialogRequest request;
    int opens = 0;
    std::vector<std::string> calls;
};
Seen seen;

// Gives back a bare layer with no parent, tag or order, so the test's checks of those show what
// HallDialogs::open adds.
engine::Node* openRecorded(const HallDialogRequest& request) {
    ++seen.opens;
    seen.request = request;
    return engine::Layer::create();
}
void closeRecorded(engine::Node* dialog) {
    seen.calls.push_back("close");
    dialog->removeFromParent(true);
}
// The event id becomes part of the text, so the comparison also proves that it was passed on: 205
// is recorded as "refresh 205".
void refreshRecorded(engine::Node*, int eventId) {
    seen.calls.push_back("refresh " + std::to_string(eventId));
}

class HallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::reset();
        seen = Seen();
    }
    void TearDown() override { HallDialogs::plug(HallDialogs::kTagVip, HallDialogs::Entry()); }
};

TEST_F(HallDialogsTest, ADialogThatIsNotPluggedInLogsAndOpensNothing) {
    // The screen has no parent to keep it, so the RefPtr holds it for the whole test.
    engine::RefPtr<engine::Layer> screen(engine::Layer::create());
    // The shop's folder plugs its dialog in at load: take it out to see the stand-in.
    HallDialogs::plug(HallDialogs::kTagShop, HallDialogs::Entry());
    // Clears earlier lines so that the last one read below comes from the failed open.
    engine::test::clearLog();
    EXPECT_EQ(HallDialogs::open(screen.get(), HallDialogs::kTagShop, 100, HallDialogRequest()), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    std::vector<std::string> lines = engine::test::takeLogLines();
    ASSERT_FALSE(lines.empty());
    // Name and tag are still known with nothing plugged in, so the log can tell which dialog was
    // wanted.
    EXPECT_NE(lines.back().find("hall dialog ShopLayer (tag 1005) is not there"), std::string::npos);
    // Closing and refreshing with nothing plugged in: removal, and nothing.
    engine::Node* child = engine::Layer::create();
    // Added by hand under the dialog's tag, since open gives nothing to close here.
    screen->addChild(child, 100, HallDialogs::kTagShop);
    HallDialogs::refresh(child, HallDialogs::kTagShop, 103);
    HallDialogs::close(child, HallDialogs::kTagShop);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST_F(HallDialogsTest, APluggedDialogOpensWithItsRequestAndClosesItsOwnWay) {
    HallDialogs::Entry entry;
    entry.open = &openRecorded;
    entry.close = &closeRecorded;
    entry.refresh = &refreshRecorded;
    HallDialogs::plug(HallDialogs::kTagVip, entry);
    ASSERT_TRUE(HallDialogs::isPlugged(HallDialogs::kTagVip));

    engine::RefPtr<engine::Layer> screen(engine::Layer::create());
    HallDialogRequest request;
    request.target = screen.get();
    request.values = {1};
    engine::Node* dialog = HallDialogs::open(screen.get(), HallDialogs::kTagVip, 100, request);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(seen.opens, 1);
    EXPECT_EQ(seen.request.target, screen.get());
    EXPECT_EQ(seen.request.values, std::vector<int>{1});
    EXPECT_EQ(screen->getChildByTag(HallDialogs::kTagVip), dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);

    HallDialogs::refresh(dialog, HallDialogs::kTagVip, 205);
    HallDialogs::close(dialog, HallDialogs::kTagVip);
    // One comparison covers both calls, their order and the event id.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"refresh 205", "close"}));
    EXPECT_EQ(screen->getChildByTag(HallDialogs::kTagVip), nullptr);

    // An empty entry puts the stand-in back.
    HallDialogs::plug(HallDialogs::kTagVip, HallDialogs::Entry());
    EXPECT_FALSE(HallDialogs::isPlugged(HallDialogs::kTagVip));
    EXPECT_EQ(HallDialogs::open(screen.get(), HallDialogs::kTagVip, 100, request), nullptr);
}

}  // namespace
