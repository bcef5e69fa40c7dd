// ChatCombineLayer: the table chat panel ("ccb/ChatCombine.ccbi", registered as "ChatCombineLayer")
// that a seated player opens from the table's chat button at the six-seat tables. Three tabs: the
// ten quick phrases, the 5 x 6 face grid and the table's recent chat lines (newest first, a snapshot
// taken when the panel is made), and an edit box of at most 20 typed characters.
//
// Sending: a quick phrase or the send button runs the send checks in order (empty: nothing; a
// refused word: the refusal toast, the panel stays; the access word: not sent, the owner's callback
// runs with the panel; otherwise sent to the table and the panel closes). A face is sent at once and
// the panel closes. All lines use the one chat text format (ChatRules.h / ChatText.h).
//
// Touch: the panel swallows at -400; its list, menu, edit box and face scroll view are served first
// (-401), the face menus after it (-399), and its CChatBaseLayer floor (-398) takes what is left
// inside. A touch inside the background is left to those; one outside (every touch without a bound
// background) closes the panel. Every button plays sound 0. Bound members are retained until the
// panel goes; the owner is not retained. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextInput.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}

class ChatCombineLayer : public kit::Screen<ChatCombineLayer>,
                         public engine::TableViewDelegate,
                         public engine::TableViewDataSource {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr int kFrontPriority = -401;
    static constexpr int kFacePriority = -399;
    static constexpr int kLabelTag = 123;
    static constexpr int kMaxLength = 20;

    ChatCombineLayer();
    ~ChatCombineLayer() override;

    // The owner's callback, called with the panel when a text holds the access word.
    void setCallBack(engine::RefCounted* target, engine::ObjectFn callback);

    void onClickSend(engine::RefCounted* sender);
    void onClickChatRecord(engine::RefCounted* sender);
    void onClickChatFace(engine::RefCounted* sender);
    void onClickChatCustom(engine::RefCounted* sender);
    void onClickSendFace(engine::RefCounted* sender);

    // The current tab (chatrules::Mode); the quick phrases and the history snapshot.
    int mode() const { return m_mode; }
    const std::vector<std::string>& phrases() const { return m_phrases; }
    const std::vector<std::string>& history() const { return m_history; }
    engine::TextInput* editBox() const { return m_pEditBox; }
    engine::TableView* tableView() const { return m_pTableView; }
    const std::vector<engine::Menu*>& faceMenus() const { return m_faceMenus; }

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The list's and the scroll view's hooks.
    void didScroll(engine::ScrollView* view) override;
    void cellTouched(engine::TableView* table, engine::TableCell* cell) override;
    int cellCount(engine::TableView* table) override;
    engine::Size cellSize(engine::TableView* table, int index) override;
    engine::TableCell* cellAtIndex(engine::TableView* table, int index) override;

    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::ScrollView> m_pScrollView;
    kit::Bound<engine::Layer> m_pLayer;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem_Custom;
    kit::Bound<engine::MenuItem> m_pMenuItem_Face;
    kit::Bound<engine::MenuItem> m_pMenuItem_Record;
    kit::Bound<engine::MenuItem> m_pMenuItem_Send;

private:
    void initChatRecord();
    void initLayer();
    void initChatFace();
    void setSelect(int mode);
    // Sends a line to the table through the game logic (nothing without one).
    static void send(const std::string& text);
    void close();

    engine::Node* m_pContainer = nullptr;  // owned by the scroll view
    engine::TextInput* m_pEditBox = nullptr;
    engine::TableView* m_pTableView = nullptr;
    int m_mode = 0;
    std::vector<std::string> m_phrases;
    std::vector<std::string> m_history;
    std::vector<engine::Menu*> m_faceMenus;
    engine::RefCounted* m_pTarget = nullptr;
    engine::ObjectFn m_pfnCallback = nullptr;
};

using ChatCombineLoader = kit::ScreenLoader<ChatCombineLayer>;
