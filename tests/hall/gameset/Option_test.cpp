// The settings panel: what it shows from the stored values, the rules between the sliders and the
// two toggles, and what closing stores; every case from a fresh settings store.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/gameset/OptionLayer.h"

namespace {
using namespace screentest;

// Where a muted slider comes to rest. The engine's volume is 0 at that point, so in the table the
// slider value and the volume of a muted channel differ.
constexpr float kMute = OptionLayer::kMuted;

// What may be stored before the panel opens (absent: never written).
struct Stored {
    int elec = -1;  // -1 absent, else 0/1
    int shock = -1;
    float music = -1;  // < 0 absent
    float effects = -1;
};

// What the player sees and what the store and the engine hold afterwards.
struct Seen {
    // Compared with the slider itself, not with the volume it produces.
    float music, effects;  // slider values
    bool shock, power;     // toggles (items selected, flags, pictures agree)
    float musicVolume, effectsVolume;  // the engine's
    int storedShock;  // -1 absent
    float storedMusic, storedEffects;  // < 0 absent
};

// A case runs in a fixed order: empty store, stored values, open panel, action, comparison. The
// same state is then checked at several levels: the widgets, the panel's static flags, the
// engine's volumes and the settings store. Checking them together catches a change that updates
// one level and forgets another.
class OptionTest : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        hall = runScreen();
        freshStore();
    }
    // Resets the two static flags along with the folder. They belong to the class and outlive the
    // panel, so a previous row's toggles would otherwise leak into the next one.
    void freshStore() {
        m_dir = freshSettingsFolder("hall-option");
        OptionLayer::sm_bShackModeOn = false;
        OptionLayer::sm_bPowerModeOn = false;
    }
    // The base is torn down before the settings folder is deleted from under it.
    void TearDown() override {
        ScreenHarness::TearDown();
        std::filesystem::remove_all(m_dir);
    }
    // Writes only the fields that are present. Skipping the others matters because a key never
    // written and a key holding a default are different cases for the panel and for expectSeen.
    void store(const Stored& s) {
        GameInfoSave* save = GameInfoSave::instance();
        if (s.elec >= 0) save->setGameElec(s.elec == 1);
        if (s.shock >= 0) save->setGameShock(s.shock == 1);
        if (s.music >= 0) save->setFloatForKey("BGMusicVol", s.music);
        if (s.effects >= 0) save->setFloatForKey("EffectsVol", s.effects);
    }
    OptionLayer* open() {
        auto* panel = dynamic_cast<OptionLayer*>(HallDialogs::open(hall, HallDialogs::kTagOption, 100, HallDialogRequest()));
        engine::test::step(1.0f / 60);  // the hall holds the only reference now
        return panel;
    }
    // Maps a key that was never written to -1, the same mark the expected rows use, so "not
    // stored" can be compared like a number.
    static float storedFloat(const char* key) {
        return engine::Settings::instance().has(key) ? GameInfoSave::instance()->getFloatForKey(key, -1) : -1;
    }
    // Takes the row's name for the failure messages. With a null panel it skips the widgets and
    // still checks flags, volumes and store.
    void expectSeen(OptionLayer* panel, const Seen& want, const std::string& row) {
        if (panel) {
            EXPECT_FLOAT_EQ(panel->musicSlider()->getValue(), want.music) << row;
            EXPECT_FLOAT_EQ(panel->effectsSlider()->getValue(), want.effects) << row;
            EXPECT_EQ(panel->shackItem()->isSelected(), want.shock) << row;
            EXPECT_EQ(panel->powerItem()->isSelected(), want.power) << row;
            EXPECT_EQ(panel->shackPicture()->pictureName(),
                      want.shock ? "Hall/option/images/open.png" : "Hall/option/images/close.png") << row;
            EXPECT_EQ(panel->powerPicture()->pictureName(),
                      want.power ? "Hall/option/images/open.png" : "Hall/option/images/close.png") << row;
        }
        EXPECT_EQ(OptionLayer::sm_bShackModeOn, want.shock) << row;
        EXPECT_EQ(OptionLayer::sm_bPowerModeOn, want.power) << row;
        EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getBackgroundMusicVolume(), want.musicVolume) << row;
        EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getEffectsVolume(), want.effectsVolume) << row;
        // has() is asked first, since the getter alone cannot tell vibration stored as off from
        // vibration never stored.
        const int shock = engine::Settings::instance().has("game_shock") ? GameInfoSave::instance()->getGameShock() : -1;
        EXPECT_EQ(shock, want.storedShock) << row;
        EXPECT_FLOAT_EQ(storedFloat("BGMusicVol"), want.storedMusic) << row;
        EXPECT_FLOAT_EQ(storedFloat("EffectsVol"), want.storedEffects) << row;
    }

    TestScreen* hall = nullptr;
    std::string m_dir;
};

using Action = std::function<void(OptionLayer*)>;
void nothing(OptionLayer*) {}
// The slider helpers need a value, so the rows wrap them in lambdas; the helpers without one fit
// Action as they are.
void music(OptionLayer* p, float v) { p->musicSlider()->setValue(v); }
void effects(OptionLayer* p, float v) { p->effectsSlider()->setValue(v); }
void shack(OptionLayer* p) { engine::test::activate(p->shackItem()); }
void power(OptionLayer* p) { engine::test::activate(p->powerItem()); }

