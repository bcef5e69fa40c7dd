// The screen kit: what every screen and dialog of the hall and the tables is built from.
//
// How a screen is built (copy this shape):
//   1. The class, in its area's folder (lobbylayer/<area>/X.h, Classes/GameLayer/<table>/X.h):
//        class X : public kit::Screen<X, BaseLayer> { ... };          // a scene of its own
//        class X : public kit::Dialog<X, -470> { ... };                // a modal dialog (touch priority)
//        using XLoader = kit::ScreenLoader<X>;                         // its layout loader
//      Layout-bound members are kit::Bound<T> (they release themselves); bindMember lists them with
//      KIT_BIND(m_pName), resolveMenuCallback lists the callbacks with ENGINE_RESOLVE_MENU. Override
//      init() only when the screen has work to do at creation (false: create gives null).
//   2. Its layout file under resources/ (JSON, one node a line), whose root has "class": "X".
//   3. One line in a catalogue: the hall's screens and dialogs in lobbylayer/HallScreens.cpp, the
//      table scenes in Classes/GameLayer/TableScenes.cpp (kit::layoutClass<X>("X"), and the scene id
//      with its pictures for a scene). Every layout file then reads in the layout test.
//   4. Its tests with the screen harness (tests/support/ScreenHarness.h): open it by scene id or
//      with kit::openDialog, act through taps and events, check the dump and the recorded platform.
// A dialog is opened with kit::openDialog<X>(parent, "Hall/ccb/X.ccbi", z, tag) (null, nothing shown,
// when the layout cannot be read). A hall dialog that one screen opens and another folder builds
// (shop, VIP, gifts, ...) goes through the dialog table lobbylayer/HallDialogs.h, keyed by tag: its
// folder plugs it in there from its catalogue line. The hall's small look-ups (channel, language
// texts, platform actions) are in lobbylayer/kit/HallKit.h; scene ids in SceneIds.h. Engine thread
// only.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

namespace kit {

// A layout-bound member: null until the layout reader binds a node to it, then a retained pointer,
// released when the holder goes (or on reset). Reads like the pointer it holds. The class that holds
// it includes T's header (the holder's destructor releases a T).
template <class T>
class Bound {
public:
    Bound() = default;
    ~Bound() { reset(); }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    // The slot the layout binder fills: it retains the new node and releases the old one.
    T*& slot() { return m_p; }
    void reset() {
        if (m_p) m_p->release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

// The loader of screen class T: the layout reader builds T through T::create().
template <class T>
class ScreenLoader : public engine::LoaderFor<T> {
public:
    // A new autoreleased loader.
    static ScreenLoader* loader() { return engine::makeAutoreleased<ScreenLoader>(); }
};

// The create/init shape and the layout interfaces of screen class T, on top of Base (a layer, or
// the base scene). A screen without callbacks or members keeps the defaults (none taken).
template <class T, class Base = engine::Layer>
class Screen : public Base, public engine::CallbackResolver, public engine::MemberBinder {
public:
    // A new autoreleased T, or null when its init() answers false.
    static T* create() {
        T* screen = new T();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    bool init() { return true; }

    engine::MenuFn resolveMenuCallback(engine::RefCounted*, const char*) override { return nullptr; }
    bool bindMember(engine::RefCounted*, const char*, engine::Node*) override { return false; }
};

// Registers `layer` with the touch dispatcher at `priority`, swallowing every touch it is asked
// about, and serves every menu beneath it first, at priority - 1.
void swallowTouches(engine::Layer* layer, int priority);

// The modal part of a dialog: while on stage it swallows every touch at TouchPriority, so nothing
// beneath it is touched, and its menus come first at TouchPriority - 1. A subclass that overrides
// onEnter or onExit calls these.
template <class T, int TouchPriority, class Base = engine::Layer>
class Dialog : public Screen<T, Base> {
public:
    static constexpr int kTouchPriority = TouchPriority;
    static constexpr int kMenuPriority = TouchPriority - 1;

    void onEnter() override {
        // Registered before the children enter, so the menus take their priority from ours.
        this->setTouchEnabled(true);
        Base::onEnter();
    }
    void onExit() override {
        Base::onExit();
        this->setTouchEnabled(false);
    }
    bool touchBegan(engine::Touch*) override { return true; }
    void registerTouch() override { swallowTouches(this, kTouchPriority); }
};

// Shows or hides `node` when it is bound; a null node (a member the layout did not bind) is skipped.
void show(engine::Node* node, bool shown);

// Whether `panel` is the root layer of a scene of its own (opened through the scene registry), rather
// than a dialog over another screen. A panel that is both decides its back arrow by this: as its own
// scene it goes back a scene, as a dialog it only closes.
bool isOwnScene(const engine::Node* panel);

// Whether a touch falls outside `panel`'s bounding box (in the panel's parent's space); true for a
// null panel. The dialogs that close on a touch beside their panel ask this.
bool touchOutside(engine::Node* panel, engine::Touch* touch);

// The layout classes that layout files may name, by class name; the catalogues register them.
using LoaderMaker = engine::Loader* (*)();
void registerLayoutClass(const std::string& className, LoaderMaker make);
template <class T>
void layoutClass(const std::string& className) {
    registerLayoutClass(className, []() -> engine::Loader* { return ScreenLoader<T>::loader(); });
}
// A fresh loader library holding every registered layout class.
engine::LoaderLibrary* layoutLibrary();

// Reads the layout file (named as the code names it, "Hall/ccb/X.ccbi") with every registered
// class; null, with a log line, when it cannot be read.
engine::Node* readLayout(const std::string& file, engine::RefCounted* owner = nullptr);
// Adds a dialog's root under `parent` at (0, 0), anchored at its corner, with z and tag.
void placeDialog(engine::Node* parent, engine::Node* dialog, int z, int tag);

// Reads the layout file, whose root must be a T, and adds it under `parent` at (0, 0) with z and
// tag. Null, with a log line and nothing added, when the file cannot be read or holds no T.
template <class T>
T* openDialog(engine::Node* parent, const std::string& file, int z, int tag,
              engine::RefCounted* owner = nullptr) {
    T* dialog = dynamic_cast<T*>(readLayout(file, owner));
    if (!dialog) {
        engine::log("dialog %d not shown: %s could not be read", tag, file.c_str());
        return nullptr;
    }
    placeDialog(parent, dialog, z, tag);
    return dialog;
}

}  // namespace kit

// Inside bindMember(target, name, node): binds the kit::Bound member MEMBER under its own name when
// the target is this object, and returns true from bindMember when the name matched.
#define KIT_BIND(MEMBER)                                                                          \
    do {                                                                                          \
        if (target == this &&                                                                     \
            ::engine::bindAs(name, node, #MEMBER, (MEMBER).slot(), __FILE__, __func__, __LINE__)) \
            return true;                                                                          \
    } while (0)
