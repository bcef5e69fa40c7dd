// The system's own server connection (socket client, network loop, heartbeat, reply handlers)
// against the dev server over loopback: every reply the dev server gives must pass the client's
// parse and reach its handler, and a hand must run through the client's table receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Game.pb.h"
#include "HundredBullFight.pb.h"
#include "engine/base/Log.h"
#include "Core/net/GameServerManager.h"
#include "tools/devserver/GameServer.h"
#include "tools/devserver/World.h"

namespace {

using namespace std::chrono_literals;

// What the connection handed on, as names, from any thread.
class Recorder {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    // Matches the whole line, and lines are never removed, so this stays true once an event has
    // come. It can't be used to wait for a second event of the same name.
    bool has(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    // Returns a copy, so the caller can search it without the lock while more lines are added.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The hall's listener. Each handler that keeps its payload stores it before it adds the line, so a
// test that has seen the line can read the matching field. A later event of the same kind
// overwrites the field.
class Hall : public IGameServerEvent {
public:
    Recorder rec;
    std::function<void(int, bool)> onConnectHook;
    LoginRet login;
    UserInfo user;
    TableList tables;
    UserInfoChg change;

    void onConnect(int id, bool ok) override {
        rec.add(std::string("onConnect ") + (ok ? "true" : "false"));
        if (onConnectHook) onConnectHook(id, ok);
    }
    void onLoginRet(int, int, LoginRet r) override {
        login = r;
        rec.add("onLoginRet " + std::to_string(r.ret));
    }
    void onUserGameInfo(int, UserInfo u) override {
        user = u;
        rec.add("onUserGameInfo");
    }
    void onTableList(int, TableList t) override {
        tables = t;
        rec.add("onTableList");
    }
    // Only the code is kept in the line; a test waiting for a refusal looks for the code it
    // expects, such as "onError 1".
    void onError(int, int, int code, std::string) override { rec.add("onError " + std::to_string(code)); }
    void onNetClose(int) override { rec.add("onNetClose"); }
    void onScenePlayerNum(int, ScenePlayerNum) override { rec.add("onScenePlayerNum"); }
    void onBankruptcyProtect(int, DailyGiving) override { rec.add("onBankruptcyProtect"); }
    void onAchieveList(int, AchieveList) override { rec.add("onAchieveList"); }
    void onGameCfg(GsGameCfg) override { rec.add("onGameCfg"); }
    void on7DayQuery(NewSevenQuery) override { rec.add("on7DayQuery"); }
    void onMyRank(SelfRank) override { rec.add("onMyRank"); }
    void onCoinRank(RankList) override { rec.add("onCoinRank"); }
    void onPointRank(RankList) override { rec.add("onPointRank"); }
    void onAchieveRank(AchieveRankList) override { rec.add("onAchieveRank"); }
    void onPlayCountRank(PlayCardCountRankList) override { rec.add("onPlayCountRank"); }
    void onGradeActiveRank(GradeActiveRankList) override { rec.add("onGradeActiveRank"); }
    void onPayCoinRank(PayCoinRankList) override { rec.add("onPayCoinRank"); }
    void onWinCoinRank(WinCoinRankList) override { rec.add("onWinCoinRank"); }
    void onMatchPointsRank(MatchPointsRankList) override { rec.add("onMatchPointsRank"); }
    void onWeekMatchPointsRank(MatchPointsRankList) override { rec.add("onWeekMatchPointsRank"); }
    void onTodayStar(TodayStar) override { rec.add("onTodayStar"); }
    void onKeepLogin(int, KeepLogin) override { rec.add("onKeepLogin"); }
    void onMatchCfg(MatchCfgArr) override { rec.add("onMatchCfg"); }
    void onPropList(PropItemList) override { rec.add("onPropList"); }
    void onReqGradeGiving(QueryGradeGiving) override { rec.add("onReqGradeGiving"); }
    void onMailCount(GameMailCountMsg) override { rec.add("onMailCount"); }
    void onUserInfoChange(UserInfoChg c) override {
        change = c;
        rec.add("onUserInfoChange");
    }
};

// The table's listener. It records the events like the hall's and can also play: the onGame hook
// gets each game message and may send the player's answer from inside the delivery.
class TableSide : public ITableEvent {
public:
    Recorder rec;
    EnterTable entered;
    std::function<void(int, const std::string&)> onGame;

    void onEnterTable(int, EnterTable* t) override {
        // Copied by value, so the test can read the players long after the handler has returned.
        entered = *t;
        rec.add("onEnterTable");
    }
    void onGameStart(int) override { rec.add("onGameStart"); }
    void onGameEnd(int) override { rec.add("onGameEnd"); }
    void onPlayerUpdate(int, PlayerInfo*) override { rec.add("onPlayerUpdate"); }
    void onPlayerLeave(int, int userId) override { rec.add("onPlayerLeave " + std::to_string(userId)); }
    void onLeaveTable(int, int ret, std::string) override { rec.add("onLeaveTable " + std::to_string(ret)); }
    void onCardTask(CardTaskQuery q) override { rec.add("onCardTask " + q.taskName); }
    void onGameMessage(int, google::protobuf::MessageLite* envelope) override {
        // The cast is unchecked: it relies on the connection handing over a Pro_GameMsg here. The
        // inner message stays as bytes, since its type depends on the command.
        auto* env = static_cast<tutorial::Pro_GameMsg*>(envelope);
        rec.add("game " + std::to_string(env->gamecmdid()));
        if (onGame) onGame(env->gamecmdid(), env->parambytes());
        // The table state is kept apart, because a test parses it only after later messages may
        // have come.
        if (env->gamecmdid() == 1210) enterState = env->parambytes();
    }
    std::string enterState;
};

// Starts a dev server in this process, connects the real client to it and logs player 42 in.
// Derived fixtures must change m_scenario before they call this SetUp, since the server is built
// from it here; what needs the connection comes after.
class ClientAgainstDevServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests check that certain lines are absent from the log, so lines left by an earlier
        // test must go first.
        engine::test::clearLog();
        m_scenario.pace = 0.01;
        m_scenario.bots = 2;
        m_scenario.seat = 1;
        m_server = std::make_unique<devserver::GameServer>(m_scenario);
        // Port 0 lets the system choose a free port, so that runs side by side don't collide; the
        // client is then given the port returned.
        m_port = m_server->start(0);
        ASSERT_GT(m_port, 0);
        // Set before onStart, or the connect event could come with no one to log in. A failed
        // connection sends no log-in, and the wait at the end of SetUp then runs out.
        m_hall.onConnectHook = [this](int serverId, bool ok) {
            if (!ok) return;
            PlatUserInfo user;
            user.userId = 42;
            user.key = "platform-key";
            user.accountName = "Tester";
            user.version = "1";
            m_manager.getGameServer(serverId, 106)->accountLogin(0, user, "pf");
        };
        m_manager.addGameServer(1, 106, "127.0.0.1", m_port, true, &m_hall);
        ASSERT_EQ(m_manager.onStart(), 1);
        // Every test therefore begins with a player record received, which cachedCoins() reads.
        ASSERT_TRUE(pumpUntil([this] { return m_hall.rec.has("onUserGameInfo"); }));
    }
    void TearDown() override { m_manager.setVisible(false); }

