/*
 * Loads a picture through the shared texture cache before touching the sprite, so a failed load
 * keeps the old picture, and filters negative sound ids.
 */
#include "Classes/GameLayer/bullfight/BullView.h"

#include "Core/GameSoundEff.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace bullview {

bool setPicture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return false;
    engine::Texture* picture = engine::TextureCache::instance().addImage(file);
    if (!picture) return false;
    sprite->setTexture(picture);
    return true;
}

void sound(int id) {
    if (id >= 0) GameSoundEff::Instance()->playSoundEff(id);
}

}  // namespace bullview
