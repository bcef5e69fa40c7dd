/*
 * Copies decoded protobuf replies, field by field, into the plain records the hall works with.
 * Single values are assigned across, a single nested message goes to another fill overload, a
 * repeated message field goes through fillList, which calls fill for each element, and repeated
 * plain values are copied with assign. The compiler picks each converter from the types of the
 * record and the message, so list converters and element converters meet only through the
 * overloads declared in the header. Nothing here returns a status or checks a range: counts,
 * limits and flags pass through as they arrived. Assignments replace what a record held while
 * fillList appends, so a record should be fresh when it is filled.
 */
#include "Core/net/ReplyConverters.h"

namespace reply {

// Each field needs its own line. A field added to PlayerInfo but not here would still compile and
// would keep whatever value the record started with.
void fill(PlayerInfo& out, const tutorial::Ans_TablePlayerInfo& m) {
    out.seatID = m.seatid();
    out.userID = m.userid();
    out.nickName = m.nickname();
    out.headUrl = m.headurl();
    out.isAdmin = m.isadmin();
    out.win = m.win();
    out.loss = m.loss();
    out.equal = m.equal();
    out.esc = m.esc();
    out.coin = m.coin();
    out.points = m.points();
    out.sex = m.sex();
    out.gameBoxId = m.gameboxid();
    out.vipLv = m.viplv();
    out.gradeLv = m.gradelv();
    // protoc builds the accessor from the field name in the .proto, so its spelling has to match
    // the schema and not the record. UserGameInfo fills its own curActiveVal from an accessor that
    // is spelled differently.
    out.curActiveVal = m.curacitveval();
    out.matchPoints = m.matchpoints();
    out.matchRank = m.matchrank();
    out.matchWeekRank = m.matchweekrank();
    out.gameGold = m.gamegold();
}

void fill(SimpleTableInfo& out, const tutorial::Ans_SimpleTableInfo& m) {
    out.roomId = m.roomid();
    out.tableId = m.tableid();
    out.tableName = m.tablename();
    out.propId = m.propid();
    out.playerNum = m.playernum();
    out.standNum = m.standnum();
}

void fill(TableList& out, const tutorial::Ans_Pro_GetTableListInfo& m) {
    out.gameId = m.gameid();
    // The table and player-count replies spell this accessor senceid, while the task, match and
    // config messages use sceneid. Both land in fields named sceneId or sceneIds, so check the
    // message type before copying a line from one converter to another.
    out.sceneId = m.senceid();
    // Adds to the tables already in the record. With 2 tables held and 3 in the message the record
    // ends with 5, while gameId and sceneId are simply overwritten.
    fillList(out.tables, m.infos());
}

void fill(SearchTable& out, const tutorial::Ans_Pro_SearchTable& m) {
    out.sceneId = m.senceid();
    // info() returns a reference, never a null pointer. When the reply carries no table, protobuf
    // hands back the default instance and out.info is filled with default values, so an absent
    // table has to be recognised from those.
    fill(out.info, m.info());
}

void fill(ScenePlayerNum& out, const tutorial::Ans_GetPlayerNum& m) {
    // These are repeated plain numbers with no record type, so they are copied with assign, which
    // also drops any earlier contents. The two vectors are filled independently and their lengths
    // are not compared; check both sizes before using an index from one in the other.
    out.sceneIds.assign(m.senceids().begin(), m.senceids().end());
    out.nums.assign(m.nums().begin(), m.nums().end());
}

void fill(LoginRet& out, const test::Ans_Login& m) {
    out.ret = m.ret();
    out.retMsg = m.retmsg();
    out.time = m.time();
    // The message carries a number and the record a yes or no. Zero becomes false and any other
    // value, such as 2, becomes true, so distinct non-zero values can't be told apart afterwards.
    out.isGameing = m.isgameing() != 0;
}

void fill(UserBaseInfo& out, const test::Ans_BaseInfo& m) {
    out.gold = m.gold();
    out.nickName = m.nikename();
    out.picUrl = m.picurl();
    out.loginNum = m.loginnum();
    out.loginIp = m.loginip();
    out.lastLoginTime = m.lastlogintime();
    out.createTime = m.createtime();
}

// The expiry fields and serverTime are copied as they arrive. No remaining time is worked out
// here, so code that needs one has to compare the values itself.
void fill(UserGameInfo& out, const test::Ans_GameInfo& m) {
    out.coin = m.coin();
    out.points = m.points();
    out.win = m.win();
    out.loss = m.loss();
    out.equal = m.equal();
    out.esc = m.esc();
    out.org = m.org();
    out.title = m.title();
    out.orgState = m.orgstate();
    out.gameTime = m.gametime();
    out.gameBoxId = m.gameboxid();
    out.gameBoxExpire = m.gameboxexpire();
    out.serverTime = m.servertime();
    out.doneGuide = m.doneguide();
    out.achieveId = m.achieveid();
    out.createTime = m.createtime();
    out.modifyTime = m.modifytime();
    out.maxCoin = m.maxcoin();
    out.maxWinCoin = m.maxwincoin();
    out.bestCard = m.bestcard();
    out.pay = m.pay();
    out.payFeed = m.payfeed();
    out.keepPay = m.keeppay();
    out.vipLv = m.viplv();
    out.vipExpire = m.vipexpire();
    out.curActiveVal = m.curactiveval();
    out.curActiveLevel = m.curactivelevel();
    out.matchPoints = m.matchpoints();
    out.gameGold = m.gamegold();
}

// Only carries the code and its text across. A failure code does not stop the conversion, so the
// caller has to look at retCode before acting on the reply.
void fill(NormalReturn& out, const tutorial::Ans_NormalReturn& m) {
    out.retCode = m.retcode();
    out.retMsg = m.retmsg();
}

void fill(CardTaskQuery& out, const tutorial::Ans_GamblingPartyTask& m) {
    out.tableId = m.tableid();
    out.taskId = m.taskid();
    out.taskName = m.taskname();
    out.desc = m.desc();
    out.coins = m.coins();
    out.points = m.points();
    out.fares = m.fares();
}

void fill(CardResultInfo& out, const tutorial::GPTResultInfo& m) {
    out.userId = m.userid();
    out.coins = m.coins();
    out.points = m.points();
    out.fares = m.fares();
}

void fill(CardTaskFinish& out, const tutorial::Ans_GamblingPartyTaskResult& m) {
    out.tableId = m.tableid();
    out.taskId = m.taskid();
    // tableId and taskId apply to the whole reply, and each element becomes one entry of results
    // in the order sent. An empty list adds no entries and is not treated as an error.
    fillList(out.results, m.list());
}

void fill(TimeGiftBQuery& out, const tutorial::PlayTimeGiftBagQueryMsg& m) {
    out.total = m.total();
    out.passed = m.passed();
}

void fill(TimeGiftGiving& out, const tutorial::PlayTimeGiftBagGivingMsg& m) {
    out.seconds = m.seconds();
    out.givingCoin = m.givingcoin();
    out.nextSeconds = m.nextseconds();
    out.nextGiving = m.nextgiving();
}

void fill(GetMyPublicTaskMsg& out, const proto::Rsp_GetMyPublicTaskMsg& m) {
    // playCount and playCounter are separate values whose names differ by two letters. Exchanging
    // them would still compile, so keep each paired with the accessor of the same name. Neither is
    // checked against the other.
    out.playCount = m.playcount();
    out.playCounter = m.playcounter();
    out.givingCoin = m.givingcoin();
    out.givingFare = m.givingfare();
    out.giftFetch = m.giftfetch();
}

void fill(FinishPublicTaskMsg& out, const proto::Rsp_FinishPublicTaskMsg& m) {
    out.playCount = m.playcount();
    out.playCounter = m.playcounter();
    out.givingCoin = m.givingcoin();
    out.sceneId = m.sceneid();
    out.fare = m.fare();
}

void fill(tgGoodsList& out, const proto::GoodsList& m) {
    out.goodsType = m.goodstype();
    out.goodsNum = m.goodsnum();
}

// This reply and the buy-box reply below have the same shape but are unrelated generated types, so
// each needs its own overload even though the bodies match.
void fill(GetMyPublicTaskGoodsMsg& out, const proto::Rsp_GetMyPublicTaskGoodsMsg& m) {
    fillList(out.boxList, m.boxlist());
}

void fill(GetMyPublicTaskBuyBox& out, const proto::Rsp_GetMyPublicTaskBuyBox& m) {
    fillList(out.boxList, m.boxlist());
}

void fill(GetMyPublicTaskRewardMsg& out, const proto::Rsp_GetMyPublicTaskRewardMsg& m) {
    out.index = m.index();
    // Here the box is a single nested message, not a list, so fill is called directly. A reply
    // without a box still leaves out.box overwritten with default values.
    fill(out.box, m.box());
}

// Amounts and their changes are copied side by side and never combined. With coin 900 and chgCoin
// -100 the record holds exactly 900 and -100; nothing here adds the change to the amount.
void fill(UserInfoChg& out, const test::Ans_UserInfoChg& m) {
    out.reason = m.reason();
    out.subreason = m.subreason();
    out.chgCoin = m.chgcoin();
    out.coin = m.coin();
    out.chgPoints = m.chgpoints();
    out.points = m.points();
    out.activeVal = m.activeval();
    out.chgActiveVal = m.chgactiveval();
    out.subreason2 = m.subreason2();
}

void fill(NewUserAward& out, const tutorial::NewUserNotifyMsg& m) {
    out.coin = m.coin();
    out.fare = m.fare();
}

void fill(DailyGiving& out, const proto::Ans_DailyGiving& m) {
    out.remain = m.remain();
    out.total = m.total();
    out.perGiveCoin = m.pergivecoin();
}

void fill(KeepLogin& out, const tutorial::Ans_GetDailyAttStatus& m) {
    out.canGet = m.canget();
    out.maxKeep = m.maxkeep();
    out.curKeep = m.curkeep();
    out.att = m.att();
}

// Differs from FinishMyTask in its fields: this one has playCounter and reads the fare through
// givingfare(), while the finish reply has a sceneId and reads it through fare(). The two bodies
// can't be swapped or shared as they stand.
void fill(QueryMyTask& out, const proto::Rsp_GetMyTaskMsg& m) {
    out.playCount = m.playcount();
    out.playCounter = m.playcounter();
    out.givingCoin = m.givingcoin();
    out.givingFare = m.givingfare();
    out.givingGold = m.givinggold();
}

void fill(FinishMyTask& out, const proto::Rsp_FinishTaskMsg& m) {
    out.playCount = m.playcount();
    out.givingCoin = m.givingcoin();
    out.sceneId = m.sceneid();
    out.fare = m.fare();
    out.givingGold = m.givinggold();
}

void fill(NewSevenDay& out, const act::RowMsg& m) {
    out.day = m.day();
    out.giving = m.giving();
    out.state = m.state();
    out.fare = m.fare();
    out.givingGold = m.givinggold();
}

void fill(NewSevenQuery& out, const act::QueryMsg& m) {
    // Each row becomes one NewSevenDay, in message order. The day number travels inside the row,
    // so look a day up by its day field; the position in the list is not checked against it.
    fillList(out.days, m.row());
    out.disabled = m.disabled();
}

void fill(NewSevenGive& out, const act::GetMsg& m) {
    out.day = m.day();
    out.giving = m.giving();
    out.fare = m.fare();
    out.givingGold = m.givinggold();
}

void fill(AchieveItem& out, const tutorial::AchieveRow& m) {
    out.type = m.type();
    out.id = m.id();
    out.count = m.count();
    out.counter = m.counter();
    out.lastUpdateTime = m.lastupdatetime();
    out.status = m.status();
}

// The ordinary rows and the daily rows arrive as two repeated fields and stay in two vectors.
// Nothing marks an entry with the list it came from, so that distinction is lost if a caller
// merges them.
void fill(AchieveList& out, const tutorial::Rsp_AchieveList& m) {
    fillList(out.rows, m.rows());
    out.userId = m.userid();
    fillList(out.dailyRows, m.dailyrows());
}

void fill(AchieveComplete& out, const tutorial::Rsp_AchieveCompleted& m) {
    out.id = m.id();
    out.lastUpdateTime = m.lastupdatetime();
    out.status = m.status();
}

void fill(GetAchieveAwardMsg& out, const tutorial::Rsp_GetAchieveAward& m) {
    out.id = m.id();
    out.coins = m.coins();
    out.points = m.points();
    out.fare = m.fare();
}

void fill(ReqVipGiving& out, const act::Ans_QueryVipDailyGiving& m) {
    out.canGet = m.canget();
    out.givingCoin = m.givingcoin();
}

void fill(GetVipGiving& out, const act::Ans_GetVipDailyGiving& m) {
    out.coins = m.coins();
    out.points = m.points();
    out.fare = m.fare();
}

void fill(QueryGradeGiving& out, const test::Ans_QueryActiveGradeGiving& m) {
    out.canGet = m.canget();
    out.curActiveGrade = m.curactivegrade();
    out.curGradeAward = m.curgradeaward();
    out.nextActiveGrade = m.nextactivegrade();
    out.disActiveVal = m.disactiveval();
    // The record field and the accessor share this spelling, the accessor's coming from the
    // .proto. Renaming the record field means changing its users, while the accessor can only
    // change with the schema.
    out.nextActiveAwrad = m.nextactiveawrad();
}

void fill(GetGradeGiving& out, const test::Ans_GetActiveGradeGiving& m) {
    out.coins = m.coins();
}

// The three permission flags are copied independently of each other and of timeType. No
// combination is ruled out here, so a caller should test the flag it needs and not infer it from
// another.
void fill(GetMyFirstPayMsg& out, const proto::Rsp_GetMyFirstPayMsg& m) {
    out.timeType = m.timetype();
    out.canFirstPay = m.canfirstpay();
    out.canClickGiving = m.canclickgiving();
    out.canAutoGiving = m.canautogiving();
    out.coins = m.coins();
    out.points = m.points();
    out.fares = m.fares();
}

void fill(ExchangeCoins& out, const proto::rsp_GetMyDiamodMsg& m) {
    out.exchangeNum = m.exchangenum();
    out.coins = m.coins();
}

void fill(SceneRemainFare& out, const tutorial::GameRemainFare& m) {
    out.sceneId = m.sceneid();
    out.remain = m.remain();
    out.total = m.total();
    out.nexttime = m.nexttime();
}

void fill(SearchGameRemainFare& out, const tutorial::Ans_SearchGameRemainFare& m) {
    // Leaves one entry per scene element, in the order sent. Duplicate scene ids are not merged:
    // two elements with the same sceneId give two entries.
    fillList(out.list, m.list());
}

void fill(StarFareRet& out, const tutorial::Ans_GetStarFare& m) {
    out.type = m.type();
    out.getFare = m.getfare();
    out.nowFare = m.nowfare();
}

void fill(GameMailCount& out, const mail::MailsCount& m) {
    // typeid is a C++ keyword, so protoc adds an underscore to the accessor of a field with that
    // name. The same applies to the mail and config converters that read typeid_().
    out.typeId = m.typeid_();
    out.count = m.count();
}

void fill(GameMailCountMsg& out, const mail::Rsp_MailsCountMsg& m) {
    fillList(out.counts, m.countinfo());
    // The total comes from the message and is not the sum of the counts. Entries of 2 and 3 with a
    // total of 7 give a record that says 7.
    out.total = m.total();
}

void fill(GameMail& out, const mail::Mail& m) {
    out.content = m.content();
    out.typeId = m.typeid_();
    out.hadRead = m.hadread();
    out.mailId = m.mailid();
    out.time = m.time();
    out.subTypeId = m.subtypeid();
}

void fill(GameMailList& out, const mail::Rsp_MailsListMsg& m) {
    fillList(out.mails, m.mail());
    // The flag is the server's own and is not derived from the list, so it may say something
    // different from mails.empty(). Keep the two apart when deciding what to show.
    out.empty = m.empty();
}

// The points and coin rankings share RankMsg but come as different message types, hence two
// overloads. This one also fills titlename.
void fill(RankMsg& out, const rank::Rsp_PointsRankMsg& m) {
    out.nickName = m.nickname();
    out.picUrl = m.picurl();
    out.points = m.points();
    out.coin = m.coin();
    out.up = m.up();
    out.userId = m.userid();
    out.win = m.win();
    out.loss = m.loss();
    out.equal = m.equal();
    out.achieveId = m.achieveid();
    out.sex = m.sex();
    out.vipLv = m.viplv();
    out.titlename = m.titlename();
}

// The coin message is copied without a titlename, so that field keeps the value the record had
// before. Entries made by fillList are new, which leaves it at its initial value; a RankMsg reused
// from a points ranking would keep the old title.
void fill(RankMsg& out, const rank::Rsp_CoinRankMsg& m) {
    out.nickName = m.nickname();
    out.picUrl = m.picurl();
    out.points = m.points();
    out.coin = m.coin();
    out.up = m.up();
    out.userId = m.userid();
    out.win = m.win();
    out.loss = m.loss();
    out.equal = m.equal();
    out.achieveId = m.achieveid();
    out.sex = m.sex();
    out.vipLv = m.viplv();
}

// The element type of the message list decides which RankMsg overload runs for each entry. These
// messages name today's list msg(), not msgtoday(), so they can't go through fillDayRanks.
void fill(RankList& out, const rank::Rsp_PointsRankList& m) {
    fillList(out.today, m.msg());
    fillList(out.yesterday, m.msgyesterday());
}

// Fills the same record as the points list, and neither overload stores which ranking it was. The
// caller has to keep that knowledge, and must not fill one RankList from both, because the entries
// would be appended together.
void fill(RankList& out, const rank::Rsp_CoinRankList& m) {
    fillList(out.today, m.msg());
    fillList(out.yesterday, m.msgyesterday());
}

void fill(AchieveRankMsg& out, const rank::Rsp_AchieveRankMsg& m) {
    out.nickName = m.nickname();
    out.picUrl = m.picurl();
    out.points = m.points();
    out.coin = m.coin();
    out.up = m.up();
    out.userId = m.userid();
    out.win = m.win();
    out.loss = m.loss();
    out.equal = m.equal();
    out.achieveId = m.achieveid();
    out.sex = m.sex();
    out.vipLv = m.viplv();
}

// A single list with no yesterday part, which is why this record has one vector where the other
// rankings fill two.
void fill(AchieveRankList& out, const rank::Rsp_AchieveRankList& m) {
    fillList(out.msg, m.msg());
}

// The two days of a daily ranking, entry by entry.
template <class Entry, class Message>
void fillDayRanks(DayRankList<Entry>& out, const Message& m) {
    // Entry is deduced from the record, which therefore has to be a DayRankList or derive from
    // one. Message is unconstrained, but it must offer msgtoday() and msgyesterday(), and a fill
    // overload must exist for Entry and its element type; otherwise the call fails to compile.
    fillList(out.today, m.msgtoday());
    fillList(out.yesterday, m.msgyesterday());
}

void fill(PlayCardCountRankMsg& out, const rank::Rsp_PlayCardCountMsg& m) {
    out.nickname = m.nickname();
    out.playCardCount = m.playcardcount();
    out.up = m.up();
    out.userId = m.userid();
}

// The list is passed on as its DayRankList, so the entry type need not be named here. The other
// three one-line list converters below work the same way.
void fill(PlayCardCountRankList& out, const rank::Rsp_PlayCardCountList& m) { fillDayRanks(out, m); }

void fill(GradeActiveRankMsg& out, const rank::Rsp_GradeActiveMsg& m) {
    out.nickname = m.nickname();
    out.gradeLevel = m.gradelevel();
    out.activeVal = m.activeval();
    out.up = m.up();
    out.userId = m.userid();
}

void fill(GradeActiveRankList& out, const rank::Rsp_GradeActiveList& m) { fillDayRanks(out, m); }

void fill(PayCoinRankMsg& out, const rank::Rsp_PayCoinRankMsg& m) {
    out.nickname = m.nickname();
    out.payCoin = m.paycoin();
    out.up = m.up();
    out.userId = m.userid();
}

void fill(PayCoinRankList& out, const rank::Rsp_PayCoinRankList& m) { fillDayRanks(out, m); }

void fill(WinCoinRankMsg& out, const rank::Rsp_WinCoinRankMsg& m) {
    out.nickname = m.nickname();
    out.winCoin = m.wincoin();
    out.up = m.up();
    out.userId = m.userid();
}

void fill(WinCoinRankList& out, const rank::Rsp_WinCoinRankList& m) { fillDayRanks(out, m); }

// The record's field names are all lower case here, unlike userId and nickName in RankMsg, so
// lines copied from the other rank converters won't fit unchanged.
void fill(MatchRankMsg& out, const rank::MatchPointsRankMsg& m) {
    out.userid = m.userid();
    out.nickname = m.nickname();
    out.matchpoints = m.matchpoints();
    out.gradename = m.gradename();
    out.up = m.up();
}

// Weekly standing: the player's own points and rank come from the week accessors and go into
// fields that don't say which period they cover.
void fill(MatchPointsRankList& out, const rank::Ans_WeekMatchPointsRank& m) {
    out.myMatchPoints = m.myweekmatchpoints();
    out.myMatchRank = m.myweekmatchrank();
    fillList(out.list, m.list());
}

// Writes the same fields as the weekly overload but from the total accessors. Nothing stored tells
// the two apart, so use a separate record for each; filling one record twice would overwrite the
// player's own values and append the second list to the first.
void fill(MatchPointsRankList& out, const rank::Ans_TotalMatchPointsRank& m) {
    out.myMatchPoints = m.mytotalmatchpoints();
    out.myMatchRank = m.mytotalmatchrank();
    fillList(out.list, m.list());
}

// Despite the List in the message's name this converts one award entry. canGet is copied as sent
// and does not affect whether the other two fields are filled.
void fill(RankAwardInfo& out, const rank::QueryRankAwradList& m) {
    out.canGet = m.canget();
    out.rankAward = m.rankaward();
    out.rankType = m.ranktype();
}

void fill(QueryRankAward& out, const rank::Ans_QueryRankAward& m) {
    fillList(out.rankAwardMsg, m.rankawardmsg());
}

void fill(GetRankAwark& out, const rank::Ans_GetRankAward& m) {
    out.rankAward = m.rankaward();
    out.rankType = m.ranktype();
}

// Three runs of fields: the current standing, the same fields again with the suffix Yday, and two
// match ranks at the end. A value added to the first run usually needs its Yday partner added to
// the second, on both the message and the record.
void fill(SelfRank& out, const rank::Rsp_MyRankMsg& m) {
    out.pointsRank = m.pointsrank();
    out.pointsRankUp = m.pointsrankup();
    out.titlename = m.titlename();
    out.points = m.points();
    out.coins = m.coins();
    out.coinRank = m.coinrank();
    out.coinRankUp = m.coinrankup();
    out.vipLv = m.viplv();
    out.payCoinRank = m.paycoinrank();
    out.payCoinRankUp = m.paycoinrankup();
    out.payCoin = m.paycoin();
    out.winCoinRank = m.wincoinrank();
    out.winCoinRankUp = m.wincoinrankup();
    out.winCoin = m.wincoin();
    out.playCardCountRank = m.playcardcountrank();
    out.playCardCountRankUp = m.playcardcountrankup();
    out.playCardCount = m.playcardcount();
    out.gradeActiveRank = m.gradeactiverank();
    out.gradeActiveRankUp = m.gradeactiverankup();
    out.activeVal = m.activeval();
    out.gradeLevel = m.gradelevel();
    // From here the accessors end in yday. Dropping the suffix on the right-hand side would still
    // compile and would silently show today's value as yesterday's.
    out.pointsRankYday = m.pointsrankyday();
    out.pointsRankUpYday = m.pointsrankupyday();
    out.titlenameYday = m.titlenameyday();
    out.pointsYday = m.pointsyday();
    out.coinsYday = m.coinsyday();
    out.coinRankYday = m.coinrankyday();
    out.coinRankUpYday = m.coinrankupyday();
    out.vipLvYday = m.viplvyday();
    out.payCoinRankYday = m.paycoinrankyday();
    out.payCoinRankUpYday = m.paycoinrankupyday();
    out.payCoinYday = m.paycoinyday();
    out.winCoinRankYday = m.wincoinrankyday();
    out.winCoinRankUpYday = m.wincoinrankupyday();
    out.winCoinYday = m.wincoinyday();
    out.playCardCountRankYday = m.playcardcountrankyday();
    out.playCardCountRankUpYday = m.playcardcountrankupyday();
    out.playCardCountYday = m.playcardcountyday();
    out.gradeActiveRankYday = m.gradeactiverankyday();
    out.gradeActiveRankUpYday = m.gradeactiverankupyday();
    out.activeValYday = m.activevalyday();
    out.gradeLevelYday = m.gradelevelyday();
    // The two match ranks have no Yday counterpart in this converter, so a day-to-day comparison
    // can't be built from them.
    out.matchPointRank = m.matchpointrank();
    out.matchWeekRank = m.matchweekrank();
}

// Holds two players side by side, with the same eleven values for each, told apart only by the
// suffixes Cz and Yq. The suffix must agree on both sides of each line, since a mix-up between the
// two groups would compile.
void fill(TodayStar& out, const rank::Rsp_jinrizhixingMsg& m) {
    out.nickNameCz = m.nicknamecz();
    out.picUrlCz = m.picurlcz();
    out.coinCz = m.coincz();
    out.pointsCz = m.pointscz();
    out.winCz = m.wincz();
    out.lossCz = m.losscz();
    out.equalCz = m.equalcz();
    out.achieveIdCz = m.achieveidcz();
    out.sexCz = m.sexcz();
    out.userIdCz = m.useridcz();
    out.vipLvCz = m.viplvcz();
    // Second group, in the same order as the first, which lets the two be compared line by line
    // after a change.
    out.nickNameYq = m.nicknameyq();
    out.picUrlYq = m.picurlyq();
    out.coinYq = m.coinyq();
    out.pointsYq = m.pointsyq();
    out.winYq = m.winyq();
    out.lossYq = m.lossyq();
    out.equalYq = m.equalyq();
    out.achieveIdYq = m.achieveidyq();
    out.sexYq = m.sexyq();
    out.userIdYq = m.useridyq();
    out.vipLvYq = m.viplvyq();
}

void fill(MatchInfoStru& out, const match::MatchInfo& m) {
    out.gameId = m.gameid();
    out.matchId = m.matchid();
    out.serverId = m.serverid();
    out.sceneId = m.sceneid();
    out.timeStart = m.timestart();
    out.timeEnd = m.timeend();
    out.numApply = m.numapply();
}

void fill(MyApplyMatchInfo& out, const match::Ans_MyApplyMatchInfo& m) {
    fillList(out.regList, m.reglist());
}

void fill(UserMatchInfoStru& out, const match::UserMatchRecord& m) {
    out.matchId = m.matchid();
    out.playTime = m.playtime();
    out.bestRank = m.bestrank();
    out.winCount = m.wincount();
    out.winPlayer = m.winplayer();
}

void fill(MatchPlayerStru& out, const match::MatchPlayerInfo& m) {
    out.userId = m.userid();
    out.nickName = m.nickname();
    out.sex = m.sex();
    out.coin = m.coin();
    out.point = m.point();
    out.rank = m.rank();
}

void fill(MatchPlayerList& out, const match::Ans_GetMatchPlayerList& m) {
    out.matchId = m.matchid();
    out.startIndex = m.startindex();
    // Taken from the message, not from the number of entries. A reply with startIndex 20,
    // totalPlayerNum 50 and 10 entries leaves players with 10 elements, so loop over
    // players.size() and not over the total.
    out.totalPlayerNum = m.totalplayernum();
    fillList(out.players, m.playlist());
}

void fill(UserMatchResultStru& out, const match::UserMatchResult& m) {
    out.userId = m.userid();
    out.nickName = m.nickname();
    out.rank = m.rank();
    out.score = m.score();
    out.picUrl = m.picurl();
}

void fill(MyMatchResult& out, const match::Ans_MyMatchResult& m) {
    // result() is one nested message. If it is absent the default instance is copied, giving
    // default values such as an empty nickName, while isrise is still read from the outer message.
    fill(out.result, m.result());
    out.isrise = m.isrise();
}

void fill(MatchResultList& out, const match::Ans_MatchResult& m) {
    out.gameId = m.gameid();
    out.matchId = m.matchid();
    // The player's own result is a single nested message and is kept apart from the list below. It
    // is not searched for in userResults, nor added to it.
    fill(out.myResult, m.myresults());
    fillList(out.userResults, m.userresults());
}

void fill(MatchRewardCfgStru& out, const match::MatchRewardCfg& m) {
    out.rankTo = m.rankto();
    // The reward entries have no converter of their own and are copied as plain values. Because
    // assign replaces the old contents, this vector doesn't grow when the record is filled again,
    // unlike vectors filled with fillList.
    out.info.assign(m.info().begin(), m.info().end());
}

void fill(MatchCfgStruct& out, const match::MatchCfg& m) {
    out.matchId = m.matchid();
    out.serverId = m.serverid();
    out.sceneId = m.sceneid();
    out.minPlayer = m.minplayer();
    out.maxPlayer = m.maxplayer();
    out.apllyCoin = m.apllycoin();
    // The lower bound comes before the upper one here, while GsTableCfg lists the upper first. The
    // bounds are not compared, so a range with lower above upper would be passed on as it is.
    out.enterCoinLower = m.entercoinlower();
    out.enterCoinUpper = m.entercoinupper();
    // Converts a list inside what is itself usually a list element. A MatchCfgStruct newly added
    // by fillList starts with no rewards, so appending can't mix the rewards of two matches.
    fillList(out.rewards, m.rewardarr());
    out.desc = m.desc();
}

void fill(MatchCfgArr& out, const match::Ans_MatchCfg& m) {
    fillList(out.matchCfgList, m.matchcfglist());
}

void fill(UserCurMatchInfo& out, const match::UserCurMatchingInfo& m) {
    out.userId = m.userid();
    out.nickName = m.nickname();
    out.rank = m.rank();
    out.score = m.score();
    out.turnscore = m.turnscore();
    out.isOut = m.isout();
}

void fill(UserCurMatch& out, const match::Ans_UserCurMatchingInfo& m) {
    out.curturn = m.curturn();
    out.curpockround = m.curpockround();
    out.maxpockround = m.maxpockround();
    // usermatchinfo() is a repeated field in this message, so it needs fillList.
    // Ans_UserCurRankInfo has an accessor with the same name that returns a single message.
    fillList(out.players, m.usermatchinfo());
    out.matchPeriod = m.matchperiod();
    out.curOutNum = m.curoutnum();
}

void fill(UserCurRankInfo& out, const match::Ans_UserCurRankInfo& m) {
    out.aliveSum = m.alivesum();
    // Here usermatchinfo() is one nested message and goes straight to the UserCurMatchInfo kind of
    // conversion. An absent one is read as default values, not skipped.
    fill(out.userMatchInfo, m.usermatchinfo());
}

void fill(TurnRemain& out, const match::Ans_TurnRemain& m) {
    out.gameId = m.gameid();
    out.matchId = m.matchid();
    out.remainTable = m.remaintable();
    out.isFinal = m.isfinal();
    // Table ids are plain values and replace the earlier list. remainTable is copied separately,
    // so its value need not equal tableList.size().
    out.tableList.assign(m.tablelist().begin(), m.tablelist().end());
}

void fill(PropItemInfo& out, const tutorial::ItemInfo& m) {
    out.itemId = m.itemid();
    out.type = m.type();
    out.amount = m.amount();
}

void fill(PropItemList& out, const tutorial::Ans_ItemList& m) {
    fillList(out.list, m.list());
}

// Same body as the full item list, but a different reply. It only gathers the entries sent;
// applying them to items already held is left to the caller, and an amount is copied without being
// added to anything.
void fill(PropUpdateItem& out, const tutorial::Ans_UpdateItem& m) {
    fillList(out.list, m.list());
}

void fill(PropGoodsInfo& out, const tutorial::GoodsInfo& m) {
    out.type = m.type();
    out.subtype = m.subtype();
    out.amount = m.amount();
    out.desc = m.desc();
}

void fill(UsePropItem& out, const tutorial::Ans_UseItem& m) {
    out.itemId = m.itemid();
    // The goods obtained are listed under the one itemId that was used. An empty goods list leaves
    // the vector as it was, so don't read a reused record's goods as the result of this use.
    fillList(out.goods, m.goods());
}

void fill(PropSaleItem& out, const tutorial::Ans_SaleItem& m) {
    out.itemId = m.itemid();
}

void fill(PropItemEffect& out, const tutorial::ItemEffectInfo& m) {
    out.effectId = m.effectid();
    out.subEffect = m.subeffect();
    out.expireTime = m.expiretime();
}

void fill(PropItemEffectList& out, const tutorial::Ans_ItemEffectList& m) {
    fillList(out.list, m.list());
}

// buyCount and curCount are separate values from the message, and neither is computed from the
// other here.
void fill(PropBuyItem& out, const tutorial::Ans_BuyItem& m) {
    out.itemId = m.itemid();
    out.buyCount = m.buycount();
    out.curCount = m.curcount();
}

void fill(BoughtItems& out, const tutorial::HadBoughtItem& m) {
    out.itemId = m.itemid();
    out.boughtNum = m.boughtnum();
    out.boughtTime = m.boughttime();
}

void fill(HadBoughtItems& out, const tutorial::Ans_HadBoughtItems& m) {
    fillList(out.list, m.list());
}

void fill(ReqTimeLimitGoodsList& out, const tutorial::Ans_QueryTimelimitGoodsList& m) {
    fillList(out.list, m.list());
}

void fill(GetTimeLimitGoodsList& out, const tutorial::Ans_GetTimelimitGoods& m) {
    fillList(out.goods, m.goods());
}

void fill(tgMyStageList& out, const proto::MyStageList& m) {
    out.id = m.id();
    out.status = m.status();
    out.starLevel = m.starlevel();
}

void fill(GetMyStageMsg& out, const proto::Rsp_GetMyStageMsg& m) {
    fillList(out.stageList, m.stagelist());
}

void fill(tgMyTaskkList& out, const proto::MyTaskkList& m) {
    out.taskId = m.taskid();
    out.descr = m.descr();
    out.status = m.status();
}

void fill(GetMyStageInfo& out, const proto::Rsp_GetMyStageInfo& m) {
    out.id = m.id();
    // The record calls the list tasks and the message calls it tasklist(). Each element carries
    // its own status, while playType and showAwardButton belong to the stage as a whole.
    fillList(out.tasks, m.tasklist());
    out.playType = m.playtype();
    out.showAwardButton = m.showawardbutton();
}

void fill(CurrentTaskInfo& out, const proto::Rsp_CurrentTaskInfo& m) {
    out.taskId = m.taskid();
    out.descr = m.descr();
}

void fill(FinishStage& out, const proto::Rsp_FinishStage& m) {
    out.stageId = m.stageid();
    out.taskId = m.taskid();
}

void fill(NotFinishStage& out, const proto::Rsp_NotFinishStage& m) {
    out.stageId = m.stageid();
    out.taskId = m.taskid();
    out.nextTaskId = m.nexttaskid();
    out.nextTaskStarLevel = m.nexttaskstarlevel();
}

void fill(UserAward& out, const proto::Rsp_UserAward& m) {
    out.stageId = m.stageid();
    out.coins = m.coins();
    out.points = m.points();
    out.fares = m.fares();
}

void fill(UserStarLevel& out, const proto::Rsp_UserStarLevel& m) {
    out.id = m.id();
    out.starLevel = m.starlevel();
}

void fill(LevelOnceUnlock& out, const proto::Rsp_OneKeyUnChain& m) {
    // Both accessors have singular names but are repeated fields, hence begin() and end(). The two
    // lists are copied separately with no check that they have the same length.
    out.ids.assign(m.id().begin(), m.id().end());
    out.stageIds.assign(m.stageid().begin(), m.stageid().end());
}

// Upper limits precede lower limits in each pair. The fields are copied without judging a limit,
// so any special meaning of a value such as 0 is for the code that enforces it.
void fill(GsTableCfg& out, const gamecfg::TableTypeCfg& m) {
    out.typeId = m.typeid_();
    out.playerNumUpper = m.playernumupper();
    out.playerNumLower = m.playernumlower();
    out.enterCoinUpper = m.entercoinupper();
    out.enterCoinLower = m.entercoinlower();
    out.sitDownCoinUpper = m.sitdowncoinupper();
    out.sitDownCoinLower = m.sitdowncoinlower();
    out.playCoinUpper = m.playcoinupper();
    out.playCoinLower = m.playcoinlower();
    out.tipCoin = m.tipcoin();
    out.blind = m.blind();
    out.extra = m.extra();
}

void fill(GsTimeGivingCfg& out, const gamecfg::PlayTimeGivingCfg& m) {
    out.typeId = m.typeid_();
    out.seconds = m.seconds();
    out.coins = m.coins();
}

void fill(GsProtectCfg& out, const gamecfg::BankruptGivingCfg& m) {
    out.triggerCoin = m.triggercoin();
    out.coins = m.coins();
    out.fixedCount = m.fixedcount();
    out.extraCount = m.extracount();
    out.extraPlay = m.extraplay();
}

void fill(FirstWeekPackage& out, const gamecfg::FirstWeekPackageMsg& m) {
    out.type = m.type();
    out.subType = m.subtype();
    out.num = m.num();
    out.desc = m.desc();
}

void fill(GsNew7DayCfg& out, const gamecfg::FirstWeekGivingCfg& m) {
    out.day = m.day();
    out.coins = m.coins();
    out.fare = m.fare();
    out.gameGold = m.gamegold();
    // Packages are appended inside their own day. Days made by fillList start empty, so day 2
    // never picks up the packages of day 1.
    fillList(out.packages, m.package());
}

// nextTaskId and nextPlayCount describe the following task as the server gave it. The link is not
// resolved or checked here, so a lookup by nextTaskId may find nothing and has to allow for that.
void fill(GsPlayTaskCfg& out, const gamecfg::PlayTaskCfg& m) {
    out.sceneId = m.sceneid();
    out.taskId = m.taskid();
    out.playCount = m.playcount();
    out.coins = m.coins();
    out.fare = m.fare();
    out.nextTaskId = m.nexttaskid();
    out.nextPlayCount = m.nextplaycount();
    out.gameGold = m.gamegold();
}

void fill(GsPokerTaskCfg& out, const gamecfg::GamblingPartyTaskCfg& m) {
    out.sceneId = m.sceneid();
    out.taskId = m.taskid();
    out.taskType = m.tasktype();
    out.name = m.name();
    out.desc = m.desc();
    out.rate = m.rate();
    out.coins = m.coins();
    out.points = m.points();
    out.fare = m.fare();
}

void fill(GsContinueLoginCfg& out, const gamecfg::DailyAttCfg& m) {
    out.attDay = m.attday();
    out.coins = m.coins();
    out.points = m.points();
    out.fare = m.fare();
    // The vip amounts are stored beside the ordinary ones and not added to them. With coins 100
    // and vipCoins 50 the record holds both numbers, and the choice or sum is made elsewhere.
    out.vipCoins = m.vipcoins();
    out.vipPoints = m.vippoints();
    out.vipFare = m.vipfare();
    out.gameGold = m.gamegold();
    out.vipGameGold = m.vipgamegold();
}

void fill(GsGameAchieveCfg& out, const gamecfg::GameAchieveCfg& m) {
    out.id = m.id();
    out.achieveType = m.achievetype();
    out.achieveSubType = m.achievesubtype();
    out.showType = m.showtype();
    out.name = m.name();
    out.desc = m.desc();
    out.neednum = m.neednum();
    // A list of plain values, so assign copies it whole and replaces what was there. An empty list
    // in the message leaves depends empty.
    out.depends.assign(m.depends().begin(), m.depends().end());
    out.isAutoAward = m.isautoaward();
    out.picid = m.picid();
    out.coins = m.coins();
    out.points = m.points();
    out.fares = m.fares();
    out.itemid = m.itemid();
}

void fill(GsTitleNameMsg& out, const gamecfg::TitleNameMsg& m) {
    out.titleLevel = m.titlelevel();
    out.titleName = m.titlename();
    out.titlePoints = m.titlepoints();
}

void fill(GsActiveGradeMsg& out, const gamecfg::ActiveGradeMsg& m) {
    out.activeLevel = m.activelevel();
    out.activeVal = m.activeval();
    out.activeAward = m.activeaward();
    out.activeName = m.activename();
}

void fill(GsMatchGradeMsg& out, const gamecfg::MatchPointsGradeCfg& m) {
    out.level = m.level();
    out.minpoints = m.minpoints();
    out.name = m.name();
}

void fill(GsPublicTaskGivingMsg& out, const gamecfg::PublicTaskGivingMsg& m) {
    out.sceneId = m.sceneid();
    out.coins = m.coins();
    out.fare = m.fare();
}

void fill(Level_Award& out, const gamecfg::Award& m) {
    out.type = m.type();
    out.num = m.num();
}

void fill(Level_TaskList& out, const gamecfg::TaskList& m) {
    out.taskId = m.taskid();
    out.descr = m.descr();
    out.starLevel = m.starlevel();
    out.nextTaskId = m.nexttaskid();
    out.coin = m.coin();
    out.point = m.point();
    out.fare = m.fare();
}

// The deepest of the level converters: one stage holds two lists of different kinds, and each list
// picks its own element overload. The next ids are copied as numbers and not followed, so the
// order of stages in the list does not matter here.
void fill(Level_StageList& out, const gamecfg::StageList& m) {
    out.id = m.id();
    out.stageId = m.stageid();
    out.type = m.type();
    out.name = m.name();
    out.isAutoAward = m.isautoaward();
    fillList(out.awards, m.award());
    out.nextMainId = m.nextmainid();
    out.nextBranchId = m.nextbranchid();
    out.mapId = m.mapid();
    // Tasks carry their own nextTaskId links and keep the message order. They are appended, as the
    // awards are, so a stage record must start empty.
    fillList(out.tasks, m.tasklist());
    out.taskAwardDesc = m.taskawarddesc();
}

}  // namespace reply
