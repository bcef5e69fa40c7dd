// The hundred-player table scene: its layout, construction, entry and exit, the wall clock, the
// scene's own touch, the back key and the hall events.
#include "Classes/GameLayer/hundred/HD_GameLayer.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/hundred/HD_Trend.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/HallTaskRecords.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/plat/PlatRecords.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "Core/web/WebRecords.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr const char* kPicture = "HundredGame/Hundredgame_ui.png";

// Can be null, so each caller here tests the result before using it.
CGameLogic* gameLogic() {
    return g_lobby.getGameLogic();
}

}  // namespace

// --- registration and layout

ScenePreload HD_GameLayer::getPreLoad() {
    // Only describes the preload: the picture to load and the factory to call. The layout is read
    // when the factory, preLoad, runs.
    engine::log("%s enter", "HD_GameLayer::getPreLoad");
    ScenePreload preload;
    preload.pictures = {kPicture};
    preload.factory = &HD_GameLayer::preLoad;
    return preload;
}

engine::Node* HD_GameLayer::preLoad() {
    engine::log("%s enter", "HD_GameLayer::preLoad");
    engine::Node* scene = kit::readLayout(kLayout);
    engine::log("%s exit", "HD_GameLayer::preLoad");
    return scene;
}

// Hands m_events the timer method that refreshes the player's own labels, so the event handler can
// have them redrawn without knowing the scene's widgets.
TableEvents::Steps HD_GameLayer::eventSteps() {
    TableEvents::Steps steps;
    steps.ownCounts = ENGINE_TIMER(HD_GameLayer::updataUserInfo);
    steps.countsAfterExchange = true;
    return steps;
}

// The scene registers with the game logic as soon as it is constructed, before the layout has
// bound any member. Calls that arrive through m_pGameInter that early find the widgets null, one
// reason why the methods here test them first.
HD_GameLayer::HD_GameLayer()
    : m_events(this, &m_ticker, eventSteps(), [this](const std::string& text) { onAlertDialog(text); }) {
    if (CGameLogic* logic = gameLogic()) logic->m_pGameInter = this;
}

// Gives back the registration made in the constructor, so the logic is not left with a scene that
// is gone. The logic is fetched again and tested, because it may no longer exist by now.
HD_GameLayer::~HD_GameLayer() {
    engine::log("enter function %s", "~HD_GameLayer");
    if (CGameLogic* logic = gameLogic()) logic->releaseGameInter(this);
}

// Maps the callback names written in the layout to methods; a name missing from this list resolves
// to null and its button gets no callback from here. A new button needs its name added here as
// well as its method.
engine::MenuFn HD_GameLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    if (target == this) engine::log("enter function %s pselectorname is %s", "resolveMenuCallback", name);
    ENGINE_RESOLVE_MENU("onClickXiaLaMenu", HD_GameLayer::onClickXiaLaMenu);
    ENGINE_RESOLVE_MENU("onTrendClick", HD_GameLayer::onTrendClick);
    ENGINE_RESOLVE_MENU("onBankInfoClick", HD_GameLayer::onBankInfoClick);
    ENGINE_RESOLVE_MENU("onBlueClick", HD_GameLayer::onBlueClick);
    ENGINE_RESOLVE_MENU("onOrangeClick", HD_GameLayer::onOrangeClick);
    // The layout's name differs from the method's here, so renaming one to match the other would
    // cut the red chip button off.
    ENGINE_RESOLVE_MENU("onRedbetClick", HD_GameLayer::onRedClick);
    ENGINE_RESOLVE_MENU("onYaTianClick", HD_GameLayer::onYaTianClick);
    ENGINE_RESOLVE_MENU("onYaDiClick", HD_GameLayer::onYaDiClick);
    ENGINE_RESOLVE_MENU("onYaXuanClick", HD_GameLayer::onYaXuanClick);
    ENGINE_RESOLVE_MENU("onYaHuangClick", HD_GameLayer::onYaHuangClick);
    ENGINE_RESOLVE_MENU("onBankListClick", HD_GameLayer::onBankListClick);
    ENGINE_RESOLVE_MENU("onMoreCoins", HD_GameLayer::onMoreCoins);
    ENGINE_RESOLVE_MENU("onRechargeClick", HD_GameLayer::onRechargeClick);
    ENGINE_RESOLVE_MENU("onClickChangeTable", HD_GameLayer::onClickChangeTable);
    ENGINE_RESOLVE_MENU("onHelpClick", HD_GameLayer::onHelpClick);
    ENGINE_RESOLVE_MENU("onRepeatClick", HD_GameLayer::onRepeatClick);
    ENGINE_RESOLVE_MENU("onReturnClick", HD_GameLayer::onReturnClick);
    return nullptr;
}

