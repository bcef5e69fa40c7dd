// The hall command table: every outer command id bound to its reply message type, and the reply
// handler each received message of that id is dispatched to. Ids sent without a bound reply (152,
// 180, 217, 221) and the stage notices 181 and 182 are not bound, so frames under them are skipped
// by the socket client.
#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Log.h"
#include "Core/net/GameServer.h"

// BOUND(id, type): bound, no handler. HANDLED(id, type, handler): handler(message).
// HANDLED_P(id, type, handler): handler(frame parameter, message).
#define HALL_REPLIES(BOUND, HANDLED, HANDLED_P) \
    HANDLED_P(100, test::Ans_Login, onLoginBack) \
    HANDLED(101, tutorial::Ans_NormalReturn, onLogoutBack) \
    HANDLED(102, test::Ans_Pro_GetUserInfo, onUserinfoBack) \
    BOUND(105, tutorial::EmptyBody) \
    HANDLED(106, tutorial::NewUserNotifyMsg, onNewerGive) \
    HANDLED(107, tutorial::Ans_PushDialogBoxMsg, onPushBoxMsg) \
    HANDLED(126, test::Ans_UserInfoChg, onUserInfoChange) \
    HANDLED(108, tutorial::Ans_ItemList, onPropList) \
    HANDLED(109, tutorial::Ans_UseItem, onUseProp) \
    HANDLED(110, tutorial::Ans_SaleItem, onSalePropItem) \
    HANDLED(111, tutorial::Ans_UpdateItem, onPropNotify) \
    HANDLED(112, tutorial::Ans_ItemEffectList, onPropEffect) \
    HANDLED(113, tutorial::Ans_BuyItem, onBuyProp) \
    HANDLED(114, tutorial::Ans_HadBoughtItems, onSearchProp) \
    HANDLED(140, tutorial::Ans_QueryTimelimitGoodsList, onLimitGoods) \
    HANDLED(141, tutorial::Ans_GetTimelimitGoods, onGetLimitGoods) \
    HANDLED(160, proto::rsp_GetMyDiamodMsg, onExchangeToCoins) \
    HANDLED_P(115, proto::Rsp_GetMyTaskMsg, onQueryGameTask) \
    HANDLED(116, proto::Rsp_FinishTaskMsg, onFinishTask) \
    HANDLED_P(117, tutorial::PlayTimeGiftBagGivingMsg, onGetTimeGift) \
    HANDLED_P(118, tutorial::PlayTimeGiftBagQueryMsg, onQueryTimeGift) \
    HANDLED_P(119, proto::Ans_DailyGiving, onBankruptcyProtect) \
    HANDLED_P(120, tutorial::Rsp_AchieveList, onAchieveList) \
    HANDLED_P(121, tutorial::Rsp_AchieveCompleted, onAchieveComplete) \
    HANDLED(123, tutorial::Ans_GamblingPartyTask, onCardTask) \
    HANDLED(124, tutorial::Ans_GamblingPartyTaskResult, onCardTaskFinish) \
    HANDLED(145, tutorial::Rsp_GetAchieveAward, onGetAchieveAward) \
    HANDLED(146, proto::Rsp_GetMyPublicTaskMsg, onPublicTask) \
    HANDLED(147, proto::Rsp_FinishPublicTaskMsg, onFinishPublicTask) \
    HANDLED(148, proto::Rsp_GetMyPublicTaskGoodsMsg, onPublicTaskGoods) \
    HANDLED(149, proto::Rsp_GetMyPublicTaskRewardMsg, onPublicTaskReward) \
    HANDLED(150, proto::Rsp_GetMyPublicTaskBuyBox, onPublicTaskBuyBox) \
    HANDLED(151, proto::Rsp_GetMyFirstPayMsg, onFirstPayMsg) \
    HANDLED(130, mail::Rsp_MailsCountMsg, onMailCount) \
    HANDLED(131, mail::Rsp_MailsListMsg, onMailContent) \
    HANDLED(132, tutorial::Ans_NormalReturn, onDelMail) \
    HANDLED(170, proto::Rsp_GetMyStageMsg, onUnlockLevels) \
    HANDLED(171, proto::Rsp_GetMyStageInfo, onCurrentLevelInfo) \
    HANDLED(172, tutorial::Ans_NormalReturn, onStartLevelGame) \
    HANDLED(173, tutorial::Ans_NormalReturn, onRestartLevelGame) \
    HANDLED(174, proto::Rsp_AskOpenStage, onOpenLevel) \
    HANDLED(175, proto::Rsp_FinishStage, onFinishLevel) \
    HANDLED(176, proto::Rsp_NotFinishStage, onNoFinishLevel) \
    HANDLED(177, proto::Rsp_CurrentTaskInfo, onLevelTaskInfo) \
    HANDLED(178, proto::Rsp_UserAward, onLevelAward) \
    HANDLED(179, proto::Rsp_UserStarLevel, onLevelStar) \
    HANDLED_P(200, tutorial::Ans_Pro_OnEnterTable, onEnterTable) \
    HANDLED_P(201, tutorial::Ans_Pro_GetTableListInfo, onTableListBack) \
    HANDLED(202, tutorial::Ans_Pro_Chat, onChat) \
    HANDLED_P(203, tutorial::Ans_NormalReturn, onSitdown) \
    HANDLED_P(204, tutorial::Ans_NormalReturn, onStandUp) \
    HANDLED_P(207, tutorial::Ans_NormalReturn, onLeaveTable) \
    HANDLED_P(208, tutorial::Ans_NormalReturn, onPrepare) \
    HANDLED(210, tutorial::Ans_Pro_AddTablePlayer, onPlayerEnter) \
    HANDLED(211, tutorial::Ans_Pro_TablePlayerInfoChange, onPlayerUpdate) \
    HANDLED(212, tutorial::Ans_Pro_DelTablePlayer, onPlayerLeave) \
    HANDLED(213, tutorial::Ans_Pro_NotifySitDown, onPlayerSitDown) \
    HANDLED(214, tutorial::Ans_Pro_NotifyStandUp, onPlayerStandUp) \
    HANDLED(215, tutorial::Ans_Pro_SearchTable, onSearchTable) \
    HANDLED(216, tutorial::Ans_GetPlayerNum, onScenePlayerNum) \
    HANDLED(218, tutorial::Ans_NotifyTrusteeship, onTrustee) \
    HANDLED(300, tutorial::EmptyBody, onGameStart) \
    HANDLED_P(302, tutorial::Pro_GameMsg, onGameDetail) \
    HANDLED(303, tutorial::Ans_NormalReturn, onKicked) \
    HANDLED(305, tutorial::EmptyBody, onGameEnd) \
    HANDLED(308, tutorial::GameNotifyMsg, onNotifyMsg) \
    HANDLED(312, tutorial::Ans_GetDailyAttStatus, onQueryKeepLogin) \
    HANDLED(313, tutorial::Ans_DoDailyAtt, onKeepLogin) \
    HANDLED(315, gamecfg::Ans_GetGameCfg, onGameCfg) \
    HANDLED(316, gamecfg::Notify_GameCfgUpdated, onGameCfgUpdate) \
    HANDLED(319, tutorial::Ans_NotifyReady, onPlayerReady) \
    HANDLED(100001, tutorial::Ans_SearchMyFare, onMyFareBack) \
    HANDLED(100002, tutorial::Ans_NormalReturn, onApllyFareBack) \
    HANDLED(100003, tutorial::Ans_SearchGameRemainFare, onRemainFare) \
    HANDLED(100004, tutorial::Ans_GetStarFare, onRankFareBack) \
    HANDLED(100010, act::QueryMsg, onQuery7Day) \
    HANDLED(100011, act::GetMsg, onGet7Day) \
    HANDLED(100020, rank::Rsp_MyRankMsg, onMyRank) \
    HANDLED(100021, rank::Rsp_jinrizhixingMsg, onEveradayRank) \
    HANDLED(100022, rank::Rsp_CoinRankList, onCoinRank) \
    HANDLED(100023, rank::Rsp_PointsRankList, onPointRank) \
    HANDLED(100024, rank::Rsp_AchieveRankList, onAchieveRank) \
    HANDLED(100025, rank::Rsp_PlayCardCountList, onPlayCountRank) \
    HANDLED(100026, rank::Rsp_GradeActiveList, onGradeActiveRank) \
    HANDLED(100027, rank::Rsp_PayCoinRankList, onPayCoinRank) \
    HANDLED(100028, rank::Rsp_WinCoinRankList, onWinCoinRank) \
    HANDLED(100029, rank::Ans_TotalMatchPointsRank, onMatchPointsRank) \
    HANDLED(100030, rank::Ans_WeekMatchPointsRank, onWeekMatchPointsRank) \
    HANDLED(100050, act::Ans_QueryVipDailyGiving, onReqVip) \
    HANDLED(100051, act::Ans_GetVipDailyGiving, onGetVip) \
    HANDLED(100060, test::Ans_QueryActiveGradeGiving, onReqGradeGiving) \
    HANDLED(100061, test::Ans_GetActiveGradeGiving, onGetGradeGiving) \
    HANDLED(100070, rank::Ans_QueryRankAward, onQueryRankAward) \
    HANDLED(100071, rank::Ans_GetRankAward, onGetRankAward) \
    HANDLED(200001, tutorial::Ans_NormalReturn, onMatchApply) \
    HANDLED(200002, tutorial::Ans_NormalReturn, onMatchCancle) \
    HANDLED(200003, tutorial::Ans_NormalReturn, onMatchExit) \
    HANDLED(200004, match::Ans_MyApplyMatchInfo, onMatchApplyInfo) \
    HANDLED(200005, match::Ans_MatchStart, onMatchStart) \
    HANDLED(200006, match::Ans_UserMatchRecord, onMatchUserInfo) \
    HANDLED(200007, match::Ans_GetMatchPlayerList, onMatchPlayerList) \
    HANDLED(200008, match::Ans_MyMatchResult, onMatchMyResult) \
    HANDLED(200009, match::Ans_MatchResult, onMatchResult) \
    HANDLED(200010, match::Ans_MatchInfo, onMatchInfo) \
    HANDLED(200011, match::Ans_MatchCfg, onMatchCfg) \
    HANDLED(200012, match::Ans_UserCurMatchingInfo, onMatchCurInfo) \
    HANDLED(200013, match::Ans_TurnRemain, onMatchTurnRemain) \
    HANDLED(200014, match::Ans_UserCurRankInfo, onMatchTurnRank)

