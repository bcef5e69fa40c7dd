// The web requests against a loopback HTTP server of the test's own: the addresses and signs as sent,
// and each success and failure path of the replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LoopServer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/CMD5.h"
#include "Core/util/JsonUtil.h"
#include "Core/util/SignKeys.h"
#include "Core/web/ActiveConfig.h"
#include "Core/web/ModifyUserInfo.h"
#include "Core/web/RecommondServer.h"
#include "Core/web/ReqGameConfig.h"
#include "Core/web/SwitchInfo.h"

namespace {

using looptest::LoopServer;
using looptest::pumpUntil;

// Turns each callback into one line of text, so a test can compare content, order and number of
// calls with a single string. Failures get a line of their own, which tells them from an empty
// success.
struct RecordingWeb : IWeb {
    void onModifyRet(int code, const std::string& text) override {
        calls.push_back("modify " + std::to_string(code) + " " + text);
    }
    void onGameConfigFailed() override { calls.push_back("config failed"); }
    void onGameConfig(const std::string& text) override { calls.push_back("config " + text); }
    void onRecommondServer(bool ok, const std::vector<SenceServer>& list) override {
        std::string text = ok ? "recommond ok" : "recommond failed";
        // Runs after a failure as well, so a bare "recommond failed" also proves that the list
        // came empty. A scene with servers 11 and 12 reads "1:11,12," and one without servers
        // "2:".
        for (const SenceServer& s : list) {
            text += " " + std::to_string(s.senceid) + ":";
            for (int id : s.serverids) text += std::to_string(id) + ",";
        }
        calls.push_back(text);
    }
    void onActiveConfigFailed() override { calls.push_back("active failed"); }
    void onActiveConfig(const ActiveConfigList& list) override {
        // Copied, so that the test can look at single fields after the callback has returned.
        active = list;
        calls.push_back("active " + std::to_string(list.size()));
    }
    void onReqSwitchRet(int result, const Switch& s) override {
        // Prints the switches as digits in the order highPay, openSingle, smsConfirm, hdopen:
        // "switch 1 1011" means all are on except openSingle.
        calls.push_back("switch " + std::to_string(result) + " " + std::to_string(s.highPay) +
                        std::to_string(s.openSingle) + std::to_string(s.smsConfirm) +
                        std::to_string(s.hdopen));
    }
    std::vector<std::string> calls;
    ActiveConfigList active;
};

std::string md5(const std::string& text) {
    // Passes a pointer without a length, so the text is hashed up to its first zero byte.
    return CMD5Encrypt::EncryptData(reinterpret_cast<const unsigned char*>(text.c_str()));
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root comes from the environment, or from the current folder when the
        // variable is not set.
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::markEngineThread();
        // With the clock under the test's control, an expiry time can be compared to the exact
        // second.
        engine::test::useVirtualClock();
        engine::test::clearLog();
        auto reply = [this](const httplib::Request& req, httplib::Response& res) {
            // The path comes without its query, so one stored reply serves a request whatever its
            // parameters; those are checked through lastTarget().
            const std::string path = req.path;
            std::lock_guard<std::mutex> lock(m_repliesMutex);
            auto found = m_replies.find(path);
            // A path that is routed but has no reply set answers 404 with no body.
            if (found == m_replies.end()) {
                res.status = 404;
                return;
            }
            res.status = found->second.first;
            res.set_content(found->second.second, "application/json");
        };
        for (const char* path : {"/activeconf", "/recommond", "/config/106.xml", "/switch", "/modify"})
            m_server.server().Get(path, reply);
        ASSERT_TRUE(m_server.start());
    }
    void TearDown() override {
        m_server.stop();
        // Runs what the stopped server's last replies left posted while the requests and the
        // receiver still exist.
        engine::runPostedTasks();
        engine::AutoreleasePool::drain();
        // The clock setting is global, so it is put back for the tests that follow.
        engine::test::useWallClock();
    }

