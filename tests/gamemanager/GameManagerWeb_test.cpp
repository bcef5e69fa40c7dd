// The game manager's four web services: addresses, queued results, what is cached and saved, and
// request objects outliving the manager.
#include <gtest/gtest.h>

#include <functional>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "tests/gamemanager/GameManagerTestKit.h"
#include "engine/net/HttpClient.h"

namespace gmtest {
namespace {

using Web = GameManagerTest;

// Delivers the recorder's answers and runs frames until the queue is empty.
void drain(GameManager& gm) {
    engine::runPostedTasks();
    // Each frame raises at most one queued message, so the loop counts frames. The limit of ten
    // ends a run whose queue never empties, and the caller's own checks then show what is still
    // absent.
    for (int i = 0; i < 10 && gm.queuedMessages() > 0; ++i) gm.onGameUpdate();
}

TEST_F(Web, ConfigurationAddressUsesThePackagedGameIdAndVersionAndTheEncodedChannel) {
    struct Case {
        std::string channel;
        std::string url;
    };
    // The limit applies to the part after the configured address. "106_V5.xml" has 10 characters
    // and "?channelid=" has 11, so 63 - 21 leaves room for 42 of the 80 x's. In the second row "&"
    // and the space are escaped, since a bare "&" would start a new query parameter.
    const Case cases[] = {
        {"demo", "http://127.0.0.1:18080/config/106_V5.xml?channelid=demo"},
        {"a&b c", "http://127.0.0.1:18080/config/106_V5.xml?channelid=a%26b%20c"},
        // The part after the address is cut to 63 characters.
        {std::string(80, 'x'), "http://127.0.0.1:18080/config/106_V5.xml?channelid=" + std::string(42, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // The version argument "9.9.9" must not show up in the address: the 5 in "V5" is the
        // confversion of the packaged configuration. No request is answered here, so every round
        // sends a new one.
        gm->reqConfigInfo(c.channel, "9.9.9");
        ASSERT_FALSE(http.sent().empty());
        EXPECT_EQ(http.sent().back().url, c.url);
        EXPECT_EQ(http.sent().back().tag, gm->webKey());
    }
}

// Three calls follow one another: a reply that does not parse, a good reply, then a call answered
// without the network. SetUp has already parsed servers into the configuration, yet the first call
// still sends a request, so a filled server list alone does not count as loaded.
TEST_F(Web, ALoadedConfigurationAnswersAtOnceAFailedOneIsFetchedAgain) {
    gm->reqConfigInfo("demo", "");
    ASSERT_TRUE(http.respond(200, "not xml at all"));
    drain(*gm);
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});
    EXPECT_FALSE(eventFlag(listener.events[0].data));

    listener.events.clear();
    gm->reqConfigInfo("demo", "");
    // The count includes the failed request, so 2 means that the failure was not remembered as an
    // answer.
    ASSERT_EQ(http.sent().size(), 2u);
    ASSERT_TRUE(http.respond(200, serverConfig()));
    // Only the posted tasks run here, without a frame, which separates the arrival of the reply
    // from the raising of its event. drain() would do both and hide the difference.
    engine::runPostedTasks();
    EXPECT_TRUE(listener.events.empty());  // queued: raised by a later frame
    gm->onGameUpdate();
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});
    EXPECT_TRUE(eventFlag(listener.events[0].data));
    // The same five servers were parsed in SetUp, so 5 rather than 10 also shows that a new parse
    // does not add to the old list.
    EXPECT_EQ(config->m_serverList.size(), 5u);

    listener.events.clear();
    gm->reqConfigInfo("demo", "");
    ASSERT_EQ(listener.ids(), std::vector<int>{GM_EVT_GAME_CONFIG_RESULT});  // in the same call
    EXPECT_TRUE(eventFlag(listener.events[0].data));
    // Still two requests: the third call was answered from what is already loaded.
    EXPECT_EQ(http.sent().size(), 2u);

    // A failure reported after a successful load is still queued and raised with a false flag.
    gm->onGameConfigFailed();
    gm->onGameUpdate();
    EXPECT_FALSE(eventFlag(listener.events.back().data));
}

