// Tables: the table list and search, entering, changing and leaving a table, sitting, standing,
// getting ready, trusteeship, table chat with thrown expressions, the slot machine and the game
// messages that the bullfight table plays.
#include <algorithm>

#include "AthleticsBullFight.pb.h"
#include "Game.pb.h"
#include "Hall.pb.h"
#include "Normal.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// ---- chat ----

// The texts the dev server refuses on the chat channel (the packaged language table's words).
const char* const kRefusedWords[] = {"badword", "cheatword"};
// A thrown expression is a chat line to named targets whose text (the client sends it as the
// line's Dmsg, with Msg empty) starts with this prefix; it costs the room's price per target.
const char* const kExpressionPrefix = "#E#";

bool refused(const std::string& text) {
    for (const char* word : kRefusedWords)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// Tells the player their coins changed (command 126; the record itself follows each change).
void sendCoins(Request& r, int change) {
    test::Ans_UserInfoChg chg;
    chg.set_reason(1);
    chg.set_subreason(0);
    chg.set_chgcoin(change);
    chg.set_coin(r.player.purse.coins());
    r.server.sendMessage(r.conn.id, 126, 0, chg);
}

// ---- slot machine ----

// The slot's pay table, in tenths of the bet, by the combination of the three cards (the client's
// pay table lists the same multipliers): three of a kind 50x, straight flush 20x, flush 10x,
// straight 5x, a pair 3x, an ace among them 2x, and 1.5x for a king; nothing otherwise.
int slotPayTenths(const int cards[3]) {
    int points[3], suits[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = cards[i] & 15;
        suits[i] = (cards[i] >> 4) & 15;
    }
    std::sort(points, points + 3);
    const bool flush = suits[0] == suits[1] && suits[1] == suits[2];
    const bool straight = points[1] == points[0] + 1 && points[2] == points[1] + 1;
    if (points[0] == points[2]) return 500;
    if (straight && flush) return 200;
    if (flush) return 100;
    if (straight) return 50;
    if (points[0] == points[1] || points[1] == points[2]) return 30;
    if (points[0] == 1) return 20;
    if (points[2] == 13) return 15;
    return 0;
}

// One spin: three cards drawn from the server's own sequence, the win by the pay table, the coins
// moved (the bet taken, the win given).
void spinSlot(Request& r, const std::string& payload) {
    tutorial::Req_Slots req;
    if (!req.ParseFromString(payload) || req.bet() <= 0 || req.bet() > r.player.purse.coins()) {
        logLine("game: user %d slot refused (bet %d, coins %d)", r.conn.userId, req.bet(), r.player.purse.coins());
        return;
    }
    static unsigned draw = 12345;
    static const int suits[4] = {1, 2, 4, 8};
    int cards[3];
    tutorial::Ans_Slots ans;
    for (int& card : cards) {
        draw = draw * 1103515245u + 12345u;
        card = (suits[(draw >> 16) % 4] << 4) | static_cast<int>(1 + (draw >> 8) % 13);
        ans.add_pockers(card);
    }
    const int win = static_cast<int>(static_cast<long long>(req.bet()) * slotPayTenths(cards) / 10);
    ans.set_win(win);
    logLine("game: user %d slot bet %d win %d", r.conn.userId, req.bet(), win);
    tutorial::Pro_GameMsg env;
    env.set_gamecmdid(1206);
    env.set_parambytes(ans.SerializeAsString());
    r.server.sendMessage(r.conn.id, 302, 0, env, 1206);
    sendCoins(r, r.changeCoins(static_cast<long long>(win) - req.bet(),
                               "a slot spin (bet " + std::to_string(req.bet()) + ", win " + std::to_string(win) + ")"));
}

const char* kickText(int type) {
    switch (type) {
        case 1: return "not ready in time";
        case 3: return "no action for too long";
        case 4: return "too many coins for this room";
        default: return "not ready";
    }
}

}  // namespace

void kickFromTable(ReplyServer& server, int connId, int type, int afterMs) {
    server.later(afterMs, connId, [&server, type](Connection& c) {
        if (!c.table) return;
        logLine("game: user %d kicked from the table (type %d)", c.userId, type);
        tutorial::Ans_NormalReturn reason;
        reason.set_retcode(type);
        reason.set_retmsg(kickText(type));
        server.sendMessage(c.id, 303, 0, reason);
        tutorial::Ans_Pro_DelTablePlayer gone;
        gone.set_userid(c.userId);
        server.sendMessage(c.id, 212, 0, gone);
        server.leaveTable(c);
    });
}

