// The athletics table scene's extras that a careless change would break unseen: the re-buy at the
// remembered amount, the task box and its reward dialog, the chat refused to a player who left, both
// buttons of the removal dialog, the music restarted when the sound pack arrives, and the own head
// after the player's record.
#include "tests/classes/gamelayer/athletics/JJSceneTest.h"

#include "Core/res/DownRes.h"
#include "Core/res/GameResDown.h"
#include "engine/platform/Audio.h"

namespace {

using namespace jjscenetest;

// The result leaves the local player 150 coins at the table, below the room's minimum take-in of
// 200, so its last step turns to the re-buy of the remembered 500. With 500 coins the take command
// 1301 goes out and no dialog opens; with 499 nothing is sent and the take-in dialog opens
// instead.
TEST_F(JJGameLayerTest, TheRebuyBuysWithCoinsEqualToTheRememberedAmountAndAsksWithOneLess) {
    const struct {
        int coins;
        bool buys;
    } cases[] = {{500, true}, {499, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        seat({player(kOwnUserId, 0)});
        g_lobby.setKicked(KickedMsg{});
        GameInfoSave::instance()->setBoolForKey("TAKE_WAY_1", true);
        GameInfoSave::instance()->setIntegerForKey("TAKECOINCOUNT", 500);
        manager->user.gameinfo.coin = c.coins;
        // Both cases run on one scene, so what the last one left is removed first: the 1301 sent
        // with 500 coins would otherwise fail the empty list expected with 499.
        m_table.sent.clear();
        m_layer->removeChildByTag(JJ_GameLayer::kTagTakeCoin, true);
        m_layer->onReadySave(MoveAction{MoveAction::kResult, result({}, {kOwnUserId}, {150})});  // 150 left
        // This frame lets the queue start the result. advanceUntil tests its condition before
        // stepping, so without the frame it could find the scene idle and return at once.
        frames(1);
        advanceUntil([this] { return !m_layer->actionBusy(); });
        EXPECT_EQ(sentCommands(), c.buys ? std::vector<int>{1301} : std::vector<int>{});
        EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagTakeCoin) != nullptr, !c.buys);
    }
}

// The label shows playCount minus playCounter: 4 and 1 give "3", 4 and 3 give "1". At 4 of 4 the
// box opens and the label hides; a playCount of 0 hides the whole box.
TEST_F(JJGameLayerTest, TheTaskBoxCountsTheHandsLeftOpensWhenDoneAndTheRewardDialogCloses) {
    const struct {
        int count, counter;
        bool shown, open;
        std::string left;
    } cases[] = {{0, 0, false, false, ""}, {4, 1, true, false, "3"}, {4, 3, true, false, "1"}, {4, 4, true, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        QueryMyTask task;
        task.playCount = c.count;
        task.playCounter = c.counter;
        raise(GM_EVT_QUERY_GAME_TASK, &task);
        frames(2);
        EXPECT_EQ(node("m_pSpriteDuiJu")->isVisible(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(node("m_pLabelDuiJu2")->isVisible(), !c.open);
        if (!c.open) {
            EXPECT_EQ(dynamic_cast<engine::Label*>(node("m_pLabelDuiJu2"))->getString(), c.left);
        }
        const std::string box = c.open ? "duijubaobox_open.png" : "duijubaobox_close.png";
        EXPECT_NE(dump().find(box), std::string::npos);
    }
    // The loop ends with the box open at 4 of 4, and the finished task must not bring the label of
    // hands left back.
    FinishMyTask done;
    done.givingCoin = 600;
    raise(GM_EVT_FINISH_TASK, &done);
    frames(2);
    auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(JJ_GameLayer::kTagTaskReward));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dump().find("Task done: you earned 600 coins."), std::string::npos);
    EXPECT_FALSE(node("m_pLabelDuiJu2")->isVisible());
    dialog->onClickMenuItem2(nullptr);
    frames(1);
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagTaskReward), nullptr);
}

TEST_F(JJGameLayerTest, ChatIsRefusedOnlyToAPlayerWhoLeft) {
    const struct {
        int state;
        bool opens;
    } cases[] = {{CGameLogic::kStateSeated, true},
                 {CGameLogic::kStateLeft, false},
                 {CGameLogic::kStateReady, true},
                 {CGameLogic::kStatePlaying, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Toasts and the chat layer carry over between cases: the seated case's chat would pass
        // for one opened after leaving, and the refusal's toast would be counted again in the
        // ready case.
        plat->actions.clear();
        m_layer->removeChildByTag(JJ_GameLayer::kTagChat, true);
        m_logic->m_myState = c.state;
        m_layer->onClickGameChat(nullptr);
        EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagChat) != nullptr, c.opens);
        EXPECT_EQ(plat->toasts(), c.opens ? std::vector<std::string>{} : std::vector<std::string>{lang("STR_CHAT_ERROR")});
    }
}

