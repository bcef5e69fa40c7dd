// The node kinds a layout file may name in "type", each with the builder of its own keys.
//
// A kind has a factory for a plain node of the kind (used when the node names no class, or a class
// with no loader), an applier of the kind's own keys (false when the node is not of the kind; the
// reader logs it and goes on), and optionally its own way of adding a child read from the file (a
// menu takes only menu items, a scroll view puts children into its container). The reader applies
// the keys every node shares (name, tag, z, position, anchor, size, scale, rotation, visible, color,
// opacity) after the kind's own.
//
// The engine's kinds are registered on first use (registerEngineKinds). Widget code registers its
// kinds through registerKind, from the same registration function, so they exist in every program
// that reads layouts. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Callbacks.h"
#include "engine/layout/LayoutBinding.h"

namespace engine {

class Node;
class LayoutProps;

// What a kind's applier may ask of the read in progress.
class LayoutContext {
public:
    virtual ~LayoutContext() = default;
    // Resolves the menu callback named by `key` of the node on the file's root, or on the owner
    // when the node's "callbackTarget" is "owner". A name nobody resolves is logged; the result
    // then has a null function.
    struct MenuCallback {
        RefCounted* target = nullptr;
        MenuFn fn = nullptr;
    };
    struct ControlCallback {
        RefCounted* target = nullptr;
        ControlFn fn = nullptr;
    };
    virtual MenuCallback resolveMenu(const LayoutProps& props, const char* key = "callback") = 0;
    virtual ControlCallback resolveControl(const LayoutProps& props, const char* key = "controlCallback") = 0;
};

struct LayoutKind {
    // A new autoreleased node of the kind, or null.
    std::function<Node*(const LayoutProps&)> create;
    // Applies the kind's own keys; false when `node` is not of the kind. May be empty.
    std::function<bool(Node* node, const LayoutProps&, LayoutContext&)> apply;
    // Adds a child read from the file; false refuses it (the kind logs why). Empty: addChild.
    std::function<bool(Node* parent, Node* child, const LayoutProps& childProps)> addChild;
};

class LayoutKinds {
public:
    static void registerKind(const std::string& type, LayoutKind kind);
    // The kind registered for the type, or null.
    static const LayoutKind* find(const std::string& type);
};

// Registers the kinds of the engine: Node, Layer, ColorLayer, Sprite, Label, Menu, MenuItem, and the
// widgets' NineSliceSprite, ScrollView, Slider and TextInput (registerWidgetKinds, widgets/WidgetKinds.h).
// Called once, on the first look-up.
void registerEngineKinds();

}  // namespace engine
