// Callbacks of the engine: a target (a RefCounted object) plus one of its member functions.
//
// The member function is cast to the base type with the macros below, for example
//     node->schedule(ENGINE_TIMER(Clock::onTick), 1.0f);
//     MenuItem::withImages("a.png", "b.png", "", this, ENGINE_MENU(Dialog::onClose));
// The class must derive from RefCounted without virtual inheritance. A callback with a null target or a
// null function does nothing. Forms: timer (float), menu (sender), node (Node*), node and data
// (Node*, void*), object (RefCounted*), control (sender, event). Other layers add their own forms the
// same way.
#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

using TimerFn = void (RefCounted::*)(float);
using MenuFn = void (RefCounted::*)(RefCounted* sender);
using NodeFn = void (RefCounted::*)(Node* node);
using NodeDataFn = void (RefCounted::*)(Node* node, void* data);
using ObjectFn = void (RefCounted::*)(RefCounted* object);
using VoidFn = void (RefCounted::*)();
// Control callback form: (sender, event), the event being one of the control's event bits.
using ControlFn = void (RefCounted::*)(RefCounted* sender, unsigned event);

}  // namespace engine

#define ENGINE_TIMER(fn) static_cast<::engine::TimerFn>(&fn)
#define ENGINE_MENU(fn) static_cast<::engine::MenuFn>(&fn)
#define ENGINE_CALL_N(fn) static_cast<::engine::NodeFn>(&fn)
#define ENGINE_CALL_ND(fn) static_cast<::engine::NodeDataFn>(&fn)
#define ENGINE_CALL_O(fn) static_cast<::engine::ObjectFn>(&fn)
#define ENGINE_CALL(fn) static_cast<::engine::VoidFn>(&fn)
#define ENGINE_CONTROL(fn) static_cast<::engine::ControlFn>(&fn)
