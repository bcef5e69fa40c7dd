// The bullfight table scene's test fixture: scene 100 opened from the hall through the scene registry
// over the bullfight widget harness (BullTestKit.h), with rooms of both modes, every table sound known,
// and the game logic fed the table's game messages (seats, table information, a hand up to the deal,
// results). Shared by the scene's test files. Engine thread only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "engine/platform/Audio.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/classes/gamelayer/bullfight/BullTestKit.h"

namespace bullscenetest {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

constexpr int kBot1 = 11, kBot2 = 12, kBot3 = 13;

inline std::string soundFile(int id) { return "bullscene/" + std::to_string(id) + ".mp3"; }

inline int played(int id) {
    int n = 0;
    for (const auto& r : engine::test::audioRecords()) n += r.op == "playEffect" && r.path == soundFile(id);
    return n;
}

// A result entry list: {user, win}.
inline tutorial::DN_Ans_GameResult result(std::vector<std::pair<int, int>> entries) {
    tutorial::DN_Ans_GameResult r;
    for (const auto& e : entries) {
        tutorial::DN_ResultInfo* info = r.add_retlists();
        info->set_userid(e.first);
        info->set_win(e.second);
        info->set_cardtype(1);
    }
    return r;
}

class BullSceneTest : public bulltest::BullWidgetTest {
protected:
    // Room 1 a snatch room (0 to 10000 coins), room 2 a world-war room, room 5 a snatch room
    // (10000 coins up), room 3 a hundred-player room; slot entry shown; one exchange entry; the
    // mystery shop always shown to a player without VIP at the third hand of the day.
    std::string serverConfig() override {
        const std::string room =
            "multyuser=\"0\" pointup=\"-1\" pointlower=\"0\" pourcoinup=\"5000\" pourcoinlower=\"100\" "
            "ticket=\"100\" peopleup=\"6\" peoplelower=\"2\" skin=\"100\" flag=\"0\" goodid=\"1\" goodcount=\"2\"";
        return "<config>"
               "<regions>"
               "<region senceid=\"1\" sencetype=\"1\" name=\"a\" desc=\"\"/>"
               "<region senceid=\"2\" sencetype=\"2\" name=\"b\" desc=\"\"/>"
               "<region senceid=\"3\" sencetype=\"3\" name=\"c\" desc=\"\"/>"
               "<region senceid=\"5\" sencetype=\"1\" name=\"d\" desc=\"\"/>"
               "</regions>"
               "<goods channel=\"default\"><good goodid=\"1\" goodname=\"coins\" gooddesc=\"\" goodpic=\"\" "
               "goodmoney=\"6\" coin=\"60000\" goodtype=\"1\" flag=\"0\" onoff=\"1\" platcoincount=\"0\" "
               "platcointype=\"\"/></goods>"
               "<scenes>"
               "<table scenetype=\"1\" goldlower=\"0\" goldup=\"10000\" desc=\"one\" " + room + "/>"
               "<table scenetype=\"2\" goldlower=\"0\" goldup=\"-1\" desc=\"two\" " + room + "/>"
               "<table scenetype=\"3\" goldlower=\"0\" goldup=\"-1\" desc=\"three\" " + room + "/>"
               "<table scenetype=\"5\" goldlower=\"10000\" goldup=\"-1\" desc=\"five\" " + room + "/>"
               "</scenes>"
               "<tigers><tiger display=\"1\" times0=\"1\" times1=\"2\" times2=\"3\" times3=\"4\" times4=\"5\" "
               "times5=\"6\" times6=\"7\"/></tigers>"
               "<exchanges><exchange diamod=\"10\" coins=\"100000\" goodid=\"1\" goodcount=\"1\"/></exchanges>"
               "<secretshops><secretshop isvip=\"0\" type=\"1\" condition=\"3\" rand=\"100\"/>"
               "<secretshop isvip=\"1\" type=\"1\" condition=\"4\" rand=\"100\"/></secretshops>"
               "</config>";
    }

