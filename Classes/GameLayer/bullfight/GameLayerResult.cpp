// The bullfight table scene's action queue and the end of a hand: results wait in the queue and are
// played one at a time (the per-frame drain starts the next only once the winners' step freed it), and
// the end of a hand the player found running opens the ready phase without a result;
// snatch mode shows the own win badge, world war reveals the hands and compares the best two; the
// losers' chips fly to the banker (the world-war winner), the banker's chips to the winners; three
// seconds later the table is back in the ready phase. Every step checks that its hand is still the
// one being played: a change of table stops the chain at its next step.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GameConfig.h"
#include "Core/game/IGameManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr float kWinBadgeZ = 13;
// Must stay longer than kCompareEnd: the last two hands are opened after 3 seconds, and the chips
// start at 5, so the winner is visible before anyone pays.
constexpr float kWorldWarPause = 5.0f;
constexpr float kBankerPaidPause = 2.5f;
constexpr float kNobodyPaidPause = 1.0f;
constexpr float kReadyPause = 3.0f;
constexpr float kCompareSeconds = 1.0f;
constexpr float kCompareEnd = 3.0f;
constexpr int kChips = 4;

// Seats run from 0 to 5, so the -1 that resultSeat gives for an unknown user is refused.
bool seatOnTable(int seat) {
    return seat >= 0 && seat < 6;
}

// A node's position is relative to its parent, so the parent does the conversion. A node without a
// parent is taken to be in world coordinates already.
engine::Point worldPosition(engine::Node* node) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// --- queue

bool GameLayer::resultStepGoesOn(bool checkChange) {
    // The flag is true from the moment update takes a result until onGameEndAnim2 ends, so a step
    // that finds it false belongs to no running result. The two paying steps also ask for the
    // check on a table change, because they start after a wait during which one may have begun.
    if (!actionFlat) {
        engine::log("!actionFlat");
        return false;
    }
    if (checkChange && isChangingTable()) {
        engine::log("a change of table is under way");
        return false;
    }
    return true;
}

void GameLayer::onReadySave(MoveAction action) {
    engine::log("### %s, actionType=%d", "onReadySave", action.actionType);
    // Once the player is leaving there is no table left to play actions on, so the first one that
    // arrives takes the scene to the hall.
    if (m_leaving) {
        popToHall();
        return;
    }
    if (isChangingTable()) {
        // Drops the new action together with the waiting ones, as they all concern the table being
        // left.
        m_actions.clear();
        return;
    }
    // The seats are copied along with the action. It may wait behind another result while the next
    // deal refills m_playingSeats, and the chips must still find the seats of their own hand.
    m_actions.push_back(QueuedAction{std::move(action), m_playingSeats});
}

void GameLayer::update(float) {
    // A removal or a finished hand is dealt with inside the loop, so several can go in one frame.
    // A result sets the flag and ends the loop; the next action then waits until onGameEndAnim2
    // clears it.
    while (!m_actions.empty() && !actionFlat) {
        // Action and seats are moved out before pop_front destroys the entry that held them.
        MoveAction action = std::move(m_actions.front().action);
        m_resultSeats = std::move(m_actions.front().seats);
        m_actions.pop_front();
        engine::log("GameLayer::update actions.actionType %d", action.actionType);
        if (action.actionType == MoveAction::kResult) {
            actionFlat = true;
            tutorial::DN_Ans_GameResult scratch;
            const tutorial::DN_Ans_GameResult* result = action.result(scratch);
            // The flag must be cleared again here, since no step follows that would do it and the
            // queue would stay blocked. The next action is taken in the next frame.
            if (!result) {
                engine::log("### a hand result that does not parse was dropped");
                actionFlat = false;
                return;
            }
            gameOver(*result);
            return;
        }
        if (action.actionType == MoveAction::kRemoved) {
            // With a dialog open the rest of the queue is left alone for this frame.
            if (showKick()) return;
        }
        if (action.actionType == MoveAction::kHandOver) {
            // The hand the player found running is over; nothing of it is paid on screen.
            engine::log("### the hand the table was found in is over");
            // No result step will run for this hand, so its seats are dropped here and the ready
            // phase opens without the usual pause.
            m_playingSeats.clear();
            readyStatus(0);
        }
    }
}

