/*
 * Holds the shared working parts of screens: touch priorities, the table of layout classes and the
 * reading and placing of layouts. Catalogues fill the table through registerLayoutClass; each
 * readLayout then builds a new library from it, so a class must be registered before a file naming
 * it is read.
 */
#include "lobbylayer/kit/ScreenKit.h"

#include <map>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace kit {

namespace {

// A function-local static is built on first use, so a catalogue may register from another file's
// static initialisation whatever the order.
std::map<std::string, LoaderMaker>& layoutClasses() {
    // Filled by the catalogues, also during static initialisation.
    static std::map<std::string, LoaderMaker> classes;
    return classes;
}

// Walks the whole subtree at the moment of the call; a menu added later keeps its own priority.
void serveMenusAt(engine::Node* node, int priority) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setTouchPriority(priority);
        serveMenusAt(child, priority);
    }
}

}  // namespace

bool isOwnScene(const engine::Node* panel) {
    return panel && dynamic_cast<const engine::Scene*>(panel->getParent()) != nullptr;
}

void swallowTouches(engine::Layer* layer, int priority) {
    engine::Director::instance()->touchDispatcher().add(layer, priority, true);
    // For a dialog at -470 the menus get -471.
    serveMenusAt(layer, priority - 1);
}

// Uses the panel's bounding box, not its bare content size.
bool touchOutside(engine::Node* panel, engine::Touch* touch) {
    if (!panel || !touch) return true;
    const engine::Node* parent = panel->getParent();
    const engine::Point at = parent ? parent->convertToNodeSpace(touch->location()) : touch->location();
    return !panel->getBoundingBox().contains(at);
}

void registerLayoutClass(const std::string& className, LoaderMaker make) {
    if (className.empty() || !make) return;
    // Registering a name twice keeps the later maker.
    layoutClasses()[className] = make;
}

engine::LoaderLibrary* layoutLibrary() {
    engine::LoaderLibrary* library = engine::LoaderLibrary::create();
    for (const auto& entry : layoutClasses()) library->registerLoader(entry.first, entry.second());
    return library;
}

engine::Node* readLayout(const std::string& file, engine::RefCounted* owner) {
    engine::LayoutReader reader(layoutLibrary());
    return reader.read(file, owner);
}

void placeDialog(engine::Node* parent, engine::Node* dialog, int z, int tag) {
    if (!parent || !dialog) return;
    dialog->setAnchorPoint(engine::Point(0, 0));
    dialog->setPosition(engine::Point(0, 0));
    parent->addChild(dialog, z, tag);
}

void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace kit
