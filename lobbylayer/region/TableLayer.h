// TableLayer: the hall's main screen (scene 2), where a player lives between hands.
//
// Three pages: the main page (system menu, quick start, player panel, menu bar, first-recharge
// button), the play-type page (one PlayTypeItem per run of regions of one play type) and the room
// page (the PlaySceneItem rooms of one play type in two columns). The page shown lives in the hall
// state (hallViewMode, curPlayType, defaultPlayType), so a new screen after a table shows the page
// the player left. Built by the layout reader from "Hall/ccb/Table.ccbi" ("TableLayer") for every
// entry to scene 2; members are kit::Bound and release themselves.
//
// Entering a room: a room tap (lower bound only), a play-type tap with a single room, quick start
// (the first room of the play type that fits), the higher room after the server's too-many-coins
// answer; every path ends in onQuickStart, every offer in a platform purchase (a goods id below 0 or
// missing from the channel's goods makes no offer). Around it: the pop-up chain after entry
// (newcomer gift, seven-day gift, consecutive log-in, VIP giving), the kick notice, the once-per-
// process resource check, the notice ticker, the hall events and the menu buttons. Dialogs that
// other folders build open through HallDialogs (a dialog not plugged in logs and opens nothing);
// the common dialogs through the screen kit. A look-up that finds nothing (room, region, goods,
// pay scene, layout) makes its step do nothing. The screen hears every hall event on the engine
// thread (the base scene's handling first); work on the scene is scheduled on it. Engine thread
// only.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Core/SceneControl.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/region/PlaySceneItem.h"

class CommonDialog;

class TableLayer : public kit::Screen<TableLayer, BaseLayer>, public engine::ScrollViewDelegate {
public:
    // Touch priorities: the screen itself, and its menus and lists (before the entries at -300).
    static constexpr int kTouchPriority = 300;
    static constexpr int kMenuPriority = -305;
    // Tags and z-orders of what the screen opens itself.
    static constexpr int kTagDownRes = 1010;
    static constexpr int kTagAlert = 1032;
    static constexpr int kTagKick = 4000;  // kick notices and the too-many-coins offer
    static constexpr int kTagBankrupt = 1030;
    static constexpr int kTagExitOffer = 5000;
    static constexpr int kCommonDialogZ = 470;
    static constexpr int kDialogZ = 100;
    static constexpr int kPromptZ = 100;
    static constexpr int kFirstRechargeZ = 50;
    static constexpr int kGiftZ = 900;
    static constexpr int kKeepLoginZ = 800;

    // Reads the screen's layout; null when it cannot be read.
    static engine::Node* preLoad();
    // The scene record of scene 2: its pictures and preLoad.
    static ScenePreload getPreLoad();

    TableLayer() = default;
    ~TableLayer() override;

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void onKeyBack() override;
    kit::BackKeyOrder backKeyOrder() override;
    void onGameEvent(int source, int id, void* data) override;
    void onCoinTooEnough(std::string text) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The scroll-view delegate: nothing to do.
    void didScroll(engine::ScrollView*) override {}
    void didZoom(engine::ScrollView*) override {}
    virtual void scrollViewMoveEnd(engine::ScrollView*) {}

    // --- pages, lists and panel
    void initLayer();
    void initPlayType();
    void drawPlayTypeLayer();
    void drawPlaySceneLayer(int playType);
    PlaySceneItem* getSenceItem(int roomId) const;
    void updateSenceFare(float dt);
    void onClickDnGameLobby(engine::RefCounted* sender);
    void onClickReturn(engine::RefCounted* sender);
    void callfuncShowSubMainLayer();
    void callfuncShowMainLayer();
    void setCanClickBackKey(float dt);
    void updateUserInfo(float dt);
    void showVipLevel();
    void initMyCoint(bool show);
    void initVersionId(bool show);
    void initOnlineCount(bool show);
    void updateMailCount(float dt);
    void initClound(float dt);
    void initWind(float) {}

    // --- entering rooms, quick start and pay prompts
    void onQuickStart(int roomId);
    void cbClickPlayScene(engine::RefCounted* item);
    void cbClickPlayType(engine::RefCounted* item);
    void onClickDnQuickStart(engine::RefCounted* sender);
    void cbClickUnReadyKick(engine::RefCounted* sender);
    void cbClickNoOptionKick(engine::RefCounted* sender);
    // The button of a kick notice for coins that fit no room: the relief when it is due, else the
    // top-up offer of the last room's play type.
    void cbClickShortCoinsKick(engine::RefCounted* sender);
    void cbClickGaoJiChang(engine::RefCounted* sender);
    void onPay(int goodsId, int count, const std::string& note);
    void protectEnter(float dt);
    void showProtectEnter(const std::string& text);
    void cbClickBankruptProtect(engine::RefCounted* sender);
    void cbClickBuyMoreCoin(engine::RefCounted* sender);
    void cbClickBGBuyVip(engine::RefCounted* sender);
    void cbClickBGMakeSure(engine::RefCounted*) {}
    void cbClickBGClose(engine::RefCounted*) {}
    void onClickFirstRecharge(engine::RefCounted* sender);
    int getGiftType() const { return m_bFirstRechargeDone ? 0 : 1; }
    void onClickComeBack(engine::RefCounted* sender);
    void cbClickBuyCoin(engine::RefCounted* dialog);
    void cbClickExitApp(engine::RefCounted* sender);
    void cbRemoveCommonDialog(engine::RefCounted* dialog);

