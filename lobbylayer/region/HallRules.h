// The pure rules of the hall's main screen: counting and listing the play types of the configured
// regions, the placement of the room grid, the room-fit tests, and the texts of the screen and its
// room entries.
//
// Every function here reads only its arguments and returns a value; nothing touches the engine or
// the hall state, so the screen's choices can be checked case by case. Any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/game/HallMatchRecords.h"
#include "engine/geom/Geometry.h"

namespace hallrules {

// --- play types

// The play types of the regions in file order: a run of regions of one type counts once, a type
// that comes back after another counts again; with `hdOpen` the hundred-player type (3) is not
// counted. `lastType` is the type of the last region walked (0 without regions) and `sawTypeOne`
// whether any run of type 1 was met (the screen then makes type 1 the current one when none is).
struct PlayTypeCount {
    int count = 0;
    int lastType = 0;
    bool sawTypeOne = false;
};
PlayTypeCount countPlayTypes(const std::vector<RegionInfo>& regions, bool hdOpen);

// The regions drawn as play-type entries: the first region of each run, skipping type 3 with
// `hdOpen` (a skipped region does not end the run it interrupts).
std::vector<RegionInfo> playTypeEntries(const std::vector<RegionInfo>& regions, bool hdOpen);

// The regions of one play type, in file order.
std::vector<RegionInfo> regionsOfType(const std::vector<RegionInfo>& regions, int playType);

// --- placement

// The play-type container's width for n counted play types of width w: n * w + (n - 1) * w / 6 (the
// entries stand w / 6 apart). Lists of at most three do not scroll.
float playTypeContentWidth(int playTypeCount, float itemWidth);
bool playTypesScroll(int playTypeCount);

// The two-column room grid for n rooms of size `item` in a list window of size `view`: room i at
// slots[i] (its lower-left corner), rooms 0 and 1 in the top row; `content` is the container's size.
struct RoomGrid {
    std::vector<engine::Point> slots;
    engine::Size content;
};
RoomGrid roomGrid(int rooms, const engine::Size& item, const engine::Size& view);

// --- room fit (coins against a room's bounds, as the room chooser's kinds of bound)

// The room and play-type taps: the lower bound only.
bool fitsTap(const TableConfig& room, int coins);
// Quick start: goldup -1 is unbounded; the upper bound itself does not fit.
bool fitsQuickStart(const TableConfig& room, int coins);
// The higher room after too many coins: any negative goldup is unbounded; the upper bound fits.
bool fitsHigherRoom(const TableConfig& room, int coins);
// The kick notices: goldup -1 is unbounded; the upper bound fits.
bool fitsKickRoom(const TableConfig& room, int coins);

// --- texts

// A room entry's bounds: amount(lower) "~" amount(upper) with an upper bound above 0, otherwise
// amount(lower) followed by `more`.
std::string boundsText(const TableConfig& room, const std::function<std::string(int)>& amount,
                       const std::string& more);
// Two digits of a clock: "00" for n <= 0, "0n" for 1-9, the decimal of n above.
std::string clockDigits(int n);
// A countdown of seconds as hours:minutes:seconds, each with clockDigits.
std::string countdownText(int seconds);
// The game version number v as "%d.%02d.%03d" of v / 100000, v / 1000 % 100 and v % 1000.
std::string versionText(int version);
// The win rate: the whole per cent of wins among all games followed by "%" ("0%" with none).
std::string winRateText(int win, int loss, int equal);
// The sum of the online counts.
int onlineTotal(const std::vector<int>& counts);
// The first-recharge purchases: the bought counts of item 97 summed; done only when above 1.
bool firstRechargeDone(const std::vector<BoughtItems>& bought);

// --- the list entries

// The box of a node at `at` of `size` with `anchor`: (at - size * anchor, size).
engine::Rect anchoredBox(const engine::Point& at, const engine::Size& size, const engine::Point& anchor);

// Whether a touch that began inside an entry of width `width` still selects it: it is still inside
// and has moved from `start` to `now` by less than a third of the width, horizontally and vertically.
bool touchStillSelects(bool inside, const engine::Point& start, const engine::Point& now, float width);

}  // namespace hallrules
