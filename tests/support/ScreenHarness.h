// The screen harness: the one fixture of every screen's tests (hall screens, dialogs, table widgets
// and table scenes).
//
// Each test gets the real engine stand-in reset on the virtual clock, the packaged resources and
// language table, a downloaded configuration (serverConfig(), overridable), the hall and table scenes
// of both catalogues, and the hall state wired to a RecordingPlat (the platform object, no Java;
// channel "default") and a ScriptedManager (the game manager: queries answer from the test, requests
// are recorded). Hall events reach the screens as the game manager raises them (raise / raiseInt).
// A test opens a screen by scene id (showScene) or runs a bare base-scene screen (runScreen), acts by
// tapping nodes by name, pressing back and stepping the clock, and checks the dump, the nodes and the
// recorded calls. The doubles are shared by the process's tests (a real game manager waits a second
// for its network loop when it goes); SetUp resets them. Engine thread (the test's) only.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What every screen test reads: the hall state, the configuration and language stores, the engine's
// director, log and test hooks.
#include "Classes/Table.h"
#include "Core/GameConfig.h"
#include "Core/LangUtil.h"
#include "Core/SceneControl.h"
#include "Core/game/GameManager.h"
#include "Core/game/GameSDK.h"
#include "Core/plat/GamePlatAndroid.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/Lobby.h"

namespace engine {
class TableView;
}

namespace screentest {

// The Android platform object with its Java side replaced by a record of the calls. `calls` holds
// every call in order ("action <id> <text>", "login true", "buy dialog ...", ...); `actions` the
// numbered actions, answered from `answers` ("" for none); `registered` the goods items set.
class RecordingPlat : public GamePlatAndroid {
public:
    std::string doAction(platActionID id, const std::string& text) override;
    void setGameVersion(int version) override;
    void setMinSDKVersion(int version) override;
    void init(int gameId, const std::string& loginUrl) override;
    void login(bool flag) override;
    void exitGame(bool flag) override;
    void setItemInfo(int id, const ItemInfo& item) override;
    void buyItemWithDlg(int count, int goodsId, int userId, const std::string& note, const std::string& pass,
                        bool protect, bool personalized) override;
    void buyItemDirect(int count, int goodsId, int userId, const std::string& note,
                       const std::string& pass) override;
    void dataReport(const std::string& url, const std::string& bills) override;
    void activation(const std::string& url, const std::string& type) override;

    // The texts sent with numbered action `id`, in order; the toasts (PLAT_ACTION_SHOW_TIPS).
    std::vector<std::string> sentFor(int id) const;
    std::vector<std::string> toasts() const;
    // The ids of the numbered actions, and the calls other than numbered actions, in order.
    std::vector<int> actionIds() const;
    std::vector<std::string> nonActions() const;

    std::map<int, std::string> answers;
    std::vector<std::pair<int, std::string>> actions;
    std::vector<std::string> calls;
    std::vector<std::pair<int, ItemInfo>> registered;
};

// A game manager whose queries answer from the test (user, table, loginRet, userId, the cached
// rankings and stars) and whose
// requests are recorded in `calls` ("startGame 3", "reqConfigInfo <channel> <version>", ...). No
// request leaves the process.
class ScriptedManager : public GameManager {
public:
    ScriptedManager() : GameManager(std::make_unique<Table>()) {}
    UserInfo getUserInfo() override { return user; }
    TableInfo getEnterTableInfo() override { return table; }
    LoginRet getLoginRet() override { return loginRet; }
    int getUserId() override { return userId; }
    ReqVipGiving getVipGiving() override { return vipGiving; }
    void startGame(int sceneId, bool autoReady) override;
    void reqMyFare() override;
    void reqMoneyBuyProp() override;
    void reqActiveConf(std::string channel, int version) override;
    void reqSwitchConf(std::string channel, int gameVersion, int apkVersion) override;
    void reqVipReq() override;
    void reqConfigInfo(std::string channel, std::string version) override;
    void reqPcbh(int n) override;
    void reqModifyUserInfo(std::string nickname, std::string gender, std::string icon) override;
    void reqMailCount() override;
    void reqMailContent(int type) override;
    void reqDelMail(int* ids, int count) override;
    void reqNewer7Day() override;
    KeepLogin getKeepLoginInfo() override { return keepLogin; }
    RankList getCoinRank() override { return coinRank; }
    RankList getPointRank() override { return pointRank; }
    SelfRank getSelfRank() override { return selfRank; }
    TodayStar getMRZX() override { return stars; }
    void reqStarFare(int type) override;
    void getKeepLoginAward() override;
    void reqVipGet() override;
    void reqExChangeCoins(int count) override;

