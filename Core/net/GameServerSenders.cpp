// The hall request senders: each builds one message from its arguments, serializes it (a field
// that was not set is left out) and queues it as one frame under its command id.
#include "engine/base/Log.h"
#include "Core/net/ClaimCommands.h"
#include "Core/net/GameServer.h"
#include "Core/platmsg/MsgWire.h"

#include "Achieve.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "First7DayGiving.pb.h"
#include "GameItem.pb.h"
#include "Goods.pb.h"
#include "Hall.pb.h"
#include "LoadGameCfg.pb.h"
#include "Mail.pb.h"
#include "Match.pb.h"
#include "Rank.pb.h"
#include "Room.pb.h"
#include "Rsp_DiamodExchange.pb.h"
#include "Rsp_Stage.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "WinFare.pb.h"

// Serializes the message once and hands the same body to sendMsg twice, which is why it bypasses
// sendRequest. With roomId 3 and tableId 8, both frames carry exactly those two values and differ
// by command id alone.
int GameServer::reqPrepare(int param, int roomId, int tableId) {
    tutorial::Req_ReadyGame request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    std::string body = platmsg::serializeRequest(request);
    // 208 is queued ahead of 319. The caller receives the result of the 319 call, so the result of
    // this first call is not reported.
    sendMsg(param, 208, kMessageBody, body);
    return sendMsg(param, 319, kMessageBody, body);
}

// Takes the protobuf base class, so a message type unknown to this class can be sent without a
// sender of its own; what is inside is up to the caller. A null pointer queues nothing and returns
// 0. The message is not deleted here.
int GameServer::sendGameMessage(int param, google::protobuf::MessageLite* message) {
    if (message == nullptr) return 0;
    return sendRequest(param, 302, *message);
}

int GameServer::reqDelMail(int* mailIds, int count) {
    mail::Req_DelMail request;
    // The null test is part of the loop condition, so it runs before the array is indexed. A null
    // array, or a count of zero or less, adds no ids and the request is still sent. With {4, 7, 9}
    // and count 3, the ids go out in that order, duplicates included.
    for (int i = 0; mailIds != nullptr && i < count; ++i) request.add_mailids(mailIds[i]);
    return sendRequest(0, 132, request);
}

// Maps the platform's user record onto the login message, and several fields change name on the
// way: time becomes expiretime, key becomes certstr, accountName becomes nickname and gender
// becomes sex. The pf value comes from its own argument, and the game id from this connection, not
// from the record.
int GameServer::accountLogin(int param, PlatUserInfo info, std::string pf) {
    engine::log("platInfo.ver = %s", info.version.c_str());
    test::Req_Login request;
    request.set_userid(info.userId);
    request.set_expiretime(info.time);
    request.set_certstr(info.key);
    request.set_isnewuser(info.isNewUser);
    request.set_nickname(info.accountName);
    // The field holds text, so the numeric icon is sent as its decimal digits: icon 12 becomes
    // "12".
    request.set_picurl(std::to_string(info.icon));
    request.set_pf(pf);
    request.set_sex(info.gender);
    request.set_gameid(m_gameId);
    request.set_imei(info.imei);
    request.set_channel(info.channel);
    request.set_ver(info.version);
    request.set_lang(info.language);
    request.set_network(info.network);
    request.set_carrier(info.carrier);
    return sendRequest(param, 100, request);
}

// The arguments are plain ints, so a call with two of them swapped still compiles: here the scene
// comes after the seat, while reqChangeDesk takes it first. The scene id goes into the field
// spelled secenid, a name fixed by the generated message class.
int GameServer::reqEnterTable(int param, int roomId, int tableId, int seatId, int sceneId, bool autoReady) {
    tutorial::Req_EnterTable request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_seatid(seatId);
    request.set_secenid(sceneId);
    request.set_autoready(autoReady ? 1 : 0);
    return sendRequest(param, 200, request);
}

int GameServer::reqSitDown(int param, int roomId, int tableId, int seatId, bool autoReady) {
    tutorial::Req_SitDown request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_seatid(seatId);
    // The flag travels as a number, 1 for true and 0 for false, as in reqEnterTable. It is set in
    // both cases, so false is stated explicitly.
    request.set_autoready(autoReady ? 1 : 0);
    return sendRequest(param, 203, request);
}

int GameServer::reqStandUp(int param, int roomId, int tableId) {
    tutorial::Req_StandUp request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    return sendRequest(param, 204, request);
}

// Names the table as reqStandUp does, but under its own command and with the extra isforce number,
// 1 or 0.
int GameServer::reqLeaveTable(int param, int roomId, int tableId, bool force) {
    tutorial::Req_LeaveTable request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_isforce(force ? 1 : 0);
    return sendRequest(param, 207, request);
}

