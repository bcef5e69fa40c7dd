// The gift screens' rules that need no screen: the consecutive-login tiles and the rectangle of the
// activity centre's web view. Pure functions of their arguments; any thread.
#pragma once

#include <vector>

namespace gift {

// Tile states of the consecutive-login page.
enum TileState { kTileTaken = 0, kTileNext = 1, kTileLater = 2 };

// The tiles drawn for the reward rows' days (in row order; only the first six are drawn) and the
// player's consecutive days: rows whose day is past are taken, the first row still ahead is the next
// reward and the later ones wait; past the sixth day the sixth tile is the next reward again (the
// last reward repeats). `reward` is the next reward's coins (0 when none).
struct TileRow {
    int day = 0;
    int coins = 0;
};
struct KeepLoginTiles {
    std::vector<int> states;  // one per drawn tile
    int reward = 0;
};
KeepLoginTiles keepLoginTiles(const std::vector<TileRow>& rows, int curKeep);

// The web view's rectangle over a content frame at (px, py) of size (w, h), for a window of the
// given height and horizontal / vertical scale factors; each value is cut to an integer before and
// after scaling, and y is the top edge measured from the top of the screen.
struct WebRect {
    int x = 0, y = 0, width = 0, height = 0;
};
WebRect webViewRect(float px, float py, float w, float h, float windowHeight, float scaleX, float scaleY);

}  // namespace gift