namespace {

// Seats the player at a table of room `sceneId`: table `tableId` if it is >= 0, otherwise the
// fullest table that still has a seat (when changing, another one than the current table if any).
void enterTable(Request& r, int sceneId, int tableId, bool autoReady, bool changing) {
    Connection& c = r.conn;
    const Room* room = findRoom(sceneId);
    Profile& p = r.player;
    if (!room) {
        r.replyError(-2001, "no such room");
        return;
    }
    if (p.purse.coins() < room->goldLower) {
        r.replyError(-2002, "not enough coins for this room");
        return;
    }
    GameTable* old = c.table;
    r.server.leaveTable(c);
    GameTable* chosen = nullptr;
    // A player who left during a hand goes back to that seat while the hand runs.
    for (auto& t : r.server.tables())
        if (!changing && tableId < 0 && t->room().sceneId == sceneId && t->holdsSeatOf(p.userId)) chosen = t.get();
    for (auto& t : r.server.tables()) {
        if (chosen && chosen->holdsSeatOf(p.userId)) break;
        if (t->room().sceneId != sceneId || t->freeSeatCount() == 0) continue;
        if (tableId >= 0 && t->tableId() != tableId) continue;
        if (changing && t.get() == old) continue;
        // Players meet: the table with the most players that still has a seat is taken.
        if (!chosen || t->humanCount() > chosen->humanCount()) chosen = t.get();
    }
    if (!chosen && changing) chosen = old && old->freeSeatCount() > 0 ? old : nullptr;
    if (!chosen) {
        r.replyError(-2003, "no table has a free seat");
        return;
    }
    TablePlayer tp{p.userId, p.nickName, p.headUrl, p.purse.coins(), p.sex, &p};
    if (!chosen->join(tp, c.id, changing ? 0 : r.frame.param, c.gameId, autoReady)) return;
    c.table = chosen;
    const Scenario& scenario = r.server.scenario();
    if (scenario.hasKick && scenario.kick.at == KickAt::Seat && !p.kicked) {
        p.kicked = true;
        kickFromTable(r.server, c.id, scenario.kick.type, scenario.kick.afterMs);
    }
}

// Fills a table's list row.
void describe(const GameTable& t, const std::string& name, tutorial::Ans_SimpleTableInfo* info) {
    info->set_roomid(t.room().sceneId);
    info->set_tableid(t.tableId());
    info->set_tablename(name);
    info->set_propid(0);
    info->set_playernum(t.playerCount());
    info->set_standnum(0);
}

}  // namespace

