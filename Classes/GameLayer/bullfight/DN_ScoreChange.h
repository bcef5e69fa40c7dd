// DN_ScoreChange: after a hand, each seat's signed change of coins at the seat (layout class
// "ScoreChange", used by the bullfight and athletics tables): it pops in, green for a gain, red for
// a loss or 0, and a loss that leaves the player who held the seat all hand below 1,000 coins
// carries the low-coins text. The banker's changes add up in the game logic's banker total, so the
// banker's second result of a hand is tested with the whole hand. Label n (m_scoreChangen) belongs
// to seat n and turns with the seating step.
//
// Labels are bound and retained. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"
#include "engine/scene/Label.h"
#include "lobbylayer/kit/ScreenKit.h"

class DN_ScoreChange : public kit::Screen<DN_ScoreChange> {
public:
    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // One seat's result; userId is the user the result belongs to.
    void setScore(int seat, int change, int userId);
    void setAllVisable(bool shown);
    // Shows or hides label n - 1, n from 1 to 6.
    void setVisable(bool shown, int n);
    void cleanAllActions() { stopAllActions(); }
    void onSelfSitDown(int seat, bool animated);
    engine::Label* getScoreChangeItem(int seat) const;
    engine::Label* getScoreChangeItemByViewId(int screenSeat) const;

    kit::Bound<engine::Label> m_scoreChange0, m_scoreChange1, m_scoreChange2, m_scoreChange3, m_scoreChange4,
        m_scoreChange5;

private:
    BullSeatPlaces m_places;
};

using DN_ScoreChangeLoader = kit::ScreenLoader<DN_ScoreChange>;
