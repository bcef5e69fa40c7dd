/*
 * Plays the hands of one table as a chain of timed stages: waiting, snatching (only in rooms with
 * a banker), betting, showing and result. Each stage sets a timer for every seat that has to
 * answer, and the first answer counts, whether it comes from the player, the timer, trusteeship or
 * leaving. The answer that completes a stage moves m_stage on and schedules the next step, so no
 * step waits in a loop. Steps go through later(), which drops them once m_generation has changed.
 * Coins are kept in the player's record when there is one, otherwise in the seat.
 */
#include "tools/devserver/BullTable.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "BullFight.pb.h"
#include "EmptyBodyProto.pb.h"
#include "GamblingPartyTask.pb.h"
#include "Table.pb.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/TableRewards.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// Delays of the course of a hand, in milliseconds at pace 1. The client animates deals and results
// for a few seconds, so the bots leave it that time.
constexpr int kBotReadyMs = 600;
constexpr int kStartMs = 800;
constexpr int kStageMs = 300;
constexpr int kBotAnswerMs = 700;
constexpr int kBotStepMs = 400;
constexpr int kDealMs = 400;
constexpr int kBotShowMs = 2500;
constexpr int kResultMs = 600;
// Counted from the end of a hand to the first bot's ready. A hand starts only when every occupied
// seat is ready, so this also holds back the next hand when the humans are quick.
constexpr int kNextHandMs = 4000;
constexpr int kBotCoins = 500000;
// The draw in startBetting takes an index modulo 4, so the length of this list and that number
// must change together. All values lie within the 1 to 10 that betAnswer allows.
const int kBetChoices[] = {1, 5, 7, 10};

}  // namespace

void fillCardTask(tutorial::Ans_GamblingPartyTask& m, int tableId) {
    const CardTask& task = cardTask();
    m.set_tableid(tableId);
    m.set_taskid(task.taskId);
    m.set_taskname(task.name);
    m.set_desc(task.desc);
    m.set_coins(task.coins);
}

BullTable::BullTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out, unsigned seed)
    : m_room(room), m_tableId(tableId), m_scenario(scenario), m_out(out), m_rng(seed) {}

int BullTable::humanCount() const {
    return seats::humans(m_seats);
}

int BullTable::freeSeatCount() const {
    return seats::freeCount(m_seats);
}

int BullTable::playerCount() const { return kSeatsPerTable - freeSeatCount(); }

bool BullTable::hasUser(int userId) const { return seatOf(userId) >= 0; }

int BullTable::seatOf(int userId) const {
    return seats::find(m_seats, userId);
}

int BullTable::connectionOf(int userId) const {
    int s = seatOf(userId);
    return s >= 0 ? m_seats[s].connId : -1;
}

std::vector<int> BullTable::humanConnections() const {
    return seats::humanConnections(m_seats);
}

// With a pace of 0.5 a delay of 800 becomes 400; a pace of 0 runs the step without delay, and a
// negative one is held at 0.
int BullTable::paced(int ms) const { return std::max(0, static_cast<int>(ms * m_scenario.pace)); }

// The generation is captured when the step is scheduled and compared when it fires, so raising
// m_generation cancels everything outstanding without keeping timer handles. Answer limits for
// players pass `scaled` as false: a fast pace must not shorten their time to think.
void BullTable::later(int delayMs, std::function<void()> fn, bool scaled) {
    unsigned gen = m_generation;
    auto guarded = [this, gen, fn = std::move(fn)] {
        if (gen == m_generation) fn();
    };
    int delay = scaled ? paced(delayMs) : delayMs;
    // During a fast forward the step is queued at a virtual time instead. The sequence number
    // keeps steps due at the same moment in the order they were scheduled.
    if (m_fastForward)
        m_pending.push_back({m_virtualMs + delay, m_pendingSeq++, std::move(guarded)});
    else
        m_out.schedule(delay, std::move(guarded));
}

