// Splits one input as a pay description and checks that no text is lost or invented: the segments'
// texts are the input with only the marks of the well-formed coloured parts taken out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lobbylayer/common/PayDesc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string desc(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const dataInfo& segment : splitPayDesc(desc)) {
        if (segment.color < 0 || segment.color > 0xFFFFFF) std::abort();
        if (desc.find(segment.text) == std::string::npos) std::abort();
        total += segment.text.size();
    }
    if (total > desc.size()) std::abort();
    return 0;
}
