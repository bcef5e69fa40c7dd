// GameManager: between the server connections and the screens.
//
// It chooses a game server from the web service's recommendation and the configured servers, falls
// over to the next recommended server of the target scene when an attempt fails, logs in, sends the
// hall's start-up requests (or the one table entry or match application the log-in was made for),
// forwards every hall request to the current connection, keeps the latest copy of every record the
// server sends about the player and the hall, and turns replies, connection changes and web results
// into hall events for its listeners.
//
// Ownership: it owns the connection manager (and through it every connection), the table model it is
// handed at construction (which must not be null), its caches, its message queue and its web request
// objects. The web request objects are reference counted: the HTTP client holds its own reference
// while a request is in flight, and destruction clears their receivers before releasing them, so a
// late reply is dropped.
// Threads: everything runs on the engine thread except onConnect (a connect-attempt thread) and
// onNetClose (the network thread), which only queue what they learned; pushManagerMsg is the one
// operation safe from any thread. The pump (onGameUpdate, once per frame) raises at most one queued
// message, before the frame's received server messages; a queued connect result is acted on there
// (log-in or fail-over), so the current shard, the fail-over index and the current connection change
// only on the engine thread.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/GameEventProducer.h"
#include "Core/game/IGameManager.h"
#include "Core/game/ITableModel.h"
#include "Core/net/GameServerManager.h"
#include "Core/net/IGameServerEvent.h"
#include "Core/util/MyMutex.h"
#include "Core/web/IWeb.h"
#include "Core/web/WebRecords.h"

class IGame;
class ModifyUserInfo;
class ReqGameConfig;
class RecommondServer;
class ActiveConfig;
class SwitchInfo;

// One waiting message: event id, source, payload kind, payload. Kinds: 0 the payload holds an int,
// 1 a bool, 2 a text (raised as its characters); any other kind raises the payload pointer itself
// (a record the entry owns, or null). The entry owns its payload; it is freed once the message has
// been handled.
struct ManagerMessage {
    int id = 0;
    int source = 0;
    int kind = -1;
    std::shared_ptr<void> payload;
};

class GameManager : public IGameServerEvent, public IWeb, public IGameManager, public GameEventProducer {
public:
    // Payload kinds of ManagerMessage.
    static constexpr int kPayloadInt = 0;
    static constexpr int kPayloadBool = 1;
    static constexpr int kPayloadText = 2;
    static constexpr int kPayloadNone = -1;
    static constexpr int kPayloadRecord = 3;
    // The message id of a connect result handed over by a connect thread (source: server id,
    // bool payload: connected). It is acted on by the pump and raises no event itself.
    static constexpr int kMsgConnectResult = -1;
    // The error code of a log-in from another device.
    static constexpr int kLoggedInElsewhere = -101011;
    // The web key is this prefix followed by the game id.
    static constexpr const char* kWebKeyPrefix = "hallweb";

    explicit GameManager(std::unique_ptr<ITableModel> table);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Log-in and server choice (engine thread).
    void init(int gameId, const PlatUserInfo* user);
    void connectServer();
    void reqRecommondServer();
    void reqGameCfg();
    virtual void sendConnectPreamble() {}
    void regGame(IGame* game);

    // The per-frame pump (engine thread) and the hand-over from other threads (any thread).
    void onGameUpdate();
    void pushManagerMsg(ManagerMessage message);
    size_t queuedMessages() const;

    virtual void reqGameTask(int param);
    virtual void getTimeGift(int param);
    virtual void reqTimeGift(int param);

    // The connection manager and the table model, for the start-up code and tests.
    GameServerManager& serverManager() { return m_serverManager; }
    ITableModel& table() { return *m_pTable; }
    // The connection requests go to, or null.
    IGameServer* currentServer() const { return m_pCurGameServer; }
    ServerShard currentShard() const { return m_curShard; }
    int targetScene() const { return m_targetScene; }
    int failOverIndex() const { return m_failOverIndex; }
    bool isUserChanged() const { return m_bUserChanged; }
    const std::string& webKey() const { return m_webKey; }

    // IGameManager: requests and queries.
    void reqMailCount() override;
    void reqMailContent(int mailId) override;
    void reqDelMail(int* mailIds, int count) override;
    void reqContinueLogin() override;
    void reqRank() override;
    void reqAchieveList(int userId) override;
    void reqAchieveRank(int userId) override;
    void reqJinRiZhiXing() override;
    void reqMyRank() override;

