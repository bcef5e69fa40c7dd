// The consecutive-login tiles for a few consecutive-day counts, and the web view's rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "lobbylayer/gift/GiftRules.h"

namespace {

using gift::kTileLater;
using gift::kTileNext;
using gift::kTileTaken;

// The tests feed plain rows and numbers to the gift rules and compare the results, with no screen
// involved. These rows pay day * 100, so a reward names its row: 300 can only come from day 3.
std::vector<gift::TileRow> sixDays() {
    std::vector<gift::TileRow> rows;
    for (int day = 1; day <= 6; ++day) rows.push_back({day, day * 100});
    return rows;
}

TEST(GiftRules, KeepLoginTilesForAFewDayCounts) {
    struct Case {
        int curKeep;
        std::vector<int> states;
        int reward;
    };
    // The count is also the zero-based index of the next tile, held at the last one. With 2, tiles
    // 0 and 1 are taken, tile 2 is next and pays 300; with 9 the index stays at 5 and pays 600.
    const Case cases[] = {
        {0, {kTileNext, kTileLater, kTileLater, kTileLater, kTileLater, kTileLater}, 100},
        {2, {kTileTaken, kTileTaken, kTileNext, kTileLater, kTileLater, kTileLater}, 300},
        {5, {kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileNext}, 600},
        {6, {kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileNext}, 600},
        {9, {kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileTaken, kTileNext}, 600},  // the last repeats
    };
    for (const Case& c : cases) {
        const gift::KeepLoginTiles tiles = gift::keepLoginTiles(sixDays(), c.curKeep);
        EXPECT_EQ(tiles.states, c.states) << c.curKeep;
        EXPECT_EQ(tiles.reward, c.reward) << c.curKeep;
    }
}

TEST(GiftRules, KeepLoginTilesDrawAtMostSixRows) {
    std::vector<gift::TileRow> rows = sixDays();
    // A seventh row must affect neither the tiles nor the reward: a count of 8 still pays 600 from
    // the sixth row, not 700.
    rows.push_back({7, 700});
    const gift::KeepLoginTiles past = gift::keepLoginTiles(rows, 8);
    EXPECT_EQ(past.states.size(), 6u);
    EXPECT_EQ(past.states.back(), kTileNext);
    EXPECT_EQ(past.reward, 600);
    // With no rows there is no last tile to fall back on, so a positive count must still give an
    // empty list and a reward of 0.
    const gift::KeepLoginTiles none = gift::keepLoginTiles({}, 3);
    EXPECT_TRUE(none.states.empty());
    EXPECT_EQ(none.reward, 0);
}

TEST(GiftRules, WebViewRectangleFromTheContentFrame) {
    struct Case {
        float px, py, w, h, winH, sx, sy;
        gift::WebRect rect;
    };
    // The y axis is flipped before scaling: 576 - 50 - 400 = 126, and at scale 2 that gives 252.
    // In the last row the inputs are cut first, so x is 100 * 1.5 = 150; scaling 100.9 directly
    // would give 151.
    const Case cases[] = {
        {100, 50, 600, 400, 576, 1, 1, {100, 126, 600, 400}},
        {100, 50, 600, 400, 576, 2, 2, {200, 252, 1200, 800}},
        {100.9f, 50.9f, 600.7f, 400.7f, 576, 1.5f, 1.5f, {150, 189, 900, 600}},  // cut before and after
    };
    for (const Case& c : cases) {
        const gift::WebRect r = gift::webViewRect(c.px, c.py, c.w, c.h, c.winH, c.sx, c.sy);
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
    }
}

}  // namespace