// Takes the layout's nodes one by one, by member name. A node the layout lacks leaves its member
// null, and a name that matches no line ends in false, so code that uses these members has to
// allow for null.
bool HD_GameLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    if (target == this) engine::log("enter function %s menbervariablename is %s", "bindMember", name);
    KIT_BIND(m_pAllPoker);
    KIT_BIND(m_pClock);
    KIT_BIND(m_pResultBroadLayer);
    KIT_BIND(m_pChip);
    KIT_BIND(m_pColorLayer);
    KIT_BIND(m_pSpriteWaitGame);
    KIT_BIND(m_pSysTime);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemUp);
    KIT_BIND(m_pMenuItemDown);
    KIT_BIND(m_pMenuCoinBtn);
    KIT_BIND(m_P_Btn_BlueChip);
    KIT_BIND(m_P_Btn_OrangeChip);
    KIT_BIND(m_P_Btn_RedChip);
    KIT_BIND(m_pYaCoin_Tian);
    KIT_BIND(m_pYaCoin_Di);
    KIT_BIND(m_pYaCoin_Xuan);
    KIT_BIND(m_pYaCoin_Huang);
    KIT_BIND(m_pAllCoin_Tian);
    KIT_BIND(m_pAllCoin_Di);
    KIT_BIND(m_pAllCoin_Xuan);
    KIT_BIND(m_pAllCoin_Huang);
    KIT_BIND(m_pLightTian);
    KIT_BIND(m_pLightDi);
    KIT_BIND(m_pLightXuan);
    KIT_BIND(m_pLightHuang);
    KIT_BIND(m_pLabelTimeName);
    KIT_BIND(m_pDanzhu);
    KIT_BIND(m_LabelSceneName);
    KIT_BIND(m_userHeadItemBank);
    KIT_BIND(m_pMoreCoinsLight);
    KIT_BIND(m_pNode_XiaLaMenu);
    KIT_BIND(m_pLayerGongGao);
    KIT_BIND(m_pSpriteGongGaoBgL);
    KIT_BIND(m_pSpriteGongGaoBgR);
    KIT_BIND(m_pSpriteLaba);
    KIT_BIND(m_pScrollViewGongGao);
    KIT_BIND(m_pSpriteFare);
    KIT_BIND(m_pSpriteCoinEffect);
    KIT_BIND(m_pLabelMyNickName);
    KIT_BIND(m_pLabelMyCoinCount);
    KIT_BIND(m_pLabelMyDiamondCount);
    KIT_BIND(m_pBlueChip);
    KIT_BIND(m_pOrangeChip);
    KIT_BIND(m_pRedChip);
    KIT_BIND(m_pCoinsBg1);
    KIT_BIND(m_pCoinsBg2);
    KIT_BIND(m_pCoinsBg3);
    KIT_BIND(m_pCoinsBg4);
    KIT_BIND(m_pTrendItem);
    KIT_BIND(m_pRepeatItem);
    KIT_BIND(m_pBetLabelLayer);
    KIT_BIND(m_pBetTipsLayer);
    KIT_BIND(m_pBetTipsbg);
    return false;
}

