/*
 * Holds one constant array of game commands and answers questions about it by linear search. A row
 * is identified by id and direction together, because several ids serve both as a request and as
 * its answer. findGameCommand does the lookup, and receivedHandling and newGameMessage build on
 * it, so a new command needs only a new row.
 */
#include "Core/platmsg/GameCmdTable.h"

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "HundredBullFight.pb.h"

namespace platmsg {
namespace {

using google::protobuf::MessageLite;

// Each message type gets its own instantiation with the same signature, so its address fits the
// create field of a row.
template <class T>
std::unique_ptr<MessageLite> make() {
    return std::make_unique<T>();
}

constexpr auto kOut = GameCmdDirection::ToServer;
constexpr auto kIn = GameCmdDirection::ToClient;
constexpr unsigned kDN = kTableBullfight;
constexpr unsigned kHBF = kTableHundred;
constexpr unsigned kABF = kTableAthletics;
// Request rows carry this value for completeness; receivedHandling looks only at ToClient rows.
constexpr auto kSend = GameCmdHandling::NotReceived;
constexpr auto kParse = GameCmdHandling::Parse;
constexpr auto kCheck = GameCmdHandling::CheckThenRaw;
constexpr auto kRaw = GameCmdHandling::PassRaw;
constexpr auto kUnread = GameCmdHandling::PayloadNotRead;

// The type is given once and yields both the name and the factory, so the two cannot disagree:
// DN_Req_PlayerBet gives "tutorial.DN_Req_PlayerBet" and make<tutorial::DN_Req_PlayerBet>.
#define GAME_CMD(id, dir, tables, T, handling) \
    { id, dir, tables, "tutorial." #T, handling, &make<tutorial::T> }
// Always a notice, with null name and null factory; code using either must test for null.
#define GAME_CMD_NO_DATA(id, tables) \
    { id, kIn, tables, nullptr, kUnread, nullptr }

// Keep each id and direction pair unique, since the search stops at the first match and a second
// such row would never be found.
const GameCmdInfo kCommands[] = {
    GAME_CMD_NO_DATA(kGameCmdHandStart, kTableAll),
    // Bullfight.
    GAME_CMD(1201, kOut, kDN, DN_Req_PlayerReady, kSend),
    GAME_CMD(1202, kOut, kDN, DN_Req_SnatchBanker, kSend),
    GAME_CMD(1204, kOut, kDN, DN_Req_PlayerBet, kSend),
    GAME_CMD(1205, kOut, kDN, DN_Req_PlayerCutCard, kSend),
    // The slot machine, at the bullfight and athletics tables.
    GAME_CMD(1206, kOut, kDN | kABF, Req_Slots, kSend),
    GAME_CMD(1206, kIn, kDN | kABF, Ans_Slots, kParse),
    GAME_CMD(1210, kIn, kDN, DN_Ans_OnEnterGame, kParse),
    GAME_CMD(1211, kIn, kDN, DN_Ans_PlayerReady, kParse),
    GAME_CMD_NO_DATA(1212, kDN),
    GAME_CMD(1213, kIn, kDN, DN_Ans_SnatchBanker, kParse),
    GAME_CMD(1214, kIn, kDN, DN_Ans_StartBet, kParse),
    GAME_CMD(1215, kIn, kDN, DN_Ans_PlayerBet, kParse),
    GAME_CMD(1216, kIn, kDN, DN_Ans_DealPocker, kParse),
    GAME_CMD(1218, kIn, kDN, DN_Ans_PlayerCutCard, kParse),
    GAME_CMD(1219, kIn, kDN, DN_Ans_GameResult, kCheck),
    // Hundred-player bullfight.
    GAME_CMD(1220, kIn, kHBF, Ans_OnEnterHundredBullFight, kParse),
    GAME_CMD(1221, kIn, kHBF, Ans_HundredBullFightStart, kParse),
    GAME_CMD_NO_DATA(1222, kHBF),
    GAME_CMD(1223, kOut, kHBF, Req_HBFPlayerBet, kSend),
    GAME_CMD(1223, kIn, kHBF, Ans_HBFPlayerBet, kParse),
    GAME_CMD(1224, kIn, kHBF, Ans_TotalBet, kParse),
    GAME_CMD(1225, kIn, kHBF, Ans_HBFDealPocker, kParse),
    GAME_CMD(1226, kIn, kHBF, Ans_HBFResult, kCheck),
    GAME_CMD(1227, kOut, kHBF, Req_ApplyBanker, kSend),
    GAME_CMD(1227, kIn, kHBF, Ans_ApplyBanker, kParse),
    GAME_CMD(1228, kOut, kHBF, Req_BankerList, kSend),
    GAME_CMD(1228, kIn, kHBF, Ans_BankerList, kParse),
    // Athletics bullfight.
    GAME_CMD(1301, kOut, kABF, Req_TakeCoins, kSend),
    GAME_CMD(1301, kIn, kABF, Ans_TakeCoins, kParse),
    GAME_CMD(1302, kOut, kABF, Req_UserAct, kSend),
    GAME_CMD(1303, kOut, kABF, Req_WatchCard, kSend),
    GAME_CMD(1303, kIn, kABF, Ans_WatchCard, kParse),
    GAME_CMD(1310, kIn, kABF, Ans_ABFOnEnterGame, kParse),
    GAME_CMD(1311, kIn, kABF, Ans_ABFStartGame, kParse),
    GAME_CMD(1312, kIn, kABF, Ans_NotifyUserToAct, kParse),
    GAME_CMD(1313, kIn, kABF, Ans_UserActNotify, kParse),
    GAME_CMD(1314, kIn, kABF, Ans_ABFDealPocker, kParse),
    GAME_CMD(1315, kIn, kABF, Ans_ABFGameResult, kRaw),
    GAME_CMD(1316, kIn, kABF, Ans_NotifyPot, kParse),
    // The gift notices, at any table.
    GAME_CMD(2000, kIn, kTableAll, Ans_NewPlayerGive, kParse),
    GAME_CMD(2001, kIn, kTableAll, Ans_MysteriousGift, kParse),
};

#undef GAME_CMD
#undef GAME_CMD_NO_DATA

}  // namespace

// count may be null when the caller does not need the size. The array is static, so the pointer
// stays valid and must not be freed.
const GameCmdInfo* gameCommands(std::size_t* count) {
    if (count) *count = sizeof(kCommands) / sizeof(kCommands[0]);
    return kCommands;
}

// For 1206, ToServer gives the Req_Slots row and ToClient the Ans_Slots row. The tables flags play
// no part in the match.
const GameCmdInfo* findGameCommand(int id, GameCmdDirection direction) {
    for (const GameCmdInfo& row : kCommands)
        if (row.id == id && row.direction == direction) return &row;
    return nullptr;
}

// 1219 gives CheckThenRaw, while 1201 has only a request row and so gives NotReceived, just like
// an unknown id.
GameCmdHandling receivedHandling(int id) {
    const GameCmdInfo* row = findGameCommand(id, GameCmdDirection::ToClient);
    return row ? row->handling : GameCmdHandling::NotReceived;
}

std::unique_ptr<MessageLite> newGameMessage(int id, GameCmdDirection direction) {
    const GameCmdInfo* row = findGameCommand(id, direction);
    // Two separate cases: 1201 as ToClient has no row, while 1212 as ToClient has a row without a
    // factory, and calling that null pointer would crash.
    if (!row || !row->create) return nullptr;
    return row->create();
}

}  // namespace platmsg
