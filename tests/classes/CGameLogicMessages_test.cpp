// Game messages through the game logic's dispatch: for each game command of the three tables, a
// message in, the scene calls out and the state changes.
#include <functional>
#include <set>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "tests/classes/GameTestKit.h"
#include "HundredBullFight.pb.h"

namespace {

using namespace gametest;

// One row of a table test: a message in, and what must come of it. The calls are compared as one
// whole string, so a missing call, an extra one or a changed order fails the row, and an empty
// string demands that the scene hears nothing.
struct Case {
    const char* name;
    int cmdId;
    // A function and not a string, so that the bytes are built only when the row runs; null stands
    // for an empty body.
    std::function<std::string()> body;
    std::string calls;  // the scene calls, space separated
    // Runs after the common starting state is set, so it can override that state; null when the
    // row needs nothing more.
    std::function<void(CGameLogic&)> before;
    // Runs after the scene calls were compared, for what the call string does not show: the fields
    // of the logic and the data handed to the scene. Null when the calls say enough.
    std::function<void(CGameLogic&, RecordingScene&)> check;
};

// Runs the rows of a table one after another on one logic and one scene. What each row can count
// on is set at the top of the loop; a row that depends on any other field has to set it in its
// before function, or it would lean on its place in the table.
struct Dispatch : GameLogicFixture {
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            logic->SetLoop(true);
            // User 7 at seat 2 is the local player in the rows that speak of the own state; 8 and
            // 9 are the others.
            seat({player(7, 2), player(8, 3), player(9, 4)});
            logic->m_myState = 1;
            if (c.before) c.before(*logic);
            // Cleared after the seating and the row's own preparation, so that only calls caused
            // by the message are compared.
            scene.calls.clear();
            deliver(c.cmdId, c.body ? c.body() : std::string());
            EXPECT_EQ(scene.joined(), c.calls);
            if (c.check) c.check(*logic, scene);
        }
    }
};

// An athletics result of one player.
tutorial::Ans_ABFGameResult oneResult() {
    tutorial::Ans_ABFGameResult m;
    tutorial::Ans_UserResult* r = m.add_retarr();
    r->set_userid(7);
    r->set_seatid(2);
    r->set_incrcoins(150);
    // Set although it is 0: in proto2 a field counts as present because it was set, whatever its
    // value, and a required field left unset makes the message incomplete.
    r->set_incrpoints(0);
    r->set_rettype(1);
    return m;
}

// In a varint the top bit says that another byte follows. All three bytes have it set, so the data
// ends before the first field tag is complete, and no message type can parse it.
std::string garbage() {
    return std::string("\xff\xff\xff", 3);
}

// A notice that lacks a required field is dropped with one log line of our own; the message runtime
// writes nothing to the error stream (a server could otherwise fill it at will).
TEST_F(Dispatch, ANoticeLackingARequiredFieldIsDroppedWithOneLineOfOurOwn) {
    logic->SetLoop(true);
    seat({player(7, 2), player(8, 3)});
    scene.calls.clear();
    // The log is emptied after the seating, so the count below covers the delivery alone.
    engine::test::clearLog();
    // The capture encloses just the delivery, as the protobuf runtime writes its own complaints to
    // the error stream unless it is kept from it.
    testing::internal::CaptureStderr();
    // An empty body is well-formed for protobuf; only the absent user id makes it fail. This is a
    // different way to fail from garbage(), which cannot be read at all.
    deliver(1211, std::string());  // the ready notice without its required user id
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find("libprotobuf"), std::string::npos) << written;
    EXPECT_EQ(scene.joined(), "");
    int lines = 0;
    for (const std::string& line : engine::test::logLines())
        if (line.find("game message 1211 dropped") != std::string::npos) ++lines;
    // Exactly one: none would mean that the notice vanished without a trace, two that the same
    // drop was reported twice.
    EXPECT_EQ(lines, 1);
}

