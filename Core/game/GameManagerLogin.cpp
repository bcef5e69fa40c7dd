// The game manager's server choice, connection, fail-over and log-in.
#include <random>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "engine/base/Log.h"
#include "Core/game/GameManager.h"
#include "Core/web/RecommondServer.h"

namespace {

// Takes a user from server choice to a logged-in connection. init and startGame ask for a
// recommendation, onRecommondServer copies the chosen server into m_curShard, and the connection
// is opened from that copy. onConnect passes the outcome to the engine thread, where
// handleConnectResult logs in or tries the scene's next server. After the log-in, onLoginRet goes
// by m_pendingEntry: 0 is a plain log-in, 1 a table entry, 2 a match application. m_targetScene
// and m_failOverIndex tell the fail-over where it stands.
std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void GameManager::init(int gameId, const PlatUserInfo* user) {
    if (user == nullptr) {
        engine::log("GameManager:init without a user");
        return;
    }
    // Must be compared before the next line overwrites the previous id.
    m_bUserChanged = m_preUserId != user->userId;
    m_preUserId = user->userId;
    m_pendingEntry = 0;
    m_gameId = gameId;
    m_webKey = std::string(kWebKeyPrefix) + std::to_string(gameId);
    m_platUser = *user;
    GameInfoSave::instance()->setNickName(user->userId, user->accountName);
    GameInfoSave::instance()->setHeadIndex(user->userId, user->icon);
    engine::log("GameManager:init gameid:%d userid:%d", gameId, user->userId);

    // A copy of the configured list; pointers from findConfigured point into it and die when init
    // or ReLogin replaces it.
    m_serverList = g_pGameConfig != nullptr ? g_pGameConfig->m_serverList : std::vector<ServerShard>();
    if (m_serverList.empty()) {
        engine::log("GameManager:no configured server");
        fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, false);
        return;
    }
    reqRecommondServer();
}

// The request object is created once and reused, but address and key are set on each call because
// init can change m_webKey.
void GameManager::reqRecommondServer() {
    if (m_pRecommondServer == nullptr) m_pRecommondServer = new RecommondServer();
    m_pRecommondServer->setWebCallBack(this);
    std::string address = g_pGameConfig != nullptr ? g_pGameConfig->getRecommondUrl() : std::string();
    m_pRecommondServer->setWebBase(address, m_webKey);
    m_pRecommondServer->reqRecommondServer(m_gameId);
}

const ServerShard* GameManager::findConfigured(int serverId) const {
    for (const ServerShard& shard : m_serverList)
        if (shard.serverid == serverId) return &shard;
    return nullptr;
}

bool GameManager::pickRandomShard() {
    if (m_serverList.empty()) return false;
    // The draw is cut to an index: with 3 servers, 2.7 gives 2. Rounding can make the distribution
    // return its upper bound, so 3.0 is brought back to 2 below.
    std::uniform_real_distribution<double> pick(0.0, static_cast<double>(m_serverList.size()));
    size_t index = static_cast<size_t>(pick(randomEngine()));
    if (index >= m_serverList.size()) index = m_serverList.size() - 1;
    m_curShard = m_serverList[index];
    return true;
}

// Without a current connection the request is dropped silently.
void GameManager::sendEnterTable(int sceneId, bool autoReady) {
    if (m_pCurGameServer != nullptr) m_pCurGameServer->reqEnterTable(0, -1, -1, -1, sceneId, autoReady);
}

