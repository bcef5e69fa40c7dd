// DN_ChoiceTimesLayer: the bet step of a bullfight hand for the players who are not the banker
// (layout class "DNMutipleLayer"): buttons for the multiples 1, 5, 7 and 10, of which only those
// both the player's and the banker's coins cover are enabled (bullrules::multipleLimit), and each
// seat's chosen multiple as a picture (m_pSpriten for seat n, turning with the seating step).
// Opening the choice clears the clock's time-out target: running out of time sends no multiple.
//
// Members are bound and retained; the clock is borrowed from the scene. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class DN_clock;

class DN_ChoiceTimesLayer : public kit::Screen<DN_ChoiceTimesLayer> {
public:
    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;

    void registerClock(DN_clock* clock);
    void setBtnVisiable(bool shown);
    void setEnableChoice(int bankerCoins, int players, int sceneId, int ownCoins);
    void onOneClick(engine::RefCounted* sender);
    void onFiveClick(engine::RefCounted* sender);
    void onSevenClick(engine::RefCounted* sender);
    void onTenClick(engine::RefCounted* sender);
    void setBet(int multiple, int seat);
    void setVisable(bool shown, int seat);
    void setAllVisable(bool shown);
    void updateSprite(engine::Sprite* sprite, int multiple);
    void onSelfSitDown(int seat, bool animated);
    engine::Sprite* getUserTimeItem(int seat) const;
    engine::Sprite* getUserTimeItemByViewId(int screenSeat) const;

    kit::Bound<engine::Sprite> m_pSprite0, m_pSprite1, m_pSprite2, m_pSprite3, m_pSprite4, m_pSprite5;
    kit::Bound<engine::MenuItem> m_pMenuItemOne;
    kit::Bound<engine::MenuItem> m_pMenuItemFive;
    kit::Bound<engine::MenuItem> m_pMenuItemSeven;
    kit::Bound<engine::MenuItem> m_pMenuItemTen;

private:
    void choose(const char* name, int multiple);

    BullSeatPlaces m_places;
    DN_clock* m_pClock = nullptr;
};

using DN_ChoiceTimesLayerLoader = kit::ScreenLoader<DN_ChoiceTimesLayer>;
