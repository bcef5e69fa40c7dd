// The hall's main screen: its layout, lifecycle, pages, lists and player panel.
#include "lobbylayer/region/TableLayer.h"

#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/util/CoinMath.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/region/HallRules.h"
#include "lobbylayer/region/PlayTypeItem.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

// Rate given to the speed wrapper around the entry moves, so their written times are ten times
// what is seen: a 0.5 s move takes 0.05 s.
constexpr float kIntroSpeed = 10.0f;

engine::Size winSize() {
    return engine::Director::instance()->winSize();
}

// Shows or hides a node; a node that shows fades in over 0.5 s.
void fadeShown(engine::Node* node, bool shown) {
    // Null is accepted because a member stays unset when the layout does not name it. Hiding is
    // immediate; the fade runs only when a node shows.
    if (!node) return;
    node->setVisible(shown);
    if (shown) node->runAction(engine::act::fadeIn(0.5f));
}

// Stops whatever the node is running before the new move starts, since two moves at once would
// both set its position. This also ends any entry sequence still under way on the node.
void moveTo(engine::Node* node, float seconds, const engine::Point& to) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(engine::act::moveTo(seconds, to));
}

}  // namespace

engine::Node* TableLayer::preLoad() {
    return kit::readLayout("Hall/ccb/Table.ccbi");
}

ScenePreload TableLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/table/table.png", "Hall/table/images/tablebg2.png",
                        "Hall/table/images/infodisplaybar.png", "Hall/shop/shop.png"};
    // The function itself is handed over, not its result, so the layout is read only when the
    // holder of the record calls it.
    preload.factory = &TableLayer::preLoad;
    return preload;
}

// The delegate pointers are cleared so that a list still referenced elsewhere cannot call into a
// destroyed screen. The notice label is a plain retained pointer and needs its release by hand,
// unlike the bound members.
TableLayer::~TableLayer() {
    if (m_pScrollViewPlayType) m_pScrollViewPlayType->setDelegate(nullptr);
    if (m_pScrollViewPlayScene) m_pScrollViewPlayScene->setDelegate(nullptr);
    if (m_pLabelNotice) m_pLabelNotice->release();
}

// The strings are the names the layout uses and must match it exactly. Three differ from their
// methods: onClickGameLobby, onClickQuickStart and onFirstRechargeClick. A name not listed
// resolves to null.
engine::MenuFn TableLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickComeBack", TableLayer::onClickComeBack);
    ENGINE_RESOLVE_MENU("onClickSystemSet", TableLayer::onClickSystemSet);
    ENGINE_RESOLVE_MENU("onClickSystemHelp", TableLayer::onClickSystemHelp);
    ENGINE_RESOLVE_MENU("onClickReturn", TableLayer::onClickReturn);
    ENGINE_RESOLVE_MENU("onClickHeadIcon", TableLayer::onClickHeadIcon);
    ENGINE_RESOLVE_MENU("onClickVip", TableLayer::onClickVip);
    ENGINE_RESOLVE_MENU("onClickGiftBao", TableLayer::onClickGiftBao);
    ENGINE_RESOLVE_MENU("onClickMailInfo", TableLayer::onClickMailInfo);
    ENGINE_RESOLVE_MENU("onClickShop", TableLayer::onClickShop);
    ENGINE_RESOLVE_MENU("onClickRank", TableLayer::onClickRank);
    ENGINE_RESOLVE_MENU("onClickExchange", TableLayer::onClickExchange);
    ENGINE_RESOLVE_MENU("onClickActivity", TableLayer::onClickActivity);
    ENGINE_RESOLVE_MENU("onClickBag", TableLayer::onClickBag);
    ENGINE_RESOLVE_MENU("onClickGameLobby", TableLayer::onClickDnGameLobby);
    ENGINE_RESOLVE_MENU("onClickQuickStart", TableLayer::onClickDnQuickStart);
    ENGINE_RESOLVE_MENU("onFirstRechargeClick", TableLayer::onClickFirstRecharge);
    return nullptr;
}

