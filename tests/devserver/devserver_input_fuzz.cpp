// The dev server's parsers of outside input: the frame reader (bytes from a connection) and the
// scenario reader (a JSON file). The first byte chooses which one gets the rest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/devserver/Frame.h"
#include "tools/devserver/ResourcePackage.h"
#include "tools/devserver/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            devserver::FrameReader reader;
            // Fed in two pieces, so frames split across reads are exercised.
            size_t half = rest.size() / 2;
            reader.append(rest.data(), half);
            devserver::Frame f;
            while (reader.next(f)) {
            }
            reader.append(rest.data() + half, rest.size() - half);
            while (reader.next(f)) {
                if (f.body.size() + devserver::kHeadSize > devserver::kMaxFrame) __builtin_trap();
            }
            break;
        }
        case 1: {
            devserver::Scenario s;
            std::string error;
            devserver::parseScenario(rest, s, error);
            break;
        }
        default: {
            devserver::PackageName name;
            if (devserver::parsePackageName(rest, name) &&
                (name.module.find('/') != std::string::npos || name.module.find("..") != std::string::npos))
                __builtin_trap();
            break;
        }
    }
    return 0;
}
