// The socket client over a scripted socket: frame splitting, guards, the send buffer, attempts.
#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <limits>
#include <memory>
#include <thread>

#include "tests/net/FakeSocket.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/NetTestUtil.h"
#include "engine/base/Log.h"
#include "Core/net/GameClient.h"

using google::protobuf::Int32Value;
using google::protobuf::StringValue;
using nettest::frame;
using nettest::RecordingNetListener;
using nettest::serialized;

namespace {

constexpr int kIntCmd = 201;     // prototype Int32Value
constexpr int kStringCmd = 202;  // prototype StringValue

// Turns a delivered message into the text the expectations compare, such as "v=7" for an
// Int32Value or "len=5" for the string "hello". The dynamic type also shows which prototype the
// client parsed with.
std::string describe(const google::protobuf::MessageLite& message) {
    if (auto* i = dynamic_cast<const Int32Value*>(&message)) return "v=" + std::to_string(i->value());
    if (auto* s = dynamic_cast<const StringValue*>(&message)) return "len=" + std::to_string(s->value().size());
    return "?";
}

// A small value takes two bytes: 7 becomes 08 07, so its frame is 16 + 2 = 18 bytes. The cuts in
// the chunk table rely on that. Zero would serialize to nothing at all.
std::string intBody(int value) {
    Int32Value v;
    v.set_value(value);
    return serialized(v);
}

// A string message whose frame is exactly totalLen bytes long.
std::string stringFrameOfLength(uint32_t cmd, size_t totalLen) {
    // body = tag (1) + length varint (3 for lengths >= 16384) + payload
    size_t payload = totalLen - MsgHead::kSize - 1 - 3;
    // For the largest frame this gives 61439 - 16 - 1 - 3 = 61419 characters, the length seen in
    // the expectations. The check below fails if totalLen is so small that the length varint needs
    // fewer than three bytes.
    StringValue s;
    s.set_value(std::string(payload, 'x'));
    std::string body = serialized(s);
    EXPECT_EQ(body.size() + MsgHead::kSize, totalLen);
    return frame(cmd, body);
}

class GameClientTest : public ::testing::Test {
protected:
    // Some tests call this again for each table row, so it must rebuild everything a row depends
    // on: the script, the listener, the client and a live connection.
    void SetUp() override {
        engine::test::clearLog();
        {
            // The net object outlives the clients of one test, so steps, limits and bytes left by
            // an earlier row are dropped. The connect and close counters are not reset, so a test
            // using them must compare before and after.
            std::lock_guard<std::mutex> guard(net.mutex);
            net.recvs.clear();
            net.sendLimits.clear();
            net.sent.clear();
        }
        listener = std::make_unique<RecordingNetListener>(&describe);
        client = std::make_unique<GameClient>("10.0.0.1", 4000, 15, listener.get(), net.factory());
        client->registerMessage(kIntCmd, new Int32Value);
        client->registerMessage(kStringCmd, new StringValue);
        connect();
    }
    void TearDown() override { client.reset(); }

