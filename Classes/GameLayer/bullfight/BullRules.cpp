/*
 * Computes hand types, touch hits, show checks, bet limits and display texts from the arguments
 * alone. handType asks specialType first and sums capped points only when no special type holds.
 * For the own hand, hitCard names the touched card, panelFor and showAccepted judge the three
 * chosen values, and arrangeShown puts those three in front.
 */
#include "Classes/GameLayer/bullfight/BullRules.h"

#include <algorithm>

namespace bullrules {

int specialType(const int values[5]) {
    int p[5];
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        p[i] = values[i] & 15;
        sum += p[i];
    }
    if (sum <= 9) return kFiveSmall;
    // Four of one point: the point of card 0 or of card 1 is among them.
    for (int i = 0; i < 2; ++i) {
        int same = 0;
        for (int j = 0; j < 5; ++j) same += p[j] == p[i];
        if (same >= 4) return kFourOfAKind;
    }
    // Raw points are compared here, not capped ones, so a 10 does not count as a face card: K, K,
    // Q, J, 10 is not this type.
    if (p[0] > 10 && p[1] > 10 && p[2] > 10 && p[3] > 10 && p[4] > 10) return kFiveFace;
    return kNoBull;
}

int handType(const int values[5]) {
    const int special = specialType(values);
    if (special != kNoBull) return special;
    int c[5];
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        c[i] = cappedPoint(values[i]);
        sum += c[i];
    }
    // Three cards make a multiple of ten exactly when the other two are congruent to the whole sum.
    const int rest = sum % 10;
    // Points 10, 7, 3, 9, 5 sum to 34, so rest is 4. The pair 9 + 5 = 14 also leaves 4, hence the
    // other three (10 + 7 + 3 = 20) make the ten and the type is 4.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if ((c[i] + c[j]) % 10 == rest) return rest == 0 ? kBullBull : rest;
    return kNoBull;
}

int hitCard(const engine::Point edges[6], int halfHeight, const engine::Point& touch) {
    for (int i = 0; i < 5; ++i) {
        // The right edge is left out for cards 0-3, so a touch exactly on a shared edge belongs to
        // the card on the right. Card 4 has no neighbour and includes its right edge.
        const bool inX = i < 4 ? (edges[i].x <= touch.x && touch.x < edges[i + 1].x)
                               : (edges[4].x <= touch.x && touch.x <= edges[5].x);
        // Each card is measured from its own edge's height, so the edges need not lie on one
        // level.
        const float dy = touch.y - edges[i].y;
        if (inX && (dy < 0 ? -dy : dy) < static_cast<float>(halfHeight)) return i;
    }
    return -1;
}

Panel panelFor(const int chosen[kChosen]) {
    Panel panel;
    bool all = true;
    for (int k = 0; k < kChosen; ++k) {
        panel.points[k] = chosen[k] ? cappedPoint(chosen[k]) : 0;
        panel.sum += panel.points[k];
        all = all && panel.points[k] != 0;
    }
    // Three capped points reach at most 30, so these sums are all the multiples of ten possible.
    // Two chosen fives also make 10, but the empty pair keeps the mark off.
    panel.mark = all && (panel.sum == 10 || panel.sum == 20 || panel.sum == 30);
    return panel;
}

bool showAccepted(const int chosen[kChosen]) {
    int sum = 0;
    for (int k = 0; k < kChosen; ++k) {
        if (chosen[k] == 0) return false;
        sum += cappedPoint(chosen[k]);
    }
    return sum % 10 == 0;
}

// Whole values are compared, suit included. A hand 13, 8, 5, 2, 9 with 8, 13, 2 raised in that
// order becomes 8, 13, 2, 5, 9.
void arrangeShown(const int hand[5], const int chosen[kChosen], int out[5]) {
    int n = 0;
    for (int k = 0; k < kChosen; ++k) out[n++] = chosen[k];
    for (int i = 0; i < 5 && n < 5; ++i)
        if (std::find(chosen, chosen + kChosen, hand[i]) == chosen + kChosen) out[n++] = hand[i];
    // Cards of equal value (not dealt from one pack) leave places; they keep the hand's last values.
    for (int i = 4; n < 5; --i) out[n++] = hand[i];
}

int handVoice(int type, int sex) {
    if (type < 0 || type >= kHandTypes) return -1;
    return sex == 0 ? type + 1 : type + 22;
}

std::string handTypePicture(int type) {
    if (type < 0 || type > kBullBull) return std::string();
    return "game/images/bull_" + std::to_string(type) + ".png";
}

bool canSnatch(long long ownCoins, bool roomKnown, long long goldLower) {
    if (!roomKnown) return false;
    if (goldLower <= 0) return true;
    // With a bound of 1000, 3000 coins are enough and 2999 are not.
    return ownCoins >= 3 * goldLower;
}

int multipleLimit(long long bankerCoins, int players, long long ownCoins, bool roomKnown, long long ticket,
                  long long skin) {
    // Returning early for a skin of 0 or less keeps the divisions below from dividing by zero; the
    // players > 1 test does the same for players - 1.
    if (!roomKnown || skin <= 0) return 1;
    long long m = (ownCoins - ticket) / skin;
    // Banker 50500, ticket 500, five players and skin 2000 give 50000 / 4 = 12500, then 6. A
    // player with 20500 coins reaches 10, so m is 6 and the answer 5. Coins below the ticket give
    // a result of 0 or less, which ends at 1.
    if (players > 1) m = std::min(m, ((bankerCoins - ticket) / (players - 1)) / skin);
    if (m >= 10) return 10;
    if (m >= 7) return 7;
    if (m >= 5) return 5;
    return 1;
}

std::string scoreText(int change, const std::string& amount, bool lowCoinsWarning, const std::string& lowCoinsText) {
    // The low-coins text is ignored here; it can follow only a loss.
    if (change >= 0) return "+" + amount;
    return lowCoinsWarning ? amount + lowCoinsText : amount;
}

}  // namespace bullrules
