/*
 * Shows the price of one first-recharge entry and buys that same entry. setGiftType stores the
 * index and refills the labels at once, so the layout must have bound them through bindMember
 * before it is called. The texts and the purchase both ask offeredGoodId, which looks the entry up
 * afresh each time, so they follow one rule. Closing and buying both take the dialog off the
 * scene.
 */
#include "lobbylayer/shop/AlertFirstRechargeLayer.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Core/LangUtil.h"
#include "Core/plat/BaseGamePlat.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/shop/ShopGoods.h"

void AlertFirstRechargeLayer::setGiftType(int type) {
    m_nGiftType = type;
    initLayer();
}

void AlertFirstRechargeLayer::setTarget(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_fnTarget = callback;
}

int AlertFirstRechargeLayer::offeredGoodId() const {
    const std::vector<GoodInfo> entries = shop::channelGoodsOfType(kFirstRechargeType);
    // With three entries, 1 to 3 map to positions 0 to 2. The initial index 0 gives -1, which
    // means nothing is offered.
    if (m_nGiftType < 1 || m_nGiftType > static_cast<int>(entries.size())) return -1;
    return entries[m_nGiftType - 1].goodid;
}

void AlertFirstRechargeLayer::initLayer() {
    BaseGamePlat* plat = kit::plat();
    if (!plat) return;
    // The price of the very entry the buy button buys.
    const std::map<int, ItemInfo> items = plat->getGoodsItems();
    const auto item = items.find(offeredGoodId());
    if (item == items.end()) return;
    char text[32];
    // Rounds to whole units: 5.99 is shown as 6.
    std::snprintf(text, sizeof text, "%.0f", item->second.preprice);
    if (m_pMoney) m_pMoney->setString(text);
    if (!g_pLangUtil) return;
    if (m_pFirstTips1) m_pFirstTips1->setString(g_pLangUtil->getStr("STR_FIRSTPAY", "%s", text));
    if (m_pMenuLab) m_pMenuLab->setString(g_pLangUtil->getStr("STR_FIRSTPAYBUY", "%s", text));
}

bool AlertFirstRechargeLayer::touchBegan(engine::Touch* touch) {
    if (kit::touchOutside(m_pSpriteBg, touch)) removeFromParent(true);
    // Returned even after the dialog has been removed, so the touch that closes it does not reach
    // the screen below.
    return true;
}

engine::MenuFn AlertFirstRechargeLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onCloseClick", AlertFirstRechargeLayer::onCloseClick);
    // The first argument is the name used in the layout and must match it; the handler's own name
    // may differ, as here.
    ENGINE_RESOLVE_MENU("onRewardClick", AlertFirstRechargeLayer::on5YuanClick);
    return nullptr;
}

bool AlertFirstRechargeLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pTitle);
    KIT_BIND(m_pContent);
    KIT_BIND(m_pMenuItemBuy);
    KIT_BIND(m_pMoney);
    KIT_BIND(m_pFirstTips1);
    KIT_BIND(m_pMenuLab);
    return false;
}

void AlertFirstRechargeLayer::on5YuanClick(engine::RefCounted*) {
    engine::log("enter function %s", "on5YuanClick");
    // The dialog goes first; the menu keeps it alive until this handler returns.
    engine::RefPtr<AlertFirstRechargeLayer> self(this);
    removeFromParent(true);
    // Reads members after the removal, which works only because self still holds the dialog.
    const int goodid = offeredGoodId();
    g_lobby.saveBill(114, 0);
    // The click has been recorded by now, even though there is nothing to buy.
    if (goodid < 0) return;
    if (g_lobby.smsConfirm)
        shop::buyWithDialog(1, goodid, "", "", false);
    else
        shop::buyDirect(1, goodid);
}

void AlertFirstRechargeLayer::onCloseClick(engine::RefCounted*) {
    engine::log("enter function %s", "onCloseClick");
    removeFromParent(true);
}
