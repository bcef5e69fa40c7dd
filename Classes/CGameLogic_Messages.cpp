// The game logic's dispatch of queued game messages: one handler per game command, each parsing the
// body with the command's message type, updating the shared state and calling the active scene.
#include <algorithm>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "Classes/GameSeatInfo.h"
#include "HundredBullFight.pb.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "Core/platmsg/MsgWire.h"
#include "Core/util/CoinMath.h"
#include "Core/util/Utils.h"

namespace {

// Parses body into msg; a body that does not parse (or lacks a required field) is logged and dropped.
template <class T>
bool parse(T& msg, const std::string& body, int cmdId) {
    if (platmsg::parseMessage(msg, body)) return true;
    engine::log("game message %d dropped: the body does not parse", cmdId);
    return false;
}

// A hundred-player entry as a player record.
PlayerInfo toPlayer(const tutorial::HBFTablePlayerInfo& entry) {
    const tutorial::Ans_GamePlayerInfo& b = entry.baseinfo();
    PlayerInfo p;
    p.seatID = b.seatid();
    p.userID = b.userid();
    p.nickName = b.nickname();
    p.headUrl = b.headurl();
    p.isAdmin = b.isadmin();
    p.win = b.win();
    p.loss = b.loss();
    p.equal = b.equal();
    p.esc = b.esc();
    p.coin = b.coin();
    p.points = b.points();
    p.sex = b.sex();
    p.gameBoxId = b.gameboxid();
    p.vipLv = b.viplv();
    return p;
}

// What is left of a take-in after the bets: never wrapped round, never below the server's own value.
int minus(long long a, long long b, long long c = 0) { return coins::afterPaying(a, b, c); }

}  // namespace

void CGameLogic::onParseGameMessage(const GameMsg& msg) {
    engine::log("cmdid:%d", msg.cmdId);
    const std::string& b = msg.body;
    switch (msg.cmdId) {
        case 300:
            handStart();
            break;
        case 1206:
            OnNotifySlotResult(b);
            break;
        case 1210:
            getGameTabeInfo(b);
            break;
        case 1211:
            playerReady(b);
            break;
        case 1212:
            startGrab(b);
            break;
        case 1213:
            playerGrab(b);
            break;
        case 1214:
            startChipIn(b);
            break;
        case 1215:
            playerChipIn(b);
            break;
        case 1216:
            startSendPoker(b);
            break;
        case 1218:
            playerOpenPoker(b);
            break;
        case 1219:
            gameOverOnce(b);
            break;
        case 1220:
            HDGetGameTabeInfo(b);
            break;
        case 1221:
            HDStartGame(b);
            break;
        case 1222:
            HDStartChipIn(b);
            break;
        case 1223:
            HDPlayerChipIn(b);
            break;
        case 1224:
            HDAllChipIn(b);
            break;
        case 1225:
            HDStartSendPoker(b);
            break;
        case 1226:
            HDGameOverOnce(b);
            break;
        case 1227:
            HDUpBankBack(b);
            break;
        case 1228:
            HDUpBankBackList(b);
            break;
        case 1301:
            JJ_PlayerTakeCoin(b);
            break;
        case 1303:
            JJ_PlayerWatchPoker(b);
            break;
        case 1310:
            JJ_NotifyPlayerEnter(b);
            break;
        case 1311:
            JJ_NotifyGameStart(b);
            break;
        case 1312:
            JJ_NotifyPlayerTodoAction(b);
            break;
        case 1313:
            JJ_NotifyPlayerDoneAction(b);
            break;
        case 1314:
            JJ_NotifyPlayerSendPoker(b);
            break;
        case 1315:
            JJ_NotifyPlayerSendResult(b);
            break;
        case 1316:
            JJ_NotifyPlayerEdgePool(b);
            break;
        case 2000:
            notifyNewerGift(b);
            break;
        case 2001:
            notifyMysteryGift(b);
            break;
        default:
            break;
    }
}

// ---- the hand start ----

