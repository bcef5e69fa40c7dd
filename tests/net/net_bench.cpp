// The receive pipeline for a typical reply, a table player arriving (command 210): bytes in, frame
// cut, parsed into its prototype, copied for the engine thread, queued, delivered to its handler,
// which caches the player and hands a player record to the table receiver. Beside it, in the same
// run, a bare parse of the same body bytes into a message. Both count frames per second; the
// pipeline's goal is to stay within 4x of the bare parse.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "tests/net/NetTestUtil.h"
#include "Table.pb.h"
#include "engine/base/Log.h"
#include "Core/net/GameServer.h"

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

void BM_ReceivePipeline(benchmark::State& state) {
    engine::test::setLogEcho(false);
    static const std::string frame = nettest::frame(210, body());
    IGameServerEvent game;
    CountingTable table;
    GameServer server(7, 1001, "10.0.0.1", 4000, false, &game,
                      [] { return std::unique_ptr<ISocket>(new RepeatSocket(&frame)); });
    while (!server.client()->isConnected() || server.client()->IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.registGameTableEvent(&table);
    for (auto _ : state) {
        server.parseBufferMessage();  // network thread: receive, cut, parse, copy, queue
        server.onServerUpdate();      // engine thread: take, dispatch, handle
    }
    if (table.players != static_cast<int64_t>(state.iterations())) state.SkipWithError("frames were lost");
    benchmark::DoNotOptimize(table.coins);
    state.SetItemsProcessed(state.iterations());
    engine::test::clearLog();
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

}  // namespace
