// Reading the JSON texts that arrive from the web services and the Java platform, and writing the
// JSON the system sends.
//
// The readers never throw: a text that is not JSON, or whose top-level value is not of the kind the
// caller needs, "does not parse" (false); a member that is absent or of the wrong kind reads as 0,
// false or the empty text. Where a member is a text holding a number, a number is accepted too.
// compactJson is the compact form: members in ascending key order, no spaces, a line feed at the end.
// Any thread.
#pragma once

#include <json/json.h>

#include <string>

namespace jsonutil {

// The value of a whole JSON text; false when it is not JSON.
bool parse(const std::string& text, Json::Value& out);
// The same, false also when the top-level value is not an object (or an array).
bool parseObject(const std::string& text, Json::Value& out);
bool parseArray(const std::string& text, Json::Value& out);

// Members of an object (a value that is not an object has no members).
const Json::Value& member(const Json::Value& object, const char* key);
// An integer member; a real is truncated toward zero; out of range, text or other kinds read 0.
int readInt(const Json::Value& object, const char* key);
// A number written as a text ("12") or as a number; anything else reads 0.
int readIntText(const Json::Value& object, const char* key);
double readDouble(const Json::Value& object, const char* key);
// A bool member; an integer reads true when not 0.
bool readBool(const Json::Value& object, const char* key);
std::string readText(const Json::Value& object, const char* key);

// The value itself, as the readers above take a member.
int asInt(const Json::Value& value);
bool isInteger(const Json::Value& value);

std::string compactJson(const Json::Value& value);

}  // namespace jsonutil
