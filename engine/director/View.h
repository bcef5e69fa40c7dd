// The view: the window's frame size in pixels and the design resolution the scenes are laid out in.
//
// The system uses 960 x 576 with exact fit: the design area is stretched to the frame, so
// scaleX = frame width / design width and scaleY = frame height / design height. Screen pixels have
// their origin at the top left; world (design) coordinates at the bottom left. Engine thread only.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class View : public RefCounted {
public:
    static View* create();

    void setFrameSize(float width, float height);
    const Size& frameSize() const { return m_frame; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    const Size& designSize() const { return m_design; }
    ResolutionPolicy policy() const { return m_policy; }
    float scaleX() const;
    float scaleY() const;

    // Screen pixels (top-left origin) to design coordinates (bottom-left origin), and back.
    Point toWorld(const Point& pixels) const;
    Point toPixels(const Point& world) const;

private:
    View() = default;
    friend View* makeView();
    Size m_frame{960, 576};
    Size m_design{960, 576};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

}  // namespace engine
