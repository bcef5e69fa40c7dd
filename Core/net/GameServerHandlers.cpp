// The reply handlers: each copies its reply into a hall record and hands the record to the game
// receiver, the table receiver or both. No handler inspects a result code. A receiver that is
// absent is skipped; the connection's own state (player cache, own user record, table list) is
// updated all the same.
#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "Core/net/GameServer.h"
#include "Core/net/ReplyConverters.h"
#include "Core/platmsg/MsgWire.h"

namespace {

// Handlers mostly write this call inside TO_GAME or TO_TABLE. The macro pastes it behind the null
// test, so without a receiver the conversion is not run at all. The resulting temporary ends with
// the receiver's call, so a receiver has to copy what it wants to keep.
template <typename Record, typename Message>
Record toRecord(const Message& message) {
    Record record;
    reply::fill(record, message);
    return record;
}

}  // namespace

// Calls the game receiver, or the table receiver, when it is set.
#define TO_GAME(call)                                          \
    do {                                                       \
        if (IGameServerEvent* game = serverEvent()) game->call; \
    } while (0)
// Whatever stands in call is evaluated only when the receiver is set. Changes to the connection's
// own state must therefore stay outside the macro, as the assignment to m_tableList does. The
// do/while wrapper makes the expansion a single statement, so it can be used like a function call.
#define TO_TABLE(call)                           \
    do {                                         \
        if (m_pTableEvent) m_pTableEvent->call;  \
    } while (0)

// --- the player cache ----------------------------------------------------------------------------

void GameServer::copyPlayerInfo(const tutorial::Ans_TablePlayerInfo& message, PlayerInfo* out) {
    // A null target is accepted and nothing is converted.
    if (out == nullptr) return;
    *out = PlayerInfo();
    // The target was reset just before, so a reused record keeps no value from its previous player
    // in a field that fill leaves alone.
    reply::fill(*out, message);
}

// Searches the cache from the front and returns null for an unknown user. The pointer leads into
// m_players itself. Erasing, rotating or appending can move or replace entries, so it is good only
// until the cache next changes.
const tutorial::Ans_TablePlayerInfo* GameServer::getPlayer(int userId) const {
    for (const auto& player : m_players)
        if (player.userid() == userId) return &player;
    return nullptr;
}

// Removes the user's entry and keeps the order of the others; an unknown id changes nothing.
void GameServer::delPlayers(int userId) {
    for (auto it = m_players.begin(); it != m_players.end(); ++it) {
        if (it->userid() == userId) {
            // The erase invalidates the iterator, so the loop must not go on. One removal is
            // enough, because addPlayers replaces the entry of a known user id instead of adding a
            // second.
            m_players.erase(it);
            return;
        }
    }
}

// For callers whose message has to stay intact, such as onEnterTable with its const reply: the
// swap below consumes the local copy instead.
void GameServer::addPlayers(const tutorial::Ans_TablePlayerInfo& message) {
    tutorial::Ans_TablePlayerInfo copy = message;  // also when message is a cached entry itself
    addPlayers(&copy);
}

// Afterwards the caller's message no longer holds the player but whatever the cache slot held
// before: the user's old entry or an empty message. The pointer must not be null or lead into
// m_players, since the rotation or the append could move the entry away beneath it. The returned
// reference lasts until the cache next changes.
const tutorial::Ans_TablePlayerInfo& GameServer::addPlayers(tutorial::Ans_TablePlayerInfo* message) {
    // The entry of the same user, if any, moves to the end and takes the new content; otherwise a
    // new entry is appended. Either way the content is swapped in, not copied.
    auto same = std::find_if(m_players.begin(), m_players.end(),
                             [message](const tutorial::Ans_TablePlayerInfo& p) { return p.userid() == message->userid(); });
    // With users 7, 8 and 9 cached and new content for 7, the rotation gives 8, 9, 7, and the swap
    // then replaces the last entry. The others keep their relative order.
    if (same != m_players.end())
        std::rotate(same, same + 1, m_players.end());
    else
        m_players.emplace_back();
    // Both branches leave the slot to be filled at the back, so the iterator, which emplace_back
    // may have invalidated, is not needed again.
    m_players.back().Swap(message);
    return m_players.back();
}

