// The bullfight table scene's pure rules as tables: the deal order, the world-war order of the
// shown hands and its winner, the room a removed player moves up to, the ticker's next text and the
// gift countdown.
#include <gtest/gtest.h>

#include "Classes/GameLayer/bullfight/GameLayerRules.h"
#include "Classes/GameLayer/widgets/TableTicker.h"

namespace {

using bullscene::CutPocker;
using TickerKind = TableTicker::Kind;
using TickerState = TableTicker::State;

// Card values: the point in the low four bits, one suit flag (1, 2, 4, 8) in the next four.
int card(int suit, int point) {
    return (suit << 4) | point;
}

TEST(BullSceneRules, TheDealGoesRoundFiveTimesAndShowsOnlyTheOwnCards) {
    tutorial::DN_Ans_DealPocker deal;
    for (int user : {11, 7, 12, 13}) {
        tutorial::DN_Ans_SeatPocker* entry = deal.add_pockerarr();
        entry->set_userid(user);
        // The own entry carries only three cards: the missing two are dealt face down.
        const int count = user == 7 ? 3 : 5;
        for (int k = 0; k < count; ++k) entry->add_pockers(card(1, k + 1));
    }
    const std::vector<SendPoker> cards = bullscene::dealList(deal, 7, [](int user) { return user - 10; });
    ASSERT_EQ(cards.size(), 20u);  // four players, so the controls open 20 x 0.12 + 0.2 = 2.6 s later
    for (size_t i = 0; i < cards.size(); ++i) {
        const int entry = static_cast<int>(i % 4);
        const int pass = static_cast<int>(i / 4);
        const int seats[4] = {1, -3, 2, 3};  // an unknown user's seat is passed on as it is
        EXPECT_EQ(cards[i].seat, seats[entry]) << i;
        const int expected = entry == 1 && pass < 3 ? card(1, pass + 1) : 0;
        EXPECT_EQ(cards[i].value, expected) << i;
    }
}

TEST(BullSceneRules, ShownHandsSortByTypeThenByTheirHighestCard) {
    auto hand = [](int user, int type, std::vector<int> cards) {
        CutPocker h;
        h.userId = user;
        h.type = type;
        for (size_t i = 0; i < cards.size() && i < 5; ++i) h.cards[i] = cards[i];
        return h;
    };
    std::vector<CutPocker> hands = {
        hand(1, 7, {card(1, 13), card(1, 2)}),   // bull 7, king of suit 1
        hand(2, 0, {card(8, 12)}),               // no bull
        hand(3, 7, {card(4, 13), card(1, 3)}),   // bull 7, king of a higher suit
        hand(4, 10, {card(1, 5)}),               // bull-bull
        hand(5, 7, {card(8, 11), card(8, 10)}),  // bull 7, jack
    };
    bullscene::sortWorldHands(hands);
    std::vector<int> order;
    for (const CutPocker& h : hands) order.push_back(h.userId);
    EXPECT_EQ(order, (std::vector<int>{2, 5, 1, 3, 4}));

    // The compare of the highest cards: the point first, then the suit; equal hands are not lower.
    struct Case {
        std::vector<int> a, b;
        bool lower;
    } cases[] = {
        {{card(1, 3), card(1, 9)}, {card(1, 10)}, true},
        {{card(8, 9)}, {card(1, 10)}, true},
        {{card(1, 13)}, {card(2, 13)}, true},
        {{card(2, 13)}, {card(1, 13)}, false},
        {{card(2, 13)}, {card(2, 13)}, false},
        {{}, {card(1, 1)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(bullscene::compareMaxCardFromVals(c.a, c.b), c.lower);
}

TEST(BullSceneRules, TheWorldWarWinnerIsTheLastWinnerOfTheFirstSixEntries) {
    struct Case {
        std::vector<std::pair<int, int>> entries;  // user, win
        int winner;
    } cases[] = {
        {{{1, -100}, {2, 300}, {3, -200}}, 2},
        {{{1, 100}, {2, 300}}, 2},
        {{{1, -100}, {2, -300}}, -1},
        {{}, -1},
        // A seventh entry is not read.
        {{{1, 100}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, 500}}, 1},
    };
    for (const Case& c : cases) {
        tutorial::DN_Ans_GameResult result;
        for (const auto& e : c.entries) {
            tutorial::DN_ResultInfo* info = result.add_retlists();
            info->set_userid(e.first);
            info->set_win(e.second);
            info->set_cardtype(0);
        }
        EXPECT_EQ(bullscene::worldWinner(result), c.winner);
    }
}

TEST(BullSceneRules, TheMoveUpRoomIsTheLastOfTheRegionTypeThatAdmitsTheCoins) {
    auto room = [](int id, int lower, int upper) {
        TableConfig r;
        r.scenetype = id;
        r.goldlower = lower;
        r.goldup = upper;
        return r;
    };
    // Rooms 1 and 2 of region type 1, room 3 of type 2, room 4 of type 1 with an upper bound.
    const std::vector<TableConfig> rooms = {room(1, 0, 10000), room(2, 10000, -1), room(3, 0, -1),
                                            room(4, 60000, 100000)};
    auto regionType = [](int id) { return id == 3 ? 2 : id == 9 ? -1 : 1; };
    struct Case {
        int type, coins, room;
    } cases[] = {
        {1, 50000, 2},   // A (0 to 10000) and B (10000 up): B
        {1, 5000, 1},    // only A admits it
        {1, 10000, 2},   // both bounds admit it: the later room
        {1, 70000, 4},   // the last room of the type that admits it
        {2, 50000, 3},
        {3, 50000, -1},  // no room of that type
        {1, -1, -1},     // below every lower bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(bullscene::fittingRoom(rooms, regionType, c.type, c.coins), c.room) << c.type << " " << c.coins;
    EXPECT_EQ(bullscene::fittingRoom({}, regionType, 1, 5000), -1);
}

TEST(BullSceneRules, TheTickerPicksNoticesFirstThenTheFinishedTaskThenTheTaskOnce) {
    struct Case {
        TickerState s;
        TickerKind next;
    };
    auto state = [](bool queued, bool noticeShowing, bool hasTask, bool taskShowing, bool taskShown, bool finish,
                    bool finishShowing) {
        TickerState s;
        s.noticeQueued = queued;
        s.noticeShowing = noticeShowing;
        s.hasTask = hasTask;
        s.taskShowing = taskShowing;
        s.taskShown = taskShown;
        s.finishPending = finish;
        s.finishShowing = finishShowing;
        return s;
    };
    const Case cases[] = {
        {state(false, false, false, false, false, false, false), TickerKind::None},
        {state(true, false, true, false, false, false, false), TickerKind::Notice},      // before the task
        {state(true, true, false, false, false, false, false), TickerKind::None},        // one at a time
        {state(true, false, true, true, false, false, false), TickerKind::None},         // the task runs out
        {state(true, false, false, false, false, true, true), TickerKind::Notice},       // interrupts a finish
        {state(false, false, true, false, false, false, false), TickerKind::Task},
        {state(false, false, true, false, true, false, false), TickerKind::None},        // shown once
        {state(false, false, true, false, false, true, false), TickerKind::TaskFinished},  // before the task
        {state(false, false, false, false, false, true, false), TickerKind::TaskFinished},
        {state(false, false, false, false, false, true, true), TickerKind::None},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(static_cast<int>(TableTicker::next(cases[i].s)), static_cast<int>(cases[i].next)) << i;
}

}  // namespace
