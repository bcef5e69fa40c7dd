// The widget kinds in layout files: built with their own keys, bound to their owner's members.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/widgets/WidgetFixture.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextInput.h"

using namespace engine;

namespace {

// Stands in for the object a layout file is read for: the reader offers it named nodes through
// bindMember and asks it for call-backs by name.
class Owner : public RefCounted, public MemberBinder, public CallbackResolver {
public:
    // Gives back one reference for each member that was bound; members never bound are null and
    // skipped. The casts give the list a single element type.
    ~Owner() override {
        for (Node* n :
             {static_cast<Node*>(m_pSpriteBg), static_cast<Node*>(m_pLost), static_cast<Node*>(m_pScrollView),
              static_cast<Node*>(m_pSlider), static_cast<Node*>(m_pInput)})
            if (n) n->release();
    }
    // Each line tries one member by name and widget type; false means that none of them took the
    // node.
    bool bindMember(RefCounted* target, const char* name, Node* node) override {
        ENGINE_BIND_MEMBER(NineSliceSprite, m_pSpriteBg);
        ENGINE_BIND_MEMBER(NineSliceSprite, m_pLost);
        ENGINE_BIND_MEMBER(ScrollView, m_pScrollView);
        ENGINE_BIND_MEMBER(Slider, m_pSlider);
        ENGINE_BIND_MEMBER(TextInput, m_pInput);
        return false;
    }
    MenuFn resolveMenuCallback(RefCounted*, const char*) override { return nullptr; }
    // Answers only for this object and the name "onVolume"; any other pair gets null, meaning no
    // call-back.
    ControlFn resolveControlCallback(RefCounted* target, const char* name) override {
        if (target == this && std::string(name) == "onVolume") return ENGINE_CONTROL(Owner::onVolume);
        return nullptr;
    }
    void onVolume(RefCounted*, unsigned) { ++changes; }

    NineSliceSprite* m_pSpriteBg = nullptr;
    NineSliceSprite* m_pLost = nullptr;
    ScrollView* m_pScrollView = nullptr;
    Slider* m_pSlider = nullptr;
    TextInput* m_pInput = nullptr;
    int changes = 0;
};

using LayoutKindsTest = WidgetTest;

TEST_F(LayoutKindsTest, WidgetKindsAreBuiltFromTheirKeysAndBound) {
    // The same root and fallback as the fixture's SetUp: without the variable, the test must run
    // from the source folder.
    const char* root = std::getenv("HALL_SOURCE_DIR");
    std::string file = std::string(root ? root : ".") + "/tests/widgets/fixtures/widgets.json";
    // Held for the whole test, since the checks below reach the widgets through its members.
    RefPtr<Owner> owner(makeAutoreleased<Owner>());
    LayoutReader reader(LoaderLibrary::create());
    Node* screen = reader.read(file, owner.get());
    ASSERT_NE(screen, nullptr);

    ASSERT_NE(owner->m_pSpriteBg, nullptr);
    EXPECT_EQ(owner->m_pSpriteBg->getContentSize(), Size(400, 300));
    EXPECT_EQ(owner->m_pSpriteBg->insets(), EdgeInsets(10, 8, 10, 8));
    EXPECT_EQ(owner->m_pLost, nullptr);  // its picture is missing: the node is skipped

    ScrollView* v = owner->m_pScrollView;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getViewSize(), Size(300, 120));
    EXPECT_EQ(v->getDirection(), ScrollDirection::None);
    // The content is twice as wide as the 300 x 120 view, so container and view sizes cannot be
    // mistaken for each other.
    EXPECT_EQ(v->getContainerSize(), Size(600, 120));
    // Must hold before the next line takes element 0.
    ASSERT_EQ(v->getContainer()->getChildrenCount(), 1u);  // children go into the container
    EXPECT_EQ(v->getContainer()->getChildren()[0]->getName(), "strip");

    ASSERT_NE(owner->m_pSlider, nullptr);
    owner->m_pSlider->setValue(0.3f);
    // `changes` counts from the owner's construction, so exactly 1 also shows that reading the
    // file did not call onVolume.
    EXPECT_EQ(owner->changes, 1);

    ASSERT_NE(owner->m_pInput, nullptr);
    // Length, size and background come from the layout file; nothing here sets them.
    EXPECT_EQ(owner->m_pInput->getMaxLength(), 16);
    EXPECT_EQ(owner->m_pInput->getContentSize(), Size(200, 40));
    EXPECT_NE(owner->m_pInput->getBackground(), nullptr);
}

}  // namespace