    // Sends through `send`, waits for the one receiver call, returns it.
    template <class Send>
    std::string ask(Send send, size_t calls = 1) {
        // Calls from earlier in the test stay in the list; the old length marks where this
        // request's calls start.
        const size_t before = m_web.calls.size();
        send();
        bool done = pumpUntil([&] { return m_web.calls.size() >= before + calls; });
        // Pumps a little longer after the expected number has come, so that a surplus call gets
        // into the returned text and breaks the comparison.
        looptest::pumpFor(std::chrono::milliseconds(20));
        // Does not stop the test: after a time-out the calls that did arrive are still returned,
        // or an empty text if there were none.
        EXPECT_TRUE(done) << "no reply reached the receiver";
        std::string out;
        for (size_t i = before; i < m_web.calls.size(); ++i)
            out += (out.empty() ? "" : "; ") + m_web.calls[i];
        return out;
    }
    std::string lastTarget() {
        auto targets = m_server.targets();
        return targets.empty() ? "" : targets.back();
    }

    template <class T>
    T* make(const std::string& path) {
        T* request = new T();
        // The second argument travels with the request as its tag, which NoResponseAndNoReceiver
        // checks.
        request->setWebBase(m_server.base() + path, "web-key-106");
        request->setWebCallBack(&m_web);
        m_owned.emplace_back(request);
        return request;
    }

    LoopServer m_server;
    void setReply(const std::string& path, int status, const std::string& body) {
        // The handler reads the map on a server thread, hence the lock. A reply stays in force
        // until it is replaced.
        std::lock_guard<std::mutex> lock(m_repliesMutex);
        m_replies[path] = {status, body};
    }

    std::mutex m_repliesMutex;
    std::map<std::string, std::pair<int, std::string>> m_replies;
    RecordingWeb m_web;
    // Declared after m_web and therefore destroyed before it, so no request outlives the receiver
    // it points to.
    std::vector<engine::RefPtr<engine::RefCounted>> m_owned;

    ~WebTest() override {
        // Gives back the reference that came with new; the RefPtr gives back its own when m_owned
        // is destroyed.
        for (auto& p : m_owned) p->release();
    }
};

