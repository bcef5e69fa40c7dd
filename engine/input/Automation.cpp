#include "engine/input/Automation.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace automation {
namespace {
constexpr int kAutomationTouchId = 9001;  // far from the host's finger ids
}

Node* find(const std::string& nameOrPath) { return findNode(Director::instance()->runningScene(), nameOrPath); }

bool tapAt(const Point& world) {
    TouchDispatcher& d = Director::instance()->touchDispatcher();
    if (!d.touchBegan(kAutomationTouchId, world)) {
        log("automation: tap at (%.1f, %.1f) not dispatched", static_cast<double>(world.x),
            static_cast<double>(world.y));
        return false;
    }
    d.touchEnded(kAutomationTouchId, world);
    return true;
}

bool tapNode(Node* node) {
    if (!node) return false;
    RefPtr<Node> keep(node);
    return tapAt(node->worldBoundingBox().center());
}

bool tap(const std::string& nameOrPath) {
    Node* n = find(nameOrPath);
    if (!n) {
        log("automation: no node %s", nameOrPath.c_str());
        return false;
    }
    return tapNode(n);
}

bool typeInto(const std::string& nameOrPath, const std::string& text) {
    Node* n = find(nameOrPath);
    if (!n) {
        log("automation: no node %s", nameOrPath.c_str());
        return false;
    }
    auto* input = dynamic_cast<TextInput*>(n);
    if (!input) {
        log("automation: %s is a %s, not a text input", nameOrPath.c_str(), n->kind());
        return false;
    }
    RefPtr<TextInput> keep(input);
    input->beginEditing();
    input->setText(std::string());
    input->typeText(text);
    input->endEditing();
    return true;
}

bool pressBack() {
    Director::instance()->backKeyDispatcher().press();
    return true;
}

bool touchInView(TouchPhase phase, int id, const Point& pixels) {
    Director* director = Director::instance();
    TouchDispatcher& d = director->touchDispatcher();
    Point world = director->toWorld(pixels);
    switch (phase) {
        case TouchPhase::Began: return d.touchBegan(id, world);
        case TouchPhase::Moved: return d.touchMoved(id, world);
        case TouchPhase::Ended: return d.touchEnded(id, world);
        case TouchPhase::Cancelled: return d.touchCancelled(id, world);
    }
    return false;
}

std::string dumpRunningScene(bool includeHidden) {
    DumpOptions options;
    options.hidden = includeHidden;
    return dumpTree(Director::instance()->runningScene(), options);
}

}  // namespace automation
}  // namespace engine
