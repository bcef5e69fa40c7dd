/*
 * Turns a throw's kind, seats and direction into a sound, a gun picture and angles, by constant
 * tables and one arctangent. The functions neither call each other nor share changing state, so
 * they can be called in any order. Unusable input comes back as a marker to test for: -1 for a
 * kind or sound, empty frames for a gun.
 */
#include "Classes/GameLayer/widgets/CDynamicExpressionRules.h"

#include <cctype>
#include <cmath>

namespace exprules {

int kindOf(const std::string& text) {
    long value = 0;
    for (size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Leaving at the first value above 7 also keeps a long digit run from overflowing: "12"
        // stops at its second digit, while "3x" reads 3.
        if (value >= kKinds) return -1;
    }
    return static_cast<int>(value);
}

int soundOf(int kind) {
    static const int sounds[kKinds] = {58, 59, 60, 61, 62, 62, 63, 64};
    return kind >= 0 && kind < kKinds ? sounds[kind] : -1;
}

Shooter shooterOf(int sender, int target) {
    const char* up = "commonality/bileni_up";
    const char* down = "commonality/bileni_down";
    const char* leftUp = "commonality/bileni_leftup";
    const char* rightUp = "commonality/bileni_rightup";
    const char* leftDown = "commonality/bileni_leftdown";
    const char* rightDown = "commonality/bileni_rightdown";
    const char* left = "commonality/bileni_left";
    const char* right = "commonality/bileni_right";
    struct Entry {
        int from, to;
        const char* frames;
        Shooter::Place place;
    };
    static const Entry table[] = {
        {0, 1, leftUp, Shooter::AtMiddle},     {0, 2, leftUp, Shooter::AtMiddle},
        {0, 3, rightUp, Shooter::AtMiddle},    {0, 4, rightUp, Shooter::AtMiddle},
        {1, 0, rightDown, Shooter::AtSender},  {1, 2, up, Shooter::AtTargetX},
        {1, 3, rightUp, Shooter::AtSender},    {1, 4, right, Shooter::AtSender},
        {2, 0, rightDown, Shooter::AtSender},  {2, 4, rightDown, Shooter::AtSender},
        {2, 1, down, Shooter::AtTargetX},      {2, 3, right, Shooter::AtSender},
        {3, 0, leftDown, Shooter::AtSender},   {3, 1, leftDown, Shooter::AtSender},
        {3, 2, left, Shooter::AtSender},       {3, 4, down, Shooter::AtTargetX},
        {4, 0, leftDown, Shooter::AtSender},   {4, 1, left, Shooter::AtSender},
        {4, 2, leftUp, Shooter::AtSender},     {4, 3, up, Shooter::AtTargetX},
    };
    for (const Entry& e : table)
        if (e.from == sender && e.to == target) return {e.frames, e.place};
    // A pair absent from the table, such as a seat aiming at itself, gets empty frames.
    return {};
}

float bombTurn(float dx, float dy) {
    if (dx == 0 && dy > 0) return 0;
    // The angle above or below the horizontal, 0 to 90; the signs of dx and dy then pick the
    // quadrant. (1, 1) gives 45, (1, -1) gives 135, (-1, -1) gives -135 and straight down -180.
    const float a = static_cast<float>(std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / M_PI);
    if (dy >= 0) return dx > 0 ? 90 - a : a - 90;
    return dx > 0 ? 90 + a : -90 - a;
}

float eggSpin(float dx, float dy) {
    if (dx > 0) return 1800;
    if (dx == 0 && dy > 0) return 0;
    return -1800;
}

}  // namespace exprules
