/*
 * Keeps two volume sliders and two switches consistent with each other, with the sound engine and
 * with the saved settings. On entry the sliders are created first and then set from the saved
 * values. Slider moves go through volumeChanged, which may flip power saving; switch presses may
 * flip the other switch and move the sliders. The two static flags hold the current state that
 * these handlers consult, so the order in which a flag is set and another handler is called
 * matters.
 */
#include "lobbylayer/gameset/OptionLayer.h"

#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/textures/TextureCache.h"

// Both start as off and take their values from the saved settings when initState runs.
bool OptionLayer::sm_bShackModeOn = false;
bool OptionLayer::sm_bPowerModeOn = false;

namespace {

const char* const kOnPicture = "Hall/option/images/open.png";
const char* const kOffPicture = "Hall/option/images/close.png";

void showState(engine::Sprite* sprite, bool on) {
    if (!sprite) return;
    // If the picture cannot be loaded, the sprite keeps the one it has.
    if (engine::Texture* picture = engine::TextureCache::instance().addImage(on ? kOnPicture : kOffPicture))
        sprite->setTexture(picture);
}

void select(engine::MenuItem* item, bool on) {
    if (!item) return;
    if (on)
        item->selected();
    else
        item->unselected();
}

}  // namespace

// The panel saves a slider's raw reading, so a muted channel is stored as 0.05 rather than 0. Here
// 0.05 gives 0, while 0.3 stays 0.3.
float OptionLayer::storedVolume(const char* key) {
    const float volume = GameInfoSave::instance()->getFloatForKey(key, kDefaultVolume);
    return volume <= kMuted ? 0.0f : volume;
}

// The sliders are reference-counted and could outlive the panel; without this they would still
// hold a handler on a destroyed object.
OptionLayer::~OptionLayer() {
    if (m_pMusicSlider) m_pMusicSlider->removeHandler(this, nullptr, engine::kControlValueChanged);
    if (m_pEffectsSlider) m_pEffectsSlider->removeHandler(this, nullptr, engine::kControlValueChanged);
}

void OptionLayer::onEnter() {
    // The sliders must exist before initState sets them and before registerTouch gives them their
    // priority, as both skip a null slider.
    initOptionLayer();
    initState();
    Dialog::onEnter();
}

void OptionLayer::registerTouch() {
    kit::swallowTouches(this, kTouchPriority);
    if (m_pMusicSlider) m_pMusicSlider->setTouchPriority(kMenuPriority);
    if (m_pEffectsSlider) m_pEffectsSlider->setTouchPriority(kMenuPriority);
}

engine::Slider* OptionLayer::makeSlider(engine::Sprite* mark, engine::ControlFn handler) {
    engine::Slider* slider = engine::Slider::create("Hall/option/images/set_progress_bg.png",
                                                    "Hall/option/images/set_progress_pro.png",
                                                    "Hall/option/images/set_progress_btn.png");
    if (!slider) return nullptr;
    slider->setMinimumValue(0);
    slider->setMaximumValue(1.0f);
    // The allowed range is narrower than the 0 to 1 scale, so the thumb stops at 0.05 and 0.95.
    // Mute checks therefore compare with kMuted, not with 0.
    slider->setMinimumAllowedValue(kMuted);
    slider->setMaximumAllowedValue(kTopValue);
    // Added after the limits, so setting those cannot call back into the panel.
    slider->addHandler(this, handler, engine::kControlValueChanged);
    if (mark) slider->setPosition(mark->getPosition());
    addChild(slider, kSliderZ);
    return slider;
}

void OptionLayer::initOptionLayer() {
    // The null checks keep a second entry of the same panel from adding another pair of sliders.
    if (!m_pMusicSlider) m_pMusicSlider = makeSlider(m_pSpriteBgMusic, ENGINE_CONTROL(OptionLayer::onMusicVolChange));
    if (!m_pEffectsSlider) m_pEffectsSlider = makeSlider(m_pSpriteGameMusic, ENGINE_CONTROL(OptionLayer::onVolChange));
}

void OptionLayer::setPower(bool on) {
    sm_bPowerModeOn = on;
    select(m_pMenuItemPower, on);
    showState(m_pSpritePower, on);
}

void OptionLayer::setShack(bool on) {
    sm_bShackModeOn = on;
    select(m_pMenuItemShack, on);
    GameInfoSave::instance()->setGameShock(on);
    showState(m_pSpriteShack, on);
}

void OptionLayer::setBoth(float value) {
    if (m_pMusicSlider) m_pMusicSlider->setValue(value);
    if (m_pEffectsSlider) m_pEffectsSlider->setValue(value);
}