// The first argument has no name because it takes no part in the request: the frame is queued with
// 0 in its place, whatever the caller passes.
int GameServer::reqTrustee(int, int roomId, int tableId, bool sign) {
    tutorial::Req_Trusteeship request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_sign(sign ? 1 : 0);
    return sendRequest(0, 217, request);
}

// Plain form of the chat request: the text goes into msg and no recipient lists are filled.
int GameServer::reqSendChat(int param, int roomId, int tableId, std::string msg) {
    tutorial::Req_Pro_Chat request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_msg(msg);
    return sendRequest(param, 202, request);
}

// Shares the message type and command id 202 with the other overload, but carries the text in dmsg
// and names the recipients. The two are told apart by the argument list, so adding the two vectors
// to a call also changes the field the text travels in.
int GameServer::reqSendChat(int param, int roomId, int tableId, std::string dmsg, std::vector<int> publicTo,
                            std::vector<int> privateTo) {
    tutorial::Req_Pro_Chat request;
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    request.set_msg(std::string());
    request.set_dmsg(dmsg);
    // Both lists are copied in order, duplicates included. With publicTo {5, 6} and privateTo {9},
    // pubtouserid holds two entries and pritouserid one; an empty vector adds none.
    for (int value : publicTo) request.add_pubtouserid(value);
    for (int value : privateTo) request.add_pritouserid(value);
    return sendRequest(param, 202, request);
}

// Has nothing to fill in, yet still goes through sendRequest with a message that has no field set.
// Like the other senders without a param argument, it passes 0 for it.
int GameServer::reqSceneCount() {
    tutorial::Req_GetPlayerNum request;
    return sendRequest(0, 216, request);
}

// Asks for the status of the daily attendance, while reqGetKeepLogin performs it. Both take the
// game id from the caller instead of using m_gameId.
int GameServer::reqKeepLoginAward(int gameId) {
    tutorial::Req_GetDailyAttStatus request;
    request.set_gameid(gameId);
    return sendRequest(0, 312, request);
}

int GameServer::reqGetKeepLogin(int gameId) {
    tutorial::Req_DoDailyAtt request;
    request.set_gameid(gameId);
    // The command id is a shared constant from ClaimCommands.h, so changing it there changes what
    // is sent here. reqBankruptyProtect, reqGetFirst7Day and reqVipGet take theirs from the same
    // place.
    return sendRequest(0, claimcmd::kKeepLoginReward, request);
}

// No message object is built: sendEmptyBody needs just the param and the command id.
int GameServer::reqGameTask(int param) {
    return sendEmptyBody(param, 115);
}

int GameServer::getTimeGift(int param) {
    return sendEmptyBody(param, 117);
}

int GameServer::reqTimeGift(int param) {
    return sendEmptyBody(param, 118);
}

int GameServer::reqBankruptyProtect(int check) {
    proto::Req_DailyGiving request;
    request.set_check(check);
    return sendRequest(0, claimcmd::kBankruptcyRelief, request);
}

// Calls sendMsg directly with the kNoBody marker, so the string argument is a mere placeholder.
// This differs from reqGameTask, which uses sendEmptyBody, and from reqSceneCount, which
// serializes an unfilled message; keep the form a command already has when editing its sender.
int GameServer::reqMailCount() {
    return sendMsg(0, 130, kNoBody, std::string());
}

int GameServer::reqMailContent(int typeId) {
    mail::Req_MailsListMsg request;
    // typeid is a reserved word in C++, hence the trailing underscore in the generated setter.
    request.set_typeid_(typeId);
    return sendRequest(0, 131, request);
}

// Unlike reqEnterTable and reqSitDown, this request also carries the connection's game id, and it
// names no seat.
int GameServer::reqChangeDesk(int sceneId, int roomId, int tableId) {
    tutorial::Req_ChangeTable request;
    request.set_gameid(m_gameId);
    request.set_secenid(sceneId);
    request.set_roomid(roomId);
    request.set_tableid(tableId);
    return sendRequest(0, 221, request);
}

int GameServer::reqFirst7Day() {
    return sendMsg(0, 100010, kNoBody, std::string());
}

int GameServer::reqGetFirst7Day(int day) {
    act::Req_GetMsg request;
    request.set_day(day);
    return sendRequest(0, claimcmd::kSevenDayGift, request);
}

// Looks a table up by its id alone; no room or scene is sent with it.
int GameServer::reqSearchTable(int tableId) {
    tutorial::Req_SearchTable request;
    request.set_tableid(tableId);
    return sendRequest(0, 215, request);
}

int GameServer::reqCardTask() {
    return sendMsg(0, 123, kNoBody, std::string());
}

int GameServer::reqSearchMyFare() {
    tutorial::Req_SearchMyFare request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 100001, request);
}

int GameServer::reqSearchGameReFare() {
    tutorial::Req_SearchGameRemainFare request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 100003, request);
}

