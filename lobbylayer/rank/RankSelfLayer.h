// RankSelfLayer: the player's own row under the rankings: avatar and nickname (two head sets, one
// for the ranking tabs and one for the stars tab), coins and points, both ranks with their trend
// arrows, and on the stars page yesterday's top-up and winnings with their trends.
//
// A member of the rankings' layout ("Hall/ccb/RankList.ccbi", class "RankSelfLayer"). Three pages:
// the coin page, the points page and the stars page, one shown at a time (showSelfCoin). A rank
// below 0 shows the unranked text. Its background's size is the rankings' row size (getBgSize;
// (0, 0) without one). Unbound members are skipped; a head set is touched only when all three of its
// members are bound. Engine thread only.
#pragma once

#include <string>

#include "Core/game/HallTaskRecords.h"
#include "Core/game/HallRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class RankSelfLayer : public kit::Screen<RankSelfLayer> {
public:
    // The nickname's display width (two units for a wide character).
    static constexpr unsigned kNicknameWidth = 6;

    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setSelfInfo(const UserInfo& user);
    void setSelfRank(const SelfRank& rank);
    // The coin page (coin true) or the points page.
    void showSelfCoin(bool coin);
    // The stars page.
    void showSelfCoin();
    // Head set 1 (mode 1) or 2 (any other mode); the other set hidden.
    void showHead(int mode);
    static std::string getStateImg(int trend);
    engine::Size getBgSize() const;

private:
    kit::Bound<engine::Sprite> m_selfbg;
    kit::Bound<engine::Sprite> m_pSpSelfHead;
    kit::Bound<engine::Sprite> m_pSpSelfHeadBg;
    kit::Bound<engine::Label> m_pLabSelfNickname;
    kit::Bound<engine::Sprite> m_pSpSelfHead2;
    kit::Bound<engine::Sprite> m_pSpSelfHeadBg2;
    kit::Bound<engine::Label> m_pLabSelfNickname2;
    kit::Bound<engine::Label> m_pLabSelfCoin;
    kit::Bound<engine::Label> m_pLabSelfPoint;
    kit::Bound<engine::Label> m_pLabSelfCointRank;
    kit::Bound<engine::Label> m_pLabSelfPointRank;
    kit::Bound<engine::Sprite> m_pSpSelfCoinState;
    kit::Bound<engine::Sprite> m_pSpSelfPointState;
    kit::Bound<engine::Node> m_pCoinNode;
    kit::Bound<engine::Node> m_pPointNode;
    kit::Bound<engine::Node> m_pMRZXNode;
    kit::Bound<engine::Label> m_pPayCoin;
    kit::Bound<engine::Label> m_pWinCoin;
    kit::Bound<engine::Sprite> m_pSelfPayCoinState;
    kit::Bound<engine::Sprite> m_pSelfWinCoinState;
};

using RankSelfLoader = kit::ScreenLoader<RankSelfLayer>;