// Saved power saving wins over the rest: vibration is switched off, which setShack also writes to
// the settings, and the saved volumes are not read.
void OptionLayer::initState() {
    GameInfoSave* save = GameInfoSave::instance();
    const bool power = save->getGameElec();
    const bool shock = save->getGameShock();
    if (power) {
        setPower(true);
        setShack(false);
        setBoth(kMuted);
        return;
    }
    setPower(false);
    setShack(shock);
    if (m_pEffectsSlider) m_pEffectsSlider->setValue(save->getFloatForKey("EffectsVol", kDefaultVolume));
    if (m_pMusicSlider) m_pMusicSlider->setValue(save->getFloatForKey("BGMusicVol", kDefaultVolume));
}

// Any reading above 0.05 ends power saving. At 0.05 the channel goes silent, and power saving
// starts only if the other slider is also at 0.05 or missing and vibration is off. So with music
// at 0.05 and effects at 0.5, only the music is muted.
void OptionLayer::volumeChanged(engine::Slider* moved, engine::Slider* other, bool music) {
    if (!moved) return;
    const float v = moved->getValue();
    float volume = v;
    if (v > kMuted) {
        setPower(false);
    } else {
        if ((!other || other->getValue() <= kMuted) && !sm_bShackModeOn) setPower(true);
        volume = 0;
    }
    if (music)
        GameSoundEff::Instance()->setBackgroundMusicVolume(volume);
    else
        GameSoundEff::Instance()->setEffectsVolume(volume);
}

void OptionLayer::onMusicVolChange(engine::RefCounted*, unsigned) {
    volumeChanged(m_pMusicSlider.get(), m_pEffectsSlider.get(), true);
}

void OptionLayer::onVolChange(engine::RefCounted*, unsigned) {
    volumeChanged(m_pEffectsSlider.get(), m_pMusicSlider.get(), false);
}

void OptionLayer::onClickShack(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (sm_bShackModeOn && m_pMenuItemShack) {
        setShack(false);
        const bool bothMuted = m_pMusicSlider && m_pEffectsSlider && m_pMusicSlider->getValue() == kMuted &&
                               m_pEffectsSlider->getValue() == kMuted;
        // With vibration gone and both channels muted, nothing is left on, so power saving takes
        // over.
        if (bothMuted && !sm_bPowerModeOn) onClickPower(this);
        return;
    }
    // The flag is set before onClickPower is called. That call then takes its switch-off branch,
    // which restores both sliders to 0.5 and does not come back here.
    sm_bShackModeOn = true;
    select(m_pMenuItemShack, true);
    GameInfoSave::instance()->setGameShock(true);
    if (sm_bPowerModeOn) onClickPower(this);
    showState(m_pSpriteShack, true);
}

void OptionLayer::onClickPower(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    if (sm_bPowerModeOn && m_pMenuItemPower) {
        setPower(false);
        setBoth(kDefaultVolume);
        return;
    }
    // Set before onClickShack is called, so that call, on turning vibration off, sees power saving
    // already on and does not call this handler again.
    sm_bPowerModeOn = true;
    select(m_pMenuItemPower, true);
    if (sm_bShackModeOn) onClickShack(this);
    setBoth(kMuted);
    showState(m_pSpritePower, true);
}

void OptionLayer::storeVolumes(bool forceMute) {
    if (!m_pMusicSlider || !m_pEffectsSlider) return;
    const float music = m_pMusicSlider->getValue();
    const float effects = m_pEffectsSlider->getValue();
    if (forceMute) {
        if (music <= kMuted) GameSoundEff::Instance()->setBackgroundMusicVolume(0);
        if (effects <= kMuted) GameSoundEff::Instance()->setEffectsVolume(0);
    }
    GameInfoSave* save = GameInfoSave::instance();
    // The raw readings are saved, 0.05 included, so the next opening puts the thumbs where they
    // were.
    save->setFloatForKey("BGMusicVol", music);
    save->setFloatForKey("EffectsVol", effects);
}

void OptionLayer::onClickClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // Must come before the removal, which may destroy the panel and release its sliders.
    storeVolumes(true);
    removeFromParent(true);
}

void OptionLayer::closeNode(engine::Node* node) {
    if (auto* option = dynamic_cast<OptionLayer*>(node))
        option->onClickClose(option);
    else if (node)
        node->removeFromParent(true);
}

bool OptionLayer::touchBegan(engine::Touch* touch) {
    if (kit::touchOutside(m_pSpriteBg, touch)) {
        // Leaves the sound engine's volumes alone, unlike the close button, and plays no click.
        // The touch is claimed either way.
        storeVolumes(false);
        removeFromParent(true);
    }
    return true;
}

engine::MenuFn OptionLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickShack", OptionLayer::onClickShack);
    ENGINE_RESOLVE_MENU("onClickPower", OptionLayer::onClickPower);
    ENGINE_RESOLVE_MENU("onClickClose", OptionLayer::onClickClose);
    return nullptr;
}

bool OptionLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pSpriteBgMusic);
    KIT_BIND(m_pSpriteGameMusic);
    KIT_BIND(m_pSpriteShack);
    KIT_BIND(m_pSpritePower);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemShack);
    KIT_BIND(m_pMenuItemPower);
    return false;
}
