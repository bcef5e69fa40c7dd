/*
 * Computes the plain values behind the athletics scene, such as chip pictures, landing points,
 * stakes, payouts and rebuys, without touching a scene node. At the end of a hand the data flows
 * in one direction: the message is parsed into a fixed-size result, the won pots are grouped by
 * winner, and that plan becomes a timetable for the animation. SeatBets is the only part here that
 * keeps state between calls.
 */
#include "Classes/GameLayer/athletics/JJ_GameRules.h"

#include <algorithm>
#include <cstdio>

#include "AthleticsBullFight.pb.h"
#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "Core/util/CoinMath.h"

namespace jjrules {

std::vector<int> chipKinds(int amount) { return chipsplit::split(amount, kChipValues); }

std::string chipPath(int value) {
    // Checked from the highest value down, so the first match wins: 5000 gets chip3, and anything
    // below 100 gets chip1.
    if (value >= 100000) return "JingJiCame/chips/chip5.png";
    if (value >= 10000) return "JingJiCame/chips/chip4.png";
    if (value >= 1000) return "JingJiCame/chips/chip3.png";
    if (value >= 100) return "JingJiCame/chips/chip2.png";
    return "JingJiCame/chips/chip1.png";
}

engine::Point chipLanding(const engine::Rect& area, const engine::Size& chip, long r1, long r2) {
    // At least 1, since an empty area would otherwise make the remainder below divide by zero.
    const long spanX = std::max(1L, static_cast<long>(area.size.width));
    const long spanY = std::max(1L, static_cast<long>(area.size.height));
    float x = area.origin.x + static_cast<float>(r1 % spanX);
    float y = area.origin.y + static_cast<float>(r2 % spanY);
    const float mx = 0.15f * chip.width;
    const float my = 0.15f * chip.height;
    // Pushes a point off the border by 15% of the chip's size. In an area 200 wide starting at 0,
    // a chip 40 wide has a margin of 6: a draw of 3 becomes 9, and 198 becomes 192.
    if (x <= area.origin.x + mx) x += mx;
    if (x >= area.origin.x + area.size.width - mx) x -= mx;
    if (y <= area.origin.y + my) y += my;
    if (y >= area.origin.y + area.size.height - my) y -= my;
    return engine::Point(x, y);
}

// A seat out of range stores nothing and returns false, which tells callers not to add the amount
// to their own total.
bool SeatBets::set(int seat, int amount) {
    if (seat < 0 || seat >= kJJMaxSeats) return false;
    m_bets[seat] = amount;
    return true;
}

int SeatBets::get(int seat) const {
    return seat >= 0 && seat < kJJMaxSeats ? m_bets[seat] : 0;
}

int SeatBets::total() const {
    // Summed in a wider type, because two bets of 2000000000 already exceed an int; the clamp is
    // applied only at the end.
    long long sum = 0;
    for (int bet : m_bets) sum += bet;
    return coins::clamp(sum);
}

// Copies the message into fixed arrays. Each count is cut to the size of its array, so surplus
// entries are dropped, and unused slots stay zeroed.
GameResultInfo resultInfo(const tutorial::Ans_ABFGameResult& msg) {
    GameResultInfo out{};
    out.seatCount = std::min(msg.pockerarr_size(), kJJMaxSeats);
    for (int i = 0; i < out.seatCount; ++i) {
        const tutorial::Ans_SeatPocker& seat = msg.pockerarr(i);
        ResultSeatInfo& s = out.seats[i];
        s.userId = seat.userid();
        s.cardType = seat.cardtype();
        s.pokerCount = std::min(seat.pockers_size(), kJJMaxPokers);
        for (int c = 0; c < s.pokerCount; ++c) s.pokers[c] = seat.pockers(c);
    }
    out.resultCount = std::min(msg.retarr_size(), kJJMaxSeats);
    for (int i = 0; i < out.resultCount; ++i) {
        const tutorial::Ans_UserResult& ret = msg.retarr(i);
        out.results[i] = ResultUserInfo{ret.userid(), ret.seatid(), ret.incrcoins(), ret.incrpoints(),
                                        ret.rettype()};
    }
    out.pileCount = std::min(msg.pileretarr_size(), kJJMaxPools);
    for (int i = 0; i < out.pileCount; ++i) {
        const tutorial::Ans_PileWinResult& pile = msg.pileretarr(i);
        ResultPileInfo& p = out.piles[i];
        p.pileCoins = pile.pilecoins();
        p.winnerCount = std::min(pile.useridarr_size(), kJJMaxSeats);
        for (int w = 0; w < p.winnerCount; ++w) p.winners[w] = pile.useridarr(w);
    }
    return out;
}

bool parseResult(const std::string& data, GameResultInfo& out) {
    tutorial::Ans_ABFGameResult msg;
    // On failure the caller's result is left untouched.
    if (!msg.ParseFromString(data)) return false;
    out = resultInfo(msg);
    return true;
}

// Keeps one entry per winner, in the order of their first pot. A pot already listed for that
// winner is not added again, and a new winner beyond kJJMaxSeats is dropped.
void pushTakePoolCoin(int userId, int pot, TakePoolCoin& plan) {
    for (TakePoolEntry& entry : plan.entries) {
        if (entry.userId != userId) continue;
        if (std::find(entry.pots.begin(), entry.pots.end(), pot) == entry.pots.end()) entry.pots.push_back(pot);
        return;
    }
    if (plan.entries.size() >= static_cast<size_t>(kJJMaxSeats)) return;
    plan.entries.push_back(TakePoolEntry{userId, {pot}});
}

// If user 7 wins pot 0 and users 8 and 7 share pot 1, the plan is 7 with pots 0 and 1, then 8 with
// pot 1.
TakePoolCoin payoutPlan(const GameResultInfo& result) {
    TakePoolCoin plan;
    for (int j = 0; j < result.pileCount; ++j) {
        const ResultPileInfo& pile = result.piles[j];
        for (int w = 0; w < pile.winnerCount; ++w) pushTakePoolCoin(pile.winners[w], j, plan);
    }
    return plan;
}

PayoutTimes payoutTimes(const TakePoolCoin& plan, const std::array<int, kJJMaxPools>& chipsPerPot) {
    PayoutTimes times;
    float d = 0;
    for (const TakePoolEntry& entry : plan.entries) {
        for (int pot : entry.pots) {
            if (pot < 0 || pot >= kJJMaxPools) continue;
            // The slowest pot decides, and time never runs backwards. A first winner with a pot of
            // 10 chips is announced at 0.9 s; a second with 4 chips would need 0.6 s but waits
            // until 2.4 s, and the scores follow at 3.9 s.
            d = std::max(d, chipsPerPot[pot] * 0.05f + 0.4f);
        }
        times.announce.push_back(d);
        d += 1.5f;
    }
    times.scores = d;
    return times;
}

namespace {
const ResultUserInfo* resultOf(const GameResultInfo& result, int userId) {
    for (int i = 0; i < result.resultCount; ++i)
        if (result.results[i].userId == userId) return &result.results[i];
    return nullptr;
}
}  // namespace

// Any entry of the user with retType 1 is enough, whereas winCoinCount reads only the user's first
// entry and gives 0 without one.
bool isWinner(const GameResultInfo& result, int userId) {
    for (int i = 0; i < result.resultCount; ++i)
        if (result.results[i].userId == userId && result.results[i].retType == 1) return true;
    return false;
}

int winCoinCount(const GameResultInfo& result, int userId) {
    const ResultUserInfo* entry = resultOf(result, userId);
    return entry ? entry->incrCoins : 0;
}

// Decides what follows when the stack is below the minimum; at or above it the default Rebuy is
// returned. The first way takes precedence if both are set. With an amount of 500, 800 coins give
// a request for 500, while 300 coins give the dialog.
Rebuy rebuy(int takeLeft, int min, bool way1, bool way2, int amount1, int amount2, int coins) {
    Rebuy out;
    if (takeLeft >= min) return out;
    int amount;
    if (way1) {
        amount = amount1;
    } else if (way2) {
        amount = amount2;
    } else {
        out.kind = Rebuy::kDialog;
        return out;
    }
    if (amount > coins) {
        out.kind = Rebuy::kDialog;
        return out;
    }
    out.kind = Rebuy::kRequest;
    out.amount = amount;
    return out;
}

std::string clockText(const std::string& time) {
    // The cut needs characters 11 to 15, the hh:mm in a text laid out as YYYY-MM-DD hh:mm:ss.
    // Anything shorter gives an empty string.
    if (time.size() < 16) return std::string();
    return time.substr(11, 5);
}

}  // namespace jjrules