TEST_F(WebTest, ActivityConfigurationAddressAndReplies) {
    ActiveConfig* request = make<ActiveConfig>("/activeconf");
    // The first entry has its type as text and its ids as numbers; the second has just a name, to
    // show what absent members read as.
    setReply("/activeconf", 200,
             R"([{"type":"2","activename":"Spring","activeid":5,"activesubid":6,)"
             R"("activelink":"http://l","servertime":10,"starttime":11,"endtime":12,)"
             R"("res":{"module":"active","version":3,"url":"http://r/"}},)"
             R"({"activename":"Bare"}])");
    // The space and the & in the channel must arrive as %20 and %26; a bare & would cut the value
    // short and start a new parameter.
    EXPECT_EQ(ask([&] { request->reqConfig(106, "tol mira&1", 106052, 42); }), "active 2");
    EXPECT_EQ(lastTarget(), "/activeconf?gameId=106&channel=tol%20mira%261&version=106052&userId=42");
    ASSERT_EQ(m_web.active.size(), 2u);
    const ActiveConfigStr& first = m_web.active[0];
    EXPECT_EQ(first.type, 2);
    EXPECT_EQ(first.activename, "Spring");
    EXPECT_EQ(first.activeid, 5);
    EXPECT_EQ(first.activesubid, 6);
    EXPECT_EQ(first.activelink, "http://l");
    EXPECT_EQ(first.endtime, 12);
    EXPECT_EQ(first.res.module, "active");
    EXPECT_EQ(first.res.version, 3);
    EXPECT_EQ(first.res.url, "http://r/");
    EXPECT_EQ(m_web.active[1].type, 0) << "absent members read 0";
    EXPECT_EQ(m_web.active[1].activeid, 0);

    // An empty array is a success with no entries, while an object, text that is not JSON or a
    // status of 500 is a failure, the last even though its body would parse.
    const struct {
        int status;
        const char* body;
        const char* expect;
    } cases[] = {
        {200, "[]", "active 0"},
        {200, "{\"a\":1}", "active failed"},
        {200, "not json", "active failed"},
        {500, "[]", "active failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        setReply("/activeconf", c.status, c.body);
        EXPECT_EQ(ask([&] { request->reqConfig(106, "c", 1, 1); }), c.expect);
    }
    EXPECT_TRUE(engine::test::logContains("parse active config error"));
}

TEST_F(WebTest, RecommendedServers) {
    RecommondServer* request = make<RecommondServer>("/recommond");
    // The second scene has no serverlist at all and must still be reported, with no servers.
    const std::string data =
        R"("data":[{"senceid":1,"serverlist":[{"serverid":11},{"serverid":12}]},{"senceid":2}])";
    // Only the number 1 counts as success for ret. The same data with 2 or with the text "1" is
    // refused, and so is an array where an object is expected.
    const struct {
        int status;
        std::string body;
        const char* expect;
    } cases[] = {
        {200, "{\"ret\":1," + data + "}", "recommond ok 1:11,12, 2:"},
        {200, "{\"ret\":2," + data + "}", "recommond failed"},
        {200, "{\"ret\":\"1\"," + data + "}", "recommond failed"},
        {200, "[1]", "recommond failed"},
        {404, "{\"ret\":1}", "recommond failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        setReply("/recommond", c.status, c.body);
        EXPECT_EQ(ask([&] { request->reqRecommondServer(106); }), c.expect);
    }
    EXPECT_EQ(lastTarget(), "/recommond?gameId=106");
}

// The configuration takes a body of up to 4 MiB; one byte more is a failure with a clear log line,
// and the next request is read as usual. A long body is logged as a short prefix only.
TEST_F(WebTest, ConfigurationOverItsCapFailsAndLongBodiesAreLoggedCut) {
    ReqGameConfig* config = make<ReqGameConfig>("");
    const std::string path = "/config/106.xml";
    // 17 is the length of the two tags, 8 for the opening and 9 for the closing one, so the body
    // comes to exactly the cap.
    const std::string atCap = "<config>" + std::string(ReqGameConfig::kMaxConfigBytes - 17, 'x') + "</config>";
    ASSERT_EQ(atCap.size(), ReqGameConfig::kMaxConfigBytes);
    setReply(path, 200, atCap + "x");
    EXPECT_EQ(ask([&] { config->reqGameConfig(m_server.base() + path); }), "config failed");
    EXPECT_TRUE(engine::test::logContains("http: request failed: reply body over 4194304 bytes"));

    // Drops the lines of the refused reply, so the checks below see just the request that
    // succeeds.
    engine::test::clearLog();
    setReply(path, 200, atCap);
    // Compares all 4 MiB, so what reaches the receiver is whole although the log shows just the
    // start.
    EXPECT_EQ(ask([&] { config->reqGameConfig(m_server.base() + path); }), "config " + atCap);
    bool cut = false;
    for (const std::string& line : engine::test::logLines()) {
        EXPECT_LT(line.size(), 1000u);
        // The start of the body and its full size must be on the same line; one such line among
        // those logged is enough.
        cut |= line.find("<config>xxx") != std::string::npos && line.find("... (4194304 bytes)") != std::string::npos;
    }
    EXPECT_TRUE(cut);
}

TEST_F(WebTest, ServerConfigurationAndSwitches) {
    // Made without make(), so it has no web base: the full address passed to reqGameConfig is
    // enough.
    ReqGameConfig* config = new ReqGameConfig();
    m_owned.emplace_back(config);
    config->setWebCallBack(&m_web);
    setReply("/config/106.xml", 200, "<config/>");
    EXPECT_EQ(ask([&] { config->reqGameConfig(m_server.base() + "/config/106.xml"); }), "config <config/>");
    EXPECT_EQ(lastTarget(), "/config/106.xml");
    setReply("/config/106.xml", 503, "busy");
    EXPECT_EQ(ask([&] { config->reqGameConfig(m_server.base() + "/config/106.xml"); }), "config failed");

    SwitchInfo* switches = make<SwitchInfo>("/switch");
    // An absent switch reads 0, and so does the text "yes", while the number 1 reads as on. A
    // reply that fails as a whole gives -1 with all four off, even if its body would have set one.
    const struct {
        int status;
        const char* body;
        const char* expect;
    } cases[] = {
        {200, R"({"highPay":true,"openSingle":false,"smsConfirm":true,"hdopen":true})", "switch 1 1011"},
        {200, R"({"highPay":true,"openSingle":true,"smsConfirm":true})", "switch 1 1110"},
        {200, R"({"highPay":"yes","hdopen":1})", "switch 1 0001"},
        {200, "[true]", "switch -1 0000"},
        {200, "oops", "switch -1 0000"},
        {500, R"({"highPay":true})", "switch -1 0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        setReply("/switch", c.status, c.body);
        EXPECT_EQ(ask([&] { switches->reqSwitchInfo(106, "ch", 106052, 7, 42); }), c.expect);
    }
    EXPECT_EQ(lastTarget(), "/switch?gameId=106&channel=ch&gameversion=106052&apkversion=7&userId=42");
}

TEST_F(WebTest, ProfileChangeIsSignedAndTheNicknameArrivesWhole) {
    ModifyUserInfo* request = make<ModifyUserInfo>("/modify");
    // Filled on the server's thread and read after ask() has returned, by which time the reply
    // sent after them has come back.
    std::string seenModi, seenKey, seenExpiry;
    m_server.server().Get("/modify2", [&](const httplib::Request& req, httplib::Response& res) {
        // The server decodes parameters, so these hold the plain values; the encoded form is
        // checked through lastTarget() further down.
        seenModi = req.get_param_value("modiStr");
        seenKey = req.get_param_value("key");
        seenExpiry = req.get_param_value("expireTime");
        res.set_content(R"({"ret":0,"msg":"ok"})", "application/json");
    });
    request->setWebBase(m_server.base() + "/modify2", "web-key-106");
    // Taken before the request is built; the expected expiry is this second plus 120, so the clock
    // must not move in between.
    const long long now = engine::Clock::nowMillis() / 1000;
    // One call for each field changed, first the nickname with code 0, then the icon with code 2.
    // The empty gender is not reported, so two calls are awaited.
    EXPECT_EQ(ask([&] { request->reqModifyUserInfo(10001, 106, "a&b c#", "", "3"); }, 2),
              "modify 0 a&b c#; modify 2 3");
    const std::string expiry = std::to_string(now + 120);
    EXPECT_EQ(seenExpiry, expiry);
    // The sign covers the user id, the expiry and the key, joined with bars; the nickname and icon
    // are not part of it.
    EXPECT_EQ(seenKey, md5("10001|" + expiry + "|" + signkeys::modifyKey()));
    // The text ends in a newline that is sent along, as %0A in the address. Icon comes before
    // NickName, and the empty gender is left out altogether.
    EXPECT_EQ(seenModi, "{\"Icon\":\"3\",\"NickName\":\"a&b c#\"}\n");
    EXPECT_EQ(lastTarget(),
              "/modify2?userID=10001&gameID=106&expireTime=" + expiry + "&key=" + seenKey +
                  "&modiStr=%7B%22Icon%22%3A%223%22%2C%22NickName%22%3A%22a%26b%20c%23%22%7D%0A");
    // The logged address hides the key; neither the key nor the signing key is in the log.
    EXPECT_TRUE(engine::test::logContains("##ModifyUserInfo url: "));
    EXPECT_TRUE(engine::test::logContains("&key=***&modiStr="));
    for (const std::string& line : engine::test::logLines()) {
        EXPECT_EQ(line.find(seenKey), std::string::npos) << line;
        EXPECT_EQ(line.find(signkeys::modifyKey()), std::string::npos) << line;
    }

    request->setWebBase(m_server.base() + "/modify", "web-key-106");
    // With all three fields set the calls come as nickname, icon, gender, not in argument order. A
    // ret given as the text "0" is accepted here, and an unreadable body is refused with an empty
    // message.
    const struct {
        int status;
        const char* body;
        const char* nickname;
        const char* gender;
        const char* icon;
        size_t calls;
        const char* expect;
    } cases[] = {
        {200, R"({"ret":0,"msg":"ok"})", "Nick", "F", "4", 3, "modify 0 Nick; modify 2 4; modify 1 F"},
        {200, R"({"ret":0})", "", "M", "", 1, "modify 1 M"},
        {200, R"({"ret":3,"msg":"name taken"})", "Nick", "", "", 1, "modify -1 name taken"},
        {200, "not json", "Nick", "", "", 1, "modify -1 "},
        {200, R"({"ret":"0","msg":"text ret"})", "Nick", "", "", 1, "modify 0 Nick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        setReply("/modify", c.status, c.body);
        EXPECT_EQ(ask([&] { request->reqModifyUserInfo(1, 106, c.nickname, c.gender, c.icon); }, c.calls),
                  c.expect);
    }
    // All three empty: modiStr is the JSON null value.
    setReply("/modify", 200, R"({"ret":0})");
    // Does not go through ask(), which would report a missing call: with nothing changed there is
    // nothing to tell the receiver, so the test waits for the address to show up at the server
    // instead.
    request->reqModifyUserInfo(1, 106, "", "", "");
    looptest::pumpUntil(
        [&] { return m_server.targets().back().find("modiStr=null%0A") != std::string::npos; });
    looptest::pumpFor(std::chrono::milliseconds(100));  // its reply (which reports nothing) is in
    EXPECT_NE(lastTarget().find("&modiStr=null%0A"), std::string::npos) << lastTarget();

    // An unsuccessful reply is a refusal without a message: the change was not made.
    setReply("/modify", 500, R"({"ret":0})");
    EXPECT_EQ(ask([&] { request->reqModifyUserInfo(1, 106, "Nick", "", ""); }), "modify -1 ");
}

TEST_F(WebTest, AProfileChangeWhoseRequestFailsIsRefused) {
    // A redirect loop, a reply over the cap and a reply that never comes within the time-out.
    m_server.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) {
        // Redirects to itself, so the client can end it only by giving up.
        res.status = 302;
        res.set_header("Location", "/loop");
    });
    m_server.server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // Leading spaces are valid in JSON, so without the cap this body would read as ret 0 and
        // count as a success.
        res.set_content(std::string(engine::HttpRequest::kDefaultMaxBodyBytes + 1, ' ') + R"({"ret":0})",
                        "application/json");
    });
    m_server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Five times the 300 ms allowed below, so the reply comes too late even on a slow machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(R"({"ret":0})", "application/json");
    });
    engine::HttpClient::instance().setTimeouts(engine::HttpClient::kDefaultConnectMillis, 300);
    ModifyUserInfo* request = make<ModifyUserInfo>("/loop");
    for (const char* path : {"/loop", "/huge", "/slow"}) {
        SCOPED_TRACE(path);
        request->setWebBase(m_server.base() + path, "web-key-106");
        // All three failures must look the same to the receiver: code -1 and no message, with the
        // nickname not reported as changed.
        EXPECT_EQ(ask([&] { request->reqModifyUserInfo(1, 106, "Nick", "", ""); }), "modify -1 ");
    }
    // The time-outs belong to the shared client. The checks above do not leave the test when they
    // fail, so this line is still reached.
    engine::HttpClient::instance().setTimeouts(engine::HttpClient::kDefaultConnectMillis,
                                               engine::HttpClient::kDefaultTotalMillis);
}

