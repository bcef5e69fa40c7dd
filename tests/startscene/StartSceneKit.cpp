/*
 * Prepares and clears the process-wide state that each screen test runs against. Setup resets the
 * engine, scenes and lobby, loads the packaged and the downloaded configuration, then hands the
 * lobby a new recording platform and the shared recording manager. Teardown runs the other way:
 * screens go first, then the lobby's pointers, then the platform. The configuration and text
 * objects are created once and kept for later tests.
 */
#include "tests/startscene/StartSceneKit.h"

#include <cstdlib>

#include "lobbylayer/BaseLayer.h"
#include "engine/platform/FileUtils.h"

namespace startscene {

std::string serverConfig() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <goods channel="default">
    <good goodid="11" goodname="Coins" gooddesc="60000 coins" goodpic="coin1.png" goodmoney="6" coin="60000"
          goodtype="0" flag="1" onoff="0"/>
    <good goodid="12" goodname="Gift" gooddesc="A gift pack" goodpic="gift1.png" goodmoney="6" coin="80000"
          goodtype="2" flag="0" onoff="1"/>
    <good goodid="13" goodname="Big gift" gooddesc="A bigger pack" goodpic="gift2.png" goodmoney="12" coin="200000"
          goodtype="2" flag="2" onoff="0"/>
  </goods>
  <goods channel="tolmira">
    <good goodid="21" goodname="Store coins" gooddesc="Store" goodpic="store.png" goodmoney="30.5" coin="300000"
          goodtype="1" flag="3" onoff="0"/>
  </goods>
  <goods channel="empty"/>
  <mysshop channel="default">
    <good goodid="31" goodname="Mystery" preprice="10" price="8" desc="A mystery" goodpic="m.png" coin="5"
          goodtype="3" flag="4"/>
  </mysshop>
</config>
)";
}

namespace {
// Never deleted, so its recorded calls outlive a test and SetUp has to clear them.
RecordingManager& sharedManager() {
    // The game manager joins process-wide state at construction; one serves every test.
    static RecordingManager* manager = new RecordingManager();
    return *manager;
}
}  // namespace

void ScreenTest::SetUp() {
    const char* root = std::getenv("HALL_SOURCE_DIR");
    // Falls back to the working directory when the variable is unset.
    engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
    engine::test::reset();
    SceneControl::instance()->resetForTest();
    BaseLayer::resetBackKeyForTest();
    g_lobby.resetForTest();
    if (!g_pGameConfig) g_pGameConfig = new GameConfig();
    g_pGameConfig->parseConfig();
    loadConfig(serverConfig());
    if (!g_pLangUtil) g_pLangUtil = new LangUtil();
    manager = &sharedManager();
    manager->calls.clear();
    plat = std::make_unique<RecordingPlat>();
    g_lobby.setGamePlat(plat.get());
    g_lobby.setGameManager(manager);
}

void ScreenTest::TearDown() {
    // The screens leave the platform's listeners before it goes.
    SceneControl::instance()->resetForTest();
    engine::test::reset();
    // The lobby was given a raw pointer to the platform, so it must be cleared before the reset
    // destroys the object.
    g_lobby.setGameManager(nullptr);
    g_lobby.setGamePlat(nullptr);
    plat.reset();
}

// A parser result other than 1 fails the test. The ASSERT returns from this function alone, so a
// caller continues with its next line.
void ScreenTest::loadConfig(const std::string& text) {
    ASSERT_EQ(g_pGameConfig->parseGameConfig(text.data(), text.size()), 1);
}

}  // namespace startscene