    TableList getTableList() override { return m_tableList; }
    UserInfo getUserInfo() override { return m_userInfo; }
    TableInfo getEnterTableInfo() override { return m_tableInfo; }
    RankList getPointRank() override { return m_pointRank; }
    RankList getCoinRank() override { return m_coinRank; }
    AchieveRankList getAchieveRank() override { return m_achieveRank; }
    PlayCardCountRankList getPlayCardCountRank() override { return m_playCountRank; }
    GradeActiveRankList getGradeActiveRank() override { return m_gradeActiveRank; }
    PayCoinRankList getPayCoinRank() override { return m_payCoinRank; }
    WinCoinRankList getWinCoinRank() override { return m_winCoinRank; }
    MatchPointsRankList getMatchPointsRank() override { return m_matchPointsRank; }
    MatchPointsRankList getWeekMatchPointsRank() override { return m_weekMatchPointsRank; }
    SelfRank getSelfRank() override { return m_selfRank; }
    TodayStar getMRZX() override { return m_todayStar; }
    NewSevenQuery getContinueLogin() override { return m_sevenQuery; }
    DailyGiving getPcbhRemain() override { return m_dailyGiving; }
    int getFares() override { return m_fares; }
    std::string getRegPwd() override { return m_regPwd; }
    AchieveList getAchieveList() override { return m_achieveList; }
    AchieveComplete getAchieveCom() override { return m_achieveComplete; }
    KeepLogin getKeepLoginInfo() override { return m_keepLogin; }
    ScenePlayerNum getScenePlayerNum() override { return m_scenePlayerNum; }
    NewSevenGive getNewSevenGive() override { return m_sevenGive; }
    int getUserId() override { return m_platUser.userId; }
    LoginRet getLoginRet() override { return m_loginRet; }
    int getErrorCmdId() override { return m_errorCmdId; }
    GsGameCfg getGameCfg() override { return m_gsGameCfg; }
    bool getGsTableCfg(int tableType, GsTableCfg& out) override;
    ReqVipGiving getVipGiving() override { return m_vipGiving; }
    QueryGradeGiving getGradeGiving() override { return m_gradeGiving; }
    QueryRankAward getRankAward() override { return m_rankAward; }
    GetMyFirstPayMsg getFirstPayMsg() override { return m_firstPayMsg; }
    void startGame(int sceneId, bool autoReady) override;
    void reqOnline() override;
    void ReLogin() override;
    void reqModifyUserInfo(std::string nickname, std::string gender, std::string icon) override;
    void reqKeepLoginAward() override;
    void getKeepLoginAward() override;

    void reqPcbh(int param) override;
    void reqSearchTable(int tableId) override;
    void reqMyFare() override;
    void reqApllyFare(std::string ukey, int number) override;
    void reqGameRemainFare() override;
    void reqStarFare(int type) override;
    void reqConfigInfo(std::string channel, std::string version) override;
    void reqNewer7Day() override;
    void reqMatchApply(int matchId) override;
    void reqMatchCancle(int matchId) override;
    void reqMatchExit(int matchId) override;
    void reqMatchApplyInfo() override;
    void reqMatchUserInfo(int userId) override;
    void reqMatchPlayers(int matchId, int page) override;
    void reqMatchInfo(int matchId) override;
    void reqMatchCfg() override;
    void reqPropList() override;
    void reqUseProp(int itemId) override;
    void reqSaleProp(int itemId) override;
    void reqPropEffect() override;
    void reqBuyProp(int itemId, int count) override;
    void reqMoneyBuyProp() override;
    void reqQuTimeLimitProp() override;
    void reqGetTimeLimitProp(int id) override;
    void reqActiveConf(std::string channel, int version) override;
    void reqSwitchConf(std::string channel, int gameVersion, int apkVersion) override;
    void reqTableList(int unused, int sceneId, std::vector<int> tableIds) override;
    void reqEnterRoom(int sceneId, int roomId, int tableId, bool autoReady) override;
    void reqGetAchieveAward(int id) override;
    void reqVipReq() override;
    void reqVipGet() override;
    void reqFirstPayMsg() override;
    void reqFirstPayGiving() override;
    void reqGradeGivingReq() override;
    void reqGradeGivingGet() override;
    void reqGetRankAward(int type) override;
    void reqQueryRankAward(int type) override;
    void reqExChangeCoins(int count) override;
    void reqUnlockLevels() override;
    void reqCurrentLevelInfo(int stage) override;
    void reqStartLevelGame(int stage) override;
    void reqRestartLevelGame(int stage) override;
    void reqLevelAward(int stage) override;
    void reqLevelStar() override;
    void reqOpenLevelMode(bool on) override;

