// JJ_GameLayer: the athletics table scene (scene 102): six seats, a take-in per player, antes, five
// cards dealt in rounds with the last two hidden until the player watches them, turns of watch,
// follow, raise, all in and discard, a main pot and side pots, and the result paid pot by pot.
//
// Built by the layout reader from "ccb/JJ_GameLayer.ccbi" (class "JJ_GameLayer"); owns the table's
// widgets through its layout members (kit::Bound, released with the scene). It is the game logic's
// table-event sink from its entry to its exit (and stops being it on exit only while it still is).
// The server decides everything: the scene shows, times and animates what the game logic hands it,
// one game message a frame, and sends the player's choices through the game logic. Results and
// removals wait in the scene's own action queue, played one at a time (JJ_GameLayerResult.cpp). The
// hand is in JJ_GameLayerTurn.cpp, buy-in and purchases in JJ_GameLayerPurchase.cpp, the extras
// (task box, online-time gift, slot, ticker, gifts, chat) in JJ_GameLayerExtras.cpp, the table menu,
// leaving and changing table in JJ_GameLayerMenu.cpp.
//
// Seat ids from the server outside 0-5 change no bet or total; every member, widget and dialog use
// is guarded, so a layout without a node only loses what uses it, and a dialog whose layout cannot
// be read is not shown. Engine thread only; nothing is locked.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "Classes/GameInter.h"
#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/athletics/JJ_GameRules.h"
#include "Classes/GameLayer/bullfight/DN_ScoreChange.h"
#include "Classes/GameLayer/widgets/TableEvents.h"
#include "Classes/GameLayer/widgets/TableTicker.h"
#include "Classes/GameLayer/widgets/TableGiftBox.h"
#include "Classes/GameLayer/widgets/TableTaskChest.h"
#include "Classes/GameLayer/widgets/CDynamicExpressionLayer.h"
#include "Classes/GameLayer/widgets/ChatShowLayer.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "Core/GConfig.h"
#include "Core/SceneControl.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

class CGameLogic;
class CommonDialog;
class ITable;
class SlotLayer;

class JJ_GameLayer : public kit::Screen<JJ_GameLayer, BaseLayer>, public GameInter {
public:
    // Tags and z-orders of what the scene opens itself.
    static constexpr int kTagChat = 102;
    static constexpr int kTagOption = 103;
    static constexpr int kTagExit = 104;
    static constexpr int kTagTakeCoin = 106;
    static constexpr int kTagSlot = 109;
    static constexpr int kTagKick = 135;
    static constexpr int kTagTaskReward = 1000;
    static constexpr int kTagMenu = 1010;
    static constexpr int kTagExchange = 1030;
    static constexpr int kTagAlert = 1031;
    static constexpr int kTagGiftPack = 1200;
    static constexpr int kDialogZ = 100;
    static constexpr int kAlertZ = 470;
    static constexpr int kGiftPackZ = 1200;
    static constexpr float kTurnSeconds = 20.0f;
    static constexpr const char* kLayout = "ccb/JJ_GameLayer.ccbi";

    // The scene record of scene 102: its pictures and preLoad.
    static ScenePreload getPreLoad();
    // Reads the scene's layout; null when it cannot be read.
    static engine::Node* preLoad();

