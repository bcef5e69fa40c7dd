// The pure rules of the table chat widgets, apart from the nodes that show them: the texts the chat
// panel writes (faces, quick phrases), the checks a typed text passes before it is sent, the face
// grid's places, the list's cell heights and scroll limits, and the chat access word setting.
//
// The receiving side's reading of a chat line is ChatText (Classes/ChatText.h); these are the
// writing side's rules. Pure functions of their arguments except accessWord(), which reads the
// packaged settings file once. Any thread.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace chatrules {

constexpr int kFaces = 30;
constexpr int kFaceColumns = 5;
constexpr int kFaceRows = 6;
constexpr int kPhrases = 10;
constexpr int kMaxTypedLength = 20;

// Panel modes: the three tabs.
enum Mode { kModePhrases = 0, kModeFaces = 1, kModeHistory = 2 };

// Two decimal digits for 0 .. 9 ("07"), the plain decimal number above.
std::string index2string(int n);
// The face line: face prefix + the number in two digits.
std::string faceText(const std::string& facePrefix, int face);
// The quick-phrase line: phrase prefix + the index in two digits + the phrase.
std::string phraseText(const std::string& phrasePrefix, int index, const std::string& phrase);

// What the send button does with the edit box's text, checked in this order.
enum class SendCheck {
    Empty,      // nothing happens
    Sensitive,  // a refused word occurs in it: the refusal toast, the panel stays
    AccessWord, // the access word occurs in it: not sent, the owner's callback runs
    Send,       // sent to the table, the panel closes
};
// Plain, case-sensitive substring searches. A refused word that is empty (its language key
// missing) is found in every text, as a substring search finds it; an empty access word is no
// access word and never matches.
SendCheck checkSend(const std::string& text, const std::string& refused1, const std::string& refused2,
                    const std::string& accessWord);

// The face grid: face n (1 .. 30) sits at column (n - 1) mod 5 and row (n - 1) mod 6, rows counted
// from the bottom; as 5 and 6 share no divisor each of the 30 cells is used once.
struct GridCell {
    int column = 0;
    int row = 0;
};
GridCell faceCell(int face);
// The centre of face n's menu in the container of size view, for face pictures of size cell: equal
// gaps around the 5 columns and the 6 rows.
engine::Point facePosition(int face, const engine::Size& cell, const engine::Size& view);

// The list's cell height: a tenth of the view in the phrase tab, a fifteenth otherwise.
float cellHeight(int mode, float viewHeight);
// The list line shown at row i: the phrase i, or the history newest first (count - 1 - i).
int historyIndexAt(int row, int count);
// The vertical content offset the scroll hook keeps: 0 in the history tab; elsewhere within
// [-viewHeight / 2, 0].
float clampedOffsetY(int mode, float offsetY, float viewHeight);

// The access word of the chat panel: the value of "CHAT_ACCESS_WORD" in the packaged settings file
// "chatsettings.json" (read through the engine's file utility once it is found); empty when the
// file or the member is missing. Never logged.
std::string accessWord();

}  // namespace chatrules
