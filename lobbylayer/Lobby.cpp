/*
 * Holds the hall's shared state and runs the per-frame pump. The constructor registers the screens
 * and schedules updateGameSDK(), which skips the platform or SDK step until its handle is set.
 * Much of the rest goes through getGameManager(): the day counter, the click report and the
 * settling of claims. Claims live as bits that the screens set with claimSent() and settleClaim()
 * clears when the answer or refusal arrives. The amount helpers depend on no handle, apart from
 * the language table for the unit text.
 */
#include "lobbylayer/Lobby.h"

#include <cstdio>
#include <cstdlib>

#include "Core/GameConfig.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "lobbylayer/HallScreens.h"
#include "lobbylayer/kit/SceneIds.h"
#include "Core/SceneControl.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "Core/game/GameSDK.h"
#include "Core/game/IGameManager.h"
#include "Core/net/ClaimCommands.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "Core/res/ResPaths.h"
#include "Core/util/Utils.h"

Lobby g_lobby;

namespace {
constexpr int kSecondsPerDay = 86400;
}  // namespace

Lobby::Lobby() {
    initLobby();
    setUpdateGameSDK(true);
    curPlayType = -1;
    hallViewMode = 0;
}

Lobby::~Lobby() = default;

void Lobby::initLobby() { registerHallScreens(); }

void Lobby::updateGameSDK(float) {
    if (m_pGamePlat) m_pGamePlat->onGamePlatUpdate();
    if (m_pGameSDK) m_pGameSDK->onGameSDKUpdate();
}

void Lobby::setUpdateGameSDK(bool on) {
    engine::Scheduler& scheduler = engine::Director::instance()->scheduler();
    if (on) {
        // Interval 0 means a call on every frame.
        scheduler.schedule(this, ENGINE_TIMER(Lobby::updateGameSDK), 0.0f);
        return;
    }
    // A table change at the bullfight or athletics table keeps the pump running.
    int current = SceneControl::instance()->currentScene();
    if (current == SCENE_ID_BULLFIGHT || current == SCENE_ID_ATHLETICS) return;
    scheduler.unschedule(this, ENGINE_TIMER(Lobby::updateGameSDK));
}

IGameManager* Lobby::getGameManager() const {
    // A manager set by hand wins over the facade's.
    if (m_pGameManager) return m_pGameManager;
    return m_pGameSDK ? m_pGameSDK->getGameManager() : nullptr;
}

bool Lobby::loadtimesupdate() {
    IGameManager* manager = getGameManager();
    if (!manager) return false;
    long long now = gettime();
    // The seconds elapsed since log-in are added to the time in the log-in reply, so an offset of
    // the local clock cancels out, provided getLoginTime() came from the same clock as gettime().
    // With a reply time of 172700 and 200 s elapsed, 172900 / 86400 gives day 2, although the
    // log-in fell on day 1.
    long long serverDay = (now + manager->getLoginRet().time - getLoginTime()) / kSecondsPerDay;
    int last = GameInfoSave::instance()->getIntegerForKey("lastlogintime", 0);
    // A day equal to or earlier than the saved one changes nothing.
    if (serverDay - last < 1) return false;
    GameInfoSave::instance()->setIntegerForKey("lastlogintime", static_cast<int>(serverDay));
    return true;
}

void Lobby::setLoadTimes(int previous) {
    // With previous 3 the saved count is 4 on the same day and 1 on a new one. Without a manager
    // the day cannot be told, so it counts on. The check also saves the new day, so a second call
    // that day goes on counting.
    int count = loadtimesupdate() ? 1 : previous + 1;
    GameInfoSave::instance()->setIntegerForKey("logintimes", count);
}

void Lobby::initSound() {
    engine::log("### Enter %s", "initSound");
    if (m_isLoadSound) {
        engine::log("m_isLoadSound == true");
        return;
    }
    // The flag is set even if the table is empty, so soundMap must be filled before the first
    // call.
    m_isLoadSound = true;
    for (const auto& entry : soundMap) {
        GameSoundEff::Instance()->setSoundEff(entry.first, entry.second);
        engine::log(" it->first %d it->second %s", entry.first, entry.second.c_str());
    }
    engine::log("### Exit %s", "initSound");
}

