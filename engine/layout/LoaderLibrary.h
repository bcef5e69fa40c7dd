// Loaders of custom classes, and the library that the layout reader looks them up in.
//
// A node in a layout file with "class": "X" is built by the loader registered under "X"; its "type"
// names the base kind whose keys the reader then applies. A loader is a node factory: createNode
// returns a new autoreleased node of its class, or null when the class's init fails. Most loaders
// are LoaderFor<T>, whose factory calls T::create(). A library is made fresh for each read
// (LoaderLibrary::create()) and retains the loaders registered in it; registering a name again
// replaces the loader. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class Loader : public RefCounted {
public:
    virtual Node* createNode() = 0;
};

template <class T>
class LoaderFor : public Loader {
public:
    Node* createNode() override { return T::create(); }
};

class LoaderLibrary : public RefCounted {
public:
    static LoaderLibrary* create();
    ~LoaderLibrary() override;

    // A null loader or an empty name is refused with a log line.
    void registerLoader(const std::string& className, Loader* loader);
    // The loader registered under the name, or null.
    Loader* find(const std::string& className) const;

private:
    std::map<std::string, Loader*> m_loaders;
};

}  // namespace engine
