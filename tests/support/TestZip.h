// Test support: zip archives written with minizip's writer, and reading back what lands on disk.
//
// writeTestZip writes entries in order, made on a Unix host so their modes are honoured: a name
// ending in "/" is a folder, `symlink` makes a link entry whose target is `data`. Entries are stored
// as they are, or deflated. Returns false when the archive cannot be written.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace hall_test {

struct TestZipEntry {
    std::string name;
    std::string data;
    bool symlink = false;
};

inline bool writeTestZip(const std::filesystem::path& path, const std::vector<TestZipEntry>& entries,
                         bool deflate = false) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    const uLong madeByUnix = (3 << 8) | 20;
    for (const TestZipEntry& e : entries) {
        zip_fileinfo info{};
        bool dir = !e.name.empty() && e.name.back() == '/';
        mode_t mode = e.symlink ? (S_IFLNK | 0777) : dir ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        info.external_fa = static_cast<uLong>(mode) << 16;
        int method = deflate ? Z_DEFLATED : 0;
        int level = deflate ? Z_DEFAULT_COMPRESSION : 0;
        if (zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                    0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix,
                                    0, 0) != ZIP_OK) {
            zipClose(zf, nullptr);
            return false;
        }
        if (!e.data.empty() &&
            zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) != ZIP_OK) {
            zipCloseFileInZip(zf);
            zipClose(zf, nullptr);
            return false;
        }
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

// The archive's bytes with every entry's uncompressed size in the central directory set to `size`,
// as a hostile archive would declare it (archives of writeTestZip carry 32-bit sizes).
inline std::string withDeclaredSizes(std::string bytes, uint32_t size) {
    const std::string central("PK\x01\x02", 4);
    for (size_t at = bytes.find(central); at != std::string::npos && at + 28 <= bytes.size();
         at = bytes.find(central, at + 4)) {
        for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    return bytes;
}

inline std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every path under `root`, relative to it; empty when root does not exist.
inline std::set<std::string> listTree(const std::filesystem::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return out;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); ++it)
        out.insert(std::filesystem::relative(it->path(), root).string());
    return out;
}

}  // namespace hall_test
