/*
 * Shows a scrolling list of queued names with a coin requirement and one of two buttons. setData
 * stores the names and builds the table, which then asks this class, as its data source, for the
 * row count, sizes and cells, so m_names must be filled before the table is built. Each cell holds
 * one HD_ItemLayer, which is reused with a new name as the list scrolls. The flag is read on
 * entry, and both ways of closing end in close().
 */
#include "Classes/GameLayer/hundred/HD_UpBankList.h"

#include "Classes/GameLayer/hundred/HundredPopup.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/HallKit.h"

// ---- HD_ItemLayer ----

HD_ItemLayer* HD_ItemLayer::create() {
    auto* row = new HD_ItemLayer();
    // The row is autoreleased, so it lives on only if a parent or other owner takes it before the
    // pool drains.
    row->autorelease();
    const engine::Size win = engine::Director::instance()->winSize();
    engine::Sprite* marker = engine::Sprite::create("commonality/redsplide.png");
    // The marker is never shown here, but its height places the name: a marker 50 high puts the
    // name at y 20. Without the picture the height is 0 and the name sits on the bottom edge.
    const float markerHeight = marker ? marker->getContentSize().height : 0;
    row->m_pName = engine::Label::create("", "", 22);
    row->m_pName->setAnchorPoint(engine::Point(0.5f, 0));
    row->m_pName->setPosition(0.099f * win.width, 0.4f * markerHeight);
    row->addChild(row->m_pName);
    if (marker) {
        marker->setAnchorPoint(engine::Point(0, 0));
        marker->setVisible(false);
        row->addChild(marker);
    }
    if (engine::Sprite* line = engine::Sprite::create("HundredGame/images/UpBankxian.png")) {
        line->setAnchorPoint(engine::Point(0, 0));
        line->setScaleX(1.09f);
        row->addChild(line);
    }
    return row;
}

void HD_ItemLayer::setDate(std::string name) { m_pName->setString(splitHeadString(name, kNameWidth, "..")); }

// ---- HD_UpBankList ----

HD_UpBankList::HD_UpBankList() {
    engine::log("enter function %s", "HD_UpBankList");
}

void HD_UpBankList::setData(const tutorial::Ans_BankerList& list) {
    for (const tutorial::ApplyInfo& info : list.bankerlist()) m_names.push_back(info.nickname());
    initTabelView();
}

void HD_UpBankList::initTabelView() {
    // The table is built once; the pointer doubles as the mark that it exists.
    if (m_pTableView) return;
    const engine::Size win = engine::Director::instance()->winSize();
    // The sizes are shares of the window, as in cellSize. In a window 1000 by 600 the view is 229
    // by 153 and a row 200 by 36, so about four and a quarter rows show at once.
    m_pTableView = engine::TableView::create(this, engine::Size(0.229f * win.width, 0.255f * win.height));
    m_pTableView->setDirection(engine::ScrollDirection::Vertical);
    m_pTableView->setAnchorPoint(engine::Point(0, 0));
    m_pTableView->setPosition(0.635f * win.width, 0.564f * win.height);
    m_pTableView->setDelegate(this);
    m_pTableView->setVerticalFillOrder(engine::FillOrder::TopDown);
    // The list needs the menu's priority, ahead of the pop-up itself, which would otherwise
    // swallow the drags that scroll it.
    m_pTableView->setTouchPriority(kMenuPriority);
    addChild(m_pTableView, kListZ);
    // Loading comes last, when direction, fill order and delegate are set and m_names is filled.
    m_pTableView->reloadData();
}

void HD_UpBankList::setTarget(engine::RefCounted* target, engine::NodeFn selector) {
    m_pTarget = target;
    m_pfnButton = selector;
}

