// What the three table scenes share, scene by scene: each opens the newcomer and the mystery gift
// through the one shared opener, so each shows the price of its gift-pack entry (the type is set
// before the dialog is added, as the dialog's contract asks); a scene entered again (after a scene
// pushed over it) builds its more-coins shine and its endless blinks once; and the slot machine
// opens on screen with its lever on its panel, where it takes the player's touches; and a back press
// with a player's detail open closes only the detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/GameInter.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "engine/director/Director.h"
#include "engine/input/Automation.h"
#include "engine/scene/Menu.h"
#include "Core/LangUtil.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

constexpr int kTagGiftPack = 1200;  // every table's tag of its gift pack

class TableScenesTest : public tablewidgettest::TableWidgetTest {
protected:
    // The harness's configuration with two gift packs in the player's channel: 6 and 12.5.
    std::string serverConfig() override {
        std::string text = screentest::ScreenHarness::serverConfig();
        const std::string channel = "<goods channel=\"default\">";
        const size_t at = text.find(channel);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.insert(at + channel.size(),
                        "<good goodid=\"31\" goodname=\"gift\" gooddesc=\"\" goodpic=\"\" goodmoney=\"6\" coin=\"1\" "
                        "goodtype=\"2\" flag=\"0\" onoff=\"1\" platcoincount=\"0\" platcointype=\"\"/>"
                        "<good goodid=\"32\" goodname=\"big gift\" gooddesc=\"\" goodpic=\"\" goodmoney=\"12.5\" "
                        "coin=\"1\" goodtype=\"2\" flag=\"0\" onoff=\"1\" platcoincount=\"0\" platcointype=\"\"/>");
        return text;
    }
};

TEST_F(TableScenesTest, EveryTableShowsTheGiftPacksPrice) {
    const struct {
        int scene;
        int room;
    } tables[] = {{SCENE_ID_BULLFIGHT, 1}, {SCENE_ID_HUNDRED, 3}, {SCENE_ID_ATHLETICS, 4}};
    const std::string newcomer = g_pLangUtil->getStr("STR_SCRETGIFT", "%s", "6");
    const std::string mystery = g_pLangUtil->getStr("STR_SCRETGIFT", "%s", "12.50");
    for (const auto& t : tables) {
        SCOPED_TRACE(t.scene);
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        auto* scene = dynamic_cast<GameInter*>(screen());
        ASSERT_NE(scene, nullptr);
        for (int kind : {GiftPack::kNewcomer, GiftPack::kMystery}) {
            SCOPED_TRACE(kind);
            if (kind == GiftPack::kNewcomer)
                scene->onNotifyNewerGift();
            else
                scene->onNotifyMysteryGift();
            auto* pack = dynamic_cast<GiftPack*>(screen()->getChildByTag(kTagGiftPack));
            ASSERT_NE(pack, nullptr);
            EXPECT_EQ(pack->getGiftType(), kind);
            EXPECT_EQ(pack->tips()->getString(), kind == GiftPack::kNewcomer ? newcomer : mystery);
            // Each kind is its own layout: the newcomer's panel or the mystery gift's.
            ASSERT_NE(pack->panel(), nullptr);
            ASSERT_NE(pack->panel()->getTexture(), nullptr);
            EXPECT_EQ(pack->panel()->getTexture()->name(), kind == GiftPack::kNewcomer
                                                               ? "Hall/common/gift/newplayer_bg.png"
                                                               : "Hall/common/gift/mystery_bg.png");
            pack->removeFromParent(true);
        }
    }
}

TEST_F(TableScenesTest, AnotherEntryBuildsTheShineAndTheBlinksOnce) {
    const struct {
        int scene;
        int room;
        std::vector<const char*> blinking;  // nodes with one endless action
    } tables[] = {
        {SCENE_ID_BULLFIGHT, 1, {"m_pMoreCoinsLight", "m_pRightsp", "m_pLeftsp"}},
        {SCENE_ID_HUNDRED, 3, {"m_pMoreCoinsLight"}},
        {SCENE_ID_ATHLETICS, 4, {"m_pSprite_MoreCoins", "m_pRightsp", "m_pLeftsp"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.scene);
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        engine::Node* scene = screen();
        ASSERT_NE(scene, nullptr);
        auto shines = [scene] {
            int n = 0;
            for (engine::Node* child : scene->getChildren()) n += child->getName() == tablewidgets::kMoreCoinsShine;
            return n;
        };
        const int shinesAtEntry = shines();
        for (int entry = 0; entry < 2; ++entry) {
            scene->onExit();
            scene->onEnter();
        }
        EXPECT_EQ(shines(), shinesAtEntry);
        EXPECT_LE(shines(), 1);
        for (const char* name : t.blinking) {
            engine::Node* blinking = node(name);
            ASSERT_NE(blinking, nullptr) << name;
            EXPECT_EQ(blinking->numberOfRunningActions(), 1u) << name;
        }
    }
}

TEST_F(TableScenesTest, TheSlotOpensOnScreenAndTakesTouchesWhereItIsDrawn) {
    const struct {
        int scene;
        int room;
        const char* entry;  // the table's slot button
        int thirdBet;       // the room's third bet
    } tables[] = {{SCENE_ID_BULLFIGHT, 1, "m_pMenuItemTiger", 1000}, {SCENE_ID_ATHLETICS, 4, "tiger", 2000}};
    const engine::Rect window(engine::Point(0, 0), engine::Director::instance()->winSize());
    for (const auto& t : tables) {
        SCOPED_TRACE(t.scene);
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        ASSERT_TRUE(tap(t.entry));
        advance(0.3f);
        auto* slot = dynamic_cast<SlotLayer*>(screen()->getChildByTag(109));
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->isShow());
        // The whole panel lies on screen.
        const engine::Rect panel = slot->m_pBg->worldBoundingBox();
        EXPECT_TRUE(window.contains(engine::Point(panel.minX(), panel.minY())) &&
                    window.contains(engine::Point(panel.maxX(), panel.maxY())))
            << panel.minX() << "," << panel.minY() << " to " << panel.maxX() << "," << panel.maxY();
        // The lever lies on the panel: its arm, its ball and the ball's way down.
        for (engine::Node* part : {static_cast<engine::Node*>(slot->m_pHandle), static_cast<engine::Node*>(slot->m_pBall)}) {
            ASSERT_NE(part, nullptr);
            const engine::Rect box = part->worldBoundingBox();
            EXPECT_TRUE(panel.contains(engine::Point(box.minX(), box.minY())) &&
                        panel.contains(engine::Point(box.maxX(), box.maxY())))
                << engine::automation::describe(part) << " at " << box.minX() << "," << box.minY() << " to "
                << box.maxX() << "," << box.maxY();
        }
        const engine::Point ballWayDown =
            slot->convertToWorldSpace(engine::Point(slot->m_pBall->getPositionX(), slot->leverBottom()));
        EXPECT_TRUE(panel.contains(ballWayDown)) << ballWayDown.x << "," << ballWayDown.y;
        // A touch on a bet button where it is drawn chooses that bet and leaves the panel open.
        ASSERT_TRUE(tapAt(slot->m_pMenuItem2->worldBoundingBox().center()));
        EXPECT_EQ(slot->selectedBet(), t.thirdBet);
        EXPECT_TRUE(slot->isShow());
        // A touch beside the panel closes it.
        tapAt(engine::Point(panel.minX() - 20, panel.minY() + 20));
        EXPECT_FALSE(slot->isShow());
    }
}

