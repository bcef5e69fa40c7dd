// RankMRZXLayer: the stars page of the rankings: the day's top recharger and top winner, each with
// avatar, nickname, amount and a claim button.
//
// A member of the rankings' layout ("Hall/ccb/RankList.ccbi", class "RankMRZXLayer"). setMRZXInfo
// keeps a copy of the stars shown; a claim button asks the game manager for that star's reward
// (reqStarFare 1 for the recharge star, 2 for the win star) when the player is that star (by user
// id), else shows a toast naming the star. The answer is hall event 127, which no screen handles;
// the coins change with the player's next record. Its menu takes touches at -481, ahead of the
// panel's. Unbound members are skipped. Engine thread only.
#pragma once

#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class RankMRZXLayer : public kit::Screen<RankMRZXLayer> {
public:
    static constexpr int kMenuPriority = -481;
    static constexpr int kRechargeStar = 1;
    static constexpr int kWinStar = 2;

    void onEnter() override;
    void onExit() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setMRZXInfo(const TodayStar& star);
    void setHead(engine::Sprite* sprite, int index);
    void onMoneyClick(engine::RefCounted* sender);
    void onCoinClick(engine::RefCounted* sender);

    const TodayStar& shownStars() const { return m_star; }

private:
    // Claims the star's reward when the player is that star, else names the star in a toast.
    void claim(bool isStar, int type, const std::string& starName);

    kit::Bound<engine::Label> m_pLabCZNickname;
    kit::Bound<engine::Sprite> m_pSpCZHeadIcon;
    kit::Bound<engine::Label> m_pLabCZCount;
    kit::Bound<engine::Label> m_pLabYQNickname;
    kit::Bound<engine::Sprite> m_pSpYQHeadIcon;
    kit::Bound<engine::Label> m_pLabYQCount;
    kit::Bound<engine::Menu> m_pMenu;
    TodayStar m_star;
};

using RankMRZXLoader = kit::ScreenLoader<RankMRZXLayer>;
