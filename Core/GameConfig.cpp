/*
 * Turns two XML texts into look-up tables. parseConfig resets the store, copies values out of the
 * packaged text and frees its document; parseGameConfig empties the server tables, holds the new
 * text with its document and hands each top-level section to readServerSection. Both write
 * m_webUrls, so downloaded addresses are laid over the packaged ones, which the constructor reads
 * first. The look-ups search the filled tables, while getNode walks the held document, which is
 * how GConfig reaches sections that get no table here.
 */
#include "Core/GameConfig.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/XmlUtil.h"

using xmlutil::floatAttr;
using xmlutil::intAttr;
using xmlutil::nameIs;
using xmlutil::textAttr;

GameConfig* g_pGameConfig = nullptr;

namespace {

// Calls fn for every child element of section named element, in document order.
template <class Fn>
void forEachChild(xmlNodePtr section, const char* element, Fn fn) {
    for (xmlNodePtr c = xmlutil::firstElement(section); c != nullptr; c = xmlutil::nextElement(c))
        if (nameIs(c, element)) fn(c);
}

// "abc.1.2" -> "abc"; a text that starts with "." or has none is used whole.
std::string cutChannel(const std::string& channel) {
    size_t dot = channel.find('.');
    if (dot == std::string::npos || dot == 0) return channel;
    return channel.substr(0, dot);
}

// The channel's list, or the list of "default" when the cut channel has no entries.
template <class T>
const std::vector<T>* channelList(const std::map<std::string, std::vector<T>>& table, const std::string& channel) {
    // With lists for "abc" and "default", channel "abc.1" gets the "abc" list and "xyz.1" the
    // "default" one. An empty "abc" list counts as missing, but an empty "default" list is
    // returned as it is. The pointer leads into the map, so callers copy from it before the table
    // changes again.
    auto it = table.find(cutChannel(channel));
    if (it != table.end() && !it->second.empty()) return &it->second;
    it = table.find("default");
    if (it != table.end()) return &it->second;
    return nullptr;
}

GoodInfo readGood(xmlNodePtr n) {
    GoodInfo g;
    g.goodid = intAttr(n, "goodid");
    g.goodname = textAttr(n, "goodname");
    g.gooddesc = textAttr(n, "gooddesc");
    g.goodpic = textAttr(n, "goodpic");
    g.goodmoney = floatAttr(n, "goodmoney");
    g.coin = intAttr(n, "coin");
    g.goodtype = intAttr(n, "goodtype");
    g.flag = intAttr(n, "flag");
    g.onoff = intAttr(n, "onoff");
    g.platcoincount = intAttr(n, "platcoincount");
    g.platcointype = textAttr(n, "platcointype");
    return g;
}

MysShop readMysShop(xmlNodePtr n) {
    MysShop m;
    m.goodid = intAttr(n, "goodid");
    m.goodname = textAttr(n, "goodname");
    m.preprice = floatAttr(n, "preprice");
    m.price = floatAttr(n, "price");
    m.desc = textAttr(n, "desc");
    m.goodpic = textAttr(n, "goodpic");
    m.coin = intAttr(n, "coin");
    m.goodtype = intAttr(n, "goodtype");
    m.flag = intAttr(n, "flag");
    m.onoff = intAttr(n, "onoff");
    m.platcoincount = intAttr(n, "platcoincount");
    m.platcointype = textAttr(n, "platcointype");
    return m;
}

RegionInfo readRegion(xmlNodePtr n) {
    RegionInfo r;
    r.senceid = intAttr(n, "senceid");
    r.normalpic = textAttr(n, "normalpic");
    r.touchpic = textAttr(n, "touchpic");
    r.spacey = static_cast<float>(intAttr(n, "spacey"));  // an integer in the file
    r.sencetype = intAttr(n, "sencetype");
    r.name = textAttr(n, "name");
    r.desc = textAttr(n, "desc");
    return r;
}

TableConfig readTable(xmlNodePtr n) {
    TableConfig t;
    t.scenetype = intAttr(n, "scenetype", "sencetype");
    t.multyuser = intAttr(n, "multyuser");
    t.goldup = intAttr(n, "goldup");
    t.goldlower = intAttr(n, "goldlower");
    t.pointup = intAttr(n, "pointup");
    t.pointlower = intAttr(n, "pointlower");
    t.pourcoinup = intAttr(n, "pourcoinup");
    t.pourcoinlower = intAttr(n, "pourcoinlower");
    t.ticket = intAttr(n, "ticket");
    t.desc = textAttr(n, "desc");
    t.peopleup = intAttr(n, "peopleup", "people");
    t.peoplelower = intAttr(n, "peoplelower");
    t.skin = intAttr(n, "skin");
    t.flag = intAttr(n, "flag");
    t.goodid = intAttr(n, "goodid");
    t.goodcount = intAttr(n, "goodcount");
    return t;
}

}  // namespace

