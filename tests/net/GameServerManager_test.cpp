// The connection manager: network passes with the heartbeat, the key order, removals and
// reconnects, over the scripted socket; then the whole chain over loopback with the real loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

#include "tests/net/FakeSocket.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/NetTestUtil.h"
#include "tests/net/RecordingReceivers.h"
#include "Hall.pb.h"
#include "Mail.pb.h"
#include "User.pb.h"
#include "Core/net/GameServerManager.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::clearLog();
        manager = std::make_unique<GameServerManager>();
        // The loop is driven by hand here; a manager whose thread never started would otherwise
        // sleep its idle second on destruction.
        manager->SetRunning(false);
        manager->setSocketFactory(net.factory());
    }
    void add(int serverId, int gameId, const std::string& host, bool heartBeat = true) {
        manager->addGameServer(serverId, gameId, host, 4000, heartBeat, &game);
        ASSERT_TRUE(game.waitFor("onConnect " + std::to_string(serverId) + " true"));
        waitIdle(manager->getGameServer(serverId, gameId));
        game.take();
    }
    static void waitIdle(GameServer* server) {
        for (int i = 0; i < 1000 && server->client()->IsRunning(); ++i) std::this_thread::sleep_for(1ms);
    }
    // Runs passes up to `last`, recording the passes that sent a heartbeat.
    void runPasses(int first, int last, std::vector<int>* heartbeats, int* closedAt, bool answer = false) {
        for (int pass = first; pass <= last; ++pass) {
            manager->loopGameServer();
            bool sent = false;
            for (const auto& f : nettest::splitFrames(net.takeSent())) sent |= f.head.cmdId == 105;
            if (sent) {
                heartbeats->push_back(pass);
                if (answer) net.pushBytes(nettest::frame(105, std::string("\x08\x00", 2)));
            }
            if (*closedAt == 0)
                for (const auto& line : game.lines())
                    if (line == "onNetClose 7") *closedAt = pass;
        }
    }

    FakeNet net;
    nettest::RecordingGameEvent game;
    std::unique_ptr<GameServerManager> manager;
};

TEST_F(ManagerTest, HeartbeatsEvery52PassesAndTheLinkDiesAtTheFifthUnanswered) {
    add(7, 1001, "a");
    std::vector<int> heartbeats;
    int closedAt = 0;
    runPasses(1, 400, &heartbeats, &closedAt);
    EXPECT_EQ(heartbeats, (std::vector<int>{2, 54, 106, 158, 210}));
    EXPECT_EQ(closedAt, 210);
    // The dead-link report does not close the socket.
    EXPECT_TRUE(manager->getGameServer(7, 1001)->client()->isConnected());
}

TEST_F(ManagerTest, AnsweredHeartbeatsNeverDeclareTheLinkDead) {
    add(7, 1001, "a");
    std::vector<int> heartbeats;
    int closedAt = 0;
    runPasses(1, 700, &heartbeats, &closedAt, true);
    EXPECT_EQ(heartbeats.size(), 14u);
    EXPECT_EQ(closedAt, 0);
    EXPECT_EQ(manager->getGameServer(7, 1001)->queuedMessages(), 0u);  // replies never queue
}

TEST_F(ManagerTest, WithoutTheHeartbeatFlagNothingIsSentOrDeclared) {
    add(7, 1001, "a", false);
    std::vector<int> heartbeats;
    int closedAt = 0;
    runPasses(1, 400, &heartbeats, &closedAt);
    EXPECT_TRUE(heartbeats.empty());
    EXPECT_EQ(closedAt, 0);
}

TEST_F(ManagerTest, PassesVisitConnectionsByGameIdThenServerId) {
    add(2, 1001, "s2g1001");
    add(7, 1000, "s7g1000");
    add(7, 1001, "s7g1001");
    net.recvOrder.clear();
    manager->loopGameServer();
    EXPECT_EQ(net.recvOrder, (Lines{"s7g1000", "s2g1001", "s7g1001"}));
}