// Shared by onMatchApplyInfo, onMatchStart and onMatchInfo, so a match is converted the same way
// in all three.
MatchInfoStru GameServer::getMatchInfo(const match::MatchInfo& message) { return toRecord<MatchInfoStru>(message); }

// Used for the user's own result as well as for each entry of a full result list.
UserMatchResultStru GameServer::getMatchResult(const match::UserMatchResult& message) {
    return toRecord<UserMatchResultStru>(message);
}

// --- log-in and account --------------------------------------------------------------------------

void GameServer::onLoginBack(int parameter, const test::Ans_Login& message) {
    TO_GAME(onLoginRet(parameter, m_serverId, toRecord<LoginRet>(message)));
}

// The reply has no effect here: no receiver is told, and the player cache, the user record and the
// table list stay as they are.
void GameServer::onLogoutBack(const tutorial::Ans_NormalReturn&) {}

void GameServer::onUserinfoBack(const test::Ans_Pro_GetUserInfo& message) {
    // The stored record is reset before its two parts are filled, so nothing of an earlier reply
    // survives. It is complete before either receiver call below is made.
    m_userInfo = UserInfo();
    // The cast selects the base class part of the record, the part that message.baseinfo()
    // describes; the game part is filled separately from its own sub-message.
    reply::fill(static_cast<UserBaseInfo&>(m_userInfo), message.baseinfo());
    reply::fill(m_userInfo.gameinfo, message.gameinfo());
    // The -1 stands where onPlayerUpdate passes a user id. This call comes before the full record
    // is delivered, so the receiver hears of the level first.
    TO_GAME(onUserLevelUp(-1, message.gameinfo().curactivelevel()));
    TO_GAME(onUserGameInfo(m_serverId, m_userInfo));
}

void GameServer::onNewerGive(const tutorial::NewUserNotifyMsg& message) {
    TO_GAME(onNewGive(m_serverId, toRecord<NewUserAward>(message)));
}

void GameServer::onPushBoxMsg(const tutorial::Ans_PushDialogBoxMsg& message) {
    PushMsg push;
    // Only the low four bits are kept, so the type lies between 0 and 15: a params value of 35
    // (0x23) gives type 3. The higher bits are not handed on.
    push.type = message.params() & 15;
    push.text = message.content();
    // The record's params come from the reply's extra list, not from its field named params, which
    // supplied the type above.
    push.params.assign(message.extra().begin(), message.extra().end());
    TO_GAME(onPushDialogBox(m_serverId, push));
}

// The macro puts game-> before the call, so this runs the receiver's method of the same name and
// does not recurse. The stored m_userInfo is not changed by this reply; the receiver alone learns
// of the new values.
void GameServer::onUserInfoChange(const test::Ans_UserInfoChg& message) {
    TO_GAME(onUserInfoChange(toRecord<UserInfoChg>(message)));
}

// The frame parameter is unnamed because it is not used, but it has to stay in the signature as
// long as the table lists the id as HANDLED_P.
void GameServer::onBankruptcyProtect(int, const proto::Ans_DailyGiving& message) {
    TO_GAME(onBankruptcyProtect(m_serverId, toRecord<DailyGiving>(message)));
}

// The names cross here: this query handler calls the receiver's onKeepLogin, while the handler
// called onKeepLogin below calls onKeepLoginGet.
void GameServer::onQueryKeepLogin(const tutorial::Ans_GetDailyAttStatus& message) {
    TO_GAME(onKeepLogin(m_serverId, toRecord<KeepLogin>(message)));
}

// Only the coins are handed over, as a plain number without a record.
void GameServer::onKeepLogin(const tutorial::Ans_DoDailyAtt& message) {
    TO_GAME(onKeepLoginGet(m_serverId, message.coins()));
}

// --- tables --------------------------------------------------------------------------------------

