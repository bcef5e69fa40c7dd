// A picture drawn at any size by stretching its middle: the four corners keep their size, the edges
// stretch along one axis, the centre along both (panels, dialog backgrounds, the edit box frame).
//
// create(file [, insets]) returns null with a log line when the picture is missing. Insets are the
// widths of the fixed borders in points (left, top, right, bottom); without insets each border is a
// third of the picture. Insets that do not fit the picture are shrunk to it. The content size starts
// as the picture's size and may be set to any size (a size smaller than the borders is kept as set;
// the headless engine draws nothing). Anchor (0.5, 0.5). The sprite retains its texture. The dump
// shows the picture and the insets. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

struct EdgeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const EdgeInsets& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const EdgeInsets& insets);
    // Null (with a log line) for a null texture.
    static NineSliceSprite* createWithTexture(Texture* texture, const EdgeInsets* insets = nullptr);
    const char* kind() const override { return "NineSliceSprite"; }

    Texture* getTexture() const { return m_texture.get(); }
    std::string pictureName() const;
    const EdgeInsets& insets() const { return m_insets; }
    void setInsets(const EdgeInsets& insets);
    // The size of the picture itself.
    Size originalSize() const;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    explicit NineSliceSprite(Texture* texture);

private:
    RefPtr<Texture> m_texture;
    EdgeInsets m_insets;
};

}  // namespace engine
