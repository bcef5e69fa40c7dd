// HD_Trend: the hundred-player table's trend pop-up ("ccb/HD_Trend.ccbi", class "HDTrend"): for
// each bet area (tian, di, xuan, huang) a row of win and lose icons, one per recent round, and the
// area's win percentage drawn with digit pictures. A round is won when the area's value beats the
// banker's value of that same round; a tie is a loss; an empty round record is skipped.
//
// While on stage it swallows every touch at -400 (its menu at -401); a touch outside the background
// (every touch without one) closes it as the close button does: the close callback (target not
// retained) is called with the pop-up, which then removes itself from its parent. Icons and digits
// meant for a row or place the layout lacks are not drawn. Engine thread only.
#pragma once

#include <array>
#include <vector>

#include "HundredBullFight.pb.h"
#include "engine/base/Callbacks.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_Trend : public kit::Dialog<HD_Trend, -400> {
public:
    static constexpr const char* kIconFolder = "HundredGame/images/";
    static constexpr const char* kDigitFolder = "game/images/";

    // Fills the results from the round records and draws every row and percentage.
    void setDate(const tutorial::Ans_HundredBullFightStart& msg);
    void setCallBack(engine::RefCounted* target, engine::NodeFn selector);
    void onCloseClick(engine::RefCounted* sender);

    // The steps of setDate: the icons of a result list into a row, its percentage into a place.
    void showDate(const std::vector<int>& results, engine::Node* row);
    void countPrecent(const std::vector<int>& results, engine::Node* place);
    // Appends a result to area 1-4; other areas are ignored.
    void pushVec(int area, int value);

    const std::vector<int>& bankerValues() const { return m_bankerVec; }
    const std::vector<int>& areaResults(int area) const { return m_areaVec[area - 1]; }

    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Node> m_pTian, m_pDi, m_pXuan, m_pHuang;
    kit::Bound<engine::Node> m_pPrecent0, m_pPrecent1, m_pPrecent2, m_pPrecent3;
    kit::Bound<engine::NineSliceSprite> m_pSpriteBg;
    kit::Bound<engine::Menu> m_pMenu;

private:
    void close();

    std::vector<int> m_bankerVec;
    std::array<std::vector<int>, 4> m_areaVec;
    engine::RefCounted* m_pTarget = nullptr;
    engine::NodeFn m_pfnClose = nullptr;
};

using HD_TrendLoader = kit::ScreenLoader<HD_Trend>;
