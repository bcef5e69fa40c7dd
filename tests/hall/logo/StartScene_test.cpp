// The start scene against a recording platform: the start-up sequence, goods registration, the
// platform log-in, the two failure dialogs with their retries and exits.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "lobbylayer/LoadingLayer.h"
#include "tests/support/ScreenHarness.h"
#include "lobbylayer/common/CommonDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "lobbylayer/logo/InitLayer.h"

namespace startscene {
using namespace screentest;
namespace {

// Carries the flag in the pointer value itself, the form in which the event hands over its result.
// Nothing is allocated, the pointer must not be followed, and false becomes a null pointer.
void* flag(bool on) { return reinterpret_cast<void*>(static_cast<intptr_t>(on ? 1 : 0)); }

// Drives the start scene with a platform and a game manager that record what they are asked. Tests
// start the scene, feed it events by hand and compare the recorded calls, so the order of those
// calls is part of what is checked.
class StartSceneTest : public ScreenHarness {
protected:
    // Goods of the channels "default" and "tolmira", and the mystery shop of "default".
    std::string serverConfig() override { return sourceFile("tests/support/fixtures/goods_config.xml"); }
    void SetUp() override {
        ScreenHarness::SetUp();
        plat->answers[PLAT_ACTION_GET_VERSION] = "160";
        plat->answers[PLAT_ACTION_GET_CHANNEL] = "tolmira.store";
        GameInfoSave::instance()->setFloatForKey("EffectsVol", 0.7f);
        GameInfoSave::instance()->setFloatForKey("BGMusicVol", 0.3f);
    }

    // Runs scene 0 through the scene registry, as start-up does.
    InitLayer* start() {
        // The change is followed by a tenth of a second of engine time, so the scene is running
        // before its first child is taken as the layer. The result is null if there is no scene,
        // no child or a layer of another class, and callers assert on it.
        SceneChange change;
        change.type = SCENE_RUN;
        change.sceneId = 0;
        SceneControl::instance()->changeScene(change, false);
        engine::test::advance(0.1f);
        engine::Scene* scene = engine::Director::instance()->runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<InitLayer*>(scene->getChildren().front());
    }
    // The hall event as the game manager's pump raises it.
    static void configResult(InitLayer* layer, bool ok) {
        // Calls the layer's handler directly, without going through the manager, then runs one
        // frame so that what the handler set off can take effect.
        layer->onGameEvent(0, GM_EVT_GAME_CONFIG_RESULT, flag(ok));
        engine::test::step(1.0f / 60);
    }
    // Several dialogs can carry the same tag, so this collects every direct child with the right
    // tag and class, in child order. Lookup by tag alone would hide the duplicates that some tests
    // count.
    static std::vector<CommonDialog*> dialogs(InitLayer* layer, int tag) {
        std::vector<CommonDialog*> out;
        for (engine::Node* child : layer->getChildren())
            if (child->getTag() == tag)
                if (auto* dialog = dynamic_cast<CommonDialog*>(child)) out.push_back(dialog);
        return out;
    }
    // Takes the last match in child order, or null if there is none, so tests can use it to check
    // that a dialog is gone.
    static CommonDialog* dialog(InitLayer* layer, int tag) {
        auto all = dialogs(layer, tag);
        return all.empty() ? nullptr : all.back();
    }
    // Keeps the order of registration, so comparing the lists checks the order of the goods as
    // well as their ids.
    std::vector<int> registeredIds() const {
        std::vector<int> ids;
        for (const auto& r : plat->registered) ids.push_back(r.first);
        return ids;
    }
};

TEST_F(StartSceneTest, EntryAsksVersionAndChannelShowsTheOverlayAndRequestsTheConfiguration) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    // An exact list: a further platform action on entry, or the two in the other order, fails
    // here.
    EXPECT_EQ(plat->actionIds(), (std::vector<int>{PLAT_ACTION_GET_VERSION, PLAT_ACTION_GET_CHANNEL}));
    EXPECT_NE(layer->loading(), nullptr);
    EXPECT_EQ(manager->calls, std::vector<std::string>{"reqConfigInfo tolmira.store 160"});
    EXPECT_TRUE(engine::test::logContains("strVersion = 160++++strChannel = tolmira.store"));
    EXPECT_EQ(layer->label(1)->getString(), lang("SHOP_STR_TIPS2"));
    EXPECT_EQ(layer->label(2)->getString(), lang("SHOP_STR_TIPS3"));
    EXPECT_EQ(layer->label(3)->getString(), lang("SHOP_STR_TIPS4"));
    EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getEffectsVolume(), 0.7f);
    EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_TRUE(plat->nonActions().empty()) << "nothing logs in before the configuration";
}

