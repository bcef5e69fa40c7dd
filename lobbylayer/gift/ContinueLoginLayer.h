// ContinueLoginLayer and ContinueLoginItem: the activity centre's consecutive-login page: the
// longest and current run of days, six reward tiles (taken, next, later; gift::keepLoginTiles), the
// next reward's coins, the take-reward button and the start-game button.
//
// Built inside "Hall/ccb/Activity.ccbi" through ContinueLoginLoader and ContinueLoginItemLoader
// (registered under "ContinueLoginLayer" and "ContinueLoginItem"). setData draws the page from the
// cached consecutive-login state and the hall's reward rows. The take-reward button shows the reward
// as taken at once, marks the claim in flight in the hall state until its answer (so nothing offers
// the reward meanwhile), asks the game manager for it and disables itself. The become-VIP and start-game
// buttons call the target's callbacks with the page. Its menu sits at -910. Unbound members are
// skipped. Engine thread only.
#pragma once

#include "Core/game/GsGameCfg.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class ContinueLoginItem : public kit::Screen<ContinueLoginItem> {
public:
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    void setState(int state, bool canGet, const GsContinueLoginCfg& row);

private:
    kit::Bound<engine::Sprite> m_sptRecieved;
    kit::Bound<engine::Sprite> m_sptRecieving;
    kit::Bound<engine::Sprite> m_sptRecieveDisabled;
    kit::Bound<engine::Label> m_labDay;
    kit::Bound<engine::Label> m_labCoin1;
    kit::Bound<engine::Label> m_labCoin2;
    kit::Bound<engine::Label> m_labTipsToday;
    kit::Bound<engine::Label> m_labTipsTomorrow;
};

class ContinueLoginLayer : public kit::Screen<ContinueLoginLayer> {
public:
    static constexpr int kTiles = 6;
    static constexpr int kMenuPriority = -910;

    void onEnter() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setTarget(engine::RefCounted* target, engine::MenuFn becomeVip, engine::MenuFn startGame);
    // The third argument is not read.
    void setData(int maxKeep, int curKeep, int unused, int canGet);
    ContinueLoginItem* tile(int i) const;

    void onRewardClick(engine::RefCounted* sender);
    void onBecomeVip(engine::RefCounted* sender);
    void onClickStartGame(engine::RefCounted* sender);

private:
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_CanClick;
    kit::Bound<engine::MenuItem> m_pMenuItemStartGame;
    kit::Bound<engine::Label> m_maxLogin;
    kit::Bound<engine::Label> m_curLogin;
    kit::Bound<engine::Label> m_curReward;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem1;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem2;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem3;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem4;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem5;
    kit::Bound<ContinueLoginItem> m_pContinuLoginItem6;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnBecomeVip = nullptr;
    engine::MenuFn m_pfnStartGame = nullptr;
};

using ContinueLoginLoader = kit::ScreenLoader<ContinueLoginLayer>;
using ContinueLoginItemLoader = kit::ScreenLoader<ContinueLoginItem>;