// A new member needs a line here as well as its declaration, otherwise it stays null and the code
// that tests it quietly skips its part. False tells the caller that the name was not taken here.
bool TableLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pLayerBg);
    KIT_BIND(m_pSpriteCloud);
    KIT_BIND(m_pNodeWind);
    KIT_BIND(m_pLabelVersionId);
    KIT_BIND(m_pLayerGongGao);
    KIT_BIND(m_pScrollView);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemExit);
    KIT_BIND(m_pMenuItemSystemSet);
    KIT_BIND(m_pMenuItemSystemHelp);
    KIT_BIND(m_pMenuItemReturn);
    KIT_BIND(m_pMenufirstRecharge);
    KIT_BIND(m_pMenuItemFirstRecharge);
    KIT_BIND(m_pMenuQuickStart);
    KIT_BIND(m_pMenuItemQuickStart);
    KIT_BIND(m_pLayerInfo);
    KIT_BIND(m_pLayerMail);
    KIT_BIND(m_pLabelMailCount);
    KIT_BIND(m_pSpriteHeadIcon);
    KIT_BIND(m_pSpriteVip);
    KIT_BIND(m_pLabelNickName);
    KIT_BIND(m_pLabelCoinCount);
    KIT_BIND(m_pLabelDiamondCount);
    KIT_BIND(m_pLabelPlayCount);
    KIT_BIND(m_pLabelWinRate);
    KIT_BIND(m_pMenuSelfInfo);
    KIT_BIND(m_pLayerMenuBar);
    KIT_BIND(m_pMenuBar);
    KIT_BIND(m_pMenuItemShop);
    KIT_BIND(m_pMenuItemRank);
    KIT_BIND(m_pMenuItemExchange);
    KIT_BIND(m_pMenuItemActivity);
    KIT_BIND(m_pMenuItemBag);
    KIT_BIND(m_pMenuItemQuickStartBar);
    KIT_BIND(m_pMenuItemGameLobby);
    KIT_BIND(m_pLayerShopTip);
    KIT_BIND(m_pLabelShopTipCount);
    KIT_BIND(m_pLayerRankTip);
    KIT_BIND(m_pLabelRankTipCount);
    KIT_BIND(m_pLayerExchangeTip);
    KIT_BIND(m_pLabelExchangeTipCount);
    KIT_BIND(m_pLayerActivityTip);
    KIT_BIND(m_pLabelActivityTipCount);
    KIT_BIND(m_pLayerBagTip);
    KIT_BIND(m_pLabelBagTipCount);
    KIT_BIND(m_pLayerMyCoin);
    KIT_BIND(m_pSpriteMyCoin);
    KIT_BIND(m_pLabelMyCoinCount);
    KIT_BIND(m_pLayerMyDiamond);
    KIT_BIND(m_pSpriteMyDiamond);
    KIT_BIND(m_pLabelMyDiamondCount);
    KIT_BIND(m_pLayerOnline);
    KIT_BIND(m_pSpritePeople);
    KIT_BIND(m_pLabelOnlineCount);
    KIT_BIND(m_pScrollViewPlayType);
    KIT_BIND(m_pScrollViewPlayScene);
    return false;
}

// --- stage

void TableLayer::onEnter() {
    engine::log("### %s", "onEnter");
    // Registered before the children enter, so the menus and lists take their priorities from ours.
    setTouchEnabled(true);
    BaseLayer::onEnter();
    setBackKeyEnabled(true);
    // These requests are simply left out when there is no game manager; the screen is still built,
    // with the panel texts untouched by updateUserInfo.
    if (IGameManager* manager = kit::gameManager()) {
        manager->reqGameRemainFare();
        manager->reqMailCount();
        manager->reqMoneyBuyProp();
    }
    // The page parts are set up first, because this stores the layout positions that later slides
    // return to. The direct calls after it fill the ticker and the panel at once instead of
    // waiting for a timer.
    initLayer();
    updateGongGao(0);
    updateUserInfo(0);
    initClound(0);
    schedule(ENGINE_TIMER(TableLayer::initQuickStartAction), 5.0f);
    schedule(ENGINE_TIMER(TableLayer::updateGongGao), 1.0f);
    schedule(ENGINE_TIMER(TableLayer::popupWindow), 1.0f);
    scheduleOnce(ENGINE_TIMER(TableLayer::onCheckSound), 0);
    scheduleOnce(ENGINE_TIMER(TableLayer::onKickshow), 0.5f);
    // The default play type is 3 when the configuration has this switch open, and 1 when it is
    // closed or no configuration is loaded.
    g_lobby.defaultPlayType = g_pGameConfig && g_pGameConfig->isSwitchOpen("quicksence") ? 3 : 1;
    engine::log("### Exit %s", "onEnter");
}

void TableLayer::onExit() {
    engine::log("### %s", "onExit");
    BaseLayer::onExit();
    setBackKeyEnabled(false);
    // The three repeating timers started in onEnter are stopped here, so none keeps ticking on a
    // screen that has left the stage.
    unschedule(ENGINE_TIMER(TableLayer::initQuickStartAction));
    unschedule(ENGINE_TIMER(TableLayer::updateGongGao));
    unschedule(ENGINE_TIMER(TableLayer::popupWindow));
}

