/*
 * Presents one pay offer and passes the player's answer on. The layout reader's lookups,
 * bindMember and resolveMenuCallback, tie nodes and buttons to this class by name. setPayDecs must
 * run after that binding, since it places the text on m_pSpriteBg, and before a press, since
 * onClickPay has only the stored order text to send. Both button handlers end by removing the
 * dialog.
 */
#include "lobbylayer/common/PayDlgLayer.h"

#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/base/Log.h"
#include "engine/widgets/RichLabel.h"
#include "lobbylayer/common/PayDesc.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

const engine::Color3 kTextColor(87, 44, 15);
constexpr float kDescWidth = 370;
constexpr float kDescHeight = 110;
constexpr int kDescZ = 100;
constexpr float kFontSize = 22;
const char* const kFont = "Helvetica";

// Splits a packed 0xRRGGBB value: 0xFF8000 becomes 255, 128, 0. Bits above the lowest 24 are
// dropped.
engine::Color3 toColor(int rgb) {
    return engine::Color3(static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                          static_cast<uint8_t>(rgb & 0xFF));
}

// The description of a registered goods item, for an offer that brings none; nothing for goods
// that are not registered (no price or amount is known to offer).
std::string itemDescription(int goodsId) {
    BaseGamePlat* plat = kit::plat();
    if (!plat || !g_pLangUtil) return std::string();
    const std::map<int, ItemInfo> items = plat->getGoodsItems();
    auto found = items.find(goodsId);
    if (found == items.end()) return std::string();
    // Refers into the local map, so it is valid only until this function returns.
    const ItemInfo& item = found->second;
    const int preprice = static_cast<int>(item.preprice);
    switch (item.goodtype) {
        // This text takes the price alone; the other two take the coin amount first and the price
        // second, matching their "%d%d" order.
        case 1:
            return g_pLangUtil->getStr("STR_VIP_PAY_INFO", "%d", preprice);
        case 3:
            return g_pLangUtil->getStr("STR_PAYDIAMOD_INFO", "%d%d", item.coin, preprice);
        default:
            return g_pLangUtil->getStr("STR_PAY_INFO", "%d%d", item.coin, preprice);
    }
}

}  // namespace

engine::MenuFn PayDlgLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickPay", PayDlgLayer::onClickPay);
    ENGINE_RESOLVE_MENU("onClickClose", PayDlgLayer::onClickClose);
    return nullptr;
}

bool PayDlgLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pSpriteTitleBg);
    KIT_BIND(m_pLabelTitle);
    KIT_BIND(m_pColorLayer);
    return false;
}

void PayDlgLayer::setPayDecs(std::string desc, const std::string& tip, const std::string& orders,
                             int goodsId) {
    m_strOrders = orders;
    if (desc.empty()) desc = itemDescription(goodsId);

    // A second call replaces the description rather than stacking another over it.
    if (m_pDesc) m_pDesc->removeFromParent(true);
    m_pDesc = engine::RichLabel::create(engine::Size(kDescWidth, kDescHeight));
    // Keeps the fixed 370 by 110 box, so the centred anchor below centres the box, however short
    // the text is.
    m_pDesc->setAdaptsToContent(false);
    // Segments run on in the order they are pushed: the indent, then the tip, then the coloured
    // description.
    m_pDesc->pushText(0, kTextColor, 255, "        ", kFont, kFontSize);
    m_pDesc->pushText(0, kTextColor, 255, tip, kFont, kFontSize);
    for (const dataInfo& segment : splitPayDesc(desc))
        m_pDesc->pushText(0, toColor(segment.color), 255, segment.text, kFont, kFontSize);
    m_pDesc->setAnchorPoint(engine::Point(0.5f, 0.5f));
    if (m_pSpriteBg) m_pDesc->setPosition(m_pSpriteBg->getPosition());
    addChild(m_pDesc, kDescZ);
}

// Only hides m_pColorLayer; nothing in this class shows it again.
void PayDlgLayer::setColorLayershow() {
    if (m_pColorLayer) m_pColorLayer->setVisible(false);
}

void PayDlgLayer::onClickPay(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (!m_strOrders.empty()) {
        // The order goes out before the removal below, which may destroy this dialog and
        // m_strOrders with it.
        if (BaseGamePlat* plat = kit::plat()) plat->payByOrders(m_strOrders);
    }
    removeFromParent(true);
}

void PayDlgLayer::onClickClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    kit::claimRelief();
    removeFromParent(true);
}
