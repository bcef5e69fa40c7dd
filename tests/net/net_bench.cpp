// The server connection's costs.
//
// The receive pipeline for a typical reply, a table player arriving (command 210): bytes in, frame
// cut, parsed into its prototype, copied for the engine thread, queued, delivered to its handler,
// which caches the player and hands a player record to the table receiver. Beside it, in the same
// run, a bare parse of the same body bytes into a message. Both count frames per second; the
// pipeline's goal is to stay within 2x of the bare parse. `./hall bench` runs the repetitions of
// the two interleaved, so that the machine's drift touches both alike; PipelineOverParse pairs
// them at a finer grain, block by block, and reports the median ratio of the pairs.
//
// The round trip: a logged-in connection (socket client, network loop, per-frame delivery) against
// the dev server's game server over loopback; one iteration is a request (the mail count) until its
// reply reaches the receiver, with the engine thread's side delivering as often as it can. The
// median and the 99th percentile of one run are reported as counters, in microseconds.
//
// RoundTripOverRawClient pairs that round trip with the same exchange made by a raw client: a
// blocking socket of its own (TCP_NODELAY too), logged in to the same dev server, that writes the
// request and reads frames until the reply. Each iteration times one exchange of each, in turn
// first, and keeps their ratio; the counters are the medians over the pairs (the goal: within 1.1x).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/NetTestUtil.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "engine/base/Log.h"
#include "Core/net/GameServer.h"
#include "Core/net/GameServerManager.h"
#include "tools/devserver/GameServer.h"

namespace {

// Hands out the same bytes on every receive: one frame per network pass.
class RepeatSocket : public ISocket {
public:
    explicit RepeatSocket(const std::string* bytes) : m_bytes(bytes) {}
    bool connect(const std::string&, int, int, const std::atomic<bool>&) override { return true; }
    int send(const char*, int length) override { return length; }
    int recv(char* buffer, int capacity) override {
        int n = static_cast<int>(m_bytes->size()) < capacity ? static_cast<int>(m_bytes->size()) : capacity;
        std::memcpy(buffer, m_bytes->data(), static_cast<size_t>(n));
        return n;
    }
    void close() override {}

private:
    const std::string* m_bytes;
};

tutorial::Ans_Pro_AddTablePlayer typicalPlayer() {
    tutorial::Ans_Pro_AddTablePlayer add;
    auto* p = add.mutable_player();
    p->set_seatid(3);
    p->set_userid(1234567);
    p->set_nickname("Lucky Player");
    p->set_headurl("head_7.png");
    p->set_isadmin(0);
    p->set_win(321);
    p->set_loss(298);
    p->set_equal(12);
    p->set_esc(4);
    p->set_coin(1250000);
    p->set_points(8800);
    p->set_sex(1);
    p->set_achieveid(17);
    p->set_gameboxid(2);
    p->set_viplv(3);
    p->set_gradelv(9);
    p->set_curacitveval(140);
    p->set_matchpoints(500);
    p->set_matchrank(42);
    p->set_matchweekrank(7);
    p->set_gamegold(66);
    return add;
}

const std::string& body() {
    static const std::string bytes = nettest::serialized(typicalPlayer());
    return bytes;
}

class CountingTable : public ITableEvent {
public:
    int64_t players = 0;
    int64_t coins = 0;
    void onPlayerEnter(int, PlayerInfo* p) override {
        ++players;
        coins += p->coin;
    }
};

// A connection on a socket that hands out one frame of the typical reply per receive, with a table
// receiver that counts what reaches it.
struct PipelineBench {
    bool quiet = (engine::test::setLogEcho(false), true);  // before the connection's first record
    IGameServerEvent game;
    CountingTable table;
    GameServer server;