TEST_F(Web, ActivityConfigurationIsCachedAndQueuedAsACopy) {
    // The server list is emptied before init, here and in other tests of this file. The request
    // count below takes for granted that init itself leaves nothing in the recorder.
    config->m_serverList.clear();
    gm->init(kGameId, &user);
    listener.events.clear();
    gm->reqActiveConf("demo", 3);
    ASSERT_EQ(http.sent().size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The order of the query parameters stays open.
    EXPECT_EQ(http.sent()[0].url.rfind("http://127.0.0.1:18080/active?", 0), 0u) << http.sent()[0].url;
    EXPECT_NE(http.sent()[0].url.find("userId=4242"), std::string::npos);

    ActiveConfigList list(2);
    list[0].activename = "first";
    list[1].activename = "second";
    std::vector<std::string> names;
    // The payload is read inside the callback, while it is certain to exist, and the names are
    // copied out for the comparison after the frame.
    listener.hook = [&](const RecordingListener::Event& e) {
        if (e.id != GM_EVT_ACTIVE_CONFIG) return;
        auto* got = static_cast<ActiveConfigList*>(e.data);
        EXPECT_NE(got, &list);
        for (const auto& a : *got) names.push_back(a.activename);
    };
    gm->onActiveConfig(list);
    // The caller's list changes between the reply and the frame that raises it. A queue that kept
    // a pointer to the list would deliver this text instead of "first".
    list[0].activename = "changed after the reply";
    gm->onGameUpdate();
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));

    gm->onActiveConfigFailed();
    gm->onGameUpdate();
    ASSERT_EQ(listener.ids().back(), GM_EVT_ACTIVE_CONFIG_FAILED);
    EXPECT_EQ(listener.events.back().data, nullptr);
}

TEST_F(Web, SwitchReplies) {
    Switch on;
    on.highPay = true;
    on.hdopen = true;
    bool sawHighPay = false;
    listener.hook = [&](const RecordingListener::Event& e) {
        if (e.id == GM_EVT_SWITCH_INFO) sawHighPay = static_cast<Switch*>(e.data)->highPay;
    };
    // The two replies are handed straight to the manager, without a request. Code 1 queues the
    // switches and code 0 queues nothing, so exactly one event is expected after draining.
    gm->onReqSwitchRet(1, on);
    gm->onReqSwitchRet(0, Switch{});  // any other code: nothing
    drain(*gm);
    EXPECT_EQ(listener.ids(), std::vector<int>{GM_EVT_SWITCH_INFO});
    EXPECT_TRUE(sawHighPay);

    // A reply that is not JSON, through the request object, gives 212.
    gm->reqSwitchConf("demo", 12, 34);
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.sent()[0].url.rfind("http://127.0.0.1:18080/switch?", 0), 0u);
    // The status is 200, so the failure comes from reading the body and not from the transport.
    ASSERT_TRUE(http.respond(200, "<html>oops</html>"));
    drain(*gm);
    EXPECT_EQ(listener.ids().back(), GM_EVT_SWITCH_FAILED);
    EXPECT_EQ(listener.events.back().data, nullptr);
}