    // IGameServerEvent: the connection's game receiver.
    void onLoginRet(int param, int serverId, LoginRet ret) override;
    void onUserGameInfo(int serverId, UserInfo info) override;
    void onTableList(int serverId, TableList list) override;
    void onPushDialogBox(int serverId, PushMsg msg) override;
    void onConnect(int serverId, bool ok) override;
    void onNetClose(int serverId) override;
    void onNewGive(int serverId, NewUserAward award) override;
    void onBankruptcyProtect(int serverId, DailyGiving giving) override;
    void onError(int serverId, int cmdId, int code, std::string text) override;
    void onAchieveList(int serverId, AchieveList list) override;
    void onAchieveComplete(int serverId, AchieveComplete complete) override;
    void onScenePlayerNum(int serverId, ScenePlayerNum num) override;
    void onKeepLogin(int serverId, KeepLogin state) override;
    void onNotifyMsg(NotifyStru notify) override;
    void onKeepLoginGet(int serverId, int value) override;
    void onEnterTable(EnterTable table) override;
    void onQueryGameTask(int param, QueryMyTask task) override;
    void onFinishTask(FinishMyTask task) override;
    void onQueryTimeGift(int param, TimeGiftBQuery query) override;
    void onGetTimeGift(int param, TimeGiftGiving giving) override;
    void onKicked(NormalReturn ret) override;
    void onMailCount(GameMailCountMsg count) override;
    void onMailList(GameMailList list) override;
    void onDelMail(NormalReturn ret) override;
    void on7DayQuery(NewSevenQuery query) override;
    void onGet7Day(NewSevenGive give) override;
    void onSearchTable(SearchTable table) override;
    void onMyFare(int count) override;
    void onApllyFare(NormalReturn ret) override;
    void onRemainFare(SearchGameRemainFare fare) override;
    void onRankFare(StarFareRet ret) override;
    void onPointRank(RankList list) override;
    void onCoinRank(RankList list) override;
    void onMyRank(SelfRank rank) override;
    void onTodayStar(TodayStar star) override;
    void onAchieveRank(AchieveRankList list) override;
    void onPlayCountRank(PlayCardCountRankList list) override;
    void onGradeActiveRank(GradeActiveRankList list) override;
    void onPayCoinRank(PayCoinRankList list) override;
    void onWinCoinRank(WinCoinRankList list) override;
    void onMatchPointsRank(MatchPointsRankList list) override;
    void onWeekMatchPointsRank(MatchPointsRankList list) override;
    void onMatchApply(NormalReturn ret) override;
    void onMatchCancle(NormalReturn ret) override;
    void onMatchExit(NormalReturn ret) override;
    void onMatchApplyInfo(MyApplyMatchInfo info) override;
    void onMatchStart(MatchStart start) override;
    void onMatchUserInfo(UserMatchInfoStru info) override;
    void onMatchPlayerList(MatchPlayerList list) override;
    void onMatchMyResult(MyMatchResult result) override;
    void onMatchResult(MatchResultList list) override;
    void onMatchInfo(MatchInfoStru info) override;
    void onMatchCfg(MatchCfgArr cfg) override;
    void onMatchCurInfo(UserCurMatch info) override;
    void onMatchTurnRemain(TurnRemain remain) override;
    void onMatchTurnRank(UserCurRankInfo rank) override;
    void onPropList(PropItemList list) override;
    void onUseProp(UsePropItem item) override;
    void onSaleProp(PropSaleItem item) override;
    void onPropUpdate(PropUpdateItem update) override;
    void onPropEffect(PropItemEffectList list) override;
    void onBuyProp(PropBuyItem item) override;
    void onSearchProp(HadBoughtItems items) override;
    void onTimeLimitGoods(ReqTimeLimitGoodsList list) override;
    void onTimeLimitGoods(GetTimeLimitGoodsList list) override;
    void onGameCfg(GsGameCfg cfg) override;
    void onGameCfgUpdate() override;
    void onGetAchieveAward(GetAchieveAwardMsg msg) override;
    void onReqVip(ReqVipGiving giving) override;
    void onGetVip(GetVipGiving give) override;
    void onReqGradeGiving(QueryGradeGiving giving) override;
    void onGetGradeGiving(GetGradeGiving give) override;
    void onFirstPayMsg(GetMyFirstPayMsg msg) override;
    void onExchangeToCoins(ExchangeCoins coins) override;
    void onUserInfoChange(UserInfoChg change) override;
    void onQueryRankAward(QueryRankAward award) override;
    void onGetRankAwark(GetRankAwark answer) override;
    void onUserLevelUp(int userId, int level) override;
    void onUnlockLevels(GetMyStageMsg msg) override;
    void onCurrentLevelInfo(GetMyStageInfo info) override;
    void onStartLevelGame(NormalReturn ret) override;
    void onRestartLevelGame(NormalReturn ret) override;
    void onOpenLevel() override;
    void onFinishLevel(FinishStage stage) override;
    void onNoFinishLevel(NotFinishStage stage) override;
    void onLevelTaskInfo(CurrentTaskInfo info) override;
    void onLevelAward(UserAward award) override;
    void onLevelStar(UserStarLevel star) override;
    void onLevelOnceUnlock(LevelOnceUnlock unlock) override;
    void onFinishAllLevel() override;

