// Arithmetic on coin amounts. The server's amounts (coins, take-ins, bets, wins, pots, tickets) are
// 32-bit signed; a sum or difference of them is computed in 64 bits and clamped to the 32-bit range
// before it is shown or stored, so a broken or hostile server can make a number wrong but never make
// it wrap round. A payment never takes an amount below 0, and an amount the server sent below 0
// already stays as it was sent (a derived number never shows less than the server's own).
// Pure functions; any thread.
#pragma once

#include <cstdint>

namespace coins {

constexpr long long kMin = INT32_MIN;
constexpr long long kMax = INT32_MAX;

// The value clamped to the 32-bit signed range.
int clamp(long long value);
// a + b (+ c), clamped.
int add(long long a, long long b, long long c = 0);
// What is left of `have` after paying `cost` (and `more`): have - cost - more, clamped, but never
// below 0, and `have` itself when it is below 0 already. A negative cost adds.
int afterPaying(long long have, long long cost, long long more = 0);

}  // namespace coins
