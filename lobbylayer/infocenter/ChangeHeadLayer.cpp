/*
 * Lets the player pick one picture from a sideways-scrolling grid. initUI builds an item for each
 * picture and puts them in a container inside a scroll view. An item turns a touch that stays near
 * its start into a call to the chooser's onHeadSelect, which moves the mark and keeps the item's
 * tag in m_nSelected. Nothing here saves the choice: onOkClick hands the chooser to the callback,
 * while onCancleClick closes without calling it.
 */
#include "lobbylayer/infocenter/ChangeHeadLayer.h"

#include <cmath>

#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "Core/res/GameResDown.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr int kRows = 3;

// Without a game manager the id is 0, and the chooser's constructor then looks up the picture
// index saved for user 0.
int userId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

// The folder of the selection mark: the downloaded avatar pack when one is configured.
std::string markRoot() {
    if (g_pGameConfig && g_pGameConfig->getResVersion("head") != 0)
        return GameResDown::getResPath(g_pGameConfig->getGameID());
    return "Hall/common/";
}

}  // namespace

// --- item

ChangeHeadItem* ChangeHeadItem::create(const std::string& headPicture, const std::string& markPicture,
                                       engine::RefCounted* chooser, engine::MenuFn callback) {
    ChangeHeadItem* item = engine::makeAutoreleased<ChangeHeadItem>();
    item->m_pChooser = chooser;
    item->m_pfnCallBack = callback;
    item->build(headPicture, markPicture);
    return item;
}

// create returns the item whatever the result here. Without a picture the item has no frame and
// touchBegan refuses each touch, so it cannot be chosen by tapping.
bool ChangeHeadItem::build(const std::string& headPicture, const std::string& markPicture) {
    m_pHead = engine::Sprite::create(headPicture);
    if (m_pHead) {
        if (engine::Sprite* frame = engine::Sprite::create("Hall/common/head/head_bg.png")) addChild(frame, 0);
        addChild(m_pHead, 10);
        const engine::Size size = m_pHead->getContentSize();
        const engine::Point at = m_pHead->getPosition();
        const engine::Point anchor = m_pHead->getAnchorPoint();
        // The corner is the position less the anchor's share of the size: at x 0 with anchor 0.5
        // and width 100, the rectangle starts at -50. touchBegan tests against it in the item's
        // own coordinates.
        m_headRect = engine::Rect(at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width,
                                  size.height);
    }
    m_pMark = engine::Sprite::create(markPicture);
    if (m_pMark) {
        m_pMark->setPosition(engine::Point(m_headRect.size.width / 2, m_headRect.size.height / 2));
        m_pMark->setVisible(false);
        addChild(m_pMark, 11);
    }
    return m_pHead != nullptr;
}

void ChangeHeadItem::setSelect(bool selected) {
    if (m_pMark) m_pMark->setVisible(selected);
}

bool ChangeHeadItem::isSelected() const {
    return m_pMark && m_pMark->isVisible();
}

