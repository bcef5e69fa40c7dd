// How every table turns an amount into chip pictures: the greedy split into its denominations, and
// the bound on what is drawn.
//
// An amount is split largest denomination first, each as often as it fits; a rest below the smallest
// is not drawn, nor is an amount of 0 or less. Whatever the amount, at most `cap` chips come back
// (the largest ones): a flight or a pot draws at most kMaxChipsDrawn chips, and the amount's label
// still shows the whole amount. The cost is that of the chips returned, never of the amount.
// A pile that keeps the chips of many flights (a bet area) holds at most kMaxChipsPerPile: the
// oldest give way to the newest (makeRoom). split is pure (any thread); makeRoom is engine thread
// only.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/scene/Sprite.h"

namespace chipsplit {

// The most chip sprites one flight or one pot shows.
constexpr size_t kMaxChipsDrawn = 30;
// The most chip sprites one pile keeps from all its flights.
constexpr size_t kMaxChipsPerPile = 120;

// The greedy split of amount into `values` (largest first), cut to its first `cap` chips.
std::vector<int> split(long long amount, const int* values, size_t count, size_t cap = kMaxChipsDrawn);

template <size_t N>
std::vector<int> split(long long amount, const std::array<int, N>& values, size_t cap = kMaxChipsDrawn) {
    return split(amount, values.data(), N, cap);
}

// Removes the oldest chips of `pile` (from their parent, with cleanup, and from the list) so that
// `adding` more leave it at most kMaxChipsPerPile.
void makeRoom(std::vector<engine::Sprite*>& pile, size_t adding);

}  // namespace chipsplit
