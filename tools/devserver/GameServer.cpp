/*
 * Runs the whole server as one poll loop on one thread. Bytes read from a connection become
 * frames, handle() passes each to login() or to the reply found for its command, and the answers
 * go through sendMessage, sendFrame and queueBytes into the connection's output buffer, which the
 * next pass of run() writes. Tables, delayed replies and scenario events come back in as timers of
 * the same loop. Other threads reach it through queuePayment, coinsOf and requestStop, which use
 * mutexes, an atomic flag and a wake pipe; the rest of the state has no lock and belongs to the
 * server thread.
 */
#include "tools/devserver/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "EmptyBodyProto.pb.h"
#include "Game.pb.h"
#include "Normal.pb.h"
#include "Rsp_FinishTask.pb.h"
#include "User.pb.h"
#include "engine/base/Clock.h"
#include "tools/devserver/GameTable.h"
#include "tools/devserver/Frame.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

using google::protobuf::MessageLite;

int64_t steadyMs() { return steadyNowMs(); }

}  // namespace

class GameServer::Impl : public TableOutput, public ReplyServer, private Ledger {
public:
    // A cap below 1 becomes 1. The tables are made in the body, when the members they may call
    // back into exist. Each gets its own seed: with scenario seed 5 the first two tables get 36
    // and 67.
    Impl(const Scenario& scenario, int maxConnections, std::atomic<int>& connections, std::atomic<int>& hands)
        : m_scenario(scenario), m_maxConnections(static_cast<size_t>(std::max(maxConnections, 1))),
          m_connCount(connections), m_handCount(hands) {
        int tableId = 0;
        for (const Room& r : rooms())
            for (int t = 1; t <= kTablesPerRoom; ++t)
                m_tables.push_back(makeTable(r, t, scenario, *this, scenario.seed + 31 * ++tableId));
    }

    // The server thread must have ended by now; GameServer's destructor joins it before this
    // object goes.
    ~Impl() override {
        for (auto& [id, c] : m_conns) ::close(c.fd);
        if (m_listen >= 0) ::close(m_listen);
        if (m_wake[0] >= 0) ::close(m_wake[0]);
        if (m_wake[1] >= 0) ::close(m_wake[1]);
    }

