/*
 * Runs a chat panel whose phrase and history tabs share one table view, while the faces sit in a
 * scroll view at the same place. The constructor loads the texts; entering the scene builds the
 * widgets, fills the face grid, turns touch on and opens the phrase tab. m_mode decides what the
 * table callbacks return, so it has to change before the table is reloaded. Typed text and tapped
 * phrases both go through onClickSend and its checks, whereas faces go straight to send. Sending a
 * line removes the panel, which may destroy it.
 */
#include "Classes/GameLayer/widgets/ChatCombineLayer.h"

#include <cstdio>

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/CChatBaseLayer.h"
#include "Classes/GameLayer/widgets/ChatRules.h"
#include "Classes/ITable.h"
#include "Core/GameSoundEff.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/TextureLoader.h"

namespace {

const char* kFaceSheet = "game/chat/chat.plist";
// Only measured, never shown: its size sets the cell size of the face grid.
const char* kFaceDemo = "game/chat/images/chatfacedemo.png";
const char* kEditBox = "game/chat/images/editbox.png";

void buttonSound() {
    GameSoundEff::Instance()->playSoundEff(0);
}

}  // namespace

ChatCombineLayer::ChatCombineLayer() {
    // Keys count from 01 but rows from 0, so row 0 holds STR_CHAT_SHORT_01.
    for (int i = 1; i <= chatrules::kPhrases; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "STR_CHAT_SHORT_%02d", i);
        m_phrases.push_back(kit::lang(key));
    }
    initChatRecord();
    addChild(CChatBaseLayer::create());
}

ChatCombineLayer::~ChatCombineLayer() {
    m_pTarget = nullptr;
    m_pfnCallback = nullptr;
}

// Both values are needed for a call. The target is a plain pointer, so it must outlive the panel
// or be replaced with null first.
void ChatCombineLayer::setCallBack(engine::RefCounted* target, engine::ObjectFn callback) {
    m_pTarget = target;
    m_pfnCallback = callback;
}

// Copies the records, so the row count and the row texts stay in step while the panel is open;
// lines that arrive later are not listed. Without a game logic the history is empty.
void ChatCombineLayer::initChatRecord() {
    m_history.clear();
    if (CGameLogic* logic = g_lobby.getGameLogic())
        m_history.assign(logic->m_chatRecords.begin(), logic->m_chatRecords.end());
}

// The order matters: initLayer makes the container that initChatFace fills, and both make the
// widgets that registerTouch gives priorities to. The last step picks the phrase tab through its
// button handler, so opening the panel also plays the button sound.
void ChatCombineLayer::onEnter() {
    engine::Layer::onEnter();
    initLayer();
    initChatFace();
    setTouchEnabled(true);
    onClickChatCustom(nullptr);
}

void ChatCombineLayer::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void ChatCombineLayer::initLayer() {
    // Returning here leaves the container, edit box and table null, which is why the other methods
    // test these pointers before use.
    if (!m_pScrollView || !m_pLayer) {
        engine::log("ChatCombineLayer: the layout lacks its scroll view or edit frame");
        return;
    }
    const engine::Size view = m_pScrollView->getViewSize();
    // Each widget is made only while its pointer is null, so entering the scene again reuses the
    // first one. The plain pointers stay valid because the scroll view or this layer holds the
    // widget.
    if (!m_pContainer) {
        m_pContainer = engine::Layer::create();
        m_pContainer->setContentSize(view);
        m_pScrollView->setContainer(m_pContainer);
    }
    m_pScrollView->setDelegate(this);
    m_pScrollView->setDirection(engine::ScrollDirection::Vertical);
    m_pScrollView->setLocalZOrder(10);
    // Hidden until the face tab is chosen; the tab handlers show either this view or the table.
    m_pScrollView->setVisible(false);

    if (!m_pEditBox) {
        m_pEditBox = engine::TextInput::create(m_pLayer->getContentSize(), engine::NineSliceSprite::create(kEditBox));
        m_pEditBox->setAnchorPoint(engine::Point(0, 0));
        m_pEditBox->setPosition(m_pLayer->getPosition());
        m_pEditBox->setInputMode(engine::InputMode::SingleLine);
        m_pEditBox->setFontColor(engine::Color3{255, 255, 255});
        m_pEditBox->setMaxLength(kMaxLength);
        m_pEditBox->setName("chatEditBox");
        addChild(m_pEditBox, 10);
    }
    if (!m_pTableView) {
        // Takes the scroll view's size and position, so that switching tabs swaps the content in
        // place.
        m_pTableView = engine::TableView::create(this, view);
        m_pTableView->setAnchorPoint(engine::Point(0, 0));
        m_pTableView->setPosition(m_pScrollView->getPosition());
        m_pTableView->setDelegate(this);
        m_pTableView->setDirection(engine::ScrollDirection::Vertical);
        m_pTableView->setVisible(false);
        m_pTableView->setName("chatList");
        addChild(m_pTableView, 10);
    }
}

