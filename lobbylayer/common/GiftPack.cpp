/*
 * Offers one gift pack from the configured goods and starts its purchase. open reads the layout,
 * sets the gift type and adds the dialog; entry then animates the panel and writes the price line.
 * The gift type is a 1-based position in the list from giftPacks, which is built anew on entry and
 * again on purchase. Buying removes the dialog before anything is requested, while closing plays
 * an animation that ends in RemoveSelf.
 */
#include "lobbylayer/common/GiftPack.h"

#include <string>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/PriceText.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr int kGiftPackType = 2;

// The gift-pack entries of the player's distribution channel, in configuration order.
std::vector<GoodInfo> giftPacks() {
    std::vector<GoodInfo> packs;
    if (!g_pGameConfig) return packs;
    // The gift type counts only the entries kept here. If the channel's goods have types 1, 2, 3,
    // 2, gift type 2 means the fourth of them.
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel()))
        if (good.goodtype == kGiftPackType) packs.push_back(good);
    return packs;
}

}  // namespace

GiftPack* GiftPack::open(engine::Node* parent, int kind, int z, int tag, engine::RefCounted* owner,
                         const std::function<void(GiftPack&)>& place) {
    const char* layout = kind == kNewcomer  ? "Hall/ccb/NewPlayerGift.ccbi"
                         : kind == kMystery ? "Hall/ccb/MysteryGift.ccbi"
                                            : nullptr;
    if (!parent || !layout) {
        engine::log("gift pack %d not shown: no such kind", kind);
        return nullptr;
    }
    // A layout whose root is not a GiftPack also gives null here and is treated as unreadable.
    auto* pack = dynamic_cast<GiftPack*>(kit::readLayout(layout, owner));
    if (!pack) {
        engine::log("gift pack %d not shown: %s could not be read", kind, layout);
        return nullptr;
    }
    pack->setGiftType(kind);
    if (place) {
        place(*pack);
    } else {
        pack->setAnchorPoint(engine::Point(0, 0));
        pack->setPosition(engine::Point(0, 0));
    }
    parent->addChild(pack, z, tag);
    return pack;
}

void GiftPack::onEnter() {
    Dialog::onEnter();
    if (m_sptBg) {
        m_sptBg->setPosition(engine::Point(480, 270));
        m_sptBg->setScale(0.5f);
        // The panel grows from half size to 1.2 and then settles at 1.0.
        m_sptBg->runAction(
            engine::act::sequence({engine::act::scaleTo(0.2f, 1.2f), engine::act::scaleTo(0.1f, 1.0f)}));
    }
    const std::vector<GoodInfo> packs = giftPacks();
    // The default type of -1 fails this check, as does type 2 when the channel has a single pack;
    // the panel still opens, with its text unchanged.
    if (packs.empty() || m_nGiftType < 1 || m_nGiftType > static_cast<int>(packs.size())) return;
    const float price = packs[m_nGiftType - 1].goodmoney;
    const std::string priceLine = giftPackPriceText(price, packs.front().goodmoney);
    // Without the language helper the text is empty, and the label keeps what the layout gave it.
    const std::string text = g_pLangUtil ? g_pLangUtil->getStr("STR_SCRETGIFT", "%s", priceLine.c_str()) : "";
    if (m_pTips && !text.empty()) m_pTips->setString(text);
}

engine::MenuFn GiftPack::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("OnGetGift", GiftPack::onGetGift);
    ENGINE_RESOLVE_MENU("onCloseClick", GiftPack::onCloseClick);
    return nullptr;
}

bool GiftPack::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_sptBg);
    KIT_BIND(m_pTips);
    KIT_BIND(m_pColorLayer);
    return false;
}

void GiftPack::setColor() {
    if (m_pColorLayer) m_pColorLayer->setVisible(false);
}

void GiftPack::onGetGift(engine::RefCounted*) {
    // The dialog goes at once; the menu keeps it alive until this call returns.
    engine::RefPtr<GiftPack> self(this);
    removeFromParent(true);
    // The entry bought matches the price shown as long as the configured list and its order have
    // not changed since entry.
    const std::vector<GoodInfo> packs = giftPacks();
    if (packs.empty() || m_nGiftType < 1 || m_nGiftType > static_cast<int>(packs.size())) return;
    const int goodsId = packs[m_nGiftType - 1].goodid;
    BaseGamePlat* plat = kit::plat();
    if (!plat) return;
    IGameManager* manager = kit::gameManager();
    // Without a game manager the purchase is still requested, with user id 0.
    const int userId = manager ? manager->getUserId() : 0;
    if (g_lobby.smsConfirm) {
        // payTip is shared through g_lobby, so it is emptied before the platform's dialog is asked
        // for.
        g_lobby.payTip.clear();
        plat->buyItemWithDlg(1, goodsId, userId, "", "", false, false);
    } else {
        plat->buyItemDirect(1, goodsId, userId, "", "");
    }
}

void GiftPack::onCloseClick(engine::RefCounted*) {
    CloseDlg();
}

void GiftPack::CloseDlg() {
    // Without a panel there is nothing to run the closing action on, so the dialog is removed
    // directly.
    if (!m_sptBg) {
        RemoveSelf();
        return;
    }
    // Shrinking and moving run together, and removal comes last in the sequence. A panel resting
    // at (480, 270) ends at (280, 10).
    m_sptBg->runAction(
        engine::act::sequence({engine::act::together({engine::act::scaleTo(0.2f, 0.2f),
                                                      engine::act::moveBy(0.2f, engine::Point(-200, -260))}),
                               engine::act::call(this, ENGINE_CALL(GiftPack::RemoveSelf))}));
}

void GiftPack::RemoveSelf() {
    removeFromParent(true);
}
