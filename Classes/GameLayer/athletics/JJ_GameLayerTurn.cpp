// The athletics hand as the scene shows it: the table state on entry, the hand start and antes with
// their chip flights, the deal (the turn notice held back while it is animated), turn notices, the
// player's own actions and everyone's broadcast actions, the look at the own hidden cards, the side
// pots gathering the bets, and the seat changes.
#include <cstdlib>
#include <map>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/util/CoinMath.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr int kSoundButton = 0;
constexpr int kSoundChip = 51;
// Flight time for antes and for follow bets, both with the chip sound. Chips paid for a look at
// the cards use the slower kWatchSeconds and fly silently.
constexpr float kAnteSeconds = 0.25f;
constexpr float kWatchSeconds = 0.4f;
// Delay added per chip, both in a flight and in a pot stack: the first chip starts at once, the
// third after 0.2 s.
constexpr float kChipStagger = 0.1f;
constexpr float kChipScale = 0.3f;
constexpr float kPoolGatherSeconds = 0.25f;
constexpr int kChipAreaFlightZ = 10;
// Amount used when a held-back turn is replayed, since m_pendingSpeaker keeps only the user id and
// not the amount of the notice.
constexpr int kHeldTurnAmount = 2;

// The voice of an action: the second number when the acting player's sex field is 1.
int actionVoice(int code, int sex) {
    switch (code) {
        case JJ_ACTION_FOLLOW: return sex == 1 ? 39 : 18;
        case JJ_ACTION_ADD: return sex == 1 ? 40 : 19;
        case JJ_ACTION_ALLIN: return sex == 1 ? 42 : 21;
        case JJ_ACTION_DISCARD: return sex == 1 ? 41 : 20;
        // A look at the cards and unknown codes have no voice; the caller plays nothing for a
        // negative number.
        default: return -1;
    }
}

}  // namespace

void JJ_GameLayer::setTotalLabel() {
    // The text is refreshed only when the language helper exists, but the label is made visible
    // either way.
    if (!m_pLabel_TotalCount) return;
    if (g_pLangUtil) m_pLabel_TotalCount->setString(g_pLangUtil->getStr("STR_LABEL_TOTALCOUNT", "%d", m_tableTotal));
    m_pLabel_TotalCount->setVisible(true);
}

// ---- take-in and table state ----

void JJ_GameLayer::JJ_setTakeCoinCount(int userId, int amount) {
    CGameLogic* game = logic();
    if (!m_pUserInfoLayer || !game) return;
    m_pUserInfoLayer->setTakeCoin(game->getSeatIDByUserID(userId), amount);
}

// Rebuilds the scene from the table snapshot. tableStatus decides per seat how much is restored: 0
// and 1 both restore stack, bet and cards, 1 also counts the bets into the table total, and 2
// restores the stack alone. An empty seat list only hides the waiting tip.
void JJ_GameLayer::JJ_onNotifyPlayerEnter(EnterGameInfo info) {
    showTableName();
    showTicket();
    updateCurrTime(0);
    if (info.seatCount <= 0) {
        kit::show(m_pSpriteWaitTip, false);
    } else {
        for (int i = 0; i < info.seatCount && i < kJJMaxSeats; ++i) {
            GameSeatInfo& seat = info.seats[i];
            // The seat's whole stake is its bet plus what it paid to look at its cards: 200 and
            // 100 show as 300.
            const int bet = coins::add(seat.bet, seat.watchBet);
            switch (info.tableStatus) {
                case 0:
                    kit::show(m_pSpriteWaitTip, false);
                    if (m_pUserInfoLayer) m_pUserInfoLayer->setTakeCoin(seat.seatId, seat.takeCoins);
                    if (m_pBetCountLayer) m_pBetCountLayer->setBetCount(seat.seatId, bet);
                    if (m_pAllPokerLayer) m_pAllPokerLayer->setUserPokerLayer(seat.seatId, seat.pokerCount, seat.pokers);
                    break;
                case 1:
                    // SeatBets::set refuses a seat outside its range, so the total grows only by
                    // bets that were really stored and stays in step with m_seatBets.
                    if (m_seatBets.set(seat.seatId, bet)) m_tableTotal = coins::add(m_tableTotal, bet);
                    kit::show(m_pSpriteWaitTip, true);
                    setTotalLabel();
                    if (m_pUserInfoLayer) m_pUserInfoLayer->setTakeCoin(seat.seatId, seat.takeCoins);
                    if (m_pBetCountLayer) {
                        m_pBetCountLayer->setBetCount(seat.seatId, bet);
                        m_pBetCountLayer->setVisible(true);
                    }
                    if (m_pAllPokerLayer) m_pAllPokerLayer->setUserPokerLayer(seat.seatId, seat.pokerCount, seat.pokers);
                    break;
                case 2:
                    kit::show(m_pSpriteWaitTip, true);
                    if (m_pUserInfoLayer) m_pUserInfoLayer->setTakeCoin(seat.seatId, seat.takeCoins);
                    break;
                default:
                    break;
            }
        }
    }
    CGameLogic* game = logic();
    // A negative m_curSpeaker means that nobody is to act. Otherwise its clock starts with the
    // full kTurnSeconds, however much of the turn has already passed.
    if (game && game->m_curSpeaker >= 0 && m_pUserInfoLayer) m_pUserInfoLayer->startTimer(game->m_curSpeaker, kTurnSeconds);
}

