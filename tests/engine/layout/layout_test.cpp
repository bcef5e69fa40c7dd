// The layout reader on the fixtures under fixtures/layout: kinds, members, callbacks, nesting, and
// files that cannot be read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::ColorLayer;
using engine::Label;
using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::RefCounted;
using engine::Sprite;

// A widget with a layout of its own: it binds only its own members.
class Clock : public Node, public engine::MemberBinder {
public:
    static Clock* create() { return engine::makeAutoreleased<Clock>(); }
    ~Clock() override {
        if (m_timeNum1) m_timeNum1->release();
        if (m_timeNum2) m_timeNum2->release();
    }
    bool bindMember(RefCounted* target, const char* name, Node* node) override {
        ENGINE_BIND_MEMBER(Node, m_timeNum1);
        ENGINE_BIND_MEMBER(Node, m_timeNum2);
        return false;
    }
    Node* m_timeNum1 = nullptr;
    Node* m_timeNum2 = nullptr;
};

class Panel : public Layer {
public:
    static Panel* create() { return engine::makeAutoreleased<Panel>(); }
};

// Never registered: its node is built as the base kind and fails the binding's kind check.
class Ghost : public Layer {};

class TestScreen : public Layer, public engine::MemberBinder, public engine::CallbackResolver {
public:
    static TestScreen* create() { return engine::makeAutoreleased<TestScreen>(); }
    ~TestScreen() override {
        for (Node* n : std::initializer_list<Node*>{
                 m_pDim, m_pPanel, m_pInPanel, m_pLabel, m_pGhost, m_pClock, m_pBogus, m_pUnderBogus,
                 m_pSpriteBg, m_pSpriteSeat, m_pSpriteLost, m_pLabelTitle, m_pMenu, m_pMenuItemOk,
                 m_pMenuItemOwner, m_pMenuItemLost, m_pStray})
            if (n) n->release();
    }
    bool bindMember(RefCounted* target, const char* name, Node* node) override {
        ENGINE_BIND_MEMBER(ColorLayer, m_pDim);
        ENGINE_BIND_MEMBER(Panel, m_pPanel);
        ENGINE_BIND_MEMBER(Node, m_pInPanel);
        ENGINE_BIND_MEMBER(Label, m_pLabel);  // the file gives a sprite: wrong kind
        ENGINE_BIND_MEMBER(Ghost, m_pGhost);
        ENGINE_BIND_MEMBER(Clock, m_pClock);
        ENGINE_BIND_MEMBER(Node, m_pBogus);
        ENGINE_BIND_MEMBER(Node, m_pUnderBogus);
        ENGINE_BIND_MEMBER(Sprite, m_pSpriteBg);
        ENGINE_BIND_MEMBER(Sprite, m_pSpriteSeat);
        ENGINE_BIND_MEMBER(Sprite, m_pSpriteLost);
        ENGINE_BIND_MEMBER(Label, m_pLabelTitle);
        ENGINE_BIND_MEMBER(Menu, m_pMenu);
        ENGINE_BIND_MEMBER(MenuItem, m_pMenuItemOk);
        ENGINE_BIND_MEMBER(MenuItem, m_pMenuItemOwner);
        ENGINE_BIND_MEMBER(MenuItem, m_pMenuItemLost);
        ENGINE_BIND_MEMBER(Sprite, m_pStray);
        return false;
    }
    engine::MenuFn resolveMenuCallback(RefCounted* target, const char* name) override {
        ENGINE_RESOLVE_MENU("onClickOk", TestScreen::onClickOk);
        return nullptr;
    }
    void onClickOk(RefCounted*) { ++clicks; }

    ColorLayer* m_pDim = nullptr;
    Panel* m_pPanel = nullptr;
    Node* m_pInPanel = nullptr;
    Label* m_pLabel = nullptr;
    Ghost* m_pGhost = nullptr;
    Clock* m_pClock = nullptr;
    Node* m_pBogus = nullptr;
    Node* m_pUnderBogus = nullptr;
    Sprite* m_pSpriteBg = nullptr;
    Sprite* m_pSpriteSeat = nullptr;
    Sprite* m_pSpriteLost = nullptr;
    Label* m_pLabelTitle = nullptr;
    Menu* m_pMenu = nullptr;
    MenuItem* m_pMenuItemOk = nullptr;
    MenuItem* m_pMenuItemOwner = nullptr;
    MenuItem* m_pMenuItemLost = nullptr;
    Sprite* m_pStray = nullptr;
    int clicks = 0;
};

