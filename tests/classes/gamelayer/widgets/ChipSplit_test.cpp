// The one chip split of every table, at its bound and past it: the largest chips up to the cap, at a
// cost that does not grow with the amount; and a pile that gives its oldest chips way to new ones.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <vector>

#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "engine/scene/Node.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

constexpr std::array<int, 3> kHundred{50000, 10000, 5000};
constexpr std::array<int, 4> kSmall{100, 50, 20, 10};

TEST(ChipSplit, TheGreedySplitIsCutToTheCapLargestChipsFirst) {
    const size_t cap = chipsplit::kMaxChipsDrawn;
    struct Case {
        long long amount;
        std::vector<int> chips;
    };
    const std::vector<int> capOf50000(cap, 50000);
    std::vector<int> capMinusOneAnd10000(cap - 1, 50000);
    capMinusOneAnd10000.push_back(10000);
    const Case cases[] = {
        {65000, {50000, 10000, 5000}},
        {4999, {}},
        {0, {}},
        {-50000, {}},
        {50000LL * cap, capOf50000},                      // exactly the cap
        {50000LL * cap + 5000, capOf50000},               // just past it: the smallest chip gives way
        {50000LL * (cap - 1) + 10000, capMinusOneAnd10000},
        {INT_MAX, capOf50000},
        {UINT_MAX, capOf50000},
    };
    for (const Case& c : cases) EXPECT_EQ(chipsplit::split(c.amount, kHundred), c.chips) << c.amount;
    EXPECT_EQ(chipsplit::split(185, kSmall), (std::vector<int>{100, 50, 20, 10}));
    EXPECT_EQ(chipsplit::split(INT_MAX, kSmall, 3), (std::vector<int>{100, 100, 100}));
}

TEST(ChipSplit, TheLargestAmountCostsNoMoreThanASmallOne) {
    const auto t0 = std::chrono::steady_clock::now();
    size_t chips = 0;
    for (int i = 0; i < 100000; ++i) chips += chipsplit::split(INT_MAX - i, kSmall).size();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_EQ(chips, 100000u * chipsplit::kMaxChipsDrawn);
    // 100,000 splits of a counted-out amount would take minutes; cut to the cap they take milliseconds.
    EXPECT_LT(us.count(), 2000000);
}

class ChipPileTest : public tablewidgettest::TableWidgetTest {};

TEST_F(ChipPileTest, APileKeepsItsNewestChipsUpToItsBound) {
    engine::Node* parent = engine::Node::create();
    m_scene->addChild(parent);
    std::vector<engine::Sprite*> pile;
    auto add = [&](size_t n) {
        chipsplit::makeRoom(pile, n);
        for (size_t i = 0; i < n; ++i) {
            engine::Sprite* chip = engine::Sprite::create();
            parent->addChild(chip);
            pile.push_back(chip);
        }
    };
    add(chipsplit::kMaxChipsPerPile);  // exactly the bound: nothing gives way
    EXPECT_EQ(pile.size(), chipsplit::kMaxChipsPerPile);
    engine::Sprite* second = pile[1];
    add(1);  // just past it: the oldest goes
    EXPECT_EQ(pile.size(), chipsplit::kMaxChipsPerPile);
    EXPECT_EQ(pile.front(), second);
    EXPECT_EQ(parent->getChildrenCount(), chipsplit::kMaxChipsPerPile);
    add(chipsplit::kMaxChipsDrawn);  // a whole flight more: as many of the oldest go
    EXPECT_EQ(pile.size(), chipsplit::kMaxChipsPerPile);
    EXPECT_EQ(parent->getChildrenCount(), chipsplit::kMaxChipsPerPile);
}

}  // namespace