    JJ_GameLayer();
    ~JJ_GameLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyBack() override;
    kit::BackKeyOrder backKeyOrder() override;
    void onGameEvent(int source, int id, void* data) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // ---- GameInter ----
    void SetPlayerInfo(int screenSeat, PlayerInfo& player) override;
    void onSelfSitDown(PlayerInfo player, bool animate) override;
    void onPlayerState(PlayerGeneralAction action) override;
    void InitGameLayer() override;
    void initData() override;
    void onReadySave(MoveAction action) override;
    void SetGameState(int state) override;
    void onGameStart() override;
    void JJ_onPlayerTakeCoin(int userId, int amount) override;
    void JJ_onPlayerUserAction(std::string) override {}
    void JJ_onPlayerWatchPoker(int cardType, int count, int cards[5]) override;
    void JJ_onNotifyPlayerEnter(EnterGameInfo info) override;
    void JJ_onNotifyGameStart(StartGameInfo info) override;
    void JJ_onNotifyPlayerTodoAction(int userId, int amount) override;
    void JJ_onNotifyPlayerDoneAction(UserActionInfo action) override;
    void JJ_onNotifyPlayerSendPoker(SendPokerInfo info) override;
    void JJ_onNotifyPlayerSendResult(GameResultInfo result) override;
    void JJ_onNotifyPlayerEdgePool(PoolCoinInfo pools) override;
    void JJ_setTakeCoinCount(int userId, int amount) override;
    void onNotifyNewerGift() override;
    void onNotifyMysteryGift() override;
    void onShowExpress(int seat, MyExpChatMsg message) override;
    void ShowExp(int seat, int face) override;
    void StartShowChat(int seat, std::string text) override;
    void onSlotBack(tutorial::Ans_Slots result) override;

    // ---- the scene (JJ_GameLayer.cpp) ----
    void initLayer();
    void showTableName();
    void showTicket();
    void updateCurrTime(float dt);
    void updataUserInfo(float dt);
    // The music again from its start (a sound package arrived).
    void restartMusic(float dt);

    // ---- the hand (JJ_GameLayerTurn.cpp) ----
    void cbClickWatch(engine::RefCounted* sender);
    void cbClickBet(engine::RefCounted* sender);
    void cbClickAllIn(engine::RefCounted* sender);
    void cbClickDiscard(engine::RefCounted* sender);
    void cbClickChip1(engine::RefCounted* sender);
    void cbClickChip2(engine::RefCounted* sender);
    void cbClickChip3(engine::RefCounted* sender);
    void cbClickChip4(engine::RefCounted* sender);
    void cbClickChip5(engine::RefCounted* sender);
    void cbNotifySpeak(float dt);
    void cbShowEdgePool(float dt);
    // Chips worth `amount` fly from the user's seat into the chip area, `seconds` each.
    void chipFlight(int amount, int userId, float seconds, bool sound);

    // ---- the result (JJ_GameLayerResult.cpp) ----
    void cbShowResult1(float dt);
    void cbShowResult2(engine::Node* node, void* winner);
    void cbShowResult3(float dt);
    void cbShowResult4(float dt);
    // The result's widgets back to their rest: hands, bet counters, score changes, winner marks.
    void resetResultWidgets();
    void cleanAllChip();
    bool isWinner(int userId) const { return jjrules::isWinner(m_resultInfo, userId); }
    int getWinCoinCount(int userId) const { return jjrules::winCoinCount(m_resultInfo, userId); }

    // ---- buy-in and purchases (JJ_GameLayerPurchase.cpp) ----
    void onClickTakeCoin(engine::RefCounted* sender);
    void cbClickTakeCoin(engine::RefCounted* sender);
    void cbClickBuyCoin(engine::RefCounted* sender);
    void onClickBuyCoin(engine::RefCounted* sender);
    void onPay(int goodsId, int count, const std::string& note);
    void ExchangeCoin();
    void onAlertDialog(const std::string& text);
    // The buy-in dialog (tag 106); null when its layout cannot be read.
    engine::Node* openTakeCoin();

    // ---- extras (JJ_GameLayerExtras.cpp) ----
    void TastReq(float dt);
    void TastFinish(float dt);
    void showDuiJu(bool show);
    // The gift box and the task box, bound to the layout's members.
    TableGiftBox& giftBox();
    TableTaskChest& taskChest();
    void cbDuiJuReward(engine::RefCounted* dialog);
    void cbRemoveCommonDialog(engine::RefCounted* dialog);
    void onClickDuiJuTask(engine::RefCounted*) {}
    void initGiftNode();
    void GiftReq(float dt);
    void GiftGet(float dt);
    void updateGiftTime(float dt);
    void onClickBaoBox(engine::RefCounted* sender);
    void getGift();
    void getGiftEnd(engine::Node* node);
    void showTiger();
    void showMoreCoins();
    void onClickTiger(engine::RefCounted* sender);
    void cbPlaySlot(engine::RefCounted* slot);
    void updateGonggao(float dt);
    void onClickGameChat(engine::RefCounted* sender);
    void cbChatCombine(engine::RefCounted*) {}

