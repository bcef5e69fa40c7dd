/*
 * Encodes query values byte by byte and hides secrets in text meant for the log. Both masking
 * functions scan from left to right, copy what lies between the matches as it stands and write
 * asterisks in place of each value found.
 */
#include "Core/util/UrlUtil.h"

namespace urlutil {

std::string urlEncode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The unsigned type matters: a byte above 0x7F held in a signed char would give a negative
    // index into kHex. Byte 0xE9 becomes "%E9" and a space "%20".
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string maskSecrets(const std::string& address) {
    size_t query = address.find('?');
    if (query == std::string::npos) return address;
    std::string out = address.substr(0, query + 1);
    size_t pos = query + 1;
    // pos may equal the size after a trailing "&"; that last empty pair adds nothing and ends the
    // loop. "p?a=1&sign=ab" becomes "p?a=1&sign=***".
    while (pos <= address.size()) {
        size_t end = address.find('&', pos);
        if (end == std::string::npos) end = address.size();
        std::string pair = address.substr(pos, end - pos);
        size_t eq = pair.find('=');
        std::string name = pair.substr(0, eq);
        if (eq != std::string::npos && (name == "sign" || name == "key")) pair = name + "=***";
        out += pair;
        if (end == address.size()) break;
        out += '&';
        pos = end + 1;
    }
    return out;
}

std::string maskJsonKey(const std::string& text) {
    // Every "key" member: a text value (escapes included, or cut off at the end of the text) or any
    // other value up to the next separator becomes "***".
    static const std::string kName = "\"key\"";
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t found = text.find(kName, pos);
        if (found == std::string::npos) break;
        size_t i = found + kName.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        // Without a colon, "key" is a value and not a member name, so it is copied unchanged and
        // the search goes on behind it.
        if (i >= text.size() || text[i] != ':') {
            out.append(text, pos, i - pos);
            pos = i;
            continue;
        }
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        size_t valueEnd = i;
        if (i < text.size() && text[i] == '"') {
            valueEnd = i + 1;
            while (valueEnd < text.size() && text[valueEnd] != '"')
                valueEnd += text[valueEnd] == '\\' ? 2 : 1;
            valueEnd = valueEnd < text.size() ? valueEnd + 1 : text.size();
        } else {
            while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' &&
                   text[valueEnd] != ']')
                ++valueEnd;
        }
        out.append(text, pos, found - pos);
        out += "\"key\":\"***\"";
        pos = valueEnd;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace urlutil
