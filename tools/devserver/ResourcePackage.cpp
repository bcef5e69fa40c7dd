/*
 * Takes archive names apart and packs a folder into zip bytes. zipFolder lists the files first,
 * writes them through minizip into a temporary archive, reads that back into memory and deletes
 * it. The two functions share no state.
 */
#include "tools/devserver/ResourcePackage.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace devserver {
namespace fs = std::filesystem;

bool parsePackageName(const std::string& fileName, PackageName& out) {
    // Nine digits at most keep both numbers within an int for atoi. The module takes no
    // underscore, so R12_hall_3_main_a.zip splits one way: 12, hall, 3, main_a.
    static const std::regex kPattern("^R([0-9]{1,9})_([A-Za-z0-9-]+)_([0-9]{1,9})_([A-Za-z0-9_-]+)\\.zip$");
    std::smatch m;
    if (!std::regex_match(fileName, m, kPattern)) return false;
    out.gameId = std::atoi(m[1].str().c_str());
    out.module = m[2].str();
    out.version = std::atoi(m[3].str().c_str());
    out.name = m[4].str();
    return true;
}

bool zipFolder(const std::string& folder, std::string& zipBytes, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "no such resource folder";
        return false;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // is_regular_file follows links, so links are excluded by a test of their own.
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
    }
    if (ec) {
        error = "cannot read the resource folder";
        return false;
    }
    // Directory iteration has no fixed order; sorting gives the entries a repeatable one.
    std::sort(files.begin(), files.end());

    std::string tmpl = (fs::temp_directory_path(ec) / "hall_devserver_XXXXXX").string();
    // mkstemp writes the unique name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> path(tmpl.begin(), tmpl.end());
    path.push_back('\0');
    int fd = mkstemp(path.data());
    if (fd < 0) {
        error = "cannot create a temporary archive";
        return false;
    }
    // Just the reserved name is needed; minizip opens the path itself.
    close(fd);
    std::string zipPath(path.data());

    bool ok = true;
    zipFile zf = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        ok = false;
        error = "cannot open the archive for writing";
    }
    for (const fs::path& file : files) {
        if (!ok) break;
        std::string entry = fs::relative(file, folder, ec).generic_string();
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        std::string bytes = data.str();
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zf, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zf) != ZIP_OK) {
            ok = false;
            error = "cannot write an archive entry";
        }
    }
    // Closing also frees the handle, so it runs after a failed entry too; the earlier error text
    // is then kept.
    if (zf && zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        error = "cannot finish the archive";
    }
    if (ok) {
        std::ifstream in(zipPath, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        zipBytes = data.str();
    }
    std::remove(zipPath.c_str());
    return ok;
}

}  // namespace devserver
