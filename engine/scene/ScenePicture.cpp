/*
 * Draws the visible part of a node tree as an SVG text, one box per node. drawPicture takes the
 * nodes from drawingOrder, turns each into a Shape in top-left screen coordinates, drops those
 * with nothing to show, fits the canvas around the rest and writes them out. SVG paints later
 * elements over earlier ones, so the order of the shapes must survive every step.
 */
#include "engine/scene/ScenePicture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace {

// One node to draw: its box on the screen (top-left origin) and what is written in it.
struct Shape {
    // Borrowed from the tree, which has to stay unchanged while the picture is drawn.
    const Node* node = nullptr;
    Rect box;  // x, y of the top-left corner, in screen points
    std::string kindClass;
    // With none, no inline fill is written and the stylesheet rule for the class decides.
    std::string fill = "none";
    double fillOpacity = 0;
    std::string text;     // a label's or a text input's text, written in the middle
    std::string picture;  // a sprite's picture (and frame) name, written at the bottom
};

// Used for both attributes and element text, so quotes are replaced too. Each input character is
// looked at once, so the & of a replacement is not escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += ' '; break;
            default: out += c;
        }
    }
    return out;
}

// Shares the dump's rounding: at most two decimals, and none for whole numbers.
std::string num(double v) { return dump::number(static_cast<float>(v)); }

// The last part of a path: "game/images/btn_ready.png" -> "btn_ready.png".
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Shape shapeOf(const Node* node, const Size& screen) {
    Shape s;
    s.node = node;
    const Rect world = node->worldBoundingBox();
    // World y grows upwards from the bottom and SVG y downwards from the top. On a screen 640
    // high, a box at y 100 with height 50 gets its top edge at 640 - 100 - 50 = 490.
    s.box = Rect(world.origin.x, screen.height - world.origin.y - world.size.height, world.size.width,
                 world.size.height);
    s.kindClass = "node";
    // The first cast that succeeds decides, so a class has to be tested before any base of it that
    // is also in this chain.
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        s.kindClass = "label";
        s.text = label->getString();
    } else if (const auto* input = dynamic_cast<const TextInput*>(node)) {
        s.kindClass = "input";
        // An empty input shows its placeholder instead.
        s.text = input->getText().empty() ? input->getPlaceholder() : input->getText();
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        s.kindClass = "sprite";
        s.picture = baseName(sprite->pictureName());
        const std::string frame = sprite->frameName();
        // The frame is added in brackets only when its name differs from the picture's, as in
        // sheet.png [button.png].
        if (!frame.empty() && frame != sprite->pictureName()) s.picture += " [" + baseName(frame) + "]";
    } else if (const auto* nine = dynamic_cast<const NineSliceSprite*>(node)) {
        s.kindClass = "sprite";
        s.picture = baseName(nine->pictureName());
    } else if (dynamic_cast<const MenuItem*>(node)) {
        s.kindClass = "item";
    } else if (const auto* colour = dynamic_cast<const ColorLayer*>(node)) {
        s.kindClass = "colour";
        const Color4 c = colour->color4();
        char rgb[16];
        // Two hex digits for each channel: (255, 128, 0) gives #ff8000. Alpha goes into the
        // separate opacity, where 128 becomes about 0.5.
        std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", c.r, c.g, c.b);
        s.fill = rgb;
        s.fillOpacity = c.a / 255.0;
    }
    return s;
}

// Children with negative z come before their parent and the others after it, so z values -1, 0, 2
// give the child at -1, the node, then 0 and 2. The first loop stops at the first z that is not
// negative, which relies on the children being sorted. A hidden node ends its whole branch.
void collect(const Node* node, std::vector<const Node*>& out) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out);
}

// A node worth a box: it has an extent, or a text or picture of its own.
bool drawn(const Shape& s) {
    // A dropped node does not take its children along, since they have shapes of their own.
    return s.box.size.width > 0 || s.box.size.height > 0 || !s.text.empty() || !s.picture.empty();
}

}  // namespace

std::vector<const Node*> drawingOrder(const Node* root) {
    std::vector<const Node*> out;
    if (root) collect(root, out);
    return out;
}