    // ---- menu, leaving, changing table (JJ_GameLayerMenu.cpp) ----
    void onClickXiaLaMenu(engine::RefCounted* sender);
    void onClickGameReturn(engine::RefCounted* sender);
    void onClickGameChange(engine::RefCounted* sender);
    void onClickGameSet(engine::RefCounted* sender);
    void cbExitGameSure(engine::RefCounted* dialog);
    void cbExitGameCancle(engine::RefCounted* dialog);
    void cbAlertDialogOK();
    void cbChangeTable();
    // The change of table under way (the menu's or the room move after a kick): every step of the
    // running result and every turn timer of the old table stop, and the table's widgets are
    // cleared, once.
    void onTableChange() override;
    void OnSelfGotoHighRoom(engine::RefCounted* dialog);
    void onSelfChangeHighCancel(engine::RefCounted* dialog);
    void cbClickNPContinueGame(engine::RefCounted* dialog);
    void cbClickNPClose(engine::RefCounted* dialog);
    void roomMove();

    // ---- observation (tests) ----
    int gameState() const { return m_gameState; }
    int tableTotal() const { return m_tableTotal; }
    const jjrules::SeatBets& seatBets() const { return m_seatBets; }
    bool actionBusy() const { return m_actionBusy; }
    bool leaving() const { return m_leaving; }
    bool changingTable() const;
    size_t queuedActions() const { return m_actions.size(); }
    const jjrules::TakePoolCoin& takePoolCoin() const { return m_takePoolCoin; }
    const std::vector<engine::Sprite*>& betChips() const { return m_betChips; }
    const std::vector<engine::Sprite*>& poolChips(int pot) const { return m_poolChips[pot]; }
    int giftSeconds() const { return m_giftBox.seconds(); }
    size_t queuedNotices() const { return m_ticker.noticesWaiting(); }
    engine::Label* tickerLabel() const { return m_ticker.label(); }
    CommonDialog* kickDialog() const { return m_kickDialog; }
    SlotLayer* slotLayer() const { return m_slotLayer; }

private:
    CGameLogic* logic() const;
    ITable* table() const;
    // The room's configuration, or null.
    TableConfig* roomConfig() const;
    int mySeat() const;
    bool isMe(int userId) const;
    void toast(const std::string& text);
    void backToPrevious();
    void setTotalLabel();
    // Where chips fly from or to for a user: the own chips at the bottom centre, another player's at
    // his head, else the chip area; in the chip area's space.
    engine::Point seatPoint(int userId) const;
    // A node's position (a pot's stacking point) in the chip area's space, where the chips lie.
    engine::Point inChipArea(engine::Node* node) const;
    engine::Label* potText(int pot) const;
    engine::Label* potCount(int pot) const;
    int showSeatAction(const UserActionInfo& action, CGameLogic* game);
    void dealAnsWatch(const UserActionInfo& action);
    void dealAnsFollow(const UserActionInfo& action);
    void dealAnsAdd(const UserActionInfo& action) { dealAnsFollow(action); }
    void dealAnsAllIn(const UserActionInfo& action) { dealAnsFollow(action); }
    void dealAnsDiscard(const UserActionInfo& action);
    void raise(int chip);
    // Gives the own action bar the scene's button handlers (on) or takes them away (off).
    void wireActionBar(bool on);
    void showKickDialog(int type);
    void kickDialogGone();

    // Scene state.
    int m_gameState = 1;
    int m_tableTotal = 0;
    jjrules::SeatBets m_seatBets;
    bool m_actionBusy = false;
    bool m_leaving = false;
    std::deque<MoveAction> m_actions;
    PoolCoinInfo m_poolInfo{};
    GameResultInfo m_resultInfo{};
    jjrules::TakePoolCoin m_takePoolCoin;
    std::vector<engine::Sprite*> m_betChips;  // children of m_pLayer_Chip, not retained
    std::array<std::vector<engine::Sprite*>, kJJMaxPools> m_poolChips;
    TableTicker m_ticker;
    // The hall events the tables take alike, with this table's steps.
    TableEvents m_events;
    TableGiftBox m_giftBox;
    TableTaskChest m_taskChest;
    engine::Node* m_giftNode = nullptr;        // a child of the scene
    SlotLayer* m_slotLayer = nullptr;          // a child of the scene, retained
    CommonDialog* m_kickDialog = nullptr;      // the change-to-a-higher-table dialog, retained while open
    GConfig m_config;

