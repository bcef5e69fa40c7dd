// Fakes for the game logic and table model tests: a recording table scene, a recording table, a
// game manager with a fixed user, a recording connection, and a fixture that sets up the process's
// language table, settings store and virtual clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/CGameLogic.h"
#include "Classes/GameInter.h"
#include "Classes/ITable.h"
#include "Core/LangUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "Core/net/IGameServer.h"
#include "Core/platmsg/MsgWire.h"
#include "tests/classes/FakeGameManager.h"

namespace gametest {

// The same three strings are spelled out again in the kTips table of GameServices::SetUp, which is
// where the logic gets them. Change both together, or test lines will no longer be recognised as
// faces, phrases or expressions.
constexpr const char* kFace = "#F#";
constexpr const char* kPhrase = "#Q#";
constexpr const char* kExpress = "#E#";

// An empty nickname becomes p plus the id, so player(7, 2) is named p7 and has 1000 coins. Fields
// not set here keep what PlayerInfo gives them.
inline PlayerInfo player(int userId, int seat, const std::string& nick = std::string(), int coin = 1000) {
    PlayerInfo p;
    p.userID = userId;
    p.seatID = seat;
    p.nickName = nick.empty() ? "p" + std::to_string(userId) : nick;
    p.coin = coin;
    return p;
}

// Uses the same serialiser as RecordingTable::sendGameMessage, so the result can be compared with
// Sent::body or passed to deliver as an incoming message.
template <class T>
std::string bytes(const T& msg) {
    return platmsg::serializeRequest(msg);
}

// Every scene call the game logic makes, as one text each, in order.
class RecordingScene : public GameInter {
public:
    // Each entry is the method name with its key arguments in brackets and no spaces added, for
    // example startBet(7). Tests compare these texts, so changing a format here breaks their
    // expectations.
    std::vector<std::string> calls;
    // The texts carry only a few arguments, so the full records are kept in these fields. Each
    // holds the latest call only and is overwritten by the next. The empty braces give the plain
    // records zeros before the first call.
    MoveAction lastAction;
    EnterGameInfo lastEnter{};
    StartGameInfo lastStart{};
    SendPokerInfo lastDeal{};
    UserActionInfo lastAct{};
    PoolCoinInfo lastPools{};
    MyExpChatMsg lastExpress;
    std::vector<int> watched;
    std::vector<PlayerInfo> lastSeated;

    void add(const std::string& s) { calls.push_back(s); }
    // Entries are joined by single spaces, as in onGameStart onBetStart, and no calls give an
    // empty string. Chat text can contain spaces itself, so look at calls directly where the
    // boundaries matter.
    std::string joined() const {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }

