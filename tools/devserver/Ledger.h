// A player's balances on the dev server and the one way they change.
//
// A Purse holds a player's coins and diamonds. Anyone may read it; only a Ledger changes it, so every
// change of a balance (a claim, a payment, a fee, a settlement, a bet, a throw, a spin) passes
// Ledger::change. A purse is set outright only when a player's record is made.
//
// Ledger::change holds each balance within 0 and the 32-bit maximum, then hands what it changed to
// the ledger's owner (changed()): the game server logs the change with the new balances and pushes
// the player's record to the player's connection, so the client's copy stays true; a test's ledger
// records it. A change that moves nothing is not handed on.
//
// Used on the game server's thread only (as the records it changes).
#pragma once

#include <string>

namespace devserver {

struct Profile;

class Purse {
public:
    Purse() = default;
    Purse(int coins, int diamonds) : m_coins(coins), m_diamonds(diamonds) {}
    int coins() const { return m_coins; }
    int diamonds() const { return m_diamonds; }

private:
    friend class Ledger;
    int m_coins = 0;
    int m_diamonds = 0;
};

// Signed amounts by which balances change.
struct BalanceChange {
    long long coins = 0;
    long long diamonds = 0;
    bool any() const { return coins != 0 || diamonds != 0; }
};

class Ledger {
public:
    virtual ~Ledger() = default;

    // Changes the player's purse by `want`, each balance held within 0 and the 32-bit maximum, and
    // hands what was changed to changed() with `what` (what the change is for, as the log names it:
    // "the seven-day gift of day 2"). Returns the change made.
    BalanceChange change(Profile& player, BalanceChange want, const std::string& what);
    // The same for coins only; the coins changed.
    int changeCoins(Profile& player, long long coins, const std::string& what) {
        return static_cast<int>(change(player, {coins, 0}, what).coins);
    }

protected:
    // After a change that moved something: `made` is what was changed, the purse holds the result.
    virtual void changed(Profile& player, const BalanceChange& made, const std::string& what) = 0;
};

// How the game server's log writes a change: "credited 1000 coins for <what>: 21000 coins,
// 10 diamonds" (credited or charged by the sign, each balance that moved).
std::string describeChange(const Purse& now, const BalanceChange& made, const std::string& what);

}  // namespace devserver
