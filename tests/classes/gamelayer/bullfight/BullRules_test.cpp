// The bullfight widgets' pure rules as tables: the hand type of five cards (and every hand of the
// pack against a brute-force evaluator written from the rules), the own hand's hit edges, panel and
// show, the multiple limit, the snatch rule, voices, mirrored slots and the score texts.
#include "Classes/GameLayer/bullfight/BullRules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace bullrules;

// Card values from points, each in a suit of its own place so that equal points differ.
constexpr int kSuits[4] = {1, 2, 4, 8};
// The fifth card takes the first one's suit again, so {6, 6, 6, 6, 6} has 0x16 at both ends. That
// does no harm to these tables, as the type depends on the points alone.
std::array<int, 5> cards(std::array<int, 5> points) {
    std::array<int, 5> v{};
    for (int i = 0; i < 5; ++i) v[i] = (kSuits[i % 4] << 4) | points[i];
    return v;
}
constexpr int A = 1, J = 11, Q = 12, K = 13;

// The rules as written, step by step, with nothing shared with the evaluator under test.
int bruteForceType(const int v[5]) {
    int p[5], sum = 0;
    for (int i = 0; i < 5; ++i) {
        p[i] = v[i] & 15;
        sum += p[i];
    }
    // Five small is tested before four of a kind because a hand can be both: 2, 2, 2, 2, A adds up
    // to 9 and is 13, while five twos add up to 10 and fall through to 12.
    if (sum <= 9) return 13;
    // Leaves out one card at a time and compares the other four, so the odd card may stand in any
    // place. Five equal points pass on the first try.
    for (int skip = 0; skip < 5; ++skip) {  // four of the five share one point
        int first = -1;
        bool same = true;
        for (int i = 0; i < 5; ++i) {
            if (i == skip) continue;
            if (first < 0)
                first = p[i];
            else if (p[i] != first)
                same = false;
        }
        if (same) return 12;
    }
    bool allFace = true;
    // The raw point is used here, not the capped value: a ten counts as much as a king in a sum
    // but must not make five face cards.
    for (int i = 0; i < 5; ++i) allFace = allFace && p[i] > 10;
    if (allFace) return 11;
    const int triples[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    auto cap = [&](int i) { return p[i] >= 10 ? 10 : p[i]; };
    // The first triple that fits may decide. Its sum is a multiple of ten, so the other two cards
    // always leave the same remainder as the whole hand, whichever triple was found.
    for (const auto& t : triples) {
        if ((cap(t[0]) + cap(t[1]) + cap(t[2])) % 10 != 0) continue;
        int rest = 0;
        for (int i = 0; i < 5; ++i)
            if (i != t[0] && i != t[1] && i != t[2]) rest += cap(i);
        // A remainder of 0 becomes 10, because 0 already means no bull: 10, J, Q leave K and J, 20
        // in all, which is bull-bull.
        return rest % 10 == 0 ? 10 : rest % 10;
    }
    return 0;
}

TEST(BullHandType, EachTypeAndTheHandsBetweenTwoTypes) {
    struct Case {
        std::array<int, 5> points;
        int type;
        const char* why;
    } cases[] = {
        {{A, A, A, A, 2}, 13, "five small before four of a kind"},
        {{A, 2, 3, A, 2}, 13, "sum 9"},
        {{A, 2, 3, A, 3}, 0, "sum 10 is not five small, and no three make ten"},
        {{5, 5, 5, 5, K}, 12, "four of a kind"},
        {{K, 5, 5, 5, 5}, 12, "odd card first"},
        {{5, K, 5, 5, 5}, 12, "odd card second"},
        {{5, 5, K, 5, 5}, 12, "odd card third"},
        {{5, 5, 5, K, 5}, 12, "odd card fourth"},
        {{K, K, K, K, Q}, 12, "four face cards before five face cards"},
        {{J, Q, K, J, Q}, 11, "five face cards"},
        {{10, J, Q, K, J}, 10, "a ten is not a face card: bull-bull"},
        {{10, J, Q, K, 10}, 10, "bull-bull from the first triple"},
        {{3, 7, K, 4, 5}, 9, "first triple 20, rest 9"},
        {{A, 2, 3, 4, 10}, 0, "no triple"},
                {{9, 9, 2, 6, 4}, 10, "9 + 9 + 2 makes twenty, 6 + 4 bull-bull"},
        {{A, 2, 4, 3, 3}, 3, "only the last triple (2,3,4) makes ten"},
        {{6, 6, 6, 6, 6}, 12, "five of a kind is four of a kind"},
        {{2, 2, 2, 2, A}, 13, "four of a kind with sum 9 is five small"},
        {{2, 2, 2, 2, 2}, 12, "sum 10 is not five small"},
        {{10, 10, 10, 10, 10}, 12, "five tens"},
        {{K, Q, J, 10, 9}, 9, "face cards count ten"},
    };
    for (const Case& c : cases) {
        const auto v = cards(c.points);
        // The brute-force evaluator is checked against the hand-written type as well, since the
        // test of the whole pack relies on it as the reference.
        EXPECT_EQ(bruteForceType(v.data()), c.type) << c.why;
        EXPECT_EQ(handType(v.data()), c.type) << c.why;
    }
    // Only the point counts, not the suit.
    const int mixed[5] = {0x13, 0x27, 0x4D, 0x84, 0x85};
    EXPECT_EQ(handType(mixed), 9);
}

TEST(BullHandType, EveryHandOfThePackMatchesTheBruteForceEvaluator) {
    std::vector<int> pack;
    for (int suit : kSuits)
        for (int p = 1; p <= 13; ++p) pack.push_back((suit << 4) | p);
    // Both kinds of disagreement below go into one counter, with the type and with the special
    // test, so a single zero check at the end covers them.
    long hands = 0, mismatches = 0;
    long perType[kHandTypes] = {};
    int v[5];
    // Rising indices visit each set of five cards once, 52 over 5 = 2,598,960 hands, and in one
    // order of cards only. The table above covers the odd card standing in different places.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        v[0] = pack[a], v[1] = pack[b], v[2] = pack[c], v[3] = pack[d], v[4] = pack[e];
                        const int got = handType(v);
                        const int want = bruteForceType(v);
                        ++hands;
                        // The right side of && runs only on a mismatch, so the counter goes up for
                        // every one while just the first five are printed; a broken evaluator
                        // would otherwise flood the output.
                        if (got != want && ++mismatches <= 5)
                            ADD_FAILURE() << std::hex << v[0] << " " << v[1] << " " << v[2] << " " << v[3] << " "
                                          << v[4] << std::dec << ": " << got << " want " << want;
                        // The range check keeps a wrong type from writing outside perType; such a
                        // hand is still counted as a mismatch.
                        if (got >= 0 && got < kHandTypes) ++perType[got];
                        // The special test agrees with the type for special hands.
                        const int special = specialType(v);
                        // A result of 0 means the hand is not special, so there is nothing to
                        // compare; any other result must equal the type.
                        if (special != 0 && special != got) ++mismatches;
                    }
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(mismatches, 0);
    // Shows that the walk really reached every type, so the agreement above is not empty for one
    // of them.
    for (int t = 0; t < kHandTypes; ++t) EXPECT_GT(perType[t], 0) << "type " << t << " never dealt";
}

