/*
 * Works out the order in which cards are dealt, how shown hands rank, who won and which room suits
 * a player's coins. Everything comes in through the parameters, including the seat and region
 * lookups, so the caller's scene is never touched. Card comparisons all rest on one integer key
 * per card, from which the highest card of a hand and then the order of the hands follow.
 */
#include "Classes/GameLayer/bullfight/GameLayerRules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Core/RoomChooser.h"

namespace bullscene {

namespace {

// A card value: point in the low four bits (1 ace .. 13 king), suit in the next four.
int cardKey(int value) {
    // Swaps the two halves so the point outweighs the suit. Value 45 (point 13, suit 2) becomes
    // 210 and value 60 (point 12, suit 3) becomes 195, so the king wins.
    return (value & 15) * 16 + ((value >> 4) & 15);
}

int highestKey(const std::vector<int>& cards) {
    // An empty hand keeps -1 and ranks below even a face-down 0, whose key is 0.
    int best = -1;
    for (int value : cards) best = std::max(best, cardKey(value));
    return best;
}

}  // namespace

void firstFive(const google::protobuf::RepeatedField<int32_t>& from, int out[kCards]) {
    for (int i = 0; i < kCards; ++i) out[i] = i < from.size() ? from.Get(i) : 0;
}

std::vector<SendPoker> dealList(const tutorial::DN_Ans_DealPocker& deal, int ownUserId,
                                const std::function<int(int)>& seatOf) {
    std::vector<SendPoker> cards;
    std::vector<int> seats;
    // Seats are looked up once per entry, not again in each of the five passes.
    for (const tutorial::DN_Ans_SeatPocker& entry : deal.pockerarr()) seats.push_back(seatOf(entry.userid()));
    // The card index is the outer loop, so entries A and B give A1, B1, A2, B2 and so on, ten
    // items in all.
    for (int k = 0; k < kCards; ++k) {
        for (int i = 0; i < deal.pockerarr_size(); ++i) {
            const tutorial::DN_Ans_SeatPocker& entry = deal.pockerarr(i);
            SendPoker card;
            card.seat = seats[i];
            card.value = entry.userid() == ownUserId && k < entry.pockers_size() ? entry.pockers(k) : 0;
            cards.push_back(card);
        }
    }
    return cards;
}

bool compareMaxCardFromVals(const std::vector<int>& a, const std::vector<int>& b) {
    return highestKey(a) < highestKey(b);
}

void sortWorldHands(std::vector<CutPocker>& hands) {
    for (size_t i = 0; i < hands.size(); ++i) {
        for (size_t j = i + 1; j < hands.size(); ++j) {
            bool swap = false;
            if (hands[j].type < hands[i].type) {
                swap = true;
            } else if (hands[j].type == hands[i].type) {
                const std::vector<int> a(hands[i].cards, hands[i].cards + kCards);
                const std::vector<int> b(hands[j].cards, hands[j].cards + kCards);
                // Equal highest cards swap too. That is harmless here, as each pair is visited
                // once, but this test would not be a valid ordering for std::sort.
                swap = !compareMaxCardFromVals(a, b);
            }
            if (swap) std::swap(hands[i], hands[j]);
        }
    }
}

int worldWinner(const tutorial::DN_Ans_GameResult& result) {
    int winner = -1;
    const int entries = std::min(result.retlists_size(), kResultEntries);
    for (int i = 0; i < entries; ++i)
        if (result.retlists(i).win() > 0) winner = result.retlists(i).userid();
    return winner;
}

int fittingRoom(const std::vector<TableConfig>& rooms, const std::function<int(int)>& regionType, int wantedType,
                int coins) {
    return rooms::choose(rooms, regionType, wantedType, coins, RoomBound::HigherRoom, RoomOrder::LastToFirst);
}

}  // namespace bullscene
