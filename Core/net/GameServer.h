// GameServer: one connection to one game server (a server id and a game id).
//
// It owns the connection's socket client (GameClient) and heartbeat (HeartBeat) and is their
// ISvrNetEvent listener. Its request operations (IGameServer) build a protocol message, frame it
// and queue it for the network thread. Received replies are copied on the network thread into a
// queue; on the engine thread, one per frame, each is dispatched to its reply handler, which turns
// it into a hall record and calls the game receiver (IGameServerEvent) or, for table commands, the
// table receiver (ITableEvent). Error replies become IGameServerEvent::onError.
//
// Ownership: created, kept and deleted by GameServerManager; neither receiver is owned.
// Threads: requests, onServerUpdate and every handler on the engine thread; parseBufferMessage,
// sendBufferMessage and serveSocket on the network thread; onNetConnect on the attempt thread.
// Receiving (the socket read, the split, the queueing, the client's reports, the heartbeat) is
// done by whichever thread holds the connection's receive turn: the network thread takes it for
// each of its steps; the engine thread takes it only when it is free, in a frame that finds the
// queue empty, and then receives for itself, so that a reply already in the socket is handled in
// that frame instead of after the network thread wakes for it. The heartbeat is created, reset and
// deleted under the turn only: other threads leave a request that the next pass carries out. The
// received messages reach the engine thread through a lock-free queue (ReceivedQueue) whose
// producer is the turn's holder: the messages split in one step join it together, and the engine
// thread takes one a frame. Reply prototypes are registered once, when the client is created, so
// the reply to the log-in is always split.
// Bound: when received messages would queue past kMaxQueuedMessages, or their frames past
// kMaxQueuedBytes (a flood the one-a-frame delivery cannot follow), the queue is emptied and the
// connection is closed as lost (onNetClose, so the hall hears 108 and logs in again); memory stays
// bounded, and what the flood held (the queue's storage, the pooled instances) is given back.
// Wake-up: a request the socket did not take whole from the caller, and a finished connect
// attempt, call the wake-up the owner gave, so that the network loop sends what waits at once
// instead of at its next pass. A request sent whole wakes nothing: its reply is received by the
// engine thread's frames (or by the loop, when the frames stop).
// Layout: the functions every received frame runs through, here and in GameClient and
// ReceivedQueue, are marked hot, so that the compiler places them together and a frame's work
// touches few instruction-cache lines.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/game/HallRecords.h"
#include "Core/net/GameClient.h"
#include "Core/net/HeartBeat.h"
#include "Core/net/IGameServer.h"
#include "Core/net/IGameServerEvent.h"
#include "Core/net/ISvrNetEvent.h"
#include "Core/net/ITableEvent.h"
#include "Core/net/ReceivedQueue.h"
#include "Core/util/MyMutex.h"

#include "Achieve.pb.h"
#include "Ans_PushDialogBox.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "EmptyBodyProto.pb.h"
#include "First7DayGiving.pb.h"
#include "GamblingPartyTask.pb.h"
#include "Game.pb.h"
#include "GameItem.pb.h"
#include "GameNotify.pb.h"
#include "Goods.pb.h"
#include "Hall.pb.h"
#include "LoadGameCfg.pb.h"
#include "Mail.pb.h"
#include "Match.pb.h"
#include "NewUserNotify.pb.h"
#include "Normal.pb.h"
#include "Rank.pb.h"
#include "Room.pb.h"
#include "Rsp_DiamodExchange.pb.h"
#include "Rsp_FinishTask.pb.h"
#include "Rsp_FirstPay.pb.h"
#include "Rsp_GetMyTask.pb.h"
#include "Rsp_PlayTimeGiftBag.pb.h"
#include "Rsp_PublicTask.pb.h"
#include "Rsp_Stage.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "VipAct.pb.h"
#include "WinFare.pb.h"
#include "Rsp_Stage.pb.h"

// The address and identity of a connection.
struct ServerInfo {
    int serverId = 0;
    int gameId = 0;
    std::string host;
    int port = 0;
};

class GameServer : public IGameServer, public ISvrNetEvent {
public:
    static constexpr int kTimeout = 15;  // connect time-out, seconds
    static constexpr char kNoBody = 1;
    static constexpr char kMessageBody = 2;
    static constexpr int kMaxBody = GameClient::kBufSize - MsgHead::kSize;
    static constexpr size_t kMaxQueuedMessages = 30000;
    static constexpr size_t kMaxQueuedBytes = 32u << 20;  // far above any burst a table sends