// The detail closes itself on the back key, and the scene hears the same press: one press is taken
// once, by the topmost thing open, so the player stays at the table.
TEST_F(TableScenesTest, BackWithAPlayersDetailOpenClosesOnlyTheDetail) {
    const struct {
        int scene;
        int room;
        int detailTag;
    } tables[] = {{SCENE_ID_BULLFIGHT, 1, 106}, {SCENE_ID_HUNDRED, 3, 1015}, {SCENE_ID_ATHLETICS, 4, 106}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.scene);
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        m_table.requests.clear();
        auto* detail = kit::openDialog<UserDetailLayer>(screen(), UserInfoLayer::kDetailLayout, 100, t.detailTag);
        ASSERT_NE(detail, nullptr);
        detail->setUserDetail(tablewidgettest::player(33, 2, "Dan"));
        BaseLayer::resetBackKeyForTest();
        pressBack();
        frames(2);
        EXPECT_EQ(screen()->getChildByTag(t.detailTag), nullptr);
        EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqLeaveTable(0)"), 0);
        EXPECT_EQ(screen()->getChildByTag(104), nullptr);  // no exit dialog either
        EXPECT_FALSE(g_lobby.leavingGame);
    }
}

// Every node of the kind T under root, in tree order, leaving out what lies inside a seat head.
template <class T>
void collectOutsideHeads(engine::Node* root, std::vector<T*>& out) {
    if (dynamic_cast<UserHeadBase*>(root)) return;
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (engine::Node* child : root->getChildren()) collectOutsideHeads(child, out);
}

void collectHeads(engine::Node* root, std::vector<UserHeadBase*>& out) {
    if (auto* head = dynamic_cast<UserHeadBase*>(root)) {
        out.push_back(head);
        return;
    }
    for (engine::Node* child : root->getChildren()) collectHeads(child, out);
}

// A seat head takes touches on its picture before any menu does, so a picture lying over a table
// button's centre would turn a tap on that button into the head's player detail. The heads stand at
// the six seat positions (they only trade places when the player sits), so the heads as laid out
// cover every place a head is ever drawn. Hidden buttons count too: they show later in the hand.
TEST_F(TableScenesTest, NoSeatHeadCoversATableButtonOrAnotherHead) {
    for (int sceneId : {SCENE_ID_BULLFIGHT, SCENE_ID_ATHLETICS}) {
        SCOPED_TRACE(sceneId);
        showScene(sceneId);
        std::vector<UserHeadBase*> heads;
        collectHeads(screen(), heads);
        ASSERT_EQ(heads.size(), 6u);
        std::vector<engine::MenuItem*> buttons;
        collectOutsideHeads(screen(), buttons);
        ASSERT_FALSE(buttons.empty());
        for (size_t i = 0; i < heads.size(); ++i) {
            ASSERT_NE(heads[i]->m_pSpHeadIcon.get(), nullptr);
            const engine::Rect picture = heads[i]->m_pSpHeadIcon->worldBoundingBox();
            for (engine::MenuItem* button : buttons)
                EXPECT_FALSE(picture.contains(button->worldBoundingBox().center()))
                    << engine::automation::describe(heads[i]) << " covers "
                    << engine::automation::describe(button);
            for (size_t j = 0; j < heads.size(); ++j) {
                if (j == i) continue;
                EXPECT_FALSE(picture.contains(heads[j]->m_pSpHeadIcon->worldBoundingBox().center()))
                    << engine::automation::describe(heads[i]) << " covers "
                    << engine::automation::describe(heads[j]);
            }
        }
    }
}

}  // namespace
