/*
 * Builds sprites and keeps their texture, frame and rect in step. The factories that take a source
 * look it up or check it first, then make an empty sprite and apply one setter, so a failed
 * look-up makes no sprite. Both setTexture and setDisplayFrame finish in setTextureRect, where
 * m_rect and the content size change together. The dump reads the same three fields.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneDump.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) {
        log("Sprite::create: no picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(t);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) {
        log("Sprite::createWithTexture: null texture");
        return nullptr;
    }
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* s = createWithTexture(texture);
    if (s) s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::createWithFrame: null frame");
        return nullptr;
    }
    Sprite* s = create();
    s->setDisplayFrame(frame);
    return s;
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().frame(name);
    if (!f) {
        log("Sprite::createWithFrameName: no frame %s", name.c_str());
        return nullptr;
    }
    return createWithFrame(f);
}

// Dropping the frame first means frameName() and isFrameDisplayed() can't go on reporting a frame
// whose picture was replaced. A null texture leaves a default Rect, and the content size follows
// it.
void Sprite::setTexture(Texture* texture) {
    m_texture.reset(texture);
    m_frame.reset();
    setTextureRect(texture ? texture->rect() : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setDisplayFrame: null frame");
        return;
    }
    // The extra reference keeps the frame alive through the swap: frame->rect() is still read
    // after m_frame has let go of its old value.
    RefPtr<SpriteFrame> keep(frame);
    m_texture.reset(frame->texture());
    m_frame = keep;
    setTextureRect(frame->rect());
}

// Compares identity, so another frame object with the same name doesn't count.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const { return frame && m_frame.get() == frame; }

std::string Sprite::pictureName() const { return m_texture ? m_texture->name() : std::string(); }
std::string Sprite::frameName() const { return m_frame ? m_frame->name() : std::string(); }

void Sprite::dumpState(std::string& out) const {
    Node::dumpState(out);
    if (m_texture) dump::field(out, "picture", m_texture->name());
    // A frame named after its picture, as FrameAnimation::createWithTextures makes them, would
    // only repeat the picture field.
    if (m_frame && !m_frame->name().empty() && m_frame->name() != pictureName())
        dump::field(out, "frame", m_frame->name());
    if (m_texture && m_rect != m_texture->rect()) dump::field(out, "rect", m_rect);
}

}  // namespace engine
