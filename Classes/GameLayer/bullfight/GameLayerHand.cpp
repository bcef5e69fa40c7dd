// The bullfight table scene through one hand: the table restore by seat status, the seats, the hand
// start, ready (held while the ready phase is closed), snatch, bet multiple, the deal and the shown
// hands in both modes. The player's own choices are sent by the widgets.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GameConfig.h"
#include "Core/game/IGameManager.h"
#include "Core/util/CoinMath.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr int kSoundBankerWaits = 17;
constexpr int kSoundBankerWaitsMale = 38;
constexpr int kSoundChoose = 16;
constexpr int kSoundChooseMale = 37;
// Both delays feed the timer at the end of StartSendPoker: it waits this long for each card of the
// deal, plus kOpenDelay once. A deal of 10 cards gives 10 * 0.12 + 0.2 = 1.4 seconds.
constexpr float kOpenDelayPerCard = 0.12f;
constexpr float kOpenDelay = 0.2f;

// Fetched anew on each use and may be null, so callers test the result before they use it.
CGameLogic* gameLogic() {
    return g_lobby.getGameLogic();
}

// Without a game manager the player counts as having 0 coins; the snatch and multiple choices are
// then enabled for that amount.
int ownCoins() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserInfo().gameinfo.coin : 0;
}

// 0 is also the answer when there is no game logic. startBet takes any other value as male, so a
// missing logic plays the sounds without the Male suffix.
int ownSex() {
    CGameLogic* logic = gameLogic();
    return logic ? logic->getMePlayerInfo().sex : 0;
}

}  // namespace

// --- clearing

void GameLayer::setAllVisiableFalse() {
    // Wipes what the previous phase left on the table, so the restore, the snatch, the bet, the
    // deal and readyStatus begin with it. The ready marks and buttons are not touched here; a
    // caller that wants them changed does so itself.
    if (m_allPoker) m_allPoker->setAllVisable(false);
    if (m_pMutipleLayer) {
        m_pMutipleLayer->setAllVisable(false);
        m_pMutipleLayer->setBtnVisiable(false);
    }
    if (m_scoreChange) m_scoreChange->setAllVisable(false);
    if (m_qiangZhuangLayer) {
        m_qiangZhuangLayer->setAllVisable(false);
        m_qiangZhuangLayer->setBtnVisiable(false);
    }
    kit::show(m_win, false);
}

// --- table information

void GameLayer::getTableInfo(tutorial::DN_Ans_OnEnterGame& msg) {
    // onTableChange leaves this flag true, which keeps update from taking anything off the action
    // queue. The arrival of the table information releases the queue again.
    actionFlat = false;
    setAllVisiableFalse();
    engine::log("tableInfo.tablestatus() %d", msg.tablestatus());
    // Status 1 is handled as the ready phase: ready messages are applied at once and the clock
    // runs. With any other status a hand is under way, so ready messages are held back and the
    // waiting notice is shown.
    if (msg.tablestatus() == 1) {
        showWaitNextTurn(false);
        m_readyOpen = true;
        setClockNum(kClockSeconds);
        if (m_allReady) m_allReady->setBtnVisiable(true, true, true);
    } else {
        m_readyOpen = false;
        // Must be set before the seats are restored below: an own seat with status 5 reaches
        // onShowJB, which looks up the banker's coins by this seat.
        m_BankSeatID = seatOf(msg.bankeruserid());
        showWaitNextTurn(true);
        if (m_allPlayer) m_allPlayer->setBanker(m_BankSeatID);
        if (m_allReady) m_allReady->setBtnVisiable(true, false, true);
        if (m_pMutipleLayer) m_pMutipleLayer->setBtnVisiable(false);
        if (m_qiangZhuangLayer) m_qiangZhuangLayer->setBtnVisiable(false);
    }
    // Filled completely in a first pass, so that each seat's status is then applied with the whole
    // map of seats in place. If a seat were listed twice, emplace would keep the first user.
    m_playingSeats.clear();
    for (const tutorial::DN_Ans_SeatInfo& seat : msg.infolist()) m_playingSeats.emplace(seat.seatid(), seat.userid());
    for (const tutorial::DN_Ans_SeatInfo& seat : msg.infolist()) {
        int cards[bullscene::kCards];
        bullscene::firstFive(seat.pockers(), cards);
        setPlayerStats(seat.seatid(), seat.status(), seat.bet(), cards);
    }
    displayGameInfo();
    if (m_allPlayer) m_allPlayer->hidebank();
}

