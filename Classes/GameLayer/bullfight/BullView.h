// Small drawing helpers of the bullfight widgets: a picture file on a sprite, shown or hidden nodes
// that may be unbound, and the sound player. Engine thread only.
#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace bullview {

// Puts the picture file on the sprite; false (the sprite unchanged) for a null sprite or a picture
// that cannot be loaded.
bool setPicture(engine::Sprite* sprite, const std::string& file);
// Plays a sound id (nothing for a negative id).
void sound(int id);

}  // namespace bullview
