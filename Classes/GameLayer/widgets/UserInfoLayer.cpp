/*
 * Runs the six seat heads as one group: entering the screen builds m_seatMap from the bound
 * members, and most calls then look a head up by table seat and hand the request on. The map holds
 * plain pointers, valid because the bound members retain the heads. Two numberings run side by
 * side: the map key is the table seat and stays fixed, while m_nViewSeat is the screen seat and
 * changes when m_ring turns the table. Player events fill or empty heads, and whether an emptied
 * one is open for sitting depends on the own seat in the game logic.
 */
#include "Classes/GameLayer/widgets/UserInfoLayer.h"

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/SeatWidgetRules.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Core/GameInfoSave.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

// Each entry empties and wires the heads again, so player records have to be supplied after it,
// not before.
void UserInfoLayer::onEnter() {
    engine::Layer::onEnter();
    initUserLayer();
    setAllWinnerDisable();
}

bool UserInfoLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pUserHead0);
    KIT_BIND(m_pUserHead1);
    KIT_BIND(m_pUserHead2);
    KIT_BIND(m_pUserHead3);
    KIT_BIND(m_pUserHead4);
    KIT_BIND(m_pUserHead5);
    return false;
}

// Reads the bound members directly, so it also works before the map is built; a head the layout
// lacks gives null.
UserHeadItem* UserInfoLayer::memberAt(int n) const {
    switch (n) {
        case 0:
            return m_pUserHead0;
        case 1:
            return m_pUserHead1;
        case 2:
            return m_pUserHead2;
        case 3:
            return m_pUserHead3;
        case 4:
            return m_pUserHead4;
        case 5:
            return m_pUserHead5;
        default:
            return nullptr;
    }
}

// ---- set-up and look-up ----

void UserInfoLayer::initUserLayer() {
    m_seatMap.clear();
    for (int n = 0; n < kSeats; ++n) {
        UserHeadItem* head = memberAt(n);
        // Missing heads stay out of the map, which is why the loops over m_seatMap use its entries
        // without a null check.
        if (!head) continue;
        m_seatMap[n] = head;
        head->setCanSitdown();
        head->setSeatId(n);
        head->m_nViewSeat = n;
        head->setCallBack(this, ENGINE_CALL_N(UserInfoLayer::onSitCallBack),
                          ENGINE_CALL_N(UserInfoLayer::onItemTouch));
    }
    engine::Node* heads[kSeats];
    // Unlike the map, this array keeps a null slot for a missing head, so index n still stands for
    // screen seat n.
    for (int n = 0; n < kSeats; ++n) heads[n] = memberAt(n);
    m_ring.capture(heads);
}

UserHeadItem* UserInfoLayer::getUserHead(int seat) const {
    // Uses find because operator[] would insert a null head for an unknown seat, and the loops
    // over the map would then dereference it.
    auto found = m_seatMap.find(seat);
    return found == m_seatMap.end() ? nullptr : found->second;
}

UserHeadItem* UserInfoLayer::getHeadByUserid(int userId) const {
    for (const auto& entry : m_seatMap)
        if (entry.second->getUserId() == userId) return entry.second;
    return nullptr;
}

// Searches by the changing screen seat: before a turn it equals the table seat, afterwards it may
// not.
UserHeadItem* UserInfoLayer::getHeadByViewid(int screenSeat) const {
    for (const auto& entry : m_seatMap)
        if (entry.second->m_nViewSeat == screenSeat) return entry.second;
    return nullptr;
}

bool UserInfoLayer::meIsLooker() const {
    CGameLogic* logic = g_lobby.getGameLogic();
    // No game logic counts as seat -1, hence as watching. Seats 0 to 5 mean seated; 6 is already
    // outside.
    const int seat = logic ? logic->getMySeatid() : -1;
    return seat < 0 || seat >= kSeats;
}

void UserInfoLayer::emptyHead(UserHeadItem* head) const {
    if (meIsLooker())
        head->setCanSitdown();
    else
        head->setNotSeat();
}

// ---- players and seats ----

