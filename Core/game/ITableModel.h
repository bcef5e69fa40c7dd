// ITableModel: the table model as the game manager holds it.
//
// The table model itself lives above the core (with the game logic it serves); the core knows it
// only through this interface. It is the table receiver of the current connection (ITableEvent), it
// learns which connection requests go out on and which game logic hears its events, and it reports
// the connection it holds.
//
// Ownership: the game manager owns the one table model for its whole life (handed to it at
// construction); the connection and the game logic are borrowed, never deleted. Engine thread only.
#pragma once

#include "Core/net/ITableEvent.h"

class IGame;
class IGameServer;

class ITableModel : public ITableEvent {
public:
    ~ITableModel() override = default;

    // Stores the game logic (none is allowed) and, when there is one, registers the table with it.
    virtual void regGame(IGame* game) = 0;
    // The connection requests go out on; null drops every request silently.
    virtual void setGameServer(IGameServer* server) = 0;
    virtual IGameServer* getGameServer() const = 0;
};
