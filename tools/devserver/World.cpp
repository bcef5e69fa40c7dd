/*
 * Holds the rooms, goods and diamond offers as tables that each accessor builds on its first call
 * and never changes afterwards. C++ makes that first construction safe across threads, so later
 * reads need no lock. The find functions scan these tables and return pointers into them, which
 * stay valid while the program runs normally; an id with no row gives null, which callers must
 * test.
 */
#include "tools/devserver/World.h"

namespace devserver {

const std::vector<Room>& rooms() {
    // Regions are listed in this order, so each play type is one run of rooms.
    static const std::vector<Room> kRooms = {
        {1, 1, "Snatch: beginners", "Snatch-the-banker, base 100", 1000, 200000, 100, 10, 6, 1, 20, 12},
        {2, 1, "Snatch: experts", "Snatch-the-banker, base 1000", 100000, -1, 1000, 100, 6, -1, 10, 0},
        {3, 2, "World war: beginners", "World war, base 100", 1000, 200000, 100, 10, 6, -1, 20, 20},
        {4, 2, "World war: experts", "World war, base 1000", 100000, -1, 1000, 100, 6, 1, 10, 3},
        {5, 3, "Hundred: open hall", "Hundred-player bullfight, bets from 100", 5000, 2000000, 100, 0, 100, 1,
         30, 30},
        {6, 3, "Hundred: high stakes", "Hundred-player bullfight, bets from 10000", 500000, -1, 10000, 0, 100, -1,
         5, 0},
        {7, 4, "Athletics: beginners", "Athletics bullfight, blind 100", 2000, 300000, 100, 20, 6, -1, 20, 9},
        {8, 4, "Athletics: experts", "Athletics bullfight, blind 2000", 200000, -1, 2000, 200, 6, 1, 10, 1},
    };
    return kRooms;
}

// The VIP replies take the first row of type kVipGoodsType, so a second VIP row placed earlier
// would change the daily coins, now 5000 from the flag of goods 10.
const std::vector<Goods>& goods() {
    static const std::vector<Goods> kGoods = {
        {1, "60000 coins", "6", 60000, 0, 0, 0},
        {2, "300000 coins", "30", 300000, 0, 10, 0},
        {3, "680000 coins", "68", 680000, 0, 11, 0},
        {10, "VIP for 30 days", "30", 300000, kVipGoodsType, 5000, 0},
        {11, "60 diamonds", "6", 60, kDiamondGoodsType, 1, 0},
        {97, "First top-up", "1", 20000, kFirstRechargeGoodsType, 1, 1},
        {98, "Gift pack", "1", 20000, kGiftPackGoodsType, 1, 1},
    };
    return kGoods;
}

const Goods* findGoods(int id) {
    for (const Goods& g : goods())
        if (g.id == id) return &g;
    return nullptr;
}

// An exchange must match a row's diamonds exactly: 50 gives 600000 coins, 60 is refused. Goods 11
// holds 60 diamonds, so one covers the 50 offer and two the 100 offer.
const std::vector<ExchangeOffer>& exchangeOffers() {
    static const std::vector<ExchangeOffer> kOffers = {
        {10, 100000, 11, 1},
        {50, 600000, 11, 1},
        {100, 1300000, 11, 2},
    };
    return kOffers;
}

const Room* findRoom(int sceneId) {
    for (const Room& r : rooms())
        if (r.sceneId == sceneId) return &r;
    return nullptr;
}

}  // namespace devserver
