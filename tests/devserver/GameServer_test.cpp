// The game server over real loopback sockets: frames built and read by hand here (not with the
// server's own frame code), so a fault in the server's framing shows.
#include "tools/devserver/GameServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <thread>

#include "Achieve.pb.h"
#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "EmptyBodyProto.pb.h"
#include "First7DayGiving.pb.h"
#include "Game.pb.h"
#include "GamblingPartyTask.pb.h"
#include "GameItem.pb.h"
#include "Hall.pb.h"
#include "LoadGameCfg.pb.h"
#include "Mail.pb.h"
#include "GameNotify.pb.h"
#include "Match.pb.h"
#include "NewUserNotify.pb.h"
#include "Normal.pb.h"
#include "Rank.pb.h"
#include "Room.pb.h"
#include "Rsp_DiamodExchange.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "WinFare.pb.h"
#include "engine/base/Clock.h"
#include "tools/devserver/CardRules.h"

namespace devserver {
namespace {

using google::protobuf::MessageLite;

// One frame taken apart by offset: the total at byte 0, kind at 4, format at 5, command at 8 and
// parameter at 12, with the body from byte 16. The total includes the header, so it equals 16 plus
// the body's size. In these tests kind 1 is a request, 2 a reply and 3 an error.
struct RawFrame {
    uint32_t total = 0;
    uint8_t kind = 0;
    uint8_t format = 0;
    uint32_t cmd = 0;
    uint32_t param = 0;
    std::string body;
};

// Writes the most significant byte first, whatever the machine's own order. For example, 18
// becomes 0, 0, 0, 18, and 100010 (0x000186AA) becomes 00 01 86 AA.
std::string be32(uint32_t v) {
    std::string s(4, '\0');
    s[0] = static_cast<char>(v >> 24);
    s[1] = static_cast<char>(v >> 16);
    s[2] = static_cast<char>(v >> 8);
    s[3] = static_cast<char>(v);
    return s;
}

// A request frame as the client writes it: 16-byte header, kind 1, reserved 0.
std::string request(uint32_t cmd, uint32_t param, const std::string& body, uint8_t format = 2) {
    // The braces make a string of exactly four characters, zeros included: kind, format and the
    // two reserved bytes. For a 2-byte body the length written in front is 18.
    return be32(static_cast<uint32_t>(16 + body.size())) + std::string{1, static_cast<char>(format), 0, 0} +
           be32(cmd) + be32(param) + body;
}
std::string request(uint32_t cmd, uint32_t param, const MessageLite& msg) {
    return request(cmd, param, msg.SerializeAsString());
}
// Wraps a game message in the envelope of command 302. A null message gives empty parameter bytes,
// which is how the ready request 1201 is sent in these tests. Room and table stay 0, so the server
// has to know the player's table from the connection.
std::string gameRequest(int gameCmd, const MessageLite* msg) {
    tutorial::Pro_GameMsg env;
    env.set_roomid(0);
    env.set_tableid(0);
    env.set_gamecmdid(gameCmd);
    env.set_parambytes(msg ? msg->SerializeAsString() : std::string());
    return request(302, 0, env);
}

// A blocking client with its own frame parser. Received bytes collect in m_buf, next() cuts one
// frame from them, and waitFor() builds on next() to look for a command. Reading goes forward
// only: a frame passed over by one waitFor() is not found by a later one, so tests must wait for
// messages in the order the server sends them.
class Client {
public:
    explicit Client(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // The outcome is kept, not asserted. A connection can succeed at the socket level before
        // the server has decided on it, so a client beyond the cap notices the refusal as a close
        // and not as a failed connect.
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    // Destroying the client is also how the tests drop a connection: the server sees the link
    // close without any leave request.
    ~Client() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    // MSG_NOSIGNAL turns a send on a connection closed by the peer into a failed assertion instead
    // of a SIGPIPE that would end the test program. The assertion returns from this method alone;
    // the calling test goes on.
    void send(const std::string& bytes) { ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size()); }

    // The next frame, or false when none arrives in time or the server closed the connection.
    bool next(RawFrame& out, int timeoutMs = 3000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (m_buf.size() >= 16) {
                const auto* p = reinterpret_cast<const unsigned char*>(m_buf.data());
                uint32_t total = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
                // A total below 16 is not accepted as a frame; the call then ends in a timeout or
                // a close, so a server that writes bad lengths fails the test. Bytes beyond the
                // total stay in the buffer for the next call.
                if (total >= 16 && m_buf.size() >= total) {
                    out.total = total;
                    out.kind = p[4];
                    out.format = p[5];
                    out.cmd = (uint32_t{p[8]} << 24) | (uint32_t{p[9]} << 16) | (uint32_t{p[10]} << 8) | p[11];
                    out.param = (uint32_t{p[12]} << 24) | (uint32_t{p[13]} << 16) | (uint32_t{p[14]} << 8) | p[15];
                    out.body = m_buf.substr(16, total - 16);
                    m_buf.erase(0, total);
                    return true;
                }
            }
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
            // The buffer is examined before this line, so frames that came in ahead of a close are
            // still handed out one by one, and false comes once no complete frame is left.
            if (left <= 0 || m_closed) return false;
            pollfd pfd{m_fd, POLLIN, 0};
            // Zero is a timeout and a negative value can be an interrupted call. Both go back to
            // the top, where the remaining time is worked out afresh, so the deadline holds.
            if (::poll(&pfd, 1, left) <= 0) continue;
            char buf[8192];
            ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            // Zero means that the peer closed the connection and a negative value is an error;
            // both count as closed, and the next pass decides whether a whole frame is still
            // buffered.
            if (n <= 0) {
                m_closed = true;
                continue;
            }
            m_buf.append(buf, static_cast<size_t>(n));
        }
    }
    // Reads until a frame of that command (and game command, for 302) arrives; every frame read on
    // the way is kept in seen().
    bool waitFor(uint32_t cmd, RawFrame& out, int gameCmd = 0, int timeoutMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            RawFrame f;
            // Waiting in slices of 200 ms lets the loop notice a closed connection early and keep
            // to its own deadline, which it can overrun by about one slice.
            if (!next(f, 200)) {
                if (m_closed) return false;
                continue;
            }
            // The copy is stored before the envelope is opened below. For command 302, seen()
            // therefore holds the whole envelope while the caller gets just the inner bytes, and
            // code that goes through seen() has to parse Pro_GameMsg first.
            m_seen.push_back(f);
            if (f.cmd != cmd) continue;
            if (gameCmd) {
                tutorial::Pro_GameMsg env;
                if (!env.ParseFromString(f.body) || env.gamecmdid() != gameCmd) continue;
                f.body = env.parambytes();
            }
            out = f;
            return true;
        }
        return false;
    }
    // True needs both an observed close and an empty supply of complete frames. Frames read here
    // are dropped and do not enter seen(). When the connection stays open the call takes the full
    // timeout, so expecting false costs that time.
    bool closedByServer(int timeoutMs) {
        RawFrame f;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
            if (!next(f, 50) && m_closed) return true;
        return false;
    }
    const std::vector<RawFrame>& seen() const { return m_seen; }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    std::string m_buf;
    std::vector<RawFrame> m_seen;
};

// The key is a parameter so that a test can send an empty one and be refused. The nickname is the
// same for every user, and the tests of user info, chat and rankings compare against it.
std::string loginBody(int userId, const std::string& key) {
    test::Req_Login req;
    req.set_userid(userId);
    req.set_expiretime(1767600000);
    req.set_certstr(key);
    req.set_isnewuser(true);
    req.set_nickname("Tester");
    req.set_picurl("3");
    req.set_pf("pf");
    req.set_sex(1);
    req.set_gameid(106);
    req.set_imei("0");
    req.set_channel("demo");
    req.set_ver("1");
    req.set_lang("en");
    req.set_network("wifi");
    req.set_carrier(0);
    return req.SerializeAsString();
}

// The enter-table request as the game manager sends it for a room.
std::string enterRequest(int scene) {
    tutorial::Req_EnterTable req;
    // With -1 for room, table and seat the choice is left to the server, and the scene id alone
    // selects the room. Automatic readiness is off, so the bullfight tests have to send 1201
    // before a hand can start.
    req.set_roomid(-1);
    req.set_tableid(-1);
    req.set_seatid(-1);
    req.set_secenid(scene);
    req.set_autoready(0);
    return request(200, 0, req);
}

template <typename T>
bool parses(const RawFrame& f) {
    // ParseFromString fails on malformed bytes and also when a required field is missing, so a
    // reply that left one out does not pass.
    T msg;
    return msg.ParseFromString(f.body);
}

