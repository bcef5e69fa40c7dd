// The game logic: the one object between the table model and whichever table scene is showing.
//
// The table model reports every table event through IGame. The game logic keeps its own list of the
// seated players, turns player changes, chat lines and game messages into queued entries, and from
// its per-frame update hands the active table scene (GameInter) at most one game message, one chat
// line and one player event a frame, in that order. It holds the state the three table scenes share
// and read directly (own state, hand stage, banker, the athletics table's take and bets), the
// table's configuration from the downloaded server configuration (athletics raise-chip values,
// thrown-expression prices) and the requests the scenes send through it.
//
// Ownership: created once at start-up, reference counted through the engine; the table, the scene and
// the game manager are borrowed. The scene is called only while m_pGameInter is set, always after the
// lock is released. Engine thread only: m_mutex guards the player lists and the queues for one push,
// pop or look-up at a time and is never held while calling out.
//
// Messages from the server are untrusted: a body that fails to parse is dropped without any scene
// call, counts are capped to the records' arrays, and numbers in chat texts are range-checked.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Classes/GameCommands.h"
#include "Classes/GameInter.h"
#include "Classes/IGame.h"
#include "Classes/IGameSession.h"
#include "Classes/MoveAction.h"
#include "Classes/PlayerGeneralAction.h"
#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"
#include "Core/game/HallRecords.h"
#include "Core/game/IGameManager.h"
#include "Core/util/MyMutex.h"

#include <libxml/tree.h>

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// A queued game message: the game command id (or 300 for a hand start) and the body bytes.
struct GameMsg {
    int cmdId = 0;
    std::string body;
};

// A queued chat line: the sender and the text as received.
struct ChatMsg {
    int userId = 0;
    std::string text;
};

class CGameLogic : public IGame, public IGameSession, public engine::RefCounted {
public:
    // Own states.
    enum { kStateSeated = 1, kStateLeft = 2, kStateReady = 3, kStatePlaying = 5 };
    static constexpr int kMaxChatRecords = 15;

    CGameLogic();
    ~CGameLogic() override;

    // The game manager asked for the own user id and the log-in answer; borrowed.
    void setGameManager(IGameManager* manager) { m_pGameManager = manager; }
    IGameManager* getGameManager() const { return m_pGameManager; }
    // The local time (seconds) of the last successful log-in, as the hall state records it; with the
    // log-in answer's server time it gives the server's day for the daily hand counter. Not set (0):
    // the log-in answer's time is taken as the server's time.
    void setLoginTime(long seconds) override { m_loginTime = seconds; }

    // Empties the lists and queues; true then reads the table's scene id, the own user id and the
    // table configuration and puts update on the engine's scheduler every frame; false takes it off.
    void SetLoop(bool on);
    // The per-frame step.
    virtual void update(float dt);
    // Under the lock: empties the player list and the three queues.
    void ClearInfo();
    // A change of table (also the move-up to another room), the one sequence the table scenes share:
    // the lists and queues are emptied, the change is marked under way, the scene is asked once to
    // stop what the old table set going and to reset its widgets (GameInter::onTableChange), and the
    // table is asked for a table of `scene` (negative: the current one). While the change is under
    // way the old table's game messages, its other players' comings and goings and the player's own
    // removal from it are dropped.
    void changeTable(int scene, int room, int table);
    // The new table is entered (hall event 106 at the scene, or the local player seen at a table):
    // a change under way ends; the next update resets the scene for the new table (InitGameLayer,
    // then initData) before it hands over anything of the new table. Nothing while no change is
    // under way.
    void onNewTableEntered();
    bool isChangingTable() const { return m_changingTable; }
    // A scene that exits or is destroyed stops being the sink only while it still is: a scene set
    // after it (the next table's) keeps receiving.
    void releaseGameInter(GameInter* scene) {
        if (m_pGameInter == scene) m_pGameInter = nullptr;
    }

    // ---- player look-ups (each takes the lock for its own duration) ----
    bool isExistPlayer(int userId);
    bool findPlayer(int userId);
    // A reference to the entry, or to the shared empty record (seatID −1) when absent. Valid until
    // the list next changes; never written through.
    PlayerInfo& getPlayerByUserId(int userId);
    PlayerInfo& getPlayerBySeatId(int seat);
    // The player who held the seat when the current hand started.
    PlayerInfo& getPlayInfo(int seat);
    PlayerInfo& getMePlayerInfo() { return getPlayerByUserId(m_myUserId); }
    int getMySeatid();
    int getSeatIDByUserID(int userId);
    void removePlayer(int userId);
    // A player on an occupied seat replaces its occupant; a player already listed replaces the
    // earlier entry.
    void addPlayer(PlayerInfo player);
    int getSelfCoins() const { return m_selfCoins; }
    void setSelfCoins(int coins) { m_selfCoins = coins; }
    int getTotalTakeCoin(int userId);
    int getMyState() const { return m_myState; }
    const std::vector<PlayerInfo>& players() const { return m_players; }
    const std::vector<PlayerInfo>& handPlayers() const { return m_handPlayers; }

