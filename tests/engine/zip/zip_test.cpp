// Zip extraction: archives built here with minizip's writer, checked for what lands where.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/zip/ZipExtract.h"
#include "tests/support/TestZip.h"

namespace fs = std::filesystem;

namespace {

using ZipEntry = hall_test::TestZipEntry;
using hall_test::listTree;
using hall_test::writeTestZip;
std::string readAll(const fs::path& path) { return hall_test::readFileBytes(path); }
bool writeZip(const fs::path& path, const std::vector<ZipEntry>& entries) { return writeTestZip(path, entries); }

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root =
            fs::temp_directory_path() / ("hall-zip-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        // root/work/out is the target; root/work is where an escaping entry would land.
        fs::create_directories(m_root / "work");
        m_out = m_root / "work" / "out";
        m_archive = m_root / "a.zip";
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root, m_out, m_archive;
};

TEST_F(ZipTest, GoodArchiveCreatesFoldersAndReplacesFiles) {
    fs::create_directories(m_out / "sound");
    std::ofstream(m_out / "sound" / "a.mp3") << "old contents that are longer";
    ASSERT_TRUE(writeZip(m_archive, {{"sound/", ""},
                                     {"sound/a.mp3", "new"},
                                     {"head/x/./1.png", "png1"},
                                     {"top.txt", "top"},
                                     {"empty/", ""}}));
    ASSERT_TRUE(engine::unzipTo(m_archive.string(), m_out.string()));
    EXPECT_EQ(readAll(m_out / "sound" / "a.mp3"), "new");
    EXPECT_EQ(readAll(m_out / "head" / "x" / "1.png"), "png1");
    EXPECT_EQ(readAll(m_out / "top.txt"), "top");
    EXPECT_TRUE(fs::is_directory(m_out / "empty"));
    EXPECT_EQ(listTree(m_out), (std::set<std::string>{"sound", "sound/a.mp3", "head", "head/x",
                                                      "head/x/1.png", "top.txt", "empty"}));
}

TEST_F(ZipTest, UnsafeEntriesRefuseTheWholeArchiveAndWriteNothing) {
    struct Case {
        const char* label;
        ZipEntry bad;
    };
    const Case cases[] = {
        {"parent", {"../x", "escaped"}},
        {"absolute", {"/abs/x", "escaped"}},
        {"nested parent", {"a/../../x", "escaped"}},
        {"parent inside", {"a/../b", "inside but refused"}},
        {"backslash parent", {"..\\x", "escaped"}},
        {"symbolic link", {"link", "../../etc", true}},
        {"bare dot", {".", "not a file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(m_out);
        fs::remove(m_archive);
        // A good entry first: it must not be written either.
        ASSERT_TRUE(writeZip(m_archive, {{"good.txt", "good"}, c.bad}));
        EXPECT_FALSE(engine::unzipTo(m_archive.string(), m_out.string()));
        EXPECT_FALSE(fs::exists(m_out));
        EXPECT_EQ(listTree(m_root / "work"), std::set<std::string>{});
        EXPECT_FALSE(fs::exists("/abs/x"));
    }
}

TEST_F(ZipTest, EntryThroughALinkAlreadyInTheFolderIsRefused) {
    fs::create_directories(m_out);
    fs::create_directories(m_root / "elsewhere");
    fs::create_directory_symlink(m_root / "elsewhere", m_out / "link");
    ASSERT_TRUE(writeZip(m_archive, {{"link/x.txt", "escaped"}}));
    EXPECT_FALSE(engine::unzipTo(m_archive.string(), m_out.string()));
    EXPECT_TRUE(fs::is_empty(m_root / "elsewhere"));
}

TEST_F(ZipTest, DamagedArchivesFailAndLeaveNoPartFile) {
    const std::string big(100000, 'B');
    ASSERT_TRUE(writeZip(m_archive, {{"first.txt", "AAAA"}, {"second.bin", big}}));
    std::string bytes = readAll(m_archive);

    // Cut in half: the directory at the end is gone, nothing can be read.
    fs::path truncated = m_root / "truncated.zip";
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(engine::unzipTo(truncated.string(), m_out.string()));
    EXPECT_EQ(listTree(m_root / "work"), std::set<std::string>{});

    // Not an archive at all.
    fs::path junk = m_root / "junk.zip";
    std::ofstream(junk, std::ios::binary) << "<html>404 Not Found</html>";
    EXPECT_FALSE(engine::unzipTo(junk.string(), m_out.string()));
    EXPECT_FALSE(engine::unzipTo((m_root / "absent.zip").string(), m_out.string()));

    // A damaged byte in the second entry's data: its checksum fails after the first was written.
    size_t at = bytes.find(big.substr(0, 64));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 5000] = 'X';
    fs::path damaged = m_root / "damaged.zip";
    std::ofstream(damaged, std::ios::binary) << bytes;
    EXPECT_FALSE(engine::unzipTo(damaged.string(), m_out.string()));
    EXPECT_EQ(listTree(m_out), std::set<std::string>{"first.txt"});
    EXPECT_EQ(readAll(m_out / "first.txt"), "AAAA");
}

// The caps on entries and unpacked bytes, at their bound and one past it: an archive past either is
// refused before anything is written; one at the bound unpacks whole.
TEST_F(ZipTest, EntryAndSizeCapsRefuseTheWholeArchive) {
    const engine::UnzipLimits limits{1 << 20, 4};
    const std::string half(512 << 10, '\0');
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        bool unpacks;
    };
    const Case cases[] = {
        {"bytes at the cap", {{"a.bin", half}, {"b.bin", half}}, true},
        {"bytes one past the cap", {{"a.bin", half}, {"b.bin", half + "x"}}, false},
        {"one entry past the cap", {{"a.bin", half + half + "x"}}, false},
        {"entries at the cap", {{"d/", ""}, {"d/1", "1"}, {"d/2", "2"}, {"d/3", "3"}}, true},
        {"entries one past the cap", {{"d/", ""}, {"d/1", "1"}, {"d/2", "2"}, {"d/3", "3"}, {"d/4", "4"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_out);
        ASSERT_TRUE(writeTestZip(m_archive, c.entries, true));
        EXPECT_EQ(engine::unzipTo(m_archive.string(), m_out.string(), limits), c.unpacks);
        if (c.unpacks)
            EXPECT_EQ(listTree(m_out).size(), c.entries.size());
        else
            EXPECT_EQ(listTree(m_root / "work"), std::set<std::string>{});
    }
}

// Bombs with the default caps: a directory that declares a huge size, too many entries, and a
// directory that declares less than the data holds (the unpacking stops at the declared size, so the
// entry fails its checksum). Each fails, leaves nothing, and the next good archive unpacks.
TEST_F(ZipTest, BombsFailWithTheDefaultCapsAndLeaveNothing) {
    const std::string zeros(1 << 20, '\0');
    ASSERT_TRUE(writeTestZip(m_archive, {{"bomb.bin", zeros}}, true));
    const std::string oneEntry = readAll(m_archive);
    std::vector<ZipEntry> many;
    for (int i = 0; i <= 10000; ++i) many.push_back({"f" + std::to_string(i), ""});
    ASSERT_TRUE(writeTestZip(m_archive, many));
    const std::string manyEntries = readAll(m_archive);
    const std::pair<const char*, std::string> bombs[] = {
        {"declares 4 GB", hall_test::withDeclaredSizes(oneEntry, 0xFFFFFFF0u)},
        {"10001 entries", manyEntries},
        {"declares 1 KB of a MB", hall_test::withDeclaredSizes(oneEntry, 1024)},
    };
    for (const auto& [what, bytes] : bombs) {
        SCOPED_TRACE(what);
        std::ofstream(m_archive, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(engine::unzipTo(m_archive.string(), m_out.string()));
        EXPECT_EQ(listTree(m_out), std::set<std::string>{});
    }
    ASSERT_TRUE(writeTestZip(m_archive, {{"ok.txt", "ok"}}, true));
    ASSERT_TRUE(engine::unzipTo(m_archive.string(), m_out.string()));
    EXPECT_EQ(readAll(m_out / "ok.txt"), "ok");
}

}  // namespace
