// What the three table scenes share, scene by scene: each opens the newcomer and the mystery gift
// through the one shared opener, so each shows the price of its gift-pack entry (the type is set
// before the dialog is added, as the dialog's contract asks); a scene entered again (after a scene
// pushed over it) builds its more-coins shine and its endless blinks once; and the slot machine
// opens on screen with its lever on its panel, where it takes the player's touches; and a back press
// with a player's detail open closes only the detail; the online-time gift counts and is claimed alike
// at both six-seat tables, also after a change of table, and a task done shows its open chest; a
// kick whose dialog cannot be read ends at the hall at both.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/GameInter.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TableGiftBox.h"
#include "Classes/GameLayer/widgets/TableTaskChest.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "engine/director/Director.h"
#include "engine/input/Automation.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Menu.h"
#include "Core/GameEventIds.h"
#include "Core/LangUtil.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/BackKey.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

// Every node of the kind T under root, in tree order.
template <class T>
void collectAll(engine::Node* root, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (engine::Node* child : root->getChildren()) collectAll(child, out);
}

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

// The server removed the player with a kick that opens a dialog (3: too few coins, 4: a higher room
// fits). When that dialog cannot be read, nothing would take the player from the table the server
// no longer seats him at: the removal ends at the hall, as the other kicks do.
TEST_F(TableScenesTest, AKickWhoseDialogCannotBeReadEndsAtTheHall) {
    const struct {
        int scene;
        int room;
    } tables[] = {{SCENE_ID_BULLFIGHT, 1}, {SCENE_ID_ATHLETICS, 4}};
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const auto& t : tables)
        for (int kick : {3, 4}) {
            SCOPED_TRACE(std::to_string(t.scene) + " kick " + std::to_string(kick));
            m_table.info.sceneId = t.room;
            showScene(t.scene);
            ASSERT_EQ(currentScene(), t.scene);
            advance(0.6f);  // past the scene change's throttle
            auto* scene = dynamic_cast<GameInter*>(screen());
            ASSERT_NE(scene, nullptr);
            g_lobby.setKicked(KickedMsg{kick, ""});
            const std::vector<std::string> saved = files.searchPaths();
            files.setSearchPaths({m_dir + "/"});  // a folder without layouts
            scene->onReadySave(MoveAction{MoveAction::kRemoved, ""});
            frames(1);
            files.setSearchPaths(saved);
            EXPECT_EQ(g_lobby.getKicked().type, 0);
            EXPECT_EQ(currentScene(), SCENE_ID_HALL);
        }
}

TEST(TableGiftBox, TheCountdownCountsTheMinutesOnPastTheHour) {
    const std::pair<int, const char*> cases[] = {{200, "03:20"}, {0, "00:00"},    {59, "00:59"},   {90, "01:30"},
                                                 {3599, "59:59"}, {3600, "60:00"}, {3661, "61:01"}, {3725, "62:05"}};
    for (const auto& c : cases) EXPECT_EQ(TableGiftBox::countdownText(c.first), c.second) << c.first;
}

// A change of table resets the gift box; when the new table's gift becomes claimable the claim
// button shows and takes the player's tap.
TEST_F(TableScenesTest, TheOnlineGiftIsClaimedAfterAChangeOfTable) {
    const struct {
        int scene;
        int room;
        const char* claim;
        const char* countdown;
    } tables[] = {{SCENE_ID_BULLFIGHT, 1, "m_pMenuItemTimeOpen", "m_time"},
                  {SCENE_ID_ATHLETICS, 4, "m_pMenuItem_BaoBox", "m_pLabel_GiftTime"}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.scene);
        m_table.info.sceneId = t.room;
        showScene(t.scene);
        auto* scene = dynamic_cast<GameInter*>(screen());
        ASSERT_NE(scene, nullptr);
        m_logic->m_myState = CGameLogic::kStatePlaying;
        scene->SetGameState(2);  // a hand runs
        scene->InitGameLayer();  // the change of table
        scene->initData();
        TimeGiftBQuery query;
        query.total = 3602;
        query.passed = 2;
        raise(GM_EVT_QUERY_TIME_GIFT, &query);
        frames(2);
        advance(1.0f);
        auto* countdown = dynamic_cast<engine::Label*>(node(t.countdown));
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->getString(), "60:00");
        query.passed = 3602;
        raise(GM_EVT_QUERY_TIME_GIFT, &query);
        frames(2);
        advance(1.0f);
        EXPECT_EQ(countdown->getString(), g_pLangUtil->getStr("GAME_TIPS_GIFT"));
        m_table.requests.clear();
        ASSERT_TRUE(tap(t.claim));
        EXPECT_EQ(std::count(m_table.requests.begin(), m_table.requests.end(), "reqGetTimeGift"), 1);
    }
}