    // Construction starts the first connection attempt. socketFactory: null for real sockets;
    // wakeUp: called from any thread when there is something to send (null: nothing to call).
    GameServer(int serverId, int gameId, const std::string& host, int port, bool heartBeat,
               IGameServerEvent* listener, SocketFactory socketFactory = nullptr,
               std::function<void()> wakeUp = nullptr);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // (Re)connects: closes the client quietly, gives it the new address and starts an attempt.
    // Returns the attempt's start result (1 started, 0 not).
    int reLocation(const std::string& host, int port, bool heartBeat, IGameServerEvent* listener);
    void registGameServerEvent(IGameServerEvent* listener);
    void unregistGameServerEvent();
    void registGameTableEvent(ITableEvent* listener) override;

    // Frames and queues one request. 1 when queued, 0 when there is no client, the body is longer
    // than 61,424 bytes or the send buffer has no room.
    int sendMsg(int param, int cmdId, char bodyFormat, const char* body, int length);
    int sendMsg(int param, int cmdId, char bodyFormat, const std::string& body);
    int sendMsg(const char* bytes, int length);

    // A new, empty instance of the reply type bound to a command id, or null; the caller owns it.
    static google::protobuf::MessageLite* getMessageLite(int cmdId);
    // Exchanges the contents of two instances of the reply type bound to cmdId; false (nothing
    // changed) when the id is not bound or either instance is of another type.
    static bool swapMessage(int cmdId, google::protobuf::MessageLite* a, google::protobuf::MessageLite* b);
    // Every bound command id, ascending.
    static std::vector<int> registeredCommands();
    void registMessage();
    void registMessage(int cmdId, google::protobuf::MessageLite* prototype);

    // The two steps of a network pass (network thread): receive, split and queue, then tick the
    // heartbeat; send.
    void parseBufferMessage();
    void sendBufferMessage();
    // The network thread's work when the socket is ready between two passes: receive, split and
    // queue, then send, without ticking the heartbeat.
    void serveSocket();
    // The per-frame delivery of at most one received message (engine thread). When none waits and
    // the receive turn is free, it first receives what the socket holds.
    void onServerUpdate();
    // Dispatches one received message to its handler, or an error reply to onError.
    void parseMessage(MsgHead head, google::protobuf::MessageLite* message);
    // Closes the client quietly and drops the heartbeat.
    void onClose();
    void onHeartBeat();

    // ISvrNetEvent
    void onGameserverMsg(MsgHead head, google::protobuf::MessageLite* message) override;
    void onDecodeError(MsgHead head) override;
    void onNetConnect(bool ok) override;
    void onNetClose() override;
    void onError(MsgHead head, const char* body, int length) override;
    void onHeartReq() override;

