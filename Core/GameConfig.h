// The configuration store: the packaged "game_config.xml" (game id, configuration version, player
// levels, web addresses, debug server, resource-download limits) and the server configuration that the game manager
// downloads (regions, rooms, goods per channel, servers, gifts, resource versions, VIPs, the
// mystery shop, switches), both parsed from memory.
//
// One process-wide instance, g_pGameConfig, created at start-up and never deleted. Engine thread
// only. Look-ups never fail: an absent room or region gives null, an absent goods id false or an
// empty record, an absent web key the empty text, an absent switch false. Pointers returned by
// getTableConfig / getRegionInfo stay valid until the next parseGameConfig; nodes returned by
// getNode stay valid for the rest of the run.
#pragma once

#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

#include "Core/res/DownloadLimits.h"

struct LevelInfo {
    int point = 0;
    std::string level;
    std::string levelname;
};

struct RegionInfo {
    int senceid = -1;
    std::string normalpic;
    std::string touchpic;
    float spacey = -1.0f;
    int sencetype = -1;  // 1 snatch-the-banker, 2 world-war, 3 hundred-player, 4 athletics bullfight
    std::string name;
    std::string desc;
};

struct TableConfig {
    int scenetype = -1;  // the room's scene id
    int multyuser = -1;
    int goldup = -1;  // coin upper bound, -1 none
    int goldlower = -1;
    int pointup = -1;
    int pointlower = -1;
    int pourcoinup = -1;
    int pourcoinlower = -1;
    int ticket = -1;
    std::string desc;  // the room's name
    int peopleup = -1;
    int peoplelower = -1;
    int skin = -1;  // the base bet
    int flag = -1;
    int goodid = -1;  // goods offered when the coins fall short, -1 none
    int goodcount = -1;
};

struct GoodInfo {
    int goodid = -1;
    std::string goodname;
    std::string gooddesc;
    std::string goodpic;
    float goodmoney = -1.0f;
    int coin = -1;
    int goodtype = -1;
    int flag = -1;
    int onoff = -1;
    int platcoincount = -1;
    std::string platcointype;
};

struct MysShop {
    int goodid = -1;
    std::string goodname;
    float preprice = 0.0f;
    float price = 0.0f;
    std::string desc;
    std::string goodpic;
    int coin = 0;
    int goodtype = 0;
    int flag = 0;
    int onoff = 0;
    int platcoincount = 0;
    std::string platcointype;
};

struct ServerShard {
    int serverid = -1;
    std::string servername;
    std::string serverip;
    int serverport = -1;
};

struct VipInfo {
    int level = -1;
    int toprecharge = -1;
    int givecoin = -1;
    int goodid = -1;
};

struct LoginGiveConf {
    int day = -1;
    int coin = -1;
    int fare = -1;
};

struct TimeGivecConf {
    int time = -1;
    int coin = -1;
    int fare = -1;
};

struct SencePlayGive {
    int playcount = -1;
    int coin = -1;
    int fare = -1;
};

struct PlayGiveConf {
    int senceid = -1;
    std::vector<SencePlayGive> gives;
};

// The bankruptcy-protection values of the server configuration.
struct ProtectInfo {
    int lowcoin = -1;
    int givecoin = -1;
    int count = -1;
};

class GameConfig {
public:
    // Builds the empty store, then reads the packaged "game_config.xml".
    GameConfig();
    ~GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Empties every table and reads "game_config.xml" through the engine's file utility; a missing
    // or malformed file leaves the defaults.
    void parseConfig();
    // The same from a packaged text in memory; false when it is not XML.
    bool parseConfig(const char* data, unsigned long length);

    // Replaces the server tables from a downloaded configuration and holds the text for getNode.
    // 1 on success; 0 when the text is not XML or its root has no child elements (the server tables
    // are then empty).
    int parseGameConfig(const char* data, unsigned long length);

    int getGameID() const { return m_gameId; }
    ProtectInfo getProptectInfo() const { return m_protect; }
    std::string getGameXmlInfo() const { return m_gameXml; }

