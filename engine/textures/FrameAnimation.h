// A frame animation: frames shown one after the other, `delay` seconds each, `loops` times (>= 1).
// It retains its frames. act::frames plays it on a sprite. create* return an autoreleased object, or
// null with a log line (no frames, a null frame or texture, a delay below 0). Engine thread only.
#pragma once

#include <vector>

#include "engine/textures/Texture.h"

namespace engine {

class FrameAnimation : public RefCounted {
public:
    static FrameAnimation* create(const std::vector<SpriteFrame*>& frames, float delay, int loops = 1);
    // One frame per texture, each cut to `rect` (for example the first picture's size).
    static FrameAnimation* createWithTextures(const std::vector<Texture*>& textures, const Rect& rect, float delay,
                                              int loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return m_frames; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    float totalDuration() const { return m_delay * static_cast<float>(m_frames.size()) * static_cast<float>(m_loops); }

private:
    FrameAnimation(std::vector<RefPtr<SpriteFrame>> frames, float delay, int loops)
        : m_frames(std::move(frames)), m_delay(delay), m_loops(loops) {}
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay;
    int m_loops;
};

}  // namespace engine
