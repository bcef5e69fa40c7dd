/*
 * Fills the labels of a result board and passes a close click on to a registered target. Filling
 * and registering share no fields, so they can come in either order. Touch follows the stage and
 * not visibility: entering turns it on, while leaving or an outside touch turns it off, so making
 * a hidden board visible does not bring its touch back.
 */
#include "Classes/GameLayer/hundred/HD_ResultBroad.h"

#include "Classes/GameLayer/hundred/HundredPopup.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "engine/base/Log.h"
#include "lobbylayer/kit/HallKit.h"

namespace {
void showCoin(engine::Label* label, int coin) {
    // An unbound label is skipped. Text and colour come from the same value, so they cannot
    // disagree.
    if (!label) return;
    label->setString(std::to_string(coin));
    label->setColor(hundredrules::coinColour(coin));
}
}  // namespace

void HD_ResultBroad::setDate(int selfCoin, int winnerCoin, std::string selfName, std::string winnerName) {
    if (m_pSelfName) m_pSelfName->setString(selfName);
    showCoin(m_pSelfCoin, selfCoin);
    if (m_pWinnerName) m_pWinnerName->setString(winnerName);
    showCoin(m_pWinnerCoin, winnerCoin);
}

void HD_ResultBroad::setCallBack(engine::RefCounted* target, engine::NodeFn selector) {
    engine::log("### %s", "setCallBack");
    m_pTarget = target;
    m_pfnClose = selector;
}

void HD_ResultBroad::onCloseClick(engine::RefCounted*) {
    // A click before setCallBack, or after it was given a null target or selector, does nothing.
    // The board passes itself as the argument.
    if (m_pTarget && m_pfnClose) (m_pTarget->*m_pfnClose)(this);
}

void HD_ResultBroad::removeTouch() { setTouchEnabled(false); }

void HD_ResultBroad::initFontName() {
    const std::string font = kit::lang("HD_STR_FONT");
    for (engine::Label* label : {m_pSelfName.get(), m_pSelfCoin.get(), m_pWinnerName.get(), m_pWinnerCoin.get(),
                                 m_pBenCoin.get()})
        if (label) label->setFontName(font);
}

void HD_ResultBroad::onEnter() {
    setTouchEnabled(true);  // registered before the menu enters, so the menu takes our priority - 1
    kit::Screen<HD_ResultBroad>::onEnter();
}

void HD_ResultBroad::onExit() {
    kit::Screen<HD_ResultBroad>::onExit();
    setTouchEnabled(false);
}

void HD_ResultBroad::registerTouch() { kit::swallowTouches(this, hundredpopup::kTouchPriority); }

bool HD_ResultBroad::touchBegan(engine::Touch* touch) {
    if (hundredpopup::touchOutside(this, m_pSpriteBg, touch)) {
        // Hiding alone would leave an invisible board that still swallows touches, so it must also
        // leave the dispatcher.
        setVisible(false);
        removeTouch();
    }
    return true;
}

engine::MenuFn HD_ResultBroad::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onCloseClick", HD_ResultBroad::onCloseClick);
    return nullptr;
}

bool HD_ResultBroad::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pSelfName);
    KIT_BIND(m_pSelfCoin);
    KIT_BIND(m_pWinnerName);
    KIT_BIND(m_pWinnerCoin);
    KIT_BIND(m_pBenCoin);
    KIT_BIND(m_pMenu);
    return false;
}