    // Requests (IGameServer).
    int reqPrepare(int param, int roomId, int tableId) override;
    int sendGameMessage(int param, google::protobuf::MessageLite* message) override;
    int reqDelMail(int* mailIds, int count) override;
    int reqEnterTable(int param, int roomId, int tableId, int seatId, int sceneId, bool autoReady) override;
    int reqSitDown(int param, int roomId, int tableId, int seatId, bool autoReady) override;
    int reqStandUp(int param, int roomId, int tableId) override;
    int reqLeaveTable(int param, int roomId, int tableId, bool force) override;
    int reqTrustee(int, int roomId, int tableId, bool sign) override;
    int reqSendChat(int param, int roomId, int tableId, std::string msg) override;
    int reqSendChat(int param, int roomId, int tableId, std::string dmsg, std::vector<int> publicTo,
                    std::vector<int> privateTo) override;
    int reqSceneCount() override;
    int reqKeepLoginAward(int gameId) override;
    int reqGetKeepLogin(int gameId) override;
    int reqGameTask(int param) override;
    int getTimeGift(int param) override;
    int reqTimeGift(int param) override;
    int reqBankruptyProtect(int check) override;
    int reqMailCount() override;
    int reqMailContent(int typeId) override;
    int reqChangeDesk(int sceneId, int roomId, int tableId) override;
    int reqFirst7Day() override;
    int reqGetFirst7Day(int day) override;
    int reqSearchTable(int tableId) override;
    int reqCardTask() override;
    int reqSearchMyFare() override;
    int reqSearchGameReFare() override;
    int reqApllyFare(std::string ukey, int chgKey) override;
    int reqStarFare(int type) override;
    int reqMyRank(int userId) override;
    int reqMRZX(int userId) override;
    int reqCoinRank(int userId) override;
    int reqPointRank(int userId) override;
    int reqAchieveRank(int userId) override;
    int reqPlayCountRank(int userId) override;
    int reqGradeActiveRank(int userId) override;
    int reqPayCoinRank(int userId) override;
    int reqWinCoinRank(int userId) override;
    int reqMatchApply(int matchId) override;
    int reqMatchCancle(int matchId) override;
    int reqMatchExit(int matchId) override;
    int reqMatchApplyInfo() override;
    int reqMatchUserInfo(int matchId) override;
    int reqMatchPlayers(int matchId, int startIndex) override;
    int reqMatchInfo(int matchId) override;
    int reqMatchCfg() override;
    int reqPropList() override;
    int reqUseProp(int itemId) override;
    int reqSaleProp(int itemId) override;
    int reqPropEffect() override;
    int reqBuyProp(int itemId, int buyCount) override;
    int reqMoneyBuyProp() override;
    int reqQuTimeLimitProp() override;
    int reqGetTimeLimitProp(int ticket) override;
    int reqPubilcTask(int param) override;
    int reqPubilcTaskGoods(int param) override;
    int reqPubilcTaskReward(int param) override;
    int reqPubilcTaskBuy(int param) override;
    int reqUnlockLevels() override;
    int reqCurrentLevelInfo(int stageId) override;
    int reqStartLevelGame(int stageId) override;
    int reqRestartLevelGame(int stageId) override;
    int reqLevelAward(int stageId) override;
    int reqLevelStar() override;
    int reqOpenLevelMode(bool flag) override;
    int reqGameCfg() override;
    int reqVipReq() override;
    int reqVipGet() override;
    int reqFirstPayMsg() override;
    int reqFirstPayGiving() override;
    int reqGradeGivingReq() override;
    int reqGradeGivingGet() override;
    int reqQueryRankAward(int userId, int) override;
    int reqGetRankAward(int userId, int rankType) override;

    // Requests the game manager calls directly.
    using IGameServer::reqAchieve;
    using IGameServer::reqTableList;
    int reqTableList(int param, int gameId, int sceneId, std::vector<int> tableTypes);
    int reqAchieve(int param, int userId);
    int reqExChangeCoins(int exchangeNum);
    int reqGetAchieveAward(int achieveId);
    int reqWeekMatchPointsRank();
    int reqTotalMatchPointsRank();
    // The log-in request; the key travels in the request and is never logged.
    int accountLogin(int param, PlatUserInfo info, std::string pf);

    // Offered, not used by the system.
    int loginOut(int);
    int touristLogin();
    void registGameMessage(google::protobuf::MessageLite* prototype);

