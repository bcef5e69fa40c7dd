/*
 * Fills a map from frame name to sprite frame and answers lookups from it. Loading takes a sheet
 * from the manifest, gets its texture through TextureCache, then makes one frame per rectangle,
 * stored with the plist it came from so that a whole sheet can be dropped later.
 */
#include "engine/textures/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/textures/PictureManifest.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* c = new SpriteFrameCache;
    return *c;
}

bool SpriteFrameCache::addFrames(const std::string& plist, const std::string& textureFile) {
    const PictureManifest::Sheet* sheet = PictureManifest::instance().sheet(plist);
    if (!sheet) {
        log("sprite frames: missing sheet %s", plist.c_str());
        return false;
    }
    PictureManifest::Sheet copy = *sheet;  // the manifest may change while textures load
    Texture* texture = TextureCache::instance().addImage(textureFile.empty() ? copy.texture : textureFile);
    if (!texture) {
        log("sprite frames: sheet %s has no texture", plist.c_str());
        return false;
    }
    // Assignment replaces an entry of the same name together with its sheet, so a frame taken over
    // by a later plist stays when the earlier plist is removed.
    for (const auto& [name, rect] : copy.frames)
        m_frames[name] = Cached{RefPtr<SpriteFrame>(SpriteFrame::create(texture, rect, name)), plist};
    return true;
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::addFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = Cached{RefPtr<SpriteFrame>(frame), std::string()};
}

void SpriteFrameCache::removeFramesFromFile(const std::string& plist) {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // erase hands back the next valid iterator; advancing the erased one would be undefined
        // behaviour.
        if (it->second.sheet == plist)
            it = m_frames.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeAll() { m_frames.clear(); }

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> out;
    for (const auto& [n, c] : m_frames) out.push_back(n);
    return out;
}

}  // namespace engine