    // Opens the wake pipe and the listening socket and returns the port really bound, or -1 on
    // failure. For port 0 the system picks one, so the number is read back with getsockname.
    int bind(int port) {
        if (pipe(m_wake) != 0) return -1;
        // run() drains this end by reading until a read fails; on a blocking descriptor that last
        // read would hang the server.
        fcntl(m_wake[0], F_SETFL, O_NONBLOCK);
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0) return -1;
        int one = 1;
        // Lets a restarted server take the same port while connections of the previous run are
        // still in TIME_WAIT.
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, SOMAXCONN) != 0)
            return -1;
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        // accept() also loops until the call fails, so the listener must not block.
        fcntl(m_listen, F_SETFL, O_NONBLOCK);
        return ntohs(addr.sin_port);
    }

    // The flag is set before the byte is written, so the woken thread finds it. Without the byte
    // the loop would notice only when its poll times out, up to 100 ms later.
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
    // Table messages travel nested: the serialized message becomes the parameter bytes of an
    // envelope sent as command 302. A null msg gives empty parameter bytes. The last argument of
    // sendMessage only adds the game command to the log line.
    void sendGame(int connId, int gameCmd, const MessageLite* msg) override {
        tutorial::Pro_GameMsg env;
        env.set_gamecmdid(gameCmd);
        env.set_parambytes(msg ? msg->SerializePartialAsString() : std::string());
        sendMessage(connId, 302, 0, env, gameCmd);
    }
    // A negative delay counts as 0. The queue has no lock, so once the server runs this must be
    // called on its thread.
    void schedule(int delayMs, std::function<void()> fn) override {
        m_timers.push(Timer{steadyMs() + std::max(delayMs, 0), m_timerSeq++, std::move(fn)});
    }
    // A hand's end for the player: the hand counted, the play-count task and the online-time gift
    // follow it, the player hears the coins; a kick timed from the result is made.
    void handSettled(int userId, int change) override;
    void handStep(int userId, HandStep step) override;
    // One counter for all tables, so deal numbers run on across rooms.
    int nextDeal() override { return m_dealCount++; }
    Ledger& ledger() override { return *this; }
    void tellCoins(int userId, int change) override {
        auto it = m_profiles.find(userId);
        if (it != m_profiles.end()) tellCoins(userId, change, it->second.purse.coins());
    }

    // ReplyServer
    std::vector<std::unique_ptr<GameTable>>& tables() override { return m_tables; }
    const Scenario& scenario() const override { return m_scenario; }
    // The connection must be logged in: indexing m_profiles with an unknown user id would create
    // an empty record.
    void sendUserInfo(Connection& c) override {
        test::Ans_Pro_GetUserInfo info;
        fillUserInfo(m_profiles[c.userId], info);
        sendMessage(c.id, 102, 0, info);
    }

    // From any thread: a payment to credit on the server thread's next pass.
    void queuePayment(int userId, int goodsId, int count) {
        {
            std::lock_guard<std::mutex> lock(m_paymentsMutex);
            m_payments.push_back({userId, goodsId, count});
        }
        // Ends the poll wait, so the payment is credited at once instead of after the timeout.
        char b = 1;
        if (m_wake[1] >= 0) (void)!::write(m_wake[1], &b, 1);
    }
    // The timer keeps the connection's id, not a reference, because the connection may be erased
    // before it fires. If it is closing, gone or logged out by then, fn is dropped.
    void later(int delayMs, int connId, std::function<void(Connection&)> fn) override {
        schedule(delayMs, [this, connId, fn = std::move(fn)] {
            if (Conn* live = conn(connId); live && live->loggedIn) fn(*live);
        });
    }

