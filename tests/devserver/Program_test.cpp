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

#include <httplib.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "tests/devserver/ServerProcess.h"
#include "tools/devserver/Md5.h"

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
    // poll also reports a descriptor as readable at end of stream, where recv returns 0. On a
    // timeout poll returns 0 and recv is skipped, so the call can't block beyond ms. A byte of
    // data (1) or a reset (-1) gives false too: only an orderly close counts.
    pollfd p{fd, POLLIN, 0};
    char b;
    return ::poll(&p, 1, ms) == 1 && ::recv(fd, &b, 1, 0) == 0;
}

// Reads the whole log file again every 20 ms, since another process writes it. The time is a
// limit, not a delay: the first match returns.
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
    // Opened one after the other, so fds[2] is the one over the cap of 2. Its connect still
    // succeeds, because the kernel completes the handshake before the program accepts; the refusal
    // shows only as a close.
    for (int i = 0; i < 3; ++i) fds.push_back(connectTo(server.port()));
    EXPECT_TRUE(closedWithin(fds[2], 2000)) << "the third connection is beyond the cap";
    EXPECT_FALSE(closedWithin(fds[0], 100));
    EXPECT_FALSE(closedWithin(fds[1], 100));

    // Written out within a pass of the game server (0.1 s), while the program still runs.
    EXPECT_TRUE(waitForLog(server, "game: too many connections, one refused", 700)) << server.log();
    EXPECT_NE(server.log().find("game: connection 2 accepted"), std::string::npos);

    ::close(fds[0]);
    EXPECT_TRUE(waitForLog(server, "game: closing the connection of user 0 (closed by the client)", 3000));
    // stop() waits for the process to end, so the log read next is complete. Status 0 shows that
    // the program handled SIGTERM and exited by itself; death by the signal would give -1.
    EXPECT_EQ(server.stop(), 0);
    std::string log = server.log();
    // Starting the search at size - 2 steps over the final newline and finds the one before the
    // last line. For "a\nb\n" (4 characters) it starts at 2, finds the newline at 1, and substr(2)
    // gives "b\n".
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "dev server: signal 15, stopping\n")
        << "the last lines are written out at the end";
    for (int fd : fds) ::close(fd);
}

TEST(Program, TheLastLinesAreWrittenOutWhenTheTimeIsUp) {
    // ServerProcess passes --max-seconds 300 first and the extra arguments after it, so this test
    // relies on the later value winning.
    ServerProcess server("{}", {"--max-seconds", "1"});
    ASSERT_GT(server.port(), 0);
    ::close(connectTo(server.port()));
    ASSERT_TRUE(waitForLog(server, "dev server: 1 seconds are up, stopping\n", 5000)) << server.log();
    const std::string log = server.log();
    EXPECT_NE(log.find("game: closing the connection of user 0 (closed by the client)"), std::string::npos);
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "dev server: 1 seconds are up, stopping\n");
}

// The web port the program printed (its second line), 0 before it did.
int webPortOf(const ServerProcess& server) {
    std::istringstream in(server.log());
    std::string word;
    int port = 0;
    while (in >> word)
        if (word == "web-port" && in >> port) return port;
    return 0;
}

// The profile service's answer to a change signed with `key` (0 accepted, 1 a wrong sign).
int modifyAnswer(int webPort, const std::string& key) {
    // The same string goes into the sign and into the query. At time 1000 it is "1120", and the
    // signed text for key "k" is "42|1120|k"; the 42 must equal the userID in the query. gameID
    // and modiStr are not part of the signed text.
    const std::string expiry = std::to_string(std::time(nullptr) + 120);
    httplib::Client web("127.0.0.1", webPort);
    auto res = web.Get(("/modify?userID=42&gameID=106&expireTime=" + expiry + "&key=" +
                        devserver::md5Hex("42|" + expiry + "|" + key) + "&modiStr=" +
                        httplib::detail::encode_query_param("{\"NickName\":\"n\"}"))
                           .c_str());
    if (!res) return -1;
    const std::string ret = "\"ret\":";
    const size_t at = res->body.find(ret);
    return at == std::string::npos ? -1 : std::atoi(res->body.c_str() + at + ret.size());
}

