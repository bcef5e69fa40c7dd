// Reply handlers: each reply becomes the right receiver call, with the right record; the player
// cache and the partial player update.
#include <gtest/gtest.h>

#include "tests/net/GameServerTestUtil.h"
#include "tests/net/MinimalReplies.h"
#include "Rank.pb.h"
#include "Table.pb.h"
#include "User.pb.h"

namespace {

using nettest::Wire;
using Lines = std::vector<std::string>;

// One row per reply id: the calls expected on the game receiver and on the table receiver, as
// recorded text. A receiver whose list is empty must stay silent, so a row with two empty lists
// checks that the reply is taken without any call.
struct HandlerCase {
    int cmd;
    // Compared as a whole list, so both the number and the order of the calls count. Reply 102
    // must give its level line before its user record line.
    Lines game;
    Lines table;
};

// Every reply sent with frame parameter 9; server id 7. Ints come from the minimal bodies.
std::vector<HandlerCase> handlerCases() {
    // In a line such as "onLoginRet 9 7" the 9 is the frame parameter and the 7 the server id. The
    // rows run in this order on one connection, so the state left by earlier rows matters: 210 has
    // cached only player 0 by the time 211 asks for player 1, which is why 211 expects silence.
    return {
        {100, {"onLoginRet 9 7"}, {}},
        {101, {}, {}},
        {102, {"onUserLevelUp -1 0", "onUserGameInfo 7"}, {}},
        {105, {}, {}},
        {106, {"onNewGive 7"}, {}},
        {107, {"onPushDialogBox 7"}, {}},
        {126, {"onUserInfoChange"}, {}},
        {108, {"onPropList"}, {}},
        {109, {"onUseProp"}, {}},
        {110, {"onSaleProp"}, {}},
        {111, {"onPropUpdate"}, {}},
        {112, {"onPropEffect"}, {}},
        {113, {"onBuyProp"}, {}},
        {114, {"onSearchProp"}, {}},
        {140, {"onTimeLimitGoods"}, {}},
        {141, {"onTimeLimitGoods"}, {}},
        {160, {"onExchangeToCoins"}, {}},
        {115, {"onQueryGameTask 9"}, {}},
        {116, {"onFinishTask"}, {}},
        {117, {"onGetTimeGift 9"}, {"onGetTimeGift"}},
        {118, {"onQueryTimeGift 9"}, {"onQueryTimeGift"}},
        {119, {"onBankruptcyProtect 7"}, {}},
        {120, {"onAchieveList 7"}, {}},
        {121, {"onAchieveComplete 7"}, {}},
        {123, {}, {"onCardTask"}},
        {124, {}, {"onTaskFinish"}},
        {145, {"onGetAchieveAward"}, {}},
        {146, {}, {"onPublicTask"}},
        {147, {}, {"onFinishPublicTask"}},
        {148, {}, {"onPublicTaskGoods"}},
        {149, {}, {"onPublicTaskReward"}},
        {150, {}, {"onPublicTaskBuyBox"}},
        {151, {"onFirstPayMsg"}, {}},
        {130, {"onMailCount"}, {}},
        {131, {"onMailList"}, {}},
        {132, {"onDelMail"}, {}},
        {170, {"onUnlockLevels"}, {}},
        {171, {"onCurrentLevelInfo"}, {}},
        {172, {"onStartLevelGame"}, {}},
        {173, {"onRestartLevelGame"}, {}},
        {174, {"onOpenLevel"}, {}},
        {175, {"onFinishLevel"}, {}},
        {176, {"onNoFinishLevel"}, {}},
        {177, {"onLevelTaskInfo"}, {}},
        {178, {"onLevelAward"}, {}},
        {179, {"onLevelStar"}, {}},
        {200, {"onEnterTable"}, {"onEnterTable 7"}},
        {201, {"onTableList 7"}, {}},
        {202, {}, {"onPlayerChat 7"}},
        {203, {}, {"onSitdown 7 1 [retMsg]"}},
        {204, {}, {"onStandup 7 1 [retMsg]"}},
        {207, {}, {"onLeaveTable 7 1 [retMsg]"}},
        {208, {}, {"onReady 7 1 [retMsg]"}},
        {210, {}, {"onPlayerEnter 7 0"}},
        {211, {}, {}},  // no cached player 1
        {212, {}, {"onPlayerLeave 7 1"}},
        {213, {}, {"onPlayerSitDown 7 1 2"}},
        {214, {}, {"onPlayerStandUp 7 1"}},
        {215, {"onSearchTable"}, {}},
        {216, {"onScenePlayerNum 7"}, {}},
        {218, {}, {"onTrustee 1 true"}},
        {300, {}, {"onGameStart 7"}},
        {302, {}, {"onGameMessage 9 cmd 3 []"}},
        {303, {"onKicked"}, {}},
        {305, {}, {"onGameEnd 7"}},
        {308, {"onNotifyMsg"}, {}},
        {312, {"onKeepLogin 7"}, {}},
        {313, {"onKeepLoginGet 7 2"}, {}},
        {315, {"onGameCfg"}, {}},
        {316, {"onGameCfgUpdate"}, {}},
        {319, {}, {"onPlayerReady 1"}},
        {100001, {"onMyFare 2"}, {}},
        {100002, {"onApllyFare"}, {}},
        {100003, {"onRemainFare"}, {}},
        {100004, {"onRankFare"}, {}},
        {100010, {"on7DayQuery"}, {}},
        {100011, {"onGet7Day"}, {}},
        {100020, {"onMyRank"}, {}},
        {100021, {"onTodayStar"}, {}},
        {100022, {"onCoinRank"}, {}},
        {100023, {"onPointRank"}, {}},
        {100024, {"onAchieveRank"}, {}},
        {100025, {"onPlayCountRank"}, {}},
        {100026, {"onGradeActiveRank"}, {}},
        {100027, {"onPayCoinRank"}, {}},
        {100028, {"onWinCoinRank"}, {}},
        {100029, {"onMatchPointsRank"}, {}},
        {100030, {"onWeekMatchPointsRank"}, {}},
        {100050, {"onReqVip"}, {}},
        {100051, {"onGetVip"}, {}},
        {100060, {"onReqGradeGiving"}, {}},
        {100061, {"onGetGradeGiving"}, {}},
        {100070, {"onQueryRankAward"}, {}},
        {100071, {"onGetRankAwark"}, {}},
        {200001, {"onMatchApply"}, {}},
        {200002, {"onMatchCancle"}, {}},
        {200003, {"onMatchExit"}, {}},
        {200004, {"onMatchApplyInfo"}, {}},
        {200005, {"onMatchStart"}, {}},
        {200006, {"onMatchUserInfo"}, {}},
        {200007, {"onMatchPlayerList"}, {}},
        {200008, {"onMatchMyResult"}, {}},
        {200009, {"onMatchResult"}, {}},
        {200010, {"onMatchInfo"}, {}},
        {200011, {"onMatchCfg"}, {}},
        {200012, {"onMatchCurInfo"}, {}},
        {200013, {"onMatchTurnRemain"}, {}},
        {200014, {"onMatchTurnRank"}, {}},
    };
}

// Adds nothing of its own. The base supplies the server under test, the scripted net, the
// recording game and table receivers, and receive(), which the tests use to hand in one reply.
class HandlerTest : public nettest::ConnectedServer {};

TEST_F(HandlerTest, EveryBoundReplyReachesItsReceivers) {
    auto cases = handlerCases();
    // Binding a new reply means a new row in the table, a body in minimalReplies() and a higher
    // number in both of these checks. The second check notices a handler that was bound without a
    // row here.
    EXPECT_EQ(cases.size(), 108u);
    EXPECT_EQ(GameServer::registeredCommands().size(), 108u);
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.cmd);
        auto body = nettest::minimalReplies().find(c.cmd);
        // The iterator is dereferenced just below, so a missing body has to end the test here
        // instead of being noted and passed over.
        ASSERT_NE(body, nettest::minimalReplies().end());
        receive(static_cast<uint32_t>(c.cmd), body->second, 9);
        // take() hands back the recorded lines and empties the list, so each row sees just its own
        // calls. Both receivers are drained in each round, or a stray call would be blamed on the
        // next row.
        EXPECT_EQ(game.take(), c.game);
        EXPECT_EQ(table.take(), c.table);
    }
}

