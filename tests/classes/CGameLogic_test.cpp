// The game logic's core: the player list, the queues and one entry of each kind a frame, the hand
// start with its daily counter, chat lines, faces, quick phrases and thrown expressions, player
// events, the table configuration, and the card, seat and motion services on engine objects.
#include <libxml/parser.h>

#include "Core/GameInfoSave.h"
#include "tests/classes/GameTestKit.h"
#include "Classes/PokerDraw.h"
#include "engine/actions/Action.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "Core/util/Utils.h"

namespace {

using namespace gametest;

using GameLogic = GameLogicFixture;

// Messages and chat lines wait in separate queues, and a single update takes one entry from each.
// Three messages and two lines thus give two mixed frames, a third with the last message alone,
// and a fourth with nothing. Codes 2000 and 2001 interleave so that a swap within the queue would
// show.
TEST_F(GameLogic, OneEntryOfEachKindAFrameInArrivalOrder) {
    seat({player(7, 2), player(8, 3)});
    logic->onGameMessage(0, 2000, "");
    logic->onGameMessage(0, 2001, "");
    logic->onGameMessage(0, 2000, "");
    logic->onPlayerChat(8, "one");
    logic->onPlayerChat(8, "two");
    logic->update(0);
    EXPECT_EQ(scene.joined(), "onNotifyNewerGift StartShowChat(3,one)");
    scene.calls.clear();
    logic->update(0);
    EXPECT_EQ(scene.joined(), "onNotifyMysteryGift StartShowChat(3,two)");
    scene.calls.clear();
    logic->update(0);
    EXPECT_EQ(scene.joined(), "onNotifyNewerGift");
    scene.calls.clear();
    logic->update(0);
    EXPECT_TRUE(scene.calls.empty());
}

// The calls are made in the reverse of the order expected from update, so the result can come only
// from the order in which the queues are served. User 9 on seat 4 appears on screen seat 2,
// because the own player sits on seat 2 and the screen counts from there.
TEST_F(GameLogic, MessageChatAndPlayerEventInThatOrder) {
    seat({player(7, 2), player(8, 3)});
    logic->onPlayerEnter(true, player(9, 4));
    logic->onPlayerChat(8, "hi");
    logic->onGameMessage(0, 2001, "");
    logic->update(0);
    EXPECT_EQ(scene.joined(),
              "onNotifyMysteryGift StartShowChat(3,hi) SetPlayerInfo(2,9) onPlayerState(6,9)");
}

// The other tests call update by hand; here the director's step has to reach it through the
// scheduler.
TEST_F(GameLogic, TheUpdateRunsOnTheSchedulerWhileSwitchedOn) {
    engine::Scheduler& scheduler = engine::Director::instance()->scheduler();
    logic->SetLoop(true);  // twice: one entry
    EXPECT_EQ(scheduler.updateCount(), 1u);
    logic->onGameMessage(0, 2000, "");
    engine::Director::instance()->step(1.0f / 60);
    EXPECT_EQ(scene.joined(), "onNotifyNewerGift");
    logic->SetLoop(false);
    EXPECT_EQ(scheduler.updateCount(), 0u);
    // This message stays queued because nothing calls update any more. The call list was not
    // cleared, so its size of 1 is the notification from the first step.
    logic->onGameMessage(0, 2000, "");
    engine::Director::instance()->step(1.0f / 60);
    EXPECT_EQ(scene.calls.size(), 1u);
}

// Scenes can overlap during a change of table. releaseGameInter therefore clears the sink only
// when the caller is the scene now registered; clearing it unconditionally would cut the new scene
// off from its notifications.
TEST_F(GameLogic, AnOldSceneLeavingKeepsTheNewSceneAsSink) {
    RecordingScene next;
    logic->m_pGameInter = &next;  // the next table's scene set itself first
    logic->releaseGameInter(&scene);
    EXPECT_EQ(logic->m_pGameInter, &next);
    logic->releaseGameInter(&next);
    EXPECT_EQ(logic->m_pGameInter, nullptr);
}

// SetLoop(true) begins a fresh table: it empties the queues and the player list, puts the banker
// back to -1 and takes the scene id from the table. Without this, entries from the previous table
// would be played on the new one.
TEST_F(GameLogic, SwitchingOnDiscardsWhatWasQueued) {
    seat({player(7, 2), player(8, 3)});
    logic->onGameMessage(0, 2000, "");
    logic->onPlayerChat(8, "x");
    // With this entry a message, a chat line and a player event are pending, so the single update
    // below would show a leftover in whichever queue was not emptied.
    logic->onPlayerEnter(true, player(9, 4));
    logic->m_bankerUserId = 5;
    logic->SetLoop(true);
    logic->update(0);
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(logic->players().empty());
    EXPECT_EQ(logic->m_bankerUserId, -1);
    EXPECT_EQ(logic->m_sceneId, table.info.sceneId);
    EXPECT_EQ(logic->m_myUserId, 7);
}

// The list changes inside the onPlayer calls themselves, while the scene hears of it later,
// through update. That is why the list is checked here directly after a call, with no frame in
// between.
TEST_F(GameLogic, PlayerList) {
    // A watcher is not listed and nothing is queued.
    logic->onPlayerEnter(false, player(8, -1));
    logic->update(0);
    EXPECT_TRUE(logic->players().empty());
    EXPECT_TRUE(scene.calls.empty());

    // Two players for one seat: the later one stays.
    logic->onPlayerEnter(true, player(8, 3));
    logic->onPlayerEnter(true, player(9, 3));
    ASSERT_EQ(logic->players().size(), 1u);
    EXPECT_EQ(logic->players()[0].userID, 9);
    // A player announced twice replaces the earlier entry.
    logic->onPlayerEnter(true, player(9, 3, "again"));
    // Replacing by user id matters as well as replacing by seat: a second entry for user 9 would
    // make lookups by id depend on list order.
    ASSERT_EQ(logic->players().size(), 1u);
    EXPECT_EQ(logic->players()[0].nickName, "again");

    // Misses give the shared empty record.
    const PlayerInfo& none = logic->getPlayerBySeatId(4);
    EXPECT_EQ(none.seatID, -1);
    EXPECT_EQ(none.userID, 0);
    EXPECT_EQ(logic->getSeatIDByUserID(42), -1);
    EXPECT_EQ(logic->getPlayInfo(3).seatID, -1);

    // Leaving of an unlisted user queues nothing; an update of one queues but does not add.
    for (int i = 0; i < 3; ++i) logic->update(0);
    scene.calls.clear();
    logic->onPlayerLeave(42);
    logic->onPlayerUpdate(nullptr);
    PlayerInfo stranger = player(43, 1);
    logic->onPlayerUpdate(&stranger);
    logic->update(0);
    // A second frame shows that the stranger's update was the sole event: neither the leave of
    // user 42 nor the null update left one behind.
    logic->update(0);
    // With the own player missing from the list, the own seat counts as -1, so seat 1 maps to (1 +
    // 1) % 6 = 2.
    EXPECT_EQ(scene.joined(), "SetPlayerInfo(2,43)");  // the own player is not listed
    EXPECT_FALSE(logic->isExistPlayer(43));

    // An update of a listed player replaces the entry, also on the first seat, 0.
    logic->onPlayerEnter(true, player(10, 0));
    PlayerInfo updated = player(10, 0, "updated");
    logic->onPlayerUpdate(&updated);
    EXPECT_TRUE(logic->isExistPlayer(10));
    EXPECT_EQ(logic->getPlayerBySeatId(0).nickName, "updated");
}

// The sit-down call carries just a user id and a seat. The rest of the record comes from the
// table's known users, and the seat from the call, since the known record still says -1.
TEST_F(GameLogic, WatcherWhoSitsIsListedAndHeard) {
    seat({player(7, 2)});
    table.known = {player(7, 2), player(30, -1, "watcher")};
    logic->onPlayerSitDown(30, 4);
    logic->update(0);
    EXPECT_TRUE(scene.calls.empty());  // a sat-down event is consumed silently
    EXPECT_EQ(logic->getPlayerBySeatId(4).userID, 30);
    EXPECT_EQ(logic->getPlayerBySeatId(4).nickName, "watcher");
    logic->onPlayerChat(30, "hello");
    logic->update(0);
    EXPECT_EQ(scene.joined(), "StartShowChat(4,hello)");
    ASSERT_EQ(logic->m_chatRecords.size(), 1u);
    // A chat record has the form nickname, colon, text, so the name must have been copied from the
    // known record by the time the line is handled.
    EXPECT_EQ(logic->m_chatRecords.back(), "watcher:hello");

    // A user unknown to the table too: nobody is evicted, nobody is added.
    logic->onPlayerSitDown(31, 4);
    // User 30 keeps seat 4, which shows that the lookup of the newcomer comes before the seat is
    // cleared.
    EXPECT_EQ(logic->getPlayerBySeatId(4).userID, 30);
    EXPECT_FALSE(logic->isExistPlayer(31));
    // A failed lookup could yield an empty record with user id 0; this makes sure such a record
    // was not listed.
    EXPECT_FALSE(logic->isExistPlayer(0));
}

// The own state at a hand start depends on the player list: 5 when the own user is listed, 1 when
// not. The update with seat -1 takes user 7 off the list at once, before the next start is
// handled.
TEST_F(GameLogic, OwnUserWhoStandsIsIdleAtTheNextHand) {
    seat({player(7, 2), player(8, 3)});
    logic->onGameStart();
    logic->update(0);
    EXPECT_EQ(logic->getMyState(), 5);
    logic->onPlayerStandUp(7);
    PlayerInfo stood = player(7, -1);
    logic->onPlayerUpdate(&stood);
    EXPECT_FALSE(logic->isExistPlayer(7));
    logic->onGameStart();
    // Several frames are run so that the waiting player events are consumed along with the hand
    // start, and the state has to remain 1 after them.
    for (int i = 0; i < 3; ++i) logic->update(0);
    EXPECT_EQ(logic->getMyState(), 1);
    // The hand's players are a snapshot taken at the start, here user 8 alone.
    ASSERT_EQ(logic->handPlayers().size(), 1u);
    EXPECT_EQ(logic->handPlayers()[0].userID, 8);
}

// The day is worked out as the server's log-in time plus the local time passed since then, divided
// by 86400. The saved counter goes up while that day equals the saved one and begins again at 1
// when it differs.
TEST_F(GameLogic, HandStartAndItsDailyCounter) {
    seat({player(7, 2), player(8, 3)});
    const long long day = 20000;
    manager.login.time = static_cast<int>(day * 86400 + 80000);  // the server's time at log-in
    // This local reading pairs with the server time set above; later clock advances are measured
    // from it.
    logic->setLoginTime(gettime());
    GameInfoSave* save = GameInfoSave::instance();

    // Values left from an earlier hand, set so that the reset to -1 and 0 by the hand start can be
    // seen.
    logic->m_bankerUserId = 8;
    logic->m_bankerScore = 40;
    logic->onGameStart();
    logic->update(0);
    EXPECT_EQ(scene.joined(), "SetGameState(2) onGameStart");
    EXPECT_EQ(table.requests, (std::vector<std::string>{"reqTimeGift", "reqGameTask"}));
    EXPECT_EQ(logic->m_gameStage, 2);
    EXPECT_EQ(logic->getMyState(), 5);
    EXPECT_EQ(logic->m_bankerUserId, -1);
    EXPECT_EQ(logic->m_bankerScore, 0);
    EXPECT_EQ(logic->handPlayers().size(), 2u);
    EXPECT_EQ(save->getIntegerForKey("game_num", 0), 1);
    EXPECT_EQ(save->getIntegerForKey("play_game_time", 0), day);

    // Later on the same server day: counted on.
    engine::Clock::advanceVirtual(3000LL * 1000000);
    logic->onGameStart();
    logic->update(0);
    EXPECT_EQ(save->getIntegerForKey("game_num", 0), 2);

    // The server's day turns (80000 + 3000 + 4000 s after midnight): the count starts again.
    engine::Clock::advanceVirtual(4000LL * 1000000);
    logic->onGameStart();
    logic->update(0);
    EXPECT_EQ(save->getIntegerForKey("game_num", 0), 1);
    EXPECT_EQ(save->getIntegerForKey("play_game_time", 0), day + 1);
}

// setLoginTime is not called, so no elapsed time can be added and the answer's time is used alone:
// (300 * 86400 + 5) / 86400 = 300.
TEST_F(GameLogic, WithoutALogInTimeTheLogInAnswerGivesTheDay) {
    manager.login.time = 300 * 86400 + 5;
    logic->onGameStart();
    logic->update(0);
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("play_game_time", 0), 300);
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_num", 0), 1);
}

