// Typed access to the payload of a hall event, so that a listener reads the data word as the kind the
// producer put there and no other.
//
//     case GM_EVT_PUSH_DIALOG:
//         if (const PushMsg* msg = eventData<GM_EVT_PUSH_DIALOG>(data)) pushQueue.push_back(*msg);
//
// eventData<Id>(data) gives, by the event's entry in the table below: a pointer to the record (null
// when the producer sent none; valid only during the dispatch), the int or flag carried in the word
// itself, or the text (null when none). An id without an entry, or one whose event carries nothing,
// does not compile. The records are only declared here; a listener includes the header of the records
// it reads. Any thread (it only converts the word).
#pragma once

#include <vector>

#include "Core/GameEventIds.h"

struct AchieveComplete;
struct AchieveList;
struct ActiveConfigStr;
struct CurrentTaskInfo;
struct DailyGiving;
struct DownRes;
struct ExchangeCoins;
struct FinishMyTask;
struct FinishStage;
struct GameMailCountMsg;
struct GameMailList;
struct GetAchieveAwardMsg;
struct GetGradeGiving;
struct GetMyFirstPayMsg;
struct GetMyStageInfo;
struct GetMyStageMsg;
struct GetRankAwark;
struct GetTimeLimitGoodsList;
struct GetVipGiving;
struct GsGameCfg;
struct HadBoughtItems;
struct KeepLogin;
struct LevelOnceUnlock;
struct MatchCfgArr;
struct MatchInfoStru;
struct MatchPlayerList;
struct MatchResultList;
struct MatchStart;
struct MyApplyMatchInfo;
struct MyMatchResult;
struct NewSevenGive;
struct NewUserAward;
struct NormalReturn;
struct NotFinishStage;
struct NotifyStru;
struct PlatPayResult;
struct PlatPersonalPay;
struct PlatUserInfo;
struct PropBuyItem;
struct PropItemEffectList;
struct PropItemList;
struct PropSaleItem;
struct PropUpdateItem;
struct PushMsg;
struct QueryGradeGiving;
struct QueryMyTask;
struct QueryRankAward;
struct ReqTimeLimitGoodsList;
struct ReqVipGiving;
struct ScenePlayerNum;
struct SearchGameRemainFare;
struct SearchTable;
struct StarFareRet;
struct Switch;
struct TableList;
struct TimeGiftBQuery;
struct TimeGiftGiving;
struct TurnRemain;
struct UsePropItem;
struct UserAward;
struct UserCurMatch;
struct UserCurRankInfo;
struct UserInfo;
struct UserInfoChg;
struct UserMatchInfoStru;
struct UserStarLevel;
typedef std::vector<ActiveConfigStr> ActiveConfigList;

namespace eventdata {

// A pointer to a record (or to an array of T, for the events that carry several numbers).
template <class T>
struct Record {
    using type = const T*;
    static type read(void* data) { return static_cast<const T*>(data); }
};
struct Int {
    using type = int;
    static type read(void* data) { return eventInt(data); }
};
struct Flag {
    using type = bool;
    static type read(void* data) { return eventFlag(data); }
};
struct Text {
    using type = const char*;
    static type read(void* data) { return static_cast<const char*>(data); }
};
// The event carries nothing: eventData does not compile for it.
struct None {};

}  // namespace eventdata

// The payload kind of each event; ids without an entry have no payload access.
template <int Id>
struct EventPayload;

#define HALL_EVENT_PAYLOAD(ID, KIND) \
    template <>                      \
    struct EventPayload<ID> : eventdata::KIND {}

