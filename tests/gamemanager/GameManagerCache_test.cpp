// The record cache: replies replace their records, changes in place, the VIP trigger, the
// consecutive-login update, the seven-day claim, the level-up rule, and the events' payloads.
#include <gtest/gtest.h>

#include "Core/GameEventIds.h"
#include "tests/gamemanager/GameManagerTestKit.h"

namespace gmtest {
namespace {

using Cache = GameManagerTest;

// For tests that check which requests a reply or call sends. SetUp logs in and notes in base how
// many commands the start-up has sent; sentSince and framesSince then return only what came after
// that mark.
class LoggedIn : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        logIn({{10, {1}}}, 1);
        // Let the start-up requests go out, then remember how many were sent.
        pumpUntil([&] { return net.commands(hostOf(1)).size() >= 24; });
        base = net.commands(hostOf(1)).size();
        // Log-in raises events too; dropping them lets tests compare the listener's ids with an
        // exact list.
        listener.events.clear();
    }
    // The commands sent since SetUp once `count` of them have arrived (and a little longer).
    std::vector<uint32_t> sentSince(size_t count, int settleMs = 150) {
        // Waiting for count alone would return as soon as enough commands arrived and miss a
        // surplus one. The extra settling time lets it show up, so comparing with an exact list
        // also proves that nothing more was sent.
        pumpUntil([&] { return net.commands(hostOf(1)).size() >= base + count; });
        pumpFor(settleMs);
        std::vector<uint32_t> all = net.commands(hostOf(1));
        return std::vector<uint32_t>(all.begin() + static_cast<long>(base), all.end());
    }
    // Like sentSince, but with the message bodies. It does not wait, so call sentSince first. base
    // was counted from commands() and serves here as a position among the frames other than
    // command 105, which are skipped without being counted.
    std::vector<Frame> framesSince() {
        std::vector<Frame> all = net.frames(hostOf(1));
        std::vector<Frame> out;
        size_t seen = 0;
        for (const Frame& f : all) {
            if (f.cmd == 105) continue;
            if (seen++ >= base) out.push_back(f);
        }
        return out;
    }
    size_t base = 0;
};

// No log-in and no reply here: -1 marks a level or user id not yet known, while counts and claim
// flags start at 0.
TEST_F(Cache, StartValuesBeforeAnyReply) {
    EXPECT_TRUE(gm->getContinueLogin().disabled);
    EXPECT_EQ(gm->getUserInfo().gameinfo.curActiveLevel, -1);
    EXPECT_EQ(gm->getKeepLoginInfo().canGet, 0);
    EXPECT_EQ(gm->getVipGiving().canGet, 0);
    EXPECT_EQ(gm->getFares(), 0);
    EXPECT_EQ(gm->getRegPwd(), "");
    EXPECT_EQ(gm->getUserId(), -1);
    EXPECT_TRUE(gm->getTableList().tables.empty());
}

TEST_F(Cache, AReplyReplacesItsRecordAndAnInitClearsNothing) {
    TableList first;
    first.sceneId = 10;
    first.tables.resize(3);
    TableList second;
    second.sceneId = 20;
    second.tables.resize(1);
    gm->onTableList(1, first);
    // The second list is shorter on purpose: one table left shows replacement, where appending
    // would give four.
    gm->onTableList(1, second);
    EXPECT_EQ(gm->getTableList().sceneId, 20);
    EXPECT_EQ(gm->getTableList().tables.size(), 1u);

    gm->onMyFare(12);
    EXPECT_EQ(gm->getFares(), 12);
    ScenePlayerNum num;
    num.sceneIds = {10, 20};
    num.nums = {5, 6};
    gm->onScenePlayerNum(1, num);
    gm->onBankruptcyProtect(1, DailyGiving{2, 3, 500});
    RankList coins;
    coins.today.resize(2);
    gm->onCoinRank(coins);

    config->m_serverList.clear();
    gm->init(kGameId, &user);  // a new log-in keeps every cached record
    EXPECT_EQ(gm->getTableList().sceneId, 20);
    EXPECT_EQ(gm->getFares(), 12);
    EXPECT_EQ(gm->getScenePlayerNum().nums, (std::vector<int>{5, 6}));
    EXPECT_EQ(gm->getPcbhRemain().perGiveCoin, 500);
    EXPECT_EQ(gm->getCoinRank().today.size(), 2u);
}

