/*
 * Unpacks a zip archive into a folder in two walks over its entries. The first checks each entry's
 * name, type and declared size and collects the results; the second repeats the walk, creating
 * folders and writing files from the collected paths. The zip handle itself holds the current
 * entry, so the second walk must advance in step with the list. The bytes really unpacked are
 * drawn from one budget shared by all files. A failure is logged and ends the call with false.
 */
#include "engine/zip/ZipExtract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lets the handle close the archive on every return path of unzipTo; unique_ptr does not call it
// for a null handle.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(static_cast<unzFile>(zip)); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

// One entry, checked: its path relative to the folder, and whether it is a folder itself.
struct Entry {
    // Empty for an entry such as "./", which stands for the target folder itself.
    fs::path relative;
    bool isDirectory = false;
    std::uint64_t declaredSize = 0;
};

// Hosts whose external attributes carry Unix mode bits in the upper 16 bits.
bool hasUnixMode(uLong versionMadeBy) {
    // The high byte names the host system: 0x031E >> 8 is 3, Unix.
    uLong host = versionMadeBy >> 8;
    return host == 3 /* Unix */ || host == 19 /* OS X */;
}

// True when `path` is `base` or lies below it, compared component by component.
bool isWithin(const fs::path& base, const fs::path& path) {
    auto b = base.begin();
    auto p = path.begin();
    // A plain string prefix test would accept /data/packs2 as lying below /data/packs; here the
    // components packs2 and packs differ.
    for (; b != base.end(); ++b, ++p) {
        if (b->empty() && std::next(b) == base.end()) break;  // trailing separator of base
        if (p == path.end() || *p != *b) return false;
    }
    return true;
}

// Reads the current entry's name and attributes and checks them; on refusal logs why.
bool readEntry(unzFile zip, const std::string& archive, const fs::path& base, Entry* out) {
    unz_file_info64 info;
    // The first query passes no buffers and only learns the name's length; the second fills a
    // buffer of that size plus a terminator.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        log("zip: %s: unreadable entry", archive.c_str());
        return false;
    }
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
        log("zip: %s: unreadable entry", archive.c_str());
        return false;
    }
    // The explicit length keeps a NUL inside the name, so the check below can see it instead of
    // getting a shortened name.
    std::string name(buffer.data(), info.size_filename);
    auto refuse = [&](const char* why) {
        log("zip: %s: entry \"%s\" refused: %s", archive.c_str(), name.c_str(), why);
        return false;
    };
    if (name.empty()) return refuse("empty name");
    if (name.find('\0') != std::string::npos) return refuse("NUL byte in name");
    if (name.find('\\') != std::string::npos) return refuse("backslash in name");
    if (name.front() == '/') return refuse("absolute name");

    bool isDirectory = name.back() == '/';
    if (hasUnixMode(info.version)) {
        // For 0x81A40000 the shift gives 0x81A4, octal 100644: a regular file with mode 0644. A
        // kind of 0 means no file type was stored, and the entry is then judged by its name alone.
        mode_t mode = static_cast<mode_t>((info.external_fa >> 16) & 0xFFFF);
        mode_t kind = mode & S_IFMT;
        if (S_ISLNK(mode)) return refuse("symbolic link");
        if (kind == S_IFDIR)
            isDirectory = true;
        else if (kind != 0 && kind != S_IFREG)
            return refuse("special file");
    } else if (info.external_fa & 0x10) {  // MS-DOS directory attribute
        isDirectory = true;
    }

    fs::path relative;
    size_t start = 0;
    // Rebuilds the path from its parts, so "a//./b.txt" becomes a/b.txt. After the last part start
    // is size + 1, which ends the loop; a trailing slash gives one more, empty part.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return refuse("\"..\" component");
        relative /= part;
    }
    if (relative.empty()) {
        if (!isDirectory) return refuse("no file name");
    } else {
        std::error_code ec;
        // Follows links in the part of the path that exists and normalises the rest, so a link
        // already in the folder cannot lead an entry out. The base must be canonical too, or the
        // comparison would fail.
        fs::path resolved = fs::weakly_canonical(base / relative, ec);
        if (ec || !isWithin(base, resolved)) return refuse("resolves outside the folder");
    }
    out->relative = relative;
    out->isDirectory = isDirectory;
    out->declaredSize = info.uncompressed_size;
    return true;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may accept fewer bytes than asked, so the loop advances by what was taken; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Extracts the current entry to `target` through a temporary file beside it. `budget` is what may