void TableLayer::registerTouch() {
    // Lower numbers are served first: the menus and lists at -305, the play-type entries at -300,
    // this screen at 300. It therefore gets only what its own controls let through.
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    for (engine::Layer* layer :
         {static_cast<engine::Layer*>(m_pMenu), static_cast<engine::Layer*>(m_pMenuBar),
          static_cast<engine::Layer*>(m_pMenuQuickStart), static_cast<engine::Layer*>(m_pMenuSelfInfo),
          static_cast<engine::Layer*>(m_pScrollViewPlayType),
          static_cast<engine::Layer*>(m_pScrollViewPlayScene),
          static_cast<engine::Layer*>(m_pMenufirstRecharge)})
        if (layer) layer->setTouchPriority(kMenuPriority);
}

bool TableLayer::touchBegan(engine::Touch*) {
    // Claims each touch that gets this far, so it does not pass on to something registered behind
    // the hall.
    return true;
}

// --- start-up of the page parts

void TableLayer::initLayer() {
    // Must be read before initPlayType, which moves the background on the list pages. With a
    // window 1280 wide it would otherwise store x = -1280, and slideToMainPage would bring the
    // background back to a place off the screen.
    if (m_pLayerBg) m_ptBgPos = m_pLayerBg->getPosition();
    kit::show(m_pMenufirstRecharge, false);
    initGongGao();
    initSystemMenu();
    initInfoSelf();
    initQuickStart();
    initMenuBar();
    initPlayType();
}

void TableLayer::initSystemMenu() {
    const bool mainPage = g_lobby.hallViewMode == 0;
    kit::show(m_pMenuItemExit, mainPage);
    kit::show(m_pMenuItemReturn, !mainPage);
    const engine::Size win = winSize();
    if (m_pMenu) {
        // The layout position is stored before the menu is lifted to the top edge, because it is
        // both the end of this move and the place later page changes bring the menu back to.
        m_ptMenuPos = m_pMenu->getPosition();
        m_pMenu->setPosition(m_ptMenuPos.x, win.height);
        m_pMenu->runAction(engine::act::speed(engine::act::moveTo(0.5f, m_ptMenuPos), kIntroSpeed));
    }
    if (m_pMenufirstRecharge) {
        m_ptFirstRechargePos = m_pMenufirstRecharge->getPosition();
        // The far position mirrors the start at the right edge around the resting place. With a
        // width of 1280 and a resting x of 1100 it is 2 * 1100 - 1280 = 920, so the button
        // overshoots by 180 and then settles back.
        m_ptFirstRechargeFarPos =
            engine::Point(2 * m_ptFirstRechargePos.x - win.width, m_ptFirstRechargePos.y);
        m_pMenufirstRecharge->setPosition(win.width, m_ptFirstRechargePos.y);
        // The wait and both moves are inside the speed wrapper, so the written 7 s (4 + 2 + 1)
        // pass in 0.7 s. The button was hidden by initLayer and this sequence does not show it.
        m_pMenufirstRecharge->runAction(
            engine::act::speed(engine::act::sequence({engine::act::wait(4.0f),
                                                      engine::act::moveTo(2.0f, m_ptFirstRechargeFarPos),
                                                      engine::act::moveTo(1.0f, m_ptFirstRechargePos)}),
                               kIntroSpeed));
    }
}

void TableLayer::initInfoSelf() {
    if (!m_pLayerInfo) return;
    // On a list page the panel stays hidden; callfuncShowMainLayer shows it when the player goes
    // back to the main page.
    if (g_lobby.hallViewMode != 0) {
        m_pLayerInfo->setVisible(false);
        return;
    }
    // The mail mark stays hidden until updateMailCount finds at least one mail.
    kit::show(m_pLayerMail, false);
    m_pLayerInfo->setVisible(false);
    m_pLayerInfo->setScaleY(0);
    // Two actions run side by side with the same 0.2 s wait, so the panel becomes visible just as
    // it starts to unfold. Its height goes from 0 to 1.1, 0.9 and then 1, finished after 0.7 s.
    m_pLayerInfo->runAction(engine::act::sequence({engine::act::wait(0.2f), engine::act::show()}));
    m_pLayerInfo->runAction(engine::act::sequence(
        {engine::act::wait(0.2f), engine::act::scaleTo(0.3f, 1.0f, 1.1f),
         engine::act::scaleTo(0.1f, 1.0f, 0.9f), engine::act::scaleTo(0.1f, 1.0f, 1.0f)}));
}