    explicit PipelineBench(const std::string* frame)
        : server(7, 1001, "10.0.0.1", 4000, false, &game,
                 [frame] { return std::unique_ptr<ISocket>(new RepeatSocket(frame)); }) {
        while (!server.client()->isConnected() || server.client()->IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.registGameTableEvent(&table);
    }
    ~PipelineBench() { engine::test::clearLog(); }

    void step() {
        server.parseBufferMessage();  // network thread: receive, cut, parse, copy, queue
        server.onServerUpdate();      // engine thread: take, dispatch, handle
    }
};

const std::string& typicalFrame() {
    static const std::string frame = nettest::frame(210, body());
    return frame;
}

void BM_ReceivePipeline(benchmark::State& state) {
    PipelineBench bench(&typicalFrame());
    for (auto _ : state) bench.step();
    if (bench.table.players != static_cast<int64_t>(state.iterations())) state.SkipWithError("frames were lost");
    benchmark::DoNotOptimize(bench.table.coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceivePipeline)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BareParse(benchmark::State& state) {
    const std::string& bytes = body();
    tutorial::Ans_Pro_AddTablePlayer message;
    for (auto _ : state) {
        bool ok = message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareParse)->Repetitions(9)->ReportAggregatesOnly(true);

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The two above, interleaved finely: each iteration times a block of pipeline steps, then a block
// of bare parses of the same body, and keeps the ratio of the two. Blocks last a few tens of
// microseconds, so a shared machine's slow and fast moments fall on both halves of a pair alike;
// the counters are the medians over the pairs.
void BM_PipelineOverParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 128;
    PipelineBench bench(&typicalFrame());
    const std::string& bytes = body();
    tutorial::Ans_Pro_AddTablePlayer message;
    std::vector<double> ratios, pipelineNs, parseNs;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) bench.step();
        const auto middle = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            bool ok = message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            benchmark::DoNotOptimize(ok);
        }
        const auto end = Clock::now();
        const double pipeline = std::chrono::duration<double, std::nano>(middle - start).count() / kBlock;
        const double parse = std::chrono::duration<double, std::nano>(end - middle).count() / kBlock;
        pipelineNs.push_back(pipeline);
        parseNs.push_back(parse);
        ratios.push_back(pipeline / parse);
    }
    if (bench.table.players != static_cast<int64_t>(state.iterations()) * kBlock) state.SkipWithError("frames were lost");
    if (ratios.empty()) return;
    state.counters["ratio"] = median(ratios);
    state.counters["pipeline_ns"] = median(pipelineNs);
    state.counters["parse_ns"] = median(parseNs);
}
BENCHMARK(BM_PipelineOverParse)->Repetitions(5)->ReportAggregatesOnly(true);

// The hall's side of the round trip: counts log-ins and mail-count replies.
class CountingHall : public IGameServerEvent {
public:
    std::atomic<int> logins{0};
    std::atomic<int> mailCounts{0};
    void onLoginRet(int, int, LoginRet r) override {
        if (r.ret == 0) ++logins;
    }
    void onMailCount(GameMailCountMsg) override { ++mailCounts; }
};

// The dev server's game port, or 0 with the benchmark marked failed.
int startDevServer(devserver::GameServer& server, benchmark::State& state) {
    const int port = server.start(0);
    if (port <= 0) state.SkipWithError("the dev server did not start");
    return port > 0 ? port : 0;
}

// Adds the connection to the dev server's game port, logs in as userId once it is connected and
// drains what the log-in brought (the player's records). The connection, or null.
GameServer* logIn(GameServerManager& manager, CountingHall& hall, int port, int userId) {
    using Clock = std::chrono::steady_clock;
    manager.addGameServer(1, 106, "127.0.0.1", port, true, &hall);
    manager.onStart();
    const auto limit = Clock::now() + std::chrono::seconds(10);
    bool sent = false;
    while (hall.logins.load() == 0 && Clock::now() < limit) {
        GameServer* c = manager.getGameServer(1, 106);
        if (!sent && c && c->client()->isConnected()) {
            PlatUserInfo user;
            user.userId = userId;
            user.key = "bench-key";
            user.accountName = "Bench";
            user.version = "1";
            c->accountLogin(0, user, "pf");
            sent = true;
        }
        manager.onGameServerUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 100; ++i) manager.onGameServerUpdate();
    return hall.logins.load() == 0 ? nullptr : manager.getGameServer(1, 106);
}