    // Back to the state of a new test.
    void reset();

    UserInfo user;
    TableInfo table;
    LoginRet loginRet;
    KeepLogin keepLogin;
    RankList coinRank;
    RankList pointRank;
    SelfRank selfRank;
    TodayStar stars;
    int userId = 4242;
    ReqVipGiving vipGiving;
    std::vector<std::string> calls;
    // The requests of the hall's panels (profile change, mail, seven-day gift, consecutive-login
    // reward, star claim), apart from `calls`, in order.
    std::vector<std::string> panelCalls;
};

// A bare screen of the base scene that counts its own back-key handling.
class TestScreen : public BaseLayer {
public:
    static TestScreen* create();
    void onKeyBack() override { ++ownBacks; }
    int ownBacks = 0;
};

class ScreenHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The downloaded configuration read at set-up: by default tests/core/fixtures/server_config.xml
    // (rooms 1-4 of regions 1, 1, 3, 4; goods 1 and 2 in the channel "default").
    virtual std::string serverConfig();
    // Reads a configuration text into the store (fails the test when it does not parse).
    void loadConfig(const std::string& text);
    // A path of the source tree given from its root, and that file's text ("" when missing).
    static std::string sourcePath(const std::string& path);
    static std::string sourceFile(const std::string& path);
    static std::string lang(const char* key);
    // Makes an empty folder of this test's own (named `prefix`, the process id and the test), points
    // the writable path at it and restarts the settings store there; returns the folder. SetUp makes
    // one before anything is written; every folder made goes at TearDown (or removeTestFolders), so
    // nothing a test writes outlives it.
    static std::string freshSettingsFolder(const std::string& prefix);
    // Removes the folders freshSettingsFolder made for this test (TearDown's last step; a fixture
    // that writes after the harness's TearDown calls it again at its own end).
    static void removeTestFolders();

    // Opens registered scene `id` through the scene registry, as a screen change does (past the
    // change throttle), and lets its pictures and the change go through. What the new screen asked
    // of the game manager on entry is forgotten, so a test sees the requests that follow.
    void showScene(int id);
    // Runs a fresh TestScreen as the running scene, on stage after one frame.
    TestScreen* runScreen();
    // The root layer of the running scene (null when none), and its name ("" when none).
    static engine::Node* screen();
    static std::string runningScreen();
    template <class T>
    static T* screenAs() {
        return dynamic_cast<T*>(screen());
    }
    // The id of the scene the registry last accepted.
    static int currentScene() { return SceneControl::instance()->currentScene(); }
    static bool pumpScheduled();

    // The node of that name (or path) in the running scene, null when none; a tap at its centre
    // (false when there is no such node or nothing took the touch); the back key; the scene's dump.
    static engine::Node* node(const std::string& nameOrPath);
    static bool tap(const std::string& nameOrPath);
    static void pressBack() { engine::test::pressBack(); }
    // The entry (the cell's child of that tag) of the table's built cell at that index; null when
    // that cell is not built (out of view) or holds no such child.
    static engine::Node* tableRow(engine::TableView* table, int index, int tag);
    static std::string dump() { return engine::test::dump(); }

    // Raises a hall event through the game manager's producer, as the game manager does.
    void raise(int id, void* data = nullptr) { sdk->gameManager().fireEvent(0, id, data); }
    void raiseInt(int id, int value) { sdk->gameManager().fireEvent(0, id, value); }

    GameSDK* sdk = nullptr;
    RecordingPlat* plat = nullptr;
    ScriptedManager* manager = nullptr;
    std::string settingsDir;  // the test's settings folder, made at SetUp
};

}  // namespace screentest
