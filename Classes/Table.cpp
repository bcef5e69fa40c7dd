/*
 * Keeps the local picture of the table and passes server events on to the game logic, while
 * requests travel the other way with the stored room and table ids. Entering a table replaces both
 * player lists, but the arrivals are announced only with the first game message. Events that
 * change the lists or the gift state update them even when no game logic is registered. The
 * running flag decides whether gift news starts a countdown at once or waits for the next hand.
 */
#include "Classes/Table.h"

#include <algorithm>

#include "Game.pb.h"
#include "Classes/TableSeats.h"
#include "engine/base/Log.h"
#include "Core/platmsg/MsgWire.h"

namespace {

// Seconds of play left before the timed gift, never below 0 (server values, so taken in 64 bits).
int giftSecondsLeft(int total, int passed) {
    // Total 300 with 120 passed gives 180, and with 400 passed gives 0. A negative passed value
    // could push an int subtraction past its range; here the result is capped at 2147483647.
    const long long left = static_cast<long long>(total) - passed;
    return static_cast<int>(std::clamp<long long>(left, 0, 0x7fffffff));
}

// The first entry with the user id, or end.
std::vector<PlayerInfo>::iterator findUser(std::vector<PlayerInfo>& list, int userId) {
    return std::find_if(list.begin(), list.end(),
                        [userId](const PlayerInfo& p) { return p.userID == userId; });
}

}  // namespace

Table::Table() = default;

Table::~Table() = default;

// Passing none stops the forwarding, while the lists and the gift state keep following the events.
void Table::regGame(IGame* game) {
    m_pGame = game;
    if (m_pGame) m_pGame->registTable(this);
}

// Nobody is reported as leaving, and the own seat, the gift state and the running flag are kept.
void Table::clearTable() {
    m_players.clear();
    m_lookers.clear();
    m_tableId = -1;
}

// When the user is in neither list, both out and seated keep the caller's values.
bool Table::findPlayer(int userId, PlayerInfo& out, bool& seated) {
    auto it = findUser(m_players, userId);
    if (it != m_players.end()) {
        out = *it;
        seated = true;
        return true;
    }
    it = findUser(m_lookers, userId);
    if (it != m_lookers.end()) {
        out = *it;
        seated = false;
        return true;
    }
    return false;
}

void Table::delPlayer(int userId) {
    auto it = findUser(m_lookers, userId);
    if (it != m_lookers.end()) m_lookers.erase(it);
    it = findUser(m_players, userId);
    if (it != m_players.end()) m_players.erase(it);
}

void Table::updatePlayer(PlayerInfo* player) {
    if (!player) return;
    // Copied before the removal, because player may point into the very list that delPlayer
    // shortens. The record is replaced whole and moves to the end of its list, so an update can
    // change the list order.
    PlayerInfo copy = *player;
    delPlayer(copy.userID);
    (copy.seatID < 0 ? m_lookers : m_players).push_back(copy);
}

// ---- requests ----

void Table::reqSitdown(int seat, bool autoReady) {
    if (m_pGameServer) m_pGameServer->reqSitDown(0, m_roomId, m_tableId, seat, autoReady);
}

void Table::reqStandup() {
    if (m_pGameServer) m_pGameServer->reqStandUp(0, m_roomId, m_tableId);
}

void Table::reqLeaveTable(bool force) {
    if (m_pGameServer) m_pGameServer->reqLeaveTable(0, m_roomId, m_tableId, force);
}

void Table::reqReady() {
    if (m_pGameServer) m_pGameServer->reqPrepare(0, m_roomId, m_tableId);
}

void Table::reqTrustee(bool on) {
    if (m_pGameServer) m_pGameServer->reqTrustee(0, m_roomId, m_tableId, on);
}

void Table::sendGameMessage(int parameter, int gameCmd, google::protobuf::MessageLite* msg) {
    if (!m_pGameServer) return;
    tutorial::Pro_GameMsg envelope;
    envelope.set_roomid(m_roomId);
    envelope.set_tableid(m_tableId);
    envelope.set_gamecmdid(gameCmd);
    // Without a msg the envelope still goes out, with the command id and an empty body.
    envelope.set_parambytes(msg ? platmsg::serializeRequest(*msg) : std::string());
    m_pGameServer->sendGameMessage(parameter, &envelope);
}

