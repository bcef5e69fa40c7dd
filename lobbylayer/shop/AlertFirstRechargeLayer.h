// AlertFirstRechargeLayer: offers one of the channel's first-recharge goods (goods type 4) and buys it.
//
// Built from "Hall/ccb/AlertFirstRecharge.ccbi" through AlertFirstRechargeLoader (registered under
// "AlertFirstRechargeLayer"); the hall's main screen opens it (z 50, tag 1011) after setGiftType(n),
// the 1-based index of the entry offered: the n-th entry of the type in the channel's configuration
// order, the one entry whose price is shown and which is bought. setGiftType fills the price texts
// at once from that entry's registered goods item (the price shown without decimals). The buy button
// removes the dialog and buys the entry, through the platform's dialog when the hall's smsConfirm
// switch is on, else directly; an index outside the entries (or an entry the platform has not
// registered, for the texts) keeps the layout's texts and buys nothing. Swallows every touch at -500, its menu at -501; a touch beside the panel
// closes it. Missing members are tolerated. Engine thread only.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class AlertFirstRechargeLayer : public kit::Dialog<AlertFirstRechargeLayer, -500> {
public:
    static constexpr int kFirstRechargeType = 4;

    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setGiftType(int type);
    int getGiftType() const { return m_nGiftType; }
    // Stores a callback that none of the dialog's operations calls.
    void setTarget(engine::RefCounted* target, engine::MenuFn callback);
    void initLayer();

    void on5YuanClick(engine::RefCounted* sender);
    void onCloseClick(engine::RefCounted* sender);

    engine::Label* money() const { return m_pMoney; }
    engine::Label* tips() const { return m_pFirstTips1; }
    engine::Label* buttonLine() const { return m_pMenuLab; }

private:
    // The goods id of the entry offered, or -1 when the index is outside the channel's entries.
    int offeredGoodId() const;

    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Label> m_pTitle;
    kit::Bound<engine::Label> m_pContent;
    kit::Bound<engine::MenuItem> m_pMenuItemBuy;
    kit::Bound<engine::Label> m_pMoney;
    kit::Bound<engine::Label> m_pFirstTips1;
    kit::Bound<engine::Label> m_pMenuLab;
    int m_nGiftType = 0;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_fnTarget = nullptr;
};

using AlertFirstRechargeLoader = kit::ScreenLoader<AlertFirstRechargeLayer>;
