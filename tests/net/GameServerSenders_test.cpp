// Every request sender: the frame it writes (command, param, body format and body bytes).
#include <gtest/gtest.h>

#include <functional>

#include "tests/net/GameServerTestUtil.h"
#include "Game.pb.h"

namespace {

using nettest::Wire;

// Runs request senders of GameServer over a scripted socket and compares the bytes that leave with
// expectations written by hand. Each table row pairs a call with the header values and body it
// must produce, and one loop plays the rows over a single connection. The remaining tests cover
// what a row cannot express: a request that writes two frames, what login puts in the log, a send
// buffer with too little room, and the body length limit. Sent bytes accumulate in the fake net,
// so a test must take them before it judges the next request.
struct SenderCase {
    const char* name;
    // Returns the sender's own result, which the loop expects to be 1. The server comes in as an
    // argument because the table is built without access to the fixture.
    std::function<int(GameServer&)> send;
    uint32_t cmd;
    // Expected header param, which need not match the call's first argument: reqTrustee is called
    // with 8 and must send 0.
    uint32_t param;
    // An empty body does not settle this value: reqMailCount expects format 1 and reqSceneCount
    // format 2, both with no body bytes.
    uint8_t bodyFormat;
    // Compared byte for byte, so field order and explicit zeros count. A false flag still takes
    // two bytes, as in i(5, 0), and a repeated field writes its tag again for each element.
    std::string body;
};

// The length 2 is required, because the literal holds a zero byte and a plain C-string constructor
// would stop after 0x08. That first byte is the tag of field 1 as a varint (1 << 3 | 0), the
// second its value 0.
const std::string kEmptyBody("\x08\x00", 2);  // EmptyBody with Option 0
// The fixture builds the server with this same id, so senders that take no game argument, such as
// reqMatchCfg, must put it in the body themselves.
constexpr int G = nettest::kGameId;

// Builds the rows anew on each call. The lambdas run after this function has returned, so whatever
// they refer to must be static or captured by value.
std::vector<SenderCase> senderCases() {
    PlatUserInfo user;
    user.userId = 4242;
    user.time = 1700000000;
    user.key = "secret-cert";
    // Expected on the wire as the number 1 in field 4.
    user.isNewUser = true;
    user.accountName = "Ann";
    // An integer here, but the login body carries it as the text "12" in field 6.
    user.icon = 12;
    // Zero on purpose to good effect: the expected body still contains field 8 with value 0, so a
    // sender that dropped zero fields would fail the row.
    user.gender = 0;
    user.imei = "imei-1";
    user.channel = "ch.sub";
    user.version = "106052";
    user.language = "en";
    user.network = "1";
    user.carrier = 3;
    // Static, so the captureless sendGameMessage lambda can take its address and the pointer stays
    // valid once this function returns.
    static tutorial::Pro_GameMsg envelope;
    envelope.set_roomid(2);
    envelope.set_tableid(3);
    // This command travels inside the body as field 3. The frame's own command is 302, and its
    // param 6 comes from the call.
    envelope.set_gamecmdid(1105);
    envelope.set_parambytes("xy");
    // Static for the same reason as the envelope. reqDelMail receives a pointer and a count, so
    // the row with count 0 passes the same array and must still write nothing from it.
    static int mails[] = {5, 6};
    // Negative ids make the longest integers here: in the first row each -1 takes one tag byte and
    // ten value bytes, so the body is 3 * 11 + 2 + 2 = 37 bytes and totalLen must be 53.
    return {
        {"reqEnterTable with -1 ids", [](GameServer& s) { return s.reqEnterTable(0, -1, -1, -1, 30, true); }, 200, 0,
         2, Wire().i(1, -1).i(2, -1).i(3, -1).i(4, 30).i(5, 1)},
        {"reqEnterTable", [](GameServer& s) { return s.reqEnterTable(9, 2, 3, 4, 5, false); }, 200, 9, 2,
         Wire().i(1, 2).i(2, 3).i(3, 4).i(4, 5).i(5, 0)},
        {"reqSitDown", [](GameServer& s) { return s.reqSitDown(8, 2, 3, 4, true); }, 203, 8, 2,
         Wire().i(1, 2).i(2, 3).i(3, 4).i(4, 1)},
        {"reqStandUp", [](GameServer& s) { return s.reqStandUp(8, 2, 3); }, 204, 8, 2, Wire().i(1, 2).i(2, 3)},
        {"reqLeaveTable", [](GameServer& s) { return s.reqLeaveTable(8, 2, 3, false); }, 207, 8, 2,
         Wire().i(1, 2).i(2, 3).i(3, 0)},
        {"reqTrustee ignores its first argument", [](GameServer& s) { return s.reqTrustee(8, 2, 3, true); }, 217, 0,
         2, Wire().i(1, 2).i(2, 3).i(3, 1)},
        {"reqSendChat plain", [](GameServer& s) { return s.reqSendChat(8, 2, 3, std::string("hi")); }, 202, 8, 2,
         Wire().i(1, 2).i(2, 3).s(3, "hi")},
        {"reqSendChat with targets",
         [](GameServer& s) { return s.reqSendChat(8, 2, 3, "boom", std::vector<int>{11, 12}, std::vector<int>{13}); },
         202, 8, 2, Wire().i(1, 2).i(2, 3).s(3, "").s(4, "boom").i(5, 11).i(5, 12).i(6, 13)},
        {"reqSendChat with empty targets",
         [](GameServer& s) { return s.reqSendChat(8, 2, 3, "boom", std::vector<int>{}, std::vector<int>{}); }, 202, 8,
         2, Wire().i(1, 2).i(2, 3).s(3, "").s(4, "boom")},
        {"sendGameMessage", [](GameServer& s) { return s.sendGameMessage(6, &envelope); }, 302, 6, 2,
         Wire().i(1, 2).i(2, 3).i(3, 1105).s(4, "xy")},
        {"reqSceneCount sends an empty list", [](GameServer& s) { return s.reqSceneCount(); }, 216, 0, 2, ""},
        {"reqKeepLoginAward", [](GameServer& s) { return s.reqKeepLoginAward(G); }, 312, 0, 2, Wire().i(1, G)},
        {"reqGetKeepLogin", [](GameServer& s) { return s.reqGetKeepLogin(G); }, 313, 0, 2, Wire().i(1, G)},
        {"reqGameTask", [](GameServer& s) { return s.reqGameTask(31); }, 115, 31, 2, kEmptyBody},
        {"getTimeGift", [](GameServer& s) { return s.getTimeGift(32); }, 117, 32, 2, kEmptyBody},
        {"reqTimeGift", [](GameServer& s) { return s.reqTimeGift(33); }, 118, 33, 2, kEmptyBody},
        {"reqBankruptyProtect", [](GameServer& s) { return s.reqBankruptyProtect(1); }, 119, 0, 2, Wire().i(1, 1)},
        {"reqMailCount", [](GameServer& s) { return s.reqMailCount(); }, 130, 0, 1, ""},
        {"reqMailContent", [](GameServer& s) { return s.reqMailContent(2); }, 131, 0, 2, Wire().i(1, 2)},
        {"reqDelMail", [](GameServer& s) { return s.reqDelMail(mails, 2); }, 132, 0, 2, Wire().i(1, 5).i(1, 6)},
        {"reqDelMail with none", [](GameServer& s) { return s.reqDelMail(mails, 0); }, 132, 0, 2, ""},
        {"reqChangeDesk", [](GameServer& s) { return s.reqChangeDesk(30, 2, 3); }, 221, 0, 2,
         Wire().i(1, G).i(2, 30).i(3, 2).i(4, 3)},
        {"reqFirst7Day", [](GameServer& s) { return s.reqFirst7Day(); }, 100010, 0, 1, ""},
        {"reqGetFirst7Day", [](GameServer& s) { return s.reqGetFirst7Day(3); }, 100011, 0, 2, Wire().i(1, 3)},
        {"reqSearchTable", [](GameServer& s) { return s.reqSearchTable(77); }, 215, 0, 2, Wire().i(1, 77)},
        {"reqCardTask", [](GameServer& s) { return s.reqCardTask(); }, 123, 0, 1, ""},
        {"reqSearchMyFare", [](GameServer& s) { return s.reqSearchMyFare(); }, 100001, 0, 2, Wire().i(1, G)},
        {"reqSearchGameReFare", [](GameServer& s) { return s.reqSearchGameReFare(); }, 100003, 0, 2, Wire().i(1, G)},
        {"reqApllyFare", [](GameServer& s) { return s.reqApllyFare("uk", 9); }, 100002, 0, 2,
         Wire().i(1, G).s(2, "uk").i(3, 9).i(4, 9)},
        {"reqStarFare", [](GameServer& s) { return s.reqStarFare(2); }, 100004, 0, 2, Wire().i(1, G).i(2, 2)},
        {"reqMyRank", [](GameServer& s) { return s.reqMyRank(55); }, 100020, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqMRZX", [](GameServer& s) { return s.reqMRZX(55); }, 100021, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqCoinRank", [](GameServer& s) { return s.reqCoinRank(55); }, 100022, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqPointRank", [](GameServer& s) { return s.reqPointRank(55); }, 100023, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqAchieveRank", [](GameServer& s) { return s.reqAchieveRank(55); }, 100024, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqPlayCountRank", [](GameServer& s) { return s.reqPlayCountRank(55); }, 100025, 0, 2,
         Wire().i(1, G).i(2, 55)},
        {"reqGradeActiveRank", [](GameServer& s) { return s.reqGradeActiveRank(55); }, 100026, 0, 2,
         Wire().i(1, G).i(2, 55)},
        {"reqPayCoinRank", [](GameServer& s) { return s.reqPayCoinRank(55); }, 100027, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqWinCoinRank", [](GameServer& s) { return s.reqWinCoinRank(55); }, 100028, 0, 2, Wire().i(1, G).i(2, 55)},
        {"reqMatchApply", [](GameServer& s) { return s.reqMatchApply(4); }, 200001, 0, 2, Wire().i(1, G).i(2, 4)},
        {"reqMatchCancle", [](GameServer& s) { return s.reqMatchCancle(4); }, 200002, 0, 2, Wire().i(1, G).i(2, 4)},
        {"reqMatchExit", [](GameServer& s) { return s.reqMatchExit(4); }, 200003, 0, 2, Wire().i(1, G).i(2, 4)},
        {"reqMatchApplyInfo", [](GameServer& s) { return s.reqMatchApplyInfo(); }, 200004, 0, 2, Wire().i(1, G)},
        {"reqMatchUserInfo", [](GameServer& s) { return s.reqMatchUserInfo(4); }, 200006, 0, 2, Wire().i(1, G).i(2, 4)},
        {"reqMatchPlayers", [](GameServer& s) { return s.reqMatchPlayers(4, 20); }, 200007, 0, 2,
         Wire().i(1, G).i(2, 4).i(3, 20)},
        {"reqMatchInfo", [](GameServer& s) { return s.reqMatchInfo(4); }, 200010, 0, 2, Wire().i(1, G).i(2, 4)},
        {"reqMatchCfg", [](GameServer& s) { return s.reqMatchCfg(); }, 200011, 0, 2, Wire().i(1, G)},
        {"reqPropList", [](GameServer& s) { return s.reqPropList(); }, 108, 0, 2, ""},
        {"reqUseProp", [](GameServer& s) { return s.reqUseProp(3); }, 109, 0, 2, Wire().i(1, 3)},
        {"reqSaleProp", [](GameServer& s) { return s.reqSaleProp(3); }, 110, 0, 2, Wire().i(1, 3)},
        {"reqPropEffect", [](GameServer& s) { return s.reqPropEffect(); }, 112, 0, 2, ""},
        {"reqBuyProp", [](GameServer& s) { return s.reqBuyProp(3, 2); }, 113, 0, 2, Wire().i(1, 3).i(2, 2)},
        {"reqMoneyBuyProp", [](GameServer& s) { return s.reqMoneyBuyProp(); }, 114, 0, 2, ""},
        {"reqQuTimeLimitProp", [](GameServer& s) { return s.reqQuTimeLimitProp(); }, 140, 0, 2, Wire().i(1, G)},
        {"reqGetTimeLimitProp", [](GameServer& s) { return s.reqGetTimeLimitProp(6); }, 141, 0, 2,
         Wire().i(1, G).i(2, 6)},
        {"reqPubilcTask", [](GameServer& s) { return s.reqPubilcTask(41); }, 146, 41, 2, kEmptyBody},
        {"reqPubilcTaskGoods", [](GameServer& s) { return s.reqPubilcTaskGoods(42); }, 148, 42, 2, kEmptyBody},
        {"reqPubilcTaskReward", [](GameServer& s) { return s.reqPubilcTaskReward(43); }, 149, 43, 2, kEmptyBody},
        {"reqPubilcTaskBuy", [](GameServer& s) { return s.reqPubilcTaskBuy(44); }, 150, 44, 2, kEmptyBody},
        {"reqUnlockLevels", [](GameServer& s) { return s.reqUnlockLevels(); }, 170, 0, 2, ""},
        {"reqCurrentLevelInfo", [](GameServer& s) { return s.reqCurrentLevelInfo(5); }, 171, 0, 2, Wire().i(1, 5)},
        {"reqStartLevelGame", [](GameServer& s) { return s.reqStartLevelGame(5); }, 172, 0, 2, Wire().i(1, 5)},
        {"reqRestartLevelGame", [](GameServer& s) { return s.reqRestartLevelGame(5); }, 173, 0, 2, Wire().i(1, 5)},
        {"reqLevelAward", [](GameServer& s) { return s.reqLevelAward(5); }, 178, 0, 2, Wire().i(1, 5)},
        {"reqLevelStar", [](GameServer& s) { return s.reqLevelStar(); }, 179, 0, 2, ""},
        {"reqOpenLevelMode", [](GameServer& s) { return s.reqOpenLevelMode(true); }, 180, 0, 2, Wire().i(1, 1)},
        {"reqGameCfg", [](GameServer& s) { return s.reqGameCfg(); }, 315, 0, 2, Wire().i(1, G)},
        {"reqVipReq", [](GameServer& s) { return s.reqVipReq(); }, 100050, 0, 2, ""},
        {"reqVipGet", [](GameServer& s) { return s.reqVipGet(); }, 100051, 0, 2, ""},
        {"reqFirstPayMsg", [](GameServer& s) { return s.reqFirstPayMsg(); }, 151, 0, 2, kEmptyBody},
        {"reqFirstPayGiving", [](GameServer& s) { return s.reqFirstPayGiving(); }, 152, 0, 2, kEmptyBody},
        {"reqGradeGivingReq", [](GameServer& s) { return s.reqGradeGivingReq(); }, 100060, 0, 2, ""},
        {"reqGradeGivingGet", [](GameServer& s) { return s.reqGradeGivingGet(); }, 100061, 0, 2, ""},
        {"reqQueryRankAward", [](GameServer& s) { return s.reqQueryRankAward(55, 9); }, 100070, 0, 2,
         Wire().i(1, 55).i(2, G)},
        {"reqGetRankAward", [](GameServer& s) { return s.reqGetRankAward(55, 2); }, 100071, 0, 2,
         Wire().i(1, 55).i(2, G).i(3, 2)},
        {"reqTableList", [](GameServer& s) { return s.reqTableList(5, G, 30, std::vector<int>{1, 2}); }, 201, 5, 2,
         Wire().i(1, G).i(2, 30).i(3, 1).i(3, 2)},
        {"reqTableList without types", [](GameServer& s) { return s.reqTableList(5, G, 30, std::vector<int>{}); },
         201, 5, 2, Wire().i(1, G).i(2, 30)},
        {"reqAchieve", [](GameServer& s) { return s.reqAchieve(6, 55); }, 120, 6, 2, Wire().i(1, 55)},
        {"reqExChangeCoins", [](GameServer& s) { return s.reqExChangeCoins(10); }, 160, 0, 2, Wire().i(1, 10)},
        {"reqGetAchieveAward", [](GameServer& s) { return s.reqGetAchieveAward(3); }, 145, 0, 2, Wire().i(1, 3)},
        {"reqWeekMatchPointsRank", [](GameServer& s) { return s.reqWeekMatchPointsRank(); }, 100030, 0, 2,
         Wire().i(1, G)},
        {"reqTotalMatchPointsRank", [](GameServer& s) { return s.reqTotalMatchPointsRank(); }, 100029, 0, 2,
         Wire().i(1, G)},
        {"accountLogin", [user](GameServer& s) { return s.accountLogin(0, user, "pf"); }, 100, 0, 2,
         Wire()
             .i(1, 4242)
             .i(2, 1700000000)
             .s(3, "secret-cert")
             .i(4, 1)
             .s(5, "Ann")
             .s(6, "12")
             .s(7, "pf")
             .i(8, 0)
             .i(9, G)
             .s(10, "imei-1")
             .s(11, "ch.sub")
             .s(12, "106052")
             .s(13, "en")
             .s(14, "1")
             .i(15, 3)},
        {"onHeartReq", [](GameServer& s) {
             s.onHeartReq();
             // A fixed result that satisfies the loop's check for 1, so this row is really judged
             // by its frame alone.
             return 1;
         },
         105, 0, 2, kEmptyBody},
    };
}

// Adds nothing to the base, which gives every test a fresh server that has already reported its
// connection and finished the attempt.
class SenderTest : public nettest::ConnectedServer {};

TEST_F(SenderTest, EachRequestWritesItsFrame) {
    for (const SenderCase& c : senderCases()) {
        SCOPED_TRACE(c.name);
        // Drops bytes still held from before this row, so the frame count below belongs to this
        // request only.
        net.takeSent();
        EXPECT_EQ(c.send(*server), 1);
        // Flushes the send buffer before splitting, so a frame that was still waiting there is
        // counted too.
        auto frames = sentFrames();
        // Must be an assertion that stops, since frames[0] is read next. A failure here ends the
        // whole test, and the later rows do not run.
        ASSERT_EQ(frames.size(), 1u);
        const auto& f = frames[0];
        EXPECT_EQ(f.head.cmdId, c.cmd);
        EXPECT_EQ(f.head.param, c.param);
        // Requests carry type 1, while the fixture's receive() gives incoming frames type 2 by
        // default.
        EXPECT_EQ(f.head.msgType, 1);
        EXPECT_EQ(f.head.bodyFormat, c.bodyFormat);
        EXPECT_EQ(f.head.reserved, 0);
        // The total includes the 16-byte header: 16 for reqMailCount, and 18 for reqMailContent
        // with its two body bytes.
        EXPECT_EQ(f.head.totalLen, 16u + c.body.size());
        EXPECT_EQ(f.body, c.body);
    }
}

// Kept out of the table because the loop accepts exactly one frame per call, while reqPrepare
// writes 208 and then 319 and returns a single 1 for both.
TEST_F(SenderTest, PrepareSendsTwoFramesInOrder) {
    EXPECT_EQ(server->reqPrepare(4, 2, 3), 1);
    auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].head.cmdId, 208u);
    EXPECT_EQ(frames[1].head.cmdId, 319u);
    for (const auto& f : frames) {
        EXPECT_EQ(f.head.param, 4u);
        EXPECT_EQ(f.body, std::string(Wire().i(1, 2).i(2, 3)));
    }
    // Nothing waits ahead of either, so each leaves at once in a send of its own.
    ASSERT_GE(net.sendCalls.size(), 2u);
    // Looks only at the last two sends, as earlier ones may be recorded. The body is two fields of
    // two bytes each, so each send is 20 bytes; frames joined into one send would show up as 40.
    EXPECT_EQ(std::vector<int>(net.sendCalls.end() - 2, net.sendCalls.end()), (std::vector<int>{16 + 4, 16 + 4}));
}

