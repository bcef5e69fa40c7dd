/*
 * Runs one card table: people and bots sit down, put in antes, are dealt five cards, bet in turn
 * and are paid from pots. There is no loop; a step changes the seats, tells the clients and
 * schedules its successor through m_out, from startHand() by way of deal(), the turns,
 * endBetting() and finishHand() to endOfHand(). Scheduled steps carry the generation, and turns a
 * serial too, so work left from an earlier state does nothing when it fires. While a hand runs,
 * bets grow in bet and watchBet and take stays as it was; finishHand() settles the difference.
 */
#include "tools/devserver/AthleticsTable.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "AthleticsBullFight.pb.h"
#include "EmptyBodyProto.pb.h"
#include "Table.pb.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// Delays of a hand: each is the time the client's animation of what came before needs (never
// scaled) and a pause of the table's own, in milliseconds at pace 1 (scaled by the scenario's pace).
// Pauses of the table's own:
constexpr int kStartMs = 1500;     // between hands, before the hand start
constexpr int kDealMs = 300;       // from the antes to the deal
constexpr int kFirstTurnMs = 300;  // from the dealt cards to the first turn
constexpr int kBotActMs = 900;     // a bot's thinking
constexpr int kBotStepMs = 200;    // ... longer by this for each later bot
constexpr int kResultMs = 300;     // from the pots to the result
constexpr int kNextHandMs = 1500;  // from the end of the result's animation to the next hand
// The client's animations:
constexpr int kAntesMs = 500;      // the antes fly to the table
constexpr int kDealCardMs = 150;   // a card dealt, one after another
constexpr int kPotsMs = 500;       // the bets fly to the pots, which are then shown
constexpr int kSlackMs = 300;      // frames and the message queue on the way

// Seat status in the table state: out of the hand, in it, given up, all in.
constexpr int kSeatOut = 0, kSeatIn = 1, kSeatDropped = 2, kSeatAllIn = 3;

// A name outside these four yields kActWatch, so a misspelt script entry makes the bot look at its
// cards.
int actionCode(const std::string& name) {
    if (name == "follow") return kActFollow;
    if (name == "raise") return kActRaise;
    if (name == "allin") return kActAllIn;
    if (name == "drop") return kActDrop;
    return kActWatch;
}

}  // namespace

AthleticsTable::AthleticsTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out,
                               unsigned seed)
    : m_room(room), m_tableId(tableId), m_scenario(scenario), m_out(out), m_rng(seed) {}

// ---- seats ----

int AthleticsTable::humanCount() const {
    return seats::humans(m_seats);
}

int AthleticsTable::freeSeatCount() const {
    return seats::freeCount(m_seats);
}

int AthleticsTable::playerCount() const {
    return kSeatsPerTable - freeSeatCount();
}

bool AthleticsTable::hasUser(int userId) const {
    return seatOf(userId) >= 0;
}

int AthleticsTable::seatOf(int userId) const {
    return seats::find(m_seats, userId);
}

// The answer is -1 for a user without a seat, and also for a player who left in mid-hand, because
// leave() clears connId while the seat waits to be settled.
int AthleticsTable::connectionOf(int userId) const {
    int s = seatOf(userId);
    return s >= 0 ? m_seats[s].connId : -1;
}

// Reports left(), not take: take keeps its old value until finishHand() settles the bets, so it
// would overstate what the player can still put in. A user without a seat gets -1.
int AthleticsTable::takeOf(int userId) const {
    int s = seatOf(userId);
    return s >= 0 ? m_seats[s].left() : -1;
}

std::vector<int> AthleticsTable::humanConnections() const {
    return seats::humanConnections(m_seats);
}

void AthleticsTable::broadcast(uint32_t cmd, const google::protobuf::MessageLite& msg) {
    for (int c : humanConnections()) m_out.send(c, cmd, 0, msg);
}

void AthleticsTable::broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg) {
    for (int c : humanConnections()) m_out.sendGame(c, gameCmd, msg);
}

// Two opened hands, one of them at or above kFirstSortedHandType, and one winner give 3000 + 2000
// + 1000 + 1500 + 2500 = 10000 ms. A negative winner count is taken as zero.
int resultSequenceMs(const std::vector<int>& openedHandTypes, int winners) {
    int ms = 0;
    for (int type : openedHandTypes) ms += type >= kFirstSortedHandType ? 3000 : 2000;
    // The pots' chips fly together (0.05 s apart, 0.4 s each; the allowance covers the piles the
    // client draws), the winners are announced 1.5 s apart, then the scores show for 2.5 s.
    return ms + 1000 + 1500 * std::max(winners, 0) + 2500;
}

// The fraction is cut off and a negative result becomes 0: 1500 ms at pace 0.5 is 750 ms.
int AthleticsTable::paced(int ms) const { return std::max(0, static_cast<int>(ms * m_scenario.pace)); }

