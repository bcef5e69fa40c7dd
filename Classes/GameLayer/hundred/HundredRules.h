// The pure rules of the hundred-player table widgets, apart from the nodes that show them: the
// greedy chip split and where scattered chips land, the trend's win/lose results and percentage
// digits, the result board's win colours, the hand-type pictures and multiplier texts, and the
// stagger of dealt and turned cards.
//
// Pure functions of their arguments (the chip scatter takes its random draws as arguments); any
// thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace hundredrules {

// ---- chips ----

// The chip denominations, largest first.
constexpr std::array<int, 3> kChipValues{50000, 10000, 5000};

// Greedy split, largest first: as many 50000 as fit, then 10000, then 5000. A rest below 5000 is
// not drawn. 65000 -> 50000, 10000, 5000; 4999 -> nothing.
void getChipGroup(unsigned amount, std::vector<int>& out);
std::vector<int> chipGroup(unsigned amount);

// Where flying chip lands in its pile, from two random draws: 0-79 across, 0-59 up.
engine::Point chipScatterTarget(long r1, long r2);
// Where a chip drawn at once lies in its pile, from two random draws: 0-49 each way.
engine::Point chipRestPoint(long r1, long r2);

// ---- trend ----

// For each of the four areas (tian, di, xuan, huang) one result per round: 1 when the area's value
// beat the banker's value of the same round, 0 when not (a tie is a loss). A round record is the
// banker's value followed by the areas'; an empty record is no round, and values past the fifth
// are ignored.
struct TrendResults {
    std::vector<int> banker;
    std::array<std::vector<int>, 4> areas;
};
TrendResults trendResults(const std::vector<std::vector<int>>& records);

// The win percentage, truncated: wins x 100 / rounds; -1 for no rounds.
int winPercent(const std::vector<int>& results);
// The digits drawn for a percentage, always at least two: 5 -> 0 5, 50 -> 5 0, 100 -> 1 0 0.
// Nothing for a negative percentage (no rounds).
std::vector<int> percentDigits(int percent);

// ---- result board ----

constexpr engine::Color3 kWinColour{255, 255, 0};
constexpr engine::Color3 kLossColour{255, 0, 0};
// Yellow for a win above 0, red for 0 and for losses.
engine::Color3 coinColour(int coin);

// ---- hands ----

// The hand-type picture, "game/images/bull_N.png" for 0-10 and the three special hands for 11-13;
// empty for any other type.
std::string handTypePicture(int type);
// The language key of a hand type's multiplier text; null for a type outside 0-13.
const char* multiplierKey(int type);

// Cards of a list leave the dealer point (or start turning) this far apart.
constexpr float kCardStagger = 0.12f;
float cardDelay(int position);

}  // namespace hundredrules