// The signing key comes from the key file, else the environment, else the scenario; the command
// line carries no key, and the key is never logged.
TEST(Program, TheSigningKeyComesFromAFileOrTheEnvironment) {
    char dir[] = "/tmp/devserver_key_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string keyFile = std::string(dir) + "/key";
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // server reads it. Its newline is not part of the key: the cases sign with "file-key-1234"
    // alone.
    std::ofstream(keyFile) << "file-key-1234\n";
    const struct {
        const char* what;
        bool file;
        const char* env;  // null: unset
        const char* accepted;
        const char* refused;
    } cases[] = {
        {"the file", true, nullptr, "file-key-1234", "scenario-key"},
        {"the environment", false, "env-key-5678", "env-key-5678", "scenario-key"},
        {"the file before the environment", true, "env-key-5678", "file-key-1234", "env-key-5678"},
        {"the scenario without either", false, nullptr, "scenario-key", "file-key-1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The child inherits the environment when ServerProcess's constructor forks it, so the
        // variable is set before that and removed right after. The unset branch keeps a value from
        // the surrounding shell out of the cases without one.
        if (c.env)
            ::setenv("HALL_SIGN_KEY", c.env, 1);
        else
            ::unsetenv("HALL_SIGN_KEY");
        std::vector<std::string> args;
        if (c.file) args = {"--sign-key-file", keyFile};
        ServerProcess server(R"({"signKey": "scenario-key"})", args);
        ::unsetenv("HALL_SIGN_KEY");
        ASSERT_GT(server.port(), 0);
        const int web = webPortOf(server);
        ASSERT_GT(web, 0);
        EXPECT_EQ(modifyAnswer(web, c.accepted), 0);
        EXPECT_EQ(modifyAnswer(web, c.refused), 1);
        EXPECT_EQ(server.stop(), 0);
        EXPECT_EQ(server.log().find(c.accepted), std::string::npos) << "the key is never logged";
    }
    std::remove(keyFile.c_str());
    ::rmdir(dir);
}

// Each bad argument ends the program at once with status 2 and a line that names it and what is
// allowed.
TEST(Program, BadArgumentsAreRefusedByName) {
    char dir[] = "/tmp/devserver_args_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string misspelt = std::string(dir) + "/misspelt.json";
    std::ofstream(misspelt) << R"({"hundred": {"betMS": 100}})";
    const struct {
        std::vector<std::string> args;
        // A piece of the expected message. The row that gives --max-connections no value ends in a
        // newline, so a ", not ..." after the range would fail it.
        const char* says;
    } cases[] = {
        {{"--max-connections", "0"}, "--max-connections needs a number from 1 to 65535, not 0"},
        {{"--max-connections", "65536"}, "--max-connections needs a number from 1 to 65535, not 65536"},
        {{"--max-connections"}, "--max-connections needs a number from 1 to 65535\n"},
        {{"--max-seconds", "0"}, "--max-seconds needs a number of seconds from 1 to 86400, not 0"},
        {{"--game-port", "abc"}, "--game-port needs a port from 0 (any free one) to 65535, not abc"},
        {{"--sign-key", "on-the-command-line"}, "unknown option --sign-key"},  // would show in the process list
        {{"--sign-key-file", "/nonexistent/key"}, "cannot read a signing key from /nonexistent/key"},
        {{"--sign-key-file", "/dev/null"}, "cannot read a signing key from /dev/null"},
        {{"--res-dir", "/nonexistent/res"}, "--res-dir /nonexistent/res is no folder"},
        {{"--scenario", "/nonexistent/nosuch.json"}, "cannot read /nonexistent/nosuch.json: No such file or directory"},
        {{"--scenario", misspelt}, "unknown key \"hundred.betMS\" (the keys of \"hundred\": startMs, betMs,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        std::string output;
        EXPECT_EQ(ServerProcess::exitStatus(c.args, &output), 2);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // The port line counts only at the start of a line: rfind with position 0 tests the very
        // beginning, the second search any later line. A plain search for "game-port " would also
        // hit the refusal "--game-port needs a port".
        EXPECT_TRUE(output.rfind("game-port ", 0) == std::string::npos && output.find("\ngame-port ") == std::string::npos)
            << "refused before it listens";
    }
    std::remove(misspelt.c_str());
    ::rmdir(dir);
}

// A port another dev server listens on is refused: two servers must not share its requests.
TEST(Program, APortInUseIsRefused) {
    ServerProcess first("{}");
    ASSERT_GT(first.port(), 0);
    int web = 0;
    // port() being set only proves that the first line is out. The web port is on the second, so
    // it is asked for up to 200 times, 10 ms apart, about 2 s.
    for (int i = 0; i < 200 && (web = webPortOf(first)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(web, 0);
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--web-port", std::to_string(web)}, "cannot listen on the web port 127.0.0.1:" + std::to_string(web)},
        {{"--game-port", std::to_string(first.port())},
         "cannot listen on the game port 127.0.0.1:" + std::to_string(first.port())},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // exitStatus waits without a limit. Should the program start in spite of the taken port,
        // this ends it after 5 s, and the test fails on its checks instead of hanging.
        args.insert(args.end(), {"--max-seconds", "5"});
        std::string output;
        EXPECT_EQ(ServerProcess::exitStatus(args, &output), 2) << c.args[0];
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

}  // namespace
