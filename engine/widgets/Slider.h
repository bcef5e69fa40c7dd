// A slider: a track, a progress picture filled up to the value and a thumb the player drags.
//
// create(track, progress, thumb) returns null with a log line when any picture is missing. The value
// lies in [minimum, maximum]; an allowed range inside it ([allowedMin, allowedMax], by default the
// whole range) bounds what the value may take: setValue clamps to it (first to allowedMax, then to
// allowedMin, so an empty allowed range holds the value at allowedMin) and then sends
// kControlValueChanged on every call, also when the value did not change (screens rely on setting
// a value to apply it). Allowed bounds are kept inside [minimum, maximum].
//
// Touch: -128, swallowing (Control). A touch that begins on the slider's box sets the value from the
// touch's x along the track, and so does every move; those send kControlValueChanged only when the
// value changes. The content size is the track's size; anchor (0.5, 0.5). The dump shows the value
// and both ranges. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"

namespace engine {

class Slider : public Control {
public:
    static Slider* create(const std::string& track, const std::string& progress, const std::string& thumb);
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    const char* kind() const override { return "Slider"; }

    void setMinimumValue(float v);
    void setMaximumValue(float v);
    void setMinimumAllowedValue(float v);
    void setMaximumAllowedValue(float v);
    float getMinimumValue() const { return m_min; }
    float getMaximumValue() const { return m_max; }
    float getMinimumAllowedValue() const;
    float getMaximumAllowedValue() const;
    void setValue(float v);
    float getValue() const { return m_value; }

    Sprite* trackSprite() const { return m_track.get(); }
    Sprite* progressSprite() const { return m_progress.get(); }
    Sprite* thumbSprite() const { return m_thumb.get(); }
    // The value the world point's x stands for (clamped to the allowed range).
    float valueAt(const Point& world) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    Slider(Sprite* track, Sprite* progress, Sprite* thumb);

private:
    float clampAllowed(float v) const;
    // Sets the value without a call-back; true when it changed.
    bool store(float v);
    void layoutParts();
    void dragTo(const Touch* touch);

    RefPtr<Sprite> m_track, m_progress, m_thumb;
    float m_min = 0, m_max = 1, m_value = 0;
    bool m_hasAllowedMin = false, m_hasAllowedMax = false;
    float m_allowedMin = 0, m_allowedMax = 1;
    int m_touchId = -1;
};

}  // namespace engine
