// The hundred-player bullfight table: one banker against four betting areas (1 tian, 2 di, 3 xuan,
// 4 huang), up to a room's hundred players, and bots that bet beside them.
//
// A round runs on the server's timers whether anybody bets or not, as long as a player sits at the
// table: round start (1221: the banker, the bet bound, the trend history) -> after startMs the
// betting window (1222) -> bets (1223 answered to the bettor; the areas' totals 1224 every totalsMs
// while they change) -> after betMs the deal (1225: five hands, position 0 the banker's, 1-4 the
// areas') -> after dealMs the result (1226; each player's coins settled on their profile and told
// with 126) -> after resultMs the next round start. A player who enters is told the table's state
// (1220) for the stage the round is in; before the window opens they also get the round start and
// play this round, later they play from the next window on.
//
// The banker is the first player of a queue that players apply to (1227 type 1, needing the
// configured coins) and leave (1227 type 0); the queue is listed on request (1228). A new banker
// takes the seat at a round start; a player banker steps down at a round's end when short of the
// coins, after leaving the queue or the table, or after the configured rounds while others wait.
// With nobody queued, the table's system banker holds the seat. A refused bet or banker request is
// logged; a bet gets no answer, a banker request the answer of the other kind (the client's sign
// of a refusal).
//
// Rules of our own (the client shows whatever the server decides): each area's hand against the
// banker's with the card rules of CardRules.h; the winner's hand type sets the multiplier (1 up to
// bull 7, 2 for bull 8 and 9, 3 bull-bull, 5 five face cards, 6 four of a kind, 10 five small
// cards). A stake is taken when the bet is answered; an area that wins returns it with stake x
// multiplier, one that loses takes stake x multiplier, the part beyond the stake as far as the
// player's coins go once their wins are paid. The bound of a round's bets on the table is the
// smaller of the room's table limit (base x 100000) and the banker's coins divided by the highest
// multiplier, so the banker can always pay.
//
// Used on the game server's thread only, through GameTable like every table (makeTable picks it for
// the hundred-player rooms). A seated player's Profile is the server's record (TablePlayer::record,
// stable for the server's lifetime): stakes are taken from it and wins paid to it through the
// server's ledger (each change followed by the player's record), so coins the player gets meanwhile
// (an exchange, a payment) count at once and are never overwritten.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/CardRules.h"
#include "tools/devserver/GameTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace tutorial {
class Ans_HundredBullFightStart;
}

namespace devserver {

namespace hundred {

constexpr int kAreas = 4;
constexpr int kHands = 5;  // the banker's, then the four areas'
constexpr int kMaxMultiplier = 10;
// The table's own banker while nobody is queued: never short of coins.
constexpr int kSystemBankerCoins = 1000000000;

using Hands = std::array<rules::Hand, kHands>;
using AreaAmounts = std::array<int, kAreas>;

// How many times the stake a hand of this type wins or loses at this table.
int multiplier(int handType);

struct AreaOutcome {
    bool won = false;    // the area's hand beat the banker's
    int multiplier = 1;  // the winning hand's
};
std::array<AreaOutcome, kAreas> outcomes(const Hands& hands);

// The trend record of a round: one value per hand (the banker's first) such that an area's value is
// above the banker's exactly when the area won: the hand type x 10 plus how many of the other four
// hands it beats.
std::array<int, kHands> trendValues(const Hands& hands);

// The bound of a round's bets on the table: the table limit, or less when the banker could not pay
// the highest multiplier on more. Never below 0.
int betUpper(int tableLimit, long long bankerCoins);

enum class BetRefusal { kNone, kNotBetting, kBanker, kArea, kAmount, kTable, kCoins, kQuarter };
const char* refusalText(BetRefusal why);

// What a bet is checked against.
struct BetCheck {
    bool open = false;         // the betting window is open
    bool banker = false;       // the bettor is the banker
    int area = 0;              // 1-4
    int bet = 0;               // coins
    long long tableTotal = 0;  // the round's bets on the table so far, every bettor's
    int betUpper = 0;
    int roundBet = 0;   // the bettor's own bets of the round so far
    int coinsLeft = 0;  // the bettor's coins, stakes of the round already taken
};
// The first rule a bet breaks: window closed, banker, area outside 1-4, amount 0 or less, the
// table's bound, more than the coins left, or (after the round's first bet) the round's bets above a
// quarter of the coins left, the same quarter the client checks.
BetRefusal checkBet(const BetCheck& bet);

struct Settled {
    AreaAmounts perArea{};  // won (+) or lost (-) on each area, net of the stake
    int coinsAfter = 0;
};
// Settles one bettor whose stakes were taken from their coins (coinsLeft is what remains): wins are
// paid first, then each loss beyond its stake is taken as far as the coins go, in area order.
Settled settleBettor(const AreaAmounts& stakes, int coinsLeft, const std::array<AreaOutcome, kAreas>& outcome);

}  // namespace hundred

class HundredTable : public GameTable {
public:
    HundredTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out, unsigned seed);

