// A text label. Anchor (0.5, 0.5). Font "" is the default font.
//
// Headless text has a fixed metric, so widths compare the same everywhere: each ASCII code point is
// 0.5 x size wide, any other code point 1.0 x size; a line is 1.2 x size high; "\n" breaks lines.
// With dimensions (both > 0) the content size is the dimensions. A width-only box (height 0) wraps
// lines at that width (at a space when one fits, else between code points) and is as high as its
// lines. The alignments are stored and shown in the dump. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size);
    static Label* create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                         HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);
    const char* kind() const override { return "Label"; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    virtual void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    virtual void setFontSize(float size);
    float getFontSize() const { return m_size; }
    virtual void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    virtual void setHorizontalAlignment(HAlign a);
    HAlign getHorizontalAlignment() const { return m_hAlign; }
    virtual void setVerticalAlignment(VAlign a);
    VAlign getVerticalAlignment() const { return m_vAlign; }

    // The metric: the size of `text` at font size `size`, wrapped at `wrapWidth` when it is > 0.
    static Size measure(const std::string& text, float size, float wrapWidth = 0);
    // The lines the text is laid out in.
    static std::vector<std::string> layoutLines(const std::string& text, float size, float wrapWidth = 0);

    void dumpState(std::string& out) const override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Label(std::string text, std::string font, float size, Size dimensions, HAlign h, VAlign v);

private:
    void relayout();

    std::string m_text;
    std::string m_font;
    float m_size;
    Size m_dimensions;
    HAlign m_hAlign;
    VAlign m_vAlign;
};

}  // namespace engine
