#include "tools/devserver/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <queue>
#include <vector>

#include "Achieve.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "EmptyBodyProto.pb.h"
#include "First7DayGiving.pb.h"
#include "GamblingPartyTask.pb.h"
#include "Game.pb.h"
#include "GameItem.pb.h"
#include "Goods.pb.h"
#include "Hall.pb.h"
#include "LoadGameCfg.pb.h"
#include "Mail.pb.h"
#include "Match.pb.h"
#include "Normal.pb.h"
#include "Rank.pb.h"
#include "Room.pb.h"
#include "Rsp_FirstPay.pb.h"
#include "Rsp_GetMyTask.pb.h"
#include "Rsp_PlayTimeGiftBag.pb.h"
#include "Rsp_PublicTask.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "WinFare.pb.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "tools/devserver/BullTable.h"
#include "tools/devserver/Frame.h"
#include "tools/devserver/World.h"

namespace devserver {
namespace {

using google::protobuf::MessageLite;

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int nowSeconds() { return static_cast<int>(engine::Clock::nowSeconds()); }

// Names of the requests the server answers, for its log.
const char* requestName(uint32_t cmd) {
    switch (cmd) {
        case 100: return "log-in";
        case 105: return "heartbeat";
        case 108: return "prop list";
        case 114: return "bought items";
        case 115: return "table task";
        case 117: return "timed gift claim";
        case 118: return "timed gift query";
        case 119: return "bankruptcy protection";
        case 120: return "achievements";
        case 123: return "card task";
        case 130: return "mail count";
        case 131: return "mail list";
        case 132: return "mail delete";
        case 140: return "time-limited goods";
        case 146: return "public task";
        case 151: return "first pay";
        case 200: return "enter table";
        case 201: return "table list";
        case 202: return "chat";
        case 203: return "sit down";
        case 204: return "stand up";
        case 207: return "leave table";
        case 208: return "ready";
        case 215: return "search table";
        case 216: return "players online";
        case 217: return "trusteeship";
        case 221: return "change table";
        case 302: return "game message";
        case 312: return "attendance status";
        case 313: return "attendance";
        case 315: return "game configuration";
        case 319: return "ready notice";
        case 100001: return "my fares";
        case 100003: return "remaining fares";
        case 100010: return "seven-day gifts";
        case 100011: return "seven-day gift claim";
        case 100020: return "my rank";
        case 100021: return "stars of the day";
        case 100022: return "coin ranking";
        case 100023: return "point ranking";
        case 100024: return "achievement ranking";
        case 100025: return "play-count ranking";
        case 100026: return "grade ranking";
        case 100027: return "pay ranking";
        case 100028: return "win ranking";
        case 100029: return "total match points ranking";
        case 100030: return "weekly match points ranking";
        case 100050: return "VIP giving";
        case 100051: return "VIP giving claim";
        case 100060: return "grade giving";
        case 100061: return "grade giving claim";
        case 100070: return "rank awards";
        case 200011: return "match configuration";
        default: return nullptr;
    }
}

struct Profile {
    int userId = 0;
    std::string nickName;
    std::string headUrl;
    int sex = 1;
    int coins = 0;
    int loginCount = 0;
    int attendanceDays = 0;
    bool attendedToday = false;
    bool sevenDayTaken[7] = {};
    int hands = 0;
};

}  // namespace

class GameServer::Impl : public TableOutput {
public:
    Impl(const Scenario& scenario, std::atomic<int>& connections, std::atomic<int>& hands)
        : m_scenario(scenario), m_connCount(connections), m_handCount(hands) {
        int tableId = 0;
        for (const Room& r : rooms())
            for (int t = 1; t <= kTablesPerRoom; ++t)
                m_tables.push_back(std::make_unique<BullTable>(r, t, scenario, *this, scenario.seed + 31 * ++tableId));
    }

    ~Impl() override {
        for (auto& [id, c] : m_conns) ::close(c.fd);
        if (m_listen >= 0) ::close(m_listen);
        if (m_wake[0] >= 0) ::close(m_wake[0]);
        if (m_wake[1] >= 0) ::close(m_wake[1]);
    }

