// The wire helpers and the exact bytes of typical bodies: requests go out as built, full parses
// require every required field, and a partial merge changes only the fields the bytes carry.
#include <gtest/gtest.h>

#include <string>

#include <functional>

#include "Achieve.pb.h"
#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "EmptyBodyProto.pb.h"
#include "First7DayGiving.pb.h"
#include "Game.pb.h"
#include "GameItem.pb.h"
#include "Goods.pb.h"
#include "Hall.pb.h"
#include "HundredBullFight.pb.h"
#include "Mail.pb.h"
#include "Match.pb.h"
#include "Rank.pb.h"
#include "Room.pb.h"
#include "Rsp_DiamodExchange.pb.h"
#include "Rsp_Stage.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "Core/platmsg/MsgWire.h"

namespace {

// The loop variable is unsigned char so that a byte of 0x80 or more stays positive when shifted; a
// signed char could index before the start of digits. An empty body gives an empty text, which the
// no-field cases below compare with.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes ints so a body can hold zero bytes and values above 0x7F: a string built from a plain
// literal would end at the first zero, and a braced list of char would reject 0xB1 as narrowing
// where char is signed.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Serializing does not check required fields, so the two that were set go out alone. The tag 3A is
// 7 * 8 + 2, field 7 with a length-delimited value, followed by the length 2 and the letters "pf".
TEST(MsgWire, RequestWithoutItsRequiredFieldsIsSentAsBuilt) {
    test::Req_Login login;
    login.set_userid(7);
    login.set_pf("pf");
    EXPECT_FALSE(login.IsInitialized());
    EXPECT_EQ(hex(platmsg::serializeRequest(login)), "08 07 3A 02 70 66");
}

// Setting a field to zero still marks it present, so the zero is written. That matters here
// because the parser refuses a body in which the required field is absent.
TEST(MsgWire, EmptyBodyRequestIsTwoBytes) {
    tutorial::EmptyBody body;
    body.set_option(0);
    EXPECT_EQ(hex(platmsg::serializeRequest(body)), "08 00");
    tutorial::EmptyBody parsed;
    EXPECT_FALSE(platmsg::parseMessage(parsed, std::string()));  // Option is required
    EXPECT_TRUE(platmsg::parseMessage(parsed, bytes({0x08, 0x00})));
}

// A negative int32 is sign-extended to 64 bits before encoding. At seven bits a byte, -1 becomes
// nine FF bytes and a last 01 for the remaining bit.
TEST(MsgWire, NegativeIntegerIsATenByteVarint) {
    tutorial::Req_GetTimelimitGoods req;
    req.set_gameid(3);
    EXPECT_EQ(hex(platmsg::serializeRequest(req)), "08 03");  // unset Ticket is not written
    // The getter returns the default -1 while the field is absent, so the value alone cannot tell
    // unset from set to -1. The bytes and has_ticket below make that difference.
    EXPECT_EQ(req.ticket(), -1);
    req.set_ticket(-1);
    EXPECT_EQ(hex(platmsg::serializeRequest(req)), "08 03 10 FF FF FF FF FF FF FF FF FF 01");
    tutorial::Req_GetTimelimitGoods back;
    ASSERT_TRUE(platmsg::parseMessage(back, platmsg::serializeRequest(req)));
    EXPECT_TRUE(back.has_ticket());
    EXPECT_EQ(back.ticket(), -1);
}

// The ready request has no fields set and serializes to nothing, yet assigning that empty string
// makes the payload present: 22 00 is field 4 with length 0. The command 1201 is 9 * 128 + 49, so
// its varint is 49 with the continuation bit, B1, then 09.
TEST(MsgWire, GameEnvelopeCarriesEmptyPayloadPresent) {
    tutorial::DN_Req_PlayerReady ready;
    tutorial::Pro_GameMsg envelope;
    envelope.set_roomid(2);
    envelope.set_tableid(5);
    envelope.set_gamecmdid(1201);
    envelope.set_parambytes(platmsg::serializeRequest(ready));
    EXPECT_EQ(hex(platmsg::serializeRequest(envelope)), "08 02 10 05 18 B1 09 22 00");

    tutorial::Pro_GameMsg received;
    EXPECT_FALSE(platmsg::parseMessage(received, bytes({0x08, 0x02, 0x22, 0x00})));  // no GameCmdID
    // The same object is parsed again after the failure. This body has neither room, table nor
    // payload, so it also shows that GameCmdID alone satisfies the full parse and that the payload
    // bytes of the failed attempt do not linger.
    ASSERT_TRUE(platmsg::parseMessage(received, bytes({0x18, 0xB1, 0x09})));
    EXPECT_EQ(received.gamecmdid(), 1201);
    EXPECT_FALSE(received.has_parambytes());
    EXPECT_EQ(received.parambytes(), "");
}

// Request bodies as the system builds them, byte for byte.
TEST(MsgWire, RequestBodiesByteForByte) {
    // Each case pairs a builder with the expected hex text. The builder runs in the loop at the
    // end, and the description is printed with a mismatch to tell which body changed.
    struct Case {
        const char* what;
        std::function<std::string()> body;
        const char* hex;
    };
    const Case cases[] = {
        {"item list (no fields)", [] { return platmsg::serializeRequest(tutorial::Req_ItemList()); }, ""},
        {"VIP giving query (no fields)",
         [] { return platmsg::serializeRequest(act::Req_QueryVipDailyGiving()); }, ""},
        {"stage list (no fields)", [] { return platmsg::serializeRequest(proto::Req_GetMyStageMsg()); }, ""},
        {"players online, no scene", [] { return platmsg::serializeRequest(tutorial::Req_GetPlayerNum()); },
         ""},
        {"banker queue (no fields)", [] { return platmsg::serializeRequest(tutorial::Req_BankerList()); },
         ""},
        {"look at own cards (no fields)", [] { return platmsg::serializeRequest(tutorial::Req_WatchCard()); },
         ""},
        {"coin ranking, game 3 user 5",
         [] {
             // Bytes follow field numbers, not the order of the setter calls. Game is field 1 and
             // user is field 2 in this message.
             rank::Req_CoinRankList r;
             r.set_gameid(3);
             r.set_userid(5);
             return platmsg::serializeRequest(r);
         },
         "08 03 10 05"},
        {"match-points ranking, game 3",
         [] {
             rank::Req_TotalMatchPointsRank r;
             r.set_gameid(3);
             return platmsg::serializeRequest(r);
         },
         "08 03"},
        {"match player page, game 7 match 3 from 0",
         [] {
             match::Req_GetMatchPlayerList r;
             r.set_gameid(7);
             r.set_matchid(3);
             // A start index of 0 has to be set explicitly to appear as 18 00; leaving it unset
             // would drop the field from the body.
             r.set_startindex(0);
             return platmsg::serializeRequest(r);
         },
         "08 07 10 03 18 00"},
        {"mail list, type 0",
         [] {
             mail::Req_MailsListMsg r;
             // The trailing underscore comes from the protobuf compiler, since typeid is a C++
             // keyword.
             r.set_typeid_(0);
             return platmsg::serializeRequest(r);
         },
         "08 00"},
        {"delete mails 5 and 6",
         [] {
             mail::Req_DelMail r;
             // The repeated field is unpacked, so the tag 08 comes before each id. A packed list
             // would be a single entry, 0A 02 05 06, and the order of the ids is the order they
             // were added in.
             r.add_mailids(5);
             r.add_mailids(6);
             return platmsg::serializeRequest(r);
         },
         "08 05 08 06"},
        {"exchange 10 diamonds",
         [] {
             proto::req_GetMyDiamodMsg r;
             r.set_exchangenum(10);
             return platmsg::serializeRequest(r);
         },
         "08 0A"},
        {"stage mode off",
         [] {
             proto::Req_UserOpenStage r;
             r.set_flag(0);
             return platmsg::serializeRequest(r);
         },
         "08 00"},
        {"relief state",
         [] {
             proto::Req_DailyGiving r;
             r.set_check(0);
             return platmsg::serializeRequest(r);
         },
         "08 00"},
        {"attendance claim, game 9",
         [] {
             tutorial::Req_DoDailyAtt r;
             r.set_gameid(9);
             return platmsg::serializeRequest(r);
         },
         "08 09"},
        {"decline the banker seat",
         [] {
             tutorial::DN_Req_SnatchBanker r;
             r.set_sign(0);
             return platmsg::serializeRequest(r);
         },
         "08 00"},
        {"table list without types",
         [] {
             tutorial::Req_GetTableList r;
             r.set_gameid(1);
             r.set_senceid(2);
             return platmsg::serializeRequest(r);
         },
         "08 01 10 02"},
        {"own achievements, user 300",
         [] {
             tutorial::Req_AchieveList r;
             // 300 is 2 * 128 + 44: the low group 44 with the continuation bit gives AC, and the
             // high group gives 02.
             r.set_userid(300);
             return platmsg::serializeRequest(r);
         },
         "08 AC 02"},
        {"a 64-bit time of 2^32 + 1",
         [] {
             act::UserGivingJedisMsg r;
             // The cast widens the 1 before the shift, as shifting a 32-bit int by 32 is
             // undefined. Bit 32 falls in the fifth seven-bit group, which starts at bit 28, so
             // that group is 10 hex; the first is 81 and the three between are empty 80 bytes.
             r.set_lastloginseconds((int64_t{1} << 32) + 1);
             return platmsg::serializeRequest(r);
         },
         "18 81 80 80 80 10"},
        {"a hand with a loss of 300",
         [] {
             tutorial::DN_ResultInfo r;
             r.set_userid(1);
             // The loss is a plain varint without zigzag, so it takes ten bytes like any negative
             // value. The low seven bits of -300 are 54 hex and the next seven 7D, which become D4
             // and FD with the continuation bit.
             r.set_win(-300);
             return platmsg::serializeRequest(r);
         },
         "08 01 10 D4 FD FF FF FF FF FF FF FF 01"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(hex(c.body()), c.hex) << c.what;
}

// The message begins at field 2, whose varint tag is 2 * 8 = 10 hex. Numbering its fields from 1
// would shift both tags.
TEST(MsgWire, AthleticsActionHasNoFieldOne) {
    tutorial::Req_UserAct act;
    act.set_actid(23);
    act.set_actvalue(0);
    EXPECT_EQ(hex(platmsg::serializeRequest(act)), "10 17 18 00");
}

// A one-byte tag has room for field numbers up to 15. Here the field is 44: 44 * 8 is 352, or 2 *
// 128 + 96, which encodes as E0 02, and the last 02 is the rank itself.
TEST(MsgWire, TwoByteTagsOfHighFieldNumbers) {
    rank::Rsp_MyRankMsg mine;
    mine.set_matchweekrank(2);
    EXPECT_EQ(hex(platmsg::serializeRequest(mine)), "E0 02 02");
    // User and game have the opposite numbers to those in Req_CoinRankList, so the same two values
    // come out in the other order. The two messages are not interchangeable on the wire.
    rank::Req_QueryRankAward award;
    award.set_userid(5);
    award.set_gameid(3);
    EXPECT_EQ(hex(platmsg::serializeRequest(award)), "08 05 10 03");
}

// A default lives in the reader and not in the bytes. To send a value other than the default, even
// zero or an empty text, the sender must set it; the receiver takes an absent isforce as 1.
TEST(MsgWire, DefaultsReadWhileAbsentAndAreNeverWritten) {
    tutorial::Req_LeaveTable leave;
    EXPECT_EQ(leave.isforce(), 1);
    leave.set_roomid(1);
    leave.set_tableid(2);
    EXPECT_EQ(hex(platmsg::serializeRequest(leave)), "08 01 10 02");
    leave.set_isforce(0);
    EXPECT_EQ(hex(platmsg::serializeRequest(leave)), "08 01 10 02 18 00");

    test::Req_Login login;
    EXPECT_EQ(login.lang(), "zh_CN");
    EXPECT_EQ(login.imei(), "0");
    login.set_imei("");
    EXPECT_EQ(hex(platmsg::serializeRequest(login)), "52 00");  // an empty text is written, not "0"

    tutorial::DN_Ans_OnEnterGame enter;
    EXPECT_EQ(enter.bankeruserid(), -1);
    tutorial::Ans_ABFOnEnterGame abf;
    EXPECT_EQ(abf.bankeruserid(), -1);
    // Required although it has a default: a body without it does not parse.
    EXPECT_FALSE(platmsg::parseMessage(abf, bytes({0x10, 0x00, 0x18, 0x00})));
    // The last two bytes are field 4 with value 7, and they are the sole difference from the body
    // refused above.
    EXPECT_TRUE(platmsg::parseMessage(abf, bytes({0x10, 0x00, 0x18, 0x00, 0x20, 0x07})));
}

// The end-group and zero-tag bodies begin with a complete, valid field, so a readable beginning is
// not enough: the parse must reach the end of the input without a fault.
TEST(MsgWire, FullParseRejectsTruncatedEndGroupAndZeroTag) {
    tutorial::Ans_NotifyReady ready;
    EXPECT_TRUE(platmsg::parseMessage(ready, bytes({0x08, 0x05})));
    EXPECT_FALSE(platmsg::parseMessage(ready, bytes({0x08})));                          // truncated value
    EXPECT_FALSE(platmsg::parseMessage(ready, bytes({0x08, 0x05, 0x0C})));              // end of group
    EXPECT_FALSE(platmsg::parseMessage(ready, bytes({0x08, 0x05, 0x00, 0x08, 0x06})));  // zero tag
    // Undeclared numbers, and a declared number with another wire type, are skipped.
    ASSERT_TRUE(platmsg::parseMessage(ready, bytes({0x12, 0x01, 0x41, 0x38, 0x09, 0x08, 0x05})));
    // The bytes before 08 05 are field 2 holding the one-letter text "A" and field 7 holding 9.
    // Skipping them depends on reading their wire types to find where each ends.
    EXPECT_EQ(ready.userid(), 5);
    // 0A is field 1 again, but length-delimited instead of varint. That entry does not set the
    // user id, and the proper 08 06 after it does.
    ASSERT_TRUE(platmsg::parseMessage(ready, bytes({0x0A, 0x01, 0x41, 0x08, 0x06})));
    EXPECT_EQ(ready.userid(), 6);
}

// The bytes are field 4 with the value 2. The partial parse is needed because this body lacks the
// required fields of the login.
TEST(MsgWire, BoolReadsAnyNonZeroAsTrue) {
    test::Req_Login login;
    ASSERT_TRUE(platmsg::parsePartialFromString(login, bytes({0x20, 0x02}), true));
    EXPECT_TRUE(login.isnewuser());
}

// The held record of the merge tests. Points are deliberately left unset, so that a merge which
// invents fields shows up in has_points.
tutorial::Ans_TablePlayerInfo cachedPlayer() {
    tutorial::Ans_TablePlayerInfo player;
    player.set_seatid(3);
    player.set_userid(42);
    player.set_nickname("ann");
    player.set_coin(1000);
    player.set_win(9);
    return player;
}

TEST(MsgWire, PartialParseWithoutClearingChangesOnlyTheFieldsCarried) {
    tutorial::Ans_TablePlayerInfo change;
    change.set_coin(250);
    tutorial::Ans_TablePlayerInfo held = cachedPlayer();
    // With false as the last argument the bytes are merged into what the record already holds;
    // with true, as further down, the record is cleared first, so the seat is gone and the coin
    // comes from the bytes alone.
    ASSERT_TRUE(platmsg::parsePartialFromString(held, change.SerializeAsString(), false));
    EXPECT_EQ(held.coin(), 250);
    EXPECT_EQ(held.seatid(), 3);
    EXPECT_EQ(held.nickname(), "ann");
    EXPECT_EQ(held.win(), 9);
    EXPECT_FALSE(held.has_points());

    ASSERT_TRUE(platmsg::parsePartialFromString(held, change.SerializeAsString(), true));
    EXPECT_EQ(held.coin(), 250);
    EXPECT_FALSE(held.has_seatid());
}

// Both calls get the same two bytes, field 1 with the value 42. The partial parse leaves missing
// required fields unchecked, which the full parse does not.
TEST(MsgWire, PartialParseOfARequiredLackingBodySucceeds) {
    tutorial::Ans_Pro_TablePlayerInfoChange notice;
    EXPECT_TRUE(platmsg::parsePartialFromString(notice, bytes({0x08, 0x2A}), true));
    EXPECT_FALSE(platmsg::parseMessage(notice, bytes({0x08, 0x2A})));
}

// A change truncated in the middle of a field: the held record stays exactly as it was, while the
// plain partial parse would have merged the fields read before the fault.
TEST(MsgWire, FailedMergeLeavesTheHeldRecordUnchanged) {
    tutorial::Ans_TablePlayerInfo change;
    change.set_coin(250);
    change.set_nickname("bob");
    std::string truncated = change.SerializeAsString();
    // Fields are written by number, and the coin comes after the nickname although it was set
    // first. Dropping the last byte therefore cuts the coin value and leaves the nickname whole.
    truncated.pop_back();

    tutorial::Ans_TablePlayerInfo held = cachedPlayer();
    // Comparing the serialized bytes covers each field of the record, including which ones are
    // present.
    const std::string before = held.SerializeAsString();
    EXPECT_FALSE(platmsg::mergePartialInto(held, truncated));
    EXPECT_EQ(held.SerializeAsString(), before);

    tutorial::Ans_TablePlayerInfo plain = cachedPlayer();
    EXPECT_FALSE(platmsg::parsePartialFromString(plain, truncated, false));
    EXPECT_EQ(plain.nickname(), "bob");  // read before the fault

    // The record that refused the cut change still accepts the whole one, and the seat, which the
    // change does not carry, survives.
    ASSERT_TRUE(platmsg::mergePartialInto(held, change.SerializeAsString()));
    EXPECT_EQ(held.coin(), 250);
    EXPECT_EQ(held.nickname(), "bob");
    EXPECT_EQ(held.seatid(), 3);
}

TEST(MsgWire, FullParseChecksRequiredFieldsInsideNestedMessages) {
    tutorial::Ans_Pro_AddTablePlayer add;
    EXPECT_FALSE(platmsg::parseMessage(add, std::string()));
    EXPECT_TRUE(platmsg::parseMessage(add, bytes({0x0A, 0x00})));  // Player with no fields is valid

    test::Ans_Pro_GetUserInfo info;
    // These calls make both nested messages present but empty. Serializing lets that through, and
    // the parse then fails on the required fields missing inside them.
    info.mutable_baseinfo();
    info.mutable_gameinfo();
    EXPECT_FALSE(platmsg::parseMessage(info, platmsg::serializeRequest(info)));
}

}  // namespace
