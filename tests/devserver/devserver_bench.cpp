// The dev server under load, driven from outside as the clients drive it: the hall_devserver
// program (ServerProcess.h; HALL_DEVSERVER names another build, so that two builds can be compared
// side by side) and scripted clients in this process that speak the game-server protocol to it.
//
//   BM_DevServerHands        one scripted player at each bullfight table with five bots, in
//                            trusteeship so the server answers for them, ready again after every
//                            hand; the tables at pace 0, so a hand costs only the server's work.
//                            hands/s, the server's CPU time a hand, the kernel's share of it.
//   BM_DevServerConnections  clients connect and log in one after the other, with the server's
//                            default connection cap (cap 0) or --max-connections; held: those
//                            logged in and still open.
//   BM_HundredTable100       100 scripted players at one hundred-player table, each betting three
//                            chips every betting window, on rounds of 1 s: the round period as
//                            the first player sees it (median and worst, against the set 1 s), the
//                            worst spread of a round start across the 100, the bet's round trip
//                            (median, 99th percentile), the server's CPU share of one core.
//   BM_BullTableHands        one bullfight table in this process on a virtual clock, one core: a
//                            player in trusteeship and five bots, every message serialized as the
//                            server would send it; hands/s of the table's own rules and messages,
//                            snatch-the-banker (room 1) and world war (room 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.pb.h"
#include "HundredBullFight.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "tests/devserver/ClientFrames.h"
#include "tests/devserver/ServerProcess.h"
#include "tests/devserver/VirtualTimers.h"
#include "tools/devserver/BullTable.h"
#include "tools/devserver/replies/Replies.h"
#include "tools/devserver/Frame.h"
#include "tools/devserver/World.h"

namespace {

using Clock = std::chrono::steady_clock;
using devserver_test::enterFrame;
using devserver_test::frameOf;
using devserver_test::gameFrame;
using devserver_test::loginFrame;
using devserver_test::ServerProcess;

// One scripted client: a non-blocking socket, its frame reader and what it has sent.
struct ScriptedClient {
    int fd = -1;
    devserver::FrameReader reader;
    bool loggedIn = false;
    bool closed = false;

    explicit ScriptedClient(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) closed = true;
        fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    ~ScriptedClient() { ::close(fd); }
    void send(const std::string& bytes) {
        size_t done = 0;
        while (!closed && done < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) done += static_cast<size_t>(n);
            else if (n < 0 && errno == EAGAIN) poll(nullptr, 0, 1);
            else closed = true;
        }
    }
    // Reads what has arrived; false when the server closed the connection.
    bool drain() {
        char buf[65536];
        for (;;) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                reader.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
            return !closed;
        }
    }
};

// Waits up to timeoutMs for any client to have bytes (or a close) and reads them all.
void pump(std::vector<std::unique_ptr<ScriptedClient>>& clients, int timeoutMs) {
    std::vector<pollfd> fds;
    for (auto& c : clients) fds.push_back({c->fd, static_cast<short>(c->closed ? 0 : POLLIN), 0});
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    for (size_t i = 0; i < clients.size(); ++i)
        if (fds[i].revents) clients[i]->drain();
}

// The scene of every bullfight table (snatch-the-banker and world-war rooms), one entry a table.
std::vector<int> bullfightTables() {
    std::vector<int> scenes;
    for (const devserver::Room& r : devserver::rooms())
        if (r.playType == 1 || r.playType == 2)
            for (int t = 0; t < devserver::kTablesPerRoom; ++t) scenes.push_back(r.sceneId);
    return scenes;
}

