/*
 * Keeps a player's progress towards the time gift and the two tasks. Hand starts and ends feed the
 * play time, which both the gift query and the claim read through playedMs, so a hand still
 * running counts in both. A claim that pays moves the state on to the next stage.
 */
#include "tools/devserver/TableRewards.h"

#include <algorithm>

#include "tools/devserver/CardRules.h"

namespace devserver {
namespace {

int64_t playedMs(const RewardState& s, int64_t nowMs) {
    int64_t running = s.handSinceMs >= 0 ? std::max<int64_t>(0, nowMs - s.handSinceMs) : 0;
    return s.giftPlayedMs + running;
}

}  // namespace

void handStarted(RewardState& s, int64_t nowMs) {
    // A repeated start within one hand keeps the first time, so no play time is lost.
    if (s.handSinceMs < 0) s.handSinceMs = nowMs;
}

void handEnded(RewardState& s, int64_t nowMs) {
    // Must come before the reset below, since playedMs reads handSinceMs; with no hand running the
    // total stays as it was.
    s.giftPlayedMs = playedMs(s, nowMs);
    s.handSinceMs = -1;
}

TimeGiftState timeGiftState(const RewardState& s, const std::vector<TimeGiftStage>& stages, int64_t nowMs) {
    if (s.giftStage >= stages.size()) return {};
    const int total = stages[s.giftStage].seconds;
    const int64_t passed = std::min<int64_t>(playedMs(s, nowMs) / 1000, total);
    return {total, static_cast<int>(passed)};
}

TimeGiftClaim claimTimeGift(RewardState& s, const std::vector<TimeGiftStage>& stages, int64_t nowMs) {
    TimeGiftClaim c;
    if (s.giftStage >= stages.size()) return c;
    const TimeGiftStage& stage = stages[s.giftStage];
    c.seconds = stage.seconds;
    const int64_t neededMs = static_cast<int64_t>(stage.seconds) * 1000;
    const int64_t played = playedMs(s, nowMs);
    // The rest is rounded up: 298500 ms of a 300 s stage leaves 1500 ms, answered as 2 seconds.
    if (played < neededMs) {
        // Not due yet: the same stage, with the seconds still to play (at least one).
        c.nextSeconds = static_cast<int>(std::max<int64_t>(1, (neededMs - played + 999) / 1000));
        c.nextCoins = stage.coins;
        return c;
    }
    c.coins = stage.coins;
    ++s.giftStage;
    // Surplus time is not carried over: 310 s played on a 300 s stage starts the next at 0.
    s.giftPlayedMs = 0;
    if (s.handSinceMs >= 0) s.handSinceMs = nowMs;  // the running hand counts on for the next stage
    if (s.giftStage < stages.size()) {
        c.nextSeconds = stages[s.giftStage].seconds;
        c.nextCoins = stages[s.giftStage].coins;
    }
    return c;
}

bool countTaskHand(RewardState& s, int needed) {
    if (needed < 1) return false;
    if (++s.taskHands < needed) return false;
    s.taskHands = 0;
    return true;
}

const CardTask& cardTask() {
    static const CardTask kTask = {1, "Bull-bull", "Win a hand with bull-bull", rules::kBullBull, 1000, 1};
    return kTask;
}

// The comparison relies on better hand types having higher numbers.
bool finishesCardTask(int handType, int win) { return win > 0 && handType >= cardTask().handType; }

}  // namespace devserver
