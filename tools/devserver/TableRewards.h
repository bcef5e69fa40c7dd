// What a player earns by playing at the tables, as the dev server keeps it: the online-time gift
// (stages of play time, each claimed for its coins), the play-count task (a chest after so many
// hands) and the card-pattern task of a bullfight table (a hand of a given type or better won).
//
// Play time counts only while the player takes part in a hand: from the hand start to its result.
// A claim made before the stage's time is played gives nothing and says how long is left.
// Plain functions over a player's RewardState; no clock of their own (the caller passes the time),
// so tests can pin every case. Used on the game server's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace devserver {

// One stage of the online-time gift: play this many seconds, then claim the coins.
struct TimeGiftStage {
    int seconds;
    int coins;
};

struct RewardState {
    size_t giftStage = 0;      // the stage being earned; past the last stage every gift was given
    int64_t giftPlayedMs = 0;  // play time of the hands that ended, towards that stage
    int64_t handSinceMs = -1;  // start of the running hand the player takes part in, -1 none
    int taskHands = 0;         // hands played towards the play-count task
};

// The gift's state as the query answers it: the stage's seconds and the seconds played towards it
// (at most the stage's seconds); {0, 0} once every stage was given.
struct TimeGiftState {
    int total = 0;
    int passed = 0;
};

// The answer to a claim: the stage claimed, the coins given (0 when its time is not played yet), the
// seconds and coins of what comes next (the same stage's seconds left when nothing was given; 0 and
// 0 after the last stage).
struct TimeGiftClaim {
    int seconds = 0;
    int coins = 0;
    int nextSeconds = 0;
    int nextCoins = 0;
};

void handStarted(RewardState& s, int64_t nowMs);
void handEnded(RewardState& s, int64_t nowMs);
TimeGiftState timeGiftState(const RewardState& s, const std::vector<TimeGiftStage>& stages, int64_t nowMs);
TimeGiftClaim claimTimeGift(RewardState& s, const std::vector<TimeGiftStage>& stages, int64_t nowMs);
// The coins of the play-count task.
constexpr int kTaskCoins = 500;

// Counts one hand towards the play-count task of `needed` hands; true when that hand finished the
// task, and the count starts again from 0. A task of fewer than 1 hand never finishes.
bool countTaskHand(RewardState& s, int needed);

// The card-pattern task of every bullfight table: win a hand of this type or better.
struct CardTask {
    int taskId;
    const char* name;
    const char* desc;
    int handType;
    int coins;
    int fares;
};
const CardTask& cardTask();
// Whether a hand of `handType` that won `win` coins finishes the card-pattern task.
bool finishesCardTask(int handType, int win);

}  // namespace devserver
