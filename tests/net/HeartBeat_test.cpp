// The heartbeat counter on its own: when it asks for heartbeats and when it declares the link dead.
#include <gtest/gtest.h>

#include <vector>

#include "tests/net/NetTestUtil.h"
#include "Core/net/HeartBeat.h"

namespace {

// Counts the passes at which each call arrived.
class PassListener : public nettest::RecordingNetListener {
public:
    int pass = 0;
    std::vector<int> heartbeats;
    std::vector<int> closes;
    void onHeartReq() override { heartbeats.push_back(pass); }
    void onNetClose() override { closes.push_back(pass); }
};

TEST(HeartBeatTest, FirstOnSecondPassThenEvery52DeadAtTheFifth) {
    PassListener listener;
    HeartBeat beat(&listener);
    beat.resetTimeOutCount();
    for (listener.pass = 1; listener.pass <= 400; ++listener.pass) beat.onLoop();
    EXPECT_EQ(listener.heartbeats, (std::vector<int>{2, 54, 106, 158, 210}));
    EXPECT_EQ(listener.closes, std::vector<int>{210});
    EXPECT_FALSE(beat.isVisible());
}

TEST(HeartBeatTest, AnsweredHeartbeatsKeepTheLinkAlive) {
    PassListener listener;
    HeartBeat beat(&listener);
    beat.resetTimeOutCount();
    size_t answered = 0;
    for (listener.pass = 1; listener.pass <= 2000; ++listener.pass) {
        beat.onLoop();
        if (listener.heartbeats.size() > answered) {
            beat.onRecvAlive();  // the reply arrives in the next pass's receive step
            answered = listener.heartbeats.size();
        }
        EXPECT_GE(beat.retry(), 4);
    }
    EXPECT_TRUE(listener.closes.empty());
    EXPECT_EQ(listener.heartbeats.size(), 39u);
}

TEST(HeartBeatTest, RepliesStoppingGiveFourMoreHeartbeats) {
    PassListener listener;
    HeartBeat beat(&listener);
    beat.resetTimeOutCount();
    for (listener.pass = 1; listener.pass <= 340; ++listener.pass) {
        beat.onLoop();
        if (listener.pass == 107) beat.onRecvAlive();  // the last reply, to the heartbeat of pass 106
    }
    // Four more heartbeats (158, 210, 262, 314) go unanswered; the fifth after the reply is fatal.
    ASSERT_TRUE(listener.closes.empty());
    for (; listener.pass <= 400; ++listener.pass) beat.onLoop();
    EXPECT_EQ(listener.closes, std::vector<int>{366});
    EXPECT_EQ(listener.heartbeats.back(), 366);
}

TEST(HeartBeatTest, InvisibleHeartbeatNeitherTicksNorAsks) {
    PassListener listener;
    HeartBeat beat(&listener);
    beat.resetTimeOutCount();
    beat.setVisible(false);
    for (listener.pass = 1; listener.pass <= 500; ++listener.pass) beat.onLoop();
    EXPECT_TRUE(listener.heartbeats.empty());
    EXPECT_TRUE(listener.closes.empty());
    EXPECT_EQ(beat.tick(), 50);
}

TEST(HeartBeatTest, FromConstructionTheFirstAsksAfter52Passes) {
    PassListener listener;
    HeartBeat beat(&listener);
    for (listener.pass = 1; listener.pass <= 52; ++listener.pass) beat.onLoop();
    EXPECT_EQ(listener.heartbeats, std::vector<int>{52});
}

}  // namespace
