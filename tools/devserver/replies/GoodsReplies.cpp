// Items and goods: the player's props, bought items, time-limited goods, the first-pay offer, the
// player's prize tickets and the prizes left in each room, the diamond exchange and the VIP's daily
// coins. The exchange and the daily coins change the player's record through the server's ledger,
// which pushes it; both are refused (an error reply, nothing changed) when the balance or the VIP state is short.
#include "GameItem.pb.h"
#include "Goods.pb.h"
#include "Rsp_DiamodExchange.pb.h"
#include "Rsp_FirstPay.pb.h"
#include "VipAct.pb.h"
#include "WinFare.pb.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

const Goods* vipGoods() {
    for (const Goods& g : goods())
        if (g.type == kVipGoodsType) return &g;
    return nullptr;
}

bool isVip(const Profile& p) { return p.vipLv > 0 && p.vipExpire > nowSeconds(); }

bool canCollect(const Profile& p) { return isVip(p) && p.vipCollectedDay != today() && vipGoods(); }

void exchangeDiamonds(Request& r) {
    proto::req_GetMyDiamodMsg req;
    if (!req.ParseFromString(r.frame.body)) {
        r.replyError(1, "the exchange needs a diamond count");
        return;
    }
    const ExchangeOffer* offer = nullptr;
    for (const ExchangeOffer& e : exchangeOffers())
        if (e.diamonds == req.exchangenum()) offer = &e;
    if (!offer) {
        r.replyError(2, "no exchange for " + std::to_string(req.exchangenum()) + " diamonds");
        return;
    }
    if (r.player.purse.diamonds() < offer->diamonds) {
        r.replyError(3, "not enough diamonds");
        return;
    }
    proto::rsp_GetMyDiamodMsg m;
    m.set_exchangenum(offer->diamonds);
    m.set_coins(offer->coins);
    r.reply(m);
    r.server.ledger().change(r.player, {offer->coins, -offer->diamonds},
                             "the exchange of " + std::to_string(offer->diamonds) + " diamonds");
}

void collectVipCoins(Request& r) {
    if (!canCollect(r.player)) {
        r.replyError(1, isVip(r.player) ? "today's VIP coins were collected" : "not a VIP");
        return;
    }
    r.player.vipCollectedDay = today();
    act::Ans_GetVipDailyGiving m;
    m.set_coins(vipGoods()->flag);
    m.set_points(0);
    m.set_fare(0);
    r.reply(m);
    r.changeCoins(vipGoods()->flag, "the VIP's daily coins");
}

}  // namespace

const std::vector<Reply>& goodsReplies() {
    static const std::vector<Reply> table = {
        {108, "prop list", [](Request& r) {
             tutorial::Ans_ItemList m;
             auto* item = m.add_list();
             item->set_itemid(1);
             item->set_type(1);
             item->set_amount(2);
             r.reply(m);
         }},
        {114, "bought items", [](Request& r) { r.reply(tutorial::Ans_HadBoughtItems()); }},
        {140, "time-limited goods", [](Request& r) { r.reply(tutorial::Ans_QueryTimelimitGoodsList()); }},
        {151, "first pay", [](Request& r) {
             proto::Rsp_GetMyFirstPayMsg m;
             m.set_timetype(1);
             m.set_canfirstpay(1);
             m.set_canclickgiving(0);
             m.set_canautogiving(0);
             m.set_coins(20000);
             m.set_points(0);
             m.set_fares(1);
             r.reply(m);
         }},
        {160, "diamond exchange", exchangeDiamonds},
        {100050, "VIP giving", [](Request& r) {
             act::Ans_QueryVipDailyGiving m;
             m.set_canget(canCollect(r.player) ? 1 : 0);
             m.set_givingcoin(vipGoods() ? vipGoods()->flag : 0);
             r.reply(m);
         }},
        {100051, "VIP giving claim", collectVipCoins},
        {100001, "my fares", [](Request& r) {
             tutorial::Ans_SearchMyFare m;
             m.set_gameid(r.conn.gameId);
             m.set_fare(2);
             r.reply(m);
         }},
        {100003, "remaining fares", [](Request& r) {
             // Every room has its entry, so the hall's room list shows prize data; a room with no
             // prizes left counts down to the next whole hour, when they are handed out again.
             tutorial::Ans_SearchGameRemainFare m;
             m.set_gameid(r.conn.gameId);
             const int now = nowSeconds();
             for (const Room& room : rooms()) {
                 auto* fare = m.add_list();
                 fare->set_sceneid(room.sceneId);
                 fare->set_remain(room.prizesLeft);
                 fare->set_total(room.prizesPerHour);
                 fare->set_nexttime(now - now % 3600 + 3600);
             }
             r.reply(m);
         }},
    };
    return table;
}

}  // namespace devserver
