// Server choice, fail-over, log-in and its start-up requests, table entry on this or another
// server, match application, re-login, server errors and connection loss, over scripted sockets.
#include <gtest/gtest.h>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "tests/gamemanager/GameManagerTestKit.h"
#include "Table.pb.h"
#include "engine/net/HttpClient.h"

namespace gmtest {
namespace {

using Login = GameManagerTest;

// Builds the string the scripted network records for a connection attempt, so tests can compare
// whole lists. The port is 4000 plus the id: server 7 is expected on its own host at port 4007.
std::string attempt(int serverId) {
    return hostOf(serverId) + ":" + std::to_string(4000 + serverId);
}

// The scene is chosen by looking at the head of its server list alone, so the order inside each
// list matters as much as the order of the scenes.
TEST_F(Login, RecommendationTakesTheFirstEntryWhoseFirstServerIsConfigured) {
    gm->init(kGameId, &user);
    // Scene 10 starts with 9 (not configured): skipped although its later id 1 is configured.
    gm->onRecommondServer(true, {{10, {9, 1}}, {20, {2, 3}}});
    ASSERT_TRUE(pumpUntil([&] { return sentTo(2, 100); }));
    EXPECT_EQ(net.attempts(), std::vector<std::string>{attempt(2)});
    EXPECT_EQ(gm->targetScene(), 20);
    EXPECT_EQ(gm->currentShard().serverid, 2);
    // The index counts positions in the target scene's list, not server ids: in {2, 3} position 0
    // is server 2, the one being tried.
    EXPECT_EQ(gm->failOverIndex(), 0);
}

// Each refused attempt moves the index on within {7, 9, 8}: 7 at position 0 fails, 9 at position 1
// is passed over without an attempt, 8 at position 2 fails, and the index ends at 3. Event 108 is
// raised once, when the list is used up, not per refused server.
TEST_F(Login, FailOverWalksTheTargetScenesListSkippingUnconfiguredIdsThenRaises108) {
    net.refuse(hostOf(7));
    net.refuse(hostOf(8));
    gm->init(kGameId, &user);
    // Scene 30 wins with 7; 9 is not configured; the other scene's server 2 is never tried.
    gm->onRecommondServer(true, {{30, {7, 9, 8}}, {20, {2}}});
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_NET_CLOSED) == 1; }));
    EXPECT_EQ(net.attempts(), (std::vector<std::string>{attempt(7), attempt(8)}));
    const RecordingListener::Event* lost = listener.last(GM_EVT_NET_CLOSED);
    // The event names the last server tried, not the first choice of the list.
    EXPECT_EQ(lost->source, 8);
    EXPECT_EQ(lost->data, nullptr);
    EXPECT_EQ(gm->failOverIndex(), 3);  // past the end of the list after 8 failed
    EXPECT_EQ(gm->targetScene(), 30);
    // Further frames give a repeated event or a third attempt time to show up; without them the
    // two checks below would pass too early.
    pumpFor(200);
    EXPECT_EQ(listener.count(GM_EVT_NET_CLOSED), 1);
    EXPECT_EQ(net.attempts().size(), 2u);
}

TEST_F(Login, AConnectResultIsActedOnByThePumpNotByTheConnectThread) {
    net.refuse(hostOf(7));
    gm->init(kGameId, &user);
    gm->onRecommondServer(true, {{30, {7, 8}}});
    // No frame runs: the attempt thread can only queue its result.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The wait sleeps instead of pumping, because a frame would take the queued result and start
    // the fail-over that must not have happened yet. The deadline keeps a lost result from hanging
    // the test.
    while (gm->queuedMessages() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(gm->queuedMessages(), 1u);
    // The extra pause would let a connect thread that moved on by itself reach server 8, which the
    // next check would then see as a second attempt.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(net.attempts(), std::vector<std::string>{attempt(7)});
    EXPECT_EQ(gm->currentShard().serverid, 7);
    gm->onGameUpdate();  // the fail-over, on this (the engine) thread
    EXPECT_EQ(gm->currentShard().serverid, 8);
    EXPECT_EQ(gm->currentServer(), gm->serverManager().getGameServer(8, kGameId));
    // Moving from 7 to 8 is silent for listeners, since a server of the list was still left to
    // try.
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return sentTo(8, 100); }));
}