// A hand start goes into the same queue as other messages and keeps its place between them. It
// reads the player list when handled, not when queued, so a player who arrives in the meantime
// takes part.
TEST_F(GameLogic, HandStartBetweenMessagesSeesThePlayersOfItsMoment) {
    seat({player(8, 3)});
    logic->onGameMessage(0, 2000, "");
    logic->onGameStart();
    logic->onGameMessage(0, 2001, "");
    logic->onPlayerEnter(true, player(7, 2));  // the own player arrives after the hand start is queued
    // The first frame handles message 2000 and the entry event of user 7; the hand start has to
    // wait for the second frame.
    logic->update(0);
    logic->update(0);
    EXPECT_EQ(logic->getMyState(), 5);  // listed when the 300 is handled
    logic->update(0);
    EXPECT_EQ(scene.joined(),
              "onNotifyNewerGift SetPlayerInfo(0,7) onSelfSitDown(7,false) SetGameState(2) onGameStart "
              "onNotifyMysteryGift");
}

// A face line consists of the prefix and a number and leaves no chat record. A phrase line loses
// its prefix and two digits, and the remaining text is shown and recorded like ordinary chat. The
// face prefix counts only at the very start of a line. Percent signs must come through untouched,
// so the text may not be used as a format string.
TEST_F(GameLogic, ChatLinesAsATable) {
    seat({player(7, 2), player(8, 3, "ann")});
    struct Case {
        std::string text;
        std::string calls;
        std::string record;  // the last chat record afterwards, empty when none was added
    } cases[] = {
        {std::string(kFace) + "07", "ShowExp(3,7)", ""},
        {std::string(kFace) + "30", "ShowExp(3,30)", ""},
        {std::string(kFace) + "31", "", ""},
        {std::string(kFace) + "ab", "", ""},
        {"hi" + std::string(kFace) + "07", "StartShowChat(3,hi#F#07)", "ann:hi#F#07"},
        {std::string(kPhrase) + "03Good luck", "StartShowChat(3,Good luck)", "ann:Good luck"},
        {"plain %s text", "StartShowChat(3,plain %s text)", "ann:plain %s text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Calls and records are both cleared per case, otherwise an empty expectation would be
        // compared with the previous case's output.
        scene.calls.clear();
        logic->m_chatRecords.clear();
        logic->onPlayerChat(8, c.text);
        logic->update(0);
        EXPECT_EQ(scene.joined(), c.calls);
        EXPECT_EQ(logic->m_chatRecords.empty() ? std::string() : logic->m_chatRecords.back(), c.record);
    }
}

// The sender is looked up again when the line is handled. User 8 was seated when "bye" was queued
// but has left the list before the first update, so the line is dropped while the leave event
// still reaches the scene with screen seat 1.
TEST_F(GameLogic, ChatFromSomeoneNotSeatedOrGoneIsDropped) {
    seat({player(7, 2), player(8, 3)});
    logic->onPlayerChat(50, "stranger");
    logic->onPlayerChat(8, "bye");
    logic->onPlayerLeave(8);
    logic->update(0);
    logic->update(0);
    EXPECT_EQ(scene.joined(), "ClearPlayerInfo(1) onPlayerState(7,8)");
    EXPECT_TRUE(logic->m_chatRecords.empty());
}

TEST_F(GameLogic, ChatRecordsKeepTheLastFifteen) {
    seat({player(7, 2), player(8, 3, "ann")});
    // One frame follows each line because update takes a single chat entry. The sixteenth record
    // pushes out the first, leaving line2 to line16.
    for (int i = 1; i <= 16; ++i) {
        logic->onPlayerChat(8, "line" + std::to_string(i));
        logic->update(0);
    }
    ASSERT_EQ(logic->m_chatRecords.size(), 15u);
    EXPECT_EQ(logic->m_chatRecords.front(), "ann:line2");
    EXPECT_EQ(logic->m_chatRecords.back(), "ann:line16");
}

// Thrown expressions skip the queue: onPlayerChat with a full message acts at once, so no update
// is run. In the first case users 8 and 7 give seats 3 and 2, and "14" gives kind 4, its last
// digit.
TEST_F(GameLogic, ThrownExpressionsAsATable) {
    seat({player(7, 2), player(8, 3), player(9, 4)});
    struct Case {
        std::string name;
        int from;
        std::string text;
        std::vector<int> targets;
        std::string calls;
        // Change of the own balance, measured from the 100 set before each case.
        int coinsAdded;
    } cases[] = {
        {"one target", 8, std::string(kExpress) + "14", {7}, "onShowExpress(3,2,4)", 10},
        {"three targets, the second has left",
         7,
         std::string(kExpress) + "12",
         {8, 50, 9},
         "onShowExpress(2,3,2)",
         20},
        {"from someone not seated", 50, std::string(kExpress) + "14", {7}, "", 0},
        {"too short", 8, std::string(kExpress), {7}, "", 0},
        {"no such kind", 8, std::string(kExpress) + "19", {7}, "", 0},
        {"no prefix", 8, "x" + std::string(kExpress) + "14", {7}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.calls.clear();
        // The balance is put back for each case so that coins from one do not carry into the next.
        logic->setSelfCoins(100);
        GsChatMsg m;
        m.fromUserId = c.from;
        m.msg = c.text;
        m.toUserIds = c.targets;
        m.chatCoin = 10;
        logic->onPlayerChat(m);
        EXPECT_EQ(scene.joined(), c.calls);
        EXPECT_EQ(logic->getSelfCoins(), 100 + c.coinsAdded);
    }
    // The record of the first case: seats and screen seats of thrower and target.
    GsChatMsg m;
    m.fromUserId = 9;
    m.msg = std::string(kExpress) + "16";
    m.toUserIds = {8};
    m.chatCoin = 25;
    logic->onPlayerChat(m);
    EXPECT_EQ(scene.lastExpress.fromSeatid, 4);
    EXPECT_EQ(scene.lastExpress.toSeatid, 3);
    // Screen seats are table seats counted from the own seat 2: the thrower gets 4 - 2 = 2 and the
    // target 3 - 2 = 1.
    EXPECT_EQ(scene.lastExpress.fromViewSeatId, 2);
    EXPECT_EQ(scene.lastExpress.toViewSeatId, 1);
    EXPECT_EQ(scene.lastExpress.payCoin, 25);
    EXPECT_EQ(scene.lastExpress.msg, "6");
    EXPECT_EQ(scene.lastExpress.fromPos, engine::Point(0, 0));
}

// The steps build on one another: the seats and the own state left by one event are the starting
// point of the next, so their order matters.
TEST_F(GameLogic, PlayerEventsAsATable) {
    seat({player(7, 2), player(8, 3)});
    logic->m_myState = 3;
    logic->onPlayerEnter(true, player(9, 5));
    logic->update(0);
    // Seat 5 lies three places after the own seat 2, hence screen seat 3. The arrival of another
    // player adds an onPlayerState call with code 6; a leave gives code 7.
    EXPECT_EQ(scene.joined(), "SetPlayerInfo(3,9) onPlayerState(6,9)");
    scene.calls.clear();

    // An update of the own player refreshes screen seat 0 and also carries the coins over into the
    // own balance.
    PlayerInfo rich = player(7, 2, "me", 777);
    logic->onPlayerUpdate(&rich);
    logic->update(0);
    EXPECT_EQ(scene.joined(), "SetPlayerInfo(0,7)");
    EXPECT_EQ(logic->getSelfCoins(), 777);
    scene.calls.clear();

    logic->onPlayerStandUp(8);
    logic->onPlayerSitDown(8, 1);
    logic->update(0);
    // Standing up and sitting down are two events, so two frames are needed to show that both are
    // silent.
    logic->update(0);
    EXPECT_TRUE(scene.calls.empty());

    logic->onPlayerLeave(9);
    logic->update(0);
    EXPECT_EQ(scene.joined(), "ClearPlayerInfo(3) onPlayerState(7,9)");
    scene.calls.clear();

    // The own leave takes a different path from that of others: the scene gets onReadySave(2)
    // instead of a cleared seat, and the own state changes from 3 to 2.
    logic->onPlayerLeave(7);
    logic->update(0);
    EXPECT_EQ(scene.joined(), "onReadySave(2)");
    EXPECT_EQ(logic->getMyState(), 2);
    EXPECT_TRUE(scene.lastAction.data.empty());
    scene.calls.clear();

    // The own player now has table seat 0 but is still drawn on screen seat 0, as before on seat
    // 2. Sitting down again also returns the state to 1.
    logic->onPlayerEnter(true, player(7, 0, "me"));
    logic->update(0);
    EXPECT_EQ(scene.joined(), "SetPlayerInfo(0,7) onSelfSitDown(7,false)");
    EXPECT_EQ(logic->getMyState(), 1);

    // Without a scene an event is consumed with no effect.
    logic->m_pGameInter = nullptr;
    logic->onPlayerLeave(7);
    logic->update(0);
    // With a scene registered this leave would have set the state to 2, as it did above; staying
    // at 1 shows that the event had no effect.
    EXPECT_EQ(logic->getMyState(), 1);
}

// Task calls reach the scene directly, without an update. Of the results, the one for user 8 is
// skipped, and both for the own user 7 are passed on in order, the fourth field first and the
// second after it.
TEST_F(GameLogic, CardTasks) {
    CardTaskQuery q;
    q.fares = 3;
    q.coins = 500;
    q.taskName = "pairs";
    q.desc = "win with a pair";
    logic->onCardTask(q);
    CardTaskFinish f;
    f.results = {{8, 1, 0, 2}, {7, 300, 0, 4}, {7, 5, 0, 6}};
    logic->onCardTaskFinish(f);
    EXPECT_EQ(
        scene.joined(),
        "onSetpaixingTask(3,500,pairs,win with a pair) onFinishPaixingTask(4,300) onFinishPaixingTask(6,5)");
}

// Eleven calls become commands in table.sent, in call order, so an index below names a particular
// call: 1 is qiangZhuang, 3 playCutPoker, 5 hdSetBet and 9 JJ_UserActionRequest. Leaving the table
// is a direct request to it and is recorded separately.
TEST_F(GameLogic, RequestsGoThroughTheTable) {
    logic->ready();
    logic->qiangZhuang(1);
    logic->setBet(5);
    const int cards[5] = {17, 34, 72, 136, 29};
    logic->playCutPoker(cards);
    logic->reqSlot(1000);
    EXPECT_EQ(logic->hdSetBet(3, 500), 1);
    logic->hdUpBank(1);
    logic->hdUpBankList();
    logic->JJ_TakeCoinRequest(2000);
    logic->JJ_UserActionRequest(24, 100);
    logic->JJ_WatchPokerRequest();
    logic->reqLeaveTable(true);

    std::vector<int> ids;
    for (const auto& s : table.sent) ids.push_back(s.gameCmd);
    EXPECT_EQ(ids, (std::vector<int>{1201, 1202, 1204, 1205, 1206, 1223, 1227, 1228, 1301, 1302, 1303}));
    tutorial::DN_Req_SnatchBanker snatch;
    ASSERT_TRUE(platmsg::parseMessage(snatch, table.sent[1].body));
    EXPECT_EQ(snatch.sign(), 1);
    tutorial::DN_Req_PlayerCutCard cut;
    ASSERT_TRUE(platmsg::parseMessage(cut, table.sent[3].body));
    // The five cards must arrive in the order given.
    EXPECT_EQ(std::vector<int>(cut.pockers().begin(), cut.pockers().end()),
              std::vector<int>(cards, cards + 5));
    tutorial::Req_HBFPlayerBet hd;
    ASSERT_TRUE(platmsg::parseMessage(hd, table.sent[5].body));
    EXPECT_EQ(hd.type(), 3);
    EXPECT_EQ(hd.bet(), 500);
    tutorial::Req_UserAct act;
    ASSERT_TRUE(platmsg::parseMessage(act, table.sent[9].body));
    EXPECT_EQ(act.actid(), 24);
    EXPECT_EQ(act.actvalue(), 100);
    EXPECT_EQ(table.requests, (std::vector<std::string>{"reqLeaveTable(1)"}));

    // Without a table nothing is sent and nothing breaks.
    logic->registTable(nullptr);
    logic->ready();
    logic->reqLeaveTable(false);
    // Still the eleven commands from before, so ready added none once the table was unregistered.
    EXPECT_EQ(table.sent.size(), 11u);
}

// ---- configuration ----

struct XmlDoc {
    explicit XmlDoc(const std::string& text)
        : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "x.xml", nullptr, XML_PARSE_NONET)) {}
    ~XmlDoc() { xmlFreeDoc(doc); }
    xmlNodePtr root() const { return xmlDocGetRootElement(doc); }
    xmlDocPtr doc;
};

