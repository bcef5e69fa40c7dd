// The server game configuration: the converters of its element messages and the whole record.
// Every list keeps the reply's order; singular sub-messages the server left out read as defaults.
#include "Core/net/GameServer.h"
#include "Core/net/ReplyConverters.h"

namespace {
// Record occurs only in the return type, so the caller has to name it, while Message is deduced
// from the argument. The two types together decide which reply::fill runs.
template <typename Record, typename Message>
Record convert(const Message& message) {
    Record record;
    reply::fill(record, message);
    return record;
}
}  // namespace

// The named converters each handle one element and keep no state; toGameCfg below calls them while
// it walks the lists.
GsTableCfg GameServer::getTableCfg(const gamecfg::TableTypeCfg& m) { return convert<GsTableCfg>(m); }
GsTimeGivingCfg GameServer::getTimeGifgCfg(const gamecfg::PlayTimeGivingCfg& m) { return convert<GsTimeGivingCfg>(m); }
GsProtectCfg GameServer::getProtectCfg(const gamecfg::BankruptGivingCfg& m) { return convert<GsProtectCfg>(m); }
GsNew7DayCfg GameServer::getNew7Cfg(const gamecfg::FirstWeekGivingCfg& m) { return convert<GsNew7DayCfg>(m); }
GsPlayTaskCfg GameServer::getPlayerCfg(const gamecfg::PlayTaskCfg& m) { return convert<GsPlayTaskCfg>(m); }
GsPokerTaskCfg GameServer::getPokerCfg(const gamecfg::GamblingPartyTaskCfg& m) { return convert<GsPokerTaskCfg>(m); }
GsContinueLoginCfg GameServer::getContinueLoginCfg(const gamecfg::DailyAttCfg& m) {
    return convert<GsContinueLoginCfg>(m);
}
GsGameAchieveCfg GameServer::getAchieveCfg(const gamecfg::GameAchieveCfg& m) { return convert<GsGameAchieveCfg>(m); }
GsTitleNameMsg GameServer::getTitleNameCfg(const gamecfg::TitleNameMsg& m) { return convert<GsTitleNameMsg>(m); }
GsActiveGradeMsg GameServer::getActiveGradeCfg(const gamecfg::ActiveGradeMsg& m) { return convert<GsActiveGradeMsg>(m); }
GsMatchGradeMsg GameServer::getMatchGradeCfg(const gamecfg::MatchPointsGradeCfg& m) {
    return convert<GsMatchGradeMsg>(m);
}

// Builds the record from nothing on each call, so no entry of an earlier configuration can remain.
// A list that is empty in the reply gives an empty vector.
GsGameCfg GameServer::toGameCfg(const gamecfg::Ans_GetGameCfg& m) {
    GsGameCfg config;
    config.gameId = m.gameid();
    config.serverId = m.serverid();
    for (const auto& e : m.ttlist()) config.tableCfgs.push_back(getTableCfg(e));
    for (const auto& e : m.ptglist()) config.timeGivingCfgs.push_back(getTimeGifgCfg(e));
    // A single sub-message, not a list. No presence check is needed, because a protobuf accessor
    // returns a default instance, not null, when the field is absent.
    config.protectCfg = getProtectCfg(m.bgcfg());
    for (const auto& e : m.fwlist()) config.new7DayCfgs.push_back(getNew7Cfg(e));
    for (const auto& e : m.ptlist()) config.playTaskCfgs.push_back(getPlayerCfg(e));
    for (const auto& e : m.gptlist()) config.pokerTaskCfgs.push_back(getPokerCfg(e));
    for (const auto& e : m.dalist()) config.continueLoginCfgs.push_back(getContinueLoginCfg(e));
    for (const auto& e : m.achievelist()) config.achieveCfgs.push_back(getAchieveCfg(e));
    for (const auto& e : m.titlelist()) config.titleNames.push_back(getTitleNameCfg(e));
    for (const auto& e : m.gradelist()) config.activeGrades.push_back(getActiveGradeCfg(e));
    for (const auto& e : m.matchpgradelist()) config.matchGrades.push_back(getMatchGradeCfg(e));
    // The ptask sub-message is flattened: its two counts and its list become direct members of
    // config instead of a nested record.
    config.publicTaskPlayCount = m.ptask().playcount();
    config.publicTaskVipPlayCount = m.ptask().vipplaycount();
    // This element type and the stage below have no named converter, so convert is called
    // directly.
    for (const auto& e : m.ptask().taskgiving()) config.publicTaskGivings.push_back(convert<GsPublicTaskGivingMsg>(e));
    // The first stagelist() is the sub-message, the second the repeated field inside it.
    for (const auto& e : m.stagelist().stagelist()) config.stages.push_back(convert<Level_StageList>(e));
    return config;
}
