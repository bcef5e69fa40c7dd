/*
 * Exercises GameConfig through its two readers. The constructor loads the packaged file, and
 * parseConfig reads text of that kind: ids, levels, debug server, download limits. parseGameConfig
 * reads the downloaded text, which fills the server tables, goods and switches and is also held
 * whole for getGameXmlInfo and getNode. Both feed the web addresses. Many tests parse several
 * texts into one object, so they also show what a new text replaces, merges or leaves alone.
 * Missing attributes are checked through the engine's log as well as through the resulting values.
 */
#include "Core/GameConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/core/CoreTestUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/XmlUtil.h"

namespace {

struct GameConfigTest : ::testing::Test {
    // Order matters: the constructor reads the packaged file, so the resource root must be set
    // before it. The log is emptied before it too, which drops the messages of earlier tests but
    // keeps those written during loading.
    void SetUp() override {
        coretest::useProjectResources();
        engine::test::clearLog();
        config = std::make_unique<GameConfig>();
    }
    // Returns the status instead of asserting it, because refused texts are tested as well: 1
    // means read, 0 means refused or without content. The explicit size lets zero bytes inside the
    // text through.
    int parse(const std::string& text) { return config->parseGameConfig(text.data(), text.size()); }
    std::unique_ptr<GameConfig> config;
};

TEST_F(GameConfigTest, PackagedFileGivesIdsLevelsWebAddressesAndDebugServer) {
    EXPECT_EQ(config->getGameID(), 106);
    EXPECT_EQ(config->m_confVersion, 5);
    EXPECT_FALSE(config->m_isDebug);
    EXPECT_EQ(config->m_debugIp, "127.0.0.1");
    EXPECT_EQ(config->m_debugPort, 18081);
    EXPECT_FALSE(config->getLevelInfos().empty());
    // Every web key that the system reads is configured, on the local dev server.
    for (const char* key : {"recommondurl", "moregameurl", "noticeurl", "exchangeurl", "gameconfigurl", "modifyurl",
                            "updateurl", "serverurl", "loginurl", "reporturl", "switchurl", "activeconfurl",
                            "gameresurl", "activityurl", "gamehelpurl", "newactivity"}) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 when the address begins with the dev server, npos otherwise.
        EXPECT_EQ(config->getWebUrl(key).rfind("http://127.0.0.1:18080/", 0), 0u) << key;
    }
    EXPECT_EQ(config->getRecommondUrl(), config->getWebUrl("recommondurl"));
    EXPECT_EQ(config->getPlatLoginUrl(), config->getWebUrl("loginurl"));
    EXPECT_EQ(config->getServerListUtl(), config->getWebUrl("serverurl"));
    EXPECT_EQ(config->getWebUrl("nosuchkey"), "");
    // Before any download the server tables are empty and look-ups give nothing.
    EXPECT_TRUE(config->m_serverList.empty());
    EXPECT_EQ(config->getTableConfig(1), nullptr);
    EXPECT_EQ(config->getNode("games"), nullptr);
    // Until a downloaded text sets them, the protection values are -1, which keeps "not
    // configured" apart from a real 0.
    ProtectInfo p = config->getProptectInfo();
    EXPECT_EQ(p.lowcoin, -1);
    EXPECT_EQ(p.givecoin, -1);
    EXPECT_EQ(p.count, -1);
}

TEST_F(GameConfigTest, MissingOrBrokenPackagedFileKeepsDefaults) {
    // The root is moved before the second object is built, since the fixture's own config has
    // already loaded the packaged file. The next SetUp sets the root back.
    engine::FileUtils::instance().setResourceRoot(coretest::sourceDir() + "/tests/core/fixtures/none");
    GameConfig missing;
    EXPECT_EQ(missing.getGameID(), -1);
    EXPECT_EQ(missing.m_confVersion, -1);
    EXPECT_TRUE(missing.getLevelInfos().empty());
    EXPECT_EQ(missing.getWebUrl("recommondurl"), "");
    EXPECT_FALSE(missing.m_isDebug);
    // The text breaks off inside the game tag. Its gameid 3 must not leak out of the failed parse,
    // so the id stays at -1.
    std::string broken = "<config><game gameid=\"3\"";
    EXPECT_FALSE(missing.parseConfig(broken.data(), broken.size()));
    EXPECT_EQ(missing.getGameID(), -1);
}