TEST_F(ManagerTest, RemovalsKeepOnlyTheNamedConnection) {
    add(1, 1001, "a");
    add(2, 1001, "b");
    add(1, 1000, "c");
    manager->delGameServerExcept(2, 1001);
    EXPECT_EQ(manager->serverCount(), 1u);
    EXPECT_NE(manager->getGameServer(2, 1001), nullptr);
    EXPECT_EQ(manager->getGameServer(1, 1001), nullptr);
    manager->delGameServerExcept(2, 1001);  // the only one stays
    EXPECT_EQ(manager->serverCount(), 1u);
    manager->delGameServerExcept(9, 9);  // a key not in the map removes everything
    EXPECT_EQ(manager->serverCount(), 0u);
    manager->delGameServer(2, 1001);  // absent: nothing
    EXPECT_TRUE(game.take().empty());  // quiet closes
}

TEST_F(ManagerTest, AddingAnExistingKeyConnectsAgainWithTheNewPort) {
    add(7, 1001, "a");
    GameServer* before = manager->getGameServer(7, 1001);
    manager->addGameServer(7, 1001, "a", 4100, true, &game);
    ASSERT_TRUE(game.waitFor("onConnect 7 true"));
    EXPECT_EQ(manager->getGameServer(7, 1001), before);
    EXPECT_EQ(net.lastPort, 4100);
    EXPECT_EQ(net.connects, 2);
}

TEST_F(ManagerTest, PortOutsideTheRangeFailsAtOnce) {
    manager->addGameServer(7, 1001, "a", -1, true, &game);
    ASSERT_TRUE(game.waitFor("onConnect 7 false"));
    EXPECT_EQ(net.connects, 0);
}

TEST_F(ManagerTest, ConnectionRemovedFromInsideAHandlerIsNotUsedAgain) {
    add(1, 1001, "a");
    add(2, 1001, "b");
    // Both have a reply waiting; the first handler removes every connection but itself.
    struct Remover : nettest::RecordingGameEvent {
        GameServerManager* manager = nullptr;
        void onKicked(NormalReturn) override {
            add("kicked");
            manager->delGameServerExcept(1, 1001);
        }
    } remover;
    remover.manager = manager.get();
    manager->getGameServer(1, 1001)->registGameServerEvent(&remover);
    manager->getGameServer(2, 1001)->registGameServerEvent(&remover);
    std::string kicked = nettest::frame(303, std::string("\x08\x01\x12\x00", 4));
    net.pushBytes(kicked);
    net.pushBytes(kicked);
    manager->loopGameServer();
    manager->onGameServerUpdate();
    EXPECT_EQ(remover.take(), Lines{"kicked"});
    EXPECT_EQ(manager->serverCount(), 1u);
}

TEST_F(ManagerTest, LoginReplyInTheFirstPassAfterTheConnectIsHandled) {
    game.onConnectHook = [this](int serverId, bool ok) {
        if (ok) manager->getGameServer(serverId, 1001)->accountLogin(0, PlatUserInfo(), "pf");
    };
    test::Ans_Login answer;
    answer.set_ret(0);
    answer.set_retmsg("ok");
    answer.set_time(1);
    net.pushBytes(nettest::frame(100, nettest::serialized(answer)));  // waiting before the connect ends
    add(7, 1001, "a");
    manager->loopGameServer();
    bool loginSent = false;
    for (const auto& f : nettest::splitFrames(net.takeSent())) loginSent |= f.head.cmdId == 100;
    EXPECT_TRUE(loginSent);
    manager->onGameServerUpdate();
    EXPECT_EQ(game.take(), Lines{"onLoginRet 0 7"});
}

// --- the real loop over loopback -----------------------------------------------------------------

// Every successful connect of game id 1001 sends the log-in of user 4242.
void logInOnConnect(nettest::RecordingGameEvent& game, GameServerManager& manager) {
    game.onConnectHook = [&manager](int serverId, bool ok) {
        if (!ok) return;
        PlatUserInfo user;
        user.userId = 4242;
        user.version = "106052";
        manager.getGameServer(serverId, 1001)->accountLogin(0, user, "pf");
    };
}

