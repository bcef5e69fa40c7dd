/*
 * Offers three fixed exchange slots and settles the one pressed. open reads the layout and adds
 * the dialog; onEnter then loads the offers into the shared g_pPayConfig, and setData copies them
 * to the labels. A press goes through its numbered handler to exchange, which reads the offers
 * again and compares the player's balance with the price. Slots count from 1 throughout, while the
 * offer list counts from 0.
 */
#include "lobbylayer/common/QuickExchangeLayer.h"

#include <string>
#include <vector>

#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

// Without a configuration the list is empty, so callers need only check its size.
std::vector<Exchange> offers() {
    return g_pPayConfig ? g_pPayConfig->getExchangeConfig() : std::vector<Exchange>();
}

}  // namespace

QuickExchangeLayer* QuickExchangeLayer::open(engine::Node* parent, int z, int tag) {
    if (!parent) return nullptr;
    // Happens before the layout is read, so after a failed read the earlier dialog with this tag
    // is gone too.
    parent->removeChildByTag(tag, true);
    auto* dialog = dynamic_cast<QuickExchangeLayer*>(kit::readLayout("Hall/ccb/QuickExchange.ccbi", parent));
    if (!dialog) {
        engine::log("dialog %d not shown: %s could not be read", tag, "Hall/ccb/QuickExchange.ccbi");
        return nullptr;
    }
    // Anchored at its top left corner, which is placed at the parent's top left: a window-sized
    // dialog then covers the window (at the origin it would hang below the screen).
    dialog->setAnchorPoint(engine::Point(0, 1));
    // For a height of 640 the top edge lies at y = 640 and the bottom edge at 0.
    dialog->setPosition(0, dialog->getContentSize().height);
    parent->addChild(dialog, z, tag);
    return dialog;
}

void QuickExchangeLayer::onEnter() {
    Dialog::onEnter();
    // The object is left in the global for later users; this dialog never deletes it. init must
    // come before setData, which shows whatever the configuration holds at that moment.
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("exchanges");
    setData();
}

engine::MenuFn QuickExchangeLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onExchangeClick1", QuickExchangeLayer::onExchange1Click);
    ENGINE_RESOLVE_MENU("onExchangeClick2", QuickExchangeLayer::onExchange2Click);
    ENGINE_RESOLVE_MENU("onExchangeClick3", QuickExchangeLayer::onExchange3Click);
    ENGINE_RESOLVE_MENU("onCloseClick", QuickExchangeLayer::onCloseClick);
    return nullptr;
}

bool QuickExchangeLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pTips1);
    KIT_BIND(m_pTips2);
    KIT_BIND(m_pTips3);
    KIT_BIND(m_pDiamondCounts1);
    KIT_BIND(m_pDiamondCounts2);
    KIT_BIND(m_pDiamondCounts3);
    return false;
}

engine::Label* QuickExchangeLayer::coinsLabel(int k) const {
    switch (k) {
        case 1: return m_pTips1;
        case 2: return m_pTips2;
        case 3: return m_pTips3;
        default: return nullptr;
    }
}

engine::Label* QuickExchangeLayer::diamondLabel(int k) const {
    switch (k) {
        case 1: return m_pDiamondCounts1;
        case 2: return m_pDiamondCounts2;
        case 3: return m_pDiamondCounts3;
        default: return nullptr;
    }
}

void QuickExchangeLayer::setData() {
    const std::vector<Exchange> list = offers();
    for (int k = 1; k <= kOffers; ++k) {
        engine::Label* coins = coinsLabel(k);
        engine::Label* diamonds = diamondLabel(k);
        // A slot is filled only when both its labels are bound and the list reaches it. With two
        // offers, slot 3 is skipped, and list[k - 1] stays in range.
        if (!coins || !diamonds || static_cast<int>(list.size()) < k) continue;
        const Exchange& offer = list[k - 1];
        coins->setString(g_pLangUtil ? g_pLangUtil->getStr("Continue_Lab_Coins", "%d", offer.coins) : "");
        diamonds->setString(std::to_string(offer.diamod));
    }
}

void QuickExchangeLayer::onExchange1Click(engine::RefCounted*) { exchange(1, "onExchange1Click"); }
void QuickExchangeLayer::onExchange2Click(engine::RefCounted*) { exchange(2, "onExchange2Click"); }
void QuickExchangeLayer::onExchange3Click(engine::RefCounted*) { exchange(3, "onExchange3Click"); }

// Shared end of the three offer buttons; handler is used only for the log. When the offer or the
// game manager is missing, the press just closes the dialog.
void QuickExchangeLayer::exchange(int k, const char* handler) {
    engine::log("enter function %s", handler);
    GameSoundEff::Instance()->playSoundEff(0);
    // A local copy, so the offer reference below stays valid even if the configuration is read
    // again during the calls.
    const std::vector<Exchange> list = offers();
    IGameManager* manager = kit::gameManager();
    if (static_cast<int>(list.size()) >= k && manager) {
        const Exchange& offer = list[k - 1];
        // A balance equal to the price is enough: at a price of 10, 10 leads to the exchange and 9
        // to the purchase.
        if (manager->getUserInfo().gameinfo.gameGold < offer.diamod) {
            if (BaseGamePlat* plat = kit::plat()) {
                // Cleared before the purchase begins, so a text left by an earlier one is not
                // there to be read during it.
                g_lobby.payTip.clear();
                plat->buyItemWithDlg(offer.goodcount, offer.goodid, manager->getUserId(), "", "", false, true);
            }
        } else {
            // The request names the offer by its diamond price, not by its slot number.
            manager->reqExChangeCoins(offer.diamod);
        }
    }
    // The menu keeps the dialog alive until this call returns.
    removeFromParent(true);
}

void QuickExchangeLayer::onCloseClick(engine::RefCounted*) {
    removeFromParent(true);
}
