/*
 * Shows two numbers as digit pictures on a modal prompt and passes its button clicks to the screen
 * that opened it. bindMember and resolveMenuCallback tie the layout's names to members and
 * handlers. initLayer sets the starting state and records the position from which setDate later
 * places the digits. setCallBack only stores the target and its callbacks; press uses them when a
 * button is clicked.
 */
#include "lobbylayer/common/CommPromptDialog.h"

#include <string>

#include "Core/GameSoundEff.h"
#include "engine/textures/TextureCache.h"

namespace {

std::string digitPicture(const std::string& digits) {
    return "JingJiCame/num_" + digits + ".png";
}

}  // namespace

void CommPromptDialog::onEnter() {
    Dialog::onEnter();
    initLayer();
}

void CommPromptDialog::initLayer() {
    if (m_pMenu && m_pMenuItemSure) m_pMenuItemSure->setVisible(false);
    if (m_pLayerVip) {
        m_pLayerVip->setVisible(true);
        if (m_pMenuVip && m_pMenuItemVip) m_pMenuItemVip->setVisible(true);
    }
    // The layout's position is the start: a later entry must not take the shifted one.
    if (m_pNodeCoin && !m_bStartKept) {
        m_ptCoinStart = m_pNodeCoin->getPosition();
        m_bStartKept = true;
    }
}

bool CommPromptDialog::touchBegan(engine::Touch* touch) {
    // The touch is claimed even when it has just removed the dialog.
    if (kit::touchOutside(m_pSpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn CommPromptDialog::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickBuyVip", CommPromptDialog::onClickBuyVip);
    ENGINE_RESOLVE_MENU("onClickMakeSure", CommPromptDialog::onClickMakeSure);
    ENGINE_RESOLVE_MENU("onClickClose", CommPromptDialog::onClickClose);
    return nullptr;
}

bool CommPromptDialog::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pNodeCoin);
    KIT_BIND(m_pSpriteCoin);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemClose);
    KIT_BIND(m_pMenuItemSure);
    KIT_BIND(m_pLayerVip);
    KIT_BIND(m_pMenuVip);
    KIT_BIND(m_pMenuItemVip);
    return false;
}

void CommPromptDialog::setCallBack(engine::RefCounted* target, engine::MenuFn buyVip, engine::MenuFn makeSure,
                                   engine::MenuFn close) {
    m_pTarget = target;
    m_fnBuyVip = buyVip;
    m_fnMakeSure = makeSure;
    m_fnClose = close;
}

void CommPromptDialog::setDate(int amount, int remain) {
    if (m_pNodeCoin) {
        // A repeated call must start from an empty node, or the new digits would be added on top
        // of the old ones.
        m_pNodeCoin->removeAllChildren(true);
        m_pNodeCoin->setPosition(m_ptCoinStart);
        const std::string digits = std::to_string(amount);
        float lastX = 0;
        for (size_t i = 0; i < digits.size(); ++i) {
            engine::Sprite* digit = engine::Sprite::create(digitPicture(std::string(1, digits[i])));
            // A skipped character still counts in i, so the row keeps a gap in its place.
            if (!digit) continue;
            lastX = static_cast<float>(i) * digit->getContentSize().width;
            digit->setPosition(engine::Point(lastX, 0));
            m_pNodeCoin->addChild(digit);
        }
        // With pictures 40 wide, 3000 puts its digits at x 0, 40, 80 and 120; lastX is 120, so the
        // node moves 60 left of its start. The shift is taken from the recorded start, not the
        // current position, so repeated calls do not drift.
        m_pNodeCoin->setPosition(engine::Point(m_ptCoinStart.x - lastX / 2, m_ptCoinStart.y));
    }
    if (m_pSpriteCoin) {
        if (engine::Texture* picture = engine::TextureCache::instance().addImage(digitPicture(std::to_string(remain))))
            m_pSpriteCoin->setTexture(picture);
        m_pSpriteCoin->setVisible(true);
    }
}

// The target is held as a plain pointer, so it must still exist when a button is clicked.
void CommPromptDialog::press(engine::MenuFn callback) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (m_pTarget && callback) (m_pTarget->*callback)(this);
    // The menu keeps the dialog alive until this call returns.
    removeFromParent(true);
}

void CommPromptDialog::onClickBuyVip(engine::RefCounted*) { press(m_fnBuyVip); }
void CommPromptDialog::onClickMakeSure(engine::RefCounted*) { press(m_fnMakeSure); }
void CommPromptDialog::onClickClose(engine::RefCounted*) { press(m_fnClose); }