TEST(ManagerLoopbackTest, ConnectsLogsInAnswersAHeartbeatAndReportsTheDrop) {
    engine::test::clearLog();
    engine::setDetailLogging(true);  // the heartbeat's reply shows only in a detail record
    LoopbackServer server;
    nettest::RecordingGameEvent game;
    GameServerManager manager;
    logInOnConnect(game, manager);
    manager.addGameServer(7, 1001, "127.0.0.1", server.port(), true, &game);
    ASSERT_EQ(manager.onStart(), 1);
    ASSERT_TRUE(server.accept());

    MsgHead head;
    std::string body;
    ASSERT_TRUE(server.readFrame(&head, &body));
    EXPECT_EQ(head.cmdId, 100u);
    test::Req_Login login;
    ASSERT_TRUE(login.ParsePartialFromString(body));
    EXPECT_EQ(login.userid(), 4242);
    test::Ans_Login answer;
    answer.set_ret(0);
    answer.set_retmsg("ok");
    answer.set_time(1);
    ASSERT_TRUE(server.write(nettest::frame(100, nettest::serialized(answer))));

    ASSERT_TRUE(server.readFrame(&head, &body));  // the first heartbeat, on the second pass
    EXPECT_EQ(head.cmdId, 105u);
    ASSERT_TRUE(server.write(nettest::frame(105, std::string("\x08\x00", 2))));
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!engine::test::logContains("recv message 105") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    // The engine thread's per-frame pass delivers the log-in answer, then the link drops: the next
    // receive sees it as soon as the socket reports it (a frame's, the frames running) and tells
    // the listener.
    until = std::chrono::steady_clock::now() + 5s;
    while (game.lines().size() < 2 && std::chrono::steady_clock::now() < until) {
        manager.onGameServerUpdate();
        std::this_thread::sleep_for(5ms);
    }
    server.drop();
    until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        manager.onGameServerUpdate();
        auto lines = game.lines();
        if (std::find(lines.begin(), lines.end(), "onNetClose 7") != lines.end()) break;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(game.take(), (Lines{"onConnect 7 true", "onLoginRet 0 7", "onNetClose 7"}));
    EXPECT_TRUE(engine::test::logContains("recv message 105"));
    engine::setDetailLogging(false);
    EXPECT_TRUE(engine::test::logContains("connect server ip:127.0.0.1 port:" + std::to_string(server.port())));
}

// Many threads at once: the loop, attempt threads, and an engine thread that requests, delivers,
// reconnects and removes while the server keeps dropping its links. Run under the thread sanitizer.
TEST(ManagerLoopbackTest, DroppedLinksWhileTheEngineThreadWorks) {
    LoopbackServer server;
    std::atomic<bool> stop{false};
    std::thread acceptor([&] {
        while (!stop.load()) {
            if (server.accept(20)) {
                server.write(nettest::frame(214, std::string("\x08\x05", 2)));
                std::this_thread::sleep_for(5ms);
                server.drop();
            }
        }
    });
    nettest::RecordingGameEvent game;
    {
        GameServerManager manager;
        for (int id = 1; id <= 3; ++id) manager.addGameServer(id, 1001, "127.0.0.1", server.port(), true, &game);
        manager.onStart();
        auto until = std::chrono::steady_clock::now() + 1500ms;
        int round = 0;
        while (std::chrono::steady_clock::now() < until) {
            manager.onGameServerUpdate();
            for (int id = 1; id <= 3; ++id)
                if (GameServer* s = manager.getGameServer(id, 1001)) s->reqMailCount();
            if (++round % 20 == 0) {
                for (int id = 1; id <= 3; ++id)
                    manager.addGameServer(id, 1001, "127.0.0.1", server.port(), true, &game);
            }
            if (round == 150) manager.delGameServerExcept(2, 1001);
            std::this_thread::sleep_for(2ms);
        }
    }
    stop.store(true);
    acceptor.join();
    auto lines = game.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "onConnect 2 true"), lines.end());
}

// A peer on loopback and a running loop, logged in: the base of the tests of the loop's waits.
class LoggedInLoop {
public:
    LoggedInLoop() {
        logInOnConnect(game, manager);
        manager.addGameServer(7, 1001, "127.0.0.1", server.port(), true, &game);
        manager.onStart();
    }
    ~LoggedInLoop() { manager.setVisible(false); }

