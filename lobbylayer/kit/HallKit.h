// The hall's small look-ups that every screen makes: the platform object and the game manager of the
// hall state, the platform's numbered actions, the player's distribution channel and the texts of
// the language table. A missing platform object or language table gives the empty text (and a
// missing handle null), so the step that needs it does nothing. Engine thread only.
#pragma once

#include <string>

#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"
#include "Core/plat/IGamePlat.h"

class BaseGamePlat;
class IGameManager;

namespace kit {

// The hall state's platform object and game manager (null without one).
BaseGamePlat* plat();
IGameManager* gameManager();

// The game manager's cached records of the claims the hall offers, each with the claim taken while
// a request for it is in flight (Lobby::claimInFlight); the empty record without a game manager.
// Whatever decides whether a screen offers or pops up a claim (the screens, the hall's poll and its
// chain) reads these, not the game manager's records:
//   keepLoginState   the consecutive-login reward, canGet 0 while claimed;
//   vipGivingState   the VIP daily coins, canGet 0 while claimed;
//   sevenDaysState   the seven-day gift, disabled while claimed.
KeepLogin keepLoginState();
ReqVipGiving vipGivingState();
NewSevenQuery sevenDaysState();
// Sends the bankruptcy relief's claim (reqPcbh(1)) unless one is in flight, and marks it sent;
// true when it went out.
bool claimRelief();

// Whether hall event `eventId` changed the player's balance in the game manager's cache: 103 (the
// player's record) or 142 (a balance change alone, such as a table's settlement). Every screen that
// shows the player's coins reads them again after either.
bool balanceChanged(int eventId);

// The platform's answer to numbered action `id` with `text`; "" without a platform object.
std::string platAction(platActionID id, const std::string& text = std::string());
// The player's distribution channel (platform action PLAT_ACTION_GET_CHANNEL).
std::string channel();

// The text of `key` in the language table; "" without a table.
std::string lang(const std::string& key);

}  // namespace kit
