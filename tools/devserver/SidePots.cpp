#include "tools/devserver/SidePots.h"

#include <algorithm>

namespace devserver::pots {

PotPlan buildPots(const std::vector<Stake>& stakes) {
    const size_t n = stakes.size();
    PotPlan plan;
    plan.refund.assign(n, 0);
    std::vector<int> put(n);
    for (size_t i = 0; i < n; ++i) put[i] = std::max(stakes[i].put, 0);

    // The highest bet, when one player alone made it and is still in, is matched by nobody above the
    // second highest: that part goes back.
    size_t top = 0;
    for (size_t i = 1; i < n; ++i)
        if (put[i] > put[top]) top = i;
    if (n > 0 && !stakes[top].folded) {
        int second = 0;
        for (size_t i = 0; i < n; ++i)
            if (i != top) second = std::max(second, put[i]);
        if (put[top] > second) {
            plan.refund[top] = put[top] - second;
            put[top] = second;
        }
    }

    std::vector<int> levels;
    for (size_t i = 0; i < n; ++i)
        if (!stakes[i].folded && put[i] > 0) levels.push_back(put[i]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    int below = 0;
    for (int level : levels) {
        Pot pot;
        for (size_t i = 0; i < n; ++i) {
            pot.coins += std::min(put[i], level) - std::min(put[i], below);
            if (!stakes[i].folded && put[i] >= level) pot.players.push_back(static_cast<int>(i));
        }
        plan.pots.push_back(pot);
        below = level;
    }
    // Coins of players who gave up above every level still in play go to the last pot, the fees to
    // the main pot.
    int dead = 0, fees = 0;
    for (size_t i = 0; i < n; ++i) {
        dead += put[i] - std::min(put[i], below);
        fees += std::max(stakes[i].fee, 0);
    }
    if ((dead > 0 || fees > 0) && plan.pots.empty()) {
        // Nobody still in bet anything: whoever is still in shares it.
        Pot pot;
        for (size_t i = 0; i < n; ++i)
            if (!stakes[i].folded) pot.players.push_back(static_cast<int>(i));
        plan.pots.push_back(pot);
    }
    if (dead > 0) plan.pots.back().coins += dead;
    if (fees > 0) plan.pots.front().coins += fees;
    return plan;
}

std::vector<int> payPots(PotPlan& plan, const std::vector<Stake>& stakes, const std::vector<int>& seatOrder) {
    const int n = static_cast<int>(stakes.size());
    std::vector<int> got(plan.refund);
    got.resize(stakes.size(), 0);
    // Position of each stake in the odd-coin order.
    std::vector<int> position(stakes.size(), -1);
    int next = 0;
    for (int i : seatOrder)
        if (i >= 0 && i < n && position[static_cast<size_t>(i)] < 0)
            position[static_cast<size_t>(i)] = next++;
    for (int i = 0; i < n; ++i)
        if (position[static_cast<size_t>(i)] < 0) position[static_cast<size_t>(i)] = next++;

    for (Pot& pot : plan.pots) {
        pot.winners.clear();
        if (pot.players.empty()) continue;
        int best = stakes[static_cast<size_t>(pot.players.front())].rank;
        for (int i : pot.players) best = std::max(best, stakes[static_cast<size_t>(i)].rank);
        for (int i : pot.players)
            if (stakes[static_cast<size_t>(i)].rank == best) pot.winners.push_back(i);
        const int count = static_cast<int>(pot.winners.size());
        const int share = pot.coins / count;
        int odd = pot.coins % count;
        std::vector<int> byPosition(pot.winners);
        std::sort(byPosition.begin(), byPosition.end(), [&](int a, int b) {
            return position[static_cast<size_t>(a)] < position[static_cast<size_t>(b)];
        });
        for (int i : byPosition) {
            got[static_cast<size_t>(i)] += share + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
        }
    }
    return got;
}

}  // namespace devserver::pots
