// JJ_TakeCoinLayer: the athletics table's buy-in dialog (layout class "JJ_TakeCoinLayer", file
// "ccb/JJ_TakeCoinLayer.ccbi"). The player chooses the take with a slider between the room's
// minimum and what the coins allow (at most the room's maximum), or with plus and minus in steps of
// a hundredth of the maximum; sees the bounds, the own coins and the amount chosen last time; and
// sets at most one of two automatic-take choices. Take remembers the amount ("TAKECOINCOUNT") and,
// while the table status is 1 or 5, calls the owner's take handler; buy calls the buy handler; each
// then closes the dialog, as do close and a touch outside the background.
//
// Modal: touches at -400, its menu and the slider at -401. The owner is borrowed; members are bound
// and retained, unbound ones skipped. The only lasting state is the settings "Run1st",
// "TAKECOINCOUNT", "TAKE_WAY_1", "TAKE_WAY_2". Engine thread only.
#pragma once

#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Slider.h"
#include "lobbylayer/kit/ScreenKit.h"

class JJ_TakeCoinLayer : public kit::Dialog<JJ_TakeCoinLayer, -400> {
public:
    static constexpr int kSliderZ = 10;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setCallBack(engine::RefCounted* owner, engine::MenuFn buy, engine::MenuFn take);
    // Reads the coins and the room's bounds and lays the dialog out (run at each entry).
    void initLayer();
    // Reads the coins again after a balance change: the coin texts and what the slider allows; the
    // amount chosen stays, within the new bounds.
    void refreshCoins();
    void onChangeTakeCoin(engine::RefCounted* sender, unsigned event);

    void onClickDecrease(engine::RefCounted* sender);
    void onClickIncrease(engine::RefCounted* sender);
    void onClickCheckBox1(engine::RefCounted* sender);
    void onClickCheckBox2(engine::RefCounted* sender);
    void onClickBuyCoin(engine::RefCounted* sender);
    void onClickTakeCoin(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);

    engine::Slider* slider() const { return m_pSlider; }
    const jjwidget::TakeRange& range() const { return m_range; }

    kit::Bound<engine::Node> m_pNode_Count, m_pNode_Progress;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem_Decrease, m_pMenuItem_Increase, m_pMenuItem_CheckBox1,
        m_pMenuItem_CheckBox2;
    kit::Bound<engine::Label> m_pLabel_LimitLow, m_pLabel_LimitUp, m_pLabel_Text1, m_pLabel_Text2,
        m_pLabel_TotalCoinCount, m_pLabel_TakeCoinCount, m_pLabel_BuyCoin, m_pLabel_TakeCoin;
    kit::Bound<engine::Sprite> m_pSprite_CheckBox1, m_pSprite_CheckBox2;
    kit::Bound<engine::NineSliceSprite> m_pSpriteBg;

private:
    // The own coins and the amount taken last time (marked when the coins fall short of it).
    void showCoins(int remembered);
    void showCount(int amount);
    void setSliderValue(int value);
    void close();

    engine::Slider* m_pSlider = nullptr;  // a child of the dialog once created
    engine::Point m_countHome;
    jjwidget::TakeRange m_range;
    int m_coins = 0;
    engine::RefCounted* m_pOwner = nullptr;
    engine::MenuFn m_buy = nullptr, m_take = nullptr;
};

using JJ_TakeCoinLayerLoader = kit::ScreenLoader<JJ_TakeCoinLayer>;
