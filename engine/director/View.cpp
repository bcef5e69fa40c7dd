/*
 * Converts between frame pixels and design coordinates, scaling each axis on its own and flipping
 * y; both setters refuse sizes that are not positive, which keeps the divisors in scaleX and
 * scaleY above zero.
 */
#include "engine/director/View.h"

#include "engine/base/Log.h"

namespace engine {

View* makeView() {
    View* v = new View;
    v->autorelease();
    return v;
}

View* View::create() { return makeView(); }

void View::setFrameSize(float width, float height) {
    if (!(width > 0 && height > 0)) {
        log("View::setFrameSize: bad size %.1f x %.1f", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    m_frame = Size(width, height);
}

void View::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        log("View::setDesignResolution: bad size %.1f x %.1f", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    m_design = Size(width, height);
    m_policy = policy;
}

float View::scaleX() const { return m_frame.width / m_design.width; }
float View::scaleY() const { return m_frame.height / m_design.height; }

Point View::toWorld(const Point& pixels) const {
    // In a 1920 x 1152 frame over the 960 x 576 design, pixel (0, 0) becomes (0, 576) and pixel
    // (1920, 1152) becomes (960, 0).
    return {pixels.x / scaleX(), (m_frame.height - pixels.y) / scaleY()};
}

Point View::toPixels(const Point& world) const {
    return {world.x * scaleX(), m_frame.height - world.y * scaleY()};
}

}  // namespace engine
