// The base scene: the log-in flow, table entry, connection loss and log-in elsewhere, the back key,
// the pushed-dialog and notice queues, quick entry, the personalised pay offer, the sound package and
// the copies into the hall state.
#include <gtest/gtest.h>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "tests/support/ScreenHarness.h"
#include "lobbylayer/LoadingLayer.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "Core/plat/PlatRecords.h"
#include "Core/res/DownRes.h"
#include "Core/res/GameResDown.h"
#include "Core/util/Utils.h"
#include "Core/web/WebRecords.h"

#include <cstring>

namespace halltest {
using namespace screentest;
namespace {

class BaseLayerTest : public ScreenHarness {
protected:
    // The expected text is built through the same language table as the screen's own, so the tests
    // do not depend on the wording of a language.
    std::string errorCode(int code) { return g_pLangUtil->getStr("STR_ERROR_CODE", "%d", code); }
    static std::string contentOf(engine::Node* node) {
        auto* dialog = dynamic_cast<CommonDialog*>(node);
        if (!dialog || !dialog->contentLabel()) return "<none>";
        return dialog->contentLabel()->getString();
    }
    // The message is a local that ends with this call, while the tests read its text from a dialog
    // much later. Receivers therefore have to copy it during the event.
    void push(int type, const std::string& text, std::vector<std::string> params = {}) {
        PushMsg msg;
        msg.type = type;
        msg.text = text;
        msg.params = std::move(params);
        raise(GM_EVT_PUSH_DIALOG, &msg);
    }
    void notify(int type, const std::string& text) {
        NotifyStru n;
        n.type = type;
        n.msg = text;
        raise(GM_EVT_NOTIFY_MSG, &n);
    }
};

// --- log-in flow

TEST_F(BaseLayerTest, PlatformLoginWithARecordStartsTheServerLogin) {
    // The recorder has to exist before the event is fired, because the log-in sends its
    // recommendation request within that same call.
    engine::test::HttpRecorder http;
    TestScreen* screen = runScreen();
    PlatUserInfo user;
    user.userId = 777;
    user.accountName = "Ada";
    user.key = "secret-key";
    plat->fireEvent(0, PLAT_EVT_VERIFIED, &user);
    EXPECT_NE(screen->loading(), nullptr);
    EXPECT_EQ(sdk->gameId(), g_pGameConfig->getGameID());
    EXPECT_TRUE(engine::test::logContains("userid:777"));
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.sent()[0].url.rfind(g_pGameConfig->getWebUrl("recommondurl"), 0), 0u)
        << http.sent()[0].url;
    // The user id is expected in the log and the key is not, so a log line that prints the whole
    // user record breaks this test.
    EXPECT_FALSE(engine::test::logContains("secret-key"));
    EXPECT_TRUE(plat->toasts().empty());
}

// During a transition both scenes are alive and both hear the platform event. Only the arriving
// one may react: if both did, two recommendations would be sent and the overlay would also appear
// on a scene about to go.
TEST_F(BaseLayerTest, AVerificationHeardByTwoScenesDuringAChangeStartsOneLogIn) {
    engine::test::HttpRecorder http;
    TestScreen* leaving = runScreen();
    engine::Scene* next = engine::Scene::create();
    TestScreen* coming = TestScreen::create();
    next->addChild(coming);
    engine::Director::instance()->replaceScene(next, 1, 0.3f);
    // One frame starts the 0.3 second transition and leaves it far from finished, as the next
    // check confirms.
    engine::test::step(1.0f / 60);
    ASSERT_TRUE(engine::Director::instance()->isTransitioning());
    PlatUserInfo user;
    user.userId = 777;
    plat->fireEvent(0, PLAT_EVT_VERIFIED, &user);
    EXPECT_EQ(http.sent().size(), 1u) << "one recommendation, one connection";
    EXPECT_EQ(leaving->loading(), nullptr);
    EXPECT_NE(coming->loading(), nullptr);
}

TEST_F(BaseLayerTest, PlatformLoginWithoutARecordFailsWithItsCode) {
    TestScreen* screen = runScreen();
    g_lobby.loginState = true;
    // The cast passes a void* holding null, in the same form as a real record. A bare nullptr has
    // a type of its own.
    plat->fireEvent(0, PLAT_EVT_VERIFIED, static_cast<void*>(nullptr));
    EXPECT_FALSE(g_lobby.loginState);
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{errorCode(301)});
    // The overlay is still up when the event returns and goes with the next frame, so the two
    // checks need the step between them.
    EXPECT_NE(screen->loading(), nullptr);
    engine::test::step(1.0f / 60);
    EXPECT_EQ(screen->loading(), nullptr);
    EXPECT_FALSE(engine::test::logContains("GameManager:init"));
}

