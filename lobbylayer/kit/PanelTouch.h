// The close-on-outside-touch rule of the hall's panels: a touch that begins outside the panel's
// background (its box: position minus anchor times size, with its size, in its parent's space)
// closes the panel; without a background every touch counts as outside. Engine thread only.
#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace kit {

bool touchOutside(const engine::Node* background, const engine::Touch* touch);

}  // namespace kit
