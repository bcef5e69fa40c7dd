/*
 * Builds an avatar picture's path: index 3 gives "Hall/common/head/head_3.png", or the same
 * "head/" part under the game's resource folder when the downloaded avatar archive exists there.
 */
#include "Core/res/ResPaths.h"

#include "Core/GameConfig.h"
#include "Core/res/GameResDown.h"

std::string getHeadPath(int index) {
    if (index < 0 || index > 19) index = 0;
    std::string root = kHallCommonDir;
    if (g_pGameConfig) {
        int gameId = g_pGameConfig->getGameID();
        int version = g_pGameConfig->getResVersion("head");
        if (GameResDown::isFileExist(gameId, version, "head", "default"))
            root = GameResDown::getResPath(gameId);
    }
    return root + "head/" + "head_" + std::to_string(index) + ".png";
}