// Every row of the command tables: each id once across the tables; a body that does not parse is
// dropped with one log line and reaches no scene, a command without a body runs whatever came.
TEST_F(Dispatch, EveryRowOfTheCommandTablesDropsABodyThatDoesNotParse) {
    // Filled across all tables, so that an id repeated in a different table is found as well as
    // one repeated in the same table.
    std::set<int> ids;
    for (const GameCommandTable& table : CGameLogic::commandTables()) {
        for (const GameCommand& row : table) {
            SCOPED_TRACE(std::string(table.game) + " " + std::to_string(row.id) + " " + row.type);
            EXPECT_TRUE(ids.insert(row.id).second) << "written twice";
            // Compares addresses, so the lookup has to return this very row and not merely one
            // with an equal id.
            EXPECT_EQ(CGameLogic::findCommand(row.id), &row);
            // Set up again for each row, because the commands without a body do run here and may
            // change the state for the next one.
            logic->SetLoop(true);
            seat({player(7, 2), player(8, 3)});
            // A result is taken only for a known hand. With this set, the unreadable body is the
            // one reason left for a result row to be dropped.
            logic->m_handKnown = true;
            scene.calls.clear();
            engine::test::clearLog();
            deliver(row.id, garbage());
            int dropped = 0;
            for (const std::string& line : engine::test::logLines())
                if (line.find("game message " + std::to_string(row.id) + " dropped") != std::string::npos) ++dropped;
            // An empty type name marks a command without a body. Those rows must ignore the
            // garbage and still call the scene, while a row with a type must be dropped before any
            // call.
            if (*row.type) {
                EXPECT_EQ(dropped, 1);
                EXPECT_EQ(scene.joined(), "");
            } else {
                EXPECT_EQ(dropped, 0);
                EXPECT_NE(scene.joined(), "");
            }
        }
    }
    // The commands of the three games and of every table, and nothing else.
    EXPECT_EQ(ids, (std::set<int>{300,  1206, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1218, 1219, 1220,
                                  1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1301, 1303, 1310, 1311,
                                  1312, 1313, 1314, 1315, 1316, 2000, 2001}));
    // This id lies in the gap between 1216 and 1218, so a lookup that went by range rather than by
    // exact id would fail here.
    EXPECT_EQ(CGameLogic::findCommand(1217), nullptr);
}

