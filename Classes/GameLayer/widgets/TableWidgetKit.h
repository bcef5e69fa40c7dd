// Small look-ups the seat widgets share beyond the screen kit's: the local player's user id and the
// last part of a sheet's name. Engine thread only.
#pragma once

#include <string>

namespace tablewidgets {

// The local player's user id as the game manager reports it; -1 without a game manager.
int ownUserId();
// The name after the last "/" ("game/images/smoke" -> "smoke").
std::string baseName(const std::string& path);

}  // namespace tablewidgets
