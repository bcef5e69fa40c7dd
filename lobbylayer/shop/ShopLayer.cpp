/*
 * Builds the shop's list on entry: the channel's goods are filtered into m_mapInfo, one
 * ShopItemLayer is made for each and placed in m_pContainer, and the container hangs in a vertical
 * scroll view. Container and scroll view are kept for a second entry, while entries and shelves
 * are thrown away and made again. A tap on an entry comes back through onBuyClick, which moves the
 * selection and passes the goods id to the purchase dialog. The balance labels are filled apart
 * from the list, so setMyData can be called again at any time.
 */
#include "lobbylayer/shop/ShopLayer.h"

#include <string>
#include <vector>

#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/shop/ShopGoods.h"

namespace {

constexpr int kScrollZ = 100;
// Negative, so that inside the container a shelf is drawn behind the entries, which are added at
// 0.
constexpr int kShelfZ = -11;
constexpr int kQuickExchangeZ = 100;

ShopItemInfo itemInfo(const GoodInfo& good) {
    ShopItemInfo info;
    info.goodtype = good.goodtype;
    info.goodid = good.goodid;
    info.name = good.goodname;
    info.picture = good.goodpic;
    info.description = good.gooddesc;
    info.price = good.goodmoney;
    info.flag = good.flag;
    return info;
}

}  // namespace

ShopLayer::~ShopLayer() {
    // The scroll view is reference counted and may outlive this layer through another holder, so
    // it must not keep a delegate that is gone.
    if (m_pScrollView) m_pScrollView->setDelegate(nullptr);
}

ScenePreload ShopLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/shop/shop.png"};
    preload.factory = &ShopLayer::preLoad;
    return preload;
}

engine::Node* ShopLayer::preLoad() {
    engine::log("%s enter", "preLoad");
    return kit::readLayout("Hall/ccb/Shop.ccbi");
}

void ShopLayer::onEnter() {
    engine::log("%s enter", "onEnter");
    // Touches stay off until the list and labels are filled, so that none reaches a half-built
    // shop.
    setTouchEnabled(false);
    engine::Layer::onEnter();
    initShopLayer();
    setMyData();
    setTouchEnabled(true);
}

void ShopLayer::onExit() {
    engine::log("%s enter", "onExit");
    Dialog::onExit();
}

void ShopLayer::registerTouch() {
    kit::swallowTouches(this, kTouchPriority);
    // Null until the first initShopLayer, so the scroll view gets its priority only when this runs
    // after the list was built.
    if (m_pScrollView) m_pScrollView->setTouchPriority(kMenuPriority);
}

bool ShopLayer::touchBegan(engine::Touch* touch) {
    // Removal may free the layer, so nothing after it uses a member; the touch is claimed either
    // way.
    if (kit::touchOutside(m_pSpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn ShopLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onBackClick", ShopLayer::onBackClick);
    ENGINE_RESOLVE_MENU("onShopHelpClick", ShopLayer::onShopHelpClick);
    ENGINE_RESOLVE_MENU("onClose", ShopLayer::onClose);
    ENGINE_RESOLVE_MENU("onDiamondClick", ShopLayer::onDiamondClick);
    return nullptr;
}

bool ShopLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_LabelStatic1);
    KIT_BIND(m_LabelStatic2);
    return false;
}

void ShopLayer::setMyData() {
    IGameManager* manager = kit::gameManager();
    if (!manager) return;
    const UserGameInfo game = manager->getUserInfo().gameinfo;
    if (m_LabelStatic1) m_LabelStatic1->setString(std::to_string(game.coin));
    // gameGold is the balance shown as diamonds; diamondsLabel returns this same label.
    if (m_LabelStatic2) m_LabelStatic2->setString(std::to_string(game.gameGold));
}

// The position counts entries on display, not goods: with goods 0, 1 and 2 where 1 is switched
// off, itemAt(1) gives goods 2.
ShopItemLayer* ShopLayer::itemAt(int p) const {
    auto found = m_mapItem.find(p);
    return found == m_mapItem.end() ? nullptr : found->second.get();
}

void ShopLayer::clearItems() {
    for (auto& entry : m_mapItem)
        if (entry.second) entry.second->removeFromParent(true);
    m_mapItem.clear();
    // Takes away the shelves as well, which hang in the container but are not recorded in
    // m_mapItem.
    if (m_pContainer) m_pContainer->removeAllChildren(true);
}