// The screen that opens the layout: members with "assign": "owner" land here.
class Owner : public RefCounted, public engine::MemberBinder, public engine::CallbackResolver {
public:
    ~Owner() override {
        if (m_pOwned) m_pOwned->release();
    }
    bool bindMember(RefCounted* target, const char* name, Node* node) override {
        ENGINE_BIND_MEMBER(Node, m_pOwned);
        return false;
    }
    engine::MenuFn resolveMenuCallback(RefCounted* target, const char* name) override {
        ENGINE_RESOLVE_MENU("onOwnerClick", Owner::onOwnerClick);
        return nullptr;
    }
    void onOwnerClick(RefCounted*) { ++clicks; }
    Node* m_pOwned = nullptr;
    int clicks = 0;
};

engine::LoaderLibrary* makeLibrary() {
    engine::LoaderLibrary* library = engine::LoaderLibrary::create();
    library->registerLoader("TestScreen", engine::makeAutoreleased<engine::LoaderFor<TestScreen>>());
    library->registerLoader("Panel", engine::makeAutoreleased<engine::LoaderFor<Panel>>());
    library->registerLoader("Clock", engine::makeAutoreleased<engine::LoaderFor<Clock>>());
    return library;
}

class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::reset();
        const char* source = std::getenv("HALL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        auto& files = engine::FileUtils::instance();
        m_savedRoot = files.resourceRoot();
        m_savedPaths = files.searchPaths();
        files.setResourceRoot(std::string(source) + "/tests/engine/layout/fixtures/layout");
        files.setSearchPaths({""});
        // Pictures the fixtures name (the manifest is reread when the resource root changes).
        engine::test::addPicture("pics/bg.png", 960, 576);
        engine::test::addPicture("pics/btn.png", 120, 48);
        engine::test::addPicture("pics/btn_down.png", 120, 48);
        engine::test::addPicture("pics/seats.png", 256, 256);
        engine::test::addSheet("pics/seats.plist", "pics/seats.png",
                               {{"seat_1.png", engine::Rect(0, 0, 64, 80)}});
        engine::AutoreleasePool::drain();
        m_liveBefore = engine::test::liveObjects();
        engine::test::clearLog();
    }
    void TearDown() override {
        engine::AutoreleasePool::drain();
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
    }

    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
    long m_liveBefore = 0;
};