// The generation is noted when the step is scheduled and compared when it fires, so raising
// m_generation cancels everything pending without a list of timers. The callback holds a bare
// this, so the table must outlive whatever m_out still has to run.
void AthleticsTable::later(int delayMs, std::function<void()> fn, bool scaled) {
    unsigned gen = m_generation;
    m_out.schedule(scaled ? paced(delayMs) : delayMs, [this, gen, fn = std::move(fn)] {
        if (gen == m_generation) fn();
    });
}

// The two parts have paces of their own: 500 ms of client time at clientPace 1 and 300 ms of table
// time at pace 0.5 make 650 ms. The sum goes to later() unscaled, or the table's pace would be
// applied a second time and cut the animation short.
void AthleticsTable::afterClient(int clientMs, int tableMs, std::function<void()> fn) {
    later(static_cast<int>(clientMs * m_scenario.clientPace) + paced(tableMs), std::move(fn), false);
}

// Runs once in a table's life, at the first join(), and fills no more seats than are free. That
// first player must already hold a seat, or the bots could take it.
void AthleticsTable::addBots() {
    m_botsAdded = true;
    int wanted = std::min(m_scenario.bots, freeSeatCount());
    for (int placed = 0; placed < wanted; ++placed) {
        const int seat = seats::placeBot(m_seats, m_scenario, m_room, m_tableId, placed);
        if (seat < 0) break;
        Seat& s = m_seats[seat];
        // Take-ins are matched to bots by order of placing: with two entries in botTakes and three
        // bots, the third brings ante() * kBotTakeAntes.
        s.take = static_cast<size_t>(placed) < m_scenario.botTakes.size()
                     ? m_scenario.botTakes[static_cast<size_t>(placed)]
                     : ante() * kBotTakeAntes;
        s.player.coins = s.take;
    }
}

// Seats the player, brings in the bots if they are not there yet, and only then reports, so the
// reply lists the bots as well. The take-in is left as a fresh Seat has it; coins come with a
// later takeCoins(). Returns false when no seat can be given.
bool AthleticsTable::join(const TablePlayer& player, int connId, uint32_t param, int gameId, bool) {
    if (seatOf(player.userId) >= 0) leave(player.userId);
    const int seat = seats::pickFree(m_seats, m_scenario.seat);
    if (seat < 0) return false;
    Seat& s = m_seats[seat];
    s = Seat{};
    s.occupied = true;
    s.connId = connId;
    s.player = player;
    if (!m_botsAdded) addBots();

    sendEnterReply(m_out, connId, param, gameId, m_room, m_tableId, seats::seated(m_seats), seat,
                   humanConnections());
    sendEnterState(connId);
    logLine("table %d/%d: user %d sits at seat %d", m_room.sceneId, m_tableId, player.userId, seat);
    maybeStart();
    return true;
}

// Brings one arriving client up to date with the table as it stands, perhaps in the middle of a
// hand. The speaker is given as a seat number but the banker as a user id, with -1 for none in
// both cases.
void AthleticsTable::sendEnterState(int connId) {
    tutorial::Ans_ABFOnEnterGame state;
    // The client buys in only while the table is in play (1), so the table says so whenever a player
    // enters; a seat shows its cards and bets only while a hand runs.
    state.set_tablestatus(1);
    state.set_curspeak(m_turnOpen ? m_turnSeat : -1);
    state.set_bankeruserid(m_bankerSeat >= 0 ? m_seats[m_bankerSeat].player.userId : -1);
    const bool running = m_stage == Stage::Playing;
    if (running)
        for (int p : m_pots) state.add_coinspool(p);
    for (int i = 0; i < kSeatsPerTable; ++i) {
        const Seat& s = m_seats[i];
        if (!s.occupied || s.leaving) continue;
        auto* info = state.add_infolist();
        info->set_userid(s.player.userId);
        info->set_seatid(i);
        // A seat filled during a hand has inHand false, so it is shown as out with zero bets
        // although the table is playing.
        const bool playing = running && s.inHand;
        if (playing && m_dealt)
            for (int k = 0; k < 3; ++k) info->add_pockers(s.hand[static_cast<size_t>(k)]);
        info->set_takecoins(s.take);
        info->set_status(!playing ? kSeatOut : s.folded ? kSeatDropped : s.allIn ? kSeatAllIn : kSeatIn);
        info->set_bet(playing ? s.bet : 0);
        info->set_watchbet(playing ? s.watchBet : 0);
        info->set_curact(playing ? s.lastAct : 0);
    }
    m_out.sendGame(connId, 1310, &state);
}

int AthleticsTable::recordCoins(const Seat& s) const { return s.player.record ? s.player.record->purse.coins() : 0; }

std::string AthleticsTable::where() const {
    return "table " + std::to_string(m_room.sceneId) + "/" + std::to_string(m_tableId);
}