TEST_F(StartSceneTest, VolumesDefaultToHalfAndAMutedChannelStaysSilent) {
    // (stored effects text, stored music text) -> applied volumes; a text that is no number was never
    // stored, and 0.05 is the settings panel's mute.
    const struct {
        // Kept as texts so that a row can store something that is no number. The empty text gives
        // the default of 0.5, while "0" is a real value and stays 0. Only the stored 0.05 is
        // turned into silence: 0.06 comes through unchanged.
        const char* effects;
        const char* music;
        float effectsVolume, musicVolume;
    } cases[] = {{"", "", 0.5f, 0.5f}, {"0.05", "0.8", 0.0f, 0.8f}, {"0.06", "0.05", 0.06f, 0.0f}, {"0", "1", 0, 1}};
    for (const auto& c : cases) {
        // Each row needs a start scene of its own, since the volumes are applied on entry. The
        // engine and the scene registry are therefore both reset before the new settings are
        // written.
        engine::test::reset();
        SceneControl::instance()->resetForTest();
        GameInfoSave::instance()->setStringForKey("EffectsVol", c.effects);
        GameInfoSave::instance()->setStringForKey("BGMusicVol", c.music);
        ASSERT_NE(start(), nullptr);
        EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getEffectsVolume(), c.effectsVolume) << c.effects;
        EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getBackgroundMusicVolume(), c.musicVolume) << c.music;
    }
}

TEST_F(StartSceneTest, AnEmptyTextKeepsTheLayoutsOwnLabel) {
    LangUtil* packaged = g_pLangUtil;
    // The path leads to no file, so the three texts added below are the whole table and the empty
    // one cannot be filled from elsewhere.
    LangUtil texts("/nonexistent/tips.xml");
    const std::string data = R"(<tips><tipstr id="SHOP_STR_TIPS2" str="one"/><tipstr id="SHOP_STR_TIPS3" str=""/>
        <tipstr id="SHOP_STR_TIPS4" str="three"/></tips>)";
    ASSERT_TRUE(texts.addData(data.data(), data.size()));
    g_pLangUtil = &texts;
    InitLayer* layer = start();
    // Put back before the next assertion: a fatal one leaves the test at once, and the global
    // would then point to a local object that is gone.
    g_pLangUtil = packaged;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->label(1)->getString(), "one");
    // Label 2 takes SHOP_STR_TIPS3, whose text is empty here, so what shows is the wording from
    // the layout.
    EXPECT_EQ(layer->label(2)->getString(), "Please wait.");
    EXPECT_EQ(layer->label(3)->getString(), "three");
}

TEST_F(StartSceneTest, ConfigurationRegistersTheChannelsGoodsThenLogsIn) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    // Drops the version and channel questions of the entry, so the list below holds only what the
    // configuration result causes.
    plat->actions.clear();
    configResult(layer, true);
    EXPECT_TRUE(layer->isConfigSucceeded());
    EXPECT_EQ(plat->actionIds(),
              (std::vector<int>{PLAT_ACTION_GET_CHANNEL, PLAT_ACTION_GET_CHANNEL, PLAT_ACTION_UPDATE_URL}));
    EXPECT_EQ(plat->actions.back().second, g_pGameConfig->getVerUpdateUrl());
    // The platform has to be initialised with the log-in address before it is asked to log in, and
    // the exact list holds that order.
    EXPECT_EQ(plat->nonActions(),
              (std::vector<std::string>{"init 106 " + g_pGameConfig->getPlatLoginUrl(), "login true"}));
    // "tolmira.store" has goods of its own ("tolmira"), but its mystery shop is the default one.
    EXPECT_EQ(registeredIds(), (std::vector<int>{21, 31}));
    const ItemInfo& good = plat->registered[0].second;
    EXPECT_EQ(good.id, 21);
    EXPECT_FLOAT_EQ(good.price, 30.5f);
    EXPECT_FLOAT_EQ(good.preprice, 30.5f);
    EXPECT_EQ(good.goodsname, "Store coins");
    EXPECT_EQ(good.goodsdesc, "Store");
    EXPECT_EQ(good.goodsfile, "store.png");
    EXPECT_EQ(good.coin, 300000);
    EXPECT_EQ(good.goodtype, 1);
    EXPECT_EQ(good.flag, 3);
    const ItemInfo& mystery = plat->registered[1].second;
    // The mystery item has a price and an earlier price that differ, 8 against 10, whereas the
    // ordinary good above has 30.5 in both. What its entry does not supply is filled with an empty
    // text or -1.
    EXPECT_EQ(mystery.id, 31);
    EXPECT_FLOAT_EQ(mystery.price, 8.0f);
    EXPECT_FLOAT_EQ(mystery.preprice, 10.0f);
    EXPECT_EQ(mystery.goodsname, "Mystery");
    EXPECT_EQ(mystery.goodsdesc, "A mystery");
    EXPECT_EQ(mystery.goodsfile, "");
    EXPECT_EQ(mystery.coin, -1);
    EXPECT_EQ(mystery.goodtype, -1);
    EXPECT_EQ(mystery.flag, -1);
    EXPECT_NE(layer->loading(), nullptr) << "the overlay stays up while the platform logs in";
}

