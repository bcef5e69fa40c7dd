// The hundred-player table's commands: its command table and their handlers.
#include "Classes/CGameLogic.h"
#include "HundredBullFight.pb.h"
#include "engine/base/Log.h"

namespace {

// A hundred-player entry as a player record.
PlayerInfo toPlayer(const tutorial::HBFTablePlayerInfo& entry) {
    // Only the nested base record is read. If it is absent, protobuf supplies its default
    // instance, so the fields take default values rather than failing.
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

}  // namespace

// findCommand returns the first match across the tables in order, so an id used here must not
// repeat one from the common or bullfight tables, or the row here would never run.
GameCommandTable CGameLogic::hundredCommands() {
    static const GameCommand rows[] = {
        GAME_COMMAND(1220, tutorial::Ans_OnEnterHundredBullFight, HDGetGameTabeInfo),
        GAME_COMMAND(1221, tutorial::Ans_HundredBullFightStart, HDStartGame),
        GAME_COMMAND_BARE(1222, HDStartChipIn),
        GAME_COMMAND(1223, tutorial::Ans_HBFPlayerBet, HDPlayerChipIn),
        GAME_COMMAND(1224, tutorial::Ans_TotalBet, HDAllChipIn),
        GAME_COMMAND(1225, tutorial::Ans_HBFDealPocker, HDStartSendPoker),
        GAME_COMMAND_KEPT(1226, tutorial::Ans_HBFResult, HDGameOverOnce),
        GAME_COMMAND(1227, tutorial::Ans_ApplyBanker, HDUpBankBack),
        GAME_COMMAND(1228, tutorial::Ans_BankerList, HDUpBankBackList),
    };
    return GAME_COMMAND_TABLE("hundred-player", rows);
}

void CGameLogic::HDGetGameTabeInfo(const tutorial::Ans_OnEnterHundredBullFight& msg) {
    m_gameStage = msg.tablestatus();
    // The entry answer embeds a whole start message, and the players and banker are taken from it.
    const tutorial::Ans_HundredBullFightStart& start = msg.anshundredbullfightstart();
    const int count = start.players_size();
    for (const tutorial::HBFTablePlayerInfo& entry : start.players()) {
        const PlayerInfo p = toPlayer(entry);
        // Players are recorded before the scene is checked, so the game logic knows them even when
        // nothing can be shown yet.
        addPlayer(p);
        if (!m_pGameInter) continue;
        // The own record goes to place 0 first, and the calls below may set a place again. With
        // two entries, the own banker first and the other player second, the own record goes to 0
        // and then 1, and the other player to 0.
        if (p.userID == m_myUserId) m_pGameInter->setUserInfo(p, 0);
        const bool banker = p.userID == start.bankerid();
        // A lone player takes place 1, and place 0 as well when holding the bank. With three or
        // more players neither branch runs, so only the own record is shown.
        if (count == 1) {
            m_pGameInter->setUserInfo(p, 1);
            if (banker) m_pGameInter->setUserInfo(p, 0);
        } else if (count == 2) {
            m_pGameInter->setUserInfo(p, banker ? 1 : 0);
        }
    }
    tutorial::Ans_OnEnterHundredBullFight shown = msg;  // the scene takes its own copy to read
    if (m_pGameInter) m_pGameInter->gethDTableInfo(shown);
}

void CGameLogic::HDStartGame(const tutorial::Ans_HundredBullFightStart& msg) {
    // This start changes only the scene; the stage and the player records stay as they were.
    if (!m_pGameInter) return;
    const int count = msg.players_size();
    for (const tutorial::HBFTablePlayerInfo& entry : msg.players()) {
        const PlayerInfo p = toPlayer(entry);
        // A lone player fills both places, banker or not. Otherwise the banker goes to 1 and
        // everyone else to 0, so with several others the last one listed is the last set there.
        if (count == 1) {
            m_pGameInter->setUserInfo(p, 1);
            m_pGameInter->setUserInfo(p, 0);
        } else {
            m_pGameInter->setUserInfo(p, p.userID == msg.bankerid() ? 1 : 0);
        }
    }
    m_pGameInter->onStartGame(msg);
}

void CGameLogic::HDStartChipIn() {
    m_gameStage = 3;
    if (m_pGameInter) m_pGameInter->onBetStart();
}

void CGameLogic::HDPlayerChipIn(const tutorial::Ans_HBFPlayerBet& msg) {
    // Answers hdSetBet, which uses the same command number. The amount goes first and the type
    // second, the reverse of hdSetBet's own parameters.
    if (m_pGameInter) m_pGameInter->onBetBack(msg.bet(), msg.type());
}

void CGameLogic::HDAllChipIn(const tutorial::Ans_TotalBet& msg) {
    if (m_pGameInter) m_pGameInter->onAllBetBack(msg);
}

void CGameLogic::HDStartSendPoker(const tutorial::Ans_HBFDealPocker& msg) {
    if (m_pGameInter) m_pGameInter->onSendPoker(msg);
}

void CGameLogic::HDGameOverOnce(std::shared_ptr<const tutorial::Ans_HBFResult> msg, const std::string& body) {
    // Unlike gameOverOnce, this does not ask resultForKnownHand, so each 1226 that parses sets the
    // stage and reaches the scene.
    m_gameStage = 5;
    // Moving the shared pointer lets the scene hold the result after this handler returns.
    if (m_pGameInter) m_pGameInter->onReadySave(MoveAction{MoveAction::kResult, body, std::move(msg)});
}

void CGameLogic::HDUpBankBack(const tutorial::Ans_ApplyBanker& msg) {
    // Answers the request sent by hdUpBank.
    if (m_pGameInter) m_pGameInter->onReqUpBankBack(msg);
}

void CGameLogic::HDUpBankBackList(const tutorial::Ans_BankerList& msg) {
    // Answers the request sent by hdUpBankList.
    if (m_pGameInter) m_pGameInter->onReqUpBankListBack(msg);
}