HALL_EVENT_PAYLOAD(GM_EVT_LOGIN_RESULT, Int);
HALL_EVENT_PAYLOAD(GM_EVT_USER_GAME_INFO, Record<UserInfo>);
HALL_EVENT_PAYLOAD(GM_EVT_TABLE_LIST, Record<TableList>);
HALL_EVENT_PAYLOAD(GM_EVT_PUSH_DIALOG, Record<PushMsg>);
HALL_EVENT_PAYLOAD(GM_EVT_ENTER_TABLE, None);
HALL_EVENT_PAYLOAD(GM_EVT_SERVER_ERROR, Int);
HALL_EVENT_PAYLOAD(GM_EVT_ACHIEVE_LIST, Record<AchieveList>);
HALL_EVENT_PAYLOAD(GM_EVT_KEEP_LOGIN, Record<KeepLogin>);
HALL_EVENT_PAYLOAD(GM_EVT_KEEP_LOGIN_GET, Int);
HALL_EVENT_PAYLOAD(GM_EVT_ACHIEVE_COMPLETE, Record<AchieveComplete>);
HALL_EVENT_PAYLOAD(GM_EVT_SCENE_PLAYER_NUM, Record<ScenePlayerNum>);
HALL_EVENT_PAYLOAD(GM_EVT_NEW_GIVE, Record<NewUserAward>);
HALL_EVENT_PAYLOAD(GM_EVT_NOTIFY_MSG, Record<NotifyStru>);
HALL_EVENT_PAYLOAD(GM_EVT_QUERY_GAME_TASK, Record<QueryMyTask>);
HALL_EVENT_PAYLOAD(GM_EVT_FINISH_TASK, Record<FinishMyTask>);
HALL_EVENT_PAYLOAD(GM_EVT_QUERY_TIME_GIFT, Record<TimeGiftBQuery>);
HALL_EVENT_PAYLOAD(GM_EVT_GET_TIME_GIFT, Record<TimeGiftGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_LOGIN_ELSEWHERE, Int);
HALL_EVENT_PAYLOAD(GM_EVT_KICKED, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_SEARCH_TABLE, Record<SearchTable>);
HALL_EVENT_PAYLOAD(GM_EVT_MY_FARE, Record<int>);  // the prize-ticket count
HALL_EVENT_PAYLOAD(GM_EVT_APPLY_FARE, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_REMAIN_FARE, Record<SearchGameRemainFare>);
HALL_EVENT_PAYLOAD(GM_EVT_STAR_FARE, Record<StarFareRet>);
HALL_EVENT_PAYLOAD(GM_EVT_PROP_LIST, Record<PropItemList>);
HALL_EVENT_PAYLOAD(GM_EVT_USE_PROP, Record<UsePropItem>);
HALL_EVENT_PAYLOAD(GM_EVT_SALE_PROP, Record<PropSaleItem>);
HALL_EVENT_PAYLOAD(GM_EVT_PROP_UPDATE, Record<PropUpdateItem>);
HALL_EVENT_PAYLOAD(GM_EVT_PROP_EFFECT, Record<PropItemEffectList>);
HALL_EVENT_PAYLOAD(GM_EVT_BUY_PROP, Record<PropBuyItem>);
HALL_EVENT_PAYLOAD(GM_EVT_BOUGHT_ITEMS, Record<HadBoughtItems>);
HALL_EVENT_PAYLOAD(GM_EVT_TIME_LIMIT_GOODS, Record<ReqTimeLimitGoodsList>);
HALL_EVENT_PAYLOAD(GM_EVT_TIME_LIMIT_GOODS_GET, Record<GetTimeLimitGoodsList>);
HALL_EVENT_PAYLOAD(GM_EVT_GAME_CFG, Record<GsGameCfg>);
HALL_EVENT_PAYLOAD(GM_EVT_GAME_CFG_UPDATED, None);
HALL_EVENT_PAYLOAD(GM_EVT_ACHIEVE_AWARD, Record<GetAchieveAwardMsg>);
HALL_EVENT_PAYLOAD(GM_EVT_VIP_QUERY, Record<ReqVipGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_VIP_GET, Record<GetVipGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_USER_INFO_CHANGE, Record<UserInfoChg>);
HALL_EVENT_PAYLOAD(GM_EVT_QUERY_RANK_AWARD, Record<QueryRankAward>);
HALL_EVENT_PAYLOAD(GM_EVT_GET_RANK_AWARD, Record<GetRankAwark>);
HALL_EVENT_PAYLOAD(GM_EVT_GRADE_GIVING_QUERY, Record<QueryGradeGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_GRADE_GIVING_GET, Record<GetGradeGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_UP, Record<int>);  // two ints: {old level, new level}
HALL_EVENT_PAYLOAD(GM_EVT_FIRST_PAY, Record<GetMyFirstPayMsg>);
HALL_EVENT_PAYLOAD(GM_EVT_EXCHANGE_COINS, Record<ExchangeCoins>);
HALL_EVENT_PAYLOAD(GM_EVT_BANKRUPTCY_PROTECT, Record<DailyGiving>);
HALL_EVENT_PAYLOAD(GM_EVT_MAIL_LIST, Record<GameMailList>);
HALL_EVENT_PAYLOAD(GM_EVT_SEVEN_DAY_GET, Record<NewSevenGive>);
HALL_EVENT_PAYLOAD(GM_EVT_MAIL_COUNT, Record<GameMailCountMsg>);
HALL_EVENT_PAYLOAD(GM_EVT_MAIL_DELETED, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_APPLY, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_CANCEL, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_EXIT, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_APPLY_INFO, Record<MyApplyMatchInfo>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_START, Record<MatchStart>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_USER_INFO, Record<UserMatchInfoStru>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_PLAYER_LIST, Record<MatchPlayerList>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_MY_RESULT, Record<MyMatchResult>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_RESULT, Record<MatchResultList>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_INFO, Record<MatchInfoStru>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_CFG, Record<MatchCfgArr>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_CUR_INFO, Record<UserCurMatch>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_TURN_REMAIN, Record<TurnRemain>);
HALL_EVENT_PAYLOAD(GM_EVT_MATCH_TURN_RANK, Record<UserCurRankInfo>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_UNLOCKED, Record<GetMyStageMsg>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_INFO, Record<GetMyStageInfo>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_START, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_RESTART, Record<NormalReturn>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_OPEN, None);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_FINISH, Record<FinishStage>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_NOT_FINISH, Record<NotFinishStage>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_TASK_INFO, Record<CurrentTaskInfo>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_AWARD, Record<UserAward>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_STAR, Record<UserStarLevel>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_ONCE_UNLOCK, Record<LevelOnceUnlock>);
HALL_EVENT_PAYLOAD(GM_EVT_LEVEL_ALL_FINISHED, None);

