// The pure rules of the athletics table scene, apart from the nodes that show them: the chip split
// and chip pictures, where a flying chip lands in the chip area, the per-seat bets of a hand, the
// result record read from the server's result message, the payout plan (which pots each winner
// collects) with the timing of its steps, the automatic re-buy after a hand, and the room a player
// is moved to after a removal.
//
// Pure functions of their arguments (the chip landing takes its random draws as arguments); any
// thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/GameSeatInfo.h"
#include "Core/GameConfig.h"
#include "Core/RoomChooser.h"
#include "engine/geom/Geometry.h"

namespace tutorial {
class Ans_ABFGameResult;
}

// The action codes of the athletics table (the action request and its broadcast).
enum JJAction {
    JJ_ACTION_WATCH = 22,    // looked at the own two hidden cards
    JJ_ACTION_FOLLOW = 23,   // put in what is needed to stay in
    JJ_ACTION_ADD = 24,      // raise by one of the room's chip values
    JJ_ACTION_ALLIN = 25,
    JJ_ACTION_DISCARD = 26,  // gave up the hand
};

namespace jjrules {

// ---- chips ----

// The chip denominations, largest first.
constexpr std::array<int, 13> kChipValues{100000, 50000, 20000, 10000, 5000, 2000, 1000,
                                          500,    200,   100,   50,    20,    10};

// Greedy split of an amount into the denominations, largest first, each as often as it fits; a rest
// below 10 is dropped. 35 -> 20, 10; 7 -> nothing; a negative amount -> nothing. At most
// chipsplit::kMaxChipsDrawn chips (the largest) come back, however large the amount (ChipSplit.h).
std::vector<int> chipKinds(int amount);
// The picture of a chip of that value.
std::string chipPath(int value);

// Where a chip flying into the chip area lands (in the area's parent's space), from two random draws:
// a point inside the area, kept 0.15 of the chip's size away from each edge. An area smaller than
// one point across takes its draws modulo 1 (it never divides by zero).
engine::Point chipLanding(const engine::Rect& area, const engine::Size& chip, long r1, long r2);

// ---- the bets of a hand ----

// Each seat's bet plus watch bet of the running hand, indexed by the server's seat id. Seat ids
// outside 0-5 are ignored: they change no bet and no total.
class SeatBets {
public:
    // False (nothing changed) for a seat outside 0-5.
    bool set(int seat, int amount);
    int get(int seat) const;
    int total() const;
    void clear() { m_bets.fill(0); }

private:
    std::array<int, kJJMaxSeats> m_bets{};
};

// ---- the result ----

// The result record of a result message, in message order; seats, results and pots are capped at
// 6, cards at 5 and each pot's winners at 6, and every count says how many were kept.
GameResultInfo resultInfo(const tutorial::Ans_ABFGameResult& msg);
// Parses the serialized result message into the record; false (record untouched) when it does not
// parse.
bool parseResult(const std::string& data, GameResultInfo& out);

// Which pots each winner collects: one entry per winner in order of first appearance, each pot
// index listed once per winner however often the pot names him.
struct TakePoolEntry {
    int userId = 0;
    std::vector<int> pots;
};
struct TakePoolCoin {
    std::vector<TakePoolEntry> entries;  // at most 6
};
// Appends pot `pot` to the entry of `userId` (once), adding an entry for a new winner while fewer
// than 6 exist.
void pushTakePoolCoin(int userId, int pot, TakePoolCoin& plan);
// The plan of a whole result: pots in order, each pot's winners in order.
TakePoolCoin payoutPlan(const GameResultInfo& result);

// When the steps of the payout run, in seconds after the hands are open. The chips of every pot fly
// at once (a chip every 0.05 s, each flight 0.4 s); a winner is announced once the longest flight
// of his pots has landed, and at least 1.5 s after the winner before him; the scores follow 1.5 s
// after the last announcement (at once without winners).
struct PayoutTimes {
    std::vector<float> announce;  // one per plan entry
    float scores = 0;
};
// chipsPerPot[k]: the number of chips lying in pot k.
PayoutTimes payoutTimes(const TakePoolCoin& plan, const std::array<int, kJJMaxPools>& chipsPerPot);

// The user's result entry: whether he won (result type 1) and his change of coins (0 without one).
bool isWinner(const GameResultInfo& result, int userId);
int winCoinCount(const GameResultInfo& result, int userId);

// ---- re-buy after a hand ----

// What the scene does when the hand is over: nothing, open the buy-in dialog, or ask to take
// `amount` in.
struct Rebuy {
    enum Kind { kNone, kDialog, kRequest };
    Kind kind = kNone;
    int amount = 0;
};
// takeLeft: the own take-in after the hand; min: the room's least take-in; way1/way2: the saved
// automatic choices; amount1/amount2: the saved amount read with the default of way 1 (the room's
// least take-in) and of way 2 (its largest); coins: the player's coins. Nothing while takeLeft is at
// least min; the dialog without an automatic choice or when the amount exceeds the coins.
Rebuy rebuy(int takeLeft, int min, bool way1, bool way2, int amount1, int amount2, int coins);

// ---- room move after a removal ----

// The room a removed player is moved to: the rooms are tried from the last back to the first, and
// the first of the current room's region type whose lower bound is at most the coins and whose
// upper bound is -1 or at least the coins is taken. A room whose region is unknown (regionType gives
// -1) is skipped. The chosen room's scene id, or -1 when none fits or the current room has no region.
template <class RegionType>
int moveRoom(const std::vector<TableConfig>& rooms, int currentScene, int coins, RegionType regionType) {
    return rooms::choose(rooms, regionType, regionType(currentScene), coins, RoomBound::HigherRoom,
                         RoomOrder::LastToFirst);
}

// ---- clock texts ----

// Hours and minutes ("hh:mm") of a "yyyy-mm-dd hh:mm:ss" text; "" when it is shorter.
std::string clockText(const std::string& time);

}  // namespace jjrules