bool CGameLogic::resultForKnownHand(int cmd) {
    if (m_handKnown) return true;
    engine::log("a result (%d) for a hand this table never saw was dropped", cmd);
    return false;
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

// ---- bullfight ----

void CGameLogic::OnNotifySlotResult(const std::string& body) {
    tutorial::Ans_Slots msg;
    if (!parse(msg, body, 1206)) return;
    if (m_pGameInter) m_pGameInter->onSlotBack(msg);
}

void CGameLogic::getGameTabeInfo(const std::string& body) {
    tutorial::DN_Ans_OnEnterGame msg;
    if (!parse(msg, body, 1210)) return;
    m_gameStage = msg.tablestatus();
    m_handKnown = msg.tablestatus() != 1;
    m_bankerUserId = msg.bankeruserid();
    for (const tutorial::DN_Ans_SeatInfo& seat : msg.infolist()) {
        engine::log("userid %d status %d", seat.userid(), seat.status());
        if (seat.status() != 9 && seat.status() != 1) {
            const PlayerInfo entry = getPlayerByUserId(seat.userid());
            Lock lock(m_mutex);
            m_handPlayers.push_back(entry);
        }
        if (seat.userid() == m_myUserId) m_myState = kStateSeated;
    }
    if (!m_pGameInter) return;
    std::vector<PlayerInfo> players;
    {
        Lock lock(m_mutex);
        players = m_players;
    }
    m_pGameInter->setUserInfo(players, std::vector<PlayerInfo>());
    m_pGameInter->getTableInfo(msg);
}

void CGameLogic::playerReady(const std::string& body) {
    tutorial::DN_Ans_PlayerReady msg;
    if (!parse(msg, body, 1211)) return;
    const int own = managerUserId();
    if (msg.userid() == own && m_myState != kStatePlaying) {
        m_myState = kStateReady;
        engine::log("--##STATE_READY1##--msg.usid=%d,getUserId=%d", msg.userid(), own);
    }
    if (m_pGameInter) m_pGameInter->setPlayerReady(msg);
}

void CGameLogic::startGrab(const std::string&) {
    if (m_myState == kStateReady) {
        m_myState = kStatePlaying;
        engine::log("--##STATE_PLAY##--");
    }
    m_gameStage = 2;
    if (m_pGameInter) m_pGameInter->startQiangZhuang();
}

void CGameLogic::playerGrab(const std::string& body) {
    tutorial::DN_Ans_SnatchBanker msg;
    if (!parse(msg, body, 1213)) return;
    if (m_pGameInter) m_pGameInter->setPlayerSnatchBanker(msg);
}

void CGameLogic::startChipIn(const std::string& body) {
    if (m_myState == kStateReady) {
        m_myState = kStatePlaying;
        engine::log("--##STATE_READY2##--");
    }
    m_gameStage = 3;
    tutorial::DN_Ans_StartBet msg;
    if (!parse(msg, body, 1214)) return;
    m_bankerUserId = msg.bankeruserid();
    if (m_pGameInter) m_pGameInter->startBet(msg);
}

void CGameLogic::playerChipIn(const std::string& body) {
    tutorial::DN_Ans_PlayerBet msg;
    if (!parse(msg, body, 1215)) return;
    if (m_pGameInter) m_pGameInter->setPlayerBet(msg);
}

void CGameLogic::startSendPoker(const std::string& body) {
    tutorial::DN_Ans_DealPocker msg;
    if (!parse(msg, body, 1216)) return;
    if (m_pGameInter) m_pGameInter->StartSendPoker(msg);
}

void CGameLogic::playerOpenPoker(const std::string& body) {
    tutorial::DN_Ans_PlayerCutCard msg;
    if (!parse(msg, body, 1218)) return;
    if (m_pGameInter) m_pGameInter->playOpenPoker(msg);
}

void CGameLogic::gameOverOnce(const std::string& body) {
    tutorial::DN_Ans_GameResult msg;
    if (!parse(msg, body, 1219)) return;
    if (!resultForKnownHand(1219)) return;
    m_gameStage = 5;
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body});
}

// ---- hundred-player bullfight ----

void CGameLogic::HDGetGameTabeInfo(const std::string& body) {
    tutorial::Ans_OnEnterHundredBullFight msg;
    if (!parse(msg, body, 1220)) return;
    m_gameStage = msg.tablestatus();
    const tutorial::Ans_HundredBullFightStart& start = msg.anshundredbullfightstart();
    const int count = start.players_size();
    for (const tutorial::HBFTablePlayerInfo& entry : start.players()) {
        const PlayerInfo p = toPlayer(entry);
        addPlayer(p);
        if (!m_pGameInter) continue;
        if (p.userID == m_myUserId) m_pGameInter->setUserInfo(p, 0);
        const bool banker = p.userID == start.bankerid();
        if (count == 1) {
            m_pGameInter->setUserInfo(p, 1);
            if (banker) m_pGameInter->setUserInfo(p, 0);
        } else if (count == 2) {
            m_pGameInter->setUserInfo(p, banker ? 1 : 0);
        }
    }
    if (m_pGameInter) m_pGameInter->gethDTableInfo(msg);
}

