// Rich text: a label made of text elements, each with its own colour, opacity, font and size.
//
// Elements are kept in the order they were pushed and can be read back (the pay dialog's coloured
// description). With adaptation off (setAdaptsToContent(false), the default) the content size is
// the fixed size given to create() or setContentSize; with it on, the content size is the width of
// all elements on one line by the text metric of Label (widths add up, the tallest line counts).
// Anchor (0.5, 0.5). The dump shows the element count and each element's colour, size and text.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

struct RichTextElement {
    int tag = 0;
    Color3 color;
    uint8_t opacity = 255;
    std::string text;
    std::string font;
    float size = 0;
};

class RichLabel : public Node {
public:
    static RichLabel* create(const Size& size = Size());
    const char* kind() const override { return "RichLabel"; }

    void pushText(int tag, const Color3& color, uint8_t opacity, const std::string& text,
                  const std::string& font, float size);
    // Removes the element at index (out of range: nothing).
    void removeElement(size_t index);
    const std::vector<RichTextElement>& elements() const { return m_elements; }
    // Every element's text, in order.
    std::string text() const;

    void setAdaptsToContent(bool adapts);
    bool adaptsToContent() const { return m_adapts; }
    void setContentSize(const Size& s) override;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    explicit RichLabel(const Size& size);

private:
    void relayout();

    std::vector<RichTextElement> m_elements;
    Size m_fixedSize;
    bool m_adapts = false;
};

}  // namespace engine