// --- entry and exit

void HD_GameLayer::onEnter() {
    engine::log("### enter %s", "HD_GameLayer::onEnter");
    tablescene::enter();
    // The base entry comes before the scene's own setup because the child layers enter with it:
    // the hand table of m_pAllPoker, for one, is filled by its onEnter, and hand calls made before
    // that would find nothing.
    BaseLayer::onEnter();
    setTouchEnabled(true);
    m_gameConfig.init("games");
    m_ticker.setFlights(m_pSpriteFare, m_pSpriteLaba, m_pSpriteCoinEffect);
    if (CGameLogic* logic = gameLogic()) logic->SetLoop(true);
    m_resultLabels = {m_pYaCoin_Tian, m_pYaCoin_Di, m_pYaCoin_Xuan, m_pYaCoin_Huang};
    // Each entry puts the choice back to 1 with the blue button selected, whatever was chosen
    // before. Note that chipButton finds the same button under 0.
    m_chipIndex = 1;
    setBetSelect(m_P_Btn_BlueChip);
    kit::platAction(PLAT_ACTION_HD_ENTER, "");
    if (m_pResultBroadLayer) {
        // The layers set up during entry stack by these numbers: chips 1, coin button 2, hands 9,
        // result board, totals and bet labels 10, wait sign 11, bet tips 100. They compare only
        // between children of one parent, so moving a node in the layout can change what covers
        // what.
        m_pResultBroadLayer->setLocalZOrder(10);
        m_pResultBroadLayer->setCallBack(this, ENGINE_CALL_N(HD_GameLayer::onResultBoradback));
    }
    if (m_pAllPoker) m_pAllPoker->setLocalZOrder(9);
    m_ticker.setEmptiedAfterNotice(true);
    m_ticker.attach(m_pScrollViewGongGao, m_pSpriteGongGaoBgL, m_pSpriteGongGaoBgR);
    displaySceneName();
    // Called once by hand because the timer first fires after a full 60 s, and the label would
    // show the layout's text until then. The shown minute can lag: entering at 12:00:50 shows
    // 12:00 until 12:01:50.
    updateTime(0);
    schedule(ENGINE_TIMER(HD_GameLayer::updateTime), 60.0f);
    schedule(ENGINE_TIMER(HD_GameLayer::updateGongGao), 1.0f);
    initData();
    UiInit();
    changeNum1();
    ShowBet(true);
    initFontName();
    IGameManager* manager = kit::gameManager();
    // Without a manager the name and count labels keep what the layout gave them; the rest of the
    // entry still runs.
    if (manager) {
        const UserInfo user = manager->getUserInfo();
        if (m_pLabelMyNickName) {
            const std::string nick = GameInfoSave::instance()->getNickName(manager->getUserId());
            m_pLabelMyNickName->setString(splitHeadString(nick, 4, ".."));
            m_pLabelMyNickName->setVisible(true);
        }
        showOwnCounts(user);
    }
    if (m_pMenuCoinBtn) m_pMenuCoinBtn->setLocalZOrder(2);
    if (m_pChip && m_pChip->getParent()) m_pChip->getParent()->reorderChild(m_pChip, 1);
    for (engine::Node* node : {static_cast<engine::Node*>(m_pBetLabelLayer), static_cast<engine::Node*>(m_pBlueChip),
                               static_cast<engine::Node*>(m_pOrangeChip), static_cast<engine::Node*>(m_pRedChip)})
        if (node) node->setLocalZOrder(10);
    if (m_pBetTipsLayer) m_pBetTipsLayer->setLocalZOrder(100);
    initPaddle();
    initMapXiaZhu();
    initMapSeatRect();
    setBtnVal(false);
    showMoreCoins();
    // Keeps the place the tips layer has at entry as its home position; without a bound layer
    // m_tipsHome stays unchanged.
    if (m_pBetTipsLayer) m_tipsHome = m_pBetTipsLayer->getPosition();
    tablescene::startMusic();
}

