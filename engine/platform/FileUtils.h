// File utilities: search paths, full paths, whole-file reads and the writable folder.
//
// Relative names resolve against the search paths, each taken relative to the resource root (the
// entry "" is the root itself); absolute names stay as they are. The resource root defaults to the
// environment variable HALL_RESOURCE_ROOT, else "resources" in the working folder. The writable
// path (always ending with "/") defaults to HALL_WRITABLE_PATH, else "$HOME/.gamehall/".
// Thread-safe: every member may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The bytes of the file that `name` resolves to; empty when it is missing or unreadable.
    std::string fileData(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The path `name` resolves to through the search paths, or `name` itself when nothing matches.
    std::string fullPath(const std::string& name) const;

    std::vector<std::string> searchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);

    std::string resourceRoot() const;
    void setResourceRoot(const std::string& root);
    // Grows whenever the resource root or the search paths are set: a cache of what names resolve
    // to compares it instead of the paths themselves.
    uint64_t resolutionChanges() const { return m_changes.load(std::memory_order_acquire); }

    std::string writablePath() const;
    void setWritablePath(const std::string& path);

    // Why the engine cannot start on its folders, naming the folder and where it came from ("" when
    // it can): the resource root must be a folder that can be read; the writable folder must be a
    // folder that can be written (the default one, $HOME/.gamehall/, is made when missing).
    std::string startProblem();

    // Plain file-system helpers used across the engine.
    static bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    static bool isRegularFile(const std::string& path);
    static bool readFile(const std::string& path, std::string* out);
    // Writes through a temporary file and a rename, so a crash mid-write leaves the old file whole.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    static bool makeDirectories(const std::string& path);

private:
    FileUtils();
    std::string resolveLocked(const std::string& name) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths{""};
    std::string m_resourceRoot;
    std::string m_writablePath;
    std::string m_resourceRootFrom, m_writableFrom;  // where each folder was named, for startProblem
    std::atomic<uint64_t> m_changes{0};
};

}  // namespace engine
