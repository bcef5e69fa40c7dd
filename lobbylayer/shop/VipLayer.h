// VipLayer: sells VIP membership (apply, extend: purchases through the platform) and hands out the
// daily VIP coins (collect), with a quick-start button once nothing is left to collect.
//
// Built from "Hall/ccb/VipLayer.ccbi" through VipLayerLoader (registered under "VipLayer"); the
// hall's main screen and the activity centre open it (z 100, tag 1001) after setOn (whether the
// channel has a VIP goods entry, goods type 1) and setCallBack (the quick start, called with the
// dialog). A player without VIP sees the apply part, a VIP the collect part with the expiry time.
// Apply buys the VIP goods directly when the hall's highPay switch is on, else through the
// platform's dialog; extend always through the dialog; without VIP goods both toast "NO_VIP_GOODS".
// Every button removes the dialog first (the menu keeps it alive until the handler returns), except
// collect, which asks the server and then offers the quick start. Swallows every touch at -400, its
// menus at -401; a touch beside the panel closes it. Missing members are tolerated. Engine thread.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class VipLayer : public kit::Dialog<VipLayer, -400> {
public:
    static constexpr int kVipGoodsType = 1;

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setOn(bool on);
    // Draws the parts and the collect button from the player's record and the daily coins' state
    // again, as on entry: collect shown and enabled while the coins can be collected, else the
    // quick start in its place.
    void showCollect();
    bool isOn() const { return m_bOn; }
    void setCallBack(engine::RefCounted* target, engine::MenuFn quickStart);

    void onApplyVip(engine::RefCounted* sender);
    void onExtendVip(engine::RefCounted* sender);
    void onRecieveBean(engine::RefCounted* sender);
    void onClose(engine::RefCounted* sender);
    void onQuickStart(engine::RefCounted* sender);

    engine::Node* applyPart() const { return m_nodeVipApply; }
    engine::Node* collectPart() const { return m_nodeVipRecieve; }
    engine::MenuItem* applyButton() const { return m_miRecieveApply; }
    engine::MenuItem* collectButton() const { return m_miRecieveBean; }
    engine::MenuItem* quickStartButton() const { return m_pQuickItem; }
    engine::Label* validTime() const { return m_labValidTime; }
    engine::Label* priceLabel() const { return m_pVipMoney; }
    engine::Label* rewardLabel() const { return m_pVipReward; }
    engine::Label* dayRewardLabel() const { return m_pVipDayReward; }
    engine::Label* dayRewardNumber() const { return m_labRecieveNum; }

private:
    // Shows the apply or the collect part; true when the daily coins can still be collected.
    bool showParts();
    void fillLabels();
    void buyVip(bool applying);

    kit::Bound<engine::Label> m_labValidTime;
    kit::Bound<engine::Node> m_nodeVipApply;
    kit::Bound<engine::Node> m_nodeVipRecieve;
    kit::Bound<engine::MenuItem> m_miRecieveApply;
    kit::Bound<engine::MenuItem> m_miRecieveBean;
    kit::Bound<engine::Menu> m_pMenu1;
    kit::Bound<engine::Menu> m_pMenu2;
    kit::Bound<engine::Menu> m_pMenu3;
    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::MenuItem> m_pQuickItem;
    kit::Bound<engine::Label> m_pVipReward;
    kit::Bound<engine::Label> m_pVipDayReward;
    kit::Bound<engine::Label> m_pVipMoney;
    kit::Bound<engine::Label> m_labRecieveNum;
    bool m_bOn = false;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_fnQuickStart = nullptr;
};

using VipLayerLoader = kit::ScreenLoader<VipLayer>;
