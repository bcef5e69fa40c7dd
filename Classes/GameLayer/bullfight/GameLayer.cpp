// The bullfight table scene: its layout, construction, entry and exit, the wall clock, the room
// labels, the back key and the hall events it handles itself.
#include "Classes/GameLayer/bullfight/GameLayer.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/widgets/TableChange.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GConfig.h"
#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/res/DownRes.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr const char* kPicture = "game/game_game.png";
constexpr const char* kSnatchBadge = "game/images/SnatchNiuNiuMark.png";
constexpr const char* kWorldWarBadge = "game/images/WorldWarNiuNiuMark.png";
}  // namespace

// The slot and coin configuration of the tables ("games" and "tigers"), created on first use.
GConfig* g_pGameInfoConfig = nullptr;

// Hands over the picture and the factory without building anything; the layout is read only when
// the factory runs.
ScenePreload GameLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {kPicture};
    preload.factory = &GameLayer::preLoad;
    return preload;
}

engine::Node* GameLayer::preLoad() {
    return kit::readLayout(kLayout);
}

// The event handler keeps the address of m_ticker, which is declared before m_events and so is
// already constructed here; keep that order in the class. The scene becomes the logic's sink at
// once, so GameInter calls can arrive before onEnter and before the layout members are bound.
GameLayer::GameLayer()
    : m_events(this, &m_ticker, TableEvents::sixSeatSteps<GameLayer>(), [this](const std::string& text) { onAlertDialog(text); }) {
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->m_pGameInter = this;
    g_lobby.leavingGame = false;
}

GameLayer::~GameLayer() {
    // Passing this lets the logic keep another scene that has registered itself since, instead of
    // clearing the sink blindly.
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->releaseGameInter(this);
}

engine::MenuFn GameLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickXiaLaMenu", GameLayer::onClickXiaLaMenu);
    ENGINE_RESOLVE_MENU("onClickGameChat", GameLayer::onChatMsgClick);
    ENGINE_RESOLVE_MENU("getMoneyClick", GameLayer::OnGiftOpen);
    ENGINE_RESOLVE_MENU("panshuClick", GameLayer::onClickDuiJuTask);
    ENGINE_RESOLVE_MENU("onMoreCoins", GameLayer::onMoreCoins);
    ENGINE_RESOLVE_MENU("onTigerClick", GameLayer::onTigerClick);
    return nullptr;
}

bool GameLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteMark);
    KIT_BIND(m_LabelSceneName);
    KIT_BIND(m_fate1);
    KIT_BIND(m_pSysTimeLabel);
    KIT_BIND(m_pMenuItemTimeOpen);
    KIT_BIND(m_pMenuItemDuiJuTask);
    KIT_BIND(m_pMoreCoinsLight);
    KIT_BIND(m_pSpTimeClose);
    KIT_BIND(m_time);
    KIT_BIND(m_pLayerGongGao);
    KIT_BIND(m_pSpriteGongGaoBgL);
    KIT_BIND(m_pSpriteGongGaoBgR);
    KIT_BIND(m_pSpriteLaba);
    KIT_BIND(m_pScrollViewGongGao);
    KIT_BIND(m_pSpriteFare);
    KIT_BIND(m_pSpriteCoinEffect);
    KIT_BIND(m_pColorLayer);
    KIT_BIND(m_allPoker);
    KIT_BIND(m_allPlayer);
    KIT_BIND(m_pMutipleLayer);
    KIT_BIND(m_qiangZhuangLayer);
    KIT_BIND(m_allReady);
    KIT_BIND(m_pChatShowLayer);
    KIT_BIND(m_win);
    KIT_BIND(m_scoreChange);
    KIT_BIND(m_pDynamicExpressionLayer);
    KIT_BIND(m_pClock);
    KIT_BIND(m_pTigerLayer);
    KIT_BIND(m_pRightsp);
    KIT_BIND(m_pLeftsp);
    KIT_BIND(m_pTigerResult);
    KIT_BIND(m_pLayerDuiJu);
    KIT_BIND(m_pSpriteDuiJu);
    KIT_BIND(m_pLabelDuiJu1);
    KIT_BIND(m_pLabelDuiJu2);
    KIT_BIND(m_pNode_XiaLaMenu);
    KIT_BIND(m_pSpriteWaitGame);
    KIT_BIND(m_pNodeGift);
    KIT_BIND(m_pMoreCoinsLab);
    return false;
}

// --- stage

void GameLayer::onEnter() {
    engine::log("### Enter %s", "GameLayer::onEnter");
    tablescene::enter();
    BaseLayer::onEnter();
    setTouchEnabled(true);

    // The object is created once and outlives the scene, but both sections are read again on each
    // entry. This must precede initData, which takes the slot layer's visibility from it.
    if (!g_pGameInfoConfig) g_pGameInfoConfig = new GConfig();
    g_pGameInfoConfig->init("games");
    g_pGameInfoConfig->init("tigers");

    tablescene::askTableRecords();
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->SetLoop(true);

    initData();
    initGiftNode();
    showMoreCoins();
    showTiger();
    // Fills the time label at once instead of leaving it to the 60-second timer below.
    updateTime(0);

    schedule(ENGINE_TIMER(GameLayer::updateTime), 60.0f);
    schedule(ENGINE_TIMER(GameLayer::updateGiftTime), 1.0f);
    schedule(ENGINE_TIMER(GameLayer::updateGonggao), 1.0f);
    initSoundStauts();
}

