/*
 * Puts a real game logic between a recording table model and a bare scene, on top of what
 * ScreenHarness::SetUp prepares. Table events enter the logic's queue, pump() runs the frames that
 * deliver them, and the scene records each call before passing it to the test's handler. TearDown
 * unhooks the scene from the logic before the scene is destroyed.
 */
#include "tests/support/TableWidgetHarness.h"

#include <unistd.h>


#include "Classes/Game.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/test/TestHooks.h"

namespace tablewidgettest {

// player(27, 3) gets the nickname "p27", the head "7" (27 % 20) and 1000 coins.
PlayerInfo player(int userId, int seat, const std::string& nick, int coin) {
    PlayerInfo p;
    p.userID = userId;
    p.seatID = seat;
    p.nickName = nick.empty() ? "p" + std::to_string(userId) : nick;
    p.headUrl = std::to_string(userId % 20);
    p.coin = coin;
    return p;
}

// ---- the bare scene ----

BareTableScene* BareTableScene::create() {
    return engine::makeAutoreleased<BareTableScene>();
}

// The record is written before the handler runs, so calls the handler sets off appear after this
// one.
void BareTableScene::onPlayerState(PlayerGeneralAction action) {
    calls.push_back("onPlayerState(" + std::to_string(action.action) + "," +
                    std::to_string(action.player.userID) + ")");
    if (onPlayerStateHandler) onPlayerStateHandler(action);
}

void BareTableScene::onSelfSitDown(PlayerInfo info, bool) {
    calls.push_back("onSelfSitDown(" + std::to_string(info.userID) + ")");
    if (onSelfSitDownHandler) onSelfSitDownHandler(info);
}

void BareTableScene::onSelfStandup(PlayerInfo info) {
    calls.push_back("onSelfStandup(" + std::to_string(info.userID) + ")");
    if (onSelfStandupHandler) onSelfStandupHandler(info);
}

void BareTableScene::SetPlayerInfo(int screenSeat, PlayerInfo& info) {
    calls.push_back("SetPlayerInfo(" + std::to_string(screenSeat) + "," + std::to_string(info.userID) + ")");
    if (setPlayerInfoHandler) setPlayerInfoHandler(screenSeat, info);
}

void BareTableScene::ClearPlayerInfo(int screenSeat) {
    calls.push_back("ClearPlayerInfo(" + std::to_string(screenSeat) + ")");
    if (clearPlayerInfoHandler) clearPlayerInfoHandler(screenSeat);
}

// ---- the touch probe ----

TouchProbe* TouchProbe::create() {
    return engine::makeAutoreleased<TouchProbe>();
}

void TouchProbe::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, 100, false);
}

// Counts touch beginnings only; later moves of the same touch add nothing.
bool TouchProbe::touchBegan(engine::Touch*) {
    ++reached;
    return true;
}

// ---- the fixture ----

std::string TableWidgetTest::serverConfig() {
    // Replaces the harness's fixture file as a whole, so its goods and other rooms are absent
    // here.
    return "<config>"
           "<dongtaibiaoqings><dongtaibiaoqing sceneid=\"1\" percoin=\"100\" "
           "mincoin=\"5000\"/></dongtaibiaoqings>"
           "</config>";
}

void TableWidgetTest::SetUp() {
    ScreenHarness::SetUp();
    m_dir = settingsDir;

    // Has to follow ScreenHarness::SetUp(), which resets the shared manager and its user id to
    // 4242.
    manager->userId = kOwnUserId;
    // Matches sceneid="1" in serverConfig(), the one entry with a price.
    m_table.info.sceneId = 1;

    m_logic = new CGameLogic();
    m_logic->setGameManager(manager);
    m_logic->registTable(&m_table);
    g_game.setGameLogic(m_logic);
    // Must come after setGameLogic(): released earlier, the object would lose its only reference.
    // The raw pointer stays usable until TearDown clears the game object.
    m_logic->release();  // the game object holds it

    m_scene = BareTableScene::create();
    engine::Director::instance()->runWithScene(m_scene);
    frames(1);
    // Connected once the scene has had its first frame, with the update loop switched on last.
    m_logic->m_pGameInter = m_scene;
    m_logic->SetLoop(true);
}

void TableWidgetTest::TearDown() {
    // Done while m_scene still exists, since the base TearDown destroys it.
    m_logic->releaseGameInter(m_scene);
    m_logic->SetLoop(false);
    ScreenHarness::TearDown();  // the scene and every widget on it go
    g_game.setGameLogic(nullptr);
    // The base TearDown has already removed the folders; this repeat drops settings written since
    // then.
    removeTestFolders();
}

TouchProbe* TableWidgetTest::addProbe() {
    TouchProbe* probe = TouchProbe::create();
    probe->setTouchEnabled(true);
    m_scene->addChild(probe, -100);
    return probe;
}

// Runs all `limit` frames even if the queue empties early; 20 queued events need pump(20).
void TableWidgetTest::pump(int limit) {
    // Frames of no length: the game logic delivers one event a frame and the clock stays put.
    for (int i = 0; i < limit; ++i) engine::test::stepMicros(0);
}

void TableWidgetTest::frames(int n) {
    // 16667 microseconds is one frame at 60 per second, so frames(60) moves the clock about one
    // second.
    for (int i = 0; i < n; ++i) engine::test::stepMicros(16667);
}

void TableWidgetTest::advance(float seconds) {
    engine::test::advance(seconds);
}

bool TableWidgetTest::tap(engine::Node* node) {
    return node && engine::test::tapNode(node);
}

bool TableWidgetTest::tapAt(const engine::Point& world) {
    return engine::test::tap(world);
}

// Searches m_scene itself, whereas node() searches whichever scene is running.
engine::Node* TableWidgetTest::find(const std::string& name) const {
    return engine::test::find(m_scene, name);
}

}  // namespace tablewidgettest