    // The engine thread's side: one delivery pass per "frame" until the condition holds.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            // The hall and table handlers run inside this call, on the test's own thread, so
            // `done` can read what they stored. A condition that is always false turns the
            // function into a pause during which messages are still delivered.
            m_manager.onGameServerUpdate();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        // One last look, for a condition that came true during the final sleep.
        return done();
    }
    GameServer* connection() { return m_manager.getGameServer(1, 106); }
    // A game message to the table, as the table widgets send it.
    void sendGame(int cmd, const google::protobuf::MessageLite* msg) {
        tutorial::Pro_GameMsg env;
        env.set_roomid(1);
        env.set_tableid(1);
        env.set_gamecmdid(cmd);
        // Commands without parameters, such as 1201, pass null and send an empty body.
        env.set_parambytes(msg ? msg->SerializePartialAsString() : std::string());
        connection()->sendGameMessage(0, &env);
    }

    // The player answers each stage of a bullfight hand the way the table's widgets do (the snatch
    // stage too when `snatch`: it snatches).
    void answerTheStages(TableSide& table, bool snatch) {
        table.onGame = [this, snatch](int cmd, const std::string& body) {
            // Without `snatch` the stage stays unanswered, and the test has to send 1202 itself at
            // the moment it chooses.
            if (cmd == 1212 && snatch) {
                tutorial::DN_Req_SnatchBanker s;
                s.set_sign(1);
                sendGame(1202, &s);
            } else if (cmd == 1214) {
                tutorial::DN_Req_PlayerBet b;
                b.set_bet(5);
                sendGame(1204, &b);
            } else if (cmd == 1216) {
                tutorial::DN_Ans_DealPocker dealt;
                ASSERT_TRUE(dealt.ParseFromString(body));
                tutorial::DN_Req_PlayerCutCard show;
                // The deal lists the hands by user, so the player's own cards are picked out by id
                // and sent back as the ones to show.
                for (const auto& e : dealt.pockerarr())
                    if (e.userid() == 42)
                        for (int card : e.pockers()) show.add_pockers(card);
                sendGame(1205, &show);
            }
        };
    }

