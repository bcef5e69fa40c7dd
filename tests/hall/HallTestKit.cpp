/*
 * Builds the hall fixture around process-wide state. SetUp empties the engine, the scene registry
 * and g_lobby, reloads the configuration, registers the table scenes and then hands g_lobby the
 * SDK, a new platform recorder and the scripted manager. TearDown drops the scenes, detaches those
 * three and deletes only the recorder, since the SDK and manager serve later tests too. The
 * helpers between them put a scene on stage by stepping virtual time, so what they show depends on
 * the frames already run.
 */
#include "tests/hall/HallTestKit.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Core/GameInfoSave.h"
#include "lobbylayer/PendingScreen.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace halltest {

// Without HALL_SOURCE_DIR the path is relative to the working directory. A file that cannot be
// opened yields an empty string, not an error here.
std::string serverConfigText() {
    const char* root = std::getenv("HALL_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/core/fixtures/server_config.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built on the first call and held by a static pointer, so no destructor runs at exit.
GameSDK* HallTest::sharedSdk() {
    static GameSDK* sdk = new GameSDK();
    return sdk;
}

ScriptedManager& HallTest::sharedManager() {
    static ScriptedManager* manager = new ScriptedManager();
    return *manager;
}

void HallTest::SetUp() {
    engine::test::reset();
    SceneControl::instance()->resetForTest();
    BaseLayer::resetBackKeyForTest();
    g_lobby.resetForTest();
    // The test reset empties the scheduler, and with it the pump scheduled at load.
    g_lobby.setUpdateGameSDK(true);

    if (!g_pGameConfig) g_pGameConfig = new GameConfig();
    g_pGameConfig->parseConfig();
    std::string config = serverConfigText();
    // A failure here leaves SetUp at once: the test body is skipped but TearDown still runs, with
    // m_plat still null, which delete accepts.
    ASSERT_EQ(g_pGameConfig->parseGameConfig(config.data(), config.size()), 1);
    if (!g_pLangUtil) g_pLangUtil = new LangUtil();
    // The table scenes, as start-up registers them.
    for (int id : {100, 101, 102})
        SceneControl::instance()->registScene(id, PendingScreen::preLoad("Table" + std::to_string(id), {}));

    GameInfoSave* saved = GameInfoSave::instance();
    saved->setIntegerForKey("logintimes", 0);
    saved->setIntegerForKey("lastlogintime", 0);
    saved->setIntegerForKey("game_scene_id", 1);
    saved->setGameShock(true);

    // The manager outlives each test, so answers and recorded calls left by the previous one are
    // wiped here.
    m_manager.user = UserInfo();
    m_manager.table = TableInfo();
    m_manager.loginRet = LoginRet();
    m_manager.userId = 4242;
    m_manager.calls.clear();
    m_sdk = sharedSdk();
    m_plat = new RecordingPlat();
    m_plat->answers[PLAT_ACTION_GET_CHANNEL] = "default";
    g_lobby.setGameSDK(m_sdk);
    g_lobby.setGamePlat(m_plat);
    g_lobby.setGameManager(&m_manager);
}

void HallTest::TearDown() {
    // The screens leave the producers before these go; a scene still loading is dropped first.
    SceneControl::instance()->resetForTest();
    engine::test::reset();
    g_lobby.setGameManager(nullptr);
    g_lobby.setGameSDK(nullptr);
    g_lobby.setGamePlat(nullptr);
    // Deleted only after g_lobby has let go of it, so the lobby never holds a dangling pointer.
    delete m_plat;
    SceneControl::instance()->resetForTest();
}

TestScreen* HallTest::runScreen() {
    engine::Scene* scene = engine::Scene::create();
    TestScreen* screen = TestScreen::create();
    scene->addChild(screen);
    engine::Director* director = engine::Director::instance();
    if (director->runningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    engine::test::step(1.0f / 60);
    return screen;
}

std::string HallTest::runningScreen() {
    engine::Scene* scene = engine::Director::instance()->runningScene();
    // A scene without children gives the same "" as no scene at all.
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->getName();
}

bool HallTest::pumpScheduled() {
    return engine::Director::instance()->scheduler().isScheduled(&g_lobby,
                                                                 ENGINE_TIMER(Lobby::updateGameSDK));
}

void HallTest::showScene(int id) {
    engine::test::advance(0.6f);
    SceneChange change;
    // SCENE_RUN applies only while nothing is running, as for the first scene of a test; later
    // calls replace.
    change.type = engine::Director::instance()->runningScene() ? SCENE_REPLACE : SCENE_RUN;
    change.sceneId = id;
    SceneControl::instance()->changeScene(change, false);
    engine::test::advance(0.1f);
}

}  // namespace halltest
