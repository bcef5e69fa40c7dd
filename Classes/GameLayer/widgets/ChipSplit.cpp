/*
 * Works front to back on plain lists: split appends chips in the order of the values, and makeRoom
 * drops from the front, so newer chips belong at the back of a pile.
 */
#include "Classes/GameLayer/widgets/ChipSplit.h"

#include <algorithm>

namespace chipsplit {

// With values 100, 50 and 10, an amount of 275 gives 100, 100, 50, 10, 10 and leaves 5 undrawn;
// with a cap of 3 it stops at 100, 100, 50.
std::vector<int> split(long long amount, const int* values, size_t count, size_t cap) {
    std::vector<int> out;
    for (size_t k = 0; k < count && amount > 0 && out.size() < cap; ++k) {
        const long long value = values[k];
        // Skips a zero value before it can become a divisor.
        if (value <= 0) continue;
        const long long fits = amount / value;
        const size_t take = static_cast<size_t>(std::min<long long>(fits, static_cast<long long>(cap - out.size())));
        out.insert(out.end(), take, values[k]);
        amount -= fits * value;
    }
    return out;
}

void makeRoom(std::vector<engine::Sprite*>& pile, size_t adding) {
    // The test keeps the unsigned subtraction from wrapping. A pile of 110 with 30 to add keeps 90
    // and drops 20.
    const size_t keep = adding >= kMaxChipsPerPile ? 0 : kMaxChipsPerPile - adding;
    if (pile.size() <= keep) return;
    const size_t drop = pile.size() - keep;
    for (size_t i = 0; i < drop; ++i)
        if (pile[i]) pile[i]->removeFromParent(true);
    pile.erase(pile.begin(), pile.begin() + static_cast<std::ptrdiff_t>(drop));
}

}  // namespace chipsplit