TEST_F(Dispatch, Bullfight) {
    std::vector<Case> cases = {
        {"1210 table state: in-hand seats kept, own seat makes the own state 1", 1210,
         [] {
             tutorial::DN_Ans_OnEnterGame m;
             m.set_tablestatus(3);
             m.set_curspeak(0);
             m.set_bankeruserid(8);
             // Seat 0 is sent for each user, yet the check finds seat -1 for user 42: the hand's
             // records come from the players already known, not from the seats in this message.
             auto add = [&](int u, int status) {
                 auto* s = m.add_infolist();
                 s->set_userid(u);
                 s->set_seatid(0);
                 s->set_status(status);
             };
             add(7, 2);
             add(8, 9);   // out of the hand
             add(9, 1);   // out of the hand
             add(42, 2);  // not listed: the empty record
             return bytes(m);
         },
         "setUserInfo(3,0) getTableInfo", [](CGameLogic& l) { l.m_myState = 5; },
         [](CGameLogic& l, RecordingScene& s) {
             // The table status of the message becomes the stage, and the own state falls from the
             // 5 set before to 1, because user 7 is listed in the hand.
             EXPECT_EQ(l.m_gameStage, 3);
             EXPECT_EQ(l.m_bankerUserId, 8);
             EXPECT_EQ(l.getMyState(), 1);
             // ASSERT rather than EXPECT, as the next lines index the list and would read past its
             // end if it were shorter.
             ASSERT_EQ(l.handPlayers().size(), 2u);
             EXPECT_EQ(l.handPlayers()[0].userID, 7);
             // Of the four users sent, 7 and 42 have status 2 and are kept in the order of the
             // message. User 42 was not seated, so the record in second place is an empty one.
             EXPECT_EQ(l.handPlayers()[1].seatID, -1);
             // The scene is still given all three seated players; the status narrows the hand's
             // list and not the seats.
             EXPECT_EQ(s.lastSeated.size(), 3u);
         }},
        {"1210 without a banker reads -1", 1210,
         [] {
             // No banker is set in the message, and the row puts 3 into the field beforehand, so
             // the -1 expected cannot be a leftover.
             tutorial::DN_Ans_OnEnterGame m;
             m.set_tablestatus(0);
             m.set_curspeak(0);
             return bytes(m);
         },
         "setUserInfo(3,0) getTableInfo", [](CGameLogic& l) { l.m_bankerUserId = 3; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_bankerUserId, -1); }},
        {"1211 own ready", 1211,
         [] {
             // The own ready moves the state from the 1 that run sets to 3. The two rows after
             // this one fix the limits: another user's ready leaves it at 1, and a state of 5 is
             // not taken back to 3.
             tutorial::DN_Ans_PlayerReady m;
             m.set_userid(7);
             return bytes(m);
         },
         "setPlayerReady(7)", nullptr, [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.getMyState(), 3); }},
        {"1211 another player's ready leaves the own state", 1211,
         [] {
             tutorial::DN_Ans_PlayerReady m;
             m.set_userid(8);
             return bytes(m);
         },
         "setPlayerReady(8)", nullptr, [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.getMyState(), 1); }},
        {"1211 own ready while playing keeps 5", 1211,
         [] {
             tutorial::DN_Ans_PlayerReady m;
             m.set_userid(7);
             return bytes(m);
         },
         "setPlayerReady(7)", [](CGameLogic& l) { l.m_myState = 5; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.getMyState(), 5); }},
        {"1212 snatch stage: ready becomes playing, body unread", 1212, garbage, "startQiangZhuang",
         [](CGameLogic& l) { l.m_myState = 3; },
         [](CGameLogic& l, RecordingScene&) {
             // The body was garbage, so reaching state 5 and stage 2 shows that the command runs
             // without parsing anything.
             EXPECT_EQ(l.getMyState(), 5);
             EXPECT_EQ(l.m_gameStage, 2);
         }},
        {"1213 snatch", 1213,
         [] {
             tutorial::DN_Ans_SnatchBanker m;
             m.set_userid(8);
             m.set_sign(1);
             return bytes(m);
         },
         "setPlayerSnatchBanker(8,1)", nullptr, nullptr},
        {"1214 betting", 1214,
         [] {
             // The full effect of a good message: state 3 becomes 5, the stage 3 and the banker 9.
             // The next row sends an unreadable body and expects none of this.
             tutorial::DN_Ans_StartBet m;
             m.set_bankeruserid(9);
             return bytes(m);
         },
         "startBet(9)", [](CGameLogic& l) { l.m_myState = 3; },
         [](CGameLogic& l, RecordingScene&) {
             EXPECT_EQ(l.getMyState(), 5);
             EXPECT_EQ(l.m_gameStage, 3);
             EXPECT_EQ(l.m_bankerUserId, 9);
         }},
        {"1214 that does not parse is dropped: neither state nor stage moves", 1214, garbage, "",
         [](CGameLogic& l) {
             // Each of the three values differs from what a good 1214 leaves behind, 5, 3 and 9,
             // so a handler that changed even one field before parsing would be noticed.
             l.m_myState = 3;
             l.m_gameStage = 2;
             l.m_bankerUserId = 4;
         },
         [](CGameLogic& l, RecordingScene&) {
             EXPECT_EQ(l.getMyState(), 3);
             EXPECT_EQ(l.m_gameStage, 2);
             EXPECT_EQ(l.m_bankerUserId, 4);
         }},
        {"1215 bet", 1215,
         [] {
             tutorial::DN_Ans_PlayerBet m;
             m.set_userid(8);
             m.set_bet(5);
             return bytes(m);
         },
         "setPlayerBet(8,5)", nullptr, nullptr},
        {"1216 deal", 1216,
         [] {
             tutorial::DN_Ans_DealPocker m;
             auto* e = m.add_pockerarr();
             e->set_userid(7);
             e->add_pockers(17);
             return bytes(m);
         },
         "StartSendPoker(1)", nullptr, nullptr},
        {"1218 show", 1218,
         [] {
             tutorial::DN_Ans_PlayerCutCard m;
             m.set_userid(9);
             return bytes(m);
         },
         "playOpenPoker(9)", nullptr, nullptr},
        {"1219 result goes to the scene's queue unchanged", 1219,
         [] {
             tutorial::DN_Ans_GameResult m;
             auto* r = m.add_retlists();
             r->set_userid(7);
             r->set_win(100);
             return bytes(m);
         },
         "onReadySave(1)", [](CGameLogic& l) { l.m_handKnown = true; },
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_EQ(l.m_gameStage, 5);
             // The scene receives the bytes of the message, so they are parsed here again and the
             // win of 100 must come out as it went in.
             tutorial::DN_Ans_GameResult back;
             ASSERT_TRUE(platmsg::parseMessage(back, s.lastAction.data));
             ASSERT_EQ(back.retlists_size(), 1);
             EXPECT_EQ(back.retlists(0).win(), 100);
         }},
        {"1219 that does not parse", 1219, garbage, "", [](CGameLogic& l) { l.m_gameStage = 0; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_NE(l.m_gameStage, 5); }},
        {"1206 slot", 1206,
         [] {
             tutorial::Ans_Slots m;
             m.set_win(300);
             return bytes(m);
         },
         "onSlotBack(300)", nullptr, nullptr},
        {"1213 missing a required field calls nothing", 1213,
         [] {
             // The same command as the snatch row above, but without the sign. The user id alone
             // can be read, and the missing required field is enough to keep the scene from
             // hearing of it.
             tutorial::DN_Ans_SnatchBanker m;
             m.set_userid(8);
             return bytes(m);
         },
         "", nullptr, nullptr},
        {"2000 newcomer gift", 2000, [] { return std::string(); }, "onNotifyNewerGift", nullptr, nullptr},
        {"2001 mystery gift", 2001, [] { return std::string(); }, "onNotifyMysteryGift", nullptr, nullptr},
        {"a request id received is ignored", 1201, [] { return std::string(); }, "", nullptr, nullptr},
        {"an unknown id is ignored", 4242, garbage, "", nullptr, nullptr},
    };
    // The last two rows use 1201 and 4242, which stand in no command table; they expect no scene
    // call and no failure.
    run(cases);
}

