// Game: the global game object, g_game, which creates and owns the system's three long-lived objects
// (the platform object, the SDK facade and the game logic), wires them into the hall state and starts
// the start scene.
//
// g_game is a static object, constructed empty when the library loads and destroyed when it unloads
// (which deletes what it owns). initGame runs once, from the application's finished-launching
// callback; each object is created only when its pointer is still null, so a second call keeps them
// and repeats the other steps. Start-up has no failure path. Engine thread only.
#pragma once

#include <map>
#include <string>

class BaseGamePlat;
class GameSDK;
class CGameLogic;

class Game {
public:
    Game() = default;
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start-up sequence: platform object and its versions, the search path of game type 1, the
    // SDK facade, the game logic, the configuration and language table, the hall state's handles, the
    // sound table, the start scene, then the table scenes' registrations.
    void initGame();
    // Fills the sound table: each sound id with its file under the current game's resource root.
    void initSound();

    GameSDK* getGameSDK() const { return m_pGameSDK; }
    BaseGamePlat* getGamePlat() const { return m_pGamePlat; }
    CGameLogic* getGameLogic() const { return m_pGameLogic; }
    const std::map<int, std::string>& soundMap() const { return m_soundMap; }

    // Tests: a platform object to use in place of the Android one (owned from here on; call before
    // initGame), and deletion of everything owned, as at unload.
    void setGamePlat(BaseGamePlat* plat);
    // Tests: a game logic to use in place of the one initGame creates (retained; the previous one is
    // released), also as the hall state's handle.
    void setGameLogic(CGameLogic* logic);
    void resetForTest();

private:
    GameSDK* m_pGameSDK = nullptr;
    BaseGamePlat* m_pGamePlat = nullptr;
    CGameLogic* m_pGameLogic = nullptr;  // reference counted: one reference held here
    std::map<int, std::string> m_soundMap;
};

extern Game g_game;
