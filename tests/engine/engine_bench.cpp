// One frame step of a busy table scene: 1,000 nodes on stage, 200 running actions, 100 timers.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"

namespace {

// Its timer callback only counts, so the benchmark's time goes to the engine's own dispatch and
// not to work in the callback.
struct Seat : engine::Node {
    long ticks = 0;
    void onTick(float) { ++ticks; }
};

void BM_FrameStep(benchmark::State& state) {
    using namespace engine;
    test::setLogEcho(false);
    test::reset();
    Scene* scene = Scene::create();
    // The scene itself is the first node. Nine layers of 1 + 99 nodes bring the count to 901; the
    // tenth layer makes 902, and its inner loop stops after 98 seats, at 1,000.
    int nodes = 1, actions = 0, timers = 0;
    for (int l = 0; l < 10; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        ++nodes;
        for (int i = 0; i < 99 && nodes < 1000; ++i) {
            auto* seat = makeAutoreleased<Seat>();
            seat->setPosition(static_cast<float>(i * 9), static_cast<float>(l * 50));
            seat->setContentSize(Size(40, 40));
            layer->addChild(seat, i % 3, i);
            ++nodes;
            // i = 0, 5, ..., 95 gives 20 seats a layer, so ten layers reach 200. The two moves
            // cancel out, so seats do not drift however many iterations run.
            if (actions < 200 && i % 5 == 0) {
                seat->runAction(act::forever(act::sequence({act::moveBy(0.5f, Point(10, 0)), act::rotateBy(0.25f, 90),
                                                            act::moveBy(0.5f, Point(-10, 0))})));
                ++actions;
            }
            if (timers < 100 && i % 10 == 1) {
                seat->schedule(ENGINE_TIMER(Seat::onTick), i % 2 ? 0.01f : 0.5f);
                ++timers;
            }
        }
    }
    Director::instance()->runWithScene(scene);
    test::step(0);
    test::step(1.0f / 60);  // everything started
    state.counters["nodes"] = nodes;
    // Asked of the managers, not taken from the tallies above, so the report shows what is really
    // registered once the scene runs.
    state.counters["actions"] = static_cast<double>(Director::instance()->actionManager().totalRunning());
    state.counters["timers"] = static_cast<double>(Director::instance()->scheduler().timers().size());
    for (auto _ : state) Director::instance()->step(1.0f / 60);
    test::reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
