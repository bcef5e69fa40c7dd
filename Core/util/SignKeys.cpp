/*
 * Both getters go through keys(), which loads the key file on first use and hands out a copy made
 * under its lock.
 */
#include "Core/util/SignKeys.h"

#include <json/json.h>

#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/JsonUtil.h"

namespace signkeys {
namespace {

struct Keys {
    std::string plat;
    std::string modify;
};

// Read once it is found; a missing or unreadable file is tried again on the next use.
Keys keys() {
    static std::mutex mutex;
    static Keys loaded;
    static bool found = false;
    // Held during the file read too, so threads that arrive together wait for one load instead of
    // each filling loaded.
    std::lock_guard<std::mutex> lock(mutex);
    if (found) return loaded;
    Json::Value root;
    if (!jsonutil::parseObject(engine::FileUtils::instance().fileData("signkeys.json"), root)) {
        engine::log("sign keys: signkeys.json is missing or not a JSON object");
        return Keys();
    }
    loaded.plat = jsonutil::readText(root, "SIGNKEY_PLAT");
    loaded.modify = jsonutil::readText(root, "SIGNKEY_MODIFY");
    if (loaded.plat.empty() || loaded.modify.empty()) engine::log("sign keys: a signing key is missing");
    // Set even when a key is empty: an incomplete file is kept as read and not opened again.
    found = true;
    return loaded;
}

}  // namespace

std::string platKey() {
    return keys().plat;
}

std::string modifyKey() {
    return keys().modify;
}

}  // namespace signkeys