// Adds one player to a start message, which goes on owning the returned object. The nickname is
// made from the user id, 7 giving h7, so a check can tell a record read from the message from one
// seated by the fixture.
tutorial::HBFTablePlayerInfo* hbfPlayer(tutorial::Ans_HundredBullFightStart* s, int user, int seat) {
    auto* p = s->add_players();
    p->mutable_baseinfo()->set_userid(user);
    p->mutable_baseinfo()->set_seatid(seat);
    p->mutable_baseinfo()->set_nickname("h" + std::to_string(user));
    p->mutable_baseinfo()->set_coin(5000);
    return p;
}

// The enter message carries a whole start message inside it. A player's seat is the index in the
// list, so {50, 7} puts user 50 at seat 0 and user 7 at seat 1.
std::string hbfEnter(std::vector<int> users, int banker) {
    tutorial::Ans_OnEnterHundredBullFight m;
    m.set_tablestatus(3);
    auto* s = m.mutable_anshundredbullfightstart();
    s->set_betupper(100);
    s->set_bankerid(banker);
    for (size_t i = 0; i < users.size(); ++i) hbfPlayer(s, users[i], static_cast<int>(i));
    return bytes(m);
}

// The same start data as in hbfEnter, but sent as the message itself instead of wrapped in an
// enter message.
std::string hbfStart(std::vector<int> users, int banker) {
    tutorial::Ans_HundredBullFightStart s;
    s.set_betupper(100);
    s.set_bankerid(banker);
    for (size_t i = 0; i < users.size(); ++i) hbfPlayer(&s, users[i], static_cast<int>(i));
    return bytes(s);
}