// One argument fills two fields: chgKey 5 is sent as chgkey 5 and again as itemid 5.
int GameServer::reqApllyFare(std::string ukey, int chgKey) {
    tutorial::Req_ApllyForFare request;
    request.set_gameid(m_gameId);
    request.set_ukey(ukey);
    request.set_chgkey(chgKey);
    request.set_itemid(chgKey);
    return sendRequest(0, 100002, request);
}

int GameServer::reqStarFare(int type) {
    tutorial::Req_GetStarFare request;
    request.set_gameid(m_gameId);
    request.set_type(type);
    return sendRequest(0, 100004, request);
}

// The ranking senders from here to reqWinCoinRank all send the same pair, the connection's game id
// and the given user id. What selects the ranking is the message type together with the command
// id, 100020 to 100028, so the two must be changed as a pair.
int GameServer::reqMyRank(int userId) {
    rank::Req_MyRankMsg request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100020, request);
}

int GameServer::reqMRZX(int userId) {
    rank::Req_jinrizhixingMsg request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100021, request);
}

int GameServer::reqCoinRank(int userId) {
    rank::Req_CoinRankList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100022, request);
}

int GameServer::reqPointRank(int userId) {
    rank::Req_PointsRankList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100023, request);
}

int GameServer::reqAchieveRank(int userId) {
    rank::Req_AchieveRankList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100024, request);
}

int GameServer::reqPlayCountRank(int userId) {
    rank::Req_PlayCardCountList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100025, request);
}

int GameServer::reqGradeActiveRank(int userId) {
    rank::Req_GradeActiveList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100026, request);
}

int GameServer::reqPayCoinRank(int userId) {
    rank::Req_PayCoinRankList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100027, request);
}

int GameServer::reqWinCoinRank(int userId) {
    rank::Req_WinCoinRankList request;
    request.set_gameid(m_gameId);
    request.set_userid(userId);
    return sendRequest(0, 100028, request);
}

// The match requests take the game id from the connection, so a match is addressed through the
// connection of its own game.
int GameServer::reqMatchApply(int matchId) {
    match::Req_MatchApply request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    return sendRequest(0, 200001, request);
}

int GameServer::reqMatchCancle(int matchId) {
    match::Req_CancelMatchApply request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    return sendRequest(0, 200002, request);
}

int GameServer::reqMatchExit(int matchId) {
    match::Req_UserMatchExit request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    return sendRequest(0, 200003, request);
}

int GameServer::reqMatchApplyInfo() {
    match::Req_MyApplyMatchInfo request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 200004, request);
}

int GameServer::reqMatchUserInfo(int matchId) {
    match::Req_UserMatchRecord request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    return sendRequest(0, 200006, request);
}

// The list is requested from startIndex on, which is passed through unchanged. No page length is
// sent.
int GameServer::reqMatchPlayers(int matchId, int startIndex) {
    match::Req_GetMatchPlayerList request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    request.set_startindex(startIndex);
    return sendRequest(0, 200007, request);
}

int GameServer::reqMatchInfo(int matchId) {
    match::Req_MatchInfo request;
    request.set_gameid(m_gameId);
    request.set_matchid(matchId);
    return sendRequest(0, 200010, request);
}

int GameServer::reqMatchCfg() {
    match::Req_MatchCfg request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 200011, request);
}

int GameServer::reqPropList() {
    tutorial::Req_ItemList request;
    return sendRequest(0, 108, request);
}

int GameServer::reqUseProp(int itemId) {
    tutorial::Req_UseItem request;
    request.set_itemid(itemId);
    return sendRequest(0, 109, request);
}

int GameServer::reqSaleProp(int itemId) {
    tutorial::Req_SaleItem request;
    request.set_itemid(itemId);
    return sendRequest(0, 110, request);
}

int GameServer::reqPropEffect() {
    tutorial::Req_ItemEffectList request;
    return sendRequest(0, 112, request);
}

// The count is sent exactly as given, without a range check on this side.
int GameServer::reqBuyProp(int itemId, int buyCount) {
    tutorial::Req_BuyItem request;
    request.set_itemid(itemId);
    request.set_buycount(buyCount);
    return sendRequest(0, 113, request);
}

int GameServer::reqMoneyBuyProp() {
    tutorial::Req_HadBoughtItems request;
    return sendRequest(0, 114, request);
}

int GameServer::reqQuTimeLimitProp() {
    tutorial::Req_QueryTimelimitGoodsList request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 140, request);
}

int GameServer::reqGetTimeLimitProp(int ticket) {
    tutorial::Req_GetTimelimitGoods request;
    request.set_gameid(m_gameId);
    request.set_ticket(ticket);
    return sendRequest(0, 141, request);
}

int GameServer::reqPubilcTask(int param) {
    return sendEmptyBody(param, 146);
}

