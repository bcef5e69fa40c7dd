/*
 * Every look-up here starts from g_lobby and checks the manager or platform for null before using
 * it, so a caller gets an empty record or text instead of a crash. The claim getters copy a cached
 * record and then overlay the claim in flight; screens and claimRelief thus share one view of what
 * is still open.
 */
#include "lobbylayer/kit/HallKit.h"

#include "Core/GameEventIds.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "lobbylayer/Lobby.h"

namespace kit {

BaseGamePlat* plat() {
    return g_lobby.getGamePlat();
}

IGameManager* gameManager() {
    return g_lobby.getGameManager();
}

bool balanceChanged(int eventId) {
    return eventId == GM_EVT_USER_GAME_INFO || eventId == GM_EVT_USER_INFO_CHANGE;
}

// The flag is changed on the local copy, so the overlay ends by itself once claimInFlight answers
// false.
KeepLogin keepLoginState() {
    IGameManager* manager = gameManager();
    KeepLogin state = manager ? manager->getKeepLoginInfo() : KeepLogin();
    if (g_lobby.claimInFlight(Lobby::Claim::KeepLogin)) state.canGet = 0;
    return state;
}

ReqVipGiving vipGivingState() {
    IGameManager* manager = gameManager();
    ReqVipGiving state = manager ? manager->getVipGiving() : ReqVipGiving();
    if (g_lobby.claimInFlight(Lobby::Claim::VipCoins)) state.canGet = 0;
    return state;
}

NewSevenQuery sevenDaysState() {
    IGameManager* manager = gameManager();
    NewSevenQuery state = manager ? manager->getContinueLogin() : NewSevenQuery();
    if (g_lobby.claimInFlight(Lobby::Claim::SevenDays)) state.disabled = true;
    return state;
}

// False covers two cases: no manager, or a claim already in flight. The mark is set before reqPcbh
// runs, so it already stands if that call leads back here.
bool claimRelief() {
    IGameManager* manager = gameManager();
    if (!manager || g_lobby.claimInFlight(Lobby::Claim::Relief)) return false;
    g_lobby.claimSent(Lobby::Claim::Relief);
    manager->reqPcbh(1);
    return true;
}

std::string platAction(platActionID id, const std::string& text) {
    BaseGamePlat* platform = plat();
    return platform ? platform->doAction(id, text) : std::string();
}

std::string channel() {
    return platAction(PLAT_ACTION_GET_CHANNEL);
}

std::string lang(const std::string& key) {
    return g_pLangUtil ? g_pLangUtil->getStr(key) : std::string();
}

}  // namespace kit