    // The coins of the last player record the client received (what the screens show: they refresh
    // on the record's hall event), and the server's.
    int cachedCoins() const { return m_hall.user.gameinfo.coin; }
    // Read straight from the server object and not over the connection, so it shows the true
    // amount even when no record was pushed.
    int serverCoins() const { return m_server->coinsOf(42); }
    // The server's coins reach `want`, and the client's copy follows them.
    ::testing::AssertionResult coinsFollowTo(int want) {
        // The server is waited for first. Comparing the two sides at once could pass on the old
        // amount, before the server has handled the request.
        if (!pumpUntil([&] { return serverCoins() == want; }))
            return ::testing::AssertionFailure() << "the server holds " << serverCoins() << ", not " << want;
        return cachedFollows();
    }
    // The client's copy equals the server's coins, and still does a moment later.
    ::testing::AssertionResult cachedFollows() {
        // Two rounds, each followed by 150 ms of delivery: a late record carrying an old amount,
        // or a change on the server that no record follows, makes the second comparison fail.
        for (int settled = 0; settled < 2; ++settled) {
            if (!pumpUntil([&] { return cachedCoins() == serverCoins(); }))
                return ::testing::AssertionFailure()
                       << "the client holds " << cachedCoins() << " while the server holds " << serverCoins();
            pumpUntil([] { return false; }, 150ms);
        }
        return ::testing::AssertionSuccess();
    }

    devserver::Scenario m_scenario;
    std::unique_ptr<devserver::GameServer> m_server;
    int m_port = 0;
    Hall m_hall;
    // Declared last and so destroyed first: the manager holds a pointer to m_hall, and the server
    // outlives the client connected to it.
    GameServerManager m_manager;
};

TEST_F(ClientAgainstDevServer, LogInAndStartUpRepliesReachTheirHandlers) {
    EXPECT_EQ(m_hall.login.ret, 0);
    EXPECT_EQ(m_hall.user.gameinfo.coin, 20000);
    GameServer* c = connection();
    ASSERT_NE(c, nullptr);
    // All requests go out without waiting in between, so the replies may come in any order. A
    // request and its handler can differ in name: reqTotalMatchPointsRank is awaited as
    // onMatchPointsRank.
    c->reqSceneCount();
    c->reqTableList(0, 106, 1, {});
    c->reqBankruptyProtect(0);
    c->reqAchieve(0, 42);
    c->reqGameCfg();
    c->reqFirst7Day();
    c->reqMyRank(42);
    c->reqCoinRank(42);
    c->reqPointRank(42);
    c->reqAchieveRank(42);
    c->reqPlayCountRank(42);
    c->reqGradeActiveRank(42);
    c->reqPayCoinRank(42);
    c->reqWinCoinRank(42);
    c->reqTotalMatchPointsRank();
    c->reqWeekMatchPointsRank();
    c->reqMRZX(42);
    c->reqKeepLoginAward(106);
    c->reqMatchCfg();
    c->reqPropList();
    c->reqGradeGivingReq();
    c->reqMailCount();
    const std::vector<std::string> wanted = {
        "onScenePlayerNum", "onTableList",   "onBankruptcyProtect", "onAchieveList",     "onGameCfg",
        "on7DayQuery",      "onMyRank",      "onCoinRank",          "onPointRank",       "onAchieveRank",
        "onPlayCountRank",  "onGradeActiveRank", "onPayCoinRank",   "onWinCoinRank",     "onMatchPointsRank",
        "onWeekMatchPointsRank", "onTodayStar", "onKeepLogin",      "onMatchCfg",        "onPropList",
        "onReqGradeGiving", "onMailCount"};
    EXPECT_TRUE(pumpUntil([&] {
        for (const auto& w : wanted)
            if (!m_hall.rec.has(w)) return false;
        return true;
    }));
    // Asked again one by one, so that a failure names each missing reply and not just the timeout.
    for (const auto& w : wanted) EXPECT_TRUE(m_hall.rec.has(w)) << w << " never arrived";
    EXPECT_EQ(m_hall.tables.sceneId, 1);
    EXPECT_EQ(m_hall.tables.tables.size(), 3u);
    // A reply the client can't parse leaves its trace in the log, so the log is checked as well as
    // the handlers.
    EXPECT_FALSE(engine::test::logContains("decode message error"));
    EXPECT_FALSE(engine::test::logContains("parse GSMessage failed"));
    EXPECT_FALSE(m_hall.rec.has("onNetClose"));
}