// Without a target scene there is no list to walk, so the first refused connection already ends in
// event 108. Both cases lead there: one because the request failed, the other because 9 is not
// configured and scene 20 has an empty list.
TEST_F(Login, ARandomPickIsNotFailedOver) {
    struct Case {
        const char* name;
        bool ok;
        std::vector<SenceServer> list;
    };
    const Case cases[] = {
        {"failed request", false, {}},
        {"no entry starts with a configured id", true, {{10, {9, 1}}, {20, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pick is random, so the test cannot know which host will be dialled and refuses this
        // whole set of ids beforehand.
        for (int id : {1, 2, 3, 7, 8}) net.refuse(hostOf(id));
        makeManager();
        listener.events.clear();
        // The scripted network outlives the manager made for each case, so its attempts add up
        // over the loop and are counted from this baseline.
        size_t before = net.attempts().size();
        gm->init(kGameId, &user);
        gm->onRecommondServer(c.ok, c.list);
        EXPECT_EQ(gm->targetScene(), -1);
        ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_NET_CLOSED) == 1; }));
        pumpFor(150);
        EXPECT_EQ(net.attempts().size(), before + 1);
        EXPECT_EQ(listener.count(GM_EVT_NET_CLOSED), 1);
        // The expected id can't be written down for a random pick, so it is read back from the
        // manager's current shard.
        EXPECT_EQ(listener.last(GM_EVT_NET_CLOSED)->source, gm->currentShard().serverid);
    }
}

// Event 208 comes straight out of the init call, before any frame is pumped and without a
// recommendation request. ReLogin on the same empty list ends the same way and opens no
// connection.
TEST_F(Login, NoConfiguredServerRaises208FalseAtOnce) {
    config->m_serverList.clear();
    gm->init(kGameId, &user);
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});
    EXPECT_FALSE(eventFlag(listener.events[0].data));
    EXPECT_TRUE(http.sent().empty());
    listener.events.clear();
    gm->ReLogin();
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});
    EXPECT_TRUE(net.attempts().empty());
}

TEST_F(Login, InitAsksForTheRecommendationWithTheGameId) {
    gm->init(kGameId, &user);
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.sent()[0].url, "http://127.0.0.1:18080/recommond?gameId=1001");
    EXPECT_EQ(http.sent()[0].tag, "hallweb1001");
    // Besides sending the request, init stores the user's nickname and head index under the user
    // id in the shared GameInfoSave instance.
    EXPECT_EQ(GameInfoSave::instance()->getNickName(kUserId), "Nick");
    EXPECT_EQ(GameInfoSave::instance()->getHeadIndex(kUserId), 3);
}

