/*
 * Turns host events into engine calls: touches go to the director's touch dispatcher, the back key
 * to its back-key dispatcher, and entered text to the text input being edited.
 */
#include "engine/input/HostInput.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace input {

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

bool pressBack() {
    Director::instance()->backKeyDispatcher().press();
    return true;
}

bool textEntered(const std::string& text) {
    TextInput* field = TextInput::beingEdited();
    if (!field) {
        log("input: text entered while no text input is being edited");
        return false;
    }
    // Holds the field through all three calls below, in case one of them releases its last other
    // reference.
    RefPtr<TextInput> keep(field);
    // Emptying comes before typing, so the new text replaces the old instead of joining it.
    field->setText(std::string());
    field->typeText(text);
    field->endEditing();
    return true;
}

}  // namespace input
}  // namespace engine
