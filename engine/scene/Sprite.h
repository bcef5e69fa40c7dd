// A sprite: a picture, or a rectangle of one, on the tree. Anchor (0.5, 0.5); content size = the rect.
//
// create(file) and createWithFrameName(name) return null with a log line when the picture or frame
// is missing; create() is an empty sprite (no picture). The sprite retains its texture and frame.
// The dump shows the picture name, the frame name and a partial rect. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithFrameName(const std::string& name);
    const char* kind() const override { return "Sprite"; }

    // The whole picture becomes the rect; null clears the picture.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    virtual void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The picture's name ("" when none) and the frame's name ("" when not shown from a frame).
    std::string pictureName() const;
    std::string frameName() const;

    void dumpState(std::string& out) const override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Sprite();

private:
    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
};

}  // namespace engine
