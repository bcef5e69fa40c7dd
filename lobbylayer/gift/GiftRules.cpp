/*
 * Works out the state of each login tile and the next reward's coins in one pass over the rows,
 * and converts a node's rectangle into screen pixels for the web view.
 */
#include "lobbylayer/gift/GiftRules.h"

namespace gift {

namespace {

constexpr std::size_t kTiles = 6;

}  // namespace

KeepLoginTiles keepLoginTiles(const std::vector<TileRow>& rows, int curKeep) {
    KeepLoginTiles tiles;
    bool found = false;
    for (std::size_t i = 0; i < rows.size() && i < kTiles; ++i) {
        const TileRow& row = rows[i];
        if (curKeep < row.day) {
            tiles.states.push_back(found ? kTileLater : kTileNext);
            if (!found) tiles.reward = row.coins;
            found = true;
            continue;
        }
        tiles.states.push_back(kTileTaken);
        // This is reached only when the sixth row's day is past too: with days 1 to 6 and curKeep
        // 9, five tiles stay taken and the sixth becomes next. Fewer than six rows, all past,
        // leave no next tile and a reward of 0.
        if (i == kTiles - 1 && !found) {
            tiles.states.back() = kTileNext;
            tiles.reward = row.coins;
        }
    }
    return tiles;
}

WebRect webViewRect(float px, float py, float w, float h, float windowHeight, float scaleX, float scaleY) {
    const int ipx = static_cast<int>(px), ipy = static_cast<int>(py);
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    WebRect r;
    r.x = static_cast<int>(ipx * scaleX);
    r.width = static_cast<int>(iw * scaleX);
    r.height = static_cast<int>(ih * scaleY);
    // The y axis is flipped here: window height 640, py 100 and h 400 at scale 1 give y = 640 -
    // 400 - 100 = 140.
    r.y = static_cast<int>(scaleY * windowHeight) - r.height - static_cast<int>(ipy * scaleY);
    return r;
}

}  // namespace gift