TEST_F(HandlerTest, UnboundIdsAreSkippedWithoutAHandler) {
    engine::setDetailLogging(true);  // so that a dispatch would show
    for (int cmd : {152, 180, 181, 182, 217, 221, 222, 0}) {
        SCOPED_TRACE(cmd);
        // A null message is how an id without a handler shows itself. For a bound id the call
        // returns a new message owned by the caller, as the unique_ptr at the end of this test
        // shows.
        EXPECT_EQ(GameServer::getMessageLite(cmd), nullptr);
        // Cleared in each round so that the search below covers this id alone.
        engine::test::clearLog();
        receive(static_cast<uint32_t>(cmd), std::string(), 0);
        EXPECT_TRUE(game.take().empty());
        EXPECT_TRUE(table.take().empty());
        EXPECT_FALSE(engine::test::logContains("parse message cmdId:"));
    }
    // The switch belongs to the engine and not to the fixture, so it would stay on for the tests
    // that follow.
    engine::setDetailLogging(false);
    // The heartbeat reply 105 is the opposite case: it calls no receiver either, yet it is bound
    // and has a message type. dynamic_cast of a null pointer gives null, so the one check covers
    // both a missing message and one of the wrong type.
    std::unique_ptr<google::protobuf::MessageLite> heart(GameServer::getMessageLite(105));
    EXPECT_NE(dynamic_cast<tutorial::EmptyBody*>(heart.get()), nullptr);
}