void ChatCombineLayer::initChatFace() {
    // The list holds plain pointers to the container's children, so it is emptied before they are
    // removed and refilled below.
    m_faceMenus.clear();
    if (!m_pContainer || !m_pScrollView) return;
    m_pContainer->removeAllChildren(true);
    TextureLoader* loader = TextureLoader::sharedTextureLoader();
    loader->loadTextureFile(kFaceSheet);
    engine::Sprite* demo = engine::Sprite::create(kFaceDemo);
    // Without the demo picture the cell size is zero, and the faces are still spread evenly over
    // the view.
    const engine::Size demoSize = demo ? demo->getContentSize() : engine::Size();
    const engine::Size cell(demoSize.width * 0.8f, demoSize.height * 0.8f);
    const engine::Size view = m_pScrollView->getViewSize();
    for (int n = 1; n <= chatrules::kFaces; ++n) {
        const std::string frame = std::to_string(n) + ".png";
        engine::Sprite* normal = loader->makeSpriteByName(frame);
        // A second sprite of the same frame, because the grey tint must not reach the normal
        // picture.
        engine::Sprite* pressed = loader->makeSpriteByName(frame);
        // A missing picture leaves its cell empty; the other faces keep their places, since each
        // position depends on n alone.
        if (!normal) continue;
        if (pressed) pressed->setColor(engine::Color3{166, 166, 166});
        engine::MenuItem* item = engine::MenuItem::withSprites(normal, pressed, nullptr, this,
                                                               ENGINE_MENU(ChatCombineLayer::onClickSendFace));
        if (!item) continue;
        // onClickSendFace reads the face number back from this tag.
        item->setTag(n);
        // The same factor as in the cell size above, so a face as large as the demo picture fills
        // its cell exactly.
        item->setScale(0.8f);
        item->setName("face" + std::to_string(n));
        engine::Menu* menu = engine::Menu::create({item});
        menu->setAnchorPoint(engine::Point(0, 0));
        menu->setContentSize(cell);
        menu->setPosition(chatrules::facePosition(n, cell, view));
        m_pContainer->addChild(menu);
        m_faceMenus.push_back(menu);
    }
}

// Only widgets that exist at this moment get a priority, so the layout must be bound and the face
// menus built beforehand.
void ChatCombineLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    if (m_pTableView) m_pTableView->setTouchPriority(kFrontPriority);
    if (m_pMenu) m_pMenu->setTouchPriority(kFrontPriority);
    if (m_pEditBox) m_pEditBox->setTouchPriority(kFrontPriority);
    if (m_pScrollView) m_pScrollView->setTouchPriority(kFrontPriority);
    for (engine::Menu* menu : m_faceMenus) menu->setTouchPriority(kFacePriority);
}

bool ChatCombineLayer::touchBegan(engine::Touch* touch) {
    if (m_pSpriteBg && m_pSpriteBg->worldBoundingBox().contains(touch->location())) return false;
    // The panel may be gone after this call, so no member may be used below it. Returning true
    // claims the touch, which keeps it from the nodes underneath.
    close();
    return true;
}