// ---- hand start and antes ----

void JJ_GameLayer::SetGameState(int state) {
    m_gameState = state;
}

// Resets the counts of the previous hand. This has to come before JJ_onNotifyGameStart, which adds
// the antes onto m_tableTotal without clearing it first.
void JJ_GameLayer::onGameStart() {
    if (changingTable()) return;
    kit::show(m_pSpriteWaitTip, false);
    removeChildByTag(kTagTakeCoin, true);
    m_gameState = 2;
    m_tableTotal = 0;
    m_seatBets.clear();
    kit::show(m_pLabel_TotalCount, false);
    if (m_pUserInfoLayer) m_pUserInfoLayer->onGameStart();
    CGameLogic* game = logic();
    TableConfig* room = roomConfig();
    if (game && room) {
        // Without an own record the look-up gives the shared empty record, which is never written.
        if (game->isExistPlayer(game->m_myUserId)) {
            // The record is taken by reference, so the ticket is deducted from the stored player
            // record and not from a local copy.
            PlayerInfo& me = game->getMePlayerInfo();
            me.coin = coins::afterPaying(me.coin, room->ticket);
        }
    }
}

// Clears what the last hand left on the table, then books and animates the antes. The old chips
// must go first, because chipFlight puts the new ones into the same m_betChips list.
void JJ_GameLayer::JJ_onNotifyGameStart(StartGameInfo info) {
    if (changingTable()) return;
    cleanAllChip();
    if (m_pUserInfoLayer) {
        m_pUserInfoLayer->setAllWinnerDisable();
        m_pUserInfoLayer->removeAllAnmation();
    }
    if (m_pAllPokerLayer) m_pAllPokerLayer->cleanAllData();
    kit::show(m_pBetCountLayer, true);
    for (int i = 0; i < info.count && i < kJJMaxSeats; ++i) {
        const GameSeatInfo& seat = info.seats[i];
        const int bet = coins::add(seat.bet, seat.watchBet);
        // The displayed stack is takeCoins less the ante: 1000 with a bet of 100 reads 900. The
        // watch bet is not subtracted here, though it counts in the seat's stake above.
        if (m_pUserInfoLayer) m_pUserInfoLayer->setTakeCoin(seat.seatId, coins::afterPaying(seat.takeCoins, seat.bet));
        if (m_pBetCountLayer) m_pBetCountLayer->setBetCount(seat.seatId, bet);
        if (m_seatBets.set(seat.seatId, bet)) m_tableTotal = coins::add(m_tableTotal, bet);
        setTotalLabel();
        // Only the ante itself flies. Each call starts its own stagger at zero, so the antes of
        // all seats leave at the same time.
        chipFlight(seat.bet, seat.userId, kAnteSeconds, true);
    }
}

