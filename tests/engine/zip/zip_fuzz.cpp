// Fuzzes zip extraction over archive bytes: whatever the bytes, extraction must not crash, and
// nothing may appear outside the target folder, nor any link or part file inside it. A part file is
// named ".unzip-" and six characters; an archive may name its own entries so, and those are not.
#include <unistd.h>
#include <unzip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/zip/ZipExtract.h"

namespace fs = std::filesystem;

namespace {

// The folder is built on the first call and reused by every later input. The process id in its
// name keeps fuzz jobs that run side by side apart, and remove_all clears what an earlier process
// with the same id may have left.
const fs::path& workRoot() {
    static const fs::path root = [] {
        fs::path p = fs::temp_directory_path() / ("hall-zip-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p / "work");
        // atexit takes a plain function pointer, so this lambda can capture nothing and works the
        // path out again. The error_code overload keeps a failed removal from throwing during
        // exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("hall-zip-fuzz-" + std::to_string(::getpid())), ec);
        });
        return p;
    }();
    return root;
}

// Every path component of every entry name the archive's directory holds.
std::set<std::string> entryComponents(const fs::path& archive) {
    std::set<std::string> out;
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) return out;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        // The call above learns only the name's length; the one below fetches the name, with a
        // spare byte for a terminator. A failure in either ends the walk but keeps the components
        // gathered so far.
        std::vector<char> name(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) break;
        std::string text(name.data(), info.size_filename);
        // "a/b/" gives "a", "b" and an empty last piece: start reaches 4, the size, which <= still
        // admits, then 5, which ends the loop.
        for (size_t start = 0; start <= text.size();) {
            size_t slash = text.find('/', start);
            if (slash == std::string::npos) slash = text.size();
            out.insert(text.substr(start, slash - start));
            start = slash + 1;
        }
    }
    unzClose(zip);
    return out;
}

// Aborting is what makes the fuzzer record the current input as a crash.
[[noreturn]] void finding(const char* what, const fs::path& path) {
    std::fprintf(stderr, "zip_fuzz: %s: %s\n", what, path.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = workRoot();
    fs::path archive = root / "in.zip";
    fs::path work = root / "work";
    fs::path out = work / "out";
    {
        // The block closes the stream, so the whole input is on disk before unzipTo opens it.
        std::ofstream f(archive, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The result is ignored: a refused archive must pass the checks below just as an unpacked one
    // must.
    engine::unzipTo(archive.string(), out.string());

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work, ec))
        if (entry.path() != out) finding("written outside the folder", entry.path());
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.path() != work && entry.path() != archive)
            finding("written outside the folder", entry.path());
    if (fs::exists(out, ec)) {
        const std::set<std::string> named = entryComponents(archive);
        for (auto it = fs::recursive_directory_iterator(out, ec); it != fs::recursive_directory_iterator();
             ++it) {
            if (it->is_symlink()) finding("link extracted", it->path());
            const std::string leaf = it->path().filename().string();
            // The prefix is seven characters and six more make 13.
            if (leaf.size() == 13 && leaf.rfind(".unzip-", 0) == 0 && named.count(leaf) == 0)
                finding("part file left", it->path());
        }
    }
    fs::remove_all(out, ec);
    return 0;
}