TEST_F(GameConfigTest, DebugSwitchIsOnOnlyForExactlyTrue) {
    struct Case {
        const char* attr;
        bool on;
    };
    // The comparison is exact, so neither other capitals nor a 1 will do. All cases go through the
    // same object: the first turns the flag on, and the later ones show that a new text turns it
    // off again.
    for (Case c : {Case{"switch=\"true\"", true}, Case{"switch=\"TRUE\"", false}, Case{"switch=\"1\"", false},
                   Case{"", false}}) {
        std::string text = std::string("<c><debug ") + c.attr + " ip=\"10.0.0.1\" port=\"9\"/></c>";
        engine::test::clearLog();
        ASSERT_TRUE(config->parseConfig(text.data(), text.size()));
        EXPECT_EQ(config->m_isDebug, c.on) << c.attr;
        EXPECT_EQ(config->m_debugIp, "10.0.0.1");
        EXPECT_EQ(config->m_debugPort, 9);
        // Only the last case leaves the attribute out. It is logged under the name "isdebug"
        // although the attribute is called switch, and the ip and port beside it are still read.
        if (*c.attr == '\0') {
            EXPECT_TRUE(engine::test::logContains("xml parse failed : isdebug"));
        }
    }
}

TEST_F(GameConfigTest, DownloadLimitsComeFromTheDownloadElement) {
    // The packaged file's.
    EXPECT_EQ(config->getDownloadLimits().maxBytes, 64LL * 1024 * 1024);
    EXPECT_EQ(config->getDownloadLimits().minBytesPerSecond, 1024);
    EXPECT_EQ(config->getDownloadLimits().stallSeconds, 30);
    // A default-constructed value supplies the expected fallbacks, so the cases hold even if the
    // defaults are changed.
    const DownloadLimits d;
    struct Case {
        const char* element;
        long long maxBytes;
        long minRate, stallSeconds;
    };
    // Each attribute falls back on its own. 5000000000 does not fit 32 bits and must survive
    // whole; 99999999999999999999 does not fit 64 bits and gives the default. So do zero, a
    // negative number, text that is no number, and a stall time of 999999 seconds.
    const Case cases[] = {
        {"<download maxbytes=\"5000000000\" minrate=\"10\" stallseconds=\"2\"/>", 5000000000LL, 10, 2},
        {"<download maxbytes=\"1000\"/>", 1000, d.minBytesPerSecond, d.stallSeconds},
        {"<download maxbytes=\"0\" minrate=\"-5\" stallseconds=\"x\"/>", d.maxBytes, d.minBytesPerSecond,
         d.stallSeconds},
        {"<download maxbytes=\"99999999999999999999\" stallseconds=\"999999\"/>", d.maxBytes, d.minBytesPerSecond,
         d.stallSeconds},
        {"", d.maxBytes, d.minBytesPerSecond, d.stallSeconds},
    };
    // One object reads all the cases in turn, so an attribute that is absent or refused must go
    // back to its default and not keep the value of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string text = std::string("<c>") + c.element + "</c>";
        ASSERT_TRUE(config->parseConfig(text.data(), text.size()));
        EXPECT_EQ(config->getDownloadLimits().maxBytes, c.maxBytes);
        EXPECT_EQ(config->getDownloadLimits().minBytesPerSecond, c.minRate);
        EXPECT_EQ(config->getDownloadLimits().stallSeconds, c.stallSeconds);
    }
}

