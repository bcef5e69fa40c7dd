// Recording fakes of the two receivers of a server connection: every call becomes a line (the
// operation's name and its int, bool and text arguments); the last record each operation received
// is kept for inspection. Thread-safe, since onConnect and onNetClose come from other threads.
#pragma once

#include <any>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Game.pb.h"
#include "Core/net/IGameServerEvent.h"
#include "Core/net/ITableEvent.h"

namespace nettest {

// Keeps two things for a test to read: the ordered lines of the calls heard, and the last record
// stored under each operation's name. The receivers derived from it write through store() and
// add(), while the test reads through take(), lines(), waitFor() and last(), possibly from another
// thread. One mutex guards both containers and is held only inside these methods. A receiver
// stores the record before it adds the line, so a test that has seen the line can fetch the
// record.
class CallLog {
public:
    // Hands over the lines and leaves the log empty, so the next take() shows only what came
    // after. The records stay, which is why last() still works after it.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<std::string> out;
        out.swap(m_lines);
        return out;
    }
    // A copy, for looking at the log without consuming it.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    // Blocks until a line equal to the whole text is in the log, or returns false at the time-out.
    // The line is not removed, so a second wait for the same text succeeds at once unless take()
    // came between; to wait for a repeated call, take() the first one before it.
    bool waitFor(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> guard(m_mutex);
        // The lock is released while waiting, so add() can get in; the predicate itself runs with
        // the lock held and may read m_lines.
        return m_changed.wait_for(guard, timeout, [&] {
            for (const auto& l : m_lines)
                if (l == line) return true;
            return false;
        });
    }
    // Returns a copy of the last record of that operation. T must be named by the caller and be
    // exactly the stored type, as in last<GsGameCfg>("onGameCfg"). It must also be
    // default-constructible for the cases where there is nothing to return.
    template <typename T>
    T last(const std::string& op) {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto it = m_records.find(op);
        // An operation that was not called, or that stores no record, gives a default T. A test
        // that must tell this from a real record full of defaults has to check the log line too.
        if (it == m_records.end()) return T();
        // The pointer form of any_cast yields null on a type mismatch, where the reference form
        // would throw. No conversion is tried, not even to a base class.
        const T* value = std::any_cast<T>(&it->second);
        return value ? *value : T();
    }

protected:
    // Takes the mutex itself, and std::mutex is not recursive, so it must not be called with the
    // lock already held.
    void add(const std::string& line) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(line);
        // Wakes all waiters, since different threads may be waiting for different lines and each
        // has to test its own.
        m_changed.notify_all();
    }
    template <typename T>
    void store(const std::string& op, const T& record) {
        // store() and add() lock separately. Another thread may therefore see a record whose line
        // is still to come, but not a line whose record is missing, as long as callers keep the
        // order store, then add.
        std::lock_guard<std::mutex> guard(m_mutex);
        // Replaces the earlier record of the same name, whatever its type, so only the last of
        // several calls can be inspected. std::any needs T to be copyable.
        m_records[op] = record;
    }

private:
    std::mutex m_mutex;
    // Signalled by add() alone; a change to m_records wakes nobody.
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    // Keyed by the operation's name; the std::any holds each operation's own record type, so one
    // map serves them all.
    std::map<std::string, std::any> m_records;
};

// Stands in for the game side of the connection and turns its callbacks into log entries. Leading
// int and bool arguments go into the line, separated by spaces, while a record argument is stored
// under the method's name and read back with last(). A test therefore compares lines to check
// which calls came and in what order, and then looks into the record for the contents. The methods
// do nothing else, except that onConnect also runs the test's hook.
class RecordingGameEvent : public IGameServerEvent, public CallLog {
public:
    // Called from inside onConnect, as the game manager sends its log-in there.
    std::function<void(int, bool)> onConnectHook;

