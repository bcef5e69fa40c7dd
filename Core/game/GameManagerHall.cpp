// The game manager's hall requests, its record cache and the hall events of the server's replies.
//
// Every request goes to the current connection and does nothing while there is none. Every reply
// updates its cached record first (where it has one) and then raises its event synchronously; a
// payload points at the cached record, at the reply the handler passed in, or at a copy on the
// stack, and is valid only while the listeners run.
#include "Core/GameEventIds.h"
#include "engine/base/Log.h"
#include "Core/game/GameManager.h"

// --- requests -----------------------------------------------------------------------------------

#define GM_FORWARD(call)                                         \
    do {                                                         \
        if (m_pCurGameServer != nullptr) m_pCurGameServer->call; \
    } while (0)

// Arguments written inside GM_FORWARD sit behind its null test, so without a connection they are
// not evaluated either. The caller gets no sign that a request was skipped.
void GameManager::reqMailCount() {
    GM_FORWARD(reqMailCount());
}
void GameManager::reqMailContent(int mailId) {
    GM_FORWARD(reqMailContent(mailId));
}
// The manager hands on the caller's pointer and count as they are. It does not copy or free the
// array, nor compare count with its length, so the caller must keep both in step.
void GameManager::reqDelMail(int* mailIds, int count) {
    GM_FORWARD(reqDelMail(mailIds, count));
}
// The reply is handled by on7DayQuery, which stores the day list that reqNewer7Day later searches.
void GameManager::reqContinueLogin() {
    GM_FORWARD(reqFirst7Day());
}

// Refreshes the own rank and the ranking lists in one go. The handlers for these replies only
// overwrite their caches and raise no event, so a screen has to read the results through the
// getters and cannot wait for a notification.
void GameManager::reqRank() {
    if (m_pCurGameServer == nullptr) return;
    int userId = getUserId();
    m_pCurGameServer->reqMyRank(userId);
    m_pCurGameServer->reqCoinRank(userId);
    m_pCurGameServer->reqPointRank(userId);
    m_pCurGameServer->reqAchieveRank(userId);
    m_pCurGameServer->reqPlayCountRank(userId);
    m_pCurGameServer->reqGradeActiveRank(userId);
    m_pCurGameServer->reqPayCoinRank(userId);
    m_pCurGameServer->reqWinCoinRank(userId);
    // The two match-point rankings take no user id, unlike the requests before them.
    m_pCurGameServer->reqTotalMatchPointsRank();
    m_pCurGameServer->reqWeekMatchPointsRank();
}

// A userId of -1 stands for the logged-in player. For player 1001, both -1 and 1001 send 1001,
// while 2002 asks for that other player's list.
void GameManager::reqAchieveList(int userId) {
    GM_FORWARD(reqAchieve(0, userId == -1 ? getUserId() : userId));
}
// Unlike reqAchieveList, this passes the id on unchanged, so -1 is not replaced by the player's
// own id here.
void GameManager::reqAchieveRank(int userId) {
    GM_FORWARD(reqAchieveRank(userId));
}
void GameManager::reqJinRiZhiXing() {
    GM_FORWARD(reqMRZX(getUserId()));
}
void GameManager::reqMyRank() {
    GM_FORWARD(reqMyRank(getUserId()));
}
void GameManager::reqOnline() {
    GM_FORWARD(reqSceneCount());
}
// Asks for the log-in streak of the current game. onKeepLoginGet also calls this after a claim, to
// replace its locally advanced counters with the server's.
void GameManager::reqKeepLoginAward() {
    GM_FORWARD(reqKeepLoginAward(m_gameId));
}
void GameManager::getKeepLoginAward() {
    GM_FORWARD(reqGetKeepLogin(m_gameId));
}
void GameManager::reqPcbh(int param) {
    GM_FORWARD(reqBankruptyProtect(param));
}
void GameManager::reqSearchTable(int tableId) {
    GM_FORWARD(reqSearchTable(tableId));
}
void GameManager::reqMyFare() {
    GM_FORWARD(reqSearchMyFare());
}
void GameManager::reqApllyFare(std::string ukey, int number) {
    GM_FORWARD(reqApllyFare(ukey, number));
}
void GameManager::reqGameRemainFare() {
    GM_FORWARD(reqSearchGameReFare());
}
void GameManager::reqStarFare(int type) {
    GM_FORWARD(reqStarFare(type));
}