int GameServer::reqPubilcTaskGoods(int param) {
    return sendEmptyBody(param, 148);
}

int GameServer::reqPubilcTaskReward(int param) {
    return sendEmptyBody(param, 149);
}

int GameServer::reqPubilcTaskBuy(int param) {
    return sendEmptyBody(param, 150);
}

int GameServer::reqUnlockLevels() {
    proto::Req_GetMyStageMsg request;
    return sendRequest(0, 170, request);
}

int GameServer::reqCurrentLevelInfo(int stageId) {
    proto::Req_GetMyStageInfo request;
    request.set_id(stageId);
    return sendRequest(0, 171, request);
}

int GameServer::reqStartLevelGame(int stageId) {
    proto::Req_StartStage request;
    request.set_id(stageId);
    return sendRequest(0, 172, request);
}

int GameServer::reqRestartLevelGame(int stageId) {
    proto::Req_AgainStage request;
    request.set_id(stageId);
    return sendRequest(0, 173, request);
}

// The stage id goes into a field called stageid here, where the senders for level info, start and
// restart use id.
int GameServer::reqLevelAward(int stageId) {
    proto::Req_UserAward request;
    request.set_stageid(stageId);
    return sendRequest(0, 178, request);
}

int GameServer::reqLevelStar() {
    proto::Req_UserStarLevel request;
    return sendRequest(0, 179, request);
}

int GameServer::reqOpenLevelMode(bool flag) {
    proto::Req_UserOpenStage request;
    request.set_flag(flag ? 1 : 0);
    return sendRequest(0, 180, request);
}

int GameServer::reqGameCfg() {
    gamecfg::Req_GetGameCfg request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 315, request);
}

// Queries the daily VIP gift without claiming it; reqVipGet sends the claim. Neither names a user
// or a game.
int GameServer::reqVipReq() {
    act::Req_QueryVipDailyGiving request;
    return sendRequest(0, 100050, request);
}

int GameServer::reqVipGet() {
    act::Req_GetVipDailyGiving request;
    return sendRequest(0, claimcmd::kVipDailyCoins, request);
}

int GameServer::reqFirstPayMsg() {
    return sendEmptyBody(0, 151);
}

int GameServer::reqFirstPayGiving() {
    return sendEmptyBody(0, 152);
}

int GameServer::reqGradeGivingReq() {
    test::Req_QueryActiveGradeGiving request;
    return sendRequest(0, 100060, request);
}

int GameServer::reqGradeGivingGet() {
    test::Req_GetActiveGradeGiving request;
    return sendRequest(0, 100061, request);
}

// The second argument is unnamed and is not sent. A rank type is part of the claim in
// reqGetRankAward, not of this query.
int GameServer::reqQueryRankAward(int userId, int) {
    rank::Req_QueryRankAward request;
    request.set_userid(userId);
    request.set_gameid(m_gameId);
    return sendRequest(0, 100070, request);
}

int GameServer::reqGetRankAward(int userId, int rankType) {
    rank::Req_GetRankAward request;
    request.set_userid(userId);
    request.set_gameid(m_gameId);
    request.set_ranktype(rankType);
    return sendRequest(0, 100071, request);
}

// The game id is the caller's, so the list of another game can be requested over this connection.
// The scene field is spelled senceid in this message, not secenid as in reqEnterTable.
int GameServer::reqTableList(int param, int gameId, int sceneId, std::vector<int> tableTypes) {
    tutorial::Req_GetTableList request;
    request.set_gameid(gameId);
    request.set_senceid(sceneId);
    // Each type becomes one entry of a repeated field, in order: {1, 3} adds two entries, and an
    // empty vector adds none.
    for (int value : tableTypes) request.add_ttypes(value);
    return sendRequest(param, 201, request);
}

int GameServer::reqAchieve(int param, int userId) {
    tutorial::Req_AchieveList request;
    request.set_userid(userId);
    return sendRequest(param, 120, request);
}

int GameServer::reqExChangeCoins(int exchangeNum) {
    proto::req_GetMyDiamodMsg request;
    request.set_exchangenum(exchangeNum);
    return sendRequest(0, 160, request);
}

int GameServer::reqGetAchieveAward(int achieveId) {
    tutorial::Req_GetAchieveAward request;
    request.set_id(achieveId);
    return sendRequest(0, 145, request);
}

// Sends the game id without a user id, unlike the rankings above. The weekly list is 100030 and
// the total list below is 100029, so the ids do not follow the order of the two methods.
int GameServer::reqWeekMatchPointsRank() {
    rank::Req_WeekMatchPointsRank request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 100030, request);
}

int GameServer::reqTotalMatchPointsRank() {
    rank::Req_TotalMatchPointsRank request;
    request.set_gameid(m_gameId);
    return sendRequest(0, 100029, request);
}
