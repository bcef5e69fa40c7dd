// The system's game manager against the dev server, over real HTTP and TCP: the downloaded
// configuration, the recommendation, the connection and log-in, the start-up requests and their
// replies in the record cache, then a table entered; and the scenario's failures as the game
// manager reports them (configuration failure, log-in elsewhere, a dropped connection).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/GameEventIds.h"
#include "Core/IGameEvent.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "Classes/Table.h"
#include "Core/game/GameManager.h"
#include "tools/devserver/GameServer.h"
#include "tools/devserver/WebServer.h"
#include "tools/devserver/World.h"

namespace {

// Records what the game manager reports, in order of arrival. Nothing is cleared between steps, so
// a test that repeats an action has to expect the running count, such as 2 for the second log-in.
struct Events : IGameEvent {
    void onGameEvent(int source, int id, void* data) override {
        ids.push_back(id);
        // For these two events the data pointer is itself the number, not an address, so it is
        // converted and must not be dereferenced.
        if (id == GM_EVT_LOGIN_RESULT || id == GM_EVT_SERVER_ERROR)
            codes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(data)));
        // Just whether the pointer is null is kept: null stands for a failed configuration, and
        // the object behind it is not touched after the call.
        if (id == GM_EVT_GAME_CONFIG_RESULT) configOk.push_back(data != nullptr);
        (void)source;
    }
    int count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int> ids;
    std::vector<int> codes;
    std::vector<bool> configOk;
};

// Runs both servers and a real game manager in one process. A test sets m_scenario first, then
// calls start() and, where it needs a session, logIn(); the calling thread plays the part of the
// engine's main loop through pumpUntil.
class GameManagerAgainstDevServer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::markEngineThread();
        engine::test::clearLog();
        // The process id and the test's name keep the folders of parallel runs and of different
        // tests apart, so settings written by one cannot be read by another.
        m_dir = std::filesystem::temp_directory_path() /
                ("hall-devgm-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::instance().setWritablePath(m_dir.string() + "/");
        engine::Settings::instance().restart();
        m_scenario.pace = 0.01;
    }
    void TearDown() override {
        // The manager goes first, while its listener, the configuration behind the global pointer
        // and both servers still exist. Left to the members' own destruction, m_events would be
        // destroyed before m_gm, which holds a pointer to it.
        m_gm.reset();
        g_pGameConfig = nullptr;
        m_web.reset();
        m_game.reset();
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(m_dir);
    }
    // Both servers on free ports, and the packaged configuration pointing at the web port.
    void start() {
        // The game server has to be listening first, because the web server is constructed with
        // its port.
        m_game = std::make_unique<devserver::GameServer>(m_scenario);
        ASSERT_GT(m_game->start(0), 0);
        m_web = std::make_unique<devserver::WebServer>(m_scenario, devserver::WebSettings{m_game->port(), ""});
        ASSERT_GT(m_web->start(0), 0);
        std::string base = m_web->base();
        std::string packaged = "<config><game gameid=\"106\" confversion=\"5\"/><webs>"
                               "<web webkey=\"recommondurl\" weburl=\"" + base + "/recommond\"/>"
                               "<web webkey=\"gameconfigurl\" weburl=\"" + base + "/config/\"/>"
                               "</webs><debug switch=\"false\" ip=\"127.0.0.1\" port=\"1\"/></config>";
        m_config = std::make_unique<GameConfig>();
        m_config->parseConfig(packaged.data(), static_cast<unsigned long>(packaged.size()));
        // The global is a plain pointer into m_config, so it is set before the manager is created
        // and cleared in TearDown before the configuration is destroyed.
        g_pGameConfig = m_config.get();
        m_gm = std::make_unique<GameManager>(std::make_unique<Table>());
        m_gm->addListener(&m_events);
        m_user.userId = 42;
        m_user.accountName = "Tester";
        m_user.key = "platform-key";
        m_user.version = "1";
    }
    // Stands in for the main loop: each round runs the tasks posted to this thread, updates the
    // manager and drains the autorelease pool, then tests the condition. Without these rounds a
    // reply could arrive and still not show in the manager. After the deadline the condition is
    // tested once more, so a result of the last round counts.
    bool pumpUntil(const std::function<bool()>& done, int ms = 8000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            engine::runPostedTasks();
            m_gm->onGameUpdate();
            engine::AutoreleasePool::drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The configuration download, then the log-in; true when event 102 arrived.
    bool logIn() {
        // The configuration must be in before init(), as the log-in builds on what was downloaded.
        // A reported failure ends here with false instead of waiting for a log-in.
        m_gm->reqConfigInfo("demo", "1");
        if (!pumpUntil([&] { return m_events.count(GM_EVT_GAME_CONFIG_RESULT) > 0; })) return false;
        if (m_events.configOk.empty() || !m_events.configOk.back()) return false;
        m_gm->init(106, &m_user);
        // The connection needs the network loop: the first connect must have started it.
        if (!pumpUntil([&] { return m_gm->serverManager().isStarted(); }, 3000)) {
            ADD_FAILURE() << "the network loop was not started by the log-in";
            return false;
        }
        return pumpUntil([&] { return m_events.count(GM_EVT_LOGIN_RESULT) > 0; });
    }

    std::filesystem::path m_dir;
    devserver::Scenario m_scenario;
    std::unique_ptr<devserver::GameServer> m_game;
    std::unique_ptr<devserver::WebServer> m_web;
    std::unique_ptr<GameConfig> m_config;
    std::unique_ptr<GameManager> m_gm;
    Events m_events;
    PlatUserInfo m_user;
};