    void onPlayerState(PlayerGeneralAction a) override {
        add("onPlayerState(" + std::to_string(a.action) + "," + std::to_string(a.player.userID) + ")");
    }
    // The flag is written as a word because to_string would turn a bool into 1 or 0.
    void onSelfSitDown(PlayerInfo p, bool b) override {
        add("onSelfSitDown(" + std::to_string(p.userID) + "," + (b ? "true" : "false") + ")");
    }
    void onGameStart() override { add("onGameStart"); }
    void getTableInfo(tutorial::DN_Ans_OnEnterGame&) override { add("getTableInfo"); }
    // There are two setUserInfo overloads that record the same name. This one writes list sizes,
    // so setUserInfo(2,1) can mean two seated and one watching, or user 2 with a banker value of 1
    // from the other overload. lastSeated helps to tell them apart; of the watchers only the
    // number is kept.
    void setUserInfo(std::vector<PlayerInfo> seated, std::vector<PlayerInfo> watching) override {
        lastSeated = seated;
        add("setUserInfo(" + std::to_string(seated.size()) + "," + std::to_string(watching.size()) + ")");
    }
    void setPlayerReady(tutorial::DN_Ans_PlayerReady& m) override {
        add("setPlayerReady(" + std::to_string(m.userid()) + ")");
    }
    void startQiangZhuang() override { add("startQiangZhuang"); }
    void setPlayerSnatchBanker(tutorial::DN_Ans_SnatchBanker& m) override {
        add("setPlayerSnatchBanker(" + std::to_string(m.userid()) + "," + std::to_string(m.sign()) + ")");
    }
    void startBet(tutorial::DN_Ans_StartBet m) override {
        add("startBet(" + std::to_string(m.bankeruserid()) + ")");
    }
    void setPlayerBet(tutorial::DN_Ans_PlayerBet m) override {
        add("setPlayerBet(" + std::to_string(m.userid()) + "," + std::to_string(m.bet()) + ")");
    }
    // The number is how many players' hands the message carries, not how many cards.
    void StartSendPoker(tutorial::DN_Ans_DealPocker m) override {
        add("StartSendPoker(" + std::to_string(m.pockerarr_size()) + ")");
    }
    void playOpenPoker(tutorial::DN_Ans_PlayerCutCard m) override {
        add("playOpenPoker(" + std::to_string(m.userid()) + ")");
    }
    // Name and description go in unescaped, so a comma inside them looks like another argument.
    void onSetpaixingTask(int fares, int coins, std::string name, std::string desc) override {
        add("onSetpaixingTask(" + std::to_string(fares) + "," + std::to_string(coins) + "," + name + "," +
            desc + ")");
    }
    void onFinishPaixingTask(int fares, int coins) override {
        add("onFinishPaixingTask(" + std::to_string(fares) + "," + std::to_string(coins) + ")");
    }
    void onBetBack(int bet, int area) override {
        add("onBetBack(" + std::to_string(bet) + "," + std::to_string(area) + ")");
    }
    void gethDTableInfo(tutorial::Ans_OnEnterHundredBullFight&) override { add("gethDTableInfo"); }
    void onSendPoker(tutorial::Ans_HBFDealPocker m) override {
        add("onSendPoker(" + std::to_string(m.pockerarr_size()) + ")");
    }
    void onReqUpBankBack(tutorial::Ans_ApplyBanker m) override {
        add("onReqUpBankBack(" + std::to_string(m.type()) + ")");
    }
    // Not to be confused with onGameStart, which takes no message and is recorded without
    // brackets.
    void onStartGame(tutorial::Ans_HundredBullFightStart m) override {
        add("onStartGame(" + std::to_string(m.bankerid()) + ")");
    }
    void onBetStart() override { add("onBetStart"); }
    void onAllBetBack(tutorial::Ans_TotalBet m) override {
        add("onAllBetBack(" + std::to_string(m.totalbetlist_size()) + ")");
    }
    void setUserInfo(PlayerInfo p, int asBanker) override {
        add("setUserInfo(" + std::to_string(p.userID) + "," + std::to_string(asBanker) + ")");
    }
    void onReqUpBankListBack(tutorial::Ans_BankerList m) override {
        add("onReqUpBankListBack(" + std::to_string(m.bankerlist_size()) + ")");
    }
    void SetPlayerInfo(int screenSeat, PlayerInfo& p) override {
        add("SetPlayerInfo(" + std::to_string(screenSeat) + "," + std::to_string(p.userID) + ")");
    }
    void SetGameState(int s) override { add("SetGameState(" + std::to_string(s) + ")"); }
    void StartShowChat(int seat, std::string text) override {
        add("StartShowChat(" + std::to_string(seat) + "," + text + ")");
    }
    void ShowExp(int seat, int face) override {
        add("ShowExp(" + std::to_string(seat) + "," + std::to_string(face) + ")");
    }
    void ClearPlayerInfo(int screenSeat) override {
        add("ClearPlayerInfo(" + std::to_string(screenSeat) + ")");
    }
    void onReadySave(MoveAction a) override {
        lastAction = a;
        add("onReadySave(" + std::to_string(a.actionType) + ")");
    }
    void onSlotBack(tutorial::Ans_Slots m) override { add("onSlotBack(" + std::to_string(m.win()) + ")"); }
    void JJ_onPlayerTakeCoin(int userId, int take) override {
        add("JJ_onPlayerTakeCoin(" + std::to_string(userId) + "," + std::to_string(take) + ")");
    }
    // An array parameter is really a pointer, so the 5 is not enforced. Five values are copied
    // whatever the count says, hence the caller must always pass room for five. Copying also keeps
    // them readable after the caller's array is gone.
    void JJ_onPlayerWatchPoker(int type, int count, int cards[5]) override {
        watched.assign(cards, cards + 5);
        add("JJ_onPlayerWatchPoker(" + std::to_string(type) + "," + std::to_string(count) + ")");
    }
    // The text shows the seat count alone. Check seats, pots and the banker through lastEnter.
    void JJ_onNotifyPlayerEnter(EnterGameInfo info) override {
        lastEnter = info;
        add("JJ_onNotifyPlayerEnter(" + std::to_string(info.seatCount) + ")");
    }
    void JJ_onNotifyGameStart(StartGameInfo info) override {
        lastStart = info;
        add("JJ_onNotifyGameStart(" + std::to_string(info.count) + ")");
    }
    void JJ_onNotifyPlayerTodoAction(int userId, int act) override {
        add("JJ_onNotifyPlayerTodoAction(" + std::to_string(userId) + "," + std::to_string(act) + ")");
    }
    void JJ_onNotifyPlayerDoneAction(UserActionInfo a) override {
        lastAct = a;
        add("JJ_onNotifyPlayerDoneAction(" + std::to_string(a.userId) + "," + std::to_string(a.actionType) +
            ")");
    }
    void JJ_onNotifyPlayerSendPoker(SendPokerInfo info) override {
        lastDeal = info;
        add("JJ_onNotifyPlayerSendPoker(" + std::to_string(info.count) + ")");
    }
    void JJ_onNotifyPlayerEdgePool(PoolCoinInfo info) override {
        lastPools = info;
        add("JJ_onNotifyPlayerEdgePool(" + std::to_string(info.count) + ")");
    }
    void JJ_setTakeCoinCount(int userId, int coins) override {
        add("JJ_setTakeCoinCount(" + std::to_string(userId) + "," + std::to_string(coins) + ")");
    }
    void onNotifyNewerGift() override { add("onNotifyNewerGift"); }
    void onNotifyMysteryGift() override { add("onNotifyMysteryGift"); }
    // Written as sender seat, target seat and expression text, so a throw of kind 4 from seat 1 to
    // seat 3 could read onShowExpress(1,3,4).
    void onShowExpress(int fromSeat, MyExpChatMsg e) override {
        lastExpress = e;
        add("onShowExpress(" + std::to_string(fromSeat) + "," + std::to_string(e.toSeatid) + "," + e.msg +
            ")");
    }
};

// A table that records the game messages and requests it is asked to send.
class RecordingTable : public ITable {
public:
    // One game message in serialised form. The body is empty when no message object was given.
    struct Sent {
        int parameter;
        int gameCmd;
        std::string body;
    };
    // Game messages and other requests go to separate lists, so the order between a message and a
    // request cannot be read back.
    std::vector<Sent> sent;
    std::vector<std::string> requests;
    TableInfo info;
    std::vector<PlayerInfo> known;  // every player the table holds, watchers included