// The removal dialog (kick type 3), opened from the action queue.
class JJRemovalTest : public JJGameLayerTest {
protected:
    // The kick is recorded before the removal is queued, because the action's body is empty and
    // the type is read from the lobby. A failed check here does not stop the test, so callers
    // assert the pointer before using it.
    CommonDialog* openRemoval() {
        g_lobby.setKicked(KickedMsg{3, ""});
        m_layer->onReadySave(MoveAction{MoveAction::kRemoved, ""});
        frames(1);
        auto* dialog = dynamic_cast<CommonDialog*>(m_layer->getChildByTag(JJ_GameLayer::kTagKick));
        EXPECT_TRUE(dialog && dialog->getViewType() == 8);
        return dialog;
    }
};

TEST_F(JJRemovalTest, TheRemovalDialogsContinueMovesToARoomThatAdmitsTheCoins) {
    manager->user.gameinfo.coin = 50000;
    // The saved room starts at -1, so finding kRoom afterwards proves that the button wrote it.
    GameInfoSave::instance()->setIntegerForKey("game_scene_id", -1);
    CommonDialog* dialog = openRemoval();
    ASSERT_NE(dialog, nullptr);
    dialog->onClickMenuItem2(nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), 1);
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", -1), kRoom);
    EXPECT_EQ(m_layer->getChildByTag(JJ_GameLayer::kTagKick), nullptr);
    EXPECT_EQ(currentScene(), SCENE_ID_ATHLETICS);
}

TEST_F(JJRemovalTest, TheRemovalDialogsCloseGoesToTheHallWhateverTheCoins) {
    // These are the coins with which the continue button finds a room, so only the choice of
    // button leads to the hall.
    manager->user.gameinfo.coin = 50000;
    CommonDialog* dialog = openRemoval();
    ASSERT_NE(dialog, nullptr);
    advance(1.0f);  // past the scene change's throttle after entry
    dialog->onClickClose(nullptr);
    EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqChangeTable"), 0);
    EXPECT_EQ(currentScene(), SCENE_ID_HALL);
}

TEST_F(JJGameLayerTest, TheSoundPackArrivingRestartsTheTableMusicAndOtherPacksDoNot) {
    auto musicStarts = [] {
        int n = 0;
        for (const auto& r : engine::test::audioRecords()) n += r.op == "playMusic";
        return n;
    };
    // Drops whatever was recorded before, so that only music started by the packs below is
    // counted.
    engine::test::clearAudioRecords();
    DownRes pack;
    pack.module = "head";
    raise(RES_EVT_READY, &pack);
    frames(2);
    EXPECT_EQ(musicStarts(), 0);
    pack.module = "sound";
    raise(RES_EVT_READY, &pack);
    frames(2);
    // Must stop the test on failure: with no start recorded, the search below would return rend(),
    // which is then dereferenced.
    ASSERT_EQ(musicStarts(), 1);
    const auto& records = engine::test::audioRecords();
    auto last = std::find_if(records.rbegin(), records.rend(), [](const auto& r) { return r.op == "playMusic"; });
    // rfind with position 0 matches only at the start, so this checks that the music's path begins
    // with the game's resource path.
    EXPECT_EQ(last->path.rfind(GameResDown::getResPath(g_pGameConfig->getGameID()), 0), 0u) << last->path;
    EXPECT_TRUE(last->loop);
}

TEST_F(JJGameLayerTest, ThePlayersRecordReachesTheOwnHeadOneSecondLater) {
    seat({player(kOwnUserId, 0, "me", 5000), player(8, 1)});
    UserInfo user;
    user.gameinfo.coin = 7777;
    user.gameinfo.gameGold = 3;
    raise(GM_EVT_USER_GAME_INFO, &user);
    advance(0.9f);
    // The head was seated with 5000, so 7777 can come only from the record. It must be absent at
    // 0.9 s and present at 1.1 s; the quotes keep it from matching inside a longer number.
    EXPECT_EQ(dump().find("\"7777\""), std::string::npos);
    advance(0.2f);
    EXPECT_NE(dump().find("\"7777\""), std::string::npos);
}

}  // namespace