TEST_F(GameConfigTest, LevelLookUp) {
    std::string text =
        "<c><levels><level point=\"100\" level=\"L1\" levelname=\"a\"/><level point=\"500\" level=\"L2\" "
        "levelname=\"b\"/><level point=\"1000\" level=\"L3\" levelname=\"c\"/></levels></c>";
    ASSERT_TRUE(config->parseConfig(text.data(), text.size()));
    struct Case {
        int points;
        const char* level;
    };
    // A level's point is its exclusive upper bound: 99 is below 100 and gives L1, while 100 is
    // not, so the search moves on to L2. Points at or beyond the last bound, 1000 here, stay on
    // the last level, and negative points land on the first.
    for (Case c : {Case{0, "L1"}, Case{99, "L1"}, Case{100, "L2"}, Case{499, "L2"}, Case{500, "L3"}, Case{999, "L3"},
                   Case{1000, "L3"}, Case{2000000, "L3"}, Case{-5, "L1"}}) {
        EXPECT_EQ(config->getLevel(c.points).level, c.level) << c.points;
    }
    // A packaged text without levels empties the list instead of keeping the three above, and the
    // look-up then returns a blank LevelInfo.
    std::string none = "<c><game gameid=\"1\"/></c>";
    ASSERT_TRUE(config->parseConfig(none.data(), none.size()));
    LevelInfo empty = config->getLevel(10);
    EXPECT_EQ(empty.point, 0);
    EXPECT_EQ(empty.level, "");
    EXPECT_EQ(empty.levelname, "");
}

TEST_F(GameConfigTest, FullServerConfiguration) {
    ASSERT_EQ(parse(coretest::readSourceFile("tests/core/fixtures/server_config.xml")), 1);
    ASSERT_EQ(config->getRegionInfos().size(), 4u);
    RegionInfo* r = config->getRegionInfo(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->spacey, 12.0f);  // read as an integer
    EXPECT_EQ(r->sencetype, 1);
    EXPECT_EQ(r->name, "Beginner");
    EXPECT_EQ(config->getRegionInfo(99), nullptr);

    ASSERT_EQ(config->getTableConfigs().size(), 4u);
    TableConfig* t = config->getTableConfig(2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->goldup, -1);  // absent: no upper bound
    EXPECT_EQ(t->goldlower, 20000);
    EXPECT_EQ(t->desc, "Middle room");
    EXPECT_EQ(t->skin, 1000);
    EXPECT_EQ(t->goodid, 2);
    EXPECT_TRUE(engine::test::logContains("xml parse failed : goldup"));

    ASSERT_EQ(config->m_serverList.size(), 2u);
    EXPECT_EQ(config->m_serverList[1].serverid, 2);
    EXPECT_EQ(config->m_serverList[1].serverip, "127.0.0.1");
    EXPECT_EQ(config->m_serverList[1].serverport, 18082);

    GoodInfo g;
    EXPECT_TRUE(config->getGoodInfo(2, g, "default"));
    // 12.5 has an exact binary form, so comparing the float for equality is sound here.
    EXPECT_EQ(g.goodmoney, 12.5f);  // reals keep their fraction
    EXPECT_EQ(g.coin, 120000);

    ProtectInfo p = config->getProptectInfo();
    EXPECT_EQ(p.lowcoin, 1000);
    EXPECT_EQ(p.givecoin, 2000);
    EXPECT_EQ(p.count, 3);
    ASSERT_EQ(config->m_loginGiveConfs.size(), 2u);
    EXPECT_EQ(config->m_loginGiveConfs[1].coin, 2000);
    ASSERT_EQ(config->m_playGiveConfs.size(), 1u);
    ASSERT_EQ(config->m_playGiveConfs[0].gives.size(), 2u);
    EXPECT_EQ(config->m_playGiveConfs[0].gives[1].playcount, 10);
    ASSERT_EQ(config->m_timeGiveConfs.size(), 1u);
    EXPECT_EQ(config->m_timeGiveConfs[0].time, 300);

    EXPECT_EQ(config->getResVersion("sound"), 3);
    EXPECT_EQ(config->getResVersion("head"), 2);
    // A module that is not listed reads as 0. That differs from a listed module without a version
    // attribute, which reads as -1.
    EXPECT_EQ(config->getResVersion("nosuchmodule"), 0);
    // The count is checked first because indexing a map with a missing key would insert an empty
    // entry.
    ASSERT_EQ(config->m_vipInfos.count(2), 1u);
    EXPECT_EQ(config->m_vipInfos[2].givecoin, 5000);

    MysShop m = config->getMysShop(11, "demo.7");  // demo has no mystery shop: "default"
    EXPECT_EQ(m.goodid, 11);
    EXPECT_EQ(m.preprice, 30.0f);
    EXPECT_EQ(m.price, 12.5f);
    // A goodid of -1 is how the look-up by id says that the channel has no such entry.
    EXPECT_EQ(config->getMysShop(12, "default").goodid, -1);

    EXPECT_TRUE(config->isSwitchOpen("quicksence"));
    EXPECT_FALSE(config->isSwitchOpen("payduanxin"));
    EXPECT_FALSE(config->isSwitchOpen("nosuchswitch"));

    // Server web addresses are merged into the packaged ones.
    EXPECT_EQ(config->getNoticeUrl(), "http://127.0.0.1:18080/notice2");
    EXPECT_EQ(config->getWebUrl("paypage"), "http://127.0.0.1:18080/pay");
    EXPECT_EQ(config->getWebUrl("recommondurl"), "http://127.0.0.1:18080/recommond");
    EXPECT_NE(config->getGameXmlInfo().find("<gameconfig>"), std::string::npos);
}