    // Reply handlers (engine thread).
    void onLoginBack(int parameter, const test::Ans_Login& message);
    void onLogoutBack(const tutorial::Ans_NormalReturn& message);
    void onUserinfoBack(const test::Ans_Pro_GetUserInfo& message);
    void onNewerGive(const tutorial::NewUserNotifyMsg& message);
    void onPushBoxMsg(const tutorial::Ans_PushDialogBoxMsg& message);
    void onUserInfoChange(const test::Ans_UserInfoChg& message);
    void onPropList(const tutorial::Ans_ItemList& message);
    void onUseProp(const tutorial::Ans_UseItem& message);
    void onSalePropItem(const tutorial::Ans_SaleItem& message);
    void onPropNotify(const tutorial::Ans_UpdateItem& message);
    void onPropEffect(const tutorial::Ans_ItemEffectList& message);
    void onBuyProp(const tutorial::Ans_BuyItem& message);
    void onSearchProp(const tutorial::Ans_HadBoughtItems& message);
    void onLimitGoods(const tutorial::Ans_QueryTimelimitGoodsList& message);
    void onGetLimitGoods(const tutorial::Ans_GetTimelimitGoods& message);
    void onExchangeToCoins(const proto::rsp_GetMyDiamodMsg& message);
    void onQueryGameTask(int parameter, const proto::Rsp_GetMyTaskMsg& message);
    void onFinishTask(const proto::Rsp_FinishTaskMsg& message);
    void onGetTimeGift(int parameter, const tutorial::PlayTimeGiftBagGivingMsg& message);
    void onQueryTimeGift(int parameter, const tutorial::PlayTimeGiftBagQueryMsg& message);
    void onBankruptcyProtect(int parameter, const proto::Ans_DailyGiving& message);
    void onAchieveList(int parameter, const tutorial::Rsp_AchieveList& message);
    void onAchieveComplete(int parameter, const tutorial::Rsp_AchieveCompleted& message);
    void onCardTask(const tutorial::Ans_GamblingPartyTask& message);
    void onCardTaskFinish(const tutorial::Ans_GamblingPartyTaskResult& message);
    void onGetAchieveAward(const tutorial::Rsp_GetAchieveAward& message);
    void onPublicTask(const proto::Rsp_GetMyPublicTaskMsg& message);
    void onFinishPublicTask(const proto::Rsp_FinishPublicTaskMsg& message);
    void onPublicTaskGoods(const proto::Rsp_GetMyPublicTaskGoodsMsg& message);
    void onPublicTaskReward(const proto::Rsp_GetMyPublicTaskRewardMsg& message);
    void onPublicTaskBuyBox(const proto::Rsp_GetMyPublicTaskBuyBox& message);
    void onFirstPayMsg(const proto::Rsp_GetMyFirstPayMsg& message);
    void onMailCount(const mail::Rsp_MailsCountMsg& message);
    void onMailContent(const mail::Rsp_MailsListMsg& message);
    void onDelMail(const tutorial::Ans_NormalReturn& message);
    void onUnlockLevels(const proto::Rsp_GetMyStageMsg& message);
    void onCurrentLevelInfo(const proto::Rsp_GetMyStageInfo& message);
    void onStartLevelGame(const tutorial::Ans_NormalReturn& message);
    void onRestartLevelGame(const tutorial::Ans_NormalReturn& message);
    void onOpenLevel(const proto::Rsp_AskOpenStage& message);
    void onFinishLevel(const proto::Rsp_FinishStage& message);
    void onNoFinishLevel(const proto::Rsp_NotFinishStage& message);
    void onLevelTaskInfo(const proto::Rsp_CurrentTaskInfo& message);
    void onLevelAward(const proto::Rsp_UserAward& message);
    void onLevelStar(const proto::Rsp_UserStarLevel& message);
    void onEnterTable(int parameter, const tutorial::Ans_Pro_OnEnterTable& message);
    void onTableListBack(int parameter, const tutorial::Ans_Pro_GetTableListInfo& message);
    void onChat(const tutorial::Ans_Pro_Chat& message);
    void onSitdown(int parameter, const tutorial::Ans_NormalReturn& message);
    void onStandUp(int parameter, const tutorial::Ans_NormalReturn& message);
    void onLeaveTable(int parameter, const tutorial::Ans_NormalReturn& message);
    void onPrepare(int parameter, const tutorial::Ans_NormalReturn& message);
    // Takes the player's content out of the message (it moves into the player cache).
    void onPlayerEnter(tutorial::Ans_Pro_AddTablePlayer& message);
    void onPlayerUpdate(const tutorial::Ans_Pro_TablePlayerInfoChange& message);
    void onPlayerLeave(const tutorial::Ans_Pro_DelTablePlayer& message);
    void onPlayerSitDown(const tutorial::Ans_Pro_NotifySitDown& message);
    void onPlayerStandUp(const tutorial::Ans_Pro_NotifyStandUp& message);
    void onSearchTable(const tutorial::Ans_Pro_SearchTable& message);
    void onScenePlayerNum(const tutorial::Ans_GetPlayerNum& message);
    void onTrustee(const tutorial::Ans_NotifyTrusteeship& message);
    void onGameStart(const tutorial::EmptyBody& message);
    void onGameDetail(int parameter, const tutorial::Pro_GameMsg& message);
    void onKicked(const tutorial::Ans_NormalReturn& message);
    void onGameEnd(const tutorial::EmptyBody& message);
    void onNotifyMsg(const tutorial::GameNotifyMsg& message);
    void onQueryKeepLogin(const tutorial::Ans_GetDailyAttStatus& message);
    void onKeepLogin(const tutorial::Ans_DoDailyAtt& message);
    void onGameCfg(const gamecfg::Ans_GetGameCfg& message);
    void onGameCfgUpdate(const gamecfg::Notify_GameCfgUpdated& message);
    void onPlayerReady(const tutorial::Ans_NotifyReady& message);
    void onMyFareBack(const tutorial::Ans_SearchMyFare& message);
    void onApllyFareBack(const tutorial::Ans_NormalReturn& message);
    void onRemainFare(const tutorial::Ans_SearchGameRemainFare& message);
    void onRankFareBack(const tutorial::Ans_GetStarFare& message);
    void onQuery7Day(const act::QueryMsg& message);
    void onGet7Day(const act::GetMsg& message);
    void onMyRank(const rank::Rsp_MyRankMsg& message);
    void onEveradayRank(const rank::Rsp_jinrizhixingMsg& message);
    void onCoinRank(const rank::Rsp_CoinRankList& message);
    void onPointRank(const rank::Rsp_PointsRankList& message);
    void onAchieveRank(const rank::Rsp_AchieveRankList& message);
    void onPlayCountRank(const rank::Rsp_PlayCardCountList& message);
    void onGradeActiveRank(const rank::Rsp_GradeActiveList& message);
    void onPayCoinRank(const rank::Rsp_PayCoinRankList& message);
    void onWinCoinRank(const rank::Rsp_WinCoinRankList& message);
    void onMatchPointsRank(const rank::Ans_TotalMatchPointsRank& message);
    void onWeekMatchPointsRank(const rank::Ans_WeekMatchPointsRank& message);
    void onReqVip(const act::Ans_QueryVipDailyGiving& message);
    void onGetVip(const act::Ans_GetVipDailyGiving& message);
    void onReqGradeGiving(const test::Ans_QueryActiveGradeGiving& message);
    void onGetGradeGiving(const test::Ans_GetActiveGradeGiving& message);
    void onQueryRankAward(const rank::Ans_QueryRankAward& message);
    void onGetRankAward(const rank::Ans_GetRankAward& message);
    void onMatchApply(const tutorial::Ans_NormalReturn& message);
    void onMatchCancle(const tutorial::Ans_NormalReturn& message);
    void onMatchExit(const tutorial::Ans_NormalReturn& message);
    void onMatchApplyInfo(const match::Ans_MyApplyMatchInfo& message);
    void onMatchStart(const match::Ans_MatchStart& message);
    void onMatchUserInfo(const match::Ans_UserMatchRecord& message);
    void onMatchPlayerList(const match::Ans_GetMatchPlayerList& message);
    void onMatchMyResult(const match::Ans_MyMatchResult& message);
    void onMatchResult(const match::Ans_MatchResult& message);
    void onMatchInfo(const match::Ans_MatchInfo& message);
    void onMatchCfg(const match::Ans_MatchCfg& message);
    void onMatchCurInfo(const match::Ans_UserCurMatchingInfo& message);
    void onMatchTurnRemain(const match::Ans_TurnRemain& message);
    void onMatchTurnRank(const match::Ans_UserCurRankInfo& message);
    // Stage replies whose ids have no bound reply type, so they are never reached.
    void onLevelOnceUnlock(const proto::Rsp_OneKeyUnChain& message);
    void onFinishAllLevel();

