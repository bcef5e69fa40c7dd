// The dev server's fixed world: its one game server, the rooms it keeps tables for and the
// player's starting record. Both the game server (table lists, tables, settlement, the hall's
// start-up replies) and the web server (the downloaded configuration, the recommendation) read it.
// Constant data; any thread.
//
// The rooms cover every table kind the hall lists, two rooms each, the second without an upper coin
// bound: play types 1 and 2 are bullfight rooms (the client's scene 100), 3 hundred-player (101) and
// 4 athletics (102). Room 1 is the room the hall's offers start from before any room was played (its
// saved "last room" defaults to 1). The bullfight, hundred-player and athletics rooms deal hands
// (BullTable.h, HundredTable.h, AthleticsTable.h).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace devserver {

constexpr int kServerId = 1;
constexpr int kTablesPerRoom = 3;
constexpr int kSeatsPerTable = 6;

struct Room {
    int sceneId;        // the room's scene id (region senceid, room scenetype)
    int playType;       // 1 snatch-the-banker, 2 world war, 3 hundred-player, 4 athletics
    const char* name;
    const char* desc;
    int goldLower;      // coin lower bound
    int goldUpper;      // coin upper bound, -1 none
    int base;           // the base bet ("skin")
    int ticket;         // the fee of a hand
    int multiUser;      // the room's players per table
    int flag;           // the room's corner mark, -1 none
    int prizesPerHour;  // prizes handed out each hour
    int prizesLeft;     // prizes left this hour (0: the room counts down to the next hour)
};

// One goods entry of the channel "default" as the configuration lists it and as a payment is
// credited: coin goods (type 0) and the first top-up add coins, the VIP goods (type 1) make the player
// VIP for kVipDays and add its coins (its flag: the VIP's daily coins), diamond goods (type 3) add
// diamonds. Hidden goods (onoff 1) are registered for payment but not shown in the shop.
struct Goods {
    int id;
    const char* name;
    const char* money;  // the price as the configuration writes it
    int amount;         // coins (diamonds for type 3)
    int type;
    int flag;
    int onoff;
};
// A diamond exchange offer: so many diamonds for so many coins, or the goods to buy instead.
struct ExchangeOffer {
    int diamonds;
    int coins;
    int goodsId;
    int goodsCount;
};

// The coins a player needs to apply for and keep the banker seat of a hundred-player table: the
// amount the client asks for, and the one its configuration shows.
constexpr int kHundredBankerCoins = 3000000;

constexpr int kStartDiamonds = 10;
constexpr int kVipDays = 30;
constexpr int kVipGoodsType = 1;
constexpr int kGiftPackGoodsType = 2;
constexpr int kDiamondGoodsType = 3;
constexpr int kFirstRechargeGoodsType = 4;

// The bankruptcy relief as the configuration and the server's game configuration list it: a player
// whose coins are below kReliefBelowCoins may claim kReliefCoins, kReliefsPerDay times a day.
constexpr int kReliefBelowCoins = 1000;
constexpr int kReliefCoins = 3000;
constexpr int kReliefsPerDay = 3;

const std::vector<Goods>& goods();
const Goods* findGoods(int id);
const std::vector<ExchangeOffer>& exchangeOffers();

const std::vector<Room>& rooms();
// The room with that scene id, or null.
const Room* findRoom(int sceneId);
// Whether the dev server deals hands in the room (the bullfight kinds).
inline bool dealsHands(const Room& room) { return room.playType == 1 || room.playType == 2; }

// An athletics room's bounds of the coins a player brings to the table, and its five raise chips, as
// the configuration lists them.
inline int minTakeIn(const Room& room) {
    return room.base * 10;
}
inline int maxTakeIn(const Room& room) {
    return room.base * 100;
}
inline std::array<int, 5> raiseChips(const Room& room) {
    return {room.base, room.base * 2, room.base * 5, room.base * 10, room.base * 20};
}

// A thrown expression in a room, as the configuration lists it (and the player detail shows it): each
// throw at one player costs the price, and a player needs at least the minimum coins to throw.
inline int expressionPrice(const Room& room) { return room.base / 10 + 10; }
inline int expressionMinCoins(const Room& room) { return room.goldLower; }

}  // namespace devserver