private:
    using Conn = Connection;
    struct Timer {
        int64_t due;
        uint64_t seq;
        std::function<void()> fn;
        // With std::greater the queue keeps the earliest timer on top. Equal due times go by seq:
        // of two timers due at 500 with seq 7 and 8, 7 runs first. Replies held back by the same
        // delay depend on this to keep their order.
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    // A closing connection counts as gone although it is still in the map, so nothing more is
    // queued for it. Ids start at 1, so the -1 of connectionOfUser also gives null here.
    Conn* conn(int id) {
        auto it = m_conns.find(id);
        return it == m_conns.end() || it->second.closing ? nullptr : &it->second;
    }
    // Ledger: every change of a balance is logged and followed by the player's record, when connected.
    void changed(Profile& p, const BalanceChange& made, const std::string& what) override {
        logLine("game: user %d %s", p.userId, describeChange(p.purse, made, what).c_str());
        noteCoins(p);
        if (Conn* c = conn(connectionOfUser(p.userId))) sendUserInfo(*c);
    }
    // The players' coins as the tests may read them from another thread.
    void noteCoins(const Profile& p) {
        std::lock_guard<std::mutex> lock(m_coinsMutex);
        m_coins[p.userId] = p.purse.coins();
    }

public:
    // Reads the locked copy that noteCoins keeps, because m_profiles belongs to the server thread
    // alone.
    int coinsOf(int userId) const {
        std::lock_guard<std::mutex> lock(m_coinsMutex);
        auto it = m_coins.find(userId);
        return it == m_coins.end() ? -1 : it->second;
    }

private:
    // Tells the player, when connected, that their coins changed (126).
    void tellCoins(int userId, int change, int coinsNow) {
        int conn = connectionOfUser(userId);
        if (conn < 0) return;
        test::Ans_UserInfoChg chg;
        chg.set_reason(1);
        chg.set_subreason(0);
        chg.set_chgcoin(change);
        chg.set_coin(coinsNow);
        sendMessage(conn, 126, 0, chg);
    }
    // At most one connection matches, since login() logs out an earlier connection of the same
    // user.
    int connectionOfUser(int userId) {
        for (auto& [id, c] : m_conns)
            if (!c.closing && c.loggedIn && c.userId == userId) return id;
        return -1;
    }

    // A peer that stops reading must not make the server hold its frames without bound.
    static constexpr size_t kMaxPendingOut = 4u << 20;

    // Only appends; run() does the sending. The limit is 4,194,304 bytes: a buffer of exactly that
    // size stays, one byte more closes the connection.
    void queueBytes(int connId, const std::string& bytes) {
        Conn* c = conn(connId);
        if (!c) return;
        c->out += bytes;
        if (c->out.size() > kMaxPendingOut) closeLater(connId, "the client stopped reading");
    }
    // The log line is written now even when the scenario delays the reply. The delayed timer holds
    // its own copy of the bytes and queueBytes looks the connection up again, as it may have
    // closed meanwhile.
    void sendFrame(int connId, Frame f, const std::string& what) {
        Conn* c = conn(connId);
        if (!c) return;
        logLine("game -> user %d: %u %s", c->userId, f.cmdId, what.c_str());
        std::string bytes = encodeFrame(f);
        if (m_scenario.replyDelayMs > 0)
            schedule(m_scenario.replyDelayMs, [this, connId, bytes] { queueBytes(connId, bytes); });
        else
            queueBytes(connId, bytes);
    }
    void sendMessage(int connId, uint32_t cmd, uint32_t param, const MessageLite& msg, int gameCmd = 0) override {
        // A missing required field is logged but does not stop the send.
        if (!msg.IsInitialized())
            logLine("game: %s of command %u lacks a required field", msg.GetTypeName().c_str(), cmd);
        Frame f = messageFrame(kKindReply, cmd, param, msg);
        std::string what = msg.GetTypeName();
        if (gameCmd) what += " game " + std::to_string(gameCmd);
        sendFrame(connId, std::move(f), what);
    }
    void sendError(int connId, uint32_t cmd, int code, const std::string& text) override {
        tutorial::ErrorMes e;
        e.set_errorcode(code);
        e.set_errormsg(text);
        sendFrame(connId, messageFrame(kKindError, cmd, 0, e), "error " + std::to_string(code));
    }
    // Only marks the connection; run() closes the descriptor and erases the entry later. Callers
    // hold references into m_conns or are iterating over it, so erasing here would leave them
    // dangling. A second call does nothing.
    void closeLater(int connId, const char* why) {
        auto it = m_conns.find(connId);
        if (it == m_conns.end() || it->second.closing) return;
        logLine("game: closing the connection of user %d (%s)", it->second.userId, why);
        leaveTable(it->second);
        it->second.closing = true;
    }
    // Clearing the pointer makes a repeated call harmless, for example a log-in elsewhere followed
    // by the close.
    void leaveTable(Conn& c) override {
        if (!c.table) return;
        c.table->leave(c.userId);
        c.table = nullptr;
    }

    struct Payment {
        int userId;
        int goodsId;
        int count;
    };
    void creditPayments();
    // The scenario's kick when it is timed from this moment and not made yet.
    void kickAt(Profile& p, int connId, KickAt moment);

    void accept();
    void readFrom(Conn& c);
    void writeTo(Conn& c);
    void handle(Conn& c, const Frame& f);
    void login(Conn& c, const Frame& f);
    void fillUserInfo(const Profile& p, test::Ans_Pro_GetUserInfo& info);

    // A copy: the server thread reads it while its creator may go on to change its own.
    const Scenario m_scenario;
    const size_t m_maxConnections;
    std::atomic<int>& m_connCount;
    std::atomic<int>& m_handCount;
    std::atomic<bool> m_stop{false};
    int m_listen = -1;
    // [0] is the read end that run() polls, [1] the end other threads write to; -1 means not
    // opened.
    int m_wake[2] = {-1, -1};
    // Counts up and is not reset, so an old id held by a timer cannot reach a newer connection.
    int m_nextConnId = 1;
    std::map<int, Conn> m_conns;
    // Records stay when a connection closes, so a returning player finds the same balance. Code
    // here keeps a Profile& across calls, which a std::map allows while others are inserted.
    std::map<int, Profile> m_profiles;
    std::vector<std::unique_ptr<GameTable>> m_tables;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    uint64_t m_timerSeq = 0;
    int m_dealCount = 0;
    int m_successfulLogins = 0;
    std::set<int> m_refused;  // the commands refused once ("refuseOnce")
    std::mutex m_paymentsMutex;
    std::vector<Payment> m_payments;  // guarded by m_paymentsMutex
    mutable std::mutex m_coinsMutex;
    std::map<int, int> m_coins;  // guarded by m_coinsMutex
};