TEST_F(Dispatch, HundredPlayer) {
    std::vector<Case> cases = {
        {"1220 one player, the banker and the local player", 1220, [] { return hbfEnter({7}, 7); },
         "setUserInfo(7,0) setUserInfo(7,1) setUserInfo(7,0) gethDTableInfo", nullptr,
         [](CGameLogic& l, RecordingScene&) {
             // With a single player who is also the banker, the scene is told of user 7 both with
             // 0 and with 1. The last (7,0) is the local player's own head, which also closes the
             // calls of the next two rows.
             EXPECT_EQ(l.m_gameStage, 3);
             // Name and seat now come from the message: run had put user 7 at seat 2, and the
             // entry has replaced that with seat 0.
             EXPECT_EQ(l.getPlayerByUserId(7).nickName, "h7");
             EXPECT_EQ(l.getPlayerByUserId(7).seatID, 0);
         }},
        {"1220 two players", 1220,
         [] {
             // Entering adds the listed players to the known ones, so user 50 exists afterwards
             // without having been seated by run. The first 1221 row expects the opposite: a start
             // shows that user to the scene but does not record the player.
             return hbfEnter({50, 7}, 50);
         },
         "setUserInfo(50,1) setUserInfo(7,0) setUserInfo(7,0) gethDTableInfo", nullptr,
         [](CGameLogic& l, RecordingScene&) { EXPECT_TRUE(l.isExistPlayer(50)); }},
        {"1220 three players show only the own head", 1220,
         [] {
             // With three players listed, neither 50 nor 51 is reported to the scene, not even as
             // banker; one call for user 7 remains.
             return hbfEnter({50, 51, 7}, 50);
         },
         "setUserInfo(7,0) gethDTableInfo", nullptr, nullptr},
        {"1221 one player", 1221, [] { return hbfStart({50}, 50); },
         "setUserInfo(50,1) setUserInfo(50,0) onStartGame(50)", nullptr,
         [](CGameLogic& l, RecordingScene&) { EXPECT_FALSE(l.isExistPlayer(50)); }},
        {"1221 banker and others", 1221,
         [] {
             // The banker is second in the list this time. The calls keep the order of the list,
             // so the 1 that marks the banker moves to the second call, and no extra call for the
             // own head follows as it does after 1220.
             return hbfStart({50, 7}, 7);
         },
         "setUserInfo(50,0) setUserInfo(7,1) onStartGame(7)", nullptr, nullptr},
        {"1222 betting window, body unread", 1222, garbage, "onBetStart", nullptr,
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_gameStage, 3); }},
        {"1223 own bet accepted", 1223,
         [] {
             tutorial::Ans_HBFPlayerBet m;
             // The callback takes the bet first and the type second, the reverse of the order
             // here; with 2 and 1000 a swap of the two would show.
             m.set_type(2);
             m.set_bet(1000);
             return bytes(m);
         },
         "onBetBack(1000,2)", nullptr, nullptr},
        {"1224 totals", 1224,
         [] {
             tutorial::Ans_TotalBet m;
             // The totals are 0, 1, 2 and 3. The expected 4 is the number of entries, so the total
             // of 0 counts like the others.
             for (int i = 0; i < 4; ++i) m.add_totalbetlist(i);
             return bytes(m);
         },
         "onAllBetBack(4)", nullptr, nullptr},
        {"1225 deal", 1225,
         [] {
             tutorial::Ans_HBFDealPocker m;
             auto* e = m.add_pockerarr();
             e->set_seatid(0);
             e->set_caretype(1);
             return bytes(m);
         },
         "onSendPoker(1)", nullptr, nullptr},
        {"1225 entry missing its card type", 1225,
         [] {
             tutorial::Ans_HBFDealPocker m;
             // The card type is missing from a nested entry. Protobuf checks required fields down
             // through repeated messages, so one incomplete entry makes the whole deal fail.
             m.add_pockerarr()->set_seatid(0);
             return bytes(m);
         },
         "", nullptr, nullptr},
        {"1226 result", 1226,
         [] {
             tutorial::Ans_HBFResult m;
             auto* r = m.add_retlists();
             r->set_userid(7);
             // A loss is sent as a negative number of coins, and the result is passed on like any
             // other.
             r->set_coins(-50);
             return bytes(m);
         },
         "onReadySave(1)", nullptr, [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_gameStage, 5); }},
        {"1227 banker application", 1227,
         [] {
             tutorial::Ans_ApplyBanker m;
             m.set_type(1);
             return bytes(m);
         },
         "onReqUpBankBack(1)", nullptr, nullptr},
        {"1228 banker queue", 1228,
         [] {
             tutorial::Ans_BankerList m;
             auto* a = m.add_bankerlist();
             a->set_userid(5);
             a->set_nickname("x");
             return bytes(m);
         },
         "onReqUpBankListBack(1)", nullptr, nullptr},
    };
    run(cases);
}

// The numbers after the message are user, seat, take-in, bet, watch stake and count of cards, in
// that order; all are ints, so the compiler will not notice a swap. The cards run upwards from 17,
// so three cards are 17, 18 and 19.
void abfSeat(tutorial::Ans_ABFSeatInfo* s, int user, int seat, int take, int bet, int watch, int cards) {
    s->set_userid(user);
    s->set_seatid(seat);
    s->set_takecoins(take);
    s->set_bet(bet);
    s->set_watchbet(watch);
    for (int c = 0; c < cards; ++c) s->add_pockers(17 + c);
}

