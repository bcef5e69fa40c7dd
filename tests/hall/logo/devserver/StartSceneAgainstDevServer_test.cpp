// The start scene against the dev server over real HTTP and TCP: it downloads the configuration,
// registers the goods, the platform logs in (a double that answers at once with an account), the base
// scene logs in to the game server, and the hall (scene 2) follows. A configuration the web service
// refuses ends in the configuration-failure dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/Table.h"
#include "lobbylayer/BaseLayer.h"
#include "Core/GameConfig.h"
#include "Core/LangUtil.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "lobbylayer/common/CommonDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"
#include "Core/game/GameSDK.h"
#include "lobbylayer/logo/InitLayer.h"
#include "Core/plat/BaseGamePlat.h"
#include "tools/devserver/GameServer.h"
#include "tools/devserver/WebServer.h"
#include "tools/devserver/World.h"

namespace {

// The platform: fixed device texts, and a log-in that answers with an account at once (from the
// caller's thread, as the SDK may).
class AccountPlat : public BaseGamePlat {
public:
    // Actions other than these two get an empty text and leave no record.
    std::string doAction(platActionID id, const std::string&) override {
        if (id == PLAT_ACTION_GET_CHANNEL) return "demo";
        if (id == PLAT_ACTION_GET_VERSION) return "1";
        return std::string();
    }
    // The answer arrives before this call returns, so whoever logs in must be ready for the event
    // while still inside login. The user record lives on the stack and is valid only during the
    // callback.
    void login(bool) override {
        ++logins;
        PlatUserInfo user;
        user.userId = 42;
        user.accountName = "Tester";
        user.key = "platform-key";
        user.version = "1";
        onVerifyBack(301, &user);
    }
    int logins = 0;
};

// Runs the real hall code against two local servers. The fixture owns the servers, the
// configuration, the platform and the game SDK, while the code under test reaches the last three
// through globals, which decides the order of set-up and tear-down.
class StartSceneAgainstDevServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Falls back to the current directory if the variable is not set.
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::test::reset();
        // Process id and test name keep runs that go on side by side out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("hall-startscene-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::instance().setWritablePath(m_dir.string() + "/");
        // Restarted once the writable path points to the new folder, so settings stored by another
        // test do not carry over.
        engine::Settings::instance().restart();
        SceneControl::instance()->resetForTest();
        BaseLayer::resetBackKeyForTest();
        g_lobby.resetForTest();
        // Created only if no earlier test has done so, and left in place for later ones.
        if (!g_pLangUtil) g_pLangUtil = new LangUtil();
        m_scenario.pace = 0.01;
    }
    void TearDown() override {
        // The scenes go first, while the objects they use still exist. Then the lobby's plain
        // pointers are cleared before their owners are destroyed, and the servers stop after their
        // clients are gone.
        SceneControl::instance()->resetForTest();
        engine::test::reset();
        g_lobby.setGameSDK(nullptr);
        g_lobby.setGamePlat(nullptr);
        m_sdk.reset();
        m_plat.reset();
        // Only the global is cleared here; the configuration object itself goes with the fixture.
        g_pGameConfig = nullptr;
        m_web.reset();
        m_game.reset();
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(m_dir);
    }
    void start() {
        // The game server starts first because the web server is given its port. Whatever a test
        // wants to change in the scenario has to be set before this call.
        m_game = std::make_unique<devserver::GameServer>(m_scenario);
        ASSERT_GT(m_game->start(0), 0);
        m_web = std::make_unique<devserver::WebServer>(m_scenario, devserver::WebSettings{m_game->port(), ""});
        ASSERT_GT(m_web->start(0), 0);
        const std::string base = m_web->base();
        // Stands in for the packaged configuration, with each web address pointing at the web
        // server just started. It can be written only now, since the port is not known earlier.
        const std::string packaged = "<config><game gameid=\"106\" confversion=\"5\"/><webs>"
                                     "<web webkey=\"recommondurl\" weburl=\"" + base + "/recommond\"/>"
                                     "<web webkey=\"gameconfigurl\" weburl=\"" + base + "/config/\"/>"
                                     "<web webkey=\"loginurl\" weburl=\"" + base + "/login\"/>"
                                     "<web webkey=\"updateurl\" weburl=\"" + base + "/update\"/>"
                                     "</webs><debug switch=\"false\" ip=\"127.0.0.1\" port=\"1\"/></config>";
        m_config = std::make_unique<GameConfig>();
        m_config->parseConfig(packaged.data(), static_cast<unsigned long>(packaged.size()));
        g_pGameConfig = m_config.get();
        m_plat = std::make_unique<AccountPlat>();
        m_sdk = std::make_unique<GameSDK>(std::make_unique<Table>());
        g_lobby.setGamePlat(m_plat.get());
        g_lobby.setGameSDK(m_sdk.get());
        g_lobby.setUpdateGameSDK(true);  // the test reset emptied the scheduler
        // Comes last: entering scene 0 at once asks the platform for its texts and requests the
        // configuration, so the globals above must already be set.
        SceneChange change;
        change.type = SCENE_RUN;
        change.sceneId = 0;
        SceneControl::instance()->changeScene(change, false);
    }
    // Frames in virtual time while the servers answer in real time.
    bool runUntil(const std::function<bool()>& done, int ms = 10000) {
        // The limit is measured on the real clock, because the servers answer in real time. Each
        // round advances the engine by a sixtieth of a second and then sleeps 2 milliseconds, so
        // engine time can run well ahead of real time.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            engine::test::step(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Checks once more after the limit, for a condition met during the last sleep.
        return done();
    }
    // Null before the scene is up and again once the hall has replaced it, so the conditions below
    // test the result each time they use it.
    static InitLayer* startScene() {
        engine::Scene* scene = engine::Director::instance()->runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<InitLayer*>(scene->getChildren().front());
    }

    std::filesystem::path m_dir;
    devserver::Scenario m_scenario;
    std::unique_ptr<devserver::GameServer> m_game;
    std::unique_ptr<devserver::WebServer> m_web;
    std::unique_ptr<GameConfig> m_config;
    std::unique_ptr<AccountPlat> m_plat;
    std::unique_ptr<GameSDK> m_sdk;
};

