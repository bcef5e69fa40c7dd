// Card rules for shedding games and three-card games: sorting, removing cards from a hand, grouping
// a hand into singles, pairs, triples and fours, classifying a hand that can be played out in one
// go, finding a run of consecutive cards and ranking a three-card hand.
//
// A card is one byte: the low 4 bits are the point (1 ace .. 13 king), the high 4 bits the suit flag.
// One process-wide instance (Instance()), created on first use. Stateless, so any thread may call
// it. Lists hold at most 16 cards; longer inputs are refused (false, or an empty result).
#pragma once

#include <cstdint>
#include <vector>

typedef unsigned char uchar;

struct tagAnalyseResult {
    uchar singleCount;
    uchar doubleCount;
    uchar threeCount;
    uchar fourCount;
    uchar singleCards[16];
    uchar doubleCards[16];
    uchar threeCards[16];
    uchar fourCards[16];
};

struct tagOutCardResult {
    uchar count;
    uchar cards[16];
};

class CPokerLogic {
public:
    // Hand types of GetLastCardType.
    enum {
        CT_THREE = 100,            // a lone triple
        CT_THREE_TAKE_ONE = 101,   // a triple with one card
        CT_FOUR_TAKE_TWO = 102,    // four of a kind with two cards
        CT_FOUR_TAKE_ONE = 103,    // four of a kind with one card
        CT_THREE_LINE_TAKE = 104,  // consecutive triples with attachments
    };
    // Three-card ranks of check_poker.
    enum { RANK_HIGH = 1, RANK_PAIR = 2, RANK_STRAIGHT = 3, RANK_FLUSH = 4, RANK_STRAIGHT_FLUSH = 5, RANK_THREE = 6 };

    static const int kMaxCards = 16;

    static CPokerLogic* Instance();

    // The card's point, except that an ace (1) or a point of 0 counts 13 higher.
    int GetCardLogicValue(uchar card) const;
    // True when first's logic value is greater than next's.
    bool CompareCard(uchar first, uchar next) const;

    void SortCardByValue(uchar* cards, uchar count, bool descending) const;
    void SortCardList(uchar* cards, uchar count, bool descending) const;

    // Removes each card of `remove` once from `cards`; false (cards unchanged) when one is missing or
    // cardCount is above 16.
    bool RemoveCard(const uchar* remove, uchar removeCount, uchar* cards, uchar cardCount) const;
    // Groups a hand sorted by logic value; a hand of more than 16 cards leaves the result empty.
    void AnalysebCardData(const uchar* cards, uchar count, tagAnalyseResult& result) const;
    bool IsStructureLink(const uchar* cards, uchar count, uchar step) const;
    int GetLastCardType(uchar* cards, uchar count) const;
    bool IsFinalHand(const uchar* cards, uchar count) const;
    bool SearchLinkCard(const uchar* cards, uchar count, uchar a, uchar b, tagOutCardResult& result) const;
    bool IsExist(uchar* cards, uchar count, uchar* wanted, uchar wantedCount) const;

    // Rank of a three-card hand (each entry's low byte is the card).
    int check_poker(const std::vector<int>& cards) const;
    // check_poker of the cards when there are exactly three of them, else 0.
    int analyseCards(const std::vector<int>& cards, int count) const;

    // Kept for the shedding-game interface; these rules are not played here and always answer 0.
    int GetCardType(uchar* cards, uchar count) const;
    bool CompareCard(uchar* first, uchar* next, uchar firstCount, uchar nextCount) const;
    bool SearchOutCard(const uchar* cards, uchar count, uchar* turnCards, uchar turnCount,
                       tagOutCardResult& result) const;

private:
    CPokerLogic() = default;
    template <class Key>
    static void bubbleSort(uchar* cards, uchar count, bool descending, Key key);
};