void GameServer::onEnterTable(int, const tutorial::Ans_Pro_OnEnterTable& message) {
    // The cache holds the users of one table, so it starts over here. Clearing has to come before
    // the loops, which fill it again for the new table.
    m_players.clear();
    EnterTable table;
    table.gameId = message.gameid();
    table.sceneId = message.senceid();
    table.roomId = message.roomid();
    table.tableId = message.tableid();
    table.tableName = message.tablename();
    table.tableType = message.tabletype();
    table.players.reserve(static_cast<size_t>(message.players_size()));
    for (const auto& player : message.players()) {
        table.players.emplace_back();
        copyPlayerInfo(player, &table.players.back());
        // Each user is kept twice: as a record for the receivers, and as the raw message in the
        // cache, because onPlayerUpdate later merges changed fields into that raw form.
        addPlayers(player);
    }
    table.lookers.reserve(static_cast<size_t>(message.lookers_size()));
    // Lookers go into the same cache as the players, so later updates for them find an entry too.
    // A user named in both lists ends up with one cache entry, holding the looker's content, since
    // that is added last.
    for (const auto& looker : message.lookers()) {
        table.lookers.emplace_back();
        copyPlayerInfo(looker, &table.lookers.back());
        addPlayers(looker);
    }
    // The table model first, then the game manager.
    TO_TABLE(onEnterTable(m_serverId, &table));
    // Both receivers get the same local record, the table receiver by pointer. It ends with this
    // handler, so neither may hold on to its address.
    TO_GAME(onEnterTable(table));
}

void GameServer::onTableListBack(int, const tutorial::Ans_Pro_GetTableListInfo& message) {
    // Each reply replaces the stored list as a whole; nothing is merged with the one before.
    m_tableList = toRecord<TableList>(message);
    TO_GAME(onTableList(m_serverId, m_tableList));
}

void GameServer::onChat(const tutorial::Ans_Pro_Chat& message) {
    GsChatMsg chat;
    chat.fromUserId = message.fromuserid();
    // dmsg takes precedence: msg is used only when dmsg is empty, so with both filled the receiver
    // never sees msg.
    chat.msg = message.dmsg().empty() ? message.msg() : message.dmsg();
    chat.fromNickName = message.fromnickname();
    chat.toUserIds.assign(message.pubtouserid().begin(), message.pubtouserid().end());
    chat.chatCoin = message.chatcoin();
    TO_TABLE(onPlayerChat(m_serverId, chat));
}

// Code and text go to the table receiver as they came, so telling success from refusal is its
// task. The same holds for the next three handlers. None of the four touches the player cache.
void GameServer::onSitdown(int, const tutorial::Ans_NormalReturn& message) {
    TO_TABLE(onSitdown(m_serverId, message.retcode(), message.retmsg()));
}

void GameServer::onStandUp(int, const tutorial::Ans_NormalReturn& message) {
    TO_TABLE(onStandup(m_serverId, message.retcode(), message.retmsg()));
}

// The cached players remain after this reply; onEnterTable clears them when the next table is
// entered.
void GameServer::onLeaveTable(int, const tutorial::Ans_NormalReturn& message) {
    TO_TABLE(onLeaveTable(m_serverId, message.retcode(), message.retmsg()));
}

// This is the answer to the user's own request and carries no user id; the notice about a player's
// readiness arrives separately in onPlayerReady.
void GameServer::onPrepare(int, const tutorial::Ans_NormalReturn& message) {
    TO_TABLE(onReady(m_serverId, message.retcode(), message.retmsg()));
}

// The parameter is not const because mutable_player() is needed for the swap into the cache.
// Afterwards the message's player holds the slot's former content, so nothing may read it as the
// new player.
void GameServer::onPlayerEnter(tutorial::Ans_Pro_AddTablePlayer& message) {
    // The delivered message is spent after this handler: its player moves into the cache, and the
    // record is filled from the cached entry, so each text is copied once.
    const tutorial::Ans_TablePlayerInfo& cached = addPlayers(message.mutable_player());
    // The record is new, so fill is called directly, without the reset that copyPlayerInfo makes
    // for reused records.
    PlayerInfo player;
    reply::fill(player, cached);
    TO_TABLE(onPlayerEnter(m_serverId, &player));
}

