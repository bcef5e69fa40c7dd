/*
 * Keeps settings as text by key in memory and saves them as one JSON file in the writable folder.
 * The file is loaded at the first access; setters change only memory, and typed getters parse the
 * text on each call. flush() turns the values into text and queues it for a writer thread, and
 * sync() waits for the flushes asked for so far. m_mutex guards the values and m_writeMutex the
 * queue; flush() takes them one after the other, so getters and setters do not wait for the disk.
 */
#include "engine/platform/Settings.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

bool parseDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "12abc" fails, and out is then left unset.
    if (end == text.c_str() || *end != '\0') return false;
    *out = v;
    return true;
}

std::string fromDouble(double v) {
    char buf[64];
    // Seventeen significant digits let a double read back unchanged; 0.1 is stored as
    // "0.10000000000000001".
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

Settings& Settings::instance() {
    // Never destroyed (the writer thread may still use it); a normal exit waits for its writes.
    static Settings* s = [] {
        auto* store = new Settings;
        // Waits only for flushes already asked for; values set but never flushed are not saved.
        std::atexit([] { instance().sync(); });
        return store;
    }();
    return *s;
}

// Asks for the folder each time, so a changed writable path applies from the next flush, while
// values already loaded stay until restart().
std::string Settings::filePath() const { return FileUtils::instance().writablePath() + "settings.json"; }

void Settings::loadLocked() {
    if (m_loaded) return;
    // Set before reading, so a missing or malformed file is tried once and later calls do not
    // reload over values set since.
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
        // Only strings are taken, which is how serializeLocked writes every value, numbers
        // included. An entry of another type is left out and so disappears from the file at the
        // next write.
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
    // Other numbers count as true unless zero, so "0.5" is true; text that is no number gives def.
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
    // A value stored by setBool can be read as a number: "true" gives 1.0.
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
    // Nine significant digits are enough for a float to read back unchanged, and shorter than the
    // double form: 0.1f is stored as "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    setText(key, buf);
}
void Settings::setDouble(const std::string& key, double value) { setText(key, fromDouble(value)); }
void Settings::setString(const std::string& key, const std::string& value) { setText(key, value); }

// True for any stored text, even one the numeric getters cannot parse.
bool Settings::has(const std::string& key) {
    std::string t;
    return getText(key, &t);
}

std::string Settings::serializeLocked() {
    Json::Value root(Json::objectValue);
    // A JSON object keeps its keys sorted, so equal values give equal bytes, which the writer's
    // comparison with the last written text relies on.
    for (const auto& kv : m_values) root[kv.first] = kv.second;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, root) + "\n";
}

// True means queued, not written; a failed write shows up in the result of sync().
bool Settings::flush() {
    const std::string path = filePath();
    std::string text;
    {
        // The values as they are now: a later setter is not written until it is flushed too.
        std::lock_guard<std::mutex> lock(m_mutex);
        loadLocked();
        ++m_flushCount;
        text = serializeLocked();
    }
    std::lock_guard<std::mutex> lock(m_writeMutex);
    ++m_requested;
    m_pending[path] = std::move(text);  // a text still waiting for the same file is replaced
    if (!m_writerRunning) {
        m_writerRunning = true;
        // Started by the first flush and detached, so nothing joins it.
        std::thread([this] { writerLoop(); }).detach();
    }
    // The writer and the callers of sync() wait on the same condition, so waking just one could
    // wake the wrong one.
    m_writeChanged.notify_all();
    return true;
}

bool Settings::sync() {
    std::unique_lock<std::mutex> lock(m_writeMutex);
    // Fixes the goal at entry: with 3 flushes requested and 1 written it waits for the third, and
    // a fourth asked for meanwhile does not prolong the wait. With nothing outstanding it returns
    // at once.
    const uint64_t target = m_requested;
    m_writeChanged.wait(lock, [&] { return m_written >= target; });
    const bool ok = !m_writeFailed;
    // Clearing the flag means a failure is reported by one sync() only.
    m_writeFailed = false;
    return ok;
}

void Settings::setFileWriter(FileWriter writer) {
    std::lock_guard<std::mutex> lock(m_writeMutex);
    m_fileWriter = std::move(writer);
}

// The writer thread: takes every flush asked for so far, writes the values once for all of them,
// and starts over while more were asked for meanwhile. It lives as long as the process.
void Settings::writerLoop() {
    std::unique_lock<std::mutex> lock(m_writeMutex);
    for (;;) {
        m_writeChanged.wait(lock, [this] { return m_requested > m_written; });
        // Read under the same lock as the swap below, so the text of every flush up to target is
        // in this round or was replaced by a newer one. Three quick flushes of one file become one
        // write, after which m_written goes from 0 to 3.
        const uint64_t target = m_requested;
        std::map<std::string, std::string> pending;
        pending.swap(m_pending);
        // A copy, so setFileWriter during a write affects only later rounds. An empty writer means
        // the real file.
        FileWriter writer = m_fileWriter;
        for (auto& [path, text] : pending) {
            // The file already holds these bytes: a flush after setters that changed nothing (a
            // screen storing what it read) costs no write and no sync.
            if (path == m_flushedPath && text == m_flushedText) continue;
            // Released during the write so that flush() can queue more; those texts go into the
            // emptied m_pending for the next round.
            lock.unlock();
            const size_t slash = path.find_last_of('/');
            // The slash is kept so that a file directly under "/" gives "/" and not an empty path,
            // which makeDirectories refuses.
            if (slash != std::string::npos) FileUtils::makeDirectories(path.substr(0, slash + 1));
            const bool ok = writer ? writer(path, text) : FileUtils::writeFileAtomically(path, text);
            if (!ok) log("settings: cannot write %s", path.c_str());
            lock.lock();
            if (ok) {
                m_flushedPath = path;
                m_flushedText = std::move(text);
            } else {
                // Forgetting the path makes the next flush try again even if its text is the same.
                m_flushedPath.clear();
                m_writeFailed = true;
            }
        }
        // Failed writes count as done too, or sync() would wait forever.
        m_written = target;
        m_writeChanged.notify_all();
    }
}

int Settings::flushCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flushCount;
}

void Settings::restart() {
    // Lets queued writes reach the file first, because the next access reads it again. Values that
    // were never flushed are dropped.
    sync();
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        // The file may be changed before the next flush, so the remembered text must not suppress
        // that write.
        m_flushedPath.clear();
        m_flushedText.clear();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
    m_values.clear();
}

std::map<std::string, std::string> Settings::snapshot() {
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocked();
    return m_values;
}

}  // namespace engine
