/*
 * Decides what one press of the back key closes. pressBackKey chooses among the registered screens
 * the taker whose target is drawn on top and lets it act, while a BackKeyOrder is a list of rows
 * with which a screen can find and close its first open dialog. The time of the last accepted
 * press is shared by all screens, so a double press cannot close one thing after another.
 */
#include "lobbylayer/kit/BackKey.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/scene/Node.h"

namespace kit {

namespace {

constexpr int64_t kDebounceMillis = 400;
// The last press acted on, shared by every screen.
int64_t s_lastPress = 0;

// The node's ancestors from its root down to the node itself.
std::vector<const engine::Node*> chainOf(const engine::Node* node) {
    std::vector<const engine::Node*> chain;
    for (; node; node = node->getParent()) chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

size_t indexIn(const engine::Node* parent, const engine::Node* child) {
    const auto& children = parent->getChildren();
    return static_cast<size_t>(std::find(children.begin(), children.end(), child) - children.begin());
}

}  // namespace

// Rows are tried in the order they were added, so the order of these calls is the closing
// priority. A row without a close function is simply removed from its parent.
BackKeyOrder& BackKeyOrder::remove(std::initializer_list<int> tags) {
    for (int tag : tags) m_rows.push_back(Row{tag, nullptr, nullptr});
    return *this;
}

BackKeyOrder& BackKeyOrder::close(int tag, Close close) {
    m_rows.push_back(Row{tag, nullptr, std::move(close)});
    return *this;
}

BackKeyOrder& BackKeyOrder::shown(Find find, Close close) {
    // The tag is only a filler: openRow asks the find function and looks at the tag only when
    // there is none.
    m_rows.push_back(Row{engine::Node::kNoTag, std::move(find), std::move(close)});
    return *this;
}

// The first row whose node exists wins, whatever is drawn on top. A null screen leaves only the
// rows with a find function able to match.
const BackKeyOrder::Row* BackKeyOrder::openRow(const engine::Node* screen, engine::Node** node) const {
    for (const Row& row : m_rows) {
        engine::Node* found = row.find ? row.find() : (screen ? screen->getChildByTag(row.tag) : nullptr);
        if (!found) continue;
        *node = found;
        return &row;
    }
    return nullptr;
}

engine::Node* BackKeyOrder::firstOpen(const engine::Node* screen) const {
    engine::Node* node = nullptr;
    openRow(screen, &node);
    return node;
}

bool BackKeyOrder::closeFirst(engine::Node* screen) const {
    engine::Node* node = nullptr;
    const Row* row = openRow(screen, &node);
    if (!row) return false;
    engine::RefPtr<engine::Node> keep(node);  // alive through its own close
    if (row->close)
        row->close(node);
    else
        node->removeFromParent(true);
    return true;
}

bool drawnAbove(const engine::Node* a, const engine::Node* b) {
    if (!a || !b || a == b) return false;
    const std::vector<const engine::Node*> ca = chainOf(a);
    const std::vector<const engine::Node*> cb = chainOf(b);
    // Nodes under different roots have no common drawing order, so the answer is false whichever
    // way round they are asked.
    if (ca.front() != cb.front()) return false;
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // One is the other's ancestor: the descendant is over it unless it hangs beneath it.
    if (i == cb.size()) return ca[i]->getLocalZOrder() >= 0;
    if (i == ca.size()) return cb[i]->getLocalZOrder() < 0;
    // The equal roots make i at least 1, so this is the deepest common ancestor. For chains
    // root-A-x and root-B, i is 1 and A is compared with B: the later child in the list counts as
    // above, however deep x lies.
    const engine::Node* parent = ca[i - 1];
    return indexIn(parent, ca[i]) > indexIn(parent, cb[i]);
}

bool pressBackKey() {
    const int64_t now = engine::Clock::nowMillis();
    // A press exactly 400 ms after the last accepted one is still dropped; at 401 ms it passes.
    if (now - s_lastPress <= kDebounceMillis) return false;
    BackKeyTaker* chosen = nullptr;
    engine::Node* chosenTarget = nullptr;
    std::vector<engine::RefPtr<engine::Node>> held;  // the takers stay alive through the press
    for (engine::Node* receiver : engine::Director::instance()->backKeyDispatcher().receivers()) {
        auto* taker = dynamic_cast<BackKeyTaker*>(receiver);
        if (!taker || !receiver->isRunning()) continue;
        // A taker without a target has nothing to close at the moment and leaves the press to the
        // others.
        engine::Node* target = taker->backKeyTarget();
        if (!target) continue;
        held.emplace_back(receiver);
        // Newest first: a later receiver wins only when its target is drawn strictly over.
        if (!chosen || drawnAbove(target, chosenTarget)) {
            chosen = taker;
            chosenTarget = target;
        }
    }
    if (!chosen) return false;
    // Stamped only when a taker was found, so an unanswered press does not delay the next, and
    // before takeBackKey, so a press raised from inside it within 400 ms is dropped.
    s_lastPress = now;
    chosen->takeBackKey();
    return true;
}

void resetBackKeyPress() {
    s_lastPress = 0;
}

}  // namespace kit
