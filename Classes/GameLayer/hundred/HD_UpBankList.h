// HD_UpBankList: the hundred-player table's banker queue pop-up ("ccb/HD_UpBank.ccbi", class
// "HDUpBankList"): the nicknames of the players queuing for the banker seat, the coin requirement of
// the downloaded configuration ("hdgames"), and one button: apply when the local player is not
// queuing (flag 1), leave the queue when he is (flag 0). HD_ItemLayer is one row of the list.
//
// The opener reads the layout, then calls setData, setTarget and setFlag before adding it, so the
// flag is known at entry. The button calls the callback (target not retained) once with the pop-up
// and closes it; the close button and a touch outside the background close it without the
// callback. While on stage it swallows every touch at -400; its list and menu take touches first at
// -401. Bound members are retained until it goes. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "HundredBullFight.pb.h"
#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/TableView.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_ItemLayer : public engine::Layer {
public:
    static constexpr int kNameWidth = 8;

    static HD_ItemLayer* create();
    // The name cut to a display width of 8, ".." appended when cut.
    void setDate(std::string name);
    engine::Label* nameLabel() const { return m_pName; }

private:
    engine::Label* m_pName = nullptr;  // a child
};

class HD_UpBankList : public kit::Dialog<HD_UpBankList, -400>,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int kRowTag = 110;
    static constexpr int kListZ = 10;

    HD_UpBankList();

    // Appends the queued players' nicknames and builds the list (once per pop-up).
    void setData(const tutorial::Ans_BankerList& list);
    void setTarget(engine::RefCounted* target, engine::NodeFn selector);
    void setFlag(int flag) { m_nFlag = flag; }
    void onUpBankList(engine::RefCounted* sender);
    void onCloseClick(engine::RefCounted* sender);

    const std::vector<std::string>& names() const { return m_names; }
    engine::TableView* tableView() const { return m_pTableView; }

    int cellCount(engine::TableView* table) override;
    engine::Size cellSize(engine::TableView* table, int index) override;
    engine::TableCell* cellAtIndex(engine::TableView* table, int index) override;
    void cellTouched(engine::TableView* table, engine::TableCell* cell) override;

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::NineSliceSprite> m_pSpriteBg;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemUp;
    kit::Bound<engine::MenuItem> m_pMenuItemLoad;
    kit::Bound<engine::Label> m_pLabelNeedCoin;
    kit::Bound<engine::Label> m_LabelStatic2;
    kit::Bound<engine::Label> m_LabelStatic3;

private:
    void initTabelView();
    void showRequirement();
    void close();

    std::vector<std::string> m_names;
    engine::TableView* m_pTableView = nullptr;  // a child
    int m_nFlag = 1;
    engine::RefCounted* m_pTarget = nullptr;
    engine::NodeFn m_pfnButton = nullptr;
};

using HD_UpBankListLoader = kit::ScreenLoader<HD_UpBankList>;
