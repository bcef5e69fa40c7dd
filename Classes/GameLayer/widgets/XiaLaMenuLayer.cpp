/*
 * Slides three menu entries in and turns a click into one call on the owner followed by the menu's
 * own removal. setCallBack supplies the targets, the three click handlers all go through choose,
 * and close is the shared way out, also for a touch beside the background.
 */
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"

void XiaLaMenuLayer::setCallBack(engine::RefCounted* owner, engine::MenuFn exitCallback,
                                 engine::MenuFn changeTableCallback, engine::MenuFn settingsCallback) {
    // The owner is kept as a plain pointer, so it must outlive the menu or be replaced by a null
    // one.
    m_pOwner = owner;
    m_pfnExit = exitCallback;
    m_pfnChangeTable = changeTableCallback;
    m_pfnSettings = settingsCallback;
}

void XiaLaMenuLayer::choose(engine::MenuFn callback) {
    engine::RefPtr<XiaLaMenuLayer> self(this);  // the owner may drop its last reference
    // The callback runs while the menu is still attached, and a missing owner or callback still
    // leads to close.
    if (m_pOwner && callback) (m_pOwner->*callback)(this);
    close();
}

void XiaLaMenuLayer::close() {
    engine::RefPtr<XiaLaMenuLayer> self(this);
    removeFromParent(true);
}

void XiaLaMenuLayer::onClickGameExit(engine::RefCounted*) {
    choose(m_pfnExit);
}
void XiaLaMenuLayer::onClickChangeTable(engine::RefCounted*) {
    choose(m_pfnChangeTable);
}
void XiaLaMenuLayer::onClickGameSet(engine::RefCounted*) {
    choose(m_pfnSettings);
}

void XiaLaMenuLayer::onEnter() {
    kit::Dialog<XiaLaMenuLayer, -400>::onEnter();
    engine::MenuItem* entries[3] = {m_pMenuItem_ExitGame, m_pMenuItem_ChangeTable, m_pMenuItem_GameSet};
    for (int i = 0; i < 3; ++i) {
        engine::MenuItem* entry = entries[i];
        if (!entry) continue;
        // The layout position is saved before the entry is moved, as it is the slide's target. An
        // entry 200 wide laid out at (120, 300) starts at (-200, 300); the third one waits 0.2 s
        // and arrives after 0.5 s.
        m_entryPos[i] = entry->getPosition();
        entry->setPosition(engine::Point(-entry->getContentSize().width, m_entryPos[i].y));
        entry->runAction(engine::act::sequence({engine::act::wait(kSlideStagger * static_cast<float>(i)),
                                                engine::act::moveTo(kSlideSeconds, m_entryPos[i])}));
    }
}

bool XiaLaMenuLayer::touchBegan(engine::Touch* touch) {
    // The background's box is tested in window coordinates.
    if (!m_pSpriteBg || !m_pSpriteBg->getBoundingBox().contains(touch->location())) close();
    // The touch is claimed even when it has just closed the menu, so it does not also act on the
    // table below.
    return true;
}

engine::MenuFn XiaLaMenuLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickGameExit", XiaLaMenuLayer::onClickGameExit);
    ENGINE_RESOLVE_MENU("onClickChangeTable", XiaLaMenuLayer::onClickChangeTable);
    ENGINE_RESOLVE_MENU("onClickGameSet", XiaLaMenuLayer::onClickGameSet);
    return nullptr;
}

bool XiaLaMenuLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem_ExitGame);
    KIT_BIND(m_pMenuItem_ChangeTable);
    KIT_BIND(m_pMenuItem_GameSet);
    return false;
}
