/*
 * Runs a banker game in rounds, where players bet on areas whose hands are each compared with the
 * banker's. A join at an idle table starts a chain of timed steps: startRound, openBetting, deal,
 * finishRound and startRound again, until a round would start with nobody connected. A stake
 * leaves the purse when the bet is taken, so the settlement pays it back with a win or collects
 * only the loss beyond it. The functions in the hundred namespace decide the rules without
 * touching the table, which then applies their results through the ledger. m_stage tells which
 * requests and messages fit the moment.
 */
#include "tools/devserver/HundredTable.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <numeric>

#include "Ans_PushDialogBox.pb.h"
#include "Game.pb.h"
#include "HundredBullFight.pb.h"
#include "Table.pb.h"
#include "tools/devserver/ServerLog.h"

namespace devserver {

// ---- rules ----

namespace hundred {

// The order of the tests matters: the top range and the exact types come first, so the broad test
// for 8 and above takes only what they leave. Everything below 8 counts once.
int multiplier(int handType) {
    if (handType >= rules::kFiveSmall) return 10;
    if (handType == rules::kFourOfAKind) return 6;
    if (handType == rules::kFiveFace) return 5;
    if (handType == rules::kBullBull) return 3;
    if (handType >= 8) return 2;
    return 1;
}

// Hand 0 is the banker's and hand a + 1 belongs to area a. An area must beat the banker strictly,
// so an equal comparison goes to the banker. The multiplier comes from the winning hand, which
// means a losing area pays by the banker's hand type, not by its own.
std::array<AreaOutcome, kAreas> outcomes(const Hands& hands) {
    std::array<AreaOutcome, kAreas> out{};
    for (int a = 0; a < kAreas; ++a) {
        const rules::Hand& area = hands[static_cast<size_t>(a + 1)];
        out[static_cast<size_t>(a)].won = rules::compareHands(area, hands[0]) > 0;
        const rules::Hand& winner = out[static_cast<size_t>(a)].won ? area : hands[0];
        out[static_cast<size_t>(a)].multiplier = multiplier(rules::handType(winner));
    }
    return out;
}

// Packs two facts into one number for the record list: the hand type in the tens and the count of
// other hands it beats in the last digit. A hand of type 7 that beats three others gives 73.
std::array<int, kHands> trendValues(const Hands& hands) {
    std::array<int, kHands> out{};
    for (size_t i = 0; i < hands.size(); ++i) {
        int beaten = 0;
        for (size_t j = 0; j < hands.size(); ++j)
            if (j != i && rules::compareHands(hands[i], hands[j]) > 0) ++beaten;
        out[i] = rules::handType(hands[i]) * 10 + beaten;
    }
    return out;
}

// Dividing the banker's coins by the largest multiplier keeps the bound low enough that the banker
// could pay all bets even at that multiplier. A banker with no coins or a negative amount gives a
// bound of 0, which refuses each bet.
int betUpper(int tableLimit, long long bankerCoins) {
    const long long bound = std::min<long long>(tableLimit, std::max(bankerCoins, 0LL) / kMaxMultiplier);
    return static_cast<int>(std::max(bound, 0LL));
}

const char* refusalText(BetRefusal why) {
    switch (why) {
        case BetRefusal::kNone: return "taken";
        case BetRefusal::kNotBetting: return "the betting window is closed";
        case BetRefusal::kBanker: return "the banker does not bet";
        case BetRefusal::kArea: return "no such area";
        case BetRefusal::kAmount: return "the amount is not positive";
        case BetRefusal::kTable: return "over the table's bound";
        case BetRefusal::kCoins: return "more than the coins left";
        case BetRefusal::kQuarter: return "over a quarter of the coins left";
    }
    return "refused";
}

// The first failing test names the reason, so the order decides what the log says. A bet that
// passes has an area from 1 to kAreas, which the caller relies on when it turns the area into an
// index.
BetRefusal checkBet(const BetCheck& b) {
    if (!b.open) return BetRefusal::kNotBetting;
    if (b.banker) return BetRefusal::kBanker;
    if (b.area < 1 || b.area > kAreas) return BetRefusal::kArea;
    if (b.bet <= 0) return BetRefusal::kAmount;
    if (b.tableTotal + b.bet > b.betUpper) return BetRefusal::kTable;
    if (b.bet > b.coinsLeft) return BetRefusal::kCoins;
    // The first bet of a round is held only by the coins and the table's bound; the quarter
    // applies from the second on, against the coins left after earlier stakes. With 1000 coins and
    // 100 staked, 900 are left and the quarter is 225: another 100 makes 200 and passes, another
    // 150 makes 250 and is refused.
    if (b.roundBet > 0 && static_cast<long long>(b.roundBet) + b.bet > b.coinsLeft / 4) return BetRefusal::kQuarter;
    return BetRefusal::kNone;
}

// coinsLeft is the purse after the stakes were taken. Take 500 coins left, 100 staked on an area
// won at 3 and 200 on an area lost at 2. The win returns 100 + 300, making 900; the loss takes 200
// more, leaving 700. perArea then holds 300 and -400, the change measured from before the bets.
Settled settleBettor(const AreaAmounts& stakes, int coinsLeft, const std::array<AreaOutcome, kAreas>& outcome) {
    Settled s;
    long long coins = std::max(coinsLeft, 0);
    // Wins first, so that they can cover the losses beyond the stakes.
    for (size_t a = 0; a < stakes.size(); ++a) {
        const long long stake = std::max(stakes[a], 0);
        if (stake == 0 || !outcome[a].won) continue;
        const long long amount = std::min<long long>(stake * outcome[a].multiplier, INT32_MAX);
        coins += stake + amount;
        s.perArea[a] = static_cast<int>(amount);
    }
    for (size_t a = 0; a < stakes.size(); ++a) {
        const long long stake = std::max(stakes[a], 0);
        if (stake == 0 || outcome[a].won) continue;
        // The stake is gone already; the rest of the loss as far as the coins go.
        const long long more = std::min(stake * outcome[a].multiplier - stake, coins);
        coins -= more;
        s.perArea[a] = static_cast<int>(-(stake + more));
    }
    s.coinsAfter = static_cast<int>(std::min<long long>(coins, INT32_MAX));
    return s;
}

}  // namespace hundred

// ---- the table ----

namespace {

// The system banker's user id is this base plus ten times the scene id plus the table id: scene
// 31, table 2 gives 9000312.
constexpr int kSystemBankerBase = 9000000;
constexpr int kBotBetsPerWindow = 3;
constexpr int kTableLimitBases = 100000;  // the room's table limit, in base bets

void fillPlayer(tutorial::HBFTablePlayerInfo& e, int seat, int userId, const std::string& nick, const std::string& head,
                int coins, int sex, int vipLv) {
    auto* b = e.mutable_baseinfo();
    b->set_seatid(seat);
    b->set_userid(userId);
    b->set_nickname(nick);
    b->set_headurl(head);
    b->set_isadmin(0);
    b->set_win(0);
    b->set_loss(0);
    b->set_equal(0);
    b->set_esc(0);
    b->set_coin(coins);
    b->set_points(0);
    b->set_sex(sex);
    b->set_viplv(vipLv);
}

}  // namespace

HundredTable::HundredTable(const Room& room, int tableId, const Scenario& scenario, TableOutput& out, unsigned seed)
    : m_room(room), m_tableId(tableId), m_set(scenario.hundred), m_out(out), m_rng(seed),
      m_bankerId(kSystemBankerBase + room.sceneId * 10 + tableId) {}

int HundredTable::humanCount() const {
    int n = 0;
    for (const Seat& s : m_seats)
        if (s.connId >= 0) ++n;
    return n;
}

// A player who left with stakes still running keeps a seat with connId -1 but no longer counts as
// being here.
bool HundredTable::hasUser(int userId) const {
    const Seat* s = seatOf(userId);
    return s && s->connId >= 0;
}

std::vector<int> HundredTable::humanConnections() const {
    std::vector<int> out;
    for (const Seat& s : m_seats)
        if (s.connId >= 0) out.push_back(s.connId);
    return out;
}

int HundredTable::connectionOf(int userId) const {
    const Seat* s = seatOf(userId);
    return s ? s->connId : -1;
}

std::vector<int> HundredTable::queue() const {
    std::vector<int> ids;
    for (const Profile* p : m_queue) ids.push_back(p->userId);
    return ids;
}

// Also finds the seat of a player who left during the round, so callers that need a live player
// must check connId. The pointer holds only until m_seats grows or shrinks.
HundredTable::Seat* HundredTable::seatOf(int userId) {
    for (Seat& s : m_seats)
        if (s.player->userId == userId) return &s;
    return nullptr;
}

const HundredTable::Seat* HundredTable::seatOf(int userId) const {
    for (const Seat& s : m_seats)
        if (s.player->userId == userId) return &s;
    return nullptr;
}

std::string HundredTable::where() const {
    return "hundred table " + std::to_string(m_room.sceneId) + "/" + std::to_string(m_tableId);
}

int HundredTable::bankerCoins() const { return m_banker ? m_banker->purse.coins() : hundred::kSystemBankerCoins; }

// Remembers the generation at scheduling time. When startRound finds nobody and raises it, steps
// still pending from the old chain do nothing once they fire, so they cannot mix with a chain
// begun by a later join.
void HundredTable::later(int delayMs, std::function<void()> fn) {
    const unsigned gen = m_generation;
    m_out.schedule(delayMs, [this, gen, fn = std::move(fn)] {
        if (gen == m_generation) fn();
    });
}

void HundredTable::broadcastGame(int gameCmd, const google::protobuf::MessageLite* msg) {
    for (const Seat& s : m_seats)
        if (s.connId >= 0) m_out.sendGame(s.connId, gameCmd, msg);
}

// Lists the banker first, at seat -1, then the receiver, so a message holds at most two players
// and differs from one receiver to the next.
void HundredTable::fillStart(const Seat& s, tutorial::Ans_HundredBullFightStart& start) const {
    if (m_banker)
        fillPlayer(*start.add_players(), -1, m_banker->userId, m_banker->nickName, m_banker->headUrl, m_banker->purse.coins(),
                   m_banker->sex, m_banker->vipLv);
    else
        fillPlayer(*start.add_players(), -1, m_bankerId, "System banker", "1", hundred::kSystemBankerCoins, 1, 0);
    // The banker's record stands for both when the player is the banker.
    if (!isBanker(s)) {
        // The index is found by pointer distance, so s must be a reference into m_seats and not a
        // copy.
        const int seat = static_cast<int>(&s - m_seats.data());
        fillPlayer(*start.add_players(), seat, s.player->userId, s.player->nickName, s.player->headUrl, s.player->purse.coins(),
                   s.player->sex, s.player->vipLv);
    }
    start.set_betupper(m_betUpper);
    start.set_bankerid(m_bankerId);
    for (const std::vector<int>& round : m_trend) {
        auto* r = start.add_recordlist();
        for (int v : round) r->add_list(v);
    }
}

bool HundredTable::join(const TablePlayer& who, int connId, uint32_t param, int gameId, bool) {
    if (!who.record) {
        logLine("hundred %d/%d: user %d comes without a record and is not seated", m_room.sceneId, m_tableId,
                who.userId);
        return false;
    }
    Profile& player = *who.record;
    Seat* seat = seatOf(player.userId);
    // A player who left with running stakes is found here and gets the same seat back, stakes
    // included, without needing a free one.
    if (!seat) {
        if (freeSeatCount() <= 0) return false;
        m_seats.push_back(Seat{});
        seat = &m_seats.back();
        seat->player = &player;
    }
    seat->connId = connId;

    tutorial::Ans_Pro_OnEnterTable enter;
    fillTableEntry(enter, m_room, m_tableId, gameId);
    auto* me = enter.add_players();
    me->set_seatid(static_cast<int>(seat - m_seats.data()));
    me->set_userid(player.userId);
    me->set_nickname(player.nickName);
    me->set_headurl(player.headUrl);
    me->set_coin(player.purse.coins());
    me->set_sex(player.sex);
    me->set_viplv(player.vipLv);
    m_out.send(connId, 200, param, enter);
    logLine("hundred %d/%d: user %d sits (%d at the table)", m_room.sceneId, m_tableId, player.userId, humanCount());

    sendTableState(*seat);
    // Only an idle table needs a push to start. In the later stages the joiner learns the round
    // from the state just sent, and the running chain goes on by itself.
    if (m_stage == Stage::Idle) {
        startRound();
    } else if (m_stage == Stage::Starting) {
        // The window has not opened yet: the joiner plays this round from its start.
        tutorial::Ans_HundredBullFightStart start;
        fillStart(*seat, start);
        m_out.sendGame(connId, 1221, &start);
    }

    // The insert succeeds once per user, so leaving and coming back does not bring the dialog
    // again. It is scheduled directly and not through later, so a table going idle does not cancel
    // it; the connection is looked up when the time comes because the player may have left or
    // reconnected.
    if (m_set.hasPushDialog && m_pushed.insert(player.userId).second) {
        const int userId = player.userId;
        m_out.schedule(m_set.pushAfterMs, [this, userId] {
            const int conn = connectionOf(userId);
            if (conn < 0) return;
            tutorial::Ans_PushDialogBoxMsg push;
            push.set_params(m_set.pushType);
            push.set_content(m_set.pushText);
            m_out.send(conn, 107, 0, push);
        });
    }
    return true;
}

// Gives a joiner the picture of a round in any stage. The player's own stakes come from the seat,
// so one who returns during a round sees the earlier bets again.
void HundredTable::sendTableState(const Seat& s) {
    tutorial::Ans_OnEnterHundredBullFight state;
    fillStart(s, *state.mutable_anshundredbullfightstart());
    int status = 1;
    switch (m_stage) {
        case Stage::Idle:
        case Stage::Starting: status = 1; break;
        case Stage::Betting: status = 3; break;
        case Stage::Dealt: status = 4; break;
        case Stage::Result: status = 5; break;
    }
    state.set_tablestatus(status);
    for (int a = 0; a < hundred::kAreas; ++a) {
        state.add_totalbetlist(m_totals[static_cast<size_t>(a)]);
        state.add_mybetlist(s.stakes[static_cast<size_t>(a)]);
    }
    // Outside these two stages m_hands may still hold the previous round's cards, so they are left
    // out.
    if (m_stage == Stage::Dealt || m_stage == Stage::Result) {
        for (int h = 0; h < hundred::kHands; ++h) {
            auto* p = state.add_pockerarr();
            p->set_seatid(h);
            for (int c : m_hands[static_cast<size_t>(h)]) p->add_pockerarr(c);
            p->set_caretype(rules::handType(m_hands[static_cast<size_t>(h)]));
        }
    }
    m_out.sendGame(s.connId, 1220, &state);
}

void HundredTable::leave(int userId) {
    Seat* s = seatOf(userId);
    if (!s || s->connId < 0) return;
    // The leaver is told his seat is gone, as a table tells a removal: his client leaves the table.
    tutorial::Ans_Pro_DelTablePlayer gone;
    gone.set_userid(userId);
    m_out.send(s->connId, 212, 0, gone);
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), s->player), m_queue.end());
    // The banker has no stakes, so the seat can go at once, yet the round still settles on the
    // banker: m_banker points to the player's record, not to the seat. chooseBanker replaces them
    // at the next start.
    if (userId == m_bankerId) m_bankerLeaving = true;
    // Stakes of a running round are settled at its end; the seat goes then.
    if (s->roundBet > 0 && (m_stage == Stage::Betting || m_stage == Stage::Dealt))
        s->connId = -1;
    else
        m_seats.erase(m_seats.begin() + (s - m_seats.data()));
    logLine("hundred %d/%d: user %d leaves (%d at the table)", m_room.sceneId, m_tableId, userId, humanCount());
}

