/*
 * Sends plain HTTP requests to a web server started in this process and checks status codes, JSON,
 * XML and zip bodies. The fixture writes a small resource folder, starts the server on a free port
 * and points a client at it. Tests that need other behaviour change the scenario and call start()
 * again, which replaces both server and client. The last tests check that oversized bodies and
 * stalled connections leave the server answering others.
 */
#include "tools/devserver/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unzip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "tools/devserver/Md5.h"

namespace devserver {
namespace {
namespace fs = std::filesystem;

// The parser's verdict is not looked at; callers check the members they need. A missing member
// reads as null, which converts to 0 or an empty string.
Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    Json::Value v;
    std::string errs;
    r->parse(text.data(), text.data() + text.size(), &v, &errs);
    return v;
}

// The process id in the folder's name keeps test processes running at the same time out of each
// other's files.
class WebServerTest : public ::testing::Test {
protected:
    // One file lies at the top of the sound module and one in a subfolder, so the package test
    // covers nested paths as well. Each stream is a temporary that closes at the end of its
    // statement, so the files are complete before the server starts.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("devserver_web_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "sound" / "effects");
        std::ofstream(m_dir / "sound" / "list.txt") << "bgm.ogg\n";
        std::ofstream(m_dir / "sound" / "effects" / "click.ogg") << std::string(300, 'c');
        m_scenario.signKey = "0123456789abcdefghijklmnopqrs";
        start();
    }
    void TearDown() override {
        // The server goes first, so it is not serving from the folder while that is removed.
        m_server.reset();
        fs::remove_all(m_dir);
    }
    void start() {
        m_server.reset();
        WebSettings settings;
        settings.gamePort = 24680;
        settings.resDir = m_dir.string();
        m_server = std::make_unique<WebServer>(m_scenario, settings);
        ASSERT_GT(m_server->start(0), 0);
        // The port may differ after each start, so the client is made anew.
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
    }
    // The result is false when no response came at all, so tests check it before they look at the
    // status or body.
    httplib::Result get(const std::string& path) { return m_client->Get(path.c_str()); }