// The two records of every received frame are written only while detail logging is on; the
// handler runs either way.
TEST_F(HandlerTest, AReceivedFramesRecordsAreKeptOnlyWithDetailLogging) {
    // The second false round shows that the records stop again once the switch has been on. It
    // also leaves logging off for later tests.
    for (bool detail : {false, true, false}) {
        SCOPED_TRACE(detail);
        engine::setDetailLogging(detail);
        engine::test::clearLog();
        receive(212, nettest::minimalReplies().at(212), 0);
        // Checked in each round whatever the switch says: logging must not decide whether the
        // reply is delivered.
        EXPECT_EQ(table.take(), Lines{"onPlayerLeave 7 1"});
        EXPECT_EQ(engine::test::logContains("recv message 212"), detail);
        EXPECT_EQ(engine::test::logContains("parse message cmdId:212"), detail);
    }
}

TEST_F(HandlerTest, WithoutReceiversOnlyTheConnectionsOwnStateChanges) {
    // The two receivers are detached in different ways, the game one by its own call and the table
    // one by registering null. The replies below must then be handled without calling either.
    server->unregistGameServerEvent();
    server->registGameTableEvent(nullptr);
    tutorial::Ans_Pro_GetTableListInfo list;
    list.set_gameid(1001);
    list.set_senceid(30);
    // The entry is parsed from raw fields in place, inside the list it belongs to. It has to be
    // complete, since the whole list is parsed again when the reply is received.
    list.add_infos()->ParseFromString(Wire().i(1, 4).i(2, 5).s(3, "T5").i(4, 0).i(5, 2).i(6, 1));
    receive(201, list, 1);
    // Scene and table entry are kept by the connection itself, so they can be read although nobody
    // was told about them. The player added below goes into the cache in the same way.
    EXPECT_EQ(server->tableList().sceneId, 30);
    ASSERT_EQ(server->tableList().tables.size(), 1u);
    tutorial::Ans_Pro_AddTablePlayer enter;
    enter.mutable_player()->set_userid(55);
    receive(210, enter);
    EXPECT_NE(server->getPlayer(55), nullptr);
}