// Returns the whole take-in to the player's record, so no bet may be open by then: leave() calls
// this for seats outside a hand, finishHand() after settling, and abandonHand() after declaring
// the bets void.
void AthleticsTable::freeSeat(int seat) {
    Seat& s = m_seats[seat];
    const int uid = s.player.userId;
    const bool human = !s.bot;
    const int back = s.take;
    Profile* record = s.player.record;
    const bool announced = s.leaving;  // a player who left during the hand was announced then
    // Told while the seat still holds the leaver, so the leaver learns of it too.
    if (human && !announced) {
        tutorial::Ans_Pro_DelTablePlayer gone;
        gone.set_userid(uid);
        broadcast(212, gone);
    }
    // This wipes the seat, which is why the user id, coins and record were copied out first.
    s = Seat{};
    if (!human) return;
    if (back > 0 && record) m_out.tellCoins(uid, m_out.ledger().changeCoins(*record, back, "leaving " + where()));
    logLine("table %d/%d: user %d leaves with %d coins", m_room.sceneId, m_tableId, uid, back);
}

// Outside a hand the seat is freed at once. Inside one it has to stay, since its bets belong to
// the pots; it is marked as leaving and folded, and finishHand() frees it. If the last person goes
// while not in the hand, the bots' hand is called off too.
void AthleticsTable::leave(int userId) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    Seat& s = m_seats[seat];
    if (m_stage == Stage::Playing && s.inHand) {
        // The leaver gives up the hand at once; the seat and its take-in go when the hand is over.
        // Told while the seat still holds the leaver, so the leaver learns of it too.
        tutorial::Ans_Pro_DelTablePlayer gone;
        gone.set_userid(userId);
        broadcast(212, gone);
        s.leaving = true;
        s.connId = -1;
        if (s.folded) return;
        // On the leaver's own open turn the drop goes through act(), which also closes the turn
        // and moves on to the next seat. Folding the seat by hand would leave the table waiting
        // for it.
        if (seat == m_turnSeat && m_turnOpen) {
            act(seat, kActDrop, 0);
            return;
        }
        s.folded = true;
        s.lastAct = kActDrop;
        tellAction(s, kActDrop, 0);
        int stillIn = 0;
        for (const Seat& o : m_seats)
            if (o.inHand && !o.folded) ++stillIn;
        // Off turn, the current player's turn simply goes on, unless this fold leaves a single
        // hand, which ends the betting at once.
        if (stillIn <= 1) endBetting();
        return;
    }
    freeSeat(seat);
    if (humanCount() == 0) abandonHand();
}

// Voiding the bets needs no repayment, because they were not yet taken off take. The raised
// generation also cancels a pending start, so m_startPending must be cleared with it, or
// maybeStart() would refuse to schedule another.
void AthleticsTable::abandonHand() {
    // Nobody left to play for: a running hand is called off with every bet void, and the bots wait
    // for the next player.
    ++m_generation;
    m_stage = Stage::Waiting;
    m_startPending = false;
    m_turnSeat = -1;
    m_turnOpen = false;
    m_dealt = false;
    m_pots.clear();
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        s.inHand = false;
        s.bet = s.watchBet = 0;
        if (s.occupied && s.leaving) freeSeat(i);
    }
}

// Switching it on during the player's own open turn acts at once; for later turns promptTurn()
// looks at the flag. Switching it off has no effect on an action already made.
void AthleticsTable::trustee(int userId, bool on) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    m_seats[seat].trustee = on;
    tutorial::Ans_NotifyTrusteeship note;
    note.set_userid(userId);
    note.set_sign(on ? 1 : 0);
    broadcast(218, note);
    if (on && seat == m_turnSeat && m_turnOpen) actForPlayer(seat);
}

// ---- buy-in ----

void AthleticsTable::takeCoins(int seat, int amount) {
    Seat& s = m_seats[seat];
    // A take-in changed in mid-hand would upset left() and the all-in checks, so the request waits
    // in pendingTake. A second request replaces the first.
    if (m_stage == Stage::Playing && s.inHand) {
        s.pendingTake = amount;
        logLine("table %d/%d: user %d buys in for %d when the hand is over", m_room.sceneId, m_tableId,
                s.player.userId, amount);
        return;
    }
    const int has = s.bot ? maxTakeIn(m_room) : recordCoins(s);
    // Coins already at the table count as the player's own, since the request names the new total
    // and not an addition. The sum is made in long long so that two large amounts cannot overflow.
    const long long affordable = static_cast<long long>(s.take) + has;
    // With room limits of 1000 to 10000, an empty seat and 3000 on record, a request for 50000 is
    // clamped to 10000 and then cut to 3000. With only 600 on record the result is 600, below the
    // minimum, and nothing changes.
    const int want = static_cast<int>(
        std::min<long long>(std::clamp(amount, minTakeIn(m_room), maxTakeIn(m_room)), affordable));
    if (want < minTakeIn(m_room)) {
        logLine("table %d/%d: user %d cannot buy in for %d (has %d, the room asks at least %d)",
                m_room.sceneId, m_tableId, s.player.userId, amount, has, minTakeIn(m_room));
        return;
    }
    // Seen from the record: going from 500 to 1000 at the table gives -500, which is charged,
    // while going down to fewer coins gives a positive amount, which is paid back.
    const int change = s.take - want;
    s.take = want;
    if (!s.bot && s.player.record && change != 0)
        m_out.tellCoins(s.player.userId, m_out.ledger().changeCoins(*s.player.record, change,
                                                                    "the take-in of " + std::to_string(want) + " at " + where()));
    logLine("table %d/%d: user %d brings %d coins (asked %d)", m_room.sceneId, m_tableId, s.player.userId,
            want, amount);
    tutorial::Ans_TakeCoins taken;
    taken.set_userid(s.player.userId);
    taken.set_takecoins(want);
    broadcastGame(1301, &taken);
    maybeStart();
}

