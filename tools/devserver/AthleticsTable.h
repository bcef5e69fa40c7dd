// One athletics table of a room: six seats, players who bring part of their coins to the table (the
// take-in) and a hand played in turns with follow, raise, all in, drop and watch, settled in a main
// pot and side pots (SidePots.h) with the card rules of CardRules.h.
//
// Buy-in (1301): the take-in becomes the amount asked for, held within the room's bounds (minTakeIn,
// maxTakeIn) and what the player has; the difference moves between the player's record and the
// table (through the server's ledger, which pushes the player's record), and every player at the
// table hears the new take-in. Asked for during a hand the player
// plays in, it is made when the hand is over. Leaving gives the take-in back to the record.
//
// Pace: the scenario's pace scales the bots' thinking and the table's pauses, never the time the
// client's animations need (the antes, the deal of 0.15 s a card, the pots, the result sequence), so
// at any pace the first turn comes after the deal and the next hand after the result.
//
// A hand starts when at least two players, one of them human, have the ante (the room's base) in
// their take-in, and while the table has played fewer than the scenario's "hands" (when given): hand start (300), the antes (1311), the deal (1314: three cards face up, two
// hidden), then turns in seat order from the seat after the banker (1312 names the player and what
// he must put in to follow; 1313 tells every action). Follow matches the highest bet, raise adds one
// of the room's raise chips (at most kMaxRaises raises a hand; a raise over that follows), all in puts
// in the whole take-in left, drop gives up. Watch (1303) shows the player his two hidden cards for a
// stake of one ante (free when his take-in left is not above it); it is not an action, so his turn
// goes on. The betting ends when every player still in has matched the highest bet or is all in, or
// when one player is left; then the pots (1316) and the result (1315): every pot paid to its winners,
// the take-ins changed, the room's ticket taken from each human's record (126 and the record). A player who does
// not act within the scenario's "turnMs" follows when there is nothing to put in and drops otherwise.
//
// A player who joins hears the table state (1310: TableStatus 1, the table being in play, since the
// client buys in only then; the seats with their take-in, bets and face-up cards, the player whose
// turn it is and the pots) and plays from the next hand. A player who leaves during a hand drops at
// once and his seat is freed when the hand is over.
//
// Bots take the scenario's "botTakes" (else 50 antes), play the scenario's "botActions" in order and
// then a simple policy on their five cards; a bot whose take-in falls below the ante buys in again.
//
// Used on the game server's thread only; timed steps go through TableOutput::schedule and are
// dropped when the table was reset since (a generation count).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "tools/devserver/CardRules.h"
#include "tools/devserver/GameTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/SidePots.h"
#include "tools/devserver/World.h"

namespace devserver {

// Action codes of the athletics table (request 1302 and notice 1313).
enum AthleticsAction : int {
    kActWatch = 22,
    kActFollow = 23,
    kActRaise = 24,
    kActAllIn = 25,
    kActDrop = 26,
};

// How long the client takes to play a hand's result: the hands it opens (their types: 2 s each, 3 s
// for the sorted special hands from kFirstSortedHandType on), the pots' chips flying to `winners`
// players announced one after another, and the scores; in milliseconds.
constexpr int kFirstSortedHandType = 11;
int resultSequenceMs(const std::vector<int>& openedHandTypes, int winners);

class AthleticsTable : public GameTable {
public:
    static constexpr int kMaxRaises = 4;
    static constexpr int kBotTakeAntes = 50;

    AthleticsTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out, unsigned seed);

    const Room& room() const override { return m_room; }
    int tableId() const override { return m_tableId; }
    int humanCount() const override;
    int freeSeatCount() const override;
    bool hasUser(int userId) const override;
    int playerCount() const override;
    bool join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool autoReady) override;
    void leave(int userId) override;
    // The athletics table has no ready step: a take-in is enough to play.
    void ready(int) override {}
    // A player in trusteeship is played for at once: follow with nothing to put in, otherwise drop.
    void trustee(int userId, bool on) override;
    void gameMessage(int userId, int gameCmd, const std::string& payload) override;
    std::vector<int> humanConnections() const override;
    int connectionOf(int userId) const override;
    int handsPlayed() const override { return m_handsPlayed; }

    // The take-in of a seated player, -1 for none (tests).
    int takeOf(int userId) const;

private:
    enum class Stage { Waiting, Playing, Result };

    struct Seat {
        bool occupied = false;
        bool bot = false;
        int botIndex = -1;
        int connId = -1;
        TablePlayer player;
        int take = 0;          // coins at the table; while a hand runs, those at its start
        int pendingTake = -1;  // a buy-in asked for during the hand, made when it is over
        bool inHand = false;
        bool folded = false;
        bool allIn = false;
        bool watched = false;
        bool acted = false;  // acted since the highest bet last rose
        bool leaving = false;
        bool trustee = false;
        int bet = 0;       // the ante and the bets of this hand
        int watchBet = 0;  // the stake paid to watch
        int lastAct = 0;
        rules::Hand hand{};
        size_t botActionsUsed = 0;
        int left() const { return take - bet - watchBet; }
        bool canAct() const { return inHand && !folded && !allIn; }
    };

    int seatOf(int userId) const;
    void broadcast(uint32_t cmd, const google::protobuf::MessageLite& msg);
    void broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg);
    // Schedules fn for this hand only (dropped when the table was reset since), after delayMs scaled
    // by the scenario's pace unless `scaled` is false.
    void later(int delayMs, std::function<void()> fn, bool scaled = true);
    // After the client's animation of `clientMs` (scaled by "clientPace" only) and a pause of the
    // table's own of `tableMs` (scaled by "pace"): what the client needs to see is never cut short by
    // a fast pace.
    void afterClient(int clientMs, int tableMs, std::function<void()> fn);
    int paced(int ms) const;
    int ante() const { return m_room.base; }

    void addBots();
    void sendEnterState(int connId);
    void takeCoins(int seat, int amount);
    // A human's coins off the table: the server's record (0 without one), changed only through the
    // server's ledger. The table as the ledger's log names it.
    int recordCoins(const Seat& s) const;
    std::string where() const;
    void freeSeat(int seat);
    void maybeStart();
    void startHand();
    void deal();
    void promptTurn();
    void act(int seat, int code, int value);
    void tellAction(const Seat& s, int code, int put);
    void abandonHand();
    void watch(int seat);
    void actForPlayer(int seat);
    void botTurn(int seat);
    void advance();
    void endBetting();
    void finishHand();
    void endOfHand();
    std::vector<pots::Stake> stakes(std::vector<int>& seats) const;
    std::vector<int> seatOrderAfterBanker(const std::vector<int>& seats) const;

    const Room& m_room;
    int m_tableId;
    const Scenario& m_scenario;
    TableOutput& m_out;
    std::mt19937 m_rng;
    Seat m_seats[kSeatsPerTable];
    Stage m_stage = Stage::Waiting;
    bool m_startPending = false;
    bool m_botsAdded = false;
    bool m_dealt = false;
    int m_bankerSeat = -1;
    int m_turnSeat = -1;        // the seat whose turn it is, or was last
    bool m_turnOpen = false;    // m_turnSeat has been told it is his turn and has not acted
    unsigned m_turnSerial = 0;  // each turn notice; a time-out of an earlier one does nothing
    int m_highestBet = 0;
    int m_raises = 0;
    std::vector<int> m_pots;  // the pots told after the betting
    unsigned m_generation = 0;
    int m_handsPlayed = 0;
};

}  // namespace devserver
