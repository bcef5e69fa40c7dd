// The picture of a screen: shown nodes drawn as boxes at their screen positions, with their names,
// texts and picture names; a hidden subtree left out; a node off the screen drawn off the canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/EngineFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScenePicture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using ScenePictureTest = EngineTest;

// The box drawn for the node of that name: {x, y, width, height} in screen points (top-left
// origin), or empty when it is not drawn.
std::vector<double> boxOf(const std::string& svg, const std::string& name) {
    const size_t g = svg.find("data-name=\"" + name + "\"");
    if (g == std::string::npos) return {};
    std::vector<double> box;
    size_t at = svg.find("<rect ", g);
    for (const char* key : {" x=\"", " y=\"", " width=\"", " height=\""}) {
        at = svg.find(key, at);
        box.push_back(std::atof(svg.c_str() + at + std::string(key).size()));
    }
    return box;
}

TEST_F(ScenePictureTest, ShownNodesAreDrawnWhereTheyStandAndHiddenOnesNotAtAll) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setName("m_pRoot");
    scene->addChild(layer);
    Sprite* button = Sprite::create("game/images/btn_ready.png");  // 120 x 50
    ASSERT_NE(button, nullptr);
    button->setName("m_pReady");
    button->setPosition(480, 100);
    layer->addChild(button);
    Label* label = Label::create("Ready <now>", "", 20);
    label->setName("m_pTitle");
    label->setPosition(480, 500);
    layer->addChild(label);
    // Moved off the screen to the right, as a dialog slides out.
    Sprite* gone = Sprite::create("game/images/btn_ready.png");
    gone->setName("m_pSlidOut");
    gone->setPosition(1200, 288);
    layer->addChild(gone);
    Layer* hiddenPanel = Layer::create();
    hiddenPanel->setName("m_pHiddenPanel");
    hiddenPanel->setVisible(false);
    layer->addChild(hiddenPanel);
    Label* under = Label::create("under a hidden panel", "", 20);
    under->setName("m_pUnderHidden");
    hiddenPanel->addChild(under);

    const std::string svg = drawPicture(scene, Size(960, 576), "scene 7 entered");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find(">scene 7 entered</text>"), std::string::npos);
    EXPECT_NE(svg.find("<rect class=\"screen\" x=\"0\" y=\"0\" width=\"960\" height=\"576\""), std::string::npos);

    // (480, 100) with anchor (0.5, 0.5), 150 x 60: x 405..555, and 576 - 130 = 446 from the top.
    EXPECT_EQ(boxOf(svg, "m_pReady"), (std::vector<double>{405, 446, 150, 60}));
    EXPECT_NE(svg.find(">btn_ready.png</text>"), std::string::npos) << "the picture's name is written";
    EXPECT_NE(svg.find(">Ready &lt;now&gt;</text>"), std::string::npos) << "the label's text, escaped";

    const std::vector<double> slid = boxOf(svg, "m_pSlidOut");
    ASSERT_EQ(slid.size(), 4u);
    EXPECT_GE(slid[0], 960) << "drawn off the canvas, to the right of the screen";
    EXPECT_NE(svg.find("viewBox=\"-20 -44 1315 640\""), std::string::npos) << "the margin grows to hold it";

    EXPECT_TRUE(boxOf(svg, "m_pHiddenPanel").empty());
    EXPECT_TRUE(boxOf(svg, "m_pUnderHidden").empty());
    EXPECT_EQ(svg.find("under a hidden panel"), std::string::npos);
}

}  // namespace
