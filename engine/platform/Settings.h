// The key-value settings store.
//
// Values are kept as texts in memory; the typed getters convert (a text that does not parse as the
// asked type gives the default). The store lives in one file, "settings.json" under the writable
// path, read on first use; flush() writes it atomically (temporary file, then rename), so a crash
// mid-write loses nothing already flushed; a flush whose text is what this store last wrote to the
// same file writes nothing. Setters only change memory: what is not flushed is lost at a restart.
// Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

class Settings {
public:
    static Settings& instance();

    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    float getFloat(const std::string& key, float def = 0.0f);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = std::string());

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key);
    // Writes the store to its file; false (with a log line) when the file cannot be written.
    bool flush();
    std::string filePath() const;

    // Tests: how often flush() ran, and a restart (memory dropped, the file read again on next use).
    int flushCount() const;
    void restart();
    std::map<std::string, std::string> snapshot();

private:
    Settings() = default;
    void loadLocked();
    bool getText(const std::string& key, std::string* out);
    void setText(const std::string& key, std::string value);

    mutable std::mutex m_mutex;
    bool m_loaded = false;
    int m_flushCount = 0;
    std::map<std::string, std::string> m_values;
    std::string m_flushedPath;  // the file and text of the last write ("" when none since a restart)
    std::string m_flushedText;
};

}  // namespace engine
