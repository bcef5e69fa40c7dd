// SelfInfoLayer: the player's profile panel: coins, diamonds, hands won and lost, win rate, level
// with its bar, VIP badge, avatar, nickname and user id, with the avatar, nickname, buy-coins,
// switch-account and close buttons.
//
// Built from "Hall/ccb/SelfInfo.ccbi" through SelfInfoLoader (registered under "SelfInfoLayer"); also
// hall scene 4 (getPreLoad). It only reads: the game manager's cached player record, the level table
// and the saved avatar and nickname. The avatar and nickname dialogs are added to the panel's parent
// (z 100, tag 1008) and report back through onUpdateHead / onUpdateNickName, which ask the game
// manager for the profile change (the nickname is saved and shown at once; the avatar changes when
// the web service accepts). The hall redraws the panel on its events (updateUserInfo, updateHead,
// updateNickname). Takes touches at -400, swallowing; its menus first at -401; a touch that begins
// outside the background closes the panel. Unbound members are skipped. Engine thread only.
#pragma once

#include "Core/SceneControl.h"
#include "lobbylayer/HallDialogs.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/MProgress.h"
#include "lobbylayer/kit/ScreenKit.h"

class SelfInfoLayer : public kit::Dialog<SelfInfoLayer, -400> {
public:
    static constexpr int kTagProfileDialog = 1008;

    static engine::Node* preLoad();
    static ScenePreload getPreLoad();
    // The hall dialog table's entry of the panel (tag 1007): opens it, redraws it on events 103, 142
    // (the balance changed) and 205.
    static HallDialogs::Entry dialogEntry();

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void updateUserInfo(float dt);
    void updateHead(float dt);
    void updateNickname(float dt);
    void showVipLevel();
    void setUserId(int id);
    void initLabel();
    void initProgress();

    void onUpdateHead(engine::RefCounted* chooser);
    void onUpdateNickName(engine::RefCounted* dialog);

    void onClose(engine::RefCounted* sender);
    void onChangeClick(engine::RefCounted* sender);
    void onModifyClick(engine::RefCounted* sender);
    void onModiyClick(engine::RefCounted* sender);
    void onMoreCoinClick(engine::RefCounted* sender);

    MProgress* progress() const { return m_pProgress; }

private:
    kit::Bound<engine::Sprite> m_pSpHead;
    kit::Bound<engine::Label> m_pLabCoin;
    kit::Bound<engine::Label> m_pLabDiamond;
    kit::Bound<engine::Label> m_pLabLevel;
    kit::Bound<engine::Label> m_pLabLevelPro;
    kit::Bound<engine::Label> m_pLabWin;
    kit::Bound<engine::Label> m_LabelStatic0;
    kit::Bound<engine::Label> m_LabelStatic1;
    kit::Bound<engine::Label> m_LabelStatic2;
    kit::Bound<engine::Label> m_LabelStatic3;
    kit::Bound<engine::Label> m_pLabWinRate;
    kit::Bound<engine::Label> m_pLabNickname;
    kit::Bound<engine::Label> m_pLabID;
    kit::Bound<engine::Sprite> m_sptProgressTop;
    kit::Bound<engine::Sprite> m_pSpriteVIP;
    kit::Bound<engine::Menu> m_pMenu1;
    kit::Bound<engine::Menu> m_pMenu2;
    kit::Bound<engine::Sprite> m_pSpriteBg;
    MProgress* m_pProgress = nullptr;  // a child, owned through the tree
    engine::Size m_progressTopSize;    // the bar picture's size as laid out, taken once
};

using SelfInfoLoader = kit::ScreenLoader<SelfInfoLayer>;
