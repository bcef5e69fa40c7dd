/*
 * Converts the athletics messages into flat records that start as all zeros and then take what
 * fits. Arrays of numbers go through copyCapped, and seat entries go through seat, which enterGame
 * and startGame share. The zeroing matters: slots the message does not fill are read later as 0.
 */
#include "Classes/GameSeatInfo.h"

#include <algorithm>
#include <cstring>

#include "AthleticsBullFight.pb.h"

namespace GameSeatFill {
namespace {

// Copies the first values up to room and returns how many. Eight values with room for 6 give 6; an
// empty list gives 0 and leaves out untouched, so callers must clear it first.
template <class Repeated>
int copyCapped(const Repeated& values, int* out, int room) {
    const int n = std::min(values.size(), room);
    for (int i = 0; i < n; ++i) out[i] = values.Get(i);
    return n;
}

}  // namespace

GameSeatInfo seat(const tutorial::Ans_ABFSeatInfo& msg) {
    GameSeatInfo s;
    std::memset(&s, 0, sizeof s);
    s.userId = msg.userid();
    s.seatId = msg.seatid();
    s.pokerCount = copyCapped(msg.pockers(), s.pokers, kJJMaxPokers);
    s.takeCoins = msg.takecoins();
    s.status = msg.status();
    s.bet = msg.bet();
    s.watchBet = msg.watchbet();
    s.curAct = msg.curact();
    return s;
}

EnterGameInfo enterGame(const tutorial::Ans_ABFOnEnterGame& msg) {
    EnterGameInfo info;
    std::memset(&info, 0, sizeof info);
    info.tableStatus = msg.tablestatus();
    info.curSpeak = msg.curspeak();
    info.bankerUserId = msg.bankeruserid();
    info.seatCount = std::min(msg.infolist_size(), kJJMaxSeats);
    for (int i = 0; i < info.seatCount; ++i) {
        info.seats[i] = seat(msg.infolist(i));
        // Only the count changes: slots 3 and 4 are already 0 from the zeroing in seat, so cards
        // 7, 8, 9 read as 7, 8, 9, 0, 0.
        if (info.seats[i].pokerCount == 3) info.seats[i].pokerCount = 5;
    }
    info.poolCount = copyCapped(msg.coinspool(), info.pools, kJJMaxPools);
    return info;
}

StartGameInfo startGame(const tutorial::Ans_ABFStartGame& msg) {
    StartGameInfo info;
    std::memset(&info, 0, sizeof info);
    info.bankerUserId = msg.bankeruserid();
    info.count = std::min(msg.playlist_size(), kJJMaxSeats);
    for (int i = 0; i < info.count; ++i) info.seats[i] = seat(msg.playlist(i));
    return info;
}

SendPokerInfo sendPoker(const tutorial::Ans_ABFDealPocker& msg) {
    SendPokerInfo info;
    std::memset(&info, 0, sizeof info);
    info.count = std::min(msg.pockerarr_size(), kJJMaxSeats);
    for (int i = 0; i < info.count; ++i) {
        GamePokerInfo& e = info.szGamePokerInfo[i];
        e.nUserId = msg.pockerarr(i).userid();
        copyCapped(msg.pockerarr(i).pockers(), e.nPokerValue, kJJMaxPokers);
        // The copied number is ignored on purpose of a fixed hand size: an entry with two cards
        // still counts 5, its last three slots being 0.
        e.nPokerCount = kJJMaxPokers;
    }
    return info;
}

PoolCoinInfo pools(const tutorial::Ans_NotifyPot& msg) {
    PoolCoinInfo info;
    std::memset(&info, 0, sizeof info);
    info.count = copyCapped(msg.potarr(), info.pools, kJJMaxPools);
    return info;
}

int watchedCards(const tutorial::Ans_SeatPocker& msg, int cards[kJJMaxPokers]) {
    // The array belongs to the caller and must have room for 5 ints; clearing it first removes
    // cards left from an earlier use.
    std::fill(cards, cards + kJJMaxPokers, 0);
    return copyCapped(msg.pockers(), cards, kJJMaxPokers);
}

}  // namespace GameSeatFill
