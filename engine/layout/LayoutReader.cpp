/*
 * Builds node trees from JSON layout files and keeps the parsed documents for later builds. read()
 * makes a Build, whose readFile() gets the document and whose buildNode() creates each node,
 * applies its keys and recurses into its children; a nested file goes back through readFile() one
 * level deeper. Each file has its own FileRead, which holds the root that members and callbacks
 * resolve on, so the root must be set before anything below it is built. Preparsing fills the same
 * store of documents without making nodes.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/EngineThread.h"

#include <json/reader.h>
#include <json/value.h>

#include <sys/stat.h>

#include <exception>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LayoutKinds.h"
#include "engine/layout/LayoutProps.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr char kFileType[] = "File";

// The parsed layout files of the process, by full path: a file is read and parsed once, and every
// later read builds from the kept document. A file whose size or modification time changed (a
// resource package replaced it) is read again; another resource root or search path resolves to
// another full path. Only documents that parse are kept, so a malformed file logs at every read.
class ParsedLayouts {
public:
    // The document of the file at `full`, or null (with *errors set when it does not parse, empty
    // when it cannot be read).
    std::shared_ptr<const Json::Value> get(const std::string& full, const struct stat& info, std::string* errors) {
        // preparse() passes null for errors; the local string lets the code below write to it
        // unconditionally.
        std::string unusedErrors;
        if (errors == nullptr) errors = &unusedErrors;
        {
            // The lock covers only the look-up, so a slow parse on one thread does not hold up
            // another. Two threads that miss on the same file both parse it; the later store wins,
            // and both results stay valid through their shared pointers.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_files.find(full);
            if (it != m_files.end() && it->second.size == info.st_size &&
                it->second.mtime.tv_sec == info.st_mtim.tv_sec && it->second.mtime.tv_nsec == info.st_mtim.tv_nsec)
                return it->second.doc;
        }
        std::string text;
        // *errors is left untouched here, so a caller that passed an empty string can tell an
        // unreadable file from a malformed one.
        if (!FileUtils::readFile(full, &text)) return nullptr;
        auto doc = std::make_shared<Json::Value>();
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), doc.get(), errors)) {
            // A parse failure must leave some text, because readFile() takes an empty string to
            // mean that the file could not be read.
            if (errors->empty()) *errors = "does not parse";
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // The size and time come from the stat made before the read. If the file was replaced in
        // between, they will not match at the next look-up and the file is read again.
        m_files[full] = Entry{info.st_size, info.st_mtim, doc};
        return doc;
    }

private:
    // The document is shared, so a build in progress keeps its own copy alive when a newer parse
    // replaces this entry.
    struct Entry {
        off_t size;
        struct timespec mtime;
        std::shared_ptr<const Json::Value> doc;
    };
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_files;
};

ParsedLayouts& parsedLayouts() {
    static ParsedLayouts* layouts = new ParsedLayouts();  // lives to the end of the process
    return *layouts;
}

// The files a parsed document nests ("File" nodes), anywhere in its tree.
void collectNested(const Json::Value& node, std::vector<std::string>* out) {
    // This also ends the walk for a document without a "root", which arrives here as a null value.
    if (!node.isObject()) return;
    // On a const value, operator[] gives a null value for a missing key and adds nothing, so the
    // type tests below simply fail.
    const Json::Value& type = node["type"];
    const Json::Value& file = node["file"];
    // The name goes out as the file writes it, not as a full path, and may appear more than once;
    // preparseStep() drops the repeats.
    if (type.isString() && type.asString() == kFileType && file.isString()) out->push_back(file.asString());
    const Json::Value& children = node["children"];
    if (children.isArray())
        for (const Json::Value& child : children) collectNested(child, out);
}

// One read in progress: the library and the owner shared by every nested file.
class Build;

// One file in progress: what its nodes bind to and resolve on.
class FileRead : public LayoutContext {
public:
    FileRead(Build& build, std::string file, int depth)
        : m_build(build), m_file(std::move(file)), m_depth(depth) {}

    MenuCallback resolveMenu(const LayoutProps& props, const char* key) override;
    ControlCallback resolveControl(const LayoutProps& props, const char* key) override;

    const std::string& file() const { return m_file; }
    int depth() const { return m_depth; }
    Node* root() const { return m_root; }
    void setRoot(Node* root) { m_root = root; }
    // The object a node's callbacks resolve on: the file's root, or the owner.
    RefCounted* callbackTarget(const LayoutProps& props) const;

private:
    Build& m_build;
    std::string m_file;
    int m_depth;
    Node* m_root = nullptr;
};

// Holds the library and the owner as plain pointers without retaining them, so both must stay
// alive for the whole read.
class Build {
public:
    Build(LoaderLibrary* library, RefCounted* owner) : m_library(library), m_owner(owner) {}

    RefCounted* owner() const { return m_owner; }
    Node* readFile(const std::string& path, int depth);

private:
    Node* buildNode(const Json::Value& json, FileRead& file);
    Node* buildNested(const LayoutProps& props, FileRead& file);
    void applyCommon(Node* node, const LayoutProps& props, bool nested);
    void bindMember(Node* node, const LayoutProps& props, FileRead& file);

    LoaderLibrary* m_library;
    RefCounted* m_owner;
};

// An unknown value is logged and then treated as "root". The result may be null, for instance with
// "owner" when read() was given none; the resolvers then report that the target is not a callback
// resolver.
RefCounted* FileRead::callbackTarget(const LayoutProps& props) const {
    std::string where = props.getString("callbackTarget", "root");
    if (where == "owner") return m_build.owner();
    if (where != "root") props.complain("callbackTarget \"" + where + "\" is neither \"root\" nor \"owner\"");
    return m_root;
}

// Looks the name up on the chosen target through its CallbackResolver side. An absent or empty
// name is normal and returns silently; each other failure logs one line, and the node is still
// built.
LayoutContext::MenuCallback FileRead::resolveMenu(const LayoutProps& props, const char* key) {
    MenuCallback out;
    std::string name = props.getString(key);
    if (name.empty()) return out;
    RefCounted* target = callbackTarget(props);
    auto* resolver = dynamic_cast<CallbackResolver*>(target);
    if (!resolver) {
        props.complain("callback " + name + ": the target is not a callback resolver");
        return out;
    }
    out.fn = resolver->resolveMenuCallback(target, name.c_str());
    if (!out.fn) {
        props.complain("no callback " + name);
        return out;
    }
    // The target is filled in only once a function has been found.
    out.target = target;
    return out;
}

// Takes the same steps as resolveMenu(), but asks the resolver for a control callback, which has a
// different function type.
LayoutContext::ControlCallback FileRead::resolveControl(const LayoutProps& props, const char* key) {
    ControlCallback out;
    std::string name = props.getString(key);
    if (name.empty()) return out;
    RefCounted* target = callbackTarget(props);
    auto* resolver = dynamic_cast<CallbackResolver*>(target);
    if (!resolver) {
        props.complain("control callback " + name + ": the target is not a callback resolver");
        return out;
    }
    out.fn = resolver->resolveControlCallback(target, name.c_str());
    if (!out.fn) {
        props.complain("no control callback " + name);
        return out;
    }
    out.target = target;
    return out;
}

Node* Build::readFile(const std::string& path, int depth) {
    // The outer file has depth 0, so depths 1 to 16 are read and 17 is refused. This is also what
    // stops a file that nests itself, directly or through others.
    if (depth > LayoutReader::kMaxNesting) {
        log("layout: %s: nested more than %d files deep", path.c_str(), LayoutReader::kMaxNesting);
        return nullptr;
    }
    std::string name = LayoutReader::layoutFileName(path);
    const std::string full = FileUtils::instance().fullPath(name);
    struct stat info {};
    // A directory also passes stat(), hence the test for a regular file. The same info then tells
    // the store whether its kept document is still current.
    if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        log("layout: cannot read %s", name.c_str());
        return nullptr;
    }
    std::string errors;
    // This pointer must live until the build is done: the props made below point into the
    // document, and the store may drop its own reference meanwhile.
    const std::shared_ptr<const Json::Value> parsed = parsedLayouts().get(full, info, &errors);
    if (!parsed) {
        if (errors.empty()) {
            log("layout: cannot read %s", name.c_str());
            return nullptr;
        }
        // The parser's message can span several lines; it is flattened so that the failure stays
        // one log line.
        for (char& c : errors)
            if (c == '\n') c = ' ';
        while (!errors.empty() && errors.back() == ' ') errors.pop_back();
        log("layout: %s: malformed file: %s", name.c_str(), errors.c_str());
        return nullptr;
    }
    const Json::Value& doc = *parsed;
    // The object test comes first because looking up a key in an array or a plain value is an
    // error in JsonCpp.
    if (!doc.isObject() || !doc["layout"].isInt() || doc["layout"].asInt() != 1) {
        log("layout: %s: not a layout file of version 1", name.c_str());
        return nullptr;
    }
    const Json::Value& root = doc["root"];
    if (!root.isObject()) {
        log("layout: %s: no root node", name.c_str());
        return nullptr;
    }
    FileRead file(*this, name, depth);
    Node* node = buildNode(root, file);
    if (!node) {
        log("layout: %s: the root could not be built", name.c_str());
        return nullptr;
    }
    // The root's own member binds to the owner ("assign": "owner"); it cannot bind to itself.
    bindMember(node, LayoutProps(root, name), file);
    return node;
}

// The nested file gets its own FileRead, so its members and callbacks use the nested root. The
// "member" of the File node itself belongs to the outer file and is bound by whoever called
// buildNode().
Node* Build::buildNested(const LayoutProps& props, FileRead& file) {
    std::string nested = props.getString("file");
    if (nested.empty()) {
        props.complain("a File node without a file");
        return nullptr;
    }
    if (props.has("children")) props.complain("children of a File node are ignored");
    Node* node = readFile(nested, file.depth() + 1);
    if (!node) return nullptr;
    // When the outer file's root is itself a File node, the nested root serves as the root of both
    // files.
    if (!file.root()) file.setRoot(node);
    applyCommon(node, props, true);
    return node;
}

Node* Build::buildNode(const Json::Value& json, FileRead& file) {
    if (!json.isObject()) {
        log("layout: %s: a node that is not an object is skipped", file.file().c_str());
        return nullptr;
    }
    // The props borrow the file name from the FileRead, which outlives every node build of that
    // file.
    LayoutProps props(json, file.file());
    const std::string& type = props.type();
    if (type.empty()) {
        props.complain("a node without a type is skipped");
        return nullptr;
    }
    // File nodes leave here, before the look-up of kinds and loaders, so a "class" on them has no
    // effect.
    if (type == kFileType) return buildNested(props, file);

    // The kind is needed even when a loader makes the node, since its hooks apply the type's own
    // keys and add the children.
    const LayoutKind* kind = LayoutKinds::find(type);
    if (!kind) {
        props.complain("unknown type " + type + ": the subtree is skipped");
        return nullptr;
    }
    std::string className = props.getString("class");
    Node* node = nullptr;
    Loader* loader = className.empty() ? nullptr : m_library->find(className);
    if (loader) {
        node = loader->createNode();
        if (!node) {
            props.complain("the loader of " + className + " made no node: the subtree is skipped");
            return nullptr;
        }
    } else {
        // A class without a loader falls back to the base type, so the rest of the layout still
        // appears.
        if (!className.empty()) log("layout: no loader for %s", className.c_str());
        node = kind->create ? kind->create(props) : nullptr;
        if (!node) {
            props.complain("no " + type + " could be made: the subtree is skipped");
            return nullptr;
        }
    }
    // Must come before apply and the children: callbacks, including the root's own, and members
    // resolve on this root. Later nodes find it set and leave it.
    if (!file.root()) file.setRoot(node);

    // A loader may return a node that does not fit the type. Only the type's own keys are lost
    // then; the common keys and the children still follow. Common keys come second, so they win
    // where both set the same property.
    if (kind->apply && !kind->apply(node, props, file))
        props.complain(std::string("a ") + node->kind() + " is not a " + type + ": its own keys are skipped");
    applyCommon(node, props, false);

    if (const Json::Value* found = props.find("children")) {
        const Json::Value& children = *found;
        if (!children.isArray()) {
            props.complain("children is not a list");
        } else {
            for (const Json::Value& childJson : children) {
                // The child comes back with its whole subtree built and that subtree's members
                // bound, before it is attached here.
                Node* child = buildNode(childJson, file);
                // The reason is already logged, and the siblings still go ahead.
                if (!child) continue;
                // A child the parent refuses is dropped whole: its member is not bound.
                LayoutProps childProps(childJson, file.file());
                bool added = true;
                if (kind->addChild) {
                    added = kind->addChild(node, child, childProps);
                } else {
                    // The child's own keys were applied while it was built, so its z-order and tag
                    // are passed on as they stand.
                    node->addChild(child, child->getLocalZOrder(), child->getTag());
                }
                if (added) bindMember(child, childProps, file);
            }
        }
    }
    return node;
}

// Keys are tested with has() first, so that values set by the loader or the kind survive when the
// file says nothing. For a malformed key the node's current value is the fallback, which makes the
// set harmless.
void Build::applyCommon(Node* node, const LayoutProps& props, bool nested) {
    if (props.has("position")) node->setPosition(props.getPoint("position", node->getPosition()));
    if (props.has("anchor")) node->setAnchorPoint(props.getPoint("anchor", node->getAnchorPoint()));
    float sx = 1, sy = 1;
    if (props.getScale("scale", &sx, &sy)) {
        node->setScaleX(sx);
        node->setScaleY(sy);
    }
    if (props.has("visible")) node->setVisible(props.getBool("visible", node->isVisible()));
    if (props.has("tag")) node->setTag(props.getInt("tag", node->getTag()));
    if (props.has("z")) node->setLocalZOrder(props.getInt("z", node->getLocalZOrder()));
    // "member" wins over "name" when both are given.
    std::string name = props.getString("member");
    if (name.empty()) name = props.getString("name");
    if (!name.empty()) node->setName(name);
    // A nested root takes only the keys above from the outer file; its size, rotation, color and
    // opacity stay as its own file set them.
    if (nested) return;
    if (props.has("size")) node->setContentSize(props.getSize("size", node->getContentSize()));
    if (props.has("rotation")) node->setRotation(props.getFloat("rotation", node->getRotation()));
    if (props.has("color")) node->setColor(props.getColor("color", node->getColor()));
    if (props.has("opacity")) {
        int opacity = props.getInt("opacity", node->getOpacity());
        // Tested before the cast to a byte, which would wrap: 256 would become 0. Such a value is
        // skipped, not clamped.
        if (opacity < 0 || opacity > 255) {
            props.complain("opacity outside 0-255 is skipped");
        } else {
            node->setOpacity(static_cast<uint8_t>(opacity));
        }
    }
}

// Hands the node to the file's root, or to the owner with "assign": "owner", under its member
// name. Every failure is logged and leaves the node in the tree.
void Build::bindMember(Node* node, const LayoutProps& props, FileRead& file) {
    std::string member = props.getString("member");
    if (member.empty()) return;
    std::string assign = props.getString("assign", "root");
    RefCounted* target = file.root();
    if (assign == "owner") {
        target = m_owner;
    } else if (assign != "root") {
        // An unknown value is only logged; the target remains the file's root.
        props.complain("assign \"" + assign + "\" is neither \"root\" nor \"owner\"");
    }
    if (!target) {
        props.complain("member " + member + " has no target");
        return;
    }
    // Happens for a root with a "member" but without "assign": "owner", since its default target
    // is the root itself.
    if (target == node) {
        props.complain("member " + member + " would bind the file's root to itself");
        return;
    }
    auto* binder = dynamic_cast<MemberBinder*>(target);
    if (!binder) {
        props.complain("member " + member + ": the target is not a member binder");
        return;
    }
    if (!binder->bindMember(target, member.c_str(), node))
        props.complain("member " + member + " was not taken");
}

}  // namespace

LayoutReader::LayoutReader(LoaderLibrary* library) : m_library(library) {}

std::string LayoutReader::layoutFileName(const std::string& path) {
    static const std::string kOld = ".ccbi";
    // The length test guards the unsigned subtraction against short names. "Hall/ccb/X.ccbi" has
    // 15 characters, so the last 5 are compared and the first 10 kept, giving "Hall/ccb/X.json".
    if (path.size() >= kOld.size() && path.compare(path.size() - kOld.size(), kOld.size(), kOld) == 0)
        return path.substr(0, path.size() - kOld.size()) + ".json";
    return path;
}

Node* LayoutReader::read(const std::string& path, RefCounted* owner) {
    // A reader made without a library gets an empty one at its first read, so each "class" then
    // falls back to its base type.
    if (!m_library) m_library = LoaderLibrary::create();
    // JsonCpp reports misuse of a value by throwing; the catch blocks turn that, and whatever the
    // build throws, into a log line and null.
    try {
        Build build(m_library.get(), owner);
        return build.readFile(path, 0);
    } catch (const std::exception& e) {
        log("layout: %s: read failed: %s", path.c_str(), e.what());
    } catch (...) {
        log("layout: %s: read failed", path.c_str());
    }
    return nullptr;
}

bool LayoutReader::preparse(const std::string& path, std::vector<std::string>* nested) {
    const std::string full = FileUtils::instance().fullPath(layoutFileName(path));
    struct stat info {};
    if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const std::shared_ptr<const Json::Value> doc = parsedLayouts().get(full, info, nullptr);
    if (!doc) return false;
    if (nested && doc->isObject()) collectNested((*doc)["root"], nested);
    return true;
}

namespace {

// The files still to parse, breadth first, each once; one is parsed a frame.
struct PreparseWork {
    // Finished names stay in the list and `next` moves past them, so the list also records what
    // has been seen.
    std::vector<std::string> queue;
    size_t next = 0;
};

void preparseStep(const std::shared_ptr<PreparseWork>& work) {
    if (work->next >= work->queue.size()) return;
    std::vector<std::string> nested;
    // The result is ignored: a file that fails adds no nested names and the queue moves on.
    LayoutReader::preparse(work->queue[work->next++], &nested);
    // If A nests B and C, and B nests C, the queue becomes A, B, C and C is not added twice. Files
    // that nest each other therefore end too. Names are compared as written; two spellings of one
    // file cost only a second look in the store.
    for (std::string& file : nested)
        if (std::find(work->queue.begin(), work->queue.end(), file) == work->queue.end())
            work->queue.push_back(std::move(file));
    // The task holds a reference to the work, which is freed after the last step.
    if (work->next < work->queue.size()) postToEngine([work] { preparseStep(work); });
}

}  // namespace

// Returns before anything is parsed. Repeats in `paths` are kept, but the later ones find the
// document already stored.
void LayoutReader::preparseInFrames(std::vector<std::string> paths) {
    auto work = std::make_shared<PreparseWork>();
    work->queue = std::move(paths);
    postToEngine([work] { preparseStep(work); });
}

}  // namespace engine
