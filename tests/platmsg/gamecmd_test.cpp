// The table-game command table: every row's message type exists and is one of the table games',
// every game message that travels alone has a command, and a received payload is treated as its
// command says (an empty payload included).
#include <gtest/gtest.h>

#include <google/protobuf/stubs/logging.h>

#include <set>
#include <string>

#include "tests/platmsg/MessageRegistry.h"
#include "Core/platmsg/GameCmdTable.h"
#include "Core/platmsg/MsgWire.h"

namespace {

using platmsg::GameCmdDirection;
using platmsg::GameCmdHandling;
using platmsg::GameCmdInfo;

// The library's log stays silent only while this object lives, so it sits at namespace scope to
// last through every test here. The empty-payload test makes parses fail on purpose.
const google::protobuf::LogSilencer kQuietLibrary;

// Walks the rows once, checking each against its predecessor and then against the lookup and
// factory functions, so a row added in the wrong place or with a mismatched type fails under its
// own id.
TEST(GameCmdTable, RowsAreOrderedUniqueAndMakeTheirOwnType) {
    std::size_t count = 0;
    const GameCmdInfo* rows = platmsg::gameCommands(&count);
    ASSERT_GT(count, 0u);
    for (std::size_t i = 0; i < count; ++i) {
        const GameCmdInfo& row = rows[i];
        SCOPED_TRACE(row.id);
        // Ids must rise, and one id may appear twice only as a ToServer row directly followed by a
        // ToClient row. For id 5, ToServer then ToClient passes; the reverse order, or the same
        // direction twice, fails. The first row has no predecessor to compare with.
        if (i > 0) {
            const GameCmdInfo& prev = rows[i - 1];
            EXPECT_TRUE(prev.id < row.id ||
                        (prev.id == row.id && prev.direction == GameCmdDirection::ToServer &&
                         row.direction == GameCmdDirection::ToClient));
        }
        // Compares addresses, not contents: the lookup has to return this very row, so the pair of
        // id and direction must lead to one row only.
        EXPECT_EQ(platmsg::findGameCommand(row.id, row.direction), &row);
        // Holds both ways: a ToServer row must be NotReceived, and a ToClient row must have some
        // other handling.
        EXPECT_EQ(row.direction == GameCmdDirection::ToServer, row.handling == GameCmdHandling::NotReceived);
        EXPECT_NE(row.tables, 0u);
        // A row without a type must have no factory and must be PayloadNotRead, which by the check
        // above also makes it a ToClient row. The loop moves on here because the checks below need
        // a message and a non-null name.
        if (row.typeName == nullptr) {
            EXPECT_EQ(row.create, nullptr);
            EXPECT_EQ(row.handling, GameCmdHandling::PayloadNotRead);
            EXPECT_EQ(platmsg::newGameMessage(row.id, row.direction), nullptr);
            continue;
        }
        // Asserted rather than expected, since the next check dereferences the message.
        auto msg = platmsg::newGameMessage(row.id, row.direction);
        ASSERT_TRUE(msg);
        // The name is text and the factory is code, so they could disagree; asking the created
        // message for its name ties them together.
        EXPECT_EQ(msg->GetTypeName(), row.typeName);
        EXPECT_TRUE(msgtest::newMessage(row.typeName)) << row.typeName << " is not a protocol message";
    }
}

// Each table-game message that travels on its own has exactly one command, in the direction its
// name says; the nested records and the four schema-only types have none.
TEST(GameCmdTable, EveryStandaloneGameMessageHasOneCommand) {
    // These 17 names and the 39 listed below add up to 56, the 17 + 18 + 21 game messages counted
    // in the conformance test. A new game message belongs in one of the two lists.
    const std::set<std::string> nestedOrUnused = {
        "tutorial.DN_Ans_SeatInfo",    "tutorial.DN_Ans_SeatPocker",   "tutorial.DN_ResultInfo",
        "tutorial.Ans_GamePlayerInfo", "tutorial.HBFTablePlayerInfo",  "tutorial.EachRecord",
        "tutorial.PockerInfo",         "tutorial.HBFResultInfo",       "tutorial.ApplyInfo",
        "tutorial.Ans_SeatPocker",     "tutorial.Ans_ABFSeatInfo",     "tutorial.Ans_UserResult",
        "tutorial.Ans_PileWinResult",  "tutorial.DN_Req_GiveupBanker", "tutorial.DN_Ans_NotifyAllToSpeak",
        "tutorial.Ans_NotifyAllToAct", "tutorial.Ans_HBFStartBet"};
    std::size_t count = 0;
    const GameCmdInfo* rows = platmsg::gameCommands(&count);
    // A multiset keeps repeats, so a type given to two commands counts as 2 and fails; a plain set
    // would hide it.
    std::multiset<std::string> inTable;
    for (std::size_t i = 0; i < count; ++i) {
        // Rows without a type have no name to record, so the total checked at the end covers typed
        // rows only.
        if (!rows[i].typeName) continue;
        inTable.insert(rows[i].typeName);
        const std::string name = rows[i].typeName;
        // Searched anywhere in the name because a prefix may come first, as in
        // tutorial.DN_Req_PlayerBet. A name without Req_ must belong to a ToClient row.
        const bool request = name.find("Req_") != std::string::npos;
        EXPECT_EQ(request, rows[i].direction == GameCmdDirection::ToServer) << name;
    }
    for (const char* schemaMessage : {"tutorial.DN_Ans_OnEnterGame",
                                      "tutorial.DN_Req_PlayerReady",
                                      "tutorial.DN_Ans_PlayerReady",
                                      "tutorial.DN_Req_SnatchBanker",
                                      "tutorial.DN_Ans_SnatchBanker",
                                      "tutorial.DN_Ans_StartBet",
                                      "tutorial.DN_Req_PlayerBet",
                                      "tutorial.DN_Ans_PlayerBet",
                                      "tutorial.DN_Ans_DealPocker",
                                      "tutorial.DN_Req_PlayerCutCard",
                                      "tutorial.DN_Ans_PlayerCutCard",
                                      "tutorial.DN_Ans_GameResult",
                                      "tutorial.Ans_OnEnterHundredBullFight",
                                      "tutorial.Ans_HundredBullFightStart",
                                      "tutorial.Req_HBFPlayerBet",
                                      "tutorial.Ans_HBFPlayerBet",
                                      "tutorial.Ans_TotalBet",
                                      "tutorial.Ans_HBFDealPocker",
                                      "tutorial.Ans_HBFResult",
                                      "tutorial.Req_ApplyBanker",
                                      "tutorial.Ans_ApplyBanker",
                                      "tutorial.Req_BankerList",
                                      "tutorial.Ans_BankerList",
                                      "tutorial.Req_TakeCoins",
                                      "tutorial.Ans_TakeCoins",
                                      "tutorial.Ans_ABFStartGame",
                                      "tutorial.Ans_ABFOnEnterGame",
                                      "tutorial.Ans_ABFDealPocker",
                                      "tutorial.Ans_NotifyUserToAct",
                                      "tutorial.Req_UserAct",
                                      "tutorial.Ans_UserActNotify",
                                      "tutorial.Ans_ABFGameResult",
                                      "tutorial.Ans_NotifyPot",
                                      "tutorial.Req_WatchCard",
                                      "tutorial.Ans_WatchCard",
                                      "tutorial.Req_Slots",
                                      "tutorial.Ans_Slots",
                                      "tutorial.Ans_NewPlayerGive",
                                      "tutorial.Ans_MysteriousGift"}) {
        EXPECT_EQ(inTable.count(schemaMessage), 1u) << schemaMessage;
    }
    for (const std::string& name : nestedOrUnused) EXPECT_EQ(inTable.count(name), 0u) << name;
    // With each of the 39 names above found exactly once, a total of 39 leaves no room for a type
    // that is in neither list.
    EXPECT_EQ(inTable.size(), 39u);
}

// The handling is asked for by id alone, as for a message that has arrived. A request's id and an
// unknown id give the same answer, NotReceived, and so do 0 and -1.
TEST(GameCmdTable, ReceivedIdsAreTreatedAsTheirCommandSays) {
    struct Case {
        int id;
        GameCmdHandling handling;
    };
    const Case cases[] = {
        {300, GameCmdHandling::PayloadNotRead},
        {1212, GameCmdHandling::PayloadNotRead},
        {1222, GameCmdHandling::PayloadNotRead},
        {1219, GameCmdHandling::CheckThenRaw},
        {1226, GameCmdHandling::CheckThenRaw},
        {1315, GameCmdHandling::PassRaw},
        {1206, GameCmdHandling::Parse},
        {1210, GameCmdHandling::Parse},
        {1301, GameCmdHandling::Parse},
        {1303, GameCmdHandling::Parse},
        {2000, GameCmdHandling::Parse},
        {2001, GameCmdHandling::Parse},
        // Requests that come back under their own id, and ids that do not occur, are ignored.
        {1201, GameCmdHandling::NotReceived},
        {1202, GameCmdHandling::NotReceived},
        {1204, GameCmdHandling::NotReceived},
        {1205, GameCmdHandling::NotReceived},
        {1302, GameCmdHandling::NotReceived},
        {1203, GameCmdHandling::NotReceived},
        {1217, GameCmdHandling::NotReceived},
        {1304, GameCmdHandling::NotReceived},
        {1309, GameCmdHandling::NotReceived},
        {302, GameCmdHandling::NotReceived},
        {0, GameCmdHandling::NotReceived},
        {-1, GameCmdHandling::NotReceived},
    };
    for (const Case& c : cases) EXPECT_EQ(platmsg::receivedHandling(c.id), c.handling) << c.id;
    // Direction is part of the key: without a ToServer row for this id the lookup must give
    // nullptr, not a row of the other direction.
    EXPECT_EQ(platmsg::findGameCommand(platmsg::kGameCmdHandStart, GameCmdDirection::ToServer), nullptr);
}

// An envelope may carry no payload: notices whose type has only lists (or no fields) still parse,
// those with a required field are dropped.
TEST(GameCmdTable, EmptyPayloadParsesOnlyForTypesWithoutRequiredFields) {
    // Ids whose type accepts zero bytes. It describes the type, not the handling: 1219 and 1315
    // are listed although they are CheckThenRaw and PassRaw. Giving one of these types a required
    // field means taking its id out.
    const std::set<int> parsesEmpty = {1216, 1219, 1224, 1225, 1226, 1228, 1314, 1315, 1316, 2000, 2001};
    std::size_t count = 0;
    const GameCmdInfo* rows = platmsg::gameCommands(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const GameCmdInfo& row = rows[i];
        // Requests are left out, and a row without a factory has to be skipped before the call
        // through its pointer below.
        if (row.direction != GameCmdDirection::ToClient || !row.create) continue;
        auto msg = row.create();
        // Checks both directions: a listed id that rejects the empty body fails, and so does an
        // unlisted one that accepts it.
        EXPECT_EQ(platmsg::parseMessage(*msg, std::string()), parsesEmpty.count(row.id) == 1) << row.id;
    }
}

}  // namespace
