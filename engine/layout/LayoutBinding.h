// The interfaces through which a layout file's nodes reach their owners' members and callbacks.
//
// MemberBinder: the reader hands each node that names a "member" to bindMember(target, name, node),
// where target is the root of the node's own file (or the reader's owner, for "assign": "owner").
// A binder answers true when it took the name. Binders that are themselves nodes of a layout bind
// only when target is themselves, so a widget's members never land in the screen that holds it.
// bindAs<T> is the usual body: the exact name, a kind check, retain the new node and release the
// old one; a node of the wrong kind logs "%s function:%s line:%d" (source file, function, line) and
// leaves the member as it was (null on first binding).
//
// CallbackResolver: a menu item's "callback" is resolved by name on the file's root (or the owner,
// for "callbackTarget": "owner") through resolveMenuCallback(target, name); the answer is a member
// function of that target, or null for none. Control callbacks ("controlCallback" of sliders and
// text inputs) go through resolveControlCallback, which answers none unless overridden.
// Engine thread only.
#pragma once

#include <cstring>

#include "engine/base/Callbacks.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class MemberBinder {
public:
    virtual ~MemberBinder() = default;
    virtual bool bindMember(RefCounted* target, const char* name, Node* node) = 0;
};

class CallbackResolver {
public:
    virtual ~CallbackResolver() = default;
    virtual MenuFn resolveMenuCallback(RefCounted* target, const char* name) = 0;
    virtual ControlFn resolveControlCallback(RefCounted* target, const char* name) {
        (void)target;
        (void)name;
        return nullptr;
    }
};

namespace detail {
inline const char* baseName(const char* path) {
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    return slash ? slash + 1 : (path ? path : "");
}
}  // namespace detail

// Binds `node` to `member` when `name` is exactly `wanted`; returns whether the name matched.
template <class T>
bool bindAs(const char* name, Node* node, const char* wanted, T*& member, const char* file,
            const char* function, int line) {
    if (!name || !wanted || std::strcmp(name, wanted) != 0) return false;
    T* typed = dynamic_cast<T*>(node);
    if (!typed) {
        log("%s function:%s line:%d", detail::baseName(file), function, line);
        return true;
    }
    if (typed != member) {
        typed->retain();
        if (member) member->release();
        member = typed;
    }
    return true;
}

}  // namespace engine

// Inside bindMember(target, name, node): binds MEMBER of type TYPE under its own name when the
// target is this object, and returns true from bindMember when the name matched.
#define ENGINE_BIND_MEMBER(TYPE, MEMBER)                                                       \
    do {                                                                                       \
        if (target == this &&                                                                  \
            ::engine::bindAs<TYPE>(name, node, #MEMBER, MEMBER, __FILE__, __func__, __LINE__)) \
            return true;                                                                       \
    } while (0)

// Inside resolveMenuCallback(target, name): answers FN for the callback named NAME.
#define ENGINE_RESOLVE_MENU(NAME, FN)                                               \
    do {                                                                            \
        if (target == this && std::strcmp(name, NAME) == 0) return ENGINE_MENU(FN); \
    } while (0)
