/*
 * Maps the type names of a layout file to the functions that create a node, apply its keys and add
 * its children. The first registration or look-up fills the map with the engine's kinds, and later
 * calls read or extend that same map. The appliers share one pattern: cast the node to their
 * class, answer false if it is another kind, then change just what the file's keys name. A bad
 * value or missing picture is reported but still answers true, since false means the wrong kind of
 * node.
 */
#include "engine/layout/LayoutKinds.h"

#include <map>

#include "engine/layout/LayoutProps.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/WidgetKinds.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, LayoutKind> kinds;
    bool ready = false;
};

Registry& registry() {
    static Registry* r = new Registry;  // read by layouts built during static teardown too
    // ready is set before the kinds are registered because registerKind calls registry() again;
    // set afterwards, the two would recurse without end. The nested calls find ready true and add
    // to the same map.
    if (!r->ready) {
        r->ready = true;
        registerEngineKinds();
    }
    return *r;
}

// Matches the exact lower-case word. On false, *out is left unwritten, so the caller must not read
// it.
bool toHAlign(const std::string& text, HAlign* out) {
    if (text == "left")
        *out = HAlign::Left;
    else if (text == "center")
        *out = HAlign::Center;
    else if (text == "right")
        *out = HAlign::Right;
    else
        return false;
    return true;
}

bool toVAlign(const std::string& text, VAlign* out) {
    if (text == "top")
        *out = VAlign::Top;
    else if (text == "center")
        *out = VAlign::Center;
    else if (text == "bottom")
        *out = VAlign::Bottom;
    else
        return false;
    return true;
}

// A picture from "<key>" (a file) or "<key>Frame" (a frame name, after the node's "plist" sheet is
// added); null when neither is given or the picture is missing (the caches log it).
Sprite* pictureOf(const LayoutProps& props, const std::string& key) {
    std::string file = props.getString(key.c_str());
    // The file wins when both keys are given. For the key "normal" the names read are "normal",
    // then "normalFrame".
    if (!file.empty()) return Sprite::create(file);
    std::string frame = props.getString((key + "Frame").c_str());
    if (!frame.empty()) return Sprite::createWithFrameName(frame);
    return nullptr;
}

// Must run before a frame is looked up by name, so that frames from the node's own sheet can be
// found.
void addSheetOf(const LayoutProps& props) {
    std::string plist = props.getString("plist");
    if (!plist.empty()) SpriteFrameCache::instance().addFrames(plist);
}

bool applySprite(Node* node, const LayoutProps& props, LayoutContext&) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return false;
    std::string file = props.getString("file");
    std::string frame = props.getString("frame");
    // "file" takes precedence: when it is given, "frame" is not tried, even if the picture is
    // missing.
    if (!file.empty()) {
        if (Texture* texture = TextureCache::instance().addImage(file)) {
            sprite->setTexture(texture);
        } else {
            props.complain("picture " + file + " is missing: the sprite stays empty");
        }
    } else if (!frame.empty()) {
        addSheetOf(props);
        if (SpriteFrame* f = SpriteFrameCache::instance().frame(frame)) {
            sprite->setDisplayFrame(f);
        } else {
            props.complain("frame " + frame + " is missing: the sprite stays empty");
        }
    }
    // Set only when the key is present, so a node made by its own class keeps the flip it chose.
    if (props.has("flipX")) sprite->setFlipX(props.getBool("flipX", false));
    if (props.has("flipY")) sprite->setFlipY(props.getBool("flipY", false));
    return true;
}

bool applyLabel(Node* node, const LayoutProps& props, LayoutContext&) {
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return false;
    if (props.has("font")) label->setFontName(props.getString("font"));
    if (props.has("fontSize")) {
        // The current size is the fallback. A result of 0 or less is reported and the label keeps
        // the size it had.
        float size = props.getFloat("fontSize", label->getFontSize());
        if (size > 0) {
            label->setFontSize(size);
        } else {
            props.complain("fontSize must be above 0");
        }
    }
    if (props.has("dimensions")) label->setDimensions(props.getSize("dimensions", label->getDimensions()));
    if (props.has("hAlign")) {
        // Has no value until toHAlign succeeds, so it is used only in that branch.
        HAlign a;
        std::string text = props.getString("hAlign");
        if (toHAlign(text, &a)) {
            label->setHorizontalAlignment(a);
        } else {
            props.complain("hAlign \"" + text + "\" is not left, center or right");
        }
    }
    if (props.has("vAlign")) {
        VAlign a;
        std::string text = props.getString("vAlign");
        if (toVAlign(text, &a)) {
            label->setVerticalAlignment(a);
        } else {
            props.complain("vAlign \"" + text + "\" is not top, center or bottom");
        }
    }
    if (props.has("text")) label->setString(props.getString("text"));
    return true;
}

