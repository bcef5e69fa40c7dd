// OptionLayer: the settings panel of the hall and the tables: background-music and effects volume
// sliders, a vibration toggle and a power-saving toggle.
//
// Built from "Hall/ccb/Option.ccbi" through OptionLayerLoader (registered under "OptionLayer"); the
// hall opens it (z 100, tag 1006), the tables with tags of their own. Moving a slider sets the
// engine's volume at once (0.05, the lowest the thumb goes, mutes the channel); closing stores both
// slider values under "BGMusicVol" and "EffectsVol" (the close button also forces a muted channel's
// volume to 0), and so does a touch beside the panel. Vibration is stored under "game_shock"; power
// saving mutes both channels and turns vibration off, and is derived from the stored keys on each
// opening ("game_elec" on: power saving). Vibration and power saving are never both on; both flags
// are process-wide so other screens read them. Without sliders closing stores nothing. Swallows every
// touch at -400 (sliders and menu at -401). Engine thread only.
#pragma once

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Slider.h"
#include "lobbylayer/kit/ScreenKit.h"

class OptionLayer : public kit::Dialog<OptionLayer, -400> {
public:
    static constexpr float kMuted = 0.05f;  // the slider's lowest value: the channel is muted
    static constexpr float kTopValue = 0.95f;
    static constexpr float kDefaultVolume = 0.5f;
    static constexpr int kSliderZ = 10;

    // The volume a stored setting ("EffectsVol", "BGMusicVol"; 0.5 when unset) stands for outside the
    // panel: at or below the mute mark it is silence.
    static float storedVolume(const char* key);

    static bool sm_bShackModeOn;
    static bool sm_bPowerModeOn;

    ~OptionLayer() override;
    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void initOptionLayer();
    void initState();

    void onMusicVolChange(engine::RefCounted* sender, unsigned event);
    void onVolChange(engine::RefCounted* sender, unsigned event);
    void onClickShack(engine::RefCounted* sender);
    void onClickPower(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);
    // The back key's close of a settings panel: through onClickClose (it stores the volumes) when
    // `node` is one, else a plain removal.
    static void closeNode(engine::Node* node);

    engine::Slider* musicSlider() const { return m_pMusicSlider.get(); }
    engine::Slider* effectsSlider() const { return m_pEffectsSlider.get(); }
    engine::MenuItem* shackItem() const { return m_pMenuItemShack; }
    engine::MenuItem* powerItem() const { return m_pMenuItemPower; }
    engine::Sprite* shackPicture() const { return m_pSpriteShack; }
    engine::Sprite* powerPicture() const { return m_pSpritePower; }

private:
    engine::Slider* makeSlider(engine::Sprite* mark, engine::ControlFn handler);
    // A slider moved: power saving follows, and the channel's volume is set.
    void volumeChanged(engine::Slider* moved, engine::Slider* other, bool music);
    void setPower(bool on);
    void setShack(bool on);
    void setBoth(float value);
    // Stores both slider values; with `forceMute` a channel at or below 0.05 is set to 0 first.
    void storeVolumes(bool forceMute);

    kit::Bound<engine::NineSliceSprite> m_pSpriteBg;
    kit::Bound<engine::Sprite> m_pSpriteBgMusic;
    kit::Bound<engine::Sprite> m_pSpriteGameMusic;
    kit::Bound<engine::Sprite> m_pSpriteShack;
    kit::Bound<engine::Sprite> m_pSpritePower;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemShack;
    kit::Bound<engine::MenuItem> m_pMenuItemPower;
    engine::RefPtr<engine::Slider> m_pMusicSlider;
    engine::RefPtr<engine::Slider> m_pEffectsSlider;
};

using OptionLayerLoader = kit::ScreenLoader<OptionLayer>;
