// LoadingLayer: the loading overlay, a dimmed full-screen layer with a spinning picture and a short
// text that swallows every touch (priority -5000) while the screen waits for the platform or the
// server.
//
// Its owner (the base scene) adds it and removes it; if nothing removes it, 15 s after it entered the
// stage it calls its target's method once with itself, and the owner removes it. Leaving the stage
// before then stops the clock. The target is not retained (the owner is the overlay's parent).
// create() returns an autoreleased overlay. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Callbacks.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class LoadingLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -5000;
    static constexpr float kTimeoutSeconds = 15.0f;

    static LoadingLayer* create();
    ~LoadingLayer() override;

    void initLoading();
    void setTarget(engine::RefCounted* target, engine::ObjectFn method);
    // Sets the text under the spinner; an empty text keeps "Loading...".
    void setString(const std::string& text);

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    // The time-out: fires once and calls the target.
    void onCanle(float dt);

    bool isTimedOut() const { return m_timedOut; }
    engine::Label* label() const { return m_pLabel; }

    LoadingLayer();

private:
    engine::Label* m_pLabel = nullptr;
    engine::RefCounted* m_pTarget = nullptr;
    engine::ObjectFn m_method = nullptr;
    bool m_timedOut = false;
};