void Table::sendChatMessage(std::string text) {
    if (m_pGameServer) m_pGameServer->reqSendChat(0, m_roomId, m_tableId, text);
}

void Table::sendChatMessage(std::string text, std::vector<int> publicTo, std::vector<int> privateTo) {
    if (m_pGameServer) m_pGameServer->reqSendChat(0, m_roomId, m_tableId, text, publicTo, privateTo);
}

TableInfo Table::getTableInfo() {
    TableInfo info;
    info.gameId = m_gameId;
    info.sceneId = m_sceneId;
    info.roomId = m_roomId;
    info.tableId = m_tableId;
    info.tableName = m_tableName;
    info.tableType = m_tableType;
    return info;
}

void Table::reqGameTask() {
    if (m_pGameServer) m_pGameServer->reqGameTask(0);
}

void Table::reqGetTimeGift() {
    if (m_pGameServer) m_pGameServer->getTimeGift(0);
}

void Table::reqTimeGift() {
    if (m_pGameServer) m_pGameServer->reqTimeGift(0);
}

void Table::reqChangeTable(int scene, int room, int table) {
    if (m_pGameServer) m_pGameServer->reqChangeDesk(scene < 0 ? m_sceneId : scene, room, table);
}

void Table::reqCardTask() {
    if (m_pGameServer) m_pGameServer->reqCardTask();
}

// The argument is ignored here and in the three requests below: the connection is given 0 whatever
// the caller passes.
void Table::reqPubilcTask(int) {
    if (m_pGameServer) m_pGameServer->reqPubilcTask(0);
}

void Table::reqPubilcTaskGoods(int) {
    if (m_pGameServer) m_pGameServer->reqPubilcTaskGoods(0);
}

void Table::reqPubilcTaskReward(int) {
    if (m_pGameServer) m_pGameServer->reqPubilcTaskReward(0);
}

void Table::reqPubilcTaskBuy(int) {
    if (m_pGameServer) m_pGameServer->reqPubilcTaskBuy(0);
}

// ---- look-ups ----

bool Table::isPlayer(int userId) {
    return findUser(m_players, userId) != m_players.end();
}

bool Table::getPlayerInfo(int userId, PlayerInfo& out) {
    bool seated = false;
    return findPlayer(userId, out, seated);
}

int Table::getViewSeatId(int seat) {
    // Depends on the own seat and on the count from setTableCount, which start at -1 and 0. A view
    // seat kept by a caller can therefore go stale when either changes.
    return TableSeats::viewSeat(seat, m_ownSeat, m_seatCount);
}

int Table::getViewIdByUserid(int userId) {
    // The local player is view 0 without a look-up, even while watching. For others only the
    // seated list counts, so a watcher gives -1 just like an unknown id.
    if (userId == m_userId) return 0;
    auto it = findUser(m_players, userId);
    return it != m_players.end() ? getViewSeatId(it->seatID) : -1;
}

bool Table::getPlayerInfoBySeatID(int seat, PlayerInfo& out) {
    auto it = std::find_if(m_players.begin(), m_players.end(),
                           [seat](const PlayerInfo& p) { return p.seatID == seat; });
    if (it == m_players.end()) return false;
    out = *it;
    return true;
}

// ---- table events ----

void Table::onPlayerChat(int, GsChatMsg msg) {
    if (!m_pGame) return;
    // A chat line with targets is passed as the whole record; one without is reduced to its sender
    // and text.
    if (!msg.toUserIds.empty())
        m_pGame->onPlayerChat(msg);
    else
        m_pGame->onPlayerChat(msg.fromUserId, msg.msg);
}

