// The athletics table's commands: its command table and their handlers.
#include <algorithm>

#include "AthleticsBullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "Classes/GameSeatInfo.h"
#include "engine/base/Log.h"
#include "Core/util/CoinMath.h"

namespace {

// What is left of a take-in after the bets: never wrapped round, never below the server's own value.
int minus(long long a, long long b, long long c = 0) { return coins::afterPaying(a, b, c); }

}  // namespace

GameCommandTable CGameLogic::athleticsCommands() {
    // The result row, 1315, uses the kept form because its handler takes shared ownership of the
    // parsed message along with the raw body, to pass both on to the scene. The other handlers
    // borrow the message for the length of the call.
    static const GameCommand rows[] = {
        GAME_COMMAND(1301, tutorial::Ans_TakeCoins, JJ_PlayerTakeCoin),
        GAME_COMMAND(1303, tutorial::Ans_WatchCard, JJ_PlayerWatchPoker),
        GAME_COMMAND(1310, tutorial::Ans_ABFOnEnterGame, JJ_NotifyPlayerEnter),
        GAME_COMMAND(1311, tutorial::Ans_ABFStartGame, JJ_NotifyGameStart),
        GAME_COMMAND(1312, tutorial::Ans_NotifyUserToAct, JJ_NotifyPlayerTodoAction),
        GAME_COMMAND(1313, tutorial::Ans_UserActNotify, JJ_NotifyPlayerDoneAction),
        GAME_COMMAND(1314, tutorial::Ans_ABFDealPocker, JJ_NotifyPlayerSendPoker),
        GAME_COMMAND_KEPT(1315, tutorial::Ans_ABFGameResult, JJ_NotifyPlayerSendResult),
        GAME_COMMAND(1316, tutorial::Ans_NotifyPot, JJ_NotifyPlayerEdgePool),
    };
    return GAME_COMMAND_TABLE("athletics", rows);
}

void CGameLogic::JJ_PlayerTakeCoin(const tutorial::Ans_TakeCoins& msg) {
    engine::log("%s Enter", "JJ_PlayerTakeCoin");
    // The own take is stored before the scene is called, so a scene that reads it during the call
    // sees the new value. m_takeCoins is left alone here; the handlers of 1310 and 1311 fill it.
    if (msg.userid() == managerUserId()) m_myTakeCoins = msg.takecoins();
    if (m_pGameInter) {
        engine::log("nUserId=%d, nTakeCoins=%d", msg.userid(), msg.takecoins());
        m_pGameInter->JJ_onPlayerTakeCoin(msg.userid(), msg.takecoins());
    }
    engine::log("%s Exit", "JJ_PlayerTakeCoin");
}

void CGameLogic::JJ_PlayerWatchPoker(const tutorial::Ans_WatchCard& msg) {
    engine::log("%s Enter", "JJ_PlayerWatchPoker");
    int cards[kJJMaxPokers];
    // The buffer has room for kJJMaxPokers cards, and `count` tells the scene how many of them to
    // read.
    const int count = GameSeatFill::watchedCards(msg.pockerarr(), cards);
    if (m_pGameInter) m_pGameInter->JJ_onPlayerWatchPoker(msg.pockerarr().cardtype(), count, cards);
    engine::log("%s Exit", "JJ_PlayerWatchPoker");
}

void CGameLogic::JJ_NotifyPlayerEnter(const tutorial::Ans_ABFOnEnterGame& msg) {
    engine::log("%s Enter", "JJ_NotifyPlayerEnter");
    m_gameStage = msg.tablestatus();
    // Status 1 is taken as a running hand and any other value as a waiting table.
    tableStateOnEntry(msg.tablestatus() == 1);
    m_curSpeaker = msg.curspeak();
    m_bankerUserId = msg.bankeruserid();
    EnterGameInfo info = GameSeatFill::enterGame(msg);
    for (int i = 0; i < info.seatCount; ++i) {
        const GameSeatInfo& s = info.seats[i];
        // The map keeps the whole take, before bets, because JJ_NotifyPlayerDoneAction subtracts
        // the bets from it afresh.
        m_takeCoins[s.userId] = s.takeCoins;
        // A take of 1000 with a bet of 200 and a watch bet of 50 leaves 750.
        const int left = minus(s.takeCoins, s.bet, s.watchBet);
        if (s.userId == m_myUserId) m_myTakeCoins = left;
        if (m_pGameInter) m_pGameInter->JJ_setTakeCoinCount(s.userId, left);
    }
    // The scene receives each player's remaining coins first and the full table state after them.
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerEnter(info);
    engine::log("%s Exit", "JJ_NotifyPlayerEnter");
}