TEST_F(BaseLayerTest, ServerLoginSuccessRequestsAndShowsTheHall) {
    showScene(0);
    ASSERT_EQ(runningScreen(), "InitLayer");
    // These two answers come back in the expected calls below: "7" is the last argument of both
    // configuration requests and "106052" goes only with the switch request.
    plat->answers[PLAT_ACTION_GET_VERSION] = "7";
    plat->answers[PLAT_ACTION_GET_GAME_VERSION] = "106052";
    engine::test::advance(0.6f);  // past the scene throttle of the start scene's change
    raiseInt(GM_EVT_LOGIN_RESULT, 0);
    // The log-in counter and time are written during the event itself, while the requests and the
    // change of scene wait for a frame. A test that looks for calls right after the event finds
    // none.
    EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("logintimes", 0), 1);
    EXPECT_EQ(g_lobby.getLoginTime(), gettime());
    EXPECT_TRUE(g_lobby.isFirstLogin());
    EXPECT_TRUE(manager->calls.empty()) << "the reaction waits for the next frame";
    engine::test::advance(0.2f);
    EXPECT_TRUE(g_lobby.loginState);
    // The base scene's follow-up requests, then the hall screen's own on entry.
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"reqMyFare", "reqActiveConf default 7", "reqSwitchConf default 106052 7",
                                        "reqVipReq", "reqMoneyBuyProp", "reqMoneyBuyProp"}));
    EXPECT_EQ(currentScene(), 2);
    EXPECT_EQ(runningScreen(), "TableLayer");
}

TEST_F(BaseLayerTest, LogInCounterCountsTheServerDayOfEachLogIn) {
    showScene(0);
    engine::test::advance(0.6f);
    // The server's clock stands one hour into one of its days at the first log-in.
    const long long hour = 3600;
    // Dividing by 86400 and multiplying back gives the start of a day. Ten days are added so that
    // the server's date clearly differs from the local one, and a count based on the local clock
    // can't pass by chance.
    const long long dayStart = (gettime() / 86400 + 10) * 86400;
    // The log-ins fall 0, 13, 22 and 24 hours after the first. With the server starting at 01:00
    // they come at 01:00, 14:00 and 23:00 of one day, giving 1, 2 and 3, then at 01:00 of the next
    // day, where the count starts again at 1.
    const struct {
        long long hoursLater;  // local and server clocks move on together
        int count;
    } logIns[] = {{0, 1}, {13, 2}, {9, 3}, {2, 1}};
    long long elapsed = 0;
    for (const auto& l : logIns) {
        elapsed += l.hoursLater;
        SCOPED_TRACE(elapsed);
        // The virtual clock counts microseconds and moves by the step since the last log-in, while
        // the server time below is computed from the total. Mixing up the two would let the clocks
        // drift apart.
        engine::test::setVirtualNow(engine::Clock::nowMicros() + l.hoursLater * hour * 1000000);
        manager->loginRet.time = static_cast<int>(dayStart + hour + elapsed * hour);
        raiseInt(GM_EVT_LOGIN_RESULT, 0);
        EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("logintimes", 0), l.count);
    }
}

TEST_F(BaseLayerTest, ServerLoginFailureToastsAndStays) {
    showScene(0);
    g_lobby.loginState = true;
    raiseInt(GM_EVT_LOGIN_RESULT, 5);
    // A full second is longer than the scene throttle, so even a delayed change of scene would
    // have happened by now.
    engine::test::advance(1.0f);
    EXPECT_FALSE(g_lobby.loginState);
    // The toast carries the hall's own code 102 and not the 5 that the server returned.
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{errorCode(102)});
    EXPECT_EQ(currentScene(), 0);
    EXPECT_TRUE(manager->calls.empty());
}

// --- table entry

