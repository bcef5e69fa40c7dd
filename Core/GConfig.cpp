/*
 * Copies two sections of the held server configuration into plain structs. init asks g_pGameConfig
 * for the section's node, and the parser for that name clears its own list and refills it in
 * document order, leaving the other list alone. Look-ups by scene search these copies, so a list
 * shows the configuration as it was at its last init, not one downloaded since.
 */
#include "Core/GConfig.h"

#include "Core/GameConfig.h"
#include "Core/util/XmlUtil.h"

using xmlutil::floatAttr;
using xmlutil::intAttr;

void GConfig::init(const std::string& name) {
    if (g_pGameConfig == nullptr) return;
    xmlNodePtr node = g_pGameConfig->getNode(name);
    if (node == nullptr) return;
    if (name == "games") {
        parseGConfig(node);
    } else if (name == "tigers") {
        parseTigerConfig(node);
    }
}

GameInfoConfig* GConfig::getGameInfoCoing(int sceneId) {
    for (GameInfoConfig& g : m_games)
        if (g.sceneid == sceneId) return &g;
    return nullptr;
}

void GConfig::parseGConfig(xmlNodePtr node) {
    // init has found the section by now, so one without game elements leaves an empty list.
    m_games.clear();
    for (xmlNodePtr n = xmlutil::firstElement(node); n != nullptr; n = xmlutil::nextElement(n)) {
        if (!xmlutil::nameIs(n, "game")) continue;
        GameInfoConfig g;
        g.sceneid = intAttr(n, "sceneid");
        g.coins1 = intAttr(n, "coins1");
        g.coins2 = intAttr(n, "coins2");
        g.coins3 = intAttr(n, "coins3");
        g.coins4 = intAttr(n, "coins4");
        g.mincoins = intAttr(n, "mincoins");
        m_games.push_back(g);
    }
}

void GConfig::parseTigerConfig(xmlNodePtr node) {
    m_tigers.clear();
    for (xmlNodePtr n = xmlutil::firstElement(node); n != nullptr; n = xmlutil::nextElement(n)) {
        if (!xmlutil::nameIs(n, "tiger")) continue;
        GameTigerConfig t;
        t.display = intAttr(n, "display");
        t.times0 = floatAttr(n, "times0");
        t.times1 = floatAttr(n, "times1");
        t.times2 = floatAttr(n, "times2");
        t.times3 = floatAttr(n, "times3");
        t.times4 = floatAttr(n, "times4");
        t.times5 = floatAttr(n, "times5");
        t.times6 = floatAttr(n, "times6");
        m_tigers.push_back(t);
    }
}
