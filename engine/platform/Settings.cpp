#include "engine/platform/Settings.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

bool parseDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    *out = v;
    return true;
}

std::string fromDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

Settings& Settings::instance() {
    static Settings* s = new Settings;
    return *s;
}

std::string Settings::filePath() const { return FileUtils::instance().writablePath() + "settings.json"; }

void Settings::loadLocked() {
    if (m_loaded) return;
    m_loaded = true;
    m_values.clear();
    std::string text;
    if (!FileUtils::readFile(filePath(), &text)) return;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        log("settings: %s does not parse, starting empty", filePath().c_str());
        return;
    }
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& v = root[key];
        if (v.isString()) m_values[key] = v.asString();
    }
}

bool Settings::getText(const std::string& key, std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocked();
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    *out = it->second;
    return true;
}

void Settings::setText(const std::string& key, std::string value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocked();
    m_values[key] = std::move(value);
}

bool Settings::getBool(const std::string& key, bool def) {
    std::string t;
    if (!getText(key, &t)) return def;
    if (t == "true") return true;
    if (t == "false") return false;
    double d;
    return parseDouble(t, &d) ? d != 0.0 : def;
}

int Settings::getInt(const std::string& key, int def) {
    std::string t;
    double d;
    if (!getText(key, &t) || !parseDouble(t, &d)) return def;
    if (t == "true") return 1;
    return static_cast<int>(d);
}

float Settings::getFloat(const std::string& key, float def) {
    return static_cast<float>(getDouble(key, static_cast<double>(def)));
}

double Settings::getDouble(const std::string& key, double def) {
    std::string t;
    double d;
    if (!getText(key, &t)) return def;
    if (t == "true") return 1.0;
    if (t == "false") return 0.0;
    return parseDouble(t, &d) ? d : def;
}

std::string Settings::getString(const std::string& key, const std::string& def) {
    std::string t;
    return getText(key, &t) ? t : def;
}

void Settings::setBool(const std::string& key, bool value) { setText(key, value ? "true" : "false"); }
void Settings::setInt(const std::string& key, int value) { setText(key, std::to_string(value)); }
void Settings::setFloat(const std::string& key, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    setText(key, buf);
}
void Settings::setDouble(const std::string& key, double value) { setText(key, fromDouble(value)); }
void Settings::setString(const std::string& key, const std::string& value) { setText(key, value); }

bool Settings::has(const std::string& key) {
    std::string t;
    return getText(key, &t);
}

bool Settings::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocked();
    ++m_flushCount;
    Json::Value root(Json::objectValue);
    for (const auto& kv : m_values) root[kv.first] = kv.second;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    std::string text = Json::writeString(builder, root) + "\n";
    // The file already holds these bytes: a flush after setters that changed nothing (a screen
    // storing what it read) costs no write and no sync.
    const std::string path = filePath();
    if (path == m_flushedPath && text == m_flushedText) return true;
    FileUtils::makeDirectories(FileUtils::instance().writablePath());
    if (!FileUtils::writeFileAtomically(path, text)) {
        log("settings: cannot write %s", path.c_str());
        m_flushedPath.clear();
        return false;
    }
    m_flushedPath = path;
    m_flushedText = std::move(text);
    return true;
}

int Settings::flushCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flushCount;
}

void Settings::restart() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
    m_values.clear();
    m_flushedPath.clear();
    m_flushedText.clear();
}

std::map<std::string, std::string> Settings::snapshot() {
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocked();
    return m_values;
}

}  // namespace engine