TEST_F(Dispatch, Athletics) {
    std::vector<Case> cases = {
        {"1301 own take", 1301,
         [] {
             // The local player's take is also stored in m_myTakeCoins. In the next row the same
             // amount comes from user 8: the scene still hears of it, but the own figure stays at
             // 5.
             tutorial::Ans_TakeCoins m;
             m.set_userid(7);
             m.set_takecoins(800);
             return bytes(m);
         },
         "JJ_onPlayerTakeCoin(7,800)", nullptr,
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_myTakeCoins, 800); }},
        {"1301 another's take", 1301,
         [] {
             tutorial::Ans_TakeCoins m;
             m.set_userid(8);
             m.set_takecoins(800);
             return bytes(m);
         },
         "JJ_onPlayerTakeCoin(8,800)", [](CGameLogic& l) { l.m_myTakeCoins = 5; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_myTakeCoins, 5); }},
        {"1303 own hidden cards, capped at five", 1303,
         [] {
             tutorial::Ans_WatchCard m;
             auto* p = m.mutable_pockerarr();
             p->set_userid(7);
             p->set_cardtype(4);
             // Seven cards with the values 1 to 7 are sent. The scene must get the first five in
             // order, with 6 and 7 left out, and the call names the card type 4 before the count
             // 5.
             for (int i = 0; i < 7; ++i) p->add_pockers(i + 1);
             return bytes(m);
         },
         "JJ_onPlayerWatchPoker(4,5)", nullptr,
         [](CGameLogic&, RecordingScene& s) {
             EXPECT_EQ(s.watched, (std::vector<int>{1, 2, 3, 4, 5}));
         }},
        {"1310 with 7 seats and 8 pots gives 6 and 6", 1310,
         [] {
             tutorial::Ans_ABFOnEnterGame m;
             m.set_tablestatus(3);
             m.set_curspeak(2);
             m.set_bankeruserid(8);
             // Users 100 to 106, one more than the six seats that are read. Bet and watch stake
             // are 0, so each of the six calls reports the full 1000.
             for (int i = 0; i < 7; ++i) abfSeat(m.add_infolist(), 100 + i, i, 1000, 0, 0, 5);
             for (int i = 0; i < 8; ++i) m.add_coinspool(10);
             return bytes(m);
         },
         "JJ_setTakeCoinCount(100,1000) JJ_setTakeCoinCount(101,1000) JJ_setTakeCoinCount(102,1000) "
         "JJ_setTakeCoinCount(103,1000) JJ_setTakeCoinCount(104,1000) JJ_setTakeCoinCount(105,1000) "
         "JJ_onNotifyPlayerEnter(6)",
         nullptr,
         [](CGameLogic& l, RecordingScene& s) {
             // Seats and pots are cut separately, 7 to 6 and 8 to 6, which is why both counts are
             // sent above the limit.
             EXPECT_EQ(s.lastEnter.seatCount, 6);
             EXPECT_EQ(s.lastEnter.poolCount, 6);
             EXPECT_EQ(l.m_gameStage, 3);
             EXPECT_EQ(l.m_curSpeaker, 2);
             EXPECT_EQ(l.m_bankerUserId, 8);
             EXPECT_EQ(l.getTotalTakeCoin(105), 1000);
             EXPECT_EQ(l.getTotalTakeCoin(106), 0);  // the seventh seat is not read
         }},
        {"1310 own seat with 3 cards: take less bet and watch stake", 1310,
         [] {
             tutorial::Ans_ABFOnEnterGame m;
             m.set_tablestatus(2);
             m.set_curspeak(-1);
             m.set_bankeruserid(-1);
             // What the player has left is the take-in less both stakes: 1000 - 100 - 20 = 880.
             // The total take-in itself stays 1000, and the check looks at both.
             abfSeat(m.add_infolist(), 7, 2, 1000, 100, 20, 3);
             return bytes(m);
         },
         "JJ_setTakeCoinCount(7,880) JJ_onNotifyPlayerEnter(1)", nullptr,
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_EQ(l.m_myTakeCoins, 880);
             EXPECT_EQ(l.getTotalTakeCoin(7), 1000);
             // On entry a hand counts five cards even though three were sent; the slot after the
             // third reads 0. The start message below keeps the real count of 3 instead.
             EXPECT_EQ(s.lastEnter.seats[0].pokerCount, 5);
             EXPECT_EQ(s.lastEnter.seats[0].pokers[3], 0);
         }},
        {"1311 hand start resets the turn state", 1311,
         [] {
             tutorial::Ans_ABFStartGame m;
             m.set_bankeruserid(9);
             // At the start of a hand only the bet comes off: 1000 - 100 = 900 for user 7, with
             // the watch stake of 20 left in, and 500 - 300 = 200 for user 8. Entering with the
             // same figures gave 880.
             abfSeat(m.add_playlist(), 7, 2, 1000, 100, 20, 3);
             abfSeat(m.add_playlist(), 8, 3, 500, 300, 0, 3);
             return bytes(m);
         },
         "JJ_setTakeCoinCount(7,900) JJ_setTakeCoinCount(8,200) JJ_onNotifyGameStart(2)",
         [](CGameLogic& l) {
             l.m_pendingSpeaker = 8;
             // All three are set so that the start has something to clear; left at false they
             // would pass without having been touched.
             l.m_bDealing = l.m_bWatched = l.m_bShowingResult = true;
             // Higher than any bet in the message. The 300 expected afterwards is the larger of
             // the bets 100 and 300, so the old maximum is discarded and not compared with them.
             l.m_maxBet = 9999;
         },
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_EQ(l.m_pendingSpeaker, -1);
             EXPECT_TRUE(l.m_bJJActionFlag);
             EXPECT_FALSE(l.m_bDealing || l.m_bWatched || l.m_bShowingResult);
             EXPECT_EQ(l.m_myTakeCoins, 900);
             EXPECT_EQ(l.m_myBet, 100);
             EXPECT_EQ(l.m_maxBet, 300);
             EXPECT_EQ(l.m_bankerUserId, 9);
             // Three cards were sent and three are counted, without filling the hand up to five.
             EXPECT_EQ(s.lastStart.seats[0].pokerCount, 3);
         }},
        {"1312 turn", 1312,
         [] {
             tutorial::Ans_NotifyUserToAct m;
             m.set_userid(8);
             m.set_actid(2);
             return bytes(m);
         },
         "JJ_onNotifyPlayerTodoAction(8,2)", nullptr, nullptr},
        {"1313 own follow", 1313,
         [] {
             tutorial::Ans_UserActNotify m;
             m.set_userid(7);
             m.set_actid(23);
             m.set_actvalue(0);
             m.set_betnum(400);
             m.set_watchbet(50);
             return bytes(m);
         },
         "JJ_setTakeCoinCount(7,550) JJ_onNotifyPlayerDoneAction(7,23)",
         [](CGameLogic& l) {
             // The known take-in from which the message's stakes are taken: 1000 - 400 - 50 = 550,
             // the figure in the scene call and in m_myTakeCoins.
             l.m_takeCoins[7] = 1000;
             l.m_pendingSpeaker = 8;
             l.m_maxBet = 100;
         },
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_EQ(l.m_myBet, 400);
             EXPECT_EQ(l.m_myTakeCoins, 550);
             // The bet of 400 is above the earlier maximum of 100 and replaces it.
             EXPECT_EQ(l.m_maxBet, 400);
             EXPECT_EQ(l.m_pendingSpeaker, -1);
             EXPECT_EQ(s.lastAct.betCount, 400);
             EXPECT_EQ(s.lastAct.watchCount, 50);
         }},
        {"1313 discard by a user with no take keeps the pending speaker", 1313,
         [] {
             tutorial::Ans_UserActNotify m;
             // No take-in known: the bet leaves 0, never a take-in below the server's own.
             m.set_userid(44);
             // The act in the row above, 23 by the local player, clears a pending speaker; this
             // one, 26 by user 44, must leave the 8 where it is.
             m.set_actid(26);
             m.set_actvalue(0);
             m.set_betnum(30);
             m.set_watchbet(0);
             return bytes(m);
         },
         "JJ_setTakeCoinCount(44,0) JJ_onNotifyPlayerDoneAction(44,26)",
         [](CGameLogic& l) { l.m_pendingSpeaker = 8; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_pendingSpeaker, 8); }},
        {"1314 deal: every entry counts five", 1314,
         [] {
             tutorial::Ans_ABFDealPocker m;
             // Eight entries of three cards each: the scene hears of six, and each hand is counted
             // as five cards, the rest of the slots reading 0.
             for (int i = 0; i < 8; ++i) {
                 auto* e = m.add_pockerarr();
                 e->set_userid(i);
                 e->set_cardtype(0);
                 for (int c = 0; c < 3; ++c) e->add_pockers(17);
             }
             return bytes(m);
         },
         "JJ_onNotifyPlayerSendPoker(6)", nullptr,
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_TRUE(l.m_bDealing);
             EXPECT_EQ(s.lastDeal.szGamePokerInfo[0].nPokerCount, 5);
             EXPECT_EQ(s.lastDeal.szGamePokerInfo[0].nPokerValue[4], 0);
         }},
        {"1315 result to the scene's queue as it came", 1315,
         [] {
             return bytes(oneResult());
         },
         "onReadySave(1)", [](CGameLogic& l) { l.m_handKnown = true; },
         [](CGameLogic& l, RecordingScene& s) {
             EXPECT_EQ(l.m_gameStage, 5);
             EXPECT_TRUE(l.m_bShowingResult);
             // The bytes must match those of a freshly built equal message, so nothing was added
             // or changed on the way to the scene.
             EXPECT_EQ(s.lastAction.data, bytes(oneResult()));
             // Parsed once, on arrival: the scene plays the parsed message.
             tutorial::Ans_ABFGameResult scratch;
             const tutorial::Ans_ABFGameResult* parsed = s.lastAction.result(scratch);
             ASSERT_NE(parsed, nullptr);
             // A pointer to scratch would mean that the bytes had been parsed a second time into
             // it; a different address shows that the parsed message travelled with the action.
             EXPECT_NE(parsed, &scratch);
             EXPECT_EQ(parsed->retarr(0).incrcoins(), 150);
         }},
        {"1315 result that does not parse is dropped before the scene's queue", 1315, garbage, "",
         [](CGameLogic& l) {
             // Neither value is what a good result leaves, stage 5 and the flag true, so a change
             // made before the parsing would be seen.
             l.m_gameStage = 2;
             l.m_bShowingResult = false;
         },
         [](CGameLogic& l, RecordingScene&) {
             EXPECT_EQ(l.m_gameStage, 2);
             EXPECT_FALSE(l.m_bShowingResult);
         }},
        {"1316 pots", 1316,
         [] {
             tutorial::Ans_NotifyPot m;
             // Nine pots are sent and six are reported, the same limit as for the pots in the
             // enter message.
             for (int i = 0; i < 9; ++i) m.add_potarr(i);
             return bytes(m);
         },
         "JJ_onNotifyPlayerEdgePool(6)", nullptr, nullptr},
        {"1310 that does not parse changes nothing", 1310, garbage, "",
         [](CGameLogic& l) { l.m_gameStage = 1; },
         [](CGameLogic& l, RecordingScene&) { EXPECT_EQ(l.m_gameStage, 1); }},
    };
    run(cases);
}

