// The message queue and the per-frame pump: one queued message a frame, before the frame's server
// messages; payload kinds and lifetimes; hand-over from other threads; the SDK facade.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Core/GameEventIds.h"
#include "tests/gamemanager/GameManagerTestKit.h"
#include "Classes/IGame.h"
#include "Core/game/GameSDK.h"

namespace gmtest {
namespace {

using Pump = GameManagerTest;

// A payload cell that reports when it is freed.
struct Tracked {
    // The flag belongs to the test and must outlive the cell, because the destructor writes
    // through the pointer.
    explicit Tracked(bool* freed) : freed(freed) {}
    ~Tracked() { *freed = true; }
    bool* freed;
    int value = 77;
};

// Three messages take three frames: after the first frame one event has been raised and two
// messages wait, after the second two and one, and after the third the queue is empty.
TEST_F(Pump, OneQueuedMessageAFrameInQueueOrder) {
    gm->pushManagerMsg({GM_EVT_NET_CLOSED, 4, GameManager::kPayloadNone, nullptr});
    gm->pushManagerMsg(
        {GM_EVT_GAME_CONFIG_RESULT, 0, GameManager::kPayloadBool, std::make_shared<bool>(true)});
    gm->pushManagerMsg({GM_EVT_NET_CLOSED, 5, GameManager::kPayloadNone, nullptr});
    for (size_t frame = 1; frame <= 3; ++frame) {
        gm->onGameUpdate();
        EXPECT_EQ(listener.events.size(), frame);
        EXPECT_EQ(gm->queuedMessages(), 3 - frame);
    }
    EXPECT_EQ(listener.ids(), (std::vector<int>{108, 208, 108}));
    EXPECT_EQ(listener.events[0].source, 4);
    EXPECT_TRUE(eventFlag(listener.events[1].data));
    EXPECT_EQ(listener.events[2].source, 5);
    gm->onGameUpdate();
    EXPECT_EQ(listener.events.size(), 3u);  // nothing is kept or repeated
}

// The payload has to stay alive until the last listener has returned, since listeners get a bare
// pointer. The hook checks this on the first listener, while the second one makes sure that a
// delivery does not end there.
TEST_F(Pump, PayloadKindsReachTheListenersAndAreFreedAfterTheLast) {
    bool freed = false;
    std::vector<std::string> seen;
    listener.hook = [&](const RecordingListener::Event& e) {
        EXPECT_FALSE(freed) << "payload freed before a listener ran";
        seen.push_back(std::to_string(e.id));
    };
    RecordingListener second;
    gm->addListener(&second);

    gm->pushManagerMsg({300, 0, GameManager::kPayloadInt, std::make_shared<int>(-9)});
    gm->pushManagerMsg({301, 0, GameManager::kPayloadBool, std::make_shared<bool>(false)});
    gm->pushManagerMsg({204, 0, GameManager::kPayloadText, std::make_shared<std::string>("no such name")});
    // A kind of -1 matches none of the named payload kinds used here and reaches the listeners as
    // a null pointer.
    gm->pushManagerMsg({302, 0, -1, nullptr});
    gm->pushManagerMsg({303, 0, GameManager::kPayloadRecord, std::make_shared<Tracked>(&freed)});
    // Four frames use up the first four messages and leave the record in the queue, so its cell
    // must still exist. The fifth frame delivers it and releases it.
    for (int i = 0; i < 4; ++i) gm->onGameUpdate();
    EXPECT_FALSE(freed);
    gm->onGameUpdate();
    EXPECT_TRUE(freed);

    ASSERT_EQ(listener.events.size(), 5u);
    EXPECT_EQ(eventInt(listener.events[0].data), -9);
    EXPECT_FALSE(eventFlag(listener.events[1].data));
    EXPECT_EQ(listener.events[2].text, "no such name");
    EXPECT_EQ(listener.events[3].data, nullptr);
    EXPECT_EQ(second.events.size(), 5u);
    gm->removeListener(&second);
}

TEST_F(Pump, TheRecordPayloadIsTheCellItself) {
    bool freed = false;
    auto cell = std::make_shared<Tracked>(&freed);
    void* raw = cell.get();
    int seenValue = 0;
    // The value is read inside the hook because the cell is gone once the frame ends; afterwards
    // the pointer may be compared but no longer followed.
    listener.hook = [&](const RecordingListener::Event& e) {
        seenValue = static_cast<Tracked*>(e.data)->value;
    };
    // Moving the pointer leaves the queue as the only owner. A copy kept here would hold the cell
    // alive, and the freed check at the end would fail.
    gm->pushManagerMsg({303, 0, GameManager::kPayloadRecord, std::move(cell)});
    gm->onGameUpdate();
    EXPECT_EQ(listener.events[0].data, raw);
    EXPECT_EQ(seenValue, 77);
    EXPECT_TRUE(freed);
}

TEST_F(Pump, AQueuedEventIsRaisedBeforeTheFramesReceivedMessage) {
    logIn({{10, {1}}}, 1);
    listener.events.clear();
    GameServer* server = gm->serverManager().getGameServer(1, kGameId);
    ASSERT_NE(server, nullptr);
    answerLogin(1, 7);
    // Let the network thread split the reply into the connection's queue without delivering it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // No frame runs during this wait, since a frame would deliver the reply before the queued
    // event is added.
    while (server->queuedMessages() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server->queuedMessages(), 1u);
    // This event is pushed after the reply was already waiting and is still raised first, so
    // within a frame the order follows the two queues and not the time of arrival.
    gm->pushManagerMsg({GM_EVT_SWITCH_FAILED, 0, GameManager::kPayloadNone, nullptr});
    gm->onGameUpdate();
    EXPECT_EQ(listener.ids(), (std::vector<int>{GM_EVT_SWITCH_FAILED, GM_EVT_LOGIN_RESULT}));
}

TEST_F(Pump, OneReceivedMessageAConnectionAFrameAlsoWhenItHoldsSeveral) {
    logIn({{10, {1}}}, 1);
    listener.events.clear();
    GameServer* server = gm->serverManager().getGameServer(1, kGameId);
    ASSERT_NE(server, nullptr);
    // Three replies in one read: the network thread splits them all into the connection's queue.
    const std::string reply = frame(100, Wire().i(1, 0).s(2, "welcome").i(3, 1234));
    // Joined into one block, the replies test the splitting as well as the pace: three messages
    // must come out of one read, and each frame then takes one, leaving 2, 1 and 0.
    net.inject(hostOf(1), reply + reply + reply);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (server->queuedMessages() < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server->queuedMessages(), 3u);
    for (int frameNo = 1; frameNo <= 3; ++frameNo) {
        gm->onGameUpdate();
        EXPECT_EQ(server->queuedMessages(), static_cast<size_t>(3 - frameNo)) << "frame " << frameNo;
        EXPECT_EQ(listener.count(GM_EVT_LOGIN_RESULT), frameNo) << "frame " << frameNo;
    }
}

// onNetClose only queues its event, and two losses of the same server are not merged into one.
TEST_F(Pump, TwoLossesRaiseTwo108OnTwoFrames) {
    gm->onNetClose(3);
    gm->onNetClose(3);
    EXPECT_TRUE(listener.events.empty());
    gm->onGameUpdate();
    EXPECT_EQ(listener.count(GM_EVT_NET_CLOSED), 1);
    gm->onGameUpdate();
    EXPECT_EQ(listener.count(GM_EVT_NET_CLOSED), 2);
}

// The event id tells the thread (1000 to 1003) and the source carries the running number from 0 to
// 199. Messages of different threads may mix freely, but each thread's own numbers must arrive
// without a gap, a repeat or a swap.
TEST_F(Pump, MessagesFromOtherThreadsArriveOnceEachInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
                gm->pushManagerMsg({1000 + t, i, GameManager::kPayloadInt, std::make_shared<int>(i)});
        });
    }
    std::vector<int> next(kThreads, 0);
    int received = 0;
    listener.hook = [&](const RecordingListener::Event& e) {
        int t = e.id - 1000;
        EXPECT_EQ(e.source, next[t]);
        EXPECT_EQ(eventInt(e.data), next[t]);
        ++next[t];
        ++received;
    };
    // Frames run while the threads are still pushing, which exercises both ends of the queue at
    // once. The deadline ends the loop if a message gets lost.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received < kThreads * kEach && std::chrono::steady_clock::now() < end) gm->onGameUpdate();
    // The joins come before the last drain, so nothing can be pushed after the queue is seen
    // empty. They are also required because destroying a joinable std::thread terminates the
    // process.
    for (auto& th : threads) th.join();
    while (gm->queuedMessages() > 0) gm->onGameUpdate();
    EXPECT_EQ(received, kThreads * kEach);
}