void TableLayer::initQuickStart() {
    if (!m_pMenuQuickStart) return;
    if (g_lobby.hallViewMode != 0) {
        m_pMenuQuickStart->setVisible(false);
        return;
    }
    // Stored before the button is moved to the top edge, since the drop below needs the layout
    // position as its target.
    m_ptQuickStartPos = m_pMenuQuickStart->getPosition();
    m_pMenuQuickStart->setPosition(m_ptQuickStartPos.x, winSize().height);
    m_pMenuQuickStart->setScaleY(1.2f);
    m_pMenuQuickStart->setVisible(false);
    m_pMenuQuickStart->runAction(engine::act::sequence({engine::act::wait(0.1f), engine::act::show()}));
    // Only the move is sped up, not the squash after it: 0.1 s wait, 0.05 s drop and three steps
    // of 0.2 s make 0.75 s in all.
    m_pMenuQuickStart->runAction(
        engine::act::sequence({engine::act::wait(0.1f),
                               engine::act::speed(engine::act::moveTo(0.5f, m_ptQuickStartPos), kIntroSpeed),
                               engine::act::scaleTo(0.2f, 1.0f, 0.8f), engine::act::scaleTo(0.2f, 1.0f, 1.1f),
                               engine::act::scaleTo(0.2f, 1.0f, 1.0f)}));
}

void TableLayer::initMenuBar() {
    for (engine::Node* badge :
         {static_cast<engine::Node*>(m_pLayerShopTip), static_cast<engine::Node*>(m_pLayerRankTip),
          static_cast<engine::Node*>(m_pLayerExchangeTip), static_cast<engine::Node*>(m_pLayerActivityTip),
          static_cast<engine::Node*>(m_pLayerBagTip)})
        kit::show(badge, false);
    // The two buttons exclude each other: the lobby button belongs to the main page, the bar's
    // quick start to the list pages, where the large quick-start menu is not shown.
    const bool mainPage = g_lobby.hallViewMode == 0;
    kit::show(m_pMenuItemGameLobby, mainPage);
    kit::show(m_pMenuItemQuickStartBar, !mainPage);
    if (!m_pLayerMenuBar) return;
    // The layout position is the bar's put-away place and (0, 0) its shown place. It has to be
    // read before the slide begins, because leavePage sends the bar back to it.
    m_ptMenuBarPos = m_pLayerMenuBar->getPosition();
    m_pLayerMenuBar->runAction(
        engine::act::speed(engine::act::moveTo(0.5f, engine::Point(0, 0)), kIntroSpeed));
}

void TableLayer::initClound(float) {
    if (!m_pSpriteCloud) return;
    const float y = m_pSpriteCloud->getPositionY();
    // With a window 1280 wide and a cloud of 400 the far end is 2 * 1280 + 400 = 2960, well past
    // the right edge, so the jump back to x = 0 happens out of sight. The first round starts from
    // the layout position, later ones from 0.
    const float farX = 2 * winSize().width + m_pSpriteCloud->getContentSize().width;
    m_pSpriteCloud->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::moveTo(300.0f, engine::Point(farX, y)), engine::act::placeAt(engine::Point(0, y))})));
}

// --- play types and rooms

void TableLayer::initPlayType() {
    engine::log("### %s", "initPlayType");
    const std::vector<RegionInfo> regions =
        g_pGameConfig ? g_pGameConfig->getRegionInfos() : std::vector<RegionInfo>();
    // Without a configuration the region list is empty. The count kept from here decides later
    // whether the play-type page is used or skipped, so this must run before any page change or
    // list drawing.
    const hallrules::PlayTypeCount count = hallrules::countPlayTypes(regions, g_lobby.hdOpen);
    // -1 stands for no play type chosen yet. It becomes 1 only when the regions contain that type;
    // a choice already made is kept.
    if (count.sawTypeOne && g_lobby.curPlayType == -1) g_lobby.curPlayType = 1;
    m_nPlayTypeCount = count.count;
    m_nLastPlayType = count.lastType;

    kit::show(m_pScrollViewPlayType, false);
    kit::show(m_pScrollViewPlayScene, false);
    const float offPage = -winSize().width;
    switch (g_lobby.hallViewMode) {
        case 1:
            // With fewer than two play types there is nothing to choose, so the rooms of the last
            // type found are shown directly. The view mode stays 1 in that case, and onClickReturn
            // then slides straight to the main page.
            if (m_nPlayTypeCount >= 2) {
                drawPlayTypeLayer();
                kit::show(m_pScrollViewPlayType, true);
            } else {
                drawPlaySceneLayer(m_nLastPlayType);
                kit::show(m_pScrollViewPlayScene, true);
            }
            if (m_pLayerBg) m_pLayerBg->setPositionX(offPage);
            initMyCoint(true);
            initOnlineCount(true);
            initVersionId(false);
            break;
        case 2:
            // Draws the rooms of the type kept in the hall state, which survives this screen, so
            // the player finds the list that was left.
            drawPlaySceneLayer(g_lobby.curPlayType);
            if (m_pLayerBg) m_pLayerBg->setPositionX(offPage);
            kit::show(m_pScrollViewPlayScene, true);
            initMyCoint(true);
            initOnlineCount(true);
            initVersionId(false);
            break;
        // Takes 0 and any other value as the main page: the list displays are hidden, the version
        // is shown and the background is in view.
        default:
            initMyCoint(false);
            initOnlineCount(false);
            initVersionId(true);
            if (m_pLayerBg) m_pLayerBg->setPositionX(0);
            break;
    }
}