GameConfig::GameConfig() { parseConfig(); }

// A document sits either in m_heldDoc or in m_retiredDocs, never in both, so each is freed once.
// Nodes handed out by getNode end here too.
GameConfig::~GameConfig() {
    if (m_heldDoc != nullptr) xmlFreeDoc(m_heldDoc);
    for (xmlDocPtr doc : m_retiredDocs) xmlFreeDoc(doc);
}

void GameConfig::parseConfig() {
    std::string text = engine::FileUtils::instance().fileData("game_config.xml");
    parseConfig(text.data(), text.size());
}

bool GameConfig::parseConfig(const char* data, unsigned long length) {
    // Everything is reset before the parse, so a text that fails leaves no mix with older values.
    // The server tables go too and stay empty until parseGameConfig runs again. The held text and
    // its document are not touched, so getNode keeps answering from them.
    m_gameId = -1;
    m_confVersion = -1;
    m_levelInfos.clear();
    m_webUrls.clear();
    m_isDebug = false;
    m_debugIp.clear();
    m_debugPort = -1;
    m_downloadLimits = DownloadLimits();
    m_protect = ProtectInfo();
    m_loginGiveConfs.clear();
    m_playGiveConfs.clear();
    m_timeGiveConfs.clear();
    clearServerTables();

    xmlDocPtr doc = xmlutil::parse(data, length);
    if (doc == nullptr) return false;
    for (xmlNodePtr s = xmlutil::firstElement(xmlDocGetRootElement(doc)); s; s = xmlutil::nextElement(s)) {
        if (nameIs(s, "game")) {
            m_gameId = intAttr(s, "gameid");
            m_confVersion = intAttr(s, "confversion");
        } else if (nameIs(s, "levels")) {
            readLevels(s);
        } else if (nameIs(s, "webs")) {
            readWebs(s);
        } else if (nameIs(s, "debug")) {
            m_isDebug = textAttr(s, "switch", "isdebug") == "true";
            m_debugIp = textAttr(s, "ip");
            m_debugPort = intAttr(s, "port");
        } else if (nameIs(s, "download")) {
            readDownloadLimits(s);
        }
    }
    xmlFreeDoc(doc);
    return true;
}

// m_webUrls is not emptied here because it also holds the packaged addresses, such as the one
// behind getGameConfigUrl; clearing it would lose those that a download does not repeat.
void GameConfig::clearServerTables() {
    m_regionInfos.clear();
    m_tableConfigs.clear();
    m_goodsInfos.clear();
    m_serverList.clear();
    m_resVersions.clear();
    m_vipInfos.clear();
    m_mysShops.clear();
    m_switchs.clear();
}

void GameConfig::readDownloadLimits(xmlNodePtr section) {
    // A positive whole number, or 0 when the text is not one.
    auto positive = [section](const char* name) -> long long {
        const std::string text = textAttr(section, name);
        // At most 18 digits keeps the number below 10^18, which fits in 64 bits, so stoll cannot
        // throw. A sign, space or decimal point also gives 0: "-5" and "1.5" are refused, while
        // "007" reads as 7.
        if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoll(text);
    };
    if (const long long bytes = positive("maxbytes")) m_downloadLimits.maxBytes = bytes;
    // long may have only 32 bits: there "3000000000" exceeds LONG_MAX and the default rate stays,
    // where a plain cast would change the value.
    if (const long long rate = positive("minrate"); rate > 0 && rate <= LONG_MAX)
        m_downloadLimits.minBytesPerSecond = static_cast<long>(rate);
    if (const long long seconds = positive("stallseconds"); seconds > 0 && seconds <= 86400)
        m_downloadLimits.stallSeconds = static_cast<long>(seconds);
}

void GameConfig::readWebs(xmlNodePtr section) {
    forEachChild(section, "web", [this](xmlNodePtr n) {
        std::string key = textAttr(n, "webkey");
        // Assignment by key lets a downloaded address replace the packaged one with the same
        // webkey; keys the download omits keep their packaged address, and the last of several
        // duplicates wins.
        m_webUrls[key] = textAttr(n, "weburl");
    });
}

void GameConfig::readLevels(xmlNodePtr section) {
    forEachChild(section, "level", [this](xmlNodePtr n) {
        LevelInfo l;
        l.point = intAttr(n, "point");
        l.level = textAttr(n, "level");
        l.levelname = textAttr(n, "levelname");
        m_levelInfos.push_back(l);
    });
}