TEST_F(BaseLayerTest, TableEntrySwitchesByRegionType) {
    // Rooms 1 and 2 share region type 1 and open the same scene 100. Room 99 belongs to no region:
    // it also falls back to scene 100, but curPlayType keeps the -1 set before the event.
    const struct {
        int room;
        int scene;
        int playType;  // curPlayType afterwards
    } cases[] = {{4, 102, 4}, {3, 101, 3}, {1, 100, 1}, {2, 100, 1}, {99, 100, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        showScene(2);
        g_lobby.curPlayType = -1;
        // The pump is switched on first, so that finding it off after the event proves that
        // entering the table stopped it.
        g_lobby.setUpdateGameSDK(true);
        manager->table.sceneId = c.room;
        raise(GM_EVT_ENTER_TABLE);
        EXPECT_FALSE(pumpScheduled());
        EXPECT_EQ(currentScene(), c.scene);
        EXPECT_EQ(g_lobby.curPlayType, c.playType);
        engine::test::advance(0.1f);
        // Transition 0 is a change without an effect, unlike the slide (1) used for the return to
        // the start scene.
        EXPECT_EQ(engine::Director::instance()->sceneLog().back().transition, 0);
    }
}

// With the table scene already running there is no scene to change to. Stopping the pump here as
// on a first entry would leave the running table without updates from the manager.
TEST_F(BaseLayerTest, TableChangeAtTheTableKeepsThePump) {
    showScene(100);
    manager->table.sceneId = 1;
    raise(GM_EVT_ENTER_TABLE);
    EXPECT_TRUE(pumpScheduled());
}

// --- connection loss and log-in elsewhere

TEST_F(BaseLayerTest, ConnectionLossAndLoginElsewhereReturnToTheStart) {
    // A lost connection gives two toasts, the code first, and leaves loginState alone. A log-in
    // elsewhere gives one toast and clears the state.
    const struct {
        int event;
        std::vector<std::string> toasts;
        bool loginState;
    } cases[] = {
        {GM_EVT_NET_CLOSED,
         {g_pLangUtil->getStr("STR_ERROR_CODE", "%d", 108), g_pLangUtil->getStr("NETWORK_ERROR")},
         true},
        {GM_EVT_LOGIN_ELSEWHERE, {g_pLangUtil->getStr("OTHER_PLACE_LOGIN")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        showScene(2);
        // The recorded actions of the previous case are dropped, or its toasts would be compared
        // together with this one's.
        plat->actions.clear();
        g_lobby.loginState = true;
        // The change made by showScene is less than 500 ms old. Without this wait the throttle
        // would hold back the return to the start, and the check one frame after the event would
        // fail.
        engine::test::advance(0.6f);
        raise(c.event);
        engine::test::step(1.0f / 60);
        EXPECT_EQ(plat->toasts(), c.toasts);
        EXPECT_EQ(g_lobby.loginState, c.loginState);
        EXPECT_EQ(currentScene(), 0);
        engine::test::advance(0.5f);
        EXPECT_EQ(runningScreen(), "InitLayer");
        bool slid = false;
        for (const auto& e : engine::Director::instance()->sceneLog())
            slid = slid || (e.op == "replace" && e.transition == 1);
        EXPECT_TRUE(slid);
    }
}

// A change the scene throttle refuses within 500 ms of the last one is made once the window ends.
TEST_F(BaseLayerTest, ChangesWithinTheSceneThrottleAreMadeWhenItEnds) {
    const struct {
        const char* what;
        int from;
        int event;
        int eventValue;
        int to;
        const char* screen;
    } cases[] = {
        {"a log-in that ends 100 ms after the start scene", 0, GM_EVT_LOGIN_RESULT, 0, 2, "TableLayer"},
        {"a connection lost 100 ms after the hall appears", 2, GM_EVT_NET_CLOSED, 0, 0, "InitLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The throttle's memory outlives a scene. Without the reset, the last change of the
        // previous case could delay this case's first one.
        SceneControl::instance()->resetForTest();
        showScene(c.from);  // the change is 100 ms old once the scene shows
        raiseInt(c.event, c.eventValue);
        // The last change is now about 117 ms old (100 plus one frame of 17), well inside the 500
        // ms window. The advance below takes it to about 617 ms, when the postponed change has
        // been made.
        engine::test::step(1.0f / 60);
        EXPECT_EQ(currentScene(), c.from) << "refused inside the window";
        engine::test::advance(0.5f);
        EXPECT_EQ(currentScene(), c.to);
        // The scene number changes as soon as the change is made, but the new screen counts as
        // running only after its transition, hence a second wait.
        engine::test::advance(0.5f);
        EXPECT_EQ(runningScreen(), c.screen);
    }
}

// --- back key

TEST_F(BaseLayerTest, BackKeyClosesOverlayThenDialogsByTagThenTheScreen) {
    TestScreen* screen = runScreen();
    screen->addLoading("");
    screen->onShowGeneralDialog("general");
    screen->onShowMsg("message");
    // Each press comes half a second after the one before, beyond the 400 ms in which the back key
    // is ignored.
    auto press = [] {
        engine::test::advance(0.5f);
        engine::test::pressBack();
    };
    press();
    EXPECT_EQ(screen->loading(), nullptr);
    EXPECT_NE(screen->getChildByTag(BaseLayer::kTagMsgDialog), nullptr);
    press();
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagMsgDialog), nullptr);
    EXPECT_NE(screen->getChildByTag(BaseLayer::kTagGeneralDialog), nullptr);
    press();
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagGeneralDialog), nullptr);
    // The screen's own back action stays unused as long as a press finds something to close, so
    // only the fourth press reaches it.
    EXPECT_EQ(screen->ownBacks, 0);
    press();
    EXPECT_EQ(screen->ownBacks, 1);
}