// Takes down what onEnter set up, before the base exit: the clock timer, the scene's touch and the
// table stage, then tells the platform with the action that pairs with PLAT_ACTION_HD_ENTER.
// releaseGameInter is called by the destructor, not here.
void HD_GameLayer::onExit() {
    engine::log("### enter %s", "HD_GameLayer::onExit");
    unschedule(ENGINE_TIMER(HD_GameLayer::updateTime));
    setTouchEnabled(false);
    tablescene::leaveStage(this);
    kit::platAction(PLAT_ACTION_HD_EXIT, "");
    BaseLayer::onExit();
}

void HD_GameLayer::initData() {
    engine::log("### enter %s", "HD_GameLayer::initData");
    for (int i = 0; i < kAreas; ++i) {
        // The two setters number the areas differently: setAllCoin counts from 0 and setYaCoin
        // from 1. For huang, the last area, i is 3, giving setAllCoin(3, 0) and setYaCoin(4, 0).
        setAllCoin(i, 0);
        setYaCoin(i + 1, 0);
    }
    if (m_pResultBroadLayer) m_pResultBroadLayer->removeTouch();
    showTableTotal(0);
    // Only the last callback is set, so touching the banker's head leads to onItemTouch, which
    // opens the detail panel.
    if (m_userHeadItemBank)
        m_userHeadItemBank->setCallBack(this, nullptr, ENGINE_CALL_N(HD_GameLayer::onItemTouch));
}

void HD_GameLayer::UiInit() {
    // The first background's width is kept as the measure for later use. A width of 0 is ignored,
    // so the value already in m_coinBgWidth survives.
    if (m_pCoinsBg1 && m_pCoinsBg1->getContentSize().width > 0) m_coinBgWidth = m_pCoinsBg1->getContentSize().width;
    for (int i = 0; i < kAreas; ++i) {
        if (engine::Sprite* bg = coinsBg(i)) bg->setLocalZOrder(10);
        if (engine::Label* label = allCoinLabel(i)) {
            label->setLocalZOrder(10);
            label->setColor(engine::Color3{255, 255, 0});
        }
    }
    setAllVisiableFalse();
    if (m_pClock) m_pClock->setBgVisible(false);
}

// Resets the round's display rather than hiding everything: the hands get clearAllPokerVal but
// stay as visible as they were, and the two bank menu items follow m_upBankType. Type 1 shows the
// up item, 0 the down item, and another value hides both.
void HD_GameLayer::setAllVisiableFalse() {
    if (m_pColorLayer) m_pColorLayer->setVisible(false);
    if (m_pAllPoker) m_pAllPoker->clearAllPokerVal();
    if (m_pMenuItemUp) m_pMenuItemUp->setVisible(m_upBankType == 1);
    if (m_pMenuItemDown) m_pMenuItemDown->setVisible(m_upBankType == 0);
    if (m_pClock) m_pClock->setVisible(false);
    if (m_pLabelTimeName) m_pLabelTimeName->setVisible(false);
    if (m_pResultBroadLayer) m_pResultBroadLayer->setVisible(false);
    showWaitNextTurn(false);
    if (m_pSpriteWaitGame) m_pSpriteWaitGame->setLocalZOrder(11);
    for (int i = 0; i < kAreas; ++i)
        if (engine::Sprite* l = areaLight(i)) l->setVisible(false);
}

void HD_GameLayer::showWaitNextTurn(bool flag) {
    if (!m_pSpriteWaitGame) return;
    m_pSpriteWaitGame->setVisible(flag);
    if (flag) {
        // Stops a fade still running from an earlier call, so two fades never work on the sprite
        // at once. When the 0.6 s are over the sprite is transparent but still flagged visible; a
        // call with false clears the flag.
        m_pSpriteWaitGame->stopAllActions();
        m_pSpriteWaitGame->runAction(engine::act::fadeOut(0.6f));
    }
}

