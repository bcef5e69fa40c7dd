/*
 * Sets libcurl up inside call_once and keeps the outcome, so callers that race wait for it and all
 * get one answer.
 */
#include "engine/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

bool ensureCurlInitialised() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_ALL);
        ok = rc == CURLE_OK;
        if (!ok) log("http: libcurl initialisation failed: %s", curl_easy_strerror(rc));
    });
    return ok;
}

}  // namespace engine