void GameManager::onRecommondServer(bool ok, const std::vector<SenceServer>& list) {
    // Position 0 of the scene's server list is the one tried first, so a fail-over goes on from
    // position 1.
    m_failOverIndex = 0;
    // In a table entry the scene is the one startGame asked for and must survive. Otherwise -1
    // marks that no scene is chosen, which also turns off the fail-over after a random pick.
    if (m_pendingEntry != 1) m_targetScene = -1;

    if (!ok) {
        engine::log("GameManager:recommendation failed, pending %d", m_pendingEntry);
        if (m_pendingEntry == 0) {
            if (pickRandomShard()) connectServer();
        } else if (m_pendingEntry == 1) {
            // Without a recommendation the table is requested on the connection already held.
            sendEnterTable(m_targetScene, m_bEnterFlag);
            m_bEnterFlag = false;
        }
        return;
    }

    m_recommond = list;
    if (m_pendingEntry == 0) {
        for (const SenceServer& entry : m_recommond) {
            if (entry.serverids.empty()) continue;
            // Just the first id of an entry is looked up here: with ids 9 and 5 and 9 not
            // configured, the whole entry is skipped. If no entry fits, a random configured server
            // is taken.
            const ServerShard* shard = findConfigured(entry.serverids.front());
            if (shard == nullptr) continue;
            m_targetScene = entry.senceid;
            m_curShard = *shard;
            connectServer();
            return;
        }
        if (pickRandomShard()) connectServer();
    } else if (m_pendingEntry == 1) {
        const SenceServer* target = nullptr;
        for (const SenceServer& entry : m_recommond) {
            if (entry.senceid == m_targetScene) {
                target = &entry;
                break;
            }
        }
        int wanted = target != nullptr && !target->serverids.empty() ? target->serverids.front() : 0;
        const ServerShard* shard = target != nullptr ? findConfigured(wanted) : nullptr;
        // Stay on the present connection when the scene has no usable server or its server is the
        // current one.
        if (shard == nullptr || wanted == m_curShard.serverid) {
            sendEnterTable(m_targetScene, m_bEnterFlag);
            m_bEnterFlag = false;
            return;
        }
        // Another server holds the scene: connect there as configured; the log-in enters the table.
        m_curShard = *shard;
        m_serverManager.addGameServer(m_curShard.serverid, m_gameId, m_curShard.serverip,
                                      m_curShard.serverport, true, this);
        m_pCurGameServer = m_serverManager.getGameServer(m_curShard.serverid, m_gameId);
        startNetworkThread();
    }
}

void GameManager::connectServer() {
    if (g_pGameConfig != nullptr && g_pGameConfig->m_isDebug) {
        // Replaces the address in the m_curShard copy; the server id stays, so connections are
        // still found by it and m_serverList is untouched.
        m_curShard.serverip = g_pGameConfig->m_debugIp;
        m_curShard.serverport = g_pGameConfig->m_debugPort;
    }
    m_serverManager.addGameServer(m_curShard.serverid, m_gameId, m_curShard.serverip, m_curShard.serverport,
                                  true, this);
    m_pCurGameServer = m_serverManager.getGameServer(m_curShard.serverid, m_gameId);
    startNetworkThread();
}

void GameManager::startNetworkThread() {
    if (m_bNetStarted || m_serverManager.isStarted()) return;
    // The flag is set only when onStart returns 1, so a failed start is tried again at the next
    // connect.
    m_bNetStarted = m_serverManager.onStart() == 1;
}

void GameManager::onConnect(int serverId, bool ok) {
    // Connect-attempt thread: hand the result to the engine thread, which logs in or falls over.
    engine::log("connect result %s", ok ? "success" : "false");
    pushManagerMsg({kMsgConnectResult, serverId, kPayloadBool, std::make_shared<bool>(ok)});
}

void GameManager::handleConnectResult(int serverId, bool ok) {
    if (ok) {
        sendConnectPreamble();
        // Looked up by the reported id, as m_curShard may have moved on since the attempt began.
        if (GameServer* server = m_serverManager.getGameServer(serverId, m_gameId))
            server->accountLogin(0, m_platUser, "pf");
        return;
    }
    if (m_targetScene >= 0) {
        int next = m_failOverIndex < 0 ? 0 : m_failOverIndex + 1;
        m_failOverIndex = next;
        for (const SenceServer& entry : m_recommond) {
            if (entry.senceid != m_targetScene) continue;
            // With ids 5, 7 and 9, a failure of 5 starts at position 1; if 7 is not configured, 9
            // is taken and the index becomes 2. A failure of 9 then starts at 3, finds nothing,
            // and the closed event is queued.
            for (size_t pos = static_cast<size_t>(next); pos < entry.serverids.size(); ++pos) {
                const ServerShard* shard = findConfigured(entry.serverids[pos]);
                if (shard == nullptr) continue;
                m_failOverIndex = static_cast<int>(pos);
                m_curShard = *shard;
                engine::log("GameManager:fail over to server %d", m_curShard.serverid);
                connectServer();
                return;
            }
        }
    }
    queueEvent(GM_EVT_NET_CLOSED, serverId);
}

