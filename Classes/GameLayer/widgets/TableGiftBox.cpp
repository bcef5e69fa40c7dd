/*
 * Drives a gift countdown from server states and a one-second tick. setState and given load the
 * seconds and choose what shows; tick then draws the time, counts down and swaps the closed box
 * for the claim item at 0. Both loaders return whether a gift follows, and the caller has to act
 * on false.
 */
#include "Classes/GameLayer/widgets/TableGiftBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

}  // namespace

std::string TableGiftBox::countdownText(int seconds) {
    char text[24];
    // Minutes are not split into hours: 3725 seconds read "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TableGiftBox::bind(engine::Sprite* closedBox, engine::Label* countdown, engine::MenuItem* claim) {
    m_box = closedBox;
    m_countdown = countdown;
    m_claim = claim;
}

bool TableGiftBox::showCounting(bool counting) {
    kit::show(m_box, counting);
    kit::show(m_countdown, counting);
    kit::show(m_claim, false);
    return counting;
}

bool TableGiftBox::setState(int total, int passed) {
    // A total of 0 also gives 0 seconds, which tick would treat as a claimable gift, so the caller
    // must stop ticking when this returns false.
    m_seconds = std::max(0, total - passed);
    return showCounting(total > 0);
}

bool TableGiftBox::given(int nextSeconds) {
    m_seconds = nextSeconds;
    return showCounting(nextSeconds > 0);
}

void TableGiftBox::tick(bool handRunning) {
    if (!handRunning) {
        kit::show(m_countdown, false);
        return;
    }
    if (m_seconds == -1) return;
    if (m_countdown) {
        m_countdown->setString(m_seconds == 0 ? kit::lang("GAME_TIPS_GIFT") : countdownText(m_seconds));
        m_countdown->setVisible(true);
    }
    // Runs again at each tick of a hand while the seconds stay 0, so the claim item returns even
    // if it was hidden or disabled in between.
    if (m_seconds == 0 && m_claim) {
        m_claim->setEnabled(true);
        m_claim->setVisible(true);
        kit::show(m_box, false);
    }
    // Counting after drawing lets a loaded value of 1 show "00:01" for one tick before the claim
    // text. Stopping at 0 keeps the value from reaching -1, which means no state yet.
    if (m_seconds > 0) --m_seconds;
}

// m_seconds is kept, so the next tick during a hand fills the label again.
void TableGiftBox::reset() {
    if (m_countdown) m_countdown->setString("");
    kit::show(m_box, false);
    if (m_claim) m_claim->setEnabled(false);
}
