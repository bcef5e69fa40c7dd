// ShopLayer: the shop: the goods of the player's channel three to a row on shelves in a vertical
// scroll view, the player's coins and diamonds, and a diamond button to the quick exchange.
//
// Built from "Hall/ccb/Shop.ccbi" through ShopLoader (registered under "ShopLayer"); the hall's main
// screen opens it as a dialog (z 100, tag 1005) and it is also hall scene 5 (getPreLoad). On entry it
// builds the entries (goods with onoff 1 are left out and take no place), fills the coins and
// diamonds, and scrolls nothing: the list, its container and the scroll view are built once and a
// second entry rebuilds the entries in place. Tapping an entry or its buy button selects it and buys
// it through the platform's purchase with dialog; the coins change when the server pushes the
// player's record or a balance change alone (the hall calls setMyData then). The back button goes
// back a scene when the shop is scene 5 and closes it when it is a dialog. Swallows every touch at
// -400 (the scroll view and the menu at -401); a touch beside the panel closes the shop. Engine
// thread only.
#pragma once

#include <map>

#include "Core/SceneControl.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/shop/ShopItemLayer.h"

class ShopLayer : public kit::Dialog<ShopLayer, -400>, public engine::ScrollViewDelegate {
public:
    static constexpr int kTagQuickExchange = 1030;
    static constexpr int kColumns = 3;

    ~ShopLayer() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The scene record of hall scene 5, and the factory that reads the shop's layout.
    static ScenePreload getPreLoad();
    static engine::Node* preLoad();

    void setMyData();
    void initShopLayer();
    void ExchangeCoins();
    // The buy callback of every entry (the entry is the argument).
    void onBuyClick(engine::RefCounted* entry);

    void onBackClick(engine::RefCounted* sender);
    void onShopHelpClick(engine::RefCounted* sender);
    void onClose(engine::RefCounted* sender);
    void onDiamondClick(engine::RefCounted* sender);

    int shownCount() const { return m_nShown; }
    // The entry at display position p (null when none).
    ShopItemLayer* itemAt(int p) const;
    engine::Layer* container() const { return m_pContainer.get(); }
    engine::ScrollView* scrollView() const { return m_pScrollView.get(); }
    engine::Label* coinsLabel() const { return m_LabelStatic1; }
    engine::Label* diamondsLabel() const { return m_LabelStatic2; }

private:
    void clearItems();

    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Label> m_LabelStatic1;
    kit::Bound<engine::Label> m_LabelStatic2;
    std::map<int, ShopItemInfo> m_mapInfo;  // goods index in the configuration -> what it shows
    std::map<int, engine::RefPtr<ShopItemLayer>> m_mapItem;  // display position -> entry
    int m_nShown = 0;
    engine::RefPtr<engine::Layer> m_pContainer;
    engine::RefPtr<engine::ScrollView> m_pScrollView;
};

using ShopLoader = kit::ScreenLoader<ShopLayer>;