void TableLayer::drawPlayTypeLayer() {
    if (!m_pScrollViewPlayType || !g_pGameConfig) return;
    // The list is rebuilt in a fresh container on each call, and setContainer below puts it in
    // place of the one before.
    engine::Layer* container = engine::Layer::create();
    const std::vector<RegionInfo> entries =
        hallrules::playTypeEntries(g_pGameConfig->getRegionInfos(), g_lobby.hdOpen);
    float x = 0, w = 0;
    int k = 0;
    for (const RegionInfo& region : entries) {
        auto* item = dynamic_cast<PlayTypeItem*>(kit::readLayout("Hall/ccb/PlayTypeItem.ccbi"));
        // An entry whose layout cannot be read is skipped before x advances, so it leaves no gap.
        if (!item) continue;
        item->setRegionInfo(region);
        item->setCallBack(this, ENGINE_MENU(TableLayer::cbClickPlayType));
        item->setAnchorPoint(engine::Point(0, 0));
        const engine::Size size = item->getBgSize();
        w = size.width;
        // Each entry starts below the list by its own height and rises to y = 0. The wait grows
        // with the number of entries built: the first starts after 0.1 s, the third after 0.3 s.
        item->setPosition(x, -size.height);
        ++k;
        item->runAction(engine::act::sequence(
            {engine::act::wait(0.1f * k), engine::act::moveTo(0.2f, engine::Point(x, 0))}));
        container->addChild(item);
        // The gap is a sixth of the entry's width. For entries 240 wide the step is 280, giving x
        // = 0, 280, 560.
        x += w + w / 6;
    }
    const engine::Size view = m_pScrollViewPlayType->getViewSize();
    container->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The width comes from the play-type count stored by initPlayType and the width of the last
    // entry built, which stands for all of them; with no entry built that width is 0.
    container->setContentSize(
        engine::Size(hallrules::playTypeContentWidth(m_nPlayTypeCount, w), view.height));
    m_pScrollViewPlayType->setDirection(hallrules::playTypesScroll(m_nPlayTypeCount)
                                            ? engine::ScrollDirection::Horizontal
                                            : engine::ScrollDirection::None);
    m_pScrollViewPlayType->setContainer(container);
    m_pScrollViewPlayType->setContentSize(container->getContentSize());
    // Centres the content once its size is set. A view of 1000 with content of 760 gives 120;
    // content of 1400 gives -200, so a long list opens at its middle.
    m_pScrollViewPlayType->setContentOffset(
        engine::Point((view.width - container->getContentSize().width) / 2, 0), false);
}

void TableLayer::drawPlaySceneLayer(int playType) {
    if (!m_pScrollViewPlayScene || !g_pGameConfig) return;
    engine::Layer* container = engine::Layer::create();
    // Drops the references to the previous rooms, so getSenceItem cannot return an item of the old
    // list while or after the new one is built.
    m_mapSceneItem.clear();
    std::vector<TableConfig> rooms;
    std::vector<SceneRemainFare> fares;
    for (const RegionInfo& region : hallrules::regionsOfType(g_pGameConfig->getRegionInfos(), playType)) {
        const TableConfig* room = g_pGameConfig->getTableConfig(region.senceid);
        // A region without a table configuration gets no room. The rooms are copied, so the later
        // loops do not depend on the configuration's pointers.
        if (!room) continue;
        rooms.push_back(*room);
        // Adds at most one record per room, the first whose id matches, and none when no record is
        // known yet.
        for (const SceneRemainFare& fare : m_vecRemainFare) {
            if (fare.sceneId != room->scenetype) continue;
            fares.push_back(fare);
            break;
        }
    }
    // fares lines up with rooms by index only if no room lacked a record. With four rooms and the
    // second one missing, fares[1] would belong to the third room, so then no room gets one here
    // and updateSenceFare can fill them in by id.
    const bool everyRoomHasPrizes = fares.size() == rooms.size();
    std::vector<PlaySceneItem*> items;
    for (size_t i = 0; i < rooms.size(); ++i) {
        auto* item = dynamic_cast<PlaySceneItem*>(kit::readLayout("Hall/ccb/PlaySceneItem.ccbi"));
        if (!item) continue;
        item->setTableConfig(rooms[i]);
        if (everyRoomHasPrizes) item->setSceneRemainFare(fares[i]);
        item->setCallBack(this, ENGINE_MENU(TableLayer::cbClickPlayScene));
        item->setAnchorPoint(engine::Point(0, 0));
        // Keyed by the id that the prize records carry, which is how updateSenceFare finds the
        // item. The map holds its own reference.
        m_mapSceneItem[rooms[i].scenetype] = item;
        items.push_back(item);
    }
    const engine::Size view = m_pScrollViewPlayScene->getViewSize();
    // The first item's size is used for the whole grid; without items it is a default size. The
    // grid is made from the items actually built, so a room whose layout failed leaves no hole.
    const engine::Size itemSize = items.empty() ? engine::Size() : items.front()->getBgSize();
    const hallrules::RoomGrid grid = hallrules::roomGrid(static_cast<int>(items.size()), itemSize, view);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition(grid.slots[i]);
        container->addChild(items[i]);
    }
    container->setAnchorPoint(engine::Point(0.5f, 0.5f));
    container->setContentSize(grid.content);
    m_pScrollViewPlayScene->setDirection(engine::ScrollDirection::Vertical);
    m_pScrollViewPlayScene->setContainer(container);
    m_pScrollViewPlayScene->setContentSize(grid.content);
    // Centres the content vertically: a view 400 high with content of 600 gives -100, so the list
    // opens at its middle.
    m_pScrollViewPlayScene->setContentOffset(engine::Point(0, (view.height - grid.content.height) / 2),
                                             false);
}

