// Log-in and start-up: what the hall asks right after the log-in (the game configuration and the
// players online per room), and what the server pushes by itself after it (the newcomer gift, the
// hall's notices). The log-in itself and the heartbeat belong to the connection and are answered by
// the game server before any table is consulted.
#include <algorithm>
#include <memory>

#include "GameNotify.pb.h"
#include "LoadGameCfg.pb.h"
#include "NewUserNotify.pb.h"
#include "Room.pb.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// The hall's notice ticker shows notices of types 1 and 3; one too wide for the ticker scrolls.
struct Notice {
    int type;
    const char* text;
};
const Notice kNotices[] = {
    {1, "Welcome to the hall! Quick start seats you in the first room your coins fit."},
    {3, "Prizes every hour in every room."},
    {1, "Hundred-player and athletics rooms are open: pick a play type and a room."},
};
constexpr int kFirstNoticeMs = 2500;
constexpr int kNoticeEveryMs = 30000;
constexpr int kNewcomerCoins = 5000;
constexpr int kNewcomerFares = 1;

void sendNotice(ReplyServer& server, Connection& conn, size_t index) {
    const Notice& n = kNotices[index % (sizeof kNotices / sizeof kNotices[0])];
    tutorial::GameNotifyMsg m;
    m.set_type(n.type);
    m.set_subtype(0);
    m.set_sendtype(0);
    m.set_msg(n.text);
    server.sendMessage(conn.id, 308, 0, m);
}

// The first two notices shortly after the log-in, then one at a time, for as long as the
// connection stays logged in.
void scheduleNotices(ReplyServer& server, int connId, size_t next, int delayMs) {
    server.later(delayMs, connId, [&server, next](Connection& c) {
        size_t after = next;
        sendNotice(server, c, after++);
        if (next == 0) sendNotice(server, c, after++);  // the second waits in the ticker's queue
        scheduleNotices(server, c.id, after, kNoticeEveryMs);
    });
}

}  // namespace

void pushAfterLogin(ReplyServer& server, Connection& conn, const Profile& player) {
    if (player.loginCount == 1) {
        tutorial::NewUserNotifyMsg gift;
        gift.set_coin(kNewcomerCoins);
        gift.set_fare(kNewcomerFares);
        server.sendMessage(conn.id, 106, 0, gift);
    }
    scheduleNotices(server, conn.id, 0, kFirstNoticeMs);
}

const std::vector<Reply>& startupReplies() {
    static const std::vector<Reply> table = {
        {216, "players online", [](Request& r) {
             tutorial::Ans_GetPlayerNum m;
             for (const Room& room : rooms()) {
                 int n = 0;
                 for (auto& t : r.server.tables())
                     if (t->room().sceneId == room.sceneId) n += t->playerCount();
                 m.add_senceids(room.sceneId);
                 m.add_nums(n + 120 + room.sceneId % 7);
             }
             r.reply(m);
         }},
        {315, "game configuration", [](Request& r) {
             gamecfg::Ans_GetGameCfg m;
             m.set_gameid(r.conn.gameId);
             m.set_serverid(kServerId);
             for (const Room& room : rooms()) {
                 auto* t = m.add_ttlist();
                 t->set_typeid_(room.sceneId);
                 t->set_playernumupper(kSeatsPerTable);
                 t->set_playernumlower(2);
                 t->set_entercoinupper(room.goldUpper);
                 t->set_entercoinlower(room.goldLower);
                 t->set_sitdowncoinupper(room.goldUpper);
                 t->set_sitdowncoinlower(room.goldLower);
                 t->set_playcoinupper(room.base * 100);
                 t->set_playcoinlower(room.base);
                 t->set_tipcoin(room.ticket);
                 t->set_blind(room.base);
             }
             auto* pt = m.add_ptglist();
             pt->set_typeid_(1);
             pt->set_seconds(300);
             pt->set_coins(500);
             auto* bg = m.mutable_bgcfg();
             bg->set_triggercoin(kReliefBelowCoins);
             bg->set_coins(kReliefCoins);
             bg->set_fixedcount(kReliefsPerDay);
             bg->set_extracount(0);
             bg->set_extraplay(0);
             for (int d = 1; d <= 7; ++d) {
                 auto* da = m.add_dalist();
                 da->set_attday(d);
                 da->set_coins(d * 1000);
                 da->set_points(d * 10);
                 da->set_fare(d == 7 ? 1 : 0);
             }
             r.reply(m);
         }},
    };
    return table;
}

}  // namespace devserver
