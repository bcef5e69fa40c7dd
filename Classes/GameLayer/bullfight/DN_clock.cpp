/*
 * Shows a countdown on two digit sprites and reports when it runs out. setClockNum cancels the
 * running count, stores the new one, draws it and schedules a one-second tick. Each tick lowers
 * the shared count and redraws it, until the tick that reaches zero ends the count and calls the
 * target.
 */
#include "Classes/GameLayer/bullfight/DN_clock.h"

#include <string>

#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/base/Log.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {
std::string digitPicture(int digit) { return "game/images/mun_" + std::to_string(digit) + ".png"; }
}  // namespace

bool DN_clock::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_timeNum1);
    KIT_BIND(m_timeNum2);
    KIT_BIND(m_clock);
    return false;
}

void DN_clock::setTarget(engine::RefCounted* target, engine::MenuFn selector) {
    m_target = target;
    m_selector = selector;
}

void DN_clock::showDigits(int seconds) {
    // Splits the seconds into tens and units: 12 gives pictures 1 and 2, and 7 gives 0 and 7. One
    // sprite takes one digit, so the value belongs in 0 to 99.
    if (seconds / 10 >= 0) {
        bullview::setPicture(m_timeNum1, digitPicture(seconds / 10));
        kit::show(m_timeNum1, true);
    }
    if (seconds % 10 >= 0) {
        bullview::setPicture(m_timeNum2, digitPicture(seconds % 10));
        kit::show(m_timeNum2, true);
    }
}

void DN_clock::setClockNum(int seconds) {
    stopClick();
    m_remaining = seconds;
    showDigits(seconds);
    startClock();
}

void DN_clock::startClock() {
    engine::log("### %s", "startClock");
    schedule(ENGINE_TIMER(DN_clock::updateTime), 1.0f);
    setVisible(true);
}

void DN_clock::stopClick() {
    engine::log("### %s", "stopClick");
    m_remaining = 0;
    setVisible(false);
    unschedule(ENGINE_TIMER(DN_clock::updateTime));
}

void DN_clock::setBgVisible(bool visible) {
    engine::log("### %s", "setBgVisible");
    kit::show(m_clock, visible);
}

void DN_clock::updateTime(float) {
    --m_remaining;
    if (m_remaining <= 0) {
        // Stopping comes before the callback, so a callback that starts the clock again does not
        // have its new count cancelled here.
        stopClick();
        if (hasTarget()) {
            engine::RefPtr<DN_clock> self(this);  // the callback may remove the clock's scene parts
            (m_target->*m_selector)(this);
        }
        return;
    }
    showDigits(m_remaining);
}
