// A ledger for a table run in a test or a benchmark without its game server: it changes the records
// as the server's does and keeps each change (who, how many coins, what for) instead of pushing the
// record. setCoins makes a record's coins outright, as the server does when it makes a record.
#pragma once

#include <string>
#include <vector>

#include "tools/devserver/Ledger.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver_test {

class TestLedger : public devserver::Ledger {
public:
    struct Change {
        int userId;
        long long coins;
        std::string what;
    };
    static void setCoins(devserver::Profile& p, int coins) { p.purse = devserver::Purse(coins, p.purse.diamonds()); }

    std::vector<Change> changes;

protected:
    void changed(devserver::Profile& p, const devserver::BalanceChange& made, const std::string& what) override {
        changes.push_back({p.userId, made.coins, what});
    }
};

}  // namespace devserver_test