// Claims at most one day per call: the first in list order whose state is 1. With states 2, 1, 1
// for days 1, 2, 3 it asks for day 2 and returns, leaving day 3 for a later call. The disabled
// flag starts out true in the constructor and is cleared by on7DayQuery once a claimable day is
// known, so a call before that reply sends nothing.
void GameManager::reqNewer7Day() {
    if (m_pCurGameServer == nullptr || m_sevenQuery.disabled) return;
    for (const NewSevenDay& day : m_sevenQuery.days) {
        if (day.state == 1) {
            m_pCurGameServer->reqGetFirst7Day(day.day);
            return;
        }
    }
}

// The match requests from here on change nothing in the manager. Their outcome reaches the screens
// through the events raised by the onMatch handlers.
void GameManager::reqMatchCancle(int matchId) {
    GM_FORWARD(reqMatchCancle(matchId));
}
void GameManager::reqMatchExit(int matchId) {
    GM_FORWARD(reqMatchExit(matchId));
}
void GameManager::reqMatchApplyInfo() {
    GM_FORWARD(reqMatchApplyInfo());
}
void GameManager::reqMatchUserInfo(int userId) {
    GM_FORWARD(reqMatchUserInfo(userId));
}
void GameManager::reqMatchPlayers(int matchId, int page) {
    GM_FORWARD(reqMatchPlayers(matchId, page));
}
void GameManager::reqMatchInfo(int matchId) {
    GM_FORWARD(reqMatchInfo(matchId));
}
void GameManager::reqMatchCfg() {
    GM_FORWARD(reqMatchCfg());
}
void GameManager::reqPropList() {
    GM_FORWARD(reqPropList());
}
void GameManager::reqUseProp(int itemId) {
    GM_FORWARD(reqUseProp(itemId));
}
void GameManager::reqSaleProp(int itemId) {
    GM_FORWARD(reqSaleProp(itemId));
}
void GameManager::reqPropEffect() {
    GM_FORWARD(reqPropEffect());
}
void GameManager::reqBuyProp(int itemId, int count) {
    GM_FORWARD(reqBuyProp(itemId, count));
}
void GameManager::reqMoneyBuyProp() {
    GM_FORWARD(reqMoneyBuyProp());
}
void GameManager::reqQuTimeLimitProp() {
    GM_FORWARD(reqQuTimeLimitProp());
}
void GameManager::reqGetTimeLimitProp(int id) {
    GM_FORWARD(reqGetTimeLimitProp(id));
}

// The first parameter is ignored and 0 is sent in its place. The game id comes from the manager,
// so callers can list only tables of the current game.
void GameManager::reqTableList(int, int sceneId, std::vector<int> tableIds) {
    GM_FORWARD(reqTableList(0, m_gameId, sceneId, tableIds));
}

// The connection takes its arguments in another order: room and table come first, and the scene
// follows the fixed -1. A call with scene 3, room 7, table 12 and true becomes 0, 7, 12, -1, 3,
// true. All of these but the last are ints, so a swapped pair would still compile.
void GameManager::reqEnterRoom(int sceneId, int roomId, int tableId, bool autoReady) {
    GM_FORWARD(reqEnterTable(0, roomId, tableId, -1, sceneId, autoReady));
}