// ---- the round ----

void HundredTable::startRound() {
    if (humanCount() == 0) {
        // Nobody to play for: the table waits for the next player.
        ++m_generation;
        m_stage = Stage::Idle;
        return;
    }
    // The banker has to be settled before the bound, which depends on the banker's coins, and
    // before the start messages, which carry both.
    chooseBanker();
    m_betUpper = hundred::betUpper(m_room.base * kTableLimitBases, bankerCoins());
    m_totals = {};
    m_botStakes = {};
    m_totalsDirty = false;
    for (Seat& s : m_seats) {
        s.stakes = {};
        s.roundBet = 0;
    }
    m_stage = Stage::Starting;
    for (const Seat& s : m_seats) {
        if (s.connId < 0) continue;
        tutorial::Ans_HundredBullFightStart start;
        fillStart(s, start);
        m_out.sendGame(s.connId, 1221, &start);
    }
    logLine("hundred %d/%d: round %d starts, banker %d, bound %d", m_room.sceneId, m_tableId, m_rounds + 1, m_bankerId,
            m_betUpper);
    later(m_set.startMs, [this] { openBetting(); });
}

// Runs at the start of a round, the one point where the banker changes. A sitting banker stays
// unless they asked to go, left, fell short of the required coins, or served their rounds while
// somebody waits.
void HundredTable::chooseBanker() {
    if (m_banker) {
        const bool present = hasUser(m_banker->userId);
        const bool short_ = m_banker->purse.coins() < m_set.bankerCoins;
        // With bankerRounds at 3, the count is 1 in the first round and 3 in the third, so the
        // fourth start hands over. With an empty queue the banker simply carries on.
        const bool served = m_bankerRounds >= m_set.bankerRounds && !m_queue.empty();
        if (!m_bankerLeaving && present && !short_ && !served) {
            ++m_bankerRounds;
            return;
        }
        logLine("hundred %d/%d: banker %d steps down (%s)", m_room.sceneId, m_tableId, m_banker->userId,
                short_ ? "short of coins" : !present || m_bankerLeaving ? "left" : "served their rounds");
        m_banker = nullptr;
    }
    m_bankerLeaving = false;
    m_bankerRounds = 0;
    // Takes the first in line who still has the coins; those found short on the way lose their
    // place and have to apply again. If nobody is left, the system banker takes over below.
    while (!m_queue.empty()) {
        Profile* next = m_queue.front();
        m_queue.erase(m_queue.begin());
        if (next->purse.coins() >= m_set.bankerCoins) {
            m_banker = next;
            m_bankerId = next->userId;
            m_bankerRounds = 1;
            logLine("hundred %d/%d: user %d is the banker", m_room.sceneId, m_tableId, next->userId);
            return;
        }
        logLine("hundred %d/%d: user %d leaves the banker queue (short of coins)", m_room.sceneId, m_tableId,
                next->userId);
    }
    m_bankerId = kSystemBankerBase + m_room.sceneId * 10 + m_tableId;
}

