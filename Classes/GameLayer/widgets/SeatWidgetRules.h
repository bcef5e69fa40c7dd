// The pure rules of the six-seat table widgets, apart from the nodes that show them: the seat head's
// countdown ring colours and action texts, the head-picture index a seat record carries, the player
// detail's win rate and when its expression buttons can be pressed, the thrown expression's text,
// and the floating gift's notice parameters and paths.
//
// Pure functions of their arguments (the gift's random draws take the number drawn as an argument);
// any thread.
#pragma once

#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace seatrules {

// ---- seat head: countdown ring ----

// The ring starts green and ends red; each 0.1 s tick moves the colour by one step.
constexpr engine::Color3 kRingStart{0, 128, 0};
constexpr engine::Color3 kRingEnd{255, 0, 0};
constexpr float kRingTick = 0.1f;

// int(383 / (seconds / 0.1)) in double precision, truncated toward zero: 383 is the end red plus the
// start green, so the colour reaches its end about when the ring does. 20 s gives 1, anything longer
// than 38.3 s gives 0 (the ring keeps its start colour). seconds must be positive.
int ringColourStep(float seconds);
// One tick: red rises by step up to 255; once red is 255, green falls by step down to 0. Blue stays.
engine::Color3 ringColourTick(const engine::Color3& colour, int step);

// ---- seat head: texts ----

// The language key of an athletics action code: 21 wait, 22 watch, 23 follow, 24 raise, 25 all in,
// 26 fold; any other code is the thinking text.
const char* actionNameKey(int code);
// Other players' head url carries the head-picture index in decimal: an index 0 .. 19 is kept,
// anything else (out of range, negative, not a number) gives picture 0.
int headIndexFromUrl(const std::string& headUrl);

// ---- player detail ----

// int(rate x 100) followed by "%", rate = win / (win + loss + equal) in single precision; 0% for a
// player without games.
std::string winRateText(int win, int loss, int equal);
// The expression settings are [price per throw, least own coins]. The five buttons can be pressed
// only for somebody else, with both settings present and at least the least coins in hand.
bool expressionButtonsEnabled(bool shownIsSelf, const std::vector<int>& settings, int selfCoins);
// The expression number each of the five buttons (1 .. 5) throws: 0, 1, 2, 4, 6; -1 for another button.
int expressionNumberOfButton(int button);
// The thrown expression's chat text: the expression prefix, "1" or "0" for the flag, then the number.
std::string thrownExpressionText(const std::string& expressionPrefix, bool flag, int number);

// ---- floating gift ----

// The timings and choices a gift notice carries in its parameter texts, by position: 0 the picture
// name, 1 the ticket, 2 the lifetime in seconds (its presence also sets stay 5 s, delay 2 s, slide-in
// and slide-out 1 s), 3 the motion (0 fly in from a corner, 1 drift across, negative none). A missing
// position leaves its fields as they were; all timings are 0 until position 2 arrives.
struct GiftParams {
    bool hasPicture = false;
    std::string picture;
    int ticket = -1;
    int lifetime = 0;
    float stay = 0;
    float delay = 0;
    float slideIn = 0;
    float slideOut = 0;
    int motion = -1;
};
// Numbers are read as decimal text as far as they go; a text that holds no number reads 0.
GiftParams readGiftParams(const std::vector<std::string>& params, GiftParams start = GiftParams());

struct GiftPath {
    engine::Point start;  // just outside a corner of the window
    engine::Point end;    // inside the window
    float angle = 0;      // the picture's rotation in degrees
};
constexpr int kGiftGroups = 4;
// The path of group 1 .. 4 for a window of win and a picture of pic (0 x 0 without one): from the
// bottom left, bottom right, top right and top left corners in turn.
GiftPath giftPath(int group, const engine::Size& win, const engine::Size& pic);
// The group a fly-in takes for a non-negative random number: (draw mod 4) + 1.
int giftGroupFor(long draw);
// The height fraction of a drift for a non-negative random number: (draw mod 100 + 1) x 0.01,
// limited to 0.2 .. 0.8.
float giftDriftFraction(long draw);

}  // namespace seatrules
