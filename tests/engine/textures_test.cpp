// Pictures: the manifest, PNG files on disk, a missing picture on every path (sync, async, sheets),
// async loads held and released; and the audio stand-in's pause and resume.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

struct Loader : RefCounted {
    std::vector<std::string> got;  // the texture's name, or "null"
    void onLoadBack(RefCounted* object) {
        auto* t = static_cast<Texture*>(object);
        got.push_back(t ? t->name() : "null");
    }
};

class TexturesTest : public EngineTest {};

TEST_F(TexturesTest, AMissingPictureFailsOnEveryPathAndTheAsyncCallbackStillComes) {
    // Sync: null plus a log line, and nothing cached.
    EXPECT_EQ(Sprite::create("Hall/nothere.png"), nullptr);
    EXPECT_TRUE(test::logContains("texture: missing picture Hall/nothere.png"));
    EXPECT_EQ(TextureCache::instance().textureForKey("Hall/nothere.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFrameName("nothere.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().addFrames("Hall/nothere.plist"));
    EXPECT_TRUE(test::logContains("sprite frames: missing sheet Hall/nothere.plist"));

    // Async: one call per request on a later frame, null for the missing one, also for a cached one.
    Texture* loading = TextureCache::instance().addImage("Hall/common/sprite_loading.png");  // from the manifest
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->size(), Size(64, 64));
    auto* l = makeAutoreleased<Loader>();
    l->retain();
    TextureCache& cache = TextureCache::instance();
    cache.addImageAsync("Hall/nothere.png", l, ENGINE_CALL_O(Loader::onLoadBack), "key_1");
    cache.addImageAsync("Hall/common/sprite_loading.png", l, ENGINE_CALL_O(Loader::onLoadBack), "key_1");
    EXPECT_TRUE(l->got.empty());  // never inside the call
    EXPECT_GT(l->refCount(), 2);  // retained until the call
    test::step(0);
    EXPECT_EQ(l->got, (std::vector<std::string>{"null", "Hall/common/sprite_loading.png"}));
    EXPECT_EQ(l->refCount(), 1);
    EXPECT_EQ(cache.loadCount("Hall/common/sprite_loading.png"), 1);  // loaded once, then cached
    l->release();
}

TEST_F(TexturesTest, HeldLoadsWaitWithTheirKeysAndReleaseOneByOne) {
    test::addPicture("game/a.png", 10, 10);
    test::addPicture("game/b.png", 20, 20);
    test::holdLoads();
    auto* l = makeAutoreleased<Loader>();
    l->retain();
    TextureCache::instance().addImageAsync("game/a.png", l, ENGINE_CALL_O(Loader::onLoadBack), "game_3");
    TextureCache::instance().addImageAsync("game/b.png", l, ENGINE_CALL_O(Loader::onLoadBack), "game_3");
    test::advance(1.0f);
    EXPECT_TRUE(l->got.empty());
    auto pending = test::pendingLoads();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].path, "game/a.png");
    EXPECT_EQ(pending[0].key, "game_3");
    test::releaseLoads(1);
    test::step(0);
    EXPECT_EQ(l->got, (std::vector<std::string>{"game/a.png"}));
    test::removePicture("game/b.png");  // gone before its load completes
    test::releaseLoads();
    test::step(0);
    EXPECT_EQ(l->got, (std::vector<std::string>{"game/a.png", "null"}));
    l->release();
}

TEST_F(TexturesTest, APngOnDiskIsSizedFromItsHeaderAndSheetsGiveFrames) {
    auto dir = std::filesystem::temp_directory_path() / ("hall-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = (dir / "head_3.png").string();
    {
        // Signature, IHDR chunk of 13 bytes: 300 x 120.
        const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 0x01, 0x2c, 0, 0, 0, 0x78, 8, 6, 0, 0, 0};
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        std::ofstream(dir / "fake.png") << "not a picture";
    }
    Sprite* s = Sprite::create(png);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(300, 120));
    EXPECT_EQ(s->pictureName(), png);
    EXPECT_EQ(Sprite::create((dir / "fake.png").string()), nullptr);
    std::filesystem::remove_all(dir);

    test::addSheet("game/cards.plist", "game/cards.png", {{"card_1.png", Rect(0, 0, 80, 110)}, {"card_2.png", Rect(80, 0, 80, 110)}});
    ASSERT_TRUE(SpriteFrameCache::instance().addFrames("game/cards.plist"));
    Sprite* card = Sprite::createWithFrameName("card_2.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(80, 110));
    EXPECT_EQ(card->pictureName(), "game/cards.png");
    EXPECT_EQ(card->getTexture()->size(), Size(160, 110));  // the frames' extent: not listed as a picture
    SpriteFrameCache::instance().removeAll();
    EXPECT_EQ(Sprite::createWithFrameName("card_1.png"), nullptr);
    EXPECT_EQ(card->frameName(), "card_2.png");  // the sprite keeps its frame
}

TEST(AudioStandIn, ResumeRestoresOnlyMusicThatWasPlaying) {
    test::addKnownSound("sound/bg.mp3");
    Audio a;
    a.playMusic("sound/bg.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    a.resumeMusic();  // nothing was paused
    EXPECT_FALSE(a.isMusicPlaying());
    a.playMusic("sound/unknown.mp3");
    a.pauseMusic();
    a.resumeMusic();
    EXPECT_FALSE(a.isMusicPlaying());
}

}  // namespace
