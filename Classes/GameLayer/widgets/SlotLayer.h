// SlotLayer: the slot machine beside the card game at the six-seat tables ("Hall/ccb/Tiger.ccbi",
// registered as "SlotLayer"). Four bets from the room's "games" entry of the downloaded
// configuration, a lever whose knob the player drags down, an automatic-play switch and three reels
// (SlotAction). A full pull (or a second of automatic play) requests a spin with the chosen bet when
// the player holds the room's minimum coins; the server's answer spins the reels until they show its
// three cards, and a rising label shows the win. No answer within 10 s ends the spin; the time-out
// goes with the spin it guards (answered, refused or timed out). Closing slides
// the dialog out; automatic play goes on unseen and silent.
//
// The owner's callback runs with the dialog when it closes (m_closeType 1) or when a spin is refused
// for lack of coins (m_closeType 2); the owner is not retained. Without a "games" entry for the room
// the bet buttons are disabled and nothing is sent. Swallows touches at -402 (its menu at -403).
// Sounds 55 (lever), 56 (spin), 57 (win) play only while shown. Engine thread only.
#pragma once

#include <map>
#include <vector>

#include "Classes/GameLayer/widgets/SlotAction.h"
#include "Core/GConfig.h"
#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}

class SlotLayer : public kit::Screen<SlotLayer> {
public:
    static constexpr int kTouchPriority = -402;
    static constexpr int kMenuPriority = -403;
    static constexpr int kInfoTag = 102;
    static constexpr float kTimeOutSeconds = 10.0f;
    static constexpr int kSoundLever = 55;
    static constexpr int kSoundSpin = 56;
    static constexpr int kSoundWin = 57;

    ~SlotLayer() override;

    void setCloseCallBack(engine::RefCounted* target, engine::ObjectFn callback);
    void setIsShow(bool show);
    bool isShow() const { return m_shown; }
    void setTakeCoins(int coins) { m_takeCoins = coins; }
    // The server's answer: the win and the cards of the three reels.
    void onReqBack(int win, const std::vector<int>& cards);
    void SetStopPlay();
    bool isInfoExits() const { return getChildByTag(kInfoTag) != nullptr; }
    void showinfo(bool show);

    void onAutoplay(engine::RefCounted* sender);
    void onBet0(engine::RefCounted* sender);
    void onBet1(engine::RefCounted* sender);
    void onBet2(engine::RefCounted* sender);
    void onBet3(engine::RefCounted* sender);
    void onCloseClick(engine::RefCounted* sender);
    void onInfo(engine::RefCounted* sender);

    // State, for the owner and the tests.
    bool isSpinning() const { return m_spinning; }
    bool isAutomatic() const { return m_automatic; }
    bool isDragging() const { return m_dragging; }
    int selectedBet() const { return m_selectedBet; }
    int multiplier() const { return m_multiplier; }
    float leverTop() const { return m_leverTop; }
    float leverBottom() const { return m_leverBottom; }
    SlotAction* reel(int index) const;
    int m_closeType = 0;

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem0;
    kit::Bound<engine::MenuItem> m_pMenuItem1;
    kit::Bound<engine::MenuItem> m_pMenuItem2;
    kit::Bound<engine::MenuItem> m_pMenuItem3;
    kit::Bound<engine::MenuItem> m_pAutoPlay;
    kit::Bound<engine::Label> m_pCoins0;
    kit::Bound<engine::Label> m_pCoins1;
    kit::Bound<engine::Label> m_pCoins2;
    kit::Bound<engine::Label> m_pCoins3;
    kit::Bound<engine::NineSliceSprite> m_pBg;
    kit::Bound<engine::Sprite> m_pBall;
    kit::Bound<engine::Sprite> m_pHandle;
    kit::Bound<engine::Layer> m_pockerLayer;
    kit::Bound<engine::Label> m_result;
    kit::Bound<engine::Label> m_pMaxWin;

private:
    void initData();
    void onBet(int k);
    void reqSlot(int bet);
    void startTimeOut();
    void updateOutTime(float dt);
    void updatetime(float dt);
    void onplay();
    void AutoPlayEnd();
    void onCallBack(engine::RefCounted* reel);
    void ShowPockerEnd(float dt);
    void stopPlay();
    void runOwnerCallback();
    void playSound(int id);
    void setArm(float scaleY, bool visible);

    engine::RefCounted* m_pTarget = nullptr;
    engine::ObjectFn m_pfnCallback = nullptr;
    int m_multiplier = 0;
    bool m_shown = true;
    int m_takeCoins = 0;
    int m_stopped = 0;
    std::map<int, SlotAction*> m_reels;  // children of m_pockerLayer
    float m_leverTop = 0;
    float m_leverBottom = 0;
    bool m_dragging = false;
    bool m_automatic = false;
    bool m_spinning = false;
    int m_selectedBet = 0;
    int m_lastWin = 0;
    int m_spinSound = -1;  // -1 when no spin sound was started
    GameInfoConfig m_room;
    bool m_hasRoom = false;
    GConfig m_config;
};

using SlotLayerLoader = kit::ScreenLoader<SlotLayer>;
