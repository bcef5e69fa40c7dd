// DN_clock: the two-digit countdown of the bullfight and hundred-player tables (layout class
// "Clock"). setClockNum(n) shows n and counts whole seconds down; at 0 it hides itself, stops, and
// calls the one time-out target registered last (setTarget), which stays until the next setTarget:
// stopping or running out does not clear it, so a clock restarted without a new target calls the
// old one again. stopClick() hides and stops without calling anything.
//
// The digit sprites are bound and retained; the target is borrowed (a widget of the same scene).
// Engine thread only (the tick is a scheduled timer of the frame loop).
#pragma once

#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class DN_clock : public kit::Screen<DN_clock> {
public:
    ~DN_clock() override { setTarget(nullptr, nullptr); }
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The time-out callback: target's member taking the clock as sender; null clears it.
    void setTarget(engine::RefCounted* target, engine::MenuFn selector);
    void setClockNum(int seconds);
    void startClock();
    void stopClick();
    void setBgVisible(bool visible);
    int remaining() const { return m_remaining; }
    bool hasTarget() const { return m_target && m_selector; }

    kit::Bound<engine::Sprite> m_timeNum1;
    kit::Bound<engine::Sprite> m_timeNum2;
    kit::Bound<engine::Sprite> m_clock;

private:
    void updateTime(float dt);
    void showDigits(int seconds);

    engine::RefCounted* m_target = nullptr;
    engine::MenuFn m_selector = nullptr;
    int m_remaining = 0;
};

using DN_clockLoader = kit::ScreenLoader<DN_clock>;