// Three replies that arrive together are delivered one a frame, in order, whether a network pass
// received them or the first frame that found nothing waiting received them itself; a frame with
// nothing waiting and nothing in the socket delivers nothing, and the next reply is received by
// the frame after it arrives.
TEST_F(HandlerTest, ThreeRepliesThatArriveTogetherAreDeliveredOnThreeFrames) {
    // Builds the raw bytes of one stand-up reply. The test pushes bytes to the net itself because
    // it must decide when they are received, apart from when they are delivered.
    auto standUp = [](int userId) {
        tutorial::Ans_Pro_NotifyStandUp reply;
        reply.set_userid(userId);
        return nettest::frame(214, nettest::serialized(reply));
    };
    // Both rounds use the same connection, so the second depends on the first having left the
    // queue and the socket empty.
    for (bool networkPass : {true, false}) {
        SCOPED_TRACE(networkPass ? "received by a network pass" : "received by the first frame");
        net.pushBytes(standUp(1) + standUp(2) + standUp(3));
        if (networkPass) {
            // Receives all that is waiting in one go but delivers nothing, hence a queue of three
            // and no call yet.
            server->parseBufferMessage();
            EXPECT_EQ(server->queuedMessages(), 3u);
        }
        for (int frameNo = 1; frameNo <= 3; ++frameNo) {
            server->onServerUpdate();
            EXPECT_EQ(table.take(), Lines{"onPlayerStandUp 7 " + std::to_string(frameNo)});
            // With three replies the queue goes 2, 1, 0. In the round without a network pass, the
            // first frame has to receive all three and deliver one of them to reach the same 2.
            EXPECT_EQ(server->queuedMessages(), static_cast<size_t>(3 - frameNo));
        }
        server->onServerUpdate();
        EXPECT_TRUE(table.take().empty());
        // Pushed after a frame that found nothing, so the next frame has to look at the socket
        // again by itself; no network pass runs in between.
        net.pushBytes(standUp(4));
        server->onServerUpdate();
        EXPECT_EQ(table.take(), Lines{"onPlayerStandUp 7 4"});
    }
}

TEST_F(HandlerTest, ErrorReplyReachesOnErrorWithItsCommandAndNoHandler) {
    // With the fourth argument 3 the body is read as a code and a text instead of as the message
    // of command 200. That command has a handler that calls both receivers, so the empty table
    // list proves it was not run.
    receive(200, Wire().i(1, -101011).s(2, "logged in elsewhere"), 0, 3);
    EXPECT_EQ(game.take(), Lines{"onError 7 200 -101011 [logged in elsewhere]"});
    EXPECT_TRUE(table.take().empty());
    EXPECT_TRUE(engine::test::logContains("onError cmdId:200, errorcode:-101011, errormsg:logged in elsewhere"));
    // An empty or broken body still reports, with code 0 and an empty text.
    receive(999, std::string(), 0, 3);
    EXPECT_EQ(game.take(), Lines{"onError 7 999 0 []"});
}

TEST_F(HandlerTest, ReplyThatDoesNotParseIsDropped) {
    receive(100, Wire().i(1, 0));  // RetMsg and Time are required
    EXPECT_TRUE(game.take().empty());
    bool said = false;
    // Compares whole lines, not parts of them, and looks through all the output, as other lines
    // may stand around the message.
    for (const auto& line : engine::test::stdoutLines()) said |= line == "decode message error:100";
    EXPECT_TRUE(said);
}

TEST_F(HandlerTest, LoginAnswerCarriesCodeTextAndFlag) {
    test::Ans_Login login;
    login.set_ret(-3);
    login.set_retmsg("banned");
    login.set_time(99);
    login.set_isgameing(2);
    receive(100, login, 5);
    // The line holds only the frame parameter and the server id. The fields are checked on the
    // stored record, which last() still returns after take() has emptied the lines.
    EXPECT_EQ(game.take(), Lines{"onLoginRet 5 7"});
    LoginRet ret = game.last<LoginRet>("onLoginRet");
    EXPECT_EQ(ret.ret, -3);
    EXPECT_EQ(ret.retMsg, "banned");
    EXPECT_EQ(ret.time, 99);
    // The reply carries the number 2 while the record holds a flag, so a value other than 1 must
    // also read as true.
    EXPECT_TRUE(ret.isGameing);
}

