// JJ_BetCountLayer: the six bet counters of the athletics table (layout class "JJ_BetCountLayer"):
// for each table seat the amount it has put into the current hand, with a chip icon beside it, on
// the right at view seats 1 and 2 and on the left elsewhere. The counters belong to table seats and
// turn round the table with them when the local player sits down. The table scene sets the amounts
// and hides the counters between hands.
//
// Members are bound and retained; unbound ones are skipped. Engine thread only.
#pragma once

#include <map>

#include "Classes/GameLayer/widgets/SeatRing.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class JJ_BetCountLayer : public kit::Screen<JJ_BetCountLayer> {
public:
    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // Seat 0-5: its label shows the amount in full decimal digits and its counter is shown; any other
    // seat is ignored.
    void setBetCount(int seat, int amount);
    void setAllVisible(bool visible);
    void cleanAllActions() { stopAllActions(); }
    void onSelfSitDown(int seat, bool animate);
    void onSitdownActionEnd();
    void onSitdownActionEnd2();
    // The counter of a seat, or null.
    engine::ColorLayer* getLayerColor(int seat) const;
    // View seat 1 or 2: right shown, left hidden; 0, 3, 4, 5: left shown, right hidden; else nothing.
    static void setVisible(engine::Node* left, engine::Node* right, int viewSeat);
    using engine::Layer::setVisible;

    kit::Bound<engine::ColorLayer> m_pLayerBetCount1, m_pLayerBetCount2, m_pLayerBetCount3, m_pLayerBetCount4,
        m_pLayerBetCount5, m_pLayerBetCount6;
    kit::Bound<engine::Label> m_pLabel_BetCount1, m_pLabel_BetCount2, m_pLabel_BetCount3, m_pLabel_BetCount4,
        m_pLabel_BetCount5, m_pLabel_BetCount6;
    kit::Bound<engine::Sprite> m_pSprite_ChipLeft_1, m_pSprite_ChipLeft_2, m_pSprite_ChipLeft_3,
        m_pSprite_ChipLeft_4, m_pSprite_ChipLeft_5, m_pSprite_ChipLeft_6;
    kit::Bound<engine::Sprite> m_pSprite_ChipRight_1, m_pSprite_ChipRight_2, m_pSprite_ChipRight_3,
        m_pSprite_ChipRight_4, m_pSprite_ChipRight_5, m_pSprite_ChipRight_6;

private:
    engine::ColorLayer* counter(int n) const;  // m_pLayerBetCount(n + 1)
    engine::Label* label(int n) const;
    engine::Sprite* chipLeft(int n) const;
    engine::Sprite* chipRight(int n) const;
    void settle();

    std::map<int, engine::ColorLayer*> m_seats;
    SeatRing m_turn;
};

using JJ_BetCountLayerLoader = kit::ScreenLoader<JJ_BetCountLayer>;