TEST_F(StartSceneTest, ChannelsWithoutGoodsOfTheirOwnRegisterTheDefaultGoods) {
    // The part of the channel before the first dot picks the goods: "tolmira.a.b" is looked up as
    // "tolmira", and "empty.x" as "empty". A channel that is unknown, empty or without goods falls
    // back to 11, 12 and 13. Item 31 comes last in each row because the mystery shop is the
    // default one throughout.
    const struct {
        const char* channel;
        std::vector<int> ids;
    } cases[] = {
        {"tolmira", {21, 31}},
        {"tolmira.a.b", {21, 31}},
        {"unknown", {11, 12, 13, 31}},      // every entry, whatever its on/off value
        {"empty.x", {11, 12, 13, 31}},      // a channel listed with no goods
        {"", {11, 12, 13, 31}},
    };
    for (const auto& c : cases) {
        engine::test::reset();
        SceneControl::instance()->resetForTest();
        // The platform double lives through all rows and would otherwise still hold the goods
        // registered for the row before.
        plat->registered.clear();
        plat->answers[PLAT_ACTION_GET_CHANNEL] = c.channel;
        InitLayer* layer = start();
        ASSERT_NE(layer, nullptr);
        configResult(layer, true);
        EXPECT_EQ(registeredIds(), c.ids) << c.channel;
    }
    // Looks at what the last row, the empty channel, left registered: its first entry is good 11.
    EXPECT_EQ(plat->registered[0].second.goodsfile, "coin1.png");
    EXPECT_FLOAT_EQ(plat->getItemInfo(11).registeredPrice, 6.0f);
}

TEST_F(StartSceneTest, WithoutAPlatformNothingLogsIn) {
    // Taken away before the scene starts, because the entry already asks the platform for version
    // and channel.
    g_lobby.setGamePlat(nullptr);
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    // Both texts are empty without a platform, which leaves just the two separating spaces.
    EXPECT_EQ(manager->calls, std::vector<std::string>{"reqConfigInfo  "});
    configResult(layer, true);
    // Half a second is well past the tenth of a second a network error dialog waits, so a late one
    // would be seen.
    engine::test::advance(0.5f);
    EXPECT_TRUE(plat->calls.empty());
    EXPECT_EQ(dialog(layer, InitLayer::kTagConfigFailed), nullptr);
    EXPECT_EQ(dialog(layer, InitLayer::kTagNetworkError), nullptr);
}