// ---- the hand ----

void AthleticsTable::maybeStart() {
    // Called whenever something may have made a hand possible: a join, a buy-in, the end of a
    // hand. The stage and m_startPending keep these calls from scheduling two starts. A hands
    // setting of zero or less means no limit.
    if (m_stage != Stage::Waiting || m_startPending || humanCount() == 0) return;
    if (m_scenario.hands > 0 && m_handsPlayed >= m_scenario.hands) return;
    int able = 0, humans = 0;
    for (const Seat& s : m_seats) {
        if (!s.occupied || s.leaving || s.take < ante()) continue;
        ++able;
        if (!s.bot) ++humans;
    }
    if (able < 2 || humans == 0) return;
    m_startPending = true;
    later(kStartMs, [this] { startHand(); });
}

// Picks the players afresh, because seats may have changed during the delay since maybeStart().
// Flags and bets are reset in seats that sit out too, so nothing of the last hand shows there.
void AthleticsTable::startHand() {
    m_startPending = false;
    ++m_generation;
    std::vector<int> players;
    int humans = 0;
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        s.inHand = s.occupied && !s.leaving && s.take >= ante();
        s.folded = s.allIn = s.watched = s.acted = false;
        s.bet = s.watchBet = s.lastAct = 0;
        if (!s.inHand) continue;
        players.push_back(i);
        if (!s.bot) ++humans;
    }
    // The stage is still Waiting and m_startPending is already false, so a later join or buy-in
    // can schedule a new start.
    if (players.size() < 2 || humans == 0) return;
    // The banker moves one seat on with every hand.
    int banker = players.front();
    // The players are in rising seat order. With seats 0, 2 and 3 playing and the banker last at
    // 2, the first higher seat is 3; after 3 none is higher, and players.front() brings it round
    // to 0.
    for (int p : players)
        if (p > m_bankerSeat) {
            banker = p;
            break;
        }
    m_bankerSeat = banker;
    m_stage = Stage::Playing;
    m_dealt = false;
    m_turnSeat = -1;
    m_highestBet = ante();
    m_raises = 0;
    m_pots.clear();
    logLine("table %d/%d: hand starts with %zu players", m_room.sceneId, m_tableId, players.size());

    tutorial::EmptyBody start;
    start.set_option(0);
    broadcast(300, start);
    tutorial::Ans_ABFStartGame antes;
    antes.set_bankeruserid(m_seats[m_bankerSeat].player.userId);
    for (int i : players) {
        Seat& s = m_seats[i];
        s.bet = ante();
        // The ante counts as the first bet. A seat whose whole take-in it uses up is all in from
        // the start and gets no turn, but still plays for the pot.
        s.allIn = s.left() == 0;
        auto* e = antes.add_playlist();
        e->set_userid(s.player.userId);
        e->set_seatid(i);
        e->set_takecoins(s.take);
        e->set_status(s.allIn ? kSeatAllIn : kSeatIn);
        e->set_bet(s.bet);
        e->set_watchbet(0);
        e->set_curact(0);
    }
    broadcastGame(1311, &antes);
    afterClient(kAntesMs, kDealMs, [this] { deal(); });
}