// Brings one seat to the point its status describes: 2 shows the ready mark, 3 and 5 offer the
// snatch and the multiple, 4 and 6 show what was chosen, 7 lays the cards, 8 shows the finished
// hand. Statuses 3 and 5 matter for the own seat alone, since the other players make their choice
// on their own screens. An unknown status leaves the seat as it is.
void GameLayer::setPlayerStats(int seat, int status, int bet, const int cards[5]) {
    engine::log("### %s, seatid=%d, stats=%d, bet=%d, poker[]", "setPlayerStats", seat, status, bet);
    const bool own = seat == mySeat();
    switch (status) {
        case 2:
            if (m_allReady) m_allReady->setVisable(true, seat);
            break;
        case 3:
            if (own) onShowQZ();
            break;
        case 4:
            if (m_qiangZhuangLayer) m_qiangZhuangLayer->setVisable(true, seat);
            break;
        case 5:
            if (own) onShowJB();
            break;
        case 6:
            if (m_pMutipleLayer) {
                m_pMutipleLayer->setVisable(true, seat);
                m_pMutipleLayer->setBet(bet, seat);
            }
            break;
        case 7:
            if (m_allPoker) m_allPoker->onSetPokers(seat, cards);
            if (own) {
                if (m_allPlayer) m_allPlayer->hidebank();
                // Called directly instead of through the timer, because a restored table has no
                // deal animation to wait for.
                openPoker(0);
            }
            break;
        case 8:
            // The hand type is worked out from the cards here, while playOpenPoker takes it from
            // its message.
            if (m_allPoker) m_allPoker->setWorldUserPokerRet(seat, cards, DN_myPoker::calRet(cards));
            break;
        default:
            break;
    }
}

// --- seats

void GameLayer::setUserInfo(std::vector<PlayerInfo> seated, std::vector<PlayerInfo>) {
    // The second list is ignored. The layer is made visible inside the loop, so an empty list of
    // seated players leaves its visibility unchanged.
    if (!m_allPlayer) return;
    for (const PlayerInfo& player : seated) {
        m_allPlayer->setVisible(true);
        m_allPlayer->setPlayerInfo(player);
    }
}

// The view seat is only logged; the widget gets nothing but the player record.
void GameLayer::SetPlayerInfo(int viewSeat, PlayerInfo& player) {
    engine::log("### %s, viewSeatId=%d, userid=%d, seatid=%d", "SetPlayerInfo", viewSeat, player.userID,
                player.seatID);
    if (m_allPlayer) m_allPlayer->setPlayerInfo(player);
}

void GameLayer::onPlayerState(PlayerGeneralAction action) {
    if (m_allPlayer) m_allPlayer->onPlayerState(action);
    if (m_allPoker) m_allPoker->onPlayerState(action);
    // Standing up and leaving are treated alike: the seat's ready and snatch marks go, so they
    // don't stay behind at an empty seat. Other actions only reach the two widgets above.
    if (action.action == PlayerGeneralAction::kStoodUp || action.action == PlayerGeneralAction::kLeft) {
        const int seat = action.player.seatID;
        if (m_allReady) m_allReady->setVisable(false, seat);
        if (m_qiangZhuangLayer) m_qiangZhuangLayer->setVisable(false, seat);
    }
}