PlaySceneItem* TableLayer::getSenceItem(int roomId) const {
    auto found = m_mapSceneItem.find(roomId);
    // The pointer is borrowed from the map. The next drawPlaySceneLayer clears the map, so callers
    // should look the item up again instead of keeping it.
    return found == m_mapSceneItem.end() ? nullptr : found->second.get();
}

void TableLayer::updateSenceFare(float) {
    engine::log("### %s", "updateSenceFare");
    // Records for rooms not in the drawn list are passed over. They stay in the vector, where
    // drawPlaySceneLayer reads them when such a room is drawn.
    for (const SceneRemainFare& fare : m_vecRemainFare) {
        PlaySceneItem* item = getSenceItem(fare.sceneId);
        if (!item) continue;
        engine::log("TableLayer::onSenceFare");
        item->setSceneRemainFare(fare);
    }
}

// --- page changes

void TableLayer::leavePage(bool quickStartBar) {
    // Off for the slide; a re-enable still pending from the last slide must not fire during this one.
    unschedule(ENGINE_TIMER(TableLayer::setCanClickBackKey));
    // Stays false until the timer started at the end of the slide sets it back, so the flag covers
    // both the slide and the return of the menus.
    m_bCanClickBackKey = false;
    initMyCoint(false);
    initVersionId(false);
    initOnlineCount(false);
    const engine::Size win = winSize();
    moveTo(m_pMenu, 0.5f, engine::Point(0, win.height));
    kit::show(m_pMenuItemGameLobby, false);
    kit::show(m_pMenuItemQuickStartBar, quickStartBar);
    // Moves the bar to its put-away place; the callback at the end of a slide brings it back to
    // (0, 0).
    moveTo(m_pLayerMenuBar, 0.5f, m_ptMenuBarPos);
    if (m_pMenufirstRecharge)
        moveTo(m_pMenufirstRecharge, 0.5f, engine::Point(win.width, m_ptFirstRechargePos.y));
}

void TableLayer::onClickDnGameLobby(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // With fewer than two play types the play-type page is skipped and the mode goes straight to
    // 2. callfuncShowSubMainLayer repeats the same test when it picks the list, and the two must
    // agree.
    g_lobby.hallViewMode = m_nPlayTypeCount < 2 ? 2 : 1;
    leavePage(true);
    const engine::Size win = winSize();
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pMenuQuickStart), static_cast<engine::Node*>(m_pLayerInfo)}) {
        if (!node) continue;
        node->stopAllActions();
        // The two parts are squashed to zero height and not hidden, so callfuncShowMainLayer has
        // to restore their scale as well as their visibility.
        node->runAction(engine::act::scaleTo(0.5f, 1.0f, 0.0f));
    }
    if (m_pLayerBg) {
        // Stopping the background first also drops the callback of a slide in the other direction
        // that has not ended, so the set-up of the main page cannot run on top of this one.
        m_pLayerBg->stopAllActions();
        m_pLayerBg->runAction(engine::act::sequence(
            {engine::act::easeOut(engine::act::moveTo(0.6f, engine::Point(-win.width, 0)), 8.0f),
             engine::act::call(this, ENGINE_CALL(TableLayer::callfuncShowSubMainLayer))}));
    }
}

void TableLayer::bringBackFirstRecharge() {
    if (!m_pMenufirstRecharge) return;
    // Ends the move to the right edge begun in leavePage. This return is not sped up, unlike the
    // entry, and takes the full 3 s.
    m_pMenufirstRecharge->stopAllActions();
    m_pMenufirstRecharge->runAction(engine::act::sequence({engine::act::moveTo(2.0f, m_ptFirstRechargeFarPos),
                                                           engine::act::moveTo(1.0f, m_ptFirstRechargePos)}));
}

