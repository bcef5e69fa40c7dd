/*
 * Asks which servers are recommended for a game and converts the JSON reply into a list of
 * records. The completion handler checks transport, then JSON shape and result code, and only then
 * builds the list. Each failure reaches the receiver as false with an empty list.
 */
#include "Core/web/RecommondServer.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "Core/util/JsonUtil.h"

namespace {

// Also covers a missing response, so the caller can log without testing for null first.
std::string errorText(engine::HttpResponse* response) {
    return response ? response->error() : std::string("no response");
}

}  // namespace

void RecommondServer::reqRecommondServer(int gameId) {
    const std::string url = m_webBase + "?gameId=" + std::to_string(gameId);
    engine::log("recommond url :%s", url.c_str());
    sendGet(url, this, ENGINE_HTTP_HANDLER(RecommondServer::onHttpRequestCompleted));
}

void RecommondServer::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_pWeb) return;
    if (!response || !response->succeeded()) {
        engine::log("error buffer: %s", errorText(response).c_str());
        m_pWeb->onRecommondServer(false, {});
        return;
    }
    engine::log("%s", response->bodyForLog().c_str());
    Json::Value root;
    // Success is 1 in this reply, not 0.
    if (!jsonutil::parseObject(response->body(), root) || jsonutil::readInt(root, "ret") != 1) {
        m_pWeb->onRecommondServer(false, {});
        return;
    }
    std::vector<SenceServer> list;
    const Json::Value& data = jsonutil::member(root, "data");
    // A successful reply whose data is not an array still reports true, with an empty list.
    if (data.isArray()) {
        for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
            const Json::Value& entry = data[i];
            SenceServer sence;
            sence.senceid = jsonutil::readInt(entry, "senceid");
            const Json::Value& servers = jsonutil::member(entry, "serverlist");
            // An entry without a server array is kept, with no server ids.
            if (servers.isArray()) {
                for (Json::ArrayIndex j = 0; j < servers.size(); ++j)
                    sence.serverids.push_back(jsonutil::readInt(servers[j], "serverid"));
            }
            list.push_back(sence);
        }
    }
    m_pWeb->onRecommondServer(true, list);
}
