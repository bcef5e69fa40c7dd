// The hall's small look-ups that every screen makes: the platform object and the game manager of the
// hall state, the platform's numbered actions, the player's distribution channel and the texts of
// the language table. A missing platform object or language table gives the empty text (and a
// missing handle null), so the step that needs it does nothing. Engine thread only.
#pragma once

#include <string>

#include "Core/plat/IGamePlat.h"

class BaseGamePlat;
class IGameManager;

namespace kit {

// The hall state's platform object and game manager (null without one).
BaseGamePlat* plat();
IGameManager* gameManager();

// The platform's answer to numbered action `id` with `text`; "" without a platform object.
std::string platAction(platActionID id, const std::string& text = std::string());
// The player's distribution channel (platform action PLAT_ACTION_GET_CHANNEL).
std::string channel();

// The text of `key` in the language table; "" without a table.
std::string lang(const std::string& key);

}  // namespace kit
