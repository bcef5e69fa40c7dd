// Shared helpers of the core service tests.
#pragma once

#include <string>

namespace coretest {

// The project root (HALL_SOURCE_DIR, else the working folder).
std::string sourceDir();
// The text of a file under the project root; empty when it cannot be read.
std::string readSourceFile(const std::string& relative);
// Points the engine's file utility at the packaged resources/ folder.
void useProjectResources();

}  // namespace coretest
