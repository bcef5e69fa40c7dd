// Every layout file under resources/ reads with the catalogued classes, and every member and callback
// it names binds to its class. A new layout file joins by being there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "lobbylayer/kit/ScreenKit.h"
#include "tests/support/ScreenHarness.h"

namespace halltest {
using namespace screentest;
namespace {

namespace fs = std::filesystem;

// What reading the file logs: the reader's complaints (unknown classes, members no class takes,
// callbacks no class resolves) and the binders' wrong kinds; "not read" when no root came back.
// Other lines a class logs while it is built (its own traces of the members it binds) are no fault.
std::vector<std::string> readFaults(const std::string& file) {
    engine::test::clearLog();
    engine::RefPtr<engine::Node> root(kit::readLayout(file));
    std::vector<std::string> faults;
    for (const std::string& line : engine::test::logLines()) {
        const bool readerComplaint = line.rfind("layout: ", 0) == 0;
        const bool wrongKind = line.find(" function:") != std::string::npos &&
                               line.find(" line:") != std::string::npos;
        if (readerComplaint || wrongKind) faults.push_back(line);
    }
    if (!root) faults.push_back("not read");
    return faults;
}

class LayoutFilesTest : public ScreenHarness {
protected:
    // The layout files under resources/ (JSON files holding a "layout" version), by their names under it.
    static std::vector<std::string> layoutFiles() {
        const fs::path root = ScreenHarness::sourcePath("resources");
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            Json::Value json;
            Json::CharReaderBuilder builder;
            std::string errors;
            if (Json::parseFromStream(builder, in, &json, &errors) && json.isObject() &&
                json.isMember("layout"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(LayoutFilesTest, EveryLayoutFileReadsAndBindsToItsClasses) {
    const std::vector<std::string> files = layoutFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readFaults(file), std::vector<std::string>{});
    }
}

TEST_F(LayoutFilesTest, EachFaultNamesItsFileAndWhatDoesNotBind) {
    const std::vector<std::string> faults = readFaults(sourcePath("tests/hall/kit/fixtures/Faulty.json"));
    auto logged = [&faults](const std::string& a, const std::string& b) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("Faulty.json", "member m_pLabelNowhere was not taken"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(logged("Faulty.json", "no callback onClickNowhere")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(logged("no loader for", "NoSuchWidget")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(logged("CommonDialog.cpp", "function:bindMember"))
        << "a Sprite is no Label: " << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace halltest
