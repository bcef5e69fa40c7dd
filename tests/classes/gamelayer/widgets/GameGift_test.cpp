// The floating gift: its motions at their times, the description box, the claim and the end, and the
// picture a server-given name may reach.
#include "Classes/GameLayer/widgets/GameGift.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

// The owner of a gift, as a table scene is: the claim reads the ticket, the end removes the gift.
class GiftOwner : public engine::RefCounted {
public:
    void onClaim(engine::Node* node) {
        auto* gift = dynamic_cast<GameGift*>(node);
        claims.push_back(gift ? gift->ticket() : -2);
    }
    void onEnd(engine::Node* node) {
        ++ends;
        node->removeFromParent(true);
    }
    std::vector<int> claims;
    int ends = 0;
};

class FloatingGiftTest : public tablewidgettest::TableWidgetTest {
protected:
    void SetUp() override {
        TableWidgetTest::SetUp();
        m_owner = engine::RefPtr<GiftOwner>(new GiftOwner());
        m_owner->release();
        // The "active" pack is unpacked (version 1), so a plain name is an activity picture.
        engine::test::addPicture(g_lobby.getActivePath("gift"), 100, 50);
    }
    GameGift* show(const std::string& text, const std::vector<std::string>& params) {
        NotifyStru notice;
        notice.type = 100;
        notice.msg = text;
        notice.params = params;
        GameGift* gift = GameGift::create();
        gift->setData(notice, m_owner.get(), ENGINE_CALL_N(GiftOwner::onClaim),
                      ENGINE_CALL_N(GiftOwner::onEnd));
        gift->setPosition(engine::Point(0, 0));
        m_scene->addChild(gift, 100);
        m_gift = gift;
        return gift;
    }
    bool onStage() const {
        for (engine::Node* child : m_scene->getChildren())
            if (child == m_gift) return true;
        return false;
    }
    std::string serverConfig() override {
        return "<config><resources><resource module=\"active\" resversion=\"1\"/></resources>"
               "<dongtaibiaoqings/></config>";
    }
    engine::RefPtr<GiftOwner> m_owner;
    GameGift* m_gift = nullptr;
};

TEST_F(FloatingGiftTest, FlyInFromACornerAtItsTimes) {
    const engine::Size win = engine::Director::instance()->winSize();
    for (long seed = 1; seed <= 4; ++seed) {  // different corners
        srand48(seed);
        GameGift* gift = show("A gift for you", {"gift", "42", "15", "0"});
        engine::Sprite* picture = gift->giftSprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(gift->ticket(), 42);
        EXPECT_EQ(gift->picturePath(), g_lobby.getActivePath("gift"));
        const engine::Point start = picture->getPosition();
        EXPECT_TRUE(start.x < 0 || start.x > win.width) << "starts outside the window";
        EXPECT_TRUE(start.y < 0 || start.y > win.height);

        engine::test::advance(2.0f);  // the delay: still outside
        EXPECT_EQ(picture->getPosition(), start);
        engine::test::advance(1.0f);  // slid in to 20 % or 80 % of the window
        const engine::Point in = picture->getPosition();
        EXPECT_TRUE(std::abs(in.x - 0.2f * win.width) < 0.5f || std::abs(in.x - 0.8f * win.width) < 0.5f)
            << in.x;
        EXPECT_TRUE(std::abs(in.y - 0.2f * win.height) < 0.5f || std::abs(in.y - 0.8f * win.height) < 0.5f)
            << in.y;
        engine::test::advance(5.0f);  // stays 5 s
        EXPECT_EQ(picture->getPosition(), in);
        engine::test::advance(1.0f);  // and slides back out
        EXPECT_EQ(picture->getPosition(), start);
        engine::test::advance(5.9f);
        EXPECT_EQ(m_owner->ends, static_cast<int>(seed) - 1);
        engine::test::advance(0.2f);  // 15 s after entry the end callback runs
        EXPECT_EQ(m_owner->ends, static_cast<int>(seed));
        EXPECT_FALSE(onStage());
    }
    EXPECT_TRUE(m_owner->claims.empty());
}