void Table::onEnterTable(int, EnterTable* table) {
    if (!table) return;
    // The previous table's people are reported as gone while the lists still hold them, so the
    // game logic can look them up during the call. The local player is left out.
    if (m_pGame) {
        for (const PlayerInfo& p : m_lookers)
            if (p.userID != m_userId) m_pGame->onPlayerLeave(p.userID);
        for (const PlayerInfo& p : m_players)
            if (p.userID != m_userId) m_pGame->onPlayerLeave(p.userID);
    }
    m_players.clear();
    m_lookers.clear();
    m_gameId = table->gameId;
    m_sceneId = table->sceneId;
    m_roomId = table->roomId;
    m_tableId = table->tableId;
    m_tableName = table->tableName;
    m_tableType = table->tableType;
    m_lookers = table->lookers;
    m_players = table->players;
    PlayerInfo own;
    bool seated = false;
    // Only the presence of the local player matters here; the copy is discarded. If found, the
    // announcement waits for the first game message. If not, the local player's own onPlayerEnter
    // brings the others in. The user id must be set before this event.
    m_announcePending = findPlayer(m_userId, own, seated);
    if (m_pGameServer) m_pGameServer->reqTimeGift(0);
    m_gameRunning = false;
}

void Table::onLeaveTable(int, int ret, std::string msg) {
    if (m_pGame) m_pGame->onActionResult(3, ret, msg);
}

void Table::onSitdown(int, int ret, std::string msg) {
    if (m_pGame) m_pGame->onActionResult(1, ret, msg);
}

void Table::onStandup(int, int ret, std::string msg) {
    if (m_pGame) m_pGame->onActionResult(2, ret, msg);
}

void Table::onReady(int, int ret, std::string msg) {
    if (m_pGame) m_pGame->onActionResult(4, ret, msg);
    // Only a successful ready empties the table. Requests sent before the next entry then carry
    // table id -1.
    if (ret == 0) clearTable();
}

void Table::onGameStart(int) {
    m_gameRunning = true;
    if (!m_pGame) return;
    m_pGame->onGameStart();
    // The total is -1 until the first query answer, so a hand starting before that reports the
    // gift as over.
    if (m_timeGiftTotal < 1)
        m_pGame->onTimeGiftOver();
    else
        m_pGame->onStartTimeGift(true, giftSecondsLeft(m_timeGiftTotal, m_timeGiftPassed));
}

void Table::announceOthers() {
    // Copies: the game logic may act at the table while it hears of a player.
    const std::vector<PlayerInfo> players = m_players, lookers = m_lookers;
    for (const PlayerInfo& p : players)
        if (p.userID != m_userId) m_pGame->onPlayerEnter(true, p);
    for (const PlayerInfo& p : lookers)
        if (p.userID != m_userId) m_pGame->onPlayerEnter(false, p);
}

void Table::onGameMessage(int parameter, google::protobuf::MessageLite* envelope) {
    if (m_announcePending) {
        // Lowered before the callbacks, so a game message arriving from within them does not
        // announce everyone again. The local player comes first, then the others, and only then
        // the message itself. If the own record has gone since entering, nobody is announced.
        m_announcePending = false;
        PlayerInfo own;
        bool seated = false;
        if (findPlayer(m_userId, own, seated)) {
            m_ownSeat = own.seatID;
            if (m_pGame) {
                m_pGame->onPlayerEnter(seated, own);
                announceOthers();
            }
        }
    }
    if (!m_pGame) return;
    // The cast also gives null for a null envelope, so both cases end in the log line.
    auto* msg = dynamic_cast<tutorial::Pro_GameMsg*>(envelope);
    if (!msg) {
        engine::log("game message without its envelope dropped");
        return;
    }
    m_pGame->onGameMessage(parameter, msg->gamecmdid(), msg->parambytes());
}

void Table::onPlayerEnter(int, PlayerInfo* player) {
    if (!player) return;
    const PlayerInfo copy = *player;
    // The lists and the own seat are brought up to date before the game logic hears of the
    // arrival, so its look-ups already include the newcomer.
    updatePlayer(player);
    const bool own = copy.userID == m_userId;
    if (own) m_ownSeat = copy.seatID;
    if (!m_pGame) return;
    m_pGame->onPlayerEnter(copy.seatID >= 0, copy);
    if (own) announceOthers();
}

