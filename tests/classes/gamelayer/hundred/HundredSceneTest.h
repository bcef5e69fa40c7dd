// The hundred-player table scene's test fixture: scene 101 opened through the scene registry in the
// harness configuration's hundred-player room, fed the table's messages through the real game logic,
// with helpers to open the betting window, answer bets, drag a paddle and read what was sent.
// Shared by the scene's test files. Engine thread only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/hundred/HD_userPoker.h"
#include "Core/GameEventIds.h"
#include "Core/game/PushMsg.h"
#include "Core/plat/PlatRecords.h"
#include "HundredBullFight.pb.h"
#include "engine/platform/FileUtils.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/classes/gamelayer/hundred/HundredTestKit.h"
#include "tests/support/TableWidgetHarness.h"

namespace hundredscenetest {

using tablewidgettest::kOwnUserId;

using hundredtest::fiveHands;
using hundredtest::kBanker;
constexpr int kHundredRoom = 3;  // the fixture configuration's hundred-player room

inline tutorial::Ans_HundredBullFightStart roundStart(int banker, int ownCoins, int betUpper = 1000000) {
    return hundredtest::roundStart(kOwnUserId, banker, ownCoins, betUpper);
}

inline tutorial::Ans_HBFResult result(const std::vector<int>& ownWins, int ownCoinsAfter, int bankerWin = -50) {
    return hundredtest::result(kOwnUserId, ownWins, ownCoinsAfter, bankerWin);
}

class HundredSceneTest : public tablewidgettest::TableWidgetTest {
protected:
    std::string serverConfig() override { return ScreenHarness::serverConfig(); }

    void SetUp() override {
        TableWidgetTest::SetUp();
        m_table.info.sceneId = kHundredRoom;
        manager->table.sceneId = kHundredRoom;
        showScene(SCENE_ID_HUNDRED);
        m_hd = screenAs<HD_GameLayer>();
        ASSERT_NE(m_hd, nullptr);
        plat->calls.clear();
        plat->actions.clear();
    }

    void send(int cmd, const google::protobuf::MessageLite& msg) {
        m_logic->onGameMessage(0, cmd, msg.SerializeAsString());
        pump();
    }
    void sendEmpty(int cmd) {
        m_logic->onGameMessage(0, cmd, std::string());
        pump();
    }
    // A round start with the window open: the local player holds `coins`.
    void openWindow(int coins, int banker = kBanker) {
        send(1221, roundStart(banker, coins));
        sendEmpty(1222);
    }
    // The player's bet of `bet` on `area` as the scene sends it (left out of the bets sent) and the
    // server's answer to it.
    void betAnswer(int area, int bet) {
        const size_t sent = m_table.sent.size();
        m_hd->sendBet(area, bet);
        m_table.sent.resize(sent);
        answerOnly(area, bet);
    }
    // The server's answer alone.
    void answerOnly(int area, int bet) {
        tutorial::Ans_HBFPlayerBet answer;
        answer.set_type(area);
        answer.set_bet(bet);
        send(1223, answer);
    }
    // The bets the scene sent, as (area, chip).
    std::vector<std::pair<int, int>> sentBets() const {
        std::vector<std::pair<int, int>> bets;
        for (const auto& s : m_table.sent) {
            if (s.gameCmd != 1223) continue;
            tutorial::Req_HBFPlayerBet req;
            req.ParseFromString(s.body);
            bets.emplace_back(req.type(), req.bet());
        }
        return bets;
    }
    std::vector<int> sentCommands() const {
        std::vector<int> cmds;
        for (const auto& s : m_table.sent) cmds.push_back(s.gameCmd);
        return cmds;
    }
    std::vector<int> sentBankerRequests() const {
        std::vector<int> types;
        for (const auto& s : m_table.sent) {
            if (s.gameCmd != 1227) continue;
            tutorial::Req_ApplyBanker req;
            req.ParseFromString(s.body);
            types.push_back(req.type());
        }
        return types;
    }
    engine::Label* label(const std::string& name) const { return dynamic_cast<engine::Label*>(node(name)); }
    std::string text(const std::string& name) const {
        engine::Label* l = label(name);
        return l ? l->getString() : "<none>";
    }
    bool shown(const std::string& name) const {
        engine::Node* n = node(name);
        return n && n->isVisibleInTree();
    }
    // Drags the paddle of chip k (0-2) and drops it at `to`.
    void drag(int k, const engine::Point& to) {
        Paddle* paddle = m_hd->paddles().at(k);
        const engine::Point from = paddle->getParent()->convertToWorldSpace(paddle->getPosition());
        engine::test::touchDown(1, from);
        engine::test::touchMove(1, to);
        engine::test::touchUp(1, to);
    }
    size_t pileChips(int pile) const {
        ChipLayer* chips = dynamic_cast<ChipLayer*>(node("m_pChip"));
        return chips && chips->getChipItem(pile) ? chips->getChipItem(pile)->chips().size() : 0;
    }
    std::string wan(int n) const { return std::to_string(n) + lang("HD_STR_WAN"); }

    HD_GameLayer* m_hd = nullptr;
    const engine::Point kTian{560, 300}, kDi{780, 300}, kXuan{560, 130};
};

}  // namespace hundredscenetest
