// The end of an athletics hand and the removal of the player: the scene's action queue, the hands
// opened, the pot chips flown to their winners (each pot once per winner), the winner marks and score
// changes (at the seat each user holds), the reset of the table, the automatic re-buy and the dialogs
// of a kick.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/util/CoinMath.h"
#include "Core/game/IGameManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/DialogViews.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr int kSoundChip = 51;
constexpr int kSoundWin = 44;
constexpr float kPotChipStagger = 0.05f;
constexpr float kPotChipFlight = 0.4f;
constexpr float kScoresToReset = 2.5f;
constexpr int kWinnerZ = 10;
// These two kick types get a dialog with a choice; update() sends the player to the hall for the
// others.
constexpr int kKickHighTable = 4;
constexpr int kKickNoCoins = 3;

}  // namespace

// ---- the action queue ----

void JJ_GameLayer::onReadySave(MoveAction action) {
    // Once leaving has begun, an arriving action finishes it instead of being queued for a table
    // about to go.
    if (m_leaving) {
        if (CGameLogic* game = logic()) game->ClearInfo();
        backToPrevious();
        return;
    }
    // The new action is dropped along with the waiting ones, since they belong to the table being
    // left.
    if (changingTable()) {
        m_actions.clear();
        return;
    }
    m_actions.push_back(action);
}

// Works through the queue in order until a result sets m_actionBusy. A removal queued behind a
// result therefore waits until cbShowResult4 clears the flag, and the player sees the hand end
// before the kick dialog.
void JJ_GameLayer::update(float) {
    while (!m_actions.empty() && !m_actionBusy) {
        MoveAction action = m_actions.front();
        m_actions.pop_front();
        engine::log("GameLayer::update actions.actionType %d", action.actionType);
        if (action.actionType == MoveAction::kResult) {
            m_actionBusy = true;
            tutorial::Ans_ABFGameResult scratch;
            const tutorial::Ans_ABFGameResult* parsed = action.result(scratch);
            if (!parsed) {
                // No result steps will follow an unreadable result, so the flag is cleared here;
                // otherwise the queue would stay blocked.
                m_actionBusy = false;
                continue;
            }
            const GameResultInfo result = jjrules::resultInfo(*parsed);
            CGameLogic* game = logic();
            IGameManager* manager = kit::gameManager();
            if (game && manager) {
                const int me = manager->getUserId();
                // The own take-in is settled before the show starts, and cbShowResult4 later uses
                // it for the display and the re-buy. The gain is handed over negated, as
                // afterPaying expects an amount paid: a gain of 200 goes in as -200. Widening to
                // long long comes first so that the negation cannot overflow an int.
                for (int i = 0; i < result.resultCount; ++i)
                    if (result.results[i].userId == me)
                        game->m_myTakeCoins = coins::afterPaying(game->getTotalTakeCoin(me), -static_cast<long long>(result.results[i].incrCoins));
            }
            JJ_onNotifyPlayerSendResult(result);
        } else if (action.actionType == MoveAction::kRemoved) {
            // The reason is not in the queued action: it is read from g_lobby when the action's
            // turn comes.
            const KickedMsg kicked = g_lobby.getKicked();
            if (kicked.type == kKickHighTable || kicked.type == kKickNoCoins) {
                showKickDialog(kicked.type);
            } else {
                tablescene::toHall();
            }
        }
    }
}

// Gives up the reference taken in showKickDialog. The dialog may already have left its parent by
// itself, hence the check, and the pointer is cleared so that a second call does not release it
// twice.
void JJ_GameLayer::kickDialogGone() {
    if (!m_kickDialog) return;
    if (m_kickDialog->getParent()) m_kickDialog->removeFromParent(true);
    m_kickDialog->release();
    m_kickDialog = nullptr;
}

