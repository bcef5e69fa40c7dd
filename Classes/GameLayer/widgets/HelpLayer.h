// HelpLayer: the modal help page of the tables ("ccb/Help.ccbi", registered as "HelpLayer" by the
// opener): a background, a title and a close button around the layout's own help text.
//
// Swallows every touch at -300 (its menu at -301); the close button, or a touch outside the
// background (every touch when the layout has none), removes it from its parent with cleanup.
// Bound members are retained until it goes. Engine thread only.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}  // namespace engine

class HelpLayer : public kit::Dialog<HelpLayer, -300> {
public:
    void onCloseClick(engine::RefCounted* sender);

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Label> m_pTitle;
    kit::Bound<engine::NineSliceSprite> m_pBg;

private:
    void close();
};

using HelpLayerLoader = kit::ScreenLoader<HelpLayer>;