namespace {
// Expands an entry to nothing. dispatch passes it for the BOUND kind, so an entry without a
// handler gets no case there and falls to the default.
#define NET_NOTHING(...)
// Turns an entry into a switch case that makes an empty reply: 105 becomes "case 105: return new
// tutorial::EmptyBody;". Since each entry ends up as a case label, an id listed twice in
// HALL_REPLIES does not compile.
#define NET_NEW_BOUND(id, Type) \
    case id:                    \
        return new Type;
// The handler name is accepted only to match the shape of the HANDLED and HANDLED_P entries and is
// dropped; creating a message does not depend on who receives it.
#define NET_NEW_HANDLED(id, Type, handler) \
    case id:                               \
        return new Type;
// The comma belongs to the expansion: the entries run together as "100, 101, 102, 105, ..." and
// the last one leaves a trailing comma, which a braced initializer list allows.
#define NET_LIST_BOUND(id, Type) id,
#define NET_LIST_HANDLED(id, Type, handler) id,

// The ids come from the same table as the switches below, so this list holds exactly the ids
// getMessageLite can make a message for. The lambda runs once, on the first call; the language
// guards the initialization of a local static against concurrent first calls, and later calls
// return the same vector.
const std::vector<int>& boundIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> list = {HALL_REPLIES(NET_LIST_BOUND, NET_LIST_HANDLED, NET_LIST_HANDLED)};
        // The table is grouped by topic, not by number: 126 stands between 107 and 108, and 160
        // before 115. Sorting makes the result ascending whatever the order of the entries.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return ids;
}
}  // namespace

