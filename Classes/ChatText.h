// The table chat channel's text format, as the receiving side reads it.
//
// Every chat line is one text, told apart by prefixes that come from the language table (the caller
// passes the prefix texts in):
//   face            face prefix + the face number as two decimal digits, 01 .. 30
//   quick phrase    phrase prefix + the phrase index as two decimal digits + the phrase
//   thrown expr.    expression prefix + one flag character + the expression kind, 0 .. 7, in decimal
//   anything else   plain text, shown as it stands
// A prefix counts only at the very start of the text; a text that merely contains one is plain
// text. Numbers are read strictly (decimal digits only, no sign, no overflow) and checked against
// their range. Pure functions; any thread.
#pragma once

#include <string>

class ChatText {
public:
    enum Kind { Plain, Face, Phrase };

    struct Line {
        Kind kind = Plain;
        int face = 0;       // Face: the face number read from the two digits (0 when unreadable)
        bool valid = true;  // Face: the number is within 1 .. 30
        std::string shown;  // Plain and Phrase: the text to show (the phrase without prefix and index)
    };

    static constexpr int kMaxFace = 30;
    static constexpr int kMaxExpression = 7;

    // Reads a chat line that names no targets.
    static Line read(const std::string& text, const std::string& facePrefix, const std::string& phrasePrefix);

    // Reads a thrown expression's kind: the text after the expression prefix and the flag character.
    // True with the kind text (the decimal number as sent) and its value when the text starts with
    // the prefix, carries the flag and a kind within 0 .. 7; false otherwise.
    static bool readExpression(const std::string& text, const std::string& expressionPrefix,
                               std::string& kindText, int& kind);

    // True when text starts with prefix (an empty prefix never matches).
    static bool startsWith(const std::string& text, const std::string& prefix);

    // Reads a decimal number of digits only, at most 9 of them; false for anything else.
    static bool readNumber(const std::string& digits, int& value);
};
