/*
 * Displays one goods entry and turns a tap or a press of its buy button into one callback to the
 * shop. onEnter derives the tap area from the background; touchBegan then arms the press,
 * touchMoved may cancel it and touchEnded buys if it still stands. Both routes meet in buy, which
 * does nothing until setBuyBack has supplied a target and a function.
 */
#include "lobbylayer/shop/ShopItemLayer.h"

#include <cmath>

#include "Core/GameSoundEff.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/common/PriceText.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

// The part of the window through which the shop's list is seen.
engine::Rect visibleListArea() {
    // Fractions of the window: at 1000 by 500 the area spans x from 140 to 850 and y from 86.5 to
    // 386.5.
    const engine::Size win = engine::Director::instance()->winSize();
    return engine::Rect(0.14f * win.width, 0.173f * win.height, 0.71f * win.width, 0.6f * win.height);
}

}  // namespace

void ShopItemLayer::onEnter() {
    Screen::onEnter();
    if (m_pShopItemBg) {
        // A box at 0,0 of 200 by 100 gives a tap area at 18,15 of 164 by 85.
        const engine::Rect box = m_pShopItemBg->getBoundingBox();
        m_rcTap = engine::Rect(box.origin.x + 18, box.origin.y + 15, box.size.width - 36, box.size.height - 15);
    }
    if (m_pBiaoQian && m_pBiaoQian->getParent()) m_pBiaoQian->getParent()->reorderChild(m_pBiaoQian, -10);
    setSelect(false);
    setTouchEnabled(true);
}

void ShopItemLayer::onExit() {
    setTouchEnabled(false);
    Screen::onExit();
}

void ShopItemLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, false);
}

bool ShopItemLayer::isTouchLegle(engine::Touch* touch) const {
    // The list area is tested in window coordinates first, because an entry scrolled out of view
    // still exists and would otherwise take taps meant for what lies there.
    if (!touch || !visibleListArea().contains(touch->location())) return false;
    return m_rcTap.contains(convertToNodeSpace(touch->location()));
}

bool ShopItemLayer::touchBegan(engine::Touch* touch) {
    m_bPressed = isTouchLegle(touch);
    if (m_bPressed) m_ptStart = touch->location();
    return m_bPressed;
}

void ShopItemLayer::touchMoved(engine::Touch* touch) {
    // A tap area 164 wide allows 82 along each axis, vertically as well. Once cancelled, the press
    // is not restored by moving back.
    const float limit = m_rcTap.size.width / 2;
    const engine::Point moved = touch->location() - m_ptStart;
    if (std::fabs(moved.x) > limit || std::fabs(moved.y) > limit) m_bPressed = false;
}

void ShopItemLayer::touchEnded(engine::Touch*) {
    if (m_bPressed) buy();
}

void ShopItemLayer::buy() {
    if (m_pBuyTarget && m_fnBuy) (m_pBuyTarget->*m_fnBuy)(this);
}

engine::MenuFn ShopItemLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onBuyClick", ShopItemLayer::onBuyClick);
    return nullptr;
}

bool ShopItemLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pShopItemBg);
    KIT_BIND(m_pSpIcon);
    KIT_BIND(m_pLabName);
    KIT_BIND(m_pLabTip);
    KIT_BIND(m_pLabMonney);
    KIT_BIND(m_ItemBuy1);
    KIT_BIND(m_ItemBuy2);
    KIT_BIND(m_pSpriteSelect);
    KIT_BIND(m_pNodeFlag);
    KIT_BIND(m_pFlagBg);
    KIT_BIND(m_LabelFlag);
    KIT_BIND(m_pBiaoQian);
    return false;
}

void ShopItemLayer::setItemInfo(const ShopItemInfo& info) {
    m_info = info;
    if (m_ItemBuy2) m_ItemBuy2->setString(kit::lang("STR_MONEY"));
    if (m_pLabName) m_pLabName->setString(info.name);
    if (m_pLabTip) m_pLabTip->setString(info.description);
    if (m_pLabMonney) m_pLabMonney->setString(priceText(info.price));
    // An empty picture name, or one that cannot be loaded, leaves the icon already shown.
    if (m_pSpIcon && !info.picture.empty())
        if (engine::Texture* icon = engine::TextureCache::instance().addImage(info.picture)) m_pSpIcon->setTexture(icon);
    if (info.flag >= 1 && info.flag <= 11) showFlag(info.flag);
    const std::string buy = kit::lang("SHOP_STR_BUY");
    // An empty language text keeps the button's text from the layout.
    if (m_ItemBuy1 && !buy.empty()) m_ItemBuy1->setString(buy);
}

void ShopItemLayer::setBuyBack(engine::RefCounted* target, engine::ObjectFn callback) {
    m_pBuyTarget = target;
    m_fnBuy = callback;
}

void ShopItemLayer::setSelect(bool selected) {
    if (m_pSpriteSelect) m_pSpriteSelect->setVisible(selected);
}

void ShopItemLayer::showFlag(int type) {
    if (!m_pNodeFlag || !m_pFlagBg || type < 1 || type > 11) return;
    // Only 10 and 11 bring their own picture; 1 to 9 show the mark with the picture it already
    // has.
    const char* picture = type == 10 ? "Hall/shop/images/goodtitle_1.png"
                          : type == 11 ? "Hall/shop/images/goodtitle_2.png"
                                       : nullptr;
    if (picture)
        if (engine::Texture* texture = engine::TextureCache::instance().addImage(picture)) m_pFlagBg->setTexture(texture);
    m_pNodeFlag->setVisible(true);
}

void ShopItemLayer::onBuyClick(engine::RefCounted*) {
    // The sound belongs to the button alone; a tap on the entry goes straight to buy.
    GameSoundEff::Instance()->playSoundEff(0);
    buy();
}