void ShopLayer::initShopLayer() {
    const engine::Size win = engine::Director::instance()->winSize();
    const engine::Size viewSize(0.71f * win.width, 0.6f * win.height);
    if (!m_pContainer) m_pContainer = engine::Layer::create();
    // A second entry builds the list again from the configuration of the moment.
    clearItems();
    m_mapInfo.clear();

    const std::vector<GoodInfo> goods = shop::channelGoods();
    m_nShown = 0;
    for (size_t i = 0; i < goods.size(); ++i) {
        if (goods[i].onoff == 1) continue;
        ++m_nShown;
        // The key is the index before filtering and may have holes; the map is ordered, so the
        // entries still follow the configuration's order.
        m_mapInfo.emplace(static_cast<int>(i), itemInfo(goods[i]));
    }

    float contentHeight = 0;
    int p = 0;
    for (const auto& stored : m_mapInfo) {
        auto* item = dynamic_cast<ShopItemLayer*>(kit::readLayout("Hall/ccb/ShopItem.ccbi", this));
        // A layout that gives no ShopItemLayer is passed over without advancing p, so the next
        // entry takes its place.
        if (!item) continue;
        item->setAnchorPoint(engine::Point(0, 0));
        item->setPosition(engine::Point(0, 0));
        item->setItemInfo(stored.second);
        item->setBuyBack(this, ENGINE_CALL_O(ShopLayer::onBuyClick));

        const engine::Size bg = item->background() ? item->background()->getContentSize() : engine::Size();
        const float w = static_cast<float>(static_cast<int>(item->getScaleX())) * bg.width;
        // The free width is 3.5 gaps: 0.75 at the left, two between the columns and 0.75 at the
        // right. With a view 670 wide and entries of 200, gap is 70 / 3.5 = 20 and x becomes 15,
        // 235 and 455.
        const float gap = (viewSize.width - kColumns * w) / 3.5f;
        // The integer division rounds the rows up: 6 goods give 5 / 3 + 1 = 2 rows, 7 give 3.
        // Without goods the loop does not run and the height stays 0.
        contentHeight = static_cast<float>((m_nShown - 1) / kColumns + 1) * 0.39f * win.height + 0.2f * bg.height;
        const int column = p % kColumns;
        const int row = p / kColumns;
        const int x = static_cast<int>(0.75f * gap + column * (w + gap));
        // Rows are counted down from the top of the content, so row 0 has the largest y and each
        // further row lies 0.39 of the window height lower.
        const int y = static_cast<int>(contentHeight - (row * 0.39f * win.height + 1.15f * bg.height));
        engine::log("x =%d y=%d", x, y);
        item->setPosition(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        m_pContainer->addChild(item, 0, p);

        // One shelf serves a whole row, so it is made together with the row's first entry and
        // takes its height from that entry's y.
        if (column == 0)
            if (engine::Sprite* shelf = engine::Sprite::create("Hall/shop/images/shelf.png")) {
                shelf->setAnchorPoint(engine::Point(0, 0));
                shelf->setPosition(
                    engine::Point(-0.021f * win.width, y - 0.7f * shelf->getContentSize().height));
                m_pContainer->addChild(shelf, kShelfZ);
            }
        m_pContainer->setPosition(engine::Point(0, 0.026f * win.height));
        m_mapItem[p] = item;
        ++p;
    }

    if (!m_pScrollView) {
        m_pScrollView = engine::ScrollView::create(viewSize, m_pContainer.get());
        m_pScrollView->setPosition(engine::Point(0.14f * win.width, 0.173f * win.height));
        m_pScrollView->setAnchorPoint(engine::Point(0, 0));
        m_pScrollView->setContentSize(engine::Size(viewSize.width, contentHeight));
        m_pScrollView->setDirection(engine::ScrollDirection::Vertical);
        m_pScrollView->setDelegate(this);
        addChild(m_pScrollView.get(), kScrollZ);
    } else {
        // The container already hangs in the scroll view here, so only the content size has to
        // follow the new number of rows.
        m_pScrollView->setContentSize(engine::Size(viewSize.width, contentHeight));
    }
}

void ShopLayer::onBuyClick(engine::RefCounted* entry) {
    auto* item = dynamic_cast<ShopItemLayer*>(entry);
    if (!item) return;
    // Every entry is deselected before the tapped one is selected, which keeps at most one
    // selected without remembering the last.
    for (auto& shown : m_mapItem)
        if (shown.second) shown.second->setSelect(false);
    item->setSelect(true);
    shop::buyWithDialog(1, item->getItemInfo().goodid, "", "", true);
}

void ShopLayer::ExchangeCoins() {
    QuickExchangeLayer::open(this, kQuickExchangeZ, kTagQuickExchange);
}

void ShopLayer::onBackClick(engine::RefCounted* sender) {
    // Over the hall the shop is a dialog: going back a scene would leave the hall for the start scene.
    if (!kit::isOwnScene(this)) {
        onClose(sender);
        return;
    }
    SceneControl::instance()->popScene(1, 0);
}

void ShopLayer::onShopHelpClick(engine::RefCounted*) {}

void ShopLayer::onClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    removeFromParent(true);
}

void ShopLayer::onDiamondClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    ExchangeCoins();
}