    // The player cache and its helpers.
    static void copyPlayerInfo(const tutorial::Ans_TablePlayerInfo& message, PlayerInfo* out);
    const tutorial::Ans_TablePlayerInfo* getPlayer(int userId) const;
    void delPlayers(int userId);
    void addPlayers(const tutorial::Ans_TablePlayerInfo& message);
    // The same with the content moved in (message is left with the replaced entry's, or empty);
    // returns the cached entry.
    const tutorial::Ans_TablePlayerInfo& addPlayers(tutorial::Ans_TablePlayerInfo* message);
    const std::vector<tutorial::Ans_TablePlayerInfo>& players() const { return m_players; }
    ServerInfo getServerInfo() const;

    // Match converters.
    static MatchInfoStru getMatchInfo(const match::MatchInfo& message);
    static UserMatchResultStru getMatchResult(const match::UserMatchResult& message);

    // Game-configuration converters.
    static GsTableCfg getTableCfg(const gamecfg::TableTypeCfg& message);
    static GsTimeGivingCfg getTimeGifgCfg(const gamecfg::PlayTimeGivingCfg& message);
    static GsProtectCfg getProtectCfg(const gamecfg::BankruptGivingCfg& message);
    static GsNew7DayCfg getNew7Cfg(const gamecfg::FirstWeekGivingCfg& message);
    static GsPlayTaskCfg getPlayerCfg(const gamecfg::PlayTaskCfg& message);
    static GsPokerTaskCfg getPokerCfg(const gamecfg::GamblingPartyTaskCfg& message);
    static GsContinueLoginCfg getContinueLoginCfg(const gamecfg::DailyAttCfg& message);
    static GsGameAchieveCfg getAchieveCfg(const gamecfg::GameAchieveCfg& message);
    static GsTitleNameMsg getTitleNameCfg(const gamecfg::TitleNameMsg& message);
    static GsActiveGradeMsg getActiveGradeCfg(const gamecfg::ActiveGradeMsg& message);
    static GsMatchGradeMsg getMatchGradeCfg(const gamecfg::MatchPointsGradeCfg& message);
    static GsGameCfg toGameCfg(const gamecfg::Ans_GetGameCfg& message);