void TableLayer::callfuncShowSubMainLayer() {
    // Runs when the background has left, and undoes what leavePage put away: displays, menu and
    // bar come back, now with the return button in place of the exit button.
    initMyCoint(true);
    initOnlineCount(true);
    kit::show(m_pMenuItemReturn, true);
    kit::show(m_pMenuItemExit, false);
    moveTo(m_pMenu, 0.5f, m_ptMenuPos);
    moveTo(m_pLayerMenuBar, 0.5f, engine::Point(0, 0));
    bringBackFirstRecharge();
    if (m_nPlayTypeCount < 2) {
        drawPlaySceneLayer(m_nLastPlayType);
        kit::show(m_pScrollViewPlayScene, true);
    } else {
        drawPlayTypeLayer();
        kit::show(m_pScrollViewPlayType, true);
    }
    // Matches the 0.5 s slides of the menu and the bar, so the back key works again once they are
    // in place.
    scheduleOnce(ENGINE_TIMER(TableLayer::setCanClickBackKey), 0.5f);
}

void TableLayer::slideToMainPage(float seconds, float rate) {
    // The mode changes before the slide starts, so code that reads it meanwhile, such as
    // updateUserInfo, already treats the screen as the main page.
    g_lobby.hallViewMode = 0;
    leavePage(false);
    kit::show(m_pScrollViewPlayType, false);
    kit::show(m_pScrollViewPlayScene, false);
    if (m_pLayerBg) {
        // Like the outward slide, this cancels an unfinished slide together with its callback
        // before the new one starts from wherever the background is.
        m_pLayerBg->stopAllActions();
        m_pLayerBg->runAction(
            engine::act::sequence({engine::act::easeOut(engine::act::moveTo(seconds, m_ptBgPos), rate),
                                   engine::act::call(this, ENGINE_CALL(TableLayer::callfuncShowMainLayer))}));
    }
}

void TableLayer::onClickReturn(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (g_lobby.hallViewMode == 1) {
        slideToMainPage(0.6f, 8.0f);
        return;
    }
    if (g_lobby.hallViewMode != 2) return;
    // With a single play type there is no play-type page to go back to, so the room page returns
    // straight to the main page, with a longer and gentler slide.
    if (m_nPlayTypeCount < 2) {
        slideToMainPage(1.0f, 4.0f);
        return;
    }
    // From the rooms to the play types the background does not move, so leavePage is not called
    // and the back key stays on. The entries are built again and rise into place as on the first
    // visit.
    g_lobby.hallViewMode = 1;
    moveTo(m_pMenu, 0.5f, m_ptMenuPos);
    kit::show(m_pMenuItemGameLobby, false);
    kit::show(m_pMenuItemQuickStartBar, true);
    moveTo(m_pLayerMenuBar, 0.5f, engine::Point(0, 0));
    kit::show(m_pScrollViewPlayType, true);
    kit::show(m_pScrollViewPlayScene, false);
    drawPlayTypeLayer();
}

void TableLayer::callfuncShowMainLayer() {
    initVersionId(true);
    kit::show(m_pMenuItemExit, true);
    kit::show(m_pMenuItemReturn, false);
    moveTo(m_pMenu, 0.5f, m_ptMenuPos);
    kit::show(m_pMenuItemGameLobby, true);
    kit::show(m_pMenuItemQuickStartBar, false);
    moveTo(m_pLayerMenuBar, 0.5f, engine::Point(0, 0));
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pMenuQuickStart), static_cast<engine::Node*>(m_pLayerInfo)}) {
        if (!node) continue;
        // The parts may be squashed by onClickDnGameLobby or still hidden because the screen was
        // entered on a list page. Stopping old actions, showing and scaling to 1 covers both
        // cases. At rate 5 the scaling takes 0.2 s after the 0.2 s wait.
        node->stopAllActions();
        node->runAction(engine::act::sequence({engine::act::wait(0.2f), engine::act::show()}));
        node->runAction(engine::act::sequence(
            {engine::act::wait(0.2f), engine::act::speed(engine::act::scaleTo(1.0f, 1.0f, 1.0f), 5.0f)}));
    }
    bringBackFirstRecharge();
    scheduleOnce(ENGINE_TIMER(TableLayer::setCanClickBackKey), 0.5f);
}

void TableLayer::setCanClickBackKey(float) {
    // Ends the lock set by leavePage, which cancels this timer by the same method name if another
    // slide starts first.
    m_bCanClickBackKey = true;
}

// --- player panel and displays