// The player's record as the server pushes it after a change (command 102).
test::Ans_GameInfo pushedRecord(Client& c) {
    // Takes the next record that has not been read yet, so a test has to consume each push in turn
    // or it will compare an older one. EXPECT is used because a function returning a value cannot
    // use ASSERT; after a timeout the caller gets a default record, with the failure already
    // noted.
    RawFrame f;
    test::Ans_Pro_GetUserInfo info;
    EXPECT_TRUE(c.waitFor(102, f));
    EXPECT_TRUE(info.ParseFromString(f.body));
    return info.gameinfo();
}

// Holds the scenario and the server under test. Scenario fields are set before startServer(), and
// each client is opened against m_port, which changes with every start.
class GameServerTest : public ::testing::Test {
protected:
    void startServer(int maxConnections = kDefaultMaxConnections) {
        // A second call replaces the server and destroys the old one along with its players, which
        // is how loops over cases begin from fresh records. Clients of the old server are of no
        // further use then.
        m_server = std::make_unique<GameServer>(m_scenario, maxConnections);
        m_port = m_server->start(0);
        ASSERT_GT(m_port, 0);
    }
    // Returns once the log-in answer and the first record have been read. A later wait for 100 or
    // 102 on this client therefore finds something new, such as an error sent under command 100 or
    // a record pushed after a change.
    std::unique_ptr<Client> loggedIn(int userId = 42) {
        auto c = std::make_unique<Client>(m_port);
        EXPECT_TRUE(c->connected());
        c->send(request(100, 0, loginBody(userId, "platform-key")));
        RawFrame f;
        EXPECT_TRUE(c->waitFor(100, f));
        EXPECT_TRUE(c->waitFor(102, f));
        return c;
    }

    // Waits up to five seconds for the server to have settled that many hands.
    bool handsPlayedReach(int hands) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The server works on its own while the test waits, so the counter is polled. The final
        // comparison is made again after the loop, and a count above the one asked for is accepted
        // too.
        while (m_server->handsPlayed() < hands && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_server->handsPlayed() >= hands;
    }

    Scenario m_scenario;
    std::unique_ptr<GameServer> m_server;
    int m_port = 0;
};

// Sends the whole set of start-up requests in one burst and checks that each reply parses as the
// type the hall registers for it, so a message swapped or missing a required field shows here.
TEST_F(GameServerTest, LogInThenEveryStartUpRequestIsAnswered) {
    startServer();
    Client c(m_port);
    ASSERT_TRUE(c.connected());
    c.send(request(100, 7, loginBody(42, "platform-key")));
    RawFrame f;
    ASSERT_TRUE(c.waitFor(100, f));
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(f.format, 2);
    EXPECT_EQ(f.param, 7u) << "the log-in's parameter comes back";
    EXPECT_EQ(f.total, 16 + f.body.size());
    test::Ans_Login ans;
    ASSERT_TRUE(ans.ParseFromString(f.body));
    EXPECT_EQ(ans.ret(), 0);
    ASSERT_TRUE(c.waitFor(102, f));
    test::Ans_Pro_GetUserInfo info;
    ASSERT_TRUE(info.ParseFromString(f.body));
    EXPECT_EQ(info.gameinfo().coin(), 20000);
    EXPECT_EQ(info.baseinfo().nikename(), "Tester");

    // The start-up requests as the hall sends them, each with the reply type it registers.
    struct Ask {
        uint32_t cmd;
        std::string body;
        uint8_t format;
        std::function<bool(const RawFrame&)> check;
    };
    tutorial::Req_GetTableList list;
    list.set_gameid(106);
    list.set_senceid(1);
    tutorial::Req_AchieveList ach;
    ach.set_userid(42);
    // Bodies containing a zero byte are built with an explicit length, because the literal would
    // otherwise end at that byte. Commands 100010 and 130 go out with format 1 and the other empty
    // requests with format 2; both ways have to be answered.
    std::vector<Ask> asks = {
        {216, "", 2, parses<tutorial::Ans_GetPlayerNum>},
        {201, list.SerializeAsString(), 2,
         [](const RawFrame& r) {
             tutorial::Ans_Pro_GetTableListInfo m;
             return m.ParseFromString(r.body) && m.senceid() == 1 && m.infos_size() == 3;
         }},
        {119, std::string("\x08\x00", 2), 2, parses<proto::Ans_DailyGiving>},
        {120, ach.SerializeAsString(), 2, parses<tutorial::Rsp_AchieveList>},
        {315, std::string("\x08\x6a", 2), 2,
         [](const RawFrame& r) {
             gamecfg::Ans_GetGameCfg m;
             return m.ParseFromString(r.body) && m.ttlist_size() > 0;
         }},
        {100010, "", 1,
         [](const RawFrame& r) {
             act::QueryMsg m;
             return m.ParseFromString(r.body) && m.row_size() == 7 && !m.disabled();
         }},
        {100020, "", 2, parses<rank::Rsp_MyRankMsg>},
        {100022, "", 2, parses<rank::Rsp_CoinRankList>},
        {100023, "", 2, parses<rank::Rsp_PointsRankList>},
        {100024, "", 2, parses<rank::Rsp_AchieveRankList>},
        {100025, "", 2, parses<rank::Rsp_PlayCardCountList>},
        {100026, "", 2, parses<rank::Rsp_GradeActiveList>},
        {100027, "", 2, parses<rank::Rsp_PayCoinRankList>},
        {100028, "", 2, parses<rank::Rsp_WinCoinRankList>},
        {100029, "", 2, parses<rank::Ans_TotalMatchPointsRank>},
        {100030, "", 2, parses<rank::Ans_WeekMatchPointsRank>},
        {100021, "", 2, parses<rank::Rsp_jinrizhixingMsg>},
        {312, "", 2, parses<tutorial::Ans_GetDailyAttStatus>},
        {200011, "", 2,
         [](const RawFrame& r) {
             match::Ans_MatchCfg m;
             return m.ParseFromString(r.body) && m.matchcfglist_size() == 1;
         }},
        {108, "", 2, parses<tutorial::Ans_ItemList>},
        {100060, "", 2, parses<test::Ans_QueryActiveGradeGiving>},
        {130, "", 1, parses<mail::Rsp_MailsCountMsg>},
        {114, "", 2, parses<tutorial::Ans_HadBoughtItems>},
    };
    // Everything is sent before anything is read. As waitFor() skips over other commands, the
    // second loop also requires the replies to come in the order of the requests.
    for (const Ask& a : asks) c.send(request(a.cmd, 0, a.body, a.format));
    for (const Ask& a : asks) {
        RawFrame r;
        ASSERT_TRUE(c.waitFor(a.cmd, r)) << a.cmd;
        EXPECT_EQ(r.kind, 2) << a.cmd;
        EXPECT_TRUE(a.check(r)) << "reply of " << a.cmd << " does not parse as its registered type";
    }
}

// Covers what the server does for a connection without a session, then two ways of refusing a
// log-in: an empty key, and a result code forced by the scenario.
TEST_F(GameServerTest, HeartbeatsAndRefusedLogIns) {
    startServer();
    Client c(m_port);
    // Before the log-in only heartbeats are answered.
    c.send(request(216, 0, ""));
    c.send(request(105, 0, std::string("\x08\x00", 2)));
    RawFrame f;
    // next() is used here and not waitFor(), since it takes whatever comes first. Had the server
    // answered 216, that frame would arrive ahead of the heartbeat and the command check would
    // fail.
    ASSERT_TRUE(c.next(f));
    EXPECT_EQ(f.cmd, 105u);
    EXPECT_EQ(f.body, std::string("\x08\x00", 2));
    c.send(request(100, 0, loginBody(42, "")));
    ASSERT_TRUE(c.next(f));
    EXPECT_EQ(f.cmd, 100u);
    test::Ans_Login ans;
    ASSERT_TRUE(ans.ParseFromString(f.body));
    EXPECT_EQ(ans.ret(), 1) << "an empty key is refused";

    // The forced result needs a new server and a new client. The key is valid this time, so the 5
    // can come from the scenario alone.
    m_scenario.loginRet = 5;
    startServer();
    Client d(m_port);
    d.send(request(100, 0, loginBody(42, "k")));
    ASSERT_TRUE(d.next(f));
    ASSERT_TRUE(ans.ParseFromString(f.body));
    EXPECT_EQ(ans.ret(), 5);
}

TEST_F(GameServerTest, ImpossibleFrameLengthClosesTheConnection) {
    startServer();
    Client c(m_port);
    // The header is complete at 16 bytes, but its length field says 8, less than the header
    // itself. Waiting for more data could not repair that, so the server has to close.
    c.send(be32(8) + std::string(12, '\0'));
    EXPECT_TRUE(c.closedByServer(2000));
}