    // Accepts the connection, reads its log-in and answers it; the engine thread's pass delivers it.
    bool logIn() {
        if (!server.accept()) return false;
        MsgHead head;
        std::string body;
        if (!server.readFrame(&head, &body) || head.cmdId != 100) return false;
        test::Ans_Login answer;
        answer.set_ret(0);
        answer.set_retmsg("ok");
        answer.set_time(1);
        if (!server.write(nettest::frame(100, nettest::serialized(answer)))) return false;
        return pumpUntil([this] { return has("onLoginRet 0 7"); });
    }
    bool pumpUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < until) {
            manager.onGameServerUpdate();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    bool has(const std::string& line) {
        Lines lines = game.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string mailCount() {
        mail::Rsp_MailsCountMsg reply;
        reply.set_total(1);
        return nettest::frame(130, nettest::serialized(reply));
    }

    LoopbackServer server;
    nettest::RecordingGameEvent game;
    GameServerManager manager;
};

// Requests and replies go through as soon as the sockets allow, many times a pass, yet the
// heartbeat keeps counting 100 ms passes: after the first heartbeat, a second of steady traffic
// brings no second one (that takes 52 passes, about 5 s).
TEST(ManagerLoopbackTest, TrafficBetweenPassesDoesNotAdvanceTheHeartbeat) {
    LoggedInLoop loop;
    ASSERT_TRUE(loop.logIn());
    MsgHead head;
    std::string body;
    ASSERT_TRUE(loop.server.readFrame(&head, &body));  // the first heartbeat, on the second pass
    ASSERT_EQ(head.cmdId, 105u);
    const uint64_t passesBefore = loop.manager.passCount();
    const auto start = std::chrono::steady_clock::now();
    int exchanges = 0;
    while (std::chrono::steady_clock::now() - start < 1s) {
        GameServer* c = loop.manager.getGameServer(7, 1001);
        ASSERT_EQ(c->reqMailCount(), 1);
        ASSERT_TRUE(loop.server.readFrame(&head, &body));
        ASSERT_EQ(head.cmdId, 130u) << "only the requests arrive within the second";
        ASSERT_TRUE(loop.server.write(LoggedInLoop::mailCount()));
        const size_t before = loop.game.lines().size();
        ASSERT_TRUE(loop.pumpUntil([&] { return loop.game.lines().size() > before; }));
        ++exchanges;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Far more exchanges than passes: none of them waited for a pass.
    const uint64_t passes = loop.manager.passCount() - passesBefore;
    EXPECT_LE(passes, static_cast<uint64_t>(elapsed / 100ms) + 1);
    EXPECT_GT(exchanges, static_cast<int>(passes) * 2) << passes << " passes";
}

// One connection, two receivers: the loop (its passes, and readable sockets once the frames stop)
// and the frames that find nothing waiting. A stream of numbered replies written in bursts, with a
// pause of the frames in the middle, arrives whole and in order, at most one a frame. Run under
// the thread sanitizer.
TEST(ManagerLoopbackTest, RepliesReceivedByTheLoopAndByTheFramesArriveInOrder) {
    struct Totals : IGameServerEvent {
        std::vector<int> totals;  // engine thread only
        void onMailCount(GameMailCountMsg reply) override { totals.push_back(reply.total); }
    };
    LoggedInLoop loop;
    ASSERT_TRUE(loop.logIn());
    Totals received;
    GameServer* connection = loop.manager.getGameServer(7, 1001);
    connection->registGameServerEvent(&received);
    constexpr int kReplies = 3000;
    std::thread writer([&] {
        int next = 1;
        for (int burst = 1; next <= kReplies; ++burst) {
            std::string bytes;
            for (int i = 0; i < burst % 40 + 1 && next <= kReplies; ++i) {
                mail::Rsp_MailsCountMsg reply;
                reply.set_total(next++);
                bytes += nettest::frame(130, nettest::serialized(reply));
            }
            if (!loop.server.write(bytes)) return;
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (burst % 5)));
        }
    });
    bool paused = false;
    bool oneAFrame = true;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (received.totals.size() < static_cast<size_t>(kReplies) && std::chrono::steady_clock::now() < until) {
        const size_t before = received.totals.size();
        loop.manager.onGameServerUpdate();
        oneAFrame &= received.totals.size() <= before + 1;
        if (!paused && received.totals.size() >= kReplies / 2) {
            paused = true;  // the frames stop: the loop watches the socket again meanwhile
            std::this_thread::sleep_for(250ms);
        }
    }
    writer.join();
    connection->registGameServerEvent(&loop.game);
    EXPECT_TRUE(oneAFrame);
    ASSERT_EQ(received.totals.size(), static_cast<size_t>(kReplies));
    for (int i = 0; i < kReplies; ++i) ASSERT_EQ(received.totals[static_cast<size_t>(i)], i + 1) << "at " << i;
}