TEST_F(ClientAgainstDevServer, AHandRunsThroughTheTableReceiver) {
    TableSide table;
    GameServer* c = connection();
    ASSERT_NE(c, nullptr);
    // Registered before entering, or the table's first messages would find no receiver.
    c->registGameTableEvent(&table);
    answerTheStages(table, true);
    c->reqEnterTable(0, -1, -1, -1, 1, false);
    ASSERT_TRUE(pumpUntil([&] { return table.rec.has("game 1210"); }));
    // The two bots and the player.
    ASSERT_EQ(table.entered.players.size(), 3u);
    EXPECT_EQ(table.entered.sceneId, 1);
    sendGame(1201, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table.rec.has("onGameEnd"); }));
    // The coin updates may come after the end of the hand, so they are waited for separately.
    ASSERT_TRUE(pumpUntil([&] { return m_hall.rec.has("onUserInfoChange") && table.rec.has("onPlayerUpdate"); }));
    std::vector<std::string> seen = table.rec.lines();
    // Gives the place of the first such line, or the end if there is none. A missing event is
    // still caught: each name on the right of a comparison below stands on the left of the next
    // one, and onGameEnd has been waited for.
    auto at = [&](const std::string& what) { return std::find(seen.begin(), seen.end(), what) - seen.begin(); };
    EXPECT_LT(at("game 1210"), at("onGameStart"));
    EXPECT_LT(at("onGameStart"), at("game 1216"));
    EXPECT_LT(at("game 1216"), at("game 1219"));
    EXPECT_LT(at("game 1219"), at("onGameEnd"));
    EXPECT_TRUE(table.rec.has("game 1218"));
    // The change covers the whole hand with its fee, because the player came to the table with the
    // 20000 of the log-in.
    EXPECT_EQ(m_hall.change.coin, 20000 + m_hall.change.chgCoin);
    EXPECT_FALSE(engine::test::logContains("decode message error"));
}

// Each claim and purchase in the hall changes the server's coins by its amount, and the record the
// server pushes after it brings the client's copy of the coins to the server's.
class ClientClaims : public ClientAgainstDevServer {
protected:
    void SetUp() override {
        m_scenario.timeGifts = {{0, 500}};  // the online-time gift's first stage is due at once
        ClientAgainstDevServer::SetUp();
    }
};