    // Layout members.
    kit::Bound<engine::Label> m_pLabel_TableName;
    kit::Bound<engine::Label> m_pLabel_Ticket;
    kit::Bound<engine::Label> m_pLabel_CurrTime;
    kit::Bound<engine::Layer> m_pLayerBaoBox;
    kit::Bound<engine::MenuItem> m_pMenuItem_BaoBox;
    kit::Bound<engine::Sprite> m_pSprite_BaoBox;
    kit::Bound<engine::Label> m_pLabel_GiftTime;
    kit::Bound<engine::Layer> m_pLayer_MoreCoins;
    kit::Bound<engine::MenuItem> m_pMenuItem_MoreCoins;
    kit::Bound<engine::Sprite> m_pSprite_MoreCoins;
    kit::Bound<engine::Layer> m_pLayerDuiJu;
    kit::Bound<engine::Sprite> m_pSpriteDuiJu;
    kit::Bound<engine::Label> m_pLabelDuiJu1;
    kit::Bound<engine::Label> m_pLabelDuiJu2;
    kit::Bound<engine::ScrollView> m_pScrollView_Notice;
    kit::Bound<engine::Layer> m_pLayer_Chip;
    kit::Bound<engine::Label> m_pLabel_TotalCount;
    kit::Bound<engine::Node> m_pNode_chip1, m_pNode_chip2, m_pNode_chip3, m_pNode_chip4, m_pNode_chip5,
        m_pNode_chip6;
    kit::Bound<engine::Label> m_pLabel_EdgeText1, m_pLabel_EdgeText2, m_pLabel_EdgeText3, m_pLabel_EdgeText4,
        m_pLabel_EdgeText5, m_pLabel_EdgeText6;
    kit::Bound<engine::Label> m_pLabel_EdgeCount1, m_pLabel_EdgeCount2, m_pLabel_EdgeCount3, m_pLabel_EdgeCount4,
        m_pLabel_EdgeCount5, m_pLabel_EdgeCount6;
    kit::Bound<engine::Sprite> m_pSprite_Winner;
    kit::Bound<UserInfoLayer> m_pUserInfoLayer;
    kit::Bound<JJ_AllPokerLayer> m_pAllPokerLayer;
    kit::Bound<JJ_BetCountLayer> m_pBetCountLayer;
    kit::Bound<DN_ScoreChange> m_pScoreChange;
    kit::Bound<ChatShowLayer> m_pChatShowLayer;
    kit::Bound<engine::Sprite> m_pSpriteWaitTip;
    kit::Bound<engine::Layer> m_pLayerTiger;
    kit::Bound<engine::Sprite> m_pRightsp;
    kit::Bound<engine::Sprite> m_pLeftsp;
    kit::Bound<engine::Label> m_pTigerResult;
    kit::Bound<CDynamicExpressionLayer> m_pDynamicExpressionLayer;
    kit::Bound<engine::Node> m_pNodeGift;
    kit::Bound<engine::Node> m_pNode_XiaLaMenu;

public:
    // Members the tests look at.
    engine::Node* chipArea() const { return m_pLayer_Chip; }
    engine::Label* totalLabel() const { return m_pLabel_TotalCount; }
    engine::Node* potNode(int pot) const;
    UserInfoLayer* userInfoLayer() const { return m_pUserInfoLayer; }
    JJ_AllPokerLayer* allPokerLayer() const { return m_pAllPokerLayer; }
    JJ_BetCountLayer* betCountLayer() const { return m_pBetCountLayer; }
};

using JJ_GameLayerLoader = kit::ScreenLoader<JJ_GameLayer>;
