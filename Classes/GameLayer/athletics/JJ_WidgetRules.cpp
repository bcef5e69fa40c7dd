/*
 * Turns plain card values, turn state, chip lists and coin amounts into what a widget should draw,
 * holding no state between calls. Card points, and the pictures of types 0-10, are delegated to
 * bullrules, so both tables count cards alike. actionBar and chipPanel start from the same figure,
 * the coins left after following, and must be given the same turn and followCount to agree. For
 * the buy-in, takeRange comes first: its result bounds the clamping, stepping and button functions
 * after it.
 */
#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"

#include <algorithm>
#include <utility>

#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Core/util/CoinMath.h"

namespace jjwidget {

int cappedPoint(int value) { return bullrules::cappedPoint(value); }

void revealOrder(const int cards[kCards], bool faceDownJoins, int out[kCards]) {
    int sorted[kCards];
    std::copy(cards, cards + kCards, sorted);
    // Exchange sort on a copy, so the caller's cards stay untouched. Ties fall to the suit bits,
    // which makes the order of distinct cards independent of the order they were dealt in.
    for (int i = 0; i < kCards - 1; ++i)
        for (int j = i + 1; j < kCards; ++j) {
            const int pi = rawPoint(sorted[i]), pj = rawPoint(sorted[j]);
            if (pi < pj || (pi == pj && suitBits(sorted[i]) > suitBits(sorted[j]))) std::swap(sorted[i], sorted[j]);
        }
    std::copy(sorted, sorted + kCards, out);
    // Sorted points 13, 9, 8, 3, 2 count 10, 9, 8, 3, 2. The first triple that fits is at 0, 2, 4
    // (10 + 8 + 2 = 20), so out becomes 13, 8, 2, 9, 3. Without a fitting triple the sorted copy
    // already in out stands.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 4; ++b)
            for (int c = b + 1; c < 5; ++c) {
                const int pa = cappedPoint(sorted[a]), pb = cappedPoint(sorted[b]), pc = cappedPoint(sorted[c]);
                // A face-down card counts 0, so three of them would sum to 0 and pass the test
                // below as a multiple of ten.
                if (!faceDownJoins && (pa == 0 || pb == 0 || pc == 0)) continue;
                if ((pa + pb + pc) % 10 != 0) continue;
                int k = 0;
                out[k++] = sorted[a];
                out[k++] = sorted[b];
                out[k++] = sorted[c];
                for (int i = 0; i < kCards; ++i)
                    if (i != a && i != b && i != c) out[k++] = sorted[i];
                return;
            }
}

std::string actionPicture(int action) {
    switch (action) {
        case kActionWatch: return "JingJiCame/action_watch.png";
        case kActionFollow: return "JingJiCame/action_follow.png";
        case kActionAdd: return "JingJiCame/action_add.png";
        case kActionAllIn: return "JingJiCame/action_allin.png";
        case kActionDiscard: return "JingJiCame/action_discard.png";
        default: return std::string();
    }
}

// The split is on sex 1, while bullrules::handVoice splits on sex 0. The two agree for 0 and 1,
// but for another value this one answers type + 1 and that one type + 22.
int handTypeVoice(int type, int sex) {
    if (type < 0 || type > 13) return -1;
    return sex == 1 ? type + 22 : type + 1;
}

std::string handTypePicture(int type) { return bullrules::handTypePicture(type); }

SpecialPictures specialPictures(int type) {
    switch (type) {
        case 11: return {"game/images/wuhuaniu_bg.png", "game/images/wuhuaniu.png"};
        case 12: return {"game/images/zhadan_bg.png", "game/images/zhadan.png"};
        case 13: return {"game/images/wuxiaoniu_bg.png", "game/images/wuxiaoniu.png"};
        default: return {};
    }
}

namespace {
// An item that is not shown is never enabled, whatever the caller asks for.
void offer(ActionBar& bar, ActionItem item, bool show, bool enable = true) {
    bar.items[item].visible = show;
    bar.items[item].enabled = enable && show;
}
}  // namespace

ActionBar actionBar(const TurnState& turn, int followCount, const std::vector<int>& chips, bool show) {
    ActionBar bar;
    // The opening turn is decided before any amounts are looked at, so bar.amount keeps its
    // default of -1 and no digits are drawn.
    if (turn.heldSpeaker != -1) {
        offer(bar, kWatch, show, false);
        offer(bar, kDiscard, show);
        offer(bar, kBet, show, false);
        offer(bar, kPlus, show);
        return bar;
    }
    const bool hasFirst = !chips.empty();
    const int c1 = hasFirst ? chips[0] : 0;
    // In 64 bits: the server's amounts may be anywhere in the int range.
    const long long a = static_cast<long long>(turn.myLeftTake) - followCount;
    const int drawn = hasFirst ? followCount : -1;
    // Following would take everything the player has left or more, so only discarding and going
    // all in are offered. With 300 left and 300 to follow, a is 0 and this branch is taken.
    if (a <= 0) {
        offer(bar, kDiscard, show);
        offer(bar, kAllIn1, show);
        return bar;
    }
    if (!turn.isWatched) {
        offer(bar, kWatch, show);
        offer(bar, kDiscard, show);
        offer(bar, kFollow, show);
        // Exactly one of the two is offered: all in when the rest cannot pay the first chip. With
        // no chips c1 is 0 and a is above 0 here, so plus is chosen.
        offer(bar, a < c1 ? kAllIn2 : kPlus, show);
        bar.amount = drawn;
        return bar;
    }
    offer(bar, kWatch, show, false);
    offer(bar, kDiscard, show);
    // After looking, a raise costs double. With 250 left, 100 to follow and a first chip of 100, a
    // is 150: enough for the chip before looking, but below 200 now, so all in replaces plus.
    if (a < 2LL * c1) {
        offer(bar, kFollow, show, turn.actedSinceWatch);
        offer(bar, kAllIn2, show);
        // This branch draws the gap between the highest bet and the player's own, not followCount.
        // The subtraction is done in 64 bits and clamped back to int.
        bar.amount = hasFirst ? coins::clamp(static_cast<long long>(turn.maxBet) - turn.myBet) : -1;
    } else {
        offer(bar, kFollow, show);
        offer(bar, kPlus, show);
        bar.amount = drawn;
    }
    return bar;
}

ChipPanel chipPanel(const TurnState& turn, int followCount, const std::vector<int>& chips, bool show) {
    ChipPanel panel;
    long long a = static_cast<long long>(turn.myLeftTake) - followCount;
    // Integer division truncates toward zero, so negative amounts are handled apart to round down:
    // -3 becomes -2, not -1.
    if (turn.isWatched) a = a >= 0 ? a / 2 : -((-a + 1) / 2);  // halved, rounded down
    for (int i = 0; i < kChips; ++i) panel.present[i] = i < static_cast<int>(chips.size());
    // Searches from the highest chip down and stops at the first one covered; the chips below it
    // are enabled without their own test, which relies on ascending values. With chips 10, 20, 50
    // and a = 30, affordable is 2.
    for (int k = kChips; k >= 1; --k)
        if (panel.present[k - 1] && a >= chips[k - 1]) {
            panel.affordable = k;
            break;
        }
    for (int i = 0; i < kChips; ++i) {
        const bool on = i < panel.affordable && panel.present[i];
        panel.enabled[i] = on && show;
        panel.covered[i] = !on && show;
    }
    return panel;
}

// With 5000 coins and bounds 1000 and 20000, allowedMax is 5000 and step is 200.
TakeRange takeRange(int coins, int low, int up) {
    TakeRange range;
    range.low = low;
    range.up = up;
    if (coins >= up)
        range.allowedMax = up;
    else if (coins >= low)
        range.allowedMax = coins;
    else
        range.allowedMax = low;
    range.step = up / 100;
    return range;
}

// The lower bound is not applied here; takeValue does that. With 800 coins and an upper bound of
// 20000 this gives 800, which takeValue raises to a lower bound of 1000.
int firstTake(int coins, int up) { return coins < up / 2 ? coins : up / 2; }

int takeValue(int remembered, const TakeRange& range) {
    if (remembered < range.low) return range.low;
    if (remembered > range.allowedMax) return range.allowedMax;
    return remembered;
}

// The fraction is cut off before the cap is applied: 4900.5 with a step of 200 gives 5100, then
// 5000 if that is allowedMax.
int takeIncrease(float value, const TakeRange& range) {
    return std::min(static_cast<int>(value + static_cast<float>(range.step)), range.allowedMax);
}

int takeDecrease(float value, const TakeRange& range) {
    return std::max(static_cast<int>(value - static_cast<float>(range.step)), range.low);
}

StepButtons stepButtons(float value, const TakeRange& range) {
    StepButtons buttons;
    if (value >= static_cast<float>(range.allowedMax)) {
        buttons.minus = true;
        buttons.plus = false;
    } else if (value > static_cast<float>(range.low)) {
        buttons.minus = buttons.plus = true;
    } else {
        buttons.minus = false;
        buttons.plus = true;
    }
    return buttons;
}

}  // namespace jjwidget
