// The own hand's evaluation, which runs on every selection change: every hand of the pack and random
// hands, each beside a bare baseline (a look-up in a table of the same types indexed by the five
// points), registered alternately so that a run with --benchmark_enable_random_interleaving mixes
// them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Classes/GameLayer/bullfight/BullRules.h"

namespace {

std::vector<int> allHands() {
    std::vector<int> pack;
    for (int suit : {1, 2, 4, 8})
        for (int p = 1; p <= 13; ++p) pack.push_back((suit << 4) | p);
    std::vector<int> hands;
    hands.reserve(2598960 * 5);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        for (int i : {a, b, c, d, e}) hands.push_back(pack[i]);
    return hands;
}

std::vector<int> randomHands(size_t count) {
    std::mt19937 rng(12345);
    std::vector<int> pack;
    for (int suit : {1, 2, 4, 8})
        for (int p = 1; p <= 13; ++p) pack.push_back((suit << 4) | p);
    std::vector<int> hands;
    hands.reserve(count * 5);
    for (size_t n = 0; n < count; ++n) {
        for (int i = 0; i < 5; ++i) std::swap(pack[i], pack[i + rng() % (52 - i)]);
        hands.insert(hands.end(), pack.begin(), pack.begin() + 5);
    }
    return hands;
}

// The baseline: the type read from a table of 13^5 entries, one per sequence of points.
const std::vector<unsigned char>& typeTable() {
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> t(13 * 13 * 13 * 13 * 13);
        int v[5];
        for (size_t i = 0; i < t.size(); ++i) {
            size_t k = i;
            for (int j = 4; j >= 0; --j, k /= 13) v[j] = int(k % 13) + 1;
            t[i] = static_cast<unsigned char>(bullrules::handType(v));
        }
        return t;
    }();
    return table;
}
inline int lookUp(const std::vector<unsigned char>& table, const int* v) {
    size_t i = 0;
    for (int j = 0; j < 5; ++j) i = i * 13 + size_t((v[j] & 15) - 1);
    return table[i];
}

const std::vector<int>& every() {
    static const std::vector<int> hands = allHands();
    return hands;
}
const std::vector<int>& randomSet() {
    static const std::vector<int> hands = randomHands(1 << 16);
    return hands;
}

void run(benchmark::State& state, const std::vector<int>& hands, bool baseline) {
    const auto& table = typeTable();
    const size_t count = hands.size() / 5;
    size_t n = 0;
    for (auto _ : state) {
        const int* v = hands.data() + 5 * n;
        benchmark::DoNotOptimize(baseline ? lookUp(table, v) : bullrules::handType(v));
        if (++n == count) n = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_HandType_EveryHand(benchmark::State& s) { run(s, every(), false); }
void BM_TableLookUp_EveryHand(benchmark::State& s) { run(s, every(), true); }
void BM_HandType_RandomHands(benchmark::State& s) { run(s, randomSet(), false); }
void BM_TableLookUp_RandomHands(benchmark::State& s) { run(s, randomSet(), true); }

BENCHMARK(BM_HandType_EveryHand);
BENCHMARK(BM_TableLookUp_EveryHand);
BENCHMARK(BM_HandType_RandomHands);
BENCHMARK(BM_TableLookUp_RandomHands);

}  // namespace