    // ---- configuration ----
    void parseGameConfig(xmlNodePtr node);
    void parseDynamicExpression(xmlNodePtr node);
    // The raise-chip values of the registered table's scene; empty when it has none.
    std::vector<int> getChipValue();
    // [price per target, minimum coins] of the current scene; empty when it has none.
    std::vector<int> getDynamicExpInfo();

    // ---- IGame ----
    void onPlayerEnter(bool seated, PlayerInfo player) override;
    void onPlayerLeave(int userId) override;
    void onPlayerSitDown(int userId, int seat) override;
    void onPlayerStandUp(int userId) override;
    void onPlayerUpdate(PlayerInfo* player) override;
    void onActionResult(int kind, int ret, std::string msg) override;
    void onPlayerChat(int userId, std::string msg) override;
    void onPlayerChat(GsChatMsg msg) override;
    void onGameStart() override;
    void onGameMessage(int param, int cmdId, std::string body) override;
    void onCardTask(CardTaskQuery query) override;
    void onCardTaskFinish(CardTaskFinish finish) override;

    // ---- game messages ----
    // Hands the message to its command's handler through the command tables: the body is parsed
    // once; one that does not parse is dropped with one log line; an unknown command is ignored.
    void onParseGameMessage(const GameMsg& msg);
    // The command tables: the commands every table receives, then the bullfight, hundred-player and
    // athletics tables' own. Each id is written once across them.
    static GameCommandTable commonCommands();
    static GameCommandTable bullfightCommands();
    static GameCommandTable hundredCommands();
    static GameCommandTable athleticsCommands();
    static const std::vector<GameCommandTable>& commandTables();
    // The row of a command id, or null.
    static const GameCommand* findCommand(int cmdId);

    // ---- requests, through the registered table ----
    void ready();
    // sign: 1 snatch the banker seat, 0 refuse.
    void qiangZhuang(int sign);
    void setBet(int bet);
    void playCutPoker(const int cards[5]);
    void reqSlot(int bet);
    int hdSetBet(int area, int chip);
    void hdUpBank(int type);
    void hdUpBankList();
    void JJ_TakeCoinRequest(int coins);
    void JJ_UserActionRequest(int act, int value);
    void JJ_WatchPokerRequest();
    // A leave also ends a change that the server never made (refused, or never answered): the
    // player's removal that follows is passed on as for any leave.
    void reqLeaveTable(bool flag);
    void sendGameMessage(int param, int id, google::protobuf::MessageLite* msg);

    // ---- deliveries (from update) ----
    void onChatMsg();
    void onPlayerAction();
    void onExpChatMessage(GsChatMsg msg);

    // ---- cards, seats and motion ----
    static int getPokerColor(int value) { return (value >> 4) & 15; }
    static int getPokerPoint(int value) { return value & 15; }
    void setPockerTexture(engine::Sprite* sprite, int value);
    int SwitchViewSeatId(int seat);
    // A new, autoreleased 1 s spline move through the positions of the six screen seats.
    engine::Action* getMoveAction(int from, int to, const engine::Point positions[6]);
    void setHeadImg(engine::Sprite* sprite, int headIndex);
    void setHeadImg(engine::Sprite* sprite, const std::string& path, const std::string& second);

    // The daily hand counter: counts a hand played on the server's day (seconds since the epoch).
    static void countHand(long long serverSeconds);

