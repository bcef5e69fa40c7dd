/*
 * Carries each touch from its begin to its end through a table of receivers and a map of live
 * touches. touchBegan asks the targeted receivers in sorted order and records who claimed; the
 * later phases go through finish, which serves those claimers and, if nothing swallowed the touch,
 * the standard receivers. Loops that call receivers run over copies of shared entries, so a
 * receiver may change the table from inside a call, and the removed flag stops further calls to
 * it. A live touch can vanish the same way, hence its id is looked up again after a receiver has
 * run.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

Point Touch::locationInView() const { return Director::instance()->toPixels(m_location); }

TouchDispatcher::~TouchDispatcher() { clear(); }

std::shared_ptr<TouchDispatcher::Entry> TouchDispatcher::find(const Node* receiver) const {
    for (const auto& e : m_entries)
        if (!e->removed && e->node.get() == receiver) return e;
    return nullptr;
}

void TouchDispatcher::add(Node* receiver, int priority, bool swallows) {
    if (!receiver) return;
    checkEngineThread("TouchDispatcher::add");
    if (auto e = find(receiver)) {
        // A repeated add keeps the entry and its order number, so the receiver holds its old place
        // among equal priorities; it also turns a standard receiver into a targeted one.
        e->priority = priority;
        e->swallows = swallows;
        e->standard = false;
        return;
    }
    m_entries.push_back(std::make_shared<Entry>(Entry{RefPtr<Node>(receiver), priority, swallows, false, ++m_order, false}));
}

void TouchDispatcher::addStandard(Node* receiver, int priority) {
    if (!receiver) return;
    if (auto e = find(receiver)) {
        e->priority = priority;
        e->standard = true;
        return;
    }
    m_entries.push_back(std::make_shared<Entry>(Entry{RefPtr<Node>(receiver), priority, false, true, ++m_order, false}));
}

void TouchDispatcher::remove(Node* receiver) {
    auto e = find(receiver);
    if (!e) return;
    // Copies held by a running dispatch check only this flag, so erasing the entry would not be
    // enough. The touch's swallower and swallowed fields are left alone: a swallowed touch stays
    // hidden from the standard receivers even after its taker is gone.
    e->removed = true;
    for (auto& [id, live] : m_touches)
        live.claimers.erase(std::remove(live.claimers.begin(), live.claimers.end(), e), live.claimers.end());
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), e), m_entries.end());
    // The node reference goes with the last holder of the entry (a dispatch in progress keeps it).
}

void TouchDispatcher::setPriority(Node* receiver, int priority) {
    if (auto e = find(receiver)) e->priority = priority;
}

bool TouchDispatcher::isRegistered(const Node* receiver) const { return find(receiver) != nullptr; }

bool TouchDispatcher::reachableAt(const Node* node, const Point& world) {
    // Starts at the parent, because the node's own hit test is left to its touchBegan. A null
    // node, or one with no parent, counts as reachable.
    for (const Node* up = node ? node->getParent() : nullptr; up; up = up->getParent())
        if (!up->passesTouchToContent(world)) return false;
    return true;
}

std::vector<std::shared_ptr<TouchDispatcher::Entry>> TouchDispatcher::sorted() const {
    std::vector<std::shared_ptr<Entry>> list = m_entries;
    std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<Entry>& a, const std::shared_ptr<Entry>& b) {
        // Lower numbers come first: priorities 0 (order 1), -130 (order 2) and 0 (order 3) are
        // asked as orders 2, 1, 3.
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    return list;
}

bool TouchDispatcher::blocked() const {
    Director* d = Director::existing();
    return d && d->isTransitioning();
}

bool TouchDispatcher::touchBegan(int id, const Point& world) {
    if (!checkEngineThread("TouchDispatcher::touchBegan") || blocked()) return false;
    // An id can still be live here, for instance because touchEnded drops an end that arrives
    // during a transition.
    if (m_touches.count(id)) {
        // A stale touch with the same id ends as cancelled before the new one starts.
        finish(id, m_touches[id].touch->location(), Phase::Cancelled);
    }
    Live& live = m_touches[id];
    live.touch = RefPtr<Touch>(makeAutoreleased<Touch>(id, world));
    // Held locally, so the touch outlives its map entry if a receiver clears the dispatcher or
    // ends this id during the loop.
    RefPtr<Touch> touch = live.touch;
    // A copy with values: priorities and additions made during the dispatch apply from the next touch.
    auto list = sorted();
    std::vector<std::shared_ptr<Entry>> standard;
    bool swallowed = false;
    for (auto& e : list) {
        if (e->removed) continue;
        if (e->standard) {
            // Set aside until the targeted receivers have been asked, whatever its priority,
            // because a swallowing claim shuts the standard ones out.
            standard.push_back(e);
            continue;
        }
        RefPtr<Node> node = e->node;
        if (!reachableAt(node.get(), world)) continue;
        bool claimed = node->touchBegan(touch.get());
        if (!claimed) continue;
        // A receiver that removed itself while claiming (a modal layer closing on a touch outside
        // it) hears no more of the touch, but its swallowing claim still keeps it from the layers
        // beneath.
        if (!e->removed) {
            auto it = m_touches.find(id);
            if (it != m_touches.end()) it->second.claimers.push_back(e);
        }
        if (e->swallows) {
            swallowed = true;
            auto it = m_touches.find(id);
            if (it != m_touches.end()) it->second.swallower = node;
            break;
        }
    }
    auto it = m_touches.find(id);
    if (it != m_touches.end()) it->second.swallowed = swallowed;
    if (!swallowed) {
        std::vector<Touch*> one{touch.get()};
        for (auto& e : standard)
            if (!e->removed) {
                RefPtr<Node> node = e->node;
                node->touchesBegan(one);
            }
    }
    // True says the touch was dispatched, even if nobody claimed it; takerOf tells who did.
    return true;
}

bool TouchDispatcher::finish(int id, const Point& world, Phase phase) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return false;
    RefPtr<Touch> touch = it->second.touch;
    touch->moveTo(world);
    std::vector<std::shared_ptr<Entry>> claimers = it->second.claimers;
    const bool swallowed = it->second.swallowed;
    // Ended and cancelled touches leave the map before the receivers are called, so during those
    // calls the id is already free for a new touch.
    if (phase != Phase::Moved) m_touches.erase(it);
    for (auto& e : claimers) {
        if (e->removed) continue;
        RefPtr<Node> node = e->node;
        switch (phase) {
            case Phase::Moved: node->touchMoved(touch.get()); break;
            case Phase::Ended: node->touchEnded(touch.get()); break;
            case Phase::Cancelled: node->touchCancelled(touch.get()); break;
        }
    }
    if (!swallowed) {
        std::vector<Touch*> one{touch.get()};
        // The table is read afresh, so a standard receiver added after the touch began gets its
        // later phases without having seen the begin.
        for (auto& e : sorted()) {
            if (e->removed || !e->standard) continue;
            RefPtr<Node> node = e->node;
            switch (phase) {
                case Phase::Moved: node->touchesMoved(one); break;
                case Phase::Ended: node->touchesEnded(one); break;
                case Phase::Cancelled: node->touchesCancelled(one); break;
            }
        }
    }
    return true;
}

bool TouchDispatcher::touchMoved(int id, const Point& world) {
    if (!checkEngineThread("TouchDispatcher::touchMoved") || blocked()) return false;
    return finish(id, world, Phase::Moved);
}

bool TouchDispatcher::touchEnded(int id, const Point& world) {
    if (!checkEngineThread("TouchDispatcher::touchEnded") || blocked()) return false;
    return finish(id, world, Phase::Ended);
}

bool TouchDispatcher::touchCancelled(int id, const Point& world) {
    if (!checkEngineThread("TouchDispatcher::touchCancelled") || blocked()) return false;
    return finish(id, world, Phase::Cancelled);
}

std::vector<TouchDispatcher::ReceiverInfo> TouchDispatcher::receivers() const {
    std::vector<ReceiverInfo> out;
    for (const auto& e : sorted())
        if (!e->removed) out.push_back({e->node.get(), e->priority, e->swallows, e->standard});
    return out;
}

std::vector<Node*> TouchDispatcher::claimersOf(int id) const {
    std::vector<Node*> out;
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return out;
    for (const auto& e : it->second.claimers)
        if (!e->removed) out.push_back(e->node.get());
    return out;
}

Node* TouchDispatcher::takerOf(int id) const {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return nullptr;
    if (it->second.swallower) return it->second.swallower.get();
    for (const auto& e : it->second.claimers)
        if (!e->removed) return e->node.get();
    return nullptr;
}

void TouchDispatcher::clear() {
    // Live touches are dropped without a cancelled call; the flags set next stop a dispatch still
    // working through its copy.
    m_touches.clear();
    for (auto& e : m_entries) e->removed = true;
    m_entries.clear();
}

}  // namespace engine