// The lists order, botIndexes and hands run in parallel: entry j of each belongs to seat order[j].
// People have -1 as their bot index.
void AthleticsTable::deal() {
    std::vector<int> order;
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (m_seats[i].inHand) order.push_back(i);
    std::vector<int> botIndexes;
    for (int i : order) botIndexes.push_back(m_seats[i].bot ? m_seats[i].botIndex : -1);
    std::vector<rules::Hand> hands = dealScenarioHands(m_scenario, m_out.nextDeal(), botIndexes, m_rng);
    for (size_t j = 0; j < order.size(); ++j) m_seats[order[j]].hand = hands[j];
    m_dealt = true;

    for (int i : order)
        if (!m_seats[i].bot)
            logLine("table %d/%d: user %d is dealt %s", m_room.sceneId, m_tableId, m_seats[i].player.userId,
                    rules::handInWords(m_seats[i].hand).c_str());
    // Three cards of every hand are dealt face up; the last two stay hidden until watched.
    tutorial::Ans_ABFDealPocker msg;
    for (int i : order) {
        auto* e = msg.add_pockerarr();
        e->set_userid(m_seats[i].player.userId);
        for (int c = 0; c < 5; ++c) e->add_pockers(c < 3 ? m_seats[i].hand[static_cast<size_t>(c)] : 0);
        e->set_cardtype(0);
    }
    broadcastGame(1314, &msg);

    // The first turn is the seat's after the banker.
    m_turnSeat = m_bankerSeat;
    m_turnOpen = false;
    // With four players the client needs 150 * 5 * 4 + 300 = 3300 ms for the cards; the pause
    // before the first turn is added to that. advance() starts looking one seat past m_turnSeat,
    // hence the banker's seat above.
    afterClient(kDealCardMs * 5 * static_cast<int>(order.size()) + kSlackMs, kFirstTurnMs, [this] { advance(); });
}

// Opens a turn for m_turnSeat, or opens it again after a watch or a refused action. Each call
// takes a new serial, so the bot move or time-out of an earlier prompt finds another number and
// does nothing.
void AthleticsTable::promptTurn() {
    Seat& s = m_seats[m_turnSeat];
    const unsigned serial = ++m_turnSerial;
    m_turnOpen = true;
    tutorial::Ans_NotifyUserToAct turn;
    turn.set_userid(s.player.userId);
    // The actid field carries the coins needed to follow here, not an action code: with a highest
    // bet of 500 and 200 already in, it is 300.
    turn.set_actid(std::max(0, m_highestBet - s.bet));
    broadcastGame(1312, &turn);
    const int seat = m_turnSeat;
    if (s.bot) {
        later(kBotActMs + kBotStepMs * s.botIndex, [this, seat, serial] {
            if (serial == m_turnSerial) botTurn(seat);
        });
    } else if (s.trustee || s.leaving) {
        // The turn must be open before this, as act() refuses a closed one. The call can run
        // through act() and advance() into the next seat's prompt before it returns, so no code
        // after it may count on m_turnSeat being unchanged.
        actForPlayer(seat);
    } else {
        later(
            m_scenario.turnMs,
            [this, seat, serial] {
                if (serial != m_turnSerial) return;
                logLine("table %d/%d: user %d did not act in time", m_room.sceneId, m_tableId,
                        m_seats[seat].player.userId);
                actForPlayer(seat);
            },
            false);
    }
}

// With nothing to pay, following puts in 0 coins and keeps the hand. With a bet to answer the hand
// is dropped, so an absent player loses no more than is already in.
void AthleticsTable::actForPlayer(int seat) {
    const Seat& s = m_seats[seat];
    act(seat, s.bet >= m_highestBet ? kActFollow : kActDrop, 0);
}

// Takes the next usable entry of the bot's script, and falls back on the policy when there is no
// script or it is used up; code 0 marks that case. A watch uses one entry and prompts the bot
// again, so the entry after it is played in the same turn.
void AthleticsTable::botTurn(int seat) {
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Playing || seat != m_turnSeat) return;
    const int need = std::max(0, m_highestBet - s.bet);
    int code = 0;
    if (static_cast<size_t>(s.botIndex) < m_scenario.botActions.size()) {
        const std::vector<std::string>& script = m_scenario.botActions[static_cast<size_t>(s.botIndex)];
        // A second watch in a hand is skipped: the cards are seen already.
        while (s.botActionsUsed < script.size()) {
            code = actionCode(script[s.botActionsUsed++]);
            if (code != kActWatch || !s.watched) break;
            code = 0;
        }
    }
    if (code == 0) {
        // The policy: all in or drop when the bet takes everything, raise a strong hand, drop a weak one
        // against a big bet, follow otherwise.
        const int type = rules::handType(s.hand);
        // This test comes first because the later choices assume coins to spare. With an ante of
        // 100, a kNoBull hand follows a need of 200 and drops at 300.
        if (need >= s.left())
            code = type >= 6 ? kActAllIn : kActDrop;
        else if (type >= 8 && m_raises < kMaxRaises && s.left() > need + ante())
            code = kActRaise;
        else if (type == rules::kNoBull && need > 2 * ante())
            code = kActDrop;
        else
            code = kActFollow;
    }
    if (code == kActWatch) {
        watch(seat);
        return;
    }
    act(seat, code, code == kActRaise ? raiseChips(m_room)[0] : 0);
}

