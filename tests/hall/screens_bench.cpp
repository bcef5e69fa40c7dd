// How long a screen takes to open: every scene and every hall and table dialog, built from its
// layout in the frame that shows it, beside a reference measured in the same run (a plain tree of
// 1,000 nodes built and put on stage) so that the figures read alike on a busy machine.
//
// A scene opening is its factory (the layout read and the screen's own set-up), the scene change
// and the first frame with the new scene on stage; the scene's pictures are loaded once before, as
// the scene registry does before it builds. A dialog opening is its layout read through the
// catalogue's classes (or the hall's dialog table), the dialog added over the screen that opens it
// and one frame. Between two timed openings (outside the timing) the screen is taken down again.
// The screens run in the screen harness with the packaged resources. Each opening reports its
// ratio to the reference as the counter "x_ref" (the opening's mean over the reference's median,
// measured right after it), and its first opening by a player's tap as "first_ms" with the frames
// the player waited from the tap to the first frame of the new screen as "first_frames", beside a
// second opening by a tap ("tap_warm_ms", "tap_warm_frames"). FirstInFreshProcess/<table> reports a
// table's first opening in a process of its own (median of five) beside its warm ones.
#include <benchmark/benchmark.h>

#include <json/value.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Core/SceneControl.h"
#include "Core/util/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "tests/support/ScreenHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Harness : public screentest::ScreenHarness {
public:
    void TestBody() override {}
    void up() { SetUp(); }
    void down() { TearDown(); }
    using ScreenHarness::runScreen;
    using ScreenHarness::screen;
    using ScreenHarness::showScene;
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The reference: 1,000 plain nodes (ten groups of a hundred) built under `screen` and put on stage
// for a frame; returns the seconds it took.
double buildReference(engine::Node* screen) {
    const auto start = std::chrono::steady_clock::now();
    engine::Node* tree = engine::Node::create();
    for (int group = 0; group < 10; ++group) {
        engine::Node* parent = engine::Node::create();
        tree->addChild(parent);
        for (int i = 1; i < 100; ++i) parent->addChild(engine::Node::create(), i, i);
    }
    screen->addChild(tree);
    engine::test::step(kFrame);
    const double took = seconds(std::chrono::steady_clock::now() - start);
    tree->removeFromParent();
    engine::test::step(kFrame);
    return took;
}

// The reference's median over a few builds, measured now (beside the opening it is compared with).
double referenceNow(engine::Node* screen) {
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) times.push_back(buildReference(screen));
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

// Runs `open` timed once an iteration and `undo` after it untimed (each iteration's time is set by
// hand), then reports the mean opening's ratio to the reference measured on `screen` as "x_ref".
void measure(benchmark::State& state, const std::function<engine::Node*()>& screen,
             const std::function<void()>& prepare, const std::function<bool()>& open,
             const std::function<void()>& undo, double first = -1) {
    double total = 0;
    int64_t count = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = open();
        const double took = seconds(std::chrono::steady_clock::now() - start);
        undo();
        if (!opened) {
            state.SkipWithError("the screen did not open from its layout");
            return;
        }
        state.SetIterationTime(took);
        if (first < 0) first = took;
        total += took;
        ++count;
    }
    if (count == 0) return;
    prepare();
    state.counters["x_ref"] = total / static_cast<double>(count) / referenceNow(screen());
    // The first opening of the run: in the first run of a process, the first time its layout files
    // are read (for a scene, the longest frame of the change that loads its pictures and builds it).
    state.counters["first_ms"] = first * 1000;
}

void BM_Reference1000Nodes(benchmark::State& state) {
    Harness h;
    h.up();
    engine::Node* screen = h.runScreen();
    for (auto _ : state) state.SetIterationTime(buildReference(screen));
    h.down();
}

// A player's opening of scene `id` from scene `from` (or, with -1, a bare screen): two seconds of
// that screen (the time a player looks at the hall before choosing; what the game does while the
// hall is idle happens then), then the tap, which asks for the scene change: the change loads the pictures and a frame
// builds the scene. Returns the longest of the frames from the tap (the change's call counted in
// the first) until the new screen has shown for a few frames, in seconds, and sets *waited to the
// frames from the tap to the first frame of the new screen (0: it never showed).
double openByTap(Harness& h, int from, int id, int* waited) {
    if (from < 0)
        h.runScreen();
    else
        h.showScene(from);
    for (int frame = 0; frame < 120; ++frame) engine::test::step(kFrame);
    const engine::Scene* before = engine::Director::instance()->runningScene();
    double longest = 0;
    *waited = 0;
    for (int frame = 0, shownFor = 0; frame < 120 && shownFor < 5; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (frame == 0) {
            SceneChange change;
            change.type = before ? SCENE_REPLACE : SCENE_RUN;
            change.sceneId = id;
            SceneControl::instance()->changeScene(change, false);
        }
        engine::test::step(kFrame);
        longest = std::max(longest, seconds(std::chrono::steady_clock::now() - start));
        if (shownFor > 0 || (engine::Director::instance()->runningScene() != before && h.screen() != nullptr)) {
            if (shownFor == 0) *waited = frame + 1;
            ++shownFor;
        }
    }
    return longest;
}