void HundredTable::openBetting() {
    m_stage = Stage::Betting;
    broadcastGame(1222, nullptr);
    scheduleBots();
    later(m_set.totalsMs, [this] { totalsTick(); });
    // This timer alone ends the window. Once deal has changed the stage, a late totals tick or bot
    // bet finds the window closed and does nothing.
    later(m_set.betMs, [this] { deal(); });
}

void HundredTable::scheduleBots() {
    // Each bot bets a few chips of the room's values at random moments of the window's first 80 %.
    const int chips[] = {m_room.base, m_room.base * 5, m_room.base * 10};
    // For a window of 10000 ms the bets fall between 0 and 7999 ms. The minimum of 1 keeps the
    // modulo below from dividing by zero when the window is very short.
    const int span = std::max(1, m_set.betMs * 4 / 5);
    for (int b = 0; b < m_set.bots; ++b)
        for (int k = 0; k < kBotBetsPerWindow; ++k) {
            const int at = static_cast<int>(m_rng() % static_cast<unsigned>(span));
            const int area = static_cast<int>(m_rng() % hundred::kAreas) + 1;
            const int chip = chips[m_rng() % 3];
            later(at, [this, area, chip] { botBet(area, chip); });
        }
}

void HundredTable::botBet(int area, int chip) {
    if (m_stage != Stage::Betting) return;
    // Bots share the table's bound with the players, so a chip that would pass it is dropped. An
    // accepted one goes into both arrays: the totals are what clients see, m_botStakes is what
    // finishRound settles.
    const long long total = std::accumulate(m_totals.begin(), m_totals.end(), 0LL);
    if (total + chip > m_betUpper) return;
    m_totals[static_cast<size_t>(area - 1)] += chip;
    m_botStakes[static_cast<size_t>(area - 1)] += chip;
    m_totalsDirty = true;
}