    fs::path m_dir;
    Scenario m_scenario;
    std::unique_ptr<WebServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

TEST_F(WebServerTest, RecommendationListsEveryRoomOnTheOneServer) {
    auto res = get("/recommond?gameId=106");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    Json::Value v = parseJson(res->body);
    EXPECT_EQ(v["ret"].asInt(), 1);
    ASSERT_TRUE(v["data"].isArray());
    ASSERT_GE(v["data"].size(), 2u);
    for (const auto& scene : v["data"]) {
        EXPECT_TRUE(scene["senceid"].isInt());
        // One server stands behind each scene, always with id 1.
        ASSERT_EQ(scene["serverlist"].size(), 1u);
        EXPECT_EQ(scene["serverlist"][0]["serverid"].asInt(), 1);
    }
    // A game id that is no number still gets a JSON answer, with ret 2 in place of 1.
    auto bad = get("/recommond?gameId=x");
    ASSERT_TRUE(bad);
    EXPECT_EQ(parseJson(bad->body)["ret"].asInt(), 2);
}

TEST_F(WebServerTest, ConfigurationIsXmlWithEverySectionAndTheGamePort) {
    auto res = get("/config/106_V5.xml?channelid=demo");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // The flag keeps libxml2 from fetching anything over the network while it parses.
    xmlDocPtr doc = xmlReadMemory(res->body.data(), static_cast<int>(res->body.size()), "config.xml", nullptr,
                                  XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    std::map<std::string, int> sections;
    std::string serverPort, resUrl;
    int regions = 0;
    int unbounded = 0;
    std::set<std::string> playTypes;
    std::map<std::string, std::string> versions;
    std::map<std::string, int> goodsOfType;  // the first recharge's dialog looks for 4, the gift pack for 2
    // Goes down two levels: the root's children are the sections and their children the entries.
    for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
        // Line breaks and indentation between elements are text nodes and are passed over.
        if (n->type != XML_ELEMENT_NODE) continue;
        std::string name = reinterpret_cast<const char*>(n->name);
        ++sections[name];
        for (xmlNodePtr c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            // xmlGetProp returns an allocated copy, or null for a missing attribute. The value is
            // copied into a string and freed here, and a missing attribute reads as empty.
            auto attr = [c](const char* a) {
                xmlChar* v = xmlGetProp(c, reinterpret_cast<const xmlChar*>(a));
                std::string s = v ? reinterpret_cast<const char*>(v) : "";
                xmlFree(v);
                return s;
            };
            if (name == "servers") serverPort = attr("serverport");
            if (name == "regions") {
                ++regions;
                playTypes.insert(attr("sencetype"));
            }
            if (name == "scenes" && attr("goldup") == "-1") ++unbounded;
            // Only goods with a price attribute that is filled in are counted.
            if (name == "goods" && !attr("goodmoney").empty()) ++goodsOfType[attr("goodtype")];
            if (name == "resources") versions[attr("module")] = attr("resversion");
            if (name == "webs" && attr("webkey") == "gameresurl") resUrl = attr("weburl");
        }
    }
    xmlFreeDoc(doc);
    // Looking up a section that is missing adds it with 0, so the check fails and prints its name.
    // A section that occurs twice fails as well.
    for (const char* s : {"webs", "regions", "goods", "scenes", "servers", "givecoins", "resources", "vips",
                          "mysshop", "switchs", "games", "tigers", "jj_games", "dongtaibiaoqings", "paysences",
                          "keeplogins", "secretshops", "hdgames", "newgives", "matchinfos", "keepCons", "exchanges"})
        EXPECT_EQ(sections[s], 1) << s;
    EXPECT_EQ(serverPort, "24680");
    EXPECT_GE(regions, 3);
    EXPECT_EQ(playTypes, (std::set<std::string>{"1", "2", "3", "4"})) << "every table kind has rooms";
    EXPECT_GE(unbounded, 1) << "a room without an upper bound";
    EXPECT_EQ(goodsOfType["4"], 1) << "the first recharge";
    EXPECT_EQ(goodsOfType["2"], 1) << "the gift pack";
    EXPECT_EQ(versions, (std::map<std::string, std::string>{{"sound", "1"}, {"head", "0"}, {"active", "0"}}))
        << "only the modules the server has packages of are offered";
    EXPECT_EQ(resUrl, "http://127.0.0.1:" + std::to_string(m_server->port()) + "/res/");

    // Once decoded, the %2F makes the name a path with a parent folder in it, which must be
    // answered as not found.
    auto notConfig = get("/config/..%2Fetc.xml");
    ASSERT_TRUE(notConfig);
    EXPECT_EQ(notConfig->status, 404);
}

TEST_F(WebServerTest, ProfileChangeChecksItsSign) {
    // Two minutes ahead leaves the test ample time before the sign expires.
    long long expiry = static_cast<long long>(engine::Clock::nowSeconds()) + 120;
    std::string e = std::to_string(expiry);
    // The sign is the MD5 of user, expiry and key joined by bars, so changing any of the three
    // gives another sign.
    std::string good = md5Hex("42|" + e + "|" + m_scenario.signKey);
    // Encoding keeps the & inside modiStr; unencoded it would start a new parameter.
    std::string fields = httplib::detail::encode_query_param("{\"NickName\":\"a&b c#\"}\n");
    // The fields are captured by reference, so giving them a new value further down changes what
    // the next call sends. -99 stands for no response and matches none of the expected codes.
    auto ask = [&](const std::string& user, const std::string& exp, const std::string& key) {
        auto res = get("/modify?userID=" + user + "&gameID=106&expireTime=" + exp + "&key=" + key +
                       "&modiStr=" + fields);
        EXPECT_TRUE(res);
        return res ? parseJson(res->body)["ret"].asInt() : -99;
    };
    engine::test::clearLog();
    EXPECT_EQ(ask("42", e, good), 0);
    EXPECT_TRUE(engine::test::logContains("web modify NickName=a&b c#")) << "the nickname arrives whole";
    EXPECT_FALSE(engine::test::logContains(good)) << "the sign never reaches the log";
    EXPECT_EQ(ask("43", e, good), 1) << "a sign for another user";
    std::string wrong = good;
    // Swaps the first digit for another hex digit, so the sign keeps its length and form and only
    // its value is wrong.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(ask("42", e, wrong), 1);
    std::string past = std::to_string(expiry - 3600);
    // 3600 s before an expiry 120 s ahead is 3480 s ago. The sign is computed for that time and is
    // right, so only the expiry can be the reason for the refusal.
    EXPECT_EQ(ask("42", past, md5Hex("42|" + past + "|" + m_scenario.signKey)), 2) << "expired";
    EXPECT_EQ(ask("", e, good), 3);

    // Only the accepted change is kept for the account, and the account service answers it.
    auto account = [&](const std::string& user) {
        auto res = get("/account?userid=" + user);
        EXPECT_TRUE(res);
        return res ? parseJson(res->body) : Json::Value();
    };
    Json::Value kept = account("42");
    EXPECT_EQ(kept["ret"].asInt(), 0);
    EXPECT_EQ(kept["accountName"].asString(), "a&b c#");
    EXPECT_FALSE(kept.isMember("icon")) << "a field never changed is not answered";
    EXPECT_EQ(account("43")["ret"].asInt(), 1) << "the refused change left nothing";
    auto bad = get("/account?userid=x");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    // A later change of the avatar keeps the nickname.
    fields = httplib::detail::encode_query_param("{\"Gender\":\"F\",\"Icon\":\"12\"}");
    // The sign depends on user, expiry and key, none of which changed, so the same one serves for
    // this second change.
    EXPECT_EQ(ask("42", e, good), 0);
    kept = account("42");
    EXPECT_EQ(kept["accountName"].asString(), "a&b c#");
    EXPECT_EQ(kept["icon"].asString(), "12");
    EXPECT_EQ(kept["gender"].asString(), "F");
}

TEST_F(WebServerTest, PackageIsAZipOfTheModuleFolder) {
    auto res = get("/res/R106_sound_1_default.zip");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    fs::path zip = m_dir / "got.zip";
    // The archive is written next to the sound folder, not into it, and TearDown removes it with
    // the rest. The temporary stream is closed before unzOpen reads the file.
    std::ofstream(zip, std::ios::binary) << res->body;
    unzFile uf = unzOpen(zip.string().c_str());
    ASSERT_NE(uf, nullptr);
    std::map<std::string, std::string> entries;
    // Ends at the first code other than UNZ_OK, which is also how minizip reports the end of the
    // list.
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[256];
        unz_file_info info;
        ASSERT_EQ(unzGetCurrentFileInfo(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        ASSERT_EQ(unzOpenCurrentFile(uf), UNZ_OK);
        // The buffer takes the unpacked size from the entry's header, and the read has to deliver
        // exactly that many bytes.
        std::string data(info.uncompressed_size, '\0');
        EXPECT_EQ(unzReadCurrentFile(uf, data.data(), static_cast<unsigned>(data.size())),
                  static_cast<int>(data.size()));
        unzCloseCurrentFile(uf);
        entries[name] = data;
    }
    unzClose(uf);
    // Two files and nothing more: the effects folder has no entry of its own, and names are
    // relative to the module folder.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["list.txt"], "bgm.ogg\n");
    EXPECT_EQ(entries["effects/click.ogg"], std::string(300, 'c'));

    // In turn a module without a folder, a module name that leads upwards, and a name that doesn't
    // have the package form.
    for (const char* path : {"/res/R106_head_1_default.zip", "/res/R106_.._1_default.zip", "/res/evil.zip"}) {
        auto miss = get(path);
        ASSERT_TRUE(miss);
        EXPECT_EQ(miss->status, 404) << path;
    }
}

TEST_F(WebServerTest, ScenarioMakesAServiceFail) {
    m_scenario.webFail = {"gameconfig", "switch"};
    start();
    auto cfg = get("/config/106_V5.xml?channelid=demo");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->status, 500);
    auto sw = get("/switch?gameId=106");
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->status, 500);
    // Services not named in the scenario go on answering as usual.
    auto rec = get("/recommond?gameId=106");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->status, 200);
    auto act = get("/activeconf?gameId=106&channel=demo&version=1&userId=42");
    ASSERT_TRUE(act);
    EXPECT_EQ(act->status, 200);
    Json::Value list = parseJson(act->body);
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list[0]["res"]["module"].asString(), "active");
}