void JJ_GameLayer::showKickDialog(int type) {
    // The record is cleared as soon as it is taken up. A type above 0 left there would make later
    // calls of cbShowResult4 stop before the re-buy.
    g_lobby.setKicked(KickedMsg{0, std::string()});
    // An earlier dialog is let go before m_kickDialog is overwritten, or its reference would be
    // lost.
    if (type == kKickHighTable) kickDialogGone();
    const bool moveUp = type == kKickHighTable;
    // For a move up, declining and closing do the same thing. For a lack of coins, continuing
    // looks for another room through roomMove and closing goes to the hall.
    const CommonDialogForm form =
        moveUp ? CommonDialogForm(kAlertZ, kTagKick, 22, 1)
                     .title("", true)
                     .content(kit::lang("STR_CHANGE_HIGHTABLE"))
                     .calls(this, ENGINE_MENU(JJ_GameLayer::onSelfChangeHighCancel),
                            ENGINE_MENU(JJ_GameLayer::OnSelfGotoHighRoom), nullptr,
                            ENGINE_MENU(JJ_GameLayer::onSelfChangeHighCancel))
               : CommonDialogForm(kAlertZ, kTagKick, 8, 1)
                     .title("", true)
                     .content(kit::lang("KICKED_REASON_3"))
                     .calls(this, nullptr, ENGINE_MENU(JJ_GameLayer::cbClickNPContinueGame), nullptr,
                            ENGINE_MENU(JJ_GameLayer::cbClickNPClose));
    CommonDialog* dialog = CommonDialog::open(this, form);
    if (!dialog) {
        // Without its dialog nothing would take the removed player from the table: the hall, as for
        // the other kicks.
        tablescene::toHall();
        return;
    }
    if (moveUp) {
        // Held until the dialog goes, whichever way it goes, so a later kick never reaches a freed one.
        dialog->retain();
        m_kickDialog = dialog;
    }
}

// ---- opening the hands ----

void JJ_GameLayer::JJ_onNotifyPlayerSendResult(GameResultInfo result) {
    if (changingTable()) return;
    m_tableTotal = 0;
    m_seatBets.clear();
    kit::show(m_pLabel_TotalCount, false);
    m_gameState = 5;
    // Kept in a member because the steps run from timers and actions, long after this call has
    // returned.
    m_resultInfo = result;
    CGameLogic* game = logic();
    float delay = 0;
    // The entry count comes with the result, so it is also held to kJJMaxSeats, the most seats the
    // table has.
    for (int i = 0; i < m_resultInfo.seatCount && i < kJJMaxSeats; ++i) {
        ResultSeatInfo& seat = m_resultInfo.seats[i];
        if (!m_pAllPokerLayer) continue;
        if (!isMe(seat.userId)) {
            const int seatId = game ? game->getSeatIDByUserID(seat.userId) : -1;
            m_pAllPokerLayer->openPoker(seatId, seat.cardType, seat.pokerCount, seat.pokers, delay);
        } else if (!game || !game->m_bWatched) {
            // The own hand has its own call, and stays unopened while m_bWatched is set.
            m_pAllPokerLayer->openPokerSelf(seat.cardType, seat.pokerCount, seat.pokers, delay);
        }
    }
    // Scheduled even when no hand was opened, because the later steps pay out the pots and free
    // the queue.
    scheduleOnce(ENGINE_TIMER(JJ_GameLayer::cbShowResult1), delay);
}

// ---- pot chips to the winners ----

void JJ_GameLayer::cbShowResult1(float) {
    // The plan stays in a member, since cbShowResult2 looks up its entry there by index.
    m_takePoolCoin = jjrules::payoutPlan(m_resultInfo);
    if (m_pAllPokerLayer && m_pAllPokerLayer->getParent())
        m_pAllPokerLayer->getParent()->reorderChild(m_pAllPokerLayer, 0);
    // The chips are counted per pot because payoutTimes works out from them when each winner is
    // announced and when the scores follow.
    std::array<int, kJJMaxPools> chipsPerPot{};
    for (int k = 0; k < kJJMaxPools; ++k) chipsPerPot[k] = static_cast<int>(m_poolChips[k].size());
    const jjrules::PayoutTimes times = jjrules::payoutTimes(m_takePoolCoin, chipsPerPot);
    for (size_t i = 0; i < m_takePoolCoin.entries.size(); ++i) {
        const jjrules::TakePoolEntry& entry = m_takePoolCoin.entries[i];
        const engine::Point target = seatPoint(entry.userId);
        for (int k : entry.pots) {
            // The pot number indexes m_poolChips, so one outside the array is skipped.
            if (k < 0 || k >= kJJMaxPools) continue;
            kit::show(potText(k), false);
            kit::show(potCount(k), false);
            // A chip's wait depends only on its place in its pot: the fifth starts after 4 x 0.05
            // = 0.2 seconds and lands 0.4 later, at 0.6. Pots do not wait for one another.
            for (size_t c = 0; c < m_poolChips[k].size(); ++c) {
                m_poolChips[k][c]->runAction(engine::act::sequence(
                    {engine::act::wait(static_cast<float>(c) * kPotChipStagger),
                     engine::act::callFn([] { GameSoundEff::Instance()->playSoundEff(kSoundChip); }),
                     engine::act::moveTo(kPotChipFlight, target), engine::act::hide()}));
            }
        }
        // The announcement carries its plan index as the action's data.
        runAction(engine::act::sequence(
            {engine::act::wait(times.announce[i]),
             engine::act::callND(this, ENGINE_CALL_ND(JJ_GameLayer::cbShowResult2),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(i)))}));
    }
    scheduleOnce(ENGINE_TIMER(JJ_GameLayer::cbShowResult3), times.scores);
}

