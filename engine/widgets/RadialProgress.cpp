/*
 * Stores what a progress timer shows: a texture, a rectangle of it, a percentage, and the form and
 * direction of the sweep. The sprite given to create is not kept, so giving it another picture
 * later does not change the timer.
 */
#include "engine/widgets/RadialProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"

namespace engine {

RadialProgress::RadialProgress(Texture* texture, const Rect& rect) : m_texture(texture), m_rect(rect) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(rect.size);
}

RadialProgress* RadialProgress::create(Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) {
        log("RadialProgress::create: %s", sprite ? "the sprite has no picture" : "null sprite");
        return nullptr;
    }
    return makeAutoreleased<RadialProgress>(sprite->getTexture(), sprite->getTextureRect());
}

void RadialProgress::setPercentage(float percent) {
    // Comparisons with NaN are false, so this test keeps the result from resting on the argument
    // order of the clamp below. Otherwise -5 becomes 0 and 130 becomes 100.
    if (std::isnan(percent)) percent = 0;
    m_percent = std::min(100.0f, std::max(0.0f, percent));
}

std::string RadialProgress::pictureName() const {
    return m_texture ? m_texture->name() : std::string();
}

void RadialProgress::dumpState(std::string& out) const {
    Node::dumpState(out);
    dump::field(out, "picture", pictureName());
    if (m_type == Type::Radial)
        out += " radial";
    else
        out += m_axis == BarAxis::Horizontal ? " bar=horizontal" : " bar=vertical";
    dump::field(out, "percent", m_percent);
    if (m_reverse) out += " reverse";
}

}  // namespace engine