void GameServer::onPlayerUpdate(const tutorial::Ans_Pro_TablePlayerInfoChange& message) {
    const tutorial::Ans_TablePlayerInfo* cached = getPlayer(message.userid());
    // The message brings changed fields only. Without a cached player there is nothing to complete
    // them with, so an update for an unknown user is dropped without a log line.
    if (cached == nullptr) return;
    // The changed fields are merged into a copy of the cached player; bytes that do not parse
    // leave the cache as it was and reach no receiver.
    tutorial::Ans_TablePlayerInfo merged = *cached;
    if (!platmsg::mergePartialInto(merged, message.infos())) {
        engine::log("player update of user %d does not parse, dropped", message.userid());
        return;
    }
    // The old entry is removed by the id of the envelope, while addPlayers goes by the id inside
    // the merged content. Should infos carry a different user id, the old entry would otherwise
    // remain beside the new one. From here on the pointer cached must not be used.
    delPlayers(message.userid());
    PlayerInfo player;
    // merged is swapped into the cache, and the record is made from the entry returned. The
    // receiver thus gets the complete player, not just the changed fields.
    copyPlayerInfo(addPlayers(&merged), &player);
    TO_TABLE(onPlayerUpdate(m_serverId, &player));
    // Sent for each update that parses, whether or not the level differs, since the old level is
    // not compared. A receiver interested only in a change has to compare for itself.
    TO_GAME(onUserLevelUp(player.userID, player.gradeLv));
}

void GameServer::onPlayerLeave(const tutorial::Ans_Pro_DelTablePlayer& message) {
    // The entry goes first, so getPlayer no longer finds the user while the receiver runs. The
    // receiver is told even when the user was not cached.
    delPlayers(message.userid());
    TO_TABLE(onPlayerLeave(m_serverId, message.userid()));
}

// The seat is passed on but not written into the cached player, so a later record made from the
// cache still shows the seat known before. Standing up likewise leaves the cache alone.
void GameServer::onPlayerSitDown(const tutorial::Ans_Pro_NotifySitDown& message) {
    TO_TABLE(onPlayerSitDown(m_serverId, message.userid(), message.seatid()));
}

void GameServer::onPlayerStandUp(const tutorial::Ans_Pro_NotifyStandUp& message) {
    TO_TABLE(onPlayerStandUp(m_serverId, message.userid()));
}

void GameServer::onSearchTable(const tutorial::Ans_Pro_SearchTable& message) {
    TO_GAME(onSearchTable(toRecord<SearchTable>(message)));
}

void GameServer::onScenePlayerNum(const tutorial::Ans_GetPlayerNum& message) {
    TO_GAME(onScenePlayerNum(m_serverId, toRecord<ScenePlayerNum>(message)));
}

void GameServer::onTrustee(const tutorial::Ans_NotifyTrusteeship& message) {
    // The numeric sign becomes a bool: zero reads as false and any other value as true.
    TO_TABLE(onTrustee(message.userid(), message.sign() != 0));
}

// The body is empty, so the arrival of the id is the whole message.
void GameServer::onGameStart(const tutorial::EmptyBody&) { TO_TABLE(onGameStart(m_serverId)); }

// The game envelope is passed on unconverted, with the frame parameter beside it. Casting const
// away is allowed by the language here, because the message was created as a non-const object. The
// receiver must neither delete it nor keep the pointer.
void GameServer::onGameDetail(int parameter, const tutorial::Pro_GameMsg& message) {
    // The queue owns the envelope; the receiver may read it during the call.
    TO_TABLE(onGameMessage(parameter, const_cast<tutorial::Pro_GameMsg*>(&message)));
}

// Goes to the game receiver, unlike the other notices about the table, and leaves the player cache
// as it is.
void GameServer::onKicked(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onKicked(toRecord<NormalReturn>(message)));
}

void GameServer::onGameEnd(const tutorial::EmptyBody&) { TO_TABLE(onGameEnd(m_serverId)); }

void GameServer::onPlayerReady(const tutorial::Ans_NotifyReady& message) {
    TO_TABLE(onPlayerReady(message.userid()));
}

// --- table tasks and the timed gift --------------------------------------------------------------

void GameServer::onQueryGameTask(int parameter, const proto::Rsp_GetMyTaskMsg& message) {
    TO_GAME(onQueryGameTask(parameter, toRecord<QueryMyTask>(message)));
}

void GameServer::onFinishTask(const proto::Rsp_FinishTaskMsg& message) {
    TO_GAME(onFinishTask(toRecord<FinishMyTask>(message)));
}

void GameServer::onGetTimeGift(int parameter, const tutorial::PlayTimeGiftBagGivingMsg& message) {
    // Converted once into a local because two receivers need it. The conversion therefore runs
    // even when neither is set, unlike one written inside the macro.
    TimeGiftGiving gift = toRecord<TimeGiftGiving>(message);
    // The game receiver comes first here, the reverse of onEnterTable, and it alone gets the frame
    // parameter.
    TO_GAME(onGetTimeGift(parameter, gift));
    TO_TABLE(onGetTimeGift(gift));
}

