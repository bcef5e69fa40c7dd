/*
 * Turns touches into button presses. A Menu follows one touch by its id, holds the item under it
 * in m_current and moves the selected state from item to item as the touch moves; the end of the
 * touch activates the item held then. A MenuItem derives its visible sprite from its enabled and
 * selected flags, and changes to these or to its pictures pass through updateLook(). The callback
 * target is a plain pointer, so its owner must keep it alive while the item can be activated.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Point(0.5f, 0.5f)); }

MenuItem* MenuItem::withSprites(Sprite* normal, Sprite* pressed, Sprite* disabled, RefCounted* target, MenuFn fn) {
    if (!normal) {
        log("MenuItem: no normal picture");
        return nullptr;
    }
    MenuItem* item = makeAutoreleased<MenuItem>();
    item->setNormalImage(normal);
    // The tinted copy needs the normal sprite's texture and rectangle; without a texture the item
    // keeps no pressed picture.
    if (!pressed && normal->getTexture()) {
        pressed = Sprite::createWithTexture(normal->getTexture(), normal->getTextureRect());
        if (pressed) pressed->setColor(Color3(166, 166, 166));
    }
    item->setPressedImage(pressed);
    item->setDisabledImage(disabled);
    item->setCallback(target, fn);
    return item;
}

MenuItem* MenuItem::withImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               RefCounted* target, MenuFn fn) {
    Sprite* n = Sprite::create(normal);
    if (!n) {
        log("MenuItem::withImages: missing picture %s", normal.c_str());
        return nullptr;
    }
    // A null from a failed load looks the same to withSprites() as an empty name, so the pressed
    // look falls back to the tinted copy.
    Sprite* p = pressed.empty() ? nullptr : Sprite::create(pressed);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return withSprites(n, p, d, target, fn);
}

MenuItem* MenuItem::withSize(const Size& size, RefCounted* target, MenuFn fn) {
    MenuItem* item = makeAutoreleased<MenuItem>();
    item->setContentSize(size);
    item->setCallback(target, fn);
    return item;
}

void MenuItem::setCallback(RefCounted* target, MenuFn fn) {
    m_target = target;
    m_fn = fn;
}

void MenuItem::setImage(RefPtr<Sprite>& slot, Sprite* s) {
    if (slot.get() == s) return;
    if (slot) removeChild(slot.get(), true);
    // The slot takes its reference before removeFromParent(), which could otherwise release the
    // last one and destroy the sprite.
    slot.reset(s);
    if (s) {
        s->removeFromParent(false);
        s->setAnchorPoint(Point(0, 0));
        s->setPosition(Point(0, 0));
        addChild(s);
    }
    updateLook();
}

void MenuItem::setNormalImage(Sprite* s) {
    setImage(m_normal, s);
    // A null picture leaves the former size, and with it the box that Menu::itemAt() tests.
    if (s) setContentSize(s->getContentSize());
}
void MenuItem::setPressedImage(Sprite* s) { setImage(m_pressed, s); }
void MenuItem::setDisabledImage(Sprite* s) { setImage(m_disabled, s); }

const char* MenuItem::shownImage() const {
    // A disabled item without a disabled picture falls through to "normal", even while selected.
    if (!m_enabled && m_disabled) return "disabled";
    if (m_enabled && m_selected && m_pressed) return "pressed";
    return "normal";
}

void MenuItem::updateLook() {
    std::string shown = shownImage();
    if (m_normal) m_normal->setVisible(shown == "normal");
    if (m_pressed) m_pressed->setVisible(shown == "pressed");
    if (m_disabled) m_disabled->setVisible(shown == "disabled");
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    updateLook();
}

void MenuItem::selected() {
    m_selected = true;
    updateLook();
}

void MenuItem::unselected() {
    m_selected = false;
    updateLook();
}

void MenuItem::activate() {
    if (!m_enabled || !m_target || !m_fn) return;
    // The callback may remove the menu or call setCallback(), so the item and target are held and
    // the function copied before the call.
    RefPtr<MenuItem> self(this);
    RefPtr<RefCounted> target(m_target);
    MenuFn fn = m_fn;
    (target.get()->*fn)(this);
}

void MenuItem::dumpState(std::string& out) const {
    Node::dumpState(out);
    if (!m_enabled) out += " disabled";
    if (m_selected) out += " selected";
    if (m_normal && !m_normal->pictureName().empty()) dump::field(out, "picture", m_normal->pictureName());
}

// Priority and swallowing are set before touch is enabled, so a registration uses the menu's
// values and not Layer's defaults.
Menu::Menu() { m_touchPriority = kDefaultPriority; m_swallows = true; setTouchEnabled(true); }

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return create(std::vector<MenuItem*>(items)); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* m = create();
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    return m;
}

MenuItem* Menu::itemAt(const Point& world) const {
    // Topmost first: children are in drawing order.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Skipped items don't block the search: an enabled item under a disabled one can still be
        // hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Point local = item->convertToNodeSpace(world);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).contains(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // An id of -1 means no touch is tracked; a second finger is refused until the first ends or is
    // cancelled.
    if (m_trackedTouch >= 0 || !m_enabled || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    m_trackedTouch = touch->id();
    m_current.reset(item);
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch->id() != m_trackedTouch) return;
    MenuItem* item = itemAt(touch->location());
    // Sliding off every item leaves m_current null but the touch tracked, so sliding back selects
    // again.
    if (item == m_current.get()) return;
    if (m_current) m_current->unselected();
    m_current.reset(item);
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (touch->id() != m_trackedTouch) return;
    // The tracking is cleared before activate(), so a callback that takes the menu off stage finds
    // nothing left to unselect in onExit(). The local reference keeps the item alive meanwhile.
    // The position isn't tested again: the item from the last began or moved counts.
    m_trackedTouch = -1;
    RefPtr<MenuItem> item = m_current;
    m_current.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch* touch) {
    if (touch->id() != m_trackedTouch) return;
    m_trackedTouch = -1;
    if (m_current) m_current->unselected();
    m_current.reset();
}

// Leaving the stage during a touch acts as a cancel; later events of that touch no longer match
// m_trackedTouch and are ignored.
void Menu::onExit() {
    if (m_current) m_current->unselected();
    m_current.reset();
    m_trackedTouch = -1;
    Layer::onExit();
}

}  // namespace engine