// A node's position is relative to its parent, so it goes through world space to become a point
// inside the chip area. No node gives a default point; without a chip area or a parent the
// position comes back unconverted.
engine::Point JJ_GameLayer::inChipArea(engine::Node* node) const {
    if (!node) return engine::Point();
    if (!m_pLayer_Chip || !node->getParent()) return node->getPosition();
    return m_pLayer_Chip->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// Start point of a user's chips, in chip area coordinates. The own player has a fixed spot at the
// lower middle of the screen, (640, 108) in a window of 1280 by 720. Others start from their head,
// and a user without a head on screen starts from the chip area's own position.
engine::Point JJ_GameLayer::seatPoint(int userId) const {
    engine::Point world;
    const engine::Size win = engine::Director::instance()->winSize();
    UserHeadItem* head = m_pUserInfoLayer ? m_pUserInfoLayer->getHeadByUserid(userId) : nullptr;
    if (isMe(userId)) {
        world = engine::Point(0.5f * win.width, 0.15f * win.height);
    } else if (head && head->getParent()) {
        world = head->getParent()->convertToWorldSpace(head->getPosition());
    } else if (m_pLayer_Chip && m_pLayer_Chip->getParent()) {
        world = m_pLayer_Chip->getParent()->convertToWorldSpace(m_pLayer_Chip->getPosition());
    }
    return m_pLayer_Chip ? m_pLayer_Chip->convertToNodeSpace(world) : world;
}

// Splits the amount into chip sprites and sends them one after another from the seat to random
// places in the chip area. An amount that yields no chips changes nothing, not even the drawing
// order.
void JJ_GameLayer::chipFlight(int amount, int userId, float seconds, bool sound) {
    if (!m_pLayer_Chip) return;
    const std::vector<int> chips = jjrules::chipKinds(amount);
    if (chips.empty()) return;
    // Raised so that flying chips pass over siblings with a lower order. Dealing sets it back to
    // 0, and showing the side pots sets it to 1.
    if (m_pLayer_Chip->getParent()) m_pLayer_Chip->getParent()->reorderChild(m_pLayer_Chip, kChipAreaFlightZ);
    const engine::Point start = seatPoint(userId);
    // This rectangle is in the coordinates of the chip area's parent, because getPosition is. The
    // landing point computed from it must therefore be converted into the chip area before a child
    // can move there.
    const engine::Rect area(m_pLayer_Chip->getPosition(), m_pLayer_Chip->getContentSize());
    chipsplit::makeRoom(m_betChips, chips.size());
    engine::Node* parent = m_pLayer_Chip->getParent();
    for (size_t i = 0; i < chips.size(); ++i) {
        engine::Sprite* chip = engine::Sprite::create(jjrules::chipPath(chips[i]));
        if (!chip) continue;
        chip->setName("chip");
        m_pLayer_Chip->addChild(chip);
        // The list is what JJ_onNotifyPlayerEdgePool later walks to gather the bets, so a chip
        // left out of it would stay where it landed.
        m_betChips.push_back(chip);
        chip->setVisible(false);
        chip->setPosition(start);
        engine::Point land = jjrules::chipLanding(area, chip->getContentSize(), std::rand(), std::rand());
        if (parent) land = m_pLayer_Chip->convertToNodeSpace(parent->convertToWorldSpace(land));
        const float wait = static_cast<float>(i) * kChipStagger;
        // Two sequences run side by side on the chip and begin with the same wait, so it appears
        // at its small scale just as it starts to move. With a 0.25 s flight the third chip shows
        // at 0.2 s and lands at 0.45 s.
        chip->runAction(engine::act::sequence({engine::act::wait(wait), engine::act::show(),
                                               engine::act::scaleTo(0, kChipScale)}));
        std::vector<engine::Action*> flight{engine::act::wait(wait)};
        if (sound) flight.push_back(engine::act::callFn([] { GameSoundEff::Instance()->playSoundEff(kSoundChip); }));
        flight.push_back(engine::act::moveTo(seconds, land));
        chip->runAction(engine::act::sequence(flight));
    }
}

// ---- the deal and the turn ----

void JJ_GameLayer::JJ_onNotifyPlayerSendPoker(SendPokerInfo info) {
    // Regroups the cards from per player to per round, so that rounds[0] holds everyone's first
    // card, rounds[1] everyone's second, and so on, with players kept in the order of the notice.
    // The turn is announced only afterwards, through cbNotifySpeak.
    if (changingTable()) return;
    if (m_pLayer_Chip && m_pLayer_Chip->getParent()) m_pLayer_Chip->getParent()->reorderChild(m_pLayer_Chip, 0);
    CGameLogic* game = logic();
    std::map<int, std::vector<PokerUnitInfo>> rounds;
    for (int r = 0; r < kJJMaxPokers; ++r) {
        for (int i = 0; i < info.count && i < kJJMaxSeats; ++i) {
            const GamePokerInfo& entry = info.szGamePokerInfo[i];
            PokerUnitInfo unit;
            unit.nUserId = entry.nUserId;
            // The seat is -1 when there is no game logic to look it up.
            unit.seatId = game ? game->getSeatIDByUserID(entry.nUserId) : -1;
            unit.round = r;
            unit.value = entry.nPokerValue[r];
            rounds[r].push_back(unit);
        }
    }
    float delay = 0;
    if (m_pAllPokerLayer) {
        if (m_pAllPokerLayer->getParent()) m_pAllPokerLayer->getParent()->reorderChild(m_pAllPokerLayer, 1);
        m_pAllPokerLayer->sendPoker(rounds, delay);
    }
    // Scheduled even without a card layer, then with a delay of 0, so that the dealing flag is
    // still cleared and a held turn still comes through.
    scheduleOnce(ENGINE_TIMER(JJ_GameLayer::cbNotifySpeak), delay);
}

void JJ_GameLayer::cbNotifySpeak(float) {
    CGameLogic* game = logic();
    if (!game) return;
    // Cleared before the replay, because JJ_onNotifyPlayerTodoAction would otherwise hold the same
    // turn back again. A pending speaker of -1 means no turn was held.
    game->m_bDealing = false;
    if (game->m_pendingSpeaker != -1) JJ_onNotifyPlayerTodoAction(game->m_pendingSpeaker, kHeldTurnAmount);
}

// Announces whose turn it is. The own player gets the buttons and the amount to follow; for others
// only the captions change. In both cases the clock of that seat starts.
void JJ_GameLayer::JJ_onNotifyPlayerTodoAction(int userId, int amount) {
    if (changingTable()) return;
    CGameLogic* game = logic();
    if (!game) return;
    if (game->m_bDealing) {
        engine::log("turn of user %d held back while dealing", userId);
        // Only one turn is remembered, so a later notice during the same deal replaces the earlier
        // one. It holds a user id, not a seat.
        game->m_pendingSpeaker = userId;
        return;
    }
    engine::log("turn of user %d, %d to follow", userId, amount);
    const int seat = game->getSeatIDByUserID(userId);
    if (isMe(userId)) {
        if (m_pAllPokerLayer) {
            m_pAllPokerLayer->showActionNameSelf(0);
            m_pAllPokerLayer->showFollowText(amount);
            m_pAllPokerLayer->showActionButton(true);
        }
        if (m_pUserInfoLayer) m_pUserInfoLayer->showActionName(seat, amount);
    } else {
        if (m_pAllPokerLayer) m_pAllPokerLayer->showActionName(seat, 0);
        if (m_pUserInfoLayer) m_pUserInfoLayer->showActionName(seat, 0);
    }
    if (m_pUserInfoLayer) m_pUserInfoLayer->startTimer(seat, kTurnSeconds);
}

// ---- the player's own buttons ----

void JJ_GameLayer::cbClickWatch(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    if (CGameLogic* game = logic()) {
        game->m_bWatched = true;
        // Looking does not use up the turn: the flag stays false here and in dealAnsWatch, while
        // follow and discard set it to true once their broadcast arrives.
        game->m_bJJActionFlag = false;
        game->JJ_WatchPokerRequest();
    }
    if (m_pAllPokerLayer) m_pAllPokerLayer->cleanActionButton();
}

// Sends the request and clears the buttons, nothing more. Chips, counters and captions change when
// the broadcast reaches JJ_onNotifyPlayerDoneAction, for the own player as for everyone else. The
// amount is 0 because only a raise names one.
void JJ_GameLayer::cbClickBet(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    if (CGameLogic* game = logic()) game->JJ_UserActionRequest(JJ_ACTION_FOLLOW, 0);
    if (m_pAllPokerLayer) m_pAllPokerLayer->cleanActionButton();
}

void JJ_GameLayer::cbClickAllIn(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    if (CGameLogic* game = logic()) game->JJ_UserActionRequest(JJ_ACTION_ALLIN, 0);
    if (m_pAllPokerLayer) m_pAllPokerLayer->cleanActionButton();
}

void JJ_GameLayer::cbClickDiscard(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    if (CGameLogic* game = logic()) game->JJ_UserActionRequest(JJ_ACTION_DISCARD, 0);
    if (m_pAllPokerLayer) m_pAllPokerLayer->cleanActionButton();
}

// The argument is an index into the room's chip values, not an amount. With values 100, 500 and
// 1000, raise(1) sends 500, while raise(3) sends nothing and leaves the buttons up, so the player
// can still choose something else.
void JJ_GameLayer::raise(int chip) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    CGameLogic* game = logic();
    if (!game) return;
    const std::vector<int> values = game->getChipValue();
    // A chip the room's configuration does not provide sends nothing.
    if (chip < 0 || chip >= static_cast<int>(values.size())) return;
    game->JJ_UserActionRequest(JJ_ACTION_ADD, values[chip]);
    if (m_pAllPokerLayer) {
        m_pAllPokerLayer->cleanActionButton();
        m_pAllPokerLayer->cleanChipButton();
    }
}

