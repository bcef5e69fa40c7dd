/*
 * Builds its paths from one root, looked up in the environment at each call, so tests started
 * outside the project root need that variable set.
 */
#include "tests/core/CoreTestUtil.h"

#include <cstdlib>

#include "engine/platform/FileUtils.h"

namespace coretest {

std::string sourceDir() {
    const char* dir = std::getenv("HALL_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

std::string readSourceFile(const std::string& relative) {
    std::string text;
    engine::FileUtils::readFile(sourceDir() + "/" + relative, &text);
    return text;
}

void useProjectResources() { engine::FileUtils::instance().setResourceRoot(sourceDir() + "/resources"); }

}  // namespace coretest
