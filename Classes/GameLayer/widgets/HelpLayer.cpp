/*
 * Puts the localized title on the help page and sends both ways of dismissing it, the button and a
 * touch outside, through close().
 */
#include "Classes/GameLayer/widgets/HelpLayer.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "lobbylayer/kit/HallKit.h"

void HelpLayer::onCloseClick(engine::RefCounted*) {
    engine::log("enter function %s", "onCloseClick");
    close();
}

void HelpLayer::close() {
    engine::RefPtr<HelpLayer> self(this);  // alive until the caller returns
    removeFromParent(true);
}

void HelpLayer::onEnter() {
    // Registered anew on every entry.
    setTouchEnabled(false);
    kit::Dialog<HelpLayer, -300>::onEnter();
    if (m_pTitle) m_pTitle->setString(kit::lang("Table_Help_Tittle"));
}

// Returns true even when it closes the page, so the dismissing touch does not reach the layers
// below. The bounding box is in the background's parent space, which fits the converted touch as
// long as the background is a direct child.
bool HelpLayer::touchBegan(engine::Touch* touch) {
    if (!m_pBg || !m_pBg->getBoundingBox().contains(convertTouchToNodeSpace(touch))) close();
    return true;
}

engine::MenuFn HelpLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onCloseClick", HelpLayer::onCloseClick);
    return nullptr;
}

bool HelpLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pTitle);
    KIT_BIND(m_pBg);
    return false;
}
