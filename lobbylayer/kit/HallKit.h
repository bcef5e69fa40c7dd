// The hall's small look-ups that every screen makes: the platform object and the game manager of the
// hall state, the platform's numbered actions, the player's distribution channel and the texts of
// the language table. A missing platform object or language table gives the empty text (and a
// missing handle null), so the step that needs it does nothing. Engine thread only.
#pragma once

#include <string>

#include "Core/game/HallRecords.h"
#include "Core/plat/IGamePlat.h"

class BaseGamePlat;
class IGameManager;

namespace kit {

// The hall state's platform object and game manager (null without one).
BaseGamePlat* plat();
IGameManager* gameManager();

// The game manager's cached consecutive-login state, with the reward taken (canGet 0) while a claim
// of it is in flight; the empty state without a game manager. What decides whether the
// consecutive-login page offers or pops up the reward reads this.
KeepLogin keepLoginState();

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