// The six system dialogs, each opened the way the base scene opens it (5005 has no opener of its own
// yet: the common dialog under its tag).
void openSystemDialog(TestScreen* screen, int tag) {
    switch (tag) {
        case BaseLayer::kTagMsgDialog: screen->onShowMsg("message"); break;
        case BaseLayer::kTagJidiDialog: screen->onjidiBuySuccess("Coins", "paid"); break;
        case BaseLayer::kTagPayMsgDialog: screen->onShowPayMsg("pay"); break;
        case BaseLayer::kTagGeneralDialog: screen->onShowGeneralDialog("general"); break;
        case BaseLayer::kTagDialog5005:
            kit::openDialog<CommonDialog>(screen, "Hall/ccb/CommonDialog.ccbi", 470, BaseLayer::kTagDialog5005);
            break;
        case BaseLayer::kTagSysDialog: {
            NotifyStru notice;
            notice.type = 4;
            notice.msg = "system";
            // The notice is local, and its dialog opens in the next frame. The step has to come
            // before the check at the end, and the screen must have copied the text by then.
            screen->onGameEvent(0, GM_EVT_NOTIFY_MSG, &notice);
            engine::test::step(1.0f / 60);
            break;
        }
        default: break;
    }
    // A failed ASSERT leaves only this helper and not the calling test, which runs on with the
    // failure recorded. The tag in the message tells which dialog did not open.
    ASSERT_NE(screen->getChildByTag(tag), nullptr) << tag;
}

TEST_F(BaseLayerTest, BackKeyClosesTheSystemDialogsInTheirOrder) {
    const int tags[] = {5001, 5002, 5003, 5004, 5005, 5006};
    TestScreen* screen = runScreen();
    // The dialogs are opened in a mixed order, so closing them from 5001 up to 5006 can follow
    // neither the order of opening nor its reverse.
    for (int tag : {5006, 5004, 5002, 5005, 5003, 5001}) openSystemDialog(screen, tag);
    for (int closed : tags) {
        SCOPED_TRACE(closed);
        engine::test::advance(0.5f);
        engine::test::pressBack();
        // After each press, exactly the tags up to the closed one are gone. With closed at 5003,
        // for example, 5001 to 5003 must be absent and 5004 to 5006 still open, so a press that
        // closes two dialogs fails at once.
        for (int tag : tags) EXPECT_EQ(screen->getChildByTag(tag) == nullptr, tag <= closed) << tag;
        EXPECT_EQ(screen->ownBacks, 0);
    }
    engine::test::advance(0.5f);
    engine::test::pressBack();
    EXPECT_EQ(screen->ownBacks, 1) << "nothing open: the screen's own back";
}

// Closing one of the message dialogs (5001-5004) lets the pushed-dialog queue go on, whichever set
// the flag; 5005 and 5006 leave it as it is.
TEST_F(BaseLayerTest, BackKeyCloseOfEachSystemDialogAndTheDialogShowingFlag) {
    const struct {
        int tag;
        bool showingAfter;
    } cases[] = {{5001, false}, {5002, false}, {5003, false}, {5004, false}, {5005, true}, {5006, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TestScreen* screen = runScreen();
        // A general dialog sets "dialog showing"; gone without its callback, the flag stays set.
        screen->onShowGeneralDialog("general");
        // Removing the node directly skips the dialog's closing callback, which would have cleared
        // the flag. What changes the flag after this can only be the back key closing the dialog
        // under test.
        screen->removeChildByTag(BaseLayer::kTagGeneralDialog, true);
        openSystemDialog(screen, c.tag);
        ASSERT_TRUE(screen->isDialogShowing());
        engine::test::advance(0.5f);
        engine::test::pressBack();
        EXPECT_EQ(screen->getChildByTag(c.tag), nullptr);
        EXPECT_EQ(screen->isDialogShowing(), c.showingAfter);
        EXPECT_EQ(screen->ownBacks, 0);
    }
}

TEST_F(BaseLayerTest, BackKeyPressesUpTo400MsAfterTheLastAreIgnored) {
    // The limit itself belongs to the ignored span: at exactly 400000 microseconds the second
    // press is still dropped, and at 401000 it counts.
    const struct {
        long long micros;  // after the last accepted press
        int backs;
    } cases[] = {{399000, 1}, {400000, 1}, {401000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        TestScreen* screen = runScreen();
        // The debounce is shared between screens, so the last press of the previous case would
        // otherwise swallow this case's first one.
        engine::test::advance(0.5f);
        engine::test::pressBack();
        engine::test::stepMicros(c.micros);
        engine::test::pressBack();
        EXPECT_EQ(screen->ownBacks, c.backs);
    }
}

TEST_F(BaseLayerTest, BackKeyPressesWithin400MsAreIgnoredOnEveryScreen) {
    TestScreen* first = runScreen();
    engine::test::pressBack();
    EXPECT_EQ(first->ownBacks, 1);
    engine::test::advance(0.3f);
    engine::test::pressBack();
    EXPECT_EQ(first->ownBacks, 1);
    // This is 500 ms after the accepted press but only 200 ms after the ignored one. The next
    // press is accepted only because an ignored press does not restart the waiting time.
    engine::test::advance(0.2f);
    TestScreen* second = runScreen();
    engine::test::pressBack();
    EXPECT_EQ(second->ownBacks, 1) << "500 ms after the last accepted press";
    engine::test::advance(0.1f);
    // A new screen does not begin with a fresh debounce: its first press comes 100 ms after the
    // last accepted one and is dropped.
    TestScreen* third = runScreen();
    engine::test::pressBack();
    EXPECT_EQ(third->ownBacks, 0) << "the debounce is shared by all screens";
}

// --- pushed dialogs and notices

TEST_F(BaseLayerTest, PushedDialogsOpenOneAtATime) {
    TestScreen* screen = runScreen();
    push(11, "first");
    push(11, "second");
    push(12, "third");
    // Raising the events only fills the queue; the first dialog opens later, when the queue is
    // next worked off.
    EXPECT_EQ(screen->pushQueueSize(), 3u);
    engine::test::advance(0.5f);
    auto* dialog = dynamic_cast<CommonDialog*>(screen->getChildByTag(BaseLayer::kTagMsgDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(contentOf(dialog), "first");
    EXPECT_EQ(dialog->getLocalZOrder(), 470);
    EXPECT_EQ(dialog->getViewType(), 11);
    EXPECT_EQ(dialog->getViewMode(), 1);
    // Two more seconds give the queue several chances to go on. It must stay at two entries as
    // long as the first dialog is showing.
    engine::test::advance(2.0f);
    EXPECT_EQ(screen->pushQueueSize(), 2u);
    // The dialog's own button closes it.
    engine::MenuItem* ok = dialog->itemOf(11, 2);
    ASSERT_NE(ok, nullptr);
    // The button both removes the dialog and clears the showing flag. If only the node went,
    // "second" would never open. The dialog pointer is not used after this, as the dialog may
    // already be freed.
    engine::test::activate(ok);
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagMsgDialog), nullptr);
    EXPECT_FALSE(screen->isDialogShowing());
    engine::test::advance(0.5f);
    EXPECT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagMsgDialog)), "second");
}