    int bind(int port) {
        if (pipe(m_wake) != 0) return -1;
        fcntl(m_wake[0], F_SETFL, O_NONBLOCK);
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0) return -1;
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0)
            return -1;
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        fcntl(m_listen, F_SETFL, O_NONBLOCK);
        return ntohs(addr.sin_port);
    }

    void requestStop() {
        m_stop = true;
        char b = 1;
        if (m_wake[1] >= 0) (void)!::write(m_wake[1], &b, 1);
    }

    void run();

    // TableOutput
    void send(int connId, uint32_t cmd, uint32_t param, const MessageLite& msg) override {
        sendMessage(connId, cmd, param, msg);
    }
    void sendGame(int connId, int gameCmd, const MessageLite* msg) override {
        tutorial::Pro_GameMsg env;
        env.set_gamecmdid(gameCmd);
        env.set_parambytes(msg ? msg->SerializeAsString() : std::string());
        sendMessage(connId, 302, 0, env, gameCmd);
    }
    void schedule(int delayMs, std::function<void()> fn) override {
        m_timers.push(Timer{steadyMs() + std::max(delayMs, 0), m_timerSeq++, std::move(fn)});
    }
    void coinsChanged(int userId, int change, int coinsNow) override {
        auto it = m_profiles.find(userId);
        if (it == m_profiles.end()) return;
        it->second.coins = coinsNow;
        ++it->second.hands;
        ++m_handCount;
        int conn = connectionOfUser(userId);
        if (conn < 0) return;
        test::Ans_UserInfoChg chg;
        chg.set_reason(1);
        chg.set_subreason(0);
        chg.set_chgcoin(change);
        chg.set_coin(coinsNow);
        sendMessage(conn, 126, 0, chg);
    }
    int nextDeal() override { return m_dealCount++; }

private:
    struct Conn {
        int id = 0;
        int fd = -1;
        FrameReader reader;
        std::string out;
        bool loggedIn = false;
        int userId = 0;
        int gameId = 0;
        BullTable* table = nullptr;
        bool closing = false;
    };
    struct Timer {
        int64_t due;
        uint64_t seq;
        std::function<void()> fn;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    Conn* conn(int id) {
        auto it = m_conns.find(id);
        return it == m_conns.end() || it->second.closing ? nullptr : &it->second;
    }
    int connectionOfUser(int userId) {
        for (auto& [id, c] : m_conns)
            if (!c.closing && c.loggedIn && c.userId == userId) return id;
        return -1;
    }

    // A peer that stops reading must not make the server hold its frames without bound.
    static constexpr size_t kMaxPendingOut = 4u << 20;
    static constexpr size_t kMaxConnections = 64;

    void queueBytes(int connId, const std::string& bytes) {
        Conn* c = conn(connId);
        if (!c) return;
        c->out += bytes;
        if (c->out.size() > kMaxPendingOut) closeLater(connId, "the client stopped reading");
    }
    void sendFrame(int connId, Frame f, const std::string& what) {
        Conn* c = conn(connId);
        if (!c) return;
        engine::printOut("game -> user %d: %u %s", c->userId, f.cmdId, what.c_str());
        std::string bytes = encodeFrame(f);
        if (m_scenario.replyDelayMs > 0)
            schedule(m_scenario.replyDelayMs, [this, connId, bytes] { queueBytes(connId, bytes); });
        else
            queueBytes(connId, bytes);
    }
    void sendMessage(int connId, uint32_t cmd, uint32_t param, const MessageLite& msg, int gameCmd = 0) {
        if (!msg.IsInitialized())
            engine::printOut("game: %s of command %u lacks a required field", msg.GetTypeName().c_str(), cmd);
        Frame f;
        f.kind = kKindReply;
        f.bodyFormat = kProtoBody;
        f.cmdId = cmd;
        f.param = param;
        f.body = msg.SerializeAsString();
        std::string what = msg.GetTypeName();
        if (gameCmd) what += " game " + std::to_string(gameCmd);
        sendFrame(connId, std::move(f), what);
    }
    void sendError(int connId, uint32_t cmd, int code, const std::string& text) {
        tutorial::ErrorMes e;
        e.set_errorcode(code);
        e.set_errormsg(text);
        Frame f;
        f.kind = kKindError;
        f.cmdId = cmd;
        f.body = e.SerializeAsString();
        sendFrame(connId, std::move(f), "error " + std::to_string(code));
    }
    void closeLater(int connId, const char* why) {
        auto it = m_conns.find(connId);
        if (it == m_conns.end() || it->second.closing) return;
        engine::printOut("game: closing the connection of user %d (%s)", it->second.userId, why);
        leaveTable(it->second);
        it->second.closing = true;
    }
    void leaveTable(Conn& c) {
        if (!c.table) return;
        c.table->leave(c.userId);
        c.table = nullptr;
    }

    void accept();
    void readFrom(Conn& c);
    void writeTo(Conn& c);
    void handle(Conn& c, const Frame& f);
    void login(Conn& c, const Frame& f);
    void enterTable(Conn& c, const Frame& f, int sceneId, int tableId, bool autoReady, bool changing);
    void hallReply(Conn& c, const Frame& f);
    void fillUserInfo(const Profile& p, test::Ans_Pro_GetUserInfo& info);

    const Scenario& m_scenario;
    std::atomic<int>& m_connCount;
    std::atomic<int>& m_handCount;
    std::atomic<bool> m_stop{false};
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_nextConnId = 1;
    std::map<int, Conn> m_conns;
    std::map<int, Profile> m_profiles;
    std::vector<std::unique_ptr<BullTable>> m_tables;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    uint64_t m_timerSeq = 0;
    int m_dealCount = 0;
    int m_successfulLogins = 0;
};