// Sends nothing when no bet came in since the last call, which keeps the repeated tick quiet.
void HundredTable::sendTotals() {
    if (!m_totalsDirty) return;
    m_totalsDirty = false;
    tutorial::Ans_TotalBet msg;
    for (int t : m_totals) msg.add_totalbetlist(t);
    broadcastGame(1224, &msg);
}

// Reschedules itself while betting is open, and so ends on its own at the first tick after the
// deal.
void HundredTable::totalsTick() {
    if (m_stage != Stage::Betting) return;
    sendTotals();
    later(m_set.totalsMs, [this] { totalsTick(); });
}

void HundredTable::deal() {
    // Sends bets taken since the last tick, so that the clients have the final totals before the
    // cards.
    sendTotals();
    m_stage = Stage::Dealt;
    std::vector<rules::Hand> fixed(hundred::kHands);
    // m_rounds is raised only in finishRound, so here it counts the rounds already finished and
    // serves as the index of this round's deal. Past the end of the list no hand is fixed.
    const size_t k = static_cast<size_t>(m_rounds);
    if (k < m_set.deals.size())
        for (size_t h = 0; h < fixed.size() && h < m_set.deals[k].size(); ++h)
            if (m_set.deals[k][h].size() == 5) std::copy(m_set.deals[k][h].begin(), m_set.deals[k][h].end(), fixed[h].begin());
    const std::vector<rules::Hand> dealt = rules::dealHands(hundred::kHands, fixed, m_rng);
    std::copy(dealt.begin(), dealt.end(), m_hands.begin());
    tutorial::Ans_HBFDealPocker msg;
    for (int h = 0; h < hundred::kHands; ++h) {
        auto* p = msg.add_pockerarr();
        p->set_seatid(h);
        for (int c : m_hands[static_cast<size_t>(h)]) p->add_pockerarr(c);
        p->set_caretype(rules::handType(m_hands[static_cast<size_t>(h)]));
    }
    broadcastGame(1225, &msg);
    later(m_set.dealMs, [this] { finishRound(); });
}

