// HD_GameLayer: the hundred-player table (scene 101). A banker named by the server from a queue
// plays against four betting areas (1 tian, 2 di, 3 xuan, 4 huang; index 0-3 in the lists and the
// chip piles); every other player bets on them with three chips, by dragging a chip onto an area or
// tapping an area. Five hands are dealt (hand 0 the banker's) and the server settles them.
//
// Built by the layout reader from "ccb/HundredGame.ccbi" (class "HDGameLayer"); its members are
// kit::Bound and release themselves. From construction to destruction it is the game logic's
// GameInter sink: the game logic calls one operation per table event (entry state, round start,
// betting window, bet answers and totals, deal, banker queue), and hands results and the local
// player's removal over as MoveActions, which the per-frame step plays one at a time (a result runs
// 8 s on its timeline: hands opening one a second, the board and coins at 5 s, the think clock and
// the end at 8 s). After the player chose to leave, the next action ends the table.
//
// The scene handles its hall events itself (it does not pass them all to the base scene's handler:
// only those every screen shares, the connection lost, the log-in elsewhere, the kick record, the
// kept notices, a payment's success and the sound package's registration), has its own back-key
// table and opens its panels and dialogs with fixed tags and z-orders; a layout that cannot be read
// leaves that panel closed. Every bet is checked before it is sent (the
// window, the table bound, a quarter of the coins); the server's answers are what change the
// numbers, each answer once, for the bet it answers. A look-up that finds nothing (room, goods, configuration entry, member) makes its step do
// nothing. Engine thread only: layout callbacks, touches, timers, the game logic's calls and hall
// events.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/GameInter.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/GameLayer/hundred/ChipLayer.h"
#include "Classes/GameLayer/hundred/HD_AllPoker.h"
#include "Classes/GameLayer/hundred/HD_ResultBroad.h"
#include "Classes/GameLayer/hundred/Paddle.h"
#include "Classes/GameLayer/widgets/TableEvents.h"
#include "Classes/GameLayer/widgets/TableTicker.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Core/GConfig.h"
#include "Core/SceneControl.h"
#include "HundredBullFight.pb.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_GameLayer : public kit::Screen<HD_GameLayer, BaseLayer>, public GameInter {
public:
    static constexpr const char* kLayout = "ccb/HundredGame.ccbi";
    // Tags and z-orders of what the scene opens.
    static constexpr int kTagBankList = 1020;  // the banker queue and the trend share it
    static constexpr int kTagUserDetail = 1015;
    static constexpr int kTagXiaLaMenu = 1010;
    static constexpr int kTagOption = 102;
    static constexpr int kTagExitDialog = 104;
    static constexpr int kTagQuickExchange = 1030;
    static constexpr int kTagHelp = 51;
    static constexpr int kTagAlert = 1031;
    static constexpr int kTagPayDlg = 999;
    static constexpr int kTagGiftPack = 1200;
    static constexpr int kTagTipLabel = 123;
    static constexpr int kBankListZ = 60;
    static constexpr int kPanelZ = 100;
    static constexpr int kHelpZ = 200;
    static constexpr int kDialogZ = 470;
    static constexpr int kPayDlgZ = 999;
    static constexpr int kMoreCoinsZ = 1000;
    static constexpr int kGiftPackZ = 1200;
    static constexpr int kPaddleZ = 1;
    static constexpr int kCoinZ = 100;
    // Seconds of the betting window and of the think time.
    static constexpr int kBetSeconds = 12;
    static constexpr int kThinkSeconds = 5;
    static constexpr int kAreas = 4;
    static constexpr int kChips = 3;

    // The scene record of scene 101: its picture and preLoad.
    static ScenePreload getPreLoad();
    // Reads the scene's layout with its loaders; null when it cannot be read.
    static engine::Node* preLoad();

    HD_GameLayer();
    ~HD_GameLayer() override;

    // ---- engine node ----
    void update(float dt) override;  // the action-queue drain
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void registerTouch() override;

    // ---- base scene ----
    void onKeyBack() override;
    kit::BackKeyOrder backKeyOrder() override;
    void onGameEvent(int source, int id, void* data) override;
    void showGiftNotify(NotifyStru notify) override;

    // ---- layout ----
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // ---- the game logic's calls ----
    void onBetBack(int bet, int area) override;
    void gethDTableInfo(tutorial::Ans_OnEnterHundredBullFight& msg) override;
    void readyBet() override;
    void onSendPoker(tutorial::Ans_HBFDealPocker msg) override;
    void onGameOver(tutorial::Ans_HBFResult result) override;
    void onReqUpBankBack(tutorial::Ans_ApplyBanker answer) override;
    void onStartGame(tutorial::Ans_HundredBullFightStart msg) override;
    void onBetStart() override;
    void onAllBetBack(tutorial::Ans_TotalBet msg) override;
    void setUserInfo(PlayerInfo info, int asBanker) override;
    using GameInter::setUserInfo;
    void onReqUpBankListBack(tutorial::Ans_BankerList list) override;
    void onSelfLeave() override;
    void onPushDialogMsg(PushMsg msg) override;
    void onKicked(int reason) override;
    // The banker list's button refresh without the pop-up.
    virtual void backlist(tutorial::Ans_BankerList list);
    void onNotifyNewerGift() override;
    void onNotifyMysteryGift() override;
    void initData() override;
    void onBackRegion(int, std::string) override;
    void onReadySave(MoveAction action) override;
    void onSetpaixingTask(int fares, int coins, std::string name, std::string text) override;
    void onFinishPaixingTask(int a, int b) override;

    // ---- entry, timers, own labels ----
    void UiInit();
    void setAllVisiableFalse();
    void updateTime(float dt);
    void displaySceneName();
    void updataUserInfo(float dt);
    void showWaitNextTurn(bool flag);
    void onColorLayerShow(bool flag);
    void onItemTouch(engine::Node* head);
    void initFontName();
    void showVipLevel() {}

    // ---- the betting round ----
    std::string changeNum(int coin) const;
    void changeNum1();
    void initPaddle();
    void initMapXiaZhu();
    void initMapSeatRect();
    int getXiaZhuByPoint(const engine::Point& point) const;
    int getSeatByPoint(const engine::Point& point) const;
    void setBetSelect(engine::MenuItem* item);
    void AllBetUnSelect();
    void onBlueClick(engine::RefCounted* sender);
    void onOrangeClick(engine::RefCounted* sender);
    void onRedClick(engine::RefCounted* sender);
    void onTouchBeganCallBack(engine::Node* paddle);
    void onMoveEndBet(engine::Node* paddle);
    void onYaTianClick(engine::RefCounted* sender);
    void onYaDiClick(engine::RefCounted* sender);
    void onYaXuanClick(engine::RefCounted* sender);
    void onYaHuangClick(engine::RefCounted* sender);
    void SetBet(int area);
    // Sends the player's bet of `chip` on `area` (1-4) and keeps it until its answer (1223) comes:
    // an answer counts only for a bet sent and not yet answered, so a repeated answer changes
    // nothing. The bets still unanswered are forgotten when the next betting window opens.
    void sendBet(int area, int chip);
    size_t betsUnanswered() const { return m_betsSent.size(); }
    void onShowToast(const std::string& text);
    void showToastend();
    void setBtnVal(bool flag);
    void onEndBet(engine::RefCounted* sender);
    void lightShow(int index, float delay);
    void light(engine::Node* node, void* data);
    void setYaCoin(int area, int amount);
    void setAllCoin(int index, int total);
    void cleanCoin();
    void upMyCoin(int amount);
    void setPokerInfo(int hand, const int* cards, int);
    void setPlayerInfo(const PlayerInfo& info);

    // ---- the result ----
    void onGameEndAnim0();
    void openPoker();
    void ShowResult(engine::Node* node, void* data);
    std::string getBeishu(int type) const;
    void resultBroadAction();
    void winAction();
    void thinkShow();
    void onGameEndAnim1();
    void onResultBoradback(engine::Node* sender);

    // ---- banker queue and buttons ----
    void onBankListClick(engine::RefCounted* sender);
    void onBankInfoClick(engine::RefCounted* sender);
    void bankClickBack(engine::Node* sender);
    void promptShow2();
    void onTrendClick(engine::RefCounted* sender);
    void cbTrendClose(engine::Node* sender);
    void onHelpClick(engine::RefCounted* sender);
    void onClickXiaLaMenu(engine::RefCounted* sender);
    void onSetClick(engine::RefCounted* sender);
    void onClickChangeTable(engine::RefCounted* sender);
    void onReturnClick(engine::RefCounted* sender);
    void cbExitGameSure(engine::RefCounted* sender);
    void cbExitGameCancle(engine::RefCounted* sender);
    void cbRemoveCommonDialog(engine::RefCounted* sender);
    void onAlertDialogOK(engine::RefCounted* sender);
    void ShowBet(bool flag);
    void onRepeatClick(engine::RefCounted*) {}
    void showMoreCoins();
    void onMoreCoins(engine::RefCounted* sender);
    void ExchangeCoin();
    void onRechargeClick(engine::RefCounted* sender);
    void platPay(float dt);
    void onPayOffer(const std::string& desc, const std::string& order, int goodsId);

    // ---- notices, gifts, dialogs ----
    void updateGongGao(float dt);
    void applyGift(engine::Node* node);
    void onAlertDialog(const std::string& text);
    void cbClickButtonOk(engine::RefCounted* sender);
    void cbClickClose(engine::RefCounted* sender);

    // ---- observation (tests, dumps) ----
    int myRoundBet() const { return m_myRoundBet; }
    int yaCoin(int index) const { return m_YaCoin[index]; }
    int allCoin(int index) const { return m_Allcoin[index]; }
    int chipValue(int index) const { return m_chipValue[index]; }
    int chipIndex() const { return m_chipIndex; }
    int currentBet() const { return m_currentBet; }
    int upBankType() const { return m_upBankType; }
    bool isBanker() const { return m_isBanker; }
    bool isBetOpen() const { return m_betOpen; }
    bool isDealAnimated() const { return m_dealAnimated; }
    bool isPlayingResult() const { return actionFlat; }
    int betUpper() const { return m_betUpper; }
    int selfCoins() const { return m_selfInfo.coin; }
    size_t queuedActions() const { return m_actions.size(); }
    size_t queuedNotices() const { return m_ticker.noticesWaiting(); }
    const std::vector<Paddle*>& paddles() const { return m_paddles; }
    engine::Label* tickerLabel() const { return m_ticker.label(); }

