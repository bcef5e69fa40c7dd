// The SDK facade.
#include "Core/game/GameSDK.h"

void GameSDK::init(int gameId, const PlatUserInfo* user) {
    m_gameId = gameId;
    m_gameManager.init(gameId, user);
}
