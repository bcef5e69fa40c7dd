// hall_devserver: the local game server and web services for the demo and the tests.
//
//   hall_devserver [--game-port N] [--web-port N] [--scenario FILE] [--sign-key-file FILE]
//                  [--res-dir DIR] [--max-seconds N] [--max-connections N]
//
// The profile change's signing key comes from --sign-key-file (the file's first line), else from the
// environment variable HALL_SIGN_KEY, else from the scenario's "signKey"; never from the command
// line, which any user of the machine can read in the process list. It is never logged.
//
// Listens on 127.0.0.1 only. Port 0 (the default) takes any free port. Once both servers listen it
// prints "game-port N" and "web-port N", one line each, and flushes; then it logs each request and
// reply by name, the log written out after each pass of the game server (at most 0.1 s late) and
// at the end, on a signal or at --max-seconds alike. The game server holds up to
// --max-connections clients at once (default 256) and refuses more. It ends on SIGINT or SIGTERM,
// or after --max-seconds (default 600).
//
// A bad argument (an unknown option, a value out of its range, a --res-dir that is no folder, a
// scenario that cannot be read, holds a key no scenario has or a card outside the deck) and a port
// that another server holds end it at once with status 2 and a line that names the problem.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tools/devserver/GameServer.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/WebServer.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: hall_devserver [--game-port N] [--web-port N] [--scenario FILE] [--sign-key-file FILE]\n"
                 "                      [--res-dir DIR] [--max-seconds N] [--max-connections N]\n");
}

// The first line of the file, without its line end; false when the file cannot be read or the line
// is empty.
bool readKeyFile(const std::string& path, std::string& key) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return false;
    key = line;
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return !key.empty();
}

bool readNumber(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Ends the program with status 2 for a bad argument: names it and what is allowed, then the usage.
int refuse(const std::string& problem) {
    std::fprintf(stderr, "hall_devserver: %s\n", problem.c_str());
    usage();
    return 2;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    long gamePort = 0, webPort = 0, maxSeconds = 600, maxConnections = devserver::kDefaultMaxConnections;
    std::string scenarioPath, signKeyFile, resDir;
    // The options that take a number: the bounds of each, and where it goes.
    const struct {
        const char* name;
        long lo, hi;
        long* out;
        const char* what;
    } numbers[] = {
        {"--game-port", 0, 65535, &gamePort, "a port from 0 (any free one) to 65535"},
        {"--web-port", 0, 65535, &webPort, "a port from 0 (any free one) to 65535"},
        {"--max-seconds", 1, 86400, &maxSeconds, "a number of seconds from 1 to 86400"},
        {"--max-connections", 1, 65535, &maxConnections, "a number from 1 to 65535"},
    };
    const struct {
        const char* name;
        std::string* out;
    } texts[] = {{"--scenario", &scenarioPath}, {"--sign-key-file", &signKeyFile}, {"--res-dir", &resDir}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool known = false;
        for (const auto& n : numbers) {
            if (a != n.name) continue;
            known = true;
            if (!value || !readNumber(value, n.lo, n.hi, *n.out))
                return refuse(a + " needs " + n.what + (value ? std::string(", not ") + value : std::string()));
            ++i;
        }
        for (const auto& t : texts) {
            if (a != t.name) continue;
            known = true;
            if (!value || !*value) return refuse(a + " needs a path");
            *t.out = argv[++i];
        }
        if (!known) return refuse("unknown option " + a);
    }
    if (!resDir.empty() && !isDirectory(resDir))
        return refuse("--res-dir " + resDir + " is no folder (it holds a folder per resource module)");

    devserver::Scenario scenario;
    if (!scenarioPath.empty()) {
        std::string error;
        if (!devserver::loadScenarioFile(scenarioPath, scenario, error)) {
            std::fprintf(stderr, "hall_devserver: scenario: %s\n", error.c_str());
            return 2;
        }
    }
    if (!signKeyFile.empty()) {
        if (!readKeyFile(signKeyFile, scenario.signKey)) {
            std::fprintf(stderr, "hall_devserver: cannot read a signing key from %s\n", signKeyFile.c_str());
            return 2;
        }
    } else if (const char* fromEnv = std::getenv("HALL_SIGN_KEY"); fromEnv && *fromEnv) {
        scenario.signKey = fromEnv;
    }

    // The servers' threads inherit this mask, so only sigtimedwait below sees the two signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // The log is buffered from here on and written out whichever way main ends.
    devserver::setLogBuffered(true);
    struct LogFlush {
        ~LogFlush() { devserver::setLogBuffered(false); }
    } logFlush;
    devserver::GameServer gameServer(scenario, static_cast<int>(maxConnections));
    int boundGame = gameServer.start(static_cast<int>(gamePort));
    if (boundGame < 0) {
        std::fprintf(stderr, "hall_devserver: cannot listen on the game port 127.0.0.1:%ld (in use?)\n", gamePort);
        return 2;
    }

    devserver::WebSettings web;
    web.gamePort = boundGame;
    web.resDir = resDir;
    web.onPayment = [&gameServer](int userId, int goodsId, int count) {
        gameServer.creditPayment(userId, goodsId, count);
    };
    devserver::WebServer webServer(scenario, web);
    int boundWeb = webServer.start(static_cast<int>(webPort));
    if (boundWeb < 0) {
        std::fprintf(stderr, "hall_devserver: cannot listen on the web port 127.0.0.1:%ld (in use?)\n", webPort);
        return 2;
    }

    std::printf("game-port %d\nweb-port %d\n", web.gamePort, boundWeb);
    std::fflush(stdout);

    // Wait for a stop signal or the end of the allowed time, whichever comes first, writing the log
    // out once a second meanwhile.
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += maxSeconds;
    int sig = -1;
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long left = (end.tv_sec - now.tv_sec) * 1000L + (end.tv_nsec - now.tv_nsec) / 1000000L;
        if (left <= 0) break;
        if (left > 1000) left = 1000;
        timespec wait{left / 1000, (left % 1000) * 1000000L};
        sig = sigtimedwait(&stopSignals, nullptr, &wait);
        devserver::flushLog();
        if (sig > 0 || (errno != EINTR && errno != EAGAIN)) break;
    }
    if (sig > 0)
        devserver::logLine("dev server: signal %d, stopping", sig);
    else
        devserver::logLine("dev server: %ld seconds are up, stopping", maxSeconds);
    webServer.stop();
    gameServer.stop();
    return 0;
}