// The first complete entry for a scene wins over later ones. Scene 3002 lacks one attribute in
// both documents and gives an empty list rather than a partial one, and scene 3003 stands under
// another element name and is not read.
TEST_F(GameLogic, TableConfiguration) {
    XmlDoc chips(
        "<jj_games>"
        "<jj_game sceneid='3001' chipvalue1='1' chipvalue2='2' chipvalue3='3' chipvalue4='4' chipvalue5='5'/>"
        "<jj_game sceneid='3001' chipvalue1='9' chipvalue2='9' chipvalue3='9' chipvalue4='9' chipvalue5='9'/>"
        "<jj_game sceneid='3002' chipvalue1='1' chipvalue2='2' chipvalue3='3' chipvalue4='4'/>"
        "<other sceneid='3003' chipvalue1='1' chipvalue2='2' chipvalue3='3' chipvalue4='4' chipvalue5='5'/>"
        "</jj_games>");
    XmlDoc exps(
        "<dongtaibiaoqings>"
        "<dongtaibiaoqing sceneid='3001' percoin='20' mincoin='1000'/>"
        "<dongtaibiaoqing sceneid='3001' percoin='99' mincoin='99'/>"
        "<dongtaibiaoqing sceneid='3002' percoin='20'/>"
        "</dongtaibiaoqings>");
    logic->parseGameConfig(chips.root());
    logic->parseDynamicExpression(exps.root());
    // A null root must leave what was read before in place, as the lookups below confirm.
    logic->parseGameConfig(nullptr);
    logic->parseDynamicExpression(nullptr);

    table.info.sceneId = 3001;
    // The scene id exists both in the table's info and in the logic, and both are set so that the
    // two lookups agree on the scene.
    logic->m_sceneId = 3001;
    EXPECT_EQ(logic->getChipValue(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(logic->getDynamicExpInfo(), (std::vector<int>{20, 1000}));
    table.info.sceneId = 3002;
    logic->m_sceneId = 3002;
    EXPECT_TRUE(logic->getChipValue().empty());
    EXPECT_TRUE(logic->getDynamicExpInfo().empty());
    table.info.sceneId = 3003;
    EXPECT_TRUE(logic->getChipValue().empty());

    // A second reading (the next table) changes nothing.
    XmlDoc again(
        "<jj_games><jj_game sceneid='3001' chipvalue1='7' chipvalue2='7' chipvalue3='7' chipvalue4='7' "
        "chipvalue5='7'/></jj_games>");
    logic->parseGameConfig(again.root());
    // m_sceneId is still 3002 here, so the chip values found show that getChipValue goes by the
    // table's scene id.
    table.info.sceneId = 3001;
    EXPECT_EQ(logic->getChipValue(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// ---- cards, seats and motion ----

TEST_F(GameLogic, CardsOnSprites) {
    engine::test::addPicture(PokerDraw::kFaceSheet, 700, 140);
    engine::test::addPicture(PokerDraw::kBackSheet, 300, 140);
    engine::test::addPicture(PokerDraw::kGlyphSheet, 260, 100);
    engine::RefPtr<engine::Sprite> card(engine::Sprite::create());

    logic->setPockerTexture(card.get(), 75);  // jack, suit 4
    logic->setPockerTexture(card.get(), 75);  // drawn twice: still one glyph
    EXPECT_EQ(card->getTexture()->name(), PokerDraw::kFaceSheet);
    EXPECT_EQ(card->getTextureRect(), engine::Rect(400, 0, 100, 140));
    ASSERT_EQ(card->getChildrenCount(), 1u);
    auto* glyph = static_cast<engine::Sprite*>(card->getChildren()[0]);
    // The jack is the eleventh rank, so its column begins at (11 - 1) * 20 = 200; 75 is the top of
    // the fourth row.
    EXPECT_EQ(glyph->getTextureRect(), engine::Rect(200, 75, 20, 25));
    EXPECT_TRUE(glyph->getPosition().near(engine::Point(16, 0.73f * 140)));

    // A back carries no glyph, so the child left by the jack has to be removed when the sprite is
    // reused.
    logic->setPockerTexture(card.get(), 174);
    EXPECT_EQ(card->getTexture()->name(), PokerDraw::kBackSheet);
    EXPECT_EQ(card->getTextureRect(), engine::Rect(100, 0, 100, 140));
    EXPECT_EQ(card->getChildrenCount(), 0u);

    // No such suit: the glyph goes, the picture stays.
    logic->setPockerTexture(card.get(), 75);
    // The upper four bits are 3, which is not a suit.
    logic->setPockerTexture(card.get(), 0x35);
    EXPECT_EQ(card->getChildrenCount(), 0u);
    EXPECT_EQ(card->getTextureRect(), engine::Rect(400, 0, 100, 140));

    // A missing glyph sheet leaves every card undrawn, backs included.
    engine::test::removePicture(PokerDraw::kGlyphSheet);
    // The sheet was already loaded by the draws above; without emptying the cache it could still
    // be served after its file is gone.
    engine::TextureCache::instance().removeAll();
    engine::RefPtr<engine::Sprite> other(engine::Sprite::create());
    logic->setPockerTexture(other.get(), 0);
    EXPECT_EQ(other->getTexture(), nullptr);
    logic->setPockerTexture(nullptr, 0);
}

// The screen seat is (seat - own seat + 6) % 6, which puts the own player on 0. For seat 1 and own
// seat 2 that is (1 - 2 + 6) % 6 = 5; adding 6 keeps the result from going negative.
TEST_F(GameLogic, ScreenSeatsFollowTheOwnSeat) {
    EXPECT_EQ(logic->SwitchViewSeatId(0), 1);  // the own player is not listed
    EXPECT_EQ(logic->SwitchViewSeatId(5), 0);
    seat({player(7, 2)});
    EXPECT_EQ(logic->SwitchViewSeatId(2), 0);
    EXPECT_EQ(logic->SwitchViewSeatId(3), 1);
    EXPECT_EQ(logic->SwitchViewSeatId(1), 5);
}

// The path follows the ring of six seats the shorter way, through the seats in between. From 1 to
// 5 it goes down over 0, two steps instead of four. From 4 to 1 both ways take three steps, and
// the upward one is chosen.
TEST_F(GameLogic, MoveActionsAreOneSecondSplines) {
    // The x coordinate is ten times the seat number, so the points in a description can be read as
    // seats.
    const engine::Point pos[6] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}};
    struct Case {
        int from, to;
        std::string points;
    } cases[] = {
        {2, 2, "(20,0)"},
        {0, 5, "(0,0) (50,0)"},
        {4, 1, "(40,0) (50,0) (0,0) (10,0)"},
        {1, 5, "(10,0) (0,0) (50,0)"},
    };
    for (const Case& c : cases) {
        engine::Action* a = logic->getMoveAction(c.from, c.to, pos);
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->kind(), "splineTo");
        EXPECT_FLOAT_EQ(a->duration(), 1.0f);
        EXPECT_NE(a->describe().find(c.points), std::string::npos) << a->describe();
    }
}

// Pictures exist for heads 3 and 0 only. Number 25 therefore ends on head_0, and a path that
// cannot be loaded leaves head_0 on the sprite too. A null sprite is accepted.
TEST_F(GameLogic, HeadPictures) {
    engine::test::addPicture("Hall/common/head/head_3.png", 80, 80);
    engine::test::addPicture("Hall/common/head/head_0.png", 80, 80);
    engine::RefPtr<engine::Sprite> head(engine::Sprite::create());
    logic->setHeadImg(head.get(), 3);
    EXPECT_EQ(head->getTexture()->name(), "Hall/common/head/head_3.png");
    logic->setHeadImg(head.get(), 25);
    EXPECT_EQ(head->getTexture()->name(), "Hall/common/head/head_0.png");
    logic->setHeadImg(head.get(), "no/such.png", "");
    EXPECT_EQ(head->getTexture()->name(), "Hall/common/head/head_0.png");
    logic->setHeadImg(nullptr, 3);
}

}  // namespace
