// RankListLayer: the rankings panel: the coin, points and stars tabs, the ranking as a table of
// RankOtherItemLayer rows, the player's own row (RankSelfLayer) and the stars page (RankMRZXLayer).
//
// Built from "Hall/ccb/RankList.ccbi" through RankListLoader (registered under "RankListLayer");
// the hall's main screen opens it as a dialog (z 100, tag 1004) and it is also hall scene 3
// (getPreLoad). It asks the server for nothing: each tab copies the game manager's cached rankings,
// own ranks and stars (a reply that arrives while the panel is open shows on the next tab tap); the
// only request is the stars page's claim. Entry shows the coin tab. The back button returns from the
// ranking scene when the panel is that scene and closes the panel when it is a dialog; the close
// button and a touch that begins outside the background remove the panel.
// Takes touches at -400, swallowing; the table and both menus at -401. Unbound members are skipped.
// Engine thread only.
#pragma once

#include "Core/SceneControl.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/rank/RankMRZXLayer.h"
#include "lobbylayer/rank/RankSelfLayer.h"

class RankListLayer : public kit::Dialog<RankListLayer, -400>,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int kItemTag = 110;
    static constexpr int kListZ = 10;

    static engine::Node* preLoad();
    static ScenePreload getPreLoad();
    // The hall dialog table's entry of the panel (tag 1004).
    static HallDialogs::Entry dialogEntry();

    RankListLayer();
    ~RankListLayer() override;
    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void initListView();
    // Puts every tab button in its unselected look, then `tab` in its selected look.
    void setRankSelect(engine::MenuItem* tab);

    int cellCount(engine::TableView* table) override;
    engine::Size cellSize(engine::TableView* table, int index) override;
    engine::TableCell* cellAtIndex(engine::TableView* table, int index) override;

    void onBackClick(engine::RefCounted* sender);
    void onLevelClick(engine::RefCounted* sender);
    void onCoinClick(engine::RefCounted* sender);
    void onMRZXClick(engine::RefCounted* sender);
    void onClose(engine::RefCounted* sender);

    engine::TableView* table() const { return m_pTableView; }
    const RankList& shownRanking() const { return m_rankList; }
    bool showsCoin() const { return m_bCoin; }

private:
    // The ranking tabs: the list shown, the flag, the own row's page.
    void showRanking(const RankList& ranking, bool coin, engine::MenuItem* tab);

    kit::Bound<engine::Sprite> m_SpriteBg;
    kit::Bound<engine::Menu> m_pMenu1;
    kit::Bound<engine::Menu> m_pMenu2;
    kit::Bound<RankSelfLayer> m_pRankSelf;
    kit::Bound<RankMRZXLayer> m_pMRZX;
    kit::Bound<engine::MenuItem> m_pMenuItemCoin;
    kit::Bound<engine::MenuItem> m_pMenuItemPoint;
    kit::Bound<engine::MenuItem> m_pMenuItemMRZX;
    kit::Bound<engine::Sprite> m_pSpRankBG;
    kit::Bound<engine::Node> m_pNode;
    kit::Bound<engine::Node> m_pListLayer;
    engine::TableView* m_pTableView = nullptr;  // a child, owned through the tree
    RankList m_rankList;
    bool m_bCoin = true;
};

using RankListLoader = kit::ScreenLoader<RankListLayer>;
