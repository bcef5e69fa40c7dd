// The athletics scene itself: construction, layout, entry and exit, the wall clock, the room
// captions, the back key and the hall events.
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"

#include <initializer_list>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/widgets/TableChange.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/res/DownRes.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "engine/director/Director.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr int kExpressionZ = 21;
constexpr float kUserInfoDelay = 1.0f;

}  // namespace

ScenePreload JJ_GameLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"game/game_game.png"};
    preload.factory = &JJ_GameLayer::preLoad;
    return preload;
}

engine::Node* JJ_GameLayer::preLoad() {
    return kit::readLayout(kLayout);
}

// m_events is given the address of m_ticker, so m_ticker has to stay declared before it in the
// class: members are built in declaration order and destroyed in reverse, which keeps the ticker
// alive for as long as the events object.
JJ_GameLayer::JJ_GameLayer()
    : m_events(this, &m_ticker, TableEvents::sixSeatSteps<JJ_GameLayer>(), [this](const std::string& text) { onAlertDialog(text); }) {}

JJ_GameLayer::~JJ_GameLayer() {
    // The scene passes itself so that the game logic can tell which sink is leaving; a later scene
    // may already have taken the place.
    if (CGameLogic* game = logic()) game->releaseGameInter(this);
    // The slot layer and the kick dialog are held by a reference of the scene's own besides their
    // place in the node tree, so each needs this release.
    if (m_slotLayer) m_slotLayer->release();
    if (m_kickDialog) m_kickDialog->release();
}

CGameLogic* JJ_GameLayer::logic() const {
    return g_lobby.getGameLogic();
}

ITable* JJ_GameLayer::table() const {
    CGameLogic* game = logic();
    return game ? game->getTable() : nullptr;
}

TableConfig* JJ_GameLayer::roomConfig() const {
    ITable* t = table();
    // Without a table there is no scene id to look up, and the configuration itself may be absent.
    // The caption methods take the null as a reason to leave their label untouched.
    if (!t || !g_pGameConfig) return nullptr;
    return g_pGameConfig->getTableConfig(t->getTableInfo().sceneId);
}

int JJ_GameLayer::mySeat() const {
    CGameLogic* game = logic();
    // Without game logic the answer is -1, which is outside the seat range 0-5.
    return game ? game->getMySeatid() : -1;
}

bool JJ_GameLayer::isMe(int userId) const {
    IGameManager* manager = kit::gameManager();
    return manager && manager->getUserId() == userId;
}

void JJ_GameLayer::toast(const std::string& text) {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, text);
}

void JJ_GameLayer::backToPrevious() {
    SceneControl::instance()->popScene(SCENE_REPLACE, 0);
}

// ---- layout ----

engine::MenuFn JJ_GameLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    // Names that belong to another target are declined here, so only buttons aimed at the scene
    // get its handlers.
    if (target != this) return nullptr;
    ENGINE_RESOLVE_MENU("onClickGameChat", JJ_GameLayer::onClickGameChat);
    ENGINE_RESOLVE_MENU("onClickXiaLaMenu", JJ_GameLayer::onClickXiaLaMenu);
    ENGINE_RESOLVE_MENU("onClickTiger", JJ_GameLayer::onClickTiger);
    ENGINE_RESOLVE_MENU("onClickBaoBox", JJ_GameLayer::onClickBaoBox);
    ENGINE_RESOLVE_MENU("onClickDuiJuTask", JJ_GameLayer::onClickDuiJuTask);
    ENGINE_RESOLVE_MENU("onClickTakeCoin", JJ_GameLayer::onClickTakeCoin);
    // The layout's name differs from the method's: the "more coins" button runs onClickBuyCoin.
    // Renaming the method must leave this string as it is, because the layout refers to it.
    ENGINE_RESOLVE_MENU("onClickMoreCoins", JJ_GameLayer::onClickBuyCoin);
    return nullptr;
}