// The cap counts live connections: one beyond it is closed at once, those within keep being
// answered, and a place freed by a client that leaves is taken by the next.
TEST_F(GameServerTest, ConnectionsBeyondTheCapAreClosedAndAFreedPlaceIsTaken) {
    startServer(3);
    std::vector<std::unique_ptr<Client>> held;
    // Three different user ids are needed, because a second log-in under the same id makes the
    // server tell the earlier connection that it was replaced.
    for (int i = 0; i < 3; ++i) held.push_back(loggedIn(100 + i));
    Client refused(m_port);
    EXPECT_TRUE(refused.closedByServer(2000));
    for (auto& c : held) {
        c->send(request(105, 7, std::string("\x08\x00", 2)));
        RawFrame f;
        ASSERT_TRUE(c->waitFor(105, f));
        EXPECT_EQ(f.param, 7u);
    }
    held.pop_back();
    // The server learns of the closed socket in its own time. Without this wait of up to 3 seconds
    // (600 times 5 ms) the next client could arrive while the count is still 3 and be refused.
    for (int i = 0; i < 600 && m_server->connectionCount() > 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(m_server->connectionCount(), 2);
    auto again = loggedIn(200);
    EXPECT_FALSE(again->closedByServer(300));
    EXPECT_EQ(m_server->connectionCount(), 3);
}

// The default cap holds a scripted client on every seat of a hundred-player table and more.
TEST_F(GameServerTest, TheDefaultCapHoldsAHundredAndTwentyClients) {
    startServer();
    std::vector<std::unique_ptr<Client>> clients;
    // All clients connect and send before any reply is read, so the 120 connections are open at
    // the same time instead of one after another.
    for (int i = 0; i < 120; ++i) {
        clients.push_back(std::make_unique<Client>(m_port));
        clients.back()->send(request(100, 0, loginBody(1000 + i, "platform-key")));
    }
    for (auto& c : clients) {
        RawFrame f;
        ASSERT_TRUE(c->waitFor(100, f));
        test::Ans_Login ans;
        ASSERT_TRUE(ans.ParseFromString(f.body));
        EXPECT_EQ(ans.ret(), 0);
    }
    EXPECT_EQ(m_server->connectionCount(), 120);
}

// The error and the drop both belong to the first log-in. A second client then logs in as the same
// user and has to be left alone.
TEST_F(GameServerTest, ScenarioInjectsAnErrorAndDropsTheFirstConnectionOnly) {
    m_scenario.hasErrorAfterLogin = true;
    m_scenario.errorAfterLogin = {-101011, "logged in elsewhere", 100, 20};
    m_scenario.dropAfterLoginMs = 200;
    startServer();
    auto first = loggedIn();
    RawFrame f;
    // loggedIn() has already taken the answer to the log-in, so the next frame under command 100
    // is the injected one; the kind, 3, tells it from a reply.
    ASSERT_TRUE(first->waitFor(100, f));
    EXPECT_EQ(f.kind, 3);
    tutorial::ErrorMes err;
    ASSERT_TRUE(err.ParseFromString(f.body));
    EXPECT_EQ(err.errorcode(), -101011);
    EXPECT_TRUE(first->closedByServer(3000));

    auto second = loggedIn();
    EXPECT_FALSE(second->closedByServer(600)) << "only the first log-in is dropped";
    for (const RawFrame& s : second->seen()) EXPECT_NE(s.kind, 3) << "the error is injected once";
}

TEST_F(GameServerTest, ASecondLogInOfTheSameUserTellsTheFirstItLoggedInElsewhere) {
    startServer();
    // The second client has to be kept in a variable: a temporary would close its connection at
    // once, and the test is about two live connections of one user.
    auto first = loggedIn(77);
    auto second = loggedIn(77);
    RawFrame f;
    ASSERT_TRUE(first->waitFor(100, f));
    EXPECT_EQ(f.kind, 3);
    tutorial::ErrorMes err;
    ASSERT_TRUE(err.ParseFromString(f.body));
    EXPECT_EQ(err.errorcode(), -101011);
}

// What the hall's main screen shows comes from the server: the prizes of every room, the newcomer
// gift, the ticker's notices.
TEST_F(GameServerTest, HallDataAfterTheLogInPrizesGiftAndNotices) {
    startServer();
    auto c = loggedIn(51);
    RawFrame f;
    // loggedIn() reads up to the record of command 102, so the gift is found here only if it is
    // sent after that record.
    ASSERT_TRUE(c->waitFor(106, f)) << "the newcomer gift on the first log-in";
    tutorial::NewUserNotifyMsg gift;
    ASSERT_TRUE(gift.ParseFromString(f.body));
    EXPECT_GT(gift.coin(), 0);

    c->send(request(100003, 0, ""));
    ASSERT_TRUE(c->waitFor(100003, f));
    tutorial::Ans_SearchGameRemainFare fares;
    ASSERT_TRUE(fares.ParseFromString(f.body));
    std::set<int> rooms;
    bool countsDown = false;
    const int now = static_cast<int>(std::time(nullptr));
    // Each prize entry must be consistent in itself: no more left than the total, and a next time
    // that lies ahead by at most an hour. At least one entry has to be used up, or the countdown
    // would have nothing to show.
    for (const auto& fare : fares.list()) {
        rooms.insert(fare.sceneid());
        EXPECT_LE(fare.remain(), fare.total()) << fare.sceneid();
        EXPECT_GT(fare.nexttime(), now) << fare.sceneid();
        EXPECT_LE(fare.nexttime(), now + 3600) << fare.sceneid();
        countsDown = countsDown || fare.remain() == 0;
    }
    EXPECT_EQ(rooms, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "every room has its prize entry";
    EXPECT_TRUE(countsDown) << "a room without prizes left counts down to the next ones";

    std::set<int> noticeTypes;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(c->waitFor(308, f, 0, 5000));
        tutorial::GameNotifyMsg notice;
        ASSERT_TRUE(notice.ParseFromString(f.body));
        EXPECT_FALSE(notice.msg().empty());
        // A set makes the order of the two notices irrelevant, while two notices of one kind would
        // leave it a member short and fail.
        noticeTypes.insert(notice.type());
    }
    EXPECT_EQ(noticeTypes, (std::set<int>{1, 3})) << "both ticker kinds";

    auto again = loggedIn(51);
    EXPECT_FALSE(again->waitFor(106, f, 0, 500)) << "the gift comes with the first log-in only";
}

// Each table kind's rooms seat the player; only the bullfight rooms send the bullfight state.
TEST_F(GameServerTest, EveryTableKindSeatsThePlayer) {
    const struct {
        int room;
        bool bullfightState;
    } cases[] = {{1, true}, {4, true}, {5, false}, {6, false}, {7, false}, {8, false}};
    m_scenario.userCoins = 1000000;
    startServer();
    auto c = loggedIn(52);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.room);
        // No leave request is sent between the rooms, so entering the next room has to work while
        // the player still sits in the previous one.
        c->send(enterRequest(k.room));
        RawFrame f;
        ASSERT_TRUE(c->waitFor(200, f));
        tutorial::Ans_Pro_OnEnterTable table;
        ASSERT_TRUE(table.ParseFromString(f.body));
        EXPECT_EQ(table.senceid(), k.room);
        // The answer is compared with the expectation in both directions. For the rooms expected
        // to send no bullfight state the full 400 ms pass before the case succeeds.
        EXPECT_EQ(c->waitFor(302, f, 1210, 400), k.bullfightState);
    }
}

// The scenario's kick, for every kick reason: the reason, then the player's removal, once.
TEST_F(GameServerTest, ScenarioKicksThePlayerFromTheTableOnceWithItsReason) {
    for (int type : {1, 2, 3, 4, -103015}) {
        SCOPED_TRACE(type);
        m_scenario.hasKick = true;
        m_scenario.kick = {type, 50};
        // A new server for each reason, because the kick is made once and the previous round has
        // used it up. The negative reason checks that the code reaches the client unchanged.
        startServer();
        auto c = loggedIn(53);
        c->send(enterRequest(1));
        RawFrame f;
        ASSERT_TRUE(c->waitFor(200, f));
        ASSERT_TRUE(c->waitFor(303, f));
        tutorial::Ans_NormalReturn reason;
        ASSERT_TRUE(reason.ParseFromString(f.body));
        EXPECT_EQ(reason.retcode(), type);
        ASSERT_TRUE(c->waitFor(212, f));
        tutorial::Ans_Pro_DelTablePlayer gone;
        ASSERT_TRUE(gone.ParseFromString(f.body));
        EXPECT_EQ(gone.userid(), 53);

        // Sitting down again is the only way to tell a kick made once from one made at every
        // entry; the second wait must end without a 303.
        c->send(enterRequest(1));
        ASSERT_TRUE(c->waitFor(200, f));
        EXPECT_FALSE(c->waitFor(303, f, 0, 300)) << "the kick is made once";
    }
}

