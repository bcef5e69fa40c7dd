/*
 * Turns resource names into paths and does the engine's basic file work. The constructor picks the
 * resource root and the writable folder from the environment, and the host can replace both later.
 * Lookups go through resolveLocked, which tries the search paths in order under m_mutex; reading
 * the file found happens after the lock is released. Changes to the root or the search paths also
 * raise a counter, so that caches of resolved names can notice. startProblem is the one check of
 * both folders, and it may create the default writable one.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// An empty path stays empty, since adding a slash would turn it into the file system's root.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

std::string join(const std::string& a, const std::string& b) {
    // An empty side adds no separator: the search path "" joined to the root "resources" gives
    // "resources", and joining "a.png" to that gives "resources/a.png".
    if (a.empty()) return b;
    if (b.empty()) return a;
    return withSlash(a) + b;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils* f = new FileUtils;
    return *f;
}

FileUtils::FileUtils() {
    const char* root = std::getenv("HALL_RESOURCE_ROOT");
    // A variable that is set but empty counts as not set.
    bool rootNamed = root && *root;
    m_resourceRoot = rootNamed ? root : "resources";
    m_resourceRootFrom = rootNamed ? "HALL_RESOURCE_ROOT" : "the default, in the working folder";
    const char* writable = std::getenv("HALL_WRITABLE_PATH");
    if (writable && *writable) {
        m_writablePath = withSlash(writable);
        m_writableFrom = "HALL_WRITABLE_PATH";
    } else {
        const char* home = std::getenv("HOME");
        // m_writableFrom stays empty on this branch; startProblem takes that as the sign that it
        // may create the folder. Without HOME the path is "/tmp/.gamehall/".
        m_writablePath = withSlash(std::string(home && *home ? home : "/tmp") + "/.gamehall");
    }
}

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a file counts as a file, while a folder does not.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // out is assigned only on success, so a failed read leaves the caller's string as it was. A
    // null out just tests whether the file can be read.
    if (out) *out = std::move(data);
    return true;
}

bool FileUtils::makeDirectories(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return false;
    std::filesystem::create_directories(path, ec);
    // Asks whether the folder is there now, because create_directories also returns false when it
    // already existed.
    return std::filesystem::is_directory(path, ec);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    // The temporary file sits beside the target, hence on the same file system, which rename needs
    // to replace the target in one step.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than offered, so the loop goes on from done; a call
        // interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when fsync
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// The caller holds m_mutex. The first search path with a regular file of that name wins: with root
// "resources" and search paths "hd" and "", "a.png" is tried as "resources/hd/a.png", then
// "resources/a.png".
std::string FileUtils::resolveLocked(const std::string& name) const {
    if (name.empty()) return name;
    if (isAbsolute(name)) return name;
    for (const std::string& sp : m_searchPaths) {
        std::string base = isAbsolute(sp) ? sp : join(m_resourceRoot, sp);
        std::string candidate = join(base, name);
        if (isRegularFile(candidate)) return candidate;
    }
    // The unresolved name is relative to the working folder, so exists() and fileData() still find
    // a file there.
    return name;
}

std::string FileUtils::fullPath(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return resolveLocked(name);
}

std::string FileUtils::fileData(const std::string& name) const {
    std::string data;
    if (!readFile(fullPath(name), &data)) return std::string();
    return data;
}

bool FileUtils::exists(const std::string& name) const { return isRegularFile(fullPath(name)); }

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

// Replaces the whole list, including the initial "" entry: unless paths contains "", names no
// longer resolve against the root itself.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths = paths;
    // Raised after the list is set and while the lock is held, so whoever sees the new count also
    // resolves with the new paths.
    m_changes.fetch_add(1, std::memory_order_release);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.push_back(path);
    m_changes.fetch_add(1, std::memory_order_release);
}

std::string FileUtils::resourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = root;
    m_resourceRootFrom = "set by the host";
    m_changes.fetch_add(1, std::memory_order_release);
}

std::string FileUtils::writablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
    // A non-empty origin stops startProblem from creating this folder.
    m_writableFrom = "set by the host";
}

std::string FileUtils::startProblem() {
    std::string root, rootFrom, writable, writableFrom;
    {
        // Copies the four strings so that the slower file system checks run without the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        root = m_resourceRoot;
        rootFrom = m_resourceRootFrom;
        writable = m_writablePath;
        writableFrom = m_writableFrom;
    }
    std::error_code ec;
    // Messages show the absolute path, since a relative root depends on the working folder.
    const std::string rootShown = std::filesystem::absolute(root, ec).string();
    if (!std::filesystem::exists(root, ec))
        return "the resource root " + rootShown + " (" + rootFrom + ") does not exist";
    if (!std::filesystem::is_directory(root, ec))
        return "the resource root " + rootShown + " (" + rootFrom + ") is not a folder";
    // A folder needs execute permission as well, or the files inside it cannot be opened.
    if (::access(root.c_str(), R_OK | X_OK) != 0)
        return "the resource root " + rootShown + " (" + rootFrom + ") cannot be read";
    // The folder itself, without the closing "/" (through which a file would not even exist).
    std::string folder = writable;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The default writable folder is the engine's to make; one the host names must be there.
    if (writableFrom.empty() && !std::filesystem::exists(folder, ec)) makeDirectories(folder);
    const std::string named = writableFrom.empty() ? "the default" : writableFrom;
    if (!std::filesystem::exists(folder, ec))
        return "the writable folder " + writable + " (" + named + ") does not exist";
    if (!std::filesystem::is_directory(folder, ec))
        return "the writable folder " + writable + " (" + named + ") is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the writable folder " + writable + " (" + named + ") cannot be written";
    return std::string();
}

}  // namespace engine