TEST_F(GameConfigTest, ChannelCutAndDefaultFallback) {
    ASSERT_EQ(parse("<r>"
                    "<goods channel=\"default\"><good goodid=\"1\"/></goods>"
                    "<goods channel=\"abc\"><good goodid=\"2\"/><good goodid=\"3\"/></goods>"
                    "<goods channel=\".x\"><good goodid=\"4\"/></goods>"
                    "<goods channel=\"empty\"></goods>"
                    "<goods><good goodid=\"5\"/></goods>"
                    "<goods channel=\"twice\"><good goodid=\"6\"/></goods>"
                    "<goods channel=\"twice\"><good goodid=\"7\"/></goods>"
                    "</r>"),
              1);
    struct Case {
        const char* channel;
        std::vector<int> ids;
    };
    // The channel is cut at its first dot, so "abc.1.2" reads "abc" and "nosuch.abc" reads
    // "nosuch", which falls back to "default". A leading dot does not cut: ".x" finds its own
    // list, not the nameless one. A listed channel without goods falls back too. Goods without a
    // channel attribute are stored under the empty name, and of two lists with the same name the
    // later replaces the earlier.
    const std::vector<Case> cases = {
        {"abc", {2, 3}},     {"abc.2", {2, 3}}, {"abc.1.2", {2, 3}}, {".x", {4}},  {"nosuch", {1}},
        {"nosuch.abc", {1}}, {"empty", {1}},    {"", {5}},           {"twice", {7}}, {"default", {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const GoodInfo& g : config->getGoodsInfo(c.channel)) ids.push_back(g.goodid);
        EXPECT_EQ(ids, c.ids) << "channel '" << c.channel << "'";
    }
    GoodInfo out;
    // A marker to show that a failed look-up leaves the caller's object untouched.
    out.goodname = "kept";
    EXPECT_FALSE(config->getGoodInfo(9, out, "abc"));
    EXPECT_EQ(out.goodname, "kept");
    EXPECT_TRUE(config->getGoodInfo(3, out, "abc.9"));
    EXPECT_EQ(out.goodid, 3);
    EXPECT_FALSE(config->getGoodInfo(1, out, "abc"));  // the channel has goods: no fallback

    // Without a "default" list an unknown channel reads an empty list.
    ASSERT_EQ(parse("<r><goods channel=\"abc\"><good goodid=\"2\"/></goods></r>"), 1);
    EXPECT_TRUE(config->getGoodsInfo("other").empty());
    EXPECT_TRUE(config->getMysShop("other").empty());
    EXPECT_EQ(config->getMysShop(2, "other").goodid, -1);
}

TEST_F(GameConfigTest, SwitchValues) {
    ASSERT_EQ(parse("<r><switchs><switch key=\"one\" value=\"1\"/><switch key=\"zero\" value=\"0\"/>"
                    "<switch key=\"neg\" value=\"-3\"/><switch key=\"none\"/><switch key=\"big\" value=\"7x\"/>"
                    "</switchs></r>"),
              1);
    struct Case {
        const char* key;
        bool open;
    };
    // Open means a number above zero. Of "7x" the leading digits count, giving 7 and so open,
    // while -3 is closed. A switch without a value and one that is not listed are both closed, but
    // the missing value is also logged.
    for (Case c : {Case{"one", true}, Case{"zero", false}, Case{"neg", false}, Case{"none", false},
                   Case{"big", true}, Case{"absent", false}}) {
        EXPECT_EQ(config->isSwitchOpen(c.key), c.open) << c.key;
    }
    EXPECT_TRUE(engine::test::logContains("xml parse failed : switchValue"));
}

TEST_F(GameConfigTest, MissingAttributesTakeDefaultsAndAreLogged) {
    // The elements are present but bare, except that the resource needs its module name to be
    // found again below. Missing numbers become -1 and missing texts become empty.
    ASSERT_EQ(parse("<r><scenes><table/></scenes><regions><region/></regions>"
                    "<resources><resource module=\"m\"/></resources></r>"),
              1);
    ASSERT_EQ(config->getTableConfigs().size(), 1u);
    TableConfig t = config->getTableConfigs()[0];
    EXPECT_EQ(t.scenetype, -1);
    EXPECT_EQ(t.goldup, -1);
    EXPECT_EQ(t.desc, "");
    EXPECT_EQ(t.goodid, -1);
    ASSERT_EQ(config->getRegionInfos().size(), 1u);
    EXPECT_EQ(config->getRegionInfos()[0].spacey, -1.0f);
    EXPECT_EQ(config->getResVersion("m"), -1);
    // Attributes logged under their own names, or the names the log has always used.
    for (const char* name : {"sencetype", "people", "goldup", "spacey", "senceid", "ersversion"})
        EXPECT_TRUE(engine::test::logContains(std::string("xml parse failed : ") + name)) << name;
}

// Downloaded data has two lifetimes. The server tables belong to one text and are emptied by the
// next parse, even if that text has no such section. Web addresses, protection values and login
// gifts outlast it: addresses are overwritten key by key, and the gift list grows from 2 entries
// to 3.
TEST_F(GameConfigTest, ReplacementEmptiesServerTablesButMergesWebsAndKeepsGifts) {
    ASSERT_EQ(parse(coretest::readSourceFile("tests/core/fixtures/server_config.xml")), 1);
    ASSERT_EQ(parse("<r><webs><web webkey=\"paypage\" weburl=\"http://x/2\"/></webs>"
                    "<givecoins><logincoins><logincoin day=\"3\" coin=\"1\" fare=\"0\"/></logincoins></givecoins>"
                    "</r>"),
              1);
    EXPECT_TRUE(config->m_serverList.empty());
    EXPECT_TRUE(config->getRegionInfos().empty());
    EXPECT_TRUE(config->getTableConfigs().empty());
    EXPECT_TRUE(config->getGoodsInfo("default").empty());
    EXPECT_TRUE(config->m_resVersions.empty());
    EXPECT_TRUE(config->m_vipInfos.empty());
    EXPECT_FALSE(config->isSwitchOpen("quicksence"));
    EXPECT_EQ(config->getWebUrl("paypage"), "http://x/2");
    EXPECT_EQ(config->getNoticeUrl(), "http://127.0.0.1:18080/notice2");  // from the first text
    EXPECT_EQ(config->getProptectInfo().lowcoin, 1000);                    // not in the second text
    EXPECT_EQ(config->m_loginGiveConfs.size(), 3u);                        // appended to
}

TEST_F(GameConfigTest, TextThatDoesNotParseEmptiesTablesAndIsStillHeld) {
    ASSERT_EQ(parse(coretest::readSourceFile("tests/core/fixtures/server_config.xml")), 1);
    // Well-formed text can fail too: a root holding only blanks or a comment has no element to
    // read and gives 0 like broken text. The tables are emptied in either case, so data from the
    // earlier good text cannot be mistaken for current data.
    for (std::string bad : {std::string("not xml at all"), std::string("<r>"), std::string("<r>  </r>"),
                            std::string("<r><!-- only a comment --></r>"), std::string()}) {
        EXPECT_EQ(parse(bad), 0) << bad;
        EXPECT_TRUE(config->m_serverList.empty());
        EXPECT_TRUE(config->getRegionInfos().empty());
        EXPECT_EQ(config->getGameXmlInfo(), bad);
        EXPECT_EQ(config->getNode("games"), nullptr);
    }
    // A null text with a length is treated as empty.
    EXPECT_EQ(config->parseGameConfig(nullptr, 40), 0);
    // Embedded zero bytes are held whole.
    std::string withZero("<r/>\0tail", 9);
    parse(withZero);
    EXPECT_EQ(config->getGameXmlInfo().size(), 9u);
}

TEST_F(GameConfigTest, GetNodeParsesOnceAndKeepsNodesOfReplacedTexts) {
    ASSERT_EQ(parse("<r><games><game sceneid=\"1\"/></games><x/><games><game sceneid=\"2\"/></games></r>"), 1);
    xmlNodePtr first = config->getNode("games");
    ASSERT_NE(first, nullptr);
    // The first of two sections with the same name.
    xmlNodePtr child = xmlutil::firstElement(first);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(xmlutil::textAttr(child, "sceneid"), "1");
    // One document for the held text: every call returns the very same node.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(config->getNode("games"), first);
    EXPECT_EQ(config->getNode("nosuch"), nullptr);
    EXPECT_EQ(config->getNode("Games"), nullptr);  // names are exact

    // After a replacement the old node stays readable, and the new text gives its own node.
    ASSERT_EQ(parse("<r><games><game sceneid=\"3\"/></games></r>"), 1);
    xmlNodePtr second = config->getNode("games");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Reads from the first document after its text was replaced. This works only because
    // GameConfig keeps replaced documents alive; freeing them in parseGameConfig would leave such
    // nodes dangling.
    EXPECT_STREQ(reinterpret_cast<const char*>(first->name), "games");
}

// A document type could define entities that grow when an attribute is read (the fixture: one
// reference is a million characters): both the packaged and the downloaded reader refuse any,
// quickly, and the next good text is read as usual.
TEST_F(GameConfigTest, DocumentsWithADocumentTypeAreRefused) {
    const std::string bomb = coretest::readSourceFile("tests/core/fixtures/entity_expansion.xml");
    // An unreadable fixture would come back as empty text, which also parses to 0, so without this
    // check the return value alone would not show that the file was there.
    ASSERT_FALSE(bomb.empty());
    // Besides the fixture, the cases cover a bare declaration, one naming an external file, and
    // one with an entity placed after the XML declaration.
    const std::string cases[] = {
        bomb,
        "<!DOCTYPE r><r><servers/></r>",
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/r.dtd\"><r><servers/></r>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x \"y\">]><r><servers/></r>",
    };
    const std::string good = coretest::readSourceFile("tests/core/fixtures/server_config.xml");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // Each round must produce the refusal message itself, not find the one left by the round
        // before.
        engine::test::clearLog();
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(parse(text), 0);
        EXPECT_FALSE(config->parseConfig(text.data(), text.size()));
        // The one-second limit covers both readers together; expanding the entities first and
        // refusing afterwards could overrun it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(engine::test::logContains("xml refused: the document declares a document type"));
        EXPECT_TRUE(config->m_serverList.empty());
        EXPECT_EQ(config->getNode("servers"), nullptr);
        // Besides showing recovery, this fills the tables again, so from the second round on the
        // empty server list above proves that the refusal cleared it.
        ASSERT_EQ(parse(good), 1);
        EXPECT_EQ(config->m_serverList.size(), 2u);
    }
}

}  // namespace
