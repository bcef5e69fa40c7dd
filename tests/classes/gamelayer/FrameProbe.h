// A probe of what a table scene costs per frame under a flood of server amounts: steps the engine one
// frame at a time (of a given length, 0 for the frames in which the game logic hands messages over)
// and keeps the longest step, in the CPU time of the stepping thread (so that a loaded machine that
// takes the core away between two instructions does not count as the scene's cost), and the most
// nodes the running scene held after a step.
// deliver() hands a game message to the game logic and steps the frames that pass it to the scene.
// Engine thread only (the test's thread).
#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>

#include "Classes/CGameLogic.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"

namespace gamelayertest {

// One frame at 60 frames a second.
constexpr long long kFrameMicros = 16667;
// What one frame step may take: a frame's length, or ten where the build runs the same code many
// times slower (sanitizers, no optimisation); the floods this guards against took seconds a frame.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
constexpr long long kFrameBudgetMicros = 10 * kFrameMicros;
#else
constexpr long long kFrameBudgetMicros = kFrameMicros;
#endif

inline size_t nodesUnder(const engine::Node* node) {
    if (!node) return 0;
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesUnder(child);
    return n;
}

struct FrameProbe {
    long long worstMicros = 0;
    size_t mostNodes = 0;

    static long long threadMicros() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    void step(long long frameMicros) {
        const long long t0 = threadMicros();
        engine::test::stepMicros(frameMicros);
        worstMicros = std::max(worstMicros, threadMicros() - t0);
        mostNodes = std::max(mostNodes, nodesUnder(engine::Director::instance()->runningScene()));
    }
    void frames(int n, long long frameMicros = kFrameMicros) {
        for (int i = 0; i < n; ++i) step(frameMicros);
    }
    // The game logic hands one queued message a frame to the scene: 16 frames of no length pass it.
    void deliver(CGameLogic* logic, int cmd, const std::string& body) {
        logic->onGameMessage(0, cmd, body);
        frames(16, 0);
    }
};

}  // namespace gamelayertest
