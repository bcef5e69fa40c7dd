// The server game configuration built from its reply: defaults, order and the nested lists.
#include <gtest/gtest.h>

#include "tests/net/GameServerTestUtil.h"
#include "LoadGameCfg.pb.h"

namespace {

using nettest::Wire;

// Each test hands a reply body to the connection as command 315, lets the game receiver record the
// resulting onGameCfg call, and then inspects the stored GsGameCfg. The body is either written
// field by field with Wire or serialized from a gamecfg::Ans_GetGameCfg message. receiveCfg is the
// shared path for both.
class GameCfgTest : public nettest::ConnectedServer {
protected:
    GsGameCfg receiveCfg(const std::string& body) {
        receive(315, body);
        // take() empties the log, so this demands exactly one callback since the previous take. It
        // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(game.take(), std::vector<std::string>{"onGameCfg"});
        // The record outlives take(), which clears only the lines. Had no configuration arrived,
        // this would be a default GsGameCfg.
        return game.last<GsGameCfg>("onGameCfg");
    }
};

TEST_F(GameCfgTest, OnlyTheIdsGiveEmptyListsAndZeros) {
    GsGameCfg cfg = receiveCfg(Wire().i(1, 1001).i(2, 7));
    EXPECT_EQ(cfg.gameId, 1001);
    EXPECT_EQ(cfg.serverId, 7);
    EXPECT_TRUE(cfg.tableCfgs.empty());
    EXPECT_TRUE(cfg.stages.empty());
    EXPECT_TRUE(cfg.publicTaskGivings.empty());
    EXPECT_EQ(cfg.protectCfg.triggerCoin, 0);
    EXPECT_EQ(cfg.protectCfg.extraPlay, 0);
    EXPECT_EQ(cfg.publicTaskPlayCount, 0);
    EXPECT_EQ(cfg.publicTaskVipPlayCount, 0);
}

TEST_F(GameCfgTest, ListsKeepTheReplysOrderAndEveryEntry) {
    gamecfg::Ans_GetGameCfg reply;
    reply.set_gameid(1001);
    reply.set_serverid(7);
    // Every required field is set first (to 0) so that the reply parses.
    for (int blind : {50, 10}) {
        auto* t = reply.add_ttlist();
        // Parsing clears the message first, so it has to come before the setters; the other way
        // round, blind and extra would be lost.
        t->ParsePartialFromString(Wire().i(2, 0).i(3, 0).i(4, 0).i(5, 0).i(6, 0).i(7, 0).i(8, 0).i(9, 0).i(10, 0));
        t->set_typeid_(3);
        t->set_blind(blind);
        t->set_extra("x" + std::to_string(blind));
    }
    auto* achieve = reply.add_achievelist();
    achieve->ParsePartialFromString(Wire().i(1, 9).i(2, 0).i(3, 0).i(4, 0).s(6, "").i(9, 0).s(10, ""));
    // Neither ascending nor descending, so sorting in either direction would be noticed.
    for (int d : {3, 1, 2}) achieve->add_depends(d);
    achieve->set_name("first");
    achieve->set_neednum(4);
    auto* stage = reply.mutable_stagelist()->add_stagelist();
    stage->ParsePartialFromString(Wire().i(5, 0).i(7, 0).i(8, 0).i(9, 0));
    stage->set_id(1);
    stage->set_stageid(11);
    stage->set_type(2);
    stage->set_name("Stage one");
    stage->set_taskawarddesc("three stars");
    auto* task = reply.mutable_ptask();
    task->set_playcount(5);
    task->set_vipplaycount(3);
    task->add_taskgiving()->ParsePartialFromString(Wire().i(1, 30).i(2, 100).i(3, 1));
    auto* protect = reply.mutable_bgcfg();
    protect->set_triggercoin(1000);
    protect->set_extraplay(2);
    protect->set_coins(0);
    protect->set_fixedcount(0);
    protect->set_extracount(0);
    // The partial serialization below does not complain about a missing required field, so one is
    // caught here and not as a puzzling failure on the receiving side.
    ASSERT_TRUE(reply.IsInitialized());
    std::string body;
    reply.SerializePartialToString(&body);
    GsGameCfg cfg = receiveCfg(body);
    // The size checks are ASSERTs because the indexing after them would run past the end of a
    // shorter list.
    ASSERT_EQ(cfg.tableCfgs.size(), 2u);
    EXPECT_EQ(cfg.tableCfgs[0].blind, 50);
    EXPECT_EQ(cfg.tableCfgs[1].blind, 10);
    EXPECT_EQ(cfg.tableCfgs[1].typeId, 3);
    EXPECT_EQ(cfg.tableCfgs[1].extra, "x10");
    ASSERT_EQ(cfg.achieveCfgs.size(), 1u);
    EXPECT_EQ(cfg.achieveCfgs[0].depends, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(cfg.achieveCfgs[0].neednum, 4);
    ASSERT_EQ(cfg.stages.size(), 1u);
    EXPECT_EQ(cfg.stages[0].stageId, 11);
    EXPECT_EQ(cfg.stages[0].type, 2);
    EXPECT_TRUE(cfg.stages[0].awards.empty());
    EXPECT_TRUE(cfg.stages[0].tasks.empty());
    EXPECT_EQ(cfg.stages[0].taskAwardDesc, "three stars");
    EXPECT_EQ(cfg.publicTaskPlayCount, 5);
    EXPECT_EQ(cfg.publicTaskVipPlayCount, 3);
    ASSERT_EQ(cfg.publicTaskGivings.size(), 1u);
    EXPECT_EQ(cfg.publicTaskGivings[0].sceneId, 30);
    EXPECT_EQ(cfg.protectCfg.triggerCoin, 1000);
    EXPECT_EQ(cfg.protectCfg.extraPlay, 2);
}

}  // namespace