// Any seat still in the hand may look at its last two cards, on its turn or off it, once per hand.
// The price goes into watchBet and not into bet, so m_highestBet and what the others owe stay the
// same. endBetting() sets m_turnSeat to -1, so a look after that opens no turn.
void AthleticsTable::watch(int seat) {
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Playing || !m_dealt || !s.inHand || s.folded || s.watched) return;
    s.watched = true;
    // The test is strict: a seat with exactly one ante left pays nothing, so looking cannot cost
    // the last coin.
    s.watchBet = s.left() > ante() ? ante() : 0;
    if (!s.bot && s.connId >= 0) {
        tutorial::Ans_WatchCard cards;
        auto* mine = cards.mutable_pockerarr();
        mine->set_userid(s.player.userId);
        mine->add_pockers(s.hand[3]);
        mine->add_pockers(s.hand[4]);
        mine->set_cardtype(rules::handType(s.hand));
        m_out.sendGame(s.connId, 1303, &cards);
    }
    tellAction(s, kActWatch, s.watchBet);
    // Watching is no action: the turn goes on, with its time again.
    if (seat == m_turnSeat) promptTurn();
}

// The one way a bet changes after the antes, for people, bots and time-outs alike. A chip the room
// does not have or an unknown code leaves the bets untouched and prompts the seat again; an
// accepted action closes the turn, is told to the clients and passes on to advance().
void AthleticsTable::act(int seat, int code, int value) {
    Seat& s = m_seats[seat];
    if (m_stage != Stage::Playing || seat != m_turnSeat || !m_turnOpen || !s.canAct()) {
        logLine("table %d/%d: action %d of user %d out of turn is ignored", m_room.sceneId, m_tableId, code,
                s.player.userId);
        return;
    }
    const int need = std::max(0, m_highestBet - s.bet);
    int put = 0;
    switch (code) {
        case kActDrop:
            s.folded = true;
            break;
        case kActRaise: {
            const std::array<int, 5> chips = raiseChips(m_room);
            if (std::find(chips.begin(), chips.end(), value) == chips.end()) {
                logLine("table %d/%d: user %d raised by %d, which is no chip of the room", m_room.sceneId,
                        m_tableId, s.player.userId, value);
                promptTurn();
                return;
            }
            if (m_raises >= kMaxRaises) {
                logLine("table %d/%d: the hand's %d raises are made; user %d follows", m_room.sceneId,
                        m_tableId, kMaxRaises, s.player.userId);
                code = kActFollow;
                put = std::min(need, s.left());
            } else {
                // The raise comes on top of the amount owed. With 100 in, a highest bet of 300 and
                // a chip of 200, need is 200 and put is 400, for a bet of 500; a seat with only
                // 250 left puts in 250 and becomes all in.
                put = std::min(need + value, s.left());
            }
            break;
        }
        case kActAllIn:
            put = s.left();
            break;
        case kActFollow:
            put = std::min(need, s.left());
            break;
        default:
            logLine("table %d/%d: user %d sent action %d, which the table does not know", m_room.sceneId,
                    m_tableId, s.player.userId, code);
            promptTurn();
            return;
    }
    s.bet += put;
    // A follow or raise that takes the last coin is told as all in. Folded seats are left out, so
    // a drop stays a drop.
    if (!s.folded && s.left() == 0) {
        s.allIn = true;
        code = kActAllIn;
    }
    // An all-in counts towards the raise limit only if it tops the highest bet by at least the
    // room's first chip. A smaller one still lifts m_highestBet, and the others have to answer it.
    if (s.bet > m_highestBet) {
        // A raise: everybody else still able to act answers it.
        if (code == kActRaise || s.bet - m_highestBet >= raiseChips(m_room)[0]) ++m_raises;
        m_highestBet = s.bet;
        // Clears the flag of the raiser too, so it has to come before s.acted is set below; the
        // other way round the raiser would be asked again.
        for (Seat& o : m_seats) o.acted = false;
    }
    s.acted = true;
    s.lastAct = code;
    ++m_turnSerial;  // the turn's time-out is over
    m_turnOpen = false;
    tellAction(s, code, put);
    advance();
}

// The names are indexed from kActWatch, so they must stay in the order of the action codes. For a
// watch, put is the price paid for looking.
void AthleticsTable::tellAction(const Seat& s, int code, int put) {
    static const char* const kNames[] = {"watches", "follows", "raises", "goes all in", "discards"};
    logLine("table %d/%d: user %d %s, %d in (bet %d, watch %d)", m_room.sceneId, m_tableId, s.player.userId,
            code >= kActWatch && code <= kActDrop ? kNames[code - kActWatch] : "waits", put, s.bet,
            s.watchBet);
    tutorial::Ans_UserActNotify note;
    note.set_userid(s.player.userId);
    note.set_actid(code);
    note.set_actvalue(put);
    note.set_betnum(s.bet);
    note.set_watchbet(s.watchBet);
    broadcastGame(1313, &note);
}