    // State for the owner and tests.
    int serverId() const { return m_serverId; }
    int gameId() const { return m_gameId; }
    GameClient* client() const { return m_pClient.get(); }
    // Network thread only.
    HeartBeat* heartBeat() const { return m_pHeartBeat.get(); }
    size_t queuedMessages() const;
    size_t queuedBytes() const;  // the frame bytes of the queued messages
    const UserInfo& userInfo() const { return m_userInfo; }
    const TableList& tableList() const { return m_tableList; }

private:
    enum class HeartRequest { None, Arm, Disarm, Drop };

    void pushGSMessage(GSMessage message);
    void flushReceived();
    // The engine thread's receive step, taken only when the turn is free; true when it ran.
    bool receiveIfFree();
    std::unique_ptr<google::protobuf::MessageLite> takeSpare(int cmdId);
    int sendRequest(int param, int cmdId, const google::protobuf::MessageLite& request);
    int sendEmptyBody(int param, int cmdId);
    void requestHeartBeat(HeartRequest request);
    void applyHeartRequest();
    // The message is the engine thread's own until the next delivery: a handler may move its content.
    void dispatch(uint32_t param, int cmdId, google::protobuf::MessageLite& message);
    IGameServerEvent* serverEvent() const { return m_pServerEvent.load(); }

    const int m_serverId;
    const int m_gameId;
    MyMutex m_infoMutex;  // host and port, written by reLocation, read by any thread
    std::string m_host GUARDED_BY(m_infoMutex);
    int m_port GUARDED_BY(m_infoMutex) = 0;
    std::atomic<bool> m_bHeartBeat{false};
    SocketFactory m_socketFactory;
    std::unique_ptr<GameClient> m_pClient;
    // The receive turn, set by its holder: it alone receives, splits, queues, touches the heartbeat
    // and the spare instances. Never held while waiting on a socket or while a handler runs, so the
    // network thread, which waits for it, waits for one receive step of a frame at most. A flag
    // rather than a mutex: taking it costs one atomic exchange on every network step.
    std::atomic<bool> m_recvTurn{false};
    struct ReceiveTurn {
        explicit ReceiveTurn(std::atomic<bool>& turn) : m_turn(turn) {
            while (m_turn.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
        }
        ~ReceiveTurn() { m_turn.store(false, std::memory_order_release); }
        ReceiveTurn(const ReceiveTurn&) = delete;
        ReceiveTurn& operator=(const ReceiveTurn&) = delete;
        std::atomic<bool>& m_turn;
    };
    std::unique_ptr<HeartBeat> m_pHeartBeat;
    MyMutex m_heartMutex;  // the heartbeat request handed from any thread to the network thread
    HeartRequest m_heartRequest GUARDED_BY(m_heartMutex) = HeartRequest::None;
    std::atomic<bool> m_heartPending{false};
    std::atomic<IGameServerEvent*> m_pServerEvent{nullptr};
    ITableEvent* m_pTableEvent = nullptr;
    UserInfo m_userInfo;
    TableList m_tableList;
    std::vector<tutorial::Ans_TablePlayerInfo> m_players;
    std::function<void()> m_wakeUp;
    // Received messages on their way to the engine thread; the messages split in one network step
    // are published together after it.
    ReceivedQueue m_queue;
    // Handled instances travel back to the network thread, which copies later replies into them
    // instead of allocating: m_handled (engine thread) goes back through the queue into m_spares
    // (network thread).
    // The pools are indexed by command id (every bound id is below kSpareIds).
    static constexpr size_t kSparesPerCommand = 4;
    static constexpr int kSpareIds = 512;
    using SparePool = std::vector<std::unique_ptr<google::protobuf::MessageLite>>;
    SparePool* sparePool(uint32_t cmdId) { return cmdId < kSpareIds ? &m_spares[cmdId] : nullptr; }
    void dropSpares();
    GSMessage m_handled;
    std::array<SparePool, kSpareIds> m_spares;
};