void GameServer::Impl::run() {
    while (!m_stop) {
        // Due timers first; a timer may schedule further ones.
        int64_t now = steadyMs();
        while (!m_timers.empty() && m_timers.top().due <= now) {
            Timer t = m_timers.top();
            m_timers.pop();
            t.fn();
        }
        for (auto it = m_conns.begin(); it != m_conns.end();) {
            if (it->second.closing) {
                ::close(it->second.fd);
                it = m_conns.erase(it);
                m_connCount = static_cast<int>(m_conns.size());
            } else {
                ++it;
            }
        }

        std::vector<pollfd> fds;
        std::vector<int> ids;
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listen, POLLIN, 0});
        for (auto& [id, c] : m_conns) {
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(id);
        }
        int timeout = 100;
        if (!m_timers.empty()) timeout = static_cast<int>(std::clamp<int64_t>(m_timers.top().due - steadyMs(), 0, 100));
        if (::poll(fds.data(), fds.size(), timeout) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char buf[16];
            while (::read(m_wake[0], buf, sizeof buf) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) accept();
        for (size_t i = 0; i < ids.size(); ++i) {
            Conn* c = conn(ids[i]);
            if (!c) continue;
            short ev = fds[i + 2].revents;
            if (ev & (POLLIN | POLLHUP | POLLERR)) readFrom(*c);
            if ((c = conn(ids[i])) && !c->out.empty()) writeTo(*c);
        }
    }
}

void GameServer::Impl::accept() {
    for (;;) {
        int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) return;
        if (m_conns.size() >= kMaxConnections) {
            engine::printOut("game: too many connections, one refused");
            ::close(fd);
            continue;
        }
        fcntl(fd, F_SETFL, O_NONBLOCK);
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Conn c;
        c.id = m_nextConnId++;
        c.fd = fd;
        m_conns.emplace(c.id, std::move(c));
        m_connCount = static_cast<int>(m_conns.size());
        engine::printOut("game: connection %d accepted", m_nextConnId - 1);
    }
}

void GameServer::Impl::readFrom(Conn& c) {
    char buf[16384];
    for (;;) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.reader.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) {
            closeLater(c.id, "closed by the client");
            return;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == EINTR) continue;
        closeLater(c.id, "receive failed");
        return;
    }
    int id = c.id;
    Frame f;
    while (true) {
        Conn* live = conn(id);
        if (!live || !live->reader.next(f)) break;
        handle(*live, f);
    }
    Conn* live = conn(id);
    if (live && live->reader.broken()) closeLater(id, "a frame of impossible length");
}

void GameServer::Impl::writeTo(Conn& c) {
    while (!c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0 && errno == EINTR) continue;
        closeLater(c.id, "send failed");
        return;
    }
}

void GameServer::Impl::handle(Conn& c, const Frame& f) {
    const char* name = requestName(f.cmdId);
    if (f.cmdId != 105 || m_scenario.answerHeartbeats)
        engine::printOut("game <- user %d: %u %s", c.userId, f.cmdId, name ? name : "(not answered here)");
    if (f.cmdId == 100) {
        login(c, f);
        return;
    }
    if (f.cmdId == 105) {
        if (!m_scenario.answerHeartbeats) return;
        tutorial::EmptyBody alive;
        alive.set_option(0);
        sendMessage(c.id, 105, f.param, alive);
        return;
    }
    if (!c.loggedIn) {
        engine::printOut("game: command %u before the log-in is ignored", f.cmdId);
        return;
    }
    hallReply(c, f);
}