private:
    // This table's steps of the hall events the tables take alike.
    static TableEvents::Steps eventSteps();
    // Whether this table leaves hall event `id` to the base scene's own handling.
    static bool sharedWithBase(int id);
    // Reads a panel's layout ("ccb/" or "Hall/ccb/" + file) with the scene's loaders; null when it
    // cannot be read.
    engine::Node* readPanel(const std::string& file);
    // The own coin and diamond labels from the player's record.
    void showOwnCounts(const UserInfo& user);
    // The gift pack of that kind (GiftPack::Kind), shrunk to 0.8 and moved right by 0.23 of the screen.
    void openGiftPack(int kind);
    // The player leaves: the hall state remembers it and the table is asked to let him go.
    void leaveTable();
    // Back to the hall at once, the game logic's lists cleared.
    void backToHall();
    // The wins of the five hands, from the result being played.
    std::vector<int> resultWins() const;
    engine::Label* allCoinLabel(int index) const;
    engine::Label* yaCoinLabel(int index) const;
    engine::Sprite* coinsBg(int index) const;
    engine::Sprite* areaLight(int index) const;
    engine::MenuItem* chipButton(int index) const;
    void drawAllCoin(int index);
    void showTableTotal(long long total);
    long long tableTotal() const;
    void toast(const std::string& text) const;
    void buyWithDialog(int count, int goodsId, const std::string& note) const;
    int ownUserId() const;

    // ---- scene state ----
    PlayerInfo m_selfInfo;
    PlayerInfo m_bankerInfo;
    int m_bankerUserId = 0;
    int m_betUpper = 0;
    bool m_isBanker = false;
    bool m_betOpen = false;
    bool m_dealAnimated = true;
    bool actionFlat = false;
    int m_upBankType = 1;
    bool m_showBankList = false;
    bool m_kickedFlag = false;
    int m_myRoundBet = 0;
    std::vector<std::pair<int, int>> m_betsSent;  // (area, chip) of each bet awaiting its answer
    std::array<int, kAreas> m_YaCoin{};
    std::array<int, kAreas> m_Allcoin{};
    std::array<int, kChips> m_chipValue{};
    int m_chipIndex = 1;
    int m_currentBet = 0;
    std::vector<Paddle*> m_paddles;  // children of the scene
    tutorial::Ans_HundredBullFightStart m_startMsg;
    tutorial::Ans_HBFDealPocker m_dealMsg;
    tutorial::Ans_HBFResult m_resultMsg;
    std::vector<HD_AllPoker::SendPoker> m_sendPokers;
    std::vector<engine::Label*> m_resultLabels;  // the bound own-bet labels
    std::map<int, engine::Rect> m_mapXiaZhu;
    std::map<int, engine::Rect> m_mapSeatRect;
    float m_coinBgWidth = 1.0f;
    engine::Point m_tipsHome;
    std::deque<MoveAction> m_actions;
    GConfig m_gameConfig;

    // ---- ticker ----
    TableTicker m_ticker;
    // The hall events the tables take alike, with this table's steps.
    TableEvents m_events;

    // ---- layout members ----
    kit::Bound<HD_AllPoker> m_pAllPoker;
    kit::Bound<DN_clock> m_pClock;
    kit::Bound<HD_ResultBroad> m_pResultBroadLayer;
    kit::Bound<ChipLayer> m_pChip;
    kit::Bound<engine::Layer> m_pColorLayer;
    kit::Bound<engine::Sprite> m_pSpriteWaitGame;
    kit::Bound<engine::Label> m_pSysTime;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemUp, m_pMenuItemDown;
    kit::Bound<engine::Menu> m_pMenuCoinBtn;
    kit::Bound<engine::MenuItem> m_P_Btn_BlueChip, m_P_Btn_OrangeChip, m_P_Btn_RedChip;
    kit::Bound<engine::Label> m_pYaCoin_Tian, m_pYaCoin_Di, m_pYaCoin_Xuan, m_pYaCoin_Huang;
    kit::Bound<engine::Label> m_pAllCoin_Tian, m_pAllCoin_Di, m_pAllCoin_Xuan, m_pAllCoin_Huang;
    kit::Bound<engine::Sprite> m_pLightTian, m_pLightDi, m_pLightXuan, m_pLightHuang;
    kit::Bound<engine::Label> m_pLabelTimeName;
    kit::Bound<engine::Label> m_pDanzhu;
    kit::Bound<engine::Label> m_LabelSceneName;
    kit::Bound<UserHeadBase> m_userHeadItemBank;
    kit::Bound<engine::Sprite> m_pMoreCoinsLight;
    kit::Bound<engine::Node> m_pNode_XiaLaMenu;
    kit::Bound<engine::Layer> m_pLayerGongGao;
    kit::Bound<engine::Sprite> m_pSpriteGongGaoBgL, m_pSpriteGongGaoBgR;
    kit::Bound<engine::Sprite> m_pSpriteLaba;
    kit::Bound<engine::ScrollView> m_pScrollViewGongGao;
    kit::Bound<engine::Sprite> m_pSpriteFare;
    kit::Bound<engine::Sprite> m_pSpriteCoinEffect;
    kit::Bound<engine::Label> m_pLabelMyNickName, m_pLabelMyCoinCount, m_pLabelMyDiamondCount;
    kit::Bound<engine::Label> m_pBlueChip, m_pOrangeChip, m_pRedChip;
    kit::Bound<engine::Sprite> m_pCoinsBg1, m_pCoinsBg2, m_pCoinsBg3, m_pCoinsBg4;
    kit::Bound<engine::MenuItem> m_pTrendItem;
    kit::Bound<engine::MenuItem> m_pRepeatItem;
    kit::Bound<engine::Layer> m_pBetLabelLayer;
    kit::Bound<engine::Layer> m_pBetTipsLayer;
    kit::Bound<engine::NineSliceSprite> m_pBetTipsbg;
};

using HD_GameLayerLoader = kit::ScreenLoader<HD_GameLayer>;