    // IWeb: results of the web requests (engine thread).
    void onModifyRet(int kind, const std::string& text) override;
    void onGameConfigFailed() override;
    void onGameConfig(const std::string& text) override;
    void onRecommondServer(bool ok, const std::vector<SenceServer>& list) override;
    void onActiveConfigFailed() override;
    void onActiveConfig(const ActiveConfigList& list) override;
    void onReqSwitchRet(int code, const Switch& switches) override;

private:
    // A connect result taken off the queue by the pump: the log-in, or the fail-over.
    void handleConnectResult(int serverId, bool ok);
    void raiseMessage(const ManagerMessage& message);
    void queueEvent(int id, int source);
    void queueBool(int id, bool value);
    void queueText(int id, const std::string& text);
    template <class T>
    void queueRecord(int id, const T& record) {
        pushManagerMsg({id, 0, kPayloadRecord, std::make_shared<T>(record)});
    }
    // The configured server with that id, or null.
    const ServerShard* findConfigured(int serverId) const;
    // A configured server chosen uniformly at random; false when none is configured.
    bool pickRandomShard();
    void sendEnterTable(int sceneId, bool autoReady);
    void sendStartupRequests(int serverId);
    // Starts the connection manager's network loop once.
    void startNetworkThread();

    int m_preUserId = -1;
    bool m_bUserChanged = false;
    std::unique_ptr<ITableModel> m_pTable;
    int m_gameId = 0;
    std::string m_webKey;
    PlatUserInfo m_platUser;
    std::vector<ServerShard> m_serverList;

    // The queue is declared before the connection manager: a connection's threads may still queue
    // while the manager is being destroyed, so the queue must outlive it.
    std::deque<ManagerMessage> m_msgQueue GUARDED_BY(m_queueLock);
    MyMutex m_queueLock;

    GameServerManager m_serverManager;
    bool m_bNetStarted = false;
    GameServer* m_pCurGameServer = nullptr;
    ModifyUserInfo* m_pModifyUserInfo = nullptr;
    // The saved nickname before an unanswered nickname change, put back if the change fails.
    std::string m_nickBeforeChange;
    bool m_nickChangeDue = false;
    ReqGameConfig* m_pReqGameConfig = nullptr;
    RecommondServer* m_pRecommondServer = nullptr;
    ActiveConfig* m_pActiveConfig = nullptr;
    SwitchInfo* m_pSwitchInfo = nullptr;

    NewSevenQuery m_sevenQuery;
    SelfRank m_selfRank;
    RankList m_coinRank;
    RankList m_pointRank;
    AchieveRankList m_achieveRank;
    PlayCardCountRankList m_playCountRank;
    GradeActiveRankList m_gradeActiveRank;
    PayCoinRankList m_payCoinRank;
    WinCoinRankList m_winCoinRank;
    MatchPointsRankList m_matchPointsRank;
    MatchPointsRankList m_weekMatchPointsRank;
    TodayStar m_todayStar;
    ServerShard m_curShard;
    ScenePlayerNum m_scenePlayerNum;
    NewSevenGive m_sevenGive;
    ReqVipGiving m_vipGiving;
    QueryGradeGiving m_gradeGiving;
    std::vector<SenceServer> m_recommond;
    int m_failOverIndex = -1;
    UserInfo m_userInfo;
    TableList m_tableList;
    TableInfo m_tableInfo;
    LoginRet m_loginRet;
    int m_fares = 0;
    int m_errorCmdId = 0;
    std::string m_regPwd;
    DailyGiving m_dailyGiving;
    AchieveList m_achieveList;
    AchieveComplete m_achieveComplete;
    KeepLogin m_keepLogin;
    bool m_bConfigLoaded = false;
    int m_pendingEntry = 0;
    int m_targetScene = -1;
    int m_pendingMatch = 0;
    bool m_bEnterFlag = false;
    MatchCfgArr m_matchCfg;
    PropItemList m_propList;
    HadBoughtItems m_boughtItems;
    ActiveConfigList m_activeList;
    Switch m_switch;
    GsGameCfg m_gsGameCfg;
    QueryRankAward m_rankAward;
    GetMyFirstPayMsg m_firstPayMsg;
};
