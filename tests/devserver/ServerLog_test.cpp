/*
 * Follows log lines down their two paths: straight to the engine's channel while buffering is off,
 * or held back and written to stdout by a flush. The buffering mode is shared by the whole
 * process, so the buffered test switches it off again as its last step.
 */
#include "tools/devserver/ServerLog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace devserver {
namespace {

bool inEngineStdout(const std::string& line) {
    for (const std::string& l : engine::test::stdoutLines())
        if (l == line) return true;
    return false;
}

TEST(ServerLog, UnbufferedLinesGoToTheEngineChannelAtOnce) {
    // An unusual number, so that a line logged by another test is unlikely to match.
    logLine("game: connection %d accepted", 77001);
    EXPECT_TRUE(inEngineStdout("game: connection 77001 accepted"));
}

// Buffered lines reach stdout only when flushed, whole (also one longer than any line buffer) and in
// order; switching buffering off writes out what is left.
TEST(ServerLog, BufferedLinesWaitForTheFlushAndComeOutWholeInOrder) {
    const std::string longText(2000, 'x');
    setLogBuffered(true);
    testing::internal::CaptureStdout();
    logLine("game <- user %d: %u %s", 42, 100u, "log-in");
    logLine("web page %s -> 200", longText.c_str());
    logLine("table %d/%d: hand %d settled", 1001, 1, 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing is written before the flush";

    testing::internal::CaptureStdout();
    flushLog();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "game <- user 42: 100 log-in\nweb page " + longText + " -> 200\ntable 1001/1: hand 3 settled\n");
    EXPECT_FALSE(inEngineStdout("game <- user 42: 100 log-in"));

    // Capturing starts before the line is logged and no flushLog() follows, so the output can't
    // come from an explicit flush.
    testing::internal::CaptureStdout();
    logLine("dev server: signal %d, stopping", 15);
    setLogBuffered(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "dev server: signal 15, stopping\n");
}

}  // namespace
}  // namespace devserver
