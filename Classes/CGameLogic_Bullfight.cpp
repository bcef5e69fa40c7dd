// The bullfight table's commands: its command table and their handlers.
#include "BullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "engine/base/Log.h"

// A body that does not parse as its row's type makes run return false, and onParseGameMessage then
// drops the message, so no handler here sees a half-read one.
GameCommandTable CGameLogic::bullfightCommands() {
    static const GameCommand rows[] = {
        GAME_COMMAND(1210, tutorial::DN_Ans_OnEnterGame, getGameTabeInfo),
        GAME_COMMAND(1211, tutorial::DN_Ans_PlayerReady, playerReady),
        GAME_COMMAND_BARE(1212, startGrab),
        GAME_COMMAND(1213, tutorial::DN_Ans_SnatchBanker, playerGrab),
        GAME_COMMAND(1214, tutorial::DN_Ans_StartBet, startChipIn),
        GAME_COMMAND(1215, tutorial::DN_Ans_PlayerBet, playerChipIn),
        GAME_COMMAND(1216, tutorial::DN_Ans_DealPocker, startSendPoker),
        GAME_COMMAND(1218, tutorial::DN_Ans_PlayerCutCard, playerOpenPoker),
        GAME_COMMAND_KEPT(1219, tutorial::DN_Ans_GameResult, gameOverOnce),
    };
    return GAME_COMMAND_TABLE("bullfight", rows);
}

void CGameLogic::getGameTabeInfo(const tutorial::DN_Ans_OnEnterGame& msg) {
    m_gameStage = msg.tablestatus();
    // Status 1 is the only one taken as no hand running. Entering at status 3 without having seen
    // that hand start marks it unseen, and its result then only moves the scene on.
    tableStateOnEntry(msg.tablestatus() != 1);
    m_bankerUserId = msg.bankeruserid();
    for (const tutorial::DN_Ans_SeatInfo& seat : msg.infolist()) {
        engine::log("userid %d status %d", seat.userid(), seat.status());
        if (seat.status() != 9 && seat.status() != 1) {
            const PlayerInfo entry = getPlayerByUserId(seat.userid());
            // The player is looked up before the lock is taken, so the lock covers only the
            // append.
            Lock lock(m_mutex);
            m_handPlayers.push_back(entry);
        }
        if (seat.userid() == m_myUserId) m_myState = kStateSeated;
    }
    // The stage, banker and own state above are kept up even without a scene; what follows only
    // feeds the display.
    if (!m_pGameInter) return;
    std::vector<PlayerInfo> players;
    {
        // The list is copied under the lock and handed over after its release, so no scene code
        // runs while the mutex is held.
        Lock lock(m_mutex);
        players = m_players;
    }
    m_pGameInter->setUserInfo(players, std::vector<PlayerInfo>());
    tutorial::DN_Ans_OnEnterGame shown = msg;  // the scene takes its own copy to read
    m_pGameInter->getTableInfo(shown);
}

void CGameLogic::playerReady(const tutorial::DN_Ans_PlayerReady& msg) {
    const int own = managerUserId();
    // A ready notice that comes once play has begun must not pull the own state back from playing.
    // The scene is told in either case.
    if (msg.userid() == own && m_myState != kStatePlaying) {
        m_myState = kStateReady;
        engine::log("--##STATE_READY1##--msg.usid=%d,getUserId=%d", msg.userid(), own);
    }
    tutorial::DN_Ans_PlayerReady shown = msg;
    if (m_pGameInter) m_pGameInter->setPlayerReady(shown);
}

void CGameLogic::startGrab() {
    // Only a ready player is moved to playing; a seated one who is not ready keeps that state.
    if (m_myState == kStateReady) {
        m_myState = kStatePlaying;
        engine::log("--##STATE_PLAY##--");
    }
    m_gameStage = 2;
    if (m_pGameInter) m_pGameInter->startQiangZhuang();
}

void CGameLogic::playerGrab(const tutorial::DN_Ans_SnatchBanker& msg) {
    tutorial::DN_Ans_SnatchBanker shown = msg;
    if (m_pGameInter) m_pGameInter->setPlayerSnatchBanker(shown);
}

void CGameLogic::startChipIn(const tutorial::DN_Ans_StartBet& msg) {
    // Makes the same move as startGrab, for a table where bets open while the own state is still
    // ready. After startGrab has made it, this does nothing.
    if (m_myState == kStateReady) {
        m_myState = kStatePlaying;
        engine::log("--##STATE_READY2##--");
    }
    m_gameStage = 3;
    m_bankerUserId = msg.bankeruserid();
    if (m_pGameInter) m_pGameInter->startBet(msg);
}

void CGameLogic::playerChipIn(const tutorial::DN_Ans_PlayerBet& msg) {
    if (m_pGameInter) m_pGameInter->setPlayerBet(msg);
}

void CGameLogic::startSendPoker(const tutorial::DN_Ans_DealPocker& msg) {
    if (m_pGameInter) m_pGameInter->StartSendPoker(msg);
}

void CGameLogic::playerOpenPoker(const tutorial::DN_Ans_PlayerCutCard& msg) {
    if (m_pGameInter) m_pGameInter->playOpenPoker(msg);
}

void CGameLogic::gameOverOnce(std::shared_ptr<const tutorial::DN_Ans_GameResult> msg, const std::string& body) {
    // The check uses up the known-hand flag, so call it once per result: a repeated 1219 finds the
    // flag cleared and stops here. For an unseen hand it has already passed kHandOver to the
    // scene.
    if (!resultForKnownHand(1219)) return;
    m_gameStage = 5;
    // The action takes over this handler's share of the message, so the parsed result can outlive
    // the call.
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body, std::move(msg)});
}
