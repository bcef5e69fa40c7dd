// Doubles and the fixture of the start-scene and purchase-dialog tests: a platform object that
// records what the screens ask of it (no Java), a game manager that records the requests, and a clean
// engine in virtual time with the packaged texts and a downloaded configuration of our own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/LangUtil.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "engine/test/TestHooks.h"
#include "Core/game/GameManager.h"
#include "Core/plat/BaseGamePlat.h"

namespace startscene {

class RecordingPlat : public BaseGamePlat {
public:
    std::string doAction(platActionID id, const std::string& text) override {
        actions.emplace_back(id, text);
        calls.push_back("action " + std::to_string(id) + (text.empty() ? "" : " " + text));
        auto found = answers.find(id);
        return found == answers.end() ? std::string() : found->second;
    }
    void init(int gameId, const std::string& loginUrl) override {
        calls.push_back("init " + std::to_string(gameId) + " " + loginUrl);
    }
    void login(bool flag) override { calls.push_back(std::string("login ") + (flag ? "true" : "false")); }
    void exitGame(bool flag) override { calls.push_back(std::string("exit ") + (flag ? "true" : "false")); }
    void setItemInfo(int id, const ItemInfo& item) override {
        registered.emplace_back(id, item);
        BaseGamePlat::setItemInfo(id, item);
    }
    void buyItemWithDlg(int count, int goodsId, int userId, const std::string& note, const std::string& pass,
                        bool protect, bool personalized) override {
        calls.push_back("buy dialog " + std::to_string(count) + " " + std::to_string(goodsId) + " " +
                        std::to_string(userId) + " [" + note + "][" + pass + "]" + (protect ? " protect" : "") +
                        (personalized ? " personalized" : ""));
    }
    void buyItemDirect(int count, int goodsId, int userId, const std::string& note, const std::string& pass) override {
        calls.push_back("buy direct " + std::to_string(count) + " " + std::to_string(goodsId) + " " +
                        std::to_string(userId) + " [" + note + "][" + pass + "]");
    }

    // The calls other than the numbered actions, in order.
    std::vector<std::string> nonActions() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("action ", 0) != 0) out.push_back(c);
        return out;
    }
    std::vector<int> actionIds() const {
        std::vector<int> out;
        for (const auto& a : actions) out.push_back(a.first);
        return out;
    }

    std::map<int, std::string> answers;
    std::vector<std::pair<int, std::string>> actions;
    std::vector<std::string> calls;
    std::vector<std::pair<int, ItemInfo>> registered;
};

class RecordingManager : public GameManager {
public:
    void reqConfigInfo(std::string channel, std::string version) override {
        calls.push_back("reqConfigInfo " + channel + " " + version);
    }
    void reqPcbh(int n) override { calls.push_back("reqPcbh " + std::to_string(n)); }
    int getUserId() override { return 4242; }
    std::vector<std::string> calls;
};

// Goods of the channels "default" and "tolmira", and the mystery shop of "default".
std::string serverConfig();

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads the configuration into the store (the text of serverConfig unless given).
    void loadConfig(const std::string& text);
    static std::string lang(const char* key) { return g_pLangUtil->getStr(key); }

    std::unique_ptr<RecordingPlat> plat;
    RecordingManager* manager = nullptr;
};

}  // namespace startscene
