// The athletics table's records, built by the game logic from the athletics messages and handed to
// the athletics scene by value: a seat, the table state on entering, the hand start, a deal, an
// action and the pots.
//
// Every record is plain ints of a fixed size. The fill functions read the messages only within the
// records' room: at most 6 seats or pots and 5 cards are kept, and every count field is capped to
// what was kept, so a reader of a record never indexes past its arrays. Missing cards read 0 (a card
// face down). Any thread; pure.
#pragma once

namespace tutorial {
class Ans_ABFSeatInfo;
class Ans_ABFOnEnterGame;
class Ans_ABFStartGame;
class Ans_ABFDealPocker;
class Ans_NotifyPot;
class Ans_SeatPocker;
}  // namespace tutorial

constexpr int kJJMaxSeats = 6;
constexpr int kJJMaxPools = 6;
constexpr int kJJMaxPokers = 5;

struct GameSeatInfo {
    int userId;
    int seatId;
    int pokerCount;
    int pokers[kJJMaxPokers];
    int takeCoins;
    int status;
    int bet;
    int watchBet;
    int curAct;
};

struct EnterGameInfo {
    int tableStatus;
    int curSpeak;
    int bankerUserId;
    int seatCount;
    GameSeatInfo seats[kJJMaxSeats];
    int poolCount;
    int pools[kJJMaxPools];
};

struct StartGameInfo {
    int bankerUserId;
    int count;
    GameSeatInfo seats[kJJMaxSeats];
};

struct GamePokerInfo {
    int nUserId;
    int nReserved;  // always 0
    int nPokerCount;
    int nPokerValue[kJJMaxPokers];
};

struct SendPokerInfo {
    int count;
    GamePokerInfo szGamePokerInfo[kJJMaxSeats];
};

// One card of a deal, as the athletics scene hands the deal to the card container: the user, that
// user's seat, the round (0-4, also the card's slot in the hand) and the card value.
struct PokerUnitInfo {
    int nUserId;
    int seatId;
    int round;
    int value;
};

struct UserActionInfo {
    int userId;
    int actionType;  // 22 watch, 23 follow, 24 raise, 25 all in, 26 discard
    int amount;
    int betCount;
    int watchCount;
};

struct PoolCoinInfo {
    int count;
    int pools[kJJMaxPools];
};

// The athletics scene's own result record, built by the scene from the result message when it plays
// it; the game logic never fills it.
struct ResultSeatInfo {
    int userId;
    int cardType;
    int pokerCount;
    int pokers[kJJMaxPokers];
};
struct ResultUserInfo {
    int userId;
    int seatId;
    int incrCoins;
    int incrPoints;
    int retType;
};
struct ResultPileInfo {
    int pileCoins;
    int winnerCount;
    int winners[kJJMaxSeats];
};
struct GameResultInfo {
    int seatCount;
    ResultSeatInfo seats[kJJMaxSeats];
    int resultCount;
    ResultUserInfo results[kJJMaxSeats];
    int pileCount;
    ResultPileInfo piles[kJJMaxPools];
};

static_assert(sizeof(GameResultInfo) == 129 * sizeof(int), "a result is 129 ints");
static_assert(sizeof(GameSeatInfo) == 13 * sizeof(int), "a seat is 13 ints");
static_assert(sizeof(EnterGameInfo) == 89 * sizeof(int), "the table state is 89 ints");
static_assert(sizeof(StartGameInfo) == 80 * sizeof(int), "the hand start is 80 ints");
static_assert(sizeof(SendPokerInfo) == 49 * sizeof(int), "a deal is 49 ints");
static_assert(sizeof(UserActionInfo) == 5 * sizeof(int), "an action is 5 ints");
static_assert(sizeof(PoolCoinInfo) == 7 * sizeof(int), "the pots are 7 ints");

// Fill functions: each zeroes the record first.
namespace GameSeatFill {
// A seat: its cards (at most 5), take-in, status, bets and current action.
GameSeatInfo seat(const tutorial::Ans_ABFSeatInfo& msg);
// The table state on entering: a seat record holding exactly 3 cards is widened to 5 (the two hidden
// cards read 0); seats and pots are capped at 6.
EnterGameInfo enterGame(const tutorial::Ans_ABFOnEnterGame& msg);
// The hand start: seats as they come (3 cards stay 3), capped at 6.
StartGameInfo startGame(const tutorial::Ans_ABFStartGame& msg);
// A deal: every entry's card count is 5 whatever it carries; entries capped at 6.
SendPokerInfo sendPoker(const tutorial::Ans_ABFDealPocker& msg);
// The pots, capped at 6.
PoolCoinInfo pools(const tutorial::Ans_NotifyPot& msg);
// The own hidden cards of a look: the card count (at most 5) and the cards, the rest 0.
int watchedCards(const tutorial::Ans_SeatPocker& msg, int cards[kJJMaxPokers]);
}  // namespace GameSeatFill
