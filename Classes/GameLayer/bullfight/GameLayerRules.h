// The pure rules of the bullfight table scene, apart from the scene so that they are tested as
// tables: the deal order, the world-war order of the shown hands, the world-war winner, the room a
// removed player may move up to, the ticker's choice of its next text and the gift countdown text.
// Every list from the server is read within bounds (a missing card is 0, a face-down card). No
// state; any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BullFight.pb.h"
#include "Classes/GameLayer/bullfight/DN_AllPoker.h"
#include "Core/GameConfig.h"

namespace bullscene {

// Only the first six result entries count; a hand has five cards.
constexpr int kResultEntries = 6;
constexpr int kCards = 5;

// A world-war hand shown during the hand, kept for the compare at the result.
struct CutPocker {
    int userId = 0;
    int seatId = -1;
    int type = 0;
    int cards[kCards] = {0, 0, 0, 0, 0};
};

// The first five values of a repeated field, missing ones 0.
void firstFive(const google::protobuf::RepeatedField<int32_t>& from, int out[kCards]);

// The deal list of a deal message: five passes over the entries in message order, each entry adding
// {its seat, its k-th card when it is the own entry, else 0}. seatOf turns a user id into a seat.
std::vector<SendPoker> dealList(const tutorial::DN_Ans_DealPocker& deal, int ownUserId,
                               const std::function<int(int)>& seatOf);

// True when the highest card of a is lower than the highest card of b: the point first (ace low,
// king high), then the suit.
bool compareMaxCardFromVals(const std::vector<int>& a, const std::vector<int>& b);
// Orders the shown hands ascending by hand type, equal types by their highest cards, with the
// exchange sort of the result sequence (each position against every later one).
void sortWorldHands(std::vector<CutPocker>& hands);

// The world-war winner: the user of the last of the first six entries that won (-1 when none).
int worldWinner(const tutorial::DN_Ans_GameResult& result);

// The room id a removed player moves up to: searching the rooms from the last to the first, the first
// of that region type whose bounds admit the coins (goldup -1: no upper bound); -1 when none fits.
// regionType gives a room's region type (-1 when its region is not configured).
int fittingRoom(const std::vector<TableConfig>& rooms, const std::function<int(int)>& regionType,
                int wantedType, int coins);


}  // namespace bullscene