TEST_F(StartSceneTest, AFailedConfigurationOffersExitOrAnotherRequest) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    configResult(layer, false);
    EXPECT_EQ(layer->loading(), nullptr);
    CommonDialog* failed = dialog(layer, InitLayer::kTagConfigFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getLocalZOrder(), InitLayer::kDialogZ);
    // The view type also selects the buttons: itemOf takes 17 for this dialog and 18 for the
    // network error, followed by the button number.
    EXPECT_EQ(failed->getViewType(), 17);
    EXPECT_EQ(failed->getViewMode(), 2);
    EXPECT_EQ(failed->contentLabel()->getString(), lang("GET_CONGIF_FAIL"));
    EXPECT_TRUE(failed->contentLabel()->isVisible());
    EXPECT_FALSE(failed->titleLabel()->isVisible());
    EXPECT_FALSE(failed->checkBoxItem()->isVisible());
    EXPECT_TRUE(registeredIds().empty());

    // Button 3: the configuration is asked for again, under the overlay.
    plat->actions.clear();
    // Cleared so that the request found afterwards is the one made by the retry, not the one from
    // the entry.
    manager->calls.clear();
    engine::test::tapNode(failed->itemOf(17, 3));
    EXPECT_EQ(dialog(layer, InitLayer::kTagConfigFailed), nullptr);
    EXPECT_NE(layer->loading(), nullptr);
    EXPECT_EQ(plat->actionIds(), (std::vector<int>{PLAT_ACTION_GET_VERSION, PLAT_ACTION_GET_CHANNEL}));
    EXPECT_EQ(manager->calls, std::vector<std::string>{"reqConfigInfo tolmira.store 160"});
    configResult(layer, true);
    EXPECT_EQ(plat->nonActions().back(), "login true");

    // Button 1 and the close button end the application.
    for (int button : {1, 0}) {
        configResult(layer, false);
        CommonDialog* again = dialog(layer, InitLayer::kTagConfigFailed);
        ASSERT_NE(again, nullptr);
        plat->calls.clear();
        engine::MenuItem* item = button ? again->itemOf(17, 1)
                                        : dynamic_cast<engine::MenuItem*>(engine::test::find(again, "m_pMenuItemClose"));
        engine::test::tapNode(item);
        EXPECT_EQ(plat->nonActions(), std::vector<std::string>{"exit true"}) << button;
        EXPECT_EQ(dialog(layer, InitLayer::kTagConfigFailed), nullptr);
    }
}

TEST_F(StartSceneTest, LogInFailuresOpenTheNetworkErrorAfterATenthOfASecond) {
    // 302 (log-in failed), 301 without an account and 108 (no server) each open the dialog.
    for (int event : {PLAT_EVT_LOGIN_FAILED, PLAT_EVT_VERIFIED, GM_EVT_NET_CLOSED}) {
        engine::test::reset();
        SceneControl::instance()->resetForTest();
        InitLayer* layer = start();
        ASSERT_NE(layer, nullptr);
        configResult(layer, true);
        const char* text = "denied";
        // The closed connection is a hall event and goes to the layer directly; the other two come
        // from the platform and take its event path. Null data with the verified event means that
        // no account came with it.
        if (event == GM_EVT_NET_CLOSED)
            layer->onGameEvent(0, event, nullptr);
        else
            plat->fireEvent(0, event, event == PLAT_EVT_LOGIN_FAILED ? const_cast<char*>(text) : nullptr);
        // Nothing may show after 0.05 seconds, and the dialog must be there after 0.15, which
        // brackets the delay of 0.1 from both sides.
        engine::test::advance(0.05f);
        EXPECT_EQ(dialog(layer, InitLayer::kTagNetworkError), nullptr) << event;
        engine::test::advance(0.1f);
        CommonDialog* error = dialog(layer, InitLayer::kTagNetworkError);
        ASSERT_NE(error, nullptr) << event;
        EXPECT_EQ(error->getViewType(), 18);
        EXPECT_EQ(error->getViewMode(), 2);
        EXPECT_EQ(error->contentLabel()->getString(), lang("NETWORK_ERROR"));
        EXPECT_TRUE(engine::test::logContains("InitLayer on game event eventid:" + std::to_string(event)));
    }
}

TEST_F(StartSceneTest, ANetworkErrorRetryLogsInAgainOnlyAfterAConfiguration) {
    for (bool configured : {true, false}) {
        engine::test::reset();
        SceneControl::instance()->resetForTest();
        InitLayer* layer = start();
        ASSERT_NE(layer, nullptr);
        configResult(layer, configured);
        // The failure dialog is closed through its exit button, not its retry, which would ask for
        // the configuration again. The double only records the exit, so the scene carries on
        // without a configuration.
        if (!configured) engine::test::tapNode(dialog(layer, InitLayer::kTagConfigFailed)->itemOf(17, 1));
        plat->fireEvent(0, PLAT_EVT_VERIFIED, nullptr);
        engine::test::advance(0.2f);
        CommonDialog* error = dialog(layer, InitLayer::kTagNetworkError);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(layer->loading(), nullptr);
        // Forgets the log-in that followed the configuration, so that only calls made by the retry
        // count.
        plat->calls.clear();
        engine::test::tapNode(error->itemOf(18, 3));
        EXPECT_EQ(dialog(layer, InitLayer::kTagNetworkError), nullptr);
        EXPECT_NE(layer->loading(), nullptr);
        // The overlay comes up in both cases; the stored configuration result decides whether the
        // platform is initialised and logged in again.
        if (configured)
            EXPECT_EQ(plat->nonActions(),
                      (std::vector<std::string>{"init 106 " + g_pGameConfig->getPlatLoginUrl(), "login true"}));
        else
            EXPECT_TRUE(plat->nonActions().empty()) << "no configuration: nothing starts";
    }
}

