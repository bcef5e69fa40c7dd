// Reads a layout file into a node tree, binding members and callbacks to their owners.
//
// The code names layout files as "Hall/ccb/X.ccbi"; the reader reads "Hall/ccb/X.json" (any other
// name is read as it is) through FileUtils. read(path, owner) returns the root, autoreleased and
// unattached, or null with a log line when the file is missing, malformed or has no usable root.
// Nodes are built depth first: a "class" with a loader in the library builds through it (with no
// loader: logged as "layout: no loader for %s", and the base "type" is built); an unknown "type" or
// a loader that makes nothing skips that subtree with a log line. Once a node's subtree is built,
// its "member" is bound (see LayoutBinding.h) and the node is named after the member (or "name").
// A "File" node reads its nested file with the same library and owner; its members bind to the
// nested root, and the outer node's position, anchor, scale, visible, tag, z, name and member apply
// to that root. Files nest at most 16 deep. Malformed values are logged and take their defaults.
// A file is read and parsed once per process: later reads build from the parsed document, until
// the file's size or modification time changes. The format is described in engine/README.md.
// Engine thread only (but preparse); nothing throws.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/layout/LoaderLibrary.h"

namespace engine {

class Node;

class LayoutReader {
public:
    static constexpr int kMaxNesting = 16;

    explicit LayoutReader(LoaderLibrary* library);

    Node* read(const std::string& path, RefCounted* owner = nullptr);

    LoaderLibrary* library() const { return m_library.get(); }

    // "dir/X.ccbi" -> "dir/X.json"; other names unchanged.
    static std::string layoutFileName(const std::string& path);

    // Reads and parses one layout file (named as read() names it) into the process's parsed
    // layouts, building nothing, so that a later read costs only the building; adds the files it
    // nests to *nested. False when the file is missing or malformed (silently: read() reports it).
    // Any thread.
    static bool preparse(const std::string& path, std::vector<std::string>* nested);
    // Parses the files and every file they nest, one file a frame (posted tasks on the engine
    // thread), so that screens not yet shown open later without reading or parsing anything.
    static void preparseInFrames(std::vector<std::string> paths);

private:
    RefPtr<LoaderLibrary> m_library;
};

}  // namespace engine
