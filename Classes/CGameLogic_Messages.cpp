// The game logic's dispatch of queued game messages through the command tables, and the commands
// every table receives: the hand start, the slot's answer and the gift notices.
#include <algorithm>

#include "AthleticsBullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "engine/base/Log.h"
#include "Core/util/Utils.h"

GameCommandTable CGameLogic::commonCommands() {
    static const GameCommand rows[] = {
        GAME_COMMAND_BARE(300, handStart),
        GAME_COMMAND(1206, tutorial::Ans_Slots, OnNotifySlotResult),
        GAME_COMMAND(2000, tutorial::Ans_NewPlayerGive, notifyNewerGift),
        GAME_COMMAND(2001, tutorial::Ans_MysteriousGift, notifyMysteryGift),
    };
    return GAME_COMMAND_TABLE("every table", rows);
}

const std::vector<GameCommandTable>& CGameLogic::commandTables() {
    static const std::vector<GameCommandTable> tables = {commonCommands(), bullfightCommands(), hundredCommands(),
                                                         athleticsCommands()};
    return tables;
}

const GameCommand* CGameLogic::findCommand(int cmdId) {
    for (const GameCommandTable& table : commandTables())
        for (const GameCommand& row : table)
            if (row.id == cmdId) return &row;
    return nullptr;
}

void CGameLogic::onParseGameMessage(const GameMsg& msg) {
    engine::log("cmdid:%d", msg.cmdId);
    const GameCommand* row = findCommand(msg.cmdId);
    if (!row) return;
    if (!row->run(*this, msg.body))
        engine::log("game message %d dropped: the body does not parse as %s", msg.cmdId, row->type);
}

// ---- the hand start ----

bool CGameLogic::resultForKnownHand(int cmd) {
    if (m_handKnown) {
        // The hand ends with its result: a repeat of it, or a result sent before the next hand
        // starts, belongs to no hand this table shows.
        m_handKnown = false;
        m_handUnseen = false;
        return true;
    }
    engine::log("a result (%d) for a hand this table never saw was dropped", cmd);
    if (m_handUnseen) {
        // The hand the table was found in is over all the same: the scene moves on without it.
        m_handUnseen = false;
        m_gameStage = 5;
        if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kHandOver, std::string()});
    }
    return false;
}

void CGameLogic::tableStateOnEntry(bool handRuns) {
    // A table found waiting knows no hand; one found in a hand knows it only when this table's start
    // of it was seen (a return to the table), never from the table state alone.
    if (!handRuns) m_handKnown = false;
    m_handUnseen = handRuns && !m_handKnown;
}

void CGameLogic::handStart() {
    // The server's time now: its time at log-in plus the local seconds since. Until the log-in time
    // is recorded the log-in answer's time stands alone.
    long long serverNow = 0;
    if (m_pGameManager) {
        serverNow = m_pGameManager->getLoginRet().time;
        if (m_loginTime > 0) serverNow += gettime() - m_loginTime;
    }
    countHand(serverNow);

    m_gameStage = 2;
    m_handKnown = true;
    m_handUnseen = false;
    m_myState = kStateSeated;
    m_bankerUserId = -1;
    m_bankerScore = 0;
    if (isExistPlayer(m_myUserId)) {
        m_myState = kStatePlaying;
        engine::log("300 myCoins=%d", getPlayerByUserId(m_myUserId).coin);
    }
    {
        Lock lock(m_mutex);
        m_handPlayers = m_players;
    }
    if (m_pGameInter) m_pGameInter->SetGameState(2);
    if (ITable* table = getTable()) {
        table->reqTimeGift();
        table->reqGameTask();
    }
    if (m_pGameInter) m_pGameInter->onGameStart();
}

// ---- the slot and the gift notices ----

void CGameLogic::OnNotifySlotResult(const tutorial::Ans_Slots& msg) {
    if (m_pGameInter) m_pGameInter->onSlotBack(msg);
}

void CGameLogic::notifyNewerGift(const tutorial::Ans_NewPlayerGive&) {
    engine::log("%s Enter", "notifyNewerGift");
    if (m_pGameInter) m_pGameInter->onNotifyNewerGift();
    engine::log("%s Exit", "notifyNewerGift");
}

void CGameLogic::notifyMysteryGift(const tutorial::Ans_MysteriousGift&) {
    engine::log("%s Enter", "notifyMysteryGift");
    if (m_pGameInter) m_pGameInter->onNotifyMysteryGift();
    engine::log("%s Exit", "notifyMysteryGift");
}