// --- start of the result

void GameLayer::gameOver(tutorial::DN_Ans_GameResult result) {
    if (!resultStepGoesOn(false)) return;
    // The later steps are started by timed actions that carry no arguments, so they read the
    // result from this member.
    m_gameResult = result;
    m_gameState = kStateResult;
    showWaitNextTurn(false);
    // Outside world war the hands were opened when their messages came, so the result goes
    // straight to the own win badge.
    if (!isWorldWar()) {
        onColorShow();
        onGameEndAnim0();
        return;
    }
    const int winner = bullscene::worldWinner(m_gameResult);
    onColorShow();
    if (DN_myPoker* own = myPoker()) own->cleanTips();
    // Starts the reveal with its own timing; the wait below runs beside it, and the chips begin
    // when it ends.
    dealWithPoker(winner);
    runAction(engine::act::sequence(
        {engine::act::wait(kWorldWarPause), engine::act::call(this, ENGINE_CALL(GameLayer::onGameEndAnim))}));
}

void GameLayer::onGameEndAnim0() {
    if (!resultStepGoesOn(false)) return;
    const int own = mySeat();
    // Handles no more entries than kResultEntries, even if the message holds more.
    const int entries = std::min(m_gameResult.retlists_size(), bullscene::kResultEntries);
    for (int i = 0; i < entries; ++i) {
        const tutorial::DN_ResultInfo& entry = m_gameResult.retlists(i);
        // An unseated player must be excluded first: resultSeat gives -1 for an unknown user,
        // which could otherwise match a negative own seat.
        if (own < 0 || resultSeat(entry.userid()) != own) continue;
        if (DN_myPoker* hand = myPoker()) hand->cleanTips();
        // Without a gain there is no badge; the loop ends and the chips start at once through the
        // call after it.
        if (entry.win() <= 0) break;
        bullview::sound(kSoundOwnWin);
        if (!m_win) break;
        m_win->setVisible(true);
        m_win->setLocalZOrder(static_cast<int>(kWinBadgeZ));
        m_win->setScale(0.5f);
        // The badge grows, settles and stays for 0.5 + 0.2 + 0.2 + 1.0 = 1.9 seconds before it is
        // hidden and the losers pay. The return after this is needed, or the paying would be
        // started a second time below.
        m_win->runAction(engine::act::sequence(
            {engine::act::scaleTo(0.5f, 1.3f), engine::act::scaleTo(0.2f, 0.8f), engine::act::scaleTo(0.2f, 1.0f),
             engine::act::wait(1.0f), engine::act::call(this, ENGINE_CALL(GameLayer::onWinEnd)),
             engine::act::call(this, ENGINE_CALL(GameLayer::onGameEndAnim))}));
        return;
    }
    onGameEndAnim();
}

void GameLayer::onWinEnd() {
    kit::show(m_win, false);
}

// --- losers pay

