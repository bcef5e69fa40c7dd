/*
 * Works out the profile's derived values and nickname verdicts from plain arguments, with no
 * shared state. The nickname checks run from length to sensitive to reserved words, so a name
 * failing several gets the key of the first.
 */
#include "lobbylayer/infocenter/ProfileRules.h"

#include <algorithm>

namespace profile {

namespace {

constexpr std::size_t kMinNickBytes = 2;
constexpr std::size_t kMaxNickBytes = 18;

bool holdsAny(const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (!word.empty() && text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string nickNameRefusal(const std::string& nick, const std::vector<std::string>& sensitive,
                            const std::vector<std::string>& reserved) {
    if (nick.size() < kMinNickBytes || nick.size() > kMaxNickBytes) return "NICKNAME_ERROR";
    if (holdsAny(nick, sensitive)) return "STR_CHAT_SENSITIVE";
    if (holdsAny(nick, reserved)) return "NICKNAME_ERROR5";
    return "";
}

std::string genderOfHead(int index) {
    if (index >= 0 && index <= 9) return "M";
    if (index >= 10 && index <= 19) return "F";
    return "";
}

int winRate(int win, int loss, int equal) {
    // Widened before adding, so large counts cannot overflow int. With 2 wins, 1 loss and 0 equal
    // the result is 200 / 3 = 66, rounded down.
    const long long total = static_cast<long long>(win) + loss + equal;
    if (total < 1) return 0;
    return static_cast<int>(static_cast<long long>(win) * 100 / total);
}

LevelProgress levelProgress(int points, int levelPoint) {
    LevelProgress p;
    p.shown = std::max(points, 0);
    // At least 1, so the division below holds when levelPoint is zero or negative.
    p.maximum = std::max(levelPoint, 1);
    p.ratio = static_cast<float>(p.shown) / static_cast<float>(p.maximum);
    // Points 1200 against 1000 give shown 1000 and pastLast; exactly 1000 against 1000 is not
    // past.
    if (levelPoint < p.shown) {
        p.pastLast = true;
        p.shown = levelPoint;
    }
    return p;
}

}  // namespace profile