// A null root gives a picture with only the backdrop, title and screen.
std::string drawPicture(const Node* root, const Size& screen, const std::string& title) {
    std::vector<Shape> shapes;
    // The root (the scene) is the canvas itself.
    for (const Node* node : drawingOrder(root))
        if (node != root) shapes.push_back(shapeOf(node, screen));
    // remove_if keeps the remaining shapes in their order, and so the painting order.
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), [](const Shape& s) { return !drawn(s); }), shapes.end());

    // The canvas and every box, within one screen's size beyond each edge.
    double left = 0, top = 0, right = screen.width, bottom = screen.height;
    // The bounds start at the screen's edges and can only grow, so the whole screen is in the
    // picture even without shapes.
    for (const Shape& s : shapes) {
        left = std::min<double>(left, s.box.origin.x);
        top = std::min<double>(top, s.box.origin.y);
        right = std::max<double>(right, s.box.origin.x + s.box.size.width);
        bottom = std::max<double>(bottom, s.box.origin.y + s.box.size.height);
    }
    const double margin = 20;
    // The limit keeps one far-off node from shrinking the rest to nothing: on a screen 960 wide, a
    // box at x -5000 gives max(-5000, -960) - 20 = -980.
    left = std::max<double>(left, -screen.width) - margin;
    top = std::max<double>(top, -screen.height) - margin - 24;  // room for the title
    right = std::min<double>(right, 2.0 * screen.width) + margin;
    bottom = std::min<double>(bottom, 2.0 * screen.height) + margin;

    std::string out;
    // The viewBox and the pixel size are equal, so one screen point is one pixel at natural size.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + num(left) + " " + num(top) + " " +
           num(right - left) + " " + num(bottom - top) + "\" width=\"" + num(right - left) + "\" height=\"" +
           num(bottom - top) + "\" font-family=\"sans-serif\">\n";
    // The class names here must match the kindClass values set in shapeOf. The colour rule has no
    // fill because that comes from each shape's inline style.
    out += "<style>"
           ".node rect{fill:none;stroke:#999;stroke-dasharray:4 3}"
           ".sprite rect{fill:#dde8f8;fill-opacity:0.35;stroke:#3a6fb0}"
           ".item rect{fill:#ffe2b8;fill-opacity:0.4;stroke:#d07a00;stroke-width:2}"
           ".label rect{fill:none;stroke:#6a6;stroke-dasharray:2 2}"
           ".input rect{fill:#e8ffe8;stroke:#2a2}"
           ".colour rect{stroke:#555}"
           ".name{font-size:9px;fill:#444}.text{font-size:13px;fill:#000}.picture{font-size:8px;fill:#3a6fb0}"
           "g:hover rect{stroke:#e00;stroke-width:2}"
           "</style>\n";
    // The grey backdrop goes first and the white screen over it, so boxes beyond the screen's edge
    // stand out.
    out += "<rect x=\"" + num(left) + "\" y=\"" + num(top) + "\" width=\"" + num(right - left) + "\" height=\"" +
           num(bottom - top) + "\" fill=\"#ccc\"/>\n";
    out += "<text x=\"" + num(left + 4) + "\" y=\"" + num(top + 16) + "\" font-size=\"14\">" + escaped(title) +
           "</text>\n";
    out += "<rect class=\"screen\" x=\"0\" y=\"0\" width=\"" + num(screen.width) + "\" height=\"" +
           num(screen.height) + "\" fill=\"#fff\" stroke=\"#000\"/>\n";
    for (const Shape& s : shapes) {
        const double x = s.box.origin.x, y = s.box.origin.y, w = s.box.size.width, h = s.box.size.height;
        // The kind and fields as in the text dump, without the actions; browsers show the title
        // element as a tooltip.
        std::string line = s.node->kind();
        s.node->dumpState(line);
        out += "<g class=\"" + s.kindClass + "\"";
        if (!s.node->getName().empty()) out += " data-name=\"" + escaped(s.node->getName()) + "\"";
        out += "><title>" + escaped(line) + "</title>";
        out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\"";
        if (s.fill != "none") out += " style=\"fill:" + s.fill + ";fill-opacity:" + num(s.fillOpacity) + "\"";
        out += "/>";
        if (!s.node->getName().empty())
            out += "<text class=\"name\" x=\"" + num(x + 2) + "\" y=\"" + num(y + 9) + "\">" +
                   escaped(s.node->getName()) + "</text>";
        // SVG places text by its baseline, so 4 is added to the middle to centre the letters by
        // eye. For the same reason the name sits 9 below the top edge and the picture name 2 above
        // the bottom one.
        if (!s.text.empty())
            out += "<text class=\"text\" x=\"" + num(x + w / 2) + "\" y=\"" + num(y + h / 2 + 4) +
                   "\" text-anchor=\"middle\">" + escaped(s.text) + "</text>";
        if (!s.picture.empty())
            out += "<text class=\"picture\" x=\"" + num(x + 2) + "\" y=\"" + num(y + h - 2) + "\">" +
                   escaped(s.picture) + "</text>";
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace engine
