// Card rules: sorts, removal, grouping, play-out types, runs and three-card ranks.
#include "Classes/CPokerLogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Suit flags in the high nibble.
constexpr uchar D = 0x10, C = 0x20, H = 0x40, S = 0x80;

// The tests share the one object that Instance() hands out, so state left in it by one test would
// be seen by the next.
CPokerLogic& rules() { return *CPokerLogic::Instance(); }

// The logic value is the low nibble, except that an ace (1) counts 14 and so beats a king. S | 1
// is 0x81 and gives 14, while H | 13 is 0x4D and gives 13.
TEST(CardRules, LogicValues) {
    EXPECT_EQ(rules().GetCardLogicValue(S | 1), 14);
    EXPECT_EQ(rules().GetCardLogicValue(D | 1), 14);
    EXPECT_EQ(rules().GetCardLogicValue(H | 13), 13);
    // A zero byte has neither suit nor point, yet it must rank like a king, not below a two.
    EXPECT_EQ(rules().GetCardLogicValue(0), 13);
    EXPECT_EQ(rules().GetCardLogicValue(C | 2), 2);
    EXPECT_TRUE(rules().CompareCard(S | 1, H | 13));
    // Equal points do not make the first card greater: a five against a five is false here.
    EXPECT_FALSE(rules().CompareCard(H | 5, S | 5));
}

TEST(CardRules, SortsPutEqualKeysInByteOrder) {
    uchar aces[] = {S | 1, D | 1};
    rules().SortCardList(aces, 2, true);
    EXPECT_EQ(aces[0], D | 1);  // the smaller byte first when descending
    EXPECT_EQ(aces[1], S | 1);

    // Logic values are 3, 14, 13, 3 and 7. The two threes tie, so C | 3 (0x23) goes ahead of H | 3
    // (0x43) in the descending result.
    uchar hand[] = {H | 3, S | 1, D | 13, C | 3, H | 7};
    rules().SortCardList(hand, 5, true);
    EXPECT_EQ(std::vector<uchar>(hand, hand + 5), (std::vector<uchar>{S | 1, D | 13, H | 7, C | 3, H | 3}));
    // Ascending order must be the exact reverse, ties included, so H | 3 now precedes C | 3.
    rules().SortCardList(hand, 5, false);
    EXPECT_EQ(std::vector<uchar>(hand, hand + 5), (std::vector<uchar>{H | 3, C | 3, H | 7, D | 13, S | 1}));
    // By point the ace is lowest.
    rules().SortCardByValue(hand, 5, true);
    EXPECT_EQ(hand[0], D | 13);
    // The same ace that SortCardList puts first as 14 goes last here as 1.
    EXPECT_EQ(hand[4], S | 1);
}

TEST(CardRules, RemoveCard) {
    uchar hand[] = {H | 3, S | 1, D | 13, C | 3, H | 7};
    uchar missing[] = {S | 9};
    // A refused removal must leave the hand byte for byte as it was, which the next line checks.
    EXPECT_FALSE(rules().RemoveCard(missing, 1, hand, 5));
    EXPECT_EQ(std::vector<uchar>(hand, hand + 5), (std::vector<uchar>{H | 3, S | 1, D | 13, C | 3, H | 7}));

    // The hand holds a single H | 3, so asking for it twice must fail. Copies are counted, not
    // merely looked up. The removal further down starts from the same hand and relies on this
    // refusal changing nothing.
    uchar twice[] = {H | 3, H | 3};
    EXPECT_FALSE(rules().RemoveCard(twice, 2, hand, 5));

    uchar some[] = {S | 1, C | 3};
    ASSERT_TRUE(rules().RemoveCard(some, 2, hand, 5));
    // The three remaining cards close up and keep their order: indexes 0, 2 and 4 move to 0, 1 and
    // 2.
    EXPECT_EQ(std::vector<uchar>(hand, hand + 3), (std::vector<uchar>{H | 3, D | 13, H | 7}));
    EXPECT_EQ(hand[3], C | 3);  // places after the remaining cards keep their old contents
    EXPECT_EQ(hand[4], H | 7);

    // Taking zero cards from a 17-card hand must report false, not succeed trivially.
    uchar big[17] = {};
    EXPECT_FALSE(rules().RemoveCard(some, 0, big, 17));
}

TEST(CardRules, AnalyseGroupsRunsAndRefusesOverlongHands) {
    // Counts are groups, not cards: four nines, two sevens and a five give 1, 1 and 1. Cards of a
    // group keep their hand order, so S | 7 leads the pair.
    uchar hand[] = {S | 9, H | 9, D | 9, C | 9, S | 7, H | 7, D | 5};
    tagAnalyseResult r;
    rules().AnalysebCardData(hand, 7, r);
    EXPECT_EQ(r.fourCount, 1);
    EXPECT_EQ(r.doubleCount, 1);
    EXPECT_EQ(r.singleCount, 1);
    EXPECT_EQ(r.doubleCards[0], S | 7);
    EXPECT_EQ(r.singleCards[0], D | 5);

    // Seventeen singles would not fit the 16-byte groups.
    uchar many[17];
    // Points run from 1 to 13 and then from 1 to 4 again, so equal points are never next to each
    // other.
    for (int i = 0; i < 17; ++i) many[i] = uchar(i % 13 + 1);
    rules().AnalysebCardData(many, 17, r);
    // The result still holds the groups of the first call, so a sum of zero shows that a refusal
    // clears it.
    EXPECT_EQ(r.singleCount + r.doubleCount + r.threeCount + r.fourCount, 0);
}

