/*
 * Computes coin amounts in 64 bits and then clamps them: 2147483647 + 1 stays 2147483647, and
 * paying 80 from 50 leaves 0.
 */
#include "Core/util/CoinMath.h"

#include <algorithm>

namespace coins {

int clamp(long long value) { return static_cast<int>(std::clamp(value, kMin, kMax)); }

int add(long long a, long long b, long long c) { return clamp(a + b + c); }

int afterPaying(long long have, long long cost, long long more) {
    if (have < 0) return clamp(have);
    return clamp(std::max(0LL, have - cost - more));
}

}  // namespace coins