// Follows the same pattern as onGetTimeGift: one record, first the game receiver with the
// parameter, then the table receiver without it.
void GameServer::onQueryTimeGift(int parameter, const tutorial::PlayTimeGiftBagQueryMsg& message) {
    TimeGiftBQuery query = toRecord<TimeGiftBQuery>(message);
    TO_GAME(onQueryTimeGift(parameter, query));
    TO_TABLE(onQueryTimeGift(query));
}

void GameServer::onCardTask(const tutorial::Ans_GamblingPartyTask& message) {
    TO_TABLE(onCardTask(toRecord<CardTaskQuery>(message)));
}

// Ends in the table receiver's onTaskFinish, not to be confused with onFinishTask, which the game
// receiver gets for id 116.
void GameServer::onCardTaskFinish(const tutorial::Ans_GamblingPartyTaskResult& message) {
    TO_TABLE(onTaskFinish(toRecord<CardTaskFinish>(message)));
}

// This and the four handlers after it report to the table receiver alone, while the task replies
// 115 and 116 go to the game receiver.
void GameServer::onPublicTask(const proto::Rsp_GetMyPublicTaskMsg& message) {
    TO_TABLE(onPublicTask(toRecord<GetMyPublicTaskMsg>(message)));
}

void GameServer::onFinishPublicTask(const proto::Rsp_FinishPublicTaskMsg& message) {
    TO_TABLE(onFinishPublicTask(toRecord<FinishPublicTaskMsg>(message)));
}

void GameServer::onPublicTaskGoods(const proto::Rsp_GetMyPublicTaskGoodsMsg& message) {
    TO_TABLE(onPublicTaskGoods(toRecord<GetMyPublicTaskGoodsMsg>(message)));
}

void GameServer::onPublicTaskReward(const proto::Rsp_GetMyPublicTaskRewardMsg& message) {
    TO_TABLE(onPublicTaskReward(toRecord<GetMyPublicTaskRewardMsg>(message)));
}

void GameServer::onPublicTaskBuyBox(const proto::Rsp_GetMyPublicTaskBuyBox& message) {
    TO_TABLE(onPublicTaskBuyBox(toRecord<GetMyPublicTaskBuyBox>(message)));
}

// --- notices, configuration, achievements and gifts ----------------------------------------------

void GameServer::onNotifyMsg(const tutorial::GameNotifyMsg& message) {
    NotifyStru notice;
    notice.type = message.type();
    notice.subtype = message.subtype();
    notice.sendtype = message.sendtype();
    notice.msg = message.msg();
    // The repeated param values are copied in order; an empty list gives an empty vector.
    notice.params.assign(message.param().begin(), message.param().end());
    TO_GAME(onNotifyMsg(notice));
}

void GameServer::onGameCfg(const gamecfg::Ans_GetGameCfg& message) {
    // The conversion happens before the receiver is looked up. The result is not stored in the
    // connection, so a receiver has to copy what it needs before the handler returns.
    GsGameCfg config = toGameCfg(message);
    TO_GAME(onGameCfg(config));
}

// The notice's content is not read and no values are passed, so the receiver learns only that a
// change took place. The configuration itself arrives through onGameCfg.
void GameServer::onGameCfgUpdate(const gamecfg::Notify_GameCfgUpdated&) { TO_GAME(onGameCfgUpdate()); }

void GameServer::onAchieveList(int, const tutorial::Rsp_AchieveList& message) {
    TO_GAME(onAchieveList(m_serverId, toRecord<AchieveList>(message)));
}

void GameServer::onAchieveComplete(int, const tutorial::Rsp_AchieveCompleted& message) {
    TO_GAME(onAchieveComplete(m_serverId, toRecord<AchieveComplete>(message)));
}

void GameServer::onGetAchieveAward(const tutorial::Rsp_GetAchieveAward& message) {
    TO_GAME(onGetAchieveAward(toRecord<GetAchieveAwardMsg>(message)));
}

