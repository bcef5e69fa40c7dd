// PlayTypeItem: one entry of the hall's play-type list, a picture that lights up while touched and
// reports a tap.
//
// Built by the layout reader from "Hall/ccb/PlayTypeItem.ccbi" through PlayTypeItemLoader
// ("PlayTypeItem"). The hall hands it its region (setRegionInfo: the normal picture goes on
// m_pSpriteBg, whose box becomes the touch rectangle) and a callback target, called with the entry
// when a touch that began inside ends inside without having moved a third of the entry's width.
// The entry swallows the touches it claims at -300 (the list's scroll view sees them first, at
// -305); a touch that begins outside is left to others. A picture that does not load leaves the
// sprite as it was. The target is not retained (it is the screen that holds the list). Engine
// thread only.
#pragma once

#include "Core/GameConfig.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}

class PlayTypeItem : public kit::Screen<PlayTypeItem> {
public:
    static constexpr int kTouchPriority = -300;

    void setRegionInfo(const RegionInfo& region);
    void setCallBack(engine::RefCounted* target, engine::MenuFn callback);
    int getPlayTypeId() const { return m_region.sencetype; }
    const RegionInfo& getRegionInfo() const { return m_region; }
    bool isSelect() const { return m_bSelect; }
    engine::Size getBgSize() const { return m_touchRect.size; }
    // Shows the touched (true) or the normal picture and makes the sprite visible.
    void setSelect(bool select);
    // Whether the touch, in the entry's coordinates, lies in the touch rectangle.
    bool isTouchLegle(engine::Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    engine::Sprite* sprite() const { return m_pSpriteBg; }

private:
    kit::Bound<engine::Sprite> m_pSpriteBg;
    RegionInfo m_region;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
    engine::Rect m_touchRect;
    engine::Point m_touchStart;
    bool m_bSelect = false;
};

using PlayTypeItemLoader = kit::ScreenLoader<PlayTypeItem>;