void GameServer::Impl::run() {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    while (!m_stop) {
        creditPayments();
        // Due timers first; a timer may schedule further ones.
        int64_t now = steadyMs();
        // The time is read once per pass. A callback that schedules a further timer with a
        // positive delay gets a due time after now, so it waits for a later pass and cannot keep
        // this loop from ending.
        while (!m_timers.empty() && m_timers.top().due <= now) {
            // Copied and popped before it runs, because the callback may push new timers and so
            // change what is on top.
            Timer t = m_timers.top();
            m_timers.pop();
            t.fn();
        }
        // What the pass produced for each connection leaves in one send, and its log lines (with the
        // web server's since the last pass) in one write.
        for (auto& [id, c] : m_conns)
            if (!c.closing && !c.out.empty()) writeTo(c);
        flushLog();
        // Closing connections are erased here, where no reference to them is held. Output they
        // still had is discarded, since the loop above skips them.
        for (auto it = m_conns.begin(); it != m_conns.end();) {
            if (it->second.closing) {
                ::close(it->second.fd);
                it = m_conns.erase(it);
                m_connCount = static_cast<int>(m_conns.size());
            } else {
                ++it;
            }
        }

        fds.clear();
        ids.clear();
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listen, POLLIN, 0});
        for (auto& [id, c] : m_conns) {
            // POLLOUT is asked for only while output is left over; an idle socket is nearly always
            // writable, so poll would return at once on every pass. Slots 0 and 1 are the pipe and
            // the listener, so ids[i] belongs to fds[i + 2].
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(id);
        }
        int timeout = 100;
        // Waits until the next timer but at most 100 ms: a timer due in 30 ms gives 30, one due in
        // 5 seconds gives 100, an overdue one gives 0.
        if (!m_timers.empty()) timeout = static_cast<int>(std::clamp<int64_t>(m_timers.top().due - steadyMs(), 0, 100));
        // After a failed poll, such as one interrupted by a signal, the revents mean nothing, so a
        // new pass begins.
        if (::poll(fds.data(), fds.size(), timeout) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char buf[16];
            while (::read(m_wake[0], buf, sizeof buf) > 0) {
            }
        }
        // Connections accepted now are not in fds or ids and are first read on the next pass.
        if (fds[1].revents & POLLIN) accept();
        for (size_t i = 0; i < ids.size(); ++i) {
            // Looked up by id because handling an earlier connection's frames may have closed this
            // one. Writability needs no branch: waking is enough, as the next pass writes what is
            // pending.
            Conn* c = conn(ids[i]);
            if (c && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) readFrom(*c);
        }
    }
}

void GameServer::Impl::accept() {
    for (;;) {
        int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) return;
        // Taken from the backlog and closed, so the client sees the refusal instead of waiting.
        // Entries still marked as closing count towards the cap.
        if (m_conns.size() >= m_maxConnections) {
            logLine("game: too many connections, one refused");
            ::close(fd);
            continue;
        }
        // readFrom and writeTo loop until the socket would block; a blocking one would stall all
        // connections.
        fcntl(fd, F_SETFL, O_NONBLOCK);
        int one = 1;
        // Turns off Nagle's delay, so small frames leave at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Conn c;
        c.id = m_nextConnId++;
        c.fd = fd;
        m_conns.emplace(c.id, std::move(c));
        m_connCount = static_cast<int>(m_conns.size());
        logLine("game: connection %d accepted", m_nextConnId - 1);
    }
}