TEST_F(HandlerTest, OwnUserRecordRaisesTheLevelCheckFirst) {
    test::Ans_Pro_GetUserInfo info;
    auto* base = info.mutable_baseinfo();
    base->set_gold(1);
    base->set_nikename("Ann");
    base->set_picurl("p");
    base->set_loginnum(2);
    base->set_loginip(3);
    base->set_lastlogintime(4);
    base->set_createtime(5);
    // Field 1 becomes the coins, 20 the best card, 27 the active level and 29 the game gold. The 3
    // in field 27 is also the level in the "onUserLevelUp -1 3" line below. The text field stands
    // last although its number is lower; protobuf accepts fields in any order.
    std::string gameBytes = Wire().i(1, 500).i(2, 6).i(3, 7).i(4, 8).i(5, 9).i(6, 10).i(7, 11).i(8, 12).i(9, 13).i(10, 14).i(27, 3).i(29, 44).s(20, "AAKKQ");
    info.mutable_gameinfo()->ParsePartialFromString(gameBytes);
    receive(102, info);
    EXPECT_EQ(game.take(), (Lines{"onUserLevelUp -1 3", "onUserGameInfo 7"}));
    UserInfo user = game.last<UserInfo>("onUserGameInfo");
    EXPECT_EQ(user.nickName, "Ann");
    EXPECT_EQ(user.loginIp, 3);
    EXPECT_EQ(user.gameinfo.coin, 500);
    EXPECT_EQ(user.gameinfo.curActiveLevel, 3);
    EXPECT_EQ(user.gameinfo.gameGold, 44);
    EXPECT_EQ(user.gameinfo.bestCard, "AAKKQ");
    // The connection keeps its own copy of the record besides the one it hands to the receiver.
    EXPECT_EQ(server->userInfo().gameinfo.coin, 500);
}

