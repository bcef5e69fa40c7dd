// The server connection's costs.
//
// The receive pipeline for a typical reply, a table player arriving (command 210): bytes in, frame
// cut, parsed into its prototype, copied for the engine thread, queued, delivered to its handler,
// which caches the player and hands a player record to the table receiver. Beside it, in the same
// run, a bare parse of the same body bytes into a message. Both count frames per second; the
// pipeline's goal is to stay within 3x of the bare parse. `./hall bench` runs the repetitions of
// the two interleaved, so that the machine's drift touches both alike; PipelineOverParse pairs
// them at a finer grain, block by block, and reports the median ratio of the pairs.
//
// The round trip: a logged-in connection (socket client, network loop, per-frame delivery) against
// the dev server's game server over loopback; one iteration is a request (the mail count) until its
// reply reaches the receiver, with the engine thread's side delivering as often as it can. The
// median and the 99th percentile of one run are reported as counters, in microseconds.
#include <benchmark/benchmark.h>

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
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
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

void BM_RoundTripLoopback(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::test::setLogEcho(false);
    devserver::Scenario scenario;
    devserver::GameServer server(scenario);
    const int port = server.start(0);
    if (port <= 0) {
        state.SkipWithError("the dev server did not start");
        return;
    }
    CountingHall hall;
    std::vector<double> micros;
    {
        GameServerManager manager;
        manager.addGameServer(1, 106, "127.0.0.1", port, true, &hall);
        manager.onStart();
        // Log in once the connect has succeeded, then wait for the reply.
        const auto limit = Clock::now() + std::chrono::seconds(10);
        bool sent = false;
        while (hall.logins.load() == 0 && Clock::now() < limit) {
            GameServer* c = manager.getGameServer(1, 106);
            if (!sent && c && c->client()->isConnected()) {
                PlatUserInfo user;
                user.userId = 77;
                user.key = "bench-key";
                user.accountName = "Bench";
                user.version = "1";
                c->accountLogin(0, user, "pf");
                sent = true;
            }
            manager.onGameServerUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Drain what the log-in brought (the player's records) before timing.
        for (int i = 0; i < 100; ++i) manager.onGameServerUpdate();
        if (hall.logins.load() == 0) {
            state.SkipWithError("the log-in did not complete");
        } else {
            GameServer* c = manager.getGameServer(1, 106);
            for (auto _ : state) {
                const int before = hall.mailCounts.load();
                const auto start = Clock::now();
                c->reqMailCount();
                const auto giveUp = start + std::chrono::seconds(5);
                while (hall.mailCounts.load() == before && Clock::now() < giveUp) {
                    manager.onGameServerUpdate();
                    std::this_thread::yield();
                }
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (hall.mailCounts.load() == before) {
                    state.SkipWithError("a reply did not arrive within 5 s");
                    break;
                }
                state.SetIterationTime(seconds);
                micros.push_back(seconds * 1e6);
            }
        }
        manager.setVisible(false);
    }
    server.stop();
    engine::test::clearLog();
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RoundTripLoopback)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