void UserInfoLayer::setPlayerInfo(const PlayerInfo& info) {
    UserHeadItem* head = getUserHead(info.seatID);
    if (!head) return;
    const bool self = info.userID == tablewidgets::ownUserId();
    if (self) {
        engine::log("m_bShowMyItem is %s", m_bShowMyItem ? "true" : "false");
        // Hiding a head also empties it, so visibility is applied before the player's data goes
        // in.
        head->setVisible(m_bShowMyItem);
    }
    head->setUserSit();
    head->setUserInfo(info);
    head->setBobo(info.coin);
    if (self) {
        GameInfoSave* saved = GameInfoSave::instance();
        // The own picture and nickname come from the local save instead of the message; the
        // nickname is cut once, so the stored and the shown text agree.
        head->setHeadIcon(saved->getHeadIndex(info.userID));
        const std::string nick = splitHeadString(saved->getNickName(info.userID), 4, "..");
        head->setInfoNickname(nick);
        head->setNickname(nick);
    } else {
        // setVisible empties a head without a player, so this runs after setUserSit and
        // setUserInfo.
        head->setVisible(true);
        head->setHeadIcon(seatrules::headIndexFromUrl(info.headUrl));
        head->setInfoNickname(info.nickName);
    }
}

void UserInfoLayer::onPlayerState(const PlayerGeneralAction& action) {
    switch (action.action) {
        case PlayerGeneralAction::kSatDown:
        case PlayerGeneralAction::kUpdated:
            setPlayerInfo(action.player);
            break;
        case PlayerGeneralAction::kStoodUp:
            // The leaver is found by user id, so the seat number in the event plays no part; an id
            // that no head holds changes nothing.
            if (UserHeadItem* head = getHeadByUserid(action.player.userID)) {
                emptyHead(head);
                head->hideBank();
            }
            break;
        default:
            break;
    }
}

void UserInfoLayer::onSelfSitDown(const PlayerInfo& info) {
    // The own head is filled first, so that the loop below finds it taken and closes only the
    // seats still empty. The turn comes last, once every head has its state.
    if (UserHeadItem* head = getUserHead(info.seatID)) {
        head->setUserSit();
        head->setUserInfo(info);
    }
    for (const auto& entry : m_seatMap) {
        entry.second->setVisible(true);
        if (entry.second->isEmpty()) entry.second->setNotSeat();
    }
    onSelfSitDownAc(info.seatID, true);
}

// The seat argument is only logged; the ring is not given it. Without a game logic nothing turns
// and the heads keep their screen seats.
void UserInfoLayer::onSelfSitDownAc(int seat, bool animated) {
    engine::log("### Enter %s, seat=%d", "onSelfSitDownAc", seat);
    if (!g_lobby.getGameLogic()) return;
    for (int s = 0; s < kSeats; ++s) {
        UserHeadItem* head = getUserHead(s);
        if (!head) continue;
        const int from = head->m_nViewSeat;
        const int to = m_ring.turn(s, head, from, animated);
        if (to < 0) continue;  // only an own seat outside the table gives this
        head->m_nViewSeat = to;
        // Only a head whose screen seat changed is shown here; one that stays in place keeps its
        // visibility.
        if (from != to) head->setVisible(true);
    }
    SeatRing::afterTurn(this, animated, [this]() { onTurnEnd(); });
}

void UserInfoLayer::onTurnEnd() {
    // The position is taken from the ring by table seat, not from where the head has got to, so a
    // move that stopped short is corrected.
    for (const auto& entry : m_seatMap) entry.second->setPosition(m_ring.seatPosition(entry.first));
}

// Reopens the empty seats without turning the table back: the heads keep the screen seats of the
// last turn. A head still holding a player is left alone; the stood-up event in onPlayerState
// empties it.
void UserInfoLayer::onSelfStandup(const PlayerInfo&) {
    for (const auto& entry : m_seatMap) {
        entry.second->setVisible(true);
        if (entry.second->isEmpty()) entry.second->setCanSitdown();
    }
}

void UserInfoLayer::clearInfo(int seat) {
    if (UserHeadItem* head = getUserHead(seat)) emptyHead(head);
}

// Closes the seats whatever the own seat is, unlike clearInfo, and hides them; the own player's
// sitting down or standing up shows them again.
void UserInfoLayer::clearAllInfo() {
    for (const auto& entry : m_seatMap) {
        entry.second->setNotSeat();
        entry.second->setVisible(false);
    }
}

void UserInfoLayer::setMyItemVisiable(bool visible) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    if (UserHeadItem* head = getUserHead(logic->getMySeatid())) head->setVisible(visible);
}

// ---- per seat ----

void UserInfoLayer::setBobo(int seat, int amount) {
    if (UserHeadItem* head = getUserHead(seat)) head->setBobo(amount);
}

void UserInfoLayer::setTakeCoin(int seat, int amount) {
    if (UserHeadItem* head = getUserHead(seat)) {
        // The amount alone would not reveal a hidden head, so this call also shows it, which
        // setBobo does not.
        head->setTakeCoin(amount);
        head->setVisible(true);
    }
}