class RecordingGame : public IGame {};

TEST_F(Pump, TheFacadeReachesItsOneManager) {
    GameSDK sdk(std::make_unique<Table>());
    // The facade builds its own manager, so the scripted sockets of the fixture have to be set on
    // it separately.
    sdk.gameManager().serverManager().setSocketFactory(net.factory());
    IGameManager* first = sdk.getGameManager();
    EXPECT_EQ(first, sdk.getGameManager());
    EXPECT_EQ(first, static_cast<IGameManager*>(&sdk.gameManager()));

    RecordingGame game;
    sdk.regGame(&game);
    // Registering a game hands it the manager's table. The cast converts to the interface pointer,
    // so that both sides of the comparison have the same type.
    EXPECT_EQ(game.getTable(), dynamic_cast<ITable*>(&sdk.gameManager().table()));

    RecordingListener heard;
    sdk.addListener(&heard);
    // The second call for the same listener has no effect: the single 208 below would otherwise be
    // heard twice.
    sdk.addListener(&heard);
    // An empty server list makes init answer at once with event 208, so the facade can be tested
    // without a connection.
    config->m_serverList.clear();
    sdk.init(77, &user);
    EXPECT_EQ(sdk.gameId(), 77);
    EXPECT_EQ(heard.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});
    EXPECT_EQ(first->getUserId(), kUserId);
    sdk.gameManager().pushManagerMsg({GM_EVT_NET_CLOSED, 0, GameManager::kPayloadNone, nullptr});
    sdk.onGameSDKUpdate();
    EXPECT_EQ(heard.count(GM_EVT_NET_CLOSED), 1);
    sdk.removeListener(&heard);
    sdk.gameManager().pushManagerMsg({GM_EVT_NET_CLOSED, 0, GameManager::kPayloadNone, nullptr});
    sdk.onGameSDKUpdate();
    EXPECT_EQ(heard.count(GM_EVT_NET_CLOSED), 1);
}

TEST_F(Pump, DestroyingTheManagerWithQueuedMessagesFreesThem) {
    bool freed = false;
    gm->pushManagerMsg({303, 0, GameManager::kPayloadRecord, std::make_shared<Tracked>(&freed)});
    // Destroying the manager releases the waiting payload but does not deliver it, so the flag is
    // set while the listener has heard nothing.
    gm.reset();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
}  // namespace gmtest
