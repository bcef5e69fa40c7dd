/*
 * Turns round records into win and lose results per bet area and draws them as picture rows and
 * percentages. setDate copies the records into plain vectors, lets hundredrules compare them,
 * stores the results in m_areaVec and then draws each area through showDate and countPrecent. The
 * rows and places must be bound before that, because drawing adds children to them at once.
 * Closing by button or outside touch runs through the same close().
 */
#include "Classes/GameLayer/hundred/HD_Trend.h"

#include <string>

#include "Classes/GameLayer/hundred/HundredPopup.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

void HD_Trend::setDate(const tutorial::Ans_HundredBullFightStart& msg) {
    engine::log("HD_Trend::setDate msg.recordlist_size() =%d ", msg.recordlist_size());
    // The rules work on plain integer vectors, so each protobuf record is copied first, in list
    // order.
    std::vector<std::vector<int>> records;
    for (const tutorial::EachRecord& record : msg.recordlist())
        records.emplace_back(record.list().begin(), record.list().end());
    const hundredrules::TrendResults trend = hundredrules::trendResults(records);
    m_bankerVec.insert(m_bankerVec.end(), trend.banker.begin(), trend.banker.end());
    // Areas count from 1 but both arrays from 0: area 3 reads trend.areas[2] and ends in
    // m_areaVec[2]. All four lists are filled before drawing starts, since showDate and
    // countPrecent each need a whole list.
    for (int area = 1; area <= 4; ++area)
        for (int value : trend.areas[area - 1]) pushVec(area, value);

    engine::log("HD_Trend::setDate showDate(m_TianVec,m_pTian)  size%d", static_cast<int>(m_areaVec[0].size()));
    showDate(m_areaVec[0], m_pTian);
    countPrecent(m_areaVec[0], m_pPrecent0);
    engine::log("HD_Trend::setDate showDate(m_DiVec,m_pDi) size%d", static_cast<int>(m_areaVec[1].size()));
    showDate(m_areaVec[1], m_pDi);
    countPrecent(m_areaVec[1], m_pPrecent1);
    engine::log("HD_Trend::setDate showDate(m_XuanVec,5m_pXuan)  size%d", static_cast<int>(m_areaVec[2].size()));
    showDate(m_areaVec[2], m_pXuan);
    countPrecent(m_areaVec[2], m_pPrecent2);
    engine::log("HD_Trend::setDate showDate(m_XuanVec,4m_pXuan) size%d", static_cast<int>(m_areaVec[3].size()));
    showDate(m_areaVec[3], m_pHuang);
    countPrecent(m_areaVec[3], m_pPrecent3);
    engine::log("HD_Trend::setDate END msg.recordlist_size() =%d ", msg.recordlist_size());
}

void HD_Trend::pushVec(int area, int value) {
    if (area >= 1 && area <= 4) m_areaVec[area - 1].push_back(value);
}

void HD_Trend::showDate(const std::vector<int>& results, engine::Node* row) {
    if (!row) {
        engine::log("HD_Trend: a trend row is not in the layout; %d icons not drawn", static_cast<int>(results.size()));
        return;
    }
    float x = 0;
    for (int result : results) {
        // Only the value 1 draws the win icon; anything else draws the lose icon.
        const std::string file = std::string(kIconFolder) + "trend_tubiao_" + (result == 1 ? "sheng" : "fu") + ".png";
        engine::Sprite* icon = engine::Sprite::create(file);
        if (!icon) continue;
        const float w = icon->getContentSize().width;
        // Each icon takes 1.25 times its width, a quarter of it as a gap. With icons 20 wide the
        // first stands at x 5 and the next at 30. An icon that fails to load is skipped before x
        // moves, so it leaves no hole.
        icon->setPosition(x + 0.25f * w, 0);
        x += 0.25f * w + w;
        row->addChild(icon);
    }
}

void HD_Trend::countPrecent(const std::vector<int>& results, engine::Node* place) {
    const std::vector<int> digits = hundredrules::percentDigits(hundredrules::winPercent(results));
    // No digits means nothing to draw, so this comes before the check that logs a missing place.
    if (digits.empty()) return;
    if (!place) {
        engine::log("HD_Trend: a percentage place is not in the layout; not drawn");
        return;
    }
    float x = 0;
    for (int digit : digits) {
        engine::Sprite* sprite = engine::Sprite::create(std::string(kDigitFolder) + "mun_" + std::to_string(digit) + ".png");
        if (!sprite) continue;
        sprite->setPosition(x, 0);
        // Digits advance by their own width, so narrow and wide pictures join without gaps: widths
        // 10 and 14 put the third digit at x 24.
        x += sprite->getContentSize().width;
        place->addChild(sprite);
    }
}

void HD_Trend::setCallBack(engine::RefCounted* target, engine::NodeFn selector) {
    m_pTarget = target;
    m_pfnClose = selector;
}

void HD_Trend::onCloseClick(engine::RefCounted*) { close(); }

void HD_Trend::close() {
    engine::RefPtr<HD_Trend> self(this);  // alive until the caller returns
    // The callback runs while the pop-up is still in its parent, so the target can still use it.
    // If the target drops its own reference here, self keeps the removal below valid.
    if (m_pTarget && m_pfnClose) (m_pTarget->*m_pfnClose)(this);
    removeFromParent(true);
}

bool HD_Trend::touchBegan(engine::Touch* touch) {
    // No member is read after close(), which may have released the pop-up.
    if (hundredpopup::touchOutside(this, m_pSpriteBg, touch)) close();
    return true;
}

engine::MenuFn HD_Trend::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onCloseClick", HD_Trend::onCloseClick);
    return nullptr;
}

bool HD_Trend::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pTian);
    KIT_BIND(m_pDi);
    KIT_BIND(m_pXuan);
    KIT_BIND(m_pHuang);
    KIT_BIND(m_pPrecent0);
    KIT_BIND(m_pPrecent1);
    KIT_BIND(m_pPrecent2);
    KIT_BIND(m_pPrecent3);
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pMenu);
    return false;
}
