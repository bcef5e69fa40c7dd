/*
 * Requests the feature switches for one game, channel, version and user, and passes them on as a
 * plain record. The completion handler separates a transport failure from an unreadable body in
 * the log, but reports both to the receiver with -1 and a default record, in which the switches
 * are off.
 */
#include "Core/web/SwitchInfo.h"

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "Core/util/JsonUtil.h"
#include "Core/util/UrlUtil.h"

namespace {

// The address cut to `limit` characters, as the fixed buffers of the requests do.
std::string cutTo(std::string text, size_t limit) {
    // Shorter text passes unchanged: with a limit of 255, 300 characters become 255 and 200 stay
    // 200.
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string errorText(engine::HttpResponse* response) {
    return response ? response->error() : std::string("no response");
}

}  // namespace

void SwitchInfo::reqSwitchInfo(int gameId, const std::string& channel, int gameversion, int apkversion,
                               int userId) {
    // The limit counts the whole address, base included, after encoding. The channel is the only
    // free text among the parameters, hence the only one encoded.
    const std::string url =
        cutTo(m_webBase + "?gameId=" + std::to_string(gameId) + "&channel=" + urlutil::urlEncode(channel) +
                  "&gameversion=" + std::to_string(gameversion) +
                  "&apkversion=" + std::to_string(apkversion) + "&userId=" + std::to_string(userId),
              255);
    engine::log("Switch:%s", url.c_str());
    sendGet(url, this, ENGINE_HTTP_HANDLER(SwitchInfo::onHttpRequestCompleted));
}

void SwitchInfo::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_pWeb) return;
    if (!response || !response->succeeded()) {
        engine::log("get Switch error buffer: %s", errorText(response).c_str());
        m_pWeb->onReqSwitchRet(-1, Switch());
        return;
    }
    engine::log("Switch buffer:%s", response->bodyForLog().c_str());
    Json::Value root;
    // No result code is read from this reply: being a JSON object is enough for success.
    if (!jsonutil::parseObject(response->body(), root)) {
        engine::log("parse Switch error");
        m_pWeb->onReqSwitchRet(-1, Switch());
        return;
    }
    Switch switches;
    switches.highPay = jsonutil::readBool(root, "highPay");
    switches.openSingle = jsonutil::readBool(root, "openSingle");
    switches.smsConfirm = jsonutil::readBool(root, "smsConfirm");
    switches.hdopen = jsonutil::readBool(root, "hdopen");
    m_pWeb->onReqSwitchRet(1, switches);
}