// One whole hand at a fast pace with fixed cards: the server's messages, in order, and its result.
class BullfightHandTest : public GameServerTest {
protected:
    // Takes at most as many cards as a hand holds, since the copy has no bound of its own; places
    // not given stay 0.
    static rules::Hand hand(std::initializer_list<int> cards) {
        rules::Hand h{};
        std::copy(cards.begin(), cards.end(), h.begin());
        return h;
    }
    void SetUp() override {
        m_scenario.pace = 0.01;
        m_scenario.seat = 2;
        m_scenario.bots = 2;
        // The player sits at seat 2 between the bots at 0 and 4. The settlement lists in the tests
        // follow that order, so index 0 is the first bot, 1 the player and 2 the second bot.
        m_scenario.botSeats = {0, 4};
        // Neither bot asks for the bank, so a player who does is certain to get it and the banker
        // is known beforehand.
        m_scenario.botSnatch = {0, 0};
        m_scenario.botBets = {5, 10};
        // The high digit is the suit and the low one the rank, so 0x4B is rank 11 of suit 4. Tens
        // and face cards count ten: here three make 30 and the other two 20. The first bot's 1, 2,
        // 3, 4 and 10 hold no three cards adding up to a multiple of ten. The second bot's 1 + 9 +
        // 10 = 20 leaves 4 + 5 = 9.
        m_own = hand({0x8A, 0x4B, 0x2C, 0x1D, 0x4A});   // bull-bull
        m_bot0 = hand({0x41, 0x12, 0x23, 0x44, 0x8D});  // no bull
        m_bot1 = hand({0x81, 0x49, 0x2A, 0x14, 0x85});  // bull 9
        FixedDeal d;
        d.ownHand.assign(m_own.begin(), m_own.end());
        // The bots' hands are given in the order of botSeats, so the first goes to seat 0 and the
        // second to seat 4.
        d.botHands = {{m_bot0.begin(), m_bot0.end()}, {m_bot1.begin(), m_bot1.end()}};
        m_scenario.deals = {d};
    }
    void enter(Client& c, int scene) { c.send(enterRequest(scene)); }
    // Players 42 and 43 at one table of room 3, the first having heard the second arrive.
    void seatTwo(std::unique_ptr<Client>& a, std::unique_ptr<Client>& b) {
        a = loggedIn(42);
        b = loggedIn(43);
        enter(*a, 3);
        enter(*b, 3);
        RawFrame f;
        ASSERT_TRUE(a->waitFor(200, f));
        ASSERT_TRUE(b->waitFor(200, f));
        ASSERT_TRUE(a->waitFor(210, f)) << "the first player hears the second arrive";
    }
    // A new server (answers due in 200 ms) and the player at a snatch-the-banker table, its state read.
    std::unique_ptr<Client> seatedAtFreshServer(int userId) {
        // The short answer time matters when a test leaves a question of the hand open: the server
        // then moves on by itself, and the kick and leave tests do not wait for a full stage.
        m_scenario.answerMs = 200;
        startServer();
        auto c = loggedIn(userId);
        enter(*c, 1);
        RawFrame f;
        EXPECT_TRUE(c->waitFor(302, f, 1210));
        return c;
    }
    // The player's own removal from the table arrives next of its kind.
    static void expectOwnRemoval(Client& c, int userId) {
        // A failed ASSERT here ends just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The first 212 to arrive must be the player's
        // own; another player's removal in front of it would fail the check.
        RawFrame f;
        ASSERT_TRUE(c.waitFor(212, f));
        tutorial::Ans_Pro_DelTablePlayer gone;
        ASSERT_TRUE(gone.ParseFromString(f.body));
        EXPECT_EQ(gone.userid(), userId);
    }
    rules::Hand m_own, m_bot0, m_bot1;
};

