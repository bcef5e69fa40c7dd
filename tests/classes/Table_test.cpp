// The table model: entering, players arriving, sitting, standing and leaving, the announcement held
// back until the first game message, hands and the timed gift, and the game envelope of a request.
#include "Classes/Table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Game.pb.h"
#include "Classes/GameInter.h"
#include "Core/platmsg/MsgWire.h"

namespace {

// Builds a record whose nickname follows from the id, so user 8 is "p8". A seat of -1 stands for a
// watcher.
PlayerInfo player(int userId, int seat) {
    PlayerInfo p;
    p.userID = userId;
    p.seatID = seat;
    p.nickName = "p" + std::to_string(userId);
    return p;
}

// Writes each callback from the table as a short text, so one string comparison checks which
// callbacks came, their arguments and their order.
class RecordingGame : public IGame {
public:
    std::vector<std::string> calls;
    // The separator goes in front of every entry but the first, so leave(9) and leave(8) give
    // "leave(9) leave(8)", and no calls give an empty string.
    std::string joined() const {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
    void add(const std::string& s) { calls.push_back(s); }
    void onPlayerEnter(bool seated, PlayerInfo p) override {
        add(std::string("enter(") + (seated ? "S" : "W") + std::to_string(p.userID) + ")");
    }
    void onPlayerLeave(int userId) override { add("leave(" + std::to_string(userId) + ")"); }
    void onPlayerSitDown(int userId, int seat) override {
        add("sit(" + std::to_string(userId) + "," + std::to_string(seat) + ")");
    }
    void onPlayerStandUp(int userId) override { add("stand(" + std::to_string(userId) + ")"); }
    void onPlayerUpdate(PlayerInfo* p) override { add("update(" + std::to_string(p->userID) + ")"); }
    // Keeps the kind and the return code but drops the text. In the tests below kind 1 is sitting
    // down, 2 standing up, 3 leaving and 4 getting ready.
    void onActionResult(int kind, int ret, std::string) override {
        add("result(" + std::to_string(kind) + "," + std::to_string(ret) + ")");
    }
    void onPlayerChat(int userId, std::string msg) override {
        add("chat(" + std::to_string(userId) + "," + msg + ")");
    }
    // Recorded under another word than the plain text overload, so a test can tell which of the
    // two the table chose.
    void onPlayerChat(GsChatMsg m) override { add("throw(" + std::to_string(m.fromUserId) + ")"); }
    void onGameStart() override { add("start"); }
    void onGameMessage(int param, int cmdId, std::string body) override {
        add("msg(" + std::to_string(param) + "," + std::to_string(cmdId) + "," + body + ")");
    }
    void onTimeGiftOver() override { add("giftOver"); }
    void onStartTimeGift(bool running, int seconds) override {
        add(std::string("gift(") + (running ? "1" : "0") + "," + std::to_string(seconds) + ")");
    }
    void onGameEnd() override { add("end"); }
};

// Stands in for the connection: each request is written down with its ids and answered with 1, and
// nothing is sent. Replies have to be played by calling the table's handlers directly.
class RecordingServer : public IGameServer {
public:
    std::vector<std::string> calls;
    tutorial::Pro_GameMsg lastEnvelope;
    int lastParam = -1;
    void add(const std::string& s) { calls.push_back(s); }
    static std::string ids(int a, int b, int c) {
        return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
    }
    int reqSitDown(int p, int r, int t, int seat, bool ready) override {
        add("sit(" + ids(p, r, t) + "," + std::to_string(seat) + "," + (ready ? "1" : "0") + ")");
        return 1;
    }
    int reqStandUp(int p, int r, int t) override {
        add("stand(" + ids(p, r, t) + ")");
        return 1;
    }
    int reqLeaveTable(int p, int r, int t, bool force) override {
        add("leave(" + ids(p, r, t) + "," + (force ? "1" : "0") + ")");
        return 1;
    }
    int reqPrepare(int p, int r, int t) override {
        add("ready(" + ids(p, r, t) + ")");
        return 1;
    }
    int reqTrustee(int p, int r, int t, bool on) override {
        add("trustee(" + ids(p, r, t) + "," + (on ? "1" : "0") + ")");
        return 1;
    }
    int reqSendChat(int p, int r, int t, std::string text) override {
        add("chat(" + ids(p, r, t) + "," + text + ")");
        return 1;
    }
    // Only the sizes of the two target lists are recorded, so {8} and {} appear as 1,0.
    int reqSendChat(int p, int r, int t, std::string text, std::vector<int> pub,
                    std::vector<int> priv) override {
        add("chat2(" + ids(p, r, t) + "," + text + "," + std::to_string(pub.size()) + "," +
            std::to_string(priv.size()) + ")");
        return 1;
    }
    // The envelope is copied because the caller's object need not outlive the call. The cast is
    // unchecked and relies on the table passing a Pro_GameMsg here.
    int sendGameMessage(int param, google::protobuf::MessageLite* msg) override {
        lastParam = param;
        lastEnvelope.CopyFrom(*static_cast<tutorial::Pro_GameMsg*>(msg));
        add("game");
        return 1;
    }
    int reqGameTask(int p) override {
        add("task(" + std::to_string(p) + ")");
        return 1;
    }
    int getTimeGift(int p) override {
        add("claimGift(" + std::to_string(p) + ")");
        return 1;
    }
    int reqTimeGift(int p) override {
        add("queryGift(" + std::to_string(p) + ")");
        return 1;
    }
    int reqChangeDesk(int s, int r, int t) override {
        add("change(" + ids(s, r, t) + ")");
        return 1;
    }
};

// A table with both recorders attached and 7 as the own user id. Tests play the server by calling
// the on... handlers, then compare what reached the game and what was requested from the server.
struct TableModel : ::testing::Test {
    void SetUp() override {
        table.regGame(&game);
        table.setGameServer(&server);
        table.setUserId(7);
    }
    // Room 11, table 22 and scene 3001 are the numbers that come back in the table info and in the
    // recorded requests. A second call acts as a change of table.
    void enter(std::vector<PlayerInfo> players, std::vector<PlayerInfo> lookers, int room = 11,
               int tableId = 22) {
        EnterTable e;
        e.gameId = 1;
        e.sceneId = 3001;
        e.roomId = room;
        e.tableId = tableId;
        e.tableName = "t";
        e.tableType = 2;
        e.players = players;
        e.lookers = lookers;
        table.onEnterTable(0, &e);
    }
    // The fixed 5 is the handler's first argument and comes back as the first number of the
    // recorded msg(5,...).
    void gameMessage(int cmdId, const std::string& body) {
        tutorial::Pro_GameMsg env;
        env.set_gamecmdid(cmdId);
        env.set_parambytes(body);
        table.onGameMessage(5, &env);
    }
    Table table;
    RecordingGame game;
    RecordingServer server;
};

TEST_F(TableModel, RegisteringTheGameRegistersTheTable) {
    EXPECT_EQ(game.getTable(), &table);
    Table other;
    // Registering no game must leave the earlier game's link to its own table alone.
    other.regGame(nullptr);
    EXPECT_EQ(game.getTable(), &table);
}

TEST_F(TableModel, EnteringAnnouncesOnlyWithTheFirstGameMessage) {
    enter({player(7, 2), player(8, 3)}, {player(9, -1)});
    EXPECT_EQ(game.joined(), "");
    // The announcement is pending because the own user is in the lists just entered. The gift
    // query does not wait for it and goes out at once.
    EXPECT_TRUE(table.announcePending());
    EXPECT_EQ(server.calls, (std::vector<std::string>{"queryGift(0)"}));
    TableInfo info = table.getTableInfo();
    EXPECT_EQ(info.sceneId, 3001);
    EXPECT_EQ(info.roomId, 11);
    EXPECT_EQ(info.tableId, 22);
    EXPECT_EQ(info.tableType, 2);

    gameMessage(1210, "abc");
    EXPECT_EQ(game.joined(), "enter(S7) enter(S8) enter(W9) msg(5,1210,abc)");
    EXPECT_EQ(table.ownSeat(), 2);
    game.calls.clear();
    // The announcement is made once per entry, so a second message arrives with no enter calls
    // before it.
    gameMessage(1211, "");
    EXPECT_EQ(game.joined(), "msg(5,1211,)");

    // Entering another table: the old players except the own one leave, watchers first.
    game.calls.clear();
    // User 8 is reported as leaving although the new table lists the same id, since the old lists
    // are cleared without comparing them with the new ones. The null entry that follows changes
    // nothing.
    enter({player(7, 0), player(8, 1)}, {player(12, -1)});
    table.onEnterTable(0, nullptr);
    EXPECT_EQ(game.joined(), "leave(9) leave(8)");
    EXPECT_EQ(table.players().size(), 2u);
    EXPECT_EQ(table.lookers().size(), 1u);
}

TEST_F(TableModel, OwnArrivalAnnouncesTheOthers) {
    enter({player(8, 3)}, {player(9, -1)});
    // With the own user in neither list there is nothing to hold back for a game message; the own
    // arrival below triggers the announcement instead.
    EXPECT_FALSE(table.announcePending());
    PlayerInfo me = player(7, 4);
    table.onPlayerEnter(0, &me);
    EXPECT_EQ(game.joined(), "enter(S7) enter(S8) enter(W9)");
    EXPECT_EQ(table.ownSeat(), 4);
    game.calls.clear();
    // Once the own user is in, a newcomer is announced alone and the others are not repeated. A
    // null record is ignored.
    PlayerInfo other = player(10, -1);
    table.onPlayerEnter(0, &other);
    table.onPlayerEnter(0, nullptr);
    EXPECT_EQ(game.joined(), "enter(W10)");
}

TEST_F(TableModel, SittingStandingAndLeaving) {
    enter({player(7, 2)}, {player(9, -1)});
    EXPECT_FALSE(table.isPlayer(9));
    PlayerInfo out;
    EXPECT_TRUE(table.getPlayerInfo(9, out));
    EXPECT_EQ(out.seatID, -1);

    table.onPlayerSitDown(0, 9, 4);  // a 213 leaves the lists as they are
    EXPECT_FALSE(table.isPlayer(9));
    PlayerInfo seated = player(9, 4);
    table.onPlayerUpdate(0, &seated);  // the 211 that follows moves the user
    EXPECT_TRUE(table.isPlayer(9));
    EXPECT_TRUE(table.lookers().empty());

    // Standing up works the same way in reverse: the notice is passed to the game, and the update
    // with seat -1 puts the user back among the watchers.
    table.onPlayerStandUp(0, 9);
    PlayerInfo stood = player(9, -1);
    table.onPlayerUpdate(0, &stood);
    EXPECT_FALSE(table.isPlayer(9));
    EXPECT_EQ(table.lookers().size(), 1u);

    table.onPlayerLeave(0, 9);
    EXPECT_FALSE(table.getPlayerInfo(9, out));
    EXPECT_EQ(game.joined(), "sit(9,4) update(9) stand(9) update(9) leave(9)");
}

TEST_F(TableModel, SeatLookUps) {
    enter({player(7, 2), player(8, 3), player(10, 1)}, {player(9, -1)});
    gameMessage(1, "");
    EXPECT_EQ(table.getViewSeatId(4), 4);  // no seat count: unchanged
    // With a count, views run against the seat order from the own seat 2: seat 3 gives (2 - 3 + 6)
    // % 6 = 5 and seat 1 gives 1.
    table.setTableCount(6);
    EXPECT_EQ(table.getViewSeatId(2), 0);
    EXPECT_EQ(table.getViewSeatId(3), 5);
    EXPECT_EQ(table.getViewSeatId(1), 1);
    EXPECT_EQ(table.getViewIdByUserid(8), 5);
    EXPECT_EQ(table.getViewIdByUserid(9), -1);  // watching
    EXPECT_EQ(table.getViewIdByUserid(50), -1);
    PlayerInfo out = player(0, 99);
    EXPECT_TRUE(table.getPlayerInfoBySeatID(1, out));
    EXPECT_EQ(out.userID, 10);
    // The 99 is a marker: a failed look-up returns false and must leave the caller's record as it
    // was.
    PlayerInfo untouched = player(0, 99);
    EXPECT_FALSE(table.getPlayerInfoBySeatID(5, untouched));
    EXPECT_EQ(untouched.seatID, 99);

    // The own user is view 0 even while watching.
    enter({player(8, 3)}, {player(7, -1)});
    EXPECT_EQ(table.getViewIdByUserid(7), 0);
}

TEST_F(TableModel, ReadyRepliesAndActionResults) {
    enter({player(7, 2), player(8, 3)}, {});
    // Any code but 0 is a refusal, so the lists stay. The sit, stand and leave results after it
    // are only passed on to the game, even with code 0.
    table.onReady(0, 5, "no");
    EXPECT_EQ(table.players().size(), 2u);
    table.onSitdown(0, 1, "");
    table.onStandup(0, 0, "");
    table.onLeaveTable(0, 0, "");
    EXPECT_EQ(table.players().size(), 2u);
    // An accepted ready empties the lists and sets the table id to -1 but keeps the room id.
    table.onReady(0, 0, "");
    EXPECT_TRUE(table.players().empty());
    EXPECT_EQ(table.getTableInfo().tableId, -1);
    EXPECT_EQ(table.getTableInfo().roomId, 11);
    EXPECT_EQ(game.joined(), "result(4,5) result(1,1) result(2,0) result(3,0) result(4,0)");
}

TEST_F(TableModel, ChatIsRoutedByItsTargets) {
    GsChatMsg line;
    line.fromUserId = 8;
    line.msg = "hi";
    table.onPlayerChat(0, line);
    // A line with target users is handed over as the whole chat record, while one without targets
    // goes as sender and text only.
    line.toUserIds = {7};
    table.onPlayerChat(0, line);
    EXPECT_EQ(game.joined(), "chat(8,hi) throw(8)");
}

TEST_F(TableModel, HandsAndTheTimedGift) {
    enter({player(7, 2)}, {});
    table.onGameStart(0);  // no gift state yet
    EXPECT_TRUE(table.gameRunning());
    TimeGiftBQuery q;
    q.total = 600;
    // More time has passed than the total, so the remainder is held at 0 instead of -50, and the
    // game gets giftOver followed by gift(1,0).
    q.passed = 650;
    table.onQueryTimeGift(q);
    table.onGameStart(0);
    q.passed = 100;
    table.onQueryTimeGift(q);
    // A total of 0 gives giftOver alone, with no countdown started.
    q.total = 0;
    table.onQueryTimeGift(q);
    table.onGameEnd(0);
    EXPECT_FALSE(table.gameRunning());
    q.total = 300;
    table.onQueryTimeGift(q);  // no hand running: stored only
    TimeGiftGiving g;
    g.nextSeconds = 120;
    table.onGetTimeGift(g);  // no hand: no restart
    // The countdown comes from the stored query, 300 - 100 = 200. The 120 that arrived between
    // hands has not replaced it; the same reply during the hand restarts the countdown at 120, and
    // 0 stops it.
    table.onGameStart(0);
    table.onGetTimeGift(g);
    g.nextSeconds = 0;
    table.onGetTimeGift(g);
    EXPECT_EQ(game.joined(),
              "start giftOver gift(1,0) start gift(1,0) gift(1,500) giftOver end gift(0,0) start gift(1,200) "
              "gift(1,120) gift(0,0)");
    EXPECT_EQ(server.calls, (std::vector<std::string>{"queryGift(0)", "queryGift(0)", "queryGift(0)",
                                                      "queryGift(0)", "queryGift(0)"}));
}

TEST_F(TableModel, RequestsCarryTheTableIds) {
    enter({player(7, 2)}, {});
    // Drops the gift query sent on entering, so the list below holds just the requests made here.
    server.calls.clear();
    table.reqSitdown(3, true);
    table.reqStandup();
    table.reqLeaveTable(true);
    table.reqReady();
    table.reqTrustee(false);
    table.sendChatMessage("hello");
    table.sendChatMessage("#E#14", {8}, {});
    table.reqGameTask();
    table.reqGetTimeGift();
    table.reqTimeGift();
    // A scene of -1 is replaced by the current one, 3001, while room and table go out as -1.
    // Explicit values are passed through unchanged.
    table.reqChangeTable(-1, -1, -1);
    table.reqChangeTable(3002, 1, 2);
    EXPECT_EQ(server.calls,
              (std::vector<std::string>{"sit(0,11,22,3,1)", "stand(0,11,22)", "leave(0,11,22,1)",
                                        "ready(0,11,22)", "trustee(0,11,22,0)", "chat(0,11,22,hello)",
                                        "chat2(0,11,22,#E#14,1,0)", "task(0)", "claimGift(0)", "queryGift(0)",
                                        "change(3001,-1,-1)", "change(3002,1,2)"}));

    // Without a connection every request is dropped.
    table.setGameServer(nullptr);
    server.calls.clear();
    table.reqReady();
    table.sendGameMessage(0, 1201, nullptr);
    table.sendChatMessage("x");
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(TableModel, GameEnvelopeOfARequest) {
    enter({player(7, 2)}, {}, 11, 22);
    tutorial::Req_UserAct act;  // ActValue (required) left out: sent without it
    act.set_actid(24);
    table.sendGameMessage(3, 1302, &act);
    ASSERT_EQ(server.calls.back(), "game");
    EXPECT_EQ(server.lastParam, 3);
    const tutorial::Pro_GameMsg& env = server.lastEnvelope;
    EXPECT_TRUE(env.has_roomid() && env.has_tableid() && env.has_gamecmdid() && env.has_parambytes());
    EXPECT_EQ(env.roomid(), 11);
    EXPECT_EQ(env.tableid(), 22);
    EXPECT_EQ(env.gamecmdid(), 1302);
    tutorial::Req_UserAct back;
    // The strict parse fails because the required field is missing. The partial parse then shows
    // that the bytes themselves arrived whole, with act id 24.
    EXPECT_FALSE(platmsg::parseMessage(back, env.parambytes()));
    ASSERT_TRUE(platmsg::parsePartialFromString(back, env.parambytes(), true));
    EXPECT_EQ(back.actid(), 24);

    tutorial::DN_Req_PlayerReady empty;
    table.sendGameMessage(0, 1201, &empty);
    // A message with no fields serializes to nothing, yet the body field must still be set.
    // Presence is therefore checked apart from the empty content.
    EXPECT_TRUE(server.lastEnvelope.has_parambytes());
    EXPECT_EQ(server.lastEnvelope.parambytes(), "");
}

TEST_F(TableModel, WithoutAGameOnlyTheModelChanges) {
    // This table has neither a game nor a server, so entering, messages and hands must work
    // without either. The seat and the running hand are still tracked, and a null message is
    // ignored.
    Table alone;
    alone.setUserId(7);
    EnterTable e;
    e.players = {player(7, 2)};
    alone.onEnterTable(0, &e);
    tutorial::Pro_GameMsg env;
    env.set_gamecmdid(1);
    alone.onGameMessage(0, &env);
    EXPECT_EQ(alone.ownSeat(), 2);
    alone.onGameStart(0);
    EXPECT_TRUE(alone.gameRunning());
    alone.onGameMessage(0, nullptr);
}

// A table scene overrides only what its table handles; every other operation does nothing.
TEST(TableScene, OperationsDefaultToNothing) {
    struct HundredOnly : GameInter {
        int bets = 0;
        void onBetBack(int, int) override { ++bets; }
    } scene;
    // Calling through the base reference checks the virtual defaults as a caller holding only a
    // GameInter meets them. Only onBetBack is overridden, so the count ends at 1.
    GameInter& sink = scene;
    tutorial::DN_Ans_OnEnterGame enter;
    sink.getTableInfo(enter);
    sink.onNotifyNewerGift();
    int cards[5] = {};
    sink.JJ_onPlayerWatchPoker(0, 0, cards);
    sink.onShowExpress(0, MyExpChatMsg());
    sink.onBetBack(100, 2);
    EXPECT_EQ(scene.bets, 1);
}

}  // namespace
