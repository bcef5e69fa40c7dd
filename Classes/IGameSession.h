// What the hall tells the game logic of the player's session: the local time (seconds) of the last
// successful log-in, as the hall state records it. The game logic implements it; the hall reaches it
// through the hall state (Lobby::getGameSession), never through the game logic's own header. Engine
// thread only.
#pragma once

class IGameSession {
public:
    virtual void setLoginTime(long seconds) = 0;

protected:
    ~IGameSession() = default;
};
