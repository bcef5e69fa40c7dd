// The hundred-player table scene's frame step: one 16.7 ms frame of the whole engine (scheduler,
// actions, the game logic's update, the scene's action-queue drain) while a result plays (five hands
// opening, the area texts, the board, the coin shower of a win, the think clock), beside the same
// frame at the idle table between rounds. The scene runs in the screen harness, fed through the
// real game logic; each result lasts 8 s of virtual time, after which a new round and result are fed
// outside the timing. The two are registered alternately so that a run with
// --benchmark_enable_random_interleaving mixes them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/classes/gamelayer/hundred/HundredTestKit.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

size_t nodesUnder(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesUnder(child);
    return n;
}

constexpr long long kFrameMicros = 16667;
constexpr int kResultFrames = 8 * 60;

// The scene test's fixture, driven by hand.
class Table : public tablewidgettest::TableWidgetTest {
public:
    void start() {
        SetUp();
        m_table.info.sceneId = 3;
        manager->table.sceneId = 3;
        showScene(SCENE_ID_HUNDRED);
        m_hd = screenAs<HD_GameLayer>();
    }
    // False, with the reason given to the benchmark, when the scene did not open from its layout.
    bool opened(benchmark::State& state) {
        if (m_hd) return true;
        state.SkipWithError("the hundred-player scene did not open (its layout is missing?)");
        stop();
        return false;
    }
    void stop() { TearDown(); }
    void TestBody() override {}

    void send(int cmd, const google::protobuf::MessageLite& msg) {
        m_logic->onGameMessage(0, cmd, msg.SerializeAsString());
        pump();
    }
    // A round with the local player's bets on two areas, dealt, and its result queued: the next
    // frame starts playing it (a win, so the coin shower falls too).
    void queueResult() {
        send(1221, hundredtest::roundStart(tablewidgettest::kOwnUserId, hundredtest::kBanker, 100000));
        m_logic->onGameMessage(0, 1222, std::string());
        pump();
        for (int area : {1, 2}) {
            m_hd->sendBet(area, 5000);
            tutorial::Ans_HBFPlayerBet answer;
            answer.set_type(area);
            answer.set_bet(5000);
            send(1223, answer);
        }
        send(1225, hundredtest::fiveHands());
        engine::test::advance(3.0f);  // the deal's flights are over
        send(1226, hundredtest::result(tablewidgettest::kOwnUserId, {10000, -5000, 0, 0}, 105000, -5000));
    }
    HD_GameLayer* m_hd = nullptr;
};

void BM_FrameDuringResult(benchmark::State& state) {
    Table table;
    table.start();
    if (!table.opened(state)) return;
    int frames = kResultFrames;
    double results = 0, peak = 0;
    for (auto _ : state) {
        if (frames == kResultFrames) {
            state.PauseTiming();
            engine::test::advance(2.0f);  // the previous think clock runs out
            table.queueResult();
            frames = 0;
            state.ResumeTiming();
        }
        engine::test::stepMicros(kFrameMicros);
        if (++frames == 5 * 60 + 30) {  // the coin shower falls: count what the frame steps through
            state.PauseTiming();
            results += table.m_hd->isPlayingResult() ? 1 : 0;
            peak = std::max(peak, static_cast<double>(nodesUnder(table.m_hd)));
            state.ResumeTiming();
        }
    }
    // What the timed frames went through: results started, and the most nodes the scene held.
    state.counters["results"] = results;
    state.counters["peak_nodes"] = peak;
    table.stop();
}

void BM_FrameAtTheIdleTable(benchmark::State& state) {
    Table table;
    table.start();
    if (!table.opened(state)) return;
    for (auto _ : state) engine::test::stepMicros(kFrameMicros);
    table.stop();
}

BENCHMARK(BM_FrameDuringResult)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAtTheIdleTable)->Unit(benchmark::kMicrosecond);

}  // namespace
