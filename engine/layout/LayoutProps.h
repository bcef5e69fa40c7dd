// Typed, checked access to the keys of one node of a layout file.
//
// Each getter returns the default when the key is absent; a key of the wrong JSON type is logged
// ("layout: <file>: key <key> of a <type> node is not <what>") and also gives the default, so a bad
// value never stops the read. The node's keys are indexed once, when the props are made, so that
// each look-up (most of which find no key) compares a few short names instead of searching the
// document. Engine thread only; the props live only while their node is built.
#pragma once

#include <json/value.h>

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {

class LayoutProps {
public:
    LayoutProps(const Json::Value& node, const std::string& file);

    const std::string& file() const { return m_file; }
    // The node's "type", or "" when it has none.
    const std::string& type() const { return m_type; }
    bool has(const char* key) const;
    const Json::Value& raw() const { return m_node; }
    // The value of the key, or null when the node has none.
    const Json::Value* find(const char* key) const;

    std::string getString(const char* key, const std::string& fallback = std::string()) const;
    float getFloat(const char* key, float fallback) const;
    int getInt(const char* key, int fallback) const;
    bool getBool(const char* key, bool fallback) const;
    // [x, y]
    Point getPoint(const char* key, const Point& fallback) const;
    // [width, height]
    Size getSize(const char* key, const Size& fallback) const;
    // [r, g, b], each 0-255
    Color3 getColor(const char* key, const Color3& fallback) const;
    // A number, or [sx, sy]; false when absent or malformed.
    bool getScale(const char* key, float* sx, float* sy) const;

    // Logs a problem with this node: "layout: <file>: <text>".
    void complain(const std::string& text) const;

private:
    bool pair(const Json::Value& v, const char* key, float* a, float* b, const char* what) const;
    void wrongType(const char* key, const char* what) const;

    struct Member {
        const char* name;
        size_t length;
        const Json::Value* value;
    };
    static constexpr size_t kIndexed = 24;  // more keys than any node has; the rest are searched

    const Json::Value& m_node;
    const std::string& m_file;
    std::string m_type;
    Member m_members[kIndexed];
    size_t m_count = 0;
    bool m_more = false;  // the node has keys past the index
};

}  // namespace engine