void GameServer::onFirstPayMsg(const proto::Rsp_GetMyFirstPayMsg& message) {
    TO_GAME(onFirstPayMsg(toRecord<GetMyFirstPayMsg>(message)));
}

void GameServer::onExchangeToCoins(const proto::rsp_GetMyDiamodMsg& message) {
    TO_GAME(onExchangeToCoins(toRecord<ExchangeCoins>(message)));
}

void GameServer::onReqVip(const act::Ans_QueryVipDailyGiving& message) {
    TO_GAME(onReqVip(toRecord<ReqVipGiving>(message)));
}

void GameServer::onGetVip(const act::Ans_GetVipDailyGiving& message) {
    TO_GAME(onGetVip(toRecord<GetVipGiving>(message)));
}

void GameServer::onReqGradeGiving(const test::Ans_QueryActiveGradeGiving& message) {
    TO_GAME(onReqGradeGiving(toRecord<QueryGradeGiving>(message)));
}

void GameServer::onGetGradeGiving(const test::Ans_GetActiveGradeGiving& message) {
    TO_GAME(onGetGradeGiving(toRecord<GetGradeGiving>(message)));
}

void GameServer::onQuery7Day(const act::QueryMsg& message) { TO_GAME(on7DayQuery(toRecord<NewSevenQuery>(message))); }

void GameServer::onGet7Day(const act::GetMsg& message) { TO_GAME(onGet7Day(toRecord<NewSevenGive>(message))); }

// --- mail and tickets ----------------------------------------------------------------------------

void GameServer::onMailCount(const mail::Rsp_MailsCountMsg& message) {
    // Written out instead of using TO_GAME, with the same effect: the conversion is skipped when
    // there is no receiver.
    IGameServerEvent* game = serverEvent();
    if (game == nullptr) return;
    game->onMailCount(toRecord<GameMailCountMsg>(message));
}

void GameServer::onMailContent(const mail::Rsp_MailsListMsg& message) {
    TO_GAME(onMailList(toRecord<GameMailList>(message)));
}

// Several replies are converted to the same NormalReturn, which does not say what it answers. The
// receiver method called is what tells them apart, so each of these handlers has to keep its own.
void GameServer::onDelMail(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onDelMail(toRecord<NormalReturn>(message)));
}

// Passes the bare fare value; there is no record for this reply.
void GameServer::onMyFareBack(const tutorial::Ans_SearchMyFare& message) { TO_GAME(onMyFare(message.fare())); }

void GameServer::onApllyFareBack(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onApllyFare(toRecord<NormalReturn>(message)));
}

void GameServer::onRemainFare(const tutorial::Ans_SearchGameRemainFare& message) {
    TO_GAME(onRemainFare(toRecord<SearchGameRemainFare>(message)));
}

void GameServer::onRankFareBack(const tutorial::Ans_GetStarFare& message) {
    TO_GAME(onRankFare(toRecord<StarFareRet>(message)));
}

// --- rankings ------------------------------------------------------------------------------------

void GameServer::onMyRank(const rank::Rsp_MyRankMsg& message) { TO_GAME(onMyRank(toRecord<SelfRank>(message))); }

void GameServer::onEveradayRank(const rank::Rsp_jinrizhixingMsg& message) {
    TO_GAME(onTodayStar(toRecord<TodayStar>(message)));
}

// Coins and points arrive as different message types but share the RankList record, so only the
// receiver method tells which ranking it is.
void GameServer::onCoinRank(const rank::Rsp_CoinRankList& message) { TO_GAME(onCoinRank(toRecord<RankList>(message))); }

void GameServer::onPointRank(const rank::Rsp_PointsRankList& message) {
    TO_GAME(onPointRank(toRecord<RankList>(message)));
}

void GameServer::onAchieveRank(const rank::Rsp_AchieveRankList& message) {
    TO_GAME(onAchieveRank(toRecord<AchieveRankList>(message)));
}

void GameServer::onPlayCountRank(const rank::Rsp_PlayCardCountList& message) {
    TO_GAME(onPlayCountRank(toRecord<PlayCardCountRankList>(message)));
}

void GameServer::onGradeActiveRank(const rank::Rsp_GradeActiveList& message) {
    TO_GAME(onGradeActiveRank(toRecord<GradeActiveRankList>(message)));
}

