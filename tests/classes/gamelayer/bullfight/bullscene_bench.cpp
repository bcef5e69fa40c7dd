// One frame step of the bullfight table scene mid-hand: six seats with their cards being dealt, a
// chat bubble over every seat, the result's chips in flight and the scene's running actions (ticker,
// lights, seat arrows), on the screen harness with the real game logic. Beside it the frame step of a
// bare scene on the same harness, registered alternately so that an interleaved run mixes them. Each
// measured frame advances the clock by 1/60 s; every 90 frames (outside the timing) the hand is dealt
// again and the bubbles and chips restart, so the measured frames stay mid-hand.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/classes/gamelayer/bullfight/BullTestKit.h"

namespace {

constexpr int kFramesPerHand = 90;

size_t runningActions(engine::Node* node) {
    if (!node) return 0;
    size_t n = node->numberOfRunningActions();
    for (engine::Node* child : node->getChildren()) n += runningActions(child);
    return n;
}
constexpr long long kFrameMicros = 16667;

class SceneBench : public bulltest::BullWidgetTest {
public:
    void TestBody() override {}
    void up(bool table) {
        SetUp();
        if (!table) return;
        m_table.info.sceneId = 1;
        showScene(SCENE_ID_BULLFIGHT);
        advance(1.0f);
        m_layer = screenAs<GameLayer>();
        for (int seat = 0; seat < 6; ++seat)
            enter(tablewidgettest::player(seat == 0 ? tablewidgettest::kOwnUserId : 20 + seat, seat, "", 50000));
        pump();
        tutorial::DN_Ans_OnEnterGame info;
        info.set_tablestatus(1);
        info.set_curspeak(0);
        game(1210, info);
        m_logic->onGameStart();
        pump();
    }
    void down() { TearDown(); }

    // A new deal to the six seats, a chat line over each and a banker's payout in flight.
    void midHand() {
        if (!m_layer) return;
        tutorial::DN_Ans_DealPocker deal;
        for (int seat = 0; seat < 6; ++seat) {
            tutorial::DN_Ans_SeatPocker* entry = deal.add_pockerarr();
            entry->set_userid(seat == 0 ? tablewidgettest::kOwnUserId : 20 + seat);
            for (int k = 1; k <= 5; ++k) entry->add_pockers((1 << 4) | k);
        }
        game(1216, deal);
        for (int seat = 0; seat < 6; ++seat) m_layer->StartShowChat(seat, "good luck to everybody");
        m_layer->sendChip(500, 3);
        m_layer->sendChip(-500, 4);
    }
    template <class M>
    void game(int cmd, const M& msg) {
        m_logic->onGameMessage(0, cmd, msg.SerializeAsString());
        pump();
    }

    GameLayer* m_layer = nullptr;
};

void frameSteps(benchmark::State& state, bool table) {
    SceneBench bench;
    bench.up(table);
    if (table && !bench.m_layer) {
        state.SkipWithError("the bullfight scene did not open (its layout is missing?)");
        bench.down();
        return;
    }
    int frame = 0;
    size_t actions = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerHand == 0) {
            state.PauseTiming();
            bench.midHand();
            engine::test::stepMicros(kFrameMicros * 10);  // the deal and the bubbles under way
            actions = std::max(actions, runningActions(bench.m_layer));
            state.ResumeTiming();
        }
        engine::test::stepMicros(kFrameMicros);
    }
    // The running actions on the table scene ten frames into a hand (0 for the bare scene).
    state.counters["actions"] = static_cast<double>(actions);
    bench.down();
}

void BM_FrameStepBareScene(benchmark::State& state) { frameSteps(state, false); }
void BM_FrameStepBullfightMidHand(benchmark::State& state) { frameSteps(state, true); }

BENCHMARK(BM_FrameStepBareScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepBullfightMidHand)->Unit(benchmark::kMicrosecond);

}  // namespace
