// The table model: the one table the player is at, between the server connection and the game
// logic.
//
// As the connection's table receiver (ITableEvent; the game manager holds it as an ITableModel) it
// hears every table event: entering the table, players arriving, sitting, standing and leaving,
// hands starting and ending, game messages, chat, the table tasks and the timed gift. It keeps the table's identity, the seated players and the
// watchers (a user id is in at most one of the two lists), the own seat and the timed gift's state,
// and forwards each event to the registered game logic (IGame). As an ITable it is what the game
// logic and the scenes use to act at the table; every request goes out on the set connection and is
// dropped silently while none is set.
//
// Ownership: the game logic and the connection are borrowed, never deleted; the game manager owns
// the table model for the whole run. Engine thread only; no lock.
#pragma once

#include <string>
#include <vector>

#include "Classes/IGame.h"
#include "Classes/ITable.h"
#include "Core/game/HallRecords.h"
#include "Core/game/ITableModel.h"
#include "Core/net/IGameServer.h"

class Table : public ITable, public ITableModel {
public:
    Table();
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Stores the game logic and, when it is not none, registers this table with it.
    void regGame(IGame* game) override;
    void setGameServer(IGameServer* server) override { m_pGameServer = server; }
    IGameServer* getGameServer() const override { return m_pGameServer; }

    // Empties both lists and forgets the table id (−1); the other identity fields stay.
    void clearTable();
    // Players first, then watchers, each from the front: true with a copy and where it was found.
    bool findPlayer(int userId, PlayerInfo& out, bool& seated);
    // Removes the first watcher entry with the user id, then the first seated one.
    void delPlayer(int userId);
    // Removes the user, then appends the record to the watchers (negative seat) or the players.
    void updatePlayer(PlayerInfo* player);

    // ITable
    void reqSitdown(int seat, bool autoReady) override;
    void reqStandup() override;
    void reqLeaveTable(bool force) override;
    void reqReady() override;
    void reqTrustee(bool on) override;
    void sendGameMessage(int parameter, int gameCmd, google::protobuf::MessageLite* msg) override;
    void sendChatMessage(std::string text) override;
    TableInfo getTableInfo() override;
    void reqGameTask() override;
    void reqGetTimeGift() override;
    void reqTimeGift() override;
    void reqChangeTable(int scene, int room, int table) override;
    void reqCardTask() override;
    void reqPubilcTask(int) override;
    void reqPubilcTaskGoods(int) override;
    void reqPubilcTaskReward(int) override;
    void reqPubilcTaskBuy(int) override;
    bool isPlayer(int userId) override;
    bool getPlayerInfo(int userId, PlayerInfo& out) override;
    int getViewSeatId(int seat) override;
    void setTableCount(int n) override { m_seatCount = n; }
    int getViewIdByUserid(int userId) override;
    bool getPlayerInfoBySeatID(int seat, PlayerInfo& out) override;
    int getUserId() override { return m_userId; }
    void sendChatMessage(std::string text, std::vector<int> publicTo, std::vector<int> privateTo) override;

    // ITableEvent
    void onPlayerChat(int serverId, GsChatMsg msg) override;
    void onEnterTable(int serverId, EnterTable* table) override;
    void onLeaveTable(int serverId, int ret, std::string msg) override;
    void onSitdown(int serverId, int ret, std::string msg) override;
    void onStandup(int serverId, int ret, std::string msg) override;
    void onReady(int serverId, int ret, std::string msg) override;
    void onGameStart(int serverId) override;
    void onGameMessage(int parameter, google::protobuf::MessageLite* envelope) override;
    void onPlayerEnter(int serverId, PlayerInfo* player) override;
    void onPlayerLeave(int serverId, int userId) override;
    void onPlayerSitDown(int serverId, int userId, int seat) override;
    void onPlayerStandUp(int serverId, int userId) override;
    void onPlayerUpdate(int serverId, PlayerInfo* player) override;
    void onTrustee(int userId, bool on) override;
    void onCardTask(CardTaskQuery query) override;
    void onTaskFinish(CardTaskFinish finish) override;
    void onQueryTimeGift(TimeGiftBQuery query) override;
    void onGetTimeGift(TimeGiftGiving giving) override;
    void onGameEnd(int serverId) override;
    void onPlayerReady(int userId) override;
    void onPublicTask(GetMyPublicTaskMsg task) override;
    void onFinishPublicTask(FinishPublicTaskMsg task) override;
    void onPublicTaskGoods(GetMyPublicTaskGoodsMsg goods) override;
    void onPublicTaskReward(GetMyPublicTaskRewardMsg reward) override;
    void onPublicTaskBuyBox(GetMyPublicTaskBuyBox box) override;
    void setUserId(int userId) override { m_userId = userId; }

    // Read by tests and the game manager.
    const std::vector<PlayerInfo>& players() const { return m_players; }
    const std::vector<PlayerInfo>& lookers() const { return m_lookers; }
    int ownSeat() const { return m_ownSeat; }
    bool gameRunning() const { return m_gameRunning; }
    bool announcePending() const { return m_announcePending; }

private:
    // Tells the game logic of every seated player and watcher other than the own one, in list order.
    void announceOthers();

    int m_gameId = 0;
    int m_sceneId = 0;
    int m_roomId = 0;
    int m_tableId = 0;
    std::string m_tableName;
    int m_tableType = 0;
    std::vector<PlayerInfo> m_players;
    std::vector<PlayerInfo> m_lookers;
    IGame* m_pGame = nullptr;
    IGameServer* m_pGameServer = nullptr;
    int m_userId = -1;
    int m_timeGiftTotal = -1;
    int m_timeGiftPassed = -1;
    bool m_gameRunning = false;
    bool m_announcePending = false;
    int m_ownSeat = -1;
    int m_seatCount = 0;
};