// Tells each seat-based widget which seat is now the own one. The chat layer is passed true
// whatever animate says; the others get the caller's value.
void GameLayer::onSelfSitDown(PlayerInfo player, bool animate) {
    engine::log("### %s, userid=%d, seatid=%d", "onSelfSitDown", player.userID, player.seatID);
    const int seat = player.seatID;
    if (m_allPlayer) m_allPlayer->onSelfSitDown(seat, animate);
    if (m_allPoker) m_allPoker->onSelfSitDown(seat, animate);
    if (m_pMutipleLayer) m_pMutipleLayer->onSelfSitDown(seat, animate);
    if (m_qiangZhuangLayer) m_qiangZhuangLayer->onSelfSitDown(seat, animate);
    if (m_scoreChange) m_scoreChange->onSelfSitDown(seat, animate);
    if (m_pChatShowLayer) m_pChatShowLayer->onSelfSitDown(seat, true);
    if (m_allReady) m_allReady->onSelfSitDown(seat, animate);
    CGameLogic* logic = gameLogic();
    // Stage 1 lets the new player press ready. In any other stage, and also without a game logic,
    // the player waits for the next turn.
    if (logic && logic->m_gameStage == 1) {
        if (m_allReady) m_allReady->setBtnVisiable(true, true, true);
    } else {
        showWaitNextTurn(true);
    }
}

// Changes nothing on the table; the ready and snatch marks of a player who stands up are cleared
// in onPlayerState.
void GameLayer::onSelfStandup(PlayerInfo player) {
    engine::log("### %s, userid=%d", "onSelfStandup", player.userID);
}

void GameLayer::ClearPlayerInfo(int viewSeat) {
    engine::log("### %s, viewSeatId=%d", "ClearPlayerInfo", viewSeat);
}

// --- hand start and ready

void GameLayer::onGameStart() {
    // startBet offers the multiple only in this state, and OnExitTable leaves without asking only
    // in the waiting and result states.
    m_gameState = kStatePlaying;
    m_myCoins = 0;
    if (m_allReady) {
        m_allReady->setAllVisable(false);
        m_allReady->setBtnVisiable(false, false, false);
    }
    if (m_allPlayer) m_allPlayer->onGameStart();
    CGameLogic* logic = gameLogic();
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(tableSceneId()) : nullptr;
    // The widgets above are already set for the new hand at this point; a missing logic or room
    // configuration only skips the ticket.
    if (!logic || !room) return;
    // The ticket of the hand comes off the own record; the shared empty record (not seated) is left
    // alone.
    PlayerInfo& me = logic->getMePlayerInfo();
    // The write goes through a reference into the game logic's own record, so whatever reads that
    // record later sees the coins without the ticket.
    if (me.seatID >= 0 && me.userID == logic->m_myUserId) me.coin = coins::afterPaying(me.coin, room->ticket);
}

// A message that comes while the phase is closed is copied into m_readyWaitList. readyStatus opens
// the phase and passes the held messages through this method again, so the mark doesn't appear
// over the hand or result still being shown.
void GameLayer::setPlayerReady(tutorial::DN_Ans_PlayerReady& msg) {
    if (!m_readyOpen) {
        m_readyWaitList.push_back(msg);
        return;
    }
    const int seat = seatOf(msg.userid());
    if (m_allReady) m_allReady->setVisable(true, seat);
    // A player who is ready for the next hand no longer needs the cards of the last one.
    if (m_allPoker) m_allPoker->setVisable(false, seat);
}

// --- snatch

void GameLayer::startQiangZhuang() {
    engine::log("### %s", "startQiangZhuang");
    // From here on ready messages belong to the next hand and are held until readyStatus runs.
    m_readyOpen = false;
    setAllVisiableFalse();
    if (m_allPlayer) m_allPlayer->clearBanker();
    onShowQZ();
}

// Shared by the start of the snatch and by the restore of an own seat with status 3. A player who
// takes no part gets neither the buttons nor the clock.
void GameLayer::onShowQZ() {
    if (!takesPart()) return;
    if (m_qiangZhuangLayer) {
        m_qiangZhuangLayer->setVisible(true);
        m_qiangZhuangLayer->setEanbleQiangZhuang(ownCoins(), tableSceneId());
    }
    setClockNum(kClockSeconds);
}

void GameLayer::setPlayerSnatchBanker(tutorial::DN_Ans_SnatchBanker& msg) {
    engine::log("### %s, userid=%d, sign=%d", "setPlayerSnatchBanker", msg.userid(), msg.sign());
    if (!m_qiangZhuangLayer) return;
    // The own buttons go when the answer with the own user id arrives, not at the press itself. A
    // sign of 0 is shown as declined, any other value as a snatch.
    if (msg.userid() == tablewidgets::ownUserId()) m_qiangZhuangLayer->setBtnVisiable(false);
    m_qiangZhuangLayer->setQiangZhuangRet(seatOf(msg.userid()), msg.sign() != 0);
}