// still be unpacked; the bytes written are taken from it.
bool extractFile(unzFile zip, const std::string& archive, const fs::path& target, std::uint64_t* budget) {
    std::error_code ec;
    // An archive need not list a folder before the files in it.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        log("zip: %s: cannot create folder %s: %s", archive.c_str(), target.parent_path().c_str(),
            ec.message().c_str());
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        log("zip: %s: cannot open entry %s", archive.c_str(), target.filename().c_str());
        return false;
    }
    // Being in the target's folder keeps the final rename within one directory, where it replaces
    // an old file in one step. mkstemp overwrites the X's in this string, so temp then holds the
    // real name.
    std::string temp = (target.parent_path() / ".unzip-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("zip: %s: cannot write in %s: %s", archive.c_str(), target.parent_path().c_str(),
            std::strerror(errno));
        unzCloseCurrentFile(zip);
        return false;
    }
    bool ok = true;
    const char* why = nullptr;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            why = "corrupt data";
            break;
        }
        // Tested before the subtraction, which would wrap, and before the write, so a block that
        // crosses the cap never reaches the disk.
        if (static_cast<std::uint64_t>(n) > *budget) {
            ok = false;
            why = "unpacks past the size cap";
            break;
        }
        *budget -= static_cast<std::uint64_t>(n);
        if (!writeAll(fd, buffer.data(), static_cast<size_t>(n))) {
            ok = false;
            why = std::strerror(errno);
            break;
        }
    }
    // The checksum verdict comes with this close, once the entry was read to its end. The call
    // stands first in the condition so that it also runs after a failure, while ok preserves the
    // earlier reason.
    if (unzCloseCurrentFile(zip) != UNZ_OK && ok) {
        ok = false;
        why = "checksum mismatch";
    }
    // mkstemp creates the file with mode 0600; this lets other users read it.
    if (ok && ::fchmod(fd, 0644) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // Closing can report a write error that was delayed, so it must succeed before the rename.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log("zip: %s: entry %s failed: %s", archive.c_str(), target.filename().c_str(), why ? why : "?");
    }
    return ok;
}

}  // namespace

bool unzipTo(const std::string& archive, const std::string& dir, const UnzipLimits& limits) {
    if (dir.empty()) {
        log("zip: %s: no target folder", archive.c_str());
        return false;
    }
    ZipHandle zip(unzOpen64(archive.c_str()));
    if (!zip) {
        log("zip: cannot open %s as an archive", archive.c_str());
        return false;
    }
    unzFile z = static_cast<unzFile>(zip.get());

    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec) {
        log("zip: %s: bad target folder %s", archive.c_str(), dir.c_str());
        return false;
    }

    // First pass: every entry is checked before anything is written.
    std::vector<Entry> entries;
    std::uint64_t declaredTotal = 0;
    int rc = unzGoToFirstFile(z);
    while (rc == UNZ_OK) {
        // Tested before the entry is read: with a limit of 10000, the 10001st is refused.
        if (entries.size() >= limits.maxEntries) {
            log("zip: %s: refused: more than %llu entries", archive.c_str(),
                static_cast<unsigned long long>(limits.maxEntries));
            return false;
        }
        Entry entry;
        if (!readEntry(z, archive, base, &entry)) return false;
        // Each size is clamped to one past the cap. A claimed size near 2^64 still crosses the cap
        // but cannot wrap the sum back to a small number.
        declaredTotal += std::min(entry.declaredSize, limits.maxTotalBytes + 1);
        if (declaredTotal > limits.maxTotalBytes) {
            log("zip: %s: refused: unpacks to more than %llu bytes", archive.c_str(),
                static_cast<unsigned long long>(limits.maxTotalBytes));
            return false;
        }
        entries.push_back(std::move(entry));
        rc = unzGoToNextFile(z);
    }
    // The walk must stop at the end of the list; another code means the directory could not be
    // read through.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        log("zip: %s: corrupt archive (%d)", archive.c_str(), rc);
        return false;
    }

    // The first change on disk, made only after the whole archive has passed.
    fs::create_directories(base, ec);
    if (ec) {
        log("zip: %s: cannot create folder %s: %s", archive.c_str(), dir.c_str(), ec.message().c_str());
        return false;
    }

    // Second pass: the same entries, in the same order.
    std::uint64_t budget = limits.maxTotalBytes;
    rc = unzGoToFirstFile(z);
    for (const Entry& entry : entries) {
        // Checks the step made at the end of the previous round, so the end-of-list code after the
        // last entry is never taken for an error.
        if (rc != UNZ_OK) {
            log("zip: %s: corrupt archive (%d)", archive.c_str(), rc);
            return false;
        }
        fs::path target = entry.relative.empty() ? base : base / entry.relative;
        if (entry.isDirectory) {
            fs::create_directories(target, ec);
            if (ec) {
                log("zip: %s: cannot create folder %s: %s", archive.c_str(), target.c_str(),
                    ec.message().c_str());
                return false;
            }
        } else if (!extractFile(z, archive, target, &budget)) {
            return false;
        }
        rc = unzGoToNextFile(z);
    }
    return true;
}

}  // namespace engine