    void SetUp() override {
        BullWidgetTest::SetUp();
        for (int id = 0; id < 66; ++id) {
            engine::test::addKnownSound(soundFile(id));
            GameSoundEff::Instance()->setSoundEff(id, soundFile(id));
        }
        GameSoundEff::Instance()->setPlaySound(true);
        m_table.info.sceneId = sceneId();
        returnToTable();
        ASSERT_NE(m_layer, nullptr);
        ASSERT_EQ(m_logic->m_pGameInter, static_cast<GameInter*>(m_layer));
        m_table.requests.clear();
        engine::test::clearAudioRecords();
    }

    virtual int sceneId() const { return 1; }
    // From the hall to the table scene, as a player entering it or returning to it; m_layer is the
    // new scene (null when it did not open).
    void returnToTable() {
        showScene(SCENE_ID_HALL);
        advance(1.0f);
        showScene(SCENE_ID_BULLFIGHT);
        advance(0.6f);
        m_layer = screenAs<GameLayer>();
    }

    template <class M>
    void game(int cmd, const M& msg) {
        m_logic->onGameMessage(0, cmd, msg.SerializeAsString());
        pump();
    }
    // Four players at the table: the player on seat 0 and three others.
    void seatFour(int ownCoins = 5000) {
        enter(player(kOwnUserId, 0, "me", ownCoins));
        enter(player(kBot1, 1));
        enter(player(kBot2, 2));
        enter(player(kBot3, 3));
        pump();
    }
    void tableInfo(int status, int banker = -1) {
        tutorial::DN_Ans_OnEnterGame info;
        info.set_tablestatus(status);
        info.set_curspeak(0);
        info.set_bankeruserid(banker);
        for (int user : {kOwnUserId, kBot1, kBot2, kBot3}) {
            tutorial::DN_Ans_SeatInfo* seat = info.add_infolist();
            seat->set_userid(user);
            seat->set_seatid(m_logic->getSeatIDByUserID(user));
            seat->set_status(1);
        }
        game(1210, info);
    }
    void ready(int user) {
        tutorial::DN_Ans_PlayerReady msg;
        msg.set_userid(user);
        game(1211, msg);
    }
    // A hand up to the shown cards: start, snatch phase, bot 1 the banker, the deal (the own cards
    // points 1 to 5 unless given).
    void playToDeal(std::vector<int> ownCards = {0x11, 0x12, 0x13, 0x14, 0x15}) {
        m_logic->onGameStart();
        pump();
        m_logic->onGameMessage(0, 1212, std::string());
        pump();
        tutorial::DN_Ans_StartBet bet;
        bet.set_bankeruserid(kBot1);
        game(1214, bet);
        tutorial::DN_Ans_DealPocker deal;
        for (int user : {kOwnUserId, kBot1, kBot2, kBot3}) {
            tutorial::DN_Ans_SeatPocker* entry = deal.add_pockerarr();
            entry->set_userid(user);
            for (int k = 0; k < 5; ++k) entry->add_pockers(user == kOwnUserId ? ownCards[k] : 0);
        }
        game(1216, deal);
    }
    void sendResult(const tutorial::DN_Ans_GameResult& r) { game(1219, r); }
    // A result handed to the scene's queue as the game logic hands one over, past its check that
    // the hand is known (the game logic passes one result per hand): for the queue's own rules.
    void queueResult(const tutorial::DN_Ans_GameResult& r) {
        m_layer->onReadySave(MoveAction{MoveAction::kResult, r.SerializeAsString()});
        pump();
    }
    bool readyShown(int user) const {
        engine::Sprite* mark = m_layer->m_allReady->getReadyItem(m_logic->getSeatIDByUserID(user));
        return mark && mark->isVisible();
    }
    int chips() const {
        int n = 0;
        for (engine::Node* child : m_layer->getChildren()) n += child->getName() == GameLayer::kChipName;
        return n;
    }

    GameLayer* m_layer = nullptr;
};

}  // namespace bullscenetest