// A request body past the bound is refused with 413 and not kept; the server answers on. A body
// within it still reaches its service.
TEST_F(WebServerTest, ABodyPastTheBoundIsRefusedAndTheServerStaysUp) {
    // A single byte over the bound is enough to be refused.
    auto big = m_client->Post("/pay/notify", std::string(kWebMaxBodyBytes + 1, 'x'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    auto within = m_client->Post("/pay/notify", std::string(1000, 'x'), "application/json");
    ASSERT_TRUE(within);
    // The body is no JSON, so the service may turn it down; what matters is that its size is not
    // the reason.
    EXPECT_NE(within->status, 413);
    auto after = get("/recommond?gameId=106");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

// Connections that start a request and then send nothing more hold a worker for the read time-out
// only: with more of them than there are workers, another client is still answered in a few
// seconds.
TEST_F(WebServerTest, SlowClientsDoNotBlockAnother) {
    // All connect at once (without waiting for each other), then each sends the start of a request.
    constexpr int kSlow = 300;
    std::vector<pollfd> slow;
    for (int i = 0; i < kSlow; ++i) {
        // On a non-blocking socket connect returns at once, so one slow connection doesn't hold up
        // the rest.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(m_server->port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Poll reports the socket as writable once the connection is made.
        slow.push_back({fd, POLLOUT, 0});
    }
    // The empty line that ends the headers is missing, so the server has to go on waiting for the
    // rest.
    const char partial[] = "GET /recommond?gameId=106 HTTP/1.1\r\nHost: x\r\n";  // and never the end
    int started = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         started < kSlow && std::chrono::steady_clock::now() < end;) {
        ::poll(slow.data(), slow.size(), 100);
        for (pollfd& p : slow)
            if (p.events && (p.revents & POLLOUT)) {
                // Clearing the events makes each socket send only once.
                p.events = 0;
                // The terminating zero is not sent. MSG_NOSIGNAL makes a send to a closed
                // connection return an error instead of raising a signal that would end the test.
                started += ::send(p.fd, partial, sizeof partial - 1, MSG_NOSIGNAL) > 0;
            }
    }
    // Not all 300 have to get this far; more than the number of workers is enough to occupy every
    // one.
    EXPECT_GT(started, static_cast<int>(kWebWorkers)) << "more slow clients than workers";

    const auto start = std::chrono::steady_clock::now();
    httplib::Client other("127.0.0.1", m_server->port());
    // Longer than the six seconds allowed below, so a late answer fails on its time and not as a
    // missing response.
    other.set_read_timeout(30, 0);
    auto res = other.Get("/recommond?gameId=106");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_LT(waited, std::chrono::seconds(6)) << "the slow clients' workers are freed by the read time-out";
    // Closed only after the measurement, since closing them earlier would free the workers without
    // the time-out.
    for (const pollfd& p : slow) ::close(p.fd);
}

}  // namespace
}  // namespace devserver
