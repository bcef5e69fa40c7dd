// The pure rules of the athletics scene: the chip split and pictures, the chip landing (also in an
// area of no size), the seat bets against seat ids out of range, the result record read within its
// bounds, the payout plan without duplicates and its timing, the re-buy decision and the room move.
#include "Classes/GameLayer/athletics/JJ_GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AthleticsBullFight.pb.h"

using namespace jjrules;

namespace {

TEST(JJGameRules, ChipSplitIsGreedyAndDropsTheRestBelowTen) {
    struct Case {
        int amount;
        std::vector<int> chips;
    } cases[] = {
        {0, {}},
        {7, {}},
        {-50, {}},
        {10, {10}},
        {35, {20, 10}},
        {270000, {100000, 100000, 50000, 20000}},
        {188888, {100000, 50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(chipKinds(c.amount), c.chips) << c.amount;
}

TEST(JJGameRules, ChipPictureByValue) {
    struct Case {
        int value;
        const char* picture;
    } cases[] = {
        {10, "JingJiCame/chips/chip1.png"},   {99, "JingJiCame/chips/chip1.png"},
        {100, "JingJiCame/chips/chip2.png"},  {999, "JingJiCame/chips/chip2.png"},
        {1000, "JingJiCame/chips/chip3.png"}, {10000, "JingJiCame/chips/chip4.png"},
        {50000, "JingJiCame/chips/chip4.png"}, {100000, "JingJiCame/chips/chip5.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(chipPath(c.value), c.picture) << c.value;
}

TEST(JJGameRules, ChipLandsInsideTheAreaAwayFromItsEdges) {
    const engine::Rect area(engine::Point(100, 50), engine::Size(200, 100));
    const engine::Size chip(100, 100);  // margins of 15 each way
    struct Case {
        long r1, r2;
        engine::Point at;
    } cases[] = {
        {0, 0, {115, 65}},          // on the lower left edge: pushed in
        {50, 40, {150, 90}},        // inside: as drawn
        {199, 99, {284, 134}},      // on the upper right edge: pulled in
        {250, 130, {150, 80}},      // draws wrap around the area's size
    };
    for (const Case& c : cases) {
        const engine::Point p = chipLanding(area, chip, c.r1, c.r2);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.r1;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.r2;
    }
    // An area of no size takes its draws modulo 1: no division by zero, the chip lands on it.
    const engine::Point p = chipLanding(engine::Rect(engine::Point(10, 20), engine::Size(0, 0.5f)), chip, 12345, 678);
    EXPECT_FLOAT_EQ(p.x, 10 - 15 + 15);
    EXPECT_TRUE(p.y > 0 && p.y < 40);
}

TEST(JJGameRules, SeatBetsIgnoreSeatsOutsideTheTable) {
    SeatBets bets;
    EXPECT_TRUE(bets.set(0, 100));
    EXPECT_TRUE(bets.set(5, 50));
    for (int seat : {-1, 6, 7, 1000, -100000}) {
        EXPECT_FALSE(bets.set(seat, 999)) << seat;
        EXPECT_EQ(bets.get(seat), 0) << seat;
    }
    EXPECT_EQ(bets.total(), 150);
    EXPECT_TRUE(bets.set(0, 30));  // a seat's bet is replaced, not added to
    EXPECT_EQ(bets.total(), 80);
    bets.clear();
    EXPECT_EQ(bets.total(), 0);
}

tutorial::Ans_ABFGameResult resultMessage(int seats, int cards, int pots, int winnersPerPot) {
    tutorial::Ans_ABFGameResult msg;
    for (int s = 0; s < seats; ++s) {
        tutorial::Ans_SeatPocker* seat = msg.add_pockerarr();
        seat->set_userid(100 + s);
        seat->set_cardtype(s);
        for (int c = 0; c < cards; ++c) seat->add_pockers(c + 1);
        tutorial::Ans_UserResult* ret = msg.add_retarr();
        ret->set_userid(100 + s);
        ret->set_seatid(s);
        ret->set_incrcoins(s % 2 ? 100 * s : -100 * s);
        ret->set_incrpoints(0);
        ret->set_rettype(s % 2);
    }
    for (int p = 0; p < pots; ++p) {
        tutorial::Ans_PileWinResult* pile = msg.add_pileretarr();
        pile->set_pilecoins(1000 * (p + 1));
        for (int w = 0; w < winnersPerPot; ++w) pile->add_useridarr(100 + w);
    }
    return msg;
}

TEST(JJGameRules, ResultRecordIsReadWithinItsBounds) {
    struct Case {
        int seats, cards, pots, winners;
        int seatCount, cardCount, pileCount, winnerCount;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {2, 3, 1, 1, 2, 3, 1, 1},
        {6, 5, 6, 6, 6, 5, 6, 6},
        {8, 7, 9, 8, 6, 5, 6, 6},  // longer lists than the record holds: the rest is ignored
    };
    for (const Case& c : cases) {
        GameResultInfo out{};
        ASSERT_TRUE(parseResult(resultMessage(c.seats, c.cards, c.pots, c.winners).SerializeAsString(), out));
        EXPECT_EQ(out.seatCount, c.seatCount);
        EXPECT_EQ(out.resultCount, c.seatCount);
        EXPECT_EQ(out.pileCount, c.pileCount);
        if (c.seatCount) {
            EXPECT_EQ(out.seats[0].pokerCount, c.cardCount);
            EXPECT_EQ(out.seats[0].pokers[4], c.cardCount == 5 ? 5 : 0);  // missing cards read 0
            EXPECT_EQ(out.results[1].incrCoins, 100);
        }
        if (c.pileCount) {
            EXPECT_EQ(out.piles[0].winnerCount, c.winnerCount);
        }
    }
    GameResultInfo untouched{};
    untouched.seatCount = 3;
    EXPECT_FALSE(parseResult(std::string("\x0a\x05\x08", 3), untouched));
    EXPECT_EQ(untouched.seatCount, 3);
}

GameResultInfo piles(std::vector<std::vector<int>> winners) {
    GameResultInfo r{};
    r.pileCount = static_cast<int>(winners.size());
    for (size_t p = 0; p < winners.size(); ++p) {
        r.piles[p].winnerCount = static_cast<int>(winners[p].size());
        for (size_t w = 0; w < winners[p].size(); ++w) r.piles[p].winners[w] = winners[p][w];
    }
    return r;
}

TEST(JJGameRules, PayoutPlanListsEachWinnerOnceAndEachPotOncePerWinner) {
    struct Entry {
        int user;
        std::vector<int> pots;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<int>> winners;
        std::vector<Entry> plan;
    } cases[] = {
        {"no pots", {}, {}},
        {"one pot, one winner", {{7}}, {{7, {0}}}},
        {"a pot naming its winner twice", {{7, 7}}, {{7, {0}}}},
        {"main pot split, side pot to one", {{7, 8}, {8}}, {{7, {0}}, {8, {0, 1}}}},
        {"two side pots, winners by first appearance", {{9}, {8, 9}, {7}}, {{9, {0, 1}}, {8, {1}}, {7, {2}}}},
    };
    for (const Case& c : cases) {
        const TakePoolCoin plan = payoutPlan(piles(c.winners));
        ASSERT_EQ(plan.entries.size(), c.plan.size()) << c.what;
        for (size_t i = 0; i < c.plan.size(); ++i) {
            EXPECT_EQ(plan.entries[i].userId, c.plan[i].user) << c.what;
            EXPECT_EQ(plan.entries[i].pots, c.plan[i].pots) << c.what;
        }
    }
    // At most six winners are kept.
    TakePoolCoin plan;
    for (int u = 0; u < 8; ++u) pushTakePoolCoin(u, 0, plan);
    EXPECT_EQ(plan.entries.size(), 6u);
}

TEST(JJGameRules, PayoutTimesFollowTheChipsAndAnnounceWinnersApart) {
    std::array<int, kJJMaxPools> chips{};
    chips[0] = 10;
    chips[1] = 30;
    // One winner of a pot of 10 chips: announced after 0.9 s, scores 1.5 s later.
    PayoutTimes one = payoutTimes(payoutPlan(piles({{7}})), chips);
    ASSERT_EQ(one.announce.size(), 1u);
    EXPECT_FLOAT_EQ(one.announce[0], 0.9f);
    EXPECT_FLOAT_EQ(one.scores, 2.4f);
    // Three winners of the main pot: 1.5 s apart, scores 1.5 s after the third.
    PayoutTimes three = payoutTimes(payoutPlan(piles({{7, 8, 9}})), chips);
    ASSERT_EQ(three.announce.size(), 3u);
    EXPECT_FLOAT_EQ(three.announce[1], 0.9f + 1.5f);
    EXPECT_FLOAT_EQ(three.announce[2], 0.9f + 3.0f);
    EXPECT_FLOAT_EQ(three.scores, 0.9f + 4.5f);
    // A later winner's bigger pot waits for its own chips.
    PayoutTimes side = payoutTimes(payoutPlan(piles({{7}, {8}})), chips);
    EXPECT_FLOAT_EQ(side.announce[0], 0.9f);
    EXPECT_FLOAT_EQ(side.announce[1], 2.4f);  // 30 chips land after 1.9 s, before 0.9 + 1.5
    // No pots: the scores follow at once.
    EXPECT_FLOAT_EQ(payoutTimes(TakePoolCoin(), chips).scores, 0.0f);
}

TEST(JJGameRules, RebuyAfterTheHand) {
    struct Case {
        const char* what;
        int takeLeft;
        bool way1, way2;
        int amount1, amount2, coins;
        Rebuy::Kind kind;
        int amount;
    } cases[] = {
        {"enough left", 200, true, false, 500, 500, 600, Rebuy::kNone, 0},
        {"way 1, coins enough", 150, true, false, 500, 500, 600, Rebuy::kRequest, 500},
        {"way 1, coins short", 150, true, false, 500, 500, 400, Rebuy::kDialog, 0},
        {"way 2", 150, false, true, 200, 900, 1000, Rebuy::kRequest, 900},
        {"neither way", 150, false, false, 200, 900, 100000, Rebuy::kDialog, 0},
    };
    for (const Case& c : cases) {
        const Rebuy r = rebuy(c.takeLeft, 200, c.way1, c.way2, c.amount1, c.amount2, c.coins);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.amount, c.amount) << c.what;
    }
}

TEST(JJGameRules, RoomMoveTriesTheRoomsFromTheLast) {
    auto room = [](int scene, int lower, int upper) {
        TableConfig t;
        t.scenetype = scene;
        t.goldlower = lower;
        t.goldup = upper;
        return t;
    };
    // Rooms 1 (A) and 2 (B) of the athletics region, 3 of another region, 9 of none.
    const std::vector<TableConfig> rooms{room(1, 0, -1), room(2, 10000, -1), room(3, 0, -1), room(9, 0, -1)};
    auto region = [](int scene) { return scene == 3 ? 1 : scene == 9 ? -1 : 4; };
    struct Case {
        int current, coins, chosen;
    } cases[] = {
        {1, 50000, 2},  // both fit: the last is taken
        {1, 5000, 1},
        {2, -1, -1},    // below every lower bound
        {9, 50000, -1}, // the current room has no region
    };
    for (const Case& c : cases) EXPECT_EQ(moveRoom(rooms, c.current, c.coins, region), c.chosen) << c.coins;
    // An upper bound counts.
    EXPECT_EQ(moveRoom(std::vector<TableConfig>{room(1, 0, 1000), room(2, 0, 100)}, 1, 500, region), 1);
}

TEST(JJGameRules, ClockTexts) {
    EXPECT_EQ(clockText("2026-12-26 17:05:09"), "17:05");
    EXPECT_EQ(clockText(""), "");
}

}  // namespace
