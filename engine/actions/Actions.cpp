/*
 * Implements the action kinds and the engine::act functions that create them. Most kinds derive
 * from IntervalAction, which turns elapsed time into a fraction and calls update; the composites
 * derive from Action directly and drive their inner actions through start, advance and stop. A run
 * is start, then advance until it returns zero or more, then stop, and the same object can be
 * started again. Leftover time travels upwards through the return values. A call-back may stop the
 * very action that is running it, so the composites test m_target after each inner advance and
 * leave at once when it is null.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/FrameAnimation.h"

namespace engine {

// ---------------------------------------------------------------- base

void Action::start(Node* target) {
    // Overrides call this first and then read their start values from the node. Resetting the time
    // and the done flag is what lets Repeat run one object many times.
    m_target = target;
    m_elapsed = 0;
    m_done = false;
}

// A null target is also the sign by which a composite sees that it was stopped inside an inner
// advance.
void Action::stop() { m_target = nullptr; }

// Fallback for kinds without a reverse, and for the absolute forms, whose start value is known
// only during a run.
Action* Action::reverse() const {
    log("action %s has no reverse", kind());
    return nullptr;
}

float Action::duration() const {
    int64_t d = durationMicros();
    // kForever is a marker, not a length, so it is mapped to infinity instead of being divided.
    return d == kForever ? INFINITY : static_cast<float>(static_cast<double>(d) / 1e6);
}

std::string Action::describe() const {
    std::string s = kind();
    int64_t d = durationMicros();
    s += ' ';
    s += d == kForever ? std::string("forever") : dump::number(duration()) + "s";
    s += '@';
    s += dump::number(static_cast<float>(static_cast<double>(m_elapsed) / 1e6)) + "s";
    std::string p = parameters();
    if (!p.empty()) s += " " + p;
    return s;
}

// Rounds to whole microseconds, so 0.25 s becomes 250000. Zero, negative and NaN lengths become 0,
// because the comparison is false for them.
IntervalAction::IntervalAction(float seconds)
    : m_duration(seconds > 0 ? static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6)) : 0) {}

int64_t IntervalAction::advance(int64_t dt) {
    // A finished action uses no time and hands the whole step back.
    if (m_done) return dt;
    m_elapsed += dt;
    // With a duration of 500000, an elapsed time of 499999 already ends the run and leaves 0,
    // while 510000 leaves 10000. A zero duration ends here too, so the division below never sees
    // it.
    if (m_elapsed + kToleranceMicros >= m_duration) {
        // Set before update, so the action already counts as done while its last update runs a
        // call-back.
        m_done = true;
        update(1.0f);
        return std::max<int64_t>(0, m_elapsed - m_duration);
    }
    update(static_cast<float>(static_cast<double>(m_elapsed) / static_cast<double>(m_duration)));
    return -1;
}

namespace {

std::string pt(const Point& p) { return "(" + dump::number(p.x) + "," + dump::number(p.y) + ")"; }

// Creates an autoreleased action: the caller must retain it, or pass it to something that does, to
// keep it.
template <class T, class... Args>
Action* make(Args&&... args) {
    T* a = new T(std::forward<Args>(args)...);
    a->autorelease();
    return a;
}

// Clamps before rounding, so 300 gives 255, -5 gives 0 and 127.5 gives 128; converting directly
// would wrap.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }

// ---------------------------------------------------------------- moves

class MoveTo : public IntervalAction {
public:
    // One class serves both forms: for moveBy the point is an offset, for moveTo a position.
    MoveTo(float d, Point to, bool relative) : IntervalAction(d), m_to(to), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "moveBy" : "moveTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getPosition();
        // Both forms are reduced to a start and an offset here, so update needs no case. A moveBy
        // of (100,0) from (20,0) stands at (45,0) when t is 0.25.
        m_delta = m_relative ? m_to : m_to - m_from;
    }
    void update(float t) override {
        if (m_target) m_target->setPosition(t >= 1.0f ? m_from + m_delta : m_from + m_delta * t);
    }
    Action* reverse() const override {
        if (!m_relative) return Action::reverse();
        // The opposite offset undoes the move from wherever the node then stands.
        return make<MoveTo>(duration(), -m_to, true);
    }

protected:
    std::string parameters() const override { return pt(m_to); }

private:
    Point m_to, m_from, m_delta;
    bool m_relative;
};

// Interpolates the two scale factors separately. The relative form multiplies the scale found at
// the start instead of adding to it.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy, bool relative) : IntervalAction(d), m_sx(sx), m_sy(sy), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "scaleBy" : "scaleTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_fromX = t->getScaleX();
        m_fromY = t->getScaleY();
        // A scaleBy of 2 on a node at 1.5 ends at 3.
        m_toX = m_relative ? m_fromX * m_sx : m_sx;
        m_toY = m_relative ? m_fromY * m_sy : m_sy;
    }
    void update(float t) override {
        if (!m_target) return;
        m_target->setScaleX(t >= 1.0f ? m_toX : m_fromX + (m_toX - m_fromX) * t);
        m_target->setScaleY(t >= 1.0f ? m_toY : m_fromY + (m_toY - m_fromY) * t);
    }
    Action* reverse() const override {
        // The reverse uses the reciprocal, so a factor of 2 is undone by 0.5; a zero factor has
        // none and gives null.
        if (!m_relative || m_sx == 0 || m_sy == 0) return Action::reverse();
        return make<ScaleTo>(duration(), 1.0f / m_sx, 1.0f / m_sy, true);
    }

protected:
    std::string parameters() const override { return pt({m_sx, m_sy}); }

private:
    float m_sx, m_sy, m_fromX = 1, m_fromY = 1, m_toX = 1, m_toY = 1;
    bool m_relative;
};

// Turns the node linearly between two angles in degrees.
class RotateTo : public IntervalAction {
public:
    RotateTo(float d, float deg, bool relative) : IntervalAction(d), m_deg(deg), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "rotateBy" : "rotateTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getRotation();
        // The plain difference is used, not the shorter way round: from 350 to 10 the node turns
        // back by 340 degrees.
        m_delta = m_relative ? m_deg : m_deg - m_from;
    }
    void update(float t) override {
        if (m_target) m_target->setRotation(t >= 1.0f ? m_from + m_delta : m_from + m_delta * t);
    }
    Action* reverse() const override {
        if (!m_relative) return Action::reverse();
        return make<RotateTo>(duration(), -m_deg, true);
    }

protected:
    std::string parameters() const override { return dump::number(m_deg); }

private:
    float m_deg, m_from = 0, m_delta = 0;
    bool m_relative;
};

// Moves in a straight line and adds a row of equal parabolic hops to the vertical position.
class JumpBy : public IntervalAction {
public:
    // At least one jump is kept, so zero or a negative count behaves as 1.
    JumpBy(float d, Point p, float height, int jumps, bool relative)
        : IntervalAction(d), m_p(p), m_height(height), m_jumps(std::max(1, jumps)), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "jumpBy" : "jumpTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getPosition();
        m_delta = m_relative ? m_p : m_p - m_from;
    }
    void update(float t) override {
        if (!m_target) return;
        // The end is set directly, without the hop term, so the node lands on the end point.
        if (t >= 1.0f) {
            m_target->setPosition(m_from + m_delta);
            return;
        }
        // The fraction within the current hop. With two jumps, t of 0.25 gives 0.5, where 4 * 0.5
        // * 0.5 is 1 and the node is at full height; at 0 and 1 the term vanishes, so each hop
        // starts and ends on the line.
        float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
        float y = m_height * 4.0f * frac * (1.0f - frac);
        m_target->setPosition(m_from + Point(m_delta.x * t, m_delta.y * t + y));
    }
    Action* reverse() const override {
        if (!m_relative) return Action::reverse();
        return make<JumpBy>(duration(), -m_p, m_height, m_jumps, true);
    }

protected:
    std::string parameters() const override {
        return pt(m_p) + " h=" + dump::number(m_height) + " n=" + std::to_string(m_jumps);
    }

private:
    Point m_p, m_from, m_delta;
    float m_height;
    int m_jumps;
    bool m_relative;
};

// Moves along a cubic Bezier curve from the node's position at the start. It does not override
// reverse, so asking for one logs and gives null.
class BezierTo : public IntervalAction {
public:
    BezierTo(float d, Point c1, Point c2, Point end, bool relative)
        : IntervalAction(d), m_c1(c1), m_c2(c2), m_end(end), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "bezierBy" : "bezierTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getPosition();
    }
    void update(float t) override {
        if (!m_target) return;
        // The relative form measures both control points and the end from the start position; the
        // absolute form measures them from the origin.
        Point base = m_relative ? m_from : Point();
        Point p0 = m_from, p1 = base + m_c1, p2 = base + m_c2, p3 = base + m_end;
        if (t >= 1.0f) {
            m_target->setPosition(p3);
            return;
        }
        float u = 1.0f - t;
        // The cubic Bernstein weights, which add up to 1: at t of 0.5 they are 0.125, 0.375, 0.375
        // and 0.125.
        Point p = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        m_target->setPosition(p);
    }

protected:
    std::string parameters() const override { return pt(m_c1) + " " + pt(m_c2) + " " + pt(m_end); }

private:
    Point m_c1, m_c2, m_end, m_from;
    bool m_relative;
};

// Moves through a list of absolute points. The node's own position is not read, so the path begins
// at the first point wherever the node stood. The list must not be empty, which act::splineTo
// ensures.
class SplineTo : public IntervalAction {
public:
    SplineTo(float d, std::vector<Point> points) : IntervalAction(d), m_points(std::move(points)) {}
    const char* kind() const override { return "splineTo"; }
    void update(float t) override {
        if (!m_target) return;
        m_target->setPosition(t >= 1.0f ? m_points.back() : at(t));
    }

protected:
    std::string parameters() const override {
        std::string s;
        for (const Point& p : m_points) s += (s.empty() ? "" : " ") + pt(p);
        return s;
    }

private:
    Point point(int i) const {
        int n = static_cast<int>(m_points.size());
        // Indices outside the list are clamped, which gives the first and last segments the outer
        // neighbours they need.
        return m_points[static_cast<size_t>(std::min(std::max(i, 0), n - 1))];
    }
    // Catmull-Rom (tension 0.5) through the points, end points repeated.
    Point at(float t) const {
        int n = static_cast<int>(m_points.size());
        // A single point has no segment, and the division below would be by zero.
        if (n == 1) return m_points[0];
        float segLen = 1.0f / static_cast<float>(n - 1);
        // The cap keeps rounding near the end from selecting a segment past the last. With three
        // points and t of 0.75, a segment is 0.5 long, the index is 1 and the local fraction 0.5.
        int seg = std::min(n - 2, static_cast<int>(t / segLen));
        float lt = (t - segLen * static_cast<float>(seg)) / segLen;
        Point p0 = point(seg - 1), p1 = point(seg), p2 = point(seg + 1), p3 = point(seg + 2);
        float t2 = lt * lt, t3 = t2 * lt;
        const float s = 0.5f;
        // Weights for the point before the segment, its two ends and the point after it. They add
        // up to 1: at the middle of a segment they are -0.0625, 0.5625, 0.5625 and -0.0625. At a
        // local fraction of 0 only the segment's first end counts, so the curve passes through the
        // points.
        float b1 = -s * t3 + 2 * s * t2 - s * lt;
        float b2 = (2 - s) * t3 + (s - 3) * t2 + 1;
        float b3 = (s - 2) * t3 + (3 - 2 * s) * t2 + s * lt;
        float b4 = s * t3 - s * t2;
        return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
    }
    std::vector<Point> m_points;
};

// ---------------------------------------------------------------- colour, opacity, progress

class FadeTo : public IntervalAction {
public:
    // A negative start value means that the opacity is read from the node when the run begins. The
    // name is kept as a bare pointer, so it must outlive the action; the callers here pass
    // literals.
    FadeTo(float d, int from, int to, const char* name) : IntervalAction(d), m_fromFixed(from), m_to(to), m_name(name) {}
    const char* kind() const override { return m_name; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = m_fromFixed >= 0 ? m_fromFixed : t->getOpacity();
    }
    void update(float t) override {
        if (m_target) m_target->setOpacity(t >= 1.0f ? static_cast<uint8_t>(m_to) : clampByte(m_from + (m_to - m_from) * t));
    }
    Action* reverse() const override {
        // Without a fixed start value there is nothing known to return to.
        if (m_fromFixed < 0) return Action::reverse();
        // Swaps the two ends, so reversing a fade from 0 to 255 gives one from 255 to 0, named
        // after its new direction.
        return make<FadeTo>(duration(), m_to, m_fromFixed, m_to == 255 ? "fadeOut" : "fadeIn");
    }

protected:
    std::string parameters() const override { return std::to_string(m_to); }

private:
    int m_fromFixed;
    int m_to;
    float m_from = 255;
    const char* m_name;
};

// Changes the three colour channels linearly, towards a colour or by signed offsets, which is why
// the parameters are ints and not bytes.
class TintTo : public IntervalAction {
public:
    TintTo(float d, int r, int g, int b, bool relative) : IntervalAction(d), m_r(r), m_g(g), m_b(b), m_relative(relative) {}
    const char* kind() const override { return m_relative ? "tintBy" : "tintTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getColor();
    }
    void update(float t) override {
        if (!m_target) return;
        // The absolute form becomes an offset from the starting colour, so one formula serves
        // both.
        float dr = m_relative ? m_r : m_r - m_from.r, dg = m_relative ? m_g : m_g - m_from.g,
              db = m_relative ? m_b : m_b - m_from.b;
        // Clamping stops a channel at its limit: red 200 with an offset of 100 ends at 255 rather
        // than wrapping to 44.
        m_target->setColor({clampByte(m_from.r + dr * t), clampByte(m_from.g + dg * t), clampByte(m_from.b + db * t)});
    }
    Action* reverse() const override {
        if (!m_relative) return Action::reverse();
        return make<TintTo>(duration(), -m_r, -m_g, -m_b, true);
    }

protected:
    std::string parameters() const override {
        return "(" + std::to_string(m_r) + "," + std::to_string(m_g) + "," + std::to_string(m_b) + ")";
    }

private:
    int m_r, m_g, m_b;
    Color3 m_from;
    bool m_relative;
};

// Drives the percentage of a node that implements ProgressTarget, either from a given value or
// from the one found at the start.
class ProgressTo : public IntervalAction {
public:
    ProgressTo(float d, float from, float to, bool hasFrom) : IntervalAction(d), m_fromFixed(from), m_to(to), m_hasFrom(hasFrom) {}
    const char* kind() const override { return m_hasFrom ? "progressFromTo" : "progressTo"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        // On another kind of node the cast gives null: the action logs once per start, then runs
        // its time without effect, so a sequence around it keeps its timing.
        m_progress = dynamic_cast<ProgressTarget*>(t);
        if (!m_progress) log("action %s: the target is not a progress node", kind());
        m_from = m_hasFrom ? m_fromFixed : (m_progress ? m_progress->getPercentage() : 0.0f);
    }
    void update(float t) override {
        if (m_target && m_progress) m_progress->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
    }
    void stop() override {
        IntervalAction::stop();
        // The pointer is another view of the target and is not retained, so it must be forgotten
        // together with it.
        m_progress = nullptr;
    }
    Action* reverse() const override {
        if (!m_hasFrom) return Action::reverse();
        return make<ProgressTo>(duration(), m_to, m_fromFixed, true);
    }

protected:
    std::string parameters() const override { return dump::number(m_fromFixed) + "->" + dump::number(m_to); }

private:
    float m_fromFixed, m_to, m_from = 0;
    bool m_hasFrom;
    ProgressTarget* m_progress = nullptr;
};

// Shows the frames of an animation on a sprite, spread evenly over the animation's total duration.
// The animation is retained for as long as the action exists.
class Frames : public IntervalAction {
public:
    explicit Frames(FrameAnimation* a) : IntervalAction(a->totalDuration()), m_anim(a) {}
    const char* kind() const override { return "frames"; }
    void start(Node* t) override {
        IntervalAction::start(t);
        m_sprite = dynamic_cast<Sprite*>(t);
        if (!m_sprite) log("action frames: the target is not a sprite");
        // No frame has this index, so the first update of a run sets its frame even if the
        // previous run ended on the same one.
        m_shown = -1;
    }
    void update(float t) override {
        if (!m_target || !m_sprite) return;
        size_t n = m_anim->frames().size();
        if (n == 0) return;
        // A loop count below 1 counts as one pass.
        int loops = std::max(1, m_anim->loops());
        size_t total = n * static_cast<size_t>(loops);
        // Maps the fraction to a position across the passes and caps it at the last one. Four
        // frames shown twice make 8 positions: t of 0.6 gives position 4, which is frame 0 of the
        // second pass, and the end gives position 7, frame 3.
        size_t index = t >= 1.0f ? total - 1 : std::min(total - 1, static_cast<size_t>(t * static_cast<float>(total)));
        int shown = static_cast<int>(index % n);
        // The sprite is touched only when the frame changes, not on each step.
        if (shown != m_shown) {
            m_shown = shown;
            m_sprite->setDisplayFrame(m_anim->frames()[static_cast<size_t>(shown)].get());
        }
    }
    void stop() override {
        IntervalAction::stop();
        m_sprite = nullptr;
    }

protected:
    std::string parameters() const override { return std::to_string(m_anim->frames().size()) + " frames"; }

private:
    RefPtr<FrameAnimation> m_anim;
    Sprite* m_sprite = nullptr;
    int m_shown = -1;
};

// ---------------------------------------------------------------- instant

class Wait : public IntervalAction {
public:
    // Changes nothing; its length alone delays the next step of a sequence, so its reverse is an
    // equal wait.
    explicit Wait(float d) : IntervalAction(d) {}
    const char* kind() const override { return "wait"; }
    void update(float) override {}
    Action* reverse() const override { return make<Wait>(duration()); }
};

// With zero duration, the first advance ends the action and applies the visibility in its one
// update.
class ShowHide : public IntervalAction {
public:
    explicit ShowHide(bool show) : IntervalAction(0), m_show(show) {}
    const char* kind() const override { return m_show ? "show" : "hide"; }
    void update(float) override {
        if (m_target) m_target->setVisible(m_show);
    }
    Action* reverse() const override { return make<ShowHide>(!m_show); }

private:
    bool m_show;
};

// Sets the position in one update, like the other zero-length kinds. The previous position is not
// kept, so there is no reverse.
class PlaceAt : public IntervalAction {
public:
    explicit PlaceAt(Point p) : IntervalAction(0), m_p(p) {}
    const char* kind() const override { return "placeAt"; }
    void update(float) override {
        if (m_target) m_target->setPosition(m_p);
    }

protected:
    std::string parameters() const override { return pt(m_p); }

private:
    Point m_p;
};

// Runs a call-back once per run, since a zero duration leads to a single update. The form selects
// which of the stored members is used; the others stay null. The receiver is retained for as long
// as the action exists, while the data pointer is only passed through and must be kept valid by
// its owner.
class Call : public IntervalAction {
public:
    enum Form { Plain, WithNode, WithNodeData, Function };
    Call(RefCounted* target, VoidFn v, NodeFn n, NodeDataFn nd, void* data, std::function<void()> fn, Form form)
        : IntervalAction(0), m_callTarget(target), m_void(v), m_node(n), m_nodeData(nd), m_data(data),
          m_fn(std::move(fn)), m_form(form) {}
    const char* kind() const override {
        switch (m_form) {
            case WithNode: return "callN";
            case WithNodeData: return "callND";
            default: return "call";
        }
    }
    void update(float) override {
        if (!m_target) return;
        // Local references to the receiver and the node, because the call-back may stop this
        // action, which clears m_target, or drop other references to either object.
        RefPtr<RefCounted> keep(m_callTarget.get());
        RefPtr<Node> node(m_target);
        RefCounted* t = m_callTarget.get();
        switch (m_form) {
            case Plain:
                if (t && m_void) (t->*m_void)();
                break;
            case WithNode:
                if (t && m_node) (t->*m_node)(node.get());
                break;
            case WithNodeData:
                if (t && m_nodeData) (t->*m_nodeData)(node.get(), m_data);
                break;
            case Function:
                if (m_fn) m_fn();
                break;
        }
    }
    Action* reverse() const override {
        // A call has no direction, so its reverse is the same call; a reversed sequence still
        // makes it, at the mirrored place.
        return make<Call>(m_callTarget.get(), m_void, m_node, m_nodeData, m_data, m_fn, m_form);
    }

private:
    RefPtr<RefCounted> m_callTarget;
    VoidFn m_void;
    NodeFn m_node;
    NodeDataFn m_nodeData;
    void* m_data;
    std::function<void()> m_fn;
    Form m_form;
};

// ---------------------------------------------------------------- composites

class Sequence : public Action {
public:
    // Runs its steps one after another. Only the step at m_index can be started, and m_started
    // tells whether it is.
    explicit Sequence(std::vector<RefPtr<Action>> steps) : m_steps(std::move(steps)) {}
    const char* kind() const override { return "sequence"; }
    int64_t durationMicros() const override {
        int64_t d = 0;
        for (const auto& s : m_steps) {
            int64_t sd = s->durationMicros();
            // Checked before adding, since a sum with the marker would overflow.
            if (sd == kForever) return kForever;
            d += sd;
        }
        return d;
    }
    void start(Node* t) override {
        Action::start(t);
        m_index = 0;
        // The first step is not started here but on the first advance.
        m_started = false;
    }
    int64_t advance(int64_t dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        while (m_index < m_steps.size()) {
            Action* step = m_steps[m_index].get();
            if (!m_started) {
                // Each step starts only when it is reached, so it reads the node as the previous
                // steps left it.
                step->start(m_target);
                m_started = true;
            }
            int64_t left = step->advance(dt);
            if (!m_target) return -1;  // stopped inside a call-back
            if (left < 0) return -1;
            step->stop();
            m_started = false;
            ++m_index;
            // The next step gets the time the last one did not use. With steps of 0.1 s and 0.2 s,
            // a first advance of 150000 ends the first step and moves the second on by 50000 in
            // the same pass.
            dt = left;
        }
        m_done = true;
        return dt;
    }
    void stop() override {
        // Only the current step can be running: earlier ones were stopped as they ended and later
        // ones have not started.
        if (m_started && m_index < m_steps.size()) m_steps[m_index]->stop();
        m_started = false;
        Action::stop();
    }
    Action* reverse() const override {
        std::vector<RefPtr<Action>> rev;
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            Action* r = (*it)->reverse();
            // One step without a reverse makes the whole sequence irreversible.
            if (!r) return nullptr;
            rev.emplace_back(r);
        }
        return make<Sequence>(std::move(rev));
    }

protected:
    std::string parameters() const override {
        std::string s = "[";
        for (size_t i = 0; i < m_steps.size(); ++i) s += (i ? ", " : "") + std::string(m_steps[i]->kind());
        return s + "]";
    }

private:
    std::vector<RefPtr<Action>> m_steps;
    size_t m_index = 0;
    bool m_started = false;
};

// Runs its actions side by side on one target and ends when the last of them does.
class Together : public Action {
public:
    explicit Together(std::vector<RefPtr<Action>> all) : m_all(std::move(all)) {}
    const char* kind() const override { return "together"; }
    int64_t durationMicros() const override {
        int64_t d = 0;
        // The longest one counts; the forever marker is the largest value, so it wins without a
        // special case.
        for (const auto& a : m_all) d = std::max(d, a->durationMicros());
        return d;
    }
    void start(Node* t) override {
        Action::start(t);
        // One flag per action, true while it still needs advancing or stopping.
        m_running.assign(m_all.size(), true);
        for (auto& a : m_all) a->start(t);
    }
    int64_t advance(int64_t dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        bool allDone = true;
        for (size_t i = 0; i < m_all.size(); ++i) {
            if (!m_running[i]) continue;
            int64_t left = m_all[i]->advance(dt);
            // The stop has already ended the remaining actions, so none may be touched again.
            if (!m_target) return -1;
            if (left >= 0) {
                // An action that ends early is stopped at once and skipped from then on, while the
                // others continue.
                m_all[i]->stop();
                m_running[i] = false;
            } else {
                allDone = false;
            }
        }
        if (!allDone) return -1;
        m_done = true;
        // Measured from the longest duration, not from the separate leftovers: with 0.1 s and 0.3
        // s, an elapsed time of 320000 leaves 20000.
        return std::max<int64_t>(0, m_elapsed - durationMicros());
    }
    void stop() override {
        for (size_t i = 0; i < m_all.size(); ++i)
            if (i < m_running.size() && m_running[i]) m_all[i]->stop();
        m_running.assign(m_all.size(), false);
        Action::stop();
    }
    Action* reverse() const override {
        std::vector<RefPtr<Action>> rev;
        for (const auto& a : m_all) {
            Action* r = a->reverse();
            if (!r) return nullptr;
            rev.emplace_back(r);
        }
        return make<Together>(std::move(rev));
    }

private:
    std::vector<RefPtr<Action>> m_all;
    std::vector<bool> m_running;
};

// Runs a single inner object again and again; a count of 0 means without end.
class Repeat : public Action {
public:
    Repeat(Action* inner, unsigned times) : m_inner(inner), m_times(times) {}
    const char* kind() const override { return m_times == 0 ? "forever" : "repeat"; }
    int64_t durationMicros() const override {
        if (m_times == 0) return kForever;
        int64_t d = m_inner->durationMicros();
        return d == kForever ? kForever : d * static_cast<int64_t>(m_times);
    }
    void start(Node* t) override {
        Action::start(t);
        m_count = 0;
        m_inner->start(t);
    }
    int64_t advance(int64_t dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        for (;;) {
            // One pass may complete several rounds. An inner length of 100000 and a step of 250000
            // give two full rounds and 50000 of the third, if the count allows it.
            int64_t left = m_inner->advance(dt);
            if (!m_target) return -1;
            if (left < 0) return -1;
            m_inner->stop();
            ++m_count;
            // The end is tested before restarting, so the last round is not followed by an extra
            // start.
            if (m_times != 0 && m_count >= m_times) {
                m_done = true;
                return left;
            }
            // Starting anew reads the node's present state, so a repeated moveBy goes on from
            // where the last round ended.
            m_inner->start(m_target);
            // A zero-length inner action runs once per pass, so a forever of it cannot spin.
            if (m_inner->durationMicros() == 0) return -1;
            dt = left;
        }
    }
    void stop() override {
        m_inner->stop();
        Action::stop();
    }
    Action* reverse() const override {
        Action* r = m_inner->reverse();
        return r ? make<Repeat>(r, m_times) : nullptr;
    }

protected:
    std::string parameters() const override {
        return (m_times ? std::to_string(m_count) + "/" + std::to_string(m_times) + " " : std::string()) +
               m_inner->describe();
    }

private:
    RefPtr<Action> m_inner;
    unsigned m_times;  // 0: for ever
    unsigned m_count = 0;
};

// Runs the inner action on a scaled clock: a factor of 2 halves its length, 0.5 doubles it. The
// factor must be positive, which act::speed checks.
class Speed : public Action {
public:
    Speed(Action* inner, float factor) : m_inner(inner), m_factor(factor) {}
    const char* kind() const override { return "speed"; }
    int64_t durationMicros() const override {
        int64_t d = m_inner->durationMicros();
        return d == kForever ? kForever : static_cast<int64_t>(std::llround(static_cast<double>(d) / m_factor));
    }
    void start(Node* t) override {
        Action::start(t);
        m_inner->start(t);
    }
    int64_t advance(int64_t dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        // The inner action sees scaled time, while m_elapsed above stays in real time.
        int64_t left = m_inner->advance(static_cast<int64_t>(std::llround(static_cast<double>(dt) * m_factor)));
        if (!m_target || left < 0) return -1;
        m_done = true;
        // The leftover is converted back to real time for the caller. With factor 2 and an inner
        // second, a step of 600000 becomes 1200000 inside, leaves 200000 there and returns 100000.
        return static_cast<int64_t>(std::llround(static_cast<double>(left) / m_factor));
    }
    void stop() override {
        m_inner->stop();
        Action::stop();
    }
    Action* reverse() const override {
        Action* r = m_inner->reverse();
        return r ? make<Speed>(r, m_factor) : nullptr;
    }

protected:
    std::string parameters() const override { return "x" + dump::number(m_factor) + " " + m_inner->describe(); }

private:
    RefPtr<Action> m_inner;
    double m_factor;
};

// Reshapes the inner action's timing while keeping its total length. A rate above 1 runs ahead at
// first and slows towards the end, and a rate of 1 leaves it linear. It has no reverse of its own.
class EaseOut : public Action {
public:
    EaseOut(Action* inner, float rate) : m_inner(inner), m_rate(rate) {}
    const char* kind() const override { return "easeOut"; }
    int64_t durationMicros() const override { return m_inner->durationMicros(); }
    void start(Node* t) override {
        Action::start(t);
        m_innerElapsed = 0;
        m_inner->start(t);
    }
    int64_t advance(int64_t dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        const int64_t d = durationMicros();
        // Decided on real elapsed time. A zero duration is at its end at once, so it never reaches
        // the division below.
        bool end = m_elapsed + kToleranceMicros >= d;
        int64_t target = d;
        if (!end) {
            double t = static_cast<double>(m_elapsed) / static_cast<double>(d);
            // Where the inner action should be by now. With rate 2 and a duration of 1000000, an
            // elapsed time of 250000 gives the square root of 0.25, so 500000.
            target = std::min(d, static_cast<int64_t>(std::llround(std::pow(t, 1.0 / m_rate) * static_cast<double>(d))));
        }
        // The inner action accepts only increments, so it gets the distance from the last
        // position: if the next one is 600000, it advances by 100000. A negative difference counts
        // as none.
        int64_t delta = std::max<int64_t>(0, target - m_innerElapsed);
        m_innerElapsed += delta;
        int64_t left = m_inner->advance(delta);
        if (!m_target) return -1;
        if (!end) return -1;
        // If the inner action still runs at the end, one more microsecond pushes it over, so that
        // its end value is applied.
        if (left < 0) m_inner->advance(kToleranceMicros);
        m_done = true;
        return std::max<int64_t>(0, m_elapsed - d);
    }
    void stop() override {
        m_inner->stop();
        Action::stop();
    }

protected:
    std::string parameters() const override { return "rate=" + dump::number(static_cast<float>(m_rate)) + " " + m_inner->describe(); }

private:
    RefPtr<Action> m_inner;
    double m_rate;
    int64_t m_innerElapsed = 0;
};

// Turns the caller's raw pointers into retained ones and drops nulls with a log line. A factory
// above that refused its arguments thus costs a composite one step rather than the whole.
std::vector<RefPtr<Action>> collectSteps(const char* what, const std::vector<Action*>& in) {
    std::vector<RefPtr<Action>> out;
    for (Action* a : in) {
        if (a)
            out.emplace_back(a);
        else
            log("act::%s: null action skipped", what);
    }
    return out;
}

}  // namespace

namespace act {

Action* moveTo(float d, const Point& to) { return make<MoveTo>(d, to, false); }
Action* moveBy(float d, const Point& delta) { return make<MoveTo>(d, delta, true); }
Action* scaleTo(float d, float s) { return make<ScaleTo>(d, s, s, false); }
Action* scaleTo(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy, false); }
Action* scaleBy(float d, float s) { return make<ScaleTo>(d, s, s, true); }
Action* rotateTo(float d, float degrees) { return make<RotateTo>(d, degrees, false); }
Action* rotateBy(float d, float degrees) { return make<RotateTo>(d, degrees, true); }
Action* jumpBy(float d, const Point& delta, float height, int jumps) { return make<JumpBy>(d, delta, height, jumps, true); }
Action* jumpTo(float d, const Point& to, float height, int jumps) { return make<JumpBy>(d, to, height, jumps, false); }
Action* bezierTo(float d, const Point& c1, const Point& c2, const Point& end) {
    return make<BezierTo>(d, c1, c2, end, false);
}
Action* bezierBy(float d, const Point& c1, const Point& c2, const Point& end) {
    return make<BezierTo>(d, c1, c2, end, true);
}
Action* splineTo(float d, const std::vector<Point>& points) {
    // Refused here because the action takes the last point without checking.
    if (points.empty()) {
        log("act::splineTo: no points");
        return nullptr;
    }
    return make<SplineTo>(d, points);
}
Action* fadeIn(float d) { return make<FadeTo>(d, 0, 255, "fadeIn"); }
Action* fadeOut(float d) { return make<FadeTo>(d, 255, 0, "fadeOut"); }
// The -1 asks for the opacity found when the run starts.
Action* fadeTo(float d, uint8_t opacity) { return make<FadeTo>(d, -1, opacity, "fadeTo"); }
Action* tintTo(float d, const Color3& c) { return make<TintTo>(d, c.r, c.g, c.b, false); }
Action* tintBy(float d, int dr, int dg, int db) { return make<TintTo>(d, dr, dg, db, true); }
Action* progressTo(float d, float percent) { return make<ProgressTo>(d, 0.0f, percent, false); }
Action* progressFromTo(float d, float from, float to) { return make<ProgressTo>(d, from, to, true); }
Action* frames(FrameAnimation* animation) {
    // The constructor reads the animation's duration at once, so null must be caught before it.
    if (!animation || animation->frames().empty()) {
        log("act::frames: no animation or no frames");
        return nullptr;
    }
    return make<Frames>(animation);
}
Action* wait(float d) { return make<Wait>(d); }
Action* show() { return make<ShowHide>(true); }
Action* hide() { return make<ShowHide>(false); }
Action* placeAt(const Point& p) { return make<PlaceAt>(p); }
Action* call(RefCounted* target, VoidFn fn) {
    return make<Call>(target, fn, nullptr, nullptr, nullptr, nullptr, Call::Plain);
}
Action* callN(RefCounted* target, NodeFn fn) {
    return make<Call>(target, nullptr, fn, nullptr, nullptr, nullptr, Call::WithNode);
}
Action* callND(RefCounted* target, NodeDataFn fn, void* data) {
    return make<Call>(target, nullptr, nullptr, fn, data, nullptr, Call::WithNodeData);
}
Action* callFn(std::function<void()> fn) {
    return make<Call>(nullptr, nullptr, nullptr, nullptr, nullptr, std::move(fn), Call::Function);
}
Action* sequence(std::initializer_list<Action*> steps) { return sequence(std::vector<Action*>(steps)); }
Action* sequence(const std::vector<Action*>& steps) {
    auto s = collectSteps("sequence", steps);
    // Also reached when the steps were given but each of them was null.
    if (s.empty()) {
        log("act::sequence: no steps");
        return nullptr;
    }
    return make<Sequence>(std::move(s));
}
Action* together(std::initializer_list<Action*> actions) { return together(std::vector<Action*>(actions)); }
Action* together(const std::vector<Action*>& actions) {
    auto s = collectSteps("together", actions);
    if (s.empty()) {
        log("act::together: no actions");
        return nullptr;
    }
    return make<Together>(std::move(s));
}
Action* repeat(Action* action, unsigned times) {
    // Zero must be refused here, since inside Repeat it means without end.
    if (!action || times == 0) {
        log("act::repeat: %s", action ? "zero times" : "null action");
        return nullptr;
    }
    return make<Repeat>(action, times);
}
Action* forever(Action* action) {
    if (!action) {
        log("act::forever: null action");
        return nullptr;
    }
    // Endless running is a Repeat with count 0.
    return make<Repeat>(action, 0u);
}
Action* easeOut(Action* action, float rate) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative rates.
    if (!action || !(rate > 0)) {
        log("act::easeOut: %s", action ? "rate must be positive" : "null action");
        return nullptr;
    }
    // The easing curve needs a finite length to take a fraction of.
    if (action->durationMicros() == Action::kForever) {
        log("act::easeOut: cannot ease an endless action");
        return nullptr;
    }
    return make<EaseOut>(action, rate);
}
Action* speed(Action* action, float factor) {
    // The factor is a divisor for the duration and the leftover, so zero, negative values and NaN
    // are refused.
    if (!action || !(factor > 0)) {
        log("act::speed: %s", action ? "factor must be positive" : "null action");
        return nullptr;
    }
    return make<Speed>(action, factor);
}

}  // namespace act
}  // namespace engine