// The order is compared exactly, so a start-up request that is added, dropped or moved in the
// manager needs the same change in this list.
TEST_F(Login, SuccessSendsTheStartupRequestsInOrderThenRaises102) {
    logIn({{10, {1}}}, 1);
    const std::vector<uint32_t> expected = {
        100,                                                     // the log-in
        216,                                                     // scene player counts
        201,    201,    201,                                     // a table list per region
        119,    120,    315,    100010,                          // relief, achievements, game cfg, seven-day
        100020, 100022, 100023, 100024, 100025, 100026, 100027,  // rankings
        100028, 100029, 100030,                                  //
        100021, 312,    200011, 108,    100060,                  // star, keep-login, matches, props, grade
    };
    // Waiting for at least the expected count and then pumping on lets a surplus request arrive
    // too; the full comparison afterwards would fail on it.
    ASSERT_TRUE(pumpUntil([&] { return net.commands(hostOf(1)).size() >= expected.size(); }));
    pumpFor(150);
    EXPECT_EQ(net.commands(hostOf(1)), expected);

    ASSERT_EQ(listener.count(GM_EVT_LOGIN_RESULT), 1);
    const RecordingListener::Event* done = listener.last(GM_EVT_LOGIN_RESULT);
    EXPECT_EQ(done->source, 1);
    EXPECT_EQ(eventInt(done->data), 0);
    EXPECT_EQ(gm->table().getGameServer(), gm->currentServer());
    // The manager's table reference has to be cast to the concrete class to read the user id. A
    // reference cast throws std::bad_cast on a wrong type, where a pointer cast would give null.
    EXPECT_EQ(dynamic_cast<Table&>(gm->table()).getUserId(), kUserId);
    // The table lists name each region's scene.
    std::vector<int> scenes;
    // The three 201 frames look alike by command number, so their bodies are parsed to see which
    // scene each one asks for. The scenes are collected in sending order, which makes the check
    // cover the order as well.
    for (const Frame& f : net.frames(hostOf(1))) {
        if (f.cmd != 201) continue;
        tutorial::Req_GetTableList req;
        ASSERT_TRUE(req.ParsePartialFromString(f.body));
        scenes.push_back(req.senceid());  // NOLINT
    }
    EXPECT_EQ(scenes, (std::vector<int>{10, 20, 30}));
    // The certificate travels in the log-in but never reaches the log.
    EXPECT_FALSE(engine::test::logContains(user.key));
    // Finding this line shows that logging was captured at all; otherwise the check that the key
    // is absent would pass on an empty log.
    EXPECT_TRUE(engine::test::logContains("login retcode:0"));
}

TEST_F(Login, SuccessAfterAFailOverKeepsOnlyTheLoggedInConnection) {
    net.refuse(hostOf(7));
    logIn({{30, {7, 8}}}, 8);
    // The refused connection to 7 is dropped from the server manager once 8 accepts the log-in,
    // which leaves one entry.
    EXPECT_EQ(gm->serverManager().serverCount(), 1u);
    EXPECT_NE(gm->serverManager().getGameServer(8, kGameId), nullptr);
    EXPECT_EQ(gm->currentServer(), gm->serverManager().getGameServer(8, kGameId));
    pumpFor(150);
    EXPECT_EQ(listener.count(GM_EVT_NET_CLOSED), 0);  // closing the others is silent
}

// The start-up requests depend on code 0. With code 3 the event still reaches the listeners,
// carrying the code, but 100 stays the only command on the wire.
TEST_F(Login, ARefusedLogInRaises102WithItsCodeAndSendsNothingElse) {
    gm->init(kGameId, &user);
    gm->onRecommondServer(true, {{10, {1}}});
    ASSERT_TRUE(pumpUntil([&] { return sentTo(1, 100); }));
    answerLogin(1, 3);
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_LOGIN_RESULT) == 1; }));
    EXPECT_EQ(eventInt(listener.last(GM_EVT_LOGIN_RESULT)->data), 3);
    pumpFor(250);
    EXPECT_EQ(net.commands(hostOf(1)), std::vector<uint32_t>{100});
    // The manager keeps the last answer, so the code can be read after the event has passed.
    EXPECT_EQ(gm->getLoginRet().ret, 3);

    // A second answer with 0 raises 102 again.
    answerLogin(1, 0);
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_LOGIN_RESULT) == 2; }));
    EXPECT_EQ(eventInt(listener.last(GM_EVT_LOGIN_RESULT)->data), 0);
}

