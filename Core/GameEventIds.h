// The catalogue of hall event ids, grouped by the object that raises them, with the payload each
// carries in the event's data word.
//
// A record name stands for a pointer to that record, valid only during the dispatch (a listener
// copies what it keeps). "int" and "flag" payloads travel in the word itself: read them with
// eventInt / eventFlag. The source is 0 except for some game-manager events, where it carries a
// value of the reply (such as the connection's server id); no listener reads it.
#pragma once

#include <cstdint>

enum GameEventId {
    // Game manager, raised while it handles a server or web reply (engine thread).
    GM_EVT_LOGIN_RESULT = 102,          // int: result code, 0 success
    GM_EVT_USER_GAME_INFO = 103,        // UserInfo
    GM_EVT_TABLE_LIST = 104,            // TableList
    GM_EVT_PUSH_DIALOG = 105,           // PushMsg
    GM_EVT_ENTER_TABLE = 106,           // null
    GM_EVT_SERVER_ERROR = 107,          // int: error code
    GM_EVT_ACHIEVE_LIST = 109,          // AchieveList
    GM_EVT_KEEP_LOGIN = 110,            // KeepLogin (only when its first value is not 0)
    GM_EVT_KEEP_LOGIN_GET = 111,        // int: amount
    GM_EVT_ACHIEVE_COMPLETE = 112,      // AchieveComplete
    GM_EVT_SCENE_PLAYER_NUM = 113,      // ScenePlayerNum
    GM_EVT_NEW_GIVE = 114,              // NewUserAward
    GM_EVT_NOTIFY_MSG = 115,            // NotifyStru
    GM_EVT_QUERY_GAME_TASK = 116,       // QueryMyTask
    GM_EVT_FINISH_TASK = 117,           // FinishMyTask
    GM_EVT_QUERY_TIME_GIFT = 118,       // TimeGiftBQuery
    GM_EVT_GET_TIME_GIFT = 119,         // TimeGiftGiving
    GM_EVT_LOGIN_ELSEWHERE = 120,       // int: error code (-101011), raised just before 107
    GM_EVT_KICKED = 122,                // NormalReturn
    GM_EVT_SEARCH_TABLE = 123,          // SearchTable
    GM_EVT_MY_FARE = 124,               // pointer to an int: the prize-ticket count
    GM_EVT_APPLY_FARE = 125,            // NormalReturn
    GM_EVT_REMAIN_FARE = 126,           // SearchGameRemainFare
    GM_EVT_STAR_FARE = 127,             // StarFareRet
    GM_EVT_PROP_LIST = 128,             // PropItemList
    GM_EVT_USE_PROP = 129,              // UsePropItem
    GM_EVT_SALE_PROP = 130,             // PropSaleItem
    GM_EVT_PROP_UPDATE = 131,           // PropUpdateItem
    GM_EVT_PROP_EFFECT = 132,           // PropItemEffectList
    GM_EVT_BUY_PROP = 133,              // PropBuyItem
    GM_EVT_BOUGHT_ITEMS = 134,          // HadBoughtItems
    GM_EVT_TIME_LIMIT_GOODS = 135,      // ReqTimeLimitGoodsList
    GM_EVT_TIME_LIMIT_GOODS_GET = 136,  // GetTimeLimitGoodsList
    GM_EVT_GAME_CFG = 137,              // GsGameCfg
    GM_EVT_GAME_CFG_UPDATED = 138,      // null
    GM_EVT_ACHIEVE_AWARD = 139,         // GetAchieveAwardMsg
    GM_EVT_VIP_QUERY = 140,             // ReqVipGiving
    GM_EVT_VIP_GET = 141,               // GetVipGiving
    GM_EVT_USER_INFO_CHANGE = 142,      // UserInfoChg
    GM_EVT_QUERY_RANK_AWARD = 143,      // QueryRankAward
    GM_EVT_GET_RANK_AWARD = 144,        // GetRankAwark
    GM_EVT_GRADE_GIVING_QUERY = 145,    // QueryGradeGiving
    GM_EVT_GRADE_GIVING_GET = 146,      // GetGradeGiving
    GM_EVT_LEVEL_UP = 148,              // pointer to two ints {old level, new level}
    GM_EVT_FIRST_PAY = 149,             // GetMyFirstPayMsg
    GM_EVT_EXCHANGE_COINS = 150,        // ExchangeCoins
    GM_EVT_BANKRUPTCY_PROTECT = 151,    // DailyGiving
    GM_EVT_MAIL_LIST = 202,             // GameMailList
    GM_EVT_SEVEN_DAY_GET = 203,         // NewSevenGive
    GM_EVT_MAIL_COUNT = 206,            // GameMailCountMsg
    GM_EVT_MAIL_DELETED = 207,          // NormalReturn
    GM_EVT_MATCH_APPLY = 500,           // NormalReturn
    GM_EVT_MATCH_CANCEL = 501,          // NormalReturn
    GM_EVT_MATCH_EXIT = 502,            // NormalReturn
    GM_EVT_MATCH_APPLY_INFO = 503,      // MyApplyMatchInfo
    GM_EVT_MATCH_START = 504,           // MatchStart
    GM_EVT_MATCH_USER_INFO = 505,       // UserMatchInfoStru
    GM_EVT_MATCH_PLAYER_LIST = 506,     // MatchPlayerList
    GM_EVT_MATCH_MY_RESULT = 507,       // MyMatchResult
    GM_EVT_MATCH_RESULT = 508,          // MatchResultList
    GM_EVT_MATCH_INFO = 509,            // MatchInfoStru
    GM_EVT_MATCH_CFG = 510,             // MatchCfgArr
    GM_EVT_MATCH_CUR_INFO = 511,        // UserCurMatch
    GM_EVT_MATCH_TURN_REMAIN = 512,     // TurnRemain
    GM_EVT_MATCH_TURN_RANK = 513,       // UserCurRankInfo
    GM_EVT_LEVEL_UNLOCKED = 520,        // GetMyStageMsg
    GM_EVT_LEVEL_INFO = 521,            // GetMyStageInfo
    GM_EVT_LEVEL_START = 522,           // NormalReturn
    GM_EVT_LEVEL_RESTART = 523,         // NormalReturn
    GM_EVT_LEVEL_OPEN = 524,            // null
    GM_EVT_LEVEL_FINISH = 525,          // FinishStage
    GM_EVT_LEVEL_NOT_FINISH = 526,      // NotFinishStage
    GM_EVT_LEVEL_TASK_INFO = 527,       // CurrentTaskInfo
    GM_EVT_LEVEL_AWARD = 528,           // UserAward
    GM_EVT_LEVEL_STAR = 529,            // UserStarLevel
    GM_EVT_LEVEL_ONCE_UNLOCK = 530,     // LevelOnceUnlock
    GM_EVT_LEVEL_ALL_FINISHED = 531,    // null

