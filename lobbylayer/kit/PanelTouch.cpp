/*
 * Tests a touch against a panel background's box, built by hand from position, anchor and content
 * size.
 */
#include "lobbylayer/kit/PanelTouch.h"

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace kit {

bool touchOutside(const engine::Node* background, const engine::Touch* touch) {
    if (!background || !touch) return true;
    const engine::Size& size = background->getContentSize();
    const engine::Point& at = background->getPosition();
    const engine::Point& anchor = background->getAnchorPoint();
    // Scale and rotation do not enter: position (100, 100), anchor (0.5, 0.5) and size 40 by 20
    // give a box starting at (80, 90).
    const engine::Rect box(at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height);
    const engine::Node* parent = background->getParent();
    const engine::Point where = parent ? parent->convertTouchToNodeSpace(touch) : touch->location();
    return !box.contains(where);
}

}  // namespace kit