void TableLayer::updateUserInfo(float) {
    IGameManager* manager = kit::gameManager();
    if (!manager) return;
    // Works on one copy of the user's data, so the panel and the list displays get the same coin
    // and diamond figures.
    const UserInfo user = manager->getUserInfo();
    const UserGameInfo& game = user.gameinfo;
    const int userId = manager->getUserId();
    GameInfoSave* saved = GameInfoSave::instance();
    auto show = [](engine::Label* label, const std::string& text) {
        if (!label) return;
        label->setString(text);
        label->setVisible(true);
    };
    show(m_pLabelNickName, splitHeadString(saved->getNickName(userId), 6, ""));
    show(m_pLabelCoinCount, std::to_string(game.coin));
    show(m_pLabelDiamondCount, std::to_string(game.gameGold));
    // Draws count as games played: 10 won, 5 lost and 1 drawn make 16. Both texts need the
    // language table; without it the two labels keep what they show.
    const int games = coins::add(game.win, game.loss, game.equal);
    if (g_pLangUtil) {
        show(m_pLabelPlayCount, g_pLangUtil->getStr("STR_LABEL_PLAYCOUNT", "%d", games));
        const std::string rate = hallrules::winRateText(game.win, game.loss, game.equal);
        show(m_pLabelWinRate, g_pLangUtil->getStr("STR_LABEL_WINRATE", "%s", rate.c_str()));
    }
    if (m_pSpriteHeadIcon) {
        engine::Texture* head =
            engine::TextureCache::instance().addImage(g_lobby.getHeadPath(saved->getHeadIndex(userId)));
        // A head picture that cannot be loaded leaves the sprite with the one it has.
        if (head) m_pSpriteHeadIcon->setTexture(head);
    }
    // The texts of the coin and diamond displays are set on all pages, so they are current when a
    // list page opens, but the displays are visible only there; the main page has the panel's own
    // labels.
    const bool listPage = g_lobby.hallViewMode != 0;
    if (m_pLabelMyCoinCount) m_pLabelMyCoinCount->setString(std::to_string(game.coin));
    if (m_pLabelMyDiamondCount) m_pLabelMyDiamondCount->setString(std::to_string(game.gameGold));
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pLabelMyCoinCount), static_cast<engine::Node*>(m_pSpriteMyCoin),
          static_cast<engine::Node*>(m_pLabelMyDiamondCount), static_cast<engine::Node*>(m_pSpriteMyDiamond)})
        kit::show(node, listPage);
    showVipLevel();
}

void TableLayer::showVipLevel() {
    IGameManager* manager = kit::gameManager();
    if (!manager) return;
    const int vipLv = manager->getUserInfo().gameinfo.vipLv;
    // Only a level above 0 changes anything. At 0 or below the picture keeps the visibility it
    // has.
    if (vipLv <= 0 || !m_pSpriteVip) return;
    engine::log("### myInfo.gameinfo.vipLv=%d", vipLv);
    m_pSpriteVip->setVisible(true);
}

// Changes visibility only; the figures come from updateUserInfo. Showing fades the four nodes in,
// hiding is immediate.
void TableLayer::initMyCoint(bool show) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pSpriteMyCoin), static_cast<engine::Node*>(m_pLabelMyCoinCount),
          static_cast<engine::Node*>(m_pSpriteMyDiamond), static_cast<engine::Node*>(m_pLabelMyDiamondCount)})
        fadeShown(node, show);
}

void TableLayer::initVersionId(bool show) {
    if (!m_pLabelVersionId) return;
    BaseGamePlat* plat = kit::plat();
    // The text is set even when the label is being hidden. Without a platform object it is made
    // from version 0.
    m_pLabelVersionId->setString(hallrules::versionText(plat ? plat->getGameVersion() : 0));
    fadeShown(m_pLabelVersionId, show);
}

void TableLayer::initOnlineCount(bool show) {
    IGameManager* manager = kit::gameManager();
    // The total is worked out again on each call from the player numbers the manager holds, and is
    // 0 without a manager. It does not follow changes between calls.
    if (m_pLabelOnlineCount)
        m_pLabelOnlineCount->setString(
            std::to_string(manager ? hallrules::onlineTotal(manager->getScenePlayerNum().nums) : 0));
    fadeShown(m_pLabelOnlineCount, show);
    fadeShown(m_pSpritePeople, show);
}

void TableLayer::updateMailCount(float) {
    // Zero and negative totals are treated alike: the text is reset to 0 and the mark hidden, so
    // no old number is left for the next time it shows.
    if (m_mailCount.total < 1) {
        if (m_pLabelMailCount) m_pLabelMailCount->setString("0");
        kit::show(m_pLayerMail, false);
        return;
    }
    if (m_pLabelMailCount) m_pLabelMailCount->setString(std::to_string(m_mailCount.total));
    kit::show(m_pLayerMail, true);
}
