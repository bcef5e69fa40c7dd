// The pure rules of the athletics table's widgets: the cards' points and suits, the order a revealed
// hand is drawn in, the action pictures and hand-type voices, the action bar and raise-chip panel
// laid out from the game logic's turn state, and the buy-in dialog's slider bounds, step and
// defaults. The widgets (JJ_MyPokerLayer, JJ_UserPokerLayer, JJ_TakeCoinLayer) draw what these
// answer. Any thread; pure.
#pragma once

#include <string>
#include <vector>

namespace jjwidget {

// Athletics action codes.
constexpr int kActionWatch = 22;
constexpr int kActionFollow = 23;
constexpr int kActionAdd = 24;
constexpr int kActionAllIn = 25;
constexpr int kActionDiscard = 26;

constexpr int kCards = 5;
constexpr int kChips = 5;
constexpr int kDealSound = 45;

// The point a card counts in a sum: the low 4 bits, 10, J, Q and K counting 10 (0 face down).
int cappedPoint(int value);
// The raw point (A 1 ... K 13; 0 face down).
inline int rawPoint(int value) { return value & 15; }
// The suit bits (bits 4-7).
inline int suitBits(int value) { return (value >> 4) & 15; }

// The order a revealed hand is drawn in: sorted by raw point descending (equal points by suit bits
// ascending), then the first triple, in index order over the sorted cards, whose capped points sum
// to a multiple of ten moves to the front, the other two following in sorted order. The own hand
// counts no face-down card in a triple (faceDownJoins false); another seat's hand does.
void revealOrder(const int cards[kCards], bool faceDownJoins, int out[kCards]);

// The picture of an action mark, "" for codes outside 22-26.
std::string actionPicture(int action);
// The hand-type voice: type + 22 for a player of sex 1, type + 1 otherwise; -1 outside 0-13.
int handTypeVoice(int type, int sex);
// The hand-type picture of types 0-10, "" otherwise.
std::string handTypePicture(int type);
// The special-type effect of types 11-13 (background, caption); both "" otherwise.
struct SpecialPictures {
    std::string background;
    std::string caption;
};
SpecialPictures specialPictures(int type);

// The game logic's athletics turn state as the own hand reads it.
struct TurnState {
    int heldSpeaker = -1;  // not -1: the opening turn (a turn notice held back during the deal)
    bool isWatched = false;
    bool actedSinceWatch = false;
    int myLeftTake = 0;
    int myBet = 0;
    int maxBet = 0;
};

// The seven items of the action bar.
enum ActionItem { kWatch, kDiscard, kAllIn1, kAllIn2, kBet, kFollow, kPlus, kActionItems };
struct ItemState {
    bool visible = false;
    bool enabled = false;
};
struct ActionBar {
    ItemState items[kActionItems];
    int amount = -1;  // the amount drawn in digits; -1 draws none
};
// The bar for a turn: `followCount` is the amount to follow, `chips` the table's raise-chip values
// (a room may give fewer than five; without a first value no amount is drawn and the first value
// counts 0), `show` the visibility and enabled state of every offered item.
ActionBar actionBar(const TurnState& turn, int followCount, const std::vector<int>& chips, bool show);

// The raise-chip panel: chips 1 ... affordable are enabled, the rest covered. A raise costs double
// once the player has looked. A chip the room does not give is never enabled and stays covered.
struct ChipPanel {
    int affordable = 0;
    bool enabled[kChips] = {false, false, false, false, false};
    bool covered[kChips] = {false, false, false, false, false};
    bool present[kChips] = {false, false, false, false, false};  // the room gives chip i
};
ChipPanel chipPanel(const TurnState& turn, int followCount, const std::vector<int>& chips, bool show);

// The buy-in slider: own coins C, the room's take bounds L and U.
struct TakeRange {
    int low = 0;         // L, the allowed minimum
    int up = 0;          // U, the slider's maximum
    int allowedMax = 0;  // M: U when C >= U, C when L <= C < U, L when C < L
    int step = 0;        // U / 100 (integer)
};
TakeRange takeRange(int coins, int low, int up);
// The amount remembered at the first opening: C when C < U / 2, otherwise U / 2.
int firstTake(int coins, int up);
// The slider value for a remembered amount: clamped to L ... M.
int takeValue(int remembered, const TakeRange& range);
// Plus and minus steps: the integer part of v +/- step, within L ... M.
int takeIncrease(float value, const TakeRange& range);
int takeDecrease(float value, const TakeRange& range);
// Which of plus and minus are enabled for a slider value.
struct StepButtons {
    bool plus = false;
    bool minus = false;
};
StepButtons stepButtons(float value, const TakeRange& range);

}  // namespace jjwidget