void BM_OpenScene(benchmark::State& state, int id) {
    Harness h;
    h.up();
    // The first opening by a player's tap, and a second one the same way ("tap_warm_ms") after the
    // player has gone to another screen (the registry does not change to the scene it is on).
    int waited = 0;
    int waitedWarm = 0;
    int waitedOther = 0;
    // A player opens a table, the rankings, the profile or the shop from the hall, and the hall from
    // the start scene.
    const int from = id == SCENE_ID_START ? -1 : id == SCENE_ID_HALL ? SCENE_ID_START : SCENE_ID_HALL;
    const double first = openByTap(h, from, id, &waited);
    openByTap(h, from, id == SCENE_ID_HALL ? SCENE_ID_RANK : SCENE_ID_HALL, &waitedOther);
    const double warmTap = openByTap(h, from, id, &waitedWarm);
    const bool shown = h.screen() != nullptr && waited > 0;
    measure(
        state, [&] { return h.screen(); }, [&] { h.runScreen(); },
        [&] {
            engine::Scene* scene = SceneControl::instance()->getScene(id);
            if (!scene) return false;
            engine::Director::instance()->replaceScene(scene);
            engine::test::step(kFrame);
            return shown;
        },
        [] {}, first);
    state.counters["first_frames"] = waited;
    state.counters["tap_warm_ms"] = warmTap * 1000;
    state.counters["tap_warm_frames"] = waitedWarm;
    h.down();
}

// The first opening of a scene in a process of its own: this program runs again for that scene's
// benchmark alone, `runs` times, and the medians of what each run reports are the counters:
// "first_ms" and "first_frames" (as above), beside "tap_warm_ms", the same runs' second opening by
// a tap, and "warm_ms", their mean warm opening.
void BM_FirstInFreshProcess(benchmark::State& state, const std::string& scene) {
    constexpr int kRuns = 5;
    std::vector<double> firstMs, frames, warmMs, tapWarmMs;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const std::string command = "'" + self + "' --benchmark_filter='^Scene/" + scene +
                                        "/' --benchmark_format=json 2>/dev/null";
            FILE* pipe = ::popen(command.c_str(), "r");
            if (!pipe) break;
            std::string out;
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            ::pclose(pipe);
            // The report alone: lines the program printed itself may come before or after it.
            const size_t from = out.find("{\n  \"context\"");
            const size_t to = out.rfind("\n}");
            if (from != std::string::npos && to != std::string::npos && to > from) out = out.substr(from, to + 2 - from);
            Json::Value root;
            if (!jsonutil::parseObject(out, root) || !root["benchmarks"].isArray() || root["benchmarks"].empty()) {
                state.SkipWithError("a fresh run reported nothing");
                return;
            }
            const Json::Value& b = root["benchmarks"][0];
            firstMs.push_back(b["first_ms"].asDouble());
            frames.push_back(b["first_frames"].asDouble());
            warmMs.push_back(b["real_time"].asDouble());
            tapWarmMs.push_back(b["tap_warm_ms"].asDouble());
        }
        state.SetIterationTime(1e-3);
    }
    if (firstMs.empty()) return;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["first_ms"] = median(firstMs);
    state.counters["first_frames"] = median(frames);
    state.counters["warm_ms"] = median(warmMs);
    state.counters["tap_warm_ms"] = median(tapWarmMs);
}

// A dialog that `open` builds and adds over the screen of `sceneId` (null: it did not open).
void openDialog(benchmark::State& state, int sceneId, const std::function<engine::Node*(engine::Node*)>& open) {
    Harness h;
    h.up();
    h.showScene(sceneId);
    engine::Node* dialog = nullptr;
    measure(
        state, [&] { return h.screen(); }, [] {},
        [&] {
            dialog = open(h.screen());
            engine::test::step(kFrame);
            return dialog != nullptr;
        },
        [&] {
            if (dialog) dialog->removeFromParent();
            dialog = nullptr;
            engine::test::step(kFrame);
        });
    h.down();
}

// A hall dialog through the dialog table, over the hall's main screen.
void BM_OpenHallDialog(benchmark::State& state, int tag) {
    openDialog(state, SCENE_ID_HALL,
               [tag](engine::Node* screen) { return HallDialogs::open(screen, tag, 100, HallDialogRequest{}); });
}