// Plays a hand among the bots at once, without real waiting, until the game command `marker` has
// been sent. It relies on join() for its preconditions: the table is waiting, no start is pending
// and at least two bots are seated. If the marker never comes, the loop ends when the queue is
// empty, since the newcomer is not ready and no further hand can start.
void BullTable::fastForward(int marker) {
    m_fastForward = true;
    m_markerSent = false;
    m_marker = marker;
    m_virtualMs = 0;
    m_pending.clear();
    for (Seat& b : m_seats)
        if (b.occupied && b.bot) b.ready = true;
    startHand();
    auto earlier = [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; };
    while (!m_markerSent && !m_pending.empty()) {
        auto next = std::min_element(m_pending.begin(), m_pending.end(), earlier);
        // The step is moved out and erased before it runs, because running it can push new steps
        // into m_pending and invalidate the iterator.
        Pending p = std::move(*next);
        m_pending.erase(next);
        m_virtualMs = p.due;
        p.fn();
    }
    // Switched off before the rest is handed over, so that whatever those steps schedule later
    // goes to the real timer.
    m_fastForward = false;
    std::vector<Pending> rest;
    rest.swap(m_pending);
    std::sort(rest.begin(), rest.end(), earlier);
    // What is left keeps its remaining delay: a step due at 1500 when the virtual clock stopped at
    // 1100 is scheduled in 400 ms. The generation check is already wrapped inside fn.
    for (Pending& p : rest) m_out.schedule(static_cast<int>(p.due - m_virtualMs), std::move(p.fn));
    logLine("table %d/%d: the bots' hand is found after game command %d", m_room.sceneId, m_tableId, marker);
}

void BullTable::broadcast(uint32_t cmd, const google::protobuf::MessageLite& msg) {
    for (int c : humanConnections()) m_out.send(c, cmd, 0, msg);
}

void BullTable::broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg) {
    // Noted even when no human is connected to receive the command, which is the usual case while
    // a hand is being fast-forwarded.
    if (m_fastForward && gameCmd == m_marker) m_markerSent = true;
    for (int c : humanConnections()) m_out.sendGame(c, gameCmd, msg);
}

// Tells whether a player who left in the middle of a hand still has a seat playing on for them,
// which join() would give back.
bool BullTable::holdsSeatOf(int userId) const {
    for (const Seat& s : m_seats)
        if (s.occupied && s.leaving && s.inHand && s.player.userId == userId) return true;
    return false;
}

void BullTable::addBots() {
    m_botsAdded = true;
    // The joining player is seated before this is called, so the bots share only the seats that
    // remain.
    int wanted = std::min(m_scenario.bots, freeSeatCount());
    for (int placed = 0; placed < wanted; ++placed) {
        const int seat = seats::placeBot(m_seats, m_scenario, m_room, m_tableId, placed);
        if (seat < 0) break;
        m_seats[seat].player.coins = kBotCoins;
    }
}