bool JJ_GameLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pLabel_TableName);
    KIT_BIND(m_pLabel_Ticket);
    KIT_BIND(m_pLabel_CurrTime);
    KIT_BIND(m_pLayerBaoBox);
    KIT_BIND(m_pMenuItem_BaoBox);
    KIT_BIND(m_pSprite_BaoBox);
    KIT_BIND(m_pLabel_GiftTime);
    KIT_BIND(m_pLayer_MoreCoins);
    KIT_BIND(m_pMenuItem_MoreCoins);
    KIT_BIND(m_pSprite_MoreCoins);
    KIT_BIND(m_pLayerDuiJu);
    KIT_BIND(m_pSpriteDuiJu);
    KIT_BIND(m_pLabelDuiJu1);
    KIT_BIND(m_pLabelDuiJu2);
    KIT_BIND(m_pScrollView_Notice);
    KIT_BIND(m_pLayer_Chip);
    KIT_BIND(m_pLabel_TotalCount);
    KIT_BIND(m_pNode_chip1);
    KIT_BIND(m_pNode_chip2);
    KIT_BIND(m_pNode_chip3);
    KIT_BIND(m_pNode_chip4);
    KIT_BIND(m_pNode_chip5);
    KIT_BIND(m_pNode_chip6);
    KIT_BIND(m_pLabel_EdgeText1);
    KIT_BIND(m_pLabel_EdgeText2);
    KIT_BIND(m_pLabel_EdgeText3);
    KIT_BIND(m_pLabel_EdgeText4);
    KIT_BIND(m_pLabel_EdgeText5);
    KIT_BIND(m_pLabel_EdgeText6);
    KIT_BIND(m_pLabel_EdgeCount1);
    KIT_BIND(m_pLabel_EdgeCount2);
    KIT_BIND(m_pLabel_EdgeCount3);
    KIT_BIND(m_pLabel_EdgeCount4);
    KIT_BIND(m_pLabel_EdgeCount5);
    KIT_BIND(m_pLabel_EdgeCount6);
    KIT_BIND(m_pSprite_Winner);
    KIT_BIND(m_pUserInfoLayer);
    KIT_BIND(m_pAllPokerLayer);
    KIT_BIND(m_pBetCountLayer);
    KIT_BIND(m_pScoreChange);
    KIT_BIND(m_pChatShowLayer);
    KIT_BIND(m_pSpriteWaitTip);
    KIT_BIND(m_pLayerTiger);
    KIT_BIND(m_pRightsp);
    KIT_BIND(m_pLeftsp);
    KIT_BIND(m_pTigerResult);
    KIT_BIND(m_pDynamicExpressionLayer);
    KIT_BIND(m_pNodeGift);
    KIT_BIND(m_pNode_XiaLaMenu);
    return false;
}

engine::Node* JJ_GameLayer::potNode(int pot) const {
    engine::Node* nodes[kJJMaxPools] = {m_pNode_chip1, m_pNode_chip2, m_pNode_chip3,
                                        m_pNode_chip4, m_pNode_chip5, m_pNode_chip6};
    // Pots count from 0 while the layout's names count from 1, so pot 0 is m_pNode_chip1. The
    // range is tested before the array is read; potText and potCount follow the same numbering.
    return pot >= 0 && pot < kJJMaxPools ? nodes[pot] : nullptr;
}

engine::Label* JJ_GameLayer::potText(int pot) const {
    engine::Label* labels[kJJMaxPools] = {m_pLabel_EdgeText1, m_pLabel_EdgeText2, m_pLabel_EdgeText3,
                                          m_pLabel_EdgeText4, m_pLabel_EdgeText5, m_pLabel_EdgeText6};
    return pot >= 0 && pot < kJJMaxPools ? labels[pot] : nullptr;
}

engine::Label* JJ_GameLayer::potCount(int pot) const {
    engine::Label* labels[kJJMaxPools] = {m_pLabel_EdgeCount1, m_pLabel_EdgeCount2, m_pLabel_EdgeCount3,
                                          m_pLabel_EdgeCount4, m_pLabel_EdgeCount5, m_pLabel_EdgeCount6};
    return pot >= 0 && pot < kJJMaxPools ? labels[pot] : nullptr;
}

// ---- entry and exit ----