// The back key has to release the queue just as the dialog's own button does, otherwise one press
// would block every later pushed message.
TEST_F(BaseLayerTest, BackKeyCloseLetsTheNextPushedDialogThrough) {
    TestScreen* screen = runScreen();
    push(11, "first");
    push(11, "second");
    engine::test::advance(0.5f);
    ASSERT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagMsgDialog)), "first");
    engine::test::pressBack();
    EXPECT_FALSE(screen->isDialogShowing());
    engine::test::advance(0.5f);
    EXPECT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagMsgDialog)), "second");
}

TEST_F(BaseLayerTest, PushedMessagesByType) {
    TestScreen* screen = runScreen();
    screen->addLoading("");
    // Type 0 opens nothing and only takes the loading overlay away.
    push(0, "");
    engine::test::advance(0.5f);
    EXPECT_EQ(screen->loading(), nullptr);

    // Coins short: the offer of the last room's goods.
    push(2, "");
    engine::test::advance(0.5f);
    EXPECT_EQ(g_lobby.payTip, g_pLangUtil->getStr("STR_PAYTIP_5"));
    EXPECT_EQ(plat->calls.back(), "buy dialog 1 1 4242 [" + g_lobby.payTip + "][] personalized");

    // Carrier purchase: needs three params and configured goods.
    push(9, "", {"2", "ok"});
    push(9, "", {"99", "ok", "x"});
    engine::test::advance(0.5f);
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagJidiDialog), nullptr);
    push(9, "", {"2", " paid", "x"});
    engine::test::advance(0.5f);
    // The text joins the name of goods 2 with the second param. The space in " paid" comes from
    // the message, as the format adds none.
    EXPECT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagJidiDialog)),
              g_pLangUtil->getStr("STR_JIDIPAYSUCCESS_CONTENT", "%s%s", "120000 coins", " paid"));
    // The purchase dialog does not hold up the queue, which is why the next message can open while
    // this dialog is still there.
    EXPECT_FALSE(screen->isDialogShowing());

    push(10, "bought");
    engine::test::advance(0.5f);
    EXPECT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagPayMsgDialog)), "bought");
    EXPECT_EQ(manager->calls.back(), "reqMoneyBuyProp");

    // The unknown type is only logged. It stands in front of the coin rain to show that it does
    // not stop the queue.
    push(77, "unknown");
    push(BaseLayer::kPushCoinRain, "");
    // The pay message has to end before the children are counted. Otherwise it would hold back the
    // rain or spoil the difference of 30.
    screen->onMsgDialogDone(screen->getChildByTag(BaseLayer::kTagPayMsgDialog));
    size_t before = screen->getChildrenCount();
    engine::test::advance(0.5f);
    EXPECT_EQ(screen->getChildrenCount(), before + 30) << "the coin rain";
    EXPECT_EQ(screen->getChildren().back()->numberOfRunningActions(), 2u) << "spinning and falling";
    EXPECT_TRUE(engine::test::logContains("push msg =unknown type=77"));
    // The coins are children of the screen and remove themselves at the end of their fall. A
    // return to the earlier count shows that none stays behind.
    engine::test::advance(3.5f);
    EXPECT_EQ(screen->getChildrenCount(), before) << "each coin leaves when it has fallen";
}

