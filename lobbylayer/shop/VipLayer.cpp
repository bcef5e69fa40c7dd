/*
 * Draws the VIP dialog from m_bOn, which the opener sets, and from the player's record and the
 * daily coins' state, both read afresh at each drawing. showParts chooses the visible half and
 * reports whether coins can be collected; setOn and showCollect apply that answer to the buttons.
 * setOn belongs before entry, since onEnter draws from its flag. Apply and extend share buyVip,
 * while collecting sends a request and changes the buttons at once, without waiting for the
 * answer.
 */
#include "lobbylayer/shop/VipLayer.h"

#include <string>
#include <vector>

#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/util/Utils.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/PriceText.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/shop/ShopGoods.h"

namespace {

// An empty text leaves the label as it is, so a missing language string does not blank what the
// label showed before.
void setNonEmpty(engine::Label* label, const std::string& text) {
    if (label && !text.empty()) label->setString(text);
}

}  // namespace

bool VipLayer::showParts() {
    // With the switch off the apply part is still shown, but its button is disabled and the
    // player's record is not looked at.
    if (!m_bOn) {
        if (m_nodeVipApply) m_nodeVipApply->setVisible(true);
        if (m_nodeVipRecieve) m_nodeVipRecieve->setVisible(false);
        if (m_miRecieveApply) m_miRecieveApply->setEnabled(false);
        return false;
    }
    IGameManager* manager = kit::gameManager();
    const UserGameInfo game = manager ? manager->getUserInfo().gameinfo : UserGameInfo();
    const bool vip = game.vipLv != 0;
    if (m_nodeVipApply) m_nodeVipApply->setVisible(!vip);
    if (m_nodeVipRecieve) m_nodeVipRecieve->setVisible(vip);
    if (!vip && m_miRecieveApply) m_miRecieveApply->setEnabled(true);
    const bool collectable = kit::vipGivingState().canGet != 0;
    if (m_labValidTime) m_labValidTime->setString(time2str(game.vipExpire));
    return collectable;
}

void VipLayer::setOn(bool on) {
    m_bOn = on;
    const bool collectable = showParts();
    // Only enables or disables; whether the button or the quick start is visible is decided in
    // showCollect, which onEnter runs.
    if (m_bOn && m_miRecieveBean) m_miRecieveBean->setEnabled(collectable);
}

void VipLayer::setCallBack(engine::RefCounted* target, engine::MenuFn quickStart) {
    // Kept as a plain pointer without a reference, so the target has to outlive the dialog or be
    // replaced by another call.
    m_pTarget = target;
    m_fnQuickStart = quickStart;
}

void VipLayer::onEnter() {
    Dialog::onEnter();
    showCollect();
    fillLabels();
}

void VipLayer::showCollect() {
    // Hidden first and shown again only when the switch is on and nothing can be collected; with
    // the switch off it stays hidden.
    if (m_pQuickItem) m_pQuickItem->setVisible(false);
    const bool collectable = showParts();
    if (m_bOn) {
        if (m_miRecieveBean) {
            m_miRecieveBean->setEnabled(collectable);
            m_miRecieveBean->setVisible(collectable);
        }
        if (!collectable && m_pQuickItem) m_pQuickItem->setVisible(true);
    }
}

void VipLayer::fillLabels() {
    const std::vector<GoodInfo> vip = shop::channelGoodsOfType(kVipGoodsType);
    if (vip.empty() || !g_pLangUtil) return;
    // Only the first VIP goods entry is shown, the same one that buyVip purchases.
    const GoodInfo& good = vip.front();
    setNonEmpty(m_pVipMoney, g_pLangUtil->getStr("STR_VIPMONEY", "%s", priceText(good.goodmoney).c_str()));
    setNonEmpty(m_pVipReward, g_pLangUtil->getStr("STR_VIPREWARD", "%d", good.coin));
    // For VIP goods flag holds the daily number of coins; it goes into the sentence here and, as a
    // bare number, into m_labRecieveNum.
    setNonEmpty(m_pVipDayReward, g_pLangUtil->getStr("STR_VIPDAYREWARD", "%d", good.flag));
    setNonEmpty(m_labRecieveNum, std::to_string(good.flag));
}

bool VipLayer::touchBegan(engine::Touch* touch) {
    if (kit::touchOutside(m_pSpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn VipLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("OnApplyVip", VipLayer::onApplyVip);
    ENGINE_RESOLVE_MENU("OnExtendVip", VipLayer::onExtendVip);
    ENGINE_RESOLVE_MENU("OnRecieveBean", VipLayer::onRecieveBean);
    ENGINE_RESOLVE_MENU("onClose", VipLayer::onClose);
    ENGINE_RESOLVE_MENU("onQuickStart", VipLayer::onQuickStart);
    return nullptr;
}

bool VipLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_labValidTime);
    KIT_BIND(m_nodeVipApply);
    KIT_BIND(m_nodeVipRecieve);
    KIT_BIND(m_miRecieveApply);
    KIT_BIND(m_miRecieveBean);
    KIT_BIND(m_pMenu1);
    KIT_BIND(m_pMenu2);
    KIT_BIND(m_pMenu3);
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pQuickItem);
    KIT_BIND(m_pVipReward);
    KIT_BIND(m_pVipDayReward);
    KIT_BIND(m_pVipMoney);
    KIT_BIND(m_labRecieveNum);
    return false;
}

void VipLayer::buyVip(bool applying) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The dialog goes first; the menu keeps it alive until this handler returns.
    engine::RefPtr<VipLayer> self(this);
    removeFromParent(true);
    const std::vector<GoodInfo> vip = shop::channelGoodsOfType(kVipGoodsType);
    if (vip.empty()) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("NO_VIP_GOODS"));
        return;
    }
    const std::string reason = kit::lang("PAY_REASON_5");
    if (applying && g_lobby.highPay)
        shop::buyDirect(1, vip.front().goodid);
    else
        shop::buyWithDialog(1, vip.front().goodid, reason, reason, true);
    // Reached only after a purchase was asked for, directly or by dialog, because missing goods
    // return above; an extension is not recorded.
    if (applying) g_lobby.saveBill(102, 0);
}

void VipLayer::onApplyVip(engine::RefCounted*) { buyVip(true); }
void VipLayer::onExtendVip(engine::RefCounted*) { buyVip(false); }

void VipLayer::onRecieveBean(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    IGameManager* manager = kit::gameManager();
    if (manager && !g_lobby.claimInFlight(Lobby::Claim::VipCoins)) {
        // Marked before the request goes out. The mark lives in g_lobby and not in the dialog, so
        // closing and opening it again does not lose the claim under way.
        g_lobby.claimSent(Lobby::Claim::VipCoins);
        manager->reqVipGet();
    }
    // The buttons change even when no request was sent, so the player is led on to the quick start
    // in each case.
    if (m_miRecieveBean) {
        m_miRecieveBean->setEnabled(false);
        m_miRecieveBean->setVisible(false);
    }
    if (m_pQuickItem) m_pQuickItem->setVisible(true);
}

void VipLayer::onQuickStart(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The callback gets this dialog and may remove it; the extra reference keeps it alive for the
    // removeFromParent that follows.
    engine::RefPtr<VipLayer> self(this);
    if (m_pTarget && m_fnQuickStart) (m_pTarget->*m_fnQuickStart)(this);
    removeFromParent(true);
}

void VipLayer::onClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    removeFromParent(true);
}
