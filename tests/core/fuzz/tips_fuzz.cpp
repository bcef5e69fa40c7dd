// Loads one input as the language table and looks up texts with each kind of directive.
#include <cstddef>
#include <cstdint>

#include "Core/LangUtil.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        engine::test::setLogEcho(false);
        return true;
    }();
    (void)init;
    LangUtil lang("/nonexistent/tips.xml");
    lang.addData(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"STR_ERROR_CODE", "KICKED_REASON_4", "PROGRESS", "a", ""}) {
        lang.getStr(key);
        lang.getStr(key, "%d%s%S%d", 5, "text", 7);
    }
    engine::test::clearLog();
    return 0;
}
