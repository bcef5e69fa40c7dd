// The pure rules of the thrown expressions, apart from the nodes that play them: the kind a relayed
// text names, each kind's sound, the gun of kind 3 by sender and target screen seat, and the turns
// of the flying pictures of kinds 0 and 2.
//
// Pure functions of their arguments; any thread.
#pragma once

#include <string>

namespace exprules {

constexpr int kKinds = 8;
constexpr int kSeats = 6;

// The kind text read as a decimal number as far as its leading digits go (no digits reads 0);
// -1 for a value outside 0 .. 7.
int kindOf(const std::string& text);
// The sound id of each kind: 58, 59, 60, 61, 62, 62, 63, 64; -1 for another kind.
int soundOf(int kind);

// The gun of kind 3 from sender screen seat to target screen seat: the frame set, and where it
// stands: at the sender, at the target's x on the sender's height, or (sender 0) at the window's
// horizontal middle on the sender's height. No frame set (empty) for the pairs that show nothing,
// among them every pair with screen seat 5.
struct Shooter {
    enum Place { AtSender, AtTargetX, AtMiddle };
    std::string frames;
    Place place = AtSender;
};
Shooter shooterOf(int sender, int target);

// The clockwise turn in degrees of kind 0's picture flying by (dx, dy) from sender to target.
float bombTurn(float dx, float dy);
// The spin of kind 2's egg: +1800 towards the right, -1800 towards the left or straight below, 0
// straight above.
float eggSpin(float dx, float dy);

}  // namespace exprules