void JJ_GameLayer::cbShowResult2(engine::Node*, void* data) {
    const size_t i = static_cast<size_t>(reinterpret_cast<intptr_t>(data));
    // The index was fixed when the action was created; the check covers a plan that has since
    // become shorter.
    if (i >= m_takePoolCoin.entries.size()) return;
    // Lifted above siblings at order 0 so the winner marks are not covered; resetResultWidgets
    // puts the layer back to 0.
    if (m_pUserInfoLayer && m_pUserInfoLayer->getParent())
        m_pUserInfoLayer->getParent()->reorderChild(m_pUserInfoLayer, 1);
    const int u = m_takePoolCoin.entries[i].userId;
    const bool winner = isWinner(u);
    CGameLogic* game = logic();
    // Other users get their mark switched on or off at their seat. The player's own win has a
    // sound and a sprite instead, shown for 0.25 + 1 + 0.25 = 1.5 seconds, and a collection that
    // is no win shows neither.
    if (!isMe(u)) {
        if (m_pUserInfoLayer && game) m_pUserInfoLayer->setWinnerVisiable(game->getSeatIDByUserID(u), winner);
    } else if (winner) {
        GameSoundEff::Instance()->playSoundEff(kSoundWin);
        if (m_pSprite_Winner) {
            if (m_pSprite_Winner->getParent()) m_pSprite_Winner->getParent()->reorderChild(m_pSprite_Winner, kWinnerZ);
            m_pSprite_Winner->runAction(engine::act::sequence({engine::act::show(), engine::act::fadeIn(0.25f),
                                                               engine::act::wait(1.0f),
                                                               engine::act::fadeOut(0.25f)}));
        }
    }
    // Worked out for the user just announced, so each take-in changes as that user's chips are
    // dealt with and not all at once.
    const int takeIn = coins::afterPaying(game ? game->getTotalTakeCoin(u) : 0, -static_cast<long long>(getWinCoinCount(u)));
    engine::log("user %d collects, %d at the table after the hand", u, takeIn);
    JJ_setTakeCoinCount(u, takeIn);
}

void JJ_GameLayer::cbShowResult3(float) {
    CGameLogic* game = logic();
    for (int i = 0; i < m_resultInfo.resultCount && i < kJJMaxSeats; ++i) {
        const ResultUserInfo& r = m_resultInfo.results[i];
        // Drawn at the seat the user holds, whatever seat the entry names: an entry for a user who
        // is not at the table has no seat to be drawn at.
        const int seat = game ? game->getSeatIDByUserID(r.userId) : -1;
        if (seat < 0) {
            engine::log("a result entry for user %d, who is not at the table, was skipped", r.userId);
            continue;
        }
        if (m_pScoreChange) m_pScoreChange->setScore(seat, r.incrCoins, r.userId);
    }
    // The scores stay up for 2.5 seconds before the table is reset.
    scheduleOnce(ENGINE_TIMER(JJ_GameLayer::cbShowResult4), kScoresToReset);
}

// ---- reset and re-buy ----