// Finds who acts next, or ends the betting when one hand is left or nobody has anything to answer.
// Able seats are those still in and not all in.
void AthleticsTable::advance() {
    if (m_stage != Stage::Playing) return;
    int stillIn = 0, able = 0;
    for (const Seat& s : m_seats) {
        if (!s.inHand || s.folded) continue;
        ++stillIn;
        if (!s.allIn) ++able;
    }
    if (stillIn <= 1) {
        endBetting();
        return;
    }
    // The next seat round the table that has a bet to answer.
    for (int step = 1; step <= kSeatsPerTable; ++step) {
        // The last step comes back to the seat that acted, so the whole table is examined. A seat
        // is passed over once it has acted and its bet matches the highest.
        int i = (m_turnSeat + step) % kSeatsPerTable;
        const Seat& s = m_seats[i];
        if (!s.canAct() || (s.acted && s.bet >= m_highestBet)) continue;
        // One player able to act, who already covers every bet, has nobody to bet against.
        if (able == 1 && s.bet >= m_highestBet) break;
        m_turnSeat = i;
        promptTurn();
        return;
    }
    endBetting();
}

// Fills seats with the seat numbers in the hand and returns the stakes in the same order, so index
// k means the same seat in both. Folded seats are included because their coins stay in the pots.
// If one hand beats two equal ones, the ranks are 2, 0 and 0.
std::vector<pots::Stake> AthleticsTable::stakes(std::vector<int>& seats) const {
    seats.clear();
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (m_seats[i].inHand) seats.push_back(i);
    std::vector<pots::Stake> out;
    for (int i : seats) {
        const Seat& s = m_seats[i];
        pots::Stake st;
        st.put = s.bet;
        st.fee = s.watchBet;
        st.folded = s.folded;
        // Rank: how many of the other hands this one beats, so equal hands rank equal.
        for (int j : seats)
            if (j != i && rules::compareHands(s.hand, m_seats[j].hand) > 0) ++st.rank;
        out.push_back(st);
    }
    return out;
}

// Returns positions within seats, not seat numbers, with the banker last. For seats {0, 2, 3} and
// the banker at 2, the order is seat 3, seat 0, seat 2, which gives {2, 0, 1}.
std::vector<int> AthleticsTable::seatOrderAfterBanker(const std::vector<int>& seats) const {
    std::vector<int> order;
    for (int step = 1; step <= kSeatsPerTable; ++step) {
        int seat = (m_bankerSeat + step) % kSeatsPerTable;
        for (size_t k = 0; k < seats.size(); ++k)
            if (seats[k] == seat) order.push_back(static_cast<int>(k));
    }
    return order;
}

// Also reached before the deal, when leavers fold down to one hand. The generation is raised
// first, so that the steps scheduled below carry the new number and survive.
void AthleticsTable::endBetting() {
    // Whatever was still scheduled for the betting (the deal, a turn, its time-out) is dropped.
    ++m_generation;
    m_turnSeat = -1;
    m_turnOpen = false;
    ++m_turnSerial;
    std::vector<int> seats;
    pots::PotPlan plan = pots::buildPots(stakes(seats));
    m_pots.clear();
    tutorial::Ans_NotifyPot msg;
    for (const pots::Pot& p : plan.pots) {
        m_pots.push_back(p.coins);
        msg.add_potarr(p.coins);
    }
    // The message is captured by value, as the local one is gone when the step runs. The second
    // wait starts only after the pots are sent, so the result cannot overtake them.
    afterClient(kSlackMs, 0, [this, msg] {
        broadcastGame(1316, &msg);
        afterClient(kPotsMs, kResultMs, [this] { finishHand(); });
    });
}

