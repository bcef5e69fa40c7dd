// DN_userQiangZhuang: the snatch-the-banker step of a snatch-mode bullfight hand (layout class
// "DN_userQiangZhuang"): the local player's snatch and no-snatch buttons, and each seat's answer as
// a mark (m_buQiangn for seat n) with the player's voice. A player without three times the room's
// coin lower bound may only decline, and about one time in three is offered the room's top-up goods
// through the platform's pay dialog (only when the channel sells those goods). Opening the choice
// clears the clock's time-out target: running out of time sends nothing.
//
// Members are bound and retained; the clock is borrowed from the scene. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class DN_clock;

class DN_userQiangZhuang : public kit::Screen<DN_userQiangZhuang> {
public:
    static constexpr const char* kSnatched = "game/images/qiangzhuang.png";
    static constexpr const char* kDeclined = "game/images/buqiang.png";

    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;

    void registerClock(DN_clock* clock);
    // Opens the choice for a player holding ownCoins in the room of sceneId.
    void setEanbleQiangZhuang(int ownCoins, int sceneId);
    void qingZhuangClick(engine::RefCounted* sender);
    void buQinangZhuangClick(engine::RefCounted* sender);
    void setQiangZhuangRet(int seat, bool snatched);
    void setBtnVisiable(bool shown);
    void setAllVisable(bool shown);
    void setVisable(bool shown, int seat);
    void updateSprite(engine::Sprite* sprite, const char* file);
    // The room's top-up goods through the pay dialog, when the channel sells them.
    void onPay(int goodsId, int goodsCount);
    void onSelfSitDown(int seat, bool animated);
    engine::Sprite* getQiangZhuangItem(int seat) const;
    engine::Sprite* getQiangZhuangItemByViewId(int screenSeat) const;
    // The draw 0 .. 99 that decides the offer; lrand48 by default, a test may fix it.
    int (*drawPercent)() = nullptr;

    kit::Bound<engine::Sprite> m_buQiang0, m_buQiang1, m_buQiang2, m_buQiang3, m_buQiang4, m_buQiang5;
    kit::Bound<engine::MenuItem> m_qiangZhuang;
    kit::Bound<engine::MenuItem> m_buQiang;

private:
    void playSnatchVoice(int sex);

    BullSeatPlaces m_places;
    DN_clock* m_pClock = nullptr;
};

using DN_userQiangZhuangLoader = kit::ScreenLoader<DN_userQiangZhuang>;