void HD_GameLayer::onColorLayerShow(bool flag) {
    if (m_pColorLayer) m_pColorLayer->setVisible(flag);
}

void HD_GameLayer::initFontName() {
    engine::log("enter function %s", "initFontName");
}

// --- wall clock, room name, own labels

void HD_GameLayer::updateTime(float) {
    engine::log("enter function %s", "updateTime");
    const std::string now = time2str(gettime());
    // In text made of a ten-character date, a space and 12:34:56, the five characters from
    // position 11 are 12:34. They need at least 16 characters; shorter text is shown whole, which
    // also keeps substr from throwing on a start past the end.
    const std::string hhmm = now.size() >= 16 ? now.substr(11, 5) : now;
    if (m_pSysTime && g_pLangUtil) m_pSysTime->setString(g_pLangUtil->getStr("STR_LABEL_CURRTIME", "%s", hhmm.c_str()));
}

void HD_GameLayer::displaySceneName() {
    IGameManager* manager = kit::gameManager();
    if (!manager || !g_pGameConfig || !m_LabelSceneName || !g_pLangUtil) return;
    // The room is looked up by the scene id the player entered with. If the configuration has no
    // such room, the label keeps its present text.
    const TableConfig* room = g_pGameConfig->getTableConfig(manager->getEnterTableInfo().sceneId);
    if (room) m_LabelSceneName->setString(g_pLangUtil->getStr("STR_LABEL_SCENENAME", "%s", room->desc.c_str()));
}

// Has the timer signature because eventSteps passes it on as a timer; the elapsed time is not
// used. The coins logged come from the game logic, while the labels show the manager's user
// record, so the two can differ.
void HD_GameLayer::updataUserInfo(float) {
    CGameLogic* logic = gameLogic();
    engine::log("updatauserinfo %d ", logic ? logic->getSelfCoins() : 0);
    if (IGameManager* manager = kit::gameManager()) showOwnCounts(manager->getUserInfo());
}

void HD_GameLayer::showOwnCounts(const UserInfo& user) {
    // Both pairs must have the same type for this braced list to compile, so coin and gameGold
    // have to keep one common number type. A label that is not bound is skipped without affecting
    // the other.
    for (auto shown : {std::make_pair(m_pLabelMyCoinCount.get(), user.gameinfo.coin),
                       std::make_pair(m_pLabelMyDiamondCount.get(), user.gameinfo.gameGold)}) {
        if (!shown.first) continue;
        shown.first->setString(std::to_string(shown.second));
        shown.first->setVisible(true);
    }
}

// --- the scene's own touch

void HD_GameLayer::registerTouch() {
    // Priority 0: every menu (-128) and every paddle (-129) is asked first.
    engine::Director::instance()->touchDispatcher().add(this, 0, true);
}

// Claims the touch on every path, so the matching moves and end come to this scene too, where they
// are only logged. Its one effect is to close the result board: a touch outside the background
// hides it, a touch inside leaves it open.
bool HD_GameLayer::touchBegan(engine::Touch* touch) {
    engine::log("enter function %s", "HD_GameLayer::ccTouchBegan");
    if (!m_pResultBroadLayer) return true;
    engine::NineSliceSprite* bg = m_pResultBroadLayer->getSpriteBg();
    // With no background there is nothing to test the touch against, so any touch hides the board.
    if (!bg) {
        m_pResultBroadLayer->setVisible(false);
        return true;
    }
    if (m_pResultBroadLayer->isVisible() && kit::touchOutside(bg, touch)) m_pResultBroadLayer->setVisible(false);
    return true;
}

void HD_GameLayer::touchMoved(engine::Touch*) {
    engine::log("enter function %s", "HD_GameLayer::ccTouchMoved");
}

void HD_GameLayer::touchEnded(engine::Touch*) {
    engine::log("enter function %s", "HD_GameLayer::ccTouchEnded");
}

