/*
 * Owns the running actions and steps them once per frame. Adding an action starts it and files one
 * entry in three places: the ordered list that the step walks, and two look-ups, by action and by
 * target. Stopping takes the entry out of both look-ups at once but only marks it in the list, so
 * a step in progress keeps its indices; a later compaction frees the marked entries. beginFrame
 * must set the frame number before tick, since an entry's first step depends on it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Below this many entries a compaction is never worth its pass.
constexpr size_t kCompactFloor = 64;
}  // namespace

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    checkEngineThread("ActionManager::addAction");
    // An action holds a single target and elapsed time, so a second run at the same time would
    // overwrite the first.
    if (m_running.count(action)) {
        log("ActionManager: action %s is already running", action->kind());
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->action = RefPtr<Action>(action);
    // An action added during frame 7 gets 8 here, and tick skips it until then.
    e->firstFrame = m_frame + 1;
    e->removed = false;
    action->start(target);
    // Entries live on the heap, so these raw pointers stay valid when the list grows or is
    // partitioned.
    m_running[action] = e.get();
    m_byTarget[target].push_back(e.get());
    m_entries.push_back(std::move(e));
}

void ActionManager::dropFromTarget(const Entry& e) {
    auto it = m_byTarget.find(e.target);
    if (it == m_byTarget.end()) return;
    std::vector<Entry*>& list = it->second;
    auto at = std::find(list.begin(), list.end(), &e);
    if (at != list.end()) list.erase(at);
    // Empty lists are erased, so the map holds only targets with running actions.
    if (list.empty()) m_byTarget.erase(it);
}

void ActionManager::markRemoved(Entry& e, Released& released) {
    // Makes a second stop harmless, and keeps m_stopped equal to the marked entries.
    if (e.removed) return;
    e.removed = true;
    ++m_stopped;
    m_running.erase(e.action.get());
    e.action->stop();
    // During a step the entry keeps its action until the step's compaction; otherwise it goes now.
    if (!m_ticking) released.push_back(std::move(e.action));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto it = m_running.find(action);
    if (it == m_running.end()) return;
    Entry& e = *it->second;
    Released released;
    dropFromTarget(e);
    markRemoved(e, released);
    compactIfSparse();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    // The loop must return after the first match: dropFromTarget erases from the list being walked
    // and may erase the list itself.
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) {
            Released released;
            dropFromTarget(*e);
            markRemoved(*e, released);
            compactIfSparse();
            return;
        }
}

void ActionManager::removeAllFromTarget(const Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    // The list is taken out of the map first, since stopping an action may change the map.
    std::vector<Entry*> list = std::move(it->second);
    m_byTarget.erase(it);
    Released released;
    for (Entry* e : list) markRemoved(*e, released);
    compactIfSparse();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return nullptr;
    // Listed entries are running ones, so their action is not null. The first one started wins
    // when tags repeat; the caller gets a pointer without a reference.
    for (const Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : it->second.size();
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return out;
    for (const Entry* e : it->second) out.push_back(e->action.get());
    return out;
}

size_t ActionManager::totalRunning() const { return m_running.size(); }

void ActionManager::tick(int64_t dtMicros) {
    // A count rather than a flag, so that with nested steps only the outermost compacts.
    ++m_ticking;
    // Entries appended by call-backs lie beyond this bound and wait for a later pass.
    const size_t n = m_entries.size();
    Released unused;  // nothing is released during a step
    for (size_t i = 0; i < n; ++i) {
        Entry* e = m_entries[i].get();
        // The removed test must come first: a stopped entry's target may already be destroyed.
        if (e->removed || e->firstFrame > m_frame || !e->target->isRunning()) continue;
        // Both are held through the step, because a call-back may drop the last other reference to
        // either.
        RefPtr<Node> target(e->target);
        RefPtr<Action> action(e->action);
        int64_t left = action->advance(dtMicros);
        // A call-back may have stopped this action already, in which case there is nothing left to
        // drop.
        if (left >= 0 && !e->removed) {
            dropFromTarget(*e);
            markRemoved(*e, unused);
        }
    }
    --m_ticking;
    if (!m_ticking) compact();
}

void ActionManager::compactIfSparse() {
    if (m_ticking) return;
    // More than half the list must be stopped: 65 stopped of 129 compacts, 65 of 130 does not.
    if (m_stopped > kCompactFloor && m_stopped * 2 > m_entries.size()) compact();
}

void ActionManager::compact() {
    if (m_stopped == 0) return;
    m_stopped = 0;
    // Moved out first: releasing an action may release a call-back target whose destructor stops
    // actions again.
    std::vector<std::unique_ptr<Entry>> dead;
    // Stable, so the surviving actions keep stepping in the order started.
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                      [](const std::unique_ptr<Entry>& e) { return !e->removed; });
    std::move(keep, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(keep, m_entries.end());
    dead.clear();
}

void ActionManager::clear() {
    Released released;
    m_byTarget.clear();
    // By index: a stopped action may start another, which is appended and stopped in turn.
    for (size_t i = 0; i < m_entries.size(); ++i) markRemoved(*m_entries[i], released);
    // Cleared again for actions that were started while the loop was stopping others.
    m_byTarget.clear();
    if (!m_ticking) compact();
}

}  // namespace engine
