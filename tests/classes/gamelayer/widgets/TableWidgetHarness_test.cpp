// The harness itself: what a test writes stays in a settings folder of its own, and that folder is
// gone once the test ends, also when the next test's set-up writes settings at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/GameInfoSave.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

class HarnessTest : public tablewidgettest::TableWidgetTest {};

TEST_F(HarnessTest, NothingATestWritesOutlivesIt) {
    GameInfoSave::instance()->setIntegerForKey("game_num", 3);
    engine::Settings::instance().sync();  // the write is on disk
    const std::string first = engine::FileUtils::instance().writablePath();
    ASSERT_TRUE(std::filesystem::exists(first + "settings.json"));
    // The end of this test and the start of the next one, as the test runner runs them.
    TearDown();
    SetUp();
    const std::string second = engine::FileUtils::instance().writablePath();
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first));
    // The next test starts from an empty store.
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_num", -1), -1);
}

}  // namespace
