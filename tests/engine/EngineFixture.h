// A clean engine for each test: virtual clock, no scenes, the project's resources.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/platform/FileUtils.h"
#include "engine/test/TestHooks.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::test::reset();
    }
    void TearDown() override { engine::test::reset(); }
};

// A node that records what happens to it into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};
