/*
 * Tells the kinds of chat line apart by testing the start of the text and then reading a strict
 * number behind the prefix. read and readExpression both rest on startsWith and readNumber, and
 * nothing is kept between calls.
 */
#include "Classes/ChatText.h"

bool ChatText::startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool ChatText::readNumber(const std::string& digits, int& value) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) return false;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

ChatText::Line ChatText::read(const std::string& text, const std::string& facePrefix,
                              const std::string& phrasePrefix) {
    Line line;
    if (startsWith(text, facePrefix)) {
        line.kind = Face;
        std::string digits = text.substr(facePrefix.size(), 2);
        if (!digits.empty() && digits[0] == '0') digits.erase(0, 1);
        int face = 0;
        if (text.size() >= facePrefix.size() + 2 && readNumber(digits, face)) line.face = face;
        // 30 passes, 00 and 31 do not. A single digit after the prefix leaves face at 0, so the
        // line stays a Face but is not valid.
        line.valid = line.face >= 1 && line.face <= kMaxFace;
        return line;
    }
    // Unlike a face, a phrase with an unreadable index falls through and is shown as plain text,
    // prefix included.
    if (startsWith(text, phrasePrefix) && text.size() >= phrasePrefix.size() + 2) {
        int index = 0;
        if (readNumber(text.substr(phrasePrefix.size(), 2), index)) {
            line.kind = Phrase;
            line.shown = text.substr(phrasePrefix.size() + 2);
            return line;
        }
    }
    line.shown = text;
    return line;
}

bool ChatText::readExpression(const std::string& text, const std::string& expressionPrefix,
                              std::string& kindText, int& kind) {
    if (!startsWith(text, expressionPrefix) || text.size() < expressionPrefix.size() + 1) return false;
    std::string rest = text.substr(expressionPrefix.size() + 1);
    int value = 0;
    if (!readNumber(rest, value) || value > kMaxExpression) return false;
    kindText = rest;
    kind = value;
    return true;
}