    void onLoginRet(int a0, int a1, LoginRet a2) override {
        std::string line = "onLoginRet";
        line += " " + std::to_string(a0);
        line += " " + std::to_string(a1);
        // Stored before the line is added: a test woken by waitFor() may call last() immediately
        // and must find this record and not the previous one.
        store("onLoginRet", a2);
        add(line);
    }
    // For a0 of 7 the line is "onUserGameInfo 7". The contents of the UserInfo do not appear in
    // it, so two calls that differ only there give equal lines.
    void onUserGameInfo(int a0, UserInfo a1) override {
        std::string line = "onUserGameInfo";
        line += " " + std::to_string(a0);
        store("onUserGameInfo", a1);
        add(line);
    }
    void onTableList(int a0, TableList a1) override {
        std::string line = "onTableList";
        line += " " + std::to_string(a0);
        store("onTableList", a1);
        add(line);
    }
    void onPushDialogBox(int a0, PushMsg a1) override {
        std::string line = "onPushDialogBox";
        line += " " + std::to_string(a0);
        store("onPushDialogBox", a1);
        add(line);
    }
    void onConnect(int a0, bool a1) override {
        std::string line = "onConnect";
        line += " " + std::to_string(a0);
        // Gives "onConnect 7 true" or "onConnect 7 false", the exact text a test passes to
        // waitFor().
        line += a1 ? " true" : " false";
        add(line);
        // Runs after add() has released the mutex, so the hook may use take() or lines() without
        // deadlock, and what it causes is logged after the onConnect line. It runs on the thread
        // that called onConnect. The hook variable is not guarded by the mutex, so set it before
        // connecting. The test for an empty hook matters because calling an empty std::function
        // throws.
        if (onConnectHook) onConnectHook(a0, a1);
    }
    // There is no record here; the line alone tells which id was closed, so a test waits for
    // "onNetClose 7" and not for the bare name.
    void onNetClose(int a0) override {
        std::string line = "onNetClose";
        line += " " + std::to_string(a0);
        add(line);
    }
    void onNewGive(int a0, NewUserAward a1) override {
        std::string line = "onNewGive";
        line += " " + std::to_string(a0);
        store("onNewGive", a1);
        add(line);
    }
    void onBankruptcyProtect(int a0, DailyGiving a1) override {
        std::string line = "onBankruptcyProtect";
        line += " " + std::to_string(a0);
        store("onBankruptcyProtect", a1);
        add(line);
    }
    // All the arguments fit into the line, so nothing is stored and last("onError") has only
    // defaults to give.
    void onError(int a0, int a1, int a2, std::string a3) override {
        std::string line = "onError";
        line += " " + std::to_string(a0);
        line += " " + std::to_string(a1);
        line += " " + std::to_string(a2);
        // The brackets make an empty text visible: ids 7, 315 and -1 with no text give "onError 7
        // 315 -1 []". They also keep spaces in the text apart from the numbers before it.
        line += " [" + a3 + "]";
        add(line);
    }
    void onAchieveList(int a0, AchieveList a1) override {
        std::string line = "onAchieveList";
        line += " " + std::to_string(a0);
        store("onAchieveList", a1);
        add(line);
    }
    void onAchieveComplete(int a0, AchieveComplete a1) override {
        std::string line = "onAchieveComplete";
        line += " " + std::to_string(a0);
        store("onAchieveComplete", a1);
        add(line);
    }
    void onScenePlayerNum(int a0, ScenePlayerNum a1) override {
        std::string line = "onScenePlayerNum";
        line += " " + std::to_string(a0);
        store("onScenePlayerNum", a1);
        add(line);
    }
    void onKeepLogin(int a0, KeepLogin a1) override {
        std::string line = "onKeepLogin";
        line += " " + std::to_string(a0);
        store("onKeepLogin", a1);
        add(line);
    }
    // Without an int argument the line is just the method's name, so repeated calls give identical
    // lines and only their number tells them apart.
    void onNotifyMsg(NotifyStru a0) override {
        std::string line = "onNotifyMsg";
        store("onNotifyMsg", a0);
        add(line);
    }
    // Both ints are in the line in argument order, so swapped arguments show up: "onKeepLoginGet 7
    // 2" is not "onKeepLoginGet 2 7".
    void onKeepLoginGet(int a0, int a1) override {
        std::string line = "onKeepLoginGet";
        line += " " + std::to_string(a0);
        line += " " + std::to_string(a1);
        add(line);
    }
    // ITableEvent has an onEnterTable too. The game's line is the bare name, while the table's has
    // an int after it, so the expected text depends on which recorder is asked.
    void onEnterTable(EnterTable a0) override {
        std::string line = "onEnterTable";
        store("onEnterTable", a0);
        add(line);
    }
    void onQueryGameTask(int a0, QueryMyTask a1) override {
        std::string line = "onQueryGameTask";
        line += " " + std::to_string(a0);
        store("onQueryGameTask", a1);
        add(line);
    }
    void onFinishTask(FinishMyTask a0) override {
        std::string line = "onFinishTask";
        store("onFinishTask", a0);
        add(line);
    }
    // Here the line carries an int; the table recorder's method of the same name logs the name
    // alone.
    void onQueryTimeGift(int a0, TimeGiftBQuery a1) override {
        std::string line = "onQueryTimeGift";
        line += " " + std::to_string(a0);
        store("onQueryTimeGift", a1);
        add(line);
    }
    void onGetTimeGift(int a0, TimeGiftGiving a1) override {
        std::string line = "onGetTimeGift";
        line += " " + std::to_string(a0);
        store("onGetTimeGift", a1);
        add(line);
    }
    void onKicked(NormalReturn a0) override {
        std::string line = "onKicked";
        store("onKicked", a0);
        add(line);
    }
    void onMailCount(GameMailCountMsg a0) override {
        std::string line = "onMailCount";
        store("onMailCount", a0);
        add(line);
    }
    void onMailList(GameMailList a0) override {
        std::string line = "onMailList";
        store("onMailList", a0);
        add(line);
    }
    void onDelMail(NormalReturn a0) override {
        std::string line = "onDelMail";
        store("onDelMail", a0);
        add(line);
    }
    void on7DayQuery(NewSevenQuery a0) override {
        std::string line = "on7DayQuery";
        store("on7DayQuery", a0);
        add(line);
    }
    void onGet7Day(NewSevenGive a0) override {
        std::string line = "onGet7Day";
        store("onGet7Day", a0);
        add(line);
    }
    void onSearchTable(SearchTable a0) override {
        std::string line = "onSearchTable";
        store("onSearchTable", a0);
        add(line);
    }
    // The value itself is the result, so it goes into the line and no record is kept.
    void onMyFare(int a0) override {
        std::string line = "onMyFare";
        line += " " + std::to_string(a0);
        add(line);
    }
    void onApllyFare(NormalReturn a0) override {
        std::string line = "onApllyFare";
        store("onApllyFare", a0);
        add(line);
    }
    void onRemainFare(SearchGameRemainFare a0) override {
        std::string line = "onRemainFare";
        store("onRemainFare", a0);
        add(line);
    }
    void onRankFare(StarFareRet a0) override {
        std::string line = "onRankFare";
        store("onRankFare", a0);
        add(line);
    }
    // The point and coin ranks share the type RankList, so the name is what keeps their records
    // apart; asking last() for the wrong one gives a plausible list and no type mismatch.
    void onPointRank(RankList a0) override {
        std::string line = "onPointRank";
        store("onPointRank", a0);
        add(line);
    }
    void onCoinRank(RankList a0) override {
        std::string line = "onCoinRank";
        store("onCoinRank", a0);
        add(line);
    }
    void onMyRank(SelfRank a0) override {
        std::string line = "onMyRank";
        store("onMyRank", a0);
        add(line);
    }
    void onTodayStar(TodayStar a0) override {
        std::string line = "onTodayStar";
        store("onTodayStar", a0);
        add(line);
    }
    void onAchieveRank(AchieveRankList a0) override {
        std::string line = "onAchieveRank";
        store("onAchieveRank", a0);
        add(line);
    }
    void onPlayCountRank(PlayCardCountRankList a0) override {
        std::string line = "onPlayCountRank";
        store("onPlayCountRank", a0);
        add(line);
    }
    void onGradeActiveRank(GradeActiveRankList a0) override {
        std::string line = "onGradeActiveRank";
        store("onGradeActiveRank", a0);
        add(line);
    }
    void onPayCoinRank(PayCoinRankList a0) override {
        std::string line = "onPayCoinRank";
        store("onPayCoinRank", a0);
        add(line);
    }
    void onWinCoinRank(WinCoinRankList a0) override {
        std::string line = "onWinCoinRank";
        store("onWinCoinRank", a0);
        add(line);
    }
    void onMatchPointsRank(MatchPointsRankList a0) override {
        std::string line = "onMatchPointsRank";
        store("onMatchPointsRank", a0);
        add(line);
    }
    // Same record type as onMatchPointsRank but its own key, so a weekly list does not overwrite
    // the other one.
    void onWeekMatchPointsRank(MatchPointsRankList a0) override {
        std::string line = "onWeekMatchPointsRank";
        store("onWeekMatchPointsRank", a0);
        add(line);
    }
    // NormalReturn is the record of several operations in this class. The result in it is not part
    // of the line, so a refused and an accepted request look alike in the log until
    // last<NormalReturn>("onMatchApply") is read.
    void onMatchApply(NormalReturn a0) override {
        std::string line = "onMatchApply";
        store("onMatchApply", a0);
        add(line);
    }
    void onMatchCancle(NormalReturn a0) override {
        std::string line = "onMatchCancle";
        store("onMatchCancle", a0);
        add(line);
    }
    void onMatchExit(NormalReturn a0) override {
        std::string line = "onMatchExit";
        store("onMatchExit", a0);
        add(line);
    }
    void onMatchApplyInfo(MyApplyMatchInfo a0) override {
        std::string line = "onMatchApplyInfo";
        store("onMatchApplyInfo", a0);
        add(line);
    }
    void onMatchStart(MatchStart a0) override {
        std::string line = "onMatchStart";
        store("onMatchStart", a0);
        add(line);
    }
    void onMatchUserInfo(UserMatchInfoStru a0) override {
        std::string line = "onMatchUserInfo";
        store("onMatchUserInfo", a0);
        add(line);
    }
    void onMatchPlayerList(MatchPlayerList a0) override {
        std::string line = "onMatchPlayerList";
        store("onMatchPlayerList", a0);
        add(line);
    }
    void onMatchMyResult(MyMatchResult a0) override {
        std::string line = "onMatchMyResult";
        store("onMatchMyResult", a0);
        add(line);
    }
    void onMatchResult(MatchResultList a0) override {
        std::string line = "onMatchResult";
        store("onMatchResult", a0);
        add(line);
    }
    void onMatchInfo(MatchInfoStru a0) override {
        std::string line = "onMatchInfo";
        store("onMatchInfo", a0);
        add(line);
    }
    void onMatchCfg(MatchCfgArr a0) override {
        std::string line = "onMatchCfg";
        store("onMatchCfg", a0);
        add(line);
    }
    void onMatchCurInfo(UserCurMatch a0) override {
        std::string line = "onMatchCurInfo";
        store("onMatchCurInfo", a0);
        add(line);
    }
    void onMatchTurnRemain(TurnRemain a0) override {
        std::string line = "onMatchTurnRemain";
        store("onMatchTurnRemain", a0);
        add(line);
    }
    void onMatchTurnRank(UserCurRankInfo a0) override {
        std::string line = "onMatchTurnRank";
        store("onMatchTurnRank", a0);
        add(line);
    }
    void onPropList(PropItemList a0) override {
        std::string line = "onPropList";
        store("onPropList", a0);
        add(line);
    }
    void onUseProp(UsePropItem a0) override {
        std::string line = "onUseProp";
        store("onUseProp", a0);
        add(line);
    }
    void onSaleProp(PropSaleItem a0) override {
        std::string line = "onSaleProp";
        store("onSaleProp", a0);
        add(line);
    }
    void onPropUpdate(PropUpdateItem a0) override {
        std::string line = "onPropUpdate";
        store("onPropUpdate", a0);
        add(line);
    }
    void onPropEffect(PropItemEffectList a0) override {
        std::string line = "onPropEffect";
        store("onPropEffect", a0);
        add(line);
    }
    void onBuyProp(PropBuyItem a0) override {
        std::string line = "onBuyProp";
        store("onBuyProp", a0);
        add(line);
    }
    void onSearchProp(HadBoughtItems a0) override {
        std::string line = "onSearchProp";
        store("onSearchProp", a0);
        add(line);
    }
    // The two overloads log the same line and share one key, so the log cannot tell them apart and
    // the later call replaces the record of the earlier one. The record's type shows which came
    // last: last() with the other type returns a default value.
    void onTimeLimitGoods(ReqTimeLimitGoodsList a0) override {
        std::string line = "onTimeLimitGoods";
        store("onTimeLimitGoods", a0);
        add(line);
    }
    void onTimeLimitGoods(GetTimeLimitGoodsList a0) override {
        std::string line = "onTimeLimitGoods";
        store("onTimeLimitGoods", a0);
        add(line);
    }
    // The nested lists are kept as part of the copied record, so a test can check their order and
    // entries after the callback has returned.
    void onGameCfg(GsGameCfg a0) override {
        std::string line = "onGameCfg";
        store("onGameCfg", a0);
        add(line);
    }
    // There is nothing to store; the update notice leaves the record of an earlier onGameCfg
    // untouched.
    void onGameCfgUpdate() override {
        std::string line = "onGameCfgUpdate";
        add(line);
    }
    void onGetAchieveAward(GetAchieveAwardMsg a0) override {
        std::string line = "onGetAchieveAward";
        store("onGetAchieveAward", a0);
        add(line);
    }
    void onReqVip(ReqVipGiving a0) override {
        std::string line = "onReqVip";
        store("onReqVip", a0);
        add(line);
    }
    void onGetVip(GetVipGiving a0) override {
        std::string line = "onGetVip";
        store("onGetVip", a0);
        add(line);
    }
    void onReqGradeGiving(QueryGradeGiving a0) override {
        std::string line = "onReqGradeGiving";
        store("onReqGradeGiving", a0);
        add(line);
    }
    void onGetGradeGiving(GetGradeGiving a0) override {
        std::string line = "onGetGradeGiving";
        store("onGetGradeGiving", a0);
        add(line);
    }
    void onFirstPayMsg(GetMyFirstPayMsg a0) override {
        std::string line = "onFirstPayMsg";
        store("onFirstPayMsg", a0);
        add(line);
    }
    void onExchangeToCoins(ExchangeCoins a0) override {
        std::string line = "onExchangeToCoins";
        store("onExchangeToCoins", a0);
        add(line);
    }
    void onUserInfoChange(UserInfoChg a0) override {
        std::string line = "onUserInfoChange";
        store("onUserInfoChange", a0);
        add(line);
    }
    void onQueryRankAward(QueryRankAward a0) override {
        std::string line = "onQueryRankAward";
        store("onQueryRankAward", a0);
        add(line);
    }
    void onGetRankAwark(GetRankAwark a0) override {
        std::string line = "onGetRankAwark";
        store("onGetRankAwark", a0);
        add(line);
    }
    // Logged as two numbers in argument order, for example "onUserLevelUp 7 12", with no record
    // behind it.
    void onUserLevelUp(int a0, int a1) override {
        std::string line = "onUserLevelUp";
        line += " " + std::to_string(a0);
        line += " " + std::to_string(a1);
        add(line);
    }
    void onUnlockLevels(GetMyStageMsg a0) override {
        std::string line = "onUnlockLevels";
        store("onUnlockLevels", a0);
        add(line);
    }
    void onCurrentLevelInfo(GetMyStageInfo a0) override {
        std::string line = "onCurrentLevelInfo";
        store("onCurrentLevelInfo", a0);
        add(line);
    }
    void onStartLevelGame(NormalReturn a0) override {
        std::string line = "onStartLevelGame";
        store("onStartLevelGame", a0);
        add(line);
    }
    // Kept under its own name, so a restart's result does not hide that of onStartLevelGame,
    // though both are NormalReturn.
    void onRestartLevelGame(NormalReturn a0) override {
        std::string line = "onRestartLevelGame";
        store("onRestartLevelGame", a0);
        add(line);
    }
    void onOpenLevel() override {
        std::string line = "onOpenLevel";
        add(line);
    }
    void onFinishLevel(FinishStage a0) override {
        std::string line = "onFinishLevel";
        store("onFinishLevel", a0);
        add(line);
    }
    void onNoFinishLevel(NotFinishStage a0) override {
        std::string line = "onNoFinishLevel";
        store("onNoFinishLevel", a0);
        add(line);
    }
    void onLevelTaskInfo(CurrentTaskInfo a0) override {
        std::string line = "onLevelTaskInfo";
        store("onLevelTaskInfo", a0);
        add(line);
    }
    void onLevelAward(UserAward a0) override {
        std::string line = "onLevelAward";
        store("onLevelAward", a0);
        add(line);
    }
    void onLevelStar(UserStarLevel a0) override {
        std::string line = "onLevelStar";
        store("onLevelStar", a0);
        add(line);
    }
    void onLevelOnceUnlock(LevelOnceUnlock a0) override {
        std::string line = "onLevelOnceUnlock";
        store("onLevelOnceUnlock", a0);
        add(line);
    }
    void onFinishAllLevel() override {
        std::string line = "onFinishAllLevel";
        add(line);
    }
};