// Makes an empty message of the type bound to the id. Each call allocates a new object, which the
// caller has to own and release, as nothing here keeps it. The type chosen here is the one
// swapMessage and dispatch later compare against, and all three read it from HALL_REPLIES, so a
// new binding is one entry in the table.
google::protobuf::MessageLite* GameServer::getMessageLite(int cmdId) {
    switch (cmdId) {
        HALL_REPLIES(NET_NEW_BOUND, NET_NEW_HANDLED, NET_NEW_HANDLED)
        default:
            // Null means that the id has no bound type, as for 181. It does not stand for a failed
            // allocation, since plain new throws in that case.
            return nullptr;
    }
}

// Returns a copy, so a caller may change its list without touching the shared static one.
std::vector<int> GameServer::registeredCommands() { return boundIds(); }

// Exchanges the contents of two messages of one id, which for protobuf messages on the same arena
// or heap avoids copying the fields. True means that the exchange took place and b now holds what
// a held before. False means that neither message was touched and the content still has to be
// moved in another way. The static casts hold only because both exact types are compared first.
[[gnu::hot]] bool GameServer::swapMessage(int cmdId, google::protobuf::MessageLite* a, google::protobuf::MessageLite* b) {
    // Only two instances of the id's own type swap; a prototype of another type (a game envelope
    // registered by the game) is left to the caller's copy.
#define NET_SWAP(id, Type, ...)                                                          \
    case id:                                                                              \
        if (typeid(*a) != typeid(Type) || typeid(*b) != typeid(Type)) return false;       \
        static_cast<Type*>(a)->Swap(static_cast<Type*>(b));                               \
        return true;
    // This test has to come before the switch: typeid applied to a dereferenced null pointer of a
    // polymorphic type throws std::bad_typeid instead of giving a type to compare.
    if (a == nullptr || b == nullptr) return false;
    switch (cmdId) {
        // One macro serves all three kinds of entry because it is variadic: the handler name,
        // where there is one, lands in the variable part and is ignored. Id 105 therefore swaps
        // like the others although it has no handler.
        HALL_REPLIES(NET_SWAP, NET_SWAP, NET_SWAP)
        default:
            // An id outside the table has no type to cast to, so the messages stay as they are.
            return false;
    }
#undef NET_SWAP
}