void CGameLogic::HDStartGame(const std::string& body) {
    tutorial::Ans_HundredBullFightStart msg;
    if (!parse(msg, body, 1221)) return;
    if (!m_pGameInter) return;
    const int count = msg.players_size();
    for (const tutorial::HBFTablePlayerInfo& entry : msg.players()) {
        const PlayerInfo p = toPlayer(entry);
        if (count == 1) {
            m_pGameInter->setUserInfo(p, 1);
            m_pGameInter->setUserInfo(p, 0);
        } else {
            m_pGameInter->setUserInfo(p, p.userID == msg.bankerid() ? 1 : 0);
        }
    }
    m_pGameInter->onStartGame(msg);
}

void CGameLogic::HDStartChipIn(const std::string&) {
    m_gameStage = 3;
    if (m_pGameInter) m_pGameInter->onBetStart();
}

void CGameLogic::HDPlayerChipIn(const std::string& body) {
    tutorial::Ans_HBFPlayerBet msg;
    if (!parse(msg, body, 1223)) return;
    if (m_pGameInter) m_pGameInter->onBetBack(msg.bet(), msg.type());
}

void CGameLogic::HDAllChipIn(const std::string& body) {
    tutorial::Ans_TotalBet msg;
    if (!parse(msg, body, 1224)) return;
    if (m_pGameInter) m_pGameInter->onAllBetBack(msg);
}

void CGameLogic::HDStartSendPoker(const std::string& body) {
    tutorial::Ans_HBFDealPocker msg;
    if (!parse(msg, body, 1225)) return;
    if (m_pGameInter) m_pGameInter->onSendPoker(msg);
}

void CGameLogic::HDGameOverOnce(const std::string& body) {
    tutorial::Ans_HBFResult msg;
    if (!parse(msg, body, 1226)) return;
    m_gameStage = 5;
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body});
}

void CGameLogic::HDUpBankBack(const std::string& body) {
    tutorial::Ans_ApplyBanker msg;
    if (!parse(msg, body, 1227)) return;
    if (m_pGameInter) m_pGameInter->onReqUpBankBack(msg);
}

void CGameLogic::HDUpBankBackList(const std::string& body) {
    tutorial::Ans_BankerList msg;
    if (!parse(msg, body, 1228)) return;
    if (m_pGameInter) m_pGameInter->onReqUpBankListBack(msg);
}

// ---- athletics bullfight ----

void CGameLogic::JJ_PlayerTakeCoin(const std::string& body) {
    engine::log("%s Enter", "JJ_PlayerTakeCoin");
    tutorial::Ans_TakeCoins msg;
    if (!parse(msg, body, 1301)) return;
    if (msg.userid() == managerUserId()) m_myTakeCoins = msg.takecoins();
    if (m_pGameInter) {
        engine::log("nUserId=%d, nTakeCoins=%d", msg.userid(), msg.takecoins());
        m_pGameInter->JJ_onPlayerTakeCoin(msg.userid(), msg.takecoins());
    }
    engine::log("%s Exit", "JJ_PlayerTakeCoin");
}

void CGameLogic::JJ_PlayerWatchPoker(const std::string& body) {
    engine::log("%s Enter", "JJ_PlayerWatchPoker");
    tutorial::Ans_WatchCard msg;
    if (!parse(msg, body, 1303)) return;
    int cards[kJJMaxPokers];
    const int count = GameSeatFill::watchedCards(msg.pockerarr(), cards);
    if (m_pGameInter) m_pGameInter->JJ_onPlayerWatchPoker(msg.pockerarr().cardtype(), count, cards);
    engine::log("%s Exit", "JJ_PlayerWatchPoker");
}

