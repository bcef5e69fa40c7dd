// The game server's reply tables: one table per hall area, each in its own file, joined into one
// look-up by command when the server starts (ReplyTables.cpp). A reply is a command, the name the
// server logs it by, and a function that answers one request of that command.
//
// A reply function runs on the game server's thread, for a connection that has logged in, and sees
// the server only through its Request: the player's connection and profile, the frame, the tables,
// and the calls that answer. It sends nothing, or one or more replies; it never throws for bad
// input (a body that does not parse is answered with an error or not at all, as the area decides).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "tools/devserver/GameTable.h"
#include "tools/devserver/Frame.h"
#include "tools/devserver/Ledger.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/TableRewards.h"
#include "tools/devserver/World.h"

namespace devserver {

// One mail of a player's mail box.
struct StoredMail {
    int id = 0;
    int type = 1;
    int time = 0;  // seconds since 1970
    std::string content;
};

// A player's record on this server, kept across connections for the server's lifetime.
struct Profile {
    int userId = 0;
    std::string nickName;
    std::string headUrl;
    int sex = 1;
    Purse purse{0, kStartDiamonds};  // changed only through the server's ledger (Ledger.h)
    int vipLv = 0;
    int vipExpire = 0;          // seconds; VIP until then
    int vipCollectedDay = -1;   // the day (today()) the VIP's daily coins were last collected
    int loginCount = 0;
    int attendanceDays = 0;
    bool attendedToday = false;
    bool sevenDayTaken[7] = {};
    int sevenDayLastDay = -1;   // the day (today()) the last seven-day gift was claimed: one a day
    int hands = 0;
    bool kicked = false;  // the scenario's kick was made
    bool mailSeeded = false;     // the welcome mails were put in the mail box
    std::vector<StoredMail> mails;
    int starClaimedDay = -1;     // the day (today()) the win star's reward was last claimed
    int reliefDay = -1;          // the day (today()) of reliefsTaken
    int reliefsTaken = 0;        // bankruptcy reliefs given that day
    int bullTablesSat = 0;  // bullfight tables sat at (a seat taken back is not counted)
    RewardState rewards;  // the online-time gift and the play-count task
};

// One client connection as the server keeps it.
struct Connection {
    int id = 0;
    int fd = -1;
    FrameReader reader;
    std::string out;
    bool loggedIn = false;
    int userId = 0;
    int gameId = 0;
    GameTable* table = nullptr;
    bool closing = false;
};

// What the reply tables need of the server (the game server implements it).
class ReplyServer {
public:
    virtual ~ReplyServer() = default;
    // A reply of command `cmd` with `msg` as its body to a live connection; others are skipped.
    virtual void sendMessage(int connId, uint32_t cmd, uint32_t param, const google::protobuf::MessageLite& msg,
                             int gameCmd = 0) = 0;
    // An error reply (code and text) of command `cmd` to a live connection.
    virtual void sendError(int connId, uint32_t cmd, int code, const std::string& text) = 0;
    virtual std::vector<std::unique_ptr<GameTable>>& tables() = 0;
    // The connection's player leaves the table they sit at, if any.
    virtual void leaveTable(Connection& c) = 0;
    virtual const Scenario& scenario() const = 0;
    // The one way a player's coins and diamonds change; each change is logged and followed by the
    // player's record (command 102).
    virtual Ledger& ledger() = 0;
    // Pushes the player's whole record (command 102) to the connection, as after a change of VIP.
    virtual void sendUserInfo(Connection& c) = 0;
    // Runs fn with the connection after delayMs, on the server's thread, if it is still open and
    // logged in by then.
    virtual void later(int delayMs, int connId, std::function<void(Connection&)> fn) = 0;
};

// One request being answered.
class Request {
public:
    Request(ReplyServer& server, Connection& conn, const Frame& frame, Profile& player)
        : server(server), conn(conn), frame(frame), player(player) {}

    uint32_t cmd() const { return frame.cmdId; }
    // Answers on this connection with the request's command and param.
    void reply(const google::protobuf::MessageLite& msg) { server.sendMessage(conn.id, frame.cmdId, frame.param, msg); }
    // Answers with the plain result record (a code and a text).
    void replyNormal(int code, const char* text);
    void replyError(int code, const std::string& text) { server.sendError(conn.id, frame.cmdId, code, text); }
    // Changes the player's coins through the server's ledger; the coins changed.
    int changeCoins(long long coins, const std::string& what) { return server.ledger().changeCoins(player, coins, what); }

    ReplyServer& server;
    Connection& conn;
    const Frame& frame;
    Profile& player;
};

using ReplyFn = void (*)(Request&);

struct Reply {
    uint32_t cmd;
    const char* name;  // for the log
    ReplyFn answer;
};

// The areas' tables (each defined in its area's file).
const std::vector<Reply>& startupReplies();
const std::vector<Reply>& tableReplies();
const std::vector<Reply>& goodsReplies();
const std::vector<Reply>& taskReplies();
const std::vector<Reply>& rankingReplies();
const std::vector<Reply>& mailReplies();
const std::vector<Reply>& matchReplies();

// What the server pushes by itself after a successful log-in (the startup area): the newcomer gift on
// a player's first log-in and the hall's notices.
void pushAfterLogin(ReplyServer& server, Connection& conn, const Profile& player);

// The reply of a command from every area's table, or null when the server does not answer it.
const Reply* findReply(uint32_t cmd);

int nowSeconds();
// The server's calendar day: the days since 1970 of the local date of nowSeconds() (the engine's
// clock: the wall clock in the program, the virtual clock a test sets). The daily rewards (VIP
// coins, relief, the win star, the seven-day gift) count in these days.
int today();
// The steady clock the server's timers run on, in milliseconds (play time of the rewards).
int64_t steadyNowMs();
// The online-time gift's stages as the scenario sets them.
std::vector<TimeGiftStage> timeGiftStages(const Scenario& scenario);

// The scenario's kick: afterMs later, if the player still sits at a table, the kick reason (303) and
// then the player's own removal from the table (212); the player leaves the table.
void kickFromTable(ReplyServer& server, int connId, int type, int afterMs);

}  // namespace devserver
