// Layers: window-sized nodes (anchor (0, 0)) that can receive touches and the back key.
//
// Touch: setTouchEnabled(true) registers through the virtual registerTouch() at once when on stage,
// otherwise at onEnter (before the children enter, so a layer can set its menus' priorities inside its
// own registration); onExit unregisters. The default registration is a targeted receiver at
// touchPriority() (0 unless set), not swallowing, that claims nothing until touchBegan is overridden.
// A setTouchPriority made before registration is kept. The dump shows touch=<priority> of a
// touch-enabled layer: the dispatcher's while it is registered, else its own. Back key: setBackKeyEnabled(true) registers
// keyBackClicked while on stage (newest first). ColorLayer adds a colour with opacity.
// create() returns an autoreleased layer. Engine thread only.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    const char* kind() const override { return "Layer"; }

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int touchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return m_swallows; }
    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return m_backKeyEnabled; }

    // Registers this layer with the touch dispatcher; override to register differently.
    virtual void registerTouch();
    virtual void unregisterTouch();

    void dumpState(std::string& out) const override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Layer();

    int m_touchPriority = 0;
    bool m_swallows = false;

private:
    bool m_touchEnabled = false;
    bool m_backKeyEnabled = false;
};

class ColorLayer : public Layer {
public:
    // Window-sized when width and height are not given (or not positive).
    static ColorLayer* create(const Color4& color, float width = 0, float height = 0);
    const char* kind() const override { return "ColorLayer"; }
    Color4 color4() const { return {getColor().r, getColor().g, getColor().b, getOpacity()}; }

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    ColorLayer(const Color4& color, float width, float height);
};

}  // namespace engine