void ChatCombineLayer::close() {
    // The parent may hold the last reference; this one keeps the object alive until the removal
    // has returned.
    engine::RefPtr<ChatCombineLayer> self(this);
    removeFromParent(true);
}

// Without all three tab buttons neither the mode nor a button changes.
void ChatCombineLayer::setSelect(int mode) {
    if (!m_pMenuItem_Custom || !m_pMenuItem_Face || !m_pMenuItem_Record) return;
    m_mode = mode;
    // The order must match the values of chatrules::Mode, as the mode is compared with the index.
    engine::MenuItem* tabs[3] = {m_pMenuItem_Custom, m_pMenuItem_Face, m_pMenuItem_Record};
    for (int i = 0; i < 3; ++i) {
        if (i == mode)
            tabs[i]->selected();
        else
            tabs[i]->unselected();
    }
}

void ChatCombineLayer::onClickChatCustom(engine::RefCounted*) {
    buttonSound();
    if (m_pScrollView) m_pScrollView->setVisible(false);
    // Must come before reloadData, which asks for counts, sizes and texts by m_mode; in the old
    // mode a history of 3 lines would give 3 phrase rows.
    setSelect(chatrules::kModePhrases);
    if (m_pTableView) {
        m_pTableView->reloadData();
        m_pTableView->setVisible(true);
    }
}

// The table is only hidden, not reloaded, so its callbacks can still run in face mode and have to
// cope with it.
void ChatCombineLayer::onClickChatFace(engine::RefCounted*) {
    buttonSound();
    setSelect(chatrules::kModeFaces);
    if (m_pScrollView) m_pScrollView->setVisible(true);
    if (m_pTableView) m_pTableView->setVisible(false);
}

void ChatCombineLayer::onClickChatRecord(engine::RefCounted*) {
    buttonSound();
    if (m_pScrollView) m_pScrollView->setVisible(false);
    // As in the phrase tab, the mode is set before the reload. The lines come from the snapshot,
    // not from the live records.
    setSelect(chatrules::kModeHistory);
    if (m_pTableView) {
        m_pTableView->reloadData();
        m_pTableView->setVisible(true);
    }
}

// Face mode reports the phrase count too, although the table is hidden then.
int ChatCombineLayer::cellCount(engine::TableView*) {
    return static_cast<int>(m_mode == chatrules::kModeHistory ? m_history.size() : m_phrases.size());
}

engine::Size ChatCombineLayer::cellSize(engine::TableView*, int) {
    const engine::Size view = m_pScrollView ? m_pScrollView->getViewSize() : engine::Size();
    return engine::Size(view.width, chatrules::cellHeight(m_mode, view.height));
}

engine::TableCell* ChatCombineLayer::cellAtIndex(engine::TableView* table, int index) {
    // A reused cell may come from the other tab and carry that tab's text and font size.
    engine::TableCell* cell = table->dequeueCell();
    // A face tab has no lines; an empty cell stands in when none can be reused.
    if (m_mode == chatrules::kModeFaces) return cell ? cell : engine::TableCell::create();
    std::string text;
    float size = 24;
    if (m_mode == chatrules::kModeHistory) {
        const int at = chatrules::historyIndexAt(index, static_cast<int>(m_history.size()));
        // A row outside the history keeps the empty text instead of reading past the vector.
        if (at >= 0 && at < static_cast<int>(m_history.size())) text = m_history[at];
        size = 18;
    } else if (index >= 0 && index < static_cast<int>(m_phrases.size())) {
        text = m_phrases[index];
    }
    if (!cell) cell = engine::TableCell::create();
    auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kLabelTag));
    // A cell handed out in face mode may have no label yet, so one is added the first time the
    // cell has to show text.
    if (!label) {
        label = engine::Label::create(text, "", size);
        label->setAnchorPoint(engine::Point(0, 0));
        label->setColor(engine::Color3{255, 255, 255});
        label->setTag(kLabelTag);
        cell->addChild(label);
    }
    // Set on new and reused labels alike; otherwise a cell reused from the phrase tab would show a
    // history line at size 24 instead of 18.
    label->setString(text);
    label->setFontSize(size);
    label->setPosition(engine::Point(5, 5));
    return cell;
}