void CGameLogic::JJ_NotifyGameStart(const tutorial::Ans_ABFStartGame& msg) {
    engine::log("%s Enter", "JJ_NotifyGameStart");
    // From here on a 1315 result is accepted as belonging to a known hand.
    m_handKnown = true;
    m_handUnseen = false;
    m_pendingSpeaker = -1;
    m_bJJActionFlag = true;
    m_bDealing = false;
    m_bWatched = false;
    m_bShowingResult = false;
    // The own amounts start at zero and are filled in the loop below, so they stay zero when the
    // own player is not among the seats of this hand.
    m_myTakeCoins = 0;
    m_maxBet = 0;
    m_myBet = 0;
    m_bankerUserId = msg.bankeruserid();
    StartGameInfo info = GameSeatFill::startGame(msg);
    for (int i = 0; i < info.count; ++i) {
        const GameSeatInfo& s = info.seats[i];
        m_takeCoins[s.userId] = s.takeCoins;
        const int left = minus(s.takeCoins, s.bet);
        if (s.userId == m_myUserId) {
            m_myTakeCoins = left;
            m_myBet = s.bet;
        }
        // The highest ante becomes the bet to match: antes of 10, 10 and 20 give 20.
        m_maxBet = std::max(m_maxBet, s.bet);
        if (m_pGameInter) m_pGameInter->JJ_setTakeCoinCount(s.userId, left);
    }
    if (m_pGameInter) m_pGameInter->JJ_onNotifyGameStart(info);
    engine::log("%s Exit", "JJ_NotifyGameStart");
}

void CGameLogic::JJ_NotifyPlayerTodoAction(const tutorial::Ans_NotifyUserToAct& msg) {
    engine::log("%s Enter", "JJ_NotifyPlayerTodoAction");
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerTodoAction(msg.userid(), msg.actid());
    engine::log("%s Exit", "JJ_NotifyPlayerTodoAction");
}

void CGameLogic::JJ_NotifyPlayerDoneAction(const tutorial::Ans_UserActNotify& msg) {
    engine::log("%s Enter", "JJ_NotifyPlayerDoneAction");
    // Bets arrive as totals for the hand, not as increments. With a take of 1000, a bet of 300
    // leaves 700, and a later bet of 500 leaves 500, not 200.
    const int remaining = minus(getTotalTakeCoin(msg.userid()), msg.betnum(), msg.watchbet());
    if (msg.userid() == managerUserId()) {
        m_myBet = msg.betnum();
        m_myTakeCoins = remaining;
    }
    // The maximum can only rise here, so a notice with a smaller bet leaves it alone. The watch
    // bet does not count towards it.
    m_maxBet = std::max(m_maxBet, msg.betnum());
    // A held-back turn notice is dropped once somebody acts, except for action 26, which leaves it
    // pending.
    if (m_pendingSpeaker != -1 && msg.actid() != 26) m_pendingSpeaker = -1;
    if (m_pGameInter) {
        // The coins are updated before the action is reported, so the scene handles the action
        // with the new amount in place.
        m_pGameInter->JJ_setTakeCoinCount(msg.userid(), remaining);
        m_pGameInter->JJ_onNotifyPlayerDoneAction(
            UserActionInfo{msg.userid(), msg.actid(), msg.actvalue(), msg.betnum(), msg.watchbet()});
    }
    engine::log("%s Exit", "JJ_NotifyPlayerDoneAction");
}

void CGameLogic::JJ_NotifyPlayerSendPoker(const tutorial::Ans_ABFDealPocker& msg) {
    engine::log("%s Enter", "JJ_NotifyPlayerSendPoker");
    // The flag goes up before the scene is called, so the scene finds the deal marked as running.
    // This handler does not lower it; the next hand start does.
    m_bDealing = true;
    SendPokerInfo info = GameSeatFill::sendPoker(msg);
    for (int i = 0; i < info.count; ++i)
        engine::log("sendPokerInfo.szGamePokerInfo[i].nUserId = %d", info.szGamePokerInfo[i].nUserId);
    if (m_pGameInter) {
        for (int i = 0; i < info.count; ++i) {
            const GamePokerInfo& e = info.szGamePokerInfo[i];
            for (int c = 0; c < e.nPokerCount; ++c)
                engine::log("nUserId = %d, nPokerCount =%d, nPokerValue = %d", e.nUserId, e.nPokerCount,
                            e.nPokerValue[c]);
        }
        m_pGameInter->JJ_onNotifyPlayerSendPoker(info);
    }
    engine::log("%s Exit", "JJ_NotifyPlayerSendPoker");
}

void CGameLogic::JJ_NotifyPlayerSendResult(std::shared_ptr<const tutorial::Ans_ABFGameResult> msg,
                                           const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerSendResult");
    // A dropped result returns before the stage and the result flag are touched, so the table's
    // state stays as it was.
    if (!resultForKnownHand(1315)) return;
    m_gameStage = 5;
    m_bShowingResult = true;
    // The scene receives the raw body together with the parsed message. Ownership of the message
    // moves into the action, so `msg` must not be used after this line.
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body, std::move(msg)});
    engine::log("%s Exit", "JJ_NotifyPlayerSendResult");
}

void CGameLogic::JJ_NotifyPlayerEdgePool(const tutorial::Ans_NotifyPot& msg) {
    engine::log("%s Enter", "JJ_NotifyPlayerEdgePool");
    // The pot notice is converted only when a scene is there to take it; nothing of it is stored
    // here.
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerEdgePool(GameSeatFill::pools(msg));
    engine::log("%s Exit", "JJ_NotifyPlayerEdgePool");
}
