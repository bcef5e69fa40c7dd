/*
 * Chooses, starts and ends the texts of a one-line ticker. Each second step asks due for the next
 * kind, start puts its text into the label and marks it showing, and an action at the end of the
 * label's sequence calls ended, which clears the marks so that another text can follow. The
 * showing flags thus bridge the time between a start and its end call. attach has to come before
 * stepping, and setFlights before the task texts can run.
 */
#include "Classes/GameLayer/widgets/TableTicker.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "lobbylayer/BaseLayer.h"

namespace {

const engine::Color3 kTickerColour(128, 128, 128);
constexpr const char* kCoinSheet = "Hall/coin/coin";
constexpr int kCoinFrames = 6;

}  // namespace

TableTicker::~TableTicker() {
    if (!m_label) return;
    m_label->stopAllActions();  // their end calls come back here
    // Gives back the reference taken in attach.
    m_label->release();
}

void TableTicker::attach(engine::ScrollView* window, engine::Node* halfLeft, engine::Node* halfRight) {
    m_window = window;
    m_halves[0] = halfLeft;
    m_halves[1] = halfRight;
    if (!window) return;
    if (!m_label) {
        m_label = engine::Label::create("", "", kFontSize);
        m_label->setName("m_tickerLabel");
        m_label->setAnchorPoint(engine::Point(0, 0));
        // The ticker keeps using this raw pointer in later calls and in its destructor, so it
        // holds a reference of its own.
        m_label->retain();
    }
    window->setDirection(engine::ScrollDirection::None);
    if (window->getContainer() != m_label) window->setContainer(m_label);
}

void TableTicker::setFlights(engine::Node* fare, engine::Node* loudspeaker, engine::Node* coin) {
    m_fare = fare;
    m_loudspeaker = loudspeaker;
    m_coin = coin;
    // Homes are read once, here, because the flights move the sprites; call this while they stand
    // at their layout places.
    if (fare) m_fareHome = fare->getPosition();
    if (coin) m_coinHome = coin->getPosition();
}

void TableTicker::setTask(const std::string& text) {
    m_taskText = text;
    m_hasTask = !text.empty();
}

void TableTicker::setTaskFinished(const std::string& text) {
    m_finishText = text;
    m_finishPending = true;
}

TableTicker::Kind TableTicker::next(const State& s) {
    if (s.noticeShowing) return Kind::None;
    // A queued notice holds back both task texts. It may cut off a task-finished text that is
    // showing: that text's end call is then lost, finishPending stays set, and the text starts
    // afresh after the notice.
    if (s.noticeQueued) return s.taskShowing ? Kind::None : Kind::Notice;
    if (!s.hasTask && !s.finishPending) return Kind::None;
    if (s.taskShowing || s.finishShowing) return Kind::None;
    // Past the check above, a missing task means that a finish is pending, so both conditions lead
    // to the same text.
    if (s.finishPending || !s.hasTask) return Kind::TaskFinished;
    return s.taskShown ? Kind::None : Kind::Task;
}

TableTicker::Kind TableTicker::due() const {
    State s;
    s.noticeQueued = !m_notices.empty();
    s.noticeShowing = m_noticeShowing;
    s.hasTask = m_hasTask;
    s.taskShowing = m_taskShowing;
    s.taskShown = m_taskShown;
    s.finishPending = m_finishPending;
    s.finishShowing = m_finishShowing;
    return next(s);
}

// A text already running is not cut short; its own end call clears its showing flag. Clearing
// m_taskShown lets a task set later show without waiting for another text.
void TableTicker::dropTask(bool finished) {
    m_hasTask = false;
    m_taskShown = false;
    if (finished) {
        m_taskText.clear();
        m_finishPending = false;
    }
}

