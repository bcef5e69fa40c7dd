// The texture cache: pictures by name, loaded once, served from the picture manifest or from PNG
// files on disk (see PictureManifest).
//
// addImage returns the cached texture, or loads it; a missing picture gives null and one log line
// "texture: missing picture %s". addImageAsync calls fn(texture or null) on the engine thread at the
// start of a later frame, never inside the call, exactly once per request: also when the picture is
// missing or already cached. The target is retained until the call; the key is recorded with the
// request and not otherwise used. Tests can hold the asynchronous loads and release them one by one.
// Engine thread only.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/textures/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    Texture* addImage(const std::string& path);
    void addImageAsync(const std::string& path, RefCounted* target, ObjectFn fn, const std::string& key = std::string());
    // The cached texture, without loading; null when not cached.
    Texture* textureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    void removeAll();

    // Observation: how many times a picture was loaded (not served from the cache), the cache keys.
    int loadCount(const std::string& path) const;
    std::vector<std::string> cachedKeys() const;

    struct PendingLoad {
        std::string path;
        std::string key;
    };
    std::vector<PendingLoad> pendingLoads() const;
    // Held loads wait for releaseLoads; otherwise they complete at the start of the next frame.
    void setHoldLoads(bool hold);
    // Completes the first n held loads (all when n < 0) at the start of the next frame.
    void releaseLoads(int n);

private:
    TextureCache() = default;
    struct Request {
        std::string path;
        std::string key;
        RefPtr<RefCounted> target;
        ObjectFn fn;
    };
    void complete(Request request);
    std::string keyFor(const std::string& path) const;

    std::map<std::string, RefPtr<Texture>> m_textures;
    std::map<std::string, int> m_loads;
    std::deque<Request> m_held;
    bool m_hold = false;
};

// Defined in the test hooks library (engine/test/), which only tests link.
namespace test {
void holdLoads(bool hold = true);
void releaseLoads(int n = -1);
std::vector<TextureCache::PendingLoad> pendingLoads();
// Manifest names for tests; removal also hides a file of that name.
void addPicture(const std::string& name, float width, float height);
void removePicture(const std::string& name);
void addSheet(const std::string& plist, const std::string& texture,
              const std::vector<std::pair<std::string, Rect>>& frames);
}  // namespace test

}  // namespace engine