HALL_EVENT_PAYLOAD(GM_EVT_NET_CLOSED, None);
HALL_EVENT_PAYLOAD(GM_EVT_MODIFY_USER_FAILED, Text);
HALL_EVENT_PAYLOAD(GM_EVT_MODIFY_USER_RESULT, Text);
HALL_EVENT_PAYLOAD(GM_EVT_GAME_CONFIG_RESULT, Flag);
HALL_EVENT_PAYLOAD(GM_EVT_ACTIVE_CONFIG_FAILED, None);
HALL_EVENT_PAYLOAD(GM_EVT_ACTIVE_CONFIG, Record<ActiveConfigList>);
HALL_EVENT_PAYLOAD(GM_EVT_SWITCH_INFO, Record<Switch>);
HALL_EVENT_PAYLOAD(GM_EVT_SWITCH_FAILED, None);

HALL_EVENT_PAYLOAD(PLAT_EVT_VERIFIED, Record<PlatUserInfo>);
HALL_EVENT_PAYLOAD(PLAT_EVT_LOGIN_FAILED, Text);
HALL_EVENT_PAYLOAD(PLAT_EVT_PAY_FAILED, Text);
HALL_EVENT_PAYLOAD(PLAT_EVT_PAY_OK, Record<PlatPayResult>);
HALL_EVENT_PAYLOAD(PLAT_EVT_OPEN_URL, Text);
HALL_EVENT_PAYLOAD(PLAT_EVT_ENTER_SCENE, Int);
HALL_EVENT_PAYLOAD(PLAT_EVT_CODE_103, Text);
HALL_EVENT_PAYLOAD(PLAT_EVT_CODE_104, None);
HALL_EVENT_PAYLOAD(PLAT_EVT_PERSONAL_PAY, Record<PlatPersonalPay>);
HALL_EVENT_PAYLOAD(PLAT_EVT_CODE_115, Text);

HALL_EVENT_PAYLOAD(RES_EVT_DOWNLOAD_FAILED, None);
HALL_EVENT_PAYLOAD(RES_EVT_DOWNLOAD_DONE, None);
HALL_EVENT_PAYLOAD(RES_EVT_READY, Record<DownRes>);
HALL_EVENT_PAYLOAD(RES_EVT_UNZIP_FAILED, Record<DownRes>);
HALL_EVENT_PAYLOAD(RES_EVT_ALREADY_PRESENT, Record<DownRes>);
HALL_EVENT_PAYLOAD(RES_EVT_PROGRESS, Record<double>);  // two doubles: {total bytes, bytes received}

#undef HALL_EVENT_PAYLOAD

// The payload of event Id read from the event's data word (see the table above).
template <int Id>
typename EventPayload<Id>::type eventData(void* data) {
    return EventPayload<Id>::read(data);
}