// The answer is handed in directly, without init or a connection, so the missing configuration is
// the condition under test.
TEST_F(Login, MissingConfigurationAtTheAnswerIsLoggedAndRaisesNothing) {
    g_pGameConfig = nullptr;
    gm->onLoginRet(0, 1, LoginRet{0, "ok", 1, false});
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(engine::test::logContains("error:the game config is null"));
    // The answer is stored even though handling stops at the missing configuration, so its text
    // can still be read.
    EXPECT_EQ(gm->getLoginRet().retMsg, "ok");
}

// The log-in already made scene 10 the target, so no new recommendation is needed. Room, table and
// seat go out as -1 because the caller names a scene and nothing more, and the true argument
// becomes autoready 1.
TEST_F(Login, StartGameForTheTargetSceneEntersAtOnce) {
    logIn({{10, {1}}}, 1);
    gm->startGame(10, true);
    EXPECT_EQ(http.sent().size(), 1u);  // only the recommendation of the log-in
    ASSERT_TRUE(pumpUntil([&] { return sentTo(1, 200); }));
    // The start-up requests share this connection, so frames other than the table entry are passed
    // over. The wait above makes sure that at least one 200 is there to be checked.
    for (const Frame& f : net.frames(hostOf(1))) {
        if (f.cmd != 200) continue;
        tutorial::Req_EnterTable req;
        ASSERT_TRUE(req.ParsePartialFromString(f.body));
        EXPECT_EQ(req.roomid(), -1);
        EXPECT_EQ(req.tableid(), -1);
        EXPECT_EQ(req.seatid(), -1);
        EXPECT_EQ(req.secenid(), 10);
        EXPECT_EQ(req.autoready(), 1);
    }
}

// Scene 20 is not the target, so startGame first asks for a new recommendation. Its answer leads
// to server 2, where a log-in must succeed before the pending entry is sent.
TEST_F(Login, EnteringATableOnAnotherServerLogsInThereAndEntersWithoutEvent102) {
    logIn({{10, {1}}, {20, {2}}}, 1);
    listener.events.clear();
    gm->startGame(20, true);
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[1].url, "http://127.0.0.1:18080/recommond?gameId=1001");
    gm->onRecommondServer(true, {{10, {1}}, {20, {2}}});
    EXPECT_EQ(gm->currentShard().serverid, 2);
    ASSERT_TRUE(pumpUntil([&] { return sentTo(2, 100); }));
    answerLogin(2, 0);
    ASSERT_TRUE(pumpUntil([&] { return sentTo(2, 200); }));
    pumpFor(250);

    // A log-in made for a table entry sends the scene player counts and then the entry, in place
    // of the long start-up list that a first log-in sends.
    EXPECT_EQ(net.commands(hostOf(2)), (std::vector<uint32_t>{100, 216, 200}));
    EXPECT_EQ(listener.count(GM_EVT_LOGIN_RESULT), 0);
    // Server 1 is let go after the switch, and the table now works with server 2.
    EXPECT_EQ(gm->serverManager().serverCount(), 1u);
    EXPECT_EQ(gm->table().getGameServer(), gm->serverManager().getGameServer(2, kGameId));
    for (const Frame& f : net.frames(hostOf(2))) {
        if (f.cmd != 200) continue;
        tutorial::Req_EnterTable req;
        ASSERT_TRUE(req.ParsePartialFromString(f.body));
        EXPECT_EQ(req.secenid(), 20);
        EXPECT_EQ(req.autoready(), 1);
    }
    // The scene is now the target: entering it again goes straight to the server.
    gm->startGame(20, false);
    // The first entry already put a 200 in the record, so sentTo would be true at once; counting
    // to two proves that the second entry went out.
    ASSERT_TRUE(pumpUntil([&] {
        int n = 0;
        for (uint32_t c : net.commands(hostOf(2))) n += c == 200 ? 1 : 0;
        return n == 2;
    }));
}