// Receives a plain node from the head's callback, so the cast filters out anything that is not a
// head. The player's details are copied before the dialog opens, and if the dialog cannot be
// opened nothing more happens.
void HD_GameLayer::onItemTouch(engine::Node* node) {
    auto* head = dynamic_cast<UserHeadBase*>(node);
    if (!head) return;
    const PlayerInfo info = head->storedInfo();
    auto* detail = kit::openDialog<UserDetailLayer>(this, "ccb/UserDetail.ccbi", kPanelZ, kTagUserDetail);
    if (!detail) return;
    const engine::Size size = detail->getContentSize();
    // The offset is a share of the panel's own size, not of the screen: a 960 x 640 panel goes to
    // x 316.8, y 64.
    detail->setPosition(size.width * 0.33f, size.height * 0.1f);
    detail->setScale(0.8f);
    detail->setUserDetail(info);
    detail->setHeadText(head->getHeadText());
}

// --- back key

kit::BackKeyOrder HD_GameLayer::backKeyOrder() {
    kit::BackKeyOrder order;
    // The sequence of these calls is the order in which open popups are tried, so a new popup's
    // tag must be placed where it should give way to the others. The option layer is closed
    // through its own closeNode instead of being removed directly.
    order.remove({100, 101})
        .close(kTagOption, &OptionLayer::closeNode)
        .remove({103, kTagExitDialog, 105, 135, kTagPayDlg, kTagNotifyDialog, kTagXiaLaMenu, kTagUserDetail})
        // The trend closes as its own close button does (the trend button comes back).
        .close(kTagBankList,
               [](engine::Node* popup) {
                   // The type decides, not the tag: a popup under kTagBankList that is not the
                   // trend is simply removed.
                   if (auto* trend = dynamic_cast<HD_Trend*>(popup))
                       trend->onCloseClick(trend);
                   else
                       popup->removeFromParent(true);
               })
        .remove({kTagGiftPack, kTagQuickExchange, kTagAlert, kTagHelp});
    return order;
}

void HD_GameLayer::onKeyBack() {
    engine::log("%s enter", "HD_GameLayer::onKeyBack");
    // Leaving the table is the last resort: the return button's handler runs only when closeFirst
    // found no popup to close.
    if (!backKeyOrder().closeFirst(this)) onReturnClick(this);
}

// --- hall events

bool HD_GameLayer::sharedWithBase(int id) {
    // Works as an allow list: an event id not named here is kept from the base scene, so a new
    // event the base should handle must be added.
    switch (id) {
        case GM_EVT_NET_CLOSED:       // the toast, then back to the start scene
        case GM_EVT_LOGIN_ELSEWHERE:  // the same, logged out
        case GM_EVT_KICKED:           // the kick record the hall shows
        case GM_EVT_NOTIFY_MSG:       // the kept notices: the notice dialog, the floating gift
        case PLAT_EVT_PAY_OK:         // the loading overlay goes
        case RES_EVT_READY:           // a sound package's sounds registered with the player
            return true;
        default:
            return false;
    }
}

