// What the hundred-player table's pop-ups share: they swallow every touch at -400 (their menus and
// lists at -401) and close on a touch outside their background. Engine thread only.
#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace hundredpopup {

constexpr int kTouchPriority = -400;

// Whether the touch lies outside the background's box (in the holder's coordinates, the
// background being the holder's child); true without a background.
bool touchOutside(const engine::Node* holder, const engine::Node* background, const engine::Touch* touch);

}  // namespace hundredpopup