TEST_F(StartSceneTest, TwoFailuresOpenTwoDialogsAndExitEndsTheApplication) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    configResult(layer, true);
    // Each failure is given 0.2 seconds, longer than the dialog's delay, before the next one is
    // raised. The second dialog opens although the first is still up.
    plat->fireEvent(0, PLAT_EVT_LOGIN_FAILED, const_cast<char*>("first"));
    engine::test::advance(0.2f);
    plat->fireEvent(0, PLAT_EVT_VERIFIED, nullptr);
    engine::test::advance(0.2f);
    ASSERT_EQ(dialogs(layer, InitLayer::kTagNetworkError).size(), 2u);

    // The exit buttons of the top dialog end the application and close only that dialog.
    plat->calls.clear();
    engine::test::tapNode(dialogs(layer, InitLayer::kTagNetworkError).back()->itemOf(18, 1));
    EXPECT_EQ(plat->nonActions(), std::vector<std::string>{"exit true"});
    ASSERT_EQ(dialogs(layer, InitLayer::kTagNetworkError).size(), 1u);
    // Cleared again, so the close button has to record an exit of its own.
    plat->calls.clear();
    engine::test::tapNode(engine::test::find(dialog(layer, InitLayer::kTagNetworkError), "m_pMenuItemClose"));
    EXPECT_EQ(plat->nonActions(), std::vector<std::string>{"exit true"});
    EXPECT_TRUE(dialogs(layer, InitLayer::kTagNetworkError).empty());
}

TEST_F(StartSceneTest, OneRetryRemovesADialogByTagAndClosesItself) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    configResult(layer, true);
    // Three dialogs with one tag are stacked, so removing one by tag has more than one candidate
    // and the count afterwards shows how many a single retry takes away.
    for (int i = 0; i < 3; ++i) {
        plat->fireEvent(0, PLAT_EVT_VERIFIED, nullptr);
        engine::test::advance(0.2f);
    }
    ASSERT_EQ(dialogs(layer, InitLayer::kTagNetworkError).size(), 3u);
    engine::test::tapNode(dialogs(layer, InitLayer::kTagNetworkError).back()->itemOf(18, 3));
    // The overlapping menus share a priority, so the oldest dialog takes the tap; its retry removes the
    // first dialog with the tag, itself, and its own removal then finds nothing: one retry, one dialog.
    EXPECT_EQ(dialogs(layer, InitLayer::kTagNetworkError).size(), 2u);
    EXPECT_NE(layer->loading(), nullptr);
    // One more frame runs while the test still holds the scene, so anything put off by the removal
    // happens within this test.
    engine::test::step(1.0f / 60);
}

TEST_F(StartSceneTest, BackKeyClosesTheOverlayThenEndsTheApplication) {
    InitLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    engine::test::advance(0.5f);
    // The first press is used up by the overlay and must not reach the platform. Only the second,
    // with no overlay left, asks for the exit, and it passes false where the dialog buttons pass
    // true.
    engine::test::pressBack();
    EXPECT_EQ(layer->loading(), nullptr);
    EXPECT_TRUE(plat->nonActions().empty());
    engine::test::advance(0.5f);
    engine::test::pressBack();
    EXPECT_EQ(plat->nonActions(), std::vector<std::string>{"exit false"});
}

TEST_F(StartSceneTest, TheRegistryKnowsTheStartScene) {
    const ScenePreload preload = InitLayer::getPreLoad();
    EXPECT_EQ(preload.pictures, std::vector<std::string>{"Hall/table/images/tablebg.png"});
    // The factory is called directly, without a scene change. The smart pointer keeps the root
    // alive, and the layer below is a plain view of the same node, valid as long as root is.
    engine::RefPtr<engine::Node> root(preload.factory());
    auto* layer = dynamic_cast<InitLayer*>(root.get());
    ASSERT_NE(layer, nullptr);
    for (int n = 1; n <= 3; ++n) EXPECT_NE(layer->label(n), nullptr) << n;
    EXPECT_FALSE(engine::test::logContains("InitLayer.cpp function:"));
}

}  // namespace
}  // namespace startscene