    // --- pop-ups, kick notice, resource check, ticker, menus
    void popupWindow(float dt);
    void onNewerGive(float dt);
    void newGiveClose(engine::RefCounted* sender);
    void onNewerSevenGive(float dt);
    void newSevenGiveClose(engine::RefCounted* sender);
    void onKeepLoginInfo(float dt);
    void KeepLoginClose(engine::RefCounted* sender);
    void onKickshow(float dt);
    void onCheckSound(float dt);
    void onClickDownRes(engine::RefCounted* dialog);
    void onClickDownResCancle(engine::RefCounted* dialog);
    void onClickClose(engine::RefCounted* dialog);
    void initGongGao();
    void updateGongGao(float dt);
    void showGongGaoEnd();
    void initQuickStartAction(float dt);
    void onAlertDialog(const std::string& text);

    void onClickShop(engine::RefCounted* sender);
    void onClickRank(engine::RefCounted* sender);
    void onClickMailInfo(engine::RefCounted* sender);
    void onClickHeadIcon(engine::RefCounted* sender);
    void onClickSystemSet(engine::RefCounted* sender);
    void onClickGiftBao(engine::RefCounted* sender);
    void onClickVip(engine::RefCounted* sender);
    void onClickSystemHelp(engine::RefCounted* sender);
    void onClickExchange(engine::RefCounted* sender);
    void onClickBag(engine::RefCounted* sender);
    void onClickActivity(engine::RefCounted* sender);

    // --- observation
    int playTypeCount() const { return m_nPlayTypeCount; }
    bool canClickBackKey() const { return m_bCanClickBackKey; }
    bool isClickScene() const { return m_bClickScene; }
    bool isFirstRechargeDone() const { return m_bFirstRechargeDone; }
    bool isGiftShown() const { return m_bGiftShown; }
    bool isKeepLoginShown() const { return m_bKeepLoginShown; }
    bool isNoticeShowing() const { return m_bNoticeShowing; }
    size_t noticeQueueSize() const { return m_dqNotice.size(); }
    engine::Label* noticeLabel() const { return m_pLabelNotice; }
    const std::vector<SceneRemainFare>& remainFares() const { return m_vecRemainFare; }
    engine::ScrollView* playTypeList() const { return m_pScrollViewPlayType; }
    engine::ScrollView* roomList() const { return m_pScrollViewPlayScene; }

private:
    void initSystemMenu();
    void initInfoSelf();
    void initQuickStart();
    void initMenuBar();
    // What every page change away from a page does: back key off until the slide is over, the
    // displays hidden, the system menu up, the menu bar with (or without) its quick-start button
    // back to its place, the first-recharge button out to the right.
    void leavePage(bool quickStartBar);
    // The slide back to the main page; the background takes `seconds`, eased out with `rate`.
    void slideToMainPage(float seconds, float rate);
    // The first-recharge button's way back: to the far position in 2 s, then its own in 1 s.
    void bringBackFirstRecharge();

    // Steps 3 and 4 of a room tap: start the room when the coins reach its lower bound, otherwise
    // offer the goods of the last room started.
    void tapRoom(int roomId);
    // The quick-start rule of the current play type.
    void quickStartRule();
    // The player's coins and user id (0 without a game manager).
    static int playerCoins();
    static int playerId();
    // A purchase through the platform's own dialog, the note kept as the hall's pay tip.
    static void buyWithDialog(int count, int goodsId, const std::string& note, bool personalized = true);
    // Whether the goods id is among the channel's goods (ids below 0 never are).
    bool channelHasGoods(int goodsId) const;
    // The relief prompt with the reliefs left shown as `left`.
    void openReliefPrompt(int left);
    // Downloads every resource pack whose version is configured and whose pack is missing.
    void downloadMissingPacks(const char* headLog);
    void showKickNotice(int type);
    // Reliefs remain and the coins are below the relief mark.
    bool reliefDue() const;
    // The goods of the first room of the last room's play type, when on sale, with the note that
    // the coins fit no room.
    void offerKickTopUp();