TEST(BullOwnHand, TouchHitsTheCardBetweenItsEdgesNearItsHomeLine) {
    // Cards 60 wide at x 100, 160, ..., 340 (left edges 70 .. 310, right edge of card 4 at 370),
    // home line y 50, half height 40.
    const engine::Point edges[6] = {{70, 50}, {130, 50}, {190, 50}, {250, 50}, {310, 50}, {370, 50}};
    // Sideways a card runs from its left edge up to, but not including, the next one: 129.9 is
    // card 0 and 130 is card 1, while 370 still belongs to card 4. Up and down both limits are
    // outside: 89.9 and 10.1 hit, 90 and 10 miss.
    struct Case {
        float x, y;
        int card;
    } cases[] = {
        {70, 50, 0},   {129.9f, 50, 0}, {130, 50, 1},  {250, 50, 3},   {309.9f, 50, 3},
        {310, 50, 4},  {370, 50, 4},    {370.1f, 50, -1}, {69.9f, 50, -1},
        {100, 89.9f, 0}, {100, 90, -1}, {100, 10.1f, 0}, {100, 10, -1}, {340, 110, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(hitCard(edges, 40, {c.x, c.y}), c.card) << c.x << "," << c.y;
}

// A 0 in chosen is a free place. The mark and the show need three filled places and a sum
// divisible by ten, so 3 + 7 with two cards fails, and so does the last row, where 2 + 8 make ten
// beside a free first place.
TEST(BullOwnHand, PanelShowCheckAndShownOrder) {
    struct Case {
        int chosen[3];
        int points[3];
        int sum;
        bool mark, accepted;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0, false, false},
        {{0x13, 0, 0}, {3, 0, 0}, 3, false, false},
        {{0x13, 0x27, 0}, {3, 7, 0}, 10, false, false},  // two cards make ten: no mark, no show
        {{0x13, 0x27, 0x4A}, {3, 7, 10}, 20, true, true},
        {{0x1B, 0x2C, 0x4D}, {10, 10, 10}, 30, true, true},
        {{0x11, 0x22, 0x47}, {1, 2, 7}, 10, true, true},
        {{0x11, 0x22, 0x46}, {1, 2, 6}, 9, false, false},
        {{0, 0x22, 0x48}, {0, 2, 8}, 10, false, false},
    };
    for (const Case& c : cases) {
        const Panel p = panelFor(c.chosen);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.points[k], c.points[k]);
        EXPECT_EQ(p.sum, c.sum);
        EXPECT_EQ(p.mark, c.mark);
        EXPECT_EQ(showAccepted(c.chosen), c.accepted);
    }
    // The chosen cards come first in their order of choice, then 0x25 and 0x12 as they stand in
    // the hand.
    const int hand[5] = {0x13, 0x25, 0x4A, 0x87, 0x12};
    const int chosen[3] = {0x87, 0x13, 0x4A};
    int shown[5];
    arrangeShown(hand, chosen, shown);
    const int want[5] = {0x87, 0x13, 0x4A, 0x25, 0x12};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i], want[i]) << i;
}

