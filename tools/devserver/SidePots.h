// The pots of one athletics hand and their payout: what each player put in, who gave up, and how
// their hands rank, turned into a main pot and side pots and the coins each player gets back.
// Pure functions of their arguments; no state, any thread.
//
// Pots: the amounts put in by players still in the hand are the pot levels (an all-in below the
// others' bet is one such level). Each level makes one pot of everybody's coins between the level
// below it and itself, and only the players who reached the level may win it. A player who gave up
// feeds the pots with his coins but wins none; his coins above the highest level go to the last pot.
// The part of the highest bet that nobody else matched is returned to its player rather than made a
// pot. A fee (the stake paid to look at one's cards) goes into the main pot and makes no level.
//
// Payout: each pot goes to the best rank among its players; equal ranks split it evenly and the
// coins that do not divide go one each to the winners in the given seat order (the seats after the
// banker's, going round), so the first winner after the banker gets the first odd coin.
#pragma once

#include <vector>

namespace devserver::pots {

// One player of the hand.
struct Stake {
    int put = 0;          // coins bet this hand (the ante and the bets)
    bool folded = false;  // gave up: feeds the pots, wins none
    int rank = 0;         // hand strength: higher beats lower, equal ranks tie
    int fee = 0;          // coins paid into the main pot besides the bets
};

struct Pot {
    int coins = 0;
    std::vector<int> players;  // stake indices that may win it, in stake order
    std::vector<int> winners;  // filled by payPots, in stake order
};

struct PotPlan {
    std::vector<Pot> pots;    // the main pot first, then the side pots by rising level
    std::vector<int> refund;  // per stake: the unmatched part of the highest bet, returned
};

// The pots of the stakes. Stakes with nothing bet take part in no pot.
PotPlan buildPots(const std::vector<Stake>& stakes);

// Decides each pot's winners (stored in the plan) and returns, per stake, the coins it gets back:
// its pot shares plus its refund. `seatOrder` lists stake indices in the order odd coins are handed
// out; stakes it leaves out come after it, in stake order.
std::vector<int> payPots(PotPlan& plan, const std::vector<Stake>& stakes, const std::vector<int>& seatOrder);

}  // namespace devserver::pots
