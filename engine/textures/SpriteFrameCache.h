// The sprite-frame cache: frames of sprite sheets by name.
//
// addFrames(plist [, textureFile]) adds every frame of a manifest sheet, on the sheet's texture (or
// textureFile when given); a sheet the manifest lacks, or whose texture is missing, logs and adds
// nothing. Frame names are global: a later sheet's frame replaces an earlier one of the same name.
// The cache retains its frames; removal only drops the cache's reference. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/textures/Texture.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Returns false (with a log line) when nothing was added.
    bool addFrames(const std::string& plist, const std::string& textureFile = std::string());
    SpriteFrame* frame(const std::string& name) const;
    void addFrame(SpriteFrame* frame, const std::string& name);
    void removeFramesFromFile(const std::string& plist);
    void removeAll();
    std::vector<std::string> frameNames() const;

private:
    SpriteFrameCache() = default;
    struct Cached {
        RefPtr<SpriteFrame> frame;
        std::string sheet;
    };
    std::map<std::string, Cached> m_frames;
};

}  // namespace engine
