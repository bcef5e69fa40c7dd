// What the gift screens' tests read of a dialog's tree, and the opener that counts their callbacks.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Label.h"
#include "engine/test/TestHooks.h"

namespace gifttest {

// The text of the label of that name under root ("<none>" without one).
inline std::string text(engine::Node* root, const char* name) {
    auto* label = dynamic_cast<engine::Label*>(engine::test::find(root, name));
    return label ? label->getString() : "<none>";
}

// Whether the node of that name under root exists and is visible.
inline bool shown(engine::Node* root, const char* name) {
    engine::Node* n = engine::test::find(root, name);
    return n && n->isVisible();
}

// The hall's side of a dialog: counts the start-game and close callbacks.
class Opener : public engine::RefCounted {
public:
    void onStart(engine::RefCounted*) { ++starts; }
    void onClose(engine::RefCounted*) { ++closes; }
    int starts = 0;
    int closes = 0;
};

}  // namespace gifttest
