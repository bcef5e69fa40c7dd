/*
 * Shows which seats are ready and turns the local player's button presses into requests to the
 * game logic. The marks are reached through m_places, filled on entry, so showing, turning and
 * looking up a mark share one seat order. Offering an enabled ready button also points the
 * borrowed clock at readyClick, so a press and the clock take the same path. Both click handlers
 * hide the buttons and stop the clock.
 */
#include "Classes/GameLayer/bullfight/DN_userReady.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/ITable.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_userReady::onEnter() {
    engine::Layer::onEnter();
    engine::Node* const marks[BullSeatPlaces::kSeats] = {m_ready0, m_ready1, m_ready2, m_ready3, m_ready4, m_ready5};
    // Capture comes first because setAllVisable reaches the marks only through m_places. The array
    // index is the seat, so m_ready3 must stay fourth.
    m_places.capture(marks);
    setAllVisable(false);
    setBtnVisiable(false, false, false);
}

bool DN_userReady::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_ready0);
    KIT_BIND(m_ready1);
    KIT_BIND(m_ready2);
    KIT_BIND(m_ready3);
    KIT_BIND(m_ready4);
    KIT_BIND(m_ready5);
    KIT_BIND(m_pMenuLayer);
    KIT_BIND(m_pReadyItem);
    KIT_BIND(m_pChangeTableItem);
    return false;
}

engine::MenuFn DN_userReady::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("userReadyClick", DN_userReady::readyClick);
    ENGINE_RESOLVE_MENU("userChangeTableClick", DN_userReady::onChangeDeskClick);
    return nullptr;
}

void DN_userReady::setAllVisable(bool shown) {
    for (int seat = 0; seat < BullSeatPlaces::kSeats; ++seat) setVisable(shown, seat);
}

void DN_userReady::setVisable(bool shown, int seat) {
    kit::show(m_places.node(seat), shown);
}

// With shown false the other two flags are ignored. (true, false, true) shows change-table beside
// a disabled ready button, while (false, false, true) hides both.
void DN_userReady::setBtnVisiable(bool changeShown, bool readyEnabled, bool shown) {
    if (!shown) {
        kit::show(m_pReadyItem, false);
        kit::show(m_pChangeTableItem, false);
        return;
    }
    kit::show(m_pChangeTableItem, changeShown);
    if (readyEnabled) {
        if (m_pReadyItem) {
            m_pReadyItem->setVisible(true);
            m_pReadyItem->setEnabled(true);
        }
        if (m_pClock) m_pClock->setTarget(this, ENGINE_MENU(DN_userReady::readyClick));
    } else if (changeShown) {
        if (m_pReadyItem) {
            m_pReadyItem->setVisible(true);
            m_pReadyItem->setEnabled(false);
        }
    } else {
        kit::show(m_pReadyItem, false);
    }
}

void DN_userReady::readyClick(engine::RefCounted*) {
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->ready();
    setBtnVisiable(false, false, false);
    if (m_pClock) m_pClock->stopClick();
}

void DN_userReady::onChangeDeskClick(engine::RefCounted*) {
    CGameLogic* logic = g_lobby.getGameLogic();
    // The member call at the end needs both the object and the selector. It runs last, so the
    // target finds the buttons hidden and the clock stopped, and it runs even when there is no
    // game logic.
    const bool hasTarget = m_changeTarget && m_changeSelector;
    // The scene's change target sends the request itself.
    if (logic && !hasTarget) logic->changeTable(-1, -1, -1);
    else if (logic) logic->ClearInfo();
    setBtnVisiable(false, false, false);
    if (m_pClock) m_pClock->stopClick();
    if (hasTarget) (m_changeTarget->*m_changeSelector)(this);
}

void DN_userReady::onReadyTimeOut(engine::RefCounted*) {
    if (m_timeOutTarget && m_timeOutSelector) (m_timeOutTarget->*m_timeOutSelector)(this);
}

void DN_userReady::onSelfSitDown(int seat, bool animated) {
    engine::log("### enter %s, seatid=%d", "onSelfSitDown", seat);
    m_places.turn(this, seat, animated);
}

engine::Sprite* DN_userReady::getReadyItem(int seat) const {
    // The nodes captured in onEnter are Sprite members, which is what makes this downcast valid.
    return static_cast<engine::Sprite*>(m_places.node(seat));
}

engine::Sprite* DN_userReady::getReadyItemByViewId(int screenSeat) const {
    return static_cast<engine::Sprite*>(m_places.nodeAtScreen(screenSeat));
}