    // Game manager, queued and raised from its per-frame step on a later frame.
    GM_EVT_NET_CLOSED = 108,             // null; the source is the connection's value
    GM_EVT_MODIFY_USER_FAILED = 204,     // text (const char*): the web service's message
    GM_EVT_MODIFY_USER_RESULT = 205,     // text (const char*): the web service's message
    GM_EVT_GAME_CONFIG_RESULT = 208,     // flag: configuration parsed (1) or not (0)
    GM_EVT_ACTIVE_CONFIG_FAILED = 209,   // null
    GM_EVT_ACTIVE_CONFIG = 210,          // ActiveConfigList
    GM_EVT_SWITCH_INFO = 211,            // Switch
    GM_EVT_SWITCH_FAILED = 212,          // null

    // Platform object, queued and raised from its per-frame step (engine thread).
    PLAT_EVT_VERIFIED = 301,        // PlatUserInfo, or null when the answer did not parse
    PLAT_EVT_LOGIN_FAILED = 302,    // text
    PLAT_EVT_PAY_FAILED = 303,      // text
    PLAT_EVT_PAY_OK = 304,          // payment result {goodsid, goodscount, goodsname, passfield}
    PLAT_EVT_OPEN_URL = 305,        // text: the address
    PLAT_EVT_ENTER_SCENE = 306,     // int: room (scene) id
    PLAT_EVT_CODE_103 = 2103,       // text
    PLAT_EVT_CODE_104 = 2104,       // null
    PLAT_EVT_PERSONAL_PAY = 2105,   // personalised offer {order, desc, goodsid}
    PLAT_EVT_CODE_115 = 2106,       // text

    // Resource downloader (raised on the engine thread, after the worker hands them over).
    RES_EVT_DOWNLOAD_FAILED = 400,  // null
    RES_EVT_DOWNLOAD_DONE = 401,    // null
    RES_EVT_READY = 403,            // DownRes
    RES_EVT_UNZIP_FAILED = 404,     // DownRes
    RES_EVT_ALREADY_PRESENT = 405,  // DownRes
    RES_EVT_PROGRESS = 406,         // pointer to two doubles {total bytes, bytes received}
};

// The int or flag that a fireEvent(source, id, int) or fireEvent(source, id, bool) carried.
inline int eventInt(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }
inline bool eventFlag(void* data) { return eventInt(data) != 0; }
