/*
 * Reads the pay table's multipliers afresh on each entry and writes them into labels the layout
 * has bound. Binding has to be done before onEnter, because initData writes through those labels,
 * and changeCoins skips one that is missing. An outside touch and the close button both end in
 * close.
 */
#include "Classes/GameLayer/widgets/TigerDetailLayer.h"

#include "Classes/GameLayer/widgets/SlotRules.h"
#include "Core/LangUtil.h"
#include "engine/input/Touch.h"

TigerDetailLayer::~TigerDetailLayer() {
    engine::log("%s enter", "~TigerDetailLayer");
}

void TigerDetailLayer::changeCoins(engine::Label* label, float x) {
    if (!label || !g_pLangUtil) return;
    const std::string number = slotrules::timesNumber(x);
    label->setString(g_pLangUtil->getStr("Tiger_Times", "%s", number.c_str()));
}

void TigerDetailLayer::onEnter() {
    // Touches stay off until the labels are filled, so none can close the layer halfway through
    // its setup.
    setTouchEnabled(false);
    engine::Layer::onEnter();
    initData();
    setTouchEnabled(true);
}

void TigerDetailLayer::onExit() {
    engine::log("%s enter", "onExit");
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void TigerDetailLayer::initData() {
    m_config.init("tigers");
    const std::vector<GameTigerConfig> tigers = m_config.getGameTigerCoing();
    if (tigers.empty()) return;
    const GameTigerConfig& t = tigers.front();
    // Seven values for nine labels: the loop stops at index 6.
    const float times[7] = {t.times0, t.times1, t.times2, t.times3, t.times4, t.times5, t.times6};
    for (int i = 0; i < 7; ++i) changeCoins(m_pTimes[i], times[i]);
}

bool TigerDetailLayer::touchBegan(engine::Touch* touch) {
    engine::log("%s enter", "TigerDetailLayer::touchBegan");
    if (!m_pBg || !m_pBg->worldBoundingBox().contains(touch->location())) close();
    return true;
}

void TigerDetailLayer::close() {
    // The parent may hold the last reference, so self keeps the layer alive while it is being
    // removed.
    engine::RefPtr<TigerDetailLayer> self(this);
    removeFromParent(true);
}

void TigerDetailLayer::onCloseClick(engine::RefCounted*) {
    close();
}

engine::MenuFn TigerDetailLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onCloseClick", TigerDetailLayer::onCloseClick);
    return nullptr;
}

bool TigerDetailLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pBg);
    for (int i = 0; i < kTimes; ++i) {
        // Builds the layout's names, m_pTimes0 to m_pTimes8, one for each array slot.
        const std::string member = "m_pTimes" + std::to_string(i);
        if (target == this &&
            engine::bindAs(name, node, member.c_str(), m_pTimes[i].slot(), __FILE__, __func__, __LINE__))
            return true;
    }
    return false;
}