// Once the table's records are cleared (the player removed, or a change of table asked for), a
// result of the hand played before belongs to no hand this table shows: whether it was already
// queued or arrives afterwards, it is dropped and the scene hears nothing of it.
TEST_F(Dispatch, AResultOfTheOldHandAfterTheTableIsClearedIsDropped) {
    tutorial::DN_Ans_GameResult bull;
    auto* line = bull.add_retlists();
    line->set_userid(7);
    line->set_win(100);
    const tutorial::Ans_ABFGameResult athletics = oneResult();
    // Each of the two results is run through every clearing below, ten combinations in all,
    // because both commands have to respect a cleared table.
    const struct {
        const char* table;
        int cmdId;
        std::string body;
    } results[] = {{"bullfight", 1219, bytes(bull)}, {"athletics", 1315, bytes(athletics)}};
    const struct {
        const char* name;
        std::function<void(CGameLogic&)> clear;
        bool queuedBefore;  // the result is queued before the clearing, else it arrives after it
        // False in the first row alone, which is the control: it takes the same steps without a
        // clearing, and its result must reach the scene. Without it, the other rows would pass
        // even if results were dropped for some different reason.
        bool dropped;
    } clearings[] = {
        {"nothing cleared", nullptr, false, false},
        {"the records cleared, the result after", [](CGameLogic& l) { l.ClearInfo(); }, false, true},
        {"the records cleared, the result queued", [](CGameLogic& l) { l.ClearInfo(); }, true, true},
        {"a change of table, the result after", [](CGameLogic& l) { l.changeTable(-1, -1, -1); }, false, true},
        {"a change of table, the result queued", [](CGameLogic& l) { l.changeTable(-1, -1, -1); }, true, true},
    };
    for (const auto& r : results)
        for (const auto& c : clearings) {
            SCOPED_TRACE(std::string(r.table) + ": " + c.name);
            logic->SetLoop(true);
            seat({player(7, 2), player(8, 3)});
            // Makes the hand a known one first, so that a dropped result is due to the clearing
            // and not to a hand that never started.
            deliver(300, std::string());  // the hand starts
            scene.calls.clear();
            engine::test::clearLog();
            // This only queues the message; the update after the clearing dispatches it. In the
            // other order deliver brings the message in when the table is already cleared.
            if (c.queuedBefore) logic->onGameMessage(0, r.cmdId, r.body);
            if (c.clear) c.clear(*logic);
            if (c.queuedBefore)
                logic->update(0);
            else
                deliver(r.cmdId, r.body);
            // One comparison serves both outcomes: the scene's call must be there exactly when the
            // row does not expect a drop.
            EXPECT_EQ(scene.joined().find("onReadySave") != std::string::npos, !c.dropped) << scene.joined();
            // The control row runs first and leaves stage 5 behind on the shared logic, so a row
            // with a drop also needs the stage to have been moved off 5 again.
            EXPECT_EQ(logic->m_gameStage == 5, !c.dropped);
        }
}

TEST_F(Dispatch, WithoutASceneTheStateStillMoves) {
    // The fixture's scene object still exists, but the logic no longer points to it. A handler
    // that called the scene without looking at the pointer would crash here.
    logic->m_pGameInter = nullptr;
    tutorial::DN_Ans_StartBet m;
    m.set_bankeruserid(9);
    deliver(1214, bytes(m));
    EXPECT_EQ(logic->m_bankerUserId, 9);
    deliver(300, std::string());  // a hand start: the result belongs to a known hand
    // A result without any entry has no nested message that could be incomplete, so it parses and
    // the stage moves to 5.
    deliver(1315, bytes(tutorial::Ans_ABFGameResult()));
    EXPECT_EQ(logic->m_gameStage, 5);
    // The recording scene was cut off before the first message, so a call found here would have
    // come by some way other than m_pGameInter.
    EXPECT_TRUE(scene.calls.empty());
}

}  // namespace