void HundredTable::finishRound() {
    m_stage = Stage::Result;
    ++m_rounds;
    const auto outcome = hundred::outcomes(m_hands);

    // Every bettor's areas; the banker takes the other side of each.
    hundred::AreaAmounts bankerArea{};
    // Runs parallel to m_seats, so no seat may be added or removed until the last loop that reads
    // it is done. That is why departed players are erased only at the end.
    std::vector<hundred::Settled> settled(m_seats.size());
    for (size_t i = 0; i < m_seats.size(); ++i) {
        Seat& s = m_seats[i];
        if (s.roundBet <= 0) continue;
        settled[i] = hundred::settleBettor(s.stakes, s.player->purse.coins(), outcome);
        for (size_t a = 0; a < bankerArea.size(); ++a) bankerArea[a] -= settled[i].perArea[a];
    }
    // The bots play against the banker like everyone else, so a human banker wins and loses by
    // their bets too. Their purse is a fixed amount and only perArea is used.
    const hundred::Settled bots = hundred::settleBettor(m_botStakes, hundred::kSystemBankerCoins, outcome);
    for (size_t a = 0; a < bankerArea.size(); ++a) bankerArea[a] -= bots.perArea[a];
    // A bettor with 300 won on one area and 400 lost on another gives the banker -300 and 400
    // there, a net of 100.
    const int bankerNet = std::accumulate(bankerArea.begin(), bankerArea.end(), 0);
    // What the banker holds after the round, as the ledger will hold it.
    const int bankerAfter =
        m_banker ? static_cast<int>(std::clamp<long long>(static_cast<long long>(m_banker->purse.coins()) + bankerNet,
                                                          0, INT32_MAX))
                 : hundred::kSystemBankerCoins;

    // The result to everybody at the table, then each settled player's coin change.
    for (size_t i = 0; i < m_seats.size(); ++i) {
        const Seat& s = m_seats[i];
        if (s.connId < 0) continue;
        tutorial::Ans_HBFResult result;
        auto* b = result.add_retlists();
        b->set_userid(m_bankerId);
        for (int v : bankerArea) b->add_coinsarr(v);
        b->set_coins(bankerAfter);
        if (!isBanker(s)) {
            auto* me = result.add_retlists();
            me->set_userid(s.player->userId);
            for (int v : settled[i].perArea) me->add_coinsarr(v);
            // A player without a bet has an empty settlement, whose coinsAfter would be wrong to
            // show, so the purse is sent instead.
            me->set_coins(s.roundBet > 0 ? settled[i].coinsAfter : s.player->purse.coins());
        }
        m_out.sendGame(s.connId, 1226, &result);
    }
    // Then the coins, each change followed by the player's record.
    const std::string round = "round " + std::to_string(m_rounds) + " at " + where();
    if (m_banker) {
        m_out.ledger().changeCoins(*m_banker, bankerNet, "banking " + round);
        m_out.handSettled(m_banker->userId, bankerNet);
    }
    for (size_t i = 0; i < m_seats.size(); ++i) {
        const Seat& s = m_seats[i];
        if (s.roundBet <= 0) continue;
        // This change and the net below differ by the stakes, which the ledger took at bet time.
        // With 300 staked, 500 left and 700 after the round, the purse gains 200 here while the
        // net reported for the hand is -100.
        m_out.ledger().changeCoins(*s.player, static_cast<long long>(settled[i].coinsAfter) - s.player->purse.coins(),
                                   "the result of " + round);
        const int net = std::accumulate(settled[i].perArea.begin(), settled[i].perArea.end(), 0);
        m_out.handSettled(s.player->userId, net);
    }

    const auto values = hundred::trendValues(m_hands);
    m_trend.emplace_back(values.begin(), values.end());
    while (m_trend.size() > static_cast<size_t>(m_set.trend)) m_trend.erase(m_trend.begin());
    logLine("hundred %d/%d: round %d settled, areas won %d%d%d%d, banker %+d", m_room.sceneId, m_tableId, m_rounds,
            outcome[0].won, outcome[1].won, outcome[2].won, outcome[3].won, bankerNet);

    // Those who left during the round go now that their stakes are settled.
    m_seats.erase(std::remove_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.connId < 0; }),
                  m_seats.end());
    // Scheduled even if the last player has just gone; startRound then finds the table empty and
    // lets it go idle.
    later(m_set.resultMs, [this] { startRound(); });
}

