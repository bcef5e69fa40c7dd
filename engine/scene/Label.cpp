/*
 * Breaks text into lines and works out a label's size from a fixed per-code-point metric, without
 * reading any font. codePoints() splits the bytes, widthOf() prices each piece, layoutLines()
 * wraps greedily and measure() turns the lines into a Size. The constructor and the setters of
 * text, font size and dimensions end in relayout(), which stores the result as the node's content
 * size. The font name and the alignments don't affect the size.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/scene/SceneDump.h"

namespace engine {
namespace {

// Splits UTF-8 text into code points (a malformed byte counts as one code point).
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is
        // 0xE, so 3. A stray continuation byte such as 0x80 matches nothing and counts as 1.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, which keeps s[i + k]
        // below inside the string.
        if (i + n > s.size()) n = 1;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

float widthOf(const std::string& cp, float size) {
    return (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x80) ? 0.5f * size : 1.0f * size;
}

const char* hName(HAlign a) { return a == HAlign::Left ? "left" : a == HAlign::Center ? "center" : "right"; }
const char* vName(VAlign a) { return a == VAlign::Top ? "top" : a == VAlign::Center ? "center" : "bottom"; }

}  // namespace

// Greedy wrapping in one pass. At size 10 and wrapWidth 20, "ab cd" reaches 20 with the "c"; the
// "d" would make 25, so "ab" is pushed, "c" moves down and the lines are "ab" and "cd".
std::vector<std::string> Label::layoutLines(const std::string& text, float size, float wrapWidth) {
    std::vector<std::string> lines;
    std::string line;
    float width = 0;
    size_t lastSpace = std::string::npos;  // byte offset in `line` after the last space
    std::vector<std::string> cps = codePoints(text);
    for (const std::string& cp : cps) {
        if (cp == "\n") {
            lines.push_back(line);
            line.clear();
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float w = widthOf(cp, size);
        // The 1e-4 absorbs rounding in the summed widths. Without the empty-line test, a code
        // point wider than the box would put an empty line before itself.
        if (wrapWidth > 0 && width + w > wrapWidth + 1e-4f && !line.empty()) {
            if (lastSpace != std::string::npos && cp != " ") {
                std::string rest = line.substr(lastSpace);
                // lastSpace is the offset after the space, so the - 1 drops the space from both
                // lines.
                lines.push_back(line.substr(0, lastSpace - 1));
                line = rest;
            } else {
                lines.push_back(line);
                line.clear();
                // A space that overflows is swallowed by the break, so the next line doesn't start
                // with it.
                if (cp == " ") {
                    width = 0;
                    lastSpace = std::string::npos;
                    continue;
                }
            }
            width = 0;
            for (const std::string& r : codePoints(line)) width += widthOf(r, size);
            lastSpace = std::string::npos;
        }
        line += cp;
        width += w;
        if (cp == " ") lastSpace = line.size();
    }
    // Pushed even when empty: "" gives one line and "a\n" gives two.
    lines.push_back(line);
    return lines;
}

Size Label::measure(const std::string& text, float size, float wrapWidth) {
    std::vector<std::string> lines = layoutLines(text, size, wrapWidth);
    float w = 0;
    for (const std::string& l : lines) {
        float lw = 0;
        for (const std::string& cp : codePoints(l)) lw += widthOf(cp, size);
        w = std::max(w, lw);
    }
    if (text.empty()) return Size(0, 1.2f * size);
    // A wrapped text reports the full wrapWidth, not its widest line: "ab cd" at size 10 wrapped
    // at 20 measures 20 x 24.
    return Size(wrapWidth > 0 ? wrapWidth : w, 1.2f * size * static_cast<float>(lines.size()));
}

Label::Label(std::string text, std::string font, float size, Size dimensions, HAlign h, VAlign v)
    : m_text(std::move(text)), m_font(std::move(font)), m_size(size > 0 ? size : 12.0f), m_dimensions(dimensions),
      m_hAlign(h), m_vAlign(v) {
    setAnchorPoint(Point(0.5f, 0.5f));
    relayout();
}

Label* Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), HAlign::Left, VAlign::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                     HAlign hAlign, VAlign vAlign) {
    auto* l = new Label(text, font, size, dimensions, hAlign, vAlign);
    l->autorelease();
    return l;
}

// A height without a width has no effect here: the text is measured unwrapped.
void Label::relayout() {
    if (m_dimensions.width > 0 && m_dimensions.height > 0)
        setContentSize(m_dimensions);
    else
        setContentSize(measure(m_text, m_size, m_dimensions.width > 0 ? m_dimensions.width : 0));
}

void Label::setString(const std::string& text) {
    m_text = text;
    relayout();
}
void Label::setFontName(const std::string& font) { m_font = font; }
void Label::setFontSize(float size) {
    // A size of zero or less keeps the former one.
    if (size > 0) m_size = size;
    relayout();
}
void Label::setDimensions(const Size& dimensions) {
    m_dimensions = dimensions;
    relayout();
}
void Label::setHorizontalAlignment(HAlign a) { m_hAlign = a; }
void Label::setVerticalAlignment(VAlign a) { m_vAlign = a; }

void Label::dumpState(std::string& out) const {
    Node::dumpState(out);
    dump::field(out, "text", m_text);
    if (!m_font.empty()) dump::field(out, "font", m_font);
    dump::field(out, "fontSize", m_size);
    if (m_dimensions != Size()) {
        out += std::string(" align=") + hName(m_hAlign) + "," + vName(m_vAlign);
    }
}

}  // namespace engine
