// GameLayer: the six-seat bullfight table (scene 100), for both modes: snatch-the-banker (region type
// 1) and world war (region type 2), read from the current table's region whenever needed.
//
// Built from "ccb/DN_newGame.ccbi" (root class "GameLayer") by preLoad; it owns the table's widgets
// through its layout members (kit::Bound, released with the scene) and is the game logic's sink from
// construction: one GameInter call per table event. It follows the hand (table restore by status,
// seats, ready with the held wait list, snatch, multiple, deal, show), queues the results and the
// player's removal and plays one result at a time from its per-frame step, runs the two settlement
// timelines with their chip flights, shows the rewards and offers (play-count task, online-time gift,
// floating gift, gift packs, more coins, pay or exchange, slot), handles leaving, changing table and
// kicks, scrolls the ticker and passes chat, faces and thrown expressions on.
//
// Files: GameLayer.cpp (layout, lifecycle, back key, hall events), GameLayerHand.cpp (the hand),
// GameLayerResult.cpp (queue and settlement), GameLayerRewards.cpp, GameLayerLeave.cpp,
// GameLayerTicker.cpp; pure rules in GameLayerRules.h. Every member is optional: a step whose member
// is unbound does nothing. Exit and destruction stop being the sink only while it is this scene.
// Engine thread only (the download thread's 403 is handed to the engine thread before it arrives).
#pragma once

#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Classes/GameInter.h"
#include "Classes/GameLayer/bullfight/DN_AllPoker.h"
#include "Classes/GameLayer/bullfight/DN_ChoiceTimesLayer.h"
#include "Classes/GameLayer/bullfight/DN_ScoreChange.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/GameLayer/bullfight/DN_userQiangZhuang.h"
#include "Classes/GameLayer/bullfight/DN_userReady.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/bullfight/GameLayerRules.h"
#include "Classes/GameLayer/widgets/TableEvents.h"
#include "Classes/GameLayer/widgets/TableTicker.h"
#include "Classes/GameLayer/widgets/CDynamicExpressionLayer.h"
#include "Classes/GameLayer/widgets/ChatShowLayer.h"
#include "Classes/GameLayer/widgets/TableGiftBox.h"
#include "Classes/GameLayer/widgets/TableTaskChest.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "Core/SceneControl.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

class CommonDialog;
class ITable;
class SlotLayer;

class GameLayer : public kit::Screen<GameLayer, BaseLayer>, public GameInter {
public:
    static constexpr const char* kLayout = "ccb/DN_newGame.ccbi";
    // The scene's game states.
    enum { kStateWaiting = 1, kStatePlaying = 2, kStateResult = 5 };
    // Region types.
    enum { kSnatchMode = 1, kWorldWarMode = 2 };
    // Tags of what the scene opens.
    static constexpr int kTagMenuOrChat = 100;
    static constexpr int kTagSettings = 102;
    static constexpr int kTagExitDialog = 104;
    static constexpr int kTagSlot = 109;
    static constexpr int kTagKickDialog = 135;
    static constexpr int kTagTaskReward = 1000;
    static constexpr int kTagQuickExchange = 1030;
    static constexpr int kTagAlert = 1031;
    static constexpr int kTagGiftPack = 1200;
    // z-orders.
    static constexpr int kPanelZ = 100;
    static constexpr int kDialogZ = 470;
    static constexpr int kGiftPackZ = 1200;
    static constexpr int kChipZ = 20;
    static constexpr int kGiftNodeZ = 100;
    // The name of a flying chip sprite.
    static constexpr const char* kChipName = "chip";
    // Sounds.
    static constexpr int kSoundButton = 0;
    static constexpr int kSoundChip = 43;
    static constexpr int kSoundOwnWin = 44;
    static constexpr int kSoundSlotWin = 57;
    // Seconds of the clock in each phase.
    static constexpr int kClockSeconds = 10;
    static constexpr int kClockAfterResult = 8;

    // The scene record of scene 100, and the factory that reads the layout.
    static ScenePreload getPreLoad();
    static engine::Node* preLoad();