// A mail-count reply whose frame is `frameBytes` long (under 2 MB): the body carries an unknown
// field of filler, which the reply keeps unread.
std::string paddedMailCount(size_t frameBytes) {
    mail::Rsp_MailsCountMsg reply;
    reply.set_total(1);
    std::string body = nettest::serialized(reply);
    body += "\xc2\x3e";  // field 1000, length-delimited
    const size_t room = frameBytes - MsgHead::kSize - body.size() - 3;  // a three-byte length (< 2 MB)
    body += static_cast<char>(0x80 | (room & 0x7f));
    body += static_cast<char>(0x80 | ((room >> 7) & 0x7f));
    body += static_cast<char>(room >> 14);
    body.append(room, 'x');
    return nettest::frame(130, body);
}

// A peer that floods frames faster than the one-a-frame delivery: the queue holds up to its bound
// in messages or in bytes; one message past it closes the connection as lost (the hall hears the
// loss), the waiting messages are dropped, and the next connection logs in as usual.
TEST(ManagerLoopbackTest, AFloodPastAQueueBoundIsALostConnection) {
    struct Case {
        const char* bound;
        std::string frame;  // the flood's frames
        size_t frames;      // how many fill the queue to its bound
        size_t bytes;
        std::string log;
    };
    const std::string small = LoggedInLoop::mailCount();
    const size_t large = 32768;  // the byte bound is a whole number of such frames
    const Case cases[] = {
        {"messages", small, GameServer::kMaxQueuedMessages, GameServer::kMaxQueuedMessages * small.size(),
         "received messages past 30000 waiting, 30001 dropped, closing the connection"},
        {"bytes", paddedMailCount(large), GameServer::kMaxQueuedBytes / large, GameServer::kMaxQueuedBytes,
         "received messages past 33554432 bytes waiting, 1025 dropped (" +
             std::to_string(GameServer::kMaxQueuedBytes + small.size()) + " bytes), closing the connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        engine::test::clearLog();
        LoggedInLoop loop;
        ASSERT_TRUE(loop.logIn());
        GameServer* server = loop.manager.getGameServer(7, 1001);
        ASSERT_EQ(c.frame.size() * c.frames, c.bytes);
        std::string burst;
        for (size_t i = 0; i < c.frames; ++i) burst += c.frame;
        ASSERT_TRUE(loop.server.write(burst));
        auto until = std::chrono::steady_clock::now() + 10s;
        while (server->queuedMessages() < c.frames && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(2ms);
        EXPECT_EQ(server->queuedMessages(), c.frames);
        EXPECT_EQ(server->queuedBytes(), c.bytes);
        EXPECT_TRUE(server->client()->isConnected()) << "at the bound the connection holds";
        EXPECT_FALSE(loop.has("onNetClose 7"));

        loop.server.write(small);
        ASSERT_TRUE(loop.game.waitFor("onNetClose 7"));
        EXPECT_EQ(server->queuedMessages(), 0u);
        EXPECT_EQ(server->queuedBytes(), 0u);
        EXPECT_FALSE(server->client()->isConnected());
        EXPECT_TRUE(engine::test::logContains(c.log));

        // The usual re-login: the same key connects again, the log-in goes through and replies
        // are delivered.
        loop.server.drop();
        loop.game.take();
        loop.manager.addGameServer(7, 1001, "127.0.0.1", loop.server.port(), true, &loop.game);
        ASSERT_TRUE(loop.logIn());
        EXPECT_EQ(server->queuedMessages(), 0u);
        const size_t before = loop.game.lines().size();
        ASSERT_TRUE(loop.server.write(c.frame));
        EXPECT_TRUE(loop.pumpUntil([&] { return loop.game.lines().size() > before; }));
        EXPECT_EQ(server->queuedBytes(), 0u);
    }
}

}  // namespace
