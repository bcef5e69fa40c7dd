// Menus and their items (buttons).
//
// MenuItem: up to three pictures (normal, pressed, disabled; sprites kept as children, one visible),
// a callback (target, fn(sender); the target is not retained, as it usually holds the item), enabled
// and selected flags. Anchor (0.5, 0.5); its size is the
// normal picture's. A disabled item shows its disabled picture (else the normal one) and never
// activates. selected()/unselected() switch the pressed look; activate() calls the callback with the
// item as sender (item and target retained during the call, so it may remove its menu).
// withImages returns null (with a log line) when the normal picture is missing; a missing pressed or
// disabled picture is left out. Without a pressed picture the pressed look is a tinted copy of the
// normal one (166, 166, 166).
//
// Menu: a layer that registers at -128, swallowing (setTouchPriority before it enters is kept). It
// claims a touch only when it and all its ancestors are visible, it is enabled, and an enabled,
// visible item's box holds the point. Began selects that item; moved re-selects by position (none
// outside every item); ended calls unselected() then activate(), so a selected() made in the callback
// sticks; cancel calls unselected(). One touch at a time. Engine thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    static MenuItem* withImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                RefCounted* target, MenuFn fn);
    static MenuItem* withSprites(Sprite* normal, Sprite* pressed, Sprite* disabled, RefCounted* target, MenuFn fn);
    // An item without pictures, of the given size (layouts and tests).
    static MenuItem* withSize(const Size& size, RefCounted* target, MenuFn fn);
    const char* kind() const override { return "MenuItem"; }

    void setCallback(RefCounted* target, MenuFn fn);
    bool hasCallback() const { return m_target && m_fn; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void activate();

    Sprite* normalImage() const { return m_normal.get(); }
    Sprite* pressedImage() const { return m_pressed.get(); }
    Sprite* disabledImage() const { return m_disabled.get(); }
    void setNormalImage(Sprite* s);
    void setPressedImage(Sprite* s);
    void setDisabledImage(Sprite* s);
    // "normal", "pressed" or "disabled": the picture shown now.
    const char* shownImage() const;

    void dumpState(std::string& out) const override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    MenuItem();

private:
    void setImage(RefPtr<Sprite>& slot, Sprite* s);
    void updateLook();

    RefPtr<Sprite> m_normal, m_pressed, m_disabled;
    // Not retained (only during activate): the target is usually the screen or dialog that holds the
    // item, which a retained target would keep alive for ever.
    RefCounted* m_target = nullptr;
    MenuFn m_fn = nullptr;
    bool m_enabled = true;
    bool m_selected = false;
};

class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* create(const std::vector<MenuItem*>& items);
    const char* kind() const override { return "Menu"; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The enabled, visible item whose box holds the world point, or null.
    MenuItem* itemAt(const Point& world) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Menu();

private:
    RefPtr<MenuItem> m_current;
    int m_trackedTouch = -1;
    bool m_enabled = true;
};

}  // namespace engine