// Scene 20 is not the target, yet its recommended server is the one already connected. The entry
// therefore uses that connection, and the attempt count stays at the single log-in.
TEST_F(Login, EnteringASceneServedByTheCurrentServerSendsTheEntryThere) {
    logIn({{10, {1}}, {20, {1}}}, 1);
    gm->startGame(20, false);
    gm->onRecommondServer(true, {{10, {1}}, {20, {1}}});
    ASSERT_TRUE(pumpUntil([&] { return sentTo(1, 200); }));
    EXPECT_EQ(net.attempts().size(), 1u);
    // A failed recommendation enters on the current server as well.
    gm->startGame(30, false);
    gm->onRecommondServer(false, {});
    ASSERT_TRUE(pumpUntil([&] {
        int n = 0;
        for (uint32_t c : net.commands(hostOf(1))) n += c == 200 ? 1 : 0;
        return n == 2;
    }));
}

// The manager looks up the match in the configuration it was given, finds server 3 while it is
// connected to 1, and so has to log in at 3 before it can send the application, command 200001.
TEST_F(Login, AMatchOnAnotherServerIsAppliedForAfterTheLogInThere) {
    logIn({{10, {1}}}, 1);
    MatchCfgArr cfg;
    cfg.matchCfgList.push_back(MatchCfgStruct{});
    cfg.matchCfgList.back().matchId = 5;
    cfg.matchCfgList.back().serverId = 1;
    cfg.matchCfgList.push_back(MatchCfgStruct{});
    cfg.matchCfgList.back().matchId = 5;
    cfg.matchCfgList.back().serverId = 3;  // the last entry with the id counts
    gm->onMatchCfg(cfg);
    listener.events.clear();
    gm->reqMatchApply(5);
    ASSERT_TRUE(pumpUntil([&] { return sentTo(3, 100); }));
    answerLogin(3, 0);
    ASSERT_TRUE(pumpUntil([&] { return sentTo(3, 200001); }));
    EXPECT_EQ(listener.count(GM_EVT_LOGIN_RESULT), 0);
    // A table list request here would mean that the ordinary start-up sequence had run for a
    // log-in that served only the match application.
    EXPECT_FALSE(sentTo(3, 201));
}

// The one HTTP request is the recommendation of the first log-in; ReLogin adds none and dials
// server 2 again.
TEST_F(Login, ReLoginConnectsTheSameServerWithoutARecommendation) {
    logIn({{10, {2}}}, 2);
    gm->ReLogin();
    EXPECT_EQ(http.sent().size(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return net.attempts().size() == 2; }));
    EXPECT_EQ(net.attempts()[1], attempt(2));
}

// The switch replaces host and port alone. The shard and the server manager keep id 2, so lookups
// by server id work as usual although the debug port 4999 was dialled instead of 4002.
TEST_F(Login, TheDebugSwitchConnectsTheDebugAddressUnderTheRecommendedId) {
    config->m_isDebug = true;
    config->m_debugIp = "127.0.0.9";
    config->m_debugPort = 4999;
    gm->init(kGameId, &user);
    gm->onRecommondServer(true, {{20, {2}}});
    ASSERT_TRUE(pumpUntil([&] { return !net.attempts().empty(); }));
    EXPECT_EQ(net.attempts()[0], "127.0.0.9:4999");
    EXPECT_EQ(gm->currentShard().serverid, 2);
    EXPECT_NE(gm->serverManager().getGameServer(2, kGameId), nullptr);
}

TEST_F(Login, AServerWithoutAPortFailsAtOnceOverARealSocket) {
    // The configuration entry has no port (-1): the real socket refuses it without dialling.
    config->m_serverList = {ServerShard{5, "five", "127.0.0.1", -1}};
    // The old manager is destroyed before the new one is built; a plain assignment would construct
    // the new one first and let both exist for a moment. The new manager is given no scripted
    // socket factory, and the listener has to be added again.
    gm.reset();
    gm = std::make_unique<GameManager>(std::make_unique<Table>());
    gm->addListener(&listener);
    gm->init(kGameId, &user);
    gm->onRecommondServer(true, {{10, {5}}});
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_NET_CLOSED) == 1; }));
    EXPECT_EQ(listener.last(GM_EVT_NET_CLOSED)->source, 5);
}