// --- bet multiple

void GameLayer::startBet(tutorial::DN_Ans_StartBet msg) {
    engine::log("### %s, banker=%d", "startBet", msg.bankeruserid());
    setAllVisiableFalse();
    // Kept beyond this phase: onShowJB reads the banker's coins through it, and the result steps
    // send the chips to and from this seat.
    m_BankSeatID = seatOf(msg.bankeruserid());
    if (m_allPlayer) {
        m_allPlayer->clearBanker();
        m_allPlayer->setBankerWithAction(m_BankSeatID);
    }
    // Those who only watch have seen the banker being marked and need nothing more.
    if (!takesPart() || m_gameState != kStatePlaying) return;
    const bool male = ownSex() != 0;
    // The test for a seat of 0 or more keeps a missing banker seat and a missing own seat, both
    // negative, from passing as a match. The banker chooses no multiple, so only the sound is
    // played.
    if (m_BankSeatID >= 0 && m_BankSeatID == mySeat()) {
        bullview::sound(male ? kSoundBankerWaitsMale : kSoundBankerWaits);
        return;
    }
    onShowJB();
    bullview::sound(male ? kSoundChooseMale : kSoundChoose);
}

void GameLayer::onShowJB() {
    if (!takesPart()) return;
    CGameLogic* logic = gameLogic();
    if (m_pMutipleLayer && logic) {
        m_pMutipleLayer->setVisible(true);
        m_pMutipleLayer->setBtnVisiable(true);
        // Which multiples can be chosen depends on the banker's coins, the number of players in
        // the hand, the room and the own coins. m_BankSeatID must therefore be up to date before
        // this method is called.
        m_pMutipleLayer->setEnableChoice(logic->getPlayerBySeatId(m_BankSeatID).coin,
                                         static_cast<int>(logic->handPlayers().size()), tableSceneId(),
                                         ownCoins());
    }
    setClockNum(kClockSeconds);
}

void GameLayer::setPlayerBet(tutorial::DN_Ans_PlayerBet msg) {
    engine::log("### %s, userid=%d, bet=%d", "setPlayerBet", msg.userid(), msg.bet());
    if (!m_pMutipleLayer) return;
    // As with the snatch, the own buttons are closed by the message that reports the bet. The bet
    // itself is then shown at its seat for every player alike.
    if (msg.userid() == tablewidgets::ownUserId()) m_pMutipleLayer->setBtnVisiable(false);
    const int seat = seatOf(msg.userid());
    m_pMutipleLayer->setVisable(true, seat);
    m_pMutipleLayer->setBet(msg.bet(), seat);
}

// --- deal

void GameLayer::StartSendPoker(tutorial::DN_Ans_DealPocker msg) {
    engine::log("### %s", "StartSendPoker");
    m_readyOpen = false;
    setAllVisiableFalse();
    if (m_allPoker) m_allPoker->clearAllPokerVal();

    const int own = tablewidgets::ownUserId();
    // The deal decides who plays this hand, so the map is rebuilt from it and players of an
    // earlier hand drop out. It also keeps a player's seat known for the result if that player
    // leaves meanwhile.
    m_playingSeats.clear();
    bool hasOwn = false;
    for (const tutorial::DN_Ans_SeatPocker& entry : msg.pockerarr()) {
        m_playingSeats.emplace(seatOf(entry.userid()), entry.userid());
        // Only the first entry with the own id counts; it gives the own cards to the widget before
        // the deal animation starts.
        if (!hasOwn && entry.userid() == own) {
            hasOwn = true;
            int cards[bullscene::kCards];
            bullscene::firstFive(entry.pockers(), cards);
            if (m_allPoker) m_allPoker->setMypokerVal(cards);
        }
    }
    std::vector<SendPoker> deal = bullscene::dealList(msg, own, [this](int userId) { return seatOf(userId); });
    // The size is taken before the list is moved away, because after the move it can no longer be
    // relied on.
    const size_t cards = deal.size();
    if (m_allPoker) m_allPoker->onSendPoker(std::move(deal));
    // A player without cards in this deal has nothing to arrange, so openPoker is not scheduled.
    // With cards it waits until the time allowed for the whole deal has passed.
    if (hasOwn)
        scheduleOnce(ENGINE_TIMER(GameLayer::openPoker), static_cast<float>(cards) * kOpenDelayPerCard + kOpenDelay);
    // Hands kept from an earlier world-war round must not enter the next comparison.
    m_pokerVec.clear();
}