void GameLayer::onGameEndAnim() {
    if (!resultStepGoesOn(true)) return;
    const int entries = std::min(m_gameResult.retlists_size(), bullscene::kResultEntries);
    // In world war the winner takes the place of the banker, so the losers' chips fly to that
    // seat. This must be settled before the loop below, which compares each seat with it. If
    // several entries had a gain, the last would count.
    if (isWorldWar()) {
        for (int i = 0; i < entries; ++i) {
            const tutorial::DN_ResultInfo& entry = m_gameResult.retlists(i);
            if (entry.win() <= 0) continue;
            m_BankSeatID = resultSeat(entry.userid());
            engine::log("banker  -----seatid =%d userid=%d", m_BankSeatID, entry.userid());
        }
    }
    const tutorial::DN_ResultInfo* banker = nullptr;
    // Summed in 64 bits, because several losses together may exceed an int.
    long long take = 0;
    for (int i = 0; i < entries; ++i) {
        const tutorial::DN_ResultInfo& entry = m_gameResult.retlists(i);
        const int seat = resultSeat(entry.userid());
        engine::log("-----seatid =%d userid=%d", seat, entry.userid());
        // Both parts are needed: without the range check a banker seat of -1 would match any user
        // whose seat is not found.
        if (seatOnTable(m_BankSeatID) && seat == m_BankSeatID) {
            banker = &entry;
        } else if (entry.win() < 0) {
            if (m_scoreChange) m_scoreChange->setScore(seat, entry.win(), entry.userid());
            sendChip(entry.win(), seat);
            engine::log("otherPlayer userid =%d seatid=%d win=%d", entry.userid(), seat, entry.win());
            // Losses are negative, so subtracting them builds a positive sum: -300 and -200 give a
            // take of 500.
            take -= entry.win();
        }
    }
    float pause = kNobodyPaidPause;
    // Only a real take is shown at the banker's seat, limited to what an int can hold. It is left
    // up for 2.5 seconds; if nothing was paid, the next step follows after 1 second.
    if (banker && take >= 1) {
        const int shown = static_cast<int>(std::min<long long>(take, INT32_MAX));
        if (m_allPlayer) m_allPlayer->setWinnerVisiable(m_BankSeatID, true);
        if (m_scoreChange) m_scoreChange->setScore(m_BankSeatID, shown, banker->userid());
        engine::log("m_BankSeatID=%d,win=%d", m_BankSeatID, shown);
        pause = kBankerPaidPause;
    }
    runAction(engine::act::sequence(
        {engine::act::wait(pause), engine::act::call(this, ENGINE_CALL(GameLayer::onGameEndAnim2))}));
}

// --- winners are paid

void GameLayer::onGameEndAnim2() {
    if (!resultStepGoesOn(true)) return;
    // Takes away the scores and winner marks of the losers' step, so that only those of this step
    // are seen.
    if (m_allPlayer) m_allPlayer->setAllWinnerDisable();
    if (m_scoreChange) m_scoreChange->setAllVisable(false);
    const int entries = std::min(m_gameResult.retlists_size(), bullscene::kResultEntries);
    const tutorial::DN_ResultInfo* banker = nullptr;
    long long payout = 0;
    for (int i = 0; i < entries; ++i) {
        const tutorial::DN_ResultInfo& entry = m_gameResult.retlists(i);
        const int seat = resultSeat(entry.userid());
        if (seatOnTable(m_BankSeatID) && seat == m_BankSeatID) {
            banker = &entry;
        } else if (entry.win() > 0) {
            if (m_scoreChange) m_scoreChange->setScore(seat, entry.win(), entry.userid());
            sendChip(entry.win(), seat);
            engine::log("otherPlayer userid =%d seatid=%d win=%d", entry.userid(), seat, entry.win());
            if (m_allPlayer) m_allPlayer->setWinnerVisiable(seat, true);
            // The sum runs negative here: gains of 400 and 100 give -500, which is shown at the
            // banker's seat as what was paid out.
            payout -= entry.win();
        }
    }
    if (banker && payout < 0 && m_scoreChange)
        m_scoreChange->setScore(m_BankSeatID, static_cast<int>(std::max<long long>(payout, INT32_MIN)),
                                banker->userid());
    // The hand is over for the scene. The loop above has used the seats stored with the result, so
    // it did not depend on this map.
    m_playingSeats.clear();
    m_ticker.dropTask(false);
    scheduleOnce(ENGINE_TIMER(GameLayer::readyStatus), kReadyPause);
    // Frees the queue, so update may take the next action while readyStatus is still waiting for
    // its 3 seconds.
    actionFlat = false;
    checkSecretShop();
}

// --- world-war reveal

