// Pictures without pixels: a Texture is a picture's name and size; a SpriteFrame a rectangle of one.
//
// Both are reference counted; the caches retain what they hold, sprites and animations retain the
// textures and frames they show, so an animation keeps its frames after the cache drops them.
// Engine thread only.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"

namespace engine {

class Texture : public RefCounted {
public:
    // `name` is the cache key: the manifest name, or the full path of a file on disk.
    static Texture* create(const std::string& name, const Size& size);
    const std::string& name() const { return m_name; }
    const Size& size() const { return m_size; }
    Rect rect() const { return Rect(0, 0, m_size.width, m_size.height); }

private:
    Texture(std::string name, Size size) : m_name(std::move(name)), m_size(size) {}
    std::string m_name;
    Size m_size;
};

class SpriteFrame : public RefCounted {
public:
    // Null (with a log line) for a null texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect, const std::string& name = std::string());
    const std::string& name() const { return m_name; }
    Texture* texture() const { return m_texture.get(); }
    const Rect& rect() const { return m_rect; }

private:
    SpriteFrame(Texture* texture, Rect rect, std::string name)
        : m_name(std::move(name)), m_texture(texture), m_rect(rect) {}
    std::string m_name;
    RefPtr<Texture> m_texture;
    Rect m_rect;
};

}  // namespace engine