void JJ_GameLayer::onEnter() {
    tablescene::enter();
    BaseLayer::onEnter();
    // Both configurations are loaded before showTiger below and before initData, which reads the
    // slot settings from m_config.
    m_config.init("games");
    m_config.init("tigers");
    if (CGameLogic* game = logic()) {
        // From here the game logic reports table events to this scene; onExit and the destructor
        // are the other end of this link.
        game->m_pGameInter = this;
        game->SetLoop(true);
    }
    initLayer();
    tablescene::askTableRecords();
    // The clock is redrawn once a minute, so initLayer draws it once by hand; otherwise the label
    // would stay unset for the first 60 seconds. The displayed time can lag by up to that
    // interval.
    schedule(ENGINE_TIMER(JJ_GameLayer::updateCurrTime), 60.0f);
    schedule(ENGINE_TIMER(JJ_GameLayer::updateGiftTime), 1.0f);
    schedule(ENGINE_TIMER(JJ_GameLayer::updateGonggao), 1.0f);
    wireActionBar(true);
    m_ticker.setEmptiedAfterNotice(true);
    m_ticker.attach(m_pScrollView_Notice, nullptr, nullptr);
    // The z-order belongs to the layer's parent, which need not be the scene, so the change goes
    // through getParent(). At 21 the expressions are drawn over siblings with a lower order.
    if (m_pDynamicExpressionLayer && m_pDynamicExpressionLayer->getParent())
        m_pDynamicExpressionLayer->getParent()->reorderChild(m_pDynamicExpressionLayer, kExpressionZ);
    showMoreCoins();
    showTiger();
    tablescene::startMusic();
}

void JJ_GameLayer::onExit() {
    BaseLayer::onExit();
    tablescene::leaveStage(this);
    // These three pair with the repeating timers started in onEnter; a timer added there needs its
    // counterpart here.
    unschedule(ENGINE_TIMER(JJ_GameLayer::updateCurrTime));
    unschedule(ENGINE_TIMER(JJ_GameLayer::updateGiftTime));
    unschedule(ENGINE_TIMER(JJ_GameLayer::updateGonggao));
    // Takes the scene's handlers off the own action bar again, undoing the call in onEnter.
    wireActionBar(false);
}

void JJ_GameLayer::initLayer() {
    showTableName();
    showTicket();
    updateCurrTime(0);
    initGiftNode();
    kit::show(m_pMenuItem_BaoBox, false);
    kit::show(m_pSprite_BaoBox, false);
    kit::show(m_pLabel_GiftTime, false);
    kit::show(m_pSprite_Winner, false);
    kit::show(m_pLabel_TotalCount, false);
    // Only the captions and amounts of the pots are hidden; the pot nodes keep their visibility.
    for (int pot = 0; pot < kJJMaxPools; ++pot) {
        kit::show(potText(pot), false);
        kit::show(potCount(pot), false);
    }
}

void JJ_GameLayer::updateCurrTime(float) {
    // The timer's argument is ignored and the time is read afresh on each call, which is why
    // initLayer can call this with 0.
    const std::string now = jjrules::clockText(time2str(gettime()));
    if (!m_pLabel_CurrTime || !g_pLangUtil) return;
    m_pLabel_CurrTime->setString(g_pLangUtil->getStr("STR_LABEL_CURRTIME", "%s", now.c_str()));
    m_pLabel_CurrTime->setVisible(true);
}

void JJ_GameLayer::showTableName() {
    TableConfig* room = roomConfig();
    if (!room || !m_pLabel_TableName || !g_pLangUtil) return;
    m_pLabel_TableName->setString(g_pLangUtil->getStr("STR_LABEL_SCENENAME", "%s", room->desc.c_str()));
    m_pLabel_TableName->setVisible(true);
}

void JJ_GameLayer::showTicket() {
    TableConfig* room = roomConfig();
    if (!room || !m_pLabel_Ticket || !g_pLangUtil) return;
    // The values are matched to the pattern by position: the ticket first, then the skin, both as
    // integers.
    m_pLabel_Ticket->setString(g_pLangUtil->getStr("STR_LABEL_TICKET", "%d%d", room->ticket, room->skin));
    m_pLabel_Ticket->setVisible(true);
}

