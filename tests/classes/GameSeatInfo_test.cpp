// The athletics records built from the athletics messages: seats, the table state, the hand start,
// deals, pots and the own hidden cards, with every count capped to the records' room.
#include "Classes/GameSeatInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "AthleticsBullFight.pb.h"

namespace {

// Coins are derived from the user id, so a mixed-up seat shows: user 105 gets 1105. The other
// figures are the same for each seat. Cards are appended, so filling the same message twice would
// add to its cards.
void fillSeat(tutorial::Ans_ABFSeatInfo* s, int user, int seat, std::vector<int> cards) {
    s->set_userid(user);
    s->set_seatid(seat);
    for (int c : cards) s->add_pockers(c);
    s->set_takecoins(1000 + user);
    s->set_status(2);
    s->set_bet(10);
    s->set_watchbet(5);
    s->set_curact(23);
}

TEST(AthleticsRecords, TableStateCapsSeatsAndPotsAndWidensThreeCards) {
    tutorial::Ans_ABFOnEnterGame msg;
    msg.set_tablestatus(3);
    msg.set_curspeak(4);
    msg.set_bankeruserid(77);
    // Seven seats are sent and six are kept, so user 106 is the one dropped. Seat 0 gets three
    // cards to test widening, and the others get six to test the cut.
    for (int i = 0; i < 7; ++i)
        fillSeat(msg.add_infolist(), 100 + i, i,
                 i == 0 ? std::vector<int>{17, 18, 19} : std::vector<int>{1, 2, 3, 4, 5, 6});
    // Eight pots of 10 to 80 are sent and the first six are kept, so the last one kept is 10 * (5
    // + 1) = 60.
    for (int i = 0; i < 8; ++i) msg.add_coinspool(10 * (i + 1));

    EnterGameInfo info = GameSeatFill::enterGame(msg);
    EXPECT_EQ(info.tableStatus, 3);
    EXPECT_EQ(info.curSpeak, 4);
    EXPECT_EQ(info.bankerUserId, 77);
    EXPECT_EQ(info.seatCount, 6);
    EXPECT_EQ(info.poolCount, 6);
    EXPECT_EQ(info.pools[5], 60);
    // Three cards become five with the two hidden ones face down.
    EXPECT_EQ(info.seats[0].pokerCount, 5);
    EXPECT_EQ(std::vector<int>(info.seats[0].pokers, info.seats[0].pokers + 5),
              (std::vector<int>{17, 18, 19, 0, 0}));
    // Six cards keep five.
    EXPECT_EQ(info.seats[1].pokerCount, 5);
    // The cut drops the tail: cards 1 to 6 become 1 to 5.
    EXPECT_EQ(info.seats[1].pokers[4], 5);
    EXPECT_EQ(info.seats[5].userId, 105);
    EXPECT_EQ(info.seats[5].takeCoins, 1105);
    EXPECT_EQ(info.seats[5].watchBet, 5);
    EXPECT_EQ(info.seats[5].curAct, 23);
}

TEST(AthleticsRecords, HandStartKeepsThreeCardsAndDealsAlwaysCountFive) {
    tutorial::Ans_ABFStartGame start;
    start.set_bankeruserid(5);
    fillSeat(start.add_playlist(), 1, 0, {17, 18, 19});
    StartGameInfo s = GameSeatFill::startGame(start);
    EXPECT_EQ(s.count, 1);
    // A hand start keeps the real count of three, where the table state above widens the same
    // cards to five.
    EXPECT_EQ(s.seats[0].pokerCount, 3);
    // Seats beyond the count read as zero, not as leftover memory.
    EXPECT_EQ(s.seats[1].userId, 0);

    tutorial::Ans_ABFDealPocker deal;
    // Nine entries exceed the six places. The first has three cards and the rest have seven, so
    // both padding and cutting are exercised.
    for (int i = 0; i < 9; ++i) {
        auto* e = deal.add_pockerarr();
        e->set_userid(i + 1);
        e->set_cardtype(0);
        for (int c = 0; c < (i == 0 ? 3 : 7); ++c) e->add_pockers(c + 1);
    }
    SendPokerInfo d = GameSeatFill::sendPoker(deal);
    EXPECT_EQ(d.count, 6);
    // The count is five although only three cards were sent. A hidden card is therefore told by
    // its value of 0, not by the count.
    EXPECT_EQ(d.szGamePokerInfo[0].nPokerCount, 5);
    EXPECT_EQ(std::vector<int>(d.szGamePokerInfo[0].nPokerValue, d.szGamePokerInfo[0].nPokerValue + 5),
              (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(d.szGamePokerInfo[5].nUserId, 6);
    EXPECT_EQ(d.szGamePokerInfo[5].nReserved, 0);
}

TEST(AthleticsRecords, PotsAndWatchedCardsAreCapped) {
    // The kept column applies to pots, which stop at six. Watched cards have their own limit,
    // kJJMaxPokers, so their expected count is worked out with min. The row of six sits exactly on
    // the pot limit.
    struct Case {
        int given, kept;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {9, 6}};
    for (const Case& c : cases) {
        tutorial::Ans_NotifyPot pot;
        for (int i = 0; i < c.given; ++i) pot.add_potarr(i + 1);
        PoolCoinInfo p = GameSeatFill::pools(pot);
        EXPECT_EQ(p.count, c.kept);
        for (int i = c.kept; i < kJJMaxPools; ++i) EXPECT_EQ(p.pools[i], 0);

        tutorial::Ans_SeatPocker cards;
        for (int i = 0; i < c.given; ++i) cards.add_pockers(i + 1);
        // The nines make the padding visible: places past the cards received must be overwritten
        // with 0, and with no cards at all that means the whole array.
        int out[kJJMaxPokers] = {9, 9, 9, 9, 9};
        EXPECT_EQ(GameSeatFill::watchedCards(cards, out), std::min(c.given, kJJMaxPokers));
        for (int i = std::min(c.given, kJJMaxPokers); i < kJJMaxPokers; ++i) EXPECT_EQ(out[i], 0);
    }
}

}  // namespace
