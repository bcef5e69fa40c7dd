// The real socket on loopback: connect, send, receive, the peer closing, refusals and bad names.
#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/net/LoopbackServer.h"
#include "tests/net/NetTestUtil.h"
#include "engine/base/Log.h"
#include "Core/net/GameClient.h"
#include "Core/net/TcpSocket.h"

namespace {

using namespace std::chrono_literals;

// Matches within one captured line at a time, so text split across two records is not found. Older
// records count too, which is why a caller clears the log before the step it checks.
bool stdoutHas(const std::string& text) {
    for (const auto& line : engine::test::stdoutLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(TcpSocketTest, ConnectsSendsReceivesAndSeesThePeerClose) {
    LoopbackServer server;
    TcpSocket socket;
    std::atomic<bool> cancel{false};
    ASSERT_TRUE(socket.connect("127.0.0.1", server.port(), 5, cancel));
    ASSERT_TRUE(server.accept());
    char buf[64];
    EXPECT_EQ(socket.recv(buf, sizeof(buf)), 0);  // nothing waiting, no wait
    // The explicit length keeps the zero byte: built from the literal alone, the string would end
    // before it and the body would be one byte instead of two.
    std::string request = nettest::frame(105, std::string("\x08\x00", 2), 1);
    EXPECT_EQ(socket.send(request.data(), static_cast<int>(request.size())), static_cast<int>(request.size()));
    MsgHead head;
    std::string body;
    ASSERT_TRUE(server.readFrame(&head, &body));
    EXPECT_EQ(head.cmdId, 105u);
    ASSERT_TRUE(server.write("abc"));
    int got = 0;
    // A result of 0 means nothing has arrived yet, so the read is retried for about a second (200
    // tries, 5 ms apart).
    for (int i = 0; i < 200 && got == 0; ++i) {
        got = socket.recv(buf, sizeof(buf));
        if (got == 0) std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(got, 3);
    server.drop();
    int after = 0;
    // The peer's close shows up as a negative result, distinct from the 0 of an idle link, so the
    // loop runs until the value leaves 0.
    for (int i = 0; i < 200 && after == 0; ++i) {
        after = socket.recv(buf, sizeof(buf));
        if (after == 0) std::this_thread::sleep_for(5ms);
    }
    EXPECT_LT(after, 0);
    socket.close();
    // After a local close both calls give 0, not the negative value that reports a lost peer.
    EXPECT_EQ(socket.recv(buf, sizeof(buf)), 0);
    EXPECT_EQ(socket.send("x", 1), 0);
}

TEST(TcpSocketTest, HostNameResolvesToIPv4) {
    LoopbackServer server;
    TcpSocket socket;
    std::atomic<bool> cancel{false};
    EXPECT_TRUE(socket.connect("localhost", server.port(), 5, cancel));
}

TEST(TcpSocketTest, RefusedAndUnresolvableAndBadPortFail) {
    int closedPort;
    {
        // The inner scope destroys the server before the connect below, leaving a well-formed port
        // number with no listener behind it.
        LoopbackServer gone;
        closedPort = gone.port();
    }
    TcpSocket socket;
    std::atomic<bool> cancel{false};
    EXPECT_FALSE(socket.connect("127.0.0.1", closedPort, 2, cancel));
    engine::test::clearLog();
    // An empty name fails before any look-up (no resolver is asked from the tests).
    EXPECT_FALSE(socket.connect("", 4000, 2, cancel));
    EXPECT_TRUE(stdoutHas("Init socket s_addr error!"));
    // The two values just outside the valid range 1 to 65535; cut to 16 bits, 65536 would turn
    // into 0.
    EXPECT_FALSE(socket.connect("127.0.0.1", 0, 2, cancel));
    EXPECT_FALSE(socket.connect("127.0.0.1", 65536, 2, cancel));
}

TEST(TcpSocketTest, ClientOverLoopbackReportsEachStep) {
    LoopbackServer server;
    nettest::RecordingNetListener listener;
    GameClient client("127.0.0.1", server.port(), 15, &listener);
    client.registerMessage(100, new google::protobuf::Int32Value);
    client.onConnect();
    ASSERT_TRUE(listener.waitFor("connect ok"));
    ASSERT_TRUE(server.accept());
    std::string request = nettest::frame(100, "", 1, 3);
    // Small frames leave at once: the socket does not hold them back to coalesce.
    int noDelay = 0;
    socklen_t length = sizeof noDelay;
    ASSERT_EQ(::getsockopt(client.pollHandle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_EQ(noDelay, 1);
    // Nothing waits ahead, so the frame goes out from this thread and nothing is left to send.
    bool queued = true;
    EXPECT_EQ(client.sendMsg(request.data(), static_cast<int>(request.size()), &queued),
              static_cast<int>(request.size()));
    EXPECT_FALSE(queued);
    EXPECT_EQ(client.sendMessage(), 0);
    MsgHead head;
    std::string body;
    ASSERT_TRUE(server.readFrame(&head, &body));
    EXPECT_EQ(head.param, 3u);
    // The body is a protobuf varint field: 0x08 is field 1, 0x05 its value. The last argument, 3,
    // is the param that the listener records as "p3".
    ASSERT_TRUE(server.write(nettest::frame(100, std::string("\x08\x05", 2), 2, 3)));
    server.drop();
    // This thread does the receiving itself, for about 2 s at most, until the drop ends the
    // connection.
    for (int i = 0; i < 400 && client.isConnected(); ++i) {
        client.recvMessage();
        std::this_thread::sleep_for(5ms);
    }
    // Comparing the whole list also proves the order: the reply written just before the drop is
    // delivered ahead of the close, and nothing is reported twice.
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"connect ok", "msg 100 p3", "close"}));
}

}  // namespace
