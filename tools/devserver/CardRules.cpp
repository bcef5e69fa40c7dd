/*
 * Scores five-card hands, deals them and turns a finished hand into coin changes. handType gets
 * its bull from findBull; compareHands ranks by type first and topRank second, and both
 * settlements build on that order and on handMultiplier. The scoring functions do not check their
 * cards, so callers must pass valid ones. Nothing is kept between calls; only the caller's random
 * source moves on, when dealHands shuffles.
 */
#include "tools/devserver/CardRules.h"

#include <algorithm>
#include <set>

namespace devserver::rules {

int makeCard(int suitFlag, int point) { return (suitFlag << 4) | point; }
int cardPoint(int card) { return card & 0x0F; }
int cardSuit(int card) { return (card >> 4) & 0x0F; }

bool isValidCard(int card) {
    // Needed because cardSuit drops the bits above the eighth: 0x111 would otherwise pass as an
    // ace with suit flag 1.
    if (card < 0 || card > 0xFF) return false;
    int p = cardPoint(card);
    int s = cardSuit(card);
    return p >= 1 && p <= 13 && (s == 1 || s == 2 || s == 4 || s == 8);
}

std::string cardName(int card) {
    // Keeps the lookup below in bounds: points 14 and 15 fit in four bits but have no entry in
    // kPoints.
    if (!isValidCard(card)) return "card " + std::to_string(card);
    static const char* const kPoints[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const int suit = cardSuit(card);
    const char* suitName = suit == 1 ? "diamonds" : suit == 2 ? "clubs" : suit == 4 ? "hearts" : "spades";
    return std::string(kPoints[cardPoint(card)]) + " of " + suitName;
}

std::string handTypeName(int type) {
    switch (type) {
        case kNoBull: return "no bull";
        case kBullBull: return "bull-bull";
        case kFiveFace: return "five face cards";
        case kFourOfAKind: return "four of a kind";
        case kFiveSmall: return "five small cards";
        default: return "bull " + std::to_string(type);
    }
}

std::string handInWords(const Hand& hand) {
    std::string out;
    for (int card : hand) out += (out.empty() ? "" : ", ") + cardName(card);
    return out + " = " + handTypeName(handType(hand));
}

int cappedPoint(int card) { return std::min(cardPoint(card), 10); }

std::vector<int> fullDeck() {
    std::vector<int> deck;
    deck.reserve(52);
    for (int s : kSuits)
        for (int p = 1; p <= 13; ++p) deck.push_back(makeCard(s, p));
    return deck;
}

std::vector<Hand> dealHands(int count, const std::vector<Hand>& fixed, std::mt19937& rng) {
    // Ten hands use 50 of the 52 cards, so the deck below cannot run out, whether or not some
    // hands are fixed.
    if (count < 0 || count > 10) return {};
    std::vector<Hand> hands(static_cast<size_t>(count));
    std::vector<bool> isFixed(static_cast<size_t>(count), false);
    std::set<int> used;
    for (size_t i = 0; i < fixed.size() && i < hands.size(); ++i) {
        const Hand& h = fixed[i];
        bool ok = true;
        std::set<int> mine;
        for (int c : h)
            if (!isValidCard(c) || used.count(c) || !mine.insert(c).second) ok = false;
        // A refused hand reserves none of its cards: they stay available and this position gets a
        // random hand instead.
        if (!ok) continue;
        hands[i] = h;
        isFixed[i] = true;
        used.insert(h.begin(), h.end());
    }
    // Built only after the fixed hands are accepted, so a random hand cannot take a card that a
    // later fixed hand holds.
    std::vector<int> deck;
    for (int c : fullDeck())
        if (!used.count(c)) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), rng);
    size_t next = 0;
    for (size_t i = 0; i < hands.size(); ++i) {
        if (isFixed[i]) continue;
        for (int& c : hands[i]) c = deck[next++];
    }
    return hands;
}

namespace {

// Indices of three cards whose capped points sum to a multiple of ten, in dealt order; false when
// no three do.
bool findBull(const Hand& h, int& i0, int& i1, int& i2) {
    // Which triple is found first does not change the bull's number, because the two cards left
    // over always equal the hand's capped total modulo ten.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c)
                if ((cappedPoint(h[a]) + cappedPoint(h[b]) + cappedPoint(h[c])) % 10 == 0) {
                    i0 = a;
                    i1 = b;
                    i2 = c;
                    return true;
                }
    return false;
}

// The top card's rank for tie-breaks: point first, then suit flag.
int topRank(const Hand& h) {
    // Sixteen exceeds the largest suit flag, so suit never outweighs point: the king of diamonds
    // gives 13 * 16 + 1 = 209, the queen of spades 12 * 16 + 8 = 200.
    int best = 0;
    for (int c : h) best = std::max(best, cardPoint(c) * 16 + cardSuit(c));
    return best;
}

}  // namespace