bool BullTable::join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool autoReady) {
    // A player who joins while still seated leaves first. In a running hand that only marks the
    // seat as leaving, and the search below then finds it and gives it back; otherwise the seat is
    // cleared and a new one is picked.
    if (seatOf(player.userId) >= 0) leave(player.userId);
    int seat = -1;
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (m_seats[i].occupied && m_seats[i].leaving && m_seats[i].inHand && m_seats[i].player.userId == player.userId)
            seat = i;
    const bool back = seat >= 0;
    if (!back) seat = seats::pickFree(m_seats, m_scenario.seat);
    if (seat < 0) return false;
    Seat& s = m_seats[seat];
    if (back) {
        // Back in the running hand: the seat keeps its cards and answers; the player answers again.
        s.leaving = false;
        s.trustee = false;
        logLine("table %d/%d: user %d takes seat %d back", m_room.sceneId, m_tableId, player.userId, seat);
    } else {
        s = Seat{};
        s.occupied = true;
        s.player = player;
    }
    // Set for a returning player too, so the seat uses the record that came with this join.
    // Without a record, a returning seat keeps the coins it had.
    s.player.record = player.record;
    s.player.coins = coinsOf(s);
    // A room of a kind without a table class of its own is only seated: no bots join it.
    if (!m_botsAdded && dealsHands(m_room)) addBots();
    // The scenario's hand among the bots, found once by each player.
    if (m_scenario.enterAfter != 0 && player.record && !back && dealsHands(m_room) &&
        ++player.record->bullTablesSat == m_scenario.enterAfterAt) {
        // Three players means the newcomer and two bots, the fewest that can play a hand without
        // the newcomer. The count in the condition above has moved on either way, so a join that
        // fails this test is not made up for later.
        if (m_stage == Stage::Waiting && !m_startPending && humanCount() == 1 && playerCount() >= 3)
            fastForward(m_scenario.enterAfter);
    }
    // Set only after a fast forward, so the commands of the skipped part are not addressed to this
    // connection; the player learns where the hand stands from sendEnterState below.
    s.connId = connId;

    sendEnterReply(m_out, connId, param, gameId, m_room, m_tableId, seats::seated(m_seats), seat,
                   humanConnections());

    if (!dealsHands(m_room)) return true;
    sendEnterState(connId);
    tutorial::Ans_GamblingPartyTask task;
    fillCardTask(task, m_tableId);
    m_out.send(connId, 123, 0, task);

    // Bots get ready one after another: at pace 1, bot 0 after 600 ms and bot 1 after 850 ms.
    // Several joins may schedule the same bot more than once, which does no harm because ready()
    // ignores a seat that is ready already.
    for (Seat& b : m_seats) {
        if (!b.occupied || !b.bot || b.ready) continue;
        int uid = b.player.userId;
        later(kBotReadyMs + 250 * b.botIndex, [this, uid] { ready(uid); });
    }
    if (autoReady) ready(player.userId);
    return true;
}

// Describes the table as it stands to one connection, so that a player can enter in any stage.
// Seats being left are omitted, as the table was already told that those players are gone.
void BullTable::sendEnterState(int connId) {
    tutorial::DN_Ans_OnEnterGame state;
    state.set_tablestatus(tableStatus());
    state.set_curspeak(0);
    if (m_bankerSeat >= 0 && m_stage != Stage::Waiting)
        state.set_bankeruserid(m_seats[m_bankerSeat].player.userId);
    for (int i = 0; i < kSeatsPerTable; ++i) {
        const Seat& s = m_seats[i];
        if (!s.occupied || s.leaving) continue;
        auto* info = state.add_infolist();
        info->set_userid(s.player.userId);
        info->set_seatid(i);
        // While waiting the status is 1 or 2, by ready; a seat outside the running hand shows 1.
        // In the hand it goes up in pairs of open and answered: 3 and 4 for the snatch, 5 and 6
        // for the bet, 7 and 8 for showing.
        int seatStatus = s.ready ? 2 : 1;
        if (m_stage != Stage::Waiting) {
            if (!s.inHand) {
                seatStatus = 1;
            } else if (m_stage == Stage::Snatching) {
                seatStatus = s.snatch < 0 ? 3 : 4;
            } else if (m_stage == Stage::Betting || !m_dealt) {
                // The banker chooses no multiple: its seat stands as it answered the snatch.
                seatStatus = i == m_bankerSeat ? 4 : s.bet > 0 ? 6 : 5;
                info->set_bet(s.bet);
            } else {
                // Cards are sent for the seat itself and for hands shown in snatch mode; a world-war
                // hand stays hidden until the result.
                const bool mine = s.connId == connId;
                const bool open = mine || (s.shown && isBankerMode());
                seatStatus = open && s.shown ? 8 : 7;
                info->set_bet(s.bet);
                // A hidden card is sent as 0, so the receiver still gets the number of cards but
                // not their values.
                for (int c : s.hand) info->add_pockers(open ? c : 0);
            }
        }
        info->set_status(seatStatus);
    }
    m_out.sendGame(connId, 1210, &state);
}

// The record's purse is the authority and the seat's player.coins only a copy, which can fall
// behind when the purse changes elsewhere. Read coins through here before relying on them.
int BullTable::coinsOf(const Seat& s) const {
    return s.player.record ? s.player.record->purse.coins() : s.player.coins;
}

