// TableTicker: the one-line ticker at the top of a table, written once for the three tables: the
// server's notices one at a time and, at the tables that have them, the card-pattern task's text and
// the task-finished text; which text comes next, its start in the ticker's window and its end.
//
// The scene attaches the ticker to its window (a scroll view whose container becomes the ticker's own
// label, made once) and the two halves of the window's frame, gives it the sprites the task texts fly
// (stopped and hidden at each start; a task text waits while its sprites are missing), feeds it, and
// steps it every second. With the task-finished text the fare icon flies from the loudspeaker to its
// place, flipping; with the task text the coin turns and flies to the fare icon, then jumps home. The next text: nothing while a notice shows; a notice waits only for another notice or the
// task text; the task-finished text goes before the task text; the task text shows once, and again
// only after a notice or a task-finished text ended. A text wider than the window waits 1 s, scrolls
// to its end in 2 s and waits 1 s; a narrower one stands centred 2 s; the frame's halves blink once.
// The label is emptied after a notice where the table says so. Engine thread only.
#pragma once

#include <deque>
#include <string>

#include "engine/geom/Geometry.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

class TableTicker {
public:
    enum class Kind { None, Notice, TaskFinished, Task };
    static constexpr int kFontSize = 22;
    // What the rule of the next text reads.
    struct State {
        bool noticeQueued = false;
        bool noticeShowing = false;
        bool hasTask = false;
        bool taskShowing = false;
        bool taskShown = false;
        bool finishPending = false;
        bool finishShowing = false;
    };
    // The kind of text the rule above starts next.
    static Kind next(const State& state);

    TableTicker() = default;
    TableTicker(const TableTicker&) = delete;
    TableTicker& operator=(const TableTicker&) = delete;
    ~TableTicker();

    // Makes the label (once) and puts it into `window` (null: the ticker shows nothing).
    void attach(engine::ScrollView* window, engine::Node* halfLeft, engine::Node* halfRight);
    // The task texts' sprites (any may be null); the fare's and the coin's positions now are their
    // homes.
    void setFlights(engine::Node* fare, engine::Node* loudspeaker, engine::Node* coin);
    // Whether the label is emptied when a notice ends.
    void setEmptiedAfterNotice(bool emptied) { m_emptiedAfterNotice = emptied; }

    void queueNotice(const std::string& text) { m_notices.push_back(text); }
    // The card-pattern task's text (none when empty).
    void setTask(const std::string& text);
    // The task-finished text, shown before the task text.
    void setTaskFinished(const std::string& text);
    // The task gone (a hand's end, a change of table): its text is not shown again until set again;
    // with `finished`, a task-finished text not shown yet goes too.
    void dropTask(bool finished);

    // The kind of text due now.
    Kind due() const;
    // One second of the ticker: starts the text due (with its flight) and gives its kind, or None.
    Kind step();
    // Starts the text of `kind` (marking it showing; a notice leaves the queue); false when the
    // ticker has no window.
    bool start(Kind kind);
    // Whether the text started last is wider than the window.
    bool wide() const { return m_wide; }

    engine::Label* label() const { return m_label; }
    size_t noticesWaiting() const { return m_notices.size(); }
    bool noticeShowing() const { return m_noticeShowing; }

private:
    void ended(Kind kind);

    engine::ScrollView* m_window = nullptr;  // the scene's bound members, not retained
    engine::Node* m_halves[2] = {nullptr, nullptr};
    engine::Node* m_fare = nullptr;
    engine::Node* m_loudspeaker = nullptr;
    engine::Node* m_coin = nullptr;
    engine::Point m_fareHome;
    engine::Point m_coinHome;
    engine::Label* m_label = nullptr;  // retained once made
    bool m_emptiedAfterNotice = false;
    bool m_wide = false;

    std::deque<std::string> m_notices;
    std::string m_taskText;
    std::string m_finishText;
    bool m_noticeShowing = false;
    bool m_hasTask = false;
    bool m_taskShowing = false;
    bool m_taskShown = false;
    bool m_finishPending = false;
    bool m_finishShowing = false;
};