// The tests run from the highest type down and the first match returns, so their order matters.
// Four aces and a 2 sum to 6 and are five small cards, not four of a kind; four jacks and a king
// are four of a kind, not five face cards.
int handType(const Hand& h) {
    int sum = 0;
    bool allFace = true;
    int counts[14] = {};
    for (int c : h) {
        int p = cardPoint(c);
        sum += p;
        // A ten counts 10 in a bull but is no face card, so 10, J, Q, K, K ends as bull-bull.
        if (p <= 10) allFace = false;
        if (p >= 1 && p <= 13) ++counts[p];
    }
    if (sum <= 9) return kFiveSmall;
    for (int n : counts)
        if (n == 4) return kFourOfAKind;
    if (allFace) return kFiveFace;
    int a, b, c;
    if (!findBull(h, a, b, c)) return kNoBull;
    int rest = 0;
    for (int i = 0; i < 5; ++i)
        if (i != a && i != b && i != c) rest += cappedPoint(h[i]);
    rest %= 10;
    // A remainder of 0 would read as no bull, hence the mapping. With 3 and 5 left over the hand
    // is bull 8; with 4 and 6 it is bull-bull.
    return rest == 0 ? kBullBull : rest;
}

Hand bullOrder(const Hand& h) {
    int a, b, c;
    // The same search as in handType, so the order agrees with the type: 3, 10, J, 4, K becomes
    // 10, J, K, 3, 4, a bull 7.
    if (!findBull(h, a, b, c)) return h;
    Hand out{h[a], h[b], h[c], 0, 0};
    int k = 3;
    for (int i = 0; i < 5; ++i)
        if (i != a && i != b && i != c) out[k++] = h[i];
    return out;
}

int handMultiplier(int type) {
    if (type >= kFiveSmall) return 8;
    if (type == kFourOfAKind) return 6;
    if (type == kFiveFace) return 5;
    if (type == kBullBull) return 4;
    if (type == 9) return 3;
    if (type >= 7) return 2;
    return 1;
}

int compareHands(const Hand& a, const Hand& b) {
    int ta = handType(a), tb = handType(b);
    if (ta != tb) return ta > tb ? 1 : -1;
    int ra = topRank(a), rb = topRank(b);
    if (ra != rb) return ra > rb ? 1 : -1;
    return 0;
}

std::vector<int> settleSnatch(const std::vector<SettleSeat>& seats, int bankerIndex, int base) {
    std::vector<int> win(seats.size(), 0);
    if (bankerIndex < 0 || static_cast<size_t>(bankerIndex) >= seats.size() || base < 0) return win;
    const SettleSeat& banker = seats[static_cast<size_t>(bankerIndex)];
    // What the banker can still pay out as the pairs are settled, seat by seat.
    long long bankerLeft = std::max(banker.coins, 0);
    // Seat order matters when the banker runs short. With 100 coins and two winners owed 80 and
    // 50, the first gets 80 and the second 20; a loser seated between them would have refilled the
    // purse first.
    for (size_t i = 0; i < seats.size(); ++i) {
        if (static_cast<int>(i) == bankerIndex) continue;
        const SettleSeat& p = seats[i];
        int cmp = compareHands(banker.hand, p.hand);
        if (cmp == 0) continue;
        const Hand& winner = cmp > 0 ? banker.hand : p.hand;
        // 1LL makes the product 64-bit before the cap brings it down. Base 100, multiple 5 and a
        // winning bull 8 (times 2) give 1000; a multiple of 0 counts as 1.
        long long amount = 1LL * base * std::max(p.bet, 1) * handMultiplier(handType(winner));
        if (cmp > 0) {
            amount = std::min<long long>(amount, std::max(p.coins, 0));
            win[i] -= static_cast<int>(amount);
            win[static_cast<size_t>(bankerIndex)] += static_cast<int>(amount);
            bankerLeft += amount;
        } else {
            amount = std::min(amount, bankerLeft);
            win[i] += static_cast<int>(amount);
            win[static_cast<size_t>(bankerIndex)] -= static_cast<int>(amount);
            bankerLeft -= amount;
        }
    }
    return win;
}

int bestHand(const std::vector<SettleSeat>& seats) {
    int best = -1;
    for (size_t i = 0; i < seats.size(); ++i)
        if (best < 0 || compareHands(seats[i].hand, seats[static_cast<size_t>(best)].hand) > 0)
            best = static_cast<int>(i);
    return best;
}

std::vector<int> settleWorldWar(const std::vector<SettleSeat>& seats, int base) {
    std::vector<int> win(seats.size(), 0);
    int w = bestHand(seats);
    if (w < 0 || base < 0) return win;
    int mult = handMultiplier(handType(seats[static_cast<size_t>(w)].hand));
    for (size_t i = 0; i < seats.size(); ++i) {
        if (static_cast<int>(i) == w) continue;
        // The stake uses the loser's multiple and the winner's hand; the winner's own multiple
        // plays no part. Base 50, multiple 3 and bull-bull (times 4) make 600, but a loser with
        // 400 coins pays 400.
        long long amount = 1LL * base * std::max(seats[i].bet, 1) * mult;
        amount = std::min<long long>(amount, std::max(seats[i].coins, 0));
        win[i] -= static_cast<int>(amount);
        win[static_cast<size_t>(w)] += static_cast<int>(amount);
    }
    return win;
}

}  // namespace devserver::rules
