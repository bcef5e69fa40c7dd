/*
 * Shows the coins a seat won or lost as a label that shrinks into place. setScore() also has an
 * effect beyond the display: it adds the banker's changes to the running total in the game logic.
 * Labels are found by table seat from 0, but setVisable() and setAllVisable() count from 1.
 * onEnter() must capture the labels before any of this.
 */
#include "Classes/GameLayer/bullfight/DN_ScoreChange.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/ITable.h"
#include "Core/GameConfig.h"
#include "Core/util/CoinMath.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_ScoreChange::onEnter() {
    engine::Layer::onEnter();
    engine::Node* const labels[BullSeatPlaces::kSeats] = {m_scoreChange0, m_scoreChange1, m_scoreChange2,
                                                          m_scoreChange3, m_scoreChange4, m_scoreChange5};
    m_places.capture(labels);
    setAllVisable(false);
}

bool DN_ScoreChange::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_scoreChange0);
    KIT_BIND(m_scoreChange1);
    KIT_BIND(m_scoreChange2);
    KIT_BIND(m_scoreChange3);
    KIT_BIND(m_scoreChange4);
    KIT_BIND(m_scoreChange5);
    return false;
}

void DN_ScoreChange::setScore(int seat, int change, int userId) {
    engine::log("### %s, seatid = %d, changescore = %d", "setScore", seat, change);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    const PlayerInfo current = logic->getPlayerBySeatId(seat);
    const PlayerInfo start = logic->getPlayInfo(seat);
    engine::log("DN_ScoreChange::setScore userid = %d, seatid = %d, coins = %d, losecoins = %d", start.userID, seat,
                start.coin, change);
    // The seat is looked up in two records, and both must name the given user. If someone else has
    // taken the seat, the change is still shown but without the low-coins warning.
    const bool samePlayer = start.userID == userId && current.userID == userId;
    if (samePlayer) engine::log("playerInfo.userID == whouserid && currPlayInfo.userID == whouserid");

    ITable* table = logic->getTable();
    TableConfig* room = table && g_pGameConfig ? g_pGameConfig->getTableConfig(table->getTableInfo().sceneId) : nullptr;
    // Without a table or its config the ticket counts as 0.
    const int ticket = room ? room->ticket : 0;
    const bool banker = start.userID == logic->m_bankerUserId;
    // Each call for the banker adds to the total, so one change must be reported only once. This
    // happens before the label is looked up, so it counts even when the seat has no label.
    if (banker) logic->m_bankerScore = coins::add(logic->m_bankerScore, change);
    const long long balance = bullrules::scoreBalance(banker, logic->m_bankerScore, change, start.coin, ticket);
    const bool warn = samePlayer && balance < bullrules::kLowCoins;
    const std::string text = bullrules::scoreText(change, g_lobby.changeNum(change), warn, kit::lang("STR_BRABKUP"));

    engine::Label* label = getScoreChangeItem(seat);
    if (!label) return;
    label->setVisible(true);
    label->setString(text);
    label->setColor(bullrules::scoreColour(change));
    // An earlier animation is stopped first, or it would go on scaling the label against the new
    // one. The label jumps to 1.5 times its size and shrinks to normal in 1 s. Nothing in the
    // sequence hides it, so it stays until setVisable() or setAllVisable() does.
    label->stopAllActions();
    label->setScale(1.5f);
    label->runAction(engine::act::sequence({engine::act::scaleTo(1.0f, 1.0f), engine::act::wait(1.0f)}));
}

void DN_ScoreChange::setAllVisable(bool shown) {
    for (int n = 1; n <= BullSeatPlaces::kSeats; ++n) setVisable(shown, n);
}

void DN_ScoreChange::setVisable(bool shown, int n) {
    // Here n counts from 1, so 1 means seat 0 and 6 means seat 5, unlike the seat numbers
    // elsewhere in this class.
    kit::show(m_places.node(n - 1), shown);
}

void DN_ScoreChange::onSelfSitDown(int seat, bool animated) {
    engine::log("### %s, seatid=%d", "onSelfSitDown", seat);
    m_places.turn(this, seat, animated);
}

engine::Label* DN_ScoreChange::getScoreChangeItem(int seat) const {
    return static_cast<engine::Label*>(m_places.node(seat));
}

engine::Label* DN_ScoreChange::getScoreChangeItemByViewId(int screenSeat) const {
    return static_cast<engine::Label*>(m_places.nodeAtScreen(screenSeat));
}