void HD_UpBankList::onUpBankList(engine::RefCounted*) {
    engine::log("enter function %s", "onUpBankList");
    engine::RefPtr<HD_UpBankList> self(this);  // alive until the caller returns
    GameSoundEff::Instance()->playSoundEff(0);
    // The target is called before close(), while the pop-up is still in its parent. Should the
    // target remove it, self keeps it alive for the call below.
    if (m_pTarget && m_pfnButton) (m_pTarget->*m_pfnButton)(this);
    close();
}

void HD_UpBankList::onCloseClick(engine::RefCounted*) { close(); }

void HD_UpBankList::close() {
    // The parent may hold the last reference, so removal could destroy the pop-up in the middle of
    // its own method.
    engine::RefPtr<HD_UpBankList> self(this);
    removeFromParent(true);
}

int HD_UpBankList::cellCount(engine::TableView*) { return static_cast<int>(m_names.size()); }

engine::Size HD_UpBankList::cellSize(engine::TableView*, int) {
    const engine::Size win = engine::Director::instance()->winSize();
    return engine::Size(0.2f * win.width, 0.06f * win.height);
}

engine::TableCell* HD_UpBankList::cellAtIndex(engine::TableView* table, int index) {
    // An index outside the list gives an empty name and so a blank row instead of a read past the
    // vector.
    const std::string name = index >= 0 && index < static_cast<int>(m_names.size()) ? m_names[index] : std::string();
    if (engine::TableCell* cell = table->dequeueCell()) {
        // A recycled cell still carries its old row, found by kRowTag, so only the name changes.
        // The tag must match the one given to addChild below.
        if (auto* row = dynamic_cast<HD_ItemLayer*>(cell->getChildByTag(kRowTag))) row->setDate(name);
        return cell;
    }
    engine::TableCell* cell = engine::TableCell::create();
    HD_ItemLayer* row = HD_ItemLayer::create();
    row->setDate(name);
    cell->addChild(row, 1, kRowTag);
    return cell;
}

void HD_UpBankList::cellTouched(engine::TableView*, engine::TableCell* cell) {
    engine::log("HD_UpBankList: row %d touched", cell ? cell->getIdx() : -1);
}

void HD_UpBankList::showRequirement() {
    if (!m_pLabelNeedCoin) return;
    // The configuration object is a shared global, created on first need and kept afterwards; init
    // selects the data set on each entry.
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("hdgames");
    const std::vector<hdUpbankerConfig> records = g_pPayConfig->gethdUpbankerConfig();
    // Only the first record counts. With no records the label keeps the text it had, but still
    // gets the font.
    if (!records.empty()) m_pLabelNeedCoin->setString(records.front().upbanker);
    m_pLabelNeedCoin->setFontName(kit::lang("HD_FONT_NAME"));
}

void HD_UpBankList::onEnter() {
    engine::log("enter function %s", "HD_UpBankList::onEnter");
    kit::Dialog<HD_UpBankList, -400>::onEnter();
    // The buttons exclude each other: flag 1 shows m_pMenuItemUp, flag 0 shows m_pMenuItemLoad,
    // and another value hides both. A later setFlag has no visible effect until the next entry.
    if (m_pMenuItemUp) m_pMenuItemUp->setVisible(m_nFlag == 1);
    if (m_pMenuItemLoad) m_pMenuItemLoad->setVisible(m_nFlag == 0);
    showRequirement();
}

bool HD_UpBankList::touchBegan(engine::Touch* touch) {
    engine::log("enter function %s", "ccTouchBegan");
    if (hundredpopup::touchOutside(this, m_pSpriteBg, touch)) close();
    return true;
}

engine::MenuFn HD_UpBankList::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onUpBankClick", HD_UpBankList::onUpBankList);
    ENGINE_RESOLVE_MENU("onCloseClick", HD_UpBankList::onCloseClick);
    return nullptr;
}

bool HD_UpBankList::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemUp);
    KIT_BIND(m_pMenuItemLoad);
    KIT_BIND(m_pLabelNeedCoin);
    KIT_BIND(m_LabelStatic2);
    KIT_BIND(m_LabelStatic3);
    return false;
}