void GameManager::reqGetAchieveAward(int id) {
    GM_FORWARD(reqGetAchieveAward(id));
}
void GameManager::reqVipReq() {
    GM_FORWARD(reqVipReq());
}
void GameManager::reqVipGet() {
    GM_FORWARD(reqVipGet());
}
void GameManager::reqFirstPayMsg() {
    GM_FORWARD(reqFirstPayMsg());
}
void GameManager::reqFirstPayGiving() {
    GM_FORWARD(reqFirstPayGiving());
}
void GameManager::reqGradeGivingReq() {
    GM_FORWARD(reqGradeGivingReq());
}
void GameManager::reqGradeGivingGet() {
    GM_FORWARD(reqGradeGivingGet());
}
// The player's own id is added here, so callers name only the ranking type. The answer goes to
// onGetRankAwark, which clears the claimable mark of that type in the cached record.
void GameManager::reqGetRankAward(int type) {
    GM_FORWARD(reqGetRankAward(getUserId(), type));
}
void GameManager::reqQueryRankAward(int type) {
    GM_FORWARD(reqQueryRankAward(getUserId(), type));
}
void GameManager::reqExChangeCoins(int count) {
    GM_FORWARD(reqExChangeCoins(count));
}
void GameManager::reqUnlockLevels() {
    GM_FORWARD(reqUnlockLevels());
}
// The stage number is passed on as given. The manager caches no stage data, so the replies can be
// seen only by listeners of the stage events.
void GameManager::reqCurrentLevelInfo(int stage) {
    GM_FORWARD(reqCurrentLevelInfo(stage));
}
void GameManager::reqStartLevelGame(int stage) {
    GM_FORWARD(reqStartLevelGame(stage));
}
void GameManager::reqRestartLevelGame(int stage) {
    GM_FORWARD(reqRestartLevelGame(stage));
}
void GameManager::reqLevelAward(int stage) {
    GM_FORWARD(reqLevelAward(stage));
}
void GameManager::reqLevelStar() {
    GM_FORWARD(reqLevelStar());
}
void GameManager::reqOpenLevelMode(bool on) {
    GM_FORWARD(reqOpenLevelMode(on));
}

#undef GM_FORWARD

// --- queries ------------------------------------------------------------------------------------

bool GameManager::getGsTableCfg(int tableType, GsTableCfg& out) {
    // The first entry with a matching typeId wins. When none matches, which includes an empty list
    // before any configuration has arrived, out is left untouched and the result is false, so
    // callers must test the result before reading out.
    for (const GsTableCfg& cfg : m_gsGameCfg.tableCfgs) {
        if (cfg.typeId == tableType) {
            out = cfg;
            return true;
        }
    }
    return false;
}

// --- replies ------------------------------------------------------------------------------------

void GameManager::onUserGameInfo(int serverId, UserInfo info) {
    // Just became a VIP: the rankings, the own rank and the VIP gift change with it.
    if (m_userInfo.gameinfo.vipLv == 0 && info.gameinfo.vipLv > 0) {
        reqRank();
        reqMyRank();
        reqVipReq();
    }
    // The store has to follow the VIP test, which compares the old cached level with the new one.
    // A change from 0 to 2 sends the requests, a change from 2 to 3 does not. Storing first would
    // make both sides equal and the test would never succeed.
    m_userInfo = info;
    // The payload is the cached record itself, so a listener that writes through the pointer
    // changes what getUserInfo returns afterwards.
    fireEvent(serverId, GM_EVT_USER_GAME_INFO, static_cast<void*>(&m_userInfo));
}

void GameManager::onTableList(int serverId, TableList list) {
    m_tableList = list;
    // Listeners get the handler's own copy here, not m_tableList, so changes they make through the
    // pointer do not reach the cache.
    fireEvent(serverId, GM_EVT_TABLE_LIST, static_cast<void*>(&list));
}

// Asks for the bankruptcy state before the dialog event goes out. That answer arrives later
// through onBankruptcyProtect, so while these listeners run getPcbhRemain still returns the
// previous record.
void GameManager::onPushDialogBox(int serverId, PushMsg msg) {
    reqPcbh(0);
    fireEvent(serverId, GM_EVT_PUSH_DIALOG, static_cast<void*>(&msg));
}

void GameManager::onNewGive(int serverId, NewUserAward award) {
    fireEvent(serverId, GM_EVT_NEW_GIVE, static_cast<void*>(&award));
}