void UserInfoLayer::setDiamod(int seat, int diamonds) {
    if (UserHeadItem* head = getUserHead(seat)) head->setDiamod(diamonds);
}

void UserInfoLayer::setPour(int seat, int amount) {
    if (UserHeadItem* head = getUserHead(seat)) head->setPour(amount);
}

void UserInfoLayer::startTimer(int seat, float seconds) {
    if (UserHeadItem* head = getUserHead(seat)) head->startTimer(seconds);
}

void UserInfoLayer::stopTimer(int seat) {
    if (UserHeadItem* head = getUserHead(seat)) head->stopTimer();
}

void UserInfoLayer::showActionName(int seat, int flag) {
    if (UserHeadItem* head = getUserHead(seat)) head->showActionName(flag);
}

void UserInfoLayer::setWinnerVisiable(int seat, bool visible) {
    if (UserHeadItem* head = getUserHead(seat)) head->setWinnerVisiable(visible);
}

void UserInfoLayer::showWinner(int seat, bool visible) {
    if (UserHeadItem* head = getUserHead(seat)) head->showWinner(visible);
}

// ---- all heads ----

void UserInfoLayer::onGameStart() {
    // Takes back only the banker mark; clearBanker removes both marks.
    for (const auto& entry : m_seatMap) entry.second->setBanker(false);
}

void UserInfoLayer::clearBanker() {
    for (const auto& entry : m_seatMap) {
        entry.second->setBanker(false);
        entry.second->setOther(false);
    }
}

void UserInfoLayer::setBanker(int seat) {
    // A seat outside 0-5 leaves the present marks as they are. With seat 2 and players on 0, 2 and
    // 4, head 2 gets the banker mark and heads 0 and 4 the other one; empty heads are skipped.
    if (seat < 0 || seat >= kSeats) return;
    for (const auto& entry : m_seatMap) {
        if (entry.second->isEmpty()) continue;
        const bool banker = entry.first == seat;
        entry.second->setBanker(banker);
        entry.second->setOther(!banker);
    }
}

void UserInfoLayer::setBankerWithAction(int seat) {
    for (int s = 0; s < kSeats; ++s) {
        UserHeadItem* head = getUserHead(s);
        if (!head || head->isEmpty()) continue;
        // There is no range check here: a seat of -1 matches no head, so every taken one gets the
        // non-banker mark.
        const bool banker = s == seat;
        head->setBankerWithAction(banker);
        head->setOtherWithAction(!banker);
    }
}

void UserInfoLayer::hidebank() {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    if (UserHeadItem* head = getUserHead(logic->getMySeatid())) head->hideBank();
}

void UserInfoLayer::setAllWinnerDisable() {
    // Goes through the members rather than the map, so it does not depend on initUserLayer having
    // run.
    for (int n = 0; n < kSeats; ++n)
        if (UserHeadItem* head = memberAt(n)) head->setWinnerVisiable(false);
}

void UserInfoLayer::removeAllAnmation() {
    for (int n = 0; n < kSeats; ++n)
        if (UserHeadItem* head = memberAt(n)) head->removeAnimationChild();
}

void UserInfoLayer::cleanAllActionName() {
    for (const auto& entry : m_seatMap) entry.second->cleanActionName();
}

void UserInfoLayer::cleanAllActions() {
    stopAllActions();
    for (const auto& entry : m_seatMap) {
        // This stops the actions of the head itself; the countdown is ended separately by
        // cleanAllActions, which calls the head's stopTimer.
        entry.second->stopAllActions();
        entry.second->cleanAllActions();
    }
}

// ---- head callbacks ----

void UserInfoLayer::onSitCallBack(engine::Node*) {
    engine::log("enter function %s", "onSitCallBack");
}

void UserInfoLayer::onItemTouch(engine::Node* node) {
    auto* head = dynamic_cast<UserHeadBase*>(node);
    if (!head || !getParent()) return;
    // A copy of the record, so the dialog shows the player as he was at the touch.
    const PlayerInfo record = head->storedInfo();

    auto* detail = kit::openDialog<UserDetailLayer>(getParent(), kDetailLayout, kDetailZ, kDetailTag, this);
    if (!detail) return;

    CGameLogic* logic = g_lobby.getGameLogic();
    detail->setCanSeeID(m_bSeeId);
    // Without a game logic the dialog still opens, with an empty expression list.
    detail->setDynamicExpressionInfo(logic ? logic->getDynamicExpInfo() : std::vector<int>());
    detail->setUserDetail(record);
    detail->setHeadText(head->getHeadText());
}