// A dialog read from its layout with the catalogue's classes, over the screen of `sceneId`.
void BM_OpenLayoutDialog(benchmark::State& state, int sceneId, const std::string& file) {
    openDialog(state, sceneId, [file](engine::Node* screen) {
        engine::Node* dialog = kit::readLayout(file);
        if (dialog) kit::placeDialog(screen, dialog, 100, 4321);
        return dialog;
    });
}

struct Registrar {
    Registrar() {
        auto timed = [](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.1);
        };
        // The reference first, then each opening with the reference again beside it, so that an
        // interleaved run mixes them.
        auto reference = [&] { timed(benchmark::RegisterBenchmark("Reference/1000Nodes", BM_Reference1000Nodes)); };
        reference();
        const std::pair<const char*, int> scenes[] = {
            {"start", SCENE_ID_START},   {"hall", SCENE_ID_HALL},           {"rank", SCENE_ID_RANK},
            {"selfInfo", SCENE_ID_SELF_INFO}, {"shop", SCENE_ID_SHOP},      {"bullfight", SCENE_ID_BULLFIGHT},
            {"hundred", SCENE_ID_HUNDRED}, {"athletics", SCENE_ID_ATHLETICS},
        };
        for (const auto& scene : scenes)
            timed(benchmark::RegisterBenchmark((std::string("Scene/") + scene.first).c_str(), BM_OpenScene,
                                               scene.second));
        for (const char* table : {"bullfight", "hundred", "athletics"})
            benchmark::RegisterBenchmark((std::string("FirstInFreshProcess/") + table).c_str(), BM_FirstInFreshProcess,
                                         std::string(table))
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        const std::pair<const char*, int> hallDialogs[] = {
            {"vip", HallDialogs::kTagVip},           {"activity", HallDialogs::kTagActivity},
            {"mail", HallDialogs::kTagMail},         {"rank", HallDialogs::kTagRank},
            {"shop", HallDialogs::kTagShop},         {"option", HallDialogs::kTagOption},
            {"selfInfo", HallDialogs::kTagSelfInfo}, {"firstRecharge", HallDialogs::kTagFirstRecharge},
            {"prompt", HallDialogs::kTagPrompt},     {"newerGive", HallDialogs::kTagNewerGive},
        };
        for (const auto& dialog : hallDialogs)
            timed(benchmark::RegisterBenchmark((std::string("HallDialog/") + dialog.first).c_str(),
                                               BM_OpenHallDialog, dialog.second));
        // The dialogs the hall and the tables open from their layouts directly.
        const std::pair<int, const char*> layoutDialogs[] = {
            {SCENE_ID_HALL, "Hall/ccb/CommonDialog.ccbi"},  {SCENE_ID_HALL, "Hall/ccb/PayDlg.ccbi"},
            {SCENE_ID_HALL, "Hall/ccb/QuickExchange.ccbi"}, {SCENE_ID_HALL, "Hall/ccb/CommPromptDialog.ccbi"},
            {SCENE_ID_HALL, "Hall/ccb/MysteryGift.ccbi"},   {SCENE_ID_HALL, "Hall/ccb/NewPlayerGift.ccbi"},
            {SCENE_ID_HALL, "Hall/ccb/ModiNikeName.ccbi"},  {SCENE_ID_HALL, "Hall/ccb/ChangeHead.ccbi"},
            {SCENE_ID_HALL, "Hall/ccb/NewSevenDays.ccbi"},
            {SCENE_ID_BULLFIGHT, "ccb/Help.ccbi"},          {SCENE_ID_BULLFIGHT, "ccb/UserDetail.ccbi"},
            {SCENE_ID_BULLFIGHT, "ccb/XiaLaMenuLayer.ccbi"}, {SCENE_ID_BULLFIGHT, "ccb/ChatCombine.ccbi"},
            {SCENE_ID_BULLFIGHT, "Hall/ccb/Tiger.ccbi"},    {SCENE_ID_BULLFIGHT, "Hall/ccb/TigerDetail.ccbi"},
            {SCENE_ID_BULLFIGHT, "Hall/ccb/Option.ccbi"},
            {SCENE_ID_HUNDRED, "ccb/HD_UpBank.ccbi"},       {SCENE_ID_HUNDRED, "ccb/HD_Trend.ccbi"},
            {SCENE_ID_ATHLETICS, "ccb/JJ_TakeCoinLayer.ccbi"},
        };
        for (const auto& dialog : layoutDialogs) {
            std::string name = dialog.second;
            name = name.substr(name.rfind('/') + 1);
            name = name.substr(0, name.find('.'));
            const char* table = dialog.first == SCENE_ID_HALL ? "HallDialog/" : "TableDialog/";
            timed(benchmark::RegisterBenchmark((table + name).c_str(), BM_OpenLayoutDialog, dialog.first,
                                               std::string(dialog.second)));
        }
        reference();
    }
} registrar;

}  // namespace