void GameLayer::dealWithPoker(int winnerUserId) {
    if (!resultStepGoesOn(false)) return;
    // Without collected hands there is nothing to reveal, but the wait in gameOver still leads on
    // to the chips.
    if (m_pokerVec.empty()) {
        engine::log("m_pokerVec.empty()");
        return;
    }
    // What follows relies on this order: the last two hands are the pair that is compared, and
    // those before them are opened right away.
    bullscene::sortWorldHands(m_pokerVec);
    if (m_allPoker)
        for (const bullscene::CutPocker& hand : m_pokerVec) m_allPoker->onAchieve(hand.userId, false);
    // A single hand has no opponent, so it is opened without the comparison.
    if (m_pokerVec.size() == 1) {
        playWorldOpenPoker(m_pokerVec.front());
        if (m_allPoker) m_allPoker->onAchieve(m_pokerVec.front().userId, false);
        return;
    }
    // Written as i + 2 so that the unsigned size never goes below zero. Five hands open 0, 1 and 2
    // here; two hands open none.
    for (size_t i = 0; i + 2 < m_pokerVec.size(); ++i) playWorldOpenPoker(m_pokerVec[i]);
    if (!m_allPoker) return;
    const bullscene::CutPocker& second = m_pokerVec[m_pokerVec.size() - 2];
    const bullscene::CutPocker& last = m_pokerVec.back();
    const int firstSeat = resultSeat(second.userId);
    const int lastSeat = resultSeat(last.userId);
    // If one of the pair has no seat on the table, both are opened at once without the movement.
    // The references second and last point into m_pokerVec, which onMovePokerEnd empties, so they
    // must not be used after that call.
    if (!seatOnTable(firstSeat) || !seatOnTable(lastSeat)) {
        onMovePokerEnd();
        return;
    }
    int uid1 = second.userId;
    int uid2 = last.userId;
    // Puts the winner in uid2 when it is one of the two; if the winner is already last, the order
    // stays.
    if (second.userId == winnerUserId) std::swap(uid1, uid2);
    if (m_pokerVec.size() == 2) engine::log("uid1 = %d uid2= %d", uid1, uid2);
    m_allPoker->onMovePoker(uid1, uid2, kCompareSeconds);
    // The two hands stay covered during the movement and are opened 3 seconds after its start, so
    // m_pokerVec must keep them until then.
    runAction(engine::act::sequence(
        {engine::act::wait(kCompareEnd), engine::act::call(this, ENGINE_CALL(GameLayer::onMovePokerEnd))}));
}

void GameLayer::onMovePokerEnd() {
    // Also called by a change of table, perhaps with nothing left to open. The size is checked
    // first because subtracting 2 from a smaller unsigned size would wrap around.
    if (m_pokerVec.size() >= 2) {
        for (size_t i = m_pokerVec.size() - 2; i < m_pokerVec.size(); ++i) {
            playWorldOpenPoker(m_pokerVec[i]);
            if (m_allPoker) m_allPoker->onAchieve(m_pokerVec[i].userId, false);
        }
    }
    // Emptying the collection makes a second call harmless.
    m_pokerVec.clear();
}

// Uses the seat and type stored when the hand was shown. For the own hand the card position is
// restored and the choices are closed as well.
void GameLayer::playWorldOpenPoker(const bullscene::CutPocker& hand) {
    engine::log("seatid=%d ,userid=%d ", hand.seatId, hand.userId);
    if (m_allPoker) m_allPoker->setWorldUserPokerRet(hand.seatId, hand.cards, hand.type);
    if (hand.userId != tablewidgets::ownUserId()) return;
    if (DN_myPoker* own = myPoker()) {
        own->recoverPos();
        own->setCalLayerVisiable(false);
        own->btnSetVisiable(false);
        own->setChoiceEnable(false);
    }
}

// --- chips

