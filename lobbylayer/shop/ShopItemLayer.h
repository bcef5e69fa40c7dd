// ShopItemLayer: one goods entry on the shop's shelves: icon, name, description, price, buy button
// and corner mark.
//
// Built by the shop from "Hall/ccb/ShopItem.ccbi" through ShopItemLoader (registered under
// "ShopItemLayer"). setItemInfo fills the texts; the shop's buy callback (setBuyBack, called with the
// entry) runs on the buy button (with the button sound) or on a tap of the entry (without). A tap is
// a touch that begins inside both the shop's visible list area and the entry's tap area (its
// background's box less 18 left and right and 15 at the bottom) and ends without moving more than
// half the tap area's width along either axis; a longer move is a scroll. The entry listens at -401
// without swallowing, so the scroll view sees the same touch. Missing members are tolerated.
// Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

// What one entry shows.
struct ShopItemInfo {
    int goodtype = -1;
    int goodid = -1;
    std::string name;
    std::string picture;
    std::string description;
    float price = 0;
    int flag = 0;  // the corner mark
};

class ShopItemLayer : public kit::Screen<ShopItemLayer> {
public:
    static constexpr int kTouchPriority = -401;

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setItemInfo(const ShopItemInfo& info);
    const ShopItemInfo& getItemInfo() const { return m_info; }
    // The buy callback's target (not retained: the shop holds its entries) and function.
    void setBuyBack(engine::RefCounted* target, engine::ObjectFn callback);
    void setSelect(bool selected);
    void showFlag(int type);
    // Whether the touch lies in the shop's visible list area and in the entry's tap area.
    bool isTouchLegle(engine::Touch* touch) const;

    void onBuyClick(engine::RefCounted* sender);

    const engine::Rect& tapArea() const { return m_rcTap; }
    bool isPressed() const { return m_bPressed; }
    engine::Label* priceLabel() const { return m_pLabMonney; }
    engine::Node* flagNode() const { return m_pNodeFlag; }
    engine::Sprite* flagPicture() const { return m_pFlagBg; }
    engine::Sprite* selectMark() const { return m_pSpriteSelect; }
    engine::Sprite* background() const { return m_pShopItemBg; }

private:
    void buy();

    kit::Bound<engine::Sprite> m_pShopItemBg;
    kit::Bound<engine::Sprite> m_pSpIcon;
    kit::Bound<engine::Label> m_pLabName;
    kit::Bound<engine::Label> m_pLabTip;
    kit::Bound<engine::Label> m_pLabMonney;
    kit::Bound<engine::Label> m_ItemBuy1;
    kit::Bound<engine::Label> m_ItemBuy2;
    kit::Bound<engine::Sprite> m_pSpriteSelect;
    kit::Bound<engine::Node> m_pNodeFlag;
    kit::Bound<engine::Sprite> m_pFlagBg;
    kit::Bound<engine::Label> m_LabelFlag;
    kit::Bound<engine::Sprite> m_pBiaoQian;
    ShopItemInfo m_info;
    engine::RefCounted* m_pBuyTarget = nullptr;
    engine::ObjectFn m_fnBuy = nullptr;
    engine::Rect m_rcTap;
    engine::Point m_ptStart;
    bool m_bPressed = false;
};

using ShopItemLoader = kit::ScreenLoader<ShopItemLayer>;
