// GameSDK: the facade through which start-up, the hall pump and the screens reach the game manager.
//
// It contains the one game manager by value and the game id of the last init. Created once by the
// start-up code and deleted at unload (which stops the network loop and closes every connection).
// Engine thread only. getGameManager returns the same interface pointer for the facade's lifetime.
#pragma once

#include "Core/game/GameManager.h"

class IGame;
class IGameEvent;

class GameSDK {
public:
    GameSDK() = default;
    ~GameSDK() = default;
    GameSDK(const GameSDK&) = delete;
    GameSDK& operator=(const GameSDK&) = delete;

    // Stores the game id and starts the server log-in for the user (copied).
    void init(int gameId, const PlatUserInfo* user);
    IGameManager* getGameManager() { return &m_gameManager; }
    // The game logic that hears the table model's events.
    void regGame(IGame* game) { m_gameManager.regGame(game); }
    // Once per frame: the game manager's pump.
    void onGameSDKUpdate() { m_gameManager.onGameUpdate(); }
    void addListener(IGameEvent* listener) { m_gameManager.addListener(listener); }
    void removeListener(IGameEvent* listener) { m_gameManager.removeListener(listener); }

    // The contained game manager itself (start-up code and tests).
    GameManager& gameManager() { return m_gameManager; }
    int gameId() const { return m_gameId; }

private:
    GameManager m_gameManager;
    int m_gameId = 0;
};
