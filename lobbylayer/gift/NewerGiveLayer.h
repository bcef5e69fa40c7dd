// NewerGiveLayer: the newcomer gift's notice: the phone credit and the coins a new player was given,
// with one confirm button.
//
// Built from "Hall/ccb/NewGive.ccbi" through NewerGiveLoader (registered under "NewerGiveLayer"). It
// only shows the values the hall hands it; the confirm button (and the hall's back key) calls the
// close callback with the dialog and removes it. Swallows every touch at -900, its menu at -901.
// Unbound members are skipped. Engine thread only.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/kit/ScreenKit.h"

class NewerGiveLayer : public kit::Dialog<NewerGiveLayer, -900> {
public:
    // The hall dialog table's entry (tag 10000): values[0] the credit, values[1] the coins.
    static HallDialogs::Entry dialogEntry();

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setHuaFei(int credit);
    void setCoin(int coins);
    void setCallBack(engine::RefCounted* target, engine::MenuFn callback);
    void onClickMakeSure(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);

private:
    kit::Bound<engine::Label> m_pLabelText1;
    kit::Bound<engine::Label> m_pLabelText2;
    kit::Bound<engine::Label> m_pLabelText3;
    kit::Bound<engine::Label> m_pLabelFareCount;
    kit::Bound<engine::Label> m_pLabelCoinCount;
    kit::Bound<engine::Menu> m_pMenu;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
};

using NewerGiveLoader = kit::ScreenLoader<NewerGiveLayer>;
