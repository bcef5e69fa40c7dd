/*
 * Keeps a list of styled text elements and sets the node's content size either from them or from a
 * fixed size. Pushing, removing, switching adaptation and setting a size all end in relayout, so
 * the size follows each change at once.
 */
#include "engine/widgets/RichLabel.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/SceneDump.h"

namespace engine {

RichLabel::RichLabel(const Size& size) : m_fixedSize(size) {
    setAnchorPoint(Point(0.5f, 0.5f));
    Node::setContentSize(size);
}

RichLabel* RichLabel::create(const Size& size) {
    return makeAutoreleased<RichLabel>(size);
}

void RichLabel::pushText(int tag, const Color3& color, uint8_t opacity, const std::string& text,
                         const std::string& font, float size) {
    RichTextElement e;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = text;
    e.font = font;
    // A size of zero or less falls back to 12, so relayout measures with a positive size.
    e.size = size > 0 ? size : 12.0f;
    m_elements.push_back(std::move(e));
    relayout();
}

void RichLabel::removeElement(size_t index) {
    if (index >= m_elements.size()) return;
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    relayout();
}

std::string RichLabel::text() const {
    std::string out;
    for (const RichTextElement& e : m_elements) out += e.text;
    return out;
}

void RichLabel::setAdaptsToContent(bool adapts) {
    m_adapts = adapts;
    relayout();
}

void RichLabel::setContentSize(const Size& s) {
    // With adaptation on, the new size is only remembered; it takes effect when adaptation is
    // switched off.
    m_fixedSize = s;
    relayout();
}

void RichLabel::relayout() {
    if (!m_adapts) {
        // The base version is named on purpose: the override calls relayout, so an unqualified
        // call would recurse without end.
        Node::setContentSize(m_fixedSize);
        return;
    }
    Size total;
    for (const RichTextElement& e : m_elements) {
        // Elements measuring 30 by 12 and 50 by 20 give a total of 80 by 20. The element's font
        // plays no part in the measure.
        Size m = Label::measure(e.text, e.size);
        total.width += m.width;
        total.height = std::max(total.height, m.height);
    }
    Node::setContentSize(total);
}

void RichLabel::dumpState(std::string& out) const {
    Node::dumpState(out);
    if (m_adapts) out += " adapts";
    dump::field(out, "elements", static_cast<int>(m_elements.size()));
    for (const RichTextElement& e : m_elements) {
        out += " [";
        out += "(" + std::to_string(e.color.r) + "," + std::to_string(e.color.g) + "," +
               std::to_string(e.color.b) + ")";
        if (e.opacity != 255) out += " opacity=" + std::to_string(e.opacity);
        out += " " + dump::number(e.size);
        std::string t;
        dump::field(t, "text", e.text);
        out += t + "]";
    }
}

}  // namespace engine