    // Makes one attempt and returns with the listener's record empty, so each test sees only its
    // own events. The running flag is set first because the previous attempt cleared it, and a
    // worker started without it ends without running. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void connect() {
        client->SetRunning(true);
        ASSERT_EQ(client->onConnect(), 1);
        ASSERT_TRUE(listener->waitFor("connect ok"));
        waitIdle();
        listener->take();
    }
    // Waits until the attempt thread has left its worker loop.
    void waitIdle() {
        // Gives up silently after about one second. Without the wait, the ending worker could
        // clear the flag that a following connect() had just set.
        for (int i = 0; i < 500 && client->IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Members are destroyed in reverse order, so the client goes before the listener it reports to
    // and the net its sockets point at. Keep this order.
    FakeNet net;
    std::unique_ptr<RecordingNetListener> listener;
    std::unique_ptr<GameClient> client;
};

// One row: the chunks fed in, the exact events expected in order, the bytes of an unfinished frame
// left over, and whether the connection survives.
struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;  // one receive each
    std::vector<std::string> heard;
    int pending;
    bool connectedAfter;
};

std::vector<ChunkCase> chunkCases() {
    // a is 18 bytes long and carries param 11, which is heard as p11; the other frames keep param
    // 0. Cutting a at 5 and 17 therefore yields pieces of 5, 12 and 1 bytes, with the first two
    // cuts falling inside the header and the body.
    std::string a = frame(kIntCmd, intBody(7), 2, 11);
    std::string b = frame(kIntCmd, intBody(8));
    std::string c = frame(kStringCmd, serialized([] { StringValue s; s.set_value("hello"); return s; }()));
    std::string abc = a + b + c;
    std::string fourth = frame(kIntCmd, intBody(9));
    std::string big = stringFrameOfLength(kStringCmd, MsgHead::kMaxFrame);
    // Skipped, failed and error frames cost only themselves: the frame behind them is still heard.
    // A bad length closes the connection, because the start of the next frame can no longer be
    // found; frames before it are delivered and those after it are lost. The refused lengths sit
    // just outside the accepted range of 16 to 61439, plus 0 and a value that would be -1 as a
    // signed int.
    return {
        {"one frame", {a}, {"msg 201 p11 v=7"}, 0, true},
        {"split across chunks", {a.substr(0, 5), a.substr(5, 12), a.substr(17)}, {"msg 201 p11 v=7"}, 0, true},
        {"header split inside totalLen", {a.substr(0, 2), a.substr(2)}, {"msg 201 p11 v=7"}, 0, true},
        {"three frames and a tail", {abc + fourth.substr(0, 10)},
         {"msg 201 p11 v=7", "msg 201 p0 v=8", "msg 202 p0 len=5"}, 10, true},
        {"tail completed later", {abc + fourth.substr(0, 10), fourth.substr(10)},
         {"msg 201 p11 v=7", "msg 201 p0 v=8", "msg 202 p0 len=5", "msg 201 p0 v=9"}, 0, true},
        {"empty body", {frame(kIntCmd, "")}, {"msg 201 p0 v=0"}, 0, true},
        {"fewer than 16 bytes", {a.substr(0, 15)}, {}, 15, true},
        {"unknown command skipped", {frame(999, intBody(1)) + b}, {"msg 201 p0 v=8"}, 0, true},
        {"error reply needs no prototype", {frame(555, "oops", 3)}, {"error 555 [oops]"}, 0, true},
        {"error reply of a registered command", {frame(kIntCmd, "", 3) + b}, {"error 201 []", "msg 201 p0 v=8"}, 0,
         true},
        {"body that does not parse", {frame(kIntCmd, std::string("\x08", 1)) + b}, {"decode 201", "msg 201 p0 v=8"},
         0, true},
        {"largest frame", {big.substr(0, 30720), big.substr(30720)}, {"msg 202 p0 len=61419"}, 0, true},
        {"totalLen 0", {b + frame(kIntCmd, intBody(1), 2, 0, 0) + b}, {"msg 201 p0 v=8", "close"}, 0, false},
        {"totalLen 15", {frame(kIntCmd, intBody(1), 2, 0, 15) + b}, {"close"}, 0, false},
        {"totalLen 61440", {frame(kIntCmd, intBody(1), 2, 0, 61440)}, {"close"}, 0, false},
        {"totalLen 0xFFFFFFFF", {frame(kIntCmd, intBody(1), 2, 0, 0xFFFFFFFFLL)}, {"close"}, 0, false},
        // A receive takes only the room left, so the next frame waits in the socket for the next pass.
        {"largest frame back to back with more", {big.substr(0, 30720), big.substr(30720) + b, ""},
         {"msg 202 p0 len=61419", "msg 201 p0 v=8"}, 0, true},
        {"largest frame after a pending tail", {b + big.substr(0, 100), big.substr(100) + b, "", ""},
         {"msg 201 p0 v=8", "msg 202 p0 len=61419", "msg 201 p0 v=8"}, 0, true},
    };
}

TEST_F(GameClientTest, SplitsChunkSequences) {
    for (const ChunkCase& c : chunkCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const std::string& chunk : c.chunks) {
            // One push per recvMessage keeps the chunk borders as the receive borders. An empty
            // chunk scripts a receive with nothing waiting, and its extra pass picks up bytes that
            // did not fit before.
            net.pushBytes(chunk);
            client->recvMessage();
        }
        EXPECT_EQ(listener->take(), c.heard);
        EXPECT_EQ(client->pendingLen(), c.pending);
        EXPECT_EQ(client->isConnected(), c.connectedAfter);
        if (!c.connectedAfter) {
            EXPECT_EQ(client->sendState(), 0);
        }
        // Leaves the client null. The fixture's own TearDown then resets a null pointer, which
        // does nothing.
        TearDown();
    }
}

