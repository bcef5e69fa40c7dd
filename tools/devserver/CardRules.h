// The dev server's bullfight rules: cards, dealing, the hand type of five cards, comparison and
// settlement in the two table modes. Pure functions of their arguments (the deal takes its random
// source as an argument), so tests can pin every case.
//
// Card value: low 4 bits the point (1 ace ... 13 king), bits 4-7 one suit flag (1, 2, 4 or 8).
// Hand types: 0 no bull, 1-9 bull N, 10 bull-bull, 11 five face cards, 12 four of a kind,
// 13 five small cards (point sum at most 9).
//
// These are our own simple rules (the real server's are not known); the client only shows what the
// server decides. Thread-agnostic: no state.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace devserver::rules {

using Hand = std::array<int, 5>;

enum HandType : int {
    kNoBull = 0,
    kBullBull = 10,
    kFiveFace = 11,
    kFourOfAKind = 12,
    kFiveSmall = 13,
};

constexpr int kSuits[4] = {1, 2, 4, 8};

int makeCard(int suitFlag, int point);
int cardPoint(int card);
int cardSuit(int card);
// A point 1-13 with exactly one suit flag and nothing else set.
bool isValidCard(int card);
// The point a card counts for in a bull: face cards count 10.
int cappedPoint(int card);

// A card in words, as the logs write it: "10 of diamonds", "J of spades" (suit flags 1 diamonds,
// 2 clubs, 4 hearts, 8 spades, from the lowest); "card 99" for a value outside the deck.
std::string cardName(int card);
// A hand type in words: "no bull", "bull 8", "bull-bull", "five face cards", "four of a kind",
// "five small cards".
std::string handTypeName(int type);
// Five cards and their type: "10 of diamonds, J of diamonds, ... = bull 8".
std::string handInWords(const Hand& hand);

// The 52 cards, suits in flag order, points ascending.
std::vector<int> fullDeck();

// Deals `count` hands. `fixed` gives hands that must be dealt as they stand, in order (hand i gets
// fixed[i] when it exists and is valid: five valid cards not already used); the other hands take
// cards from a deck shuffled with `rng`, leaving out every fixed card. Returns an empty list when
// more than 10 hands are asked for.
std::vector<Hand> dealHands(int count, const std::vector<Hand>& fixed, std::mt19937& rng);

// The hand type of five cards (the highest type that applies).
int handType(const Hand& hand);
// The three cards that make the bull (capped points summing to a multiple of ten) first, in dealt
// order, then the two others; the hand unchanged when there is no bull.
Hand bullOrder(const Hand& hand);
// How many times the stake a hand of this type wins.
int handMultiplier(int type);

// > 0 when a beats b, < 0 when b beats a, 0 for the same cards. A higher type wins; equal types go
// to the hand with the higher top card (point, then suit flag).
int compareHands(const Hand& a, const Hand& b);

// One player of a settled hand.
struct SettleSeat {
    Hand hand{};
    int bet = 1;    // chosen multiple (1 when none was chosen)
    int coins = 0;  // coins before the hand; no player loses more than this
};

// Snatch-the-banker: the banker plays each other player. The winner of a pair wins base x the
// player's multiple x the winning hand's multiplier, capped by what the loser still has.
// Returns each seat's coin change in seat order; the banker's is the sum of its pairs.
std::vector<int> settleSnatch(const std::vector<SettleSeat>& seats, int bankerIndex, int base);

// World war: the best hand takes, from every other player, base x that player's multiple x the
// winning hand's multiplier, capped by the loser's coins. Returns each seat's change.
std::vector<int> settleWorldWar(const std::vector<SettleSeat>& seats, int base);
// Index of the best hand, -1 for none.
int bestHand(const std::vector<SettleSeat>& seats);

}  // namespace devserver::rules