// Returns the change really made, which can be smaller than the one asked for: a bot with 300
// coins charged 500 ends at 0 and the result is -300. Callers add up these results rather than the
// amounts they asked for.
int BullTable::addCoins(Seat& s, int change, const char* what) {
    if (s.player.record) {
        const int made = m_out.ledger().changeCoins(
            *s.player.record, change, std::string(what) + " at table " + std::to_string(m_room.sceneId) + "/" +
                                          std::to_string(m_tableId));
        s.player.coins = s.player.record->purse.coins();
        return made;
    }
    const int before = s.player.coins;
    // The sum is formed in 64 bits, so a large win cannot overflow before it is clamped.
    s.player.coins = static_cast<int>(std::clamp<long long>(static_cast<long long>(before) + change, 0, INT32_MAX));
    return s.player.coins - before;
}

int BullTable::tableStatus() const {
    switch (m_stage) {
        case Stage::Waiting: return 1;
        case Stage::Snatching: return 2;
        case Stage::Betting: return 3;
        // betAnswer() enters Showing a moment before deal() runs. Until the cards are out the
        // table still reports betting, in line with the seat statuses of sendEnterState.
        case Stage::Showing: return m_dealt ? 4 : 3;
        case Stage::Result: return 5;
    }
    return 1;
}

void BullTable::removeSeat(int seat) {
    Seat& s = m_seats[seat];
    int uid = s.player.userId;
    // Told while the seat still holds the leaver, so the leaver learns of it too; a player who left
    // during the hand was told then.
    if (!s.bot && !s.leaving) {
        tutorial::Ans_Pro_DelTablePlayer gone;
        gone.set_userid(uid);
        broadcast(212, gone);
    }
    // Must come last: the broadcast above finds its receivers by going through the seats.
    s = Seat{};
}

// Outside a hand the seat is freed at once. Within one it has to stay, since the other players'
// stage and the settlement count on every seat that was dealt in.
void BullTable::leave(int userId) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Waiting && s.inHand) {
        // The hand plays on for the leaver with default answers; the seat is freed at its end.
        // Told while the seat still holds the leaver, so the leaver learns of it too.
        tutorial::Ans_Pro_DelTablePlayer gone;
        gone.set_userid(userId);
        broadcast(212, gone);
        s.leaving = true;
        s.connId = -1;
        // Only the open question of the current stage is answered: no snatch, a bet of 1, or
        // showing the hand. The else matters, because snatchAnswer() may itself move the stage to
        // betting, and a bet must not follow in the same call. Later questions are answered by the
        // timers each stage sets.
        if (m_stage == Stage::Snatching && s.snatch < 0) snatchAnswer(seat, 0);
        else if (m_stage == Stage::Betting && s.bet == 0 && seat != m_bankerSeat) betAnswer(seat, 1);
        else if (m_stage == Stage::Showing && !s.shown) showHand(seat);
        return;
    }
    removeSeat(seat);
    // Raising the generation also drops a start already scheduled. That start would have cleared
    // m_startPending, so the flag is cleared here; left set, it would keep maybeStart() from ever
    // starting again. Bots are made unready so that the next join schedules them anew.
    if (humanCount() == 0) {
        // Nobody left to play for: the bots wait for the next player, ready again.
        ++m_generation;
        m_stage = Stage::Waiting;
        m_startPending = false;
        for (Seat& b : m_seats)
            if (b.occupied && b.bot) b.ready = false;
    }
}

void BullTable::ready(int userId) {
    int seat = seatOf(userId);
    // A repeated or late ready is ignored here, so timers and clients may send it freely.
    if (seat < 0 || !dealsHands(m_room) || m_stage != Stage::Waiting || m_seats[seat].ready) return;
    m_seats[seat].ready = true;
    tutorial::DN_Ans_PlayerReady msg;
    msg.set_userid(userId);
    broadcastGame(1211, &msg);
    maybeStart();
}

