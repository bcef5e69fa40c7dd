/*
 * Computes the choices, positions and texts of the hall's main screen from plain values, leaving
 * the drawing to its callers. The play-type functions walk the region list in its given order, and
 * their results depend on that order. Room fitting is delegated to rooms::admits and the win rate
 * to the profile rules, so those limits and that rounding are decided there.
 */
#include "lobbylayer/region/HallRules.h"

#include "Core/RoomChooser.h"

#include <cmath>
#include <cstdio>

#include "Core/util/CoinMath.h"
#include "lobbylayer/infocenter/ProfileRules.h"

namespace hallrules {

namespace {
constexpr int kHundredPlayerType = 3;
constexpr int kFirstRechargeItem = 97;
}  // namespace

PlayTypeCount countPlayTypes(const std::vector<RegionInfo>& regions, bool hdOpen) {
    PlayTypeCount out;
    for (const RegionInfo& region : regions) {
        if (region.sencetype == out.lastType) continue;
        // The type is recorded before the hundred-player test, so an uncounted run of type 3 still
        // separates its neighbours: types 1, 3, 1 with hdOpen give a count of 2.
        out.lastType = region.sencetype;
        if (region.sencetype == 1) out.sawTypeOne = true;
        if (!(hdOpen && region.sencetype == kHundredPlayerType)) ++out.count;
    }
    return out;
}

std::vector<RegionInfo> playTypeEntries(const std::vector<RegionInfo>& regions, bool hdOpen) {
    std::vector<RegionInfo> drawn;
    int lastDrawn = -1;
    for (const RegionInfo& region : regions) {
        if (region.sencetype == lastDrawn) continue;
        if (hdOpen && region.sencetype == kHundredPlayerType) continue;
        // Only a drawn region updates lastDrawn, so types 1, 3, 1 with hdOpen give a single entry,
        // the first region of type 1.
        lastDrawn = region.sencetype;
        drawn.push_back(region);
    }
    return drawn;
}

std::vector<RegionInfo> regionsOfType(const std::vector<RegionInfo>& regions, int playType) {
    std::vector<RegionInfo> out;
    for (const RegionInfo& region : regions)
        if (region.sencetype == playType) out.push_back(region);
    return out;
}

float playTypeContentWidth(int playTypeCount, float itemWidth) {
    // Three entries of width 120 need 3 * 120 + 2 * 20 = 400.
    return playTypeCount * itemWidth + (playTypeCount - 1) * itemWidth / 6;
}

bool playTypesScroll(int playTypeCount) {
    return playTypeCount > 3;
}

RoomGrid roomGrid(int rooms, const engine::Size& item, const engine::Size& view) {
    RoomGrid grid;
    const float w = item.width, h = item.height;
    // The free width is split into nine parts: two left of the first column, five between the
    // columns and two on the right. The free height beside two rows is split into three.
    const float gapX = (view.width - 2 * w) / 9;
    const float gapY = (view.height - 2 * h) / 3;
    const int lastRow = (rooms - 1) / 2;
    for (int i = 0; i < rooms; ++i) {
        const float x = i % 2 == 0 ? 2 * gapX : 7 * gapX + w;
        // The y axis points up, so row 0 gets the largest y. With items of 200 x 100 in a 490 x
        // 260 view, gapX is 10 and gapY 20; three rooms then put room 0 at (20, 180), room 1 at
        // (270, 180) and room 2 at (20, 20).
        const float y = gapY + (lastRow - i / 2) * (h + 3 * gapY);
        grid.slots.emplace_back(x, y);
    }
    // One gapY stays free below the last row and one above the first; the three rooms above give 2
    // * 100 + 60 + 40 = 300. With 0 rooms lastRow is 0, so the content still has the height of one
    // row.
    grid.content = engine::Size(view.width, (lastRow + 1) * h + 3 * gapY * lastRow + 2 * gapY);
    return grid;
}

// The four fit tests differ only in the RoomBound they pass on.
bool fitsTap(const TableConfig& room, int coins) {
    return rooms::admits(room, coins, RoomBound::Tap);
}

bool fitsQuickStart(const TableConfig& room, int coins) {
    return rooms::admits(room, coins, RoomBound::QuickStart);
}

bool fitsHigherRoom(const TableConfig& room, int coins) {
    return rooms::admits(room, coins, RoomBound::MoveUp);
}

bool fitsKickRoom(const TableConfig& room, int coins) {
    return rooms::admits(room, coins, RoomBound::Kick);
}

std::string boundsText(const TableConfig& room, const std::function<std::string(int)>& amount,
                       const std::string& more) {
    std::string text = amount(room.goldlower);
    if (room.goldup > 0) return text + "~" + amount(room.goldup);
    return text + more;
}

std::string clockDigits(int n) {
    if (n <= 0) return "00";
    if (n < 10) return "0" + std::to_string(n);
    return std::to_string(n);
}

std::string countdownText(int seconds) {
    // Hours do not wrap into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
    return clockDigits(seconds / 3600) + ":" + clockDigits(seconds / 60 % 60) + ":" +
           clockDigits(seconds % 60);
}

std::string versionText(int version) {
    char text[48];
    // For example, 102003 splits into 1, 2 and 3 and reads "1.02.003".
    std::snprintf(text, sizeof text, "%d.%02d.%03d", version / 100000, version / 1000 % 100, version % 1000);
    return text;
}

std::string winRateText(int win, int loss, int equal) {
    // The profile's integer rule: a floating-point quotient would show 29 wins of 100 as 28 %.
    return std::to_string(profile::winRate(win, loss, equal)) + "%";
}

int onlineTotal(const std::vector<int>& counts) {
    // Adding in 64 bits keeps large counts from overflowing an int before the total is clamped.
    long long total = 0;
    for (int n : counts) total += n;
    return coins::clamp(total);
}

bool firstRechargeDone(const std::vector<BoughtItems>& bought) {
    long long sum = 0;
    for (const BoughtItems& item : bought)
        if (item.itemId == kFirstRechargeItem) sum += item.boughtNum;
    // Counts are summed over all matching entries, so two entries of 1 are enough and a single one
    // is not.
    return sum > 1;
}

engine::Rect anchoredBox(const engine::Point& at, const engine::Size& size, const engine::Point& anchor) {
    // A 40 x 20 node at (100, 50) with anchor (0.5, 0.5) has its corner at (80, 40).
    return engine::Rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
}

bool touchStillSelects(bool inside, const engine::Point& start, const engine::Point& now, float width) {
    if (!inside) return false;
    // The width sets the limit in both directions: at width 90 a move of 29 still selects and one
    // of 30 does not.
    const float limit = width / 3;
    return std::fabs(now.x - start.x) < limit && std::fabs(now.y - start.y) < limit;
}

}  // namespace hallrules
