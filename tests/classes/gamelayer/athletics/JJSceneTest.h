// The athletics table scene's test fixture: scene 102 opened through the screen harness over the real
// game logic and a recording table in the athletics room (scene 4 of the harness configuration, with
// five raise chips), with helpers to seat players and build results. Shared by the scene's test
// files. Engine thread only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AthleticsBullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/athletics/JJ_MyPokerLayer.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/director/Director.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/support/TableWidgetHarness.h"

namespace jjscenetest {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

constexpr int kRoom = 4;  // the athletics room of the configuration: ticket 100, take-in 200 to 20000

// A sink that is not the scene: the table scene entered after it.
class OtherScene : public GameInter {};

class JJGameLayerTest : public tablewidgettest::TableWidgetTest {
protected:
    // The harness's configuration with the athletics room's five raise chips; without the diamond
    // exchange when m_noExchanges.
    std::string serverConfig() override {
        std::string text = screentest::ScreenHarness::serverConfig();
        replaceSection(text, "jj_games",
                       "<jj_games><jj_game sceneid=\"4\" chipvalue1=\"100\" chipvalue2=\"200\" "
                       "chipvalue3=\"500\" chipvalue4=\"1000\" chipvalue5=\"2000\"/></jj_games>");
        if (m_noExchanges) replaceSection(text, "exchanges", "<exchanges></exchanges>");
        return text;
    }
    static void replaceSection(std::string& text, const std::string& name, const std::string& with) {
        const size_t begin = text.find("<" + name + ">");
        const std::string close = "</" + name + ">";
        const size_t end = text.find(close);
        ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << name;
        text.replace(begin, end + close.size() - begin, with);
    }

    void SetUp() override {
        TableWidgetTest::SetUp();
        m_table.info.sceneId = kRoom;
        showScene(SCENE_ID_ATHLETICS);
        m_layer = screenAs<JJ_GameLayer>();
        ASSERT_NE(m_layer, nullptr);
        pump();
    }

    // Seats players through the table events: the local player (kOwnUserId) and others.
    void seat(const std::vector<PlayerInfo>& players) {
        for (const PlayerInfo& p : players) enter(p);
        pump();
    }

    static GameSeatInfo seatInfo(int userId, int seat, int take, int bet, int watch = 0) {
        GameSeatInfo s{};
        s.userId = userId;
        s.seatId = seat;
        s.takeCoins = take;
        s.bet = bet;
        s.watchBet = watch;
        return s;
    }

    static std::string result(const std::vector<std::vector<int>>& potWinners, const std::vector<int>& users,
                              const std::vector<int>& changes) {
        tutorial::Ans_ABFGameResult msg;
        for (size_t i = 0; i < users.size(); ++i) {
            tutorial::Ans_SeatPocker* s = msg.add_pockerarr();
            s->set_userid(users[i]);
            s->set_cardtype(3);
            for (int c = 1; c <= 5; ++c) s->add_pockers(c);
            tutorial::Ans_UserResult* r = msg.add_retarr();
            r->set_userid(users[i]);
            r->set_seatid(static_cast<int>(i));
            r->set_incrcoins(changes[i]);
            r->set_incrpoints(0);
            r->set_rettype(changes[i] > 0 ? 1 : 0);
        }
        for (const std::vector<int>& winners : potWinners) {
            tutorial::Ans_PileWinResult* p = msg.add_pileretarr();
            p->set_pilecoins(1000);
            for (int u : winners) p->add_useridarr(u);
        }
        return msg.SerializeAsString();
    }

    // Steps the clock 1/60 s at a time until `done` holds (at most `seconds`); the time it took.
    template <class Pred>
    float advanceUntil(Pred done, float seconds = 10.0f) {
        float t = 0;
        while (!done() && t < seconds) {
            frames(1);
            t += 1.0f / 60;
        }
        return t;
    }

    std::vector<int> sentCommands() const {
        std::vector<int> ids;
        for (const auto& s : m_table.sent) ids.push_back(s.gameCmd);
        return ids;
    }

    bool m_noExchanges = false;
    JJ_GameLayer* m_layer = nullptr;
};

}  // namespace jjscenetest