// One exchange of the client: the mail-count request until its reply reaches the receiver, the
// engine thread's side delivering as often as it can. Microseconds, or -1 after 5 s without it.
double mailCountExchange(GameServerManager& manager, CountingHall& hall, GameServer* c) {
    using Clock = std::chrono::steady_clock;
    const int before = hall.mailCounts.load();
    const auto start = Clock::now();
    c->reqMailCount();
    const auto giveUp = start + std::chrono::seconds(5);
    while (hall.mailCounts.load() == before && Clock::now() < giveUp) {
        manager.onGameServerUpdate();
        std::this_thread::yield();
    }
    if (hall.mailCounts.load() == before) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Both round trips' setting: the dev server on loopback and a connection logged in to it as
// userId. On failure the benchmark is marked skipped and `connection` stays null. The connections
// go before the server stops, so the server never sees them drop.
struct LoggedInClient {
    LoggedInClient(benchmark::State& state, int userId) {
        engine::test::setLogEcho(false);
        port = startDevServer(server, state);
        if (port <= 0) return;
        connection = logIn(*manager, hall, port, userId);
        if (connection == nullptr) state.SkipWithError("the log-in did not complete");
    }
    ~LoggedInClient() {
        manager->setVisible(false);
        manager.reset();
        server.stop();
        engine::test::clearLog();
    }
    // One exchange of the connection; see mailCountExchange.
    double exchange() { return mailCountExchange(*manager, hall, connection); }

    devserver::Scenario scenario;
    devserver::GameServer server{scenario};
    CountingHall hall;
    std::unique_ptr<GameServerManager> manager = std::make_unique<GameServerManager>();
    GameServer* connection = nullptr;
    int port = 0;
};

void BM_RoundTripLoopback(benchmark::State& state) {
    std::vector<double> micros;
    {
        LoggedInClient client(state, 77);
        if (client.connection != nullptr) {
            for (auto _ : state) {
                const double us = client.exchange();
                if (us < 0) {
                    state.SkipWithError("a reply did not arrive within 5 s");
                    break;
                }
                state.SetIterationTime(us / 1e6);
                micros.push_back(us);
            }
        }
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RoundTripLoopback)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// A client with nothing between the caller and the socket: a blocking loopback connection that
// writes a request and reads frames until the reply's command comes.
class RawClient {
public:
    ~RawClient() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool connect(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd < 0) return false;
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    bool logIn(int userId) {
        test::Req_Login login;
        login.set_userid(userId);
        login.set_expiretime(0);
        login.set_certstr("raw-key");
        login.set_isnewuser(true);
        login.set_nickname("Raw");
        login.set_picurl("0");
        login.set_gameid(106);
        return exchange(nettest::frame(100, nettest::serialized(login), 1), 100);
    }
    // Writes the frame, then reads until a frame of command `reply`; false when the link fails.
    bool exchange(const std::string& request, uint32_t reply) {
        if (!writeAll(request)) return false;
        char head[MsgHead::kSize];
        for (;;) {
            if (!readAll(head, sizeof head)) return false;
            MsgHead h;
            h.decodeHead(head);
            if (h.totalLen < MsgHead::kSize) return false;
            m_body.resize(h.totalLen - MsgHead::kSize);
            if (!m_body.empty() && !readAll(&m_body[0], m_body.size())) return false;
            if (h.cmdId == reply) return true;
        }
    }

private:
    bool writeAll(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    bool readAll(char* out, size_t length) {
        size_t done = 0;
        while (done < length) {
            ssize_t n = ::recv(m_fd, out + done, length - done, 0);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    int m_fd = -1;
    std::string m_body;
};

void BM_RoundTripOverRawClient(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios, clientUs, rawUs;
    {
        LoggedInClient client(state, 78);
        RawClient raw;
        const std::string mailCount = nettest::frame(130, std::string(), 1);
        const bool ready = client.connection != nullptr && raw.connect(client.port) && raw.logIn(79);
        if (client.connection != nullptr && !ready) state.SkipWithError("the raw client did not log in");
        if (ready) {
            auto rawExchange = [&]() -> double {
                const auto start = Clock::now();
                if (!raw.exchange(mailCount, 130)) return -1;
                return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            };
            bool clientFirst = true;
            for (auto _ : state) {
                double a = 0;
                double b = 0;
                if (clientFirst) {
                    a = client.exchange();
                    b = rawExchange();
                } else {
                    b = rawExchange();
                    a = client.exchange();
                }
                clientFirst = !clientFirst;
                if (a < 0 || b <= 0) {
                    state.SkipWithError("an exchange failed");
                    break;
                }
                clientUs.push_back(a);
                rawUs.push_back(b);
                ratios.push_back(a / b);
            }
        }
    }
    if (ratios.empty()) return;
    state.counters["ratio"] = median(ratios);
    state.counters["client_us"] = median(clientUs);
    state.counters["raw_us"] = median(rawUs);
}
BENCHMARK(BM_RoundTripOverRawClient)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