// Empties the socket into the reader first and then handles the complete frames; a partial frame
// stays in the reader for the next call.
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
        // Looked up again for each frame, since handling the one before may have marked the
        // connection as closing.
        Conn* live = conn(id);
        if (!live || !live->reader.next(f)) break;
        handle(*live, f);
    }
    Conn* live = conn(id);
    // Checked last, so complete frames in front of the bad length are still handled.
    if (live && live->reader.broken()) closeLater(id, "a frame of impossible length");
}

// Sends until the buffer is empty or the socket is full. If 6,000 of 10,000 bytes are taken, 4,000
// stay in out, and run() then polls for writability.
void GameServer::Impl::writeTo(Conn& c) {
    while (!c.out.empty()) {
        // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE and by
        // default end the process.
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

// Commands 100 and 105 are answered here and work before a log-in; the others come from findReply
// and need one. A command without a reply is logged and dropped.
void GameServer::Impl::handle(Conn& c, const Frame& f) {
    const Reply* reply = f.cmdId == 100 || f.cmdId == 105 ? nullptr : findReply(f.cmdId);
    const char* name = f.cmdId == 100 ? "log-in" : f.cmdId == 105 ? "heartbeat" : reply ? reply->name : nullptr;
    if (f.cmdId != 105 || m_scenario.answerHeartbeats)
        logLine("game <- user %d: %u %s", c.userId, f.cmdId, name ? name : "(not answered here)");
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
        logLine("game: command %u before the log-in is ignored", f.cmdId);
        return;
    }
    if (!reply) return;
    const std::vector<int>& refuse = m_scenario.refuseOnce;
    const int cmd = static_cast<int>(f.cmdId);
    // insert().second is true only the first time, so a listed command is refused once for the
    // whole server, not once per connection. Commands not on the list do not reach the insert.
    if (std::find(refuse.begin(), refuse.end(), cmd) != refuse.end() && m_refused.insert(cmd).second) {
        logLine("game: command %d refused by the scenario", cmd);
        sendError(c.id, f.cmdId, -1, "refused by the scenario");
        return;
    }
    Request request(*this, c, f, m_profiles[c.userId]);
    reply->answer(request);
}

// The order matters: the task's coins are credited before the coin notice, so the notice carries
// the total. A hand of -50 with 300 credited is told as +250 along with the final balance. A user
// without a record is ignored.
void GameServer::Impl::handSettled(int userId, int change) {
    auto it = m_profiles.find(userId);
    if (it == m_profiles.end()) return;
    Profile& p = it->second;
    ++p.hands;  // the record's points follow the hands
    ++m_handCount;
    handEnded(p.rewards, steadyMs());
    const int connId = connectionOfUser(userId);
    Conn* c = conn(connId);
    bool pushed = false;
    if (countTaskHand(p.rewards, m_scenario.taskHands)) {
        // The play-count task's chest: the finish notice, then its coins.
        logLine("game: user %d finished the play-count task: %d coins", userId, kTaskCoins);
        proto::Rsp_FinishTaskMsg done;
        done.set_playcount(m_scenario.taskHands);
        done.set_givingcoin(kTaskCoins);
        done.set_sceneid(c && c->table ? c->table->room().sceneId : 0);
        done.set_fare(0);
        done.set_givinggold(0);
        if (c) sendMessage(connId, 116, 0, done);
        const int credited = changeCoins(p, kTaskCoins, "the play-count task");
        change += credited;
        // A credit that changed the balance has already had the record pushed by the ledger, so
        // the push below is skipped to avoid sending it twice.
        pushed = credited != 0;
    }
    if (c && !pushed) sendUserInfo(*c);  // the points of the hand
    logLine("game: after the hand user %d holds %d coins (%+d)", userId, p.purse.coins(), change);
    tellCoins(userId, change, p.purse.coins());
    kickAt(p, connId, KickAt::Result);
}

void GameServer::Impl::handStep(int userId, HandStep step) {
    auto it = m_profiles.find(userId);
    if (it == m_profiles.end()) return;
    Profile& p = it->second;
    // Opens the hand in the reward state; handEnded in handSettled is its counterpart. For the
    // kick, a step other than Started counts as the deal.
    if (step == HandStep::Started) handStarted(p.rewards, steadyMs());
    kickAt(p, connectionOfUser(userId), step == HandStep::Started ? KickAt::Start : KickAt::Deal);
}

// The mark is set before the kick, so a later moment does not repeat it. A player who is not
// connected is left unmarked and can still be kicked at a later hand.
void GameServer::Impl::kickAt(Profile& p, int connId, KickAt moment) {
    if (!m_scenario.hasKick || m_scenario.kick.at != moment || p.kicked || connId < 0) return;
    p.kicked = true;
    kickFromTable(*this, connId, m_scenario.kick.type, m_scenario.kick.afterMs);
}

void GameServer::Impl::creditPayments() {
    std::vector<Payment> due;
    {
        std::lock_guard<std::mutex> lock(m_paymentsMutex);
        // Takes the whole list under the lock and credits it outside, so a thread in queuePayment
        // does not wait for ledger work.
        due.swap(m_payments);
    }
    for (const Payment& pay : due) {
        auto it = m_profiles.find(pay.userId);
        const Goods* g = findGoods(pay.goodsId);
        // A player is unknown until a first log-in has created the record. A count of zero or less
        // is refused too.
        if (it == m_profiles.end() || !g || pay.count < 1) {
            logLine("game: payment of goods %d x%d for user %d refused (unknown player or goods)", pay.goodsId,
                    pay.count, pay.userId);
            continue;
        }
        Profile& p = it->second;
        // The VIP state first, so the record the ledger pushes holds it.
        if (g->type == kVipGoodsType) {
            const int now = nowSeconds();
            p.vipLv = std::max(p.vipLv, 1);
            // Time still running is extended from its end, lapsed time from now. With now 1,000
            // and an expiry of 5,000 the new days start at 5,000; with an expiry of 400 they start
            // at 1,000.
            p.vipExpire = std::max(p.vipExpire, now) + kVipDays * 86400 * pay.count;
        }
        // Widened before multiplying: an amount of 100,000 times 50,000 is 5,000,000,000, which a
        // 32-bit int cannot hold.
        const long long amount = static_cast<long long>(g->amount) * pay.count;
        BalanceChange credit;
        (g->type == kDiamondGoodsType ? credit.diamonds : credit.coins) = amount;
        const std::string what = "the payment of goods " + std::to_string(pay.goodsId) + " x" + std::to_string(pay.count);
        if (!change(p, credit, what).any())
            if (Conn* c = conn(connectionOfUser(pay.userId))) sendUserInfo(*c);  // the VIP state alone changed
        logLine("game: payment of goods %d x%d credited to user %d: coins %d, diamonds %d, vip %d", pay.goodsId,
                pay.count, pay.userId, p.purse.coins(), p.purse.diamonds(), p.vipLv);
    }
}

// Points and activity are derived from the hands played: 7 hands give 70 points and an activity
// value of 35. That is why handSettled pushes the record even when no coins were credited.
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
    game->set_coin(p.purse.coins());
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
    game->set_maxcoin(p.purse.coins());
    game->set_viplv(p.vipLv);
    game->set_vipexpire(p.vipExpire);
    game->set_curactiveval(p.hands * 5);
    game->set_curactivelevel(1);
    game->set_matchpoints(0);
    game->set_gamegold(p.purse.diamonds());
    info.set_userid(p.userId);
}