void GameServer::Impl::fillUserInfo(const Profile& p, test::Ans_Pro_GetUserInfo& info) {
    int now = nowSeconds();
    auto* base = info.mutable_baseinfo();
    base->set_gold(0);
    base->set_nikename(p.nickName);
    base->set_picurl(p.headUrl);
    base->set_loginnum(p.loginCount);
    base->set_loginip(0x7F000001);
    base->set_lastlogintime(now);
    base->set_createtime(now - 86400);
    auto* game = info.mutable_gameinfo();
    game->set_coin(p.coins);
    game->set_points(p.hands * 10);
    game->set_win(0);
    game->set_loss(0);
    game->set_equal(0);
    game->set_esc(0);
    game->set_org(0);
    game->set_title(0);
    game->set_orgstate(0);
    game->set_gametime(0);
    game->set_servertime(now);
    game->set_doneguide(1);
    game->set_maxcoin(p.coins);
    game->set_viplv(0);
    game->set_curactiveval(p.hands * 5);
    game->set_curactivelevel(1);
    game->set_matchpoints(0);
    game->set_gamegold(10);
    info.set_userid(p.userId);
}

void GameServer::Impl::login(Conn& c, const Frame& f) {
    test::Req_Login req;
    test::Ans_Login ans;
    ans.set_time(nowSeconds());
    ans.set_isgameing(0);
    if (!req.ParseFromString(f.body) || req.certstr().empty()) {
        ans.set_ret(1);
        ans.set_retmsg("the log-in needs a user id and a key");
        sendMessage(c.id, 100, f.param, ans);
        return;
    }
    if (m_scenario.loginRet != 0) {
        ans.set_ret(m_scenario.loginRet);
        ans.set_retmsg("refused by the scenario");
        sendMessage(c.id, 100, f.param, ans);
        return;
    }
    int userId = req.userid();
    // The same user logged in on another connection: that one hears it logged in elsewhere.
    int other = connectionOfUser(userId);
    if (other >= 0 && other != c.id) {
        sendError(other, 100, -101011, "logged in elsewhere");
        if (Conn* o = conn(other)) {
            leaveTable(*o);
            o->loggedIn = false;
        }
    }
    Profile& p = m_profiles[userId];
    if (p.userId == 0) {
        p.userId = userId;
        p.coins = m_scenario.userCoins;
    }
    p.nickName = req.nickname().empty() ? "Player " + std::to_string(userId) : req.nickname();
    p.headUrl = req.picurl();
    p.sex = req.sex();
    ++p.loginCount;
    c.loggedIn = true;
    c.userId = userId;
    c.gameId = req.gameid();
    ans.set_ret(0);
    ans.set_retmsg("welcome");
    sendMessage(c.id, 100, f.param, ans);
    test::Ans_Pro_GetUserInfo info;
    fillUserInfo(p, info);
    sendMessage(c.id, 102, 0, info);

    int loginNo = ++m_successfulLogins;
    int id = c.id;
    if (m_scenario.hasErrorAfterLogin && loginNo == 1) {
        InjectedError e = m_scenario.errorAfterLogin;
        schedule(e.afterMs, [this, id, e] { sendError(id, static_cast<uint32_t>(e.cmd), e.code, e.text); });
    }
    if (m_scenario.dropAfterLoginMs >= 0 && loginNo <= m_scenario.dropTimes) {
        schedule(m_scenario.dropAfterLoginMs, [this, id] {
            if (Conn* live = conn(id)) {
                writeTo(*live);
                closeLater(id, "dropped by the scenario");
            }
        });
    }
}