void GameManager::onBankruptcyProtect(int serverId, DailyGiving giving) {
    m_dailyGiving = giving;
    fireEvent(serverId, GM_EVT_BANKRUPTCY_PROTECT, static_cast<void*>(&giving));
}

void GameManager::onAchieveList(int serverId, AchieveList list) {
    m_achieveList = list;
    fireEvent(serverId, GM_EVT_ACHIEVE_LIST, static_cast<void*>(&m_achieveList));
}

void GameManager::onAchieveComplete(int serverId, AchieveComplete complete) {
    m_achieveComplete = complete;
    fireEvent(serverId, GM_EVT_ACHIEVE_COMPLETE, static_cast<void*>(&m_achieveComplete));
}

void GameManager::onScenePlayerNum(int serverId, ScenePlayerNum num) {
    m_scenePlayerNum = num;
    fireEvent(serverId, GM_EVT_SCENE_PLAYER_NUM, static_cast<void*>(&m_scenePlayerNum));
}

void GameManager::onKeepLogin(int serverId, KeepLogin state) {
    m_keepLogin = state;
    // The state is cached in every case, but the event is raised only when there is something to
    // claim. A screen that needs the streak when canGet is 0 must read getKeepLoginInfo.
    if (m_keepLogin.canGet != 0) fireEvent(serverId, GM_EVT_KEEP_LOGIN, static_cast<void*>(&m_keepLogin));
}

void GameManager::onKeepLoginGet(int serverId, int value) {
    // Advances the streak locally so that the getters are up to date when the event is raised.
    // With a current streak of 4 and a best of 4 both become 5; with 2 and 9 they become 3 and 9,
    // since the best never falls below the current one.
    m_keepLogin.curKeep += 1;
    if (m_keepLogin.curKeep > m_keepLogin.maxKeep) m_keepLogin.maxKeep = m_keepLogin.curKeep;
    m_keepLogin.canGet = 0;
    // The reply comes back through onKeepLogin and overwrites the whole local record. As long as
    // it reports canGet as 0, that refresh raises no second event.
    reqKeepLoginAward();
    fireEvent(serverId, GM_EVT_KEEP_LOGIN_GET, value);
}

void GameManager::onNotifyMsg(NotifyStru notify) {
    fireEvent(0, GM_EVT_NOTIFY_MSG, static_cast<void*>(&notify));
}

// The event carries no payload, so listeners fetch the table through getEnterTableInfo. The fields
// must therefore all be copied before it is raised.
void GameManager::onEnterTable(EnterTable table) {
    m_tableInfo.gameId = table.gameId;
    m_tableInfo.sceneId = table.sceneId;
    m_tableInfo.roomId = table.roomId;
    m_tableInfo.tableId = table.tableId;
    m_tableInfo.tableName = table.tableName;
    m_tableInfo.tableType = table.tableType;
    fireEvent(0, GM_EVT_ENTER_TABLE);
}

void GameManager::onQueryGameTask(int serverId, QueryMyTask task) {
    fireEvent(serverId, GM_EVT_QUERY_GAME_TASK, static_cast<void*>(&task));
}

void GameManager::onFinishTask(FinishMyTask task) {
    fireEvent(0, GM_EVT_FINISH_TASK, static_cast<void*>(&task));
}

void GameManager::onQueryTimeGift(int serverId, TimeGiftBQuery query) {
    TimeGiftBQuery copy = query;
    fireEvent(serverId, GM_EVT_QUERY_TIME_GIFT, static_cast<void*>(&copy));
}

void GameManager::onGetTimeGift(int serverId, TimeGiftGiving giving) {
    fireEvent(serverId, GM_EVT_GET_TIME_GIFT, static_cast<void*>(&giving));
}

void GameManager::onKicked(NormalReturn ret) {
    fireEvent(0, GM_EVT_KICKED, static_cast<void*>(&ret));
}
void GameManager::onMailCount(GameMailCountMsg count) {
    fireEvent(0, GM_EVT_MAIL_COUNT, static_cast<void*>(&count));
}
void GameManager::onMailList(GameMailList list) {
    fireEvent(0, GM_EVT_MAIL_LIST, static_cast<void*>(&list));
}
void GameManager::onDelMail(NormalReturn ret) {
    fireEvent(0, GM_EVT_MAIL_DELETED, static_cast<void*>(&ret));
}

