// The key-value settings store.
//
// Values are kept as texts in memory; the typed getters convert (a text that does not parse as the
// asked type gives the default). The store lives in one file, "settings.json" under the writable
// path, read on first use. Setters only change memory: what is not flushed is lost at a restart.
//
// Writing: flush() hands the values as they are to a writer thread of its own and returns at once,
// so no caller (the engine thread's frames above all) waits on the disk. The writer coalesces: of
// the flushes made while a write runs, only the latest is written, once that write has ended. It
// writes atomically (a temporary file, synced, then renamed), so the file holds either the last
// complete write or the one before, never a torn one; a write whose text is what this store last
// wrote to the same file writes nothing. sync() waits until every flush made before it is on disk:
// from then on its values survive the process being killed. The process's normal exit waits for
// the writes still pending. A write that fails is logged and reported by the next sync().
// Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Writes `text` to the file at `path` so that it survives a crash once this returns true.
    using FileWriter = std::function<bool(const std::string& path, const std::string& text)>;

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
    // Asks the writer to write the store to its file; returns at once (true).
    bool flush();
    // Waits until every flush made before this call is written. False when a write since the last
    // sync failed (each failure is also logged).
    bool sync();
    std::string filePath() const;

    // Tests: how often flush() ran, and a restart (pending writes finished, memory dropped, the
    // file read again on next use).
    int flushCount() const;
    void restart();
    std::map<std::string, std::string> snapshot();
    // Tests: the writer's file system (a slow or failing stand-in); null restores the real one.
    void setFileWriter(FileWriter writer);

private:
    Settings() = default;
    void loadLocked();
    bool getText(const std::string& key, std::string* out);
    void setText(const std::string& key, std::string value);
    std::string serializeLocked();
    void writerLoop();

    mutable std::mutex m_mutex;  // the values
    bool m_loaded = false;
    int m_flushCount = 0;
    std::map<std::string, std::string> m_values;

    // The writer's hand-over, under m_writeMutex.
    std::mutex m_writeMutex;
    std::condition_variable m_writeChanged;
    uint64_t m_requested = 0;                // flushes asked for
    uint64_t m_written = 0;                  // flushes covered by a finished write
    std::map<std::string, std::string> m_pending;  // file -> the text its next write writes
    bool m_writerRunning = false;
    bool m_writeFailed = false;              // since the last sync
    FileWriter m_fileWriter;
    std::string m_flushedPath;  // the file and text of the last write ("" when none since a restart)
    std::string m_flushedText;
};

}  // namespace engine