void BM_DevServerHands(benchmark::State& state) {
    ServerProcess server(R"({"pace": 0, "bots": 5, "userCoins": 100000000, "answerMs": 1000})");
    if (server.port() <= 0) {
        state.SkipWithError("the dev server did not start");
        return;
    }
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    const std::vector<int> scenes = bullfightTables();
    const int tables = static_cast<int>(scenes.size());
    for (int i = 0; i < tables; ++i) {
        clients.push_back(std::make_unique<ScriptedClient>(server.port()));
        ScriptedClient& c = *clients.back();
        c.send(loginFrame(7000 + i));
        c.send(enterFrame(scenes[static_cast<size_t>(i)], true));
        tutorial::Req_Trusteeship trustee;
        trustee.set_roomid(0);
        trustee.set_tableid(0);
        trustee.set_sign(1);
        c.send(frameOf(217, trustee));
    }
    tutorial::Pro_GameMsg ready;
    ready.set_roomid(0);
    ready.set_tableid(0);
    ready.set_gamecmdid(1201);
    const std::string readyFrame = frameOf(302, ready);

    // Every hand ends with the player's coin change (126): the player gets ready for the next.
    auto play = [&](int64_t hands) {
        int64_t settled = 0;
        auto end = Clock::now() + std::chrono::seconds(30);
        while (settled < hands && Clock::now() < end) {
            pump(clients, 100);
            for (auto& c : clients) {
                devserver::Frame f;
                while (c->reader.next(f)) {
                    if (f.cmdId != 126) continue;
                    ++settled;
                    c->send(readyFrame);
                }
            }
        }
        return settled;
    };
    play(tables);  // every table through its first hand

    double user0, kernel0;
    server.cpu(user0, kernel0);
    int64_t hands = 0;
    for (auto _ : state) hands += play(tables * 25);
    double user1, kernel1;
    server.cpu(user1, kernel1);
    double cpu = (user1 - user0) + (kernel1 - kernel0);
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["server_us/hand"] = hands ? cpu * 1e6 / static_cast<double>(hands) : 0;
    state.counters["server_kernel_%"] = cpu > 0 ? 100.0 * (kernel1 - kernel0) / cpu : 0;
}
BENCHMARK(BM_DevServerHands)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DevServerConnections(benchmark::State& state) {
    const int tries = static_cast<int>(state.range(0));
    const int64_t cap = state.range(1);
    std::vector<std::string> args;
    if (cap > 0) args = {"--max-connections", std::to_string(cap)};
    int64_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ServerProcess server(R"({"pace": 1})", args);
        state.ResumeTiming();
        if (server.port() <= 0) {
            state.SkipWithError("the dev server did not start");
            return;
        }
        std::vector<std::unique_ptr<ScriptedClient>> clients;
        for (int i = 0; i < tries; ++i) {
            clients.push_back(std::make_unique<ScriptedClient>(server.port()));
            clients.back()->send(loginFrame(8000 + i));
        }
        // Until every client has its log-in answer or its connection closed, or five seconds.
        for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
            pump(clients, 50);
            int settled = 0;
            for (auto& c : clients) {
                devserver::Frame f;
                while (c->reader.next(f))
                    if (f.cmdId == 100) c->loggedIn = true;
                settled += c->loggedIn || c->closed;
            }
            if (settled == tries) break;
        }
        pump(clients, 200);  // closes that follow a refusal
        held = 0;
        for (auto& c : clients) held += c->loggedIn && !c->closed;
        state.PauseTiming();
        clients.clear();
        state.ResumeTiming();
    }
    state.counters["held"] = static_cast<double>(held);
    state.counters["tried"] = tries;
}
BENCHMARK(BM_DevServerConnections)->Args({300, 0})->Args({1000, 1024})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_HundredTable100(benchmark::State& state) {
    constexpr int kPlayers = 100;
    constexpr int kRoundMs = 1000;  // the four steps below
    ServerProcess server(R"({"userCoins": 10000000, "hundred": {"startMs": 100, "betMs": 600, "dealMs": 100,
        "resultMs": 200, "bots": 6}})");
    if (server.port() <= 0) {
        state.SkipWithError("the dev server did not start");
        return;
    }
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(std::make_unique<ScriptedClient>(server.port()));
        ScriptedClient& c = *clients.back();
        c.send(loginFrame(9100 + i));
        c.send(enterFrame(5, false));
    }
    // Three chips of the room's values on areas chosen in turn.
    std::vector<std::string> bets;
    for (int k = 0; k < 3; ++k) {
        tutorial::Req_HBFPlayerBet bet;
        bet.set_type(k + 1);
        bet.set_bet(k == 0 ? 100 : k == 1 ? 500 : 1000);
        bets.push_back(gameFrame(1223, bet));
    }

    std::vector<Clock::time_point> firstStarts;  // client 0's round starts
    std::vector<double> spreads, betTrips;
    std::vector<Clock::time_point> betSent(kPlayers);
    int seated = 0, results = 0;
    int64_t roundsWanted = 2;  // a warm-up, then the iterations' rounds
    Clock::time_point roundFirst{}, roundLast{};
    int roundSeen = 0;
    auto play = [&](int64_t rounds) {
        const size_t target = firstStarts.size() + static_cast<size_t>(rounds);
        for (auto end = Clock::now() + std::chrono::milliseconds(kRoundMs * (rounds + 5));
             firstStarts.size() < target && Clock::now() < end;) {
            pump(clients, 50);
            const Clock::time_point now = Clock::now();
            for (int i = 0; i < kPlayers; ++i) {
                ScriptedClient& c = *clients[static_cast<size_t>(i)];
                devserver::Frame f;
                while (c.reader.next(f)) {
                    if (f.cmdId == 200) ++seated;
                    if (f.cmdId != 302) continue;
                    tutorial::Pro_GameMsg env;
                    if (!env.ParseFromString(f.body)) continue;
                    switch (env.gamecmdid()) {
                        case 1221:
                            if (i == 0) {
                                firstStarts.push_back(now);
                                if (roundSeen == kPlayers) spreads.push_back(msBetween(roundFirst, roundLast));
                                roundSeen = 0;
                            }
                            if (roundSeen++ == 0) roundFirst = now;
                            roundLast = now;
                            break;
                        case 1222:
                            betSent[static_cast<size_t>(i)] = now;
                            for (const std::string& b : bets) c.send(b);
                            break;
                        case 1223:
                            betTrips.push_back(msBetween(betSent[static_cast<size_t>(i)], now));
                            break;
                        case 1226: ++results; break;
                        default: break;
                    }
                }
            }
        }
    };
    play(roundsWanted);
    const size_t measuredFrom = firstStarts.size();
    betTrips.clear();
    spreads.clear();
    results = 0;
    double user0, kernel0;
    server.cpu(user0, kernel0);
    const Clock::time_point wall0 = Clock::now();
    int64_t rounds = 0;
    for (auto _ : state) {
        play(5);
        rounds += 5;
    }
    double user1, kernel1;
    server.cpu(user1, kernel1);
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    std::vector<double> periods;
    for (size_t k = measuredFrom; k < firstStarts.size(); ++k)
        periods.push_back(msBetween(firstStarts[k - 1], firstStarts[k]));
    if (seated != kPlayers) state.SkipWithError("not every player was seated");
    state.counters["players"] = seated;
    state.counters["rounds"] = static_cast<double>(periods.size());
    state.counters["bets_answered/round"] =
        rounds ? static_cast<double>(betTrips.size()) / static_cast<double>(rounds) : 0;
    state.counters["results/round"] = rounds ? static_cast<double>(results) / static_cast<double>(rounds) : 0;
    state.counters["period_set_ms"] = kRoundMs;
    state.counters["period_median_ms"] = percentile(periods, 0.5);
    state.counters["period_worst_ms"] = periods.empty() ? 0 : *std::max_element(periods.begin(), periods.end());
    state.counters["start_spread_worst_ms"] = spreads.empty() ? 0 : *std::max_element(spreads.begin(), spreads.end());
    state.counters["bet_rtt_median_ms"] = percentile(betTrips, 0.5);
    state.counters["bet_rtt_p99_ms"] = percentile(betTrips, 0.99);
    state.counters["server_cpu_%"] = wall > 0 ? 100.0 * ((user1 - user0) + (kernel1 - kernel0)) / wall : 0;
}
BENCHMARK(BM_HundredTable100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// The table's server for the bench: messages serialized and dropped, timers on a virtual clock.
class VirtualServer : public devserver::TableOutput {
public:
    void send(int, uint32_t, uint32_t, const google::protobuf::MessageLite& msg) override { m_bytes += msg.ByteSizeLong(); }
    void sendGame(int, int gameCmd, const google::protobuf::MessageLite* msg) override {
        tutorial::Pro_GameMsg env;
        env.set_gamecmdid(gameCmd);
        env.set_parambytes(msg ? msg->SerializePartialAsString() : std::string());
        m_out = env.SerializePartialAsString();
        m_bytes += m_out.size();
    }
    void schedule(int delayMs, std::function<void()> fn) override { m_timers.add(delayMs, std::move(fn)); }
    devserver::Ledger& ledger() override { return m_ledger; }
    void handSettled(int, int) override { ++settled; }
    int nextDeal() override { return 0; }
    bool step() { return m_timers.runNext(); }
    int64_t settled = 0;

private:
    // Changes the records and keeps nothing of them.
    class QuietLedger : public devserver::Ledger {
        void changed(devserver::Profile&, const devserver::BalanceChange&, const std::string&) override {}
    };
    QuietLedger m_ledger;
    devserver_test::VirtualTimers m_timers;
    size_t m_bytes = 0;
    std::string m_out;
};

void BM_BullTableHands(benchmark::State& state) {
    devserver::Scenario scenario;
    scenario.bots = 5;
    const devserver::Room* room = devserver::findRoom(static_cast<int>(state.range(0)));
    VirtualServer server;
    devserver::BullTable table(*room, 1, scenario, server, 7);
    devserver::Profile player;
    player.userId = 7000;
    player.purse = devserver::Purse(100000000, 0);
    table.join({7000, "Bench", "3", 0, 1, &player}, 1, 0, 106, true);
    table.trustee(7000, true);
    int64_t hands = 0;
    for (auto _ : state) {
        const int64_t before = server.settled;
        while (server.settled == before && server.step()) {
        }
        table.ready(7000);
        ++hands;
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BullTableHands)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