// ---- the players' requests ----

void HundredTable::gameMessage(int userId, int gameCmd, const std::string& payload) {
    Seat* s = seatOf(userId);
    // A seat kept only for its stakes takes no more requests.
    if (!s || s->connId < 0) return;
    switch (gameCmd) {
        case 1223: bet(*s, payload); break;
        case 1227: applyBanker(*s, payload); break;
        case 1228: sendBankerList(*s); break;
        default:
            logLine("hundred %d/%d: game command %d is not played here", m_room.sceneId, m_tableId, gameCmd);
            break;
    }
}

// A refused bet is only logged: the client gets no answer and nothing changes. An accepted one is
// charged at once, so the next check sees the reduced purse.
void HundredTable::bet(Seat& s, const std::string& payload) {
    tutorial::Req_HBFPlayerBet req;
    if (!req.ParseFromString(payload)) {
        logLine("hundred %d/%d: user %d sent a bet that does not parse", m_room.sceneId, m_tableId, s.player->userId);
        return;
    }
    hundred::BetCheck check;
    check.open = m_stage == Stage::Betting;
    check.banker = isBanker(s);
    check.area = req.type();
    check.bet = req.bet();
    check.tableTotal = std::accumulate(m_totals.begin(), m_totals.end(), 0LL);
    check.betUpper = m_betUpper;
    check.roundBet = s.roundBet;
    check.coinsLeft = s.player->purse.coins();
    const hundred::BetRefusal why = hundred::checkBet(check);
    if (why != hundred::BetRefusal::kNone) {
        logLine("hundred %d/%d: user %d bet %d on area %d refused: %s", m_room.sceneId, m_tableId, s.player->userId,
                req.bet(), req.type(), hundred::refusalText(why));
        return;
    }
    const size_t a = static_cast<size_t>(req.type() - 1);
    m_out.ledger().changeCoins(*s.player, -req.bet(),
                               "a bet on area " + std::to_string(req.type()) + " at " + where());
    // The seat's stakes, its round sum and the table's totals must grow together: the first are
    // settled, the second drives the quarter rule and leave, and the third is held against the
    // bound.
    s.stakes[a] += req.bet();
    s.roundBet += req.bet();
    m_totals[a] += req.bet();
    m_totalsDirty = true;
    tutorial::Ans_HBFPlayerBet ans;
    ans.set_type(req.type());
    ans.set_bet(req.bet());
    m_out.sendGame(s.connId, 1223, &ans);
}