TEST(CardRules, StructureLink) {
    uchar triples[] = {S | 9, H | 9, D | 9, S | 8, H | 8, D | 8};
    // The last argument is the group size. Six cards in threes are the triples 9 and 8, one step
    // apart. Five cards leave the second triple short, and 9 followed by 7 skips a point.
    EXPECT_TRUE(rules().IsStructureLink(triples, 6, 3));
    EXPECT_FALSE(rules().IsStructureLink(triples, 5, 3));
    EXPECT_FALSE(rules().IsStructureLink(triples, 6, 0));  // no step, no link
    uchar gap[] = {S | 9, H | 9, D | 9, S | 7, H | 7, D | 7};
    EXPECT_FALSE(rules().IsStructureLink(gap, 6, 3));
}

// Codes by shape: 100 is a bare triple, 101 a triple with one card, 102 four alike with two, 103
// four alike with one, and 104 two neighbouring triples with two. Triples of 9 and 6 do not link,
// so that row yields 0. In each row the hand is final exactly when its type is not 0.
TEST(CardRules, PlayOutTypes) {
    struct Case {
        std::vector<uchar> cards;
        int type;
        bool final;
    } cases[] = {
        {{S | 9, H | 9, D | 9}, 100, true},
        {{S | 9, H | 9, D | 9, C | 4}, 101, true},
        {{S | 9, H | 9, D | 9, C | 9, H | 4}, 103, true},
        {{S | 9, H | 9, D | 9, C | 9, H | 4, S | 3}, 102, true},
        {{S | 9, H | 9, D | 9, S | 8, H | 8, D | 8, C | 4, C | 3}, 104, true},
        {{S | 9, H | 9, D | 9, S | 6, H | 6, D | 6, C | 4}, 0, false},
        {{S | 9, H | 9, C | 4}, 0, false},
    };
    for (auto& c : cases) {
        std::vector<uchar> cards = c.cards;
        EXPECT_EQ(rules().GetLastCardType(cards.data(), uchar(cards.size())), c.type) << int(cards.size());
        EXPECT_EQ(rules().IsFinalHand(cards.data(), uchar(cards.size())), c.final) << int(cards.size());
    }
}

TEST(CardRules, SearchLinkCard) {
    uchar hand[] = {S | 4, H | 5, D | 9, C | 6, H | 8};
    tagOutCardResult r;
    // The odd count of 99 reveals whether a refused search writes to the result.
    r.count = 99;
    EXPECT_FALSE(rules().SearchLinkCard(hand, 5, S | 3, H | 6, r));
    EXPECT_EQ(r.count, 99);  // a gap of 3 leaves the result untouched

    // The two end cards are added to the run even though they are not in the hand. Only 4, 5 and 6
    // have to come from it, and the run is returned from high to low.
    ASSERT_TRUE(rules().SearchLinkCard(hand, 5, D | 3, S | 7, r));
    EXPECT_EQ(std::vector<uchar>(r.cards, r.cards + r.count),
              (std::vector<uchar>{S | 7, C | 6, H | 5, S | 4, D | 3}));

    EXPECT_FALSE(rules().SearchLinkCard(hand, 5, D | 2, S | 10, r));  // 3 and 7 missing
    // Unlike the refusal for a short gap, a search that fails on missing cards resets the count,
    // which was 5 after the previous call.
    EXPECT_EQ(r.count, 0);
}

TEST(CardRules, IsExist) {
    uchar hand[] = {S | 4, H | 5, D | 9};
    uchar wanted[] = {C | 9, C | 4};
    // Cards match by point, whatever the suit: C | 9 is met by D | 9 and C | 4 by S | 4.
    EXPECT_TRUE(rules().IsExist(hand, 3, wanted, 2));
    uchar absent[] = {C | 10};
    EXPECT_FALSE(rules().IsExist(hand, 3, absent, 1));
    // With a length of 1 just S | 4 is looked at, so the wanted nine is not found. One match out
    // of two is not enough.
    EXPECT_FALSE(rules().IsExist(hand, 1, wanted, 2));
}

// Ranks rise from 1 for no pattern through pair, straight, flush and straight flush to 6 for three
// alike. The ace closes a run at either end, and a pair counts wherever its two cards stand.
TEST(CardRules, ThreeCardRanks) {
    struct Case {
        std::vector<int> cards;
        int rank;
    } cases[] = {
        {{D | 2, S | 3, H | 1}, 3},     // 2, 3, ace of mixed suits: a straight
        {{S | 12, S | 13, S | 1}, 5},   // queen, king, ace of one suit
        {{H | 2, H | 4, H | 6}, 4},     // a flush
        {{H | 7, S | 7, D | 7}, 6},
        {{H | 7, S | 7, D | 2}, 2},
        {{H | 7, S | 2, D | 2}, 2},
        {{H | 7, S | 9, D | 2}, 1},
    };
    for (auto& c : cases) EXPECT_EQ(rules().check_poker(c.cards), c.rank);
    EXPECT_EQ(rules().analyseCards({H | 7, S | 7, D | 7}, 3), 6);
    // The count must agree with the three cards: passing 2 gives 0 although the same list ranks 6
    // with a count of 3.
    EXPECT_EQ(rules().analyseCards({H | 7, S | 7, D | 7}, 2), 0);
}

}  // namespace
