// DN_userReady: the ready marks of the six seats and the local player's ready and change-table
// buttons at the bullfight table (layout class "UserReady"). Mark n (m_readyn) belongs to seat n and
// turns round the table with the seating step (BullSeatPlaces). Ready (or the clock running out once
// the ready button made itself the clock's target) sends the ready request once and hides both
// buttons. Change-table empties the game logic, hides the buttons, stops the clock and calls the
// change target; the table scene's change target sends the change request, so the widget sends it
// itself only when no change target is set (one press, one request).
//
// Members are bound and retained; the clock and targets are borrowed from the scene. A seat without
// a mark does nothing or gives null. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class DN_clock;

class DN_userReady : public kit::Screen<DN_userReady> {
public:
    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;

    void registerClock(DN_clock* clock) { m_pClock = clock; }
    void setChangeTarget(engine::RefCounted* target, engine::MenuFn selector) {
        m_changeTarget = target;
        m_changeSelector = selector;
    }
    void setTarget(engine::RefCounted* target, engine::MenuFn selector) {
        m_timeOutTarget = target;
        m_timeOutSelector = selector;
    }
    void onReadyTimeOut(engine::RefCounted* sender);

    void setAllVisable(bool shown);
    void setVisable(bool shown, int seat);
    void setBtnVisiable(bool changeShown, bool readyEnabled, bool shown);
    void readyClick(engine::RefCounted* sender);
    void onChangeDeskClick(engine::RefCounted* sender);
    void onSelfSitDown(int seat, bool animated);
    engine::Sprite* getReadyItem(int seat) const;
    engine::Sprite* getReadyItemByViewId(int screenSeat) const;

    kit::Bound<engine::Sprite> m_ready0, m_ready1, m_ready2, m_ready3, m_ready4, m_ready5;
    kit::Bound<engine::Menu> m_pMenuLayer;
    kit::Bound<engine::MenuItem> m_pReadyItem;
    kit::Bound<engine::MenuItem> m_pChangeTableItem;

private:
    BullSeatPlaces m_places;
    DN_clock* m_pClock = nullptr;
    engine::RefCounted* m_changeTarget = nullptr;
    engine::MenuFn m_changeSelector = nullptr;
    engine::RefCounted* m_timeOutTarget = nullptr;
    engine::MenuFn m_timeOutSelector = nullptr;
};

using DN_userReadyLoader = kit::ScreenLoader<DN_userReady>;
