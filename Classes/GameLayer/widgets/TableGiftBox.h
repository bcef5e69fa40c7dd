// TableGiftBox: the online-time gift of a six-seat table, as its scene lays it out: the closed box (a
// sprite), the countdown label and the claim item, with the seconds left until the gift can be
// claimed (-1 until a gift state has arrived).
//
// The scene binds its three layout members (not retained: they are the scene's own) and forwards the
// server's gift state and gift given, and its 1 s tick. The countdown runs only while a hand runs;
// it reads "MM:SS" with the minutes counting on past 59 (an hour left reads "60:00"). At 0 the label
// shows the claim text and the claim item shows, enabled, in place of the closed box. With no further
// gift everything hides and the scene stops its tick for the rest of the visit. A member left unbound
// is skipped. Engine thread only.
#pragma once

#include <string>

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

class TableGiftBox {
public:
    // The countdown text of `seconds` left.
    static std::string countdownText(int seconds);

    void bind(engine::Sprite* closedBox, engine::Label* countdown, engine::MenuItem* claim);
    bool bound() const { return m_box && m_countdown && m_claim; }

    // A gift state: the seconds left are total - passed (at least 0). True while a gift follows
    // (total above 0): the closed box and the countdown show, the claim item hides; false: all three
    // hide and the caller stops its tick.
    bool setState(int total, int passed);
    // A gift given: the next gift is `nextSeconds` away. True and false as for setState.
    bool given(int nextSeconds);
    // One second: between hands the countdown hides and nothing counts; during a hand it shows the
    // time left (or, at 0, the claim text and the claim item) and counts one second down.
    void tick(bool handRunning);
    // A change of table: the countdown empty, the closed box hidden, the claim item disabled until
    // the gift can be claimed again.
    void reset();

    int seconds() const { return m_seconds; }
    bool claimable() const { return m_seconds == 0; }

private:
    // Closed box and countdown shown and the claim item hidden, or all three hidden.
    bool showCounting(bool counting);

    engine::Sprite* m_box = nullptr;
    engine::Label* m_countdown = nullptr;
    engine::MenuItem* m_claim = nullptr;
    int m_seconds = -1;
};
