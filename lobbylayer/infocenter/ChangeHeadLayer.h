// ChangeHeadLayer and ChangeHeadItem: the profile's avatar chooser, a horizontally scrolling grid of
// the 20 built-in avatars (three rows), the saved avatar marked at the start.
//
// Built from "Hall/ccb/ChangeHead.ccbi" through ChangeHeadLoader (registered under "ChangeHeadLayer").
// On entry the items and the scroll view are made where they are missing. A tap on an avatar marks it
// and makes it the selected index; the "onReturn" button calls the target's callback with the chooser
// (which then reads getSelectedIndex) and closes. It sends and saves nothing itself. The chooser
// swallows every touch at -410 (its menu and the scroll view at -412); the items take touches at -550
// without swallowing, so the list still scrolls, and a drag of more than half an avatar's width
// selects nothing. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/kit/ScreenKit.h"

class ChangeHeadLayer;

class ChangeHeadItem : public engine::Layer {
public:
    static constexpr int kTouchPriority = -550;
    // The rectangle of the visible grid, in world coordinates: touches outside it select nothing.
    static engine::Rect visibleGrid() { return engine::Rect(160, 55, 640, 390); }

    // An autoreleased item; its avatar is not tappable when the picture cannot be read.
    static ChangeHeadItem* create(const std::string& headPicture, const std::string& markPicture,
                                  engine::RefCounted* chooser, engine::MenuFn callback);
    const char* kind() const override { return "ChangeHeadItem"; }

    void setSelect(bool selected);
    bool isSelected() const;
    const engine::Size& getContentSize() const override { return m_headRect.size; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

public:
    ChangeHeadItem() = default;

private:
    bool build(const std::string& headPicture, const std::string& markPicture);

    engine::RefCounted* m_pChooser = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
    engine::Sprite* m_pHead = nullptr;  // children, owned through the tree
    engine::Sprite* m_pMark = nullptr;
    engine::Rect m_headRect;
    engine::Point m_touchStart;
    bool m_bPressed = false;
};

class ChangeHeadLayer : public kit::Dialog<ChangeHeadLayer, -410>, public engine::ScrollViewDelegate {
public:
    static constexpr int kHeadCount = 20;
    static constexpr int kControlPriority = -412;

    ChangeHeadLayer();
    ~ChangeHeadLayer() override;

    void onEnter() override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setTarget(engine::RefCounted* target, engine::MenuFn callback);
    int getSelectedIndex() const { return m_nSelected; }
    ChangeHeadItem* item(int index) const;

    void initUI();
    void onHeadSelect(engine::RefCounted* item);
    void onOkClick(engine::RefCounted* sender);
    void onCancleClick(engine::RefCounted* sender);

private:
    kit::Bound<engine::Menu> m_pMenuLayer;
    engine::Layer* m_pContainer = nullptr;  // children, owned through the tree
    engine::ScrollView* m_pScrollView = nullptr;
    std::map<int, ChangeHeadItem*> m_items;
    int m_nSelected = 0;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
};

using ChangeHeadLoader = kit::ScreenLoader<ChangeHeadLayer>;
