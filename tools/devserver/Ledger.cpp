/*
 * Applies a wanted change to a purse by first cutting it down to what the balance can hold, so the
 * owner's changed() and the log text from describeChange speak of the amounts really moved.
 */
#include "tools/devserver/Ledger.h"

#include <algorithm>
#include <cstdint>

#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// What of `by` can be added to `now` without leaving 0..INT32_MAX.
long long held(int now, long long by) {
    // Adding in 64 bits lets the sum pass INT32_MAX without wrapping an int; 500 coins with by =
    // -800 clamp to 0, so the result is -500.
    const long long after = std::clamp<long long>(static_cast<long long>(now) + by, 0, INT32_MAX);
    return after - now;
}

// A zero amount adds nothing, so 1000 coins and -10 diamonds give "credited 1000 coins and charged
// 10 diamonds".
void part(std::string& out, long long amount, const char* unit) {
    if (amount == 0) return;
    if (!out.empty()) out += " and ";
    out += (amount > 0 ? "credited " : "charged ") + std::to_string(amount > 0 ? amount : -amount) + " " + unit;
}

}  // namespace

BalanceChange Ledger::change(Profile& player, BalanceChange want, const std::string& what) {
    Purse& purse = player.purse;
    BalanceChange made{held(purse.m_coins, want.coins), held(purse.m_diamonds, want.diamonds)};
    purse.m_coins += static_cast<int>(made.coins);
    purse.m_diamonds += static_cast<int>(made.diamonds);
    if (made.any()) changed(player, made, what);
    return made;
}

std::string describeChange(const Purse& now, const BalanceChange& made, const std::string& what) {
    std::string text;
    part(text, made.coins, "coins");
    part(text, made.diamonds, "diamonds");
    return text + " for " + what + ": " + std::to_string(now.coins()) + " coins, " +
           std::to_string(now.diamonds()) + " diamonds";
}

}  // namespace devserver