void GameLayer::onExit() {
    engine::log("### Enter %s", "GameLayer::onExit");
    BaseLayer::onExit();
    tablescene::leaveStage(this);
    // These three mirror the schedule calls in onEnter; a timer added there needs its counterpart
    // here.
    unschedule(ENGINE_TIMER(GameLayer::updateTime));
    unschedule(ENGINE_TIMER(GameLayer::updateGiftTime));
    unschedule(ENGINE_TIMER(GameLayer::updateGonggao));
}

void GameLayer::initSoundStauts() {
    tablescene::startMusic();
}

// The unused float gives this the signature of a timer callback, so the music can be started again
// after a delay.
void GameLayer::restartMusic(float) {
    tablescene::playMusic();
}

// Runs from onEnter and is also a GameInter call, so it has to stand being repeated: it zeroes the
// cached balances and wires the same widgets again.
void GameLayer::initData() {
    registerAllClock();
    m_myCoins = 0;
    m_myGameGold = 0;
    m_ticker.setFlights(m_pSpriteFare, m_pSpriteLaba, m_pSpriteCoinEffect);
    if (g_pGameInfoConfig && m_pTigerLayer) {
        std::vector<GameTigerConfig> tigers = g_pGameInfoConfig->getGameTigerCoing();
        // Only the first entry decides: display 1 shows the slot layer and another value hides it.
        // An empty list leaves the layer as it was.
        if (!tigers.empty()) m_pTigerLayer->setVisible(tigers.front().display == 1);
    }
    CGameLogic* logic = g_lobby.getGameLogic();
    if (logic && logic->m_bSeeUserIds && m_allPlayer) m_allPlayer->setSeeID();
    // With this target set, the ready widget no longer sends its own change request but clears the
    // logic's info and calls back here, which keeps one press to one request.
    if (m_allReady) m_allReady->setChangeTarget(this, ENGINE_MENU(GameLayer::OnChangeTableCallBack));
    if (m_pClock) m_pClock->setVisible(false);
    m_ticker.attach(m_pScrollViewGongGao, m_pSpriteGongGaoBgL, m_pSpriteGongGaoBgR);
}

// The ready, snatch, multiple and own-hand widgets share this one clock and borrow its pointer.
// Without a bound clock none is registered, and the ready widget then skips its clock steps.
void GameLayer::registerAllClock() {
    if (!m_pClock) return;
    if (m_allReady) m_allReady->registerClock(m_pClock);
    if (m_qiangZhuangLayer) m_qiangZhuangLayer->registerClock(m_pClock);
    if (m_pMutipleLayer) m_pMutipleLayer->registerClock(m_pClock);
    if (DN_myPoker* own = myPoker()) own->registerClock(m_pClock);
}

void GameLayer::InitGameLayer() {
    giftBox().reset();
    showDuiJu(false);
}

void GameLayer::SetGameState(int state) {
    engine::log("### %s, GameState=%d", "SetGameState", state);
    m_gameState = state;
}

void GameLayer::setClockNum(int seconds) {
    if (m_pClock) m_pClock->setClockNum(seconds);
}

void GameLayer::showWaitNextTurn(bool shown) {
    kit::show(m_pSpriteWaitGame, shown);
}

void GameLayer::updateTime(float) {
    // "yyyy-mm-dd hh:mm:ss": hours and minutes from index 11.
    const std::string now = time2str(gettime());
    // Five characters from index 11 need a length of at least 16: "2024-05-01 18:30:45" gives
    // "18:30". A shorter string leaves the label unchanged.
    if (!m_pSysTimeLabel || now.size() < 16) return;
    const std::string hhmm = now.substr(11, 5);
    m_pSysTimeLabel->setString(g_pLangUtil ? g_pLangUtil->getStr("STR_LABEL_CURRTIME", "%s", hhmm.c_str()) : hhmm);
    m_pSysTimeLabel->setVisible(true);
}

void GameLayer::displayGameInfo() {
    const int sceneId = tableSceneId();
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
    // An unconfigured scene id ends here, so the labels and the mode badge keep what they showed
    // before.
    if (!room || !g_pLangUtil) return;
    if (m_fate1) m_fate1->setString(g_pLangUtil->getStr("STR_LABEL_TICKET", "%d%d", room->ticket, room->skin));
    if (m_LabelSceneName) {
        m_LabelSceneName->setString(g_pLangUtil->getStr("STR_LABEL_SCENENAME", "%s", room->desc.c_str()));
        m_LabelSceneName->setVisible(true);
    }
    // Region type 1 picks the snatch badge and 2 the world war badge. For another type, including
    // the -1 of no region, badge stays null and the mark is not touched.
    const int type = regionType();
    const char* badge = type == kSnatchMode ? kSnatchBadge : type == kWorldWarMode ? kWorldWarBadge : nullptr;
    if (badge && bullview::setPicture(m_pSpriteMark, badge)) m_pSpriteMark->setVisible(true);
}

