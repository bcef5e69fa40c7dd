// Converters from the hall protocol's reply messages into the hall records: one fill overload per
// (record, message) pair. Each copies every field the record takes, in record order; a field the
// server left out reads as its default. Used by the server connection's reply handlers only, so
// that the rest of the system never sees a protocol message. Any thread; no state.
#pragma once

#include "Achieve.pb.h"
#include "DailyAtt.pb.h"
#include "DailyGiving.pb.h"
#include "First7DayGiving.pb.h"
#include "GamblingPartyTask.pb.h"
#include "GameItem.pb.h"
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

#include "Core/game/GsGameCfg.h"
#include "Core/game/HallMatchRecords.h"
#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"

namespace reply {

// These declarations have to stay above fillList. Its call to fill depends on template types, and
// ordinary lookup sees only what is declared before the template; lookup through the argument
// types searches their own namespaces, such as tutorial or rank, and need not reach reply. An
// overload declared below could therefore be missed even though it exists.
void fill(PlayerInfo& out, const tutorial::Ans_TablePlayerInfo& m);
void fill(SimpleTableInfo& out, const tutorial::Ans_SimpleTableInfo& m);
void fill(TableList& out, const tutorial::Ans_Pro_GetTableListInfo& m);
// Shows the form for a single nested message: the converter calls the overload for the inner pair
// directly. A nested message the server left out still arrives as a default instance, so no
// presence check is made.
void fill(SearchTable& out, const tutorial::Ans_Pro_SearchTable& m);
void fill(ScenePlayerNum& out, const tutorial::Ans_GetPlayerNum& m);
void fill(LoginRet& out, const test::Ans_Login& m);
void fill(UserBaseInfo& out, const test::Ans_BaseInfo& m);
void fill(UserGameInfo& out, const test::Ans_GameInfo& m);
// The return type is void throughout, so a conversion can't report a refusal by the server. Codes
// such as retCode are ordinary fields for the caller to test.
void fill(NormalReturn& out, const tutorial::Ans_NormalReturn& m);
void fill(CardTaskQuery& out, const tutorial::Ans_GamblingPartyTask& m);
void fill(CardResultInfo& out, const tutorial::GPTResultInfo& m);
void fill(CardTaskFinish& out, const tutorial::Ans_GamblingPartyTaskResult& m);
void fill(TimeGiftBQuery& out, const tutorial::PlayTimeGiftBagQueryMsg& m);
void fill(TimeGiftGiving& out, const tutorial::PlayTimeGiftBagGivingMsg& m);
void fill(GetMyPublicTaskMsg& out, const proto::Rsp_GetMyPublicTaskMsg& m);
void fill(FinishPublicTaskMsg& out, const proto::Rsp_FinishPublicTaskMsg& m);
void fill(tgGoodsList& out, const proto::GoodsList& m);
// Several replies have identical contents but different message types. They are listed separately
// because overloads are chosen by the generated type, not by which accessors a message has.
void fill(GetMyPublicTaskGoodsMsg& out, const proto::Rsp_GetMyPublicTaskGoodsMsg& m);
void fill(GetMyPublicTaskBuyBox& out, const proto::Rsp_GetMyPublicTaskBuyBox& m);
void fill(GetMyPublicTaskRewardMsg& out, const proto::Rsp_GetMyPublicTaskRewardMsg& m);
void fill(UserInfoChg& out, const test::Ans_UserInfoChg& m);
void fill(NewUserAward& out, const tutorial::NewUserNotifyMsg& m);
void fill(DailyGiving& out, const proto::Ans_DailyGiving& m);
void fill(KeepLogin& out, const tutorial::Ans_GetDailyAttStatus& m);
void fill(QueryMyTask& out, const proto::Rsp_GetMyTaskMsg& m);
void fill(FinishMyTask& out, const proto::Rsp_FinishTaskMsg& m);
void fill(NewSevenDay& out, const act::RowMsg& m);
void fill(NewSevenQuery& out, const act::QueryMsg& m);
void fill(NewSevenGive& out, const act::GetMsg& m);
// An element overload like this one is rarely called by name; fillList finds it when the list
// converter next to it is compiled. Removing it breaks the list conversion even where a search
// shows no direct caller.
void fill(AchieveItem& out, const tutorial::AchieveRow& m);
void fill(AchieveList& out, const tutorial::Rsp_AchieveList& m);
void fill(AchieveComplete& out, const tutorial::Rsp_AchieveCompleted& m);
void fill(GetAchieveAwardMsg& out, const tutorial::Rsp_GetAchieveAward& m);
void fill(ReqVipGiving& out, const act::Ans_QueryVipDailyGiving& m);
void fill(GetVipGiving& out, const act::Ans_GetVipDailyGiving& m);
void fill(QueryGradeGiving& out, const test::Ans_QueryActiveGradeGiving& m);
void fill(GetGradeGiving& out, const test::Ans_GetActiveGradeGiving& m);
void fill(GetMyFirstPayMsg& out, const proto::Rsp_GetMyFirstPayMsg& m);
void fill(ExchangeCoins& out, const proto::rsp_GetMyDiamodMsg& m);
void fill(SceneRemainFare& out, const tutorial::GameRemainFare& m);
void fill(SearchGameRemainFare& out, const tutorial::Ans_SearchGameRemainFare& m);
void fill(StarFareRet& out, const tutorial::Ans_GetStarFare& m);
void fill(GameMailCount& out, const mail::MailsCount& m);
void fill(GameMailCountMsg& out, const mail::Rsp_MailsCountMsg& m);
void fill(GameMail& out, const mail::Mail& m);
void fill(GameMailList& out, const mail::Rsp_MailsListMsg& m);
// RankMsg and RankList each accept two message types. The record doesn't record its source, and
// the coin overload leaves titlename untouched, so start from a new record for each reply.
void fill(RankMsg& out, const rank::Rsp_PointsRankMsg& m);
void fill(RankMsg& out, const rank::Rsp_CoinRankMsg& m);
void fill(RankList& out, const rank::Rsp_PointsRankList& m);
void fill(RankList& out, const rank::Rsp_CoinRankList& m);
void fill(AchieveRankMsg& out, const rank::Rsp_AchieveRankMsg& m);
void fill(AchieveRankList& out, const rank::Rsp_AchieveRankList& m);
void fill(PlayCardCountRankMsg& out, const rank::Rsp_PlayCardCountMsg& m);
// The record has to be a DayRankList or derive from one, because the definition hands it to a
// shared template that fills today's and yesterday's entries.
void fill(PlayCardCountRankList& out, const rank::Rsp_PlayCardCountList& m);
void fill(GradeActiveRankMsg& out, const rank::Rsp_GradeActiveMsg& m);
void fill(GradeActiveRankList& out, const rank::Rsp_GradeActiveList& m);
void fill(PayCoinRankMsg& out, const rank::Rsp_PayCoinRankMsg& m);
void fill(PayCoinRankList& out, const rank::Rsp_PayCoinRankList& m);
void fill(WinCoinRankMsg& out, const rank::Rsp_WinCoinRankMsg& m);
void fill(WinCoinRankList& out, const rank::Rsp_WinCoinRankList& m);
void fill(MatchRankMsg& out, const rank::MatchPointsRankMsg& m);
// The weekly and total rankings fill the same record type. Keep them in two objects, since the
// entries are appended and the player's own rank is overwritten.
void fill(MatchPointsRankList& out, const rank::Ans_WeekMatchPointsRank& m);
void fill(MatchPointsRankList& out, const rank::Ans_TotalMatchPointsRank& m);
void fill(RankAwardInfo& out, const rank::QueryRankAwradList& m);
void fill(QueryRankAward& out, const rank::Ans_QueryRankAward& m);
void fill(GetRankAwark& out, const rank::Ans_GetRankAward& m);
void fill(SelfRank& out, const rank::Rsp_MyRankMsg& m);
void fill(TodayStar& out, const rank::Rsp_jinrizhixingMsg& m);
void fill(MatchInfoStru& out, const match::MatchInfo& m);
void fill(MyApplyMatchInfo& out, const match::Ans_MyApplyMatchInfo& m);
void fill(UserMatchInfoStru& out, const match::UserMatchRecord& m);
void fill(MatchPlayerStru& out, const match::MatchPlayerInfo& m);
void fill(MatchPlayerList& out, const match::Ans_GetMatchPlayerList& m);
void fill(UserMatchResultStru& out, const match::UserMatchResult& m);
void fill(MyMatchResult& out, const match::Ans_MyMatchResult& m);
void fill(MatchResultList& out, const match::Ans_MatchResult& m);
// The first of the match config converters, which nest: the whole reply holds matches and a match
// holds rewards. Each level relies on the one below being declared here.
void fill(MatchRewardCfgStru& out, const match::MatchRewardCfg& m);
void fill(MatchCfgStruct& out, const match::MatchCfg& m);
void fill(MatchCfgArr& out, const match::Ans_MatchCfg& m);
void fill(UserCurMatchInfo& out, const match::UserCurMatchingInfo& m);
void fill(UserCurMatch& out, const match::Ans_UserCurMatchingInfo& m);
void fill(UserCurRankInfo& out, const match::Ans_UserCurRankInfo& m);
void fill(TurnRemain& out, const match::Ans_TurnRemain& m);
void fill(PropItemInfo& out, const tutorial::ItemInfo& m);
void fill(PropItemList& out, const tutorial::Ans_ItemList& m);
void fill(PropUpdateItem& out, const tutorial::Ans_UpdateItem& m);
void fill(PropGoodsInfo& out, const tutorial::GoodsInfo& m);
void fill(UsePropItem& out, const tutorial::Ans_UseItem& m);
void fill(PropSaleItem& out, const tutorial::Ans_SaleItem& m);
void fill(PropItemEffect& out, const tutorial::ItemEffectInfo& m);
void fill(PropItemEffectList& out, const tutorial::Ans_ItemEffectList& m);
void fill(PropBuyItem& out, const tutorial::Ans_BuyItem& m);
void fill(BoughtItems& out, const tutorial::HadBoughtItem& m);
void fill(HadBoughtItems& out, const tutorial::Ans_HadBoughtItems& m);
void fill(ReqTimeLimitGoodsList& out, const tutorial::Ans_QueryTimelimitGoodsList& m);
void fill(GetTimeLimitGoodsList& out, const tutorial::Ans_GetTimelimitGoods& m);
void fill(tgMyStageList& out, const proto::MyStageList& m);
void fill(GetMyStageMsg& out, const proto::Rsp_GetMyStageMsg& m);
void fill(tgMyTaskkList& out, const proto::MyTaskkList& m);
void fill(GetMyStageInfo& out, const proto::Rsp_GetMyStageInfo& m);
void fill(CurrentTaskInfo& out, const proto::Rsp_CurrentTaskInfo& m);
void fill(FinishStage& out, const proto::Rsp_FinishStage& m);
void fill(NotFinishStage& out, const proto::Rsp_NotFinishStage& m);
void fill(UserAward& out, const proto::Rsp_UserAward& m);
void fill(UserStarLevel& out, const proto::Rsp_UserStarLevel& m);
void fill(LevelOnceUnlock& out, const proto::Rsp_OneKeyUnChain& m);
// From here on the messages come from the gamecfg namespace and fill configuration records. The
// rule is the same as for replies: values are copied, and limits, links between entries and
// amounts are not validated.
void fill(GsTableCfg& out, const gamecfg::TableTypeCfg& m);
void fill(GsTimeGivingCfg& out, const gamecfg::PlayTimeGivingCfg& m);
void fill(GsProtectCfg& out, const gamecfg::BankruptGivingCfg& m);
void fill(FirstWeekPackage& out, const gamecfg::FirstWeekPackageMsg& m);
void fill(GsNew7DayCfg& out, const gamecfg::FirstWeekGivingCfg& m);
void fill(GsPlayTaskCfg& out, const gamecfg::PlayTaskCfg& m);
void fill(GsPokerTaskCfg& out, const gamecfg::GamblingPartyTaskCfg& m);
void fill(GsContinueLoginCfg& out, const gamecfg::DailyAttCfg& m);
void fill(GsGameAchieveCfg& out, const gamecfg::GameAchieveCfg& m);
void fill(GsTitleNameMsg& out, const gamecfg::TitleNameMsg& m);
void fill(GsActiveGradeMsg& out, const gamecfg::ActiveGradeMsg& m);
void fill(GsMatchGradeMsg& out, const gamecfg::MatchPointsGradeCfg& m);
void fill(GsPublicTaskGivingMsg& out, const gamecfg::PublicTaskGivingMsg& m);
// Award and TaskList elements are converted on behalf of the StageList overload below, which holds
// one list of each.
void fill(Level_Award& out, const gamecfg::Award& m);
void fill(Level_TaskList& out, const gamecfg::TaskList& m);
void fill(Level_StageList& out, const gamecfg::StageList& m);

// Appends one converted record for each element of a repeated message field, in order.
template <typename Record, typename Repeated>
void fillList(std::vector<Record>& out, const Repeated& messages) {
    // Makes room for the old and new elements together, so the loop doesn't reallocate: 2 held and
    // 3 arriving reserve 5. The message count is a signed int in protobuf, and the cast keeps the
    // sum in size_t. Existing elements are kept, since nothing is cleared, so a caller wanting
    // only the new ones must pass an empty vector.
    out.reserve(out.size() + static_cast<size_t>(messages.size()));
    // An empty repeated field skips the loop and leaves the vector's contents as they were.
    // Elements are neither filtered nor checked for duplicates.
    for (const auto& message : messages) {
        // The record is built in place and filled afterwards, so Record must be default
        // constructible. Fields that its fill overload doesn't write keep their initial values.
        out.emplace_back();
        // The overload is chosen from Record and the element's message type when the template is
        // instantiated, and a missing pair is a compile error. That overload may call fillList
        // again for a nested list; it works on a vector inside this new element, so the reference
        // from back() stays valid.
        fill(out.back(), message);
    }
}

}  // namespace reply
