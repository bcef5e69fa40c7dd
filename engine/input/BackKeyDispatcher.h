// The back key: a press calls keyBackClicked on every registered node, newest first, skipping any
// removed meanwhile. Layers register through setBackKeyEnabled while on stage. A node is retained
// while registered and during its call. Engine thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace engine {

class Node;

class BackKeyDispatcher {
public:
    void add(Node* receiver);
    void remove(Node* receiver);
    bool isRegistered(const Node* receiver) const;
    void press();
    std::vector<Node*> receivers() const;  // newest first
    void clear();

private:
    struct Entry {
        RefPtr<Node> node;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;  // oldest first
};

}  // namespace engine