// Switching it on also answers the question now open for the seat, with the same defaults as
// leaving. Switching it off takes back no answer already given.
void BullTable::trustee(int userId, bool on) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    m_seats[seat].trustee = on;
    tutorial::Ans_NotifyTrusteeship note;
    note.set_userid(userId);
    note.set_sign(on ? 1 : 0);
    broadcast(218, note);
    if (!on) return;
    Seat& s = m_seats[seat];
    if (m_stage == Stage::Snatching && s.inHand && s.snatch < 0) snatchAnswer(seat, 0);
    else if (m_stage == Stage::Betting && s.inHand && s.bet == 0 && seat != m_bankerSeat) betAnswer(seat, 1);
    else if (m_stage == Stage::Showing && s.inHand && !s.shown) showHand(seat);
}

// One occupied seat that is not ready holds up the whole table. m_startPending keeps a further
// ready during the start delay from scheduling a second start.
void BullTable::maybeStart() {
    if (m_stage != Stage::Waiting || m_startPending || humanCount() == 0) return;
    int readyCount = 0;
    for (const Seat& s : m_seats) {
        if (!s.occupied) continue;
        if (!s.ready) return;
        ++readyCount;
    }
    if (readyCount < 2) return;
    m_startPending = true;
    later(kStartMs, [this] { startHand(); });
}

void BullTable::startHand() {
    m_startPending = false;
    ++m_generation;  // answers still scheduled from the previous hand must not reach this one
    int humans = 0, players = 0;
    for (Seat& s : m_seats) {
        // Who plays is fixed here for the whole hand: someone who sits down later has inHand false
        // and waits for the next one.
        s.inHand = s.occupied && s.ready;
        s.snatch = -1;
        s.bet = 0;
        s.shown = false;
        if (s.inHand) {
            ++players;
            if (!s.bot) ++humans;
        }
    }
    // Counted again because players may have left during the start delay. A hand of bots alone is
    // played only while fast-forwarding for a newcomer.
    if (players < 2 || (humans == 0 && !m_fastForward)) return;
    m_bankerSeat = -1;
    m_dealt = false;
    logLine("table %d/%d: hand starts with %d players", m_room.sceneId, m_tableId, players);
    tutorial::EmptyBody start;
    start.set_option(0);
    broadcast(300, start);
    // The room's fee of a hand is taken at its start.
    for (Seat& s : m_seats) {
        if (!s.inHand) continue;
        // Keeps what was really taken, as a negative number, until finishHand() reports the net
        // result. With a ticket of 100 and only 60 coins it is -60.
        s.feeChange = addCoins(s, -m_room.ticket, "the fee of a hand");
        if (!s.bot) m_out.handStep(s.player.userId, HandStep::Started);
    }
    if (isBankerMode()) {
        // The stage is set before its opening command goes out, so a player who leaves in that
        // short gap still gets a default answer. The timer set later for that seat then finds the
        // question answered and does nothing.
        m_stage = Stage::Snatching;
        later(kStageMs, [this] { startSnatch(); });
    } else {
        m_stage = Stage::Betting;
        later(kStageMs, [this] { startBetting(); });
    }
}

void BullTable::startSnatch() {
    broadcastGame(1212, nullptr);
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        if (!s.inHand) continue;
        if (answersForItself(s)) {
            int sign;
            // The scenario's list decides for the bots it covers and the others toss a coin. A
            // human who is played for never snatches.
            if (s.bot && static_cast<size_t>(s.botIndex) < m_scenario.botSnatch.size())
                sign = m_scenario.botSnatch[static_cast<size_t>(s.botIndex)] != 0 ? 1 : 0;
            else
                sign = s.bot ? static_cast<int>(m_rng() % 2) : 0;
            // At pace 1, bot 2 answers after 700 + 2 * 400 = 1500 ms. The max keeps a negative
            // index, as for a seat that is no bot, from shortening the delay.
            later(kBotAnswerMs + kBotStepMs * std::max(s.botIndex, 0), [this, i, sign] { snatchAnswer(i, sign); });
        } else {
            later(m_scenario.answerMs, [this, i] { snatchAnswer(i, 0); }, false);
        }
    }
}