namespace {
// The message as the reply type T, or null when it is of another type. The generated reply types
// are final, so comparing the exact type is the whole test, without a dynamic cast's walk.
template <class T>
T* asReply(google::protobuf::MessageLite& message) {
    // Comparing exact types would refuse an object of a class derived from T, which a dynamic cast
    // would accept. The assertion keeps the two tests equivalent by stopping the build if a bound
    // type is not final.
    static_assert(std::is_final<T>::value, "a reply type with subclasses needs a dynamic cast");
    // typeid on the reference gives the type of the actual object, since MessageLite is
    // polymorphic. Once it equals T, the static cast needs no further check.
    return typeid(message) == typeid(T) ? static_cast<T*>(&message) : nullptr;
}
}  // namespace

// Calls the handler bound to the id, at most one per message. The type alone cannot select it,
// because several ids share one: a tutorial::Ans_NormalReturn goes to onLogoutBack under 101 and
// to onSitdown under 203. A message whose type does not fit its id is dropped without a call or a
// log line. The reference is not const because onPlayerEnter takes content out of the message.
[[gnu::hot]] void GameServer::dispatch(uint32_t param, int cmdId, google::protobuf::MessageLite& message) {
    // The queued message was made by getMessageLite for this id; its type is checked all the same.
#define NET_CALL(id, Type, handler)                                   \
    case id:                                                          \
        if (auto* typed = asReply<Type>(message)) handler(*typed);    \
        return;
// The unsigned frame parameter reaches the handler as a signed int, so values above the int range
// arrive negative: 0xFFFFFFFF is seen as -1.
#define NET_CALL_P(id, Type, handler)                                                        \
    case id:                                                                                 \
        if (auto* typed = asReply<Type>(message)) handler(static_cast<int>(param), *typed);  \
        return;
    switch (cmdId) {
        // The kind of an entry decides the handler's signature. Moving an entry from HANDLED to
        // HANDLED_P adds a leading int argument to the call, so the handler's declaration has to
        // change with it.
        HALL_REPLIES(NET_NOTHING, NET_CALL, NET_CALL_P)
        default:
            return;  // bound without a handler (105): dropped
    }
#undef NET_CALL
#undef NET_CALL_P
}