TEST_F(WebTest, NoResponseAndNoReceiver) {
    // Takes the requests in place of the network, so the test decides how each one ends and no
    // server is involved.
    engine::test::HttpRecorder recorder;
    ActiveConfig* active = make<ActiveConfig>("/activeconf");
    RecommondServer* recommond = make<RecommondServer>("/recommond");
    ReqGameConfig* config = make<ReqGameConfig>("");
    SwitchInfo* switches = make<SwitchInfo>("/switch");
    ModifyUserInfo* modify = make<ModifyUserInfo>("/modify");
    active->reqConfig(1, "c", 1, 1);
    recommond->reqRecommondServer(1);
    config->reqGameConfig("http://127.0.0.1:1/x");
    switches->reqSwitchInfo(1, "c", 1, 1, 1);
    modify->reqModifyUserInfo(1, 1, "n", "", "");
    ASSERT_EQ(recorder.sent().size(), 5u);
    // ReqGameConfig is included: it takes its address from the caller but its tag from setWebBase,
    // like the others.
    for (const auto& sent : recorder.sent()) EXPECT_EQ(sent.tag, "web-key-106") << sent.url;
    EXPECT_EQ(recorder.sent()[2].url, "http://127.0.0.1:1/x");
    // Ends the five requests without any response at all, which the readers must handle as a
    // failure and not try to read.
    for (int i = 0; i < 5; ++i) recorder.none();
    // Replies are delivered as posted tasks, so nothing reaches the receiver until these run.
    engine::runPostedTasks();
    EXPECT_EQ(m_web.calls, (std::vector<std::string>{"active failed", "recommond failed", "config failed",
                                                     "switch -1 0000", "modify -1 "}));

    // Without a receiver, replies are dropped.
    m_web.calls.clear();
    // Clears the receiver on requests that had one. One then gets a good reply and the other a
    // failure, so both ways out have to cope with having nobody to call.
    active->setWebCallBack(nullptr);
    switches->setWebCallBack(nullptr);
    active->reqConfig(1, "c", 1, 1);
    switches->reqSwitchInfo(1, "c", 1, 1, 1);
    recorder.respond(200, "[]");
    recorder.fail("refused");
    engine::runPostedTasks();
    EXPECT_TRUE(m_web.calls.empty());
}

}  // namespace
