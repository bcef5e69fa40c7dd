/*
 * Turns JSON text into values and picks typed members out of them. parseObject and parseArray run
 * parse and then check the top-level kind, and all three change the caller's value only on
 * success. The read functions fetch through member, which gives a shared null value for anything
 * absent, so nested reads need no checks in between.
 */
#include "Core/util/JsonUtil.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace jsonutil {

bool parse(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    bool ok = false;
    try {
        // JsonCpp returns false for bad syntax but throws when nesting passes its stack limit;
        // both end as ok == false.
        ok = reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) return false;
    out.swap(value);
    return true;
}

bool parseObject(const std::string& text, Json::Value& out) {
    Json::Value value;
    if (!parse(text, value) || !value.isObject()) return false;
    out.swap(value);
    return true;
}

bool parseArray(const std::string& text, Json::Value& out) {
    Json::Value value;
    if (!parse(text, value) || !value.isArray()) return false;
    out.swap(value);
    return true;
}

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value kNull;
    // JsonCpp's find throws on kinds such as numbers or texts, so they stop here. The returned
    // reference may point into object and is good only while object lives unchanged.
    if (!object.isObject()) return kNull;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

bool isInteger(const Json::Value& value) {
    return value.isInt();
}

int asInt(const Json::Value& value) {
    if (value.isInt()) return value.asInt();
    if (value.isDouble()) {
        // Truncating before the range test lets 2147483647.5 through as 2147483647, while
        // 3000000000 reads 0.
        double d = std::trunc(value.asDouble());
        if (std::isfinite(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return 0;
}

int readInt(const Json::Value& object, const char* key) {
    return asInt(member(object, key));
}

int readIntText(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    if (value.isString()) {
        const std::string text = value.asString();
        errno = 0;
        char* end = nullptr;
        long n = std::strtol(text.c_str(), &end, 10);
        // Text after the digits is ignored: "12abc" gives 12, but "abc" leaves end at the start
        // and gives 0.
        if (end == text.c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX) return 0;
        return static_cast<int>(n);
    }
    return asInt(value);
}

double readDouble(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    return value.isNumeric() && !value.isBool() ? value.asDouble() : 0.0;
}

bool readBool(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    if (value.isBool()) return value.asBool();
    if (value.isInt()) return value.asInt() != 0;
    return false;
}

std::string readText(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    return value.isString() ? value.asString() : std::string();
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

}  // namespace jsonutil