TEST_F(Cache, ChangesInPlace) {
    UserInfo info;
    info.gameinfo.coin = 100;
    info.gameinfo.points = 10;
    info.gameinfo.curActiveVal = 1;
    info.gameinfo.win = 4;
    gm->onUserGameInfo(1, info);

    UserInfoChg change;
    change.chgCoin = 1;
    change.coin = 250;
    change.chgPoints = 0;
    change.points = 99;  // flag 0: not applied
    // The chg fields act as flags: 5 applies activeVal just as 1 applies coin, and the value
    // stored is 7, not a sum with the old 1. win is not mentioned in the change and keeps its 4.
    change.chgActiveVal = 5;
    change.activeVal = 7;
    gm->onUserInfoChange(change);
    UserInfo now = gm->getUserInfo();
    EXPECT_EQ(now.gameinfo.coin, 250);
    EXPECT_EQ(now.gameinfo.points, 10);
    EXPECT_EQ(now.gameinfo.curActiveVal, 7);
    EXPECT_EQ(now.gameinfo.win, 4);

    PropItemList props;
    props.list = {{1, 0, 5}, {2, 0, 6}, {1, 0, 9}};
    gm->onPropList(props);
    PropUpdateItem update;
    // The list holds 1 twice and has no 42. Two updates in one message still raise a single event.
    update.list = {{1, 3, 50}, {42, 1, 1}};
    gm->onPropUpdate(update);
    EXPECT_EQ(listener.count(GM_EVT_PROP_UPDATE), 1);

    QueryRankAward awards;
    // The claim matches on the third value, not the second: claiming {100, 2} clears canGet in the
    // first and last rows, though the last holds 300, and leaves the row with 3 claimable.
    awards.rankAwardMsg = {{1, 100, 2}, {1, 200, 3}, {1, 300, 2}};
    gm->onQueryRankAward(awards);
    gm->onGetRankAwark(GetRankAwark{100, 2});
    std::vector<int> canGet;
    for (const RankAwardInfo& a : gm->getRankAward().rankAwardMsg) canGet.push_back(a.canGet);
    EXPECT_EQ(canGet, (std::vector<int>{0, 1, 0}));

    gm->onReqVip(ReqVipGiving{1, 800});
    // The claim reply is empty, so the cleared canGet comes from the manager itself; the 800 coins
    // of the earlier reply stay cached. The grade gift below behaves the same way.
    gm->onGetVip(GetVipGiving{});
    EXPECT_EQ(gm->getVipGiving().canGet, 0);
    EXPECT_EQ(gm->getVipGiving().givingCoin, 800);
    QueryGradeGiving grade;
    grade.canGet = 1;
    grade.nextActiveAwrad = 9;
    gm->onReqGradeGiving(grade);
    gm->onGetGradeGiving(GetGradeGiving{});
    EXPECT_EQ(gm->getGradeGiving().canGet, 0);
    EXPECT_EQ(gm->getGradeGiving().nextActiveAwrad, 9);
}