TEST_F(LayoutReaderTest, BuildsKindsBindsMembersByNameAndNestsFiles) {
    auto* owner = new Owner;
    {
        engine::LayoutReader reader(makeLibrary());
        engine::RefPtr<Node> root(reader.read("ccb/Screen.ccbi", owner));
        engine::AutoreleasePool::drain();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getParent(), nullptr);
        EXPECT_EQ(root->refCount(), 1);  // autoreleased and unattached: only our handle is left
        auto* screen = dynamic_cast<TestScreen*>(root.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getContentSize(), engine::Size(960, 576));

        // Kinds and keys.
        ASSERT_NE(screen->m_pDim, nullptr);
        EXPECT_EQ(screen->m_pDim->getColor(), engine::Color3(0, 0, 0));
        EXPECT_EQ(screen->m_pDim->getOpacity(), 128);
        EXPECT_EQ(screen->m_pDim->getLocalZOrder(), -1);
        EXPECT_EQ(screen->m_pDim->getName(), "m_pDim");
        ASSERT_NE(screen->m_pPanel, nullptr);
        EXPECT_EQ(screen->m_pPanel->getPosition(), engine::Point(480, 288));
        EXPECT_EQ(screen->m_pPanel->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        EXPECT_EQ(screen->m_pPanel->getContentSize(), engine::Size(400, 300));
        EXPECT_FLOAT_EQ(screen->m_pPanel->getScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(screen->m_pPanel->getScaleY(), 0.5f);
        EXPECT_FLOAT_EQ(screen->m_pPanel->getRotation(), 90.0f);
        EXPECT_EQ(screen->getChildByTag(11), screen->m_pPanel);
        ASSERT_NE(screen->m_pInPanel, nullptr);
        EXPECT_EQ(screen->m_pInPanel->getParent(), screen->m_pPanel);
        Node* plain = screen->getChildByName("plain");
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->isVisible());
        EXPECT_EQ(plain->getColor(), engine::Color3(10, 20, 30));

        // A wrong kind is logged in the binding format and stays null; binding goes on after it.
        EXPECT_EQ(screen->m_pLabel, nullptr);
        EXPECT_TRUE(engine::test::logContains("layout_test.cpp function:bindMember line:"));
        // An unregistered class builds its base kind, which then fails the kind check.
        EXPECT_TRUE(engine::test::logContains("layout: no loader for Ghost"));
        EXPECT_EQ(screen->m_pGhost, nullptr);
        EXPECT_NE(screen->getChildByName("m_pGhost"), nullptr);
        // An unknown type skips its whole subtree; a name no binder takes is logged.
        EXPECT_EQ(screen->m_pBogus, nullptr);
        EXPECT_EQ(screen->m_pUnderBogus, nullptr);
        EXPECT_TRUE(engine::test::logContains("unknown type Bogus"));
        EXPECT_TRUE(engine::test::logContains("member m_pNobodyWantsThis was not taken"));
        // Owner-bound members go to the owner, not the file's root.
        ASSERT_NE(owner->m_pOwned, nullptr);
        EXPECT_EQ(owner->m_pOwned->getParent(), screen);

        // Pictures, frames and texts.
        ASSERT_NE(screen->m_pSpriteBg, nullptr);
        EXPECT_EQ(screen->m_pSpriteBg->pictureName(), "pics/bg.png");
        EXPECT_EQ(screen->m_pSpriteBg->getContentSize(), engine::Size(960, 576));
        EXPECT_EQ(screen->m_pSpriteBg->getAnchorPoint(), engine::Point(0.5f, 0.5f));  // the kind's anchor
        EXPECT_TRUE(screen->m_pSpriteBg->isFlipX());
        ASSERT_NE(screen->m_pSpriteSeat, nullptr);
        EXPECT_EQ(screen->m_pSpriteSeat->frameName(), "seat_1.png");
        EXPECT_EQ(screen->m_pSpriteSeat->getContentSize(), engine::Size(64, 80));
        ASSERT_NE(screen->m_pSpriteLost, nullptr);  // a missing picture leaves an empty sprite
        EXPECT_EQ(screen->m_pSpriteLost->pictureName(), "");
        ASSERT_NE(screen->m_pLabelTitle, nullptr);
        EXPECT_EQ(screen->m_pLabelTitle->getString(), "Hello");
        EXPECT_EQ(screen->m_pLabelTitle->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(screen->m_pLabelTitle->getFontSize(), 24.0f);
        EXPECT_EQ(screen->m_pLabelTitle->getContentSize(), engine::Size(200, 40));
        EXPECT_EQ(screen->m_pLabelTitle->getHorizontalAlignment(), engine::HAlign::Center);
        EXPECT_EQ(screen->m_pLabelTitle->getVerticalAlignment(), engine::VAlign::Bottom);

        // Menus take only items; callbacks resolve by name on the file's root or on the owner.
        ASSERT_NE(screen->m_pMenu, nullptr);
        EXPECT_EQ(screen->m_pMenu->getChildrenCount(), 3u);
        EXPECT_EQ(screen->m_pStray, nullptr);
        EXPECT_TRUE(engine::test::logContains("a Menu takes only MenuItem children: a Sprite is skipped"));
        ASSERT_NE(screen->m_pMenuItemOk, nullptr);
        EXPECT_EQ(screen->m_pMenuItemOk->getParent(), screen->m_pMenu);
        EXPECT_EQ(screen->m_pMenuItemOk->normalImage()->pictureName(), "pics/btn.png");
        EXPECT_EQ(screen->m_pMenuItemOk->pressedImage()->pictureName(), "pics/btn_down.png");
        engine::test::activate(screen->m_pMenuItemOk);
        EXPECT_EQ(screen->clicks, 1);
        ASSERT_NE(screen->m_pMenuItemOwner, nullptr);
        EXPECT_EQ(screen->m_pMenuItemOwner->normalImage()->frameName(), "seat_1.png");
        engine::test::activate(screen->m_pMenuItemOwner);
        EXPECT_EQ(owner->clicks, 1);
        EXPECT_EQ(screen->clicks, 1);
        ASSERT_NE(screen->m_pMenuItemLost, nullptr);
        EXPECT_FALSE(screen->m_pMenuItemLost->hasCallback());
        EXPECT_FALSE(screen->m_pMenuItemLost->isEnabled());
        EXPECT_TRUE(engine::test::logContains("no callback onClickMissing"));

        // The nested file: its members bind to its own root; the outer node's keys apply to that root.
        Clock* clock = screen->m_pClock;
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->getParent(), screen);
        EXPECT_EQ(clock->getName(), "m_pClock");
        EXPECT_EQ(clock->getPosition(), engine::Point(100, 50));
        EXPECT_FALSE(clock->isVisible());
        EXPECT_EQ(clock->getTag(), 7);
        EXPECT_EQ(clock->getLocalZOrder(), 3);
        ASSERT_NE(clock->m_timeNum1, nullptr);
        ASSERT_NE(clock->m_timeNum2, nullptr);
        EXPECT_EQ(clock->m_timeNum1->getParent(), clock);
        EXPECT_EQ(clock->m_timeNum2->getPosition(), engine::Point(12, 0));
        // A nested file that is missing drops only that node.
        EXPECT_EQ(engine::findNode(screen, "m_pNotThere"), nullptr);
        EXPECT_TRUE(engine::test::logContains("layout: cannot read ccb/Nope.json"));
    }
    owner->release();
    engine::AutoreleasePool::drain();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    // Every node, binder reference and loader is gone with the root and the owner (and the pictures
    // with the caches): no reference cycle through callbacks or members.
    EXPECT_EQ(engine::test::liveObjects(), m_liveBefore);
}

