// The game logic's core: players, queues, the per-frame update, the configuration and the table
// events that fill the queues.
#include "Classes/CGameLogic.h"

#include <algorithm>

#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "Core/util/XmlUtil.h"

namespace {

// The shared empty records: reset on every miss so a stray write cannot leak into the next one.
PlayerInfo& emptyPlayer() {
    // The static record outlives the call, so a reference to it stays usable, but its contents
    // last only until the next miss. Callers recognise a miss by seatID being -1.
    static PlayerInfo empty;
    empty = PlayerInfo();
    empty.seatID = -1;
    return empty;
}

// This record is separate from emptyPlayer's, so a miss in the hand list does not reset a record
// that a seated look-up has just returned.
PlayerInfo& emptyHandPlayer() {
    static PlayerInfo empty;
    empty = PlayerInfo();
    empty.seatID = -1;
    return empty;
}

// The caller holds the queue's lock.
template <class T>
bool popFront(std::deque<T>& queue, T& out) {
    // On an empty queue `out` keeps whatever it held, so the result must be tested before `out` is
    // used.
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

}  // namespace

CGameLogic::CGameLogic() {
    engine::log("%s enter", "CGameLogic");
    // There is no ticker yet, so this call resets the table state and returns without unscheduling
    // anything.
    SetLoop(false);
}

CGameLogic::~CGameLogic() {
    SetLoop(false);
    if (m_ticker) m_ticker->m_owner = nullptr;
}

int CGameLogic::managerUserId() {
    // Without a game manager the stored id is returned, so assigning this result to m_myUserId
    // then changes nothing.
    return m_pGameManager ? m_pGameManager->getUserId() : m_myUserId;
}

// The reset runs for both values of `on`: switching on again while the loop runs also empties the
// lists and queues and drops a change of table under way. The ticker is kept in that case.
void CGameLogic::SetLoop(bool on) {
    engine::log("%s enter", "SetLoop");
    m_changingTable = false;
    m_resetPending = false;
    m_bankerUserId = -1;
    m_bankerScore = 0;
    {
        // The block ends the lock before the scheduler, the table and the configuration are
        // called.
        Lock lock(m_mutex);
        m_players.clear();
        m_handPlayers.clear();
        m_gameMsgs.clear();
        m_chatMsgs.clear();
        m_playerActions.clear();
    }
    engine::Scheduler& scheduler = engine::Director::instance()->scheduler();
    if (!on) {
        if (m_ticker) {
            scheduler.unscheduleUpdate(m_ticker.get());
            // The owner is cleared before the handle is dropped: should anything else still hold
            // the ticker, its tick then does nothing instead of calling into this object.
            m_ticker->m_owner = nullptr;
            m_ticker.reset();
        }
        return;
    }
    // With no table registered, the scene id keeps its previous value.
    if (ITable* table = getTable()) m_sceneId = table->getTableInfo().sceneId;
    m_myUserId = managerUserId();
    if (g_pGameConfig) {
        // Parsing again at each switch-on is harmless, since both parsers skip a scene they
        // already have. It also means that changed values for a known scene are not picked up.
        parseGameConfig(g_pGameConfig->getNode("jj_games"));
        parseDynamicExpression(g_pGameConfig->getNode("dongtaibiaoqings"));
    }
    if (!m_ticker) {
        m_ticker = engine::RefPtr<Ticker>(new Ticker(this));
        m_ticker->release();  // the handle holds the one reference
    }
    scheduler.scheduleUpdate(m_ticker.get(), 0, ENGINE_TIMER(CGameLogic::Ticker::tick));
}

void CGameLogic::update(float) {
    if (m_resetPending) {
        // The flag is cleared before the scene is called, so a reset requested during those calls
        // is kept for the next frame.
        m_resetPending = false;
        engine::log("### the scene is reset for the new table");
        if (m_pGameInter) m_pGameInter->InitGameLayer();
        // The sink is tested again because InitGameLayer runs scene code, which may release it.
        if (m_pGameInter) m_pGameInter->initData();
    }
    GameMsg msg;
    bool have = false;
    {
        // The lock covers the pop alone. The message is moved out and handled after the release,
        // since handlers call the scene and use look-ups that lock for themselves. One message is
        // taken per frame, so three queued messages need three frames.
        Lock lock(m_mutex);
        have = popFront(m_gameMsgs, msg);
    }
    if (have) onParseGameMessage(msg);
    onChatMsg();
    onPlayerAction();
}

void CGameLogic::ClearInfo() {
    // With both hand flags down, a result that still arrives from the earlier hand is not taken as
    // one of a known hand.
    m_handKnown = false;
    m_handUnseen = false;
    // m_handPlayers is left as it is, unlike in SetLoop, so getPlayInfo still answers for the last
    // hand.
    Lock lock(m_mutex);
    m_players.clear();
    m_gameMsgs.clear();
    m_chatMsgs.clear();
    m_playerActions.clear();
}

// ---- player look-ups ----

bool CGameLogic::isExistPlayer(int userId) {
    engine::log("### enter %s, userid=%d", "isExistPlayer", userId);
    Lock lock(m_mutex);
    for (const PlayerInfo& p : m_players) {
        if (p.userID == userId) {
            engine::log("seatid=%d userid=%d", p.seatID, p.userID);
            return true;
        }
    }
    return false;
}

bool CGameLogic::findPlayer(int userId) {
    return isExistPlayer(userId);
}

PlayerInfo& CGameLogic::getPlayerByUserId(int userId) {
    Lock lock(m_mutex);
    for (PlayerInfo& p : m_players)
        if (p.userID == userId) return p;
    // The lock ends with this function while the returned reference lives on, so a caller that
    // goes on to add or remove players must copy the record first, as onPlayerLeave does.
    return emptyPlayer();
}

PlayerInfo& CGameLogic::getPlayerBySeatId(int seat) {
    Lock lock(m_mutex);
    for (PlayerInfo& p : m_players)
        if (p.seatID == seat) return p;
    return emptyPlayer();
}

PlayerInfo& CGameLogic::getPlayInfo(int seat) {
    Lock lock(m_mutex);
    for (PlayerInfo& p : m_handPlayers)
        if (p.seatID == seat) return p;
    return emptyHandPlayer();
}

int CGameLogic::getMySeatid() {
    // The result is -1 while the own player is not in the seated list.
    return getSeatIDByUserID(m_myUserId);
}

int CGameLogic::getSeatIDByUserID(int userId) {
    Lock lock(m_mutex);
    for (const PlayerInfo& p : m_players)
        if (p.userID == userId) return p.seatID;
    return -1;
}

void CGameLogic::removePlayer(int userId) {
    engine::log("### enter %s, userid=%d", "removePlayer", userId);
    Lock lock(m_mutex);
    auto it = std::find_if(m_players.begin(), m_players.end(),
                           [userId](const PlayerInfo& p) { return p.userID == userId; });
    if (it == m_players.end()) return;
    // The entry is logged before the erase, which invalidates the iterator and shifts the entries
    // behind it.
    engine::log("seatid=%d userid=%d", it->seatID, it->userID);
    m_players.erase(it);
}

void CGameLogic::addPlayer(PlayerInfo player) {
    engine::log("### enter %s, userid=%d, seatid=%d", "addPlayer", player.userID, player.seatID);
    // The seat is cleared first, then any older entry of the same user. With user 7 on seat 2 and
    // user 9 on seat 4, adding 7 on seat 4 removes 9, then the old entry of 7, and leaves 7 listed
    // once. Both seat and user therefore stay unique in the list.
    const PlayerInfo& onSeat = getPlayerBySeatId(player.seatID);
    if (onSeat.seatID != -1) {
        engine::log("getPlayerBySeatId(player.seatID).seatID != -1");
        // The id is passed by value, so it stays good while the entry that `onSeat` refers to is
        // erased. The reference must not be used after this call.
        removePlayer(onSeat.userID);
    }
    if (isExistPlayer(player.userID)) {
        engine::log("isExistPlayer(player.userID)");
        removePlayer(player.userID);
    }
    // A player without coins is logged but still listed.
    if (player.coin == 0) engine::log("player.coin==0");
    engine::log("seatid=%d userid=%d", player.seatID, player.userID);
    // The lock is taken only now because the look-ups and removals above each take it themselves.
    Lock lock(m_mutex);
    m_players.push_back(player);
}

int CGameLogic::getTotalTakeCoin(int userId) {
    auto it = m_takeCoins.find(userId);
    // The athletics handlers fill this map on entry and at a hand start; a user they have not
    // reported yields 0.
    return it == m_takeCoins.end() ? 0 : it->second;
}

// ---- configuration ----

void CGameLogic::parseGameConfig(xmlNodePtr node) {
    if (!node) return;
    // The order matters: index 0 is the scene and indexes 1 to 5 are the chip values, which the
    // loop below reads by position.
    static const char* const kAttrs[] = {"sceneid",    "chipvalue1", "chipvalue2",
                                         "chipvalue3", "chipvalue4", "chipvalue5"};
    for (xmlNodePtr e = xmlutil::firstElement(node); e; e = xmlutil::nextElement(e)) {
        if (!xmlutil::nameIs(e, "jj_game")) continue;
        bool complete = true;
        for (const char* a : kAttrs) complete = complete && xmlutil::hasAttr(e, a);
        // An entry lacking any attribute is skipped whole, so a stored scene has exactly five
        // values.
        if (!complete) continue;
        const int scene = xmlutil::intAttr(e, "sceneid");
        // The first complete entry for a scene wins and later duplicates are ignored.
        if (m_chipValues.count(scene)) continue;
        std::vector<int> values;
        for (int i = 1; i <= 5; ++i) values.push_back(xmlutil::intAttr(e, kAttrs[i]));
        m_chipValues[scene] = values;
    }
}

void CGameLogic::parseDynamicExpression(xmlNodePtr node) {
    if (!node) return;
    for (xmlNodePtr e = xmlutil::firstElement(node); e; e = xmlutil::nextElement(e)) {
        if (!xmlutil::nameIs(e, "dongtaibiaoqing")) continue;
        if (!xmlutil::hasAttr(e, "sceneid") || !xmlutil::hasAttr(e, "percoin") ||
            !xmlutil::hasAttr(e, "mincoin"))
            continue;
        const int scene = xmlutil::intAttr(e, "sceneid");
        if (m_dynamicExp.count(scene)) continue;
        // The price comes first and the minimum second, the order getDynamicExpInfo hands out.
        m_dynamicExp[scene] = {xmlutil::intAttr(e, "percoin"), xmlutil::intAttr(e, "mincoin")};
    }
}

std::vector<int> CGameLogic::getChipValue() {
    ITable* table = getTable();
    if (!table) return {};
    // The scene is asked of the table at each call, whereas getDynamicExpInfo uses the stored
    // m_sceneId.
    auto it = m_chipValues.find(table->getTableInfo().sceneId);
    return it == m_chipValues.end() ? std::vector<int>() : it->second;
}

std::vector<int> CGameLogic::getDynamicExpInfo() {
    auto it = m_dynamicExp.find(m_sceneId);
    return it == m_dynamicExp.end() ? std::vector<int>() : it->second;
}

// ---- table events ----

void CGameLogic::onPlayerEnter(bool seated, PlayerInfo player) {
    engine::log("### enter %s, userid=%d, seatID=%d", "onPlayerEnter", player.userID, player.seatID);
    // An entry without a seat is neither listed nor queued for the scene.
    if (!seated) return;
    // The id is refreshed before the comparison, so an id the manager learned after SetLoop is
    // recognised here.
    m_myUserId = managerUserId();
    if (player.userID == m_myUserId) {
        m_myState = kStateSeated;
        m_selfCoins = player.coin;
        // The player is at the new table of a change: the old table is left behind.
        onNewTableEntered();
    } else if (m_changingTable) {
        engine::log("a player of the old table (%d) is not shown during the change", player.userID);
        return;
    }
    // The player is listed before the event is queued, so look-ups already find the entry when a
    // later update delivers it.
    addPlayer(player);
    Lock lock(m_mutex);
    m_playerActions.push_back({PlayerGeneralAction::kEntered, player});
}

void CGameLogic::onPlayerLeave(int userId) {
    // This is a copy, because removePlayer below erases the listed entry and the queued event
    // still needs its data.
    PlayerInfo entry = getPlayerByUserId(userId);
    if (userId == managerUserId()) {
        // Leaving the old table of a change is no removal; any other removal of the player is acted
        // on, also when a change of table emptied the list.
        if (m_changingTable) {
            engine::log("the old table of the change let the player go");
            return;
        }
        if (entry.seatID == -1) {
            entry = PlayerInfo();
            // The own player was not listed, so the record is built by hand: the event must carry
            // the id for the scene to see whose removal it is.
            entry.userID = userId;
            entry.seatID = -1;
        }
    } else if (entry.seatID == -1) {
        return;
    }
    removePlayer(userId);
    Lock lock(m_mutex);
    m_playerActions.push_back({PlayerGeneralAction::kLeft, entry});
}

void CGameLogic::onPlayerSitDown(int userId, int seat) {
    PlayerInfo entry = getPlayerByUserId(userId);
    bool known = entry.seatID != -1;
    // A watcher is not in the seated list: the table model still holds the record.
    if (!known) {
        ITable* table = getTable();
        known = table && table->getPlayerInfo(userId, entry);
    }
    if (!known) {
        // Even the table does not know the user. The event is still queued, with the empty record
        // and seat -1, but nobody is added to the list.
        const PlayerInfo empty = emptyPlayer();
        Lock lock(m_mutex);
        m_playerActions.push_back({PlayerGeneralAction::kSatDown, empty});
        return;
    }
    // The seat of this event overrides the recorded one, and addPlayer then drops the user's
    // earlier entry and any occupant of that seat.
    entry.seatID = seat;
    addPlayer(entry);
    Lock lock(m_mutex);
    m_playerActions.push_back({PlayerGeneralAction::kSatDown, entry});
}

void CGameLogic::onPlayerStandUp(int userId) {
    // The player stays listed here; an update with a negative seat takes him off. For an unlisted
    // user the event carries the empty record.
    const PlayerInfo entry = getPlayerByUserId(userId);
    Lock lock(m_mutex);
    m_playerActions.push_back({PlayerGeneralAction::kStoodUp, entry});
}

void CGameLogic::onPlayerUpdate(PlayerInfo* player) {
    engine::log("### enter %s", "onPlayerUpdate");
    if (!player) return;
    // The record is copied first, so the removal below cannot change it even if the pointer leads
    // into the list.
    const PlayerInfo copy = *player;
    engine::log("userid=%d, seatid=%d, coins=%d", copy.userID, copy.seatID, copy.coin);
    // A listed player is replaced and moves to the end of the list. An unlisted one is not added,
    // yet the event is queued for both.
    if (isExistPlayer(copy.userID)) {
        removePlayer(copy.userID);
        // A player who stood up is a watcher now: listed no more.
        if (copy.seatID >= 0) addPlayer(copy);
    }
    Lock lock(m_mutex);
    m_playerActions.push_back({PlayerGeneralAction::kUpdated, copy});
}

void CGameLogic::onActionResult(int, int, std::string) {}

void CGameLogic::onPlayerChat(int userId, std::string msg) {
    if (!isExistPlayer(userId)) return;
    Lock lock(m_mutex);
    m_chatMsgs.push_back({userId, msg});
}

void CGameLogic::onPlayerChat(GsChatMsg msg) {
    if (!isExistPlayer(msg.fromUserId)) return;
    // This form skips the chat queue and is handled at once, not at the next update.
    onExpChatMessage(msg);
}

void CGameLogic::onGameStart() {
    engine::log("### enter %s", "onGameStart");
    if (m_changingTable) {
        engine::log("a hand start of the old table dropped during the change");
        return;
    }
    Lock lock(m_mutex);
    // The start shares the queue with the game messages, so it is handled in its order of arrival
    // among them.
    m_gameMsgs.push_back({300, std::string()});
}

void CGameLogic::onGameMessage(int, int cmdId, std::string body) {
    engine::log("### enter %s", "onGameMessage");
    if (m_changingTable) {
        engine::log("game message %d of the old table dropped during the change", cmdId);
        return;
    }
    {
        Lock lock(m_mutex);
        m_gameMsgs.push_back({cmdId, body});
    }
    engine::log(" CGameLogic:: %s (int reqID, int cmdId, string msg) enter end", "onGameMessage");
}

void CGameLogic::onCardTask(CardTaskQuery query) {
    engine::log("### enter %s", "onCardTask");
    // Card tasks go straight to the scene without a queue; with no scene set they are lost.
    if (m_pGameInter) m_pGameInter->onSetpaixingTask(query.fares, query.coins, query.taskName, query.desc);
}

void CGameLogic::onCardTaskFinish(CardTaskFinish finish) {
    engine::log("### enter %s", "onCardTaskFinish");
    for (const CardResultInfo& r : finish.results) {
        // Results of other players are passed over.
        if (r.userId != managerUserId()) continue;
        if (m_pGameInter) m_pGameInter->onFinishPaixingTask(r.fares, r.coins);
    }
}

// ---- the daily hand counter ----

void CGameLogic::countHand(long long serverSeconds) {
    GameInfoSave* save = GameInfoSave::instance();
    int count = save->getIntegerForKey("game_num", 0);
    // Whole days since the epoch, so the day turns at midnight UTC: 172799 gives day 1 and 172800
    // gives day 2.
    const long long day = serverSeconds / 86400;
    const int last = save->getIntegerForKey("play_game_time", 0);
    // A day equal to or earlier than the stored one counts as the same day, so a time that steps
    // back does not restart the count. With nothing stored, `last` is 0 and a present-day time
    // takes the other branch.
    if (day - last < 1) {
        ++count;
    } else {
        save->setIntegerForKey("play_game_time", static_cast<int>(day));
        // The hand being counted is the first of the new day, hence 1 and not 0.
        count = 1;
    }
    save->setIntegerForKey("game_num", count);
}
