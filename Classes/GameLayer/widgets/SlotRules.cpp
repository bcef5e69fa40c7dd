/*
 * Turns positions and answers of the slot machine into decisions and texts. The functions keep no
 * state: the caller holds the strip's y and passes it to reelStep again until that returns true.
 */
#include "Classes/GameLayer/widgets/SlotRules.h"

#include <cmath>
#include <cstdio>

namespace slotrules {

ArmPose armPoseWhileDragging(float y, float top, float armHeight) {
    const float z = 0.75f * armHeight;
    if (y >= top - z) return ArmPose::Upright;
    if (y >= top - 2 * z) return ArmPose::Hidden;
    return ArmPose::Flipped;
}

// The 0.8 factor puts these limits below those of the arm's pose. With top 200 and arm height 100
// a pull needs y below 40, while the arm flips below 50, so a release at 45 shows a flipped arm
// but gives HalfSwing.
Release releaseAt(float y, float top, float armHeight) {
    const float z = 0.8f * armHeight;
    if (y < top - 2 * z) return Release::Pull;
    if (y < top - z) return Release::HalfSwing;
    return Release::None;
}

float clampKnob(float y, float bottom, float top) {
    return y < bottom ? bottom : (y > top ? top : y);
}

float reelStopY(float lastCardHeight, float stripHeight) {
    return lastCardHeight - stripHeight;
}

bool reelStep(float& y, float stopY, float step) {
    const float next = y - (y - stopY > 5 * step ? 24.0f : 12.0f);
    // An overshoot is cut to stopY: with stopY -1000, a strip at -995 would go to -1007 and lands
    // on -1000.
    if (next <= stopY) {
        y = stopY;
        return true;
    }
    y = next;
    return false;
}

std::vector<int> reelCards(const std::vector<int>& answer) {
    std::vector<int> cards(kReels, 0);
    for (int i = 0; i < kReels && i < static_cast<int>(answer.size()); ++i) cards[i] = answer[i];
    return cards;
}

std::string timesNumber(float times) {
    char text[20];
    std::snprintf(text, sizeof text, times != std::floor(times) ? "%.1f" : "%.0f", static_cast<double>(times));
    return text;
}

std::string winText(int win) {
    return win > 0 ? "+" + std::to_string(win) : std::string();
}

}  // namespace slotrules
