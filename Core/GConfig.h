// The per-room coin table ("games") and the slot machine's payout table ("tigers") of the downloaded
// configuration, read on demand through g_pGameConfig->getNode.
//
// Built by the table scenes, the slot machine and its detail screen, each its own. Engine thread.
// init of a section that is absent (or without g_pGameConfig) leaves the lists as they were; a
// missing attribute reads -1 (-1.0 for reals) and is logged.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

struct GameInfoConfig {
    int sceneid = -1;
    int coins1 = -1;
    int coins2 = -1;
    int coins3 = -1;
    int coins4 = -1;
    int mincoins = -1;
};

struct GameTigerConfig {
    int display = -1;
    float times0 = -1.0f;
    float times1 = -1.0f;
    float times2 = -1.0f;
    float times3 = -1.0f;
    float times4 = -1.0f;
    float times5 = -1.0f;
    float times6 = -1.0f;
};

class GConfig {
public:
    GConfig() = default;

    // Rebuilds the list of the named section ("games" or "tigers"); other names do nothing.
    void init(const std::string& name);

    std::vector<GameInfoConfig> getGameInfoCoing() const { return m_games; }
    // The first entry of that scene, or null; valid until the next init("games").
    GameInfoConfig* getGameInfoCoing(int sceneId);
    std::vector<GameTigerConfig> getGameTigerCoing() const { return m_tigers; }

private:
    void parseGConfig(xmlNodePtr node);
    void parseTigerConfig(xmlNodePtr node);

    std::vector<GameInfoConfig> m_games;
    std::vector<GameTigerConfig> m_tigers;
};