TEST_F(FloatingGiftTest, DriftAcrossAndStillPicture) {
    const engine::Size win = engine::Director::instance()->winSize();
    GameGift* gift = show("", {"gift", "7", "20", "1"});
    engine::Sprite* picture = gift->giftSprite();
    const float y = picture->getPositionY();
    EXPECT_FLOAT_EQ(picture->getPositionX(), -50.0f);
    EXPECT_GE(y, 0.2f * win.height - 0.01f);
    EXPECT_LE(y, 0.8f * win.height + 0.01f);
    engine::test::advance(2.0f);
    EXPECT_FLOAT_EQ(picture->getPositionX(), -50.0f);
    engine::test::advance(2.5f);  // half way across
    EXPECT_NEAR(picture->getPositionX(), (-50.0f + win.width + 100.0f) / 2, 1.0f);
    engine::test::advance(2.5f);
    EXPECT_FLOAT_EQ(picture->getPositionX(), win.width + 100.0f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), y);
    tap(picture);  // the drift is over: no more touches
    EXPECT_TRUE(m_owner->claims.empty());
    gift->removeFromParent(true);

    // Motion -1: the picture stays where it is and can be claimed until the lifetime ends.
    gift = show("", {"gift", "9", "10", "-1"});
    picture = gift->giftSprite();
    engine::test::advance(6.0f);
    EXPECT_EQ(picture->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(picture->numberOfRunningActions(), 0u);
    tablewidgettest::TouchProbe* probe = addProbe();
    ASSERT_TRUE(tap(picture));
    EXPECT_EQ(m_owner->claims, std::vector<int>{9});
    EXPECT_EQ(probe->reached, 1) << "the touch also reaches the layers below";
}

TEST_F(FloatingGiftTest, ATapDuringTheStayClaimsOnce) {
    GameGift* gift = show("", {"gift", "42", "15", "0"});
    engine::test::advance(4.0f);
    ASSERT_TRUE(tap(gift->giftSprite()));
    tap(gift->giftSprite());
    tap(gift->giftSprite());
    EXPECT_EQ(m_owner->claims, std::vector<int>{42});
    EXPECT_TRUE(gift->isTapped());
    engine::test::advance(11.1f);  // the end still comes at its time
    EXPECT_EQ(m_owner->ends, 1);
}

TEST_F(FloatingGiftTest, DescriptionBoxShowsAndFades) {
    GameGift* gift = show("A gift for you", {"gift", "1", "10", "-1"});
    engine::Node* box = engine::test::find(gift, "describe");
    ASSERT_NE(box, nullptr);
    const engine::Size win = engine::Director::instance()->winSize();
    EXPECT_EQ(box->getContentSize(), engine::Size(0.5f * win.width, 0.3f * win.height));
    EXPECT_EQ(box->getPosition(), engine::Point(win.width / 2, win.height / 2));
    EXPECT_NE(dump().find("A gift for you"), std::string::npos);
    engine::test::advance(2.0f);
    EXPECT_EQ(box->getOpacity(), 0);
    gift->removeFromParent(true);

    gift = show("", {"gift", "1", "10", "-1"});  // no text, no box
    EXPECT_EQ(engine::test::find(gift, "describe"), nullptr);
}

TEST_F(FloatingGiftTest, APictureNameFromTheServerStaysAFileName) {
    struct Case {
        std::string name;
        std::string picture;
    } cases[] = {
        {"gift", g_lobby.getActivePath("gift")},
        {"missing", GameGift::kFallbackPicture},  // not there: the packaged picture
        {"../../etc/passwd", GameGift::kFallbackPicture},
        {"a/b", GameGift::kFallbackPicture},
        {"a\\b", GameGift::kFallbackPicture},
        {std::string("gi\0ft", 5), GameGift::kFallbackPicture},
        {"", GameGift::kFallbackPicture},
    };
    for (const Case& c : cases) {
        GameGift* gift = show("", {c.name, "1", "5", "-1"});
        EXPECT_EQ(gift->picturePath(), c.picture) << c.name;
        EXPECT_NE(gift->giftSprite(), nullptr) << c.name;
        gift->removeFromParent(true);
    }
    // Without any picture the gift only waits for its end and cannot be claimed.
    engine::test::removePicture(GameGift::kFallbackPicture);
    GameGift* gift = show("", {"missing", "1", "5", "0"});
    EXPECT_EQ(gift->giftSprite(), nullptr);
    tapAt(engine::Point(0, 0));
    EXPECT_TRUE(m_owner->claims.empty());
    engine::test::advance(5.1f);
    EXPECT_EQ(m_owner->ends, 1);
}

}  // namespace
