// The hundred-player table's messages as the scene's tests and benchmark build them: a round start
// with the banker's and the local player's records, five dealt hands, a result of the banker's and
// the local player's entries. Plain builders; any thread.
#pragma once

#include <string>
#include <vector>

#include "HundredBullFight.pb.h"

namespace hundredtest {

constexpr int kBanker = 99;

inline void addPlayer(tutorial::Ans_HundredBullFightStart& msg, int userId, int coin, const std::string& nick) {
    tutorial::Ans_GamePlayerInfo* base = msg.add_players()->mutable_baseinfo();
    base->set_userid(userId);
    base->set_coin(coin);
    base->set_nickname(nick);
    base->set_headurl("3");
}

// One record when the local player is the banker, the banker's and his own otherwise.
inline tutorial::Ans_HundredBullFightStart roundStart(int ownUserId, int banker, int ownCoins,
                                                      int betUpper = 1000000) {
    tutorial::Ans_HundredBullFightStart msg;
    msg.set_bankerid(banker);
    msg.set_betupper(betUpper);
    if (banker != ownUserId) addPlayer(msg, banker, 5000000, "bank");
    addPlayer(msg, ownUserId, ownCoins, "me");
    return msg;
}

inline void addHand(google::protobuf::RepeatedPtrField<tutorial::PockerInfo>* hands, int seat,
                    const std::vector<int>& cards, int type) {
    tutorial::PockerInfo* hand = hands->Add();
    hand->set_seatid(seat);
    for (int c : cards) hand->add_pockerarr(c);
    hand->set_caretype(type);
}

// Hands 0-4 of `cardsEach` cards, hand k of type 2k.
inline tutorial::Ans_HBFDealPocker fiveHands(int cardsEach = 5) {
    tutorial::Ans_HBFDealPocker deal;
    for (int seat = 0; seat < 5; ++seat) {
        std::vector<int> cards;
        for (int j = 0; j < cardsEach; ++j) cards.push_back(0x11 + j + seat);
        addHand(deal.mutable_pockerarr(), seat, cards, seat * 2);
    }
    return deal;
}

// The banker's entry (one win) and the local player's (a win per area, his coins after).
inline tutorial::Ans_HBFResult result(int ownUserId, const std::vector<int>& ownWins, int ownCoinsAfter,
                                      int bankerWin = -50) {
    tutorial::Ans_HBFResult msg;
    tutorial::HBFResultInfo* banker = msg.add_retlists();
    banker->set_userid(kBanker);
    banker->add_coinsarr(bankerWin);
    banker->set_coins(5000000);
    tutorial::HBFResultInfo* own = msg.add_retlists();
    own->set_userid(ownUserId);
    for (int w : ownWins) own->add_coinsarr(w);
    own->set_coins(ownCoinsAfter);
    return msg;
}

}  // namespace hundredtest
