/*
 * Tests a touch against a pop-up's background box, converting it into the holder's space first; no
 * background counts as outside.
 */
#include "Classes/GameLayer/hundred/HundredPopup.h"

#include "engine/scene/Node.h"

namespace hundredpopup {

bool touchOutside(const engine::Node* holder, const engine::Node* background, const engine::Touch* touch) {
    if (!background) return true;
    return !background->getBoundingBox().contains(holder->convertTouchToNodeSpace(touch));
}

}  // namespace hundredpopup