void ChangeHeadItem::onEnter() {
    engine::Layer::onEnter();
    setTouchPriority(kTouchPriority);
    // Touches are passed on, so that a drag starting on a picture can still reach the scroll view.
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void ChangeHeadItem::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

bool ChangeHeadItem::touchBegan(engine::Touch* touch) {
    // Two tests in two spaces: the raw location must lie in visibleGrid(), which keeps a picture
    // scrolled out of view from being pressed, and the converted point must lie on the picture.
    m_bPressed = m_pHead && visibleGrid().contains(touch->location()) &&
                 m_headRect.contains(convertTouchToNodeSpace(touch));
    if (m_bPressed) m_touchStart = touch->location();
    return m_bPressed;
}

void ChangeHeadItem::touchMoved(engine::Touch* touch) {
    // Half the picture's width is the limit in both directions: for a width of 100, moving more
    // than 50 from the start cancels the press. Moving back does not restore it.
    const float limit = m_headRect.size.width / 2;
    const engine::Point now = touch->location();
    if (std::fabs(now.x - m_touchStart.x) > limit || std::fabs(now.y - m_touchStart.y) > limit)
        m_bPressed = false;
}

void ChangeHeadItem::touchEnded(engine::Touch*) {
    if (!m_bPressed || !m_pChooser || !m_pfnCallBack) return;
    m_bPressed = false;
    // The chooser's callback may lead to this item's removal, so it is kept alive for the call.
    engine::RefPtr<ChangeHeadItem> self(this);
    (m_pChooser->*m_pfnCallBack)(this);
}

// --- chooser

ChangeHeadLayer::ChangeHeadLayer() : m_nSelected(GameInfoSave::instance()->getHeadIndex(userId())) {}

ChangeHeadLayer::~ChangeHeadLayer() {
    // initUI makes this object the view's delegate, so a view that outlives the chooser must not
    // keep pointing at it.
    if (m_pScrollView) m_pScrollView->setDelegate(nullptr);
}

void ChangeHeadLayer::onEnter() {
    Dialog::onEnter();
    initUI();
}

void ChangeHeadLayer::registerTouch() {
    Dialog::registerTouch();
    if (m_pMenuLayer) m_pMenuLayer->setTouchPriority(kControlPriority);
    if (m_pScrollView) m_pScrollView->setTouchPriority(kControlPriority);
}

// This runs on each entry, so the container, the items and the scroll view are built only if they
// do not exist yet.
void ChangeHeadLayer::initUI() {
    if (!m_pContainer) {
        m_pContainer = engine::Layer::create();
        m_pContainer->setName("m_pContainer");
    }
    const std::string mark = markRoot() + "head/" + "change_head_bg.png";
    // The width is taken from the items made in this run. On a later entry it stays 0, which does
    // no harm because the scroll view already exists and is not sized again.
    float w = 0;
    for (int i = 0; i < kHeadCount; ++i) {
        if (m_items.count(i)) continue;
        ChangeHeadItem* item =
            ChangeHeadItem::create(g_lobby.getHeadPath(i), mark, this, ENGINE_MENU(ChangeHeadLayer::onHeadSelect));
        w = item->getContentSize().width;
        const float h = item->getContentSize().height;
        const int column = i / kRows;
        const int row = i % kRows;
        // Pictures fill a column from top to bottom before the next one starts. Index 4 is column
        // 1, row 1; with w and h at 100 it lands at x = 50 + 10 + 40 + 100 = 200 and y = 185 + 25
        // = 210.
        const float x = 0.5f * w + 10 + 40 * column + column * w;
        const float y = row == 0 ? 2.85f * h + 50 : row == 1 ? 1.85f * h + 25 : 0.85f * h;
        item->setPosition(engine::Point(x, y));
        // The tag carries the index back to onHeadSelect, so it must stay equal to the key in
        // m_items.
        item->setTag(i);
        item->setName("head" + std::to_string(i));
        m_pContainer->addChild(item);
        m_items[i] = item;
        if (i == m_nSelected) item->setSelect(true);
    }
    m_pContainer->setPosition(engine::Point(0, 15));
    if (!m_pScrollView) {
        m_pScrollView = engine::ScrollView::create(engine::Size(640, 390), m_pContainer);
        m_pScrollView->setName("m_pScrollView");
        m_pScrollView->setPosition(engine::Point(160, 70));
        // The gaps follow kHeadCount, but the width of the pictures is fixed at seven columns,
        // which is 21 pictures in three rows.
        m_pScrollView->setContentSize(engine::Size((kHeadCount - 1) / kRows * 40 + 25 + 7 * w, 390));
        m_pScrollView->setDirection(engine::ScrollDirection::Horizontal);
        m_pScrollView->setDelegate(this);
        // registerTouch skips the view while it is not built, so a new view gets its priority
        // here.
        m_pScrollView->setTouchPriority(kControlPriority);
        addChild(m_pScrollView, 100);
    }
}

engine::MenuFn ChangeHeadLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    // The layout's return button confirms the choice instead of cancelling it.
    ENGINE_RESOLVE_MENU("onReturn", ChangeHeadLayer::onOkClick);
    return nullptr;
}

bool ChangeHeadLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenuLayer);
    return false;
}

void ChangeHeadLayer::setTarget(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_pfnCallBack = callback;
}

ChangeHeadItem* ChangeHeadLayer::item(int index) const {
    auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second;
}

void ChangeHeadLayer::onHeadSelect(engine::RefCounted* sender) {
    GameSoundEff::Instance()->playSoundEff(0);
    auto* tapped = dynamic_cast<ChangeHeadItem*>(sender);
    if (!tapped) return;
    // Clearing every mark first keeps exactly one picture selected, also when the tapped one was
    // selected already.
    for (auto& entry : m_items) entry.second->setSelect(false);
    tapped->setSelect(true);
    m_nSelected = tapped->getTag();
}

void ChangeHeadLayer::onOkClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The callback receives the chooser and may remove it, so the reference holds it until the
    // last call.
    engine::RefPtr<ChangeHeadLayer> self(this);
    if (m_pTarget && m_pfnCallBack) (m_pTarget->*m_pfnCallBack)(this);
    removeFromParent(true);
}

void ChangeHeadLayer::onCancleClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    removeFromParent(true);
}