void JJ_GameLayer::cbShowResult4(float) {
    CGameLogic* game = logic();
    if (game) game->m_bShowingResult = false;
    // Back to seated, so until the next hand onClickGameReturn leaves without asking and
    // onClickGameChange is not refused.
    if (game) game->m_myState = CGameLogic::kStateSeated;
    // The next queued action is taken by a later update(), after this method has finished its
    // reset.
    m_actionBusy = false;
    engine::log("hand over, own take-in %d", game ? game->m_myTakeCoins : 0);
    cleanAllChip();
    kit::show(m_pSpriteWaitTip, false);
    if (m_pUserInfoLayer && game) {
        // Uses the take-in that update() settled from the result, not a sum of what the steps
        // displayed.
        m_pUserInfoLayer->setPlayerInfo(game->getMePlayerInfo());
        m_pUserInfoLayer->setTakeCoin(game->getMySeatid(), game->m_myTakeCoins);
    }
    resetResultWidgets();
    // A kick waiting to be shown stops here; the record of no kick yet (-1) is no kick.
    if (g_lobby.getKicked().type > 0 || !g_pGameConfig) return;
    // Hidden above in any case, and shown again only here, when no kick is waiting and the room
    // config is loaded.
    kit::show(m_pSpriteWaitTip, true);
    if (!game) return;
    TableConfig* room = g_pGameConfig->getTableConfig(game->m_sceneId);
    if (!room) return;
    GameInfoSave* save = GameInfoSave::instance();
    IGameManager* manager = kit::gameManager();
    // TAKECOINCOUNT is read twice with different defaults. With nothing stored and room bounds of
    // 200 and 2000, the rule gets 200 and 2000; with 500 stored it gets 500 both times.
    const jjrules::Rebuy rebuy = jjrules::rebuy(
        game->m_myTakeCoins, room->pourcoinlower, save->getBoolForKey("TAKE_WAY_1", false),
        save->getBoolForKey("TAKE_WAY_2", false), save->getIntegerForKey("TAKECOINCOUNT", room->pourcoinlower),
        save->getIntegerForKey("TAKECOINCOUNT", room->pourcoinup), manager ? manager->getUserInfo().gameinfo.coin : 0);
    // An open take-in dialog is replaced, not doubled. A kind that is neither dialog nor request
    // leaves the player waiting without a re-buy.
    if (rebuy.kind == jjrules::Rebuy::kDialog) {
        removeChildByTag(kTagTakeCoin, true);
        openTakeCoin();
    } else if (rebuy.kind == jjrules::Rebuy::kRequest) {
        game->JJ_TakeCoinRequest(rebuy.amount);
    }
}

// Shared by the end of a hand and the change of table. It must work at any stage of a result, so
// each layer is hidden and its actions are stopped as well, and the raised drawing orders return
// to 0.
void JJ_GameLayer::resetResultWidgets() {
    if (m_pAllPokerLayer) {
        if (m_pAllPokerLayer->getParent()) m_pAllPokerLayer->getParent()->reorderChild(m_pAllPokerLayer, 0);
        m_pAllPokerLayer->setAllVisible(false);
        m_pAllPokerLayer->cleanAllData();
        m_pAllPokerLayer->cleanAllActions();
    }
    if (m_pBetCountLayer) {
        m_pBetCountLayer->setAllVisible(false);
        m_pBetCountLayer->cleanAllActions();
    }
    if (m_pScoreChange) {
        m_pScoreChange->setAllVisable(false);
        m_pScoreChange->cleanAllActions();
    }
    if (m_pUserInfoLayer) {
        m_pUserInfoLayer->setAllWinnerDisable();
        m_pUserInfoLayer->removeAllAnmation();
        if (m_pUserInfoLayer->getParent()) m_pUserInfoLayer->getParent()->reorderChild(m_pUserInfoLayer, 0);
    }
}

// Empties the stakes and pots, both the numbers and the sprites. Removing a chip with cleanup also
// ends its flight, so this may run while chips are still moving.
void JJ_GameLayer::cleanAllChip() {
    m_tableTotal = 0;
    m_seatBets.clear();
    kit::show(m_pLabel_TotalCount, false);
    if (m_pLayer_Chip && m_pLayer_Chip->getParent()) m_pLayer_Chip->getParent()->reorderChild(m_pLayer_Chip, 0);
    // Removal may free the sprite, so the lists are cleared straight afterwards. A chip must be in
    // just one list, a stake or a single pot, or it would be removed a second time.
    for (engine::Sprite* chip : m_betChips) chip->removeFromParent(true);
    m_betChips.clear();
    for (auto& pot : m_poolChips) {
        for (engine::Sprite* chip : pot) chip->removeFromParent(true);
        pot.clear();
    }
    // Every pot's labels are hidden, including those of pots that held no chips.
    for (int pot = 0; pot < kJJMaxPools; ++pot) {
        kit::show(potText(pot), false);
        kit::show(potCount(pot), false);
    }
}
