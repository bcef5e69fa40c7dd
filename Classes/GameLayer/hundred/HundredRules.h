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
// not drawn. 65000 -> 50000, 10000, 5000; 4999 -> nothing. At most chipsplit::kMaxChipsDrawn chips
// (the largest) come back, however large the amount (ChipSplit.h).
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

// ---- the table scene's round ----

// An amount as the table shows it: below one ten-thousand (and negative) its decimal digits;
// otherwise the ten-thousands, the unit text, then the thousands digit when it is above 0.
// 15000 -> "1" unit "5"; 10500 -> "1" unit.
std::string amountText(int coin, const std::string& tenThousandUnit);

// The win shown on each of the five hands (banker, tian, di, xuan, huang) from the result entries'
// per-area wins, in entry order: the banker sees five zeros per entry; anybody else one zero for
// the first entry (the banker's) and every value of each later entry.
std::vector<int> handWins(const std::vector<std::vector<int>>& entryWins, bool isBanker);

// What a dropped chip does. The drop lands on a chip button or the window is shut: nothing at all.
enum class DragBet { Ignore, OutOfField, OverUp, Send };
struct DragBetInput {
    bool onChipButton = false;
    bool betOpen = false;
    int area = -1;             // 1-4 on an area
    long long tableTotal = 0;  // the four areas' totals together
    int chip = 0;
    int betUpper = 0;
    int myRoundBet = 0;
    int coins = 0;
};
// The first bet of a round is held only against the table bound, later ones also against a
// quarter of the coins (truncated).
DragBet dragBet(const DragBetInput& in);

// What a tap on an area does, by the first rule that applies.
enum class TapBet {
    NotBetTime,  // flyer: the window is shut
    BankBet,     // flyer: the banker does not bet
    Nothing,     // no chip selected
    BetMin,      // first bet, coins below four of the smallest chip: toast, then the offer
    Limit,       // first bet, the chip above a quarter of the coins: toast, then the offer
    OverUp,      // flyer: a later bet above a quarter of the coins, or the table bound
    Send
};
struct TapBetInput {
    bool betOpen = false;
    bool isBanker = false;
    int chipIndex = 0;  // 1-3
    std::array<int, 3> chipValues{0, 0, 0};
    long long tableTotal = 0;
    int betUpper = 0;
    int myRoundBet = 0;
    int coins = 0;
};
TapBet tapBet(const TapBetInput& in);

// The banker seat needs more than this many coins; at this or fewer the offer is made instead.
constexpr int kBankerCoinFloor = 2999999;

// Cards of a list leave the dealer point (or start turning) this far apart.
constexpr float kCardStagger = 0.12f;
float cardDelay(int position);

}  // namespace hundredrules
