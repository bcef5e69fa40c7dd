// GameSDK: the facade through which start-up, the hall pump and the screens reach the game manager.
//
// It owns the one game manager (and through it the table model it is handed at construction) and
// the game id of the last init. Created once by the start-up code and deleted at unload (which stops
// the network loop and closes every connection). Engine thread only. getGameManager returns the same
// interface pointer for the facade's lifetime. This header names the game manager only: a screen
// that includes it sees neither the connections nor the protocol's messages.
#pragma once

#include <memory>

class GameManager;
class IGame;
class IGameEvent;
class IGameManager;
class ITableModel;
struct PlatUserInfo;

class GameSDK {
public:
    // The table model must not be null.
    explicit GameSDK(std::unique_ptr<ITableModel> table);
    ~GameSDK();
    GameSDK(const GameSDK&) = delete;
    GameSDK& operator=(const GameSDK&) = delete;

    // Stores the game id and starts the server log-in for the user (copied).
    void init(int gameId, const PlatUserInfo* user);
    IGameManager* getGameManager();
    // The game logic that hears the table model's events.
    void regGame(IGame* game);
    // Once per frame: the game manager's pump.
    void onGameSDKUpdate();
    void addListener(IGameEvent* listener);
    void removeListener(IGameEvent* listener);

    // The contained game manager itself (start-up code and tests; include its header to use it).
    GameManager& gameManager() { return *m_pGameManager; }
    int gameId() const { return m_gameId; }

private:
    std::unique_ptr<GameManager> m_pGameManager;
    int m_gameId = 0;
};