void GameManager::on7DayQuery(NewSevenQuery query) {
    // The server's flag is not trusted: a gift can be taken exactly when some day is claimable.
    query.disabled = true;
    // The flag starts as true and one day with state 1 is enough to clear it. An empty day list,
    // or one where no day has state 1, leaves the gift disabled.
    for (const NewSevenDay& day : query.days)
        if (day.state == 1) query.disabled = false;
    // No event is raised for this reply; screens read the result through getContinueLogin.
    m_sevenQuery = query;
}

void GameManager::onGet7Day(NewSevenGive give) {
    // The cached day list is not changed here and may still show the claimed day with state 1. The
    // flag is what stops reqNewer7Day from asking for it again, until the next on7DayQuery works
    // it out afresh.
    m_sevenQuery.disabled = true;
    m_sevenGive = give;
    fireEvent(0, GM_EVT_SEVEN_DAY_GET, static_cast<void*>(&m_sevenGive));
}

void GameManager::onSearchTable(SearchTable table) {
    fireEvent(0, GM_EVT_SEARCH_TABLE, static_cast<void*>(&table));
}

void GameManager::onMyFare(int count) {
    m_fares = count;
    int copy = count;
    // The payload is a pointer to the count, not the count itself, so listeners must read it as an
    // int pointer. onKeepLoginGet differs: it passes its int by value.
    fireEvent(0, GM_EVT_MY_FARE, static_cast<void*>(&copy));
}

void GameManager::onApllyFare(NormalReturn ret) {
    fireEvent(0, GM_EVT_APPLY_FARE, static_cast<void*>(&ret));
}

void GameManager::onRemainFare(SearchGameRemainFare fare) {
    fireEvent(0, GM_EVT_REMAIN_FARE, static_cast<void*>(&fare));
}

void GameManager::onRankFare(StarFareRet ret) {
    StarFareRet copy = ret;
    fireEvent(0, GM_EVT_STAR_FARE, static_cast<void*>(&copy));
}

// Rankings: cached, no event.
void GameManager::onPointRank(RankList list) {
    // Each ranking reply replaces its whole list and nothing is merged, so an empty reply empties
    // the cache.
    m_pointRank = list;
}
void GameManager::onCoinRank(RankList list) {
    m_coinRank = list;
}
// Both reqRank and reqMyRank lead here, and the later reply wins.
void GameManager::onMyRank(SelfRank rank) {
    m_selfRank = rank;
}
void GameManager::onTodayStar(TodayStar star) {
    m_todayStar = star;
}
void GameManager::onAchieveRank(AchieveRankList list) {
    m_achieveRank = list;
}
void GameManager::onPlayCountRank(PlayCardCountRankList list) {
    m_playCountRank = list;
}
void GameManager::onGradeActiveRank(GradeActiveRankList list) {
    m_gradeActiveRank = list;
}
void GameManager::onPayCoinRank(PayCoinRankList list) {
    m_payCoinRank = list;
}
void GameManager::onWinCoinRank(WinCoinRankList list) {
    m_winCoinRank = list;
}
void GameManager::onMatchPointsRank(MatchPointsRankList list) {
    m_matchPointsRank = list;
}
void GameManager::onWeekMatchPointsRank(MatchPointsRankList list) {
    m_weekMatchPointsRank = list;
}

