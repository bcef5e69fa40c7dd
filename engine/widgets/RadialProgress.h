// A progress timer: a picture shown in part, as a pie sweeping round its centre (radial) or as a bar
// filling along one axis (bar). The seat heads' countdown ring is the radial kind.
//
// create(sprite) takes the sprite's texture and rect (null with a log line for a null sprite or one
// without a picture); the content size is the rect's size. The percentage runs from 0 to 100 (values
// outside are clamped) and is what the progressTo and progressFromTo actions drive. Reverse turns the
// sweep the other way (anticlockwise for radial, from the far end for a bar). The colour and opacity
// are the node's own: set and read back through setColor/getColor. Anchor (0.5, 0.5). The dump shows
// the picture, type, percentage and direction. Engine thread only.
#pragma once

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

class Sprite;

class RadialProgress : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };
    enum class BarAxis { Horizontal, Vertical };

    static RadialProgress* create(Sprite* sprite);
    const char* kind() const override { return "RadialProgress"; }

    void setPercentage(float percent) override;
    float getPercentage() const override { return m_percent; }
    void setType(Type type) { m_type = type; }
    Type type() const { return m_type; }
    void setBarAxis(BarAxis axis) { m_axis = axis; }
    BarAxis barAxis() const { return m_axis; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_rect; }
    std::string pictureName() const;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    RadialProgress(Texture* texture, const Rect& rect);

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    float m_percent = 0;
    Type m_type = Type::Radial;
    BarAxis m_axis = BarAxis::Horizontal;
    bool m_reverse = false;
};

}  // namespace engine
