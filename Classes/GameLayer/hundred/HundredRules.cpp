/*
 * Computes the hundred-player table's chip splits, trend figures, texts and bet verdicts from
 * arguments alone, so calls share no state. winPercent counts 1/0 lists of the kind trendResults
 * builds, and percentDigits turns its -1 for no rounds into an empty list. The two bet checks
 * share the quarter and table bounds but apply them in a different order.
 */
#include "Classes/GameLayer/hundred/HundredRules.h"

#include "Classes/GameLayer/widgets/ChipSplit.h"

namespace hundredrules {

void getChipGroup(unsigned amount, std::vector<int>& out) { out = chipsplit::split(amount, kChipValues); }

std::vector<int> chipGroup(unsigned amount) {
    std::vector<int> out;
    getChipGroup(amount, out);
    return out;
}

namespace {
// A draw's remainder by 100, never negative.
long percentOf(long r) {
    // C++ gives the remainder the sign of r, so -30 yields -30 and is lifted to 70.
    long m = r % 100;
    return m < 0 ? m + 100 : m;
}
}  // namespace

engine::Point chipScatterTarget(long r1, long r2) {
    // Scaling happens in whole numbers before the cast: a remainder of 99 gives 7920 / 100 = 79
    // across and 5940 / 100 = 59 up.
    return engine::Point(static_cast<float>(percentOf(r1) * 80 / 100), static_cast<float>(percentOf(r2) * 60 / 100));
}

engine::Point chipRestPoint(long r1, long r2) {
    return engine::Point(static_cast<float>(percentOf(r1) / 2), static_cast<float>(percentOf(r2) / 2));
}

TrendResults trendResults(const std::vector<std::vector<int>>& records) {
    TrendResults out;
    for (const std::vector<int>& record : records) {
        if (record.empty()) continue;
        const int banker = record[0];
        out.banker.push_back(banker);
        // A short record adds nothing for its missing areas, so an area's list can end up shorter
        // than the banker's.
        for (size_t area = 1; area < record.size() && area <= out.areas.size(); ++area)
            out.areas[area - 1].push_back(banker < record[area] ? 1 : 0);
    }
    return out;
}

int winPercent(const std::vector<int>& results) {
    if (results.empty()) return -1;
    int wins = 0;
    for (int r : results) wins += r == 1 ? 1 : 0;
    // Entries other than 1 count as rounds without a win; 2 wins in 3 rounds give 200 / 3 = 66.
    return wins * 100 / static_cast<int>(results.size());
}

std::vector<int> percentDigits(int percent) {
    if (percent < 0) return {};
    if (percent >= 100) return {1, 0, 0};
    return {percent / 10, percent % 10};
}

engine::Color3 coinColour(int coin) { return coin > 0 ? kWinColour : kLossColour; }

std::string handTypePicture(int type) {
    switch (type) {
        case 11: return "game/images/wuhuaniu.png";
        case 12: return "game/images/zhadan.png";
        case 13: return "game/images/wuxiaoniu.png";
        default: break;
    }
    if (type < 0 || type > 10) return std::string();
    return "game/images/bull_" + std::to_string(type) + ".png";
}

const char* multiplierKey(int type) {
    if (type >= 0 && type <= 7) return "HD_WIN_BEISHU1";
    switch (type) {
        case 8:
        case 9: return "HD_WIN_BEISHU2";
        case 10: return "HD_WIN_BEISHU3";
        case 11: return "HD_WIN_BEISHU5";
        case 12: return "HD_WIN_BEISHU6";
        case 13: return "HD_WIN_BEISHU10";
        default: return nullptr;
    }
}

std::string amountText(int coin, const std::string& tenThousandUnit) {
    const int tenThousands = coin / 10000;
    // Division truncates toward zero, so -25000 gives -2 and is written out in full, like amounts
    // below 10000.
    if (tenThousands <= 0) return std::to_string(coin);
    std::string text = std::to_string(tenThousands) + tenThousandUnit;
    // For 123456 the rest 3456 gives 3, so the text is 12, the unit, 3; hundreds and below are
    // dropped.
    const int thousands = (coin % 10000) / 1000;
    if (thousands > 0) text += std::to_string(thousands);
    return text;
}

std::vector<int> handWins(const std::vector<std::vector<int>>& entryWins, bool isBanker) {
    std::vector<int> wins;
    for (size_t i = 0; i < entryWins.size(); ++i) {
        if (isBanker) {
            wins.insert(wins.end(), 5, 0);
        } else if (i == 0) {
            wins.push_back(0);
        } else {
            wins.insert(wins.end(), entryWins[i].begin(), entryWins[i].end());
        }
    }
    return wins;
}

namespace {
// Whether `bet` more on top of `already` goes past a quarter of the coins (truncated).
bool pastQuarter(int already, int bet, int coins) {
    // With 10003 coins the bound is 2500: a total of 2500 passes, 2501 does not. The sum is
    // widened first so that two large ints cannot overflow.
    return static_cast<long long>(already) + bet > coins / 4;
}
bool pastTable(long long tableTotal, int bet, int betUpper) {
    return tableTotal + bet > betUpper;
}
}  // namespace

DragBet dragBet(const DragBetInput& in) {
    if (in.onChipButton || !in.betOpen) return DragBet::Ignore;
    if (in.area < 1 || in.area > 4) return DragBet::OutOfField;
    if (pastTable(in.tableTotal, in.chip, in.betUpper)) return DragBet::OverUp;
    if (in.myRoundBet > 0 && pastQuarter(in.myRoundBet, in.chip, in.coins)) return DragBet::OverUp;
    return DragBet::Send;
}

TapBet tapBet(const TapBetInput& in) {
    if (!in.betOpen) return TapBet::NotBetTime;
    if (in.isBanker) return TapBet::BankBet;
    if (in.chipIndex < 1 || in.chipIndex > 3) return TapBet::Nothing;
    const int chip = in.chipValues[in.chipIndex - 1];
    if (pastQuarter(in.myRoundBet, chip, in.coins)) {
        // A first bet too big for the quarter: with chipValues[0] at 5000, 19999 coins give
        // BetMin, while 30000 coins and a chip of 10000 give Limit.
        if (in.myRoundBet <= 0)
            return static_cast<long long>(in.coins) < 4LL * in.chipValues[0] ? TapBet::BetMin : TapBet::Limit;
        return TapBet::OverUp;
    }
    return pastTable(in.tableTotal, chip, in.betUpper) ? TapBet::OverUp : TapBet::Send;
}

float cardDelay(int position) { return kCardStagger * static_cast<float>(position); }

}  // namespace hundredrules
