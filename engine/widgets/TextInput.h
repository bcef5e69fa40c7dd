// An edit box: a framed field of text the player types into.
//
// create(size, background) takes a nine-slice background, sized to the field (a null background
// leaves the field without a frame, with a log line). The text is set and read with setText/getText;
// setText takes the text as it is (no length limit). Typing comes from the host (or the tests) as
// text: beginEditing() starts a session (sending kControlEditingBegan), typeText(text) appends, and
// endEditing() ends it (sending kControlEditingEnded). Typing is limited to maxLength code points of
// UTF-8 text (0: no limit); the surplus of a typed text is dropped, never a partial character. In
// single-line mode a typed line break ends the session and the rest is dropped. A tap on the field
// begins editing. The field whose editing began last, while it edits and is alive, is the one being
// edited (beingEdited()): the host's entered text goes there (engine/input/HostInput.h). Font, font
// size and font colour are stored and shown in the dump.
//
// Touch: -128, swallowing (Control). Anchor (0.5, 0.5); the content size is the field's size.
// Engine thread only.
#pragma once

#include <string>

#include "engine/widgets/Control.h"
#include "engine/widgets/NineSliceSprite.h"

namespace engine {

enum class InputMode { Any, SingleLine };

class TextInput : public Control {
public:
    static TextInput* create(const Size& size, NineSliceSprite* background);
    const char* kind() const override { return "TextInput"; }

    void setText(const std::string& text) { m_text = text; }
    const std::string& getText() const { return m_text; }
    void setMaxLength(int codePoints) { m_maxLength = codePoints > 0 ? codePoints : 0; }
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode mode) { m_mode = mode; }
    InputMode getInputMode() const { return m_mode; }
    void setFontName(const std::string& font) { m_font = font; }
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size) {
        if (size > 0) m_fontSize = size;
    }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3& color) { m_fontColor = color; }
    const Color3& getFontColor() const { return m_fontColor; }
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceholder() const { return m_placeholder; }
    NineSliceSprite* getBackground() const { return m_background.get(); }
    void setContentSize(const Size& size) override;

    bool isEditing() const { return m_editing; }
    // The field being edited, or null (none began editing, or it ended, left the stage or was freed).
    static TextInput* beingEdited();
    void beginEditing();
    // Appends what fits of the text (beginning a session first when none is open).
    void typeText(const std::string& text);
    void endEditing();

    // The number of UTF-8 code points of the text (a malformed byte counts as one).
    static size_t codePointCount(const std::string& text);
    // The longest prefix of the text with at most `count` code points.
    static std::string firstCodePoints(const std::string& text, size_t count);

    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    TextInput(const Size& size, NineSliceSprite* background);
    ~TextInput() override;

private:
    RefPtr<NineSliceSprite> m_background;
    std::string m_text, m_font, m_placeholder;
    float m_fontSize = 20;
    Color3 m_fontColor;
    InputMode m_mode = InputMode::Any;
    int m_maxLength = 0;
    bool m_editing = false;
    int m_touchId = -1;
};

}  // namespace engine
