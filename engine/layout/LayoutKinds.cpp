#include "engine/layout/LayoutKinds.h"

#include <map>

#include "engine/layout/LayoutProps.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, LayoutKind> kinds;
    bool ready = false;
};

Registry& registry() {
    static Registry* r = new Registry;  // read by layouts built during static teardown too
    if (!r->ready) {
        r->ready = true;
        registerEngineKinds();
    }
    return *r;
}

}  // namespace

void LayoutKinds::registerKind(const std::string& type, LayoutKind kind) {
    registry().kinds[type] = std::move(kind);
}

const LayoutKind* LayoutKinds::find(const std::string& type) {
    Registry& r = registry();
    auto it = r.kinds.find(type);
    return it == r.kinds.end() ? nullptr : &it->second;
}

void registerEngineKinds() {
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
        return ColorLayer::create(Color4(c.r, c.g, c.b,
                                         static_cast<uint8_t>(opacity < 0     ? 0
                                                              : opacity > 255 ? 255
                                                                              : opacity)),
                                  s.width, s.height);
    };
    colorLayer.apply = [](Node* n, const LayoutProps&, LayoutContext&) {
        return dynamic_cast<ColorLayer*>(n) != nullptr;
    };
    LayoutKinds::registerKind("ColorLayer", colorLayer);
}

}  // namespace engine
