// The SDK facade.
#include "Core/game/GameSDK.h"

#include <utility>

#include "Core/game/GameManager.h"

// Hands calls straight on to the game manager built around the given table model; nothing is
// queued or checked here.
GameSDK::GameSDK(std::unique_ptr<ITableModel> table)
    : m_pGameManager(std::make_unique<GameManager>(std::move(table))) {}

// Defined here because the header only forward-declares GameManager, and unique_ptr needs the
// complete type to delete it.
GameSDK::~GameSDK() = default;

void GameSDK::init(int gameId, const PlatUserInfo* user) {
    // Stored even when the manager turns down a null user.
    m_gameId = gameId;
    m_pGameManager->init(gameId, user);
}

IGameManager* GameSDK::getGameManager() {
    return m_pGameManager.get();
}

void GameSDK::regGame(IGame* game) {
    m_pGameManager->regGame(game);
}

void GameSDK::onGameSDKUpdate() {
    m_pGameManager->onGameUpdate();
}

void GameSDK::addListener(IGameEvent* listener) {
    m_pGameManager->addListener(listener);
}

void GameSDK::removeListener(IGameEvent* listener) {
    m_pGameManager->removeListener(listener);
}