void GameServer::onPayCoinRank(const rank::Rsp_PayCoinRankList& message) {
    TO_GAME(onPayCoinRank(toRecord<PayCoinRankList>(message)));
}

void GameServer::onWinCoinRank(const rank::Rsp_WinCoinRankList& message) {
    TO_GAME(onWinCoinRank(toRecord<WinCoinRankList>(message)));
}

// The total and the weekly ranking also share one record type; the weekly one goes to
// onWeekMatchPointsRank below.
void GameServer::onMatchPointsRank(const rank::Ans_TotalMatchPointsRank& message) {
    TO_GAME(onMatchPointsRank(toRecord<MatchPointsRankList>(message)));
}

void GameServer::onWeekMatchPointsRank(const rank::Ans_WeekMatchPointsRank& message) {
    TO_GAME(onWeekMatchPointsRank(toRecord<MatchPointsRankList>(message)));
}

void GameServer::onQueryRankAward(const rank::Ans_QueryRankAward& message) {
    TO_GAME(onQueryRankAward(toRecord<QueryRankAward>(message)));
}

// The receiver's method and the record are both spelled with Awark, unlike this handler, so a
// search for one spelling misses the other.
void GameServer::onGetRankAward(const rank::Ans_GetRankAward& message) {
    TO_GAME(onGetRankAwark(toRecord<GetRankAwark>(message)));
}

// --- matches -------------------------------------------------------------------------------------

void GameServer::onMatchApply(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onMatchApply(toRecord<NormalReturn>(message)));
}

void GameServer::onMatchCancle(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onMatchCancle(toRecord<NormalReturn>(message)));
}

void GameServer::onMatchExit(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onMatchExit(toRecord<NormalReturn>(message)));
}

void GameServer::onMatchApplyInfo(const match::Ans_MyApplyMatchInfo& message) {
    MyApplyMatchInfo info;
    // With an empty reglist the loop adds nothing and the receiver is still called, with an empty
    // list.
    for (const auto& match : message.reglist()) info.regList.push_back(getMatchInfo(match));
    TO_GAME(onMatchApplyInfo(info));
}

void GameServer::onMatchStart(const match::Ans_MatchStart& message) {
    MatchStart start;
    // Only the MatchInfoStru part of the record is assigned; members MatchStart may add to it keep
    // their initial values.
    static_cast<MatchInfoStru&>(start) = getMatchInfo(message.matchinfo());
    TO_GAME(onMatchStart(start));
}

void GameServer::onMatchUserInfo(const match::Ans_UserMatchRecord& message) {
    // Converts the recordinfo sub-message, not the reply around it. If the server left it out, the
    // record is filled from a default instance.
    TO_GAME(onMatchUserInfo(toRecord<UserMatchInfoStru>(message.recordinfo())));
}

void GameServer::onMatchPlayerList(const match::Ans_GetMatchPlayerList& message) {
    TO_GAME(onMatchPlayerList(toRecord<MatchPlayerList>(message)));
}

void GameServer::onMatchMyResult(const match::Ans_MyMatchResult& message) {
    MyMatchResult result;
    // The outer record has no single fill call here: the nested result goes through
    // getMatchResult, and the flag is copied by hand.
    result.result = getMatchResult(message.result());
    result.isrise = message.isrise();
    TO_GAME(onMatchMyResult(result));
}

void GameServer::onMatchResult(const match::Ans_MatchResult& message) {
    MatchResultList results;
    results.gameId = message.gameid();
    results.matchId = message.matchid();
    results.myResult = getMatchResult(message.myresults());
    // The user's own result has its own member, and the list is taken over entire and in order. An
    // entry for the same user in the list is not filtered out.
    for (const auto& entry : message.userresults()) results.userResults.push_back(getMatchResult(entry));
    TO_GAME(onMatchResult(results));
}

void GameServer::onMatchInfo(const match::Ans_MatchInfo& message) {
    TO_GAME(onMatchInfo(getMatchInfo(message.matchinfo())));
}

void GameServer::onMatchCfg(const match::Ans_MatchCfg& message) { TO_GAME(onMatchCfg(toRecord<MatchCfgArr>(message))); }

void GameServer::onMatchCurInfo(const match::Ans_UserCurMatchingInfo& message) {
    TO_GAME(onMatchCurInfo(toRecord<UserCurMatch>(message)));
}