    kit::Bound<engine::Layer> m_pLayerBg;
    kit::Bound<engine::Sprite> m_pSpriteCloud;
    kit::Bound<engine::Node> m_pNodeWind;
    kit::Bound<engine::Label> m_pLabelVersionId;
    kit::Bound<engine::Layer> m_pLayerGongGao;
    kit::Bound<engine::ScrollView> m_pScrollView;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemExit;
    kit::Bound<engine::MenuItem> m_pMenuItemSystemSet;
    kit::Bound<engine::MenuItem> m_pMenuItemSystemHelp;
    kit::Bound<engine::MenuItem> m_pMenuItemReturn;
    kit::Bound<engine::Menu> m_pMenufirstRecharge;
    kit::Bound<engine::MenuItem> m_pMenuItemFirstRecharge;
    kit::Bound<engine::Menu> m_pMenuQuickStart;
    kit::Bound<engine::MenuItem> m_pMenuItemQuickStart;
    kit::Bound<engine::Layer> m_pLayerInfo;
    kit::Bound<engine::Layer> m_pLayerMail;
    kit::Bound<engine::Label> m_pLabelMailCount;
    kit::Bound<engine::Sprite> m_pSpriteHeadIcon;
    kit::Bound<engine::Sprite> m_pSpriteVip;
    kit::Bound<engine::Label> m_pLabelNickName;
    kit::Bound<engine::Label> m_pLabelCoinCount;
    kit::Bound<engine::Label> m_pLabelDiamondCount;
    kit::Bound<engine::Label> m_pLabelPlayCount;
    kit::Bound<engine::Label> m_pLabelWinRate;
    kit::Bound<engine::Menu> m_pMenuSelfInfo;
    kit::Bound<engine::Layer> m_pLayerMenuBar;
    kit::Bound<engine::Menu> m_pMenuBar;
    kit::Bound<engine::MenuItem> m_pMenuItemShop;
    kit::Bound<engine::MenuItem> m_pMenuItemRank;
    kit::Bound<engine::MenuItem> m_pMenuItemExchange;
    kit::Bound<engine::MenuItem> m_pMenuItemActivity;
    kit::Bound<engine::MenuItem> m_pMenuItemBag;
    kit::Bound<engine::MenuItem> m_pMenuItemQuickStartBar;
    kit::Bound<engine::MenuItem> m_pMenuItemGameLobby;
    kit::Bound<engine::Layer> m_pLayerShopTip;
    kit::Bound<engine::Label> m_pLabelShopTipCount;
    kit::Bound<engine::Layer> m_pLayerRankTip;
    kit::Bound<engine::Label> m_pLabelRankTipCount;
    kit::Bound<engine::Layer> m_pLayerExchangeTip;
    kit::Bound<engine::Label> m_pLabelExchangeTipCount;
    kit::Bound<engine::Layer> m_pLayerActivityTip;
    kit::Bound<engine::Label> m_pLabelActivityTipCount;
    kit::Bound<engine::Layer> m_pLayerBagTip;
    kit::Bound<engine::Label> m_pLabelBagTipCount;
    kit::Bound<engine::Layer> m_pLayerMyCoin;
    kit::Bound<engine::Sprite> m_pSpriteMyCoin;
    kit::Bound<engine::Label> m_pLabelMyCoinCount;
    kit::Bound<engine::Layer> m_pLayerMyDiamond;
    kit::Bound<engine::Sprite> m_pSpriteMyDiamond;
    kit::Bound<engine::Label> m_pLabelMyDiamondCount;
    kit::Bound<engine::Layer> m_pLayerOnline;
    kit::Bound<engine::Sprite> m_pSpritePeople;
    kit::Bound<engine::Label> m_pLabelOnlineCount;
    kit::Bound<engine::ScrollView> m_pScrollViewPlayType;
    kit::Bound<engine::ScrollView> m_pScrollViewPlayScene;

    bool m_bFirstRechargeDone = false;
    bool m_bGiftShown = false;
    bool m_bKeepLoginShown = false;
    // The seven-day gift was closed before the consecutive-login record came: its page opens when
    // that record comes.
    bool m_bKeepLoginAwaited = false;
    int m_nPlayTypeCount = 0;
    int m_nLastPlayType = 0;
    bool m_bClickScene = false;
    bool m_bNoticeShowing = false;
    bool m_bCanClickBackKey = true;
    engine::Label* m_pLabelNotice = nullptr;  // retained once created
    engine::Point m_ptBgPos, m_ptMenuPos, m_ptMenuBarPos, m_ptQuickStartPos, m_ptFirstRechargePos,
        m_ptFirstRechargeFarPos;
    std::deque<std::string> m_dqNotice;
    std::map<int, engine::RefPtr<PlaySceneItem>> m_mapSceneItem;
    std::vector<SceneRemainFare> m_vecRemainFare;
    GameMailCountMsg m_mailCount;
};

using TableLayerLoader = kit::ScreenLoader<TableLayer>;
