/*
 * Turns picture names into shared textures: a path is resolved through the manifest to a key, and
 * one map from key to texture serves repeated requests. Asynchronous requests go straight to
 * complete, or wait in a queue while loads are held; either way they end in addImage on the engine
 * thread. The create functions of Texture and SpriteFrame are here too; their objects start
 * autoreleased, so whoever keeps one has to retain it.
 */
#include "engine/textures/TextureCache.h"

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/textures/PictureManifest.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

Texture* Texture::create(const std::string& name, const Size& size) {
    auto* t = new Texture(name, size);
    t->autorelease();
    return t;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const std::string& name) {
    if (!texture) {
        log("SpriteFrame::create: null texture for %s", name.c_str());
        return nullptr;
    }
    auto* f = new SpriteFrame(texture, rect, name);
    f->autorelease();
    return f;
}

TextureCache& TextureCache::instance() {
    static TextureCache* c = new TextureCache;
    return *c;
}

std::string TextureCache::keyFor(const std::string& path) const {
    auto p = PictureManifest::instance().picture(path);
    return p ? p->key : std::string();
}

Texture* TextureCache::addImage(const std::string& path) {
    checkEngineThread("TextureCache::addImage");
    auto p = PictureManifest::instance().picture(path);
    if (!p) {
        log("texture: missing picture %s", path.c_str());
        return nullptr;
    }
    // The lookup uses the resolved key, so two paths that resolve to the same picture share one
    // texture.
    auto it = m_textures.find(p->key);
    if (it != m_textures.end()) return it->second.get();
    Texture* t = Texture::create(p->key, p->size);
    m_textures[p->key] = RefPtr<Texture>(t);
    // Counts outlive the cached texture: loading, removing and loading again gives 2.
    ++m_loads[p->key];
    return t;
}

void TextureCache::addImageAsync(const std::string& path, RefCounted* target, ObjectFn fn, const std::string& key) {
    checkEngineThread("TextureCache::addImageAsync");
    Request r{path, key, RefPtr<RefCounted>(target), fn};
    if (m_hold) {
        m_held.push_back(std::move(r));
        return;
    }
    complete(std::move(r));
}

void TextureCache::complete(Request request) {
    // Read before the request is moved into the lambda: the evaluation order of call arguments is
    // unspecified, so request.target could already be empty.
    RefCounted* keep = request.target.get();
    postToEngine(
        [this, r = std::move(request)]() {
            // Loading does not depend on the callback, so a request without a target or function
            // still fills the cache.
            Texture* t = addImage(r.path);
            if (r.target && r.fn) (r.target.get()->*r.fn)(t);
        },
        keep);
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    std::string k = keyFor(path);
    // A name the manifest cannot resolve is tried as given, so a texture whose picture has since
    // gone can still be found by its key.
    auto it = m_textures.find(k.empty() ? path : k);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second.get() == texture) {
            // The return has to follow at once, since erase invalidates the iterator the loop
            // would advance. One match is enough because addImage stores a texture under a single
            // key.
            m_textures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    std::string k = keyFor(path);
    m_textures.erase(k.empty() ? path : k);
}

void TextureCache::removeAll() { m_textures.clear(); }

int TextureCache::loadCount(const std::string& path) const {
    std::string k = keyFor(path);
    auto it = m_loads.find(k.empty() ? path : k);
    return it == m_loads.end() ? 0 : it->second;
}

std::vector<std::string> TextureCache::cachedKeys() const {
    std::vector<std::string> out;
    for (const auto& [k, t] : m_textures) out.push_back(k);
    return out;
}

std::vector<TextureCache::PendingLoad> TextureCache::pendingLoads() const {
    std::vector<PendingLoad> out;
    for (const auto& r : m_held) out.push_back({r.path, r.key});
    return out;
}

// Switching the hold off affects new requests only; those already queued still wait for
// releaseLoads.
void TextureCache::setHoldLoads(bool hold) { m_hold = hold; }

void TextureCache::releaseLoads(int n) {
    // A negative n is not decremented and so never reaches zero, which drains the queue. With
    // three loads held, -1 completes all three and 2 leaves one.
    while (!m_held.empty() && n != 0) {
        Request r = std::move(m_held.front());
        m_held.pop_front();
        complete(std::move(r));
        if (n > 0) --n;
    }
}


}  // namespace engine
