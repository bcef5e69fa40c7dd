// MailLayer: the mail box: the player's mails in a scrolling list, one MailItem each with its delete
// button.
//
// Built from "Hall/ccb/Mail.ccbi" through MailLayerLoader (registered under "MailLayer"); a base scene
// layer, so it hears every hall event while it exists. On entry it asks for the mail list; the list
// (event 202) replaces its copy and the table reloads on the next frame; a deletion (event 207, its
// result not examined) asks for the whole list again. The close button and the back key ask for the
// mail count (the hall's badge follows its answer) and close; a touch that begins outside the
// background closes without asking. Takes touches at -400, swallowing; the table and the menu at -401.
// Unbound members are skipped. Engine thread only.
#pragma once

#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/TableView.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/ScreenKit.h"

class MailLayer : public kit::Screen<MailLayer, BaseLayer>,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr int kItemTag = 110;

    // The hall dialog table's entry of the mail box (tag 1003).
    static HallDialogs::Entry dialogEntry();

    ~MailLayer() override;
    bool init();
    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void onKeyBack() override;
    void onGameEvent(int source, int id, void* data) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void initMailList();
    void refreshMailList(float dt);
    void updateMails(float dt);
    void cbDelectMail(engine::RefCounted* item);
    void onClickClose(engine::RefCounted* sender);

    int cellCount(engine::TableView* table) override;
    engine::Size cellSize(engine::TableView* table, int index) override;
    engine::TableCell* cellAtIndex(engine::TableView* table, int index) override;

    const GameMailList& mails() const { return m_mailList; }
    engine::TableView* table() const { return m_pTableView; }

private:
    kit::Bound<engine::NineSliceSprite> m_pSp9Bg1;
    kit::Bound<engine::NineSliceSprite> m_pSp9Bg2;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Layer> m_pLayer;
    engine::TableView* m_pTableView = nullptr;  // a child, owned through the tree
    GameMailList m_mailList;
};

using MailLayerLoader = kit::ScreenLoader<MailLayer>;
