/*
 * Answers typed look-ups on one JSON node and gives the caller's fallback when a key is absent or
 * has the wrong shape. The constructor notes where the names and values lie in the document,
 * find() scans those notes, and the getters go through find() before they check and convert. A
 * failed check passes through wrongType() to complain(), which adds the file name. The node, the
 * file name and the index entries are borrowed, so the document and the string must outlive this
 * object unchanged.
 */
#include "engine/layout/LayoutProps.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

LayoutProps::LayoutProps(const Json::Value& node, const std::string& file) : m_node(node), m_file(file) {
    // With a node that is not an object the index stays empty and m_more false, so every look-up
    // finds nothing and the type is "".
    if (!m_node.isObject()) return;
    for (auto it = m_node.begin(), end = m_node.end(); it != end; ++it) {
        // Exactly 24 keys fill the index and leave m_more false; a 25th sets it, and find() then
        // searches the document after a miss.
        if (m_count == kIndexed) {
            m_more = true;
            break;
        }
        const char* nameEnd = nullptr;
        const char* name = it.memberName(&nameEnd);
        m_members[m_count++] = Member{name, static_cast<size_t>(nameEnd - name), &*it};
    }
    // find() can be used here because the index is complete by now. A "type" that is not a string
    // is left as "" without a log line.
    if (const Json::Value* type = find("type"); type && type->isString()) m_type = type->asString();
}

const Json::Value* LayoutProps::find(const char* key) const {
    const size_t length = std::strlen(key);
    for (size_t i = 0; i < m_count; ++i)
        if (m_members[i].length == length && std::memcmp(m_members[i].name, key, length) == 0)
            return m_members[i].value;
    return m_more ? m_node.find(key, key + length) : nullptr;
}

bool LayoutProps::has(const char* key) const { return find(key) != nullptr; }

void LayoutProps::complain(const std::string& text) const {
    log("layout: %s: %s", m_file.c_str(), text.c_str());
}

void LayoutProps::wrongType(const char* key, const char* what) const {
    complain(format("key %s of a %s node is not %s", key, m_type.empty() ? "?" : m_type.c_str(), what));
}

std::string LayoutProps::getString(const char* key, const std::string& fallback) const {
    const Json::Value* found = find(key);
    if (!found) return fallback;
    const Json::Value& v = *found;
    if (!v.isString()) {
        wrongType(key, "a text");
        return fallback;
    }
    return v.asString();
}

float LayoutProps::getFloat(const char* key, float fallback) const {
    const Json::Value* found = find(key);
    if (!found) return fallback;
    const Json::Value& v = *found;
    // Booleans are ruled out explicitly, so true never reads as 1.
    if (!v.isNumeric() || v.isBool() || !std::isfinite(v.asDouble())) {
        wrongType(key, "a number");
        return fallback;
    }
    return static_cast<float>(v.asDouble());
}

int LayoutProps::getInt(const char* key, int fallback) const {
    const Json::Value* found = find(key);
    if (!found) return fallback;
    const Json::Value& v = *found;
    // isInt() tests the value and not the spelling: 3.0 passes, while 3.5 or a number beyond the
    // range of int gives the fallback.
    if (!v.isInt()) {
        wrongType(key, "a whole number");
        return fallback;
    }
    return v.asInt();
}

bool LayoutProps::getBool(const char* key, bool fallback) const {
    const Json::Value* found = find(key);
    if (!found) return fallback;
    const Json::Value& v = *found;
    if (!v.isBool()) {
        wrongType(key, "true or false");
        return fallback;
    }
    return v.asBool();
}

bool LayoutProps::pair(const Json::Value& v, const char* key, float* a, float* b, const char* what) const {
    // isArray() must come first, since size and index mean nothing on other values. *a and *b are
    // written only when both elements pass, so a failure leaves the caller's values alone.
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric() || v[0].isBool() ||
        v[1].isBool() || !std::isfinite(v[0].asDouble()) || !std::isfinite(v[1].asDouble())) {
        wrongType(key, what);
        return false;
    }
    *a = static_cast<float>(v[0].asDouble());
    *b = static_cast<float>(v[1].asDouble());
    return true;
}

Point LayoutProps::getPoint(const char* key, const Point& fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    Point p;
    return pair(*v, key, &p.x, &p.y, "[x, y]") ? p : fallback;
}

Size LayoutProps::getSize(const char* key, const Size& fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    Size s;
    return pair(*v, key, &s.width, &s.height, "[width, height]") ? s : fallback;
}

Color3 LayoutProps::getColor(const char* key, const Color3& fallback) const {
    const Json::Value* found = find(key);
    if (!found) return fallback;
    const Json::Value& v = *found;
    bool ok = v.isArray() && v.size() == 3;
    // The loop stops at the first bad element and never starts on a wrong length: [256, 0, 0]
    // fails at i = 0, [255, 128, 0] passes.
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i)
        ok = v[i].isInt() && v[i].asInt() >= 0 && v[i].asInt() <= 255;
    if (!ok) {
        wrongType(key, "[r, g, b] of 0-255");
        return fallback;
    }
    return Color3(static_cast<uint8_t>(v[0].asInt()), static_cast<uint8_t>(v[1].asInt()),
                  static_cast<uint8_t>(v[2].asInt()));
}

bool LayoutProps::getScale(const char* key, float* sx, float* sy) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    // One number scales both axes, so 0.5 gives sx = sy = 0.5. Everything else goes to pair(),
    // which logs a bad value and leaves the outputs as they were.
    if (v.isNumeric() && !v.isBool() && std::isfinite(v.asDouble())) {
        *sx = *sy = static_cast<float>(v.asDouble());
        return true;
    }
    return pair(v, key, sx, sy, "a number or [sx, sy]");
}

}  // namespace engine
