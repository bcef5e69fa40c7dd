/*
 * Sets up and takes down everything a screen test runs on, and implements the doubles that stand
 * in for the platform object and the game manager. The doubles turn calls into short text lines
 * kept in vectors, which tests compare with what they expect. SetUp works in a fixed order:
 * settings folder, engine and hall resets, configuration, then the doubles handed to g_lobby;
 * TearDown detaches the doubles before it frees anything. The SDK and the manager live for the
 * whole process, while the platform object is made anew for each test. The remaining helpers drive
 * the director and the virtual clock, or look up nodes in the running scene.
 */
#include "tests/support/ScreenHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/GameLayer/TableScenes.h"
#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TableView.h"
#include "lobbylayer/Lobby.h"

namespace screentest {

namespace {

// Without HALL_SOURCE_DIR the working directory serves as root, so a run started in the source
// tree needs no environment.
std::string sourceRoot() {
    const char* root = std::getenv("HALL_SOURCE_DIR");
    return root ? root : ".";
}

// std::to_string would render a bool as 1 or 0; the recorded lines spell it out, as in "login
// true".
std::string flag(bool on) {
    return on ? "true" : "false";
}

// One facade and one scripted manager for the whole run: each joins process-wide state when made,
// and taking down a game manager waits a second for its network loop.
GameSDK* sharedSdk() {
    // Held through a pointer that is never deleted, so no destructor runs at process exit.
    static GameSDK* sdk = new GameSDK(std::make_unique<Table>());
    return sdk;
}

ScriptedManager* sharedManager() {
    static ScriptedManager* manager = new ScriptedManager();
    return manager;
}

// The settings folders made for the running test; TearDown removes them.
std::vector<std::string>& testFolders() {
    // Returned by reference: freshSettingsFolder() appends to the same vector that
    // removeTestFolders() walks and empties.
    static std::vector<std::string> folders;
    return folders;
}

}  // namespace

// --- RecordingPlat

std::string RecordingPlat::doAction(platActionID id, const std::string& text) {
    // An empty text adds no trailing blank: id 5 gives "action 5" with "" and "action 5 hi" with
    // "hi".
    calls.push_back("action " + std::to_string(id) + (text.empty() ? "" : " " + text));
    actions.emplace_back(id, text);
    // Looked up with find, since operator[] would insert an empty answer for each id asked about.
    auto found = answers.find(id);
    return found == answers.end() ? std::string() : found->second;
}

// Recorded and then passed on, so the base class still takes the value; setMinSDKVersion and
// setItemInfo do likewise. The other overrides stop at the record.
void RecordingPlat::setGameVersion(int version) {
    calls.push_back("version " + std::to_string(version));
    GamePlatAndroid::setGameVersion(version);
}

void RecordingPlat::setMinSDKVersion(int version) {
    calls.push_back("min sdk " + std::to_string(version));
    GamePlatAndroid::setMinSDKVersion(version);
}

void RecordingPlat::init(int gameId, const std::string& loginUrl) {
    calls.push_back("init " + std::to_string(gameId) + " " + loginUrl);
}

void RecordingPlat::login(bool on) {
    calls.push_back("login " + flag(on));
}

void RecordingPlat::exitGame(bool on) {
    calls.push_back("exit " + flag(on));
}

void RecordingPlat::setItemInfo(int id, const ItemInfo& item) {
    // Goods go into `registered` and not into `calls`, so nonActions() does not list them.
    registered.emplace_back(id, item);
    GamePlatAndroid::setItemInfo(id, item);
}

void RecordingPlat::buyItemWithDlg(int count, int goodsId, int userId, const std::string& note,
                                   const std::string& pass, bool protect, bool personalized) {
    // The brackets keep empty strings visible: count 1, goods 2, user 7, note "n", no pass and
    // protect on give "buy dialog 1 2 7 [n][] protect".
    calls.push_back("buy dialog " + std::to_string(count) + " " + std::to_string(goodsId) + " " +
                    std::to_string(userId) + " [" + note + "][" + pass + "]" + (protect ? " protect" : "") +
                    (personalized ? " personalized" : ""));
}

void RecordingPlat::buyItemDirect(int count, int goodsId, int userId, const std::string& note,
                                  const std::string& pass) {
    calls.push_back("buy direct " + std::to_string(count) + " " + std::to_string(goodsId) + " " +
                    std::to_string(userId) + " [" + note + "][" + pass + "]");
}

void RecordingPlat::dataReport(const std::string& url, const std::string& bills) {
    calls.push_back("report " + url + " " + bills);
}

// The second argument is left out of the record, so a test can check the url only.
void RecordingPlat::activation(const std::string& url, const std::string&) {
    calls.push_back("activation " + url);
}

std::vector<std::string> RecordingPlat::sentFor(int id) const {
    std::vector<std::string> out;
    // An id sent several times yields one entry per call, empty texts included.
    for (const auto& a : actions)
        if (a.first == id) out.push_back(a.second);
    return out;
}

std::vector<std::string> RecordingPlat::toasts() const {
    return sentFor(PLAT_ACTION_SHOW_TIPS);
}

std::vector<int> RecordingPlat::actionIds() const {
    std::vector<int> out;
    for (const auto& a : actions) out.push_back(a.first);
    return out;
}

std::vector<std::string> RecordingPlat::nonActions() const {
    std::vector<std::string> out;
    // rfind with position 0 tests the prefix alone. The blank after "action" matters less than the
    // spelling: "activation ..." differs at the fifth letter and is kept.
    for (const std::string& c : calls)
        if (c.rfind("action ", 0) != 0) out.push_back(c);
    return out;
}

// --- ScriptedManager

void ScriptedManager::startGame(int sceneId, bool autoReady) {
    calls.push_back("startGame " + std::to_string(sceneId) + (autoReady ? " ready" : ""));
}

void ScriptedManager::reqMyFare() {
    calls.push_back("reqMyFare");
}

void ScriptedManager::reqMoneyBuyProp() {
    calls.push_back("reqMoneyBuyProp");
}

void ScriptedManager::reqActiveConf(std::string channel, int version) {
    calls.push_back("reqActiveConf " + channel + " " + std::to_string(version));
}

void ScriptedManager::reqSwitchConf(std::string channel, int gameVersion, int apkVersion) {
    calls.push_back("reqSwitchConf " + channel + " " + std::to_string(gameVersion) + " " +
                    std::to_string(apkVersion));
}

void ScriptedManager::reqVipReq() {
    calls.push_back("reqVipReq");
}

void ScriptedManager::reqConfigInfo(std::string channel, std::string version) {
    calls.push_back("reqConfigInfo " + channel + " " + version);
}

void ScriptedManager::reqPcbh(int n) {
    calls.push_back("reqPcbh " + std::to_string(n));
}

void ScriptedManager::reqModifyUserInfo(std::string nickname, std::string gender, std::string icon) {
    // The bars show which field was empty: "Ann||3" has no gender. Lines in panelCalls survive
    // showScene(), which clears only `calls`.
    panelCalls.push_back("reqModifyUserInfo " + nickname + "|" + gender + "|" + icon);
}

void ScriptedManager::reqMailCount() {
    panelCalls.push_back("reqMailCount");
}

void ScriptedManager::reqMailContent(int type) {
    panelCalls.push_back("reqMailContent " + std::to_string(type));
}

void ScriptedManager::reqDelMail(int* ids, int count) {
    std::string line = "reqDelMail";
    // A null array is recorded as a bare "reqDelMail" whatever the count; ids 4 and 9 with count 2
    // give "reqDelMail 4 9".
    for (int i = 0; ids && i < count; ++i) line += " " + std::to_string(ids[i]);
    panelCalls.push_back(line);
}

void ScriptedManager::reqNewer7Day() {
    panelCalls.push_back("reqNewer7Day");
}

void ScriptedManager::getKeepLoginAward() {
    panelCalls.push_back("getKeepLoginAward");
}

void ScriptedManager::reqStarFare(int type) {
    panelCalls.push_back("reqStarFare " + std::to_string(type));
}

void ScriptedManager::reqVipGet() {
    calls.push_back("reqVipGet");
}

void ScriptedManager::reqExChangeCoins(int count) {
    calls.push_back("reqExChangeCoins " + std::to_string(count));
}

// One manager serves all tests of the process, so a scripted field added to the class needs a line
// here, or its value leaks into the next test.
void ScriptedManager::reset() {
    user = UserInfo();
    vipGiving = ReqVipGiving();
    table = TableInfo();
    loginRet = LoginRet();
    keepLogin = KeepLogin();
    coinRank = RankList();
    pointRank = RankList();
    selfRank = SelfRank();
    stars = TodayStar();
    panelCalls.clear();
    // Must agree with the initializer in the class, so the first test and later ones start with
    // the same id.
    userId = 4242;
    calls.clear();
}

// --- TestScreen

TestScreen* TestScreen::create() {
    auto* screen = new TestScreen();
    screen->autorelease();
    return screen;
}

// --- ScreenHarness

void ScreenHarness::SetUp() {
    // The test's own settings folder comes first: nothing below may write into another test's.
    settingsDir = freshSettingsFolder("hall-screen");
    engine::FileUtils::instance().setResourceRoot(sourceRoot() + "/resources");
    engine::test::reset();
    SceneControl::instance()->resetForTest();
    BaseLayer::resetBackKeyForTest();
    g_lobby.resetForTest();
    // The test reset empties the scheduler, and with it the pump scheduled at load.
    g_lobby.setUpdateGameSDK(true);

    // The configuration and language stores are made once and kept between tests; parseConfig()
    // and loadConfig() run for each test. The store must exist before loadConfig(), which uses it
    // unchecked.
    if (!g_pGameConfig) g_pGameConfig = new GameConfig();
    g_pGameConfig->parseConfig();
    loadConfig(serverConfig());
    if (!g_pLangUtil) g_pLangUtil = new LangUtil();
    // The table scenes, as start-up registers them (the hall's are registered at load).
    registerTableScenes();

    GameInfoSave* saved = GameInfoSave::instance();
    // Fixed starting values, so that screens do not depend on what an earlier test left in this
    // shared object.
    saved->setIntegerForKey("logintimes", 0);
    saved->setIntegerForKey("lastlogintime", 0);
    saved->setIntegerForKey("game_scene_id", 1);
    saved->setGameShock(true);

    manager = sharedManager();
    // Cleared before the lobby receives it, so requests made during the wiring land in a fresh
    // record.
    manager->reset();
    sdk = sharedSdk();
    plat = new RecordingPlat();
    // Set before the lobby gets the platform object; a channel query without this entry would be
    // answered with "".
    plat->answers[PLAT_ACTION_GET_CHANNEL] = "default";
    g_lobby.setGameSDK(sdk);
    g_lobby.setGamePlat(plat);
    g_lobby.setGameManager(manager);
}

void ScreenHarness::TearDown() {
    // The screens leave the producers before these go; a scene still loading is dropped first.
    SceneControl::instance()->resetForTest();
    engine::test::reset();
    // The lobby lets go of all three doubles before plat is deleted, so it never holds a dangling
    // pointer.
    g_lobby.setGameManager(nullptr);
    g_lobby.setGameSDK(nullptr);
    g_lobby.setGamePlat(nullptr);
    // Only plat belongs to the test; sdk and manager are shared and must not be deleted here.
    delete plat;
    plat = nullptr;
    SceneControl::instance()->resetForTest();
    removeTestFolders();
}

void ScreenHarness::removeTestFolders() {
    // What was not flushed is dropped with the folders; the next test starts a store of its own.
    engine::Settings::instance().restart();
    for (const std::string& dir : testFolders()) {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Emptying the list makes a second call harmless: it restarts the settings store and finds no
    // folder to remove.
    testFolders().clear();
}

std::string ScreenHarness::serverConfig() {
    return sourceFile("tests/core/fixtures/server_config.xml");
}

void ScreenHarness::loadConfig(const std::string& text) {
    // ASSERT_EQ returns from this function only. After a failed parse the test is marked as
    // failed, but SetUp carries on with its remaining steps.
    ASSERT_EQ(g_pGameConfig->parseGameConfig(text.data(), text.size()), 1);
}

std::string ScreenHarness::sourcePath(const std::string& path) {
    return sourceRoot() + "/" + path;
}

std::string ScreenHarness::sourceFile(const std::string& path) {
    // A file that cannot be opened and an empty one both come back as "", so callers cannot tell
    // them apart.
    std::ifstream in(sourcePath(path));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ScreenHarness::lang(const char* key) {
    return g_pLangUtil->getStr(key);
}

void ScreenHarness::showScene(int id) {
    // Moves the virtual clock past the throttle on scene changes; without it, two calls in a row
    // could have the second refused.
    engine::test::advance(0.6f);
    SceneChange change;
    // The first scene of a test has nothing to replace and has to be run instead.
    change.type = engine::Director::instance()->runningScene() ? SCENE_REPLACE : SCENE_RUN;
    change.sceneId = id;
    SceneControl::instance()->changeScene(change, false);
    engine::test::advance(0.1f);
    // Clears the manager's `calls` only; its panelCalls and the platform's records keep what the
    // scene did on entry.
    manager->calls.clear();
}

// Goes straight to the director rather than through SceneControl, so no registered id or throttle
// is involved.
TestScreen* ScreenHarness::runScreen() {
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

engine::Node* ScreenHarness::screen() {
    engine::Scene* scene = engine::Director::instance()->runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // The first child counts as the root layer; layers added to the scene beside it are not
    // considered.
    return scene->getChildren().front();
}

std::string ScreenHarness::runningScreen() {
    engine::Node* root = screen();
    return root ? root->getName() : "";
}

bool ScreenHarness::pumpScheduled() {
    return engine::Director::instance()->scheduler().isScheduled(&g_lobby,
                                                                 ENGINE_TIMER(Lobby::updateGameSDK));
}

engine::Node* ScreenHarness::node(const std::string& nameOrPath) {
    engine::Scene* scene = engine::Director::instance()->runningScene();
    // The search starts at the scene, not at screen(), so nodes outside the root layer are found
    // too.
    return scene ? engine::test::find(scene, nameOrPath) : nullptr;
}

bool ScreenHarness::tap(const std::string& nameOrPath) {
    engine::Node* target = node(nameOrPath);
    return target && engine::test::tapNode(target);
}

engine::Node* ScreenHarness::tableRow(engine::TableView* table, int index, int tag) {
    if (!table) return nullptr;
    // Children that are not cells are skipped. The first cell with the index decides, even when it
    // has no child of that tag.
    for (engine::Node* child : table->getContainer()->getChildren())
        if (auto* cell = dynamic_cast<engine::TableCell*>(child))
            if (cell->getIdx() == index) return cell->getChildByTag(tag);
    return nullptr;
}

std::string ScreenHarness::freshSettingsFolder(const std::string& prefix) {
    // Outside a running test (a benchmark on the harness) the folder is named after the process only.
    // The count tells apart the folders of one test set up more than once.
    static int made = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // For a test named Opens in process 1234, the first folder is "hall-screen-1234-Opens-1".
    const std::string dir = (std::filesystem::temp_directory_path() /
                             (prefix + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "run") +
                              "-" + std::to_string(++made)))
                                .string();
    // Clears leftovers of an earlier process that had the same id. This overload throws on
    // failure, so a test does not start on old data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The path has to change before the restart, so that the store starts again in the new folder.
    engine::FileUtils::instance().setWritablePath(dir + "/");
    engine::Settings::instance().restart();
    if (std::find(testFolders().begin(), testFolders().end(), dir) == testFolders().end())
        testFolders().push_back(dir);
    return dir;
}

}  // namespace screentest