TEST_F(GameManagerAgainstDevServer, LogsInFillsTheCacheAndEntersATable) {
    start();
    ASSERT_TRUE(logIn());
    ASSERT_FALSE(m_events.codes.empty());
    EXPECT_EQ(m_events.codes.front(), 0) << "log-in result";
    EXPECT_TRUE(pumpUntil([&] {
        // The three replies are awaited together, so the test does not depend on which of them
        // fills the cache first.
        return m_gm->getUserInfo().gameinfo.coin == 20000 && m_gm->getScenePlayerNum().sceneIds.size() == devserver::rooms().size() &&
               !m_gm->getTableList().tables.empty();
    })) << "the start-up replies reach the cache";
    EXPECT_EQ(m_gm->currentShard().serverid, devserver::kServerId);
    m_gm->startGame(m_gm->targetScene(), false);
    ASSERT_TRUE(pumpUntil([&] { return m_events.count(GM_EVT_ENTER_TABLE) > 0; }));
    EXPECT_EQ(m_gm->getEnterTableInfo().sceneId, m_gm->targetScene());
    EXPECT_EQ(m_events.count(GM_EVT_SERVER_ERROR), 0);
    EXPECT_FALSE(engine::test::logContains("decode message error"));
}

TEST_F(GameManagerAgainstDevServer, AFailedConfigurationDownloadIsReported) {
    // The failure has to be in the scenario before start() hands it to the servers.
    m_scenario.webFail = {"gameconfig"};
    start();
    m_gm->reqConfigInfo("demo", "1");
    ASSERT_TRUE(pumpUntil([&] { return m_events.count(GM_EVT_GAME_CONFIG_RESULT) > 0; }));
    EXPECT_FALSE(m_events.configOk.back());
}

TEST_F(GameManagerAgainstDevServer, LoggedInElsewhereAndADroppedConnection) {
    m_scenario.hasErrorAfterLogin = true;
    m_scenario.errorAfterLogin = {-101011, "logged in elsewhere", 100, 50};
    m_scenario.dropAfterLoginMs = 400;
    start();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(pumpUntil([&] { return m_events.count(GM_EVT_LOGIN_ELSEWHERE) > 0; }));
    ASSERT_TRUE(pumpUntil([&] { return m_events.count(GM_EVT_NET_CLOSED) > 0; }));
    // Logging in again works: the scenario drops the first connection only.
    m_gm->ReLogin();
    // The first log-in already counted one result, so two means that the new connection got its
    // own answer.
    EXPECT_TRUE(pumpUntil([&] { return m_events.count(GM_EVT_LOGIN_RESULT) == 2; }));
}

}  // namespace
