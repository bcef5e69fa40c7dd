/*
 * Sorts, groups, searches and ranks hands of one-byte cards that carry the point in the low four
 * bits and the suit in the high four. Nearly all of it compares cards by GetCardLogicValue, which
 * lifts the two lowest points to the top. AnalysebCardData splits a hand into singles, pairs,
 * threes and fours, and GetLastCardType and IsFinalHand judge the hand from those groups. It joins
 * only neighbouring cards, so a hand must be sorted first, for instance by SortCardList.
 * check_poker ranks three-card hands apart from this and does its own sorting.
 */
#include "Classes/CPokerLogic.h"

#include <algorithm>
#include <cstring>

// The object is created on the first call and never deleted, so the pointer stays valid until the
// program ends and callers must not free it.
CPokerLogic* CPokerLogic::Instance() {
    static CPokerLogic* instance = new CPokerLogic;
    return instance;
}

int CPokerLogic::GetCardLogicValue(uchar card) const {
    int point = card & 0x0F;
    // Point 1 becomes 14 and point 0 becomes 13, while the rest keep their value: 0x01 ranks above
    // 0x0D, and 0x12 stays at 2.
    return point <= 1 ? point + 13 : point;
}

bool CPokerLogic::CompareCard(uchar first, uchar next) const {
    return GetCardLogicValue(first) > GetCardLogicValue(next);
}

