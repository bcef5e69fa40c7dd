// The game manager's web requests: the downloaded configuration, the activity configuration, the
// feature switches and the profile change. Results arrive on the engine thread and reach the
// screens as queued hall events, raised by the pump on a later frame.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "engine/base/Log.h"
#include "Core/game/GameManager.h"
#include "Core/util/UrlUtil.h"
#include "Core/web/ActiveConfig.h"
#include "Core/web/ModifyUserInfo.h"
#include "Core/web/ReqGameConfig.h"
#include "Core/web/SwitchInfo.h"

namespace {

// The configuration file's part of the address is cut to this many characters.
constexpr size_t kConfigSuffixMax = 63;

// The leading decimal number of a text, 0 when there is none, clamped to the int range.
int decimalValue(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void GameManager::reqConfigInfo(std::string channel, std::string) {
    engine::log("GameManager:%s enter", "reqConfigInfo");
    if (m_bConfigLoaded) {
        engine::log("the config info is exist");
        fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, true);
        return;
    }
    std::string base;
    int gameId = 0;
    int version = 0;
    if (g_pGameConfig != nullptr) {
        base = g_pGameConfig->getGameConfigUrl();
        gameId = g_pGameConfig->getGameID();
        version = g_pGameConfig->m_confVersion;
    }
    char suffix[kConfigSuffixMax + 1];
    std::snprintf(suffix, sizeof(suffix), "%d_V%d.xml?channelid=%s", gameId, version,
                  urlutil::urlEncode(channel).c_str());
    std::string address = base + suffix;
    engine::log("the config url :%s", address.c_str());

    if (m_pReqGameConfig == nullptr) m_pReqGameConfig = new ReqGameConfig();
    m_pReqGameConfig->setWebCallBack(this);
    m_pReqGameConfig->setWebBase("", m_webKey);
    m_pReqGameConfig->reqGameConfig(address);
}

void GameManager::onGameConfig(const std::string& text) {
    engine::log("%s enter", "onGameConfig");
    bool parsed = false;
    if (g_pGameConfig != nullptr) {
        parsed = g_pGameConfig->parseGameConfig(text.data(), static_cast<unsigned long>(text.size())) != 0;
        if (parsed) m_bConfigLoaded = true;
    }
    queueBool(GM_EVT_GAME_CONFIG_RESULT, parsed);
}

void GameManager::onGameConfigFailed() {
    engine::log("%s enter", "onGameConfigFailed");
    queueBool(GM_EVT_GAME_CONFIG_RESULT, false);
}

void GameManager::reqActiveConf(std::string channel, int version) {
    if (m_pActiveConfig == nullptr) m_pActiveConfig = new ActiveConfig();
    m_pActiveConfig->setWebCallBack(this);
    std::string address =
        g_pGameConfig != nullptr ? g_pGameConfig->getWebUrl("activeconfurl") : std::string();
    m_pActiveConfig->setWebBase(address, m_webKey);
    m_pActiveConfig->reqConfig(m_gameId, channel, version, getUserId());
}

void GameManager::onActiveConfig(const ActiveConfigList& list) {
    m_activeList = list;
    queueRecord(GM_EVT_ACTIVE_CONFIG, list);
}

void GameManager::onActiveConfigFailed() {
    queueEvent(GM_EVT_ACTIVE_CONFIG_FAILED, 0);
}

void GameManager::reqSwitchConf(std::string channel, int gameVersion, int apkVersion) {
    if (m_pSwitchInfo == nullptr) m_pSwitchInfo = new SwitchInfo();
    m_pSwitchInfo->setWebCallBack(this);
    std::string address = g_pGameConfig != nullptr ? g_pGameConfig->getWebUrl("switchurl") : std::string();
    m_pSwitchInfo->setWebBase(address, m_webKey);
    m_pSwitchInfo->reqSwitchInfo(m_gameId, channel, gameVersion, apkVersion, getUserId());
}

void GameManager::onReqSwitchRet(int code, const Switch& switches) {
    if (code == 1) {
        m_switch = switches;
        queueRecord(GM_EVT_SWITCH_INFO, switches);
    } else if (code == -1) {
        queueEvent(GM_EVT_SWITCH_FAILED, 0);
    }
}

void GameManager::reqModifyUserInfo(std::string nickname, std::string gender, std::string icon) {
    if (g_pGameConfig == nullptr) {
        engine::log("error:the game config is null");
        return;
    }
    if (m_pModifyUserInfo == nullptr) {
        m_pModifyUserInfo = new ModifyUserInfo();
        m_pModifyUserInfo->setWebBase(g_pGameConfig->getModifyUserInfoUrl(), m_webKey);
        m_pModifyUserInfo->setWebCallBack(this);
    }
    // The screen saves a new nickname at once; should the change fail, the saved one comes back.
    // While a change is unanswered the name from before the first of them is the one kept.
    if (!nickname.empty() && !m_nickChangeDue) {
        m_nickBeforeChange = GameInfoSave::instance()->getNickName(getUserId());
        m_nickChangeDue = true;
    }
    m_pModifyUserInfo->reqModifyUserInfo(getUserId(), m_gameId, nickname, gender, icon);
}

void GameManager::onModifyRet(int kind, const std::string& text) {
    engine::log("%s enter ret:%d msg:%s", "onModifyRet", kind, text.c_str());
    int userId = getUserId();
    switch (kind) {
        case -1:
            if (m_nickChangeDue) {
                m_nickChangeDue = false;
                GameInfoSave::instance()->setNickName(userId, m_nickBeforeChange);
            }
            queueText(GM_EVT_MODIFY_USER_FAILED, text);
            return;
        case 0:
            m_nickChangeDue = false;
            GameInfoSave::instance()->setNickName(userId, text);
            break;
        case 1:
            GameInfoSave::instance()->setMan(userId, text != "F");
            break;
        case 2:
            GameInfoSave::instance()->setHeadIndex(userId, decimalValue(text));
            break;
        default:
            break;
    }
    queueText(GM_EVT_MODIFY_USER_RESULT, text);
}