    // Most requests are recorded by name alone, without their arguments. reqLeaveTable is the
    // exception: its force flag appears as 1 or 0.
    void reqSitdown(int, bool) override { requests.push_back("reqSitdown"); }
    void reqStandup() override { requests.push_back("reqStandup"); }
    void reqLeaveTable(bool force) override {
        requests.push_back(std::string("reqLeaveTable(") + (force ? "1" : "0") + ")");
    }
    void reqReady() override { requests.push_back("reqReady"); }
    void reqTrustee(bool) override { requests.push_back("reqTrustee"); }
    // The message is serialised at once because the pointer belongs to the caller and may not be
    // valid after the call. A null pointer is allowed and gives an empty body.
    void sendGameMessage(int parameter, int gameCmd, google::protobuf::MessageLite* msg) override {
        sent.push_back({parameter, gameCmd, msg ? platmsg::serializeRequest(*msg) : std::string()});
    }
    // The text is not kept. The entry chat stands for this overload and chat2 for the one with the
    // two lists.
    void sendChatMessage(std::string) override { requests.push_back("chat"); }
    TableInfo getTableInfo() override { return info; }
    void reqGameTask() override { requests.push_back("reqGameTask"); }
    void reqGetTimeGift() override { requests.push_back("reqGetTimeGift"); }
    void reqTimeGift() override { requests.push_back("reqTimeGift"); }
    void reqChangeTable(int, int, int) override { requests.push_back("reqChangeTable"); }
    // These task requests leave no trace, so an empty requests list does not prove that they were
    // not called.
    void reqCardTask() override {}
    void reqPubilcTask(int) override {}
    void reqPubilcTaskGoods(int) override {}
    void reqPubilcTaskReward(int) override {}
    void reqPubilcTaskBuy(int) override {}
    // Answers false even for users listed in known. Only getPlayerInfo consults that list.
    bool isPlayer(int) override { return false; }
    // The first entry with a matching id wins, so a duplicate added later is never returned. When
    // nothing matches, out is left as the caller passed it.
    bool getPlayerInfo(int userId, PlayerInfo& out) override {
        for (const PlayerInfo& p : known)
            if (p.userID == userId) {
                out = p;
                return true;
            }
        return false;
    }
    // View seats equal table seats here, so seat numbers in the recorded scene calls can be
    // compared directly with those given to player. The lookups by user and by seat below always
    // report nothing found.
    int getViewSeatId(int seat) override { return seat; }
    void setTableCount(int) override {}
    int getViewIdByUserid(int) override { return -1; }
    bool getPlayerInfoBySeatID(int, PlayerInfo&) override { return false; }
    void sendChatMessage(std::string, std::vector<int>, std::vector<int>) override {
        requests.push_back("chat2");
    }
};

// The process services the game logic reads: the language table with the chat prefixes, an empty
// settings store in a folder of its own, the virtual clock and a clean scheduler.
struct GameServices : ::testing::Test {
    // The order matters: the clock and director are reset first, and the folder is emptied and set
    // as the writable path before the settings restart, so that the store does not start from an
    // earlier test's folder.
    void SetUp() override {
        engine::test::useVirtualClock();
        engine::Director::instance()->resetForTest();
        // The process id keeps test programs running in parallel apart, and the test name
        // separates tests within one process.
        dir = std::filesystem::temp_directory_path() /
              ("hall-gamelogic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, so a folder of the same name may still
        // hold old files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The path has no separator at its end, so one is added here.
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        engine::Settings::instance().restart();
        static const char kTips[] =
            "<tips><tipstr id=\"STR_CHAT_FACE\" str=\"#F#\"/><tipstr id=\"STR_CHAT_CUSTOM\" str=\"#Q#\"/>"
            "<tipstr id=\"STR_CHAT_EXPRESS\" str=\"#E#\"/></tips>";
        // The table is created with a file name that is not meant to exist, so its entries come
        // from the addData call below.
        lang = std::make_unique<LangUtil>(std::string("no-such-tips.xml"));
        // The minus one leaves out the terminating zero of the literal, which is not part of the
        // XML.
        lang->addData(kTips, sizeof kTips - 1);
        // The language table is a process-wide pointer. The previous value is saved so that
        // TearDown can put it back for whatever runs next.
        savedLang = g_pLangUtil;
        g_pLangUtil = lang.get();
        // Cleared last, so that messages logged during set-up are not mistaken for those of the
        // test.
        engine::test::clearLog();
    }
    void TearDown() override {
        // This has to happen before the fixture is destroyed: lang is freed with it, and the
        // global pointer would otherwise point to freed memory.
        g_pLangUtil = savedLang;
        engine::Director::instance()->resetForTest();
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<LangUtil> lang;
    LangUtil* savedLang = nullptr;
};

// A game logic with a recording table, scene and game manager (own user 7), switched on.
struct GameLogicFixture : GameServices {
    // The base set-up comes first, so the language table, settings and clock are ready when the
    // logic is constructed. The loop is switched on last, once manager, table and scene are all
    // attached.
    void SetUp() override {
        GameServices::SetUp();
        logic = new CGameLogic;
        logic->setGameManager(&manager);
        logic->registTable(&table);
        logic->m_pGameInter = &scene;
        logic->SetLoop(true);
    }
    // The scene is detached first, so nothing done while switching off or releasing is recorded.
    // The logic is let go with release(), not delete, and the services stay up until after that.
    void TearDown() override {
        logic->m_pGameInter = nullptr;
        logic->SetLoop(false);
        logic->release();
        GameServices::TearDown();
    }
    // Seats players through the table events, then drains their events without recording them.
    void seat(std::vector<PlayerInfo> ps) {
        // One event is queued per player and one update is run for each, so three players take
        // three frames. A step of 0 passes no time to the logic.
        for (const PlayerInfo& p : ps) logic->onPlayerEnter(true, p);
        for (size_t i = 0; i < ps.size(); ++i) logic->update(0);
        // Only the call texts are cleared. The last records of the scene and the lists of the
        // table keep what seating put there.
        scene.calls.clear();
    }
    // Queues a game message and runs one frame.
    void deliver(int cmdId, const std::string& body) {
        // A single update follows, so events still waiting from before could use up that frame.
        // Drain them first, as seat does, if the test expects this message to be handled now.
        logic->onGameMessage(0, cmdId, body);
        logic->update(0);
    }
    CGameLogic* logic = nullptr;
    // The logic gets the addresses of these three members. They live as long as the fixture, which
    // outlasts the release in TearDown.
    RecordingTable table;
    RecordingScene scene;
    FixedGameManager manager;
};

}  // namespace gametest
