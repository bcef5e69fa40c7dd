// RankOtherItemLayer: one row of the rankings: medal or place, avatar, nickname, coins or points
// with their icon, the trend arrow and the row background.
//
// Built from "Hall/ccb/RankOtherItem.ccbi" through RankOtherItemLoader (registered under
// "RankOtherItemLayer"). setRankList fills the row from a ranking entry (the player's own entry shows
// the locally saved nickname and avatar, not the server's); setRankState dresses it for its place:
// odd and even places alternate backgrounds, places 1-3 show a medal, later places the place number.
// Unbound members are skipped. Engine thread only.
#pragma once

#include <string>

#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class RankOtherItemLayer : public kit::Screen<RankOtherItemLayer> {
public:
    // The nickname's display width (two units for a wide character).
    static constexpr unsigned kNicknameWidth = 10;

    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setRankList(const RankMsg& entry, bool coin);
    void setRankState(int place);
    static std::string getStateImg(int trend);

private:
    kit::Bound<engine::Sprite> m_pSpRankStar;
    kit::Bound<engine::Sprite> m_pSpHead;
    kit::Bound<engine::Sprite> m_pSpCoinPoint;
    kit::Bound<engine::Sprite> m_pSpLevelState;
    kit::Bound<engine::Sprite> m_pSpRankBG;
    kit::Bound<engine::Sprite> m_spriteBg;
    kit::Bound<engine::Label> m_pLabNickname;
    kit::Bound<engine::Label> m_pLabCoinPoint;
    kit::Bound<engine::Label> m_pLabRank;
};

using RankOtherItemLoader = kit::ScreenLoader<RankOtherItemLayer>;
