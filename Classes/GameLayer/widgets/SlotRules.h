// The pure rules of the slot machine and its pay table, apart from the nodes that show them: the
// lever's arm poses and release thresholds, a reel's stop position and steps, the cards an answer
// puts on the three reels, and the pay table's multiplier texts.
//
// Pure functions of their arguments; any thread.
#pragma once

#include <string>
#include <vector>

namespace slotrules {

constexpr int kReels = 3;
// Cards on the strips of reels 0, 1 and 2 for a spin: 30, 31, 32 (so reel 2 stops last).
constexpr int kSpinCards = 30;

// The arm while the knob is dragged to y (z = 0.75 x arm height below the lever top): upright down
// to top - z, hidden down to top - 2z, flipped below.
enum class ArmPose { Upright, Hidden, Flipped };
ArmPose armPoseWhileDragging(float y, float top, float armHeight);

// What a release at y does (Z = 0.8 x arm height): below top - 2Z a full pull (a spin is
// requested), below top - Z only the arm's half swing, otherwise nothing.
enum class Release { Pull, HalfSwing, None };
Release releaseAt(float y, float top, float armHeight);

// The knob's y clamped to the lever.
float clampKnob(float y, float bottom, float top);

// The strip y at which the final card fills the window: its scaled height minus the strip's.
float reelStopY(float lastCardHeight, float stripHeight);
// One 0.01 s step of a strip at y towards stopY (step = one scaled card): 24 px while more than 5
// cards above it, then 12 px; true with y = stopY when the step reaches or passes it.
bool reelStep(float& y, float stopY, float step);

// The final card of each reel from the answer's cards: the first three, a missing one reads 0, so
// every answer ends a spin with three stops.
std::vector<int> reelCards(const std::vector<int>& answer);

// A multiplier as the pay table shows it: one decimal when it has a fractional part ("1.5"), none
// otherwise ("2"); at most 19 characters.
std::string timesNumber(float times);

// The "+150" text of a win; empty for a win of 0 or less (no label, no sound).
std::string winText(int win);

}  // namespace slotrules