// Both events use the pushed-dialog queue, so a coin rain waits its turn behind an open message
// instead of starting at once.
TEST_F(BaseLayerTest, CoinEventsQueueACoinRain) {
    TestScreen* screen = runScreen();
    raiseInt(GM_EVT_KEEP_LOGIN_GET, 500);
    raise(GM_EVT_SEVEN_DAY_GET);
    EXPECT_EQ(screen->pushQueueSize(), 2u);
}

TEST_F(BaseLayerTest, NoticesAreKeptByTypeAndShownOneAtATime) {
    TestScreen* screen = runScreen();
    // Four notices are sent and three kept, since type 1 does not enter this queue. The order of
    // the others decides what each half-second step below shows.
    notify(1, "ticker");
    notify(6, "silent");
    notify(5, "shown");
    notify(5, "later");
    EXPECT_EQ(screen->notifyQueueSize(), 3u) << "type 1 is not kept here";
    // This step takes only "silent", which ends without a dialog and leaves the queue free.
    // "shown" comes with the following step.
    engine::test::advance(0.5f);
    EXPECT_FALSE(screen->isNotifyShowing()) << "type 6 ends at once";
    engine::test::advance(0.5f);
    engine::Node* dialog = screen->getChildByTag(BaseLayer::kTagNotifyDialog);
    EXPECT_EQ(contentOf(dialog), "shown");
    engine::test::advance(1.0f);
    // "later" is still waiting after another second: an open notice blocks the next one until its
    // callback reports that it is done.
    EXPECT_EQ(screen->notifyQueueSize(), 1u);
    screen->onNotifyDialogDone(dialog);
    engine::test::advance(0.5f);
    EXPECT_EQ(contentOf(screen->getChildByTag(BaseLayer::kTagNotifyDialog)), "later");
}

TEST_F(BaseLayerTest, SystemNoticeOpensItsDialogNextFrame) {
    TestScreen* screen = runScreen();
    notify(4, "maintenance at noon");
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagSysDialog), nullptr);
    engine::test::step(1.0f / 60);
    engine::Node* dialog = screen->getChildByTag(BaseLayer::kTagSysDialog);
    EXPECT_EQ(contentOf(dialog), "maintenance at noon");
    screen->onSysDialogDone(dialog);
    EXPECT_EQ(screen->sysDialogText(), "");
}

TEST_F(BaseLayerTest, GiftNoticeEndsThroughEndShowNotify) {
    TestScreen* screen = runScreen();
    notify(100, "gift");
    engine::test::advance(0.5f);
    EXPECT_FALSE(screen->isNotifyShowing()) << "the base scene shows no floating gift";
    engine::Node* gift = engine::Node::create();
    screen->addChild(gift);
    // Null means that there is no node to remove, so the gift stays attached. The second call is
    // given the node and takes it off the screen.
    screen->endShowNotify(nullptr);
    EXPECT_EQ(gift->getParent(), screen);
    screen->endShowNotify(gift);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

// --- quick entry

TEST_F(BaseLayerTest, QuickEntryPicksTheRoomThatFitsTheCoins) {
    // The walk goes from room 2 down to room 1. 30000 coins fit room 2 at once, while 5000 are too
    // few for it and fit room 1. 500 fit neither, so room 1 is entered as a fallback and the saved
    // room keeps its earlier value.
    const struct {
        int coins;
        std::string entered;
        int saved;  // "game_scene_id" afterwards
    } cases[] = {
        {30000, "startGame 2", 2},  // the walk starts at the last room of region type 1
        {5000, "startGame 1", 1},
        {500, "startGame 1", 7},  // nothing fits: the first room of type 1, not saved
        {60000, "startGame 2", 2},
    };
    TestScreen* screen = runScreen();
    g_lobby.loginState = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // 7 is no room that the walk could choose, so finding it afterwards proves that nothing
        // was saved.
        GameInfoSave::instance()->setIntegerForKey("game_scene_id", 7);
        manager->calls.clear();
        manager->user.gameinfo.coin = c.coins;
        plat->fireEvent(0, PLAT_EVT_ENTER_SCENE, 3);
        engine::test::step(1.0f / 60);
        EXPECT_EQ(manager->calls, std::vector<std::string>{c.entered});
        EXPECT_NE(screen->loading(), nullptr);
        EXPECT_EQ(GameInfoSave::instance()->getIntegerForKey("game_scene_id", 0), c.saved);
    }
}