// Both refusals return before any record or connection state changes, and the connection stays
// open, so the client may try again on it.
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
    // The earlier connection is only logged out, not closed. It must lose loggedIn before the new
    // one gains it, or connectionOfUser could return the wrong one.
    if (other >= 0 && other != c.id) {
        sendError(other, 100, -101011, "logged in elsewhere");
        if (Conn* o = conn(other)) {
            leaveTable(*o);
            o->loggedIn = false;
        }
    }
    Profile& p = m_profiles[userId];
    // A zero id marks a record that the lookup above has just created. The starting balance is set
    // only then, so a later log-in keeps what the player has.
    if (p.userId == 0) {
        p.userId = userId;
        // The newcomer gift (told below) is part of a new record's coins.
        p.purse = Purse(m_scenario.userCoins, kStartDiamonds);
        logLine("game: user %d is new: %d coins, %d diamonds", userId, p.purse.coins(), p.purse.diamonds());
        noteCoins(p);
    }
    p.nickName = req.nickname().empty() ? "Player " + std::to_string(userId) : req.nickname();
    p.headUrl = req.picurl();
    p.sex = req.sex();
    ++p.loginCount;
    // Set before the pushes below, because later() and connectionOfUser() skip a connection that
    // is not logged in.
    c.loggedIn = true;
    c.userId = userId;
    c.gameId = req.gameid();
    ans.set_ret(0);
    ans.set_retmsg("welcome");
    sendMessage(c.id, 100, f.param, ans);
    test::Ans_Pro_GetUserInfo info;
    fillUserInfo(p, info);
    sendMessage(c.id, 102, 0, info);

    pushAfterLogin(*this, c, p);

    // Counts the log-ins of all users together, so the injected error follows only the server's
    // first.
    int loginNo = ++m_successfulLogins;
    int id = c.id;
    if (m_scenario.hasErrorAfterLogin && loginNo == 1) {
        InjectedError e = m_scenario.errorAfterLogin;
        schedule(e.afterMs, [this, id, e] { sendError(id, static_cast<uint32_t>(e.cmd), e.code, e.text); });
    }
    // A negative delay turns the drop off. With dropTimes 2, the first two successful log-ins are
    // dropped and the third stays connected.
    if (m_scenario.dropAfterLoginMs >= 0 && loginNo <= m_scenario.dropTimes) {
        schedule(m_scenario.dropAfterLoginMs, [this, id] {
            if (Conn* live = conn(id)) {
                // Written out first, because run() does not send what a closing connection still
                // has queued.
                writeTo(*live);
                closeLater(id, "dropped by the scenario");
            }
        });
    }
}