const std::vector<Reply>& tableReplies() {
    static const std::vector<Reply> table = {
        {201, "table list", [](Request& r) {
             tutorial::Req_GetTableList req;
             tutorial::Ans_Pro_GetTableListInfo m;
             bool ok = req.ParseFromString(r.frame.body);
             m.set_gameid(ok ? req.gameid() : r.conn.gameId);
             m.set_senceid(ok ? req.senceid() : 0);
             for (auto& t : r.server.tables()) {
                 if (!ok || t->room().sceneId != req.senceid()) continue;
                 describe(*t, std::string(t->room().name) + " - table " + std::to_string(t->tableId()),
                          m.add_infos());
             }
             r.reply(m);
         }},
        {215, "search table", [](Request& r) {
             tutorial::Req_SearchTable req;
             if (!req.ParseFromString(r.frame.body)) return;
             for (auto& t : r.server.tables()) {
                 if (t->tableId() != req.tableid()) continue;
                 tutorial::Ans_Pro_SearchTable m;
                 m.set_senceid(t->room().sceneId);
                 describe(*t, t->room().name, m.mutable_info());
                 r.reply(m);
                 return;
             }
             r.replyError(-2004, "no such table");
         }},
        {200, "enter table", [](Request& r) {
             tutorial::Req_EnterTable req;
             if (!req.ParseFromString(r.frame.body)) {
                 r.replyError(-2000, "bad enter request");
                 return;
             }
             int scene = req.secenid();
             int table = req.roomid() >= 0 && req.tableid() >= 0 ? req.tableid() : -1;
             if (req.roomid() >= 0 && findRoom(req.roomid())) scene = req.roomid();
             enterTable(r, scene, table, req.autoready() != 0, false);
         }},
        {221, "change table", [](Request& r) {
             tutorial::Req_ChangeTable req;
             if (!req.ParseFromString(r.frame.body)) return;
             int scene = req.secenid() >= 0 ? req.secenid() : (r.conn.table ? r.conn.table->room().sceneId : -1);
             enterTable(r, scene, -1, false, true);
         }},
        {207, "leave table", [](Request& r) {
             // A normal leave comes between hands, a forced one during a hand; either way a seat in
             // the running hand plays on for the player until the hand ends. The table tells the
             // player's removal (212) before this answer.
             tutorial::Req_LeaveTable req;
             const bool forced = !req.ParsePartialFromString(r.frame.body) || req.isforce() != 0;
             if (r.conn.table)
                 logLine("game: user %d leaves the table (%s)", r.conn.userId, forced ? "forced" : "normal");
             r.server.leaveTable(r.conn);
             r.replyNormal(0, "left the table");
         }},
        {203, "sit down", [](Request& r) {
             r.replyNormal(r.conn.table ? 0 : 1, r.conn.table ? "seated" : "not at a table");
         }},
        {204, "stand up", [](Request& r) { r.replyNormal(1, "standing up is not offered by the dev server"); }},
        {208, "ready", [](Request& r) {
             r.replyNormal(r.conn.table ? 0 : 1, r.conn.table ? "ready" : "not at a table");
             if (r.conn.table) r.conn.table->ready(r.conn.userId);
         }},
        {319, "ready notice", [](Request& r) {
             if (!r.conn.table) return;
             tutorial::Ans_NotifyReady m;
             m.set_userid(r.conn.userId);
             for (int other : r.conn.table->humanConnections()) r.server.sendMessage(other, r.cmd(), 0, m);
         }},
        {217, "trusteeship", [](Request& r) {
             tutorial::Req_Trusteeship req;
             if (r.conn.table && req.ParseFromString(r.frame.body)) r.conn.table->trustee(r.conn.userId, req.sign() != 0);
         }},
        {202, "chat", [](Request& r) {
             tutorial::Req_Pro_Chat req;
             if (!r.conn.table || !req.ParseFromString(r.frame.body)) return;
             // A line of text comes in Msg; a thrown expression in Dmsg, with Msg empty.
             const std::string& text = req.dmsg().empty() ? req.msg() : req.dmsg();
             if (refused(text)) {
                 r.replyError(-2301, "the message holds a word that is not allowed");
                 return;
             }
             tutorial::Ans_Pro_Chat m;
             m.set_fromuserid(r.conn.userId);
             m.set_msg(req.msg());
             m.set_fromnickname(r.player.nickName);
             if (req.has_dmsg()) m.set_dmsg(req.dmsg());
             for (int to : req.pubtouserid()) m.add_pubtouserid(to);
             m.set_chatcoin(0);
             const bool thrown = req.pubtouserid_size() > 0 && text.rfind(kExpressionPrefix, 0) == 0;
             if (!thrown) {
                 for (int other : r.conn.table->humanConnections()) r.server.sendMessage(other, r.cmd(), 0, m);
                 return;
             }
             // Charged per target, as the player detail tells the price; the thrower's relay carries
             // the change of one throw (the client takes it off once per target). The others' relay
             // carries none: the client adds it to its own coins, and theirs did not change.
             const Room& room = r.conn.table->room();
             const long long cost = static_cast<long long>(expressionPrice(room)) * req.pubtouserid_size();
             const int coins = r.player.purse.coins();
             if (coins < expressionMinCoins(room) || cost > coins) {
                 logLine("game: user %d throws %s at %d players: refused (%d coins, the throw costs %lld, at least %d "
                         "needed)",
                         r.conn.userId, text.c_str(), req.pubtouserid_size(), coins, cost, expressionMinCoins(room));
                 r.replyError(-2302, "not enough coins for the expression");
                 return;
             }
             for (int other : r.conn.table->humanConnections())
                 if (other != r.conn.id) r.server.sendMessage(other, r.cmd(), 0, m);
             m.set_chatcoin(-expressionPrice(room));
             r.server.sendMessage(r.conn.id, r.cmd(), 0, m);
             logLine("game: user %d threw %s at %d players for %lld coins", r.conn.userId, text.c_str(),
                     req.pubtouserid_size(), cost);
             sendCoins(r, r.changeCoins(-cost, "a thrown expression"));
         }},
        {302, "game message", [](Request& r) {
             tutorial::Pro_GameMsg env;
             if (!r.conn.table || !env.ParseFromString(r.frame.body)) return;
             logLine("game <- user %d: game %d", r.conn.userId, env.gamecmdid());
             if (env.gamecmdid() == 1206) {
                 spinSlot(r, env.parambytes());
                 return;
             }
             r.conn.table->gameMessage(r.conn.userId, env.gamecmdid(), env.parambytes());
         }},
    };
    return table;
}

}  // namespace devserver
