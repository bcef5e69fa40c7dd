// Paddle: a chip the player drags from a chip button onto a bet area of the hundred-player table.
// It follows the finger, tells its owner when a drag starts and where it was dropped through two
// stored callbacks (target not retained: the owner outlives its paddles), and is put back by the
// owner. It decides nothing about bets: the owner reads the drop point and the button type.
//
// Touch: a targeted receiver at -129, swallowing, while on stage, so a paddle lying over a menu
// button (menus at -128) gets the touch first. It claims a touch only while it is ready (no drag in
// progress), shown (itself and every ancestor visible: a hidden paddle leaves the touch to what lies
// under it) and the touch lies inside its picture. A cancelled drag returns the paddle to where the
// drag started and makes it ready again, with no drop reported. Engine thread only.
#pragma once

#include "engine/base/Callbacks.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Texture;
class Touch;
}  // namespace engine

class Paddle : public engine::Sprite {
public:
    static constexpr int kTouchPriority = -129;

    // A new autoreleased paddle showing the texture, ready; null without a texture.
    static Paddle* paddleWithTexture(engine::Texture* texture);

    // The drop callback (touch end) and the begin callback (touch claimed); null target: no call.
    virtual void setCallBack(engine::RefCounted* target, engine::NodeFn selector);
    virtual void setTouchCallBack(engine::RefCounted* target, engine::NodeFn selector);
    void setBtnType(int type) { m_nBtnType = type; }
    int getBtnType() const { return m_nBtnType; }

    // The picture's rectangle centred on the anchor point, in the paddle's own coordinates.
    engine::Rect rect() const;
    bool containsTouchLocation(const engine::Touch* touch) const;

    bool isReady() const { return m_nReady != 0; }
    // Where the touch ended (window coordinates) and where the paddle stood when it was claimed.
    const engine::Point& getDropPoint() const { return m_dropPoint; }
    const engine::Point& getStartPoint() const { return m_startPoint; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    int m_nReady = 1;
    int m_nBtnType = 0;
    engine::RefCounted* m_pDropTarget = nullptr;
    engine::NodeFn m_pfnDrop = nullptr;
    engine::RefCounted* m_pBeginTarget = nullptr;
    engine::NodeFn m_pfnBegin = nullptr;
    engine::Point m_dropPoint;
    engine::Point m_startPoint;
};
