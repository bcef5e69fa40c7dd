// The hall's plain records of the log-in, the account and the table: players and tables, the
// account records, the table chat, the table tasks and the timed gift.
//
// The server connection copies every hall reply into one of these records and hands it on; the
// rest of the system never sees a protocol message. Plain value types: copies are member-wise,
// a default-constructed record holds zeros, empty texts and empty lists. Any thread may copy one.
#pragma once

#include <string>
#include <vector>

// One player of the current table, seated or watching.
struct PlayerInfo {
    int seatID = 0;  // seat number; negative while the player only watches
    int userID = 0;  // the key of every player look-up
    std::string nickName;
    std::string headUrl;
    int isAdmin = 0;
    int win = 0;
    int loss = 0;
    int equal = 0;
    int esc = 0;
    int coin = 0;
    int points = 0;
    int sex = 0;
    int gameBoxId = 0;
    int vipLv = 0;
    int gradeLv = 0;
    int curActiveVal = 0;
    int matchPoints = 0;
    int matchRank = 0;
    int matchWeekRank = 0;
    int gameGold = 0;
};

// The table just entered: its identity, then the seated players and the watchers in message order.
struct EnterTable {
    int gameId = 0;
    int sceneId = 0;
    int roomId = 0;
    int tableId = 0;
    std::string tableName;
    int tableType = 0;
    std::vector<PlayerInfo> players;
    std::vector<PlayerInfo> lookers;
};

// The identity of a table: the first six fields of EnterTable.
struct TableInfo {
    int gameId = 0;
    int sceneId = 0;
    int roomId = 0;
    int tableId = 0;
    std::string tableName;
    int tableType = 0;
};

// One table of a room's table list.
struct SimpleTableInfo {
    int roomId = 0;
    int tableId = 0;
    std::string tableName;
    int propId = 0;
    int playerNum = 0;  // seated players
    int standNum = 0;  // watching players
};

// The tables of one room.
struct TableList {
    int gameId = 0;
    int sceneId = 0;
    std::vector<SimpleTableInfo> tables;
};

// The answer to a table search.
struct SearchTable {
    int sceneId = 0;
    SimpleTableInfo info;
};

// Player counts per room: the n-th count belongs to the n-th room id.
struct ScenePlayerNum {
    std::vector<int> sceneIds;
    std::vector<int> nums;
};

// The log-in answer; ret 0 is success.
struct LoginRet {
    int ret = 0;
    std::string retMsg;
    int time = 0;
    bool isGameing = false;  // the player still has a game in progress
};

// The base part of the player's own record.
struct UserBaseInfo {
    int gold = 0;
    std::string nickName;
    std::string picUrl;
    int loginNum = 0;
    int loginIp = 0;
    int lastLoginTime = 0;
    int createTime = 0;
};

// The game part of the player's own record.
struct UserGameInfo {
    int coin = 0;
    int points = 0;
    int win = 0;
    int loss = 0;
    int equal = 0;
    int esc = 0;
    int org = 0;
    int title = 0;
    int orgState = 0;
    int gameTime = 0;
    int gameBoxId = 0;
    int gameBoxExpire = 0;
    int serverTime = 0;
    int doneGuide = 0;
    int achieveId = 0;
    int createTime = 0;
    int modifyTime = 0;
    int maxCoin = 0;
    int maxWinCoin = 0;
    std::string bestCard;
    int pay = 0;
    int payFeed = 0;
    int keepPay = 0;
    int vipLv = 0;
    int vipExpire = 0;
    int curActiveVal = 0;
    int curActiveLevel = 0;
    int matchPoints = 0;
    int gameGold = 0;  // the diamond count
};

// The logged-in player's own record: the base part followed by the game part.
struct UserInfo : UserBaseInfo {
    UserGameInfo gameinfo;
};

