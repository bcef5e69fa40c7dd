/*
 * Switches one panel between two rankings and a stars page. The ranking tabs go through
 * showRanking, which stores the list and the coin flag and then reloads the table; the rows are
 * built from both fields, so both must be set before the reload. The stars tab only hides the
 * table and leaves these fields alone. The player's own row is updated beside the table on each
 * tab.
 */
#include "lobbylayer/rank/RankListLayer.h"

#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/rank/RankOtherItemLayer.h"

namespace {

void buttonSound() {
    GameSoundEff::Instance()->playSoundEff(0);
}

}  // namespace

engine::Node* RankListLayer::preLoad() {
    return kit::readLayout("Hall/ccb/RankList.ccbi");
}

ScenePreload RankListLayer::getPreLoad() {
    ScenePreload preload;
    preload.pictures = {"Hall/ranklist/rank_list.png"};
    // The function itself is stored, so the layout is read when the factory is called and not
    // here.
    preload.factory = &RankListLayer::preLoad;
    return preload;
}

HallDialogs::Entry RankListLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest&) { return preLoad(); };
    return entry;
}

RankListLayer::RankListLayer() {
    // Gives the table rows from the moment it is created, before the first tab is chosen; without
    // a manager the list stays empty.
    if (IGameManager* manager = kit::gameManager()) m_rankList = manager->getCoinRank();
}

RankListLayer::~RankListLayer() {
    // Runs while the table is still a child, so it can be detached from this object before the
    // base class releases it.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
}

void RankListLayer::onEnter() {
    engine::Layer::onEnter();
    initListView();
    // Entry takes the same path as a tap on the coin tab, click sound included. It needs the table
    // from initListView, or the reload would be skipped.
    onCoinClick(nullptr);
    IGameManager* manager = kit::gameManager();
    if (m_pRankSelf && manager) {
        // The user's record is handed to the own row only here; the tabs renew just its rank, coin
        // display and head. The display is set again afterwards because the tab's call came before
        // the record.
        m_pRankSelf->setSelfInfo(manager->getUserInfo());
        m_pRankSelf->showSelfCoin(m_bCoin);
    }
    setTouchEnabled(true);
}

void RankListLayer::onExit() {
    Dialog::onExit();
}

void RankListLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    // touchBegan claims every touch it is given, so the table and the menus must be asked before
    // this layer or they would receive none.
    if (m_pTableView) m_pTableView->setTouchPriority(kMenuPriority);
    if (m_pMenu1) m_pMenu1->setTouchPriority(kMenuPriority);
    if (m_pMenu2) m_pMenu2->setTouchPriority(kMenuPriority);
}

bool RankListLayer::touchBegan(engine::Touch* touch) {
    if (kit::touchOutside(m_SpriteBg, touch)) removeFromParent(true);
    return true;
}

engine::MenuFn RankListLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onBackClick", RankListLayer::onBackClick);
    ENGINE_RESOLVE_MENU("onLevelClick", RankListLayer::onLevelClick);
    ENGINE_RESOLVE_MENU("onCoinClick", RankListLayer::onCoinClick);
    ENGINE_RESOLVE_MENU("onMRZXClick", RankListLayer::onMRZXClick);
    ENGINE_RESOLVE_MENU("onClose", RankListLayer::onClose);
    return nullptr;
}

bool RankListLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_SpriteBg);
    KIT_BIND(m_pMenu1);
    KIT_BIND(m_pMenu2);
    KIT_BIND(m_pRankSelf);
    KIT_BIND(m_pMRZX);
    KIT_BIND(m_pMenuItemCoin);
    KIT_BIND(m_pMenuItemPoint);
    KIT_BIND(m_pMenuItemMRZX);
    KIT_BIND(m_pSpRankBG);
    KIT_BIND(m_pNode);
    KIT_BIND(m_pListLayer);
    return false;
}

void RankListLayer::initListView() {
    if (m_pTableView) return;
    // These fractions of the window serve only when the layout has no m_pListLayer. A window of
    // 1000 by 600 gives a table of 788 by 309 at (217, 81).
    const engine::Size win = engine::Director::instance()->winSize();
    engine::Size size(0.788f * win.width, 0.515f * win.height);
    engine::Point at(0.217f * win.width, 0.135f * win.height);
    if (m_pListLayer) {
        size = m_pListLayer->getContentSize();
        at = m_pListLayer->getPosition();
    }
    m_pTableView = engine::TableView::create(this, size);
    m_pTableView->setName("m_pTableView");
    m_pTableView->setDirection(engine::ScrollDirection::Vertical);
    m_pTableView->setDelegate(this);
    m_pTableView->setAnchorPoint(engine::Point(0, 0));
    m_pTableView->setPosition(at);
    // Puts index 0, the first place, at the top.
    m_pTableView->setVerticalFillOrder(engine::FillOrder::TopDown);
    addChild(m_pTableView, kListZ);
}