// Called for the table and the scroll view alike, as this panel is the delegate of both; the
// height is taken from the scroll view in either case.
void ChatCombineLayer::didScroll(engine::ScrollView* view) {
    if (!view) return;
    const engine::Point offset = view->getContentOffset();
    const float viewHeight = m_pScrollView ? m_pScrollView->getViewSize().height : 0;
    const float y = chatrules::clampedOffsetY(m_mode, offset.y, viewHeight);
    // Writes only a changed offset. An offset already clamped clamps to itself, so a scroll event
    // raised by this call would end here.
    if (y != offset.y) view->setContentOffset(engine::Point(offset.x, y), false);
}

// History lines do not react to a tap. A phrase is written into the edit box and sent from there,
// so it passes the same checks as typed text; the cell index goes in as two digits, 3 as "03".
void ChatCombineLayer::cellTouched(engine::TableView*, engine::TableCell* cell) {
    if (m_mode == chatrules::kModeHistory || !cell || !m_pEditBox) return;
    auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kLabelTag));
    const std::string phrase = label ? label->getString() : std::string();
    m_pEditBox->setText(chatrules::phraseText(kit::lang("STR_CHAT_CUSTOM"), cell->getIdx(), phrase));
    onClickSend(nullptr);
}

// Without a game logic or a table the line is dropped silently, and the callers close the panel
// all the same.
void ChatCombineLayer::send(const std::string& text) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (ITable* table = logic ? logic->getTable() : nullptr) table->sendChatMessage(text);
}

void ChatCombineLayer::onClickSend(engine::RefCounted*) {
    buttonSound();
    const std::string text = m_pEditBox ? m_pEditBox->getText() : std::string();
    switch (chatrules::checkSend(text, kit::lang("SENSITIVE_WORD_1"), kit::lang("SENSITIVE_WORD_2"),
                                 chatrules::accessWord())) {
    case chatrules::SendCheck::Empty:
        return;
    case chatrules::SendCheck::Sensitive:
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("STR_CHAT_SENSITIVE"));
        return;
    case chatrules::SendCheck::AccessWord: {
        // The callback may remove the panel, so this reference keeps it alive until the call
        // returns. The panel is not closed here; that is left to the callback.
        engine::RefPtr<ChatCombineLayer> self(this);
        if (m_pTarget && m_pfnCallback) (m_pTarget->*m_pfnCallback)(this);
        return;
    }
    case chatrules::SendCheck::Send:
        send(text);
        close();
        return;
    }
}

void ChatCombineLayer::onClickSendFace(engine::RefCounted* sender) {
    buttonSound();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    // The tag is read before close, because the item belongs to the panel and may go with it. The
    // text is built from a fixed prefix and a number, so checkSend is not involved.
    send(chatrules::faceText(kit::lang("STR_CHAT_FACE"), item->getTag()));
    close();
}

// Links the handler names used in the layout to methods; a renamed handler needs the same change
// there. The face items are absent because initChatFace gives them their handler directly.
engine::MenuFn ChatCombineLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickSend", ChatCombineLayer::onClickSend);
    ENGINE_RESOLVE_MENU("onClickChatRecord", ChatCombineLayer::onClickChatRecord);
    ENGINE_RESOLVE_MENU("onClickChatFace", ChatCombineLayer::onClickChatFace);
    ENGINE_RESOLVE_MENU("onClickChatCustom", ChatCombineLayer::onClickChatCustom);
    return nullptr;
}

// The names must match those in the layout. A member left unbound stays null, which the methods
// above test for.
bool ChatCombineLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pScrollView);
    KIT_BIND(m_pLayer);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem_Custom);
    KIT_BIND(m_pMenuItem_Face);
    KIT_BIND(m_pMenuItem_Record);
    KIT_BIND(m_pMenuItem_Send);
    return false;
}
