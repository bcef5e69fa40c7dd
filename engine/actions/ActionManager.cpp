#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    checkEngineThread("ActionManager::addAction");
    for (const auto& e : m_entries)
        if (!e->removed && e->action.get() == action) {
            log("ActionManager: action %s is already running", action->kind());
            return;
        }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->action = RefPtr<Action>(action);
    e->firstFrame = m_frame + 1;
    e->removed = false;
    action->start(target);
    ++m_live[target];
    m_entries.push_back(std::move(e));
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    m_dirty = true;
    auto it = m_live.find(e.target);
    if (it != m_live.end() && --it->second <= 0) m_live.erase(it);
    e.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : m_entries)
        if (!e->removed && e->action.get() == action) markRemoved(*e);
    if (!m_ticking) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (m_live.find(target) == m_live.end()) return;
    for (auto& e : m_entries)
        if (!e->removed && e->target == target && e->action->getTag() == tag) {
            markRemoved(*e);
            break;
        }
    if (!m_ticking) compact();
}

void ActionManager::removeAllFromTarget(const Node* target) {
    if (m_live.find(target) == m_live.end()) return;
    for (auto& e : m_entries)
        if (!e->removed && e->target == target) markRemoved(*e);
    if (!m_ticking) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (m_live.find(target) == m_live.end()) return nullptr;
    for (const auto& e : m_entries)
        if (!e->removed && e->target == target && e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = m_live.find(target);
    return it == m_live.end() ? 0 : static_cast<size_t>(it->second);
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    if (m_live.find(target) == m_live.end()) return out;
    for (const auto& e : m_entries)
        if (!e->removed && e->target == target) out.push_back(e->action.get());
    return out;
}

size_t ActionManager::totalRunning() const {
    size_t n = 0;
    for (const auto& e : m_entries) n += e->removed ? 0 : 1;
    return n;
}

void ActionManager::tick(int64_t dtMicros) {
    ++m_ticking;
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = m_entries[i].get();
        if (e->removed || e->firstFrame > m_frame || !e->target->isRunning()) continue;
        RefPtr<Node> target(e->target);
        RefPtr<Action> action(e->action);
        int64_t left = action->advance(dtMicros);
        if (left >= 0 && !e->removed) markRemoved(*e);
    }
    --m_ticking;
    if (!m_ticking) compact();
}

void ActionManager::compact() {
    if (!m_dirty) return;
    m_dirty = false;
    // Moved out first: releasing an action may release a call-back target whose destructor stops
    // actions again.
    std::vector<std::unique_ptr<Entry>> dead;
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                      [](const std::unique_ptr<Entry>& e) { return !e->removed; });
    std::move(keep, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(keep, m_entries.end());
    dead.clear();
}

void ActionManager::clear() {
    for (auto& e : m_entries) markRemoved(*e);
    if (!m_ticking) compact();
}

}  // namespace engine