// Matches.
void GameManager::onMatchApply(NormalReturn ret) {
    // The match replies are passed straight to the listeners and, apart from the configuration in
    // onMatchCfg, are not kept. A listener that needs the data later must copy it during the
    // event.
    fireEvent(0, GM_EVT_MATCH_APPLY, static_cast<void*>(&ret));
}
void GameManager::onMatchCancle(NormalReturn ret) {
    fireEvent(0, GM_EVT_MATCH_CANCEL, static_cast<void*>(&ret));
}
void GameManager::onMatchExit(NormalReturn ret) {
    fireEvent(0, GM_EVT_MATCH_EXIT, static_cast<void*>(&ret));
}
void GameManager::onMatchApplyInfo(MyApplyMatchInfo info) {
    fireEvent(0, GM_EVT_MATCH_APPLY_INFO, static_cast<void*>(&info));
}
void GameManager::onMatchStart(MatchStart start) {
    fireEvent(0, GM_EVT_MATCH_START, static_cast<void*>(&start));
}
void GameManager::onMatchUserInfo(UserMatchInfoStru info) {
    fireEvent(0, GM_EVT_MATCH_USER_INFO, static_cast<void*>(&info));
}
void GameManager::onMatchPlayerList(MatchPlayerList list) {
    fireEvent(0, GM_EVT_MATCH_PLAYER_LIST, static_cast<void*>(&list));
}
void GameManager::onMatchMyResult(MyMatchResult result) {
    fireEvent(0, GM_EVT_MATCH_MY_RESULT, static_cast<void*>(&result));
}
void GameManager::onMatchResult(MatchResultList list) {
    fireEvent(0, GM_EVT_MATCH_RESULT, static_cast<void*>(&list));
}
void GameManager::onMatchInfo(MatchInfoStru info) {
    fireEvent(0, GM_EVT_MATCH_INFO, static_cast<void*>(&info));
}
void GameManager::onMatchCfg(MatchCfgArr cfg) {
    m_matchCfg = cfg;
    fireEvent(0, GM_EVT_MATCH_CFG, static_cast<void*>(&cfg));
}
void GameManager::onMatchCurInfo(UserCurMatch info) {
    fireEvent(0, GM_EVT_MATCH_CUR_INFO, static_cast<void*>(&info));
}
void GameManager::onMatchTurnRemain(TurnRemain remain) {
    fireEvent(0, GM_EVT_MATCH_TURN_REMAIN, static_cast<void*>(&remain));
}
void GameManager::onMatchTurnRank(UserCurRankInfo rank) {
    fireEvent(0, GM_EVT_MATCH_TURN_RANK, static_cast<void*>(&rank));
}

// Props and goods.
void GameManager::onPropList(PropItemList list) {
    // This full list is the base that onPropUpdate patches, and it is the way new items enter the
    // cache.
    m_propList = list;
    fireEvent(0, GM_EVT_PROP_LIST, static_cast<void*>(&m_propList));
}

void GameManager::onUseProp(UsePropItem item) {
    // Using an item changes the holdings, so a fresh list is requested. It arrives later through
    // onPropList, and until then m_propList still shows the amounts from before the use.
    // onSaleProp and onBuyProp follow the same pattern.
    reqPropList();
    fireEvent(0, GM_EVT_USE_PROP, static_cast<void*>(&item));
}

void GameManager::onSaleProp(PropSaleItem item) {
    reqPropList();
    PropSaleItem copy = item;
    fireEvent(0, GM_EVT_SALE_PROP, static_cast<void*>(&copy));
}

void GameManager::onPropUpdate(PropUpdateItem update) {
    // Patches type and amount of items already held, matched by itemId. With item 5 at amount 2
    // and item 8 at 1, an update of item 5 to 3 and item 9 to 4 leaves 5 at 3 and 8 at 1; item 9
    // is not added. An item whose amount drops to 0 stays in the list with 0.
    for (const PropItemInfo& changed : update.list) {
        for (PropItemInfo& held : m_propList.list) {
            if (held.itemId == changed.itemId) {
                held.type = changed.type;
                held.amount = changed.amount;
                break;
            }
        }
    }
    // Listeners receive the complete update, including entries that matched no held item.
    fireEvent(0, GM_EVT_PROP_UPDATE, static_cast<void*>(&update));
}

void GameManager::onPropEffect(PropItemEffectList list) {
    fireEvent(0, GM_EVT_PROP_EFFECT, static_cast<void*>(&list));
}

void GameManager::onBuyProp(PropBuyItem item) {
    reqPropList();
    PropBuyItem copy = item;
    fireEvent(0, GM_EVT_BUY_PROP, static_cast<void*>(&copy));
}

