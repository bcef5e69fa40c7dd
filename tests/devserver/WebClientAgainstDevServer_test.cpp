// The system's own web requests against the dev server's web services: the signed profile change
// with the packaged signing key, the recommendation, the configuration, the switches and the
// activities, each reaching its receiver as a success.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tools/devserver/WebServer.h"
#include "tools/devserver/World.h"
#include "Core/util/SignKeys.h"
#include "Core/web/ActiveConfig.h"
#include "Core/web/IWeb.h"
#include "Core/web/ModifyUserInfo.h"
#include "Core/web/RecommondServer.h"
#include "Core/web/ReqGameConfig.h"
#include "Core/web/SwitchInfo.h"

namespace {

using namespace std::chrono_literals;

// Writes each callback down as one line of text, in the order of arrival, so a test can compare a
// whole exchange with a single string.
struct Receiver : IWeb {
    void onModifyRet(int code, const std::string& text) override {
        calls.push_back("modify " + std::to_string(code) + " " + text);
    }
    void onGameConfigFailed() override { calls.push_back("config failed"); }
    void onGameConfig(const std::string& text) override {
        // Only the servers tag is looked for, enough to tell a configuration from some other body.
        calls.push_back(text.find("<servers>") != std::string::npos ? "config ok" : "config odd");
    }
    void onRecommondServer(bool ok, const std::vector<SenceServer>& list) override {
        calls.push_back(std::string("recommond ") + (ok ? "ok " : "failed ") + std::to_string(list.size()));
    }
    void onActiveConfigFailed() override { calls.push_back("active failed"); }
    void onActiveConfig(const ActiveConfigList& list) override {
        calls.push_back("active " + std::to_string(list.size()));
    }
    void onReqSwitchRet(int result, const Switch& s) override {
        calls.push_back("switch " + std::to_string(result) + " openSingle " + std::to_string(s.openSingle));
    }
    std::vector<std::string> calls;
};

class WebClientAgainstDevServer : public ::testing::Test {
protected:
    // The resource root is set before the signing key is asked for. Without HALL_SOURCE_DIR the
    // resources are looked for under the working directory. Clearing the log keeps lines of an
    // earlier test out of the log checks.
    void SetUp() override {
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::markEngineThread();
        engine::test::clearLog();
        ASSERT_FALSE(signkeys::modifyKey().empty()) << "the packaged signing key is missing";
    }
    void TearDown() override {
        // Gives up the references taken by make(), then runs tasks still posted and drains the
        // pool, all while the receiver still exists.
        for (engine::RefCounted* r : m_owned) r->release();
        engine::runPostedTasks();
        engine::AutoreleasePool::drain();
    }
    // Can be called again in a test to replace the server. Port 0 lets the system choose a free
    // port, so the base address may change and requests made earlier need setWebBase again.
    void startServer() {
        m_server = std::make_unique<devserver::WebServer>(m_scenario, devserver::WebSettings{4321, ""});
        ASSERT_GT(m_server->start(0), 0);
    }
    // Needs a running server, since the address comes from it. The fixture keeps the reference and
    // releases it in TearDown, so callers must not release the result.
    template <class T>
    T* make(const std::string& path) {
        T* r = new T();
        r->setWebBase(m_server->base() + path, "web-key-106");
        r->setWebCallBack(&m_receiver);
        m_owned.push_back(r);
        return r;
    }
    // Sends, then runs the engine's posted tasks until `calls` more receiver calls came.
    std::string ask(const std::function<void()>& send, size_t calls = 1) {
        // Calls from earlier requests stay in the list; starting from this count leaves them out
        // of the answer.
        size_t before = m_receiver.calls.size();
        send();
        // When the ten seconds run out, whatever came is returned, so the caller's comparison
        // fails and shows it.
        auto end = std::chrono::steady_clock::now() + 10s;
        while (m_receiver.calls.size() < before + calls && std::chrono::steady_clock::now() < end) {
            engine::runPostedTasks();
            engine::AutoreleasePool::drain();
            // Lets the server's threads work instead of spinning.
            std::this_thread::sleep_for(1ms);
        }
        std::string out;
        for (size_t i = before; i < m_receiver.calls.size(); ++i) out += (out.empty() ? "" : "; ") + m_receiver.calls[i];
        return out;
    }

    // Declared before the server and so destroyed after it.
    devserver::Scenario m_scenario;
    std::unique_ptr<devserver::WebServer> m_server;
    Receiver m_receiver;
    std::vector<engine::RefCounted*> m_owned;
};

TEST_F(WebClientAgainstDevServer, ProfileChangeSignedWithThePackagedKeyIsAccepted) {
    m_scenario.signKey = signkeys::modifyKey();
    startServer();
    ModifyUserInfo* modify = make<ModifyUserInfo>("/modify");
    // One request that changes three fields is answered by three receiver calls, hence the 3. The
    // nickname holds characters that would cut a query short if they were sent unencoded.
    EXPECT_EQ(ask([&] { modify->reqModifyUserInfo(42, 106, "a&b c#", "F", "3"); }, 3),
              "modify 0 a&b c#; modify 2 3; modify 1 F");
    EXPECT_TRUE(engine::test::logContains("web modify NickName=a&b c#")) << "the nickname arrives whole";
    EXPECT_TRUE(engine::test::logContains("sign accepted"));
    // The key must not turn up in any line printed while signing or checking.
    for (const std::string& line : engine::test::stdoutLines())
        EXPECT_EQ(line.find(signkeys::modifyKey()), std::string::npos) << line;

    // A service holding another key refuses the same request.
    m_scenario.signKey = "another29characterkeyxxxxxxxx";
    startServer();
    // The same request object is used again, so it has to be pointed at the new server.
    modify->setWebBase(m_server->base() + "/modify", "web-key-106");
    EXPECT_EQ(ask([&] { modify->reqModifyUserInfo(42, 106, "Nick", "", ""); }), "modify -1 bad sign");
}

TEST_F(WebClientAgainstDevServer, RecommendationConfigurationSwitchesAndActivities) {
    startServer();
    EXPECT_EQ(ask([&] { make<RecommondServer>("/recommond")->reqRecommondServer(106); }),
              "recommond ok " + std::to_string(devserver::rooms().size()));
    // This request takes its whole address as an argument, so the base path given to make() is
    // empty.
    EXPECT_EQ(ask([&] { make<ReqGameConfig>("")->reqGameConfig(m_server->base() + "/config/106_V5.xml?channelid=demo"); }),
              "config ok");
    EXPECT_EQ(ask([&] { make<SwitchInfo>("/switch")->reqSwitchInfo(106, "demo", 1, 1, 42); }), "switch 1 openSingle 1");
    EXPECT_EQ(ask([&] { make<ActiveConfig>("/activeconf")->reqConfig(106, "demo", 1, 42); }), "active 1");

    // The failing services are named before the restart, so the new server is built from the
    // changed scenario. The receiver must then hear of a failure rather than nothing.
    m_scenario.webFail = {"gameconfig", "switch"};
    startServer();
    EXPECT_EQ(ask([&] { make<ReqGameConfig>("")->reqGameConfig(m_server->base() + "/config/106_V5.xml?channelid=demo"); }),
              "config failed");
    EXPECT_EQ(ask([&] { make<SwitchInfo>("/switch")->reqSwitchInfo(106, "demo", 1, 1, 42); }), "switch -1 openSingle 0");
}

}  // namespace
