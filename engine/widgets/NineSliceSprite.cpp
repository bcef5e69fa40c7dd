/*
 * Holds a texture and the four border widths that divide it. Both file-based create functions load
 * through TextureCache and meet in createWithTexture. The borders are fitted to the picture's own
 * size, not to the content size, so resizing the node leaves them unchanged.
 */
#include "engine/widgets/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/SceneDump.h"
#include "engine/textures/TextureCache.h"

namespace engine {

NineSliceSprite::NineSliceSprite(Texture* texture) : m_texture(texture) {
    setAnchorPoint(Point(0.5f, 0.5f));
    Size s = originalSize();
    setContentSize(s);
    // These defaults stand unless createWithTexture is given insets. A 30 by 60 picture gets 10 at
    // left and right, 20 at top and bottom.
    setInsets(EdgeInsets(s.width / 3, s.height / 3, s.width / 3, s.height / 3));
}

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) {
        log("NineSliceSprite::create: no picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(t);
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const EdgeInsets& insets) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) {
        log("NineSliceSprite::create: no picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(t, &insets);
}

NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, const EdgeInsets* insets) {
    if (!texture) {
        log("NineSliceSprite::createWithTexture: null texture");
        return nullptr;
    }
    NineSliceSprite* s = makeAutoreleased<NineSliceSprite>(texture);
    // The pointer is read only during this call; the node stores its own fitted copy.
    if (insets) s->setInsets(*insets);
    return s;
}

Size NineSliceSprite::originalSize() const {
    return m_texture ? m_texture->size() : Size();
}

std::string NineSliceSprite::pictureName() const {
    return m_texture ? m_texture->name() : std::string();
}

void NineSliceSprite::setInsets(const EdgeInsets& insets) {
    Size s = originalSize();
    // Negative borders mean none; a pair of borders wider than the picture is scaled down to fit.
    EdgeInsets in(std::max(insets.left, 0.0f), std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
                  std::max(insets.bottom, 0.0f));
    float w = in.left + in.right;
    // Both borders shrink by the same factor, so they keep their ratio and just meet: on a picture
    // 30 wide, left 40 and right 20 become 20 and 10. The sum is taken before either changes, and
    // w > 0 rules out a division by zero.
    if (w > s.width && w > 0) {
        in.left = in.left * s.width / w;
        in.right = in.right * s.width / w;
    }
    // Height is fitted separately, so the side borders may be scaled while top and bottom stay as
    // given.
    float h = in.top + in.bottom;
    if (h > s.height && h > 0) {
        in.top = in.top * s.height / h;
        in.bottom = in.bottom * s.height / h;
    }
    m_insets = in;
}

void NineSliceSprite::dumpState(std::string& out) const {
    Node::dumpState(out);
    dump::field(out, "picture", pictureName());
    // These are the fitted insets, which can differ from the ones passed to setInsets.
    out += " insets=(" + dump::number(m_insets.left) + "," + dump::number(m_insets.top) + "," +
           dump::number(m_insets.right) + "," + dump::number(m_insets.bottom) + ")";
}

}  // namespace engine