TableTicker::Kind TableTicker::step() {
    namespace act = engine::act;
    const Kind kind = due();
    // Tested before start, so no flag is set while sprites are missing and the text is tried again
    // at the next step.
    if (kind == Kind::TaskFinished && (!m_window || !m_fare || !m_loudspeaker)) return Kind::None;
    if (kind == Kind::Task && (!m_window || !m_coin || !m_fare)) return Kind::None;
    // start has to run before the flights are built: it stops and hides the coin and the fare
    // icon, and it sets m_wide, which the timings below read.
    if (kind == Kind::None || !start(kind)) return Kind::None;
    // A wide text stands still for its first second, so the flight waits too and then moves during
    // the same 2 s as the scroll.
    const float late = m_wide ? 1.0f : 0.0f;
    if (kind == Kind::TaskFinished) {
        m_fare->setPosition(m_loudspeaker->getPosition());
        m_fare->runAction(act::sequence({act::wait(late), act::show(), act::moveTo(2.0f, m_fareHome), act::hide()}));
        // One flip takes 0.4 s, so 10 of them fill the 4 s of a wide text and 5 the 2 s of a
        // narrow one.
        m_fare->runAction(act::repeat(act::sequence({act::scaleTo(0.2f, 0.0f, 0.3f), act::scaleTo(0.2f, 0.3f, 0.3f)}),
                                      m_wide ? 10 : 5));
    } else if (kind == Kind::Task) {
        if (engine::Action* frames = AnimateManager::AddAnimateFrames(kCoinSheet, 0.1f, kCoinFrames, -1)) {
            m_coin->runAction(frames);
            // The running animation holds its frames; the cache need not keep them.
            engine::SpriteFrameCache::instance().removeFramesFromFile(std::string(kCoinSheet) + ".plist");
        }
        // Runs beside the frame animation on the same node. The last action puts the hidden coin
        // back home, ready for the next flight.
        m_coin->runAction(act::sequence({act::wait(late), act::show(), act::moveTo(2.0f, m_fare->getPosition()),
                                         act::hide(), act::placeAt(m_coinHome)}));
    }
    return kind;
}

bool TableTicker::start(Kind kind) {
    std::string text;
    switch (kind) {
        case Kind::Notice:
            if (m_notices.empty()) return false;
            m_noticeShowing = true;
            text = m_notices.front();
            m_notices.pop_front();
            break;
        case Kind::TaskFinished:
            m_finishShowing = true;
            text = m_finishText;
            break;
        case Kind::Task:
            m_taskShowing = true;
            text = m_taskText;
            break;
        case Kind::None:
            return false;
    }
    m_wide = false;
    if (!m_window || !m_label) return false;
    // Drops the end call of a text still running, which would otherwise clear the flags in the
    // middle of the new one.
    m_label->stopAllActions();
    for (engine::Node* decoration : {m_coin, m_fare}) {
        if (!decoration) continue;
        decoration->stopAllActions();
        decoration->setVisible(false);
    }
    m_label->setString(text);
    m_label->setColor(kTickerColour);
    // The width is measured after setString, since it depends on the new text.
    const float w = m_label->getContentSize().width;
    const float v = m_window->getViewSize().width;
    const float y = 0;
    m_wide = v < w;
    engine::Action* end = engine::act::callFn([this, kind]() { ended(kind); });
    if (m_wide) {
        m_label->setPosition(engine::Point(0, y));
        // With a window of 400 and a text of 600 the label moves by -200, which brings its right
        // edge to the window's right edge.
        m_label->runAction(engine::act::sequence({engine::act::wait(1.0f), engine::act::moveBy(2.0f, engine::Point(v - w, 0)),
                                                  engine::act::wait(1.0f), end}));
    } else {
        // A text of 300 in a window of 400 starts at x = 50.
        m_label->setPosition(engine::Point((v - w) / 2, y));
        m_label->runAction(engine::act::sequence({engine::act::wait(2.0f), end}));
    }
    for (engine::Node* half : m_halves) {
        if (!half) continue;
        half->runAction(engine::act::sequence({engine::act::hide(), engine::act::wait(1.0f), engine::act::show(),
                                               engine::act::wait(1.0f), engine::act::hide()}));
    }
    return true;
}

void TableTicker::ended(Kind kind) {
    // All three flags go, whichever kind ended, because a text that was cut off by this one had no
    // end call to clear its own.
    m_noticeShowing = false;
    m_taskShowing = false;
    m_finishShowing = false;
    // True only after the task text itself; the end of another kind resets it, which is what lets
    // the task text come round again.
    m_taskShown = kind == Kind::Task;
    // Cleared at the end and not at the start, so an interrupted task-finished text remains due.
    if (kind == Kind::TaskFinished) m_finishPending = false;
    if (kind == Kind::Notice && m_emptiedAfterNotice && m_label) m_label->setString("");
}