void GameLayer::sendChip(int win, int seat) {
    engine::log("### %s, win=%d, seatid=%d", "sendChip", win, seat);
    // Chips need two different seats on the table, one of them the banker's. Otherwise the payment
    // is shown by its score alone.
    if (!seatOnTable(seat) || !seatOnTable(m_BankSeatID) || seat == m_BankSeatID || !m_allPlayer) return;
    UserHeadItem* seatHead = m_allPlayer->getUserHead(seat);
    UserHeadItem* bankerHead = m_allPlayer->getUserHead(m_BankSeatID);
    if (!seatHead || !bankerHead) return;
    // The heads hang under other nodes than the chips, so their positions go through world
    // coordinates into this scene's own.
    const engine::Point seatAt = convertToNodeSpace(worldPosition(seatHead));
    const engine::Point bankerAt = convertToNodeSpace(worldPosition(bankerHead));
    // The sign gives the direction: -300 flies from the seat to the banker, 300 from the banker to
    // the seat.
    const engine::Point from = win < 1 ? seatAt : bankerAt;
    const engine::Point to = win < 1 ? bankerAt : seatAt;
    // Four chips start together but take 0.5, 0.6, 0.7 and 0.8 seconds, so they arrive one after
    // another. A chip whose image can't be loaded is skipped and not counted.
    for (int i = 1; i <= kChips; ++i) {
        engine::Sprite* chip = engine::Sprite::create("game/images/chip" + std::to_string(i) + ".png");
        if (!chip) continue;
        chip->setName(kChipName);
        chip->setPosition(from);
        addChild(chip, kChipZ);
        ++m_chipsInFlight;
        // The chip goes once it has faded out.
        chip->runAction(engine::act::sequence(
            {engine::act::moveTo(0.4f + 0.1f * static_cast<float>(i), to),
             engine::act::call(this, ENGINE_CALL(GameLayer::sendChipSound)), engine::act::fadeOut(0.2f),
             engine::act::callN(this, ENGINE_CALL_N(GameLayer::removeChip))}));
    }
}

// Runs once for each chip as it arrives, before it fades.
void GameLayer::sendChipSound() {
    engine::log("### %s", "sendChipSound");
    bullview::sound(kSoundChip);
}

void GameLayer::removeChip(engine::Node* chip) {
    if (!chip) return;
    // Matches the increment in sendChip, so the counter holds the chips that are still on their
    // way or fading.
    --m_chipsInFlight;
    chip->removeFromParent(true);
}

// --- back to the ready phase

void GameLayer::readyStatus(float) {
    // Reached by the timer after a paid result, or directly from update when the hand found
    // running has ended.
    engine::log("### %s", "readyStatus");
    setAllVisiableFalse();
    if (m_allPoker) m_allPoker->recoverAllColor();
    IGameManager* manager = kit::gameManager();
    RegionInfo* region =
        manager && g_pGameConfig ? g_pGameConfig->getRegionInfo(manager->getEnterTableInfo().sceneId) : nullptr;
    if (m_allPoker) {
        if (region && region->sencetype == kWorldWarMode) m_allPoker->setAllResultVisable(false);
        m_allPoker->setAllResultVisable(false);
        m_allPoker->setAllVisable(false);
        m_allPoker->setAllPaixingEnd();
    }
    CGameLogic* logic = g_lobby.getGameLogic();
    if (logic) logic->m_myState = CGameLogic::kStateSeated;
    // Only in stage 5 are the own cards cleared, the ready buttons offered and the clock started;
    // the rest of the clean-up is done in any stage.
    if (logic && logic->m_gameStage == 5) {
        if (DN_myPoker* own = myPoker()) {
            own->btnSetVisiable(false);
            own->clearPokerItems();
        }
        if (m_allReady) m_allReady->setBtnVisiable(true, true, true);
        setClockNum(kClockAfterResult);
    }
    // Must be set before the held messages are replayed, or setPlayerReady would put each of them
    // back on the list.
    m_readyOpen = true;
    std::list<tutorial::DN_Ans_PlayerReady> waiting;
    // The list is swapped into a local one, which leaves the member empty and keeps the loop apart
    // from any change to it.
    waiting.swap(m_readyWaitList);
    for (tutorial::DN_Ans_PlayerReady& ready : waiting) setPlayerReady(ready);
    if (m_allPlayer) {
        m_allPlayer->removeAllAnmation();
        m_allPlayer->setAllWinnerDisable();
        m_allPlayer->clearBanker();
        // What the own seat shows once the hand is over (the soak compares it with the server's).
        UserHeadItem* own = m_allPlayer->getUserHead(mySeat());
        if (own && own->m_pLabBobo) engine::log("### own coins on screen %s", own->m_pLabBobo->getString().c_str());
    }
    onColorEnd();
}

void GameLayer::onColorShow() {
    kit::show(m_pColorLayer, true);
}

void GameLayer::onColorEnd() {
    kit::show(m_pColorLayer, false);
}
