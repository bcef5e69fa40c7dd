// The sprite-frame companion of the table chat: frames of loaded sheets, sprites falling back to the
// picture file of that name, and sheets unloaded by name or all at once.
#include "lobbylayer/kit/TextureLoader.h"

#include <gtest/gtest.h>

#include "engine/geom/Geometry.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/TextureCache.h"

namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::reset();
        // Belongs to no sheet, so it can be reached only as a picture file.
        engine::test::addPicture("test/a1.png", 10, 10);
    }
    void TearDown() override { engine::test::reset(); }
};

TEST_F(TextureLoaderTest, TextureLoaderServesFramesOfLoadedSheetsAndFallsBackToFiles) {
    engine::test::addPicture("test/chat.png", 64, 32);
    // Two frames of 32 by 32 lie side by side in the 64 by 32 picture, which is why wink.png
    // starts at x = 32.
    engine::test::addSheet(
        "test/chat.plist", "test/chat.png",
        {{"smile.png", engine::Rect(0, 0, 32, 32)}, {"wink.png", engine::Rect(32, 0, 32, 32)}});
    TextureLoader* loader = TextureLoader::sharedTextureLoader();
    // Registering a sheet with the test engine does not load it: its frames stay unknown until the
    // loader is told to.
    EXPECT_EQ(loader->makeSpriteFrameByName("wink.png"), nullptr);
    loader->loadTextureFile("test/chat.plist");
    ASSERT_NE(loader->makeSpriteFrameByName("wink.png"), nullptr);
    EXPECT_EQ(loader->getTextureRectByName("wink.png").origin.x, 32);
    EXPECT_NE(loader->makeSpriteByName("smile.png"), nullptr);
    EXPECT_NE(loader->makeSpriteByName("test/a1.png"), nullptr) << "no frame: the picture file of that name";
    EXPECT_EQ(loader->makeSpriteByName("nothing.png"), nullptr);
    // An unknown name gives a rectangle of zero width, so callers can ask without checking first.
    EXPECT_EQ(loader->getTextureRectByName("nothing.png").size.width, 0);
    loader->unloadTextureFile("test/chat.plist");
    EXPECT_EQ(loader->makeSpriteFrameByName("smile.png"), nullptr);
    // Loaded again so that unloading everything has a sheet to remove.
    loader->loadTextureFile("test/chat.plist");
    loader->unloadAllTextureFile();
    EXPECT_EQ(loader->makeSpriteFrameByName("wink.png"), nullptr);
}

}  // namespace