// What the player sees at the chest when the task is done: nothing drawn over it shows a chest that
// is still closed.
TEST_F(TableScenesTest, ATaskDoneShowsTheOpenChest) {
    for (int sceneId : {SCENE_ID_BULLFIGHT, SCENE_ID_ATHLETICS}) {
        SCOPED_TRACE(sceneId);
        showScene(sceneId);
        QueryMyTask task;
        task.playCount = 3;
        task.playCounter = 3;
        raise(GM_EVT_QUERY_GAME_TASK, &task);
        frames(2);
        auto* chest = dynamic_cast<engine::Sprite*>(node("m_pSpriteDuiJu"));
        ASSERT_NE(chest, nullptr);
        ASSERT_TRUE(chest->isVisibleInTree());
        EXPECT_EQ(chest->pictureName(), TableTaskChest::kOpenPicture);
        const engine::Point centre = chest->worldBoundingBox().center();
        std::vector<engine::Sprite*> sprites;
        collectAll(screen(), sprites);
        for (engine::Sprite* sprite : sprites) {
            if (sprite == chest || !sprite->isVisibleInTree() || !kit::drawnAbove(sprite, chest)) continue;
            if (!sprite->worldBoundingBox().contains(centre)) continue;
            EXPECT_NE(sprite->pictureName(), TableTaskChest::kClosedPicture) << engine::automation::describe(sprite);
        }
    }
}

// Every panel a table opens lies on the 960 x 576 screen: its backgrounds and every button it shows,
// so the player can reach them.
TEST_F(TableScenesTest, EveryTablePanelLiesOnScreen) {
    using Open = std::function<void(engine::Node*)>;
    auto hd = [](void (HD_GameLayer::*fn)(engine::RefCounted*)) {
        return Open([fn](engine::Node* s) { (dynamic_cast<HD_GameLayer*>(s)->*fn)(nullptr); });
    };
    auto bull = [](void (GameLayer::*fn)(engine::RefCounted*)) {
        return Open([fn](engine::Node* s) { (dynamic_cast<GameLayer*>(s)->*fn)(nullptr); });
    };
    auto jj = [](void (JJ_GameLayer::*fn)(engine::RefCounted*)) {
        return Open([fn](engine::Node* s) { (dynamic_cast<JJ_GameLayer*>(s)->*fn)(nullptr); });
    };
    const struct {
        int scene;
        int room;
        const char* panel;
        Open open;
    } panels[] = {
        {SCENE_ID_HUNDRED, 3, "help", hd(&HD_GameLayer::onHelpClick)},
        {SCENE_ID_HUNDRED, 3, "quick exchange", [](engine::Node* s) { dynamic_cast<HD_GameLayer*>(s)->ExchangeCoin(); }},
        {SCENE_ID_HUNDRED, 3, "trend", hd(&HD_GameLayer::onTrendClick)},
        {SCENE_ID_HUNDRED, 3, "settings", hd(&HD_GameLayer::onSetClick)},
        {SCENE_ID_HUNDRED, 3, "menu", hd(&HD_GameLayer::onClickXiaLaMenu)},
        {SCENE_ID_HUNDRED, 3, "alert", [](engine::Node* s) { dynamic_cast<HD_GameLayer*>(s)->onAlertDialog("a"); }},
        {SCENE_ID_BULLFIGHT, 1, "quick exchange", [](engine::Node* s) { dynamic_cast<GameLayer*>(s)->ExchangeCoin(); }},
        {SCENE_ID_BULLFIGHT, 1, "settings", bull(&GameLayer::onGameSetClick)},
        {SCENE_ID_BULLFIGHT, 1, "menu", bull(&GameLayer::onClickXiaLaMenu)},
        {SCENE_ID_BULLFIGHT, 1, "chat", bull(&GameLayer::onChatMsgClick)},
        {SCENE_ID_BULLFIGHT, 1, "alert", [](engine::Node* s) { dynamic_cast<GameLayer*>(s)->onAlertDialog("a"); }},
        {SCENE_ID_ATHLETICS, 4, "quick exchange", [](engine::Node* s) { dynamic_cast<JJ_GameLayer*>(s)->ExchangeCoin(); }},
        {SCENE_ID_ATHLETICS, 4, "settings", jj(&JJ_GameLayer::onClickGameSet)},
        {SCENE_ID_ATHLETICS, 4, "menu", jj(&JJ_GameLayer::onClickXiaLaMenu)},
        {SCENE_ID_ATHLETICS, 4, "chat", jj(&JJ_GameLayer::onClickGameChat)},
        {SCENE_ID_ATHLETICS, 4, "alert", [](engine::Node* s) { dynamic_cast<JJ_GameLayer*>(s)->onAlertDialog("a"); }},
    };
    const engine::Size win = engine::Director::instance()->winSize();
    auto onScreen = [win](const engine::Rect& box) {
        return box.minX() >= -1 && box.minY() >= -1 && box.maxX() <= win.width + 1 && box.maxY() <= win.height + 1;
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(std::to_string(p.scene) + " " + p.panel);
        m_table.info.sceneId = p.room;
        showScene(p.scene);
        engine::Node* scene = screen();
        ASSERT_NE(scene, nullptr);
        const std::vector<engine::Node*> before = scene->getChildren();
        p.open(scene);
        advance(0.6f);  // what slides in has arrived (the menu's last entry after 0.5 s)
        std::vector<engine::Node*> opened;
        for (engine::Node* child : scene->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end()) opened.push_back(child);
        ASSERT_FALSE(opened.empty());
        for (engine::Node* panel : opened) {
            std::vector<engine::MenuItem*> buttons;
            std::vector<engine::NineSliceSprite*> backgrounds;
            collectAll(panel, buttons);
            collectAll(panel, backgrounds);
            for (engine::MenuItem* b : buttons) {
                if (b->isVisibleInTree()) {
                    EXPECT_TRUE(onScreen(b->worldBoundingBox())) << engine::automation::describe(b);
                }
            }
            for (engine::NineSliceSprite* bg : backgrounds) {
                if (bg->isVisibleInTree()) {
                    EXPECT_TRUE(onScreen(bg->worldBoundingBox())) << engine::automation::describe(bg);
                }
            }
        }
    }
}

