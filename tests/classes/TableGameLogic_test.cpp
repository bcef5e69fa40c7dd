// The table model and the game logic together, as the connection drives them: watchers who sit
// down, the own player standing up, and a table change.
#include "Game.pb.h"
#include "tests/classes/GameTestKit.h"
#include "Classes/Table.h"

namespace {

using namespace gametest;

// Fixture that wires a real table model to a real game logic, with user 7 as the own player and a
// recorder as the scene. Calls on the model are passed on to the logic, and their effects are
// looked at only after frames() has run its update.
struct TableAndLogic : GameServices {
    void SetUp() override {
        GameServices::SetUp();
        logic = new CGameLogic;
        logic->setGameManager(&manager);
        model.regGame(logic);
        model.setUserId(7);
        logic->m_pGameInter = &scene;
        logic->SetLoop(true);
    }
    // The scene is detached first, so nothing done while the loop stops and the logic is released
    // can reach the recorder.
    void TearDown() override {
        logic->m_pGameInter = nullptr;
        logic->SetLoop(false);
        logic->release();
        GameServices::TearDown();
    }
    void enter(std::vector<PlayerInfo> players, std::vector<PlayerInfo> lookers) {
        EnterTable e;
        e.sceneId = 3001;
        e.roomId = 1;
        e.tableId = 2;
        e.players = players;
        e.lookers = lookers;
        model.onEnterTable(0, &e);
    }
    void gameMessage(int cmdId) {
        tutorial::Pro_GameMsg env;
        env.set_gamecmdid(cmdId);
        model.onGameMessage(0, &env);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) logic->update(0);
    }
    Table model;
    CGameLogic* logic = nullptr;
    RecordingScene scene;
    FixedGameManager manager;
};

TEST_F(TableAndLogic, WatcherWhoSitsIsListedAndTheirChatIsShown) {
    enter({player(7, 2), player(8, 3)}, {player(30, -1, "watcher")});
    gameMessage(2000);
    frames(3);
    EXPECT_FALSE(logic->isExistPlayer(30));
    scene.calls.clear();

    // The sit-down notice carries only an id and a seat. The full record, nickname included, comes
    // with the update after it, so both are needed before user 30 counts as seated.
    model.onPlayerSitDown(0, 30, 5);
    PlayerInfo seated = player(30, 5, "watcher");
    model.onPlayerUpdate(0, &seated);
    frames(2);
    EXPECT_EQ(logic->getPlayerBySeatId(5).userID, 30);
    EXPECT_FALSE(logic->isExistPlayer(0));  // no phantom record on any seat
    EXPECT_EQ(logic->players().size(), 3u);

    GsChatMsg line;
    line.fromUserId = 30;
    line.msg = "hello";
    model.onPlayerChat(0, line);
    // Cleared after the chat went to the model, so the expected call must come from the single
    // frame below.
    scene.calls.clear();
    frames(1);
    EXPECT_EQ(scene.joined(), "StartShowChat(5,hello)");
}

TEST_F(TableAndLogic, OwnPlayerWhoStandsIsIdleAtTheNextHand) {
    enter({player(7, 2), player(8, 3)}, {});
    gameMessage(2000);
    model.onGameStart(0);
    frames(4);
    EXPECT_EQ(logic->getMyState(), 5);

    model.onPlayerStandUp(0, 7);
    // Seat -1 marks a watcher. User 8 is then the only one seated when the next hand starts, and
    // the own state goes from 5 to 1.
    PlayerInfo stood = player(7, -1);
    model.onPlayerUpdate(0, &stood);
    model.onGameStart(0);
    frames(3);
    EXPECT_FALSE(logic->isExistPlayer(7));
    EXPECT_EQ(logic->getMyState(), 1);
    // The watching own user is no longer counted in the hand.
    for (const PlayerInfo& p : logic->handPlayers()) EXPECT_NE(p.userID, 7);
}

TEST_F(TableAndLogic, AnnouncedTwiceIsListedOnce) {
    enter({player(8, 3)}, {});
    PlayerInfo me = player(7, 2);
    model.onPlayerEnter(0, &me);  // announces the others
    gameMessage(2000);            // the first game message announces them again
    frames(4);
    EXPECT_EQ(logic->players().size(), 2u);
    EXPECT_EQ(logic->getMySeatid(), 2);
}

TEST_F(TableAndLogic, ChangingTablesTellsTheSceneTheOldPlayersLeft) {
    enter({player(7, 2), player(8, 3)}, {});
    gameMessage(2000);
    frames(3);
    scene.calls.clear();
    // User 7 is at both tables and is not reported as gone. User 9 stays unannounced because no
    // game message has arrived at the new table, so the frame shows only user 8 leaving.
    enter({player(7, 0), player(9, 1)}, {});
    frames(1);
    EXPECT_EQ(scene.joined(), "ClearPlayerInfo(1) onPlayerState(7,8)");
    EXPECT_FALSE(logic->isExistPlayer(8));
}

}  // namespace