TEST_F(ClientClaims, EveryClaimAndPaymentBringsTheCachedCoinsToTheServers) {
    // All of these run on one server in the listed order, and the coins add up from one to the
    // next. The VIP's daily coins come after the VIP payment; keep that order when adding entries.
    const struct {
        const char* what;
        std::function<void(GameServer&)> act;
        int change;
    } roads[] = {
        {"the seven-day gift of day 1", [](GameServer& c) { c.reqGetFirst7Day(1); }, 1000},
        {"the consecutive log-in reward", [](GameServer& c) { c.reqGetKeepLogin(106); }, 1000},
        {"the win star of the day", [](GameServer& c) { c.reqStarFare(2); }, 5000},
        {"the diamond exchange", [](GameServer& c) { c.reqExChangeCoins(10); }, 100000},
        {"the online-time gift", [](GameServer& c) { c.getTimeGift(0); }, 500},
        {"a payment of coins", [this](GameServer&) { m_server->creditPayment(42, 1, 1); }, 60000},
        {"a payment of VIP", [this](GameServer&) { m_server->creditPayment(42, 10, 1); }, 300000},
        {"the VIP's daily coins", [](GameServer& c) { c.reqVipGet(); }, 5000},
        {"the first top-up", [this](GameServer&) { m_server->creditPayment(42, 97, 1); }, 20000},
    };
    GameServer* c = connection();
    ASSERT_NE(c, nullptr);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const int before = serverCoins();
        // Both sides must agree before each step, or a copy left stale by one step would be blamed
        // on the next.
        ASSERT_EQ(cachedCoins(), before);
        road.act(*c);
        EXPECT_TRUE(coinsFollowTo(before + road.change));
    }
    // A gift taken is not given again.
    const int before = serverCoins();
    c->reqGetFirst7Day(1);
    // The refusal is waited for before the coins are compared, so the server has surely dealt with
    // the second claim by then.
    EXPECT_TRUE(pumpUntil([&] { return m_hall.rec.has("onError 1"); }));
    EXPECT_EQ(serverCoins(), before);
}

// The bankruptcy relief: claimed while the coins are below the relief line, it is credited and the
// client's copy follows; the answer tells the reliefs left.
class ClientBelowTheReliefLine : public ClientAgainstDevServer {
protected:
    void SetUp() override {
        m_scenario.userCoins = 190;
        ClientAgainstDevServer::SetUp();
    }
};

TEST_F(ClientBelowTheReliefLine, TheReliefIsCreditedOnceWhileBelowTheLine) {
    GameServer* c = connection();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(cachedCoins(), 190);
    c->reqBankruptyProtect(1);
    EXPECT_TRUE(coinsFollowTo(190 + 3000));
    c->reqBankruptyProtect(1);  // above the line now: refused
    // Nothing is awaited for the refusal, so the test gives the server a fixed time in which a
    // wrong credit would show.
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(serverCoins(), 3190);
    EXPECT_TRUE(cachedFollows());
}

// At each table, every settlement, spin and throw changes the server's coins, and the record pushed
// after it brings the client's copy to them.
class ClientAtTables : public ClientAgainstDevServer {
protected:
    void SetUp() override {
        m_scenario.taskHands = 1;  // the play-count task's chest after the first hand
        // The stages of the hundred table are set to 600 ms at most, so that a round fits well
        // within the 5 second waits of its test.
        m_scenario.hundred.startMs = 100;
        m_scenario.hundred.betMs = 600;
        m_scenario.hundred.dealMs = 100;
        m_scenario.hundred.resultMs = 200;
        m_scenario.hundred.bots = 0;
        ClientAgainstDevServer::SetUp();
        // Possible only after the base SetUp, which makes the connection.
        connection()->registGameTableEvent(&m_table);
    }
    void TearDown() override {
        // m_table belongs to the derived fixture and is destroyed before the manager in the base,
        // so the connection must let go of it first.
        connection()->registGameTableEvent(nullptr);
        ClientAgainstDevServer::TearDown();
    }
    TableSide m_table;
};

TEST_F(ClientAtTables, BullfightHandSlotAndThrownExpression) {
    // The snatch is left open on purpose: while the table waits for it, the fee is the only change
    // to the coins and can be checked alone.
    answerTheStages(m_table, false);
    connection()->reqEnterTable(0, -1, -1, -1, 1, false);
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1210"); }));
    const int before = serverCoins();
    sendGame(1201, nullptr);
    // The snatch stage waits for the player's answer.
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1212"); }));
    EXPECT_TRUE(coinsFollowTo(before - devserver::findRoom(1)->ticket)) << "the hand's fee";
    tutorial::DN_Req_SnatchBanker snatch;
    snatch.set_sign(0);
    sendGame(1202, &snatch);
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("onGameEnd"); }));
    ASSERT_TRUE(pumpUntil([&] { return m_hall.rec.has("onUserInfoChange"); }));
    EXPECT_NE(serverCoins(), before - devserver::findRoom(1)->ticket) << "the result and the chest were paid";
    EXPECT_TRUE(cachedFollows()) << "the hand's result and the play-count task";

    tutorial::Req_Slots spin;
    spin.set_bet(100);
    const int beforeSpin = serverCoins();
    sendGame(1206, &spin);
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1206"); }));
    // What a spin wins isn't fixed here, so the test checks only that the client's copy follows
    // the server.
    EXPECT_TRUE(cachedFollows()) << "a slot spin from " << beforeSpin;

    const int beforeThrow = serverCoins();
    int target = 0;
    // Any player but oneself will do as the target; the loop ends with the last one in the list.
    for (const auto& p : m_table.entered.players)
        if (p.userID != 42) target = p.userID;
    ASSERT_NE(target, 0);
    connection()->reqSendChat(0, 1, 1, "#E#10", {target}, {});
    EXPECT_TRUE(coinsFollowTo(beforeThrow - devserver::expressionPrice(*devserver::findRoom(1))))
        << "a thrown expression";
}