    GameLayer();
    ~GameLayer() override;

    // ---- engine and base scene ----
    void update(float dt) override;  // the per-frame drain of the action queue
    void onEnter() override;
    void onExit() override;
    void onKeyBack() override;
    kit::BackKeyOrder backKeyOrder() override;
    void onGameEvent(int source, int id, void* data) override;
    void showGiftNotify(NotifyStru notice) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // ---- GameInter ----
    void SetPlayerInfo(int viewSeat, PlayerInfo& player) override;
    void onSelfStandup(PlayerInfo player) override;
    void onSelfSitDown(PlayerInfo player, bool animate) override;
    void onPlayerState(PlayerGeneralAction action) override;
    void setPlayerReady(tutorial::DN_Ans_PlayerReady& msg) override;
    void InitGameLayer() override;
    void initData() override;
    void onReadySave(MoveAction action) override;
    void ClearPlayerInfo(int viewSeat) override;
    void StartShowChat(int seat, std::string text) override;
    void ShowExp(int seat, int face) override;
    void SetGameState(int state) override;
    void onGameStart() override;
    void setUserInfo(std::vector<PlayerInfo> seated, std::vector<PlayerInfo> watching) override;
    void getTableInfo(tutorial::DN_Ans_OnEnterGame& msg) override;
    void startQiangZhuang() override;
    void setPlayerSnatchBanker(tutorial::DN_Ans_SnatchBanker& msg) override;
    void startBet(tutorial::DN_Ans_StartBet msg) override;
    void setPlayerBet(tutorial::DN_Ans_PlayerBet msg) override;
    void StartSendPoker(tutorial::DN_Ans_DealPocker msg) override;
    void playOpenPoker(tutorial::DN_Ans_PlayerCutCard msg) override;
    void saveOtherPoker(tutorial::DN_Ans_PlayerCutCard msg) override;
    void gameOver(tutorial::DN_Ans_GameResult result) override;
    void onSetpaixingTask(int fares, int coins, std::string name, std::string desc) override;
    void onFinishPaixingTask(int fares, int coins) override;
    void onSlotBack(tutorial::Ans_Slots result) override;
    void onNotifyNewerGift() override;
    void onNotifyMysteryGift() override;
    void onShowExpress(int senderSeat, MyExpChatMsg msg) override;

    // ---- scene (GameLayer.cpp) ----
    void registerAllClock();
    void setClockNum(int seconds);
    void showWaitNextTurn(bool shown);
    void displayGameInfo();
    void updateTime(float dt);
    void initSoundStauts();
    void updataUserInfo(float dt);
    void restartMusic(float dt);

    // ---- hand (GameLayerHand.cpp) ----
    void setAllVisiableFalse();
    void setPlayerStats(int seat, int status, int bet, const int cards[5]);
    void onShowQZ();
    void onShowJB();
    void openPoker(float dt);

    // ---- result (GameLayerResult.cpp) ----
    void onGameEndAnim0();
    void onGameEndAnim();
    void onGameEndAnim2();
    void onWinEnd();
    void dealWithPoker(int winnerUserId);
    void onMovePokerEnd();
    void playWorldOpenPoker(const bullscene::CutPocker& hand);
    void sendChip(int win, int seat);
    void sendChipSound();
    void removeChip(engine::Node* chip);
    void readyStatus(float dt);
    void onColorShow();
    void onColorEnd();
    // Whether a step of the result sequence may go on: a result is being played and no change of
    // table is under way (logged when not).
    bool resultStepGoesOn(bool checkChange);
    // The daily mystery-shop check after a hand: once a day at most, when the "secretshops" section
    // says so for the own VIP state and the day's hand count, and no removal from the table is
    // pending, the day is stored ("secretshop") and onSecretShop called.
    void checkSecretShop();
    // The mystery shop at this table: nothing is shown.
    void onSecretShop() {}