// The fixture clears the log before connecting, so lines from earlier tests cannot satisfy or
// break these checks.
TEST_F(SenderTest, LoginLogsTheVersionButNeverTheKey) {
    PlatUserInfo user;
    user.key = "very-secret-key";
    user.version = "106052";
    server->accountLogin(0, user, "pf");
    EXPECT_TRUE(engine::test::logContains("platInfo.ver = 106052"));
    EXPECT_FALSE(engine::test::logContains("very-secret-key"));
    // Shows that the login request got as far as being sent, so the key's absence is not just the
    // result of a login that stopped early.
    EXPECT_TRUE(engine::test::logContains("sendmessage cmdid 100"));
}

// Checks that a refused request leaves no partial bytes behind and does not block a smaller one
// after it.
TEST_F(SenderTest, FullSendBufferRefusesAndTheNextRequestThatFitsGoesOut) {
    net.sendLimits = {0};  // the socket takes nothing now: the filler waits in the buffer
    // Sized to leave exactly 20 bytes free, which lies between the two requests that follow.
    std::string filler(GameClient::kBufSize - 20, 'f');
    // Returns 1 although the socket took nothing: being stored in the buffer counts as accepted.
    ASSERT_EQ(server->sendMsg(filler.data(), static_cast<int>(filler.size())), 1);
    // The body is a tag and two bytes for 1001, then a tag and one byte for 55, so the frame needs
    // 21 bytes and only 20 are free.
    EXPECT_EQ(server->reqMyRank(55), 0);   // 16 + 6 bytes do not fit
    EXPECT_EQ(server->reqMailCount(), 1);  // 16 bytes do
    server->sendBufferMessage();
    // Taken raw instead of through sentFrames(), because the filler has no frame header and could
    // not be split.
    std::string sent = net.takeSent();
    // The filler plus one 16-byte frame: kBufSize - 20 + 16. Stopping on a mismatch also protects
    // the substr below, which throws if fewer bytes than the filler were sent.
    ASSERT_EQ(sent.size(), GameClient::kBufSize - 4);
    auto frames = nettest::splitFrames(sent.substr(filler.size()));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].head.cmdId, 130u);
    // The same request that was refused above now succeeds, since the flush has emptied the
    // buffer.
    EXPECT_EQ(server->reqMyRank(55), 1);
}

// Pins both sides of the limit: kMaxBody + 1 bytes give 0, and exactly kMaxBody bytes give 1, so
// the limit itself is allowed.
TEST_F(SenderTest, BodyTooLongForAFrameIsRefused) {
    std::string body(GameServer::kMaxBody + 1, 'x');
    EXPECT_EQ(server->sendMsg(0, 131, 2, body), 0);
    std::string fits(GameServer::kMaxBody, 'x');
    EXPECT_EQ(server->sendMsg(0, 131, 2, fits), 1);
}

}  // namespace