// Runs from the timer after a deal, or directly on a restore; the time argument is not used. The
// clock starts even when there is no own hand to open.
void GameLayer::openPoker(float) {
    engine::log("### %s", "openPoker");
    DN_myPoker* own = myPoker();
    if (own) {
        // A special hand goes out at once: its choice is not offered, so it cannot go out twice.
        const bool sent = own->isBigPoker();
        own->numSetVisiable(false);
        if (!sent) own->setSelectCardTips();
        own->setCalLayerVisiable(!sent);
        own->btnSetVisiable(!sent);
        own->setChoiceEnable(!sent);
    }
    setClockNum(kClockSeconds);
}

// --- showing cards

void GameLayer::playOpenPoker(tutorial::DN_Ans_PlayerCutCard msg) {
    engine::log("### %s", "playOpenPoker");
    // In world war the hands stay covered until the result, so they are only collected here. In
    // the other mode each hand is opened as soon as its message arrives.
    if (isWorldWar()) {
        saveOtherPoker(msg);
        return;
    }
    const int seat = seatOf(msg.userid());
    engine::log("seatID =%d ,userid=%d", seat, msg.userid());
    int cards[bullscene::kCards];
    bullscene::firstFive(msg.pockers(), cards);
    if (m_allPoker) m_allPoker->setWorldUserPokerRet(seat, cards, msg.cardtype());
    if (msg.userid() != tablewidgets::ownUserId()) return;
    // The own hand has been shown, so its tips and position are settled and the calculation,
    // buttons and card choice are closed.
    if (DN_myPoker* own = myPoker()) {
        own->setCompairCardTips();
        own->recoverPos();
        own->setCalLayerVisiable(false);
        own->btnSetVisiable(false);
        own->setChoiceEnable(false);
    }
}

void GameLayer::saveOtherPoker(tutorial::DN_Ans_PlayerCutCard msg) {
    bullscene::CutPocker hand;
    hand.userId = msg.userid();
    // The seat comes from the map of the running hand, so it is still found when the player has
    // left the table since the deal.
    hand.seatId = getSeatIDByUserIDPlaying(msg.userid());
    hand.type = msg.cardtype();
    bullscene::firstFive(msg.pockers(), hand.cards);
    // dealWithPoker sorts and opens this collection once the result is played.
    m_pokerVec.push_back(hand);
    if (m_allPoker) m_allPoker->onAchieve(msg.userid(), true);
    if (hand.seatId >= 0 && hand.seatId == mySeat()) {
        if (DN_myPoker* own = myPoker()) {
            own->setCompairCardTips();
            own->btnSetVisiable(false);
        }
    }
    engine::log("m_pokerVec .size =%d seatid=%d userid=%d", static_cast<int>(m_pokerVec.size()), hand.seatId,
                hand.userId);
}

namespace {

// The map is keyed by seat, so finding a user means walking through its values. With {0: 501, 3:
// 777}, user 777 gives 3 and user 900 gives -1; 0 is a real seat and can't stand for not found.
int seatIn(const std::map<int, int>& seats, int userId) {
    for (const auto& entry : seats)
        if (entry.second == userId) return entry.first;
    return -1;
}

}  // namespace

// Looks in the seats of the hand now running; resultSeat below looks in those stored with the
// queued action. The two can differ once the next hand has been dealt, so the result steps must
// use resultSeat.
int GameLayer::getSeatIDByUserIDPlaying(int userId) const {
    engine::log("### %s, userid=%d", "getSeatIDByUserIDPlaying", userId);
    return seatIn(m_playingSeats, userId);
}

int GameLayer::resultSeat(int userId) const {
    engine::log("### %s, userid=%d", "resultSeat", userId);
    return seatIn(m_resultSeats, userId);
}