void CGameLogic::JJ_NotifyPlayerEnter(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerEnter");
    tutorial::Ans_ABFOnEnterGame msg;
    if (!parse(msg, body, 1310)) return;
    m_gameStage = msg.tablestatus();
    m_handKnown = msg.tablestatus() == 1;
    m_curSpeaker = msg.curspeak();
    m_bankerUserId = msg.bankeruserid();
    EnterGameInfo info = GameSeatFill::enterGame(msg);
    for (int i = 0; i < info.seatCount; ++i) {
        const GameSeatInfo& s = info.seats[i];
        m_takeCoins[s.userId] = s.takeCoins;
        const int left = minus(s.takeCoins, s.bet, s.watchBet);
        if (s.userId == m_myUserId) m_myTakeCoins = left;
        if (m_pGameInter) m_pGameInter->JJ_setTakeCoinCount(s.userId, left);
    }
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerEnter(info);
    engine::log("%s Exit", "JJ_NotifyPlayerEnter");
}

void CGameLogic::JJ_NotifyGameStart(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyGameStart");
    tutorial::Ans_ABFStartGame msg;
    if (!parse(msg, body, 1311)) return;
    m_handKnown = true;
    m_pendingSpeaker = -1;
    m_bJJActionFlag = true;
    m_bDealing = false;
    m_bWatched = false;
    m_bShowingResult = false;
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
        m_maxBet = std::max(m_maxBet, s.bet);
        if (m_pGameInter) m_pGameInter->JJ_setTakeCoinCount(s.userId, left);
    }
    if (m_pGameInter) m_pGameInter->JJ_onNotifyGameStart(info);
    engine::log("%s Exit", "JJ_NotifyGameStart");
}

void CGameLogic::JJ_NotifyPlayerTodoAction(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerTodoAction");
    tutorial::Ans_NotifyUserToAct msg;
    if (!parse(msg, body, 1312)) return;
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerTodoAction(msg.userid(), msg.actid());
    engine::log("%s Exit", "JJ_NotifyPlayerTodoAction");
}

void CGameLogic::JJ_NotifyPlayerDoneAction(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerDoneAction");
    tutorial::Ans_UserActNotify msg;
    if (!parse(msg, body, 1313)) return;
    const int remaining = minus(getTotalTakeCoin(msg.userid()), msg.betnum(), msg.watchbet());
    if (msg.userid() == managerUserId()) {
        m_myBet = msg.betnum();
        m_myTakeCoins = remaining;
    }
    m_maxBet = std::max(m_maxBet, msg.betnum());
    if (m_pendingSpeaker != -1 && msg.actid() != 26) m_pendingSpeaker = -1;
    if (m_pGameInter) {
        m_pGameInter->JJ_setTakeCoinCount(msg.userid(), remaining);
        m_pGameInter->JJ_onNotifyPlayerDoneAction(
            UserActionInfo{msg.userid(), msg.actid(), msg.actvalue(), msg.betnum(), msg.watchbet()});
    }
    engine::log("%s Exit", "JJ_NotifyPlayerDoneAction");
}

void CGameLogic::JJ_NotifyPlayerSendPoker(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerSendPoker");
    tutorial::Ans_ABFDealPocker msg;
    if (!parse(msg, body, 1314)) return;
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

void CGameLogic::JJ_NotifyPlayerSendResult(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerSendResult");
    if (!resultForKnownHand(1315)) return;
    m_gameStage = 5;
    m_bShowingResult = true;
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body});
    engine::log("%s Exit", "JJ_NotifyPlayerSendResult");
}

void CGameLogic::JJ_NotifyPlayerEdgePool(const std::string& body) {
    engine::log("%s Enter", "JJ_NotifyPlayerEdgePool");
    tutorial::Ans_NotifyPot msg;
    if (!parse(msg, body, 1316)) return;
    if (m_pGameInter) m_pGameInter->JJ_onNotifyPlayerEdgePool(GameSeatFill::pools(msg));
    engine::log("%s Exit", "JJ_NotifyPlayerEdgePool");
}

// ---- gift notices ----

void CGameLogic::notifyNewerGift(const std::string& body) {
    engine::log("%s Enter", "notifyNewerGift");
    tutorial::Ans_NewPlayerGive msg;
    if (!parse(msg, body, 2000)) return;
    if (m_pGameInter) m_pGameInter->onNotifyNewerGift();
    engine::log("%s Exit", "notifyNewerGift");
}

void CGameLogic::notifyMysteryGift(const std::string& body) {
    engine::log("%s Enter", "notifyMysteryGift");
    tutorial::Ans_MysteriousGift msg;
    if (!parse(msg, body, 2001)) return;
    if (m_pGameInter) m_pGameInter->onNotifyMysteryGift();
    engine::log("%s Exit", "notifyMysteryGift");
}