TEST_F(Cache, ServerTableConfigurationLookUp) {
    GsGameCfg cfg;
    // Two rows share type 4 and differ in blind, so blind tells which of them the lookup returned.
    cfg.tableCfgs.resize(3);
    cfg.tableCfgs[0].typeId = 4;
    cfg.tableCfgs[0].blind = 1;
    cfg.tableCfgs[1].typeId = 6;
    cfg.tableCfgs[2].typeId = 4;
    cfg.tableCfgs[2].blind = 2;
    gm->onGameCfg(cfg);
    GsTableCfg out;
    ASSERT_TRUE(gm->getGsTableCfg(4, out));
    EXPECT_EQ(out.blind, 1);  // the first of that type
    // 55 is a marker: a failed lookup that wrote to out would overwrite it.
    out.blind = 55;
    EXPECT_FALSE(gm->getGsTableCfg(5, out));
    EXPECT_EQ(out.blind, 55);  // untouched
    EXPECT_EQ(gm->getGameCfg().tableCfgs.size(), 3u);
}

TEST_F(Cache, EventPayloadsPointAtTheCacheOrAreValidDuringTheCall) {
    std::vector<int> seenCoins;
    // The hook reads each payload while the event is being raised, the only time a payload that is
    // not part of the cache can be relied on.
    listener.hook = [&](const RecordingListener::Event& e) {
        if (e.id == GM_EVT_USER_GAME_INFO) seenCoins.push_back(static_cast<UserInfo*>(e.data)->gameinfo.coin);
        if (e.id == GM_EVT_MY_FARE) seenCoins.push_back(*static_cast<int*>(e.data));
        if (e.id == GM_EVT_LEVEL_UP) {
            const int* levels = static_cast<const int*>(e.data);
            seenCoins.push_back(levels[0] * 100 + levels[1]);
        }
    };
    UserInfo info;
    info.gameinfo.coin = 321;
    gm->onUserGameInfo(6, info);
    ASSERT_NE(listener.last(GM_EVT_USER_GAME_INFO), nullptr);
    // A copy of the event, so it does not depend on the listener's own storage once later calls
    // record more events.
    RecordingListener::Event raised = *listener.last(GM_EVT_USER_GAME_INFO);
    EXPECT_EQ(raised.source, 6);
    // The cached record: it stays valid and shows later in-place changes.
    UserInfoChg change;
    change.chgCoin = 1;
    change.coin = 999;
    gm->onUserInfoChange(change);
    EXPECT_EQ(static_cast<UserInfo*>(raised.data)->gameinfo.coin, 999);

    gm->onMyFare(8);
    gm->onEnterTable(EnterTable{1, 2, 3, 4, "T", 5, {}, {}});
    const RecordingListener::Event* entered = listener.last(GM_EVT_ENTER_TABLE);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->source, 0);
    // Entering a table passes no payload, so a listener has to fetch the details through
    // getEnterTableInfo.
    EXPECT_EQ(entered->data, nullptr);
    TableInfo table = gm->getEnterTableInfo();
    EXPECT_EQ(table.tableId, 4);
    EXPECT_EQ(table.tableName, "T");
    EXPECT_EQ(table.tableType, 5);
    // No 999 in the list: the change in place altered the cached record without raising the user
    // info event again.
    EXPECT_EQ(seenCoins, (std::vector<int>{321, 8}));
}

// In these calls -1 stands for the logged-in user, as does the own id. The hook collects pairs of
// old and new level.
TEST_F(Cache, LevelUpOnlyForAHigherLevelOfAKnownRecordOfAnUnchangedUser) {
    std::vector<std::pair<int, int>> raised;
    listener.hook = [&](const RecordingListener::Event& e) {
        if (e.id != GM_EVT_LEVEL_UP) return;
        const int* levels = static_cast<const int*>(e.data);
        raised.emplace_back(levels[0], levels[1]);
    };
    config->m_serverList.clear();  // init without connecting
    gm->onUserLevelUp(-1, 5);      // no record cached yet (level -1)
    UserInfo info;
    info.gameinfo.curActiveLevel = 2;
    gm->onUserGameInfo(1, info);
    gm->init(kGameId, &user);  // the first init of a run: the user changed
    // Ignored because the user changed, and the 5 is not stored either: the first pair below still
    // starts from level 2.
    gm->onUserLevelUp(-1, 5);
    EXPECT_TRUE(raised.empty());
    gm->init(kGameId, &user);  // the same user again
    EXPECT_FALSE(gm->isUserChanged());
    gm->onUserLevelUp(-1, 2);       // equal
    gm->onUserLevelUp(999, 6);      // another user
    gm->onUserLevelUp(kUserId, 3);  // the own id
    gm->onUserLevelUp(-1, 4);
    gm->onUserLevelUp(-1, 4);
    // Each rise is cached before the next call, so 2 to 3 is followed by 3 to 4, and the repeated
    // 4 is no longer higher. The equal level and the other user's 6 leave no pair.
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}}));
    EXPECT_EQ(gm->getUserInfo().gameinfo.curActiveLevel, 4);
}