void RankListLayer::setRankSelect(engine::MenuItem* tab) {
    // All three are reset first, so at most one tab looks selected; a null tab leaves none.
    for (engine::MenuItem* item : {m_pMenuItemCoin.get(), m_pMenuItemPoint.get(), m_pMenuItemMRZX.get()})
        if (item) item->unselected();
    if (tab) tab->selected();
}

int RankListLayer::cellCount(engine::TableView*) {
    return static_cast<int>(m_rankList.today.size());
}

engine::Size RankListLayer::cellSize(engine::TableView*, int) {
    // Rows take the size of the own row's background so that they match it. Only a size of zero
    // both ways falls through to the window fractions, which give 918 by about 86 in a window of
    // 1000 by 600.
    if (m_pRankSelf) {
        const engine::Size own = m_pRankSelf->getBgSize();
        if (own.width != 0 || own.height != 0) return own;
    }
    const engine::Size win = engine::Director::instance()->winSize();
    return engine::Size(0.918f * win.width, 0.1437f * win.height);
}

engine::TableCell* RankListLayer::cellAtIndex(engine::TableView* table, int index) {
    if (index < 0 || index >= cellCount(table)) return nullptr;
    engine::TableCell* cell = table->dequeueCell();
    RankOtherItemLayer* row = cell ? dynamic_cast<RankOtherItemLayer*>(cell->getChildByTag(kItemTag)) : nullptr;
    // A dequeued cell is used again only if its row is found under kItemTag; otherwise cell and
    // row are both made new. When the row's layout cannot be read, the bare cell is returned.
    if (!row) {
        cell = engine::TableCell::create();
        row = dynamic_cast<RankOtherItemLayer*>(kit::readLayout("Hall/ccb/RankOtherItem.ccbi"));
        if (!row) return cell;
        row->setPosition(engine::Point(0, 0));
        cell->addChild(row, 0, kItemTag);
    }
    row->setRankList(m_rankList.today[static_cast<size_t>(index)], m_bCoin);
    // Places count from 1 while indexes count from 0: index 0 is shown as place 1.
    row->setRankState(index + 1);
    return cell;
}

// The caller may pass a temporary, so the ranking is copied into the member that the table reads
// later. Table and stars page are never both visible: this undoes what onMRZXClick did to them.
void RankListLayer::showRanking(const RankList& ranking, bool coin, engine::MenuItem* tab) {
    buttonSound();
    if (m_pMRZX) m_pMRZX->setVisible(false);
    if (m_pTableView) m_pTableView->setVisible(true);
    m_rankList = ranking;
    m_bCoin = coin;
    if (m_pTableView) m_pTableView->reloadData();
    IGameManager* manager = kit::gameManager();
    if (m_pRankSelf) {
        if (manager) m_pRankSelf->setSelfRank(manager->getSelfRank());
        m_pRankSelf->showSelfCoin(coin);
        // The own row has two head modes: 1 for both ranking tabs, 2 for the stars page.
        m_pRankSelf->showHead(1);
    }
    setRankSelect(tab);
}

void RankListLayer::onCoinClick(engine::RefCounted*) {
    IGameManager* manager = kit::gameManager();
    // Without a manager an empty ranking is passed, which clears the table instead of leaving the
    // other tab's rows under this one.
    showRanking(manager ? manager->getCoinRank() : RankList(), true, m_pMenuItemCoin);
}

void RankListLayer::onLevelClick(engine::RefCounted*) {
    IGameManager* manager = kit::gameManager();
    showRanking(manager ? manager->getPointRank() : RankList(), false, m_pMenuItemPoint);
}

void RankListLayer::onMRZXClick(engine::RefCounted*) {
    buttonSound();
    IGameManager* manager = kit::gameManager();
    if (m_pMRZX) {
        m_pMRZX->setVisible(true);
        // The stars are fetched at each tap, so the page shows what the manager holds at that
        // moment.
        if (manager) m_pMRZX->setMRZXInfo(manager->getMRZX());
    }
    if (m_pTableView) m_pTableView->setVisible(false);
    if (m_pRankSelf) {
        if (manager) m_pRankSelf->setSelfRank(manager->getSelfRank());
        m_pRankSelf->showSelfCoin();
        m_pRankSelf->showHead(2);
    }
    setRankSelect(m_pMenuItemMRZX);
}

void RankListLayer::onClose(engine::RefCounted*) {
    buttonSound();
    // Must stay the last step, since the removal may release the panel.
    removeFromParent(true);
}

void RankListLayer::onBackClick(engine::RefCounted* sender) {
    // Over the hall the rankings are a dialog: going back a scene would leave the hall for the start
    // scene.
    if (!kit::isOwnScene(this)) {
        onClose(sender);
        return;
    }
    // onClose plays the sound itself, so the dialog path above returns before this line and the
    // click is heard once.
    buttonSound();
    SceneControl::instance()->popScene(SCENE_REPLACE, 0);
}