// The tables' texts as the tables join them with their numbers, read as the player reads them.
TEST_F(TableScenesTest, TheTablesTextsReadRightWhereTheyAreJoined) {
    auto text = [](const char* key) { return g_pLangUtil->getStr(key); };
    auto withNumber = [](const char* key, int n) { return g_pLangUtil->getStr(key, "%d", n); };
    // The athletics task box: its caption over the hands still to play.
    showScene(SCENE_ID_ATHLETICS);
    QueryMyTask task;
    task.playCount = 3;
    task.playCounter = 2;
    raise(GM_EVT_QUERY_GAME_TASK, &task);
    frames(2);
    auto label = [this](const char* name) {
        auto* l = dynamic_cast<engine::Label*>(node(name));
        return l && l->isVisibleInTree() ? l->getString() : std::string("(hidden)");
    };
    const std::string taskBox = label("m_pLabelDuiJu1") + " " + label("m_pLabelDuiJu2");
    const struct {
        std::string joined;
        const char* reads;
    } cases[] = {
        // The online-time gift: given, and ready to claim.
        {withNumber("STR_TIME_GIFT", 500), "You got 500 coins for your time at the table."},
        {text("GAME_TIPS_GIFT"), "Tap the box to claim your gift."},
        // The slot with too few coins; a play-count task's reward at both six-seat tables.
        {withNumber("Task_noMoney", 5000), "You need at least 5000 coins to play the slot."},
        {withNumber("STR_DUIJUREWARD_CONTENT", 500), "Task done: you earned 500 coins."},
        {taskBox, "Hands to go 1"},
        // A loss that leaves the player below a thousand coins.
        {bullrules::scoreText(-2500, g_lobby.changeNum(-2500), true, text("STR_BRABKUP")), "-2500 (few coins left)"},
        // The hundred-player table: its change-table entry, the think time, the banker offer's note.
        {text("HD_CHANGETABLE_TIPS"), "This table has no change of table."},
        {text("HD_STR_THINKTIME"), "Bets closed"},
        {"[" + text("HD_STR_PROMPTYITEM1") + "]", "[You need more coins to join the banker queue.]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.joined, c.reads);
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