void Table::onPlayerLeave(int, int userId) {
    // Told before the removal, so the game logic can still look the leaving player up.
    if (m_pGame) m_pGame->onPlayerLeave(userId);
    delPlayer(userId);
}

void Table::onPlayerSitDown(int, int userId, int seat) {
    // Forwarded only: sitting down or standing up leaves the stored records as they are until a
    // new player record or table arrives.
    if (m_pGame) m_pGame->onPlayerSitDown(userId, seat);
}

void Table::onPlayerStandUp(int, int userId) {
    if (m_pGame) m_pGame->onPlayerStandUp(userId);
}

void Table::onPlayerUpdate(int, PlayerInfo* player) {
    if (!player) return;
    // The game logic gets a pointer to this copy, so whatever it writes there does not reach the
    // stored record.
    PlayerInfo copy = *player;
    updatePlayer(player);
    if (m_pGame) m_pGame->onPlayerUpdate(&copy);
}

void Table::onTrustee(int userId, bool on) {
    if (m_pGame) m_pGame->onTrustee(userId, on);
}

void Table::onCardTask(CardTaskQuery query) {
    if (m_pGame) m_pGame->onCardTask(query);
}

void Table::onTaskFinish(CardTaskFinish finish) {
    if (m_pGame) m_pGame->onCardTaskFinish(finish);
}

void Table::onQueryTimeGift(TimeGiftBQuery query) {
    // Stored even between hands, because onGameStart computes the countdown from these values.
    // During a hand the answer is passed on at once: total 600 with 200 passed starts 400 seconds.
    m_timeGiftTotal = query.total;
    m_timeGiftPassed = query.passed;
    if (!m_pGame || !m_gameRunning) return;
    if (query.total > 0)
        m_pGame->onStartTimeGift(true, giftSecondsLeft(query.total, query.passed));
    else
        m_pGame->onTimeGiftOver();
}

void Table::onGetTimeGift(TimeGiftGiving giving) {
    if (m_pGame) {
        // A next time of 0 or less stops the countdown even between hands, while a positive one
        // starts it only during a hand. The stored total and passed time are untouched; the gift
        // state is requested afresh below.
        if (giving.nextSeconds <= 0)
            m_pGame->onStartTimeGift(false, 0);
        else if (m_gameRunning)
            m_pGame->onStartTimeGift(true, giving.nextSeconds);
    }
    if (m_pGameServer) m_pGameServer->reqTimeGift(0);
}

void Table::onGameEnd(int) {
    // Lowered before the callbacks, so a gift answer from here on is stored without starting a
    // countdown. The explicit stop follows the end of the hand.
    m_gameRunning = false;
    if (m_pGame) {
        m_pGame->onGameEnd();
        m_pGame->onStartTimeGift(false, 0);
    }
    if (m_pGameServer) m_pGameServer->reqTimeGift(0);
}

void Table::onPlayerReady(int userId) {
    if (m_pGame) m_pGame->onPlayerReady(userId);
}

// The public task events change nothing in the table model, and without a game logic they are
// dropped.
void Table::onPublicTask(GetMyPublicTaskMsg task) {
    if (m_pGame) m_pGame->onPublicTask(task);
}

void Table::onFinishPublicTask(FinishPublicTaskMsg task) {
    if (m_pGame) m_pGame->onFinishPublicTask(task);
}

void Table::onPublicTaskGoods(GetMyPublicTaskGoodsMsg goods) {
    if (m_pGame) m_pGame->onPublicTaskGoods(goods);
}

void Table::onPublicTaskReward(GetMyPublicTaskRewardMsg reward) {
    if (m_pGame) m_pGame->onPublicTaskReward(reward);
}

void Table::onPublicTaskBuyBox(GetMyPublicTaskBuyBox box) {
    if (m_pGame) m_pGame->onPublicTaskBuyBox(box);
}
