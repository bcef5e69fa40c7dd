// The hall_devserver program from outside: its options, its connection cap and its log, which it
// buffers and writes out after each pass of the game server and when it ends.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/devserver/ServerProcess.h"

namespace {

using devserver_test::ServerProcess;

int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
}

// True when the server closes the connection within the time.
bool closedWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    char b;
    return ::poll(&p, 1, ms) == 1 && ::recv(fd, &b, 1, 0) == 0;
}

bool waitForLog(const ServerProcess& server, const std::string& text, int ms) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        if (server.log().find(text) != std::string::npos) return true;
    return false;
}

TEST(Program, TheCapOptionHoldsThatManyAndTheLogComesOutWhileRunningAndAtTheEnd) {
    ServerProcess server("{}", {"--max-connections", "2"});
    ASSERT_GT(server.port(), 0);
    std::vector<int> fds;
    for (int i = 0; i < 3; ++i) fds.push_back(connectTo(server.port()));
    EXPECT_TRUE(closedWithin(fds[2], 2000)) << "the third connection is beyond the cap";
    EXPECT_FALSE(closedWithin(fds[0], 100));
    EXPECT_FALSE(closedWithin(fds[1], 100));

    // Written out within a pass of the game server (0.1 s), while the program still runs.
    EXPECT_TRUE(waitForLog(server, "game: too many connections, one refused", 700)) << server.log();
    EXPECT_NE(server.log().find("game: connection 2 accepted"), std::string::npos);

    ::close(fds[0]);
    EXPECT_TRUE(waitForLog(server, "game: closing the connection of user 0 (closed by the client)", 3000));
    EXPECT_EQ(server.stop(), 0);
    std::string log = server.log();
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "dev server: signal 15, stopping\n")
        << "the last lines are written out at the end";
    for (int fd : fds) ::close(fd);
}

TEST(Program, TheLastLinesAreWrittenOutWhenTheTimeIsUp) {
    ServerProcess server("{}", {"--max-seconds", "1"});
    ASSERT_GT(server.port(), 0);
    ::close(connectTo(server.port()));
    ASSERT_TRUE(waitForLog(server, "dev server: 1 seconds are up, stopping\n", 5000)) << server.log();
    const std::string log = server.log();
    EXPECT_NE(log.find("game: closing the connection of user 0 (closed by the client)"), std::string::npos);
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "dev server: 1 seconds are up, stopping\n");
}

TEST(Program, BadOptionValuesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--max-connections", "0"}, {"--max-connections", "65536"}, {"--max-connections", "many"},
        {"--max-connections"},      {"--max-seconds", "0"},
    };
    for (const auto& args : cases) EXPECT_EQ(ServerProcess::exitStatus(args), 2) << args[0] << " " << args.back();
}

}  // namespace