// A refused log-in is reported and changes neither the connections nor the pending entry.
void GameManager::onLoginRet(int, int serverId, LoginRet ret) {
    m_loginRet = ret;
    engine::log("login retcode:%d", ret.ret);
    if (g_pGameConfig == nullptr) {
        engine::log("error:the game config is null");
        return;
    }
    if (ret.ret != 0) {
        fireEvent(serverId, GM_EVT_LOGIN_RESULT, ret.ret);
        return;
    }

    // Other connections are dropped only now that the new log-in has succeeded, and the current
    // pointer is fetched again afterwards.
    m_serverManager.delGameServerExcept(m_curShard.serverid, m_gameId);
    m_pCurGameServer = m_serverManager.getGameServer(m_curShard.serverid, m_gameId);
    if (m_pCurGameServer != nullptr) {
        // The table model is attached before a table entry is sent below.
        m_pCurGameServer->registGameTableEvent(m_pTable.get());
        m_pCurGameServer->reqSceneCount();
        m_pTable->setUserId(m_platUser.userId);
        m_pTable->setGameServer(m_pCurGameServer);
    }

    // A log-in made for a table or a match ends with that request: no start-up requests and no
    // log-in event follow.
    if (m_pendingEntry == 1) {
        sendEnterTable(m_targetScene, m_bEnterFlag);
        m_bEnterFlag = false;
        return;
    }
    if (m_pendingEntry == 2) {
        if (m_pCurGameServer != nullptr) m_pCurGameServer->reqMatchApply(m_pendingMatch);
        return;
    }
    sendStartupRequests(serverId);
    fireEvent(serverId, GM_EVT_LOGIN_RESULT, 0);
}

// Uses g_pGameConfig unchecked, relying on onLoginRet having returned early when it is null.
void GameManager::sendStartupRequests(int serverId) {
    if (GameServer* server = m_serverManager.getGameServer(serverId, m_gameId)) {
        for (const RegionInfo& region : g_pGameConfig->getRegionInfos())
            server->reqTableList(0, m_gameId, region.senceid, std::vector<int>());
        server->reqBankruptyProtect(0);
        server->reqAchieve(0, m_platUser.userId);
    }
    reqGameCfg();
    reqContinueLogin();
    reqRank();
    reqJinRiZhiXing();
    reqKeepLoginAward();
    reqMatchCfg();
    reqPropList();
    reqGradeGivingReq();
}

void GameManager::reqGameCfg() {
    if (m_pCurGameServer != nullptr) m_pCurGameServer->reqGameCfg();
}

void GameManager::startGame(int sceneId, bool autoReady) {
    // The chosen scene already belongs to the current server, so no new recommendation is needed.
    if (sceneId == m_targetScene) {
        sendEnterTable(sceneId, autoReady);
        return;
    }
    m_bEnterFlag = autoReady;
    m_pendingEntry = 1;
    m_targetScene = sceneId;
    reqRecommondServer();
}

void GameManager::reqMatchApply(int matchId) {
    m_pendingEntry = 2;
    const MatchCfgStruct* found = nullptr;
    for (const MatchCfgStruct& cfg : m_matchCfg.matchCfgList)
        if (cfg.matchId == matchId) found = &cfg;  // the last entry with the id counts
    // A match on another configured server, say 7 while on 5, is remembered in m_pendingMatch and
    // applied for after that log-in. In other cases the application goes out on the current
    // connection.
    if (found != nullptr && found->serverId != m_curShard.serverid) {
        if (const ServerShard* shard = findConfigured(found->serverId)) {
            m_pendingMatch = matchId;
            m_curShard = *shard;
            connectServer();
            return;
        }
    }
    if (m_pCurGameServer != nullptr) m_pCurGameServer->reqMatchApply(matchId);
}

// Connects again to the server in m_curShard without asking for a recommendation; clearing the
// pending entry makes the log-in run the start-up requests.
void GameManager::ReLogin() {
    m_pendingEntry = 0;
    m_serverList = g_pGameConfig != nullptr ? g_pGameConfig->m_serverList : std::vector<ServerShard>();
    if (m_serverList.empty()) {
        fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, false);
        return;
    }
    connectServer();
}

void GameManager::onNetClose(int serverId) {
    // Network thread: the event is raised by the pump on a later frame.
    queueEvent(GM_EVT_NET_CLOSED, serverId);
}

void GameManager::onError(int serverId, int cmdId, int code, std::string) {
    // Kept before the events, so that their listeners can tell which request was refused.
    m_errorCmdId = cmdId;
    // A log-in elsewhere raises two events, the specific one first.
    if (code == kLoggedInElsewhere) fireEvent(serverId, GM_EVT_LOGIN_ELSEWHERE, code);
    fireEvent(serverId, GM_EVT_SERVER_ERROR, code);
}
