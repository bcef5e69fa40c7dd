// One bullfight table of a room: six seats, bots that sit, get ready and play, and the course of a
// hand in the room's mode (snatch-the-banker or world war) with the rules of CardRules.h. A table of
// a room kind that has no table class of its own only seats the player.
//
// A hand: every seated player ready -> hand start (300; the room's ticket is taken) -> in snatch mode
// the snatch stage (1212, answers 1213) -> the banker and the betting stage (1214, multiples 1215) ->
// the deal (1216) -> shown hands (1218) -> the result (1219), the end of the game (305), the
// card-pattern task's winners (124) and the coin changes (126, 211).
// Players who do not answer in time get a default answer (decline, multiple 1, show as dealt).
//
// Entering sends the table (200), its state (1210: the table status 1 waiting, 2 snatching, 3
// betting, 4 cards dealt; each seat's status, cards and multiple) and the card-pattern task (123).
// A player who left during a hand (or lost the connection) and enters again before it ends takes
// the seat back and finds the own seat's state in 1210.
//
// Coins of the human players are the server's record of them (TablePlayer::record), changed through
// the server's ledger (which pushes the player's record each time): the room's fee is taken at the
// hand start and the result added at the end, so coins won or spent elsewhere meanwhile are kept.
//
// The table lives as long as its game server and is used on the game server's thread only. It talks
// to the players through TableOutput; its timed steps are scheduled there and dropped when the table
// has been reset since (a generation count).
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "tools/devserver/CardRules.h"
#include "tools/devserver/GameTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/World.h"

namespace tutorial {
class Ans_GamblingPartyTask;
}

namespace devserver {

// The card-pattern task of the table (TableRewards.h) as its query answers it.
void fillCardTask(tutorial::Ans_GamblingPartyTask& m, int tableId);

class BullTable : public GameTable {
public:
    BullTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out, unsigned seed);

    const Room& room() const override { return m_room; }
    int tableId() const override { return m_tableId; }
    int humanCount() const override;
    int freeSeatCount() const override;
    bool hasUser(int userId) const override;
    // Seated players (humans and bots).
    int playerCount() const override;

    // Seats a player (the seat held for them since they left the running hand, else the scenario's
    // seat when free) and answers the enter request (200) with the table, then sends the table state
    // (1210) and the card-pattern task (123). On the player's first entry with the scenario's
    // "enterAfter", at a waiting table without other humans, the player finds the bots in a hand
    // just after the table sent that game command (fastForward). False when no seat is free.
    bool join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool autoReady) override;
    // The player leaves (or the connection is gone). During a hand the seat plays on with default
    // answers and is freed at its end.
    void leave(int userId) override;
    void ready(int userId) override;
    void trustee(int userId, bool on) override;
    // A game message of the player (the envelope's command and payload).
    void gameMessage(int userId, int gameCmd, const std::string& payload) override;
    // Connections of the humans at the table, for chat and notices.
    std::vector<int> humanConnections() const override;
    int connectionOf(int userId) const override;

    // Hands played at this table so far (tests).
    int handsPlayed() const override { return m_handsPlayed; }
    // Whether the player left this table during the running hand and may still take the seat back.
    bool holdsSeatOf(int userId) const override;

private:
    enum class Stage { Waiting, Snatching, Betting, Showing, Result };

    struct Seat {
        bool occupied = false;
        bool bot = false;
        int botIndex = -1;  // order of creation among the table's bots
        int connId = -1;
        TablePlayer player;
        bool ready = false;
        bool inHand = false;
        bool leaving = false;
        bool trustee = false;
        int snatch = -1;
        int bet = 0;
        bool shown = false;
        int feeChange = 0;  // what the running hand's fee changed the coins by
        rules::Hand hand{};
    };

    void addBots();
    int seatOf(int userId) const;
    void broadcast(uint32_t cmd, const google::protobuf::MessageLite& msg);
    void broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg);
    void sendEnterState(int connId);
    // Schedules fn for this hand only: dropped when the table was reset in between. The delay is
    // multiplied by the scenario's pace unless `paced` is false (a player's time to answer).
    void later(int delayMs, std::function<void()> fn, bool scaled = true);
    int paced(int ms) const;

    void maybeStart();
    void startHand();
    void startSnatch();
    void snatchAnswer(int seat, int sign);
    void startBetting();
    void betAnswer(int seat, int bet);
    void deal();
    void showHand(int seat);
    void finishHand();
    void resetAfterHand();
    void removeSeat(int seat);
    // Plays a hand among the bots, on a clock of its own, until the table has sent game command
    // `marker`; what is still to come of the hand is then scheduled as usual.
    void fastForward(int marker);
    int tableStatus() const;
    // A human's coins are the server's record of them, changed through the server's ledger (`what`
    // names the change there); a bot keeps its own count. The coins changed.
    int coinsOf(const Seat& s) const;
    int addCoins(Seat& s, int change, const char* what);
    bool isBankerMode() const { return m_room.playType == 1; }
    bool answersForItself(const Seat& s) const { return s.bot || s.leaving || s.trustee; }

    const Room& m_room;
    int m_tableId;
    const Scenario& m_scenario;
    TableOutput& m_out;
    std::mt19937 m_rng;
    Seat m_seats[kSeatsPerTable];
    Stage m_stage = Stage::Waiting;
    int m_bankerSeat = -1;
    bool m_dealt = false;  // the running hand's cards are dealt
    unsigned m_generation = 0;
    bool m_startPending = false;
    int m_handsPlayed = 0;
    bool m_botsAdded = false;

    // The clock of fastForward: while it runs, later() queues here instead of on the server.
    struct Pending {
        int64_t due;
        uint64_t seq;
        std::function<void()> fn;
    };
    bool m_fastForward = false;
    bool m_markerSent = false;
    int m_marker = 0;
    int64_t m_virtualMs = 0;
    uint64_t m_pendingSeq = 0;
    std::vector<Pending> m_pending;
};

}  // namespace devserver