void BullTable::snatchAnswer(int seat, int sign) {
    Seat& s = m_seats[seat];
    // This check makes it harmless to call the method from several sources: only the first answer
    // within the stage counts, and -1 means not answered yet.
    if (m_stage != Stage::Snatching || !s.inHand || s.snatch >= 0) return;
    s.snatch = sign ? 1 : 0;
    tutorial::DN_Ans_SnatchBanker msg;
    msg.set_userid(s.player.userId);
    msg.set_sign(s.snatch);
    broadcastGame(1213, &msg);
    for (const Seat& o : m_seats)
        if (o.inHand && o.snatch < 0) return;
    // Everyone answered: the banker is drawn among the snatchers, or among all when nobody snatched.
    std::vector<int> candidates, all;
    for (int i = 0; i < kSeatsPerTable; ++i) {
        if (!m_seats[i].inHand) continue;
        all.push_back(i);
        if (m_seats[i].snatch == 1) candidates.push_back(i);
    }
    if (candidates.empty()) candidates = all;
    // If seats 0, 2 and 4 play and only 2 and 4 snatched, the draw is between those two. The list
    // is never empty, since the seat that has just answered is in the hand.
    m_bankerSeat = candidates[m_rng() % candidates.size()];
    m_stage = Stage::Betting;
    later(kStageMs, [this] { startBetting(); });
}

void BullTable::startBetting() {
    tutorial::DN_Ans_StartBet msg;
    // Without a banker the id is -1 and every seat in the hand bets.
    msg.set_bankeruserid(m_bankerSeat >= 0 ? m_seats[m_bankerSeat].player.userId : -1);
    broadcastGame(1214, &msg);
    bool anyBet = false;
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        if (!s.inHand || i == m_bankerSeat) continue;
        anyBet = true;
        if (answersForItself(s)) {
            int bet = 1;
            // A listed bet below 1 is raised to 1, because 0 stands for a seat that has not bet.
            if (s.bot && static_cast<size_t>(s.botIndex) < m_scenario.botBets.size())
                bet = std::max(1, m_scenario.botBets[static_cast<size_t>(s.botIndex)]);
            else if (s.bot)
                bet = kBetChoices[m_rng() % 4];
            later(kBotAnswerMs + kBotStepMs * std::max(s.botIndex, 0), [this, i, bet] { betAnswer(i, bet); });
        } else {
            later(m_scenario.answerMs, [this, i] { betAnswer(i, 1); }, false);
        }
    }
    // With nobody to bet, no betAnswer() would ever move the hand on, so the deal is scheduled
    // from here.
    if (!anyBet) later(kDealMs, [this] { deal(); });
}

void BullTable::betAnswer(int seat, int bet) {
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Betting || !s.inHand || seat == m_bankerSeat || s.bet > 0) return;
    // The lower bound does more than limit the stake: a request of 0 becomes 1 and thus counts as
    // an answer. A request of 25 becomes 10.
    s.bet = std::clamp(bet, 1, 10);
    tutorial::DN_Ans_PlayerBet msg;
    msg.set_userid(s.player.userId);
    msg.set_bet(s.bet);
    broadcastGame(1215, &msg);
    // The banker is skipped because its bet stays 0 through the hand; waiting for it would stall
    // the table.
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (m_seats[i].inHand && i != m_bankerSeat && m_seats[i].bet == 0) return;
    m_stage = Stage::Showing;
    later(kDealMs, [this] { deal(); });
}