bool applyMenuItem(Node* node, const LayoutProps& props, LayoutContext& context) {
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item) return false;
    addSheetOf(props);
    // A null picture skips the setter, so an image the item already has stays in place. The same
    // holds for the other two states.
    if (Sprite* normal = pictureOf(props, "normal")) item->setNormalImage(normal);
    if (Sprite* pressed = pictureOf(props, "pressed")) item->setPressedImage(pressed);
    if (Sprite* disabled = pictureOf(props, "disabled")) item->setDisabledImage(disabled);
    LayoutContext::MenuCallback callback = context.resolveMenu(props);
    // With no callback resolved, the one the item already has is kept.
    if (callback.fn) item->setCallback(callback.target, callback.fn);
    if (props.has("enabled")) item->setEnabled(props.getBool("enabled", true));
    return true;
}

}  // namespace

void LayoutKinds::registerKind(const std::string& type, LayoutKind kind) {
    // A later registration under the same name replaces the earlier one. registry() adds the
    // engine's kinds first, so a caller's own "Sprite" would override the built-in one even if it
    // were the first call made.
    registry().kinds[type] = std::move(kind);
}

const LayoutKind* LayoutKinds::find(const std::string& type) {
    Registry& r = registry();
    auto it = r.kinds.find(type);
    // Points into the map. Adding other kinds does not move the entry, but registering the same
    // type again overwrites what the pointer shows.
    return it == r.kinds.end() ? nullptr : &it->second;
}

void registerEngineKinds() {
    // Has no applier of its own: the keys every node shares are enough for a plain node.
    LayoutKind node;
    node.create = [](const LayoutProps&) -> Node* { return Node::create(); };
    LayoutKinds::registerKind("Node", node);

    LayoutKind layer;
    layer.create = [](const LayoutProps&) -> Node* { return Layer::create(); };
    layer.apply = [](Node* n, const LayoutProps&, LayoutContext&) {
        return dynamic_cast<Layer*>(n) != nullptr;
    };
    LayoutKinds::registerKind("Layer", layer);

    // color, opacity and size are keys every node has; a colour layer only needs them at creation.
    LayoutKind colorLayer;
    colorLayer.create = [](const LayoutProps& p) -> Node* {
        Color3 c = p.getColor("color", Color3(0, 0, 0));
        int opacity = p.getInt("opacity", 255);
        Size s = p.getSize("size", Size());
        // Opacity is clamped before the narrowing cast: 300 becomes 255 and -5 becomes 0, whereas
        // a bare cast would wrap 300 to 44. Without keys the layer is opaque black.
        return ColorLayer::create(Color4(c.r, c.g, c.b,
                                         static_cast<uint8_t>(opacity < 0     ? 0
                                                              : opacity > 255 ? 255
                                                                              : opacity)),
                                  s.width, s.height);
    };
    colorLayer.apply = [](Node* n, const LayoutProps&, LayoutContext&) {
        // Nothing is left to apply, so this only confirms the kind for a node that a named class
        // created.
        return dynamic_cast<ColorLayer*>(n) != nullptr;
    };
    LayoutKinds::registerKind("ColorLayer", colorLayer);

    LayoutKind sprite;
    sprite.create = [](const LayoutProps&) -> Node* { return Sprite::create(); };
    sprite.apply = applySprite;
    LayoutKinds::registerKind("Sprite", sprite);

    LayoutKind label;
    // The size of 20 holds unless the file gives a "fontSize" above 0.
    label.create = [](const LayoutProps&) -> Node* { return Label::create("", "", 20); };
    label.apply = applyLabel;
    LayoutKinds::registerKind("Label", label);

    LayoutKind item;
    // Starts with no target or function; applyMenuItem fills in the pictures and callback from the
    // keys.
    item.create = [](const LayoutProps&) -> Node* { return MenuItem::withSize(Size(), nullptr, nullptr); };
    item.apply = applyMenuItem;
    LayoutKinds::registerKind("MenuItem", item);

    LayoutKind menu;
    menu.create = [](const LayoutProps&) -> Node* { return Menu::create(); };
    menu.apply = [](Node* n, const LayoutProps&, LayoutContext&) {
        return dynamic_cast<Menu*>(n) != nullptr;
    };
    menu.addChild = [](Node* parent, Node* child, const LayoutProps& childProps) {
        if (!dynamic_cast<MenuItem*>(child)) {
            childProps.complain(std::string("a Menu takes only MenuItem children: a ") + child->kind() +
                                " is skipped");
            return false;
        }
        // Hands the child's own z order and tag back to addChild, so values it already carries are
        // kept.
        parent->addChild(child, child->getLocalZOrder(), child->getTag());
        return true;
    };
    LayoutKinds::registerKind("Menu", menu);

    // Runs inside the first registry() call, so the widget kinds are present before any look-up
    // returns. Coming last, a widget kind would replace an engine kind of the same name.
    registerWidgetKinds();
}

}  // namespace engine
