// NewSevenDaysLayer and NewSevenItemLayer: the first-seven-days gift calendar: seven day tiles with
// their state (0 not yet due, 1 today's, 2 taken, 3 missed) and today's coins and credit.
//
// Built from "Hall/ccb/NewSevenDays.ccbi" through NewSevenDaysLoader and NewSevenItemLoader
// (registered under "NewSevenDaysLayer" and "NewSevenItemLayer"). setLoginGive fills the tiles from
// the game manager's cached query (the first seven days). The confirm button (and the hall's back
// key) asks the game manager for today's gift (it asks nothing when no day can be taken), calls the
// close callback with the dialog and removes it. Swallows every touch at -900, its menu at -901.
// Both log each member the layout binds to them ("### bindMember, MemberVariableName = <name>").
// Unbound members are skipped. Engine thread only.
#pragma once

#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/ScreenKit.h"

class NewSevenItemLayer : public kit::Screen<NewSevenItemLayer> {
public:
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    void setData(int day, int state, int coins, int fare);

private:
    kit::Bound<engine::Sprite> m_spriteBg1;
    kit::Bound<engine::Sprite> m_spriteBg2;
    kit::Bound<engine::Label> m_labelDays;
    kit::Bound<engine::Label> m_labelCoins;
    kit::Bound<engine::Label> m_labelFare;
    kit::Bound<engine::Label> m_labelStatic;
    kit::Bound<engine::Node> m_recievedNode;
    kit::Bound<engine::Sprite> m_recievedSprite;
};

class NewSevenDaysLayer : public kit::Dialog<NewSevenDaysLayer, -900> {
public:
    static constexpr int kDays = 7;

    // The hall dialog table's entry (tag 9999): record the NewSevenQuery, callBack1 the close.
    static HallDialogs::Entry dialogEntry();

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setLoginGive(const NewSevenQuery& query);
    void setCallBack(engine::RefCounted* target, engine::MenuFn callback);
    void onOkClick(engine::RefCounted* sender);
    // Tile i (0-6), null when unbound.
    NewSevenItemLayer* tile(int i) const;

private:
    kit::Bound<engine::Label> m_recievedCoins;
    kit::Bound<engine::Label> m_recievedFare;
    kit::Bound<NewSevenItemLayer> m_newSevenItem1;
    kit::Bound<NewSevenItemLayer> m_newSevenItem2;
    kit::Bound<NewSevenItemLayer> m_newSevenItem3;
    kit::Bound<NewSevenItemLayer> m_newSevenItem4;
    kit::Bound<NewSevenItemLayer> m_newSevenItem5;
    kit::Bound<NewSevenItemLayer> m_newSevenItem6;
    kit::Bound<NewSevenItemLayer> m_newSevenItem7;
    kit::Bound<engine::Menu> m_pMenuOk;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
};

using NewSevenDaysLoader = kit::ScreenLoader<NewSevenDaysLayer>;
using NewSevenItemLoader = kit::ScreenLoader<NewSevenItemLayer>;