// Draws the hands and sends each human a message of their own. `order`, botIndexes and hands run
// in parallel, so entry j of each belongs to the same seat.
void BullTable::deal() {
    m_stage = Stage::Showing;
    std::vector<int> order;
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (m_seats[i].inHand) order.push_back(i);
    // The scenario's deal for this hand: the human's hand, then the bots' in bot order.
    std::vector<int> botIndexes;
    for (int i : order) botIndexes.push_back(m_seats[i].bot ? m_seats[i].botIndex : -1);
    std::vector<rules::Hand> hands = dealScenarioHands(m_scenario, m_out.nextDeal(), botIndexes, m_rng);
    for (size_t j = 0; j < order.size(); ++j) m_seats[order[j]].hand = hands[j];
    m_dealt = true;

    // Each player sees its own cards; the others' are sent face down.
    for (int c : humanConnections()) {
        tutorial::DN_Ans_DealPocker msg;
        for (int i : order) {
            auto* e = msg.add_pockerarr();
            e->set_userid(m_seats[i].player.userId);
            for (int card : m_seats[i].hand) e->add_pockers(m_seats[i].connId == c ? card : 0);
        }
        m_out.sendGame(c, 1216, &msg);
    }
    for (int i : order)
        if (!m_seats[i].bot)
            logLine("table %d/%d: user %d is dealt %s", m_room.sceneId, m_tableId, m_seats[i].player.userId,
                    rules::handInWords(m_seats[i].hand).c_str());
    // The deal is sent per connection and not through broadcastGame(), so a fast forward waiting
    // for this command has to be told here.
    if (m_fastForward && m_marker == 1216) m_markerSent = true;
    for (int i : order)
        if (!m_seats[i].bot && !m_seats[i].leaving) m_out.handStep(m_seats[i].player.userId, HandStep::Dealt);
    // Every seat gets a timer, so the hand reaches its result even if a player never shows. Bot 2
    // shows after 2500 + 2 * 500 = 3500 ms at pace 1.
    for (int i : order) {
        Seat& s = m_seats[i];
        if (answersForItself(s))
            later(kBotShowMs + 500 * std::max(s.botIndex, 0), [this, i] { showHand(i); });
        else
            later(m_scenario.answerMs, [this, i] { showHand(i); }, false);
    }
}

void BullTable::showHand(int seat) {
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Showing || !s.inHand || s.shown) return;
    s.shown = true;
    tutorial::DN_Ans_PlayerCutCard msg;
    msg.set_userid(s.player.userId);
    for (int c : rules::bullOrder(s.hand)) msg.add_pockers(c);
    msg.set_cardtype(rules::handType(s.hand));
    broadcastGame(1218, &msg);
    for (const Seat& o : m_seats)
        if (o.inHand && !o.shown) return;
    // In this stage no snatch, bet or show is accepted any more, so nothing changes the hand
    // before finishHand() settles it.
    m_stage = Stage::Result;
    later(kResultMs, [this] { finishHand(); });
}