void GameConfig::readGiveCoins(xmlNodePtr section) {
    for (xmlNodePtr c = xmlutil::firstElement(section); c != nullptr; c = xmlutil::nextElement(c)) {
        if (nameIs(c, "protect")) {
            m_protect.lowcoin = intAttr(c, "lowcoin");
            m_protect.givecoin = intAttr(c, "givecoin");
            m_protect.count = intAttr(c, "count");
        } else if (nameIs(c, "logincoins")) {
            forEachChild(c, "logincoin", [this](xmlNodePtr n) {
                // The braces fill the struct by position, so the order here must match the field
                // order in the header. The fields are all int, so a swapped pair would still
                // compile.
                m_loginGiveConfs.push_back({intAttr(n, "day"), intAttr(n, "coin"), intAttr(n, "fare")});
            });
        } else if (nameIs(c, "playcoins")) {
            forEachChild(c, "playcoin", [this](xmlNodePtr n) {
                PlayGiveConf p;
                p.senceid = intAttr(n, "senceid");
                forEachChild(n, "give", [&p](xmlNodePtr g) {
                    p.gives.push_back({intAttr(g, "playcount"), intAttr(g, "coin"), intAttr(g, "fare")});
                });
                m_playGiveConfs.push_back(p);
            });
        } else if (nameIs(c, "timecoins")) {
            forEachChild(c, "timecoin", [this](xmlNodePtr n) {
                m_timeGiveConfs.push_back({intAttr(n, "time"), intAttr(n, "coin"), intAttr(n, "fare")});
            });
        }
    }
}

void GameConfig::readServerSection(xmlNodePtr s) {
    // Sections without a branch here, such as the "games" and "tigers" that GConfig reads, are
    // skipped and stay reachable through getNode. Regions, tables and servers are appended, so a
    // second section of the same name adds to the first.
    if (nameIs(s, "webs")) {
        readWebs(s);
    } else if (nameIs(s, "regions")) {
        forEachChild(s, "region", [this](xmlNodePtr n) { m_regionInfos.push_back(readRegion(n)); });
    } else if (nameIs(s, "goods")) {
        std::vector<GoodInfo> list;
        forEachChild(s, "good", [&list](xmlNodePtr n) { list.push_back(readGood(n)); });
        // A second section for the same channel replaces the first list instead of extending it.
        // For a channel other than "default", a section without goods stores an empty list, which
        // channelList treats as missing.
        m_goodsInfos[textAttr(s, "channel")] = std::move(list);
    } else if (nameIs(s, "scenes")) {
        forEachChild(s, "table", [this](xmlNodePtr n) { m_tableConfigs.push_back(readTable(n)); });
    } else if (nameIs(s, "servers")) {
        forEachChild(s, "server", [this](xmlNodePtr n) {
            ServerShard srv;
            srv.serverid = intAttr(n, "serverid");
            srv.servername = textAttr(n, "servername");
            srv.serverip = textAttr(n, "serverip");
            srv.serverport = intAttr(n, "serverport");
            m_serverList.push_back(srv);
        });
    } else if (nameIs(s, "givecoins")) {
        readGiveCoins(s);
    } else if (nameIs(s, "resources")) {
        forEachChild(s, "resource", [this](xmlNodePtr n) {
            std::string module = textAttr(n, "module");
            m_resVersions[module] = intAttr(n, "resversion", "ersversion");
        });
    } else if (nameIs(s, "vips")) {
        forEachChild(s, "vip", [this](xmlNodePtr n) {
            VipInfo v;
            v.level = intAttr(n, "level");
            v.toprecharge = intAttr(n, "toprecharge");
            v.givecoin = intAttr(n, "givecoin");
            v.goodid = intAttr(n, "goodid");
            m_vipInfos[v.level] = v;
        });
    } else if (nameIs(s, "mysshop")) {
        std::vector<MysShop> list;
        forEachChild(s, "good", [&list](xmlNodePtr n) { list.push_back(readMysShop(n)); });
        m_mysShops[textAttr(s, "channel")] = std::move(list);
    } else if (nameIs(s, "switchs")) {
        forEachChild(s, "switch", [this](xmlNodePtr n) {
            std::string key = textAttr(n, "key", "switchkey");
            // Only a value above 0 opens the switch: 1 is open, while 0 and the -1 of a missing
            // attribute are closed.
            m_switchs[key] = intAttr(n, "value", "switchValue") > 0;
        });
    }
}

