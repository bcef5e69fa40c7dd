/*
 * Delivers each event to the registered listeners through one loop: the overloads without a
 * payload or with an int or flag end in the void* form. That form and the list functions share a
 * depth counter, which decides whether a removal erases at once or leaves a null slot for later.
 */
#include "Core/GameEventProducer.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/EngineThread.h"

void GameEventProducer::checkThread(const char* what) const {
    if (m_threads == Threads::kEngineThread) engine::checkEngineThread(what);
}

int GameEventProducer::fireEvent(int source, int id) { return fireEvent(source, id, static_cast<void*>(nullptr)); }

int GameEventProducer::fireEvent(int source, int id, int value) {
    // The int travels in the payload word itself.
    return fireEvent(source, id, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

int GameEventProducer::fireEvent(int source, int id, bool flag) { return fireEvent(source, id, flag ? 1 : 0); }

int GameEventProducer::fireEvent(int source, int id, void* data) {
    checkThread("GameEventProducer::fireEvent");
    // Fixed before the first handler runs, so listeners appended meanwhile lie beyond n. With [A,
    // B, C], if A removes B and adds D, the list becomes [A, null, C, D]: index 1 is skipped, C is
    // called and the loop stops at 3.
    const size_t n = m_listeners.size();
    ++m_dispatchDepth;
    for (size_t i = 0; i < n && i < m_listeners.size(); ++i) {
        // Read afresh: an earlier handler may have removed this listener.
        IGameEvent* listener = m_listeners[i];
        if (listener != nullptr) listener->onGameEvent(source, id, data);
    }
    // Compacting inside a nested dispatch would shift listeners under the outer loop's index,
    // which would then miss one.
    if (--m_dispatchDepth == 0 && m_hasHoles) compact();
    return 0;
}

int GameEventProducer::addListener(IGameEvent* listener) {
    if (listener == nullptr) return 0;
    checkThread("GameEventProducer::addListener");
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
    return 0;
}

int GameEventProducer::removeListener(IGameEvent* listener) {
    if (listener == nullptr) return 0;
    checkThread("GameEventProducer::removeListener");
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return 0;
    if (m_dispatchDepth > 0) {
        *it = nullptr;
        m_hasHoles = true;
    } else {
        m_listeners.erase(it);
    }
    return 0;
}

void GameEventProducer::compact() {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
    m_hasHoles = false;
}
