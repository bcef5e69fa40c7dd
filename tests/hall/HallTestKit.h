// Shared doubles and the fixture of the hall tests: a platform object that records what the system
// asks of it (no Java), a game manager whose queries answer from the test and whose requests are
// recorded, and a fixture that wires them into the hall state over a clean engine in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lobbylayer/BaseLayer.h"
#include "Core/GameConfig.h"
#include "Core/LangUtil.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"
#include "Core/game/GameSDK.h"
#include "Core/plat/GamePlatAndroid.h"

namespace halltest {

// The Android platform object with its Java side replaced by a record of the calls.
class RecordingPlat : public GamePlatAndroid {
public:
    std::string doAction(platActionID id, const std::string& text) override {
        calls.push_back("action " + std::to_string(id) + (text.empty() ? "" : " " + text));
        actions.emplace_back(id, text);
        auto found = answers.find(id);
        return found == answers.end() ? std::string() : found->second;
    }
    void setGameVersion(int version) override {
        calls.push_back("version " + std::to_string(version));
        GamePlatAndroid::setGameVersion(version);
    }
    void setMinSDKVersion(int version) override {
        calls.push_back("min sdk " + std::to_string(version));
        GamePlatAndroid::setMinSDKVersion(version);
    }
    void login(bool) override { calls.push_back("login"); }
    void buyItemWithDlg(int count, int goodsId, int userId, const std::string& note, const std::string&, bool,
                        bool personalized) override {
        calls.push_back("buy " + std::to_string(count) + " " + std::to_string(goodsId) + " " +
                        std::to_string(userId) + " " + note + (personalized ? " personalized" : ""));
    }
    void dataReport(const std::string& url, const std::string& bills) override {
        calls.push_back("report " + url + " " + bills);
    }
    void activation(const std::string& url, const std::string&) override {
        calls.push_back("activation " + url);
    }

    // The texts of the numbered action, in the order asked.
    std::vector<std::string> sentFor(int id) const {
        std::vector<std::string> out;
        for (const auto& a : actions)
            if (a.first == id) out.push_back(a.second);
        return out;
    }
    std::vector<std::string> toasts() const { return sentFor(PLAT_ACTION_SHOW_TIPS); }

    std::map<int, std::string> answers;
    std::vector<std::pair<int, std::string>> actions;
    std::vector<std::string> calls;
};

// A game manager whose queries answer from the test; the requests the hall makes are recorded.
class ScriptedManager : public GameManager {
public:
    UserInfo getUserInfo() override { return user; }
    TableInfo getEnterTableInfo() override { return table; }
    LoginRet getLoginRet() override { return loginRet; }
    int getUserId() override { return userId; }
    void startGame(int sceneId, bool autoReady) override {
        calls.push_back("startGame " + std::to_string(sceneId) + (autoReady ? " ready" : ""));
    }
    void reqMyFare() override { calls.push_back("reqMyFare"); }
    void reqMoneyBuyProp() override { calls.push_back("reqMoneyBuyProp"); }
    void reqActiveConf(std::string channel, int version) override {
        calls.push_back("reqActiveConf " + channel + " " + std::to_string(version));
    }
    void reqSwitchConf(std::string channel, int gameVersion, int apkVersion) override {
        calls.push_back("reqSwitchConf " + channel + " " + std::to_string(gameVersion) + " " +
                        std::to_string(apkVersion));
    }
    void reqVipReq() override { calls.push_back("reqVipReq"); }
    // The start scene asks for the downloaded configuration on entry: no request leaves the test, and
    // none is recorded (the cases here follow the base scene's own requests).
    void reqConfigInfo(std::string, std::string) override {}

    UserInfo user;
    TableInfo table;
    LoginRet loginRet;
    int userId = 4242;
    std::vector<std::string> calls;
};

// A screen of the base scene that counts its own back-key handling.
class TestScreen : public BaseLayer {
public:
    static TestScreen* create() {
        auto* screen = new TestScreen();
        screen->autorelease();
        return screen;
    }
    void onKeyBack() override { ++ownBacks; }
    int ownBacks = 0;
};

// The downloaded configuration of the tests (rooms 1-4: regions 1, 1, 3, 4; goods 1 and 2 in the
// default channel).
std::string serverConfigText();

class HallTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fresh test screen as the running scene, on stage after one frame.
    TestScreen* runScreen();
    // The id of the scene the registry last accepted.
    static int currentScene() { return SceneControl::instance()->currentScene(); }
    // The name of the layer of the running scene ("" when none).
    static std::string runningScreen();
    static bool pumpScheduled();
    // Raises an event through the game manager's producer, as the game manager does.
    void raise(int id, void* data = nullptr) { m_sdk->gameManager().fireEvent(0, id, data); }
    void raiseInt(int id, int value) { m_sdk->gameManager().fireEvent(0, id, value); }
    // Switches to a registered scene and lets its pictures and the change go through.
    void showScene(int id);

    // One facade and one scripted manager for the whole run: taking down a game manager waits a
    // second for its network loop.
    static GameSDK* sharedSdk();
    static ScriptedManager& sharedManager();

    GameSDK* m_sdk = nullptr;
    RecordingPlat* m_plat = nullptr;
    ScriptedManager& m_manager = sharedManager();
};

}  // namespace halltest