TEST_F(LoggedIn, BecomingAVipAsksForRankingsOwnRankAndTheVipGiftOnce) {
    UserInfo info;
    // Caches a known non-VIP first, so that the next record is a change from 0 to 2.
    info.gameinfo.vipLv = 0;
    gm->onUserGameInfo(1, info);
    info.gameinfo.vipLv = 2;
    int cachedVipAtEvent = -1;
    // Reads the level through the getter inside the event, which shows that the cache is updated
    // before listeners are told.
    listener.hook = [&](const RecordingListener::Event& e) {
        if (e.id == GM_EVT_USER_GAME_INFO) cachedVipAtEvent = gm->getUserInfo().gameinfo.vipLv;
    };
    gm->onUserGameInfo(1, info);
    EXPECT_EQ(cachedVipAtEvent, 2);
    // The order is checked as well, and 100020 is expected twice, first and eleventh.
    const std::vector<uint32_t> expected = {100020, 100022, 100023, 100024, 100025, 100026,
                                            100027, 100028, 100029, 100030, 100020, 100050};
    EXPECT_EQ(sentSince(expected.size()), expected);
    gm->onUserGameInfo(1, info);  // already a VIP: nothing
    // sentSince counts from SetUp, not from the last call, so the same twelve commands mean that
    // the repeated record sent nothing. The longer wait gives a late request time to appear.
    EXPECT_EQ(sentSince(expected.size(), 250), expected);
}

TEST_F(LoggedIn, KeepLoginClaimUpdatesTheDaysAndAsksForTheNewState) {
    struct Case {
        int cur, max, wantCur, wantMax;
    };
    // A claim adds one to the current run and raises the maximum only when the run passes it: 3 of
    // 3 becomes 4 of 4, but 1 of 5 becomes 2 of 5.
    const Case cases[] = {{3, 3, 4, 4}, {1, 5, 2, 5}};
    size_t requests = 0;
    for (const Case& c : cases) {
        KeepLogin state;
        state.canGet = 1;
        state.curKeep = c.cur;
        state.maxKeep = c.max;
        listener.events.clear();
        gm->onKeepLogin(1, state);
        EXPECT_EQ(listener.ids(), std::vector<int>{GM_EVT_KEEP_LOGIN});
        gm->onKeepLoginGet(1, 600);
        KeepLogin now = gm->getKeepLoginInfo();
        EXPECT_EQ(now.curKeep, c.wantCur);
        EXPECT_EQ(now.maxKeep, c.wantMax);
        EXPECT_EQ(now.canGet, 0);
        ASSERT_EQ(listener.count(GM_EVT_KEEP_LOGIN_GET), 1);
        EXPECT_EQ(eventInt(listener.last(GM_EVT_KEEP_LOGIN_GET)->data), 600);
        ++requests;
    }
    // One 312 for each claim, so two here; onKeepLogin by itself sends nothing.
    EXPECT_EQ(sentSince(requests), std::vector<uint32_t>(requests, 312));
    // A state that cannot be claimed is cached without an event.
    listener.events.clear();
    gm->onKeepLogin(1, KeepLogin{0, 9, 9, 0, 0});
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(gm->getKeepLoginInfo().maxKeep, 9);
}