TEST_F(BaseLayerTest, QuickEntryLogsInFirstOrFindsNoRoom) {
    TestScreen* screen = runScreen();
    plat->fireEvent(0, PLAT_EVT_ENTER_SCENE, 0);
    engine::test::step(1.0f / 60);
    // Without a log-in the request for a room turns into a platform log-in, and the manager is
    // asked for nothing.
    EXPECT_EQ(plat->calls.back(), "login true");
    EXPECT_TRUE(manager->calls.empty());

    // This configuration has a single room, of region type 3. Quick entry looks only among rooms
    // of type 1, so even a logged-in player finds none.
    const char* onlyHundred =
        "<gameconfig><regions><region senceid=\"3\" normalpic=\"a\" touchpic=\"b\" spacey=\"1\" "
        "sencetype=\"3\" "
        "name=\"H\" desc=\"d\"/></regions><scenes><table scenetype=\"3\" goldup=\"-1\" goldlower=\"0\" "
        "goodid=\"-1\"/></scenes></gameconfig>";
    ASSERT_EQ(g_pGameConfig->parseGameConfig(onlyHundred, std::strlen(onlyHundred)), 1);
    g_lobby.loginState = true;
    plat->fireEvent(0, PLAT_EVT_ENTER_SCENE, 0);
    engine::test::step(1.0f / 60);
    EXPECT_TRUE(manager->calls.empty());
    EXPECT_EQ(screen->loading(), nullptr);
}

// --- coin offer and goods look-up

TEST_F(BaseLayerTest, CoinOfferAndGoodsLookUpSkipAbsentRoomsAndGoods) {
    TestScreen* screen = runScreen();
    // Room 0 gives goods id 0, while -1 stands for "nothing to offer". Callers have to compare
    // with -1, as a test for zero would discard a valid id.
    EXPECT_EQ(screen->getGoodIdBySceneId(0), 0);
    EXPECT_EQ(screen->getGoodIdBySceneId(1), 1);
    EXPECT_EQ(screen->getGoodIdBySceneId(3), -1) << "no top-up goods";
    EXPECT_EQ(screen->getGoodIdBySceneId(42), -1) << "no such room";
    // From here on the channel is "demo", where the goods of room 1 are not sold. The second coin
    // offer below depends on it.
    plat->answers[PLAT_ACTION_GET_CHANNEL] = "demo";
    EXPECT_EQ(screen->getGoodIdBySceneId(1), -1) << "not sold in this channel";

    plat->calls.clear();
    // The two offers fail for different reasons: room 42 does not exist, and room 1 has goods that
    // this channel does not sell. In both cases no purchase may start and the pay tip must stay
    // empty.
    GameInfoSave::instance()->setIntegerForKey("game_scene_id", 42);
    screen->onCoinNotEnough();
    GameInfoSave::instance()->setIntegerForKey("game_scene_id", 1);
    screen->onCoinNotEnough();
    for (const std::string& call : plat->calls) EXPECT_NE(call.rfind("buy", 0), 0u) << call;
    EXPECT_EQ(g_lobby.payTip, "");
}

TEST_F(BaseLayerTest, ShockVibratesOnlyWhenSwitchedOn) {
    TestScreen* screen = runScreen();
    screen->onShock();
    GameInfoSave::instance()->setGameShock(false);
    screen->onShock();
    // The first call, with the setting untouched, vibrates, and the second must not. One recorded
    // action shows both the default and the effect of the switch.
    EXPECT_EQ(plat->sentFor(PLAT_ACTION_VIBRATE).size(), 1u);
}

// --- pay offer, pages, sound, copies

TEST_F(BaseLayerTest, ASecondPayOfferReplacesTheFirst) {
    TestScreen* screen = runScreen();
    // A bare node under the old tag is enough here, because the offer looks for the earlier dialog
    // by its tag.
    screen->addChild(engine::Node::create(), 0, BaseLayer::kTagOldPayDlg);
    screen->addLoading("");
    g_lobby.payTip = "tip";
    PlatPersonalPay first{"order-1", "first offer", 1};
    PlatPersonalPay second{"order-2", "second offer", 2};
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &first);
    plat->fireEvent(0, PLAT_EVT_PERSONAL_PAY, &second);
    EXPECT_EQ(screen->loading(), nullptr);
    EXPECT_EQ(screen->getChildByTag(BaseLayer::kTagOldPayDlg), nullptr);
    int dialogs = 0;
    // getChildByTag returns a single node and would not reveal a second dialog under the same tag,
    // so the children are counted one by one.
    for (engine::Node* child : screen->getChildren()) dialogs += child->getTag() == BaseLayer::kTagPayDlg;
    EXPECT_EQ(dialogs, 1);
    engine::Node* dialog = screen->getChildByTag(BaseLayer::kTagPayDlg);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    auto* pay = dynamic_cast<PayDlgLayer*>(dialog);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->orders(), "order-2");
}