    // ---- rewards and offers (GameLayerRewards.cpp) ----
    void TastReq(float dt);
    void TastFinish(float dt);
    void showDuiJu(bool shown);
    void cbDuiJuReward(engine::RefCounted* sender);
    void cbRemoveCommonDialog(engine::RefCounted* sender);
    void onClickDuiJuTask(engine::RefCounted* sender);
    void GiftReq(float dt);
    void GiftGet(float dt);
    void updateGiftTime(float dt);
    void OnGiftOpen(engine::RefCounted* sender);
    void getGift();
    void getGiftEnd(engine::Node* node);
    // The gift box and the task chest, bound to the layout's members.
    TableGiftBox& giftBox();
    TableTaskChest& taskChest();
    void initGiftNode();
    void applyGift(engine::Node* node);
    void showMoreCoins();
    void onMoreCoins(engine::RefCounted* sender);
    void onPay(int goodid, int count, const std::string& title);
    void ExchangeCoin();
    void onAlertDialog(const std::string& text);
    void showTiger();
    void onTigerClick(engine::RefCounted* sender);
    void GameSlotCallBack(engine::RefCounted* sender);

    // ---- leaving and changing table (GameLayerLeave.cpp) ----
    void onClickXiaLaMenu(engine::RefCounted* sender);
    void onGameSetClick(engine::RefCounted* sender);
    void OnExitTable(engine::RefCounted* sender);
    void OnExitTableCallBack(engine::RefCounted* sender);
    void cbExitGameSure(engine::RefCounted* sender);
    void cbExitGameCancle(engine::RefCounted* sender);
    void onClickChangeTable(engine::RefCounted* sender);
    void OnChangeTableCallBack(engine::RefCounted* sender);
    void OnSelfGotoHighRoom(engine::RefCounted* dialog);
    void onSelfChangeHighCancel(engine::RefCounted* sender);
    void cbClickNPContinueGame(engine::RefCounted* dialog);
    void cbClickNPClose(engine::RefCounted* sender);
    // The change of table under way (the menu's, the ready widget's or the move-up after a kick): the
    // old table's hand timers, its ready clock and every step of its result stop, and the table's
    // widgets are cleared, once.
    void onTableChange() override;

    // ---- ticker and chat (GameLayerTicker.cpp) ----
    void updateGonggao(float dt);
    void onChatMsgClick(engine::RefCounted* sender);
    void onChatCombineCallBack(engine::RefCounted* sender);

    // ---- observation (tests, the demo's dump) ----
    int gameState() const { return m_gameState; }
    int bankSeat() const { return m_BankSeatID; }
    bool readyOpen() const { return m_readyOpen; }
    bool isLeaving() const { return m_leaving; }
    bool isChangingTable() const;
    bool isPlayingResult() const { return actionFlat; }
    size_t queuedActions() const { return m_actions.size(); }
    size_t readyWaiting() const { return m_readyWaitList.size(); }
    const std::map<int, int>& playingSeats() const { return m_playingSeats; }
    const std::vector<bullscene::CutPocker>& shownHands() const { return m_pokerVec; }
    int giftSeconds() const { return m_giftBox.seconds(); }
    size_t noticesWaiting() const { return m_ticker.noticesWaiting(); }
    engine::Label* tickerLabel() const { return m_ticker.label(); }
    SlotLayer* slotLayer() const { return m_slotLayer; }
    int chipsInFlight() const { return m_chipsInFlight; }