void GameManager::onSearchProp(HadBoughtItems items) {
    m_boughtItems = items;
    fireEvent(0, GM_EVT_BOUGHT_ITEMS, static_cast<void*>(&items));
}

void GameManager::onTimeLimitGoods(ReqTimeLimitGoodsList list) {
    fireEvent(0, GM_EVT_TIME_LIMIT_GOODS, static_cast<void*>(&list));
}

// This overload, chosen by the record type, handles the answer to taking an offer. It asks for the
// offers again, and the new list reaches the other overload, which raises its own event.
void GameManager::onTimeLimitGoods(GetTimeLimitGoodsList list) {
    reqQuTimeLimitProp();
    fireEvent(0, GM_EVT_TIME_LIMIT_GOODS_GET, static_cast<void*>(&list));
}

// Server game configuration.
void GameManager::onGameCfg(GsGameCfg cfg) {
    // Stored before the event, so a listener can already call getGsTableCfg and find the new table
    // types.
    m_gsGameCfg = cfg;
    fireEvent(0, GM_EVT_GAME_CFG, static_cast<void*>(&cfg));
}

void GameManager::onGameCfgUpdate() {
    // Listeners run before the new configuration is requested, so during this event getGameCfg
    // still returns the one held so far.
    fireEvent(0, GM_EVT_GAME_CFG_UPDATED, 0);
    reqGameCfg();
}

void GameManager::onGetAchieveAward(GetAchieveAwardMsg msg) {
    fireEvent(0, GM_EVT_ACHIEVE_AWARD, static_cast<void*>(&msg));
}

// VIP, grade and first-pay gifts, exchange, balances, rank awards.
void GameManager::onReqVip(ReqVipGiving giving) {
    m_vipGiving = giving;
    ReqVipGiving copy = giving;
    fireEvent(0, GM_EVT_VIP_QUERY, static_cast<void*>(&copy));
}

void GameManager::onGetVip(GetVipGiving give) {
    // The claim is noted in the cached record at once, so getVipGiving stops offering the gift
    // without another query. onGetGradeGiving does the same for the grade gift.
    m_vipGiving.canGet = 0;
    GetVipGiving copy = give;
    fireEvent(0, GM_EVT_VIP_GET, static_cast<void*>(&copy));
}

void GameManager::onReqGradeGiving(QueryGradeGiving giving) {
    m_gradeGiving = giving;
    fireEvent(0, GM_EVT_GRADE_GIVING_QUERY, static_cast<void*>(&giving));
}

void GameManager::onGetGradeGiving(GetGradeGiving give) {
    m_gradeGiving.canGet = 0;
    GetGradeGiving copy = give;
    fireEvent(0, GM_EVT_GRADE_GIVING_GET, static_cast<void*>(&copy));
}

void GameManager::onFirstPayMsg(GetMyFirstPayMsg msg) {
    m_firstPayMsg = msg;
    fireEvent(0, GM_EVT_FIRST_PAY, static_cast<void*>(&msg));
}

void GameManager::onExchangeToCoins(ExchangeCoins coins) {
    ExchangeCoins copy = coins;
    fireEvent(0, GM_EVT_EXCHANGE_COINS, static_cast<void*>(&copy));
}

void GameManager::onUserInfoChange(UserInfoChg change) {
    // Each balance is taken over only when its own flag is set, and as a new total, not as a
    // difference. With chgCoin 1, coin 500 and chgPoints 0, the coins become 500 and the points
    // keep their value whatever change.points holds.
    if (change.chgCoin != 0) m_userInfo.gameinfo.coin = change.coin;
    if (change.chgPoints != 0) m_userInfo.gameinfo.points = change.points;
    if (change.chgActiveVal != 0) m_userInfo.gameinfo.curActiveVal = change.activeVal;
    // The record goes out with its flags, so listeners must test them too before using a value.
    fireEvent(0, GM_EVT_USER_INFO_CHANGE, static_cast<void*>(&change));
}