// Impl may only bind these two references here: the atomics are declared after m_impl, so they are
// initialised after it and destroyed before it.
GameServer::GameServer(const Scenario& scenario, int maxConnections)
    : m_impl(std::make_unique<Impl>(scenario, maxConnections, m_connections, m_hands)) {}

// Joins the thread before the members go; it uses m_impl, and destroying a joinable std::thread
// ends the process.
GameServer::~GameServer() { stop(); }

// Binding happens on the caller's thread, so clients can connect as soon as this returns. While
// the server is running, a second call returns the current port and ignores its argument.
int GameServer::start(int port) {
    if (m_thread.joinable()) return m_port;
    int bound = m_impl->bind(port);
    if (bound <= 0) {
        logLine("game: cannot listen on 127.0.0.1:%d", port);
        return -1;
    }
    m_port = bound;
    m_thread = std::thread([this] { m_impl->run(); });
    return m_port;
}

int GameServer::coinsOf(int userId) const { return m_impl->coinsOf(userId); }

void GameServer::creditPayment(int userId, int goodsId, int count) {
    m_impl->queuePayment(userId, goodsId, count);
}

// Does nothing when no thread runs, so it may be called before the destructor does. It must not be
// called on the server thread, which cannot join itself.
void GameServer::stop() {
    if (!m_thread.joinable()) return;
    m_impl->requestStop();
    m_thread.join();
}

}  // namespace devserver