void GameServer::Impl::enterTable(Conn& c, const Frame& f, int sceneId, int tableId, bool autoReady, bool changing) {
    const Room* room = findRoom(sceneId);
    Profile& p = m_profiles[c.userId];
    if (!room) {
        sendError(c.id, f.cmdId, -2001, "no such room");
        return;
    }
    if (p.coins < room->goldLower) {
        sendError(c.id, f.cmdId, -2002, "not enough coins for this room");
        return;
    }
    BullTable* old = c.table;
    leaveTable(c);
    BullTable* chosen = nullptr;
    for (auto& t : m_tables) {
        if (t->room().sceneId != sceneId || t->freeSeatCount() == 0) continue;
        if (tableId >= 0 && t->tableId() != tableId) continue;
        if (changing && t.get() == old) continue;
        // Players meet: the table with the most players that still has a seat is taken.
        if (!chosen || t->humanCount() > chosen->humanCount()) chosen = t.get();
    }
    if (!chosen && changing) chosen = old && old->freeSeatCount() > 0 ? old : nullptr;
    if (!chosen) {
        sendError(c.id, f.cmdId, -2003, "no table has a free seat");
        return;
    }
    TablePlayer tp{p.userId, p.nickName, p.headUrl, p.coins, p.sex};
    if (chosen->join(tp, c.id, changing ? 0 : f.param, c.gameId, autoReady)) c.table = chosen;
}