TEST_F(GameClientTest, ErrorReplyWritesItsCommandToStdout) {
    net.pushBytes(frame(555, "x", 3));
    client->recvMessage();
    bool found = false;
    // Searches for a part of the line, so anything printed around the text does not matter.
    for (const auto& line : engine::test::stdoutLines()) found |= line.find("message error cmdid:555") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(GameClientTest, NothingWaitingChangesNothing) {
    net.pushBytes(std::string(frame(kIntCmd, intBody(3)).substr(0, 4)));
    // Four bytes are too few for a header, yet the receive counts as progress and returns true.
    // The second call finds the script empty, gets 0 from the socket and returns false, leaving
    // the four bytes pending.
    EXPECT_TRUE(client->recvMsg());
    EXPECT_FALSE(client->recvMsg());
    EXPECT_EQ(client->pendingLen(), 4);
}

TEST_F(GameClientTest, PeerClosingReportsLossAndStopsSending) {
    net.pushCode(-1);
    // False is also the answer when nothing is waiting, so the caller has to ask isConnected to
    // tell a lost connection from a quiet one.
    EXPECT_FALSE(client->recvMsg());
    EXPECT_EQ(listener->take(), std::vector<std::string>{"close"});
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(client->sendState(), 0);
}

TEST_F(GameClientTest, SendBufferTakesWholeFramesUpToItsSize) {
    net.sendLimits = {0};  // the socket takes nothing now: the first frame waits in the buffer
    std::string waiting(61430, 'a');
    EXPECT_EQ(client->sendMsg(waiting.data(), 61430), 61430);
    // With 61430 bytes waiting there is room for 10 more, so 11 are refused whole and nothing is
    // stored in part.
    EXPECT_EQ(client->sendMsg("0123456789X", 11), -1);
    // A length that cannot fit beside the waiting bytes is refused whatever its size.
    EXPECT_EQ(client->sendMsg(waiting.data(), std::numeric_limits<int>::max()), -1);
    EXPECT_EQ(client->sendLen(), 61430);
    // Exactly fills the buffer: 61430 + 10 = 61440. After this even one byte is refused.
    EXPECT_EQ(client->sendMsg("0123456789", 10), 10);
    EXPECT_EQ(client->sendLen(), 61440);
    EXPECT_EQ(client->sendMsg("z", 1), -1);
    EXPECT_EQ(client->sendMessage(), 61440);
    EXPECT_EQ(client->sendLen(), 0);
    EXPECT_EQ(net.takeSent(), waiting + "0123456789");
}

TEST_F(GameClientTest, PartialSendKeepsExactlyTheUnsentTail) {
    // Frame a is 16 + 4 = 20 bytes and b is 16 + 8 = 24, so 44 bytes wait. The first send of 25
    // takes all of a and 5 bytes of b, leaving 19.
    std::string a = frame(100, "AAAA");
    std::string b = frame(101, "BBBBBBBB");
    net.sendLimits = {0};  // the caller's own send finds the socket full
    client->sendMsg(a.data(), static_cast<int>(a.size()));
    client->sendMsg(b.data(), static_cast<int>(b.size()));
    // One limit is used by each of the next three sendMessage calls. The fourth finds no limit
    // left, so the socket takes the remaining 19 bytes.
    net.sendLimits = {25, -1, 0};
    EXPECT_EQ(client->sendMessage(), 25);
    EXPECT_EQ(client->sendLen(), static_cast<int>(a.size() + b.size()) - 25);
    EXPECT_EQ(client->sendMessage(), -1);  // failure keeps every byte
    EXPECT_EQ(client->sendMessage(), 0);   // nothing taken now
    EXPECT_EQ(client->sendLen(), static_cast<int>(a.size() + b.size()) - 25);
    EXPECT_EQ(client->sendMessage(), static_cast<int>(a.size() + b.size()) - 25);
    EXPECT_EQ(net.takeSent(), a + b);
    EXPECT_EQ(client->sendLen(), 0);
}

// A frame with nothing queued ahead goes out from the caller at once; what the socket does not
// take, and every frame behind bytes still waiting, is queued for the network thread in order.
TEST_F(GameClientTest, AFrameWithNothingAheadIsSentByTheCaller) {
    // In the case limited to 7, the socket takes 7 of the 20 bytes of a and 13 stay queued. No
    // limit is left by then, so if b were offered to the socket it would go out whole, ahead of
    // that tail.
    const std::string a = frame(100, "AAAA");
    const std::string b = frame(101, "BBBBBBBB");
    struct Case {
        const char* name;
        std::deque<int> limits;  // per send call of the socket
        std::string sentAtOnce;
        std::string queuedAfter;
    };
    const std::vector<Case> cases = {
        {"all taken", {}, a + b, ""},
        {"first taken in part: the second waits behind its tail", {7}, a.substr(0, 7), a.substr(7) + b},
        {"nothing taken", {0}, "", a + b},
        {"the send fails: kept whole", {-1}, "", a + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.sendLimits = c.limits;
        bool queuedA = false;
        bool queuedB = false;
        // The result is the number of bytes accepted, not sent: it is the full length even when
        // the socket took none or failed. Only the flag tells the caller that something is left
        // for the network thread.
        EXPECT_EQ(client->sendMsg(a.data(), static_cast<int>(a.size()), &queuedA), static_cast<int>(a.size()));
        EXPECT_EQ(client->sendMsg(b.data(), static_cast<int>(b.size()), &queuedB), static_cast<int>(b.size()));
        EXPECT_EQ(queuedA || queuedB, !c.queuedAfter.empty());
        EXPECT_EQ(net.takeSent(), c.sentAtOnce);
        EXPECT_EQ(client->sendLen(), static_cast<int>(c.queuedAfter.size()));
        // Sends the whole queue, which also shows that a failed send by the caller did not end the
        // connection. The next case needs the queue empty, or its first frame would have something
        // ahead of it.
        EXPECT_EQ(client->sendMessage(), static_cast<int>(c.queuedAfter.size()));
        EXPECT_EQ(net.takeSent(), c.queuedAfter);
    }
    // Not connected: queued, never sent by the caller.
    client->close(true);
    bool queued = false;
    client->sendMsg(a.data(), static_cast<int>(a.size()), &queued);
    EXPECT_TRUE(queued);
    EXPECT_TRUE(net.takeSent().empty());
}

TEST_F(GameClientTest, CloseKeepsQueuedFramesForTheNextConnect) {
    EXPECT_EQ(client->close(true), 0);
    EXPECT_TRUE(listener->take().empty());  // quiet
    EXPECT_EQ(client->sendState(), 0);
    std::string a = frame(100, "login");
    client->sendMsg(a.data(), static_cast<int>(a.size()));
    // While disconnected the result is -1, as for a failed send, and the queued bytes stay for the
    // next connection.
    EXPECT_EQ(client->sendMessage(), -1);
    EXPECT_EQ(client->sendLen(), static_cast<int>(a.size()));
    EXPECT_TRUE(net.takeSent().empty());
    connect();
    EXPECT_EQ(client->sendMessage(), static_cast<int>(a.size()));
    EXPECT_EQ(net.takeSent(), a);
}

// A connection lost with a frame sent in part: the new connection starts with the next whole
// frame, whether the part went out from the caller or from the network thread.
TEST_F(GameClientTest, ReconnectDropsTheRestOfAFrameSentInPart) {
    // The frames are 20, 24 and 18 bytes long. The peer of a new connection expects a header
    // first, so sending the rest of a cut frame would make it read body bytes as a length.
    const std::string a = frame(100, "AAAA");
    const std::string b = frame(101, "BBBBBBBB");
    const std::string c = frame(102, "CC");
    struct Case {
        const char* name;
        std::deque<int> callerLimits;  // the socket's sends from the caller
        std::deque<int> loopLimits;    // then one send of the network thread
        std::string sentBefore;
        std::string sentAfter;  // on the new connection
    };
    // In the second case the loop sends 20 + 3 bytes, so the 21 left of b are dropped and c comes
    // first. The third cuts a twice, 7 and then 3 bytes, so a send that starts inside a frame must
    // still know where that frame ends. A cut on a boundary, or no send at all, drops nothing.
    const std::vector<Case> cases = {
        {"the caller's send cut the first frame", {7}, {}, a.substr(0, 7), b + c},
        {"the loop's send cut the second frame", {0}, {static_cast<int>(a.size()) + 3}, a + b.substr(0, 3), c},
        {"the loop's send cut the rest of the first", {7}, {3}, a.substr(0, 10), b + c},
        {"the loop's send ended on a boundary", {0}, {static_cast<int>(a.size())}, a, b + c},
        {"nothing sent yet", {0}, {0}, "", a + b + c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        net.sendLimits = k.callerLimits;
        client->sendMsg(a.data(), static_cast<int>(a.size()));
        net.sendLimits = {0, 0};
        client->sendMsg(b.data(), static_cast<int>(b.size()));
        client->sendMsg(c.data(), static_cast<int>(c.size()));
        // An empty list means the network thread never sends in this case, so the cut is the one
        // made by the caller.
        if (!k.loopLimits.empty()) {
            net.sendLimits = k.loopLimits;
            client->sendMessage();
        }
        EXPECT_EQ(net.takeSent(), k.sentBefore);
        client->close(true);
        // Limits not used above would otherwise hold back the single send on the new connection.
        net.sendLimits.clear();
        connect();
        client->sendMessage();
        EXPECT_EQ(net.takeSent(), k.sentAfter);
        TearDown();
    }
}

TEST_F(GameClientTest, CloseTellsTheListenerOnceUnlessQuiet) {
    client->close(false);
    // The second call finds the connection already closed, so the listener is not told again.
    client->close(false);
    EXPECT_EQ(listener->take(), std::vector<std::string>{"close"});
}

TEST_F(GameClientTest, ReconnectDropsTheOldConnectionsPendingBytes) {
    // Half of an 18-byte frame. If these 9 bytes survived the reconnect, the new connection's
    // first header would be read as their continuation, and both new frames would be lost.
    std::string half = frame(kIntCmd, intBody(5)).substr(0, 9);
    net.pushBytes(half);
    client->recvMessage();
    EXPECT_EQ(client->pendingLen(), 9);
    client->close(true);
    connect();
    net.pushBytes(frame(kIntCmd, intBody(1)) + frame(kIntCmd, intBody(2)));
    client->recvMessage();
    EXPECT_EQ(listener->take(), (std::vector<std::string>{"msg 201 p0 v=1", "msg 201 p0 v=2"}));
    EXPECT_EQ(client->pendingLen(), 0);
}

TEST_F(GameClientTest, RequestQueuedDuringAnAttemptReturnsAtOnce) {
    client->close(true);
    {
        std::lock_guard<std::mutex> guard(net.mutex);
        net.blockConnect = true;
        // The connect made in SetUp already set this flag. Left true, the wait below would return
        // before the new attempt had reached the socket.
        net.connectEntered = false;
    }
    client->SetRunning(true);
    ASSERT_EQ(client->onConnect(), 1);
    ASSERT_TRUE(net.waitConnectEntered());
    std::string a = frame(100, "login");
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(client->sendMsg(a.data(), static_cast<int>(a.size())), static_cast<int>(a.size()));
    // The attempt stays blocked until releaseConnect, so a sendMsg that waited for it would never
    // return. The bound also catches a shorter wait.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_EQ(client->sendMessage(), -1);  // not connected yet
    net.releaseConnect();
    ASSERT_TRUE(listener->waitFor("connect ok"));
    EXPECT_EQ(client->sendMessage(), static_cast<int>(a.size()));
    EXPECT_EQ(net.takeSent(), a);
}

TEST_F(GameClientTest, PortOutsideRangeFailsAtOnce) {
    // The values just outside 1 to 65535, plus a negative one.
    for (int port : {-1, 0, 65536}) {
        SCOPED_TRACE(port);
        client->close(true);
        int connectsBefore = net.connects;
        client->relocation("10.0.0.2", port, 15, listener.get());
        client->SetRunning(true);
        client->onConnect();
        ASSERT_TRUE(listener->waitFor("connect failed"));
        // Drops the "connect failed" line, so the next round's wait cannot be satisfied by this
        // one.
        listener->take();
        // The attempt fails before any socket is asked to connect.
        EXPECT_EQ(net.connects, connectsBefore);
        EXPECT_FALSE(client->isConnected());
        waitIdle();
    }
}

TEST_F(GameClientTest, FailedAttemptChangesNothing) {
    client->close(true);
    // Set before the attempt thread starts, so the socket is certain to see it.
    net.connectOk = false;
    client->SetRunning(true);
    client->onConnect();
    ASSERT_TRUE(listener->waitFor("connect failed"));
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(client->sendState(), 0);
}

TEST_F(GameClientTest, RelocationIsUsedByTheNextAttempt) {
    client->close(true);
    // Only stores the new target; nothing connects until the attempt that follows.
    client->relocation("game.example", 4100, 15, listener.get());
    connect();
    EXPECT_EQ(net.lastHost, "game.example");
    EXPECT_EQ(net.lastPort, 4100);
}

TEST_F(GameClientTest, DestroyingAClientCancelsItsRunningAttempt) {
    client->close(true);
    {
        // The connect is blocked and never released in this test, so only the cancel flag, which
        // the fake socket checks about every 10 ms, can end the attempt.
        std::lock_guard<std::mutex> guard(net.mutex);
        net.blockConnect = true;
        net.connectEntered = false;
    }
    client->SetRunning(true);
    client->onConnect();
    ASSERT_TRUE(net.waitConnectEntered());
    auto before = std::chrono::steady_clock::now();
    client.reset();  // waits for the attempt, which is cancelled and reports nothing
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    // Not even "connect failed" may be heard, because an owner destroying its client may be
    // tearing down the listener as well.
    EXPECT_TRUE(listener->take().empty());
}

TEST_F(GameClientTest, ReplacedPrototypeIsUsedForTheNextFrame) {
    // The same command now parses as a string: the next frame is heard as "len=3" instead of a
    // number. Registering null, as done below, removes the entry.
    client->registerMessage(kIntCmd, new StringValue);
    StringValue s;
    s.set_value("abc");
    net.pushBytes(frame(kIntCmd, serialized(s)));
    client->recvMessage();
    EXPECT_EQ(listener->take(), std::vector<std::string>{"msg 201 p0 len=3"});
    client->registerMessage(kIntCmd, nullptr);
    EXPECT_FALSE(client->hasPrototype(kIntCmd));
}

// A listener that acts on the client while frames of one receive are being delivered: it replaces
// the prototype it was just handed (which must stay readable until it returns) and, on a later
// frame, closes the connection.
class MeddlingListener : public RecordingNetListener {
public:
    // Takes the address of a pointer because the client needs its listener when it is built, so
    // the listener must exist first. The pointer is filled in before any frame arrives.
    explicit MeddlingListener(GameClient** client) : RecordingNetListener(&describe), m_client(client) {}
    void onGameserverMsg(MsgHead head, google::protobuf::MessageLite* message) override {
        if (head.param == 1) (*m_client)->registerMessage(kIntCmd, new Int32Value);
        RecordingNetListener::onGameserverMsg(head, message);  // reads the replaced instance
        // Closes after the frame has been recorded, so the closing frame is itself heard while
        // those behind it are not.
        if (head.param == 2) (*m_client)->close(true);
    }

private:
    GameClient** m_client;
};

TEST(GameClientDeliveryTest, ListenerReplacingThePrototypeOrClosingMidReceive) {
    FakeNet net;
    GameClient* raw = nullptr;
    MeddlingListener listener(&raw);
    GameClient client("10.0.0.1", 4000, 15, &listener, net.factory());
    // Must be set before the first receive, since the listener goes through this pointer when it
    // acts on a frame.
    raw = &client;
    client.registerMessage(kIntCmd, new Int32Value);
    client.SetRunning(true);
    ASSERT_EQ(client.onConnect(), 1);
    ASSERT_TRUE(listener.waitFor("connect ok"));
    for (int i = 0; i < 500 && client.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    listener.take();

    // One receive, four frames: the first replaces its own prototype, the third closes; the fourth
    // belongs to the closed connection and is not heard, and nothing of it stays pending.
    net.pushBytes(frame(kIntCmd, intBody(1), 2, 1) + frame(kIntCmd, intBody(2)) + frame(kIntCmd, intBody(3), 2, 2) +
                  frame(kIntCmd, intBody(4)));
    client.recvMessage();
    // There is no "close" line because the listener closes quietly.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"msg 201 p1 v=1", "msg 201 p0 v=2", "msg 201 p2 v=3"}));
    EXPECT_EQ(client.pendingLen(), 0);
    EXPECT_FALSE(client.isConnected());
}

// A real peer on loopback writes frames of the largest length split across writes and back to back
// with more data: each is read whole and the connection carries on.
TEST(GameClientLoopbackTest, LargestFramesSplitAndBackToBackAreReadWhole) {
    LoopbackServer server;
    RecordingNetListener listener(&describe);
    // Built without a socket factory, so the client uses its own default sockets over real TCP.
    GameClient client("127.0.0.1", server.port(), 15, &listener);
    client.registerMessage(kIntCmd, new Int32Value);
    client.registerMessage(kStringCmd, new StringValue);
    client.onConnect();
    // The connect can finish before accept is called, because the system completes the handshake
    // for a listening socket by itself.
    ASSERT_TRUE(listener.waitFor("connect ok"));
    ASSERT_TRUE(server.accept());
    listener.take();

    const std::string big = stringFrameOfLength(kStringCmd, MsgHead::kMaxFrame);
    const std::string small = frame(kIntCmd, intBody(5));
    // TCP may hand over the stream in pieces of any size, so this keeps receiving until enough
    // lines are heard, the connection drops or about two seconds pass. It returns and clears what
    // was heard, so a shortfall shows up as a failed comparison.
    auto pump = [&](size_t want) {
        for (int i = 0; i < 1000 && listener.lines().size() < want && client.isConnected(); ++i) {
            client.recvMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return listener.take();
    };
    const std::string bigHeard = "msg 202 p0 len=61419";
    // Two largest frames and a small one in one write.
    ASSERT_TRUE(server.write(big + big + small));
    EXPECT_EQ(pump(3), (std::vector<std::string>{bigHeard, bigHeard, "msg 201 p0 v=5"}));
    // Split inside the header, inside the body, and with the next frame's start in the last piece.
    const std::string stream = small + big + small;
    // The stream is 18 + 61439 + 18 = 61475 bytes. The cuts fall 3 bytes into the first header, 22
    // bytes into the largest frame (6 past its header), about halfway through it, and 5 bytes into
    // the last header.
    const std::vector<size_t> cuts = {3, 40, 30730, stream.size() - small.size() + 5, stream.size()};
    size_t from = 0;
    for (size_t cut : cuts) {
        ASSERT_TRUE(server.write(stream.substr(from, cut - from)));
        from = cut;
        // The pause makes it likely that each piece arrives by itself, though TCP does not promise
        // it. Whatever is late is collected by the pump below, and lines heard in this loop stay
        // recorded until then.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client.recvMessage();
    }
    EXPECT_EQ(pump(3), (std::vector<std::string>{"msg 201 p0 v=5", bigHeard, "msg 201 p0 v=5"}));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.pendingLen(), 0);
}

}  // namespace
