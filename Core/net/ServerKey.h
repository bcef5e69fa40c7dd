// ServerKey: the key of a server connection in the connection manager, ordered by game id first,
// then by server id. Plain value type.
#pragma once

struct ServerKey {
    int serverId = 0;
    int gameId = 0;

    ServerKey() = default;
    ServerKey(int server, int game) : serverId(server), gameId(game) {}

    bool operator<(const ServerKey& other) const {
        if (gameId != other.gameId) return gameId < other.gameId;
        return serverId < other.serverId;
    }
    bool operator==(const ServerKey& other) const {
        return serverId == other.serverId && gameId == other.gameId;
    }
    bool operator!=(const ServerKey& other) const { return !(*this == other); }
};