    // ---- state shared with the table scenes (read and written by them directly) ----
    int m_myState = kStateSeated;  // 1 seated and idle, 2 left, 3 ready, 5 in the current hand
    int m_gameStage = 0;           // the table status: 2 snatch (hand start), 3 bet, 5 result
    int m_sceneId = 0;
    int m_curSpeaker = 0;  // athletics: CurSpeak of the last enter notice
    int m_bankerScore = 0;
    std::deque<std::string> m_chatRecords;  // the last 15 lines "nickname:text", oldest first
    int m_bankerUserId = -1;
    int m_pendingSpeaker = -1;  // athletics: the turn notice held back during a deal (heldSpeaker)
    int m_selfCoins = 0;
    int m_myTakeCoins = 0;  // athletics: own take not yet bet (myLeftTake)
    int m_myBet = 0;
    int m_maxBet = 0;
    bool m_bSeeUserIds = false;
    bool m_bDealing = false;        // athletics: a deal is animated (isDealing)
    bool m_bWatched = false;        // athletics: own hidden cards looked at (isWatched)
    bool m_bJJActionFlag = false;   // athletics: acted since the look (actedSinceWatch)
    bool m_bShowingResult = false;  // athletics: a result is being played (resultPending)
    // A hand is known at this table from its start (300, or the athletics antes 1311) until its
    // result: a bullfight or athletics result taken ends it, and one arriving while no hand is known
    // is dropped with a log line (it would pay out for a hand the table never showed, or pay a hand
    // twice). A table state on entry that says the table waits (1210 with 1, 1310 other than 1), or
    // the table's records cleared, forget it; one that says a hand runs does not make it known.
    bool m_handKnown = false;
    // A hand runs that this table was found in (a table state on entry said so while no hand was
    // known): its result, dropped like any unknown one, still ends it for the scene (kHandOver).
    bool m_handUnseen = false;
    std::map<int, std::vector<int>> m_chipValues;
    std::map<int, int> m_takeCoins;
    std::map<int, std::vector<int>> m_dynamicExp;
    GameInter* m_pGameInter = nullptr;
    int m_myUserId = 0;

private:
    // The own user id as the game manager reports it (m_myUserId without a game manager).
    int managerUserId();
    // Whether a result (game command cmd) belongs to a hand this table knows; logs the drop if not.
    bool resultForKnownHand(int cmd);
    // The table state on entry (1210, 1310): whether it says a hand runs.
    void tableStateOnEntry(bool handRuns);
    // The handlers, one per game command, each of the parsed body (the command tables name them;
    // each game's handlers are in a file of their own).
    void handStart();
    void OnNotifySlotResult(const tutorial::Ans_Slots& msg);
    void notifyNewerGift(const tutorial::Ans_NewPlayerGive& msg);
    void notifyMysteryGift(const tutorial::Ans_MysteriousGift& msg);
    void getGameTabeInfo(const tutorial::DN_Ans_OnEnterGame& msg);
    void playerReady(const tutorial::DN_Ans_PlayerReady& msg);
    void startGrab();
    void playerGrab(const tutorial::DN_Ans_SnatchBanker& msg);
    void startChipIn(const tutorial::DN_Ans_StartBet& msg);
    void playerChipIn(const tutorial::DN_Ans_PlayerBet& msg);
    void startSendPoker(const tutorial::DN_Ans_DealPocker& msg);
    void playerOpenPoker(const tutorial::DN_Ans_PlayerCutCard& msg);
    void gameOverOnce(std::shared_ptr<const tutorial::DN_Ans_GameResult> msg, const std::string& body);
    void HDGetGameTabeInfo(const tutorial::Ans_OnEnterHundredBullFight& msg);
    void HDStartGame(const tutorial::Ans_HundredBullFightStart& msg);
    void HDStartChipIn();
    void HDPlayerChipIn(const tutorial::Ans_HBFPlayerBet& msg);
    void HDAllChipIn(const tutorial::Ans_TotalBet& msg);
    void HDStartSendPoker(const tutorial::Ans_HBFDealPocker& msg);
    void HDGameOverOnce(std::shared_ptr<const tutorial::Ans_HBFResult> msg, const std::string& body);
    void HDUpBankBack(const tutorial::Ans_ApplyBanker& msg);
    void HDUpBankBackList(const tutorial::Ans_BankerList& msg);
    void JJ_PlayerTakeCoin(const tutorial::Ans_TakeCoins& msg);
    void JJ_PlayerWatchPoker(const tutorial::Ans_WatchCard& msg);
    void JJ_NotifyPlayerEnter(const tutorial::Ans_ABFOnEnterGame& msg);
    void JJ_NotifyGameStart(const tutorial::Ans_ABFStartGame& msg);
    void JJ_NotifyPlayerTodoAction(const tutorial::Ans_NotifyUserToAct& msg);
    void JJ_NotifyPlayerDoneAction(const tutorial::Ans_UserActNotify& msg);
    void JJ_NotifyPlayerSendPoker(const tutorial::Ans_ABFDealPocker& msg);
    void JJ_NotifyPlayerSendResult(std::shared_ptr<const tutorial::Ans_ABFGameResult> msg, const std::string& body);
    void JJ_NotifyPlayerEdgePool(const tutorial::Ans_NotifyPot& msg);

    // Every caller runs on the engine thread today, so this lock is never contended: the player
    // lists and the queues are where table events (from the per-frame delivery) meet the scenes'
    // look-ups and the per-frame update, and the lock keeps each push, pop and look-up whole should
    // a table event ever come from another thread. The compiler checks that every use takes it.
    MyMutex m_mutex;
    std::vector<PlayerInfo> m_players GUARDED_BY(m_mutex);
    std::deque<GameMsg> m_gameMsgs GUARDED_BY(m_mutex);
    std::deque<ChatMsg> m_chatMsgs GUARDED_BY(m_mutex);
    std::vector<PlayerInfo> m_handPlayers GUARDED_BY(m_mutex);
    std::deque<PlayerGeneralAction> m_playerActions GUARDED_BY(m_mutex);
    IGameManager* m_pGameManager = nullptr;
    long m_loginTime = 0;
    bool m_changingTable = false;  // a change asked for; the player is not at the new table yet
    bool m_resetPending = false;   // at the new table: the scene is reset at the next update

    // What the scheduler holds while the update is on: it forwards each frame to update(). A helper
    // of its own, so the scheduler calls a plain reference-counted object and never needs this
    // object's base-class layout.
    class Ticker : public engine::RefCounted {
    public:
        explicit Ticker(CGameLogic* owner) : m_owner(owner) {}
        void tick(float dt) {
            if (m_owner) m_owner->update(dt);
        }
        CGameLogic* m_owner;
    };
    engine::RefPtr<Ticker> m_ticker;
};
