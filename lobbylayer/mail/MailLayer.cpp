/*
 * Keeps a local copy of the mails and shows it through a table that pulls its rows from this
 * layer. refreshMailList sends the request, onGameEvent stores the answer in m_mailList, and
 * updateMails makes the table read it again through cellCount, cellSize and cellAtIndex. A row's
 * delete button comes back through cbDelectMail, which only sends a request: the copy is not
 * edited, so the row stays until a fresh list has arrived.
 */
#include "lobbylayer/mail/MailLayer.h"

#include "Core/GameEventData.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/PanelTouch.h"
#include "lobbylayer/mail/MailItem.h"

namespace {

constexpr int kListZ = 10;
// The row height is the list height divided by this: a list 450 high gets rows of 100, and with
// five or more mails half a row shows at the edge.
constexpr float kRowsShown = 4.5f;

}  // namespace

HallDialogs::Entry MailLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest&) { return kit::readLayout("Hall/ccb/Mail.ccbi"); };
    entry.close = [](engine::Node* dialog) {
        // Closing from the dialog table takes the same path as the button, so it also plays the
        // sound and asks for the mail count. The null sender is fine because onClickClose ignores
        // it.
        if (auto* box = dynamic_cast<MailLayer*>(dialog)) box->onClickClose(nullptr);
    };
    return entry;
}

MailLayer::~MailLayer() {
    // The children go with the base class, after this body, so the table still exists here.
    // Cutting both links first keeps it from calling into a layer that is half destroyed.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
}

bool MailLayer::init() {
    return true;
}

void MailLayer::onEnter() {
    BaseLayer::onEnter();
    // The table has to exist before touches are enabled, since registerTouch sets its priority
    // only when it finds one.
    initMailList();
    refreshMailList(0);
    setTouchEnabled(true);
}

void MailLayer::onExit() {
    BaseLayer::onExit();
    setTouchEnabled(false);
}

void MailLayer::registerTouch() {
    kit::swallowTouches(this, kTouchPriority);
    if (m_pTableView) m_pTableView->setTouchPriority(kTouchPriority - 1);
}

bool MailLayer::touchBegan(engine::Touch* touch) {
    if (kit::touchOutside(m_pSp9Bg1, touch)) removeFromParent(true);
    // The touch is claimed in both cases, so it does not reach what lies under the box.
    return true;
}

void MailLayer::onKeyBack() {
    onClickClose(nullptr);
}

void MailLayer::onGameEvent(int source, int id, void* data) {
    BaseLayer::onGameEvent(source, id, data);
    if (id == GM_EVT_MAIL_LIST) {
        // The list is copied at once because the reload runs later. Without a usable payload the
        // former list stays and is shown again.
        if (const GameMailList* list = eventData<GM_EVT_MAIL_LIST>(data)) m_mailList = *list;
        scheduleOnce(ENGINE_TIMER(MailLayer::updateMails), 0);
    } else if (id == GM_EVT_MAIL_DELETED) {
        scheduleOnce(ENGINE_TIMER(MailLayer::refreshMailList), 0);
    }
}

engine::MenuFn MailLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickClose", MailLayer::onClickClose);
    return nullptr;
}

bool MailLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSp9Bg1);
    KIT_BIND(m_pSp9Bg2);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pLayer);
    return false;
}

void MailLayer::initMailList() {
    // A second entry keeps the table built by the first.
    if (m_pTableView || !m_pLayer) return;
    m_pTableView = engine::TableView::create(this, m_pLayer->getContentSize());
    m_pTableView->setName("m_pTableView");
    m_pTableView->setDirection(engine::ScrollDirection::Vertical);
    m_pTableView->setPosition(m_pLayer->getPosition());
    m_pTableView->setDelegate(this);
    addChild(m_pTableView, kListZ);
}

void MailLayer::refreshMailList(float) {
    if (IGameManager* manager = kit::gameManager()) manager->reqMailContent(0);
}

void MailLayer::updateMails(float) {
    if (m_pTableView) m_pTableView->reloadData();
}

void MailLayer::cbDelectMail(engine::RefCounted* sender) {
    auto* item = dynamic_cast<MailItem*>(sender);
    IGameManager* manager = kit::gameManager();
    if (!item || !manager) return;
    int id = item->getMailId();
    // The request takes an array and a count; the single id goes as an array of one.
    manager->reqDelMail(&id, 1);
}

void MailLayer::onClickClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (IGameManager* manager = kit::gameManager()) manager->reqMailCount();
    // Removal comes last, as it may release this layer; no member may be used after it.
    removeFromParent(true);
}

int MailLayer::cellCount(engine::TableView*) {
    return static_cast<int>(m_mailList.mails.size());
}

engine::Size MailLayer::cellSize(engine::TableView*, int) {
    if (!m_pLayer) return engine::Size();
    const engine::Size& size = m_pLayer->getContentSize();
    return engine::Size(size.width, size.height / kRowsShown);
}

engine::TableCell* MailLayer::cellAtIndex(engine::TableView* table, int index) {
    engine::log("### %s, idx=%d", "tableCellAtIndex", index);
    if (index < 0 || index >= cellCount(table)) return nullptr;
    engine::TableCell* cell = table->dequeueCell();
    MailItem* item = cell ? dynamic_cast<MailItem*>(cell->getChildByTag(kItemTag)) : nullptr;
    // A reused cell normally brings its item along. If there is none, a new cell is built, and
    // should the item's layout fail, the table still receives an empty cell for the row.
    if (!item) {
        cell = engine::TableCell::create();
        item = dynamic_cast<MailItem*>(kit::readLayout("Hall/ccb/MailItem.ccbi", this));
        if (!item) return cell;
        item->setAnchorPoint(engine::Point(0, 0));
        item->setPosition(engine::Point(0, 0));
        cell->addChild(item, 0, kItemTag);
    }
    const GameMail& mail = m_mailList.mails[index];
    // A reused item still holds another mail's values, so id, type, content and callback are all
    // set again; a stale id would delete the wrong mail.
    item->setMailId(mail.mailId);
    item->setMailType(mail.typeId);
    item->setMailContent(mail.time, mail.content);
    item->setCallBack(this, ENGINE_MENU(MailLayer::cbDelectMail));
    return cell;
}
