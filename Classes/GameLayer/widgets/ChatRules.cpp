/*
 * Holds the text formats, send checks and list and grid arithmetic of a chat panel as small
 * functions of their arguments. The exception is accessWord, which keeps its result in static
 * variables behind a mutex; checkSend takes that word as an argument and so reads no file itself.
 */
#include "Classes/GameLayer/widgets/ChatRules.h"

#include <json/json.h>

#include <algorithm>
#include <mutex>

#include "Core/util/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace chatrules {

std::string index2string(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

std::string faceText(const std::string& facePrefix, int face) {
    return facePrefix + index2string(face);
}

std::string phraseText(const std::string& phrasePrefix, int index, const std::string& phrase) {
    return phrasePrefix + index2string(index) + phrase;
}

SendCheck checkSend(const std::string& text, const std::string& refused1, const std::string& refused2,
                    const std::string& accessWord) {
    if (text.empty()) return SendCheck::Empty;
    // Tested before the access word, so a text that holds both is refused and the callback does
    // not run.
    if (text.find(refused1) != std::string::npos || text.find(refused2) != std::string::npos)
        return SendCheck::Sensitive;
    if (!accessWord.empty() && text.find(accessWord) != std::string::npos) return SendCheck::AccessWord;
    return SendCheck::Send;
}

GridCell faceCell(int face) {
    const int e = face - 1;
    // Both indexes advance together, so successive faces run diagonally: face 8 has e = 7 and
    // lands in column 2, row 1.
    return {e % kFaceColumns, e % kFaceRows};
}

engine::Point facePosition(int face, const engine::Size& cell, const engine::Size& view) {
    const GridCell at = faceCell(face);
    // One gap more than there are columns, so the edges get one too. With a view 460 wide and
    // cells of 80 the gap is 10, and column 2 is centred at 160 + 30 + 40 = 230.
    const float gx = (view.width - kFaceColumns * cell.width) / (kFaceColumns + 1);
    const float gy = (view.height - kFaceRows * cell.height) / (kFaceRows + 1);
    return engine::Point(at.column * cell.width + (at.column + 1) * gx + cell.width / 2,
                         at.row * cell.height + (at.row + 1) * gy + cell.height / 2);
}

float cellHeight(int mode, float viewHeight) {
    return mode == kModePhrases ? viewHeight / 10 : viewHeight / 15;
}

int historyIndexAt(int row, int count) {
    // With 3 lines, row 0 shows index 2 and row 2 index 0. A row past the end gives a negative
    // index, which the caller must test.
    return count - 1 - row;
}

float clampedOffsetY(int mode, float offsetY, float viewHeight) {
    if (mode == kModeHistory) return 0;
    // For a view 300 high, -200 becomes -150 and 40 becomes 0.
    return std::min(0.0f, std::max(-viewHeight / 2, offsetY));
}

std::string accessWord() {
    static std::mutex mutex;
    static std::string word;
    static bool found = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (found) return word;
    Json::Value root;
    // A failed read is not remembered, so the next call tries again.
    if (!jsonutil::parseObject(engine::FileUtils::instance().fileData("chatsettings.json"), root)) {
        engine::log("chat: chatsettings.json is missing or not a JSON object");
        return std::string();
    }
    word = jsonutil::readText(root, "CHAT_ACCESS_WORD");
    if (word.empty()) engine::log("chat: the access word is missing");
    // Set even for an empty word, so a readable file without the entry is read and logged only
    // once.
    found = true;
    return word;
}

}  // namespace chatrules