int GameConfig::parseGameConfig(const char* data, unsigned long length) {
    clearServerTables();

    // Hold the whole text for getNode, also when it does not parse. Nodes of the previous document
    // may still be read by screens, so that document is kept, not freed.
    if (m_heldDoc != nullptr) m_retiredDocs.push_back(m_heldDoc);
    m_heldDoc = nullptr;
    // The text is copied, so the caller may release data afterwards. A null pointer becomes the
    // empty text, since assign must not be given null.
    m_gameXml.assign(data != nullptr ? data : "", data != nullptr ? length : 0);

    // The document parsed here is the one getNode reads: one parse per held text.
    m_heldDoc = xmlutil::parse(m_gameXml.data(), m_gameXml.size());
    // Set even when the parse gave null, so heldDocument does not parse a broken text again on
    // each getNode call.
    m_heldParsed = true;
    if (m_heldDoc == nullptr) {
        engine::log("game config does not parse");
        return 0;
    }
    xmlNodePtr first = xmlutil::firstElement(xmlDocGetRootElement(m_heldDoc));
    if (first == nullptr) {
        engine::log("game config has no sections");
        return 0;
    }
    for (xmlNodePtr s = first; s != nullptr; s = xmlutil::nextElement(s)) readServerSection(s);
    return 1;
}

xmlDocPtr GameConfig::heldDocument() {
    // parseGameConfig sets the flag itself, so this branch runs only for a getNode call that comes
    // before the first parseGameConfig; it parses the still empty m_gameXml, once.
    if (!m_heldParsed) {
        m_heldDoc = xmlutil::parse(m_gameXml.data(), m_gameXml.size());
        m_heldParsed = true;
    }
    return m_heldDoc;
}

// The node belongs to the held document, so callers must not free it. Among several sections of
// one name only the first is found, although readServerSection goes through them all.
xmlNodePtr GameConfig::getNode(const std::string& name) {
    xmlDocPtr doc = heldDocument();
    if (doc == nullptr) return nullptr;
    for (xmlNodePtr c = xmlutil::firstElement(xmlDocGetRootElement(doc)); c; c = xmlutil::nextElement(c))
        if (nameIs(c, name.c_str())) return c;
    return nullptr;
}

// With entries in ascending order, which the file must supply because nothing sorts them, point is
// the exclusive upper limit of a level. For limits 100, 500 and 1000, 99 points give the first
// entry, 100 already the second because the test is strict, and 1000 or more fall through to the
// last. Without levels the result is an empty record with point 0.
LevelInfo GameConfig::getLevel(int points) const {
    for (const LevelInfo& l : m_levelInfos)
        if (l.point > points) return l;
    if (!m_levelInfos.empty()) return m_levelInfos.back();
    return LevelInfo();
}

TableConfig* GameConfig::getTableConfig(int sceneId) {
    for (TableConfig& t : m_tableConfigs)
        if (t.scenetype == sceneId) return &t;
    return nullptr;
}

RegionInfo* GameConfig::getRegionInfo(int senceId) {
    for (RegionInfo& r : m_regionInfos)
        if (r.senceid == senceId) return &r;
    return nullptr;
}

std::vector<GoodInfo> GameConfig::getGoodsInfo(const std::string& channel) const {
    const std::vector<GoodInfo>* list = channelList(m_goodsInfos, channel);
    return list != nullptr ? *list : std::vector<GoodInfo>();
}

// Searches only the list that channelList picks: if "abc" has goods but not id 7, the answer for
// "abc.1" is false even when "default" lists 7. out is written only on success.
bool GameConfig::getGoodInfo(int goodid, GoodInfo& out, const std::string& channel) const {
    const std::vector<GoodInfo>* list = channelList(m_goodsInfos, channel);
    if (list == nullptr) return false;
    for (const GoodInfo& g : *list) {
        if (g.goodid == goodid) {
            out = g;
            return true;
        }
    }
    return false;
}

std::vector<MysShop> GameConfig::getMysShop(const std::string& channel) const {
    const std::vector<MysShop>* list = channelList(m_mysShops, channel);
    return list != nullptr ? *list : std::vector<MysShop>();
}

// A miss returns a record with goodid -1 but prices and counts of 0, so callers have to test
// goodid, not the numbers.
MysShop GameConfig::getMysShop(int goodid, const std::string& channel) const {
    const std::vector<MysShop>* list = channelList(m_mysShops, channel);
    if (list != nullptr)
        for (const MysShop& m : *list)
            if (m.goodid == goodid) return m;
    return MysShop();
}

bool GameConfig::isSwitchOpen(const std::string& key) const {
    auto it = m_switchs.find(key);
    return it != m_switchs.end() && it->second;
}

// An unlisted module gives 0, but a listed one whose version attribute is missing gives the -1
// that was stored for it.
int GameConfig::getResVersion(const std::string& module) const {
    auto it = m_resVersions.find(module);
    return it != m_resVersions.end() ? it->second : 0;
}

std::string GameConfig::getWebUrl(const std::string& webkey) const {
    auto it = m_webUrls.find(webkey);
    return it != m_webUrls.end() ? it->second : std::string();
}