// The platform user after log-in verification, filled by the platform bridge; the game manager
// keeps a copy and logs in with it. The log-in key is a secret: it never reaches a log.
struct PlatUserInfo {
    bool modeFlag = false;  // from the bridge's own settings
    bool isNewUser = false;
    int userId = -1;  // -1 until verified
    int loginType = 1;  // from the bridge's own settings
    std::string loginName;
    std::string platId;
    int icon = 0;
    std::string accountName;  // the nickname
    int gender = 0;  // 0 female, 1 otherwise
    int time = 0;
    std::string key;
    std::string imei;
    std::string channel;
    std::string version;  // the game version number as decimal text
    std::string language;
    std::string network;
    int carrier = 0;
};

// A plain result; retCode 0 is success.
struct NormalReturn {
    int retCode = 0;
    std::string retMsg;
};

// One table chat line. A line with target user ids is a thrown expression or a line addressed to
// those players.
struct GsChatMsg {
    int fromUserId = 0;
    std::string msg;  // Dmsg when that text is not empty, else Msg
    std::string fromNickName;
    std::vector<int> toUserIds;
    int chatCoin = 0;
};

// The card-pattern task of the table.
struct CardTaskQuery {
    int tableId = 0;
    int taskId = 0;
    std::string taskName;
    std::string desc;
    int coins = 0;
    int points = 0;
    int fares = 0;
};

// One winner of the card-pattern task.
struct CardResultInfo {
    int userId = 0;
    int coins = 0;
    int points = 0;
    int fares = 0;
};

// The result of the card-pattern task.
struct CardTaskFinish {
    int tableId = 0;
    int taskId = 0;
    std::vector<CardResultInfo> results;
};

// The state of the timed gift, in seconds of play.
struct TimeGiftBQuery {
    int total = 0;  // seconds of play needed
    int passed = 0;  // seconds already played
};

// A timed gift paid out.
struct TimeGiftGiving {
    int seconds = 0;
    int givingCoin = 0;
    int nextSeconds = 0;  // seconds until the next gift; 0 or less when none follows
    int nextGiving = 0;
};

// The player's play-count task at the table.
struct GetMyPublicTaskMsg {
    int playCount = 0;
    int playCounter = 0;
    int givingCoin = 0;
    int givingFare = 0;
    int giftFetch = 0;
};

// A finished play-count task.
struct FinishPublicTaskMsg {
    int playCount = 0;
    int playCounter = 0;
    int givingCoin = 0;
    int sceneId = 0;
    int fare = 0;
};

// One goods entry of a gift box.
struct tgGoodsList {
    int goodsType = 0;
    int goodsNum = 0;
};

// The gift boxes of the play-count task.
struct GetMyPublicTaskGoodsMsg {
    std::vector<tgGoodsList> boxList;
};

// The gift boxes on offer for the play-count task.
struct GetMyPublicTaskBuyBox {
    std::vector<tgGoodsList> boxList;
};

// One opened box.
struct GetMyPublicTaskRewardMsg {
    int index = 0;
    tgGoodsList box;
};

// A change of the player's balances. The activity value stands before its change flag.
struct UserInfoChg {
    int reason = 0;
    int subreason = 0;
    int chgCoin = 0;  // not 0 when the coins changed
    int coin = 0;  // the new coins
    int chgPoints = 0;
    int points = 0;
    int activeVal = 0;  // the new activity value
    int chgActiveVal = 0;  // not 0 when the activity value changed
    int subreason2 = 0;
};

// The newcomer gift.
struct NewUserAward {
    int coin = 0;
    int fare = 0;
};

// The bankruptcy relief.
struct DailyGiving {
    int remain = 0;  // reliefs left today
    int total = 0;
    int perGiveCoin = 0;
};

// The consecutive-login state.
struct KeepLogin {
    int canGet = 0;  // not 0 when today's reward can be claimed
    int maxKeep = 0;
    int curKeep = 0;
    int att = 0;
    int spare = 0;  // filled by no reply; always 0
};
