/*
 * Builds one signed GET that changes a user's profile, and turns its reply into calls on the
 * receiver. The request method signs, stores the three new values in the object and sends. The
 * completion handler later reads the server's verdict and reports the stored values, because it
 * takes only a code and a message from the reply. A receiver must therefore be set before the
 * reply arrives.
 */
#include "Core/web/ModifyUserInfo.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "Core/util/CMD5.h"
#include "Core/util/JsonUtil.h"
#include "Core/util/SignKeys.h"
#include "Core/util/UrlUtil.h"

void ModifyUserInfo::reqModifyUserInfo(int userId, int gameId, const std::string& nickname,
                                       const std::string& gender, const std::string& icon) {
    // Milliseconds become whole seconds before the two minutes are added: 1700000000500 gives
    // 1700000120. The same number goes into the signed text and the address, so the two must not
    // be computed separately.
    const long long expiry = engine::Clock::nowMillis() / 1000 + 120;
    const std::string signing =
        std::to_string(userId) + "|" + std::to_string(expiry) + "|" + signkeys::modifyKey();
    const std::string key = CMD5Encrypt::EncryptData(reinterpret_cast<const unsigned char*>(signing.c_str()));

    // Starts as null and becomes an object at the first assignment, so an empty argument leaves
    // its field out instead of blanking it.
    Json::Value modi(Json::nullValue);
    if (!nickname.empty()) modi["NickName"] = nickname;
    if (!gender.empty()) modi["Gender"] = gender;
    if (!icon.empty()) modi["Icon"] = icon;
    const std::string modiStr = jsonutil::compactJson(modi);

    // Kept for the completion handler, which reports them on success.
    m_nickname = nickname;
    m_gender = gender;
    m_icon = icon;

    const std::string url = m_webBase + "?userID=" + std::to_string(userId) +
                            "&gameID=" + std::to_string(gameId) + "&expireTime=" + std::to_string(expiry) +
                            "&key=" + key + "&modiStr=" + urlutil::urlEncode(modiStr);
    engine::log("##ModifyUserInfo url: %s", urlutil::maskSecrets(url).c_str());
    sendGet(url, this, ENGINE_HTTP_HANDLER(ModifyUserInfo::onHttpRequestCompleted));
}

void ModifyUserInfo::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_pWeb) return;
    // A change that got no answer, or a failed one (a redirect loop, a reply over the cap, a
    // time-out, an error status), was not made: it is answered as refused, with no message.
    if (!response) {
        engine::log("ModifyUserInfo: no response");
        m_pWeb->onModifyRet(-1, std::string());
        return;
    }
    if (!response->succeeded()) {
        engine::log("error buffer: %s", response->error().c_str());
        m_pWeb->onModifyRet(-1, std::string());
        return;
    }
    engine::log("ModifyUserInfo backbuffer:%s", response->bodyForLog().c_str());
    Json::Value root;
    const bool parsed = jsonutil::parseObject(response->body(), root);
    // A body that is not an object gets -1 here, so the single test below covers both it and a
    // refusal.
    const int ret = parsed ? jsonutil::readInt(root, "ret") : -1;
    if (ret != 0) {
        m_pWeb->onModifyRet(-1, jsonutil::readText(root, "msg"));
        return;
    }
    // One call per changed value, so a single reply can produce up to three; the first argument
    // tells which value it is.
    if (!m_nickname.empty()) m_pWeb->onModifyRet(0, m_nickname);
    if (!m_icon.empty()) m_pWeb->onModifyRet(2, m_icon);
    if (!m_gender.empty()) m_pWeb->onModifyRet(1, m_gender);
}