// An event passes up to four stations in order: the claim check, the base scene if the id is
// shared, m_events, and the switch below. Being shared does not end the path, so m_events still
// sees those ids; being taken by m_events does.
void HD_GameLayer::onGameEvent(int, int id, void* data) {
    // This table does not pass every event to the base scene, only those it shares with every
    // screen; a claim sent from here (the relief of the pay dialog's close) still ends on its answer
    // or on an error reply to its request.
    g_lobby.settleClaim(id);
    if (sharedWithBase(id)) takeBaseEvent(id, data);
    if (m_events.take(id, data)) {
        // The coins every bet check reads follow the player's record and a balance change alike.
        if (kit::balanceChanged(id)) m_selfInfo.coin = m_events.record().gameinfo.coin;
        return;
    }
    // Reached only by ids that m_events declined. The payload of each case is tested for null
    // first, so an event without data changes nothing.
    switch (id) {
        case GM_EVT_PUSH_DIALOG:
            // The server's pushed dialog reaches the table as a hall event; the table shows its own.
            if (const PushMsg* msg = eventData<GM_EVT_PUSH_DIALOG>(data)) onPushDialogMsg(*msg);
            break;
        case GM_EVT_SWITCH_INFO:
            // Stored in the lobby object, not in the scene, so the setting outlasts this table.
            if (const Switch* sw = eventData<GM_EVT_SWITCH_INFO>(data)) g_lobby.smsConfirm = sw->smsConfirm;
            break;
        case PLAT_EVT_PERSONAL_PAY:
            if (const PlatPersonalPay* offer = eventData<PLAT_EVT_PERSONAL_PAY>(data))
                onPayOffer(offer->desc, offer->order, offer->goodsid);
            break;
        case PLAT_EVT_CODE_115: {
            const char* text = eventData<PLAT_EVT_CODE_115>(data);
            // The number is only logged, with 0 for missing or non-numeric text. The payment step
            // itself is left to platPay, which runs once a second later.
            engine::log(" eventGsPlatPay m_pNeedMoney %d", text ? std::atoi(text) : 0);
            scheduleOnce(ENGINE_TIMER(HD_GameLayer::platPay), 1.0f);
            break;
        }
        default:
            break;
    }
}

// --- small helpers

void HD_GameLayer::toast(const std::string& text) const {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, text);
}

// Gives 0 when there is no manager; buyWithDialog passes that 0 on as the user id.
int HD_GameLayer::ownUserId() const {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

void HD_GameLayer::buyWithDialog(int count, int goodsId, const std::string& note) const {
    if (BaseGamePlat* plat = kit::plat()) plat->buyItemWithDlg(count, goodsId, ownUserId(), note, "", false, false);
}

// Index 0-3 stands for tian, di, xuan, huang, as in the three lookups that follow. Any other index
// gives null, and so does a label the layout did not bind, so one null test covers both.
engine::Label* HD_GameLayer::allCoinLabel(int index) const {
    switch (index) {
        case 0: return m_pAllCoin_Tian;
        case 1: return m_pAllCoin_Di;
        case 2: return m_pAllCoin_Xuan;
        case 3: return m_pAllCoin_Huang;
        default: return nullptr;
    }
}

// Counts from 0 like allCoinLabel, although initData passes setYaCoin areas from 1.
engine::Label* HD_GameLayer::yaCoinLabel(int index) const {
    switch (index) {
        case 0: return m_pYaCoin_Tian;
        case 1: return m_pYaCoin_Di;
        case 2: return m_pYaCoin_Xuan;
        case 3: return m_pYaCoin_Huang;
        default: return nullptr;
    }
}

// The member names run one ahead of the index: coinsBg(2) is m_pCoinsBg3, the xuan area.
engine::Sprite* HD_GameLayer::coinsBg(int index) const {
    switch (index) {
        case 0: return m_pCoinsBg1;
        case 1: return m_pCoinsBg2;
        case 2: return m_pCoinsBg3;
        case 3: return m_pCoinsBg4;
        default: return nullptr;
    }
}

engine::Sprite* HD_GameLayer::areaLight(int index) const {
    switch (index) {
        case 0: return m_pLightTian;
        case 1: return m_pLightDi;
        case 2: return m_pLightXuan;
        case 3: return m_pLightHuang;
        default: return nullptr;
    }
}

// There are three chip buttons against four areas, so here 3 is already out of range and gives
// null.
engine::MenuItem* HD_GameLayer::chipButton(int index) const {
    switch (index) {
        case 0: return m_P_Btn_BlueChip;
        case 1: return m_P_Btn_OrangeChip;
        case 2: return m_P_Btn_RedChip;
        default: return nullptr;
    }
}