TEST_F(OptionTest, StoredValuesAndActionsGiveSlidersTogglesVolumesAndStoredValues) {
    const struct {
        const char* name;
        // With nothing stored, opening alone writes vibration as on. Stored power saving wins over
        // stored vibration, which is rewritten as 0, while the stored volumes 0.3 and 0.8 survive
        // the muting.
        Stored stored;
        Action action;
        // Moving a slider changes the engine's volume at once but not the store: the volumes stay
        // at -1 until the panel closes. Vibration is stored immediately. Closing stores a muted
        // channel at the slider's resting value, not as 0.
        Seen seen;
    } cases[] = {
        {"nothing stored", {}, nothing, {0.5f, 0.5f, true, false, 0.5f, 0.5f, 1, -1, -1}},
        {"stored volumes", {0, 0, 0.3f, 0.8f}, nothing, {0.3f, 0.8f, false, false, 0.3f, 0.8f, 0, 0.3f, 0.8f}},
        {"power saving stored", {1, 1, 0.3f, 0.8f}, nothing, {kMute, kMute, false, true, 0, 0, 0, 0.3f, 0.8f}},
        {"music to the bottom mutes it", {0, 1}, [](OptionLayer* p) { music(p, 0); },
         {kMute, 0.5f, true, false, 0, 0.5f, 1, -1, -1}},
        {"both at the bottom, vibration off: power saving", {0, 0},
         [](OptionLayer* p) { music(p, 0.01f); effects(p, 0.05f); },
         {kMute, kMute, false, true, 0, 0, 0, -1, -1}},
        {"both at the bottom, vibration on: no power saving", {0, 1},
         [](OptionLayer* p) { music(p, 0); effects(p, 0); },
         {kMute, kMute, true, false, 0, 0, 1, -1, -1}},
        {"a slider up ends power saving, the other stays muted", {1, 0},
         [](OptionLayer* p) { effects(p, 0.7f); },
         {kMute, 0.7f, false, false, 0, 0.7f, 0, -1, -1}},
        {"vibration on during power saving", {1, 0}, shack, {0.5f, 0.5f, true, false, 0.5f, 0.5f, 1, -1, -1}},
        {"power saving on during vibration", {0, 1}, power, {kMute, kMute, false, true, 0, 0, 0, -1, -1}},
        {"vibration off with both muted", {0, 1}, [](OptionLayer* p) { music(p, 0); effects(p, 0); shack(p); },
         {kMute, kMute, false, true, 0, 0, 0, -1, -1}},
        {"vibration off with sound", {0, 1}, shack, {0.5f, 0.5f, false, false, 0.5f, 0.5f, 0, -1, -1}},
        {"power saving off", {1, 0}, power, {0.5f, 0.5f, false, false, 0.5f, 0.5f, 0, -1, -1}},
        {"close stores and forces the muted channel to 0", {0, 1, 0.6f, 0.6f},
         [](OptionLayer* p) { music(p, 0.05f); effects(p, 0.9f); engine::test::activate(
             dynamic_cast<engine::MenuItem*>(engine::test::find(p, "m_pMenuItemClose"))); },
         {kMute, 0.9f, true, false, 0, 0.9f, 1, kMute, 0.9f}},
        {"a touch beside the panel stores the values", {0, 1, 0.6f, 0.6f},
         [](OptionLayer* p) { music(p, 0.2f); engine::test::tap(engine::Point(20, 20)); },
         {0.2f, 0.6f, true, false, 0.2f, 0.6f, 1, 0.2f, 0.6f}},
    };
    for (const auto& c : cases) {
        freshStore();
        // Starts both volumes at a value no row expects, so the ones seen later must have been set
        // by the panel.
        GameSoundEff::Instance()->setBackgroundMusicVolume(1);
        GameSoundEff::Instance()->setEffectsVolume(1);
        // Has to come before open(), as the panel takes its starting state from the store.
        store(c.stored);
        OptionLayer* panel = open();
        ASSERT_NE(panel, nullptr) << c.name;
        // Two rows close the panel in their action. This reference keeps it alive so that its
        // sliders and toggles can still be read afterwards.
        engine::RefPtr<OptionLayer> keep(panel);
        c.action(panel);
        expectSeen(panel, c.seen, c.name);
        // The expectation is derived from the row's name: it must begin with "close" or contain
        // "touch beside". Renaming such a row, or adding one that closes under another name, makes
        // this check fail.
        const bool closes = std::string(c.name).find("close") == 0 || std::string(c.name).find("touch beside") != std::string::npos;
        EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagOption) == nullptr, closes) << c.name;
        hall->removeChildByTag(HallDialogs::kTagOption, true);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(OptionTest, AMutedChannelStaysMutedAfterARestart) {
    OptionLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->effectsSlider()->setValue(0);
    panel->musicSlider()->setValue(0.4f);
    HallDialogs::close(panel, HallDialogs::kTagOption);  // the back key's close: the panel's own
    EXPECT_EQ(hall->getChildByTag(HallDialogs::kTagOption), nullptr);
    // The values must have reached the file before restart(), or the second opening would not find
    // them.
    ASSERT_TRUE(engine::Settings::instance().flush());

    engine::Settings::instance().restart();
    // Sets the volume to full so that the 0 below must come from the reopened panel. The stored
    // number is the muted slider position; passing it straight to the engine would leave the
    // channel faintly audible.
    GameSoundEff::Instance()->setEffectsVolume(1);
    panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->effectsSlider()->getValue(), kMute);
    EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getEffectsVolume(), 0) << "muted, not 5 %";
    EXPECT_FLOAT_EQ(panel->musicSlider()->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(GameSoundEff::Instance()->getBackgroundMusicVolume(), 0.4f);
}

}  // namespace