TEST_F(LayoutReaderTest, FilesThatCannotBeReadGiveNullAndALogLine) {
    struct Case {
        const char* path;
        const char* logPart;
    };
    const Case cases[] = {
        {"ccb/Missing.ccbi", "layout: cannot read ccb/Missing.json"},
        {"ccb/Malformed.ccbi", "layout: ccb/Malformed.json: malformed file"},
        {"ccb/Version2.ccbi", "not a layout file of version 1"},
        {"ccb/NoRoot.ccbi", "no root node"},
        {"ccb/UnknownRoot.ccbi", "unknown type Hologram"},
    };
    engine::LayoutReader reader(makeLibrary());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::test::clearLog();
        EXPECT_EQ(reader.read(c.path, nullptr), nullptr);
        EXPECT_TRUE(engine::test::logContains(c.logPart));
    }
    engine::AutoreleasePool::drain();
    EXPECT_EQ(engine::test::liveObjects(), m_liveBefore + 4);  // the reader's library and its three loaders
}

TEST_F(LayoutReaderTest, MalformedValuesTakeTheirDefaults) {
    engine::LayoutReader reader(engine::LoaderLibrary::create());
    engine::RefPtr<Node> root(reader.read("ccb/BadValues.ccbi"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getPosition(), engine::Point(0, 0));
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(root->getTag(), Node::kNoTag);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getColor(), engine::Color3());
    EXPECT_EQ(root->getChildrenCount(), 0u);
    for (const char* part : {"key position of a Node node is not [x, y]", "key scale of a Node node is not",
                             "key tag of a Node node is not a whole number", "key visible of a Node node",
                             "opacity outside 0-255", "key color of a Node node", "children is not a list"})
        EXPECT_TRUE(engine::test::logContains(part)) << part;
}

TEST_F(LayoutReaderTest, NestingStopsAtSixteenFiles) {
    engine::LayoutReader reader(engine::LoaderLibrary::create());
    engine::RefPtr<Node> root(reader.read("ccb/Loop.ccbi"));
    ASSERT_TRUE(root);
    int files = 0;
    for (Node* n = root.get(); n; n = n->getChildrenCount() ? n->getChildren().front() : nullptr) ++files;
    EXPECT_EQ(files, 1 + engine::LayoutReader::kMaxNesting);
    EXPECT_TRUE(engine::test::logContains("nested more than 16 files deep"));
}

// A node may carry more keys than its look-up index holds (unknown keys are kept for other readers):
// the keys past the index are still found. The keys sort by name, so the ones that matter here,
// after thirty "a.." keys, all lie past it.
TEST_F(LayoutReaderTest, ANodeWithMoreKeysThanTheIndexStillFindsTheLaterOnes) {
    const std::string root = ::testing::TempDir() + "layout_keys_" + std::to_string(getpid());
    ASSERT_TRUE(engine::FileUtils::makeDirectories(root + "/ccb"));
    engine::FileUtils::instance().setResourceRoot(root);
    std::string node = "{";
    for (int k = 0; k < 30; ++k) node += "\"a" + std::to_string(10 + k) + "\": 0, ";
    node += "\"type\": \"Label\", \"name\": \"late\", \"tag\": 7, \"position\": [30, 40], \"text\": \"found\"}";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(root + "/ccb/ManyKeys.json",
                                                       "{\"layout\": 1, \"root\": " + node + "}"));
    engine::LayoutReader reader(engine::LoaderLibrary::create());
    engine::RefPtr<Node> read(reader.read("ccb/ManyKeys.ccbi"));
    ASSERT_TRUE(read);
    auto* label = dynamic_cast<Label*>(read.get());
    ASSERT_NE(label, nullptr) << "the type past the index was not read";
    EXPECT_EQ(label->getName(), "late");
    EXPECT_EQ(label->getTag(), 7);
    EXPECT_EQ(label->getPosition(), engine::Point(30, 40));
    EXPECT_EQ(label->getString(), "found");
}