void JJ_GameLayer::cbClickChip1(engine::RefCounted*) { raise(0); }
void JJ_GameLayer::cbClickChip2(engine::RefCounted*) { raise(1); }
void JJ_GameLayer::cbClickChip3(engine::RefCounted*) { raise(2); }
void JJ_GameLayer::cbClickChip4(engine::RefCounted*) { raise(3); }
void JJ_GameLayer::cbClickChip5(engine::RefCounted*) { raise(4); }

// Connects the card layer's buttons to this scene or disconnects them. Switching off replaces the
// target and every handler with null, so the card layer keeps no handler of this scene to call.
void JJ_GameLayer::wireActionBar(bool on) {
    if (!m_pAllPokerLayer) return;
    if (on) {
        // The handlers go by position: watch, discard, all-in, bet. They are all of the same kind,
        // so a swapped pair would still compile and send the wrong action.
        m_pAllPokerLayer->setCallBack1(this, ENGINE_MENU(JJ_GameLayer::cbClickWatch),
                                       ENGINE_MENU(JJ_GameLayer::cbClickDiscard),
                                       ENGINE_MENU(JJ_GameLayer::cbClickAllIn), ENGINE_MENU(JJ_GameLayer::cbClickBet));
        // The position of each handler must match the chip index it passes to raise, from 0 to 4.
        m_pAllPokerLayer->setCallBack2(this, ENGINE_MENU(JJ_GameLayer::cbClickChip1),
                                       ENGINE_MENU(JJ_GameLayer::cbClickChip2),
                                       ENGINE_MENU(JJ_GameLayer::cbClickChip3),
                                       ENGINE_MENU(JJ_GameLayer::cbClickChip4),
                                       ENGINE_MENU(JJ_GameLayer::cbClickChip5));
    } else {
        m_pAllPokerLayer->setCallBack1(nullptr, nullptr, nullptr, nullptr, nullptr);
        m_pAllPokerLayer->setCallBack2(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

void JJ_GameLayer::JJ_onPlayerWatchPoker(int cardType, int count, int cards[5]) {
    // Set here as well as in cbClickWatch, so the state is also right when the cards arrive
    // without a click on the button.
    if (CGameLogic* game = logic()) game->m_bWatched = true;
    if (m_pAllPokerLayer) m_pAllPokerLayer->watchPokerSelf(cardType, count, cards);
}

// ---- broadcast actions ----

void JJ_GameLayer::JJ_onNotifyPlayerDoneAction(UserActionInfo action) {
    if (changingTable()) return;
    CGameLogic* game = logic();
    const PlayerInfo player = game ? game->getPlayerByUserId(action.userId) : PlayerInfo();
    const int seat = game ? game->getSeatIDByUserID(action.userId) : -1;
    // An action of a user who is not at the table changes no seat's bet, counter or caption.
    if (seat < 0) return;
    // The action carries the seat's stake so far, so it replaces the stored bet. A seat at 100
    // whose action says 300 now stands at 300, not 400.
    m_seatBets.set(seat, coins::add(action.betCount, action.watchCount));
    // Summed afresh over all seats instead of adding the action, so receiving the same action
    // twice does not count it twice.
    m_tableTotal = m_seatBets.total();
    setTotalLabel();
    const int voice = actionVoice(action.actionType, player.sex);
    if (voice >= 0) GameSoundEff::Instance()->playSoundEff(voice);
    switch (action.actionType) {
        case JJ_ACTION_WATCH: dealAnsWatch(action); break;
        case JJ_ACTION_FOLLOW: dealAnsFollow(action); break;
        case JJ_ACTION_ADD: dealAnsAdd(action); break;
        case JJ_ACTION_ALLIN: dealAnsAllIn(action); break;
        case JJ_ACTION_DISCARD: dealAnsDiscard(action); break;
        default: break;
    }
}

// The acting seat's head shows the action and its turn clock stops; returns the seat (-1 unknown).
int JJ_GameLayer::showSeatAction(const UserActionInfo& action, CGameLogic* game) {
    const int seat = game ? game->getSeatIDByUserID(action.userId) : -1;
    if (m_pUserInfoLayer) {
        m_pUserInfoLayer->showActionName(seat, action.actionType);
        m_pUserInfoLayer->stopTimer(seat);
    }
    return seat;
}

// The chips that fly are worth action.amount, while the seat's counter shows its whole stake,
// betCount plus watchCount. The two differ as soon as the seat had already bet.
void JJ_GameLayer::dealAnsFollow(const UserActionInfo& action) {
    if (changingTable()) return;
    CGameLogic* game = logic();
    chipFlight(action.amount, action.userId, kAnteSeconds, true);
    const int seat = showSeatAction(action, game);
    if (isMe(action.userId)) {
        // Marks the own action as done; actions of other players leave the flag alone.
        if (game) game->m_bJJActionFlag = true;
        if (m_pAllPokerLayer) {
            m_pAllPokerLayer->cleanActionButton();
            m_pAllPokerLayer->showActionNameSelf(action.actionType);
        }
    } else if (m_pAllPokerLayer) {
        m_pAllPokerLayer->showActionName(seat, action.actionType);
    }
    if (m_pBetCountLayer) m_pBetCountLayer->setBetCount(seat, coins::add(action.betCount, action.watchCount));
}

// Works like dealAnsFollow, except that the price of the look flies silently and the turn stays
// open. Other seats are marked as having looked; the own cards are turned up by
// JJ_onPlayerWatchPoker.
void JJ_GameLayer::dealAnsWatch(const UserActionInfo& action) {
    if (changingTable()) return;
    CGameLogic* game = logic();
    chipFlight(action.watchCount, action.userId, kWatchSeconds, false);
    const int seat = showSeatAction(action, game);
    if (isMe(action.userId)) {
        if (game) game->m_bJJActionFlag = false;
        if (m_pAllPokerLayer) {
            m_pAllPokerLayer->cleanActionButton();
            m_pAllPokerLayer->showActionNameSelf(action.actionType);
        }
    } else if (m_pAllPokerLayer) {
        m_pAllPokerLayer->showWatchPoker(seat);
        m_pAllPokerLayer->showActionName(seat, action.actionType);
    }
    if (m_pBetCountLayer) m_pBetCountLayer->setBetCount(seat, coins::add(action.betCount, action.watchCount));
}

// Moves no chips and leaves the bet counter alone: what the seat has staked stays on the table and
// in the total.
void JJ_GameLayer::dealAnsDiscard(const UserActionInfo& action) {
    if (changingTable()) return;
    CGameLogic* game = logic();
    const int seat = showSeatAction(action, game);
    // Both drop calls get only zeros as card values, so no card face is taken from the action.
    int down[kJJMaxPokers] = {0, 0, 0, 0, 0};
    if (isMe(action.userId)) {
        if (game) game->m_bJJActionFlag = true;
        if (m_pAllPokerLayer) {
            m_pAllPokerLayer->cleanActionButton();
            // The raise choices go too, which dealAnsFollow does not do.
            m_pAllPokerLayer->cleanChipButton();
            m_pAllPokerLayer->dropPokerSelf(kJJMaxPokers, down);
            m_pAllPokerLayer->showActionNameSelf(JJ_ACTION_DISCARD);
        }
    } else if (m_pAllPokerLayer) {
        m_pAllPokerLayer->dropPoker(seat, kJJMaxPokers, down);
        m_pAllPokerLayer->showActionName(seat, JJ_ACTION_DISCARD);
    }
}

// ---- side pots ----

void JJ_GameLayer::JJ_onNotifyPlayerEdgePool(PoolCoinInfo pools) {
    if (changingTable()) return;
    m_tableTotal = 0;
    m_seatBets.clear();
    kit::show(m_pLabel_TotalCount, false);
    m_poolInfo = pools;
    if (m_pUserInfoLayer) m_pUserInfoLayer->cleanAllActionName();
    if (m_pAllPokerLayer) {
        for (int seat = 0; seat < kJJMaxSeats; ++seat) {
            m_pAllPokerLayer->cleanActionName(seat);
            m_pAllPokerLayer->cleanWatchState(seat);
        }
        m_pAllPokerLayer->cleanActionNameSelf();
    }
    const engine::Point gather = inChipArea(m_pNode_chip1);
    for (engine::Sprite* chip : m_betChips) {
        // The chips end up hidden but are not removed here; they remain children of the chip area
        // and stay in m_betChips.
        chip->runAction(engine::act::sequence(
            {engine::act::callFn([] { GameSoundEff::Instance()->playSoundEff(kSoundChip); }),
             engine::act::moveTo(kPoolGatherSeconds, gather), engine::act::hide()}));
    }
    // The delay equals the gathering time, so the pots appear as the bets arrive.
    scheduleOnce(ENGINE_TIMER(JJ_GameLayer::cbShowEdgePool), kPoolGatherSeconds);
}

void JJ_GameLayer::cbShowEdgePool(float) {
    if (!m_pLayer_Chip) return;
    if (m_pLayer_Chip->getParent()) m_pLayer_Chip->getParent()->reorderChild(m_pLayer_Chip, 1);
    // Bounded by the reported count and by the array size, so surplus pots are ignored.
    for (int k = 0; k < m_poolInfo.count && k < kJJMaxPools; ++k) {
        const int amount = m_poolInfo.pools[k];
        const std::vector<int> chips = jjrules::chipKinds(amount);
        chipsplit::makeRoom(m_poolChips[k], chips.size());
        engine::Node* stack = potNode(k);
        for (size_t j = 0; j < chips.size(); ++j) {
            engine::Sprite* chip = engine::Sprite::create(jjrules::chipPath(chips[j]));
            if (!chip) continue;
            chip->setName("potchip");
            chip->setScale(kChipScale);
            m_pLayer_Chip->addChild(chip);
            m_poolChips[k].push_back(chip);
            // Inside the chip loop on purpose of the result: a pot that yields no chip sprite gets
            // neither its text nor its amount shown.
            kit::show(potText(k), true);
            if (engine::Label* count = potCount(k)) {
                count->setString(std::to_string(amount));
                count->setVisible(true);
            }
            const engine::Point base = inChipArea(stack);
            // Each chip sits 3% of the unscaled sprite height above the one before. For a sprite
            // 100 high that is 3 units, so the fourth chip lies 9 above the base.
            const engine::Point at(base.x, base.y + static_cast<float>(j) * 0.03f * chip->getContentSize().height);
            // Each chip hides first and appears after its own delay, so the stack grows from the
            // bottom up.
            chip->runAction(engine::act::sequence({engine::act::hide(),
                                                   engine::act::wait(static_cast<float>(j) * kChipStagger),
                                                   engine::act::show(), engine::act::placeAt(at)}));
        }
    }
}

// ---- seats ----

void JJ_GameLayer::onPlayerState(PlayerGeneralAction action) {
    if (m_pUserInfoLayer) m_pUserInfoLayer->onPlayerState(action);
}

void JJ_GameLayer::SetPlayerInfo(int, PlayerInfo& player) {
    if (m_pUserInfoLayer) m_pUserInfoLayer->setPlayerInfo(player);
}

// Passes the new seat on to each layer that exists. The caller's flag is ignored and the layers
// receive false.
void JJ_GameLayer::onSelfSitDown(PlayerInfo player, bool) {
    const int seat = player.seatID;
    if (m_pUserInfoLayer) m_pUserInfoLayer->onSelfSitDown(seat, false);
    if (m_pAllPokerLayer) m_pAllPokerLayer->onSelfSitDown(seat, false);
    if (m_pBetCountLayer) {
        // The bet counters stay hidden until a hand starts or a table snapshot with status 1 shows
        // them again.
        m_pBetCountLayer->setVisible(false);
        m_pBetCountLayer->onSelfSitDown(seat, false);
    }
    if (m_pScoreChange) m_pScoreChange->onSelfSitDown(seat, false);
    if (m_pChatShowLayer) m_pChatShowLayer->onSelfSitDown(seat, false);
}