TEST_F(HandlerTest, PushedDialogKeepsTheLowFourBitsOfItsType) {
    // 0x5A is 0101 1010 in binary: the upper four bits, 5, are dropped and the lower four leave
    // 0xA. Field 3 is repeated, and its values must keep their order in params.
    receive(107, Wire().i(1, 0x5A).s(2, "text").s(3, "a").s(3, "b"));
    PushMsg push = game.last<PushMsg>("onPushDialogBox");
    EXPECT_EQ(push.type, 0xA);
    EXPECT_EQ(push.text, "text");
    EXPECT_EQ(push.params, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HandlerTest, NoticeCarriesItsFields) {
    // The three numbers differ, so two fields swapped on the way into the record would show.
    receive(308, Wire().i(1, 5).i(2, 6).i(3, 7).s(4, "hello").s(5, "x").s(5, "y"));
    NotifyStru notice = game.last<NotifyStru>("onNotifyMsg");
    EXPECT_EQ(notice.type, 5);
    EXPECT_EQ(notice.subtype, 6);
    EXPECT_EQ(notice.sendtype, 7);
    EXPECT_EQ(notice.msg, "hello");
    EXPECT_EQ(notice.params, (std::vector<std::string>{"x", "y"}));
}

TEST_F(HandlerTest, ChatLinePrefersANonEmptyDmsg) {
    struct {
        std::string msg, dmsg, expected;
    } cases[] = {{"plain", "", "plain"}, {"plain", "thrown", "thrown"}};
    for (const auto& c : cases) {
        tutorial::Ans_Pro_Chat chat;
        chat.set_fromuserid(3);
        chat.set_msg(c.msg);
        chat.set_fromnickname("Bo");
        // An empty dmsg is not set at all, so the first case sends a chat line without that field
        // and must fall back to msg.
        if (!c.dmsg.empty()) chat.set_dmsg(c.dmsg);
        chat.add_pubtouserid(8);
        chat.set_chatcoin(20);
        receive(202, chat);
        GsChatMsg line = table.last<GsChatMsg>("onPlayerChat");
        EXPECT_EQ(line.msg, c.expected);
        EXPECT_EQ(line.toUserIds, std::vector<int>{8});
        EXPECT_EQ(line.chatCoin, 20);
    }
}

TEST_F(HandlerTest, RankingsKeepTodayAndYesterdayAndTitles) {
    rank::Rsp_PointsRankList points;
    auto* entry = points.add_msg();
    // Field 6 is the user id and field 13 the title. The entry goes into msg, which fills today;
    // yesterday has a list of its own and must stay empty.
    entry->ParsePartialFromString(Wire().s(1, "Ann").s(2, "p").i(3, 30).i(4, 40).i(5, 1).i(6, 66).i(7, 1).i(8, 2).i(9, 3).i(10, 4).i(11, 1).i(12, 2).s(13, "Lord"));
    receive(100023, points);
    RankList list = game.last<RankList>("onPointRank");
    ASSERT_EQ(list.today.size(), 1u);
    EXPECT_TRUE(list.yesterday.empty());
    EXPECT_EQ(list.today[0].titlename, "Lord");
    EXPECT_EQ(list.today[0].userId, 66);
    rank::Rsp_CoinRankList coins;
    // This time only yesterday's list is filled and the title is left out, which must read as an
    // empty text. It must not keep the "Lord" of the ranking received before.
    coins.add_msgyesterday()->ParsePartialFromString(Wire().s(1, "Bo").s(2, "p").i(3, 1).i(4, 9000).i(5, 0).i(6, 67).i(7, 0).i(8, 0).i(9, 0).i(10, 0).i(11, 0).i(12, 0));
    receive(100022, coins);
    list = game.last<RankList>("onCoinRank");
    ASSERT_EQ(list.yesterday.size(), 1u);
    EXPECT_EQ(list.yesterday[0].coin, 9000);
    EXPECT_EQ(list.yesterday[0].titlename, "");
}

TEST_F(HandlerTest, SelfRankPutsTheTitleThird) {
    rank::Rsp_MyRankMsg mine;
    // Most numbers are ten more than their field number, 7 carrying 17 for instance, so a wrong
    // value in the record tells which field it was read from. The two titles differ for the same
    // reason: field 6 is the current one, field 27 yesterday's.
    std::string bytes = Wire().i(1, 11).i(2, 12).s(6, "Duke").i(7, 17).i(8, 18).i(3, 13).s(21, "G5").s(27, "Earl").i(43, 43).i(44, 44);
    mine.ParsePartialFromString(bytes);
    receive(100020, nettest::serialized(mine));
    SelfRank rank = game.last<SelfRank>("onMyRank");
    EXPECT_EQ(rank.pointsRank, 11);
    EXPECT_EQ(rank.titlename, "Duke");
    EXPECT_EQ(rank.points, 17);
    EXPECT_EQ(rank.coins, 18);
    EXPECT_EQ(rank.coinRank, 13);
    EXPECT_EQ(rank.gradeLevel, "G5");
    EXPECT_EQ(rank.titlenameYday, "Earl");
    EXPECT_EQ(rank.matchPointRank, 43);
    EXPECT_EQ(rank.matchWeekRank, 44);
}

TEST_F(HandlerTest, MatchResultWithoutItsResultGivesDefaults) {
    receive(200008, Wire().m(1, Wire()).i(2, 1));  // Result present but empty parses only partially
    // The required sub-fields are missing, so the reply does not parse and nothing is handed on.
    EXPECT_TRUE(game.take().empty());
    // The inner fields are now complete, so the reply parses. The last field stands outside the
    // nested message and becomes isrise, not a part of the result.
    receive(200008, Wire().m(1, Wire().i(1, 5).s(2, "Ann").i(3, 2).i(4, 90).s(5, "u")).i(2, 1));
    MyMatchResult result = game.last<MyMatchResult>("onMatchMyResult");
    EXPECT_EQ(result.result.userId, 5);
    EXPECT_EQ(result.result.picUrl, "u");
    EXPECT_EQ(result.isrise, 1);
}

// --- the player cache ----------------------------------------------------------------------------

tutorial::Ans_TablePlayerInfo fullPlayer(int userId, int seat) {
    tutorial::Ans_TablePlayerInfo p;
    std::string bytes = Wire()
                            .i(1, seat)
                            .i(2, userId)
                            .s(3, "nick" + std::to_string(userId))
                            .s(4, "head")
                            .i(5, 1)
                            .i(6, 6)
                            .i(7, 7)
                            .i(8, 8)
                            .i(9, 9)
                            .i(10, 1000)
                            .i(11, 11)
                            .i(12, 1)
                            .i(13, 13)
                            .i(14, 14)
                            .i(15, 15)
                            .i(16, 16)
                            .i(17, 17)
                            .i(18, 18)
                            .i(19, 19)
                            .i(20, 20)
                            .i(21, 21);
    p.ParseFromString(bytes);
    return p;
}

TEST_F(HandlerTest, PlayerRecordTakesEveryFieldButTheAchievement) {
    PlayerInfo info;
    GameServer::copyPlayerInfo(fullPlayer(55, 2), &info);
    EXPECT_EQ(info.seatID, 2);
    EXPECT_EQ(info.userID, 55);
    EXPECT_EQ(info.nickName, "nick55");
    EXPECT_EQ(info.headUrl, "head");
    EXPECT_EQ(info.isAdmin, 1);
    EXPECT_EQ(info.win, 6);
    EXPECT_EQ(info.loss, 7);
    EXPECT_EQ(info.equal, 8);
    EXPECT_EQ(info.esc, 9);
    EXPECT_EQ(info.coin, 1000);
    EXPECT_EQ(info.points, 11);
    EXPECT_EQ(info.sex, 1);
    EXPECT_EQ(info.gameBoxId, 14);
    EXPECT_EQ(info.vipLv, 15);
    EXPECT_EQ(info.gradeLv, 16);
    EXPECT_EQ(info.curActiveVal, 17);
    EXPECT_EQ(info.matchPoints, 18);
    EXPECT_EQ(info.matchRank, 19);
    EXPECT_EQ(info.matchWeekRank, 20);
    EXPECT_EQ(info.gameGold, 21);
    PlayerInfo watcher;
    // A message with no field set. Someone without a seat is therefore recognised only by an
    // explicit -1, as the lookers in the next test carry.
    GameServer::copyPlayerInfo(tutorial::Ans_TablePlayerInfo(), &watcher);
    EXPECT_EQ(watcher.seatID, 0);  // no seat id reads as seat 0
}

TEST_F(HandlerTest, EnteringATableFillsTheRecordAndTheCache) {
    // Puts player 99 in the cache beforehand, so that the test can tell an emptied cache from one
    // that was merely added to. The lambda is called on the spot to build the reply.
    receive(210, [] {
        tutorial::Ans_Pro_AddTablePlayer stale;
        *stale.mutable_player() = fullPlayer(99, 1);
        return stale;
    }());
    // Drops the line of player 99's arrival, which would otherwise come before the one expected
    // below.
    table.take();
    tutorial::Ans_Pro_OnEnterTable enter;
    enter.set_gameid(1001);
    enter.set_senceid(30);
    enter.set_roomid(2);
    enter.set_tableid(3);
    enter.set_tablename("T3");
    enter.set_tabletype(1);
    // Players 1, 2 and 3 get seats 0, 1 and 2; the lookers 4 and 5 get -1.
    for (int id : {1, 2, 3}) *enter.add_players() = fullPlayer(id, id - 1);
    for (int id : {4, 5}) *enter.add_lookers() = fullPlayer(id, -1);
    receive(200, enter, 4);
    EXPECT_EQ(table.take(), Lines{"onEnterTable 7"});
    EXPECT_EQ(game.take(), Lines{"onEnterTable"});
    EnterTable record = table.last<EnterTable>("onEnterTable");
    EXPECT_EQ(record.tableName, "T3");
    ASSERT_EQ(record.players.size(), 3u);
    ASSERT_EQ(record.lookers.size(), 2u);
    EXPECT_EQ(record.players[2].userID, 3);
    EXPECT_EQ(record.lookers[1].seatID, -1);
    // Three players and two lookers: the cache holds both kinds in one list, while the record
    // keeps them apart.
    ASSERT_EQ(server->players().size(), 5u);
    EXPECT_EQ(server->getPlayer(99), nullptr);  // the cache was emptied first
    EXPECT_EQ(game.last<EnterTable>("onEnterTable").players.size(), 3u);
}

TEST_F(HandlerTest, SecondArrivalOfAPlayerLeavesOneEntryAtTheEnd) {
    // The cache goes from [1] to [1, 2] and then to [2, 1], because the second arrival of player 1
    // removes the old entry and appends the new one.
    for (int id : {1, 2, 1}) {
        tutorial::Ans_Pro_AddTablePlayer add;
        *add.mutable_player() = fullPlayer(id, id);
        // True only on the third arrival, when player 1 is already cached. The 5 in place of 1000
        // shows that the surviving entry is the newer one.
        if (id == 1 && server->getPlayer(1)) add.mutable_player()->set_coin(5);
        receive(210, add);
    }
    ASSERT_EQ(server->players().size(), 2u);
    EXPECT_EQ(server->players()[1].userid(), 1);
    EXPECT_EQ(server->players()[1].coin(), 5);
}

TEST_F(HandlerTest, PartialUpdateMergesIntoTheCachedPlayer) {
    for (int id : {1, 2}) {
        tutorial::Ans_Pro_AddTablePlayer add;
        *add.mutable_player() = fullPlayer(id, id);
        receive(210, add);
    }
    table.take();
    // The cases run on one cached player and build on each other: the coins set by the first are
    // still expected in the second, and the seat set by the second in the last two.
    struct {
        const char* name;
        // Serialized bytes of a player record holding only the changed fields. Each broken case
        // has a whole coin field, 7 or 8, ahead of the cut, so merging straight into the cached
        // entry would leave that value behind. The coins staying at 4321 shows that a failed merge
        // changes nothing.
        std::string infos;
        bool handedOn;
        int coin;
        int seat;
    } cases[] = {
        {"coins only", Wire().i(10, 4321), true, 4321, 1},
        {"seat -1 makes a watcher", Wire().i(1, -1), true, 4321, -1},
        {"truncated mid-field", Wire().i(10, 7).bytes + std::string("\x58\xff", 2), false, 4321, -1},
        {"truncated text", Wire().i(10, 8).bytes + std::string("\x1a\x05" "ab", 4), false, 4321, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial::Ans_Pro_TablePlayerInfoChange change;
        change.set_userid(1);
        change.set_infos(c.infos);
        receive(211, change);
        // Looked up again after each update, since an update moves the entry within the list and
        // an earlier pointer may no longer be valid.
        const auto* cached = server->getPlayer(1);
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->coin(), c.coin);
        EXPECT_EQ(cached->seatid(), c.seat);
        EXPECT_EQ(cached->nickname(), "nick1");
        if (c.handedOn) {
            EXPECT_EQ(table.take(), Lines{"onPlayerUpdate 7 1"});
            // The 16 is the grade level from fullPlayer. No case sends it, so it comes from the
            // merged record and not from the update.
            EXPECT_EQ(game.take(), Lines{"onUserLevelUp 1 16"});
            PlayerInfo updated = table.last<PlayerInfo>("onPlayerUpdate");
            EXPECT_EQ(updated.coin, c.coin);
            EXPECT_EQ(updated.seatID, c.seat);
            // Also absent from the update: the receiver gets the complete player, not just the
            // changes.
            EXPECT_EQ(updated.win, 6);
            EXPECT_EQ(server->players().back().userid(), 1);  // moved to the end
        } else {
            // A broken update is silent for both receivers, the level line included.
            EXPECT_TRUE(table.take().empty());
            EXPECT_TRUE(game.take().empty());
        }
    }
}

TEST_F(HandlerTest, LeavingPlayerIsRemovedAndAnUnknownOneStillReported) {
    tutorial::Ans_Pro_AddTablePlayer add;
    *add.mutable_player() = fullPlayer(1, 1);
    receive(210, add);
    table.take();
    // Player 1 is cached and 77 never was. The leave is reported for both, so a receiver may hear
    // of a player it was never told about.
    for (int id : {1, 77}) {
        tutorial::Ans_Pro_DelTablePlayer leave;
        leave.set_userid(id);
        receive(212, leave);
        EXPECT_EQ(table.take(), Lines{"onPlayerLeave 7 " + std::to_string(id)});
    }
    EXPECT_TRUE(server->players().empty());
}

}  // namespace