void GameServer::onMatchTurnRemain(const match::Ans_TurnRemain& message) {
    TO_GAME(onMatchTurnRemain(toRecord<TurnRemain>(message)));
}

void GameServer::onMatchTurnRank(const match::Ans_UserCurRankInfo& message) {
    TO_GAME(onMatchTurnRank(toRecord<UserCurRankInfo>(message)));
}

// --- props and time-limited goods ----------------------------------------------------------------

void GameServer::onPropList(const tutorial::Ans_ItemList& message) {
    TO_GAME(onPropList(toRecord<PropItemList>(message)));
}

void GameServer::onUseProp(const tutorial::Ans_UseItem& message) { TO_GAME(onUseProp(toRecord<UsePropItem>(message))); }

void GameServer::onSalePropItem(const tutorial::Ans_SaleItem& message) {
    TO_GAME(onSaleProp(toRecord<PropSaleItem>(message)));
}

void GameServer::onPropNotify(const tutorial::Ans_UpdateItem& message) {
    TO_GAME(onPropUpdate(toRecord<PropUpdateItem>(message)));
}

void GameServer::onPropEffect(const tutorial::Ans_ItemEffectList& message) {
    TO_GAME(onPropEffect(toRecord<PropItemEffectList>(message)));
}

void GameServer::onBuyProp(const tutorial::Ans_BuyItem& message) { TO_GAME(onBuyProp(toRecord<PropBuyItem>(message))); }

void GameServer::onSearchProp(const tutorial::Ans_HadBoughtItems& message) {
    TO_GAME(onSearchProp(toRecord<HadBoughtItems>(message)));
}

// This handler and the next call receiver methods of the same name. The record type passed selects
// the overload, so changing it here would change which one runs.
void GameServer::onLimitGoods(const tutorial::Ans_QueryTimelimitGoodsList& message) {
    TO_GAME(onTimeLimitGoods(toRecord<ReqTimeLimitGoodsList>(message)));
}

void GameServer::onGetLimitGoods(const tutorial::Ans_GetTimelimitGoods& message) {
    TO_GAME(onTimeLimitGoods(toRecord<GetTimeLimitGoodsList>(message)));
}

// --- stages --------------------------------------------------------------------------------------

void GameServer::onUnlockLevels(const proto::Rsp_GetMyStageMsg& message) {
    TO_GAME(onUnlockLevels(toRecord<GetMyStageMsg>(message)));
}

void GameServer::onCurrentLevelInfo(const proto::Rsp_GetMyStageInfo& message) {
    TO_GAME(onCurrentLevelInfo(toRecord<GetMyStageInfo>(message)));
}

void GameServer::onStartLevelGame(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onStartLevelGame(toRecord<NormalReturn>(message)));
}

void GameServer::onRestartLevelGame(const tutorial::Ans_NormalReturn& message) {
    TO_GAME(onRestartLevelGame(toRecord<NormalReturn>(message)));
}

// Nothing of the reply is read, so the receiver gets the bare event and no result.
void GameServer::onOpenLevel(const proto::Rsp_AskOpenStage&) { TO_GAME(onOpenLevel()); }

void GameServer::onFinishLevel(const proto::Rsp_FinishStage& message) {
    TO_GAME(onFinishLevel(toRecord<FinishStage>(message)));
}

void GameServer::onNoFinishLevel(const proto::Rsp_NotFinishStage& message) {
    TO_GAME(onNoFinishLevel(toRecord<NotFinishStage>(message)));
}

void GameServer::onLevelTaskInfo(const proto::Rsp_CurrentTaskInfo& message) {
    TO_GAME(onLevelTaskInfo(toRecord<CurrentTaskInfo>(message)));
}

void GameServer::onLevelAward(const proto::Rsp_UserAward& message) {
    TO_GAME(onLevelAward(toRecord<UserAward>(message)));
}

void GameServer::onLevelStar(const proto::Rsp_UserStarLevel& message) {
    TO_GAME(onLevelStar(toRecord<UserStarLevel>(message)));
}

void GameServer::onLevelOnceUnlock(const proto::Rsp_OneKeyUnChain& message) {
    TO_GAME(onLevelOnceUnlock(toRecord<LevelOnceUnlock>(message)));
}

void GameServer::onFinishAllLevel() { TO_GAME(onFinishAllLevel()); }