void GameManager::onQueryRankAward(QueryRankAward award) {
    m_rankAward = award;
    fireEvent(0, GM_EVT_QUERY_RANK_AWARD, static_cast<void*>(&award));
}

void GameManager::onGetRankAwark(GetRankAwark answer) {
    // Every cached entry of the answered ranking type is marked as taken, while other types stay
    // claimable. If no entry matches, the cache is unchanged and the event is still raised.
    for (RankAwardInfo& info : m_rankAward.rankAwardMsg)
        if (info.rankType == answer.rankType) info.canGet = 0;
    GetRankAwark copy = answer;
    fireEvent(0, GM_EVT_GET_RANK_AWARD, static_cast<void*>(&copy));
}

// Accepts only a real rise for the logged-in player. With 3 cached, a message for level 5 stores 5
// and raises the pair 3, 5; a repeat of 5 or a late 4 is dropped. The constructor sets the cached
// level to -1, meaning not yet known, and then there is no old level to report, so the message is
// ignored.
void GameManager::onUserLevelUp(int userId, int level) {
    int cached = m_userInfo.gameinfo.curActiveLevel;
    if (level <= cached || cached == -1) return;
    // A userId of -1 is taken to mean the logged-in player.
    if (userId != getUserId() && userId != -1) return;
    // While the user-changed flag is set the message is dropped whole: the cached level stays as
    // it was and no event is raised.
    if (m_bUserChanged) return;
    m_userInfo.gameinfo.curActiveLevel = level;
    // The payload is an array of two ints, the old level first and the new one second. It lives on
    // the stack, so listeners must copy the values before they return.
    int levels[2] = {cached, level};
    fireEvent(0, GM_EVT_LEVEL_UP, static_cast<void*>(levels));
}

// Stages.
void GameManager::onUnlockLevels(GetMyStageMsg msg) {
    // The stage replies are not cached, so there is no getter to fall back on for a screen that
    // was not listening.
    fireEvent(0, GM_EVT_LEVEL_UNLOCKED, static_cast<void*>(&msg));
}
void GameManager::onCurrentLevelInfo(GetMyStageInfo info) {
    fireEvent(0, GM_EVT_LEVEL_INFO, static_cast<void*>(&info));
}
void GameManager::onStartLevelGame(NormalReturn ret) {
    fireEvent(0, GM_EVT_LEVEL_START, static_cast<void*>(&ret));
}
void GameManager::onRestartLevelGame(NormalReturn ret) {
    fireEvent(0, GM_EVT_LEVEL_RESTART, static_cast<void*>(&ret));
}
void GameManager::onOpenLevel() {
    fireEvent(0, GM_EVT_LEVEL_OPEN, 0);
}
void GameManager::onFinishLevel(FinishStage stage) {
    fireEvent(0, GM_EVT_LEVEL_FINISH, static_cast<void*>(&stage));
}
void GameManager::onNoFinishLevel(NotFinishStage stage) {
    fireEvent(0, GM_EVT_LEVEL_NOT_FINISH, static_cast<void*>(&stage));
}
void GameManager::onLevelTaskInfo(CurrentTaskInfo info) {
    fireEvent(0, GM_EVT_LEVEL_TASK_INFO, static_cast<void*>(&info));
}
void GameManager::onLevelAward(UserAward award) {
    fireEvent(0, GM_EVT_LEVEL_AWARD, static_cast<void*>(&award));
}
void GameManager::onLevelStar(UserStarLevel star) {
    fireEvent(0, GM_EVT_LEVEL_STAR, static_cast<void*>(&star));
}
void GameManager::onLevelOnceUnlock(LevelOnceUnlock unlock) {
    fireEvent(0, GM_EVT_LEVEL_ONCE_UNLOCK, static_cast<void*>(&unlock));
}
// There is no record to hand over, so the event carries the plain int 0, as in onOpenLevel, and
// listeners must not treat it as a pointer to data.
void GameManager::onFinishAllLevel() {
    fireEvent(0, GM_EVT_LEVEL_ALL_FINISHED, 0);
}
