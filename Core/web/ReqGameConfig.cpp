/*
 * Fetches the configuration text and hands it to the receiver unparsed, or reports failure.
 */
#include "Core/web/ReqGameConfig.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "Core/util/JsonUtil.h"

namespace {

// Gives a loggable text for a null response too.
std::string errorText(engine::HttpResponse* response) {
    return response ? response->error() : std::string("no response");
}

}  // namespace

void ReqGameConfig::reqGameConfig(const std::string& url) {
    engine::log("get game config:%s", url.c_str());
    // The larger size limit is passed explicitly for this request.
    sendGet(url, this, ENGINE_HTTP_HANDLER(ReqGameConfig::onHttpRequestCompleted), kMaxConfigBytes);
}

void ReqGameConfig::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_pWeb) return;
    if (!response || !response->succeeded()) {
        engine::log("error buffer: %s", errorText(response).c_str());
        m_pWeb->onGameConfigFailed();
        return;
    }
    engine::log("%s", response->bodyForLog().c_str());
    // The whole body is passed on; checking its content is left to the receiver.
    m_pWeb->onGameConfig(response->body());
}
