/*
 * Formats numbers and times, trims spaces and cuts UTF-8 text by display width. getHourMinute
 * slices the fixed layout that time2str writes. To shorten a text, splitHeadString lets
 * splitLongString put a marker at each width limit, stepping by the lengths from bytesOfWord, then
 * splits at the markers with splitToVector and keeps the first piece.
 */
#include "Core/util/Utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/Clock.h"

std::string int2string(int value) { return std::to_string(value); }

std::string llong2string(long long value) { return std::to_string(value); }

std::string int2Coin(int value) {
    if (value < 1000) return std::to_string(value);
    std::vector<int> groups;  // least significant first
    while (value >= 1000) {
        groups.push_back(value % 1000);
        value /= 1000;
    }
    std::string out = std::to_string(value);
    char buf[8];
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        // The padding keeps zeros inside a group: 1234005 leaves groups 5 and 234 with 1 in front,
        // giving "1,234,005".
        std::snprintf(buf, sizeof buf, ",%03d", *it);
        out += buf;
    }
    return out;
}

std::string lowToUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

double random(double a, double b) { return a + (b - a) * static_cast<double>(lrand48()) / 2147483648.0; }

std::string time2str(long seconds) {
    std::tm tm{};
    if (!engine::Clock::localTime(seconds, &tm)) return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

int gettime() { return static_cast<int>(engine::Clock::nowMicros() / 1000000); }

std::string getHourMinute() {
    std::string now = time2str(gettime());
    // In "2000-01-02 03:04:05" the hour starts at index 11, so five characters give "03:04". The
    // size test keeps substr from throwing on the empty text of a failed conversion.
    return now.size() >= 16 ? now.substr(11, 5) : std::string();
}

long long getCurrentTime() { return static_cast<long long>(engine::Clock::nowMillis()); }

std::string ltrim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

std::string rtrim(const std::string& text) {
    size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? text : text.substr(0, last + 1);
}

int bytesOfWord(char lead) {
    unsigned char c = static_cast<unsigned char>(lead);
    if ((c & 0x80) == 0) return 1;
    int n = 0;
    while (n < 8 && (c & (0x80 >> n)) != 0) ++n;
    // 0xE4 is 11100100 in binary, so it gives 3. The result is at least 1 even for a stray
    // continuation byte, which keeps callers that step by it moving.
    return n;
}

void splitLongString(const char* text, char* out, int size, int width, const char* separator) {
    if (out == nullptr || size <= 0) return;
    std::memset(out, 0, static_cast<size_t>(size));
    if (text == nullptr) return;
    const size_t room = static_cast<size_t>(size) - 1;  // bytes before the final zero
    const size_t sepLen = separator != nullptr ? std::strlen(separator) : 0;
    size_t used = 0;
    double w = 0.0;
    const char* p = text;
    while (*p != '\0') {
        int lead = bytesOfWord(*p);
        // A character never runs past the text: a truncated sequence takes only the bytes left.
        size_t n = strnlen(p, static_cast<size_t>(lead));
        // The test runs before a character is copied, so a text that just fits gets no separator
        // at its end. With width 2, "abcde" reaches w = 1.5 after "abc", and the separator goes in
        // before "d".
        if (w + 0.5 >= width) {
            if (used + sepLen > room) break;
            if (sepLen > 0) std::memcpy(out + used, separator, sepLen);
            used += sepLen;
            w = 0.0;
        }
        // Checking the whole character first means a full buffer ends between characters, not
        // inside one. The zero fill above already supplies the terminator.
        if (used + n > room) break;
        std::memcpy(out + used, p, n);
        used += n;
        w += lead == 1 ? 0.5 : 1.0;
        p += n;
    }
}

void splitToVector(const char* text, std::vector<std::string>& pieces, const char* separator) {
    std::string rest = text != nullptr ? text : "";
    std::string sep = separator != nullptr ? separator : "";
    if (sep.empty()) {
        pieces.push_back(rest);
        return;
    }
    size_t start = 0;
    // Pieces are added behind whatever the vector already holds. Splitting "a,b," at "," adds "a",
    // "b" and an empty piece.
    for (size_t at = rest.find(sep); at != std::string::npos; at = rest.find(sep, start)) {
        pieces.push_back(rest.substr(start, at - start));
        start = at + sep.size();
    }
    pieces.push_back(rest.substr(start));
}

std::string splitHeadString(const char* text, unsigned width, const char* suffix) {
    if (text == nullptr) return " ";
    char buffer[128];
    // A huge unsigned width could turn negative as an int, and the text would then be split before
    // its first character.
    int w = width > 1000000u ? 1000000 : static_cast<int>(width);
    splitLongString(text, buffer, sizeof buffer, w, "@!@");
    std::vector<std::string> pieces;
    splitToVector(buffer, pieces, "@!@");
    // One piece means no marker went in, so the caller's text is returned rather than the buffer's
    // copy, which may be shorter. For "abcde" at width 2 with suffix "..", the result is "abc..".
    if (pieces.size() <= 1) return text;
    return pieces[0] + (suffix != nullptr ? suffix : "");
}

std::string splitHeadString(const std::string& text, unsigned width, const std::string& suffix) {
    return splitHeadString(text.c_str(), width, suffix.c_str());
}
