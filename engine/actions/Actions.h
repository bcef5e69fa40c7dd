// Every kind of action, created by the engine::act functions (autoreleased; null plus a log line on
// bad parameters, such as a null inner action).
//
// Durations are in seconds and may be 0. Start values are read from the target when the action
// starts (for a step of a sequence: when that step is reached). Angles are degrees, clockwise;
// rotateTo turns linearly to the exact angle given (1800 is five turns). Opacity and tints act on the
// node's own colour and opacity. progressTo and progressFromTo need a target that is a ProgressTarget.
// frames plays a FrameAnimation on a Sprite and leaves its last frame shown.
// call-backs: call(target, fn()) / callN(target, fn(Node*)) with the running node / callND(target,
// fn(Node*, void*), data); callFn takes a plain function for the engine's own code and tests. The
// call-back's target is retained while the action exists.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Callbacks.h"
#include "engine/geom/Geometry.h"

namespace engine {

class FrameAnimation;

// A node whose percentage (0 to 100) the progress actions drive (radial progress rings).
class ProgressTarget {
public:
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;

protected:
    ~ProgressTarget() = default;
};

namespace act {

Action* moveTo(float d, const Point& to);
Action* moveBy(float d, const Point& delta);
Action* scaleTo(float d, float s);
Action* scaleTo(float d, float sx, float sy);
Action* scaleBy(float d, float s);
Action* rotateTo(float d, float degrees);
Action* rotateBy(float d, float degrees);
Action* jumpBy(float d, const Point& delta, float height, int jumps);
Action* jumpTo(float d, const Point& to, float height, int jumps);
// A cubic Bezier from the start position through control points c1 and c2 to `end`.
Action* bezierTo(float d, const Point& c1, const Point& c2, const Point& end);
Action* bezierBy(float d, const Point& c1, const Point& c2, const Point& end);
// A Catmull-Rom path through the points (absolute positions, at least one), ending on the last.
Action* splineTo(float d, const std::vector<Point>& points);
Action* fadeIn(float d);
Action* fadeOut(float d);
Action* fadeTo(float d, uint8_t opacity);
Action* tintTo(float d, const Color3& color);
Action* tintBy(float d, int dr, int dg, int db);
Action* progressTo(float d, float percent);
Action* progressFromTo(float d, float from, float to);
Action* frames(FrameAnimation* animation);
Action* wait(float d);
Action* show();
Action* hide();
Action* placeAt(const Point& p);
Action* call(RefCounted* target, VoidFn fn);
Action* callN(RefCounted* target, NodeFn fn);
Action* callND(RefCounted* target, NodeDataFn fn, void* data);
Action* callFn(std::function<void()> fn);
// Null entries are skipped (with a log line); an empty list gives null.
Action* sequence(std::initializer_list<Action*> steps);
Action* sequence(const std::vector<Action*>& steps);
// Runs its actions together; lasts as long as the longest.
Action* together(std::initializer_list<Action*> actions);
Action* together(const std::vector<Action*>& actions);
Action* repeat(Action* action, unsigned times);
Action* forever(Action* action);
// t' = t^(1/rate) over the inner action's duration.
Action* easeOut(Action* action, float rate);
// Runs the inner action `factor` times faster (factor > 0).
Action* speed(Action* action, float factor);

}  // namespace act
}  // namespace engine
