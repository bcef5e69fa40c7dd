// ActivityLayer: the activity centre: three tabs, the consecutive-login page (drawn here), the
// notice page and the activity page (web pages the platform lays over the content frame).
//
// Built from "Hall/ccb/Activity.ccbi" through ActivityLayerLoader (registered under "ActivityLayer").
// On entry the page is drawn from the cached consecutive-login state (kit::keepLoginState: a reward
// being claimed counts as taken); with a reward to take the page is shown, otherwise the activity
// tab opens; an error reply (hall event 107, through the dialog table's refresh) draws the page
// again, so that a reward whose claim was refused can be taken again. The web tabs open the signed notice address or the first activity of type 1 in the web
// view over m_pSp9BgSub (gift::webViewRect); every page change and the exit remove the web view
// first. The close button (and the hall's back key) calls
// the close callback and removes the centre; a touch that begins outside the background removes it
// without that call. Become-VIP replaces the centre by the VIP dialog; start-game calls the hall's
// quick start. Swallows every touch at -900, its menus at -901. Unbound members are skipped.
// Engine thread only.
#pragma once

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/gift/ContinueLoginLayer.h"
#include "lobbylayer/gift/GiftRules.h"
#include "lobbylayer/kit/ScreenKit.h"

class ActivityLayer : public kit::Dialog<ActivityLayer, -900> {
public:
    static constexpr int kTagVipDialog = HallDialogs::kTagActivityVip;

    // The hall dialog table's entry (tag 1002): callBack1 the quick start, callBack2 the close.
    static HallDialogs::Entry dialogEntry();

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setCallBack(engine::RefCounted* target, engine::MenuFn startGame, engine::MenuFn close);
    // The web view's rectangle over the content frame (zero without one).
    gift::WebRect webRect() const;

    void onContinueLogin(engine::RefCounted* sender);
    void onNotice(engine::RefCounted* sender);
    void onActivity(engine::RefCounted* sender);
    void onClose(engine::RefCounted* sender);
    void onVip(engine::RefCounted* sender);
    void cbStartGame(engine::RefCounted* sender);

    ContinueLoginLayer* page() const { return m_ContinueLoginLayer; }

private:
    enum class Tab { ContinueLogin, Notice, Activity };
    void showTab(Tab tab);
    void refillPage();
    void openWebView(const std::string& address);
    static void removeWebView();

    kit::Bound<engine::Menu> m_Menu;
    kit::Bound<engine::Menu> m_Menu1;
    kit::Bound<engine::Sprite> m_SpriteBg;
    kit::Bound<engine::NineSliceSprite> m_pSp9BgSub;
    kit::Bound<engine::MenuItem> m_miContinue;
    kit::Bound<engine::MenuItem> m_miNotice;
    kit::Bound<engine::MenuItem> m_miActivity;
    kit::Bound<ContinueLoginLayer> m_ContinueLoginLayer;
    kit::Bound<engine::Sprite> m_sptActivityTitle;
    kit::Bound<engine::Sprite> m_sptNoticeTitle;
    kit::Bound<engine::Sprite> m_sptContinueLoginMark;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnStartGame = nullptr;
    engine::MenuFn m_pfnClose = nullptr;
};

using ActivityLayerLoader = kit::ScreenLoader<ActivityLayer>;
