// TextureLoader: a small companion over the engine's sprite-frame cache for the screens (the table
// chat uses it).
//
// Sheets are added and removed by their plist name; frames and sprites are made by frame name, a
// sprite falling back to the picture file of that name. A missing frame gives null (or the zero
// rectangle). One process-wide instance, never deleted. Engine thread only.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {
class Sprite;
class SpriteFrame;
class SpriteFrameCache;
}  // namespace engine

class TextureLoader {
public:
    static TextureLoader* sharedTextureLoader();

    void loadTextureFile(const std::string& plist);
    void unloadTextureFile(const std::string& plist);
    void unloadAllTextureFile();
    engine::SpriteFrame* makeSpriteFrameByName(const std::string& name);
    engine::Sprite* makeSpriteByName(const std::string& name);
    engine::Rect getTextureRectByName(const std::string& name);

private:
    TextureLoader();
    engine::SpriteFrameCache* m_pFrameCache;
};