    const Room& room() const override { return m_room; }
    int tableId() const override { return m_tableId; }
    // Players at the table (those who left during a round with stakes on it are not counted; bots
    // take no seat).
    int humanCount() const override;
    int playerCount() const override { return humanCount(); }
    int freeSeatCount() const override { return m_room.multiUser - humanCount(); }
    bool hasUser(int userId) const override;

    // Seats the player (again, when they left during this round) and answers the enter request
    // (200), then tells the table's state (1220). The first player starts the rounds. False when
    // the table is full or the player comes without their record.
    bool join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool autoReady) override;
    // The player leaves or their connection is gone: out of the queue; stakes of the round are
    // still settled, a banker banks to the round's end.
    void leave(int userId) override;
    // Nobody gets ready or hands over their play at this table: rounds run by themselves.
    void ready(int) override {}
    void trustee(int, bool) override {}
    // A game message of a seated player (the envelope's command and payload).
    void gameMessage(int userId, int gameCmd, const std::string& payload) override;
    std::vector<int> humanConnections() const override;
    int connectionOf(int userId) const override;
    int handsPlayed() const override { return m_rounds; }

    // For tests.
    int bankerId() const { return m_bankerId; }
    std::vector<int> queue() const;
    const hundred::AreaAmounts& totals() const { return m_totals; }

private:
    enum class Stage { Idle, Starting, Betting, Dealt, Result };

    struct Seat {
        int connId = -1;  // -1: left during the round
        Profile* player = nullptr;
        hundred::AreaAmounts stakes{};
        int roundBet = 0;
    };

    Seat* seatOf(int userId);
    const Seat* seatOf(int userId) const;
    bool isBanker(const Seat& s) const { return s.player->userId == m_bankerId; }
    int bankerCoins() const;
    // The table as the ledger's log names it.
    std::string where() const;
    void later(int delayMs, std::function<void()> fn);

    void fillStart(const Seat& s, tutorial::Ans_HundredBullFightStart& start) const;
    void sendTableState(const Seat& s);
    void broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg);

    void startRound();
    void chooseBanker();
    void openBetting();
    void scheduleBots();
    void botBet(int area, int chip);
    void sendTotals();
    void totalsTick();
    void deal();
    void finishRound();

    void bet(Seat& s, const std::string& payload);
    void applyBanker(Seat& s, const std::string& payload);
    void sendBankerList(const Seat& s);
    void answerApply(const Seat& s, int type);

    const Room& m_room;
    const int m_tableId;
    const HundredSettings& m_set;
    TableOutput& m_out;
    std::mt19937 m_rng;
    std::vector<Seat> m_seats;
    std::set<int> m_pushed;  // players the scenario's dialog went to
    Stage m_stage = Stage::Idle;
    unsigned m_generation = 0;
    int m_rounds = 0;

    int m_bankerId;
    Profile* m_banker = nullptr;  // null: the system banker
    int m_bankerRounds = 0;
    bool m_bankerLeaving = false;
    std::vector<Profile*> m_queue;

    int m_betUpper = 0;
    hundred::AreaAmounts m_totals{};
    hundred::AreaAmounts m_botStakes{};
    bool m_totalsDirty = false;
    hundred::Hands m_hands{};
    std::vector<std::vector<int>> m_trend;
};

}  // namespace devserver