std::string Lobby::getNum(int r) {
    if (r <= 0) return std::string();
    char digits[8];
    // Padding to four digits keeps the leading zeros that give the fraction its place value: 500
    // becomes "0500" and then "05", as in 0.05. A multiple of 10000 strips down to an empty
    // string.
    std::snprintf(digits, sizeof digits, "%04d", r % 10000);
    std::string text(digits);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

std::string Lobby::changeNum(int n) {
    // Widening before taking the absolute value keeps the smallest int from overflowing. The sign
    // survives through n / 10000: -12500 gives "-1.25" plus the unit, and 12500 gives "1.25".
    long long m = std::llabs(static_cast<long long>(n));
    if (m < 10000) return std::to_string(n);
    std::string text = std::to_string(n / 10000);
    int rest = static_cast<int>(m % 10000);
    if (rest != 0) text += "." + getNum(rest);
    if (g_pLangUtil) text += g_pLangUtil->getStr("HD_STR_WAN");
    return text;
}

void Lobby::changeNumPath(int n, std::vector<std::string>& names) {
    names.clear();
    auto digitsOf = [&names](long long value) {
        for (char c : std::to_string(value))
            names.push_back(engine::format("JingJiCame/num_%d.png", c - '0'));
    };
    // Only the absolute value is drawn, so a minus sign gets no picture. 25000 yields the pictures
    // 2, point, 5 and the unit.
    long long m = std::llabs(static_cast<long long>(n));
    if (m < 10000) {
        digitsOf(m);
        return;
    }
    digitsOf(m / 10000);
    int rest = static_cast<int>(m % 10000);
    if (rest != 0) {
        names.push_back("JingJiCame/num_point.png");
        for (char c : getNum(rest)) names.push_back(engine::format("JingJiCame/num_%d.png", c - '0'));
    }
    names.push_back("JingJiCame/num_wan.png");
}

void Lobby::spliteNumber(int n, std::vector<int>& digits) {
    // The loop below would add nothing for 0 or a negative number, so these are appended whole.
    // 305 gives 5, 0, 3; digits already in the vector stay.
    if (n <= 9) {
        digits.push_back(n);
        return;
    }
    for (; n > 0; n /= 10) digits.push_back(n % 10);
}

std::string Lobby::getHeadPath(int index) {
    // The leading :: picks the free function; without it the member would call itself.
    return ::getHeadPath(index);
}

std::string Lobby::getActivePath(const std::string& name) {
    const std::string fallback = std::string(kHallCommonDir) + "activemoren.png";
    // The name comes from the server: only a plain file name may become part of a path.
    if (!GameResDown::isPlainName(name) || !g_pGameConfig || g_pGameConfig->getResVersion("active") == 0)
        return fallback;
    return GameResDown::getResPath(g_pGameConfig->getGameID()) + "active/" + name + ".png";
}

void Lobby::saveBill(int action, int value) {
    IGameManager* manager = getGameManager();
    if (!m_pGamePlat || !g_pGameConfig) return;
    // Four ints of at most 11 characters, three bars and the terminator need 48 bytes, so the text
    // fits.
    char text[127];
    std::snprintf(text, sizeof text, "%d|%d|%d|%d", action, value, g_pGameConfig->getGameID(),
                  manager ? manager->getUserId() : 0);
    m_pGamePlat->dataReport(g_pGameConfig->getWebUrl("reporturl"), text);
}

namespace {

// Each claim with the hall event of its answer and the command of its request.
struct ClaimRoute {
    Lobby::Claim claim;
    int answerEvent;
    int requestCmd;
};
// A new claim needs a row here as well as its enum value, or settleClaim() will not clear it.
const ClaimRoute kClaimRoutes[] = {
    {Lobby::Claim::VipCoins, GM_EVT_VIP_GET, claimcmd::kVipDailyCoins},
    {Lobby::Claim::SevenDays, GM_EVT_SEVEN_DAY_GET, claimcmd::kSevenDayGift},
    {Lobby::Claim::KeepLogin, GM_EVT_KEEP_LOGIN_GET, claimcmd::kKeepLoginReward},
    {Lobby::Claim::Relief, GM_EVT_BANKRUPTCY_PROTECT, claimcmd::kBankruptcyRelief},
};

}  // namespace

bool Lobby::settleClaim(int eventId) {
    IGameManager* manager = getGameManager();
    // Stays 0 unless the event is an error reply with a manager to ask. The match below therefore
    // relies on no request command in the table being 0.
    const int refusedCmd = eventId == GM_EVT_SERVER_ERROR && manager ? manager->getErrorCmdId() : 0;
    for (const ClaimRoute& route : kClaimRoutes) {
        if (route.answerEvent != eventId && route.requestCmd != refusedCmd) continue;
        // Read before the bit is cleared, so the result tells whether this call ended the claim; a
        // repeated call returns false.
        const bool ended = claimInFlight(route.claim);
        claimAnswered(route.claim);
        return ended;
    }
    return false;
}

void Lobby::resetForTest() {
    payTip.clear();
    hdOpen = highPay = smsConfirm = soundChecked = downResCancelled = false;
    activeConfigs.clear();
    hasNewerGive = false;
    clearClaims();
    soundMap.clear();
    loginState = leavingGame = false;
    gameCfg = GsGameCfg();
    hallViewMode = 0;
    curPlayType = -1;
    defaultPlayType = 1;
    m_firstLogin = false;
    m_isLoadSound = false;
    m_kicked = KickedMsg();
    m_loginTime = 0;
    // Drops a manager set by hand, so getGameManager() goes back to the facade's. The day and
    // count saved through GameInfoSave are not touched.
    m_pGameManager = nullptr;
}
