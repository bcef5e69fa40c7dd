// The pure rules of the bullfight table's widgets, apart from the nodes that show them: the hand
// type of five cards, the own hand's touch selection and arithmetic panel, the show check and the
// order of a shown hand, the affordable bet multiples, the snatch rule, the voices of a hand type,
// the cards' slots at mirrored seats and the score change's balance, text and colour.
//
// Card values: the point in the low 4 bits (1 ace .. 13 king), the suit in bits 4-7. Pure functions
// of their arguments; any thread.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace bullrules {

// ---- hand types ----

enum HandType {
    kNoBull = 0,        // no three cards make a multiple of ten
    kBullBull = 10,     // bull 1 .. 9 are the types 1 .. 9
    kFiveFace = 11,     // five of J, Q, K
    kFourOfAKind = 12,  // four cards of one point
    kFiveSmall = 13,    // the five points add up to at most 9
};
constexpr int kHandTypes = 14;  // 0 .. 13

inline int point(int value) { return value & 15; }
// The point with 10, J, Q and K counted as 10.
inline int cappedPoint(int value) {
    const int p = value & 15;
    return p > 10 ? 10 : p;
}

// The special type of five cards, tested in this order: five small cards (13), four of a kind (12),
// five face cards (11); 0 when none holds. Four aces and a 2 are five small cards.
int specialType(const int values[5]);
// The hand type 0 .. 13: the special type when there is one; otherwise, when three cards' capped
// points make a multiple of ten, the other two's capped sum mod 10 with 0 read as 10; else 0.
// Which three cards make the ten does not change the type: every such triple leaves the same sum
// mod 10 to the other two.
int handType(const int values[5]);

// ---- own hand: selection and show ----

constexpr int kChosen = 3;
// The card a touch at `touch` hits, given the six hit edges (edge i: the left edge of card i at its
// home height, i < 5; edge 5: the right edge of card 4) and the card's half height: card i (0-3)
// when edge i.x <= x < edge (i+1).x, card 4 when edge 4.x <= x <= edge 5.x, and in both cases
// |y - edge i.y| < halfHeight. The first hit from card 0 wins; -1 for none.
int hitCard(const engine::Point edges[6], int halfHeight, const engine::Point& touch);

// What the arithmetic panel shows for the three chosen values (0: a free pair).
struct Panel {
    int points[kChosen] = {0, 0, 0};  // capped points; a label shows only a point that is not 0
    int sum = 0;                      // the sum label shows only a sum that is not 0
    bool mark = false;                // all three chosen and the sum is 10, 20 or 30
};
Panel panelFor(const int chosen[kChosen]);
// The show button accepts three chosen cards whose capped points add up to a multiple of ten.
bool showAccepted(const int chosen[kChosen]);
// The shown hand: the three chosen values in the order they were raised, then the other cards of
// the hand in hand order (a card counts as chosen when its value equals a chosen value).
void arrangeShown(const int hand[5], const int chosen[kChosen], int out[5]);

// ---- cards at a seat ----

// The slot card n (0-4) uses at a screen seat: mirrored (4 - n) at screen seats 1 and 2.
inline int slotOf(int card, int screenSeat) { return (screenSeat == 1 || screenSeat == 2) ? 4 - card : card; }
// The sound of a hand type's voice: type + 1 for a female player (sex 0), type + 22 otherwise;
// -1 (no voice) for a type outside 0 .. 13.
int handVoice(int type, int sex);
// The snatch voice: 15 for a female player, 36 otherwise.
inline int snatchVoice(int sex) { return sex == 0 ? 15 : 36; }
// The picture of a hand type 0 .. 10; "" for another type.
std::string handTypePicture(int type);

// ---- snatch and multiples ----

// Whether a player holding ownCoins may snatch the banker in a room with the coin lower bound
// `goldLower`: at least three times the bound; any coins for a bound of 0 or less; never when the
// room is not configured.
bool canSnatch(long long ownCoins, bool roomKnown, long long goldLower);
// The top-up offer to a player who may not snatch is made for a draw 0 .. 99 of at most 33.
inline bool offerTopUp(int draw) { return draw <= 33; }

constexpr int kMultiples[4] = {1, 5, 7, 10};
// The largest multiple (1, 5, 7 or 10) both the player's and the banker's coins cover:
// m = min(((bankerCoins - ticket) / (players - 1)) / skin, (ownCoins - ticket) / skin) in integers
// truncating toward zero, then 10 from m >= 10, 7 from 7, 5 from 5, else 1. With one player or none
// the banker sets no limit; a base bet of 0 or less, or a room that is not configured, allows 1.
int multipleLimit(long long bankerCoins, int players, long long ownCoins, bool roomKnown, long long ticket,
                  long long skin);

// ---- score change ----

constexpr int kLowCoins = 1000;
constexpr engine::Color3 kGainColour{0, 255, 0};
constexpr engine::Color3 kLossColour{255, 0, 0};
// Gain colour for a change above 0; loss colour for a loss and for 0.
// The coins left after the hand: for the hand's banker the banker total so far (this change
// included) + start coins - ticket; for another player change + start coins - ticket.
inline long long scoreBalance(bool isBanker, long long bankerTotal, long long change, long long startCoins,
                              long long ticket) {
    return (isBanker ? bankerTotal : change) + startCoins - ticket;
}
inline engine::Color3 scoreColour(int change) { return change > 0 ? kGainColour : kLossColour; }
// The text of a change: "+" and the amount for 0 and above; the amount (which carries its minus
// sign) for a loss, followed by the low-coins text when `lowCoinsWarning`.
std::string scoreText(int change, const std::string& amount, bool lowCoinsWarning, const std::string& lowCoinsText);

}  // namespace bullrules
