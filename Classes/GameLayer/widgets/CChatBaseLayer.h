// CChatBaseLayer: the modal floor under the table chat panel. Added as the panel's first child, it
// takes every touch that reaches it at priority -398 and swallows it, so nothing under the open
// panel reacts; touch is on while it is on stage. Engine thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

class CChatBaseLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -398;

    static CChatBaseLayer* create();

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
};
