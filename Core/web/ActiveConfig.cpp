/*
 * Asks the web service for the activity list and turns the reply into ActiveConfigStr records.
 * reqConfig builds the address and sends it with this object as the completion target;
 * onHttpRequestCompleted later checks the response step by step and makes one call on the
 * receiver, either with the list or to report failure. The receiver must be set before the reply
 * arrives.
 */
#include "Core/web/ActiveConfig.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "Core/util/JsonUtil.h"
#include "Core/util/UrlUtil.h"

namespace {

// The address cut to `limit` characters, as the fixed buffers of the requests do.
std::string cutTo(std::string text, size_t limit) {
    // The size test is needed because resize would pad a shorter address with zero bytes.
    if (text.size() > limit) text.resize(limit);
    return text;
}

}  // namespace

void ActiveConfig::reqConfig(int gameId, const std::string& channel, int version, int userId) {
    const std::string url =
        cutTo(m_webBase + "?gameId=" + std::to_string(gameId) + "&channel=" + urlutil::urlEncode(channel) +
                  "&version=" + std::to_string(version) + "&userId=" + std::to_string(userId),
              255);
    engine::log("acticeconfig:%s", url.c_str());
    sendGet(url, this, ENGINE_HTTP_HANDLER(ActiveConfig::onHttpRequestCompleted));
}

void ActiveConfig::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The receiver is looked up when the reply comes, not when the request is sent, so setting it
    // to null in between drops the reply.
    if (!m_pWeb) return;
    if (!response) {
        engine::log("get activity config error");
        m_pWeb->onActiveConfigFailed();
        return;
    }
    if (!response->succeeded()) {
        engine::log("get activity config error buffer: %s", response->error().c_str());
        m_pWeb->onActiveConfigFailed();
        return;
    }
    engine::log("activity config buffer:%s", response->bodyForLog().c_str());
    Json::Value root;
    if (!jsonutil::parseArray(response->body(), root)) {
        engine::log("parse active config error");
        m_pWeb->onActiveConfigFailed();
        return;
    }
    ActiveConfigList list;
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        const Json::Value& entry = root[i];
        // Entries of another kind are skipped without failing the reply, so the list can be
        // shorter than the array.
        if (!entry.isObject()) continue;
        ActiveConfigStr config;
        // The type may arrive as 3 or "3"; the other integers must be JSON numbers, and a text
        // there reads 0.
        config.type = jsonutil::readIntText(entry, "type");
        config.activename = jsonutil::readText(entry, "activename");
        config.activeid = jsonutil::readInt(entry, "activeid");
        config.activesubid = jsonutil::readInt(entry, "activesubid");
        config.activelink = jsonutil::readText(entry, "activelink");
        config.servertime = jsonutil::readInt(entry, "servertime");
        config.starttime = jsonutil::readInt(entry, "starttime");
        config.endtime = jsonutil::readInt(entry, "endtime");
        // An absent res gives the null value, from which the three reads below yield empty texts
        // and version 0, so the activity is still listed.
        const Json::Value& res = jsonutil::member(entry, "res");
        config.res.module = jsonutil::readText(res, "module");
        config.res.version = jsonutil::readInt(res, "version");
        config.res.url = jsonutil::readText(res, "url");
        list.push_back(config);
    }
    m_pWeb->onActiveConfig(list);
}
