// The harness of the table widgets: a widget read from its layout file onto a bare table scene, with
// the real game logic fed by recorded table events, the clock advanced frame by frame, and the dump
// and the engine's automation to look and tap.
//
// TableWidgetTest is the screen harness (ScreenHarness.h: a clean engine in virtual time, the packaged
// resources and language table, both catalogues' layout classes, the recording platform and the
// scripted game manager) plus: a downloaded configuration with one room, scene 1, whose thrown
// expressions cost 100 coins for players holding 5000 (serverConfig() may say otherwise); the local
// player's user id kOwnUserId; a table that records what the widgets send; a settings store of the
// test's own; and a game logic installed as the process's own, driving the bare scene as its table
// scene (its update switched on, as a table scene's entry does).
//
// Feeding the table: enter/leave/update are the table model's events to the game logic; pump() runs
// frames until the game logic has handed every queued event to the scene. The scene records each
// call by name and passes the player events to the handlers a test sets, so a test wires a widget
// exactly as its table scene does. Engine thread only (the test's thread).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/CGameLogic.h"
#include "Classes/GameInter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "tests/classes/GameTestKit.h"
#include "tests/support/ScreenHarness.h"

namespace tablewidgettest {

constexpr int kOwnUserId = 7;

// PlayerInfo of a seated player with the fields the seat widgets show.
PlayerInfo player(int userId, int seat, const std::string& nick = std::string(), int coin = 1000);

// The table model as the widgets reach it through the game logic; thrown expressions are recorded
// with their targets.
class WidgetTable : public gametest::RecordingTable {
public:
    struct Chat {
        std::string text;
        std::vector<int> publicTo, privateTo;
    };
    std::vector<Chat> chats;
    void sendChatMessage(std::string text, std::vector<int> publicTo, std::vector<int> privateTo) override {
        chats.push_back({text, publicTo, privateTo});
    }
    using gametest::RecordingTable::sendChatMessage;
};

// The bare table scene: the game logic's sink. Every call is recorded; player events go to handlers.
class BareTableScene : public engine::Scene, public GameInter {
public:
    static BareTableScene* create();

    std::function<void(const PlayerGeneralAction&)> onPlayerStateHandler;
    std::function<void(const PlayerInfo&)> onSelfSitDownHandler;
    std::function<void(const PlayerInfo&)> onSelfStandupHandler;
    std::function<void(int screenSeat, const PlayerInfo&)> setPlayerInfoHandler;
    std::function<void(int screenSeat)> clearPlayerInfoHandler;
    std::vector<std::string> calls;

    void onPlayerState(PlayerGeneralAction action) override;
    void onSelfSitDown(PlayerInfo info, bool animated) override;
    void onSelfStandup(PlayerInfo info) override;
    void SetPlayerInfo(int screenSeat, PlayerInfo& info) override;
    void ClearPlayerInfo(int screenSeat) override;
};

// A layer below every table widget (priority +100, not swallowing) that claims every touch it is
// asked about: a touch that reaches it was not swallowed above.
class TouchProbe : public engine::Layer {
public:
    static TouchProbe* create();
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    int reached = 0;
};

class TableWidgetTest : public screentest::ScreenHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // One room, scene 1, with thrown expressions at 100 coins for players holding 5000.
    std::string serverConfig() override;

    // Reads a layout with every layout class of the catalogues, adds the root to the scene at z and
    // returns it cast to T (null, failing the test, when it is not a T).
    template <class T>
    T* addWidget(const std::string& layout, int z = 0) {
        T* widget = dynamic_cast<T*>(kit::readLayout(layout));
        EXPECT_NE(widget, nullptr) << layout;
        if (widget) m_scene->addChild(widget, z);
        return widget;
    }

    // ---- the table's events, as the table model reports them ----
    void enter(const PlayerInfo& info) { m_logic->onPlayerEnter(true, info); }
    void leave(int userId) { m_logic->onPlayerLeave(userId); }
    void update(PlayerInfo info) { m_logic->onPlayerUpdate(&info); }
    // Runs `limit` frames of no length, enough for the game logic to hand over what it queued (one
    // event a frame) without moving the clock.
    void pump(int limit = 16);

    // ---- time, looking and tapping ----
    static void frames(int n);
    static void advance(float seconds);
    using ScreenHarness::tap;
    static bool tap(engine::Node* node);
    static bool tapAt(const engine::Point& world);
    engine::Node* find(const std::string& name) const;
    // Adds a touch probe under everything on the scene.
    TouchProbe* addProbe();

    WidgetTable m_table;
    CGameLogic* m_logic = nullptr;      // owned by the process's game object during the test
    BareTableScene* m_scene = nullptr;  // the running scene
    std::string m_dir;
};

}  // namespace tablewidgettest
