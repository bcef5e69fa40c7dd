// XiaLaMenuLayer: the drop-down menu the table scenes open from their menu button
// ("ccb/XiaLaMenuLayer.ccbi", registered as "XiaLaMenuLayer"): leave the game, change table and
// settings, sliding in from the left one after the other (0, 0.1 and 0.2 s late, 0.3 s each).
//
// An entry calls its stored owner callback with the menu (when an owner is set; the owner is not
// retained) and then the menu removes itself from its parent; a touch outside the background
// (every touch when the layout has none) removes it without a callback. Swallows every touch at -400
// (its menu at -401, so the entries answer first, also while they slide). No sound. A new menu is
// built for every opening. Bound members are retained until it goes. Engine thread only.
#pragma once

#include "engine/base/Callbacks.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}  // namespace engine

class XiaLaMenuLayer : public kit::Dialog<XiaLaMenuLayer, -400> {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideStagger = 0.1f;

    void setCallBack(engine::RefCounted* owner, engine::MenuFn exitCallback,
                     engine::MenuFn changeTableCallback, engine::MenuFn settingsCallback);
    void onClickGameExit(engine::RefCounted* sender);
    void onClickChangeTable(engine::RefCounted* sender);
    void onClickGameSet(engine::RefCounted* sender);

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem_ExitGame;
    kit::Bound<engine::MenuItem> m_pMenuItem_ChangeTable;
    kit::Bound<engine::MenuItem> m_pMenuItem_GameSet;

private:
    // Calls the owner's callback (when set), then removes the menu.
    void choose(engine::MenuFn callback);
    void close();

    engine::RefCounted* m_pOwner = nullptr;
    engine::MenuFn m_pfnExit = nullptr;
    engine::MenuFn m_pfnChangeTable = nullptr;
    engine::MenuFn m_pfnSettings = nullptr;
    engine::Point m_entryPos[3];
};

using XiaLaMenuLayerLoader = kit::ScreenLoader<XiaLaMenuLayer>;