TEST_F(StartSceneAgainstDevServer, GoesThroughTheLogInToTheHall) {
    start();
    ASSERT_TRUE(runUntil([] { return startScene() != nullptr; }));
    ASSERT_TRUE(runUntil([] { return startScene() && startScene()->isConfigSucceeded(); }))
        << "the configuration arrives";
    // Polled instead of checked at once, since the goods need not be there yet when the
    // configuration is reported as successful.
    EXPECT_TRUE(runUntil([&] { return m_plat->getGoodsItems().count(97) == 1; }, 3000))
        << "the goods of the channel (the dev server's default ones) are registered";
    EXPECT_TRUE(runUntil([] { return SceneControl::instance()->currentScene() == 2; })) << "the hall follows the log-in";
    // The scene number can change before the new screen is in place, so the first child's name is
    // waited for separately.
    EXPECT_TRUE(runUntil([] {
        engine::Scene* scene = engine::Director::instance()->runningScene();
        return scene && !scene->getChildren().empty() && scene->getChildren().front()->getName() == "TableLayer";
    }, 3000)) << "the hall's screen is shown";
    for (int id : {1, 2, 3}) EXPECT_EQ(m_plat->getGoodsItems().count(id), 1u) << id;
    // A second log-in on the way to the hall would be counted here.
    EXPECT_EQ(m_plat->logins, 1);
    EXPECT_TRUE(g_lobby.loginState);
}

TEST_F(StartSceneAgainstDevServer, ARefusedConfigurationOffersARetry) {
    // Has to precede start, which already sends the request.
    m_scenario.webFail.insert("gameconfig");
    start();
    ASSERT_TRUE(runUntil([] { return startScene() && startScene()->getChildByTag(InitLayer::kTagConfigFailed); }));
    // Without a configuration the platform must not be asked to log in.
    EXPECT_EQ(m_plat->logins, 0);
    EXPECT_EQ(startScene()->loading(), nullptr);
}

}  // namespace