// --- back key

kit::BackKeyOrder GameLayer::backKeyOrder() {
    // The order of the entries is their priority on the back key. The slot comes last and is found
    // by isShow instead of a tag, because it stays a child of the scene once built and its
    // presence alone doesn't mean it is open.
    kit::BackKeyOrder order;
    order.remove({kTagMenuOrChat, 101})
        .close(kTagSettings, &OptionLayer::closeNode)
        .remove({103, kTagQuickExchange, kTagAlert, kTagExitDialog, 105, 106, 110})
        .close(kTagKickDialog,
               [](engine::Node* kick) {
                   // Closing the kick dialog also leaves the table, so the back key can't be used
                   // to dismiss it and stay.
                   kick->removeFromParent(true);
                   SceneControl::instance()->popScene(SCENE_REPLACE, 0);
               })
        .remove({999, kTagTaskReward, BaseLayer::kTagNotifyDialog, kTagGiftPack})
        .shown([this]() -> engine::Node* { return m_slotLayer && m_slotLayer->isShow() ? m_slotLayer : nullptr; },
               [this](engine::Node*) { m_slotLayer->onCloseClick(nullptr); });
    return order;
}

void GameLayer::onKeyBack() {
    // Leaving the table is tried only when nothing from the list was open to close.
    if (!backKeyOrder().closeFirst(this)) OnExitTable(nullptr);
}

// --- hall events

void GameLayer::onGameEvent(int source, int id, void* data) {
    BaseLayer::onGameEvent(source, id, data);
    // The shared table events are taken first, and an event they claim goes no further than the
    // balance copy. The balances are read after take, from the record it works on, and
    // updataUserInfo later shows these cached values.
    if (m_events.take(id, data)) {
        if (kit::balanceChanged(id)) {
            m_myCoins = m_events.record().gameinfo.coin;
            m_myGameGold = m_events.record().gameinfo.gameGold;
        }
        return;
    }
    if (id == GM_EVT_ENTER_TABLE) {
        // The loading overlay of a change of table goes; the change ends here.
        removeLoading();
        tablechange::tableEntered(g_lobby.getGameLogic());
    }
}

// Writes the cached balances to the own seat, not freshly fetched ones. Without game logic the
// seat passed on is -1.
void GameLayer::updataUserInfo(float) {
    if (!m_allPlayer) return;
    const int seat = mySeat();
    m_allPlayer->setBobo(seat, m_myCoins);
    m_allPlayer->setDiamod(seat, m_myGameGold);
}

// --- look-ups

ITable* GameLayer::table() const {
    CGameLogic* logic = g_lobby.getGameLogic();
    return logic ? logic->getTable() : nullptr;
}

// The -1 for no table flows on into regionType and displayGameInfo, where it serves as an id to
// look up, so callers need no separate check for a missing table.
int GameLayer::tableSceneId() const {
    ITable* current = table();
    return current ? current->getTableInfo().sceneId : -1;
}

// The fallback -1 equals neither mode constant, so isWorldWar is false while the region is
// unknown.
int GameLayer::regionType() const {
    RegionInfo* region = g_pGameConfig ? g_pGameConfig->getRegionInfo(tableSceneId()) : nullptr;
    return region ? region->sencetype : -1;
}

int GameLayer::mySeat() const {
    CGameLogic* logic = g_lobby.getGameLogic();
    return logic ? logic->getMySeatid() : -1;
}

bool GameLayer::takesPart() const {
    CGameLogic* logic = g_lobby.getGameLogic();
    // The qualifier matters: this class has its own kStatePlaying, 2, for m_gameState, while the
    // logic's player state uses a different number. Unqualified, the name would compile and
    // compare with the wrong one.
    return logic && logic->getMyState() == CGameLogic::kStatePlaying;
}

// Returns a borrowed pointer, null while the poker widget or its own-hand member is unbound, so
// check it on each use.
DN_myPoker* GameLayer::myPoker() const {
    return m_allPoker ? m_allPoker->m_myPoker.get() : nullptr;
}

// Asks the logic for the seating as it is now. Steps of a result being played use resultSeat,
// since a player may have left by then.
int GameLayer::seatOf(int userId) const {
    CGameLogic* logic = g_lobby.getGameLogic();
    return logic ? logic->getSeatIDByUserID(userId) : -1;
}

void GameLayer::popToHall() {
    // The logic's info is cleared before the pop, while this scene is still in place.
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->ClearInfo();
    SceneControl::instance()->popScene(SCENE_REPLACE, 0);
}

// Unlike popToHall, this changes to the hall scene instead of popping, and makes no ClearInfo call
// of its own.
void GameLayer::replaceWithHall() {
    tablescene::toHall();
}