// A file is parsed once: a later read builds from the kept document, even when the file's bytes
// changed behind the same size and modification time; a new modification time or a new size reads it
// again, and a malformed file is never kept.
TEST_F(LayoutReaderTest, AFileIsParsedOnceUntilItChanges) {
    const std::string root = ::testing::TempDir() + "layout_cache_" + std::to_string(getpid());
    ASSERT_TRUE(engine::FileUtils::makeDirectories(root + "/ccb"));
    engine::FileUtils::instance().setResourceRoot(root);
    const std::string file = root + "/ccb/Cached.json";
    auto write = [&](const std::string& name, long long mtimeSeconds) {
        const std::string text = "{\"layout\": 1, \"root\": {\"type\": \"Node\", \"name\": \"" + name + "\"}}";
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, text));
        const struct timespec times[2] = {{mtimeSeconds, 0}, {mtimeSeconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    engine::LayoutReader reader(engine::LoaderLibrary::create());
    auto nameRead = [&] {
        engine::RefPtr<Node> node(reader.read("ccb/Cached.ccbi"));
        return node ? node->getName() : std::string("(none)");
    };
    write("first", 1000000);
    EXPECT_EQ(nameRead(), "first");
    write("again", 1000000);  // same size, same time: the kept document
    EXPECT_EQ(nameRead(), "first");
    write("newer", 1000001);
    EXPECT_EQ(nameRead(), "newer");
    write("longer name", 1000001);  // same time, another size: read again
    EXPECT_EQ(nameRead(), "longer name");

    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, "{\"layout\": 1, \"root\": "));
    for (int read = 0; read < 2; ++read) {
        engine::test::clearLog();
        EXPECT_EQ(nameRead(), "(none)");
        EXPECT_TRUE(engine::test::logContains("layout: ccb/Cached.json: malformed file")) << read;
    }
}

// Files parsed ahead, one a frame with the files they nest, are built later from what was parsed
// then: rewriting them in place (same size, same time) is not seen.
TEST_F(LayoutReaderTest, PreparsedFilesAreParsedOneAFrameAndNotReadAgain) {
    const std::string root = ::testing::TempDir() + "layout_preparse_" + std::to_string(getpid());
    ASSERT_TRUE(engine::FileUtils::makeDirectories(root + "/ccb"));
    engine::FileUtils::instance().setResourceRoot(root);
    // File X holds a node named after `mark` (three letters) and nests `nested`, if any.
    auto write = [&](const std::string& x, const std::string& mark, const std::string& nested) {
        std::string text = "{\"layout\": 1, \"root\": {\"type\": \"Node\", \"children\": [{\"type\": \"Node\", "
                           "\"name\": \"" + x + "-" + mark + "\"}";
        if (!nested.empty()) text += ", {\"type\": \"File\", \"file\": \"ccb/" + nested + ".ccbi\"}";
        text += "]}}";
        const std::string file = root + "/ccb/" + x + ".json";
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, text));
        const struct timespec times[2] = {{2000000, 0}, {2000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    write("A", "old", "B");
    write("B", "old", "C");
    write("C", "old", "");
    engine::LayoutReader::preparseInFrames({"ccb/A.ccbi"});
    engine::test::step(1.0f / 60);  // A
    write("C", "mid", "");          // not parsed yet: this is what C will hold
    engine::test::step(1.0f / 60);  // B
    engine::test::step(1.0f / 60);  // C
    write("A", "new", "B");
    write("B", "new", "C");
    write("C", "new", "");
    engine::LayoutReader reader(engine::LoaderLibrary::create());
    engine::RefPtr<Node> built(reader.read("ccb/A.ccbi"));
    ASSERT_TRUE(built);
    for (const char* name : {"A-old", "B-old", "C-mid"}) EXPECT_NE(engine::test::find(built.get(), name), nullptr) << name;
    EXPECT_EQ(engine::test::find(built.get(), "A-new"), nullptr);
    // A missing file is skipped without a word; read() is the one that reports it.
    engine::test::clearLog();
    engine::LayoutReader::preparseInFrames({"ccb/Missing.ccbi"});
    engine::test::step(1.0f / 60);
    EXPECT_TRUE(engine::test::logLines().empty());
}

}  // namespace
