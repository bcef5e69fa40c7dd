/*
 * Maps class names to loaders and owns one reference to each, taken on registration and given back
 * on replacement or destruction.
 */
#include "engine/layout/LoaderLibrary.h"

#include "engine/base/Log.h"

namespace engine {

LoaderLibrary* LoaderLibrary::create() {
    return makeAutoreleased<LoaderLibrary>();
}

LoaderLibrary::~LoaderLibrary() {
    for (auto& [name, loader] : m_loaders) loader->release();
}

void LoaderLibrary::registerLoader(const std::string& className, Loader* loader) {
    if (className.empty() || !loader) {
        log("layout: loader for \"%s\" refused: %s", className.c_str(),
            loader ? "no class name" : "no loader");
        return;
    }
    // Retaining before the old loader is released keeps a loader alive when it is registered again
    // under its own name.
    loader->retain();
    auto it = m_loaders.find(className);
    if (it != m_loaders.end()) {
        it->second->release();
        it->second = loader;
    } else {
        m_loaders.emplace(className, loader);
    }
}

Loader* LoaderLibrary::find(const std::string& className) const {
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second;
}

}  // namespace engine
