// Fuzzes zip extraction over archive bytes: whatever the bytes, extraction must not crash, and
// nothing may appear outside the target folder, nor any link or part file inside it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/zip/ZipExtract.h"

namespace fs = std::filesystem;

namespace {

// Runs its setup once, on the first call, so all inputs of a process share one folder; the process
// id keeps parallel runs from deleting each other's files.
const fs::path& workRoot() {
    static const fs::path root = [] {
        fs::path p = fs::temp_directory_path() / ("hall-zip-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p / "work");
        // Being captureless is what lets the lambda convert to the function pointer atexit wants,
        // hence the path built a second time.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("hall-zip-fuzz-" + std::to_string(::getpid())), ec);
        });
        return p;
    }();
    return root;
}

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
        // Leaving this scope flushes and closes the archive; without it unzipTo could read a
        // partly written file.
        std::ofstream f(archive, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Success and failure are both acceptable here; only what is left on disk is judged.
    engine::unzipTo(archive.string(), out.string());

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work, ec))
        if (entry.path() != out) finding("written outside the folder", entry.path());
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.path() != work && entry.path() != archive)
            finding("written outside the folder", entry.path());
    if (fs::exists(out, ec)) {
        // The iterator does not follow directory links by default, so a link shows up as an entry
        // of its own and the walk stays inside out.
        for (auto it = fs::recursive_directory_iterator(out, ec); it != fs::recursive_directory_iterator();
             ++it) {
            if (it->is_symlink()) finding("link extracted", it->path());
            if (it->path().filename().string().rfind(".unzip-", 0) == 0)
                finding("part file left", it->path());
        }
    }
    // The next input must start with no target folder, or it would be blamed for this one's files.
    fs::remove_all(out, ec);
    return 0;
}