// The smaller of two limits decides and is rounded down to 10, 7, 5 or 1. The banker's coins less
// the ticket are shared among the other players, then divided by the base bet: (5100 - 100) / 2 /
// 100 = 25. The own side is (800 - 100) / 100 = 7. With 599 coins it is 499 / 100 = 4, which
// leaves 1.
TEST(BullMultiples, LimitAtItsBoundsAndWithoutADivisor) {
    struct Case {
        long long banker;
        int players;
        long long own;
        bool room;
        long long ticket, skin;
        int limit;
        const char* why;
    } cases[] = {
        {5100, 3, 800, true, 100, 100, 7, "banker (5000/2)/100 = 25, own 7"},
        {1100, 2, 900000, true, 100, 100, 10, "banker 10 decides"},
        {1000, 2, 900000, true, 100, 100, 7, "banker 9 decides"},
        {20000, 2, 1100, true, 100, 100, 10, "own limit exactly 10"},
        {20000, 2, 1099, true, 100, 100, 7, "own limit 9"},
        {20000, 2, 700, true, 100, 100, 5, "own limit 6"},
        {20000, 2, 600, true, 100, 100, 5, "own limit 5"},
        {20000, 2, 599, true, 100, 100, 1, "own limit 4"},
        {20000, 2, 50, true, 100, 100, 1, "own limit negative: 1 stays"},
        {0, 1, 900000, true, 100, 100, 10, "one player: no banker limit"},
        {0, 0, 900000, true, 100, 100, 10, "no players: no banker limit"},
        {900000, 3, 900000, true, 100, 0, 1, "base bet 0"},
        {900000, 3, 900000, true, 100, -5, 1, "base bet negative"},
        {900000, 3, 900000, false, 100, 100, 1, "room not configured"},
        {2147483647LL, 2, 2147483647LL, true, -2147483647LL, 1, 10, "no overflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multipleLimit(c.banker, c.players, c.own, c.room, c.ticket, c.skin), c.limit) << c.why;
}

// The player needs at least three times the lower bound: 3000 passes for 1000 and 2999 does not.
// The last row needs 64-bit arithmetic, as 3 x 2147483647 = 6442450941 does not fit an int.
TEST(BullSnatch, ThreeTimesTheRoomsLowerBound) {
    struct Case {
        long long own;
        bool room;
        long long lower;
        bool snatch;
    } cases[] = {
        {3000, true, 1000, true}, {2999, true, 1000, false}, {0, true, 0, true},     {5, true, -1, true},
        {-5, true, 1000, false},  {9999999, false, 1000, false}, {6442450941LL, true, 2147483647LL, true},
    };
    for (const Case& c : cases) EXPECT_EQ(canSnatch(c.own, c.room, c.lower), c.snatch) << c.own << "/" << c.lower;
    int offered = 0;
    // Counts over all hundred draws, so the share is exact and not a matter of chance: draws 0 to
    // 33 are offered, 34 in all.
    for (int draw = 0; draw < 100; ++draw) offered += offerTopUp(draw);
    EXPECT_EQ(offered, 34);
    EXPECT_TRUE(offerTopUp(33));
    EXPECT_FALSE(offerTopUp(34));
}

TEST(BullSeats, VoicesPicturesAndMirroredSlots) {
    // For sex 0 the sound is the type plus 1, for the other values the type plus 22: type 13 gives
    // 14 or 35. Sex 2 is treated like 1, and a type outside 0 to 13 gives -1. The snatch voices 15
    // and 36 follow directly after each block.
    struct Voice {
        int type, sex, sound;
    } voices[] = {{0, 0, 1}, {13, 0, 14}, {0, 1, 22}, {13, 2, 35}, {14, 0, -1}, {-1, 1, -1}};
    for (const Voice& v : voices) EXPECT_EQ(handVoice(v.type, v.sex), v.sound) << v.type << "/" << v.sex;
    EXPECT_EQ(snatchVoice(0), 15);
    EXPECT_EQ(snatchVoice(1), 36);
    EXPECT_EQ(handTypePicture(0), "game/images/bull_0.png");
    EXPECT_EQ(handTypePicture(10), "game/images/bull_10.png");
    EXPECT_EQ(handTypePicture(11), "");
    EXPECT_EQ(handTypePicture(-1), "");
    // At screen seats 1 and 2 card n lies in slot 4 - n; at the others the slot is the card's own
    // number.
    const int mirrored[6][5] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {4, 3, 2, 1, 0},
                                {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}};
    for (int seat = 0; seat < 6; ++seat)
        for (int n = 0; n < 5; ++n) EXPECT_EQ(slotOf(n, seat), mirrored[seat][n]) << seat << " " << n;
}

TEST(BullScore, TextColourAndBalance) {
    // The amount arrives already formatted and brings its own minus, so only a plus is added. A
    // change of 0 reads "+0" but has the loss colour, and the warning is attached to losses alone.
    struct Case {
        int change;
        const char* amount;
        bool warn;
        const char* text;
        engine::Color3 colour;
    } cases[] = {
        {0, "0", false, "+0", kLossColour},
        {1, "1", false, "+1", kGainColour},
        {12000, "1.2W", true, "+1.2W", kGainColour},  // no warning on a gain
        {-2500, "-2500", true, "-2500 broke", kLossColour},
        {-2500, "-2500", false, "-2500", kLossColour},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scoreText(c.change, c.amount, c.warn, " broke"), c.text);
        EXPECT_EQ(scoreColour(c.change), c.colour) << c.change;
    }
    // An ordinary player's balance is coins plus change less the ticket: 3200 - 2500 - 100 = 600.
    // For the banker the score of the whole hand replaces the change: 3200 - 900 - 100 = 2200.
    EXPECT_EQ(scoreBalance(false, 0, -2500, 3200, 100), 600);
    EXPECT_EQ(scoreBalance(true, -900, -2500, 3200, 100), 2200);  // the banker's whole hand counts
}

}  // namespace
