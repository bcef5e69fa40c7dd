// CommPromptDialog: the hall's bankruptcy-relief prompt: the relief amount drawn as digit pictures,
// the reliefs left as one digit picture, and a button to buy VIP instead.
//
// Built from "Hall/ccb/CommPromptDialog.ccbi" through CommPromptDialogLoader (registered under
// "CommPromptDialog"); the hall's main screen opens it (z 100, tag 1030) and supplies a target with
// three callbacks (buy VIP, OK, close; each may be null), each called with the dialog. setDate must
// come after initLayer (run on entry; the hall's opener runs it first): the digits are centred on the
// amount node's layout position, which initLayer records once. On entry the OK button is hidden and the VIP part shown. Every button plays the button
// sound, calls its callback and removes the dialog; a touch beside the panel removes it without any
// callback. A remaining count without a digit picture (10 or more) keeps the previous picture.
// Swallows every touch at -470, its menus at -471. Missing members are tolerated. Engine thread.
#pragma once

#include "engine/geom/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class CommPromptDialog : public kit::Dialog<CommPromptDialog, -470> {
public:
    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setCallBack(engine::RefCounted* target, engine::MenuFn buyVip, engine::MenuFn makeSure,
                     engine::MenuFn close);
    // Draws the relief amount and the remaining count.
    void setDate(int amount, int remain);
    void initLayer();

    void onClickBuyVip(engine::RefCounted* sender);
    void onClickMakeSure(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);

    engine::Node* coinNode() const { return m_pNodeCoin; }
    engine::Sprite* remainSprite() const { return m_pSpriteCoin; }
    engine::Sprite* panel() const { return m_pSpriteBg; }
    const engine::Point& coinStart() const { return m_ptCoinStart; }

private:
    void press(engine::MenuFn callback);

    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Node> m_pNodeCoin;
    kit::Bound<engine::Sprite> m_pSpriteCoin;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemClose;
    kit::Bound<engine::MenuItem> m_pMenuItemSure;
    kit::Bound<engine::Layer> m_pLayerVip;
    kit::Bound<engine::Menu> m_pMenuVip;
    kit::Bound<engine::MenuItem> m_pMenuItemVip;
    engine::Point m_ptCoinStart;
    bool m_bStartKept = false;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_fnBuyVip = nullptr;
    engine::MenuFn m_fnMakeSure = nullptr;
    engine::MenuFn m_fnClose = nullptr;
};

using CommPromptDialogLoader = kit::ScreenLoader<CommPromptDialog>;