TEST_F(Web, ProfileChangeResultsAreSavedAndQueuedOneAFrame) {
    config->m_serverList.clear();
    gm->init(kGameId, &user);
    listener.events.clear();
    // The request object reports a full change as nickname, icon, gender.
    gm->onModifyRet(0, "Neo");
    // The first argument tells what changed: 0 is the nickname, 1 the gender and 2 the icon, whose
    // text "7" is stored as a number. Each value is saved during the call itself, while its event
    // waits for a frame.
    gm->onModifyRet(2, "7");
    gm->onModifyRet(1, "F");
    GameInfoSave* save = GameInfoSave::instance();
    EXPECT_EQ(save->getNickName(kUserId), "Neo");
    EXPECT_EQ(save->getHeadIndex(kUserId), 7);
    EXPECT_FALSE(save->isMan(kUserId));
    EXPECT_TRUE(listener.events.empty());
    std::vector<std::string> texts;
    // Three results need three frames, and they come out in the order they went in. The listener
    // copies each text during the callback, so the texts can be compared later.
    for (int frame = 0; frame < 3; ++frame) {
        gm->onGameUpdate();
        ASSERT_EQ(listener.events.size(), static_cast<size_t>(frame + 1));
        EXPECT_EQ(listener.events.back().id, GM_EVT_MODIFY_USER_RESULT);
        texts.push_back(listener.events.back().text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Neo", "7", "F"}));

    gm->onModifyRet(1, "M");
    EXPECT_TRUE(save->isMan(kUserId));
    gm->onModifyRet(-1, "name taken");
    gm->onModifyRet(5, "other");
    drain(*gm);
    // Events 0 to 2 came from the three frames above and event 3 is the gender "M", so the refusal
    // is at 4 and the unknown kind 5 at 5. Only -1 turns into the failure event; kind 5 is
    // reported as an ordinary result.
    EXPECT_EQ(listener.events[4].id, GM_EVT_MODIFY_USER_FAILED);
    EXPECT_EQ(listener.events[4].text, "name taken");
    EXPECT_EQ(listener.events[5].id, GM_EVT_MODIFY_USER_RESULT);
    EXPECT_EQ(save->getNickName(kUserId), "Neo");  // failures and unknown kinds save nothing
}

TEST_F(Web, AFailedNicknameChangeAnswersAsAFailureAndPutsTheOldNameBack) {
    config->m_serverList.clear();
    gm->init(kGameId, &user);
    GameInfoSave* save = GameInfoSave::instance();
    // How the request fails: no response, a transport failure (a redirect loop, a reply over the cap,
    // a time-out), an error status, a refusal.
    using Answer = std::function<bool(engine::test::HttpRecorder&)>;
    auto failing = [](const char* error) {
        // The lambda keeps only the pointer, which is enough because each text passed in is a
        // string literal and lives as long as the program.
        return [error](engine::test::HttpRecorder& h) { return h.fail(error); };
    };
    const struct {
        const char* name;
        Answer answer;
        const char* text;
    } cases[] = {
        {"no response", [](engine::test::HttpRecorder& h) { return h.none(); }, ""},
        {"redirect loop", failing("Number of redirects hit maximum amount"), ""},
        {"reply over the cap", failing("reply body over 262144 bytes"), ""},
        {"time-out", failing("Timeout was reached"), ""},
        {"error status", [](engine::test::HttpRecorder& h) { return h.respond(502, R"({"ret":0})"); }, ""},
        {"refused", [](engine::test::HttpRecorder& h) { return h.respond(200, R"({"ret":3,"msg":"taken"})"); },
         "taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of these three steps matters. "Old" must be stored when the request is made,
        // as that is the name a failure brings back, and "Neo" must overwrite it afterwards, or
        // the last check would pass without any restoring.
        save->setNickName(kUserId, "Old");
        gm->reqModifyUserInfo("Neo", "", "");
        save->setNickName(kUserId, "Neo");  // as the profile saves it at once
        listener.events.clear();
        ASSERT_TRUE(c.answer(http));
        engine::runPostedTasks();
        drain(*gm);
        ASSERT_EQ(listener.events.size(), 1u);
        EXPECT_EQ(listener.events[0].id, GM_EVT_MODIFY_USER_FAILED);
        // Only a refusal has a text to show. The 502 reply counts as a failure although its body
        // says ret 0, and its event text is empty.
        EXPECT_EQ(listener.events[0].text, c.text);
        EXPECT_EQ(save->getNickName(kUserId), "Old");
    }
    // Accepted, the new name stays; a later failure of an avatar change leaves it.
    gm->reqModifyUserInfo("Neo", "", "");
    save->setNickName(kUserId, "Neo");
    ASSERT_TRUE(http.respond(200, R"({"ret":0})"));
    engine::runPostedTasks();
    // The empty nickname means that this request does not change the name. If the manager still
    // held "Old" from the earlier requests, the failure below would wrongly put it back.
    gm->reqModifyUserInfo("", "M", "3");
    ASSERT_TRUE(http.fail("Timeout was reached"));
    engine::runPostedTasks();
    EXPECT_EQ(save->getNickName(kUserId), "Neo");
}

TEST_F(Web, ProfileChangeWithoutAConfigurationSendsNothing) {
    // Only the global pointer is cleared. The fixture still owns the configuration and frees it as
    // usual.
    g_pGameConfig = nullptr;
    gm->reqModifyUserInfo("Neo", "", "");
    EXPECT_TRUE(http.sent().empty());
    EXPECT_TRUE(engine::test::logContains("error:the game config is null"));
}

TEST_F(Web, AReplyAfterTheManagerIsGoneIsDropped) {
    config->m_serverList.clear();
    gm->init(kGameId, &user);
    gm->reqActiveConf("demo", 1);
    gm->reqSwitchConf("demo", 1, 1);
    gm->reqConfigInfo("demo", "");
    gm->reqModifyUserInfo("Neo", "M", "3");
    ASSERT_EQ(http.sent().size(), 4u);
    listener.events.clear();
    // The manager goes while all four requests are open. A request object that still called back
    // into it would use freed memory when the answers below arrive.
    gm.reset();
    // The bodies follow the order of the requests: activities, switches, configuration, profile
    // change. Each one is a usable reply, so the silence afterwards comes from the absent manager
    // and not from a parse error.
    ASSERT_TRUE(http.respond(200, "[]"));
    ASSERT_TRUE(http.respond(200, "{\"highPay\":true}"));
    ASSERT_TRUE(http.respond(200, serverConfig()));
    ASSERT_TRUE(http.respond(200, "{\"ret\":0}"));
    engine::runPostedTasks();
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(config->m_serverList.empty());  // the configuration was not parsed again
}

}  // namespace
}  // namespace gmtest