// Plays one hand with every answer given by the player: ready, snatch, show. Each waitFor() asks
// for the next stage, so the test also fixes the order of the stages, and what was passed over is
// examined at the end through seen().
TEST_F(BullfightHandTest, SnatchTheBankerHandRunsToItsResult) {
    startServer();
    auto c = loggedIn();
    enter(*c, 1);
    RawFrame f;
    ASSERT_TRUE(c->waitFor(200, f));
    tutorial::Ans_Pro_OnEnterTable table;
    ASSERT_TRUE(table.ParseFromString(f.body));
    EXPECT_EQ(table.senceid(), 1);
    ASSERT_EQ(table.players_size(), 3);
    std::map<int, int> seatOf;
    // The bots' user ids are not known to the test, so results are brought back to seats through
    // this map and compared by seat number.
    for (const auto& p : table.players()) seatOf[p.userid()] = p.seatid();
    EXPECT_EQ(seatOf[42], 2);
    ASSERT_TRUE(c->waitFor(302, f, 1210));
    tutorial::DN_Ans_OnEnterGame state;
    ASSERT_TRUE(state.ParseFromString(f.body));
    EXPECT_EQ(state.tablestatus(), 1);
    EXPECT_EQ(state.infolist_size(), 3);

    c->send(gameRequest(1201, nullptr));
    ASSERT_TRUE(c->waitFor(300, f, 0, 5000)) << "the hand starts once everyone is ready";
    ASSERT_TRUE(c->waitFor(302, f, 1212));
    tutorial::DN_Req_SnatchBanker snatch;
    snatch.set_sign(1);
    c->send(gameRequest(1202, &snatch));
    ASSERT_TRUE(c->waitFor(302, f, 1214));
    tutorial::DN_Ans_StartBet bet;
    ASSERT_TRUE(bet.ParseFromString(f.body));
    EXPECT_EQ(bet.bankeruserid(), 42) << "the only snatcher is the banker";
    ASSERT_TRUE(c->waitFor(302, f, 1216));
    tutorial::DN_Ans_DealPocker dealt;
    ASSERT_TRUE(dealt.ParseFromString(f.body));
    ASSERT_EQ(dealt.pockerarr_size(), 3);
    for (const auto& e : dealt.pockerarr()) {
        ASSERT_EQ(e.pockers_size(), 5);
        // The player must get the fixed cards in the order they were dealt, and every card of
        // another hand has to be 0, so that no client can learn the other hands before they are
        // shown.
        for (int i = 0; i < 5; ++i) {
            if (e.userid() == 42)
                EXPECT_EQ(e.pockers(i), m_own[i]);
            else
                EXPECT_EQ(e.pockers(i), 0) << "other hands are dealt face down";
        }
    }
    tutorial::DN_Req_PlayerCutCard show;
    for (int card : rules::bullOrder(m_own)) show.add_pockers(card);
    c->send(gameRequest(1205, &show));
    ASSERT_TRUE(c->waitFor(302, f, 1219));
    tutorial::DN_Ans_GameResult result;
    ASSERT_TRUE(result.ParseFromString(f.body));
    ASSERT_EQ(result.retlists_size(), 3);

    // The same hands settled by the rules: the banker (seat 2, bull-bull) against multiples 5 and 10.
    std::vector<rules::SettleSeat> seats = {{m_bot0, 5, 500000}, {m_own, 1, 20000}, {m_bot1, 10, 500000}};
    // The second argument is the banker's index in the list above, not the table seat: the player
    // sits at seat 2 but stands at index 1. The player's holding of 20000 is handed over with the
    // hand, as it is when the server settles.
    std::vector<int> want = rules::settleSnatch(seats, 1, 100);
    std::map<int, int> win;
    int sum = 0;
    for (const auto& r : result.retlists()) {
        win[seatOf[r.userid()]] = r.win();
        sum += r.win();
    }
    // What one player wins the others lose. The room's fee is not part of these figures; it
    // appears in the coin change that follows.
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(win[0], want[0]);
    EXPECT_EQ(win[2], want[1]);
    EXPECT_EQ(win[4], want[2]);
    ASSERT_TRUE(c->waitFor(305, f));
    // Bull-bull won: the table's card-pattern task is finished, its coins come with the result.
    ASSERT_TRUE(c->waitFor(124, f));
    tutorial::Ans_GamblingPartyTaskResult task;
    ASSERT_TRUE(task.ParseFromString(f.body));
    ASSERT_EQ(task.list_size(), 1);
    EXPECT_EQ(task.list(0).userid(), 42);
    EXPECT_GE(task.list(0).fares(), 1);
    ASSERT_TRUE(c->waitFor(126, f));
    test::Ans_UserInfoChg chg;
    ASSERT_TRUE(chg.ParseFromString(f.body));
    const int ticket = 10, taskCoins = task.list(0).coins();
    // The change is one net amount, made of the hand's win plus the task's coins less the ticket
    // of 10. With a win of 500 and a task of 50, for instance, it would be 540 and the new balance
    // 20540.
    EXPECT_EQ(chg.chgcoin(), want[1] + taskCoins - ticket) << "the room's fee of the hand is taken";
    EXPECT_EQ(chg.coin(), 20000 + want[1] + taskCoins - ticket);

    // Every game message seen on the way parses as its command's type.
    int shown = 0;
    // The shown hands of command 1218 were passed over on the way to the result, so they are
    // counted here afterwards. Three are expected, one for each player at the table, the bots
    // included.
    for (const RawFrame& s : c->seen()) {
        if (s.cmd != 302) continue;
        tutorial::Pro_GameMsg env;
        ASSERT_TRUE(env.ParseFromString(s.body));
        if (env.gamecmdid() == 1218) {
            tutorial::DN_Ans_PlayerCutCard cut;
            ASSERT_TRUE(cut.ParseFromString(env.parambytes()));
            EXPECT_EQ(cut.pockers_size(), 5);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(BullfightHandTest, WorldWarHasNoBankerAndTheBestHandTakesAll) {
    // The player leaves the showing stage unanswered in this test, so this time decides how soon
    // the server acts in the player's place.
    m_scenario.answerMs = 300;
    startServer();
    auto c = loggedIn();
    enter(*c, 3);
    RawFrame f;
    ASSERT_TRUE(c->waitFor(200, f));
    tutorial::Ans_Pro_OnEnterTable table;
    ASSERT_TRUE(table.ParseFromString(f.body));
    std::map<int, int> seatOf;
    for (const auto& p : table.players()) seatOf[p.userid()] = p.seatid();
    c->send(gameRequest(1201, nullptr));
    ASSERT_TRUE(c->waitFor(302, f, 1214, 5000));
    tutorial::DN_Ans_StartBet bet;
    ASSERT_TRUE(bet.ParseFromString(f.body));
    EXPECT_EQ(bet.bankeruserid(), -1);
    // Waiting for 1214 has put everything that came before it into seen(), so a snatch stage that
    // should not exist would be found here.
    for (const RawFrame& s : c->seen()) {
        tutorial::Pro_GameMsg env;
        if (s.cmd == 302 && env.ParseFromString(s.body)) {
            EXPECT_NE(env.gamecmdid(), 1212) << "no snatch stage";
        }
    }
    tutorial::DN_Req_PlayerBet mine;
    mine.set_bet(7);
    c->send(gameRequest(1204, &mine));
    // The player does not show: the server shows the hand when the time is up.
    ASSERT_TRUE(c->waitFor(302, f, 1219, 5000));
    tutorial::DN_Ans_GameResult result;
    ASSERT_TRUE(result.ParseFromString(f.body));
    // The bet of 7 sent above is the player's multiple, next to the bots' 5 and 10. This
    // settlement takes no banker index, since every hand is measured against the others.
    std::vector<rules::SettleSeat> seats = {{m_bot0, 5, 500000}, {m_own, 7, 20000}, {m_bot1, 10, 500000}};
    std::vector<int> want = rules::settleWorldWar(seats, 100);
    std::map<int, int> win;
    for (const auto& r : result.retlists()) win[seatOf[r.userid()]] = r.win();
    EXPECT_EQ(win[0], want[0]);
    EXPECT_EQ(win[2], want[1]);
    EXPECT_EQ(win[4], want[2]);
    EXPECT_GT(win[2], 0) << "bull-bull wins";

    // Leaving answers 207 and a second hand never starts for the player.
    c->send(request(207, 3, std::string()));
    ASSERT_TRUE(c->waitFor(207, f));
    // The parameter of the request comes back in the answer, which lets a client match the two.
    EXPECT_EQ(f.param, 3u);
    tutorial::Ans_NormalReturn left;
    ASSERT_TRUE(left.ParseFromString(f.body));
    EXPECT_EQ(left.retcode(), 0);
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

// Closing the link in the middle of a hand must neither stall the table nor lose the result. The
// test logs in again as the same user to see that the record was settled and that play can go on.
TEST_F(BullfightHandTest, APlayerWhoDropsMidHandIsPlayedForAndCanComeBack) {
    startServer();
    {
        auto c = loggedIn();
        enter(*c, 1);
        RawFrame f;
        ASSERT_TRUE(c->waitFor(302, f, 1210));
        c->send(gameRequest(1201, nullptr));
        ASSERT_TRUE(c->waitFor(302, f, 1212, 5000));
    }  // the connection closes in the snatch stage
    // The hand is finished for the player with default answers; nothing is sent to the closed link.
    EXPECT_TRUE(handsPlayedReach(1));
    // The helper accepts any number from 1 upwards; this asks for exactly one hand after the
    // player has gone.
    EXPECT_EQ(m_server->handsPlayed(), 1);

    auto again = loggedIn();
    enter(*again, 1);
    RawFrame f;
    ASSERT_TRUE(again->waitFor(200, f));
    tutorial::Ans_Pro_OnEnterTable table;
    ASSERT_TRUE(table.ParseFromString(f.body));
    EXPECT_EQ(table.players_size(), 3) << "the freed seat is taken again, the bots stay";
    test::Ans_Pro_GetUserInfo info;
    // Records read during the log-in are in seen(). A later one overwrites an earlier one in info,
    // so the check below looks at the newest.
    for (const RawFrame& s : again->seen()) {
        if (s.cmd == 102) {
            ASSERT_TRUE(info.ParseFromString(s.body));
        }
    }
    EXPECT_NE(info.gameinfo().coin(), 20000) << "the dropped hand was settled on the player's coins";
    again->send(gameRequest(1201, nullptr));
    EXPECT_TRUE(again->waitFor(300, f, 0, 5000)) << "a new hand starts";
}

// A kick at a moment of the player's first hand: after the moment's message the reason and the own
// removal; the hand is still settled on the player's coins.
TEST_F(BullfightHandTest, ScenarioKicksAtAMomentOfTheHand) {
    const struct {
        KickAt at;
        uint32_t cmd;
        int gameCmd;
    } cases[] = {{KickAt::Start, 300, 0}, {KickAt::Deal, 302, 1216}, {KickAt::Result, 302, 1219}};
    for (const auto& k : cases) {
        // The start is announced by a plain command without a game command, so the trace shows 300
        // for it and the game command for the other two moments.
        SCOPED_TRACE(k.gameCmd ? k.gameCmd : static_cast<int>(k.cmd));
        m_scenario.hasKick = true;
        m_scenario.kick = {3, 0, k.at};
        auto c = seatedAtFreshServer(54);
        RawFrame f;
        EXPECT_FALSE(c->waitFor(303, f, 0, 200)) << "no kick on sitting down";
        c->send(gameRequest(1201, nullptr));
        // Waiting for the moment's message first and for 303 after it fixes their order: a kick
        // sent too early would be skipped here and then be missing.
        ASSERT_TRUE(c->waitFor(k.cmd, f, k.gameCmd, 5000));
        ASSERT_TRUE(c->waitFor(303, f));
        tutorial::Ans_NormalReturn reason;
        ASSERT_TRUE(reason.ParseFromString(f.body));
        EXPECT_EQ(reason.retcode(), 3);
        ASSERT_NO_FATAL_FAILURE(expectOwnRemoval(*c, 54));
        // The count belongs to the server started for this case, so reaching 1 means this very
        // hand was settled without its kicked player.
        EXPECT_TRUE(handsPlayedReach(1)) << "the hand is played out for the kicked player";
    }
}

// Leaving, between hands (normal) or during a hand (forced): the player hears its own removal, then
// the answer; a seat left during a hand plays on and is settled.
TEST_F(BullfightHandTest, LeavingTellsThePlayerItsOwnRemoval) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced, during a hand" : "normal, between hands");
        auto c = seatedAtFreshServer(55);
        RawFrame f;
        // In the forced case the leave is sent from the snatch stage, when the hand has begun but
        // is not settled. In the other case the player has not even said ready.
        if (forced) {
            c->send(gameRequest(1201, nullptr));
            ASSERT_TRUE(c->waitFor(302, f, 1212, 5000));
        }
        tutorial::Req_LeaveTable leave;
        // The player is the first to enter on a fresh server, hence table 1 of room 1.
        leave.set_roomid(1);
        leave.set_tableid(1);
        leave.set_isforce(forced ? 1 : 0);
        c->send(request(207, 4, leave));
        ASSERT_NO_FATAL_FAILURE(expectOwnRemoval(*c, 55));
        ASSERT_TRUE(c->waitFor(207, f));
        EXPECT_EQ(f.param, 4u);
        if (!forced) continue;
        EXPECT_TRUE(handsPlayedReach(1));
        // The hand is already settled at this point, so a result meant for the leaver would have
        // been sent; the 300 ms allow for its arrival.
        EXPECT_FALSE(c->waitFor(302, f, 1219, 300)) << "nothing of the hand reaches the leaver";
    }
}

// The line has to reach its own sender as well. The request carries no user id or nickname, so the
// server must fill both in from the session.
TEST_F(BullfightHandTest, ChatIsRelayedToThePlayersAtTheTable) {
    startServer();
    std::unique_ptr<Client> a, b;
    ASSERT_NO_FATAL_FAILURE(seatTwo(a, b));
    RawFrame f;
    tutorial::Req_Pro_Chat chat;
    chat.set_roomid(3);
    chat.set_tableid(1);
    chat.set_msg("hello table");
    b->send(request(202, 0, chat));
    for (Client* c : {a.get(), b.get()}) {
        ASSERT_TRUE(c->waitFor(202, f));
        tutorial::Ans_Pro_Chat line;
        ASSERT_TRUE(line.ParseFromString(f.body));
        EXPECT_EQ(line.fromuserid(), 43);
        EXPECT_EQ(line.msg(), "hello table");
        EXPECT_EQ(line.fromnickname(), "Tester");
    }
}

TEST_F(BullfightHandTest, ThrownExpressionsAreChargedAndRefusedWordsNotRelayed) {
    startServer();
    std::unique_ptr<Client> a, b;
    ASSERT_NO_FATAL_FAILURE(seatTwo(a, b));
    RawFrame f;
    // As the client throws: the text in Dmsg, Msg empty.
    tutorial::Req_Pro_Chat thrown;
    thrown.set_roomid(3);
    thrown.set_tableid(1);
    thrown.set_msg("");
    thrown.set_dmsg("#E#16");
    thrown.add_pubtouserid(42);
    b->send(request(202, 0, thrown));
    for (Client* c : {a.get(), b.get()}) {
        ASSERT_TRUE(c->waitFor(202, f));
        tutorial::Ans_Pro_Chat line;
        ASSERT_TRUE(line.ParseFromString(f.body));
        EXPECT_EQ(line.dmsg(), "#E#16");
        ASSERT_EQ(line.pubtouserid_size(), 1);
        EXPECT_EQ(line.pubtouserid(0), 42);
        // The price is shown to the thrower alone: -20 for player 43, and 0 in the copy player 42
        // gets, although that player is the target.
        EXPECT_EQ(line.chatcoin(), c == b.get() ? -20 : 0)
            << "the thrower hears room 3's price of one throw, the others no change of their own";
    }
    // The order matters to the reads: the pushed record is taken before the coin change. Both must
    // tell the same story, 20000 - 20 = 19980.
    EXPECT_EQ(pushedRecord(*b).coin(), 20000 - 20);
    ASSERT_TRUE(b->waitFor(126, f));
    test::Ans_UserInfoChg coins;
    ASSERT_TRUE(coins.ParseFromString(f.body));
    EXPECT_EQ(coins.chgcoin(), -20);
    EXPECT_EQ(coins.coin(), 20000 - 20);
    EXPECT_FALSE(a->waitFor(102, f, 0, 200)) << "the target's record did not change";

    tutorial::Req_Pro_Chat bad;
    bad.set_roomid(3);
    bad.set_tableid(1);
    bad.set_msg("you badword");
    b->send(request(202, 0, bad));
    ASSERT_TRUE(b->waitFor(202, f));
    tutorial::ErrorMes refusal;
    // The refusal comes back under the chat's own command, but its body is an ErrorMes and not a
    // chat line, so it has to be parsed as that type.
    ASSERT_TRUE(refusal.ParseFromString(f.body));
    EXPECT_EQ(refusal.errorcode(), -2301);
    EXPECT_FALSE(a->waitFor(202, f, 0, 300)) << "a refused line reaches nobody";
}

// The spin's cards are not fixed by the test, so it checks that the answer is well formed and that
// the coins agree with it, not a particular win.
TEST_F(BullfightHandTest, SlotSpinsAreAnsweredFromThePayTableAndMoveCoins) {
    startServer();
    auto c = loggedIn();
    enter(*c, 1);
    RawFrame f;
    ASSERT_TRUE(c->waitFor(200, f));
    tutorial::Req_Slots spin;
    spin.set_bet(100);
    c->send(gameRequest(1206, &spin));
    ASSERT_TRUE(c->waitFor(302, f, 1206));
    tutorial::Ans_Slots ans;
    ASSERT_TRUE(ans.ParseFromString(f.body));
    ASSERT_EQ(ans.pockers_size(), 3);
    for (int card : ans.pockers()) {
        // The low four bits are the rank, 1 to 13, and the rest is the suit, which has to be one
        // of 1, 2, 4 or 8. So 0x4B is accepted and 0x3B is not.
        EXPECT_GE(card & 15, 1);
        EXPECT_LE(card & 15, 13);
        const int suit = card >> 4;
        EXPECT_TRUE(suit == 1 || suit == 2 || suit == 4 || suit == 8) << card;
    }
    EXPECT_GE(ans.win(), 0);
    EXPECT_EQ(ans.win() % 5, 0) << "multipliers are whole halves of a 100 bet";
    ASSERT_TRUE(c->waitFor(126, f));
    test::Ans_UserInfoChg coins;
    ASSERT_TRUE(coins.ParseFromString(f.body));
    // The bet is taken and the win added in the same change: a win of 250 would leave 20000 - 100
    // + 250 = 20150.
    EXPECT_EQ(coins.coin(), 20000 - 100 + ans.win());

    spin.set_bet(10000000);  // more than the player holds: no answer
    c->send(gameRequest(1206, &spin));
    EXPECT_FALSE(c->waitFor(302, f, 1206, 300));
}

TEST_F(GameServerTest, DiamondsExchangeForCoinsOnlyWhileTheBalanceLasts) {
    startServer();
    auto c = loggedIn();
    proto::req_GetMyDiamodMsg req;
    // (diamonds asked) -> answer kind, coins and diamonds after; the player starts with 20000 coins
    // and 10 diamonds, and only configured offers exchange.
    const struct {
        int diamonds;
        int kind;
        int coins, left;
    } cases[] = {
        {10, 2, 120000, 0},
        {10, 3, 120000, 0},  // none left: refused, nothing changes
        {7, 3, 120000, 0},   // no such offer
    };
    // The cases share one connection and follow on from each other. The first turns the 10
    // diamonds into 100000 coins, 20000 + 100000 = 120000 with none left, so the second asks for
    // the same offer without a balance.
    for (const auto& k : cases) {
        req.set_exchangenum(k.diamonds);
        c->send(request(160, 0, req));
        RawFrame f;
        ASSERT_TRUE(c->waitFor(160, f));
        EXPECT_EQ(f.kind, k.kind) << k.diamonds;
        if (k.kind == 2) {
            // The success is checked twice, in the answer and in the record pushed after it. A
            // refusal is recognised by its kind, 3, alone.
            proto::rsp_GetMyDiamodMsg ans;
            ASSERT_TRUE(ans.ParseFromString(f.body));
            EXPECT_EQ(ans.exchangenum(), 10);
            EXPECT_EQ(ans.coins(), 100000);
            test::Ans_GameInfo record = pushedRecord(*c);
            EXPECT_EQ(record.coin(), k.coins);
            EXPECT_EQ(record.gamegold(), k.left);
        }
    }
}

// The bankruptcy relief: a query (Check 0) changes nothing; a claim below the relief line is
// credited and the record pushed, three times a day; above the line, or a fourth time, it is
// refused. Each answer tells the reliefs left.
TEST_F(GameServerTest, TheReliefIsGivenBelowTheLineThreeTimesADay) {
    m_scenario.userCoins = 190;
    // Without bots the player is alone at the athletics table, so the coins change through reliefs
    // and take-ins and through nothing else.
    m_scenario.bots = 0;
    startServer();
    auto c = loggedIn();
    RawFrame f;
    // (check, reliefs left after it, the coins of the record pushed; 0: nothing pushed)
    auto relief = [&](int check, int remain, int coins) {
        proto::Req_DailyGiving req;
        req.set_check(check);
        c->send(request(119, 0, req));
        ASSERT_TRUE(c->waitFor(119, f));
        proto::Ans_DailyGiving ans;
        ASSERT_TRUE(ans.ParseFromString(f.body));
        EXPECT_EQ(ans.remain(), remain);
        EXPECT_EQ(ans.total(), 3);
        EXPECT_EQ(ans.pergivecoin(), 3000);
        if (coins)
            EXPECT_EQ(pushedRecord(*c).coin(), coins);
        else
            EXPECT_FALSE(c->waitFor(102, f, 0, 200)) << "nothing changed, nothing pushed";
    };
    // Back below the line: every coin goes to the athletics table as the take-in.
    auto spendAll = [&] {
        // The request is for 10000, more than the player ever holds in this test, and the server
        // takes what there is: the record drops to 0. Reading that push here also keeps it from
        // being mistaken for the next relief's.
        tutorial::Req_TakeCoins buy;
        buy.set_takecoins(10000);
        c->send(gameRequest(1301, &buy));
        EXPECT_EQ(pushedRecord(*c).coin(), 0);
    };
    // The query leaves all three. The first claim gives 190 + 3000 = 3190, and the refusal after
    // it does not use up a relief, so 2 remain. Each later claim starts from 0 coins and ends at
    // 3000, until none is left.
    relief(0, 3, 0);
    relief(1, 2, 3190);
    relief(1, 2, 0);  // above the line now
    c->send(enterRequest(7));
    ASSERT_TRUE(c->waitFor(302, f, 1310));
    spendAll();
    relief(1, 1, 3000);
    spendAll();
    relief(1, 0, 3000);
    spendAll();
    relief(1, 0, 0);  // none left today
}

// A day of the seven-day gift is a calendar day of the server's clock: the next day's gift is offered
// and paid on the next day, not again at a second log-in of the same day.
TEST_F(GameServerTest, TheSevenDayGiftGivesOneDayAGiftPerCalendarDay) {
    // The server's clock: 10:00 (UTC, as the virtual clock keeps it) of a day.
    const int64_t day = 20816;
    // The virtual clock counts microseconds: days times 86400 plus 10 hours, times a million. It
    // is set before it is switched on and before the server starts, so the first log-in already
    // falls on the chosen day.
    engine::detail::virtualClockNow() = (day * 86400 + 10 * 3600) * 1000000LL;
    engine::detail::virtualClockOn() = true;
    // Switches the virtual clock off in a destructor, so that a failed ASSERT, which returns from
    // the test early, cannot leave it running for the tests that follow.
    struct WallClockAgain {
        ~WallClockAgain() { engine::detail::virtualClockOn() = false; }
    } wallClockAgain;
    startServer();
    RawFrame f;
    // The day offered (state 1), 0 for none.
    auto offered = [&](Client& c) {
        c.send(request(100010, 0, std::string(), 1));
        EXPECT_TRUE(c.waitFor(100010, f));
        act::QueryMsg q;
        EXPECT_TRUE(q.ParseFromString(f.body));
        int next = 0;
        for (const auto& row : q.row())
            if (row.state() == 1) next = row.day();
        EXPECT_EQ(q.disabled(), next == 0);
        return next;
    };
    // The answer's kind: 2 paid, 3 refused.
    auto claim = [&](Client& c, int d) {
        act::Req_GetMsg req;
        req.set_day(d);
        c.send(request(100011, 0, req));
        EXPECT_TRUE(c.waitFor(100011, f));
        return static_cast<int>(f.kind);
    };
    auto c = loggedIn();
    EXPECT_EQ(offered(*c), 1);
    EXPECT_EQ(claim(*c, 1), 2);
    // Day 1 pays 1000, so 20000 becomes 21000; at the end day 2 pays 2000 more, which makes 23000.
    EXPECT_EQ(pushedRecord(*c).coin(), 21000);
    EXPECT_EQ(offered(*c), 0) << "day 2's gift comes tomorrow";
    EXPECT_EQ(claim(*c, 2), 3);
    // Closes the first connection, so the log-in below is a fresh session and the refusal must
    // come from what the server keeps about the user.
    c.reset();
    auto again = loggedIn();
    EXPECT_EQ(offered(*again), 0) << "a second log-in the same day offers nothing more";
    EXPECT_EQ(claim(*again, 2), 3);
    // 23:59 is still the same day; 00:00 is the next.
    engine::detail::virtualClockNow() += (13 * 3600 + 59 * 60) * 1000000LL;
    // 10:00 plus 13 hours 59 minutes is 23:59, and the next step of 60 seconds reaches midnight.
    // Less than a full day has passed since the first claim, so the gift follows the calendar and
    // not a span of 24 hours.
    EXPECT_EQ(offered(*again), 0);
    engine::detail::virtualClockNow() += 60 * 1000000LL;
    EXPECT_EQ(offered(*again), 2);
    EXPECT_EQ(claim(*again, 3), 3) << "the days come in their order";
    EXPECT_EQ(claim(*again, 2), 2);
    EXPECT_EQ(pushedRecord(*again).coin(), 23000);
}

// Credits payments directly on the server object while the client is connected, and follows the
// effect through the records pushed to it. The daily gift is asked for before and after the player
// becomes a VIP.
TEST_F(GameServerTest, APaymentNoticeCreditsTheGoodsAndMakesAVipWhoCollectsOnceADay) {
    startServer();
    auto c = loggedIn();
    RawFrame f;
    c->send(request(100051, 0, act::Req_GetVipDailyGiving()));
    ASSERT_TRUE(c->waitFor(100051, f));
    EXPECT_EQ(f.kind, 3) << "not a VIP yet";

    // (goods, count) -> the record pushed: coins goods add coins, diamond goods diamonds, the VIP
    // goods its coins and VIP; unknown goods change nothing and push nothing.
    m_server->creditPayment(42, 1, 2);
    // Two units of goods 1 bring 60000 coins each, so 20000 becomes 140000.
    test::Ans_GameInfo record = pushedRecord(*c);
    EXPECT_EQ(record.coin(), 20000 + 2 * 60000);
    m_server->creditPayment(42, 11, 1);
    record = pushedRecord(*c);
    EXPECT_EQ(record.gamegold(), 10 + 60);
    // Neither this notice nor the next may push anything. If one did, the record read after goods
    // 10 would be that earlier push, and its coins would still be 140000 instead of 440000.
    m_server->creditPayment(42, 9999, 1);
    m_server->creditPayment(7, 1, 1);  // a player the server never saw
    m_server->creditPayment(42, 10, 1);
    record = pushedRecord(*c);
    EXPECT_EQ(record.coin(), 140000 + 300000) << "the unknown goods and player credited nothing";
    EXPECT_EQ(record.viplv(), 1);
    EXPECT_GT(record.vipexpire(), 29 * 86400) << "VIP for 30 days from now";

    c->send(request(100050, 0, act::Req_QueryVipDailyGiving()));
    ASSERT_TRUE(c->waitFor(100050, f));
    act::Ans_QueryVipDailyGiving query;
    ASSERT_TRUE(query.ParseFromString(f.body));
    // The query tells that the gift can be collected and leaves it in place, as the claim right
    // after it is still paid: 440000 + 5000 = 445000.
    EXPECT_EQ(query.canget(), 1);
    EXPECT_EQ(query.givingcoin(), 5000);
    c->send(request(100051, 0, act::Req_GetVipDailyGiving()));
    ASSERT_TRUE(c->waitFor(100051, f));
    ASSERT_EQ(f.kind, 2);
    act::Ans_GetVipDailyGiving got;
    ASSERT_TRUE(got.ParseFromString(f.body));
    EXPECT_EQ(got.coins(), 5000);
    EXPECT_EQ(pushedRecord(*c).coin(), 445000);
    c->send(request(100051, 0, act::Req_GetVipDailyGiving()));
    ASSERT_TRUE(c->waitFor(100051, f));
    EXPECT_EQ(f.kind, 3) << "collected today";
}

// The athletics table through the game server: a buy-in moves coins from the record, a hand runs
// to its pots and result, and leaving gives the take-in back.
TEST_F(GameServerTest, AthleticsHandSettlesTheTakeInAndLeavingGivesItBack) {
    m_scenario.pace = 0.01;
    // The player at seat 0 faces a single bot at seat 1, which buys in for 1000 and goes all in;
    // the player's take-in below is the same size.
    m_scenario.seat = 0;
    m_scenario.bots = 1;
    m_scenario.botSeats = {1};
    m_scenario.botTakes = {1000};
    m_scenario.botActions = {{"allin"}};
    FixedDeal deal;
    // Four cards of rank 13, one in each suit, and a 2. Only the player's hand is fixed; the later
    // expectation that it takes the pot rests on these four kings.
    deal.ownHand = {rules::makeCard(8, 13), rules::makeCard(4, 13), rules::makeCard(2, 13),
                    rules::makeCard(1, 13), rules::makeCard(8, 2)};
    m_scenario.deals = {deal};
    startServer();
    auto c = loggedIn(54);
    c->send(enterRequest(7));
    RawFrame f;
    ASSERT_TRUE(c->waitFor(200, f));
    ASSERT_TRUE(c->waitFor(302, f, 1310));
    tutorial::Req_TakeCoins buy;
    buy.set_takecoins(1000);
    c->send(gameRequest(1301, &buy));
    // The coin change is sent before the table's answer to the buy-in, so it has to be read first.
    // The take-in leaves the record at once: 20000 - 1000 = 19000.
    ASSERT_TRUE(c->waitFor(126, f));
    test::Ans_UserInfoChg chg;
    ASSERT_TRUE(chg.ParseFromString(f.body));
    EXPECT_EQ(chg.chgcoin(), -1000);
    EXPECT_EQ(chg.coin(), 19000);
    ASSERT_TRUE(c->waitFor(302, f, 1301));

    // The bot opens all in; the player follows with his whole take-in.
    tutorial::Ans_NotifyUserToAct turn;
    // Command 1312 names whoever has to act, so the bot's turns arrive here as well and are
    // skipped. Answering before the player's own turn would be out of order.
    do {
        ASSERT_TRUE(c->waitFor(302, f, 1312));
        ASSERT_TRUE(turn.ParseFromString(f.body));
    } while (turn.userid() != 54);
    EXPECT_EQ(turn.actid(), 900);
    tutorial::Req_UserAct follow;
    follow.set_actid(23);
    follow.set_actvalue(0);
    c->send(gameRequest(1302, &follow));
    ASSERT_TRUE(c->waitFor(302, f, 1316));
    ASSERT_TRUE(c->waitFor(302, f, 1315));
    tutorial::Ans_ABFGameResult result;
    ASSERT_TRUE(result.ParseFromString(f.body));
    // Both put in 1000 and neither has more in play, so there is one pot of 2000 and no side pot.
    ASSERT_EQ(result.pileretarr_size(), 1);
    EXPECT_EQ(result.pileretarr(0).pilecoins(), 2000);
    ASSERT_TRUE(c->waitFor(126, f));
    ASSERT_TRUE(chg.ParseFromString(f.body));
    // The ticket is paid from the record, while the 2000 won stay on the table. They come back in
    // the change that follows the leave request, giving 20000 - 1000 - 20 + 2000 = 20980.
    EXPECT_EQ(chg.coin(), 19000 - 20) << "the room's ticket";

    tutorial::Req_LeaveTable leave;
    leave.set_roomid(7);
    leave.set_tableid(1);
    c->send(request(207, 0, leave));
    ASSERT_TRUE(c->waitFor(126, f));
    ASSERT_TRUE(chg.ParseFromString(f.body));
    EXPECT_EQ(chg.chgcoin(), 2000) << "four kings take the pot";
    EXPECT_EQ(chg.coin(), 19000 - 20 + 2000);
    EXPECT_EQ(m_server->handsPlayed(), 1);
}

// A kick and a change of table both give the take-in back.
TEST_F(GameServerTest, AthleticsKickAndChangeOfTableGiveTheTakeInBack) {
    for (bool kick : {true, false}) {
        SCOPED_TRACE(kick ? "kick" : "change of table");
        m_scenario.bots = 0;
        // The kick is filled in on both passes, but this flag decides whether it takes place. The
        // server is started afresh each time, so the second pass begins again with 20000 coins.
        m_scenario.hasKick = kick;
        m_scenario.kick = {3, 300};
        startServer();
        auto c = loggedIn(55);
        c->send(enterRequest(7));
        RawFrame f;
        ASSERT_TRUE(c->waitFor(200, f));
        tutorial::Ans_Pro_OnEnterTable first;
        ASSERT_TRUE(first.ParseFromString(f.body));
        tutorial::Req_TakeCoins buy;
        buy.set_takecoins(5000);
        c->send(gameRequest(1301, &buy));
        ASSERT_TRUE(c->waitFor(302, f, 1301));
        if (kick) {
            ASSERT_TRUE(c->waitFor(303, f));
        } else {
            tutorial::Req_ChangeTable change;
            change.set_gameid(106);
            change.set_secenid(7);
            change.set_roomid(-1);
            c->send(request(221, 0, change));
        }
        test::Ans_UserInfoChg chg;
        // Other coin changes may come first, so reading goes on until the one of exactly +5000,
        // the take-in returned. It has to bring the record from 15000 back to 20000.
        do {
            ASSERT_TRUE(c->waitFor(126, f));
            ASSERT_TRUE(chg.ParseFromString(f.body));
        } while (chg.chgcoin() != 5000);
        EXPECT_EQ(chg.coin(), 20000);
        if (!kick) {
            // The new table is announced after the coins have been returned; looking for it first
            // would have skipped the coin change.
            ASSERT_TRUE(c->waitFor(200, f));
            tutorial::Ans_Pro_OnEnterTable second;
            ASSERT_TRUE(second.ParseFromString(f.body));
            EXPECT_NE(second.tableid(), first.tableid()) << "another table of the room";
            ASSERT_TRUE(c->waitFor(302, f, 1310));
        }
    }
}

// The mail box: the seeded mails are counted, listed and deleted; a deletion of an id the box does not
// hold changes nothing and says so.
TEST_F(GameServerTest, TheMailBoxListsCountsAndDeletesItsMails) {
    startServer();
    auto c = loggedIn();
    auto count = [&c] {
        c->send(request(130, 0, std::string()));
        RawFrame f;
        mail::Rsp_MailsCountMsg m;
        EXPECT_TRUE(c->waitFor(130, f) && m.ParseFromString(f.body));
        return m.total();
    };
    auto list = [&c] {
        mail::Req_MailsListMsg req;
        // The trailing underscore comes from the protobuf compiler, since typeid is a reserved
        // word in C++.
        req.set_typeid_(0);
        c->send(request(131, 0, req));
        RawFrame f;
        mail::Rsp_MailsListMsg m;
        EXPECT_TRUE(c->waitFor(131, f) && m.ParseFromString(f.body));
        std::vector<int> ids;
        for (const auto& one : m.mail()) ids.push_back(one.mailid());
        // The reply's own empty flag has to match the list it comes with, in each of the calls
        // below and also when the box has been cleared.
        EXPECT_EQ(m.empty(), ids.empty());
        return ids;
    };
    auto remove = [&c](std::vector<int> ids) {
        mail::Req_DelMail req;
        for (int id : ids) req.add_mailids(id);
        c->send(request(132, 0, req));
        RawFrame f;
        tutorial::Ans_NormalReturn m;
        EXPECT_TRUE(c->waitFor(132, f) && m.ParseFromString(f.body));
        return m.retcode();
    };
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(list(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(remove({2}), 0);
    EXPECT_EQ(list(), (std::vector<int>{1, 3}));
    EXPECT_EQ(count(), 2);
    // Mail 2 is already deleted and 99 never existed, so nothing matches: the return code is 1 and
    // the count stays at 2.
    EXPECT_EQ(remove({2, 99}), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(remove({1, 3}), 0);
    EXPECT_EQ(list(), std::vector<int>{});
    EXPECT_EQ(count(), 0);
}

// The coin and point lists hold the player by their coins and points, the own rank is that place, the
// player is the day's win star and claims its reward once a day; any other claim gives nothing.
TEST_F(GameServerTest, RankingsHoldThePlayerWhoClaimsTheWinStarOnce) {
    startServer();
    auto c = loggedIn(42);
    c->send(request(100022, 0, std::string()));
    RawFrame f;
    rank::Rsp_CoinRankList coins;
    ASSERT_TRUE(c->waitFor(100022, f) && coins.ParseFromString(f.body));
    // Places count from 1, so 0 can stand for not found. The same number is then expected as the
    // player's own rank in the answer to 100020, which ties the two replies together.
    int place = 0;
    for (int i = 0; i < coins.msg_size(); ++i) {
        if (i > 0) {
            // Equal coins may follow each other; a later entry with more coins than the one before
            // may not.
            EXPECT_GE(coins.msg(i - 1).coin(), coins.msg(i).coin());
        }
        if (coins.msg(i).userid() == 42) {
            place = i + 1;
            EXPECT_EQ(coins.msg(i).nickname(), "Tester");
            EXPECT_EQ(coins.msg(i).coin(), 20000);
        }
    }
    ASSERT_GT(place, 0) << "the player is in the coin list";
    rank::Req_MyRankMsg mine;
    mine.set_gameid(106);
    mine.set_userid(42);
    c->send(request(100020, 0, mine));
    rank::Rsp_MyRankMsg own;
    ASSERT_TRUE(c->waitFor(100020, f) && own.ParseFromString(f.body));
    EXPECT_EQ(own.coinrank(), place);
    rank::Req_jinrizhixingMsg starsReq;
    starsReq.set_gameid(106);
    starsReq.set_userid(42);
    c->send(request(100021, 0, starsReq));
    rank::Rsp_jinrizhixingMsg stars;
    ASSERT_TRUE(c->waitFor(100021, f) && stars.ParseFromString(f.body));
    // The player is expected in useridyq and not in useridcz. This goes with the claims below,
    // where type 1 pays nothing and type 2 pays 5000.
    EXPECT_EQ(stars.useridyq(), 42);
    EXPECT_NE(stars.useridcz(), 42);

    const struct {
        int type;
        int reward;
        int coins;  // after the claim
    } claims[] = {{1, 0, 20000}, {2, 5000, 25000}, {2, 0, 25000}};
    // The claims run one after another on the same record: 20000 unchanged, then 25000, and the
    // repeat of type 2 gives 0 and leaves 25000. Every answer reports the current coins, even when
    // nothing is paid.
    for (const auto& k : claims) {
        tutorial::Req_GetStarFare req;
        req.set_gameid(106);
        req.set_type(k.type);
        c->send(request(100004, 0, req));
        tutorial::Ans_GetStarFare ans;
        ASSERT_TRUE(c->waitFor(100004, f) && ans.ParseFromString(f.body)) << k.type;
        EXPECT_EQ(ans.getfare(), k.reward) << k.type;
        EXPECT_EQ(ans.nowfare(), k.coins) << k.type;
        if (k.reward > 0) {
            EXPECT_EQ(pushedRecord(*c).coin(), 25000);
        }
    }
}

}  // namespace
}  // namespace devserver