void GameServer::Impl::hallReply(Conn& c, const Frame& f) {
    Profile& p = m_profiles[c.userId];
    const uint32_t cmd = f.cmdId;
    const uint32_t param = f.param;
    auto normal = [&](uint32_t id, int code, const char* text) {
        tutorial::Ans_NormalReturn r;
        r.set_retcode(code);
        r.set_retmsg(text);
        sendMessage(c.id, id, param, r);
    };
    // A daily ranking of five bots on today's list; `figure` sets the i-th bot's own value.
    auto botRanking = [&](auto list, auto figure) {
        for (int i = 0; i < 5; ++i) {
            auto* m = list.add_msgtoday();
            m->set_nickname(std::string("Bot ") + static_cast<char>('A' + i));
            figure(m, i);
            m->set_up(0);
        }
        sendMessage(c.id, cmd, param, list);
    };
    switch (cmd) {
        case 216: {
            tutorial::Ans_GetPlayerNum r;
            for (const Room& room : rooms()) {
                int n = 0;
                for (auto& t : m_tables)
                    if (t->room().sceneId == room.sceneId) n += t->playerCount();
                r.add_senceids(room.sceneId);
                r.add_nums(n + 120 + room.sceneId % 7);
            }
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 201: {
            tutorial::Req_GetTableList req;
            tutorial::Ans_Pro_GetTableListInfo r;
            bool ok = req.ParseFromString(f.body);
            r.set_gameid(ok ? req.gameid() : c.gameId);
            r.set_senceid(ok ? req.senceid() : 0);
            for (auto& t : m_tables) {
                if (!ok || t->room().sceneId != req.senceid()) continue;
                auto* info = r.add_infos();
                info->set_roomid(t->room().sceneId);
                info->set_tableid(t->tableId());
                info->set_tablename(std::string(t->room().name) + " - table " + std::to_string(t->tableId()));
                info->set_propid(0);
                info->set_playernum(t->playerCount());
                info->set_standnum(0);
            }
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 215: {
            tutorial::Req_SearchTable req;
            if (!req.ParseFromString(f.body)) return;
            for (auto& t : m_tables) {
                if (t->tableId() != req.tableid()) continue;
                tutorial::Ans_Pro_SearchTable r;
                r.set_senceid(t->room().sceneId);
                auto* info = r.mutable_info();
                info->set_roomid(t->room().sceneId);
                info->set_tableid(t->tableId());
                info->set_tablename(t->room().name);
                info->set_propid(0);
                info->set_playernum(t->playerCount());
                info->set_standnum(0);
                sendMessage(c.id, cmd, param, r);
                return;
            }
            sendError(c.id, cmd, -2004, "no such table");
            return;
        }
        case 119: {
            proto::Ans_DailyGiving r;
            r.set_remain(3);
            r.set_total(3);
            r.set_pergivecoin(3000);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 120: {
            tutorial::Rsp_AchieveList r;
            for (int i = 1; i <= 3; ++i) {
                auto* row = r.add_rows();
                row->set_type(1);
                row->set_id(i);
                row->set_count(i * 10);
                row->set_counter(std::min(p.hands, i * 10));
                row->set_lastupdatetime(nowSeconds());
                row->set_status(1);
            }
            r.set_userid(c.userId);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 315: {
            gamecfg::Ans_GetGameCfg r;
            r.set_gameid(c.gameId);
            r.set_serverid(kServerId);
            for (const Room& room : rooms()) {
                auto* t = r.add_ttlist();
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
            auto* pt = r.add_ptglist();
            pt->set_typeid_(1);
            pt->set_seconds(300);
            pt->set_coins(500);
            auto* bg = r.mutable_bgcfg();
            bg->set_triggercoin(1000);
            bg->set_coins(3000);
            bg->set_fixedcount(3);
            bg->set_extracount(0);
            bg->set_extraplay(0);
            for (int d = 1; d <= 7; ++d) {
                auto* da = r.add_dalist();
                da->set_attday(d);
                da->set_coins(d * 1000);
                da->set_points(d * 10);
                da->set_fare(d == 7 ? 1 : 0);
            }
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100010: {
            act::QueryMsg r;
            bool canTake = false;
            for (int d = 1; d <= 7; ++d) {
                auto* row = r.add_row();
                row->set_day(d);
                row->set_giving(d * 1000);
                int state = p.sevenDayTaken[d - 1] ? 2 : (d == 1 || p.sevenDayTaken[d - 2]) && !canTake ? 1 : 0;
                if (state == 1) canTake = true;
                row->set_state(state);
            }
            r.set_disabled(!canTake);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100011: {
            act::Req_GetMsg req;
            if (!req.ParseFromString(f.body) || req.day() < 1 || req.day() > 7) return;
            p.sevenDayTaken[req.day() - 1] = true;
            p.coins += req.day() * 1000;
            act::GetMsg r;
            r.set_day(req.day());
            r.set_giving(req.day() * 1000);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100020: {
            rank::Rsp_MyRankMsg r;
            r.set_pointsrank(12);
            r.set_pointsrankup(1);
            r.set_coinrank(34);
            r.set_coinrankup(-2);
            r.set_viplv(0);
            r.set_titlename("Newcomer");
            r.set_points(p.hands * 10);
            r.set_coins(p.coins);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100021: {
            rank::Rsp_jinrizhixingMsg r;
            r.set_nicknamecz("Bot Ada");
            r.set_picurlcz("1");
            r.set_coincz(880000);
            r.set_useridcz(5100101);
            r.set_nicknameyq("Bot Bo");
            r.set_picurlyq("2");
            r.set_coinyq(660000);
            r.set_useridyq(5100102);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100022:
        case 100023:
        case 100024: {
            auto fill = [&](auto* m, int i) {
                m->set_nickname(std::string("Bot ") + static_cast<char>('A' + i));
                m->set_picurl(std::to_string(i % 6 + 1));
                m->set_points(1000 - i * 50);
                m->set_coin(900000 - i * 40000);
                m->set_up(i % 3 - 1);
                m->set_userid(5000000 + i);
            };
            if (cmd == 100022) {
                rank::Rsp_CoinRankList r;
                for (int i = 0; i < 5; ++i) fill(r.add_msg(), i);
                sendMessage(c.id, cmd, param, r);
            } else if (cmd == 100023) {
                rank::Rsp_PointsRankList r;
                for (int i = 0; i < 5; ++i) {
                    auto* m = r.add_msg();
                    fill(m, i);
                    m->set_titlename("Expert");
                }
                sendMessage(c.id, cmd, param, r);
            } else {
                rank::Rsp_AchieveRankList r;
                for (int i = 0; i < 5; ++i) fill(r.add_msg(), i);
                sendMessage(c.id, cmd, param, r);
            }
            return;
        }
        case 100025: {
            botRanking(rank::Rsp_PlayCardCountList(), [](auto* m, int i) { m->set_playcardcount(300 - i * 20); });
            return;
        }
        case 100026: {
            botRanking(rank::Rsp_GradeActiveList(), [](auto* m, int i) {
                m->set_gradelevel("Lv" + std::to_string(5 - i));
                m->set_activeval(500 - i * 40);
            });
            return;
        }
        case 100027: {
            botRanking(rank::Rsp_PayCoinRankList(), [](auto* m, int i) { m->set_paycoin(60000 - i * 5000); });
            return;
        }
        case 100028: {
            botRanking(rank::Rsp_WinCoinRankList(), [](auto* m, int i) { m->set_wincoin(120000 - i * 9000); });
            return;
        }
        case 100029:
        case 100030: {
            auto fill = [&](auto& r) {
                r.set_gameid(c.gameId);
                for (int i = 0; i < 3; ++i) {
                    auto* m = r.add_list();
                    m->set_userid(5000000 + i);
                    m->set_nickname(std::string("Bot ") + static_cast<char>('A' + i));
                    m->set_matchpoints(300 - i * 50);
                    m->set_gradename(3 - i);
                    m->set_up(0);
                }
            };
            if (cmd == 100029) {
                rank::Ans_TotalMatchPointsRank r;
                fill(r);
                r.set_mytotalmatchpoints(0);
                r.set_mytotalmatchrank(0);
                sendMessage(c.id, cmd, param, r);
            } else {
                rank::Ans_WeekMatchPointsRank r;
                fill(r);
                r.set_myweekmatchpoints(0);
                r.set_myweekmatchrank(0);
                sendMessage(c.id, cmd, param, r);
            }
            return;
        }
        case 312: {
            tutorial::Ans_GetDailyAttStatus r;
            r.set_gameid(c.gameId);
            r.set_att(p.attendedToday ? 1 : 0);
            r.set_curkeep(p.attendanceDays);
            r.set_maxkeep(std::max(p.attendanceDays, 1));
            r.set_time(nowSeconds());
            r.set_canget(p.attendedToday ? 0 : 1);
            r.set_reserve(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 313: {
            tutorial::Ans_DoDailyAtt r;
            r.set_gameid(c.gameId);
            int coins = p.attendedToday ? 0 : 1000 * (p.attendanceDays % 7 + 1);
            if (!p.attendedToday) {
                p.attendedToday = true;
                ++p.attendanceDays;
                p.coins += coins;
            }
            r.set_coins(coins);
            r.set_points(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 200011: {
            match::Ans_MatchCfg r;
            auto* m = r.add_matchcfglist();
            m->set_matchid(1);
            m->set_serverid(kServerId);
            m->set_sceneid(rooms().front().sceneId);
            m->set_minplayer(2);
            m->set_maxplayer(6);
            m->set_apllycoin(1000);
            m->set_entercoinlower(1000);
            m->set_entercoinupper(-1);
            m->set_desc("Evening cup");
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 108: {
            tutorial::Ans_ItemList r;
            auto* item = r.add_list();
            item->set_itemid(1);
            item->set_type(1);
            item->set_amount(2);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 114: {
            tutorial::Ans_HadBoughtItems r;
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 140: {
            tutorial::Ans_QueryTimelimitGoodsList r;
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100060: {
            test::Ans_QueryActiveGradeGiving r;
            r.set_canget(0);
            r.set_curactivegrade(1);
            r.set_curgradeaward(1000);
            r.set_nextactivegrade(2);
            r.set_disactiveval(100);
            r.set_nextactiveawrad(2000);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100061: {
            test::Ans_GetActiveGradeGiving r;
            r.set_coins(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100050: {
            act::Ans_QueryVipDailyGiving r;
            r.set_canget(0);
            r.set_givingcoin(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100051: {
            act::Ans_GetVipDailyGiving r;
            r.set_coins(0);
            r.set_points(0);
            r.set_fare(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100070: {
            rank::Ans_QueryRankAward r;
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 151: {
            proto::Rsp_GetMyFirstPayMsg r;
            r.set_timetype(1);
            r.set_canfirstpay(1);
            r.set_canclickgiving(0);
            r.set_canautogiving(0);
            r.set_coins(20000);
            r.set_points(0);
            r.set_fares(1);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 130: {
            mail::Rsp_MailsCountMsg r;
            auto* count = r.add_countinfo();
            count->set_typeid_(1);
            count->set_count(1);
            r.set_total(1);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 131: {
            mail::Rsp_MailsListMsg r;
            auto* m = r.add_mail();
            m->set_content("Welcome to the hall. Good luck at the tables!");
            m->set_typeid_(1);
            m->set_hadread(false);
            m->set_mailid(1);
            m->set_time(nowSeconds() - 3600);
            r.set_empty(false);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 132:
            normal(cmd, 0, "deleted");
            return;
        case 100001: {
            tutorial::Ans_SearchMyFare r;
            r.set_gameid(c.gameId);
            r.set_fare(2);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 100003: {
            tutorial::Ans_SearchGameRemainFare r;
            r.set_gameid(c.gameId);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 115: {
            proto::Rsp_GetMyTaskMsg r;
            r.set_playcount(5);
            r.set_playcounter(p.hands % 5);
            r.set_givingcoin(500);
            r.set_givingfare(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 118: {
            tutorial::PlayTimeGiftBagQueryMsg r;
            r.set_total(300);
            r.set_passed(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 117: {
            tutorial::PlayTimeGiftBagGivingMsg r;
            r.set_seconds(300);
            r.set_givingcoin(500);
            r.set_nextseconds(900);
            r.set_nextgiving(1500);
            p.coins += 500;
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 146: {
            proto::Rsp_GetMyPublicTaskMsg r;
            r.set_playcount(10);
            r.set_playcounter(p.hands % 10);
            r.set_givingcoin(1000);
            r.set_givingfare(0);
            r.set_giftfetch(0);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 123: {
            if (!c.table) return;
            tutorial::Ans_GamblingPartyTask r;
            r.set_tableid(c.table->tableId());
            r.set_taskid(1);
            r.set_taskname("Bull-bull");
            r.set_desc("Win a hand with bull-bull");
            r.set_coins(1000);
            sendMessage(c.id, cmd, param, r);
            return;
        }
        case 200: {
            tutorial::Req_EnterTable req;
            if (!req.ParseFromString(f.body)) {
                sendError(c.id, cmd, -2000, "bad enter request");
                return;
            }
            int scene = req.secenid();
            int table = req.roomid() >= 0 && req.tableid() >= 0 ? req.tableid() : -1;
            if (req.roomid() >= 0 && findRoom(req.roomid())) scene = req.roomid();
            enterTable(c, f, scene, table, req.autoready() != 0, false);
            return;
        }
        case 221: {
            tutorial::Req_ChangeTable req;
            if (!req.ParseFromString(f.body)) return;
            int scene = req.secenid() >= 0 ? req.secenid() : (c.table ? c.table->room().sceneId : -1);
            enterTable(c, f, scene, -1, false, true);
            return;
        }
        case 207:
            leaveTable(c);
            normal(cmd, 0, "left the table");
            return;
        case 203:
            normal(cmd, c.table ? 0 : 1, c.table ? "seated" : "not at a table");
            return;
        case 204:
            normal(cmd, 1, "standing up is not offered by the dev server");
            return;
        case 208:
            normal(cmd, c.table ? 0 : 1, c.table ? "ready" : "not at a table");
            if (c.table) c.table->ready(c.userId);
            return;
        case 319: {
            if (!c.table) return;
            tutorial::Ans_NotifyReady r;
            r.set_userid(c.userId);
            for (int other : c.table->humanConnections()) sendMessage(other, cmd, 0, r);
            return;
        }
        case 217: {
            tutorial::Req_Trusteeship req;
            if (c.table && req.ParseFromString(f.body)) c.table->trustee(c.userId, req.sign() != 0);
            return;
        }
        case 202: {
            tutorial::Req_Pro_Chat req;
            if (!c.table || !req.ParseFromString(f.body)) return;
            tutorial::Ans_Pro_Chat r;
            r.set_fromuserid(c.userId);
            r.set_msg(req.msg());
            r.set_fromnickname(p.nickName);
            if (req.has_dmsg()) r.set_dmsg(req.dmsg());
            for (int to : req.pubtouserid()) r.add_pubtouserid(to);
            r.set_chatcoin(0);
            for (int other : c.table->humanConnections()) sendMessage(other, cmd, 0, r);
            return;
        }
        case 302: {
            tutorial::Pro_GameMsg env;
            if (!c.table || !env.ParseFromString(f.body)) return;
            engine::printOut("game <- user %d: game %d", c.userId, env.gamecmdid());
            c.table->gameMessage(c.userId, env.gamecmdid(), env.parambytes());
            return;
        }
        default:
            return;
    }
}

GameServer::GameServer(const Scenario& scenario) : m_impl(std::make_unique<Impl>(scenario, m_connections, m_hands)) {}

GameServer::~GameServer() { stop(); }

int GameServer::start(int port) {
    if (m_thread.joinable()) return m_port;
    int bound = m_impl->bind(port);
    if (bound <= 0) {
        engine::printOut("game: cannot listen on 127.0.0.1:%d", port);
        return -1;
    }
    m_port = bound;
    m_thread = std::thread([this] { m_impl->run(); });
    return m_port;
}

void GameServer::stop() {
    if (!m_thread.joinable()) return;
    m_impl->requestStop();
    m_thread.join();
}

}  // namespace devserver
