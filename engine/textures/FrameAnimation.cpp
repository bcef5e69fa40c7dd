/*
 * Checks the input of a frame animation and builds it with its own references to the frames.
 * createWithTextures wraps each texture in a frame and hands the list to create, which does the
 * remaining checks.
 */
#include "engine/textures/FrameAnimation.h"

#include "engine/base/Log.h"

namespace engine {

FrameAnimation* FrameAnimation::create(const std::vector<SpriteFrame*>& frames, float delay, int loops) {
    // Written as a negated comparison so that a NaN delay is refused too.
    if (frames.empty() || !(delay >= 0)) {
        log("FrameAnimation::create: %s", frames.empty() ? "no frames" : "bad delay");
        return nullptr;
    }
    std::vector<RefPtr<SpriteFrame>> kept;
    for (SpriteFrame* f : frames) {
        if (!f) {
            log("FrameAnimation::create: null frame");
            return nullptr;
        }
        kept.emplace_back(f);
    }
    // Loop counts below 1 become 1.
    auto* a = new FrameAnimation(std::move(kept), delay, loops < 1 ? 1 : loops);
    a->autorelease();
    return a;
}

FrameAnimation* FrameAnimation::createWithTextures(const std::vector<Texture*>& textures, const Rect& rect, float delay,
                                                   int loops) {
    std::vector<SpriteFrame*> frames;
    for (Texture* t : textures) {
        if (!t) {
            log("FrameAnimation::createWithTextures: null texture");
            return nullptr;
        }
        // Naming the frame after its texture keeps a sprite's dump from listing it separately.
        frames.push_back(SpriteFrame::create(t, rect, t->name()));
    }
    return create(frames, delay, loops);
}

}  // namespace engine