void HundredTable::answerApply(const Seat& s, int type) {
    tutorial::Ans_ApplyBanker ans;
    ans.set_type(type);
    m_out.sendGame(s.connId, 1227, &ans);
}

// Type 1 applies and type 0 withdraws; a request that does not parse becomes -1 and is refused.
// Applying twice is accepted but adds no second entry. A sitting banker who withdraws is only
// marked, since the running round must still be settled against them.
void HundredTable::applyBanker(Seat& s, const std::string& payload) {
    tutorial::Req_ApplyBanker req;
    Profile* p = s.player;
    const bool parsed = req.ParseFromString(payload);
    const int type = parsed ? req.type() : -1;
    const bool queued = std::find(m_queue.begin(), m_queue.end(), p) != m_queue.end();
    const char* refusal = nullptr;
    if (type == 1) {
        if (isBanker(s)) refusal = "already the banker";
        else if (p->purse.coins() < m_set.bankerCoins) refusal = "short of the banker's coins";
        else if (!queued) m_queue.push_back(p);
    } else if (type == 0) {
        if (isBanker(s)) m_bankerLeaving = true;
        else if (queued) m_queue.erase(std::find(m_queue.begin(), m_queue.end(), p));
        else refusal = "not queued";
    } else {
        refusal = "not a banker request";
    }
    if (refusal) {
        logLine("hundred %d/%d: user %d banker request %d refused: %s", m_room.sceneId, m_tableId, p->userId, type,
                refusal);
        // A refusal is answered with the opposite type: 0 to a refused application or an unknown
        // request, 1 to a refused withdrawal.
        answerApply(s, type == 0 ? 1 : 0);
        return;
    }
    logLine("hundred %d/%d: user %d %s", m_room.sceneId, m_tableId, p->userId,
            type == 1 ? "joins the banker queue" : isBanker(s) ? "steps down at the round's end" : "leaves the banker queue");
    answerApply(s, type);
}

// Lists the waiting players in the order they will be considered. The current banker has already
// been taken off the queue and does not appear.
void HundredTable::sendBankerList(const Seat& s) {
    tutorial::Ans_BankerList list;
    for (const Profile* p : m_queue) {
        auto* e = list.add_bankerlist();
        e->set_userid(p->userId);
        e->set_nickname(p->nickName);
    }
    m_out.sendGame(s.connId, 1228, &list);
}

}  // namespace devserver