// Settles the hand in a fixed order: the result is computed and announced, then the tasks, and
// only then are coins moved and the new amounts told. The vectors are indexed by j, the position
// among the seats that played, not by seat number.
void BullTable::finishHand() {
    std::vector<int> order;
    std::vector<rules::SettleSeat> settle;
    int bankerIndex = -1;
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        if (!s.inHand) continue;
        // What the player won or spent elsewhere during the hand counts: no one loses more than they have.
        s.player.coins = coinsOf(s);
        // The settlement needs the banker's place in `settle`: with seats 1, 3 and 5 playing and
        // the banker on 3, this is 1.
        if (i == m_bankerSeat) bankerIndex = static_cast<int>(order.size());
        order.push_back(i);
        // The banker has bet 0, which is passed on as a multiple of 1.
        settle.push_back({s.hand, std::max(s.bet, 1), s.player.coins});
    }
    std::vector<int> win = isBankerMode() ? rules::settleSnatch(settle, bankerIndex, m_room.base)
                                          : rules::settleWorldWar(settle, m_room.base);
    tutorial::DN_Ans_GameResult result;
    for (size_t j = 0; j < order.size(); ++j) {
        auto* r = result.add_retlists();
        r->set_userid(m_seats[order[j]].player.userId);
        r->set_win(win[j]);
        r->set_cardtype(rules::handType(m_seats[order[j]].hand));
    }
    broadcastGame(1219, &result);
    tutorial::EmptyBody end;
    end.set_option(0);
    broadcast(305, end);

    ++m_handsPlayed;
    logLine("table %d/%d: hand %d settled", m_room.sceneId, m_tableId, m_handsPlayed);
    tutorial::Ans_GamblingPartyTaskResult taskDone;
    std::vector<int> rewards(order.size(), 0);
    for (size_t j = 0; j < order.size(); ++j) {
        const Seat& s = m_seats[order[j]];
        if (s.bot || !finishesCardTask(rules::handType(s.hand), win[j])) continue;
        rewards[j] = cardTask().coins;
        auto* e = taskDone.add_list();
        e->set_userid(s.player.userId);
        e->set_coins(cardTask().coins);
        e->set_points(0);
        e->set_fares(cardTask().fares);
    }
    if (taskDone.list_size() > 0) {
        taskDone.set_tableid(m_tableId);
        taskDone.set_taskid(cardTask().taskId);
        broadcast(124, taskDone);
    }
    for (size_t j = 0; j < order.size(); ++j) {
        Seat& s = m_seats[order[j]];
        if (s.bot) {
            addCoins(s, win[j], "a hand's result");
            if (s.player.coins < m_room.goldLower) s.player.coins = kBotCoins;  // bots never go broke
        } else {
            // Win and reward are booked as one change: a loss of 200 with a reward of 50 is a
            // single -150.
            const int made = addCoins(s, win[j] + rewards[j],
                                      rewards[j] ? "a hand's result and the card-pattern task" : "a hand's result");
            // The total includes the fee taken at the start: a fee of 60 and a gain of 500 are
            // reported as 440.
            m_out.handSettled(s.player.userId, s.feeChange + made);
            s.player.coins = coinsOf(s);  // the server may have added a reward of its own
        }
        tutorial::Ans_TablePlayerInfo changed;
        changed.set_coin(s.player.coins);
        tutorial::Ans_Pro_TablePlayerInfoChange note;
        note.set_userid(s.player.userId);
        // The inner message is sent as bytes with only the coins set. The partial form serializes
        // it without insisting that required fields are filled.
        note.set_infos(changed.SerializePartialAsString());
        broadcast(211, note);
    }
    // Last, because seats of players who left are freed there, and their wins and losses have to
    // be booked first.
    resetAfterHand();
}

void BullTable::resetAfterHand() {
    m_stage = Stage::Waiting;
    m_bankerSeat = -1;
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        s.ready = false;
        s.inHand = false;
        if (s.occupied && s.leaving) removeSeat(i);
    }
    // With no human left, pending steps are dropped and no bot is made ready; the next join
    // schedules the bots again.
    if (humanCount() == 0) {
        ++m_generation;
        return;
    }
    // Only the bots get ready by timer; humans have to send their own ready. Answer timers left
    // from this hand may still fire before the next start, but the stage check turns them away.
    for (Seat& b : m_seats) {
        if (!b.occupied || !b.bot) continue;
        int uid = b.player.userId;
        later(kNextHandMs + 250 * b.botIndex, [this, uid] { ready(uid); });
    }
}

// A payload that does not parse is dropped without a reply. Whether an answer comes too late or
// twice is not checked here but in the method that takes it.
void BullTable::gameMessage(int userId, int gameCmd, const std::string& payload) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    switch (gameCmd) {
        case 1201:
            ready(userId);
            break;
        case 1202: {
            tutorial::DN_Req_SnatchBanker req;
            if (req.ParseFromString(payload)) snatchAnswer(seat, req.sign());
            break;
        }
        case 1204: {
            tutorial::DN_Req_PlayerBet req;
            if (req.ParseFromString(payload)) betAnswer(seat, req.bet());
            break;
        }
        case 1205: {
            // The player chose the order; the server judges the hand itself from the dealt cards.
            showHand(seat);
            break;
        }
        default:
            logLine("table %d/%d: game command %d is not played here", m_room.sceneId, m_tableId, gameCmd);
            break;
    }
}

}  // namespace devserver
