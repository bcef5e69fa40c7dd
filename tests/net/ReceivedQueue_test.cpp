// The hand-over of received messages between the network and the engine thread: order through a
// full ring, instances coming back, the bytes held, dropping and giving the memory back, and the
// two threads at once.
#include "Core/net/ReceivedQueue.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "EmptyBodyProto.pb.h"
#include "Normal.pb.h"

namespace {

// A message whose option carries its sequence number.
GSMessage numbered(uint32_t n, uint8_t msgType = 1) {
    GSMessage m;
    m.head.cmdId = 210;
    m.head.param = n;
    m.head.msgType = msgType;
    auto body = std::make_unique<tutorial::EmptyBody>();
    body->set_option(static_cast<int>(n));
    m.message = std::move(body);
    return m;
}

int optionOf(const GSMessage& m) { return static_cast<const tutorial::EmptyBody&>(*m.message).option(); }

struct Collected {
    std::vector<GSMessage> items;
    void publish(ReceivedQueue& q) {
        q.publish([this](GSMessage done) { items.push_back(std::move(done)); });
    }
};

TEST(ReceivedQueueTest, MessagesPastTheRingWaitInOrderAndJoinAsSlotsFree) {
    ReceivedQueue q;
    Collected collected;
    const uint32_t total = ReceivedQueue::kSlots * 2 + 7;
    for (uint32_t n = 0; n < total; ++n) q.push(numbered(n));
    collected.publish(q);
    EXPECT_EQ(q.size(), total);  // the ring's messages and the backlog alike

    GSMessage handled;
    GSMessage entry;
    for (uint32_t n = 0; n < total; ++n) {
        if (n % 100 == 0) collected.publish(q);  // the network thread's passes
        ASSERT_TRUE(q.take(&entry, &handled)) << n;
        EXPECT_EQ(entry.head.param, n);
        EXPECT_EQ(optionOf(entry), static_cast<int>(n));
        handled = std::move(entry);
        EXPECT_EQ(q.size(), total - n - 1);
    }
    EXPECT_FALSE(q.take(&entry, &handled));
    EXPECT_TRUE(handled.message) << "a failed take leaves the handled instance with the caller";

    // Every handled instance but the last one (still with the engine thread) came back once.
    collected.publish(q);
    std::set<const google::protobuf::MessageLite*> back;
    for (const GSMessage& m : collected.items) back.insert(m.message.get());
    EXPECT_EQ(collected.items.size(), total - 1);
    EXPECT_EQ(back.size(), total - 1);
    EXPECT_EQ(back.count(handled.message.get()), 0u);
}

// A message holding `bytes` of text, counted as a frame of that length.
GSMessage large(uint32_t n, size_t bytes) {
    GSMessage m = numbered(n);
    m.head.totalLen = static_cast<uint32_t>(bytes);
    auto body = std::make_unique<tutorial::ErrorMes>();
    body->set_errormsg(std::string(bytes, 'x'));
    m.message = std::move(body);
    return m;
}

// The C heap in use, or -1 where it cannot be read (a sanitizer's allocator).
long long heapInUse() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

TEST(ReceivedQueueTest, DroppingSkipsWhatWasPublishedForgetsTheBacklogAndFreesBoth) {
    const size_t kBytes = 16384;
    const long long heapBefore = heapInUse();
    ReceivedQueue q;
    Collected collected;
    const uint32_t flood = ReceivedQueue::kSlots + 300;  // the ring full, and a backlog
    for (uint32_t n = 0; n < flood; ++n) q.push(large(n, kBytes));
    EXPECT_EQ(q.bytes(), flood * kBytes) << "the backlog counts before it is published";
    collected.publish(q);
    EXPECT_EQ(q.bytes(), flood * kBytes);
    GSMessage handled;
    GSMessage entry;
    ASSERT_TRUE(q.take(&entry, &handled));  // one taken before the drop
    EXPECT_EQ(entry.head.param, 0u);
    EXPECT_EQ(q.bytes(), (flood - 1) * kBytes);
    const long long heapAtBound = heapInUse();

    EXPECT_EQ(q.dropAll(), flood - 1);
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(q.bytes(), 0u);
    EXPECT_FALSE(q.hasBacklog());

    // What arrives after the drop is delivered as usual; the take skips the dropped messages.
    q.push(numbered(1000));
    collected.publish(q);
    EXPECT_EQ(q.size(), 1u);
    handled = std::move(entry);
    ASSERT_TRUE(q.take(&entry, &handled));
    EXPECT_EQ(entry.head.param, 1000u);
    EXPECT_FALSE(q.take(&entry, &handled));
    EXPECT_EQ(q.bytes(), 0u);

    // The skipped messages were destroyed, not pooled: only the handled instance comes back.
    collected.publish(q);
    ASSERT_EQ(collected.items.size(), 1u);
    EXPECT_EQ(collected.items[0].head.param, 0u);
    collected.items.clear();
    handled = GSMessage{};
    if (heapBefore < 0) return;
    EXPECT_GT(heapAtBound - heapBefore, static_cast<long long>(flood / 2 * kBytes));
    EXPECT_LT(heapInUse() - heapBefore, static_cast<long long>(kBytes * 8)) << "the flood's memory is given back";
}

TEST(ReceivedQueueTest, TwoThreadsHandOverEveryMessageOnceAndInOrder) {
    ReceivedQueue q;
    const uint32_t total = 200000;
    std::atomic<bool> done{false};
    std::thread network([&] {
        std::vector<std::unique_ptr<google::protobuf::MessageLite>> spares;
        for (uint32_t n = 0; n < total;) {
            for (int burst = 0; burst < 37 && n < total; ++burst, ++n) {
                GSMessage m = numbered(n);
                if (!spares.empty()) {  // reuse an instance that came back, as the connection does
                    m.message = std::move(spares.back());
                    spares.pop_back();
                    static_cast<tutorial::EmptyBody&>(*m.message).set_option(static_cast<int>(n));
                }
                q.push(std::move(m));
            }
            q.publish([&](GSMessage back) {
                if (spares.size() < 64) spares.push_back(std::move(back.message));
            });
        }
        while (!done.load()) {
            q.publish([](GSMessage) {});
            std::this_thread::yield();
        }
    });
    GSMessage handled;
    GSMessage entry;
    uint32_t expected = 0;
    bool inOrder = true;
    while (expected < total && inOrder) {
        if (!q.take(&entry, &handled)) {
            std::this_thread::yield();
            continue;
        }
        inOrder = entry.head.param == expected && optionOf(entry) == static_cast<int>(expected);
        ++expected;
        handled = std::move(entry);
    }
    done.store(true);
    network.join();
    EXPECT_TRUE(inOrder) << "message " << expected - 1 << " out of order";
    EXPECT_EQ(q.size(), 0u);
}

}  // namespace
