// What every table scene does alike, table by table: its entry forgets the player's last own leave
// and applies the stored volumes (a muted channel stays silent); confirming a leave records it as the
// player's own choice; the base scene's kept notices (the notice dialog, the floating gift) reach the
// player at every table; a balance change alone redraws every table's own counts as the player's
// record does; and a sound package's sounds are registered whichever table hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/widgets/GameGift.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/game/HallRecords.h"
#include "Core/res/DownRes.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

template <class T>
void collectAll(engine::Node* root, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (engine::Node* child : root->getChildren()) collectAll(child, out);
}

struct Table {
    int scene;
    int room;
};
constexpr Table kTables[] = {{SCENE_ID_BULLFIGHT, 1}, {SCENE_ID_HUNDRED, 3}, {SCENE_ID_ATHLETICS, 4}};

class TableSceneStepsTest : public tablewidgettest::TableWidgetTest {
protected:
    void open(const Table& t) {
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        ASSERT_NE(screen(), nullptr);
        m_table.requests.clear();
    }
};

TEST_F(TableSceneStepsTest, EntryForgetsTheLastLeaveAndKeepsAMutedChannelSilent) {
    GameSoundEff* sound = GameSoundEff::Instance();
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.scene);
        // The player left the last table by his own choice; the settings panel stored a muted
        // effects channel (its slider's floor) and music at 0.3.
        g_lobby.leavingGame = true;
        GameInfoSave::instance()->setFloatForKey("EffectsVol", 0.05f);
        GameInfoSave::instance()->setFloatForKey("BGMusicVol", 0.3f);
        sound->setEffectsVolume(1.0f);
        open(t);
        EXPECT_FALSE(g_lobby.leavingGame);
        EXPECT_EQ(sound->getEffectsVolume(), 0.0f);
        EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.3f);
    }
}

TEST_F(TableSceneStepsTest, ConfirmingALeaveRecordsThePlayersOwnChoice) {
    const struct {
        Table table;
        std::function<void(engine::Node*)> confirm;
        const char* request;
    } cases[] = {
        {kTables[0], [](engine::Node* s) { dynamic_cast<GameLayer*>(s)->cbExitGameSure(nullptr); }, "reqLeaveTable(1)"},
        {kTables[0], [](engine::Node* s) { dynamic_cast<GameLayer*>(s)->OnExitTableCallBack(nullptr); },
         "reqLeaveTable(0)"},
        {kTables[1], [](engine::Node* s) { dynamic_cast<HD_GameLayer*>(s)->cbExitGameSure(nullptr); },
         "reqLeaveTable(0)"},
        {kTables[2], [](engine::Node* s) { dynamic_cast<JJ_GameLayer*>(s)->cbExitGameSure(nullptr); },
         "reqLeaveTable(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.scene);
        open(c.table);
        g_lobby.leavingGame = false;
        c.confirm(screen());
        EXPECT_TRUE(g_lobby.leavingGame);
        EXPECT_EQ(m_table.requests, std::vector<std::string>{c.request});
    }
}

// The notice dialog opens at every table; the floating gift shows at the bullfight and hundred-player
// tables, and the athletics table lets that notice end.
TEST_F(TableSceneStepsTest, TheKeptNoticesReachThePlayerAtEveryTable) {
    for (const Table& t : kTables) {
        for (int type : {5, 100}) {
            SCOPED_TRACE(std::to_string(t.scene) + " notice " + std::to_string(type));
            open(t);
            NotifyStru notice;
            notice.type = type;
            notice.msg = "The tables close at noon";
            if (type == 100) notice.params = {"gift", "42", "15", "0"};
            raise(GM_EVT_NOTIFY_MSG, &notice);
            advance(0.6f);  // the notice poll
            auto* base = dynamic_cast<BaseLayer*>(screen());
            ASSERT_NE(base, nullptr);
            std::vector<GameGift*> gifts;
            collectAll(screen(), gifts);
            const bool shown = type == 5 ? screen()->getChildByTag(BaseLayer::kTagNotifyDialog) != nullptr
                                         : gifts.size() == 1;
            EXPECT_EQ(shown, type == 5 || t.scene != SCENE_ID_ATHLETICS);
            EXPECT_EQ(base->isNotifyShowing(), shown);
            if (engine::Node* dialog = screen()->getChildByTag(BaseLayer::kTagNotifyDialog)) base->onNotifyDialogDone(dialog);
            for (GameGift* gift : gifts) base->endShowNotify(gift);
        }
    }
}

// A balance change alone (a table's settlement sent by itself) updates the game manager's cached
// coins; every table's own counts follow it as they follow the player's record, one second later.
TEST_F(TableSceneStepsTest, TheOwnCountsFollowABalanceChangeAloneAtEveryTable) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.scene);
        open(t);
        enter(tablewidgettest::player(tablewidgettest::kOwnUserId, 0, "me", 5000));
        pump();
        manager->user.gameinfo.coin = 8888;  // the cache, updated before the event is raised
        UserInfoChg change;
        change.chgCoin = 3888;
        change.coin = 8888;
        raise(GM_EVT_USER_INFO_CHANGE, &change);
        advance(1.1f);
        EXPECT_NE(dump().find("\"8888\""), std::string::npos);
        // The hundred-player table's bets are checked against the same coins.
        if (auto* hundred = dynamic_cast<HD_GameLayer*>(screen())) {
            EXPECT_EQ(hundred->selfCoins(), 8888);
        }
    }
}

// The sound package unpacked while the player sits at a table: its sounds are registered with the
// sound player a second later, whichever table hears it (they play nothing before).
TEST_F(TableSceneStepsTest, TheSoundPackIsRegisteredAtEveryTable) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.scene);
        open(t);
        engine::test::clearLog();
        DownRes pack;
        pack.module = "sound";
        raise(RES_EVT_READY, &pack);
        advance(1.1f);
        EXPECT_TRUE(engine::test::logContains("BaseLayer::onLoadSound"));
    }
}

}  // namespace
