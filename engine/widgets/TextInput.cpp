/*
 * Keeps the text of an edit box and the session in which it is edited. A touch that starts and
 * ends inside the field, or typed text, opens the session; typed text is cut at a line break in
 * single-line mode, then to the length limit, then appended. One pointer shared by the fields
 * names the one that began editing last, and a field clears it only while it still points at that
 * field. Counting and cutting step through UTF-8 with the same helper, so they agree on what one
 * character is.
 */
#include "engine/widgets/TextInput.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {
namespace {

// The length in bytes of the UTF-8 sequence starting at s[i] (a malformed byte counts as one).
size_t sequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 0xE, so three bytes. A stray continuation byte
    // such as 0x80 matches no pattern and counts as 1, so callers still move forward.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The field being edited (engine thread only, like every node).
TextInput* g_beingEdited = nullptr;

}  // namespace

TextInput* TextInput::beingEdited() { return g_beingEdited; }

TextInput::~TextInput() {
    if (g_beingEdited == this) g_beingEdited = nullptr;
}

TextInput::TextInput(const Size& size, NineSliceSprite* background) : m_background(background) {
    if (background) {
        background->removeFromParent(false);
        background->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(background, -1);
    }
    // Comes after the background is stored and attached, because the override sizes and centres it
    // too.
    setContentSize(size);
}

TextInput* TextInput::create(const Size& size, NineSliceSprite* background) {
    if (!background) log("TextInput::create: no background; the field has no frame");
    return makeAutoreleased<TextInput>(size, background);
}

void TextInput::setContentSize(const Size& size) {
    Control::setContentSize(size);
    if (m_background) {
        m_background->setContentSize(size);
        m_background->setPosition(Point(size.width / 2, size.height / 2));
    }
}

size_t TextInput::codePointCount(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) ++n;
    return n;
}

std::string TextInput::firstCodePoints(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += sequenceLength(text, i);
    return text.substr(0, i);
}

void TextInput::beginEditing() {
    g_beingEdited = this;
    // Beginning again during an open session makes this field the current one again without
    // sending the event twice.
    if (m_editing) return;
    m_editing = true;
    sendEvent(kControlEditingBegan);
}

void TextInput::typeText(const std::string& text) {
    // Event handlers run inside this call and may drop the last outside reference; this one keeps
    // the field alive until the return.
    RefPtr<TextInput> self(this);
    beginEditing();
    std::string typed = text;
    bool ends = false;
    if (m_mode == InputMode::SingleLine) {
        size_t br = typed.find_first_of("\r\n");
        if (br != std::string::npos) {
            typed.resize(br);
            ends = true;
        }
    }
    if (m_maxLength > 0) {
        size_t have = codePointCount(m_text);
        // setText ignores the limit, so the text may already be longer; the plain unsigned
        // difference would then wrap to a huge room.
        size_t room = have < static_cast<size_t>(m_maxLength) ? static_cast<size_t>(m_maxLength) - have : 0;
        typed = firstCodePoints(typed, room);
    }
    m_text += typed;
    if (ends) endEditing();
}

void TextInput::endEditing() {
    if (!m_editing) return;
    // State is cleared before the event, so a handler sees a closed session and a nested
    // endEditing returns at once.
    m_editing = false;
    if (g_beingEdited == this) g_beingEdited = nullptr;
    sendEvent(kControlEditingEnded);
}

bool TextInput::touchBegan(Touch* touch) {
    if (m_touchId != -1 || !touchInside(touch)) return false;
    m_touchId = touch->id();
    return true;
}

void TextInput::touchEnded(Touch* touch) {
    if (!touch || touch->id() != m_touchId) return;
    // The id is released before editing begins, so handlers find the field ready for a new touch.
    m_touchId = -1;
    if (touchInside(touch)) beginEditing();
}

void TextInput::touchCancelled(Touch* touch) {
    if (touch && touch->id() == m_touchId) m_touchId = -1;
}

void TextInput::onExit() {
    m_touchId = -1;
    if (g_beingEdited == this) g_beingEdited = nullptr;
    Control::onExit();
}

void TextInput::dumpState(std::string& out) const {
    Control::dumpState(out);
    dump::field(out, "text", m_text);
    if (m_maxLength > 0) dump::field(out, "maxLength", m_maxLength);
    if (m_mode == InputMode::SingleLine) out += " singleLine";
    if (!m_font.empty()) dump::field(out, "font", m_font);
    dump::field(out, "fontSize", m_fontSize);
    dump::field(out, "fontColor", m_fontColor);
    if (m_editing) out += " editing";
}

}  // namespace engine