// Builds the pots again from the seats, since m_pots keeps only the totals, while payment needs
// the winners and refunds as well. The result is sent before any seat is changed, because it reads
// the bets that the settling loop clears.
void AthleticsTable::finishHand() {
    std::vector<int> seats;
    std::vector<pots::Stake> st = stakes(seats);
    pots::PotPlan plan = pots::buildPots(st);
    std::vector<int> got = pots::payPots(plan, st, seatOrderAfterBanker(seats));

    tutorial::Ans_ABFGameResult result;
    // If the hand ended before the deal there are no cards to show, so m_dealt keeps this list
    // empty.
    for (size_t k = 0; k < seats.size() && m_dealt; ++k) {
        const Seat& s = m_seats[seats[k]];
        if (s.folded) continue;
        auto* e = result.add_pockerarr();
        e->set_userid(s.player.userId);
        for (int c : s.hand) e->add_pockers(c);
        e->set_cardtype(rules::handType(s.hand));
    }
    for (size_t k = 0; k < seats.size(); ++k) {
        const Seat& s = m_seats[seats[k]];
        // The gain or loss over the whole hand: a seat that bet 300, paid 100 to watch and gets
        // 900 ends at +500.
        const int change = got[k] - s.bet - s.watchBet;
        auto* r = result.add_retarr();
        r->set_userid(s.player.userId);
        r->set_seatid(seats[k]);
        r->set_incrcoins(change);
        r->set_incrpoints(0);
        // Getting back only an unmatched part of one's own bet is no win, so the refund is the
        // mark to exceed.
        r->set_rettype(got[k] > plan.refund[k] ? 1 : 0);
    }
    for (const pots::Pot& p : plan.pots) {
        auto* pile = result.add_pileretarr();
        pile->set_pilecoins(p.coins);
        for (int w : p.winners) pile->add_useridarr(m_seats[seats[static_cast<size_t>(w)]].player.userId);
    }
    broadcastGame(1315, &result);

    ++m_handsPlayed;
    m_stage = Stage::Result;
    logLine("table %d/%d: hand %d settled in %zu pots", m_room.sceneId, m_tableId, m_handsPlayed,
            plan.pots.size());
    // This loop has to finish before the seats are freed or refilled below: both work from take,
    // which is right only once the change is added.
    for (size_t k = 0; k < seats.size(); ++k) {
        Seat& s = m_seats[seats[k]];
        const int change = got[k] - s.bet - s.watchBet;
        s.take += change;
        s.bet = s.watchBet = 0;
        s.inHand = false;
        logLine("table %d/%d: user %d %s %d and has %d coins at the table", m_room.sceneId, m_tableId,
                s.player.userId, change >= 0 ? "wins" : "loses", change >= 0 ? change : -change, s.take);
        if (s.bot) {
            if (s.take < ante()) {
                // Bots buy in again.
                s.take = ante() * kBotTakeAntes;
                tutorial::Ans_TakeCoins taken;
                taken.set_userid(s.player.userId);
                taken.set_takecoins(s.take);
                broadcastGame(1301, &taken);
            }
            continue;
        }
        // The room's ticket comes from the player's record; the take-in stays at the table.
        const int ticket =
            s.player.record ? m_out.ledger().changeCoins(*s.player.record, -m_room.ticket, "the ticket of a hand at " + where())
                            : 0;
        m_out.handSettled(s.player.userId, ticket);
    }
    // The stage is already Result, so takeCoins() carries out a waiting request and does not put
    // it off again, and the maybeStart() inside it returns without scheduling a hand.
    for (int i = 0; i < kSeatsPerTable; ++i) {
        Seat& s = m_seats[i];
        if (!s.occupied) continue;
        if (s.leaving) {
            freeSeat(i);
        } else if (s.pendingTake >= 0) {
            const int amount = s.pendingTake;
            s.pendingTake = -1;
            takeCoins(i, amount);
        }
    }
    // The last people may have been leavers whose seats were freed just now; then no next hand is
    // scheduled.
    if (humanCount() == 0) {
        abandonHand();
        return;
    }
    std::vector<int> winners;
    // A player may win several pots but is announced once: winners {1} and {1, 3} count as 2.
    // Sorting is needed because std::unique drops only neighbouring duplicates.
    for (const pots::Pot& p : plan.pots) winners.insert(winners.end(), p.winners.begin(), p.winners.end());
    std::sort(winners.begin(), winners.end());
    const int winnerCount = static_cast<int>(std::unique(winners.begin(), winners.end()) - winners.begin());
    std::vector<int> opened;
    for (const auto& hand : result.pockerarr()) opened.push_back(hand.cardtype());
    // Two opened hands that take 10000 ms to show, with the slack of 300 and the pause of 1500,
    // put the next step 11800 ms away when both paces are 1.
    afterClient(resultSequenceMs(opened, winnerCount) + kSlackMs, kNextHandMs, [this] { endOfHand(); });
}

// The stage stays Result until here, so a join or buy-in while the result is still being shown
// cannot start a hand. maybeStart() then adds its own delay.
void AthleticsTable::endOfHand() {
    m_stage = Stage::Waiting;
    m_dealt = false;
    m_pots.clear();
    maybeStart();
}

// Handles what a seated player sends: 1301 buys in, 1302 acts, 1303 watches. Messages from users
// without a seat are dropped without a log line. Whether the move is allowed at this moment is
// left to takeCoins(), act() and watch(), which check the stage and turn themselves.
void AthleticsTable::gameMessage(int userId, int gameCmd, const std::string& payload) {
    int seat = seatOf(userId);
    if (seat < 0) return;
    switch (gameCmd) {
        case 1301: {
            tutorial::Req_TakeCoins req;
            if (req.ParseFromString(payload))
                takeCoins(seat, req.takecoins());
            else
                logLine("table %d/%d: user %d sent a buy-in that does not parse", m_room.sceneId, m_tableId,
                        userId);
            break;
        }
        case 1302: {
            tutorial::Req_UserAct req;
            if (req.ParseFromString(payload))
                act(seat, req.actid(), req.actvalue());
            else
                logLine("table %d/%d: user %d sent an action that does not parse", m_room.sceneId, m_tableId,
                        userId);
            break;
        }
        case 1303:
            watch(seat);
            break;
        default:
            logLine("table %d/%d: game command %d is not played here", m_room.sceneId, m_tableId, gameCmd);
            break;
    }
}

}  // namespace devserver