    LevelInfo getLevel(int points) const;
    std::vector<LevelInfo> getLevelInfos() const { return m_levelInfos; }

    std::vector<TableConfig> getTableConfigs() const { return m_tableConfigs; }
    std::vector<RegionInfo> getRegionInfos() const { return m_regionInfos; }
    TableConfig* getTableConfig(int sceneId);
    RegionInfo* getRegionInfo(int senceId);

    // Goods and mystery-shop look-ups cut the channel before its first "." (unless the text starts
    // with it) and fall back to the channel "default" when the cut channel has no entries.
    std::vector<GoodInfo> getGoodsInfo(const std::string& channel) const;
    bool getGoodInfo(int goodid, GoodInfo& out, const std::string& channel) const;
    std::vector<MysShop> getMysShop(const std::string& channel) const;
    MysShop getMysShop(int goodid, const std::string& channel) const;

    bool isSwitchOpen(const std::string& key) const;
    // The version of a resource package by module name; 0 for a module that is not listed.
    int getResVersion(const std::string& module) const;

    std::string getWebUrl(const std::string& webkey) const;
    // <download maxbytes=".." minrate=".." stallseconds=".."/> of the packaged configuration; each
    // value missing, not a number or not positive keeps its default.
    DownloadLimits getDownloadLimits() const { return m_downloadLimits; }
    std::string getRecommondUrl() const { return getWebUrl("recommondurl"); }
    std::string getMoreGameUrl() const { return getWebUrl("moregameurl"); }
    std::string getNoticeUrl() const { return getWebUrl("noticeurl"); }
    std::string getExchangeUrl() const { return getWebUrl("exchangeurl"); }
    std::string getGameConfigUrl() const { return getWebUrl("gameconfigurl"); }
    std::string getModifyUserInfoUrl() const { return getWebUrl("modifyurl"); }
    std::string getVerUpdateUrl() const { return getWebUrl("updateurl"); }
    std::string getServerListUtl() const { return getWebUrl("serverurl"); }
    std::string getPlatLoginUrl() const { return getWebUrl("loginurl"); }

    // The first child element of the held server configuration's root with that name, or null.
    // The held text is parsed once and its document kept; documents of replaced texts are kept too,
    // so a returned node stays valid for the rest of the run.
    xmlNodePtr getNode(const std::string& name);

    // Read directly by the game manager, the hall state and the hall screens.
    int m_confVersion = -1;
    std::vector<ServerShard> m_serverList;
    bool m_isDebug = false;
    std::string m_debugIp;
    int m_debugPort = -1;
    DownloadLimits m_downloadLimits;
    std::map<std::string, int> m_resVersions;
    std::map<int, VipInfo> m_vipInfos;
    std::vector<LoginGiveConf> m_loginGiveConfs;
    std::vector<PlayGiveConf> m_playGiveConfs;
    std::vector<TimeGivecConf> m_timeGiveConfs;

private:
    void clearServerTables();
    void readWebs(xmlNodePtr section);
    void readDownloadLimits(xmlNodePtr section);
    void readLevels(xmlNodePtr section);
    void readServerSection(xmlNodePtr section);
    void readGiveCoins(xmlNodePtr section);
    // The document of the held text, parsed on first use; null when it does not parse.
    xmlDocPtr heldDocument();

    int m_gameId = -1;
    std::vector<TableConfig> m_tableConfigs;
    std::map<std::string, std::vector<GoodInfo>> m_goodsInfos;
    std::vector<RegionInfo> m_regionInfos;
    std::vector<LevelInfo> m_levelInfos;
    ProtectInfo m_protect;
    std::map<std::string, std::string> m_webUrls;
    std::string m_gameXml;
    std::map<std::string, std::vector<MysShop>> m_mysShops;
    std::map<std::string, bool> m_switchs;

    xmlDocPtr m_heldDoc = nullptr;
    bool m_heldParsed = false;  // m_heldDoc reflects m_gameXml (null: it did not parse)
    std::vector<xmlDocPtr> m_retiredDocs;
};

extern GameConfig* g_pGameConfig;