TEST_F(BaseLayerTest, PageRequestOpensTheAddressNextFrame) {
    TestScreen* screen = runScreen();
    // The event passes a non-const void*, so the address is held in a writable array and not in a
    // string literal.
    char url[] = "http://127.0.0.1:18080/activity?id=3";
    plat->fireEvent(0, PLAT_EVT_OPEN_URL, static_cast<void*>(url));
    // The address is stored during the event, but the platform is asked to open it only in the
    // next frame.
    EXPECT_EQ(screen->webUrl(), url);
    engine::test::step(1.0f / 60);
    EXPECT_EQ(plat->calls.back(), std::string("activation ") + url);
}

TEST_F(BaseLayerTest, SoundPackageRegistersTheSoundsASecondLater) {
    runScreen();
    g_lobby.soundMap = {{0, "click.mp3"}};
    DownRes other;
    other.module = "head";
    GameResDown::instance()->fireEvent(0, RES_EVT_READY, &other);
    // Two seconds are twice the registration delay, so a reaction to the "head" package would have
    // shown by now.
    engine::test::advance(2.0f);
    EXPECT_FALSE(g_lobby.isLoadSound());
    DownRes sound;
    sound.module = "sound";
    GameResDown::instance()->fireEvent(0, RES_EVT_READY, &sound);
    // The delay is bracketed: nothing is registered after 0.9 seconds, and everything is by 1.1.
    engine::test::advance(0.9f);
    EXPECT_FALSE(g_lobby.isLoadSound());
    engine::test::advance(0.2f);
    EXPECT_TRUE(g_lobby.isLoadSound());
}

TEST_F(BaseLayerTest, RecordsAreCopiedIntoTheHallState) {
    runScreen();
    NormalReturn kick{3, "closed"};
    raise(GM_EVT_KICKED, &kick);
    EXPECT_EQ(g_lobby.getKicked().type, 3);
    // The stored text comes from the language entry for reason 3; the record's own "closed" is not
    // used.
    EXPECT_EQ(g_lobby.getKicked().text, g_pLangUtil->getStr("KICKED_REASON_3"));

    Switch flags;
    flags.highPay = true;
    flags.hdopen = true;
    raise(GM_EVT_SWITCH_INFO, &flags);
    EXPECT_TRUE(g_lobby.highPay);
    // smsConfirm was never set in the record, so it shows that each switch is copied by itself and
    // not all set together.
    EXPECT_FALSE(g_lobby.smsConfirm);
    EXPECT_TRUE(g_lobby.hdOpen);

    // Only the second entry has a name, so reading it back at index 1 also checks that the order
    // and the unnamed first entry are kept.
    ActiveConfigList list(2);
    list[1].activename = "summer";
    raise(GM_EVT_ACTIVE_CONFIG, &list);
    ASSERT_EQ(g_lobby.activeConfigs.size(), 2u);
    EXPECT_EQ(g_lobby.activeConfigs[1].activename, "summer");

    GsGameCfg cfg;
    cfg.gameId = 106;
    raise(GM_EVT_GAME_CFG, &cfg);
    EXPECT_EQ(g_lobby.gameCfg.gameId, 106);

    raise(GM_EVT_NEW_GIVE);
    EXPECT_TRUE(g_lobby.hasNewerGive);
}

TEST_F(BaseLayerTest, AScreenLeavesEveryProducerWhenDestroyed) {
    {
        // The screen is never put into a scene, yet it hears the event. Its registrations
        // therefore begin at creation and have to end with its destruction, not with leaving a
        // scene.
        engine::RefPtr<TestScreen> screen(TestScreen::create());
        raise(GM_EVT_NEW_GIVE);
        EXPECT_TRUE(g_lobby.hasNewerGive);
    }
    // create() leaves a reference in the autorelease pool, so the end of the block alone does not
    // destroy the screen. Only draining the pool drops the last reference.
    engine::AutoreleasePool::drain();
    // The flag is still true from the first event. It must be cleared here, or the final check
    // could not tell an old result from a new one.
    g_lobby.hasNewerGive = false;
    raise(GM_EVT_NEW_GIVE);
    // The manager, the platform and the download service each keep their own listeners. One that
    // still held the screen would call into a destroyed object here.
    plat->fireEvent(0, PLAT_EVT_PAY_OK);
    DownRes sound;
    sound.module = "sound";
    GameResDown::instance()->fireEvent(0, RES_EVT_READY, &sound);
    EXPECT_FALSE(g_lobby.hasNewerGive);
}

}  // namespace
}  // namespace halltest