void JJ_GameLayer::InitGameLayer() {
    giftBox().reset();
    showDuiJu(false);
}

void JJ_GameLayer::initData() {
    std::vector<GameTigerConfig> tigers = m_config.getGameTigerCoing();
    // Only the first entry decides: a display of 1 shows the slot area and another value hides it.
    // With an empty list the area keeps its present state.
    if (!tigers.empty()) kit::show(m_pLayerTiger, tigers.front().display == 1);
    // Stops a scheduled updataUserInfo, so it cannot run after the data has been set up anew.
    unschedule(ENGINE_TIMER(JJ_GameLayer::updataUserInfo));
    CGameLogic* game = logic();
    if (m_pUserInfoLayer && game && game->m_bSeeUserIds) m_pUserInfoLayer->setSeeID();
    // The name is written again because initLayer leaves the label alone while the room's
    // configuration cannot be found.
    if (g_pGameConfig) showTableName();
}

void JJ_GameLayer::updataUserInfo(float) {
    if (!m_pUserInfoLayer) return;
    const int seat = mySeat();
    // Both amounts come from the record kept by m_events, not from the table's player data: coin
    // goes to setBobo and gameGold to setDiamod.
    m_pUserInfoLayer->setBobo(seat, m_events.record().gameinfo.coin);
    m_pUserInfoLayer->setDiamod(seat, m_events.record().gameinfo.gameGold);
}

void JJ_GameLayer::restartMusic(float) {
    tablescene::playMusic();
}

// ---- back key ----

kit::BackKeyOrder JJ_GameLayer::backKeyOrder() {
    // The list is built in order of precedence for closeFirst. Most entries are found by tag, but
    // the slot layer is found through its pointer and counts only while it is showing. Its close
    // step can use m_slotLayer without a test, since the lookup before it has returned that same
    // pointer as non-null.
    kit::BackKeyOrder order;
    order.close(101, &OptionLayer::closeNode)
        .remove({kTagChat, kTagExchange, kTagAlert, kTagOption, kTagExit, 105, kTagTakeCoin})
        .shown([this]() -> engine::Node* { return m_slotLayer && m_slotLayer->isShow() ? m_slotLayer : nullptr; },
               [this](engine::Node*) { m_slotLayer->onCloseClick(nullptr); })
        .close(kTagKick,
               [this](engine::Node* kick) {
                   // Back on the kick dialog also leaves the scene. The dialog held in
                   // m_kickDialog goes through kickDialogGone, because the scene keeps a reference
                   // to it; another node under the same tag is simply removed from its parent.
                   backToPrevious();
                   if (kick == m_kickDialog)
                       kickDialogGone();
                   else
                       kick->removeFromParent(true);
               })
        .remove({kTagPayDlg, kTagTaskReward, kTagMenu, kTagNotifyDialog, kTagGiftPack});
    return order;
}

void JJ_GameLayer::onKeyBack() {
    // One press closes at most one thing. Only when nothing in the list was open does the key act
    // like the menu's return entry, with no sender.
    if (!backKeyOrder().closeFirst(this)) onClickGameReturn(nullptr);
}

// ---- hall events ----

void JJ_GameLayer::onGameEvent(int source, int id, void* data) {
    BaseLayer::onGameEvent(source, id, data);
    // An open buy-in dialog shows the new balance at once. The cast gives null when the tag is
    // absent or belongs to another type, and the event still continues to the steps below.
    if (kit::balanceChanged(id))
        if (auto* takeIn = dynamic_cast<JJ_TakeCoinLayer*>(getChildByTag(kTagTakeCoin))) takeIn->refreshCoins();
    // An event that m_events takes ends here, so the table-entry step below runs only for one it
    // has declined.
    if (m_events.take(id, data)) return;
    if (id == GM_EVT_ENTER_TABLE) {
        // The loading overlay of a change of table goes; the change ends here, and the new table's
        // actions flow.
        removeLoading();
        tablechange::tableEntered(logic());
        m_actionBusy = false;
    }
}
