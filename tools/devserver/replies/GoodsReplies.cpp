// Items and goods: the player's props, bought items, time-limited goods, the first-pay offer, the
// player's prize tickets and the prizes left in each room.
#include "GameItem.pb.h"
#include "Goods.pb.h"
#include "Rsp_FirstPay.pb.h"
#include "WinFare.pb.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {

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