TEST_F(LoggedIn, SevenDayClaimTakesTheFirstClaimableDayUntilClaimed) {
    NewSevenQuery query;
    // The third value is the day's state and only 1 can be claimed. Day 1 has 2, so day 2 is
    // picked ahead of day 3, and the request body carries 2.
    query.days = {{1, 10, 2, 0, 0}, {2, 20, 1, 0, 0}, {3, 30, 1, 0, 0}};
    query.disabled = true;  // the server's flag is recomputed
    gm->on7DayQuery(query);
    EXPECT_FALSE(gm->getContinueLogin().disabled);
    gm->reqNewer7Day();
    ASSERT_EQ(sentSince(1), std::vector<uint32_t>{100011});
    EXPECT_EQ(framesSince().back().body, std::string(Wire().i(1, 2)));

    gm->onGet7Day(NewSevenGive{2, 20, 0, 0});
    // Day 3 still has state 1, yet one successful claim disables the rest.
    EXPECT_TRUE(gm->getContinueLogin().disabled);
    EXPECT_EQ(gm->getNewSevenGive().day, 2);
    ASSERT_EQ(listener.count(GM_EVT_SEVEN_DAY_GET), 1);
    gm->reqNewer7Day();
    // Still one command in total: the second reqNewer7Day sent nothing.
    EXPECT_EQ(sentSince(1, 250).size(), 1u);

    // Nothing claimable: disabled whatever the server said.
    query.days = {{1, 10, 2, 0, 0}, {2, 20, 0, 0, 0}};
    query.disabled = false;
    gm->on7DayQuery(query);
    EXPECT_TRUE(gm->getContinueLogin().disabled);
}

TEST_F(LoggedIn, RepliesThatAskAgainSendTheirRequest) {
    gm->onUseProp(UsePropItem{});
    gm->onSaleProp(PropSaleItem{});
    gm->onBuyProp(PropBuyItem{});
    gm->onTimeLimitGoods(GetTimeLimitGoodsList{});
    gm->onPushDialogBox(1, PushMsg{});
    gm->onGameCfgUpdate();
    // The first three replies each send their own 108; they are not merged into one.
    EXPECT_EQ(sentSince(6), (std::vector<uint32_t>{108, 108, 108, 140, 119, 315}));
    // These are event ids, one for each reply in call order, and not command numbers.
    EXPECT_EQ(listener.ids(), (std::vector<int>{129, 130, 133, 136, 105, 138}));
}

TEST_F(LoggedIn, RequestsThatChooseTheirArguments) {
    gm->reqAchieveList(-1);
    gm->reqAchieveList(42);
    gm->reqEnterRoom(20, 3, 4, true);
    gm->reqOnline();
    gm->getKeepLoginAward();
    // sentSince is called only for its wait: all five frames must have arrived before they are
    // read.
    auto frames = [&] {
        sentSince(5);
        return framesSince();
    }();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].cmd, 120u);
    // -1 asks for the user's own list, so the real id goes out in its place; 42 below is sent
    // unchanged.
    EXPECT_EQ(frames[0].body, std::string(Wire().i(1, kUserId)));
    EXPECT_EQ(frames[1].body, std::string(Wire().i(1, 42)));
    EXPECT_EQ(frames[2].cmd, 200u);
    // The arguments are reordered on the wire: 3 and 4 fill fields 1 and 2, the leading 20 goes to
    // field 4, and true becomes 1 in field 5. Field 3 is -1 without the caller passing it.
    EXPECT_EQ(frames[2].body, std::string(Wire().i(1, 3).i(2, 4).i(3, -1).i(4, 20).i(5, 1)));
    EXPECT_EQ(frames[3].cmd, 216u);
    EXPECT_TRUE(frames[3].body.empty());  // the player-count request names no scenes
    EXPECT_EQ(frames[4].cmd, 313u);
}

}  // namespace
}  // namespace gmtest