// Sorts in place by key and breaks ties on the whole byte, so the order does not depend on the
// input order. By logic value descending, 0x25, 0x15, 0x1E becomes 0x1E, 0x15, 0x25; ascending
// gives the exact reverse.
template <class Key>
void CPokerLogic::bubbleSort(uchar* cards, uchar count, bool descending, Key key) {
    if (!cards || count < 2) return;
    int last = count - 1;
    bool swapped = true;
    while (swapped && last > 0) {
        swapped = false;
        for (int i = 0; i < last; ++i) {
            int a = key(cards[i]), b = key(cards[i + 1]);
            bool swap = descending ? (a < b || (a == b && cards[i] > cards[i + 1]))
                                   : (a > b || (a == b && cards[i] < cards[i + 1]));
            if (swap) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        // Each pass settles one more card at the end, so the next can stop one earlier; a pass
        // without a swap ends the sort.
        --last;
    }
}

void CPokerLogic::SortCardByValue(uchar* cards, uchar count, bool descending) const {
    // Uses the bare point, so 0x01 sorts below 0x02 here but above 0x0D in SortCardList.
    bubbleSort(cards, count, descending, [](uchar c) { return c & 0x0F; });
}

void CPokerLogic::SortCardList(uchar* cards, uchar count, bool descending) const {
    bubbleSort(cards, count, descending, [this](uchar c) { return GetCardLogicValue(c); });
}

// Removes all the given cards or none. Cards match on the whole byte, suit included, and those
// left keep their order. The new count is not returned: on success the caller must take
// removeCount off its own.
bool CPokerLogic::RemoveCard(const uchar* remove, uchar removeCount, uchar* cards, uchar cardCount) const {
    if (cardCount > kMaxCards || !cards || (removeCount > 0 && !remove)) return false;
    uchar copy[kMaxCards];
    bool cleared[kMaxCards] = {};
    std::memcpy(copy, cards, cardCount);
    int hits = 0;
    for (int r = 0; r < removeCount; ++r) {
        for (int i = 0; i < cardCount; ++i) {
            // A hand card can be used up only once: removing 0x15 twice from a hand that holds it
            // once gives one hit, and the call fails.
            if (!cleared[i] && copy[i] == remove[r]) {
                cleared[i] = true;
                ++hits;
                break;
            }
        }
    }
    // The caller's array has not been written yet, so a failed removal leaves the hand as it was.
    if (hits < removeCount) return false;
    int out = 0;
    for (int i = 0; i < cardCount; ++i)
        if (!cleared[i]) cards[out++] = copy[i];
    return true;
}

void CPokerLogic::AnalysebCardData(const uchar* cards, uchar count, tagAnalyseResult& result) const {
    std::memset(&result, 0, sizeof result);
    // Each group array holds 16 bytes; a longer hand could overrun them.
    if (!cards || count > kMaxCards) return;
    // Walks runs of equal value: 9, 9, 9, 5 gives one three and one single. Unsorted as 9, 5, 9, 9
    // it would give two singles and a pair.
    for (int i = 0; i < count;) {
        int value = GetCardLogicValue(cards[i]);
        int run = 1;
        while (i + run < count && GetCardLogicValue(cards[i + run]) == value) ++run;
        uchar* target = nullptr;
        uchar* counter = nullptr;
        switch (run) {
            case 1: target = result.singleCards; counter = &result.singleCount; break;
            case 2: target = result.doubleCards; counter = &result.doubleCount; break;
            case 3: target = result.threeCards; counter = &result.threeCount; break;
            case 4: target = result.fourCards; counter = &result.fourCount; break;
            default: break;
        }
        if (target) {
            // The counter counts groups, not cards, so the second pair starts at offset 1 * 2 = 2.
            std::memcpy(target + (*counter) * run, cards + i, run);
            ++*counter;
        }
        // A run longer than four has no group, but it is still stepped over as a whole.
        i += run;
    }
}

bool CPokerLogic::IsStructureLink(const uchar* cards, uchar count, uchar step) const {
    if (!cards || step == 0 || count == 0 || count % step != 0) return false;
    int first = GetCardLogicValue(cards[0]);
    if (first == 15) return false;
    // Looks only at the first card of each group, which must fall by one: 9, 9, 9, 8, 8, 8 with
    // step 3 compares 8 with 9 - 1. The caller must ensure that each group holds equal cards.
    for (int k = 1; k < count / step; ++k)
        if (GetCardLogicValue(cards[k * step]) != first - k) return false;
    return true;
}

int CPokerLogic::GetLastCardType(uchar* cards, uchar count) const {
    tagAnalyseResult r;
    AnalysebCardData(cards, count, r);
    int t = r.threeCount, f = r.fourCount;
    if (count == 3 && t == 1) return CT_THREE;
    if (count == 4 && t == 1) return CT_THREE_TAKE_ONE;
    // Each three may bring up to two other cards. Two linked threes with two singles make 8 cards,
    // within the limit of 10; threes of 9 and 7 are not linked and give 0.
    if (t > 1 && count <= 5 * t) return IsStructureLink(r.threeCards, uchar(3 * t), 3) ? CT_THREE_LINE_TAKE : 0;
    if (count <= 7 && f == 1) {
        if (count == 5) return CT_FOUR_TAKE_ONE;
        if (count == 6) return CT_FOUR_TAKE_TWO;
        return 0;
    }
    return 0;
}

bool CPokerLogic::IsFinalHand(const uchar* cards, uchar count) const {
    tagAnalyseResult r;
    AnalysebCardData(cards, count, r);
    int t = r.threeCount, f = r.fourCount;
    if (count <= 5 && t == 1) return true;
    if (t > 1 && count <= 5 * t) return IsStructureLink(r.threeCards, uchar(3 * t), 3);
    // Wider than GetLastCardType: four equal cards pass here alone or with up to three others,
    // while that method names only hands of five or six.
    return count <= 7 && f == 1;
}

bool CPokerLogic::SearchLinkCard(const uchar* cards, uchar count, uchar a, uchar b,
                                 tagOutCardResult& result) const {
    int va = GetCardLogicValue(a), vb = GetCardLogicValue(b);
    int low = std::min(va, vb), high = std::max(va, vb);
    // The ends must lie at least four apart, so a link has five cards or more. This exit leaves
    // result untouched, while a failed search further down clears it.
    if (high > 14 || low > 14 || high - low <= 3) return false;
    std::memset(&result, 0, sizeof result);
    result.count = 2;
    result.cards[0] = a;
    result.cards[1] = b;
    // Takes the first card found for each value between the ends. From 5 to 9 it needs 6, 7 and 8,
    // and the count of 5 then equals 9 - 5 + 1.
    for (int v = low + 1; v < high && result.count < kMaxCards; ++v) {
        for (int i = 0; cards && i < count; ++i) {
            if (GetCardLogicValue(cards[i]) == v) {
                result.cards[result.count++] = cards[i];
                break;
            }
        }
    }
    if (result.count == high - low + 1) {
        SortCardList(result.cards, result.count, true);
        return true;
    }
    std::memset(&result, 0, sizeof result);
    return false;
}

bool CPokerLogic::IsExist(uchar* cards, uchar count, uchar* wanted, uchar wantedCount) const {
    if (count < wantedCount) return false;
    if (wantedCount == 0) return true;
    if (!cards || !wanted) return false;
    // Both of the caller's arrays are left sorted in descending order, which lets one walk match
    // them. Suits do not count, but copies do: a wanted 9, 9, 9 fails against a hand with two
    // nines.
    SortCardList(cards, count, true);
    SortCardList(wanted, wantedCount, true);
    int matched = 0;
    for (int i = 0; i < count && matched < wantedCount; ++i)
        if (GetCardLogicValue(cards[i]) == GetCardLogicValue(wanted[matched])) ++matched;
    return matched == wantedCount;
}

// Ranks the first three cards and ignores any more; fewer than three give 0.
int CPokerLogic::check_poker(const std::vector<int>& cards) const {
    if (cards.size() < 3) return 0;
    int values[3], suits[3];
    for (int i = 0; i < 3; ++i) {
        uchar card = static_cast<uchar>(cards[i] & 0xFF);
        values[i] = GetCardLogicValue(card);
        suits[i] = card >> 4;
    }
    std::sort(values, values + 3);
    int low = values[0], mid = values[1], high = values[2];
    bool sameSuit = suits[0] == suits[1] && suits[1] == suits[2];
    if (high == mid) return mid == low ? RANK_THREE : RANK_PAIR;
    if (mid == low) return RANK_PAIR;
    // The gap of 11 admits 2, 3 and 14, where point 1 counts as the low end: 3 - 2 is 1 and 14 - 3
    // is 11.
    if (mid - low == 1 && (high - mid == 1 || high - mid == 11)) return sameSuit ? RANK_STRAIGHT_FLUSH : RANK_STRAIGHT;
    return sameSuit ? RANK_FLUSH : RANK_HIGH;
}

int CPokerLogic::analyseCards(const std::vector<int>& cards, int count) const {
    // The stated count must be exactly 3, even though the vector may hold more cards.
    if (count != 3 || cards.size() < 3) return 0;
    std::vector<int> copy(cards.begin(), cards.begin() + 3);
    return check_poker(copy);
}

int CPokerLogic::GetCardType(uchar*, uchar) const { return 0; }
bool CPokerLogic::CompareCard(uchar*, uchar*, uchar, uchar) const { return false; }
bool CPokerLogic::SearchOutCard(const uchar*, uchar, uchar*, uchar, tagOutCardResult&) const { return false; }