    // ---- layout members ----
    kit::Bound<engine::Sprite> m_pSpriteMark;
    kit::Bound<engine::Label> m_LabelSceneName;
    kit::Bound<engine::Label> m_fate1;
    kit::Bound<engine::Label> m_pSysTimeLabel;
    kit::Bound<engine::MenuItem> m_pMenuItemTimeOpen;
    kit::Bound<engine::MenuItem> m_pMenuItemDuiJuTask;
    kit::Bound<engine::Sprite> m_pMoreCoinsLight;
    kit::Bound<engine::Sprite> m_pSpTimeClose;
    kit::Bound<engine::Label> m_time;
    kit::Bound<engine::Layer> m_pLayerGongGao;
    kit::Bound<engine::Sprite> m_pSpriteGongGaoBgL;
    kit::Bound<engine::Sprite> m_pSpriteGongGaoBgR;
    kit::Bound<engine::Sprite> m_pSpriteLaba;
    kit::Bound<engine::ScrollView> m_pScrollViewGongGao;
    kit::Bound<engine::Sprite> m_pSpriteFare;
    kit::Bound<engine::Sprite> m_pSpriteCoinEffect;
    kit::Bound<engine::ColorLayer> m_pColorLayer;
    kit::Bound<DN_AllPoker> m_allPoker;
    kit::Bound<UserInfoLayer> m_allPlayer;
    kit::Bound<DN_ChoiceTimesLayer> m_pMutipleLayer;
    kit::Bound<DN_userQiangZhuang> m_qiangZhuangLayer;
    kit::Bound<DN_userReady> m_allReady;
    kit::Bound<ChatShowLayer> m_pChatShowLayer;
    kit::Bound<engine::Sprite> m_win;
    kit::Bound<DN_ScoreChange> m_scoreChange;
    kit::Bound<CDynamicExpressionLayer> m_pDynamicExpressionLayer;
    kit::Bound<DN_clock> m_pClock;
    kit::Bound<engine::Layer> m_pTigerLayer;
    kit::Bound<engine::Sprite> m_pRightsp;
    kit::Bound<engine::Sprite> m_pLeftsp;
    kit::Bound<engine::Label> m_pTigerResult;
    kit::Bound<engine::Layer> m_pLayerDuiJu;
    kit::Bound<engine::Sprite> m_pSpriteDuiJu;
    kit::Bound<engine::Label> m_pLabelDuiJu1;
    kit::Bound<engine::Label> m_pLabelDuiJu2;
    kit::Bound<engine::Node> m_pNode_XiaLaMenu;
    kit::Bound<engine::Sprite> m_pSpriteWaitGame;
    kit::Bound<engine::Node> m_pNodeGift;
    kit::Bound<engine::Label> m_pMoreCoinsLab;

private:
    // Look-ups of the current table.
    int regionType() const;  // of the current table's scene id; -1 when not configured
    bool isWorldWar() const { return regionType() == kWorldWarMode; }
    ITable* table() const;
    int tableSceneId() const;
    int mySeat() const;
    bool takesPart() const;  // the game logic's own state is 5
    DN_myPoker* myPoker() const;
    int seatOf(int userId) const;
    int getSeatIDByUserIDPlaying(int userId) const;
    // The seat of a player of the result being played, by the seats its hand had when it arrived.
    int resultSeat(int userId) const;
    // Back to the hall: the game logic's lists cleared, then a pop of the scene or a change to scene 2.
    void popToHall();
    void replaceWithHall();
    // The removal from the table taken off the queue: true when a kick dialog opened (the drain stops
    // for this frame); otherwise back to the hall.
    bool showKick();

    int m_gameState = kStateWaiting;
    int m_BankSeatID = -1;
    bool m_readyOpen = false;
    bool m_leaving = false;
    bool actionFlat = false;
    // A queued action with the playing seats of its hand as they were when it arrived: a result that
    // waits behind another still finds its players after the first one emptied the playing seats.
    struct QueuedAction {
        MoveAction action;
        std::map<int, int> seats;
    };
    std::deque<QueuedAction> m_actions;
    std::map<int, int> m_playingSeats;
    std::map<int, int> m_resultSeats;  // the seats of the result being played
    std::list<tutorial::DN_Ans_PlayerReady> m_readyWaitList;
    std::vector<bullscene::CutPocker> m_pokerVec;
    tutorial::DN_Ans_GameResult m_gameResult;
    TableGiftBox m_giftBox;
    TableTaskChest m_taskChest;
    int m_myCoins = 0;
    int m_myGameGold = 0;
    SlotLayer* m_slotLayer = nullptr;  // a child of the scene once built
    TableTicker m_ticker;
    // The hall events the tables take alike, with this table's steps.
    TableEvents m_events;
    engine::Node* m_giftNode = nullptr;      // a child of the scene once created
    int m_chipsInFlight = 0;
};

using GameLayerLoader = kit::ScreenLoader<GameLayer>;
