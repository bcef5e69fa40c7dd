/*
 * Keeps the back-key receivers in the order they registered and calls them in reverse on a press;
 * each registration is a shared entry, so the removed flag set by remove or clear also reaches the
 * copy a running press works through.
 */
#include "engine/input/BackKeyDispatcher.h"

#include <algorithm>

#include "engine/base/EngineThread.h"
#include "engine/scene/Node.h"

namespace engine {

void BackKeyDispatcher::add(Node* receiver) {
    if (!receiver || isRegistered(receiver)) return;
    m_entries.push_back(std::make_shared<Entry>(Entry{RefPtr<Node>(receiver), false}));
}

void BackKeyDispatcher::remove(Node* receiver) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if ((*it)->node.get() == receiver) {
            (*it)->removed = true;
            m_entries.erase(it);
            return;
        }
}

bool BackKeyDispatcher::isRegistered(const Node* receiver) const {
    for (const auto& e : m_entries)
        if (e->node.get() == receiver) return true;
    return false;
}

void BackKeyDispatcher::press() {
    if (!checkEngineThread("BackKeyDispatcher::press")) return;
    // With A, B and C added in that order, C is called first; if it removes A, only B follows, and
    // a node added meanwhile waits for the next press.
    std::vector<std::shared_ptr<Entry>> list(m_entries.rbegin(), m_entries.rend());
    for (auto& e : list) {
        if (e->removed) continue;
        RefPtr<Node> node = e->node;
        node->keyBackClicked();
    }
}

std::vector<Node*> BackKeyDispatcher::receivers() const {
    std::vector<Node*> out;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) out.push_back((*it)->node.get());
    return out;
}

void BackKeyDispatcher::clear() {
    for (auto& e : m_entries) e->removed = true;
    m_entries.clear();
}

}  // namespace engine
