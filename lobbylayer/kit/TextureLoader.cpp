/*
 * Passes sheet and frame requests to the engine's shared sprite-frame cache, keeping no frames of
 * its own. Frames can be found by name once their sheet has been added.
 */
#include "lobbylayer/kit/TextureLoader.h"

#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

TextureLoader* TextureLoader::sharedTextureLoader() {
    static TextureLoader* const loader = new TextureLoader();
    return loader;
}

TextureLoader::TextureLoader() : m_pFrameCache(&engine::SpriteFrameCache::instance()) {}

void TextureLoader::loadTextureFile(const std::string& plist) {
    m_pFrameCache->addFrames(plist);
}

void TextureLoader::unloadTextureFile(const std::string& plist) {
    m_pFrameCache->removeFramesFromFile(plist);
}

// Empties the shared cache, including frames that other code added.
void TextureLoader::unloadAllTextureFile() {
    m_pFrameCache->removeAll();
}

engine::SpriteFrame* TextureLoader::makeSpriteFrameByName(const std::string& name) {
    return m_pFrameCache->frame(name);
}

// The cache is asked first, so a frame hides a picture file of the same name.
engine::Sprite* TextureLoader::makeSpriteByName(const std::string& name) {
    if (engine::SpriteFrame* frame = m_pFrameCache->frame(name))
        return engine::Sprite::createWithFrame(frame);
    return engine::Sprite::create(name);
}

// A zero rectangle stands for a missing frame.
engine::Rect TextureLoader::getTextureRectByName(const std::string& name) {
    engine::SpriteFrame* frame = m_pFrameCache->frame(name);
    return frame ? frame->rect() : engine::Rect();
}