// Stands in for the table side of the connection. Its methods write short lines from their numbers
// and texts, and store copies of the records, also those that arrive by pointer, so that nothing
// depends on the sender's objects after the call. The log is separate from that of a
// RecordingGameEvent: operations of the same name do not mix, but the order between a table call
// and a game call is not recorded either.
class RecordingTableEvent : public ITableEvent, public CallLog {
public:
    void onPlayerChat(int s, GsChatMsg c) override {
        // The chat's contents are only in the record; the line has the leading int alone.
        store("onPlayerChat", c);
        add("onPlayerChat " + std::to_string(s));
    }
    void onEnterTable(int s, EnterTable* t) override {
        // Copies the object and not the pointer, so the record stays valid once the caller's
        // object is gone. The pointer is dereferenced unchecked and must not be null.
        store("onEnterTable", *t);
        add("onEnterTable " + std::to_string(s));
    }
    // This and the next three calls carry a number and a text as their outcome, so both go into
    // the line and no record is stored.
    void onLeaveTable(int s, int r, std::string m) override { add(ret("onLeaveTable", s, r, m)); }
    void onSitdown(int s, int r, std::string m) override { add(ret("onSitdown", s, r, m)); }
    void onStandup(int s, int r, std::string m) override { add(ret("onStandup", s, r, m)); }
    void onReady(int s, int r, std::string m) override { add(ret("onReady", s, r, m)); }
    void onGameStart(int s) override { add("onGameStart " + std::to_string(s)); }
    void onGameMessage(int p, google::protobuf::MessageLite* envelope) override {
        // Gives null for another message type and also for a null envelope. Such a call is still
        // logged, as "cmd -1 []", so a test sees the wrong message in its comparison instead of
        // crashing.
        auto* game = dynamic_cast<tutorial::Pro_GameMsg*>(envelope);
        // An envelope with gamecmdid 5 and parambytes "abc", received with p = 0, becomes
        // "onGameMessage 0 cmd 5 [abc]". The bytes are appended with their full length, zero bytes
        // included, so a test comparing binary content needs a std::string of the same length. The
        // envelope itself is not kept.
        add("onGameMessage " + std::to_string(p) + " cmd " + std::to_string(game ? game->gamecmdid() : -1) +
            " [" + (game ? game->parambytes() : std::string()) + "]");
    }
    void onPlayerEnter(int s, PlayerInfo* p) override {
        store("onPlayerEnter", *p);
        // The userID is repeated in the line so that the order in which several players enter can
        // be checked; the record holds only the last of them.
        add("onPlayerEnter " + std::to_string(s) + " " + std::to_string(p->userID));
    }
    void onPlayerLeave(int s, int u) override { add("onPlayerLeave " + std::to_string(s) + " " + std::to_string(u)); }
    void onPlayerSitDown(int s, int u, int seat) override {
        // Three numbers in argument order: s = 1, u = 42 and seat = 3 give "onPlayerSitDown 1 42
        // 3".
        add("onPlayerSitDown " + std::to_string(s) + " " + std::to_string(u) + " " + std::to_string(seat));
    }
    void onPlayerStandUp(int s, int u) override {
        add("onPlayerStandUp " + std::to_string(s) + " " + std::to_string(u));
    }
    void onPlayerUpdate(int s, PlayerInfo* p) override {
        // Has a key of its own, so an update leaves the record from onPlayerEnter as it was and
        // the two can be compared.
        store("onPlayerUpdate", *p);
        add("onPlayerUpdate " + std::to_string(s) + " " + std::to_string(p->userID));
    }
    // The flag is written as a word, in the same form as in onConnect.
    void onTrustee(int u, bool on) override { add("onTrustee " + std::to_string(u) + (on ? " true" : " false")); }
    // Calls that bring just a record go through rec(), which logs the bare name.
    void onCardTask(CardTaskQuery r) override { rec("onCardTask", r); }
    void onTaskFinish(CardTaskFinish r) override { rec("onTaskFinish", r); }
    void onQueryTimeGift(TimeGiftBQuery r) override { rec("onQueryTimeGift", r); }
    void onGetTimeGift(TimeGiftGiving r) override { rec("onGetTimeGift", r); }
    void onGameEnd(int s) override { add("onGameEnd " + std::to_string(s)); }
    void onPlayerReady(int u) override { add("onPlayerReady " + std::to_string(u)); }
    void onPublicTask(GetMyPublicTaskMsg r) override { rec("onPublicTask", r); }
    void onFinishPublicTask(FinishPublicTaskMsg r) override { rec("onFinishPublicTask", r); }
    void onPublicTaskGoods(GetMyPublicTaskGoodsMsg r) override { rec("onPublicTaskGoods", r); }
    void onPublicTaskReward(GetMyPublicTaskRewardMsg r) override { rec("onPublicTaskReward", r); }
    void onPublicTaskBuyBox(GetMyPublicTaskBuyBox r) override { rec("onPublicTaskBuyBox", r); }

private:
    // Builds the common line of the calls with a result: s = 1, r = 0 and an empty text for
    // onSitdown give "onSitdown 1 0 []". It is static because it only formats; the caller passes
    // the result to add().
    static std::string ret(const char* op, int s, int r, const std::string& m) {
        return std::string(op) + " " + std::to_string(s) + " " + std::to_string(r) + " [" + m + "]";
    }
    // The same name serves as key and as line, so they cannot drift apart, and T is deduced from
    // the argument, which makes it the type last() has to be asked for.
    template <typename T>
    void rec(const char* op, const T& r) {
        // The record goes first here as well, so that the line's arrival guarantees the record is
        // there.
        store(op, r);
        add(op);
    }
};

}  // namespace nettest