// The code for a log-in elsewhere raises its own event and then the general server error, both
// with the code as payload. Another code, such as -1, raises the general one alone. Both arrive
// within the onError call, with no frame pumped.
TEST_F(Login, ServerErrors) {
    gm->onError(1, 100, GameManager::kLoggedInElsewhere, "elsewhere");
    ASSERT_EQ(listener.ids(), (std::vector<int>{GM_EVT_LOGIN_ELSEWHERE, GM_EVT_SERVER_ERROR}));
    for (const auto& e : listener.events) {
        EXPECT_EQ(e.source, 1);
        EXPECT_EQ(eventInt(e.data), -101011);
    }
    EXPECT_EQ(gm->getErrorCmdId(), 100);
    listener.events.clear();
    // The listeners of 107 can already read which request was refused.
    struct CommandAtError : IGameEvent {
        GameManager* manager = nullptr;
        int seen = 0;
        void onGameEvent(int, int id, void*) override {
            if (id == GM_EVT_SERVER_ERROR) seen = manager->getErrorCmdId();
        }
    } reader;
    reader.manager = gm.get();
    gm->addListener(&reader);
    gm->onError(2, 313, -1, "other");
    // The reader is a local object, so it must leave the manager's listener list before the test
    // returns and destroys it.
    gm->removeListener(&reader);
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_SERVER_ERROR});
    EXPECT_EQ(eventInt(listener.events[0].data), -1);
    EXPECT_EQ(reader.seen, 313);
}

// This takes the path from raw bytes to events, where the test above calls onError directly.
TEST_F(Login, AnErrorReplyFromTheServerReaches120Then107) {
    logIn({{10, {1}}}, 1);
    listener.events.clear();
    // An error reply: message kind 3 with an ErrorMes body {code, text}.
    net.inject(hostOf(1), frame(100, Wire().i(1, -101011).s(2, "logged in elsewhere"), 3));
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_SERVER_ERROR) == 1; }));
    std::vector<int> ids;
    // Other events are filtered out, so the check covers the relative order of these two and
    // nothing else.
    for (int id : listener.ids())
        if (id == GM_EVT_LOGIN_ELSEWHERE || id == GM_EVT_SERVER_ERROR) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{GM_EVT_LOGIN_ELSEWHERE, GM_EVT_SERVER_ERROR}));
}

// No server list is walked after a successful log-in: the loss goes to the listeners with the
// server's id and a null payload.
TEST_F(Login, ALostConnectionRaises108WithItsServerIdOnALaterFrame) {
    logIn({{10, {1}}}, 1);
    listener.events.clear();
    net.drop(hostOf(1));
    ASSERT_TRUE(pumpUntil([&] { return listener.count(GM_EVT_NET_CLOSED) == 1; }));
    const RecordingListener::Event* lost = listener.last(GM_EVT_NET_CLOSED);
    EXPECT_EQ(lost->source, 1);
    EXPECT_EQ(lost->data, nullptr);
}

// With no current server each of these calls has to return quietly, without dialling, raising an
// event or touching a null server. The manager has not even been through init here.
TEST_F(Login, RequestsBeforeAnyConnectionDoNothing) {
    gm->reqRank();
    gm->reqMailCount();
    gm->startGame(10, true);  // sends a recommendation request, no table entry
    gm->reqEnterRoom(10, 1, 2, false);
    gm->reqMatchApply(3);
    gm->reqNewer7Day();
    gm->reqGradeUpgradeReq(1);
    gm->reqGradeTipsReq(1);
    EXPECT_EQ(gm->currentServer(), nullptr);
    EXPECT_TRUE(net.attempts().empty());
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
}  // namespace gmtest