TEST_F(ClientAtTables, HundredPlayerBetAndRound) {
    connection()->reqEnterTable(0, -1, -1, -1, 5, false);
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1222"); }, 5000ms));
    const int before = serverCoins();
    tutorial::Req_HBFPlayerBet bet;
    bet.set_type(1);
    bet.set_bet(100);
    sendGame(1223, &bet);
    // The stake leaves the coins when the bet is placed, not when the round is settled.
    EXPECT_TRUE(coinsFollowTo(before - 100)) << "the stake";
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1226"); }, 5000ms));
    EXPECT_TRUE(cachedFollows()) << "the round's result";
}

TEST_F(ClientAtTables, AthleticsTakeInAndLeaving) {
    connection()->reqEnterTable(0, -1, -1, -1, 7, false);
    ASSERT_TRUE(pumpUntil([&] { return m_table.rec.has("game 1310"); }));
    const int before = serverCoins();
    tutorial::Req_TakeCoins take;
    take.set_takecoins(2000);
    sendGame(1301, &take);
    EXPECT_TRUE(coinsFollowTo(before - 2000)) << "the take-in";
    connection()->reqLeaveTable(0, 7, 1, true);
    // Play at the table may change the amount that comes back, so the test asks only that the
    // coins rise above what was left after the take-in: from 20000, anything over 18000.
    ASSERT_TRUE(pumpUntil([&] { return serverCoins() > before - 2000; }, 8000ms)) << "the take-in comes back";
    EXPECT_TRUE(cachedFollows()) << "leaving with the take-in";
}

// The player finds the bots' hand after the deal: the table state passes the client's parse with the
// cards dealt, the table's card-pattern task reaches the table, and leaving tells the table of the
// player's own removal (what takes the table scene back to the hall).
class ClientAtARunningTable : public ClientAgainstDevServer {
protected:
    void SetUp() override {
        m_scenario.enterAfter = 1216;
        ClientAgainstDevServer::SetUp();
    }
};

TEST_F(ClientAtARunningTable, EntersMidHandHearsTheTaskAndItsOwnRemovalOnLeaving) {
    TableSide table;
    GameServer* c = connection();
    ASSERT_NE(c, nullptr);
    c->registGameTableEvent(&table);
    c->reqEnterTable(0, -1, -1, -1, 1, false);
    ASSERT_TRUE(pumpUntil([&] { return table.rec.has("game 1210") && table.rec.has("onCardTask Bull-bull"); }));
    tutorial::DN_Ans_OnEnterGame state;
    ASSERT_TRUE(state.ParseFromString(table.enterState));
    EXPECT_EQ(state.tablestatus(), 4);
    int dealt = 0;
    // Status 7 means cards dealt but not yet shown. Each match adds one, and the player who has
    // just come in holds no cards and isn't counted.
    for (const auto& seat : state.infolist()) dealt += seat.status() == 7;
    EXPECT_EQ(dealt, 2) << "both bots hold their cards";

    c->reqLeaveTable(0, 1, 1, false);
    ASSERT_TRUE(pumpUntil([&] { return table.rec.has("onLeaveTable 0"); }));
    // Checked without waiting, so the player's own removal must reach the table no later than the
    // answer to the leave request.
    EXPECT_TRUE(table.rec.has("onPlayerLeave 42"));
    EXPECT_FALSE(engine::test::logContains("decode message error"));
}

}  // namespace
